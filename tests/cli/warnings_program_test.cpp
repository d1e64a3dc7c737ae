// What quernel-unpatch tells about lists that convert but look unusual, --strict and
// --wrap-values, and UTF-16 input, through the built program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/program_run.h"

namespace quernel::testing {
namespace {

// As in the other program tests, the built program's path comes from QUERNEL_UNPATCH_PATH.
constexpr char kProgram[] = QUERNEL_UNPATCH_PATH;

// Unlike the notes rows, every field here is compared exactly, standard output included, whatever
// the exit status.
struct WarningsCase {
    std::string name;
    std::vector<std::string> arguments;
    std::string standard_input;
    int exit_status;
    std::string standard_output;
    std::string standard_error;
};

// Runs one row and compares the status, standard output and standard error in full; SCOPED_TRACE
// puts the row's name on each failure.
void CheckRun(const WarningsCase& row) {
    SCOPED_TRACE(row.name);
    const ProgramResult result = RunProgram(kProgram, row.arguments, row.standard_input);
    EXPECT_EQ(result.exit_status, row.exit_status);
    EXPECT_EQ(result.standard_output, row.standard_output);
    EXPECT_EQ(result.standard_error, row.standard_error);
}

// "A" as UTF-16 of either byte order: the character's two bytes in that order.
std::string Utf16(const std::string& ascii, bool little_endian) {
    // FF FE opens the little-endian form and FE FF the big-endian one; Utf16("A", true) gives FF
    // FE, 'A', NUL, four bytes in all.
    std::string bytes = little_endian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : ascii) {
        // The brace form keeps the NUL byte in the string; each input byte becomes one UTF-16
        // unit.
        bytes += little_endian ? std::string{c, '\0'} : std::string{'\0', c};
    }
    return bytes;
}

// Input shared by three rows: the second line of its expansion passes FFFF.
const std::string kGil = "50000202 6A19\n8008B7B0 967F\n";
// The warning without its last sentence, which each row adds: "writes 0098 instead." without
// --wrap-values, "wrote 0098." with it.
const std::string kGilWarning =
    "<stdin>:2: warning: The value grows past FFFF on line 2 of this expansion, written 8008B7B2 "
    "10098: a device that writes four digits takes 0098.";

// Each row converts with status 0: the warnings go to standard error, and the outputs show values
// written as computed, such as 10098 past FFFF and FFFFFFFF below 0.
TEST(WarningsProgram, EachKindOnStandardErrorWithTheOutputUnchanged) {
    // Warnings come before the --summary line, as in the second row, while a list that looks like
    // the other format gets its question once, with no summary line even under -s.
    const WarningsCase rows[] = {
        {"ValuePastFFFF",
         {"--plain"},
         kGil,
         0,
         "8008B7B0 967F\n8008B7B2 10098\n",
         kGilWarning + " --wrap-values writes 0098 instead.\n"},
        {"ValueBelowZeroFromAFile",
         {"--plain", "-s"},
         "50000302 FFFF\r\n800BC1F8 0001\r\n",
         0,
         "800BC1F8 0001\r\n800BC1FA 0000\r\n800BC1FC FFFFFFFF\r\n",
         "<stdin>:2: warning: The value steps below 0 on line 3 of this expansion, written "
         "800BC1FC FFFFFFFF: a device that writes four digits takes FFFF. --wrap-values writes "
         "FFFF instead.\n"
         "quernel-unpatch: 3 lines from 1 repeater code\n"},
        {"CodeWithoutItsBlank",
         {"--plain"},
         "Head\n500003020001\n80010000 0005\n",
         0,
         "Head\n80010000 0005\n80010002 0006\n80010004 0007\n",
         "<stdin>:2: warning: The repeater code holds twelve digits with no blank between its "
         "address and its value.\n"},
        {"ThreeBlanksBetweenEntryCodes",
         {"--tarrow"},
         "Alpha|50000304 0001   20100000 0010|\n",
         0,
         "Alpha 1|00100000 010|\nAlpha 2|00100004 0011|\nAlpha 3|00100008 0012|\n",
         "<stdin>:1: warning: The target code starts at character 17 of the codes, not 18: three "
         "blanks between the two codes, not four blanks.\n"},
        {"CarryIntoTheTypeDigits",
         {"--tarrow"},
         "A|50000204 0001    20FFFFFC 0010|\n",
         0,
         "A 1|20FFFFFC 0010|\nA 2|21000000 0011|\n",
         "<stdin>:1: warning: The address carries into the type digits 20 on line 2 of this "
         "expansion, written 21000000: from there on its codes are of another type.\n"},
        {"TargetIsARepeaterCode",
         {"--plain"},
         "50000202 0001\n50000102 0005\n80010000 0005\n",
         0,
         "50000102 0005\n50000104 0006\n80010000 0005\n",
         "<stdin>:2: warning: This code, which the repeater code on line 1 repeats, begins with "
         "5: it is written as a code and then expanded as a repeater code of its own.\n"},
        {"PlainTextAsTarrow",
         {"--tarrow"},
         "50000302 0001\n80010000 0005\n",
         0,
         "",
         "<stdin>: warning: No line holds a bar: is this a Plain Text list?\n"},
        {"TarrowAsPlainTextAskedOnceWithSummary",
         {"--plain", "-s"},
         "Alpha|50000304 0001    20100000 0010|\n",
         0,
         "Alpha|50000304 0001    20100000 0010|\n",
         "<stdin>: warning: No repeater code, and 1 line holds a bar: is this a Tarrow Format "
         "list?\n"},
        {"UsualListSaysNothing",
         {"--plain"},
         "50000302 0001\n80010000 0005\n",
         0,
         "80010000 0005\n80010002 0006\n80010004 0007\n",
         ""},
    };
    // The rows run in order, and an EXPECT failure in one does not stop the rest.
    for (const WarningsCase& row : rows) {
        CheckRun(row);
    }
}

// --strict turns any warning into status 3, with nothing on standard output and a closing "nothing
// written" line; a conversion failure keeps status 1 and its hint. --wrap-values changes only the
// written digits and the warning's last words.
TEST(WarningsProgram, StrictFailsOnAnyWarningAndWrapValuesWrapsAsTyped) {
    // The five-digit row wraps at FFFFF and keeps five digits, so the wrap follows the width the
    // value was typed with; a list whose values stay within FFFF gets no warning under
    // --wrap-values.
    const WarningsCase rows[] = {
        {"StrictWithWarnings",
         {"--plain", "--strict"},
         kGil,
         3,
         "",
         kGilWarning + " --wrap-values writes 0098 instead.\n"
                       "quernel-unpatch: nothing written: --strict, and 1 warning\n"},
        {"StrictAsksTheFormatQuestion",
         {"--tarrow", "--strict"},
         "Heading\n",
         3,
         "",
         "<stdin>: warning: No line holds a bar: is this a Plain Text list?\n"
         "quernel-unpatch: nothing written: --strict, and 1 warning\n"},
        {"StrictWithoutWarnings",
         {"--plain", "--strict"},
         "50000202 0001\n80010000 0005\n",
         0,
         "80010000 0005\n80010002 0006\n",
         ""},
        {"StrictFailureStaysAFailure",
         {"--plain", "--strict"},
         "5\n",
         1,
         "",
         "quernel-unpatch: line 1: NoNextLine: the repeater code stands on the last line; its "
         "target code must follow on the next line\n"
         "quernel-unpatch: The repeater code on line 1 is the list's last code: add the code it "
         "repeats after it.\n"},
        {"WrapValuesGil",
         {"--plain", "--wrap-values"},
         kGil,
         0,
         "8008B7B0 967F\n8008B7B2 0098\n",
         kGilWarning + " --wrap-values wrote 0098.\n"},
        {"WrapValuesStepFFFF",
         {"--tarrow", "--wrap-values"},
         "Down|50000402 FFFF    800BC1F8 0001|\n",
         0,
         "Down 1|800BC1F8 0001|\nDown 2|800BC1FA 0000|\nDown 3|800BC1FC FFFF|\nDown 4|800BC1FE "
         "FFFE|\n",
         "<stdin>:1: warning: The value steps below 0 on line 3 of this expansion, written "
         "800BC1FC FFFFFFFF: a device that writes four digits takes FFFF. --wrap-values wrote "
         "FFFF.\n"},
        {"WrapValuesFiveDigitsTyped",
         {"--plain", "--wrap-values"},
         "50000302 0010\n80010000 FFFF0\n",
         0,
         "80010000 FFFF0\n80010002 00000\n80010004 00010\n",
         "<stdin>:2: warning: The target code has a value of five digits, not four.\n"
         "<stdin>:2: warning: The value grows past FFFFF on line 2 of this expansion, written "
         "80010002 100000: a device that writes five digits takes 00000. --wrap-values wrote "
         "00000.\n"},
        {"WrapValuesLeavesUsualListsAlone",
         {"--plain", "--wrap-values"},
         "50000302 7FFF\n80010000 0001\nMax\n",
         0,
         "80010000 0001\n80010002 8000\n80010004 FFFF\nMax\n",
         ""},
    };
    // Each row is checked on its own through CheckRun.
    for (const WarningsCase& row : rows) {
        CheckRun(row);
    }
}

// Input that opens with a UTF-16 byte order mark is decoded and written as UTF-8; an odd byte
// count or an unpaired surrogate stops the run with status 2, and --raw turns decoding off.
TEST(WarningsProgram, Utf16ReadAsTextAndWrittenAsUtf8) {
    // Each line holds 15 characters, 30 in all: as UTF-16 with its mark that is 62 bytes, so
    // adding "5" gives the 63 that the OddByteCount row reports.
    const std::string list = "50000302 0001\r\n80010000 0005\r\n";
    const std::string out = "80010000 0005\r\n80010002 0006\r\n80010004 0007\r\n";
    // Utf16 makes one unit per byte, so the non-Latin name and the surrogate pair are written as
    // raw little-endian bytes, and substr(2) drops the mark that Utf16 puts in the middle. Without
    // its mark, as in LostItsMark, the bytes are read as ordinary text: they are copied through
    // with a line break after the last line and one warning.
    const WarningsCase rows[] = {
        {"LittleEndian", {"--plain"}, Utf16(list, true), 0, out, ""},
        {"BigEndian", {"--plain"}, Utf16(list, false), 0, out, ""},
        {"NonLatinNameAndSurrogatePair",
         {"--tarrow"},
         std::string("\xFF\xFE\x3C\x04", 4) +
             Utf16("|50000004 0001    20100000 0010|", true).substr(2) +
             std::string("\x3D\xD8\x00\xDE", 4),
         0,
         "\xD0\xBC 1|20100000 0010|\xF0\x9F\x98\x80\n",
         ""},
        {"MarkAlone", {"--plain"}, "\xFF\xFE", 0, "", ""},
        {"BigEndianMarkAlone", {"--tarrow"}, "\xFE\xFF", 0, "", ""},
        {"OddByteCount",
         {"--plain"},
         Utf16(list, true) + "5",
         2,
         "",
         "quernel-unpatch: the input begins with a UTF-16 byte order mark but has an odd number "
         "of bytes (63): it is not whole UTF-16 text\n"},
        {"MarkAndOneByte",
         {"--plain"},
         std::string("\xFE\xFF\x00", 3),
         2,
         "",
         "quernel-unpatch: the input begins with a UTF-16 byte order mark but has an odd number "
         "of bytes (3): it is not whole UTF-16 text\n"},
        {"UnpairedHighSurrogate",
         {"--plain"},
         Utf16("Max\nA", false) + std::string("\xD8\x3D", 2),
         2,
         "",
         "quernel-unpatch: line 2 of the UTF-16 input holds half of a character (an unpaired "
         "surrogate): it is not valid UTF-16 text\n"},
        {"LowSurrogateFirst",
         {"--plain"},
         std::string("\xFF\xFE\x00\xDC\x41\x00", 6),
         2,
         "",
         "quernel-unpatch: line 1 of the UTF-16 input holds half of a character (an unpaired "
         "surrogate): it is not valid UTF-16 text\n"},
        {"LostItsMark",
         {"--plain"},
         Utf16("Max Money\n", true).substr(2),
         0,
         Utf16("Max Money\n", true).substr(2) + "\n",
         "<stdin>: warning: Every other byte is NUL, as in UTF-16 text that lost its byte order "
         "mark: save the list as UTF-8, or as UTF-16 with its mark, and convert it again.\n"},
        {"RawLeavesUtf16Alone",
         {"--plain", "--raw"},
         "\xFF\xFE"
         "A",
         0,
         std::string("\xFF\xFE"
                     "A\r\n"),
         ""},
    };
    // Every row is run even when an earlier one fails.
    for (const WarningsCase& row : rows) {
        CheckRun(row);
    }
}

// The warnings stop at the engine's cap with the count of the rest, at the cap, one over and far
// over, also from a UTF-16 file of megabytes.
TEST(WarningsProgram, CappedWithTheCountOfTheRest) {
    const auto list = [](int unusual) {
        std::string text;
        for (int i = 0; i < unusual; ++i) {
            text += "50000002 0001\n80010000  0005\n";
        }
        return text;
    };
    struct CapCase {
        const char* name;
        std::string input;
        // report_lines counts the LFs on standard error: one per warning shown, plus one for the
        // "and N more" line.
        std::size_t report_lines;
        std::string last_line;
    };
    // The cap shows as 100: at the cap all 100 warnings appear and no count follows; past it the
    // first 100 appear and one line counts the rest, so 100,000 gives 100 + 1 = 101 lines with
    // 99900 more.
    const CapCase rows[] = {
        {"AtTheCap", list(100), 100,
         "<stdin>:200: warning: The target code has two blanks between its address and its "
         "value, not one.\n"},
        {"OneOver", list(101), 101, "<stdin>: warning: and 1 more\n"},
        {"FarOver", list(100'000), 101, "<stdin>: warning: and 99900 more\n"},
        {"FarOverInUtf16", Utf16(list(100'000), false), 101, "<stdin>: warning: and 99900 more\n"},
    };
    for (const CapCase& row : rows) {
        SCOPED_TRACE(row.name);
        // --plain without --summary or --strict, so standard error holds only warnings and the
        // status stays 0.
        const ProgramResult result = RunProgram(kProgram, {"--plain"}, row.input);
        EXPECT_EQ(result.exit_status, 0);
        std::size_t lines = 0;
        for (const char c : result.standard_error) {
            lines += c == '\n' ? 1 : 0;
        }
        EXPECT_EQ(lines, row.report_lines);
        // On a mismatch only the last 300 bytes of standard error are printed, enough to show the
        // closing line.
        EXPECT_TRUE(result.standard_error.ends_with(row.last_line)) << result.standard_error.substr(
            result.standard_error.size() > 300 ? result.standard_error.size() - 300 : 0);
    }
}

}  // namespace
}  // namespace quernel::testing
