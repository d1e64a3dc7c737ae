// Lists that the fast paths must leave to the field-by-field reading: each one's usual shape is
// broken by one byte or character that a fast path once let through (a line break inside a code,
// a non-ASCII or overlong UTF-8 character where a digit or blank stands), so that without one of
// its conditions a fast path converts it wrongly. Each must come out as the rules say, and as the
// reference conversion gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>

#include "tests/support/reference_conversion.h"

namespace quernel {
namespace {

struct FastPathCase {
    std::string_view name;
    UnpatchMode mode;
    std::string_view list;
    // The failure's message when lines is 0; otherwise the output's first line, and how many
    // lines it has.
    std::string_view expected;
    std::size_t lines;
};

std::ostream& operator<<(std::ostream& out, const FastPathCase& row) {
    return out << row.name << ": " << ::testing::PrintToString(std::string(row.list));
}

class FastPathCasesTest : public ::testing::TestWithParam<FastPathCase> {};

TEST_P(FastPathCasesTest, ConvertAsTheRulesSay) {
    const FastPathCase& row = GetParam();
    const reference::Outcome engine = reference::EngineOutcome(row.mode, row.list);
    if (row.lines == 0) {
        EXPECT_TRUE(engine.failed) << reference::Describe(engine);
        EXPECT_EQ(engine.text, row.expected);
    } else {
        ASSERT_FALSE(engine.failed) << engine.text;
        EXPECT_EQ(engine.text.substr(0, engine.text.find("\r\n")), row.expected);
        EXPECT_EQ(
            static_cast<std::size_t>(std::count(engine.text.begin(), engine.text.end(), '\n')),
            row.lines);
    }
    EXPECT_EQ(engine, reference::ReferenceOutcome(row.mode, row.list))
        << "engine: " << reference::Describe(engine);
}

INSTANTIATE_TEST_SUITE_P(
    UsualShapesBrokenByOneCharacter, FastPathCasesTest,
    ::testing::Values(
        FastPathCase{"RepeaterCodeBrokenAfterItsFirstCharacter", UnpatchMode::PlainText,
                     "5\r\n00302 0001\r\n80010000 0005",
                     "line 1: NotANumber: the value step field \"\" of the repeater code is empty",
                     0},
        FastPathCase{"TargetCodeBrokenAtItsStart", UnpatchMode::PlainText,
                     "50000302 0001\r\n\r\n012345 0005",
                     "line 1: NotANumber: the value field \"\" of the target code on line 2 is "
                     "empty",
                     0},
        FastPathCase{"TargetCodeWithATwoByteCharacterForItsType", UnpatchMode::PlainText,
                     "50000302 0001\r\n\u00e9010000 0005",
                     "line 1: NotANumber: the address field \"10000 0\" of the target code on "
                     "line 2 is not a hexadecimal number",
                     0},
        FastPathCase{"TargetCodeFollowedByALoneCr", UnpatchMode::PlainText,
                     "50000302 0001\r\n80010000 0005\rX",
                     "line 1: NotANumber: the value field \"0005\\rX\" of the target code on line "
                     "2 is not a hexadecimal number",
                     0},
        FastPathCase{"EntryWithATwoByteCharacterBetweenItsCodes", UnpatchMode::TarrowFormat,
                     "A|50000304 0001\u00e9  20100000 0010|", "A 1|00100000 010|", 3},
        FastPathCase{"RepeaterCodeWithATwoByteCharacterAmongItsFirstThree", UnpatchMode::PlainText,
                     "5\u00e900302 0001\r\n80010000 0005", "80010000 0005", 48},
        FastPathCase{"RepeaterCodeWithAnOverlongThreeByteLead", UnpatchMode::PlainText,
                     "5\xE0\x80\x80"
                     "0302 0001\r\n80010000 0005",
                     "line 1: NotANumber: the count field \"\\x8003\" of the repeater code is not "
                     "a hexadecimal number",
                     0},
        FastPathCase{"EntryAddressWithALetterForItsFirstDigit", UnpatchMode::TarrowFormat,
                     "N|50000304 0001    G0100000 0010|",
                     "line 1: NotANumber: the address field \"G0100000\" of the target code is not "
                     "a hexadecimal number",
                     0},
        // Found by the differential fuzzer with one of those conditions taken out.
        FastPathCase{"EntryRepeaterCodeWithATwoByteCharacterAmongItsFirstThree",
                     UnpatchMode::TarrowFormat, "NN|5\u041600666 6666    566c9100 0000|",
                     "NN 1|066C9100 000|", 102},
        FastPathCase{"EntryWithATwoByteCharacterAfterTheValueStep", UnpatchMode::TarrowFormat,
                     "|59a05Ce4 d9ae \u0416 59f7d303 1Fc0|tail|", " 1|09F7D303 Fc0|tail|", 92},
        FastPathCase{
            "TargetCodeFollowedByALoneCrAndADigit", UnpatchMode::PlainText,
            "52200222 2222\r\n32222229 2225\r0bbbbbbbbbbb\r\nbbbb",
            "line 1: NotANumber: the value field \"2225\\r0bbbbbbb\" of the target code on "
            "line 2 is not a hexadecimal number",
            0},
        FastPathCase{"TargetAddressWithAnOverlongThreeByteLead", UnpatchMode::PlainText,
                     "50000302 0001\r\n80010\xE0\x80\x80 0005",
                     "line 1: NotANumber: the address field \"010\\xE0\\x80\\x80 \" of the target "
                     "code on line 2 is not a hexadecimal number",
                     0}),
    [](const ::testing::TestParamInfo<FastPathCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace quernel
