#include "engine/fast/hex_digits.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>

namespace quernel {
namespace {

std::uint64_t WordOf(const std::string& eight) {
    return wide::LoadWord(eight.data());
}

// Every byte in every lane, among digits: only the sixteen digits in either case count as digits,
// and each has its value. A byte of 80 or above, which may disturb the lane after it, is never
// taken for a digit itself, so a field with one is never all digits.
TEST(HexLanes, TellsEveryDigitFromEveryOtherCharacter) {
    for (std::size_t lane = 0; lane < 8; ++lane) {
        for (int byte = 0; byte < 0x100; ++byte) {
            std::string eight = "01234567";
            eight[lane] = static_cast<char>(byte);
            const HexLanes lanes(WordOf(eight));
            const bool digit = std::isxdigit(byte) != 0;
            ASSERT_EQ((lanes.AllDigits<0, 8>()), digit) << "byte " << byte << " in lane " << lane;
            if (digit) {
                ASSERT_EQ((lanes.Number<0, 8>()), std::stoul(eight, nullptr, 16))
                    << "byte " << byte << " in lane " << lane;
            }
        }
    }
}

// Two bytes side by side, any two, so that a carry out of the first meets every second: the word
// is all digits only when both are.
TEST(HexLanes, TellsDigitsWhateverStandsBeforeThem) {
    for (std::size_t lane = 0; lane < 7; ++lane) {
        for (int first = 0; first < 0x100; ++first) {
            for (int second = 0; second < 0x100; ++second) {
                std::string eight = "89abcdef";
                eight[lane] = static_cast<char>(first);
                eight[lane + 1] = static_cast<char>(second);
                ASSERT_EQ((HexLanes(WordOf(eight)).AllDigits<0, 8>()),
                          std::isxdigit(first) != 0 && std::isxdigit(second) != 0)
                    << "bytes " << first << ", " << second << " in lanes " << lane << ", "
                    << lane + 1;
            }
        }
    }
}

template <unsigned first, unsigned n>
void ExpectField(const std::string& eight, bool digits, std::uint32_t number) {
    const HexLanes lanes(WordOf(eight));
    EXPECT_EQ((lanes.AllDigits<first, n>()), digits) << eight << " lanes " << first << "+" << n;
    if (digits) {
        EXPECT_EQ((lanes.Number<first, n>()), number) << eight << " lanes " << first << "+" << n;
    }
}

// The fields of the usual codes: only their own lanes count, whatever stands around them.
TEST(HexLanes, ReadsAFieldOfItsOwnLanesOnly) {
    ExpectField<2, 3>("5-FfF04 ", true, 0xFFF);
    ExpectField<5, 2>("5-FfF04 ", true, 0x04);
    ExpectField<2, 5>("5-FfF04 ", true, 0xFFF04);
    ExpectField<2, 5>("5-F F04 ", false, 0);
    ExpectField<4, 4>("zz z0001", true, 0x0001);
    ExpectField<4, 4>("zz zfFfF", true, 0xFFFF);
    ExpectField<4, 4>("zz z00G1", false, 0);
    ExpectField<2, 6>("zzabCDef", true, 0xABCDEF);
    ExpectField<0, 8>("FFFFFFFF", true, 0xFFFFFFFF);
    ExpectField<0, 8>("0000000/", false, 0);
    ExpectField<0, 1>("a:::::::", true, 0xA);
}

std::string Text(const HexDigits& digits) {
    char eight[8];
    wide::StoreWord(eight, digits.Text());
    return {eight + 8 - digits.Significant(), digits.Significant()};
}

std::string Printed(std::uint32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(number));
    return text;
}

// Stepping digit by digit gives what adding the numbers and printing the sum gives, carries,
// wrap-around past FFFFFFFF and negative steps included; the digits read back as the sum.
TEST(HexDigits, StepsAsTheNumbersAdd) {
    const struct {
        std::int32_t start;
        std::int32_t step;
    } rows[] = {
        {0, 0},          {0, 1},           {0xF, 1},        {0xFFFF, 1},
        {0x10, -1},      {0, -1},          {0x7FFFFFFF, 1}, {-1, 1},
        {0x20FFFFF8, 4}, {0x123456, 0xFF}, {0x10, 0x7FFF},  {0x7FFE, -0x8000},
    };
    for (const auto& row : rows) {
        HexDigits digits(row.start);
        const HexDigits step(row.step);
        auto number = static_cast<std::uint32_t>(row.start);
        for (int line = 0; line < 40; ++line) {
            ASSERT_EQ(Text(digits), Printed(number))
                << "from " << row.start << " by " << row.step << ", line " << line;
            ASSERT_EQ(digits.Number(), number)
                << "from " << row.start << " by " << row.step << ", line " << line;
            digits.Add(step);
            number += static_cast<std::uint32_t>(row.step);
        }
    }
}

}  // namespace
}  // namespace quernel
