// The warnings about lines that convert but look unusual: each kind with its line, its
// characters and its words; none for lists in the usual shapes; the cap; and the conversion that
// wraps growing values, against hand-worked lines and against the reference.

#include "engine/diagnosis/unusual_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "bench/engine/workloads.h"
#include "tests/engine/code_text.h"
#include "tests/support/reference_conversion.h"

namespace quernel::testing {
namespace {

constexpr UnpatchMode kPlain = UnpatchMode::PlainText;
constexpr UnpatchMode kTarrow = UnpatchMode::TarrowFormat;

// Columns are 1-based characters with both ends included, so "967F" starting at column 10 ends at
// 13. The multi-byte name "Ärger" gives the same columns as "Alpha".
struct ExpectedWarning {
    LineNumber line;
    std::int64_t first_column;
    std::int64_t last_column;
    std::string marked;  // the bytes the warning marks
    WarningKind kind;
    std::string message;
};

struct WarningCase {
    const char* name;
    UnpatchMode mode;
    std::string input;
    std::vector<ExpectedWarning> warnings;
};

// A row passes only if all of these hold: the input converts, the warnings match the expected ones
// field by field in count and order, and the cap held none back.
void CheckWarnings(const WarningCase& row) {
    SCOPED_TRACE(row.name);
    // Every list here converts: a warning never stands in for a failure.
    ASSERT_NO_THROW(Unpatch(row.mode, row.input));
    const UnusualLines unusual = FindUnusualLines(row.mode, row.input);
    ASSERT_EQ(unusual.warnings.size(), row.warnings.size());
    for (std::size_t i = 0; i < row.warnings.size(); ++i) {
        const Warning& got = unusual.warnings[i];
        const ExpectedWarning& want = row.warnings[i];
        EXPECT_EQ(got.line, want.line);
        EXPECT_EQ(got.first_column, want.first_column);
        EXPECT_EQ(got.last_column, want.last_column);
        // end_byte is one past the last marked byte, so this cuts out exactly the bytes to compare
        // with marked.
        EXPECT_EQ(row.input.substr(got.first_byte, got.end_byte - got.first_byte), want.marked);
        EXPECT_EQ(got.kind, want.kind);
        EXPECT_EQ(got.message, want.message);
    }
    // more counts warnings beyond the cap, and these short lists stay far below it.
    EXPECT_EQ(unusual.more, 0);
}

TEST(UnusualLines, NamesEachKindWithItsLineCharactersAndWords) {
    const WarningCase rows[] = {
        {"ValueGrowsPastFFFF",
         kPlain,
         InputText({"50000202 6A19", "8008B7B0 967F"}),
         {{2, 10, 13, "967F", WarningKind::ValuePastWidth,
           "The value grows past FFFF on line 2 of this expansion, written 8008B7B2 10098: a "
           "device that writes four digits takes 0098."}}},
        {"WrittenCodeWithAControlCharacterIsQuoted",
         kPlain,
         InputText({"50000202 6A19", "\tB08B7B0 967F"}),
         {{2, 10, 13, "967F", WarningKind::ValuePastWidth,
           "The value grows past FFFF on line 2 of this expansion, written \"\\tB08B7B2 10098\": "
           "a device that writes four digits takes 0098."}}},
        {"ValueStepsBelowZero",
         kPlain,
         InputText({"50000402 FFFF", "800BC1F8 0000"}),
         {{2, 10, 13, "0000", WarningKind::ValuePastWidth,
           "The value steps below 0 on line 2 of this expansion, written 800BC1FA FFFFFFFF: a "
           "device that writes four digits takes FFFF."}}},
        {"ValueGrowsOnALaterLine",
         kPlain,
         InputText({"50000502 4000", "8008B7B0 0001"}),
         {{2, 10, 13, "0001", WarningKind::ValuePastWidth,
           "The value grows past FFFF on line 5 of this expansion, written 8008B7B8 10001: a "
           "device that writes four digits takes 0001."}}},
        {"FiveDigitValueGrowsPastItsWidth",
         kPlain,
         InputText({"50000302 0010", "80010000 FFFF0"}),
         {{2, 10, 14, "FFFF0", WarningKind::CodeShape,
           "The target code has a value of five digits, not four."},
          {2, 10, 14, "FFFF0", WarningKind::ValuePastWidth,
           "The value grows past FFFFF on line 2 of this expansion, written 80010002 100000: a "
           "device that writes five digits takes 00000."}}},
        {"RepeaterCodeWithoutItsBlank",
         kPlain,
         InputText({"500003020001", "80010000 0005"}),
         {{1, 1, 12, "500003020001", WarningKind::CodeShape,
           "The repeater code holds twelve digits with no blank between its address and its "
           "value."}}},
        {"TargetCodeWithoutItsBlank",
         kPlain,
         InputText({"50000302 0001", "800100000005"}),
         {{2, 1, 12, "800100000005", WarningKind::CodeShape,
           "The target code holds twelve digits with no blank between its address and its "
           "value."}}},
        {"TwoBlanksInTheTargetCode",
         kPlain,
         InputText({"50000302 0001", "80010000  0005"}),
         {{2, 9, 10, "  ", WarningKind::CodeShape,
           "The target code has two blanks between its address and its value, not one."}}},
        {"ValueOfThreeDigits",
         kPlain,
         InputText({"50000302 0001", "80010000 005"}),
         {{2, 10, 12, "005", WarningKind::CodeShape,
           "The target code has a value of three digits, not four."}}},
        {"ValueOfEightDigits",
         kPlain,
         InputText({"50000302 0001", "80010000 12345678"}),
         {{2, 10, 17, "12345678", WarningKind::CodeShape,
           "The target code has a value of eight digits, not four."}}},
        {"TextPastTheValueField",
         kPlain,
         InputText({"50000302 0001", "80010000 0005         hp"}),
         {{2, 23, 24, "hp", WarningKind::CodeShape,
           "The target code has \"hp\" after its value, which is never read."}}},
        {"LetterAmongTheUnreadDigits",
         kPlain,
         InputText({"5G000302 0001", "80010000 0005"}),
         {{1, 2, 2, "G", WarningKind::CodeShape,
           "The repeater code holds \"G\" where a hexadecimal digit belongs."}}},
        {"TabInTheRepeaterCode",
         kPlain,
         InputText({"50000302\t0001", "80010000 0005"}),
         {{1, 9, 9, "\t", WarningKind::CodeShape,
           "The repeater code holds \"\\t\" between its address and its value, not one blank."}}},
        {"TargetCodeIsARepeaterCode",
         kPlain,
         InputText({"50000302 0001", "50010000 0005", "80010000 0005"}),
         {{2, 1, 13, "50010000 0005", WarningKind::TargetIsRepeater,
           "This code, which the repeater code on line 1 repeats, begins with 5: it is written "
           "as a code and then expanded as a repeater code of its own."}}},
        {"ThreeBlanksBetweenEntryCodes",
         kTarrow,
         InputText({"Alpha|50000304 0001   20100000 0010|"}),
         {{1, 20, 22, "   ", WarningKind::EntryLayout,
           "The target code starts at character 17 of the codes, not 18: three blanks between "
           "the two codes, not four blanks."}}},
        {"FiveBlanksBetweenEntryCodes",
         kTarrow,
         InputText({"Alpha|50000304 0001     20100000 0010|"}),
         {{1, 20, 24, "     ", WarningKind::EntryLayout,
           "The target code starts at character 19 of the codes, not 18: five blanks between "
           "the two codes, not four blanks."}}},
        {"ColumnsCountCharactersNotBytes",
         kTarrow,
         InputText({"Ärger|50000304 0001   20100000 0010|"}),
         {{1, 20, 22, "   ", WarningKind::EntryLayout,
           "The target code starts at character 17 of the codes, not 18: three blanks between "
           "the two codes, not four blanks."}}},
        {"AddressCarriesIntoTheTypeDigits",
         kTarrow,
         InputText({"Alpha|50000304 0001    20FFFFFC 0010|"}),
         {{1, 24, 25, "20", WarningKind::AddressIntoType,
           "The address carries into the type digits 20 on line 2 of this expansion, written "
           "21000000: from there on its codes are of another type."}}},
        {"EntryValueGrowsPastFFFF",
         kTarrow,
         InputText({"9,999,999 Gil|50000202 6A19    8008B7B0 967F|"}),
         {{1, 41, 44, "967F", WarningKind::ValuePastWidth,
           "The value grows past FFFF on line 2 of this expansion, written 8008B7B2 10098: a "
           "device that writes four digits takes 0098."}}},
        {"EntryOfTwoOrdinaryCodes",
         kTarrow,
         InputText({"Alpha|80000304 0001    20100000 0010|"}),
         {{1, 7, 19, "80000304 0001", WarningKind::EntryLayout,
           "The entry's first code, \"80000304 0001\", does not begin with 5, yet it is read as "
           "a repeater code."}}},
        {"EntryTargetIsARepeaterCode",
         kTarrow,
         InputText({"Alpha|50000304 0001    50100000 0010|"}),
         {{1, 24, 36, "50100000 0010", WarningKind::TargetIsRepeater,
           "The target code begins with 5, as a repeater code does: its lines are written as "
           "codes and not expanded."}}},
        {"TwoBlanksInTheEntryTargetCode",
         kTarrow,
         InputText({"Alpha|50000304 0001    20100000  0010|"}),
         {{1, 32, 33, "  ", WarningKind::CodeShape,
           "The target code has two blanks between its address and its value, not one."}}},
        {"EntryCodesAfterABlank",
         kTarrow,
         InputText({"Alpha| 50000304 0001   20100000 0010|"}),
         {{1, 7, 7, " ", WarningKind::CodeShape, "The repeater code begins with one blank."}}},
        {"SeveralLinesInOrder",
         kPlain,
         InputText({"Main codes", "50000302 0001", "80010000  0005", "80020000 0001",
                    "500003020001", "80010000 0005"}),
         {{3, 9, 10, "  ", WarningKind::CodeShape,
           "The target code has two blanks between its address and its value, not one."},
          {5, 1, 12, "500003020001", WarningKind::CodeShape,
           "The repeater code holds twelve digits with no blank between its address and its "
           "value."}}},
    };
    // Each row is checked separately, with its name in the trace.
    for (const WarningCase& row : rows) {
        CheckWarnings(row);
    }
}

// Lists as people keep them: headings, comments, empty lines, ordinary codes, lower-case digits,
// blanks after a value, names with blanks and tails with bars.
TEST(UnusualLines, NoneForListsInTheUsualShapes) {
    // No row here warns. Stepping 3FFF three times by 4000 ends exactly at FFFF. Stepping 0003
    // down by FFFF three times stops at 0000. A Count 0 line never steps. So no value leaves four
    // digits. "Near the type digits" reaches 20FFFFFC on its third line, one step short of
    // carrying into 21.
    const WarningCase rows[] = {
        {"ReadmePlainText",
         kPlain,
         InputText({"50000302 0001", "80010000 0005", "30020000 00FF", "50000204 0010",
                    "10030000 0100", "Max Money"}),
         {}},
        {"ReadmeTarrow",
         kTarrow,
         InputText({"Main codes", "Infinite Lives|50000304 0001    20100000 0010|",
                    "Max Money|50000004 0001    20100020 0999|(hold L)|"}),
         {}},
        {"PlainTextCheatFile",
         kPlain,
         InputText({"[Infinite HP - all party members]", "50000410 0000", "800A6C34 03E7", "",
                    "Max stats (press Select)", "D00B1A2C FFFE", "50000802 0000", "300C4410 0063",
                    "All items x99", "50006402 0000", "800D2000 6300", "50000302 0101",
                    "800d2400 00ff", "Walk through walls (off: 0000)", "80041C20 2400   ", ""}),
         {}},
        {"PlainTextValuesReachingFFFF",
         kPlain,
         InputText({"50000402 4000", "80020000 3FFF", "50000402 FFFF", "80020100 0003",
                    "50000002 0001", "8002FFFE FFFF"}),
         {}},
        {"TarrowCheatFile",
         kTarrow,
         InputText({"Party stats", "Max HP (all)|50000410 0000    800A6C34 03E7|",
                    "Max MP (all)|50000410 0000    800A6C36 03E7|on|",
                    "Items x99|50006402 0000    800D2000 6300|",
                    "Colours|50000302 0101    800d2400 00ff|", "",
                    "|50000102 0001    80020000 0000 |",
                    "Step down|50000302 FFFF    80020000 0003|",
                    "Near the type digits|50000304 0001    20FFFFF4 0000|"}),
         {}},
    };
    for (const WarningCase& row : rows) {
        CheckWarnings(row);
    }
}

// The generated benchmark inputs must hold no unusual line at all, so their summary is the empty
// string.
TEST(UnusualLines, NoneForTheBenchmarksLargeLists) {
    using namespace quernel::bench;
    for (auto make : {BulkTarrow, BulkPlainText, CopyHeavyPlainText, AlternatingPlainText,
                      GroupedPlainText, TypicalPlainText}) {
        const Workload workload = make();
        SCOPED_TRACE(workload.name);
        const UnusualLines unusual = FindUnusualLines(workload.mode, workload.input);
        EXPECT_EQ(unusual.lines, 0);
        EXPECT_EQ(UnusualLinesSummary(unusual), "");
    }
}

// A list of repeater codes, each with a target code written with two blanks.
std::string TwoBlankTargets(std::int64_t pairs) {
    std::string text;
    for (std::int64_t i = 0; i < pairs; ++i) {
        text += "50000302 0001\r\n80010000  0005\r\n";
    }
    return text + "End";
}

// The third argument caps how many warnings are kept. lines counts every unusual line and more
// counts those beyond the cap. The summary uses the full count, with thousands separators and
// singular wording for one line. At the rows' cap, 101 unusual lines keep 100 and leave more at 1,
// and a cap of 0 keeps none and puts all three in more.
TEST(UnusualLines, KeepsAtMostTheCapAndCountsTheRest) {
    struct CapCase {
        const char* name;
        std::int64_t unusual;
        std::size_t most;
        std::size_t kept;
        std::int64_t more;
        std::string summary;
    };
    const CapCase rows[] = {
        {"AtTheCap", 100, kMostWarnings, 100, 0, "100 lines look unusual"},
        {"OneOver", 101, kMostWarnings, 100, 1, "101 lines look unusual"},
        {"FarOver", 200'000, kMostWarnings, 100, 199'900, "200,000 lines look unusual"},
        {"OneLine", 1, kMostWarnings, 1, 0, "1 line looks unusual"},
        {"CapOfNone", 3, 0, 0, 3, "3 lines look unusual"},
    };
    for (const CapCase& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string list = TwoBlankTargets(row.unusual);
        const UnusualLines unusual = FindUnusualLines(kPlain, list, row.most);
        EXPECT_EQ(unusual.warnings.size(), row.kept);
        EXPECT_EQ(unusual.more, row.more);
        EXPECT_EQ(unusual.lines, row.unusual);
        EXPECT_EQ(UnusualLinesSummary(unusual), row.summary);
        if (!unusual.warnings.empty()) {
            EXPECT_EQ(unusual.warnings.back().line, 2 * static_cast<LineNumber>(row.kept));
        }
    }
}

// Lists whose run fails have nothing to warn about; reading them again must not fail.
TEST(UnusualLines, NoneForListsThatFail) {
    // "CommentBehindTheValue" fails, whereas "TextPastTheValueField" above converts with a warning
    // because its text comes after nine blanks.
    const WarningCase rows[] = {
        {"RepeaterOnTheLastLine", kPlain, InputText({"80010000 0005", "50000302 0001"}), {}},
        {"CommentBehindTheValue", kPlain, InputText({"50000302 0001", "80010000 0005 hp"}), {}},
        {"NoSecondBar", kTarrow, InputText({"Alpha|50000304 0001    20100000 0010"}), {}},
    };
    for (const WarningCase& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_ANY_THROW(Unpatch(row.mode, row.input));
        // FindUnusualLines runs outside EXPECT_ANY_THROW, so a throw here fails the test. A
        // failing list must report zero unusual lines.
        EXPECT_EQ(FindUnusualLines(row.mode, row.input).lines, 0);
    }
}

struct WrapCase {
    const char* name;
    UnpatchMode mode;
    std::string input;
    std::string expected;
};

// Only lines after the first are wrapped. A value typed with fewer than four digits wraps to four:
// F0 + 8000 = 80F0, then 100F0 keeps 00F0. A value typed with five digits keeps five: FFFF0 + 10 =
// 100000 is written 00000. In "OnlyTheLinesPastTheWidth", 2000 stepped by 7000 gives 9000, then
// 10000 written 0000, then 17000 written 7000. Entry B never leaves four digits and stays
// unchanged.
TEST(UnpatchWrappingValues, WrapsLaterValuesToTheTypedWidth) {
    const WrapCase rows[] = {
        {"GilAsPlainText", kPlain, InputText({"50000202 6A19", "8008B7B0 967F"}),
         OutputText({"8008B7B0 967F", "8008B7B2 0098"})},
        {"GilAsEntry", kTarrow, InputText({"Gil|50000202 6A19    8008B7B0 967F|x|"}),
         OutputText({"Gil 1|8008B7B0 967F|x|", "Gil 2|8008B7B2 0098|x|"})},
        {"StepFFFFBelowZero", kPlain, InputText({"50000402 FFFF", "800BC1F8 0001"}),
         OutputText({"800BC1F8 0001", "800BC1FA 0000", "800BC1FC FFFF", "800BC1FE FFFE"})},
        {"OnlyTheLinesPastTheWidth", kTarrow,
         InputText({"A|50000402 7000    80000000 2000|", "B|50000202 0001    80000010 0001|"}),
         OutputText({"A 1|80000000 2000|", "A 2|80000002 9000|", "A 3|80000004 0000|",
                     "A 4|80000006 7000|", "B 1|80000010 0001|", "B 2|80000012 0002|"})},
        {"FiveDigitsTypedKeepFive", kPlain, InputText({"50000302 0010", "80010000 FFFF0"}),
         OutputText({"80010000 FFFF0", "80010002 00000", "80010004 00010"})},
        {"TwoDigitsTypedWrapToFour", kPlain, InputText({"50000302 8000", "80010000 F0"}),
         OutputText({"80010000 F0", "80010002 80F0", "80010004 00F0"})},
        {"EightDigitsTypedAreLeftAlone", kPlain, InputText({"50000302 0001", "80010000 FFFFFFFF"}),
         OutputText({"80010000 FFFFFFFF", "80010002 0000", "80010004 0001"})},
        {"CopiedLinesAndTargetsStay", kPlain,
         InputText({"Head", "50000302 8000", "10010000 9000", "30000000 0000", "Tail"}),
         OutputText(
             {"Head", "10010000 9000", "10010002 1000", "10010004 9000", "10010000 9000", "Tail"})},
    };
    for (const WrapCase& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(UnpatchWrappingValues(row.mode, row.input), row.expected);
    }
}

// Lists of random expansions, many of whose values leave their width: the engine's wrapping
// against the reference's, and a warning of a growing value exactly where wrapping changes the
// output.
TEST(UnpatchWrappingValues, AgreesWithTheReferenceAndTheWarnings) {
    // The fixed seed makes the 200 lists the same on every run, so a failure can be reproduced
    // from the traced text.
    std::mt19937 random(26);
    // Returns the requested number of random upper-case hexadecimal digits.
    const auto hex = [&](int digits) {
        std::string text;
        for (int i = 0; i < digits; ++i) {
            text += "0123456789ABCDEF"[random() % 16];
        }
        return text;
    };
    for (int list = 0; list < 200; ++list) {
        std::string plain;
        std::string tarrow;
        // Each list holds one to three entries.
        const int entries = static_cast<int>(random() % 3 + 1);
        for (int entry = 0; entry < entries; ++entry) {
            // About one repeater in three gets a value step that begins with FF, so many steps are
            // large.
            const std::string repeater =
                "500" + hex(1) + "0" + hex(2) + " " + (random() % 3 == 0 ? "FF" + hex(2) : hex(4));
            // Values have three to five digits, so some start below the four-digit width and some
            // above it.
            const std::string value = hex(static_cast<int>(random() % 3 + 3));
            const std::string target = "80" + hex(1) + "0000" + hex(1) + " " + value;
            // The plain list puts a "note" line after each pair. The Tarrow list carries the same
            // codes in one entry, with four blanks between them.
            plain += repeater + "\r\n" + target + "\r\nnote\r\n";
            tarrow += "E" + std::to_string(entry) + "|" + repeater + "    " + target + "|\r\n";
        }
        // Each random list is checked in both formats.
        for (const auto& [mode, text] : {std::pair{kPlain, plain}, std::pair{kTarrow, tarrow}}) {
            SCOPED_TRACE(text);
            const reference::Outcome wrapped = reference::EngineWrappedOutcome(mode, text);
            // The engine's wrapped outcome must equal the reference's outcome for the same input.
            ASSERT_EQ(wrapped, reference::ReferenceWrappedOutcome(mode, text));
            const UnusualLines unusual = FindUnusualLines(mode, text);
            bool grows = false;
            for (const Warning& warning : unusual.warnings) {
                grows = grows || warning.kind == WarningKind::ValuePastWidth;
            }
            // A growth warning must appear exactly when wrapping changes the output, never one
            // without the other.
            EXPECT_EQ(grows, wrapped.text != Unpatch(mode, text));
        }
    }
}

}  // namespace
}  // namespace quernel::testing
