/*
 * Tests the repeater expansion by letting it write through an ExpansionLines into an OutputText
 * and then parsing that text back into index, address and value. The rows cover carries into the
 * type digits, values that grow past four digits or below zero, wrap-around at 32 bits, counts of
 * 0 and 1, and steps of 0 and -1. The failure tests check that the lines written before the
 * failure stay in the output. RepetitionSteps::StepsInShape, which works out a count at once, is
 * compared against stepping one line at a time.
 */
#include "engine/rules/expand_repeater.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fast/expansion_lines.h"
#include "engine/rules/output_text.h"
#include "tests/engine/expect_failure.h"

namespace quernel {
namespace {

using testing::ExpectFailure;

struct WrittenLine {
    int index;
    std::string address;
    std::string value;
    bool operator==(const WrittenLine&) const = default;
};

// Lets gtest print a WrittenLine when a comparison fails.
void PrintTo(const WrittenLine& line, std::ostream* out) {
    *out << line.index << " " << line.address << " " << line.value;
}

// The lines that an expansion writes through the converters' line writer, each numbered line
// "N <index>|<address> <value>|" read back into its index, address and value.
std::vector<WrittenLine> ReadLines(std::string output) {
    std::vector<WrittenLine> lines;
    // Each line ends at CR LF, and start jumps past those two bytes. The index runs from the third
    // character up to the bar, the address from after the bar to the next blank, and the value
    // from after that blank up to, but not including, the closing bar. For "N 1|010000 0005|" the
    // bar is at 3, the blank at 10, and the parts are 1, "010000" and the 16 - 10 - 2 = 4
    // characters "0005".
    for (std::size_t start = 0; start < output.size();) {
        const std::size_t end = output.find("\r\n", start);
        const std::string line = output.substr(start, end - start);
        const std::size_t bar = line.find('|');
        const std::size_t blank = line.find(' ', bar);
        lines.push_back({std::stoi(line.substr(2, bar - 2)), line.substr(bar + 1, blank - bar - 1),
                         line.substr(blank + 1, line.size() - blank - 2)});
        start = end + 2;
    }
    return lines;
}

// Expands into output, which keeps the lines written before a failure.
void ExpandInto(OutputText& output, RepeaterFields repeater, TargetFields target, int width) {
    // Start sets the prefix "N" and the bar "|" that ReadLines expects to find.
    ExpansionLines lines(output);
    lines.Start("N", true, "|");
    ExpandRepeater(repeater, target, width, lines);
}

std::vector<WrittenLine> Expand(RepeaterFields repeater, TargetFields target, int width) {
    OutputText output(0);
    ExpandInto(output, repeater, target, width);
    return ReadLines(std::move(output).Take());
}

struct ExpansionCase {
    const char* name;
    RepeaterFields repeater;
    TargetFields target;
    int width;
    std::vector<WrittenLine> expected;
};

TEST(ExpandRepeater, WritesOneLinePerRepetition) {
    const ExpansionCase rows[] = {
        {"plain text example",
         {3, 2, 1},
         {0x10000, 5, "0005"},
         6,
         {{1, "010000", "0005"}, {2, "010002", "0006"}, {3, "010004", "0007"}}},
        {"carry into the type digits, value grows to five digits",
         {4, 4, 0x7000},
         {0x20FFFFF8, 3, "0003"},
         8,
         {{1, "20FFFFF8", "0003"},
          {2, "20FFFFFC", "7003"},
          {3, "21000000", "E003"},
          {4, "21000004", "15003"}}},
        {"lower case: address upper, first value as typed",
         {3, 1, 1},
         {0xA0, 0xFF, "00ff"},
         6,
         {{1, "0000A0", "00ff"}, {2, "0000A1", "0100"}, {3, "0000A2", "0101"}}},
        {"single-digit value",
         {3, 2, 1},
         {0x10000, 5, "5"},
         6,
         {{1, "010000", "5"}, {2, "010002", "0006"}, {3, "010004", "0007"}}},
        {"count 0 writes one line", {0, 2, 1}, {0x10000, 5, "5"}, 6, {{1, "010000", "5"}}},
        {"count 1 writes one line", {1, 2, 1}, {0x10000, 5, "5"}, 6, {{1, "010000", "5"}}},
        {"value step 0 writes the value back from line 2",
         {3, 0, 0},
         {0x10, 0xFF, "00ff"},
         6,
         {{1, "000010", "00ff"}, {2, "000010", "00FF"}, {3, "000010", "00FF"}}},
        {"value step FFFF steps down",
         {3, 0, -1},
         {0, 2, "0002"},
         8,
         {{1, "00000000", "0002"}, {2, "00000000", "0001"}, {3, "00000000", "0000"}}},
        {"a value below zero is written with eight digits",
         {2, 0, -1},
         {0, 0, "0000"},
         8,
         {{1, "00000000", "0000"}, {2, "00000000", "FFFFFFFF"}}},
        {"an address with the top bit set keeps its digits",
         {2, 4, 0},
         {static_cast<std::int32_t>(0x94000000), 0, "0"},
         8,
         {{1, "94000000", "0"}, {2, "94000004", "0000"}}},
        {"sums wrap around 32 bits",
         {2, 4, 1},
         {-2, 0x7FFFFFFF, "7FFFFFFF"},
         8,
         {{1, "FFFFFFFE", "7FFFFFFF"}, {2, "00000002", "80000000"}}},
        {"the address after the last line may outgrow the width",
         {2, 2, 0},
         {0xFFFFFC, 0, "0000"},
         6,
         {{1, "FFFFFC", "0000"}, {2, "FFFFFE", "0000"}}},
    };
    for (const ExpansionCase& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Expand(row.repeater, row.target, row.width), row.expected);
    }
}

TEST(ExpandRepeater, CountFFFGivesLinesIndexedTo4095) {
    // With a count of 0xFFF = 4095, the last line is 4094 steps on: 0x20100000 + 4094 * 4 =
    // 0x20103FF8, and 0x10 + 4094 = 0x100E.
    const std::vector<WrittenLine> written = Expand({0xFFF, 4, 1}, {0x20100000, 0x10, "0010"}, 8);
    ASSERT_EQ(written.size(), 4095u);
    EXPECT_EQ(written.back(), (WrittenLine{4095, "20103FF8", "100E"}));
}

TEST(ExpandRepeater, AnAddressLongerThanTheWidthFailsWhenItIsWritten) {
    // The third address, 0xFFFFFC + 4 = 0x1000000, has seven digits against a width of 6. The two
    // lines before it stay in the output, so the failure comes when that line is written, not
    // before the expansion starts.
    OutputText output(0);
    ExpectFailure(FailureKind::BadPosition, 0, [&] {
        ExpandInto(output, RepeaterFields{3, 2, 0}, TargetFields{0xFFFFFC, 0, "0000"}, 6);
    });
    EXPECT_EQ(ReadLines(std::move(output).Take()),
              (std::vector<WrittenLine>{{1, "FFFFFC", "0000"}, {2, "FFFFFE", "0000"}}));
}

TEST(ExpandRepeater, IndexPast32767FailsWithOutOfRange) {
    OutputText output(0);
    // A count of 40000 passes the largest index. Exactly 32767 lines are written before
    // OutOfRange, all with the same address and value, because both steps are 0.
    ExpectFailure(FailureKind::OutOfRange, 0, [&] {
        ExpandInto(output, RepeaterFields{40000, 0, 0}, TargetFields{0, 0, "0"}, 8);
    });
    const std::vector<WrittenLine> written = ReadLines(std::move(output).Take());
    ASSERT_EQ(written.size(), 32767u);
    EXPECT_EQ(written.back(), (WrittenLine{32767, "00000000", "0000"}));
}

// How many of the next steps, at most limit, keep the shape, found by stepping with every check:
// until an address outgrows the width or the value's shown size changes.
int StepsInShapeByStepping(RepetitionSteps steps, int limit) {
    // The shown value size is taken before any step. A Step that throws, which happens when the
    // address outgrows the width, or a change in size ends the count. steps is taken by value, so
    // this stepping runs on a copy.
    const std::size_t value_size = steps.ValueSize();
    for (int taken = 0; taken < limit; ++taken) {
        try {
            steps.Step();
        } catch (const UnpatchFailure&) {
            return taken;
        }
        if (steps.ValueSize() != value_size) {
            return taken;
        }
    }
    return limit;
}

// The count worked out at once agrees with stepping line by line, from the start of each row and
// from each of the lines after it: at the ends of the width, at each change of the value's size,
// across the wrap-around past FFFFFFFF and down past 0, and with steps of 0.
TEST(RepetitionSteps, CountsTheStepsBeforeAWidthChanges) {
    // The repeater count is 0 because only the steps and the starting values matter here. The
    // typed value "0" gives every row the same first shown form.
    const struct {
        const char* name;
        std::int32_t address;
        std::int32_t address_step;
        int width;
        std::int32_t value;
        std::int16_t value_step;
        int limit;
    } rows[] = {
        {"address reaches the width", 0xFFFFF0, 4, 6, 0, 1, 40000},
        {"address steps down past 0", 0x10, -4, 6, 0, 1, 40000},
        {"address of eight digits wraps", -8, 4, 8, 0, 0, 40000},
        {"huge address steps", 0, 0x7FFFFFFF, 8, 0, 0, 40000},
        {"address at the top of the width, step 0", 0xFFFFFF, 0, 6, 5, 0, 40000},
        {"value grows to five digits", 0x100, 0, 6, 0xFFF0, 1, 40000},
        {"value steps down past 0", 0, 0, 6, 0x10, -1, 40000},
        {"value of five digits steps down to four", 0, 0, 6, 0x10005, -1, 40000},
        {"value wraps up to 0", 0, 0, 8, -16, 1, 40000},
        {"value step of -8000", 0, 0, 8, 0x7FFE, -0x8000, 40000},
        {"value of seven digits grows to eight", 0, 0, 8, 0x0FFFFFF0, 0x7FFF, 40000},
        {"value steps within eight digits", 0, 0, 8, static_cast<std::int32_t>(0x80000000u), 0x7FFF,
         40000},
        {"the limit comes first", 0x100, 1, 6, 0x100, 1, 3},
        {"a limit of 0", 0x100, 1, 6, 0x100, 1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RepetitionSteps steps(RepeaterFields{0, row.address_step, row.value_step},
                              TargetFields{row.address, row.value, "0"}, row.width);
        // Compares the two counts at up to 40 positions along each row, stopping once a Step
        // fails. In the first row, 0xFFFFF0 stepped by 4 passes F4, F8 and FC before reaching
        // 0x1000000, so the count is 3, then 2, then 1, then 0.
        for (int line = 0; line < 40; ++line) {
            ASSERT_EQ(steps.StepsInShape(row.limit), StepsInShapeByStepping(steps, row.limit))
                << "after " << line << " steps";
            try {
                steps.Step();
            } catch (const UnpatchFailure&) {
                break;
            }
        }
    }
}

}  // namespace
}  // namespace quernel
