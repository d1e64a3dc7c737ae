/*
 * Tests Press, the step behind Command1: from the states of Option1 and Option2 and the text of
 * Text1 it returns a PressOutcome, whose ran flag, output, optional failure, summary line and
 * unusual warnings are compared against tables of rows. Failures are checked against the shared
 * failing lists and against the 64 MiB output bound. PressShowingOutput is driven with a callback
 * that can throw std::bad_alloc, to show how a failure to display the output is reported.
 * CodeListLine, which the failure checks use to turn line numbers into byte ranges, is tested on
 * its own at the end.
 */
#include "window/core/press.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <string>
#include <vector>

#include "engine/diagnosis/failure_hint.h"
#include "engine/diagnosis/run_summary.h"
#include "engine/rules/output_text.h"
#include "tests/engine/failing_lists.h"
#include "tests/support/bound_lists.h"

namespace quernel {
namespace {

// A repeater code and its target code; the Plain Text press expands them into the three lines of
// kPlainOutput, each address 2 and each value 1 past the line before it.
const std::string kPlainInput = "50000302 0001\r\n80010000 0005";
const std::string kPlainOutput = "80010000 0005\r\n80010002 0006\r\n80010004 0007\r\n";
// One Tarrow entry, whose codes expand into two entries named "Alpha 1" and "Alpha 2", each
// keeping the text after the last bar.
const std::string kTarrowInput = "Alpha|50000202 0001    20100000 0010|x\r\n";
const std::string kTarrowOutput = "Alpha 1|20100000 0010|x\r\nAlpha 2|20100002 0011|x\r\n";

// One press and what it must give; a non-empty message means a failure is expected, and only then
// are message and failing_line read.
struct Case {
    std::string name;
    bool option1;
    bool option2;
    std::string text1;
    bool ran;
    std::string output;
    std::string message;       // the engine's first line; empty when the press goes well
    std::string failing_line;  // the text of the lines selected in Text1
};

// Shared by the mode and failure tables. The output is compared with EXPECT_TRUE and a custom
// message, so a mismatch prints both sizes and the first differing offset rather than both whole
// texts.
void Check(const Case& row) {
    SCOPED_TRACE(row.name);
    const PressOutcome outcome = Press(row.option1, row.option2, row.text1);
    EXPECT_EQ(outcome.ran, row.ran);
    EXPECT_TRUE(outcome.output == row.output)
        << "output of " << outcome.output.size() << " bytes against " << row.output.size()
        << ", first difference at " << testing::FirstDifference(outcome.output, row.output);
    // An ASSERT, because the failure fields read below exist only when a failure is expected; a
    // mismatch here ends this row.
    ASSERT_EQ(outcome.failure.has_value(), !row.message.empty());
    if (outcome.failure) {
        // Only the head is compared: the intro, a blank line and the engine's first line. The hint
        // and help lines after it are checked whole by FailingListsGiveTheirMessageAndPlace.
        const std::string head = std::string(kPressFailureIntro) + "\n\n" + row.message + "\n";
        EXPECT_EQ(outcome.failure->message.substr(0, head.size()), head);
        EXPECT_TRUE(outcome.summary.starts_with("The press failed at line "));
        EXPECT_TRUE(outcome.unusual.warnings.empty());
        const ListLines selected = outcome.failure->place.selected;
        EXPECT_EQ(row.text1.substr(selected.first_byte, selected.end_byte - selected.first_byte),
                  row.failing_line);
    }
}

TEST(Press, TheSelectedRadioButtonNamesTheMode) {
    // With neither button set nothing runs, even for a list that would fail. With both set, the
    // output is Option2's. Option1 on a Plain Text list still runs and writes nothing, and an
    // empty Text1 runs and gives an empty output.
    const std::vector<Case> cases{
        {"nothing selected runs nothing", false, false, kPlainInput, false, "", "", ""},
        {"nothing selected, even a failing list", false, false, "5", false, "", "", ""},
        {"Option1: Tarrow Format", true, false, kTarrowInput, true, kTarrowOutput, "", ""},
        {"Option2: Plain Text", false, true, kPlainInput, true, kPlainOutput, "", ""},
        {"Option1 on a Plain Text list writes nothing", true, false, kPlainInput, true, "", "", ""},
        {"an empty Text1 empties Text2", false, true, "", true, "", "", ""},
        {"Option2 tested after Option1: its run is the last", true, true, kPlainInput, true,
         kPlainOutput, "", ""},
    };
    // Each row is checked under its own SCOPED_TRACE inside Check.
    for (const Case& row : cases) {
        Check(row);
    }
}

TEST(Press, AFailureNamesItsLineAndKeepsNothing) {
    const std::string failing = "Heading\r\n50000302 0001\r\n80010000 00G5 health\r\nLives";
    const std::string non_ascii = "\xC3\xA9t\xC3\xA9\r\nLine|no second bar";
    const std::vector<Case> cases{
        {"a value that is no number", false, true, failing, true, "",
         "line 2: NotANumber: "
         "the value field \"00G5 health\" of the target code on line 3 is not a hexadecimal "
         "number",
         "50000302 0001\r\n80010000 00G5 health"},
        {"the first line", false, true, "5", true, "",
         "line 1: NoNextLine: "
         "the repeater code stands on the last line; its target code must follow on the next line",
         "5"},
        {"after a line that is not ASCII", true, false, non_ascii, true, "",
         "line 2: BadPosition: "
         "the entry has no second bar \"|\" to end its codes",
         "Line|no second bar"},
    };
    // Same checks as for the mode table, with a message expected in every row.
    for (const Case& row : cases) {
        Check(row);
    }
}

// The failing lists every front end runs: the message keeps the engine's first line and carries the
// hint and the help line; the place names the lines to select and the line to centre.
TEST(Press, FailingListsGiveTheirMessageAndPlace) {
    // Each shared failing list is run with exactly one button set, chosen from the list's mode.
    for (const testing::FailingList& list : testing::FailingLists()) {
        SCOPED_TRACE(list.name);
        const bool tarrow = list.mode == UnpatchMode::TarrowFormat;
        const PressOutcome outcome = Press(tarrow, !tarrow, list.input);
        ASSERT_TRUE(outcome.failure.has_value());
        // Here the whole message is built: intro, blank line, first line, the hint line when the
        // list has one, then FailureKindsHelp().
        std::string expected = std::string(kPressFailureIntro) + "\n\n" + list.first_line + "\n";
        if (!list.hint.empty()) {
            expected += list.hint + "\n";
        }
        expected += FailureKindsHelp();
        EXPECT_EQ(outcome.failure->message, expected);
        const FailingPlace& place = outcome.failure->place;
        // The selection runs from selected_first to selected_last; the centred place needs only
        // its first line.
        EXPECT_EQ(place.selected.first_line, list.selected_first);
        EXPECT_EQ(place.selected.last_line, list.selected_last);
        EXPECT_EQ(place.centred.first_line, list.centred);
        // The byte range must begin where CodeListLine says the first selected line begins and end
        // where the last one ends, before its CR LF.
        const std::optional<TextRange> first = CodeListLine(list.input, list.selected_first);
        const std::optional<TextRange> last = CodeListLine(list.input, list.selected_last);
        ASSERT_TRUE(first && last);
        EXPECT_EQ(place.selected.first_byte, first->begin);
        EXPECT_EQ(place.selected.end_byte, last->end);
        // A failing press hands over no output; the window keeps Text2 as it was, as the summary
        // says.
        EXPECT_TRUE(outcome.output.empty());
        // The summary line tells of this press, not of the one before it.
        EXPECT_EQ(outcome.summary, "The press failed at line " +
                                       std::to_string(list.selected_first) +
                                       "; Output keeps the last result.");
    }
}

// A successful press says what it did; the line is the engine's summary of the run.
TEST(Press, ASuccessfulPressSummarizesItsRun) {
    // The expected summary of one press; an empty summary means nothing ran.
    struct SummaryCase {
        std::string name;
        bool option1;
        bool option2;
        std::string text1;
        std::string summary;
    };
    // Most expectations are the engine's own SummaryLine(SummarizeRun(...)) in the mode of the set
    // button, so these rows check that Press passes that line through; the unusual-lines row adds
    // the count and the F8 key.
    const std::vector<SummaryCase> cases{
        {"nothing selected says nothing", false, false, kPlainInput, ""},
        {"Plain Text", false, true, kPlainInput + "\r\n30000000 0001\r\nD0000000 0001",
         SummaryLine(SummarizeRun(UnpatchMode::PlainText,
                                  kPlainInput + "\r\n30000000 0001\r\nD0000000 0001"))},
        {"Tarrow Format", true, false, kTarrowInput,
         SummaryLine(SummarizeRun(UnpatchMode::TarrowFormat, kTarrowInput))},
        {"the last run's summary", true, true, kPlainInput,
         SummaryLine(SummarizeRun(UnpatchMode::PlainText, kPlainInput))},
        {"unusual lines counted, with the key that goes to them", false, true,
         "500003020001\r\n80010000 0005\r\n50000202 0001\r\n80020000 00050",
         SummaryLine(SummarizeRun(UnpatchMode::PlainText,
                                  "500003020001\r\n80010000 0005\r\n50000202 0001\r\n"
                                  "80020000 00050")) +
             "; 2 lines look unusual (F8)"},
    };
    // No row here fails, so every outcome must carry no failure.
    for (const SummaryCase& row : cases) {
        SCOPED_TRACE(row.name);
        const PressOutcome outcome = Press(row.option1, row.option2, row.text1);
        EXPECT_EQ(outcome.summary, row.summary);
        EXPECT_FALSE(outcome.failure.has_value());
    }
    // One literal, so the test does not lean entirely on SummarizeRun: kPlainInput gives three
    // lines from one repeater code.
    EXPECT_EQ(Press(false, true, kPlainInput).summary, "3 lines from 1 repeater code");
}

// The 64 MiB output bound through a press: a list's whole output at the bound, and the line
// that passes it selected when it is passed by one line or far.
TEST(Press, OutputBound) {
    struct Bound {
        std::string name;
        testing::BoundOutcome outcome;
    };
    // The three BoundOutcome values, run as Plain Text through a full press.
    for (const Bound& bound : {Bound{"at the bound", testing::BoundOutcome::AtBound},
                               Bound{"one over", testing::BoundOutcome::OneOver},
                               Bound{"far over", testing::BoundOutcome::FarOver}}) {
        SCOPED_TRACE(bound.name);
        // MakeBoundList builds the list and reports the expected output and the failing line for
        // the chosen outcome.
        const testing::BoundList list =
            testing::MakeBoundList(UnpatchMode::PlainText, 1 << 20, bound.outcome);
        const PressOutcome outcome = Press(false, true, list.input);
        // failing_line 0 marks the list that stays within the bound: it must give its whole
        // output, exactly kMaxOutputBytes bytes.
        if (list.failing_line == 0) {
            EXPECT_FALSE(outcome.failure.has_value());
            EXPECT_EQ(outcome.output.size(), kMaxOutputBytes);
            EXPECT_TRUE(outcome.output == list.expected_output);
            continue;
        }
        // Past the bound: no output, the failing line centred by its byte range, and an OutOfRange
        // message naming that line.
        ASSERT_TRUE(outcome.failure.has_value());
        EXPECT_TRUE(outcome.output.empty());
        const std::optional<TextRange> expected = CodeListLine(list.input, list.failing_line);
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(outcome.failure->place.centred.first_byte, expected->begin);
        EXPECT_EQ(outcome.failure->place.centred.end_byte, expected->end);
        EXPECT_NE(outcome.failure->message.find("line " + std::to_string(list.failing_line) +
                                                ": OutOfRange"),
                  std::string::npos);
    }
}

// What a window shows after a press: the output handed over when the run ends well, nothing on a
// failure; and running out of memory while showing it is a failure of its own, with the summary
// and the output gone, so that the window reports it and keeps its boxes.
TEST(Press, ShowingTheOutputRunningOutOfMemoryIsAFailure) {
    struct ShowCase {
        std::string name;
        std::string text1;
        bool show_runs_out;
        // shown stays nullopt when the callback is never called, which is what a failing list must
        // give.
        std::optional<std::string> shown;  // what show_output got, if it was called
        std::string message_start;         // empty when the press goes well
    };
    const std::vector<ShowCase> cases{
        {"a good list is shown", kPlainInput, false, kPlainOutput, ""},
        {"a failing list shows nothing", "50000302 0001\r\n8001000 0005", false, std::nullopt,
         std::string(kPressFailureIntro)},
        {"no memory to show the output", kPlainInput, true, kPlainOutput,
         std::string(kOutOfMemoryMessage)},
    };
    for (const ShowCase& row : cases) {
        SCOPED_TRACE(row.name);
        std::optional<std::string> shown;
        // The callback stores the output before it may throw, so in the out-of-memory row shown
        // still holds the whole output while the press turns into a failure with
        // kOutOfMemoryMessage.
        const PressOutcome outcome =
            PressShowingOutput(false, true, row.text1, [&](std::string_view output) {
                shown = std::string(output);
                if (row.show_runs_out) {
                    throw std::bad_alloc();
                }
            });
        EXPECT_EQ(shown, row.shown);
        // Empty in every row: a good output goes to the callback, not into the outcome.
        EXPECT_TRUE(outcome.output.empty());
        ASSERT_EQ(outcome.failure.has_value(), !row.message_start.empty());
        if (outcome.failure) {
            EXPECT_EQ(outcome.failure->message.substr(0, row.message_start.size()),
                      row.message_start);
            EXPECT_TRUE(outcome.summary.starts_with("The press failed"));
        } else {
            EXPECT_FALSE(outcome.summary.empty());
        }
    }
}

TEST(CodeListLine, FindsALineBetweenCrLfPairs) {
    struct LineCase {
        std::string text;
        LineNumber line;
        std::optional<std::string> found;
    };
    std::string megabytes;
    for (int i = 0; i < 200'000; ++i) {
        megabytes += "80010000 0005\r\n";
    }
    megabytes += "last";
    const std::vector<LineCase> cases{
        {"", 1, std::nullopt},
        {"a", 0, std::nullopt},
        {"a", 1, "a"},
        {"a", 2, std::nullopt},
        {"a\r\nbc", 2, "bc"},
        {"a\r\n", 2, ""},
        {"a\r\n", 3, std::nullopt},
        {"a\nb\r\nc\rd", 2, "c\rd"},
        {"\r\n\r\n", 2, ""},
        {megabytes, 200'001, "last"},
        {megabytes, 200'002, std::nullopt},
    };
    for (const LineCase& row : cases) {
        SCOPED_TRACE("line " + std::to_string(row.line) + " of a " +
                     std::to_string(row.text.size()) + "-byte text");
        const std::optional<TextRange> range = CodeListLine(row.text, row.line);
        ASSERT_EQ(range.has_value(), row.found.has_value());
        if (range) {
            EXPECT_EQ(row.text.substr(range->begin, range->end - range->begin), *row.found);
        }
    }
}

}  // namespace
}  // namespace quernel
