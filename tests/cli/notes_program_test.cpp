// What quernel-unpatch tells beside the output: the hint under a failure, and --summary.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/program_run.h"
#include "tests/engine/failing_lists.h"

namespace quernel::testing {
namespace {

// The path of the built program comes from the QUERNEL_UNPATCH_PATH macro, so these tests run the
// real binary through RunProgram.
constexpr char kProgram[] = QUERNEL_UNPATCH_PATH;

struct NotesCase {
    std::string name;
    std::vector<std::string> arguments;
    std::string standard_input;
    int exit_status;
    std::string standard_error;
};

// Compares the status and the whole of standard error; a failing run must also leave standard
// output empty, while a successful run's output is not compared here.
void CheckNotes(const NotesCase& row) {
    // SCOPED_TRACE adds the row's name to every failure inside, since all rows share one test.
    SCOPED_TRACE(row.name);
    const ProgramResult result = RunProgram(kProgram, row.arguments, row.standard_input);
    EXPECT_EQ(result.exit_status, row.exit_status);
    EXPECT_EQ(result.standard_error, row.standard_error);
    if (row.exit_status != 0) {
        EXPECT_EQ(result.standard_output, "");
    }
}

// Builds the expected standard error: the failure line, then the hint on a second line only when
// there is one, each with the program's prefix and ended by LF.
std::string Report(const std::string& first_line, const std::string& hint) {
    std::string report = "quernel-unpatch: " + first_line + "\n";
    if (!hint.empty()) {
        report += "quernel-unpatch: " + hint + "\n";
    }
    return report;
}

// The engine's table of failing lists, given as the window gives them: CR LF bytes, --raw.
TEST(FailingListsProgram, FailureLineThenHint) {
    // Each list of the engine's table runs with the flag its mode names plus --raw, so its CR LF
    // bytes reach the engine unchanged, and must end in status 1 with the table's first line and
    // hint.
    for (const FailingList& list : FailingLists()) {
        CheckNotes({list.name,
                    {list.mode == UnpatchMode::PlainText ? "--plain" : "--tarrow", "--raw"},
                    list.input,
                    1,
                    Report(list.first_line, list.hint)});
    }
}

// Concatenates times copies of line; zero or fewer gives an empty string.
std::string Repeat(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += line;
    }
    return text;
}

TEST(NotesProgram, HintsForTextFilesAndSummaries) {
    const NotesCase rows[] = {
        // A text file's final line break adds no line, so the last code has no line after it.
        {"LastCodeOfTextFile",
         {"--plain"},
         "Max Money\n50000302 0001\n",
         1,
         Report("line 2: NoNextLine: the repeater code stands on the last line; its target code "
                "must follow on the next line",
                "The repeater code on line 2 is the list's last code: add the code it repeats "
                "after it.")},
        {"LastCodeBeforeFinalCrLfRaw",
         {"--plain", "--raw"},
         "Max Money\r\n50000302 0001\r\n",
         1,
         Report("line 2: NotANumber: the value field \"\" of the target code on line 3 is empty",
                "The repeater code on line 2 is the list's last code: add the code it repeats "
                "after it. (Line 3 is only the empty line after the list's final line break.)")},
        {"ControlCharactersQuotedInHint",
         {"--plain"},
         "50000302 0001\n80010000 0005\x1b[2J\n",
         1,
         Report("line 1: NotANumber: the value field \"0005\\x1B[2J\" of the target code on line "
                "2 is not a hexadecimal number",
                "The code on line 2, \"80010000 0005\\x1B[2J\", has \"\\x1B[2J\" after its value: "
                "a code ends with its value, so delete that or put it on a line of its own.")},
        {"NoSummaryAfterFailure",
         {"--plain", "-s"},
         "5\n",
         1,
         Report("line 1: NoNextLine: the repeater code stands on the last line; its target code "
                "must follow on the next line",
                "The repeater code on line 1 is the list's last code: add the code it repeats "
                "after it.")},
        {"SummaryOfTextFile",
         {"--plain", "--summary"},
         "50000302 0001\n80010000 0005\n30000000 0001\nMax Money\n",
         0,
         "quernel-unpatch: 3 lines from 1 repeater code, 1 line copied; 1 line beginning with 8 "
         "or 3 left out\n"},
        {"SummaryRawCountsLineAfterFinalCrLf",
         {"--plain", "-s", "--raw"},
         "Max Money\r\n",
         0,
         "quernel-unpatch: 2 lines copied\n"},
        {"SummaryOfOneEmptyLine", {"-s", "--plain"}, "\n", 0, "quernel-unpatch: 1 line copied\n"},
        {"SummaryOfEmptyInput", {"--tarrow", "-s"}, "", 0, "quernel-unpatch: The list is empty.\n"},
        {"SummaryAsksForTheOtherFormatOnceAsAWarning",
         {"--tarrow", "-s"},
         "50000302 0001\n80010000 0005\n",
         0,
         "<stdin>: warning: No line holds a bar: is this a Plain Text list?\n"},
        {"SummaryOfEntries",
         {"--tarrow", "-s"},
         "Main codes\nAlpha|500FFF04 0001    20100000 0010|\n",
         0,
         "quernel-unpatch: 4,095 lines from 1 entry; 1 line without a bar left out\n"},
        {"SummaryOfMegabyteList",
         {"--plain", "-s"},
         Repeat("Max Money\n", 100'000),
         0,
         "quernel-unpatch: 100,000 lines copied\n"},
        {"NoSummaryUnasked", {"--plain"}, "Max Money\n", 0, ""},
    };
    // CheckNotes uses EXPECT, not ASSERT, so a failing row does not stop the rows after it.
    for (const NotesCase& row : rows) {
        CheckNotes(row);
    }
}

}  // namespace
}  // namespace quernel::testing
