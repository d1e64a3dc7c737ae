#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "engine/wide_bytes.h"

namespace quernel {

// Hexadecimal digits handled eight at a time, one a lane of a 64-bit word.

// The number of the n (1 to 8) characters at text when each is a hexadecimal digit, upper or
// lower case; nothing otherwise. For fields of a known width: the digits are checked and
// converted together, with no loop and no branch.
template <std::size_t n>
std::optional<std::uint32_t> ReadHexDigits(const char* text) {
    static_assert(n >= 1 && n <= 8);
    // The digits stand in the last n lanes, behind zeros.
    std::array<char, 8> lanes{'0', '0', '0', '0', '0', '0', '0', '0'};
    std::memcpy(lanes.data() + 8 - n, text, n);
    const std::uint64_t word = wide::LoadWord(lanes.data());
    // With 20 or-ed into each lane "A" to "F" become lower case and digits stay as they are; no
    // other character becomes "a" to "f".
    const std::uint64_t lower = word | wide::Spread(0x20);
    const std::uint64_t digits = wide::LanesAtLeast(word, '0') & wide::LanesAtMost(word, '9');
    const std::uint64_t letters = wide::LanesAtLeast(lower, 'a') & wide::LanesAtMost(lower, 'f');
    if (((digits | letters) ^ wide::kHighBits) != 0 || (word & wide::kHighBits) != 0) {
        return std::nullopt;
    }
    // Each lane's digit: the low four bits, and 9 more for a letter ("a" is 61).
    std::uint64_t x = (word & wide::Spread(0x0F)) + (letters >> 7) * 9;
    // Lane 0 holds the most significant digit: pairs of lanes, then pairs of pairs, are joined.
    x = ((x << 4) | (x >> 8)) & 0x00FF00FF00FF00FFu;
    x = ((x << 8) | (x >> 16)) & 0x0000FFFF0000FFFFu;
    x = ((x << 16) | (x >> 32)) & 0x00000000FFFFFFFFu;
    return static_cast<std::uint32_t>(x);
}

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
        const auto zero_lanes = static_cast<std::size_t>(std::countl_zero(lanes_)) / 8;
        return zero_lanes == 8 ? 1 : 8 - zero_lanes;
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
