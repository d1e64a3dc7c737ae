/*
 * Carries out a press of Command1: each selected mode runs through RunInto, which fills the
 * output, summary and unusual lines. An engine failure wipes these and builds a message and place
 * in the mode that threw. PressShowingOutput hands a good output on and turns lack of memory into
 * a failure.
 */
#include "window/core/press.h"

#include <new>
#include <string>

#include "engine/diagnosis/failure_hint.h"
#include "engine/diagnosis/run_summary.h"

namespace quernel {

namespace {

void RunInto(PressOutcome& outcome, UnpatchMode mode, std::string_view text1) {
    outcome.ran = true;
    outcome.output = Unpatch(mode, text1);
    outcome.summary = SummaryLine(SummarizeRun(mode, text1));
    outcome.unusual = FindUnusualLines(mode, text1);
    // The unusual-lines words and the F8 pointer are added only when some line looks unusual.
    if (outcome.unusual.lines > 0) {
        outcome.summary += "; " + UnusualLinesSummary(outcome.unusual) + " (F8)";
    }
}

// A summary line that still told of the press before would pass for this one's.
std::string FailedPressSummary(LineNumber line) {
    return "The press failed" + (line > 0 ? " at line " + std::to_string(line) : std::string()) +
           "; Output keeps the last result.";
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
        // With both buttons selected, the PlainText run overwrites the TarrowFormat results in
        // outcome.
        if (option2_selected) {
            mode = UnpatchMode::PlainText;
            RunInto(outcome, mode, text1);
        }
    } catch (const UnpatchFailure& failure) {
        // This drops an earlier run's results too, e.g. TarrowFormat's when PlainText fails.
        outcome.output.clear();
        outcome.unusual = {};
        outcome.summary = FailedPressSummary(failure.line());
        outcome.failure = PressFailure{
            std::string(kPressFailureIntro) + "\n\n" + FailureMessage(mode, text1, failure),
            FindFailingPlace(mode, text1, failure)};
    }
    return outcome;
}

PressOutcome PressShowingOutput(bool option1_selected, bool option2_selected,
                                std::string_view text1,
                                const std::function<void(std::string_view)>& show_output) {
    try {
        PressOutcome outcome = Press(option1_selected, option2_selected, text1);
        if (outcome.ran && !outcome.failure) {
            show_output(outcome.output);
            // Emptying the output after show_output leaves a single copy of it alive.
            outcome.output = std::string();
        }
        return outcome;
    } catch (const std::bad_alloc&) {
        PressOutcome outcome;
        outcome.ran = true;
        outcome.summary = FailedPressSummary(0);
        outcome.failure = PressFailure{std::string(kOutOfMemoryMessage), {}};
        return outcome;
    }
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
