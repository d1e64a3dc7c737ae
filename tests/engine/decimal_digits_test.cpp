#include "engine/fast/decimal_digits.h"

#include <gtest/gtest.h>

#include <string>

namespace quernel {
namespace {

// The digits a word holds in its last size lanes, and whether the lanes in front of them are 0.
std::string Shown(const DecimalDigits& digits, std::size_t size) {
    char lanes[8];
    wide::StoreWord(lanes, digits.Text());
    for (std::size_t lane = 0; lane < 8 - size; ++lane) {
        if (lanes[lane] != '\0') {
            return "lane " + std::to_string(lane) + " in front of the digits is not 0";
        }
    }
    return std::string(lanes + 8 - size, size);
}

// Every index a line can have, stepped one by one from the first index of each number of
// digits (or made afresh, for 1) to the last: each shows as printed, carries through any number
// of nines included.
TEST(DecimalDigits, StepsThroughEveryIndexAsPrinted) {
    const struct {
        int first;
        int last;
        std::size_t size;
    } widths[] = {{1, 9, 1}, {10, 99, 2}, {100, 999, 3}, {1000, 9999, 4}, {10000, 32767, 5}};
    for (const auto& width : widths) {
        DecimalDigits digits(width.first, width.size);
        for (int index = width.first; index <= width.last; ++index) {
            ASSERT_EQ(Shown(digits, width.size), std::to_string(index)) << "index " << index;
            ASSERT_EQ(Shown(DecimalDigits(index, width.size), width.size), std::to_string(index))
                << "index " << index << " made afresh";
            if (index < width.last) {
                digits.Increment();
            }
        }
    }
}

}  // namespace
}  // namespace quernel
