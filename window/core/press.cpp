#include "window/core/press.h"

namespace quernel {

namespace {

void RunInto(PressOutcome& outcome, UnpatchMode mode, std::string_view text1) {
    outcome.ran = true;
    outcome.output = Unpatch(mode, text1);
}

}  // namespace

PressOutcome Press(bool option1_selected, bool option2_selected, std::string_view text1) {
    PressOutcome outcome;
    try {
        if (option1_selected) {
            RunInto(outcome, UnpatchMode::TarrowFormat, text1);
        }
        if (option2_selected) {
            RunInto(outcome, UnpatchMode::PlainText, text1);
        }
    } catch (const UnpatchFailure& failure) {
        outcome.output.clear();
        outcome.failure =
            PressFailure{std::string("The list could not be unpatched; nothing was changed.\n\n") +
                             failure.what(),
                         CodeListLine(text1, failure.line())};
    }
    return outcome;
}

std::optional<TextRange> CodeListLine(std::string_view text, LineNumber line) {
    if (line < 1 || text.empty()) {
        return std::nullopt;
    }
    std::size_t start = 0;
    for (LineNumber current = 1; current < line; ++current) {
        const std::size_t cr_lf = text.find("\r\n", start);
        if (cr_lf == std::string_view::npos) {
            return std::nullopt;
        }
        start = cr_lf + 2;
    }
    const std::size_t cr_lf = text.find("\r\n", start);
    return TextRange{start, cr_lf == std::string_view::npos ? text.size() : cr_lf};
}

}  // namespace quernel
