#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/fast/byte_match.h"
#include "engine/fast/wide_bytes.h"

namespace quernel {

// The decimal digits of a line index, one a lane of a 64-bit word, the least significant in lane
// 0, stepped by one from line to line as digits: an expansion numbers its lines this way instead
// of writing each index out afresh.
//
// A digit d is kept as F6 + d, so a 9 is FF and adding one to the word carries through the nines
// by itself; the lanes it leaves at 00 are set back to F6, a 0. Lanes above the digits hold C6,
// which nothing carries into while the index keeps its number of digits.
class DecimalDigits {
public:
    // index's digits, of which there are size: 1 to 8.
    DecimalDigits(int index, std::size_t size) : lanes_(wide::Spread(0xC6)) {
        for (std::size_t lane = 0; lane < size; ++lane) {
            const auto digit = static_cast<std::uint64_t>(index % 10);
            lanes_ += (0xF6 - 0xC6 + digit) << (8 * lane);
            index /= 10;
        }
    }

    // Adds one. The index must keep its number of digits.
    void Increment() {
        lanes_ += 1;
        // Lanes at 00 are the nines that the carry went through; no other lane is 00 or 01.
        const std::uint64_t wrapped = bytes::LanesEqualAboveOthers(lanes_, '\0');
        lanes_ += (wrapped >> 7) * 0xF6;
    }

    // The digits as characters in the last lanes of a word to store, most significant first; the
    // lanes in front of them are 0.
    std::uint64_t Text() const { return wide::SwapLanes(lanes_ - wide::Spread(0xC6)); }

private:
    std::uint64_t lanes_;
};

}  // namespace quernel
