#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/fast/wide_bytes.h"

namespace quernel {

// Hexadecimal digits handled eight at a time, one a lane of a 64-bit word.

// Which lanes of a word of single-byte characters (every lane below 80) hold hexadecimal digits,
// upper or lower case, and the values of those digits: fields of known widths are checked and
// converted together, with no loop and no branch. A lane of 80 or above is never taken for a
// digit, though its sums may carry into the lane after it.
class HexLanes {
public:
    explicit HexLanes(std::uint64_t word) {
        // With 20 or-ed into each lane "A" to "F" become lower case and digits stay as they are;
        // no other character becomes "a" to "f".
        const std::uint64_t lower = word | wide::Spread(0x20);
        const std::uint64_t letters =
            wide::LanesAtLeast(lower, 'a') & wide::LanesAtMost(lower, 'f');
        digit_lanes_ = (wide::LanesAtLeast(word, '0') & wide::LanesAtMost(word, '9')) | letters;
        // A digit's value is its low four bits, and 9 more for a letter ("a" is 61).
        values_ = (word & wide::Spread(0x0F)) + (letters >> 7) * 9;
    }

    // Whether the n lanes from lane first on all hold digits.
    template <unsigned first, unsigned n>
    bool AllDigits() const {
        static_assert(n >= 1 && first + n <= 8);
        constexpr std::uint64_t kField =
            (n == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * n)) - 1) << (8 * first);
        return (digit_lanes_ & kField & wide::kHighBits) == (kField & wide::kHighBits);
    }

    // The number that the digits of those lanes make, the first the most significant.
    template <unsigned first, unsigned n>
    std::uint32_t Number() const {
        static_assert(n >= 1 && first + n <= 8);
        std::uint64_t x = values_ >> (8 * first);
        if constexpr (n < 8) {
            x &= (std::uint64_t{1} << (8 * n)) - 1;
        }
        // A multiplication puts every digit four bits above the next one where they do not
        // overlap; for more digits, pairs of lanes are joined, then pairs of pairs.
        if constexpr (n == 1) {
            return static_cast<std::uint32_t>(x);
        } else if constexpr (n == 2) {
            return static_cast<std::uint32_t>((x * 0x1001u >> 8) & 0xFFu);
        } else if constexpr (n == 3) {
            return static_cast<std::uint32_t>((x * 0x1001001u >> 16) & 0xFFFu);
        } else if constexpr (n == 4) {
            x = ((x << 4) | (x >> 8)) & 0x00FF00FFu;
            return static_cast<std::uint32_t>(((x << 8) | (x >> 16)) & 0xFFFFu);
        } else {
            x <<= 8 * (8 - n);
            x = ((x << 4) | (x >> 8)) & 0x00FF00FF00FF00FFu;
            x = ((x << 8) | (x >> 16)) & 0x0000FFFF0000FFFFu;
            return static_cast<std::uint32_t>(((x << 16) | (x >> 32)) & 0xFFFFFFFFu);
        }
    }

private:
    std::uint64_t digit_lanes_;  // the high bit of each lane that holds a digit
    std::uint64_t values_;       // each lane's digit value, below 16 in every lane
};

// The eight hexadecimal digits of a 32-bit number, kept one a lane, the least significant in
// lane 0, so that adding to the number is adding lane by lane with the carries running up. An
// expansion steps its address and value this way from line to line instead of writing each
// number out afresh.
class HexDigits {
public:
    explicit HexDigits(std::int32_t number)
        : lanes_(SpreadNibbles(static_cast<std::uint32_t>(number))) {}

    // Adds step, wrapping around in 32 bits as the number does.
    void Add(const HexDigits& step) {
        // Every lane starts at F0 plus its digit: a sum of 10 or more carries into the next lane,
        // and keeping the low four bits drops the F0.
        lanes_ = ((lanes_ | wide::Spread(0xF0)) + step.lanes_) & wide::Spread(0x0F);
    }

    // The digits without leading zeros, at least one: eight for a negative number.
    std::size_t Significant() const {
        // Lane 0 always counts, so 0 has one digit.
        return 8 - static_cast<std::size_t>(std::countl_zero(lanes_ | 1)) / 8;
    }

    // The number the digits make.
    std::uint32_t Number() const {
        std::uint64_t x = lanes_;
        x = (x | (x >> 4)) & 0x00FF00FF00FF00FFu;
        x = (x | (x >> 8)) & 0x0000FFFF0000FFFFu;
        return static_cast<std::uint32_t>(x | (x >> 16));
    }

    // All eight digits in upper case, most significant first, as a word to store.
    std::uint64_t Text() const {
        // Digits of 10 and more get "A" - "9" - 1 = 7 on top of "0".
        const std::uint64_t letters = ((lanes_ + wide::Spread(0x06)) >> 4) & wide::kOnes;
        return wide::SwapLanes(lanes_ + wide::Spread('0') + letters * 7);
    }

private:
    // Nibble i of number into lane i.
    static std::uint64_t SpreadNibbles(std::uint32_t number) {
        std::uint64_t x = number;
        x = ((x & 0xFFFF0000u) << 16) | (x & 0xFFFFu);
        x = ((x & 0x0000FF000000FF00u) << 8) | (x & 0x000000FF000000FFu);
        x = ((x & 0x00F000F000F000F0u) << 4) | (x & 0x000F000F000F000Fu);
        return x;
    }

    std::uint64_t lanes_;
};

}  // namespace quernel
