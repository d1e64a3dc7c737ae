#include "window/core/press.h"

#include "engine/diagnosis/failure_hint.h"
#include "engine/diagnosis/run_summary.h"

namespace quernel {

namespace {

void RunInto(PressOutcome& outcome, UnpatchMode mode, std::string_view text1) {
    outcome.ran = true;
    outcome.output = Unpatch(mode, text1);
    outcome.summary = SummaryLine(SummarizeRun(mode, text1));
}

}  // namespace

PressOutcome Press(bool option1_selected, bool option2_selected, std::string_view text1) {
    PressOutcome outcome;
    // The mode of the run under way, for reading the text again where it failed.
    UnpatchMode mode = UnpatchMode::TarrowFormat;
    try {
        if (option1_selected) {
            RunInto(outcome, mode, text1);
        }
        if (option2_selected) {
            mode = UnpatchMode::PlainText;
            RunInto(outcome, mode, text1);
        }
    } catch (const UnpatchFailure& failure) {
        outcome.output.clear();
        outcome.summary.clear();
        outcome.failure = PressFailure{
            std::string(kPressFailureIntro) + "\n\n" + FailureMessage(mode, text1, failure),
            FindFailingPlace(mode, text1, failure)};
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
