// Every list of up to a few symbols over a small alphabet that meets the fast paths, converted by
// the engine and by the reference conversion: the first characters that classify a line, a digit
// and a non-digit, the blank and the bar that end fields, CR and LF alone and as a pair, and a
// code of the format's usual shape as one symbol.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "tests/support/reference_conversion.h"
#include "tests/support/sanitizer_build.h"

namespace quernel {
namespace {

// The sanitizer build runs some ten times slower, so there the lists are a symbol shorter.
constexpr std::size_t kLongestList = kAddressSanitizer ? 6 : 7;

struct Alphabet {
    UnpatchMode mode;
    std::string_view usual_code;
};

class ExhaustiveListsTest : public ::testing::TestWithParam<Alphabet> {};

TEST_P(ExhaustiveListsTest, ConvertAsTheReference) {
    const auto [mode, usual_code] = GetParam();
    const std::array<std::string_view, 9> symbols = {"5", "8",  "0",  "F",       " ",
                                                     "|", "\r", "\n", usual_code};
    // Each list is a number in base 9 of its length's digits, one digit a symbol.
    std::array<std::size_t, kLongestList> digits{};
    for (std::size_t length = 0; length <= kLongestList; ++length) {
        digits.fill(0);
        while (true) {
            std::string list;
            for (std::size_t i = 0; i < length; ++i) {
                list += symbols[digits[i]];
            }
            const reference::Outcome engine = reference::EngineOutcome(mode, list);
            const reference::Outcome expected = reference::ReferenceOutcome(mode, list);
            ASSERT_EQ(engine, expected) << "list " << ::testing::PrintToString(list)
                                        << "\nengine:    " << reference::Describe(engine)
                                        << "\nreference: " << reference::Describe(expected);
            std::size_t carry = 0;
            while (carry < length && ++digits[carry] == symbols.size()) {
                digits[carry++] = 0;
            }
            if (carry == length) {
                break;
            }
        }
    }
}

// Plain Text's usual code is a whole repeater code, which also serves as a usual target code;
// Tarrow Format's is the usual pair of codes that stands between an entry's bars.
INSTANTIATE_TEST_SUITE_P(BothFormats, ExhaustiveListsTest,
                         ::testing::Values(Alphabet{UnpatchMode::PlainText, "50000302 0001"},
                                           Alphabet{UnpatchMode::TarrowFormat,
                                                    "50000304 0001    20100000 0010"}),
                         [](const ::testing::TestParamInfo<Alphabet>& info) {
                             return info.param.mode == UnpatchMode::PlainText ? "PlainText"
                                                                              : "TarrowFormat";
                         });

}  // namespace
}  // namespace quernel
