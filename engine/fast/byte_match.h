#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/fast/wide_bytes.h"

// Finding and counting one byte value among many bytes at once: eight bytes in a 64-bit word, or
// sixteen in a block. A block is the vector type that GCC and Clang provide where the compiler
// has it (it compiles to SSE2 on x86-64 and to WebAssembly SIMD when enabled); elsewhere, or with
// QUERNEL_PORTABLE_BYTE_MATCH defined, it is two words matched in standard C++ alone. Each way
// lives in a namespace of its own, so that a test can build both beside each other.

#if defined(__GNUC__) && !defined(QUERNEL_PORTABLE_BYTE_MATCH)
#define QUERNEL_BYTE_MATCH_VECTORS 1
#endif

namespace quernel::bytes {

// The high bit of each lane of word that holds byte, and no other bit. A lane's low seven bits
// plus 7F reach its high bit unless they are all zero, and no lane carries into the next one, so
// every mark is exact.
inline std::uint64_t LanesEqual(std::uint64_t word, char byte) {
    constexpr std::uint64_t kLowSevenBits = 0x7F7F7F7F7F7F7F7Fu;
    const std::uint64_t x = word ^ wide::Spread(static_cast<unsigned char>(byte));
    return ~(((x & kLowSevenBits) + kLowSevenBits) | x) & wide::kHighBits;
}

// As LanesEqual in three operations fewer, but a lane that holds byte ^ 1 is also marked when the
// lane below it is: the subtraction's borrow runs on from a marked lane. So a mark is exact where
// the lane below is known to hold neither byte nor byte ^ 1.
inline std::uint64_t LanesEqualAboveOthers(std::uint64_t word, char byte) {
    const std::uint64_t x = word ^ wide::Spread(static_cast<unsigned char>(byte));
    return (x - wide::kOnes) & ~x & wide::kHighBits;
}

#ifdef QUERNEL_BYTE_MATCH_VECTORS
inline namespace vectors {

using Block = unsigned char __attribute__((vector_size(16)));

inline Block LoadBlock(const char* bytes) {
    Block block;
    std::memcpy(&block, bytes, sizeof block);
    return block;
}

// Every lane that holds byte set to FF, every other lane to 0.
inline Block LanesEqual(Block block, char byte) {
    const auto equal = block == static_cast<unsigned char>(byte);
    static_assert(sizeof equal == sizeof(Block));
    Block marks;
    std::memcpy(&marks, &equal, sizeof marks);
    return marks;
}

inline std::uint64_t LowWord(Block marks) {
    char lanes[sizeof marks];
    std::memcpy(lanes, &marks, sizeof marks);
    return wide::LoadWord(lanes);
}

inline std::uint64_t HighWord(Block marks) {
    char lanes[sizeof marks];
    std::memcpy(lanes, &marks, sizeof marks);
    return wide::LoadWord(lanes + 8);
}

// Adds 1 to each lane of counts whose lane in marks is set (FF, that is -1).
inline Block AddMarks(Block counts, Block marks) {
    return counts - marks;
}

}  // namespace vectors
#else
inline namespace portable {

// Two words: lanes 0 to 7 and 8 to 15.
struct Block {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
};

inline Block LoadBlock(const char* bytes) {
    return {wide::LoadWord(bytes), wide::LoadWord(bytes + 8)};
}

inline Block operator&(Block a, Block b) {
    return {a.low & b.low, a.high & b.high};
}

inline Block operator|(Block a, Block b) {
    return {a.low | b.low, a.high | b.high};
}

// Every lane that holds byte set to FF, every other lane to 0.
inline Block LanesEqual(Block block, char byte) {
    const auto spread = [](std::uint64_t high_bits) { return (high_bits >> 7) * 0xFF; };
    return {spread(bytes::LanesEqual(block.low, byte)),
            spread(bytes::LanesEqual(block.high, byte))};
}

inline std::uint64_t LowWord(Block marks) {
    return marks.low;
}

inline std::uint64_t HighWord(Block marks) {
    return marks.high;
}

// Adds 1 to each lane of counts whose lane in marks is set; no lane passes FF here, as callers
// add at most 255 times.
inline Block AddMarks(Block counts, Block marks) {
    return {counts.low + ((marks.low >> 7) & wide::kOnes),
            counts.high + ((marks.high >> 7) & wide::kOnes)};
}

}  // namespace portable
#endif

inline constexpr std::size_t kBlockSize = 16;

// The first lane set in marks (every lane FF or 0), or kBlockSize when there is none.
inline std::size_t FirstMarkedLane(Block marks) {
    const std::uint64_t low = LowWord(marks);
    const std::uint64_t high = HighWord(marks);
    if ((low | high) == 0) {
        return kBlockSize;
    }
    return low != 0 ? wide::FirstMarkedLane(low & wide::kHighBits)
                    : 8 + wide::FirstMarkedLane(high & wide::kHighBits);
}

// The sum of the sixteen lanes of counts.
inline std::size_t SumOfLanes(Block counts) {
    const auto sum = [](std::uint64_t word) {
        // Pairs of lanes, then the four sums of 16 bits gathered in the top 16 bits.
        const std::uint64_t pairs =
            (word & 0x00FF00FF00FF00FFu) + ((word >> 8) & 0x00FF00FF00FF00FFu);
        return static_cast<std::size_t>((pairs * 0x0001000100010001u) >> 48);
    };
    return sum(LowWord(counts)) + sum(HighWord(counts));
}

// How many bytes of text[0, size) are byte: sixteen at a time, and the last ones one by one.
inline std::size_t CountBytes(const char* text, std::size_t size, char byte) {
    std::size_t count = 0;
    std::size_t at = 0;
    while (size - at >= kBlockSize) {
        // Up to 255 blocks are summed in 8-bit lanes before the lanes are added up.
        Block counts{};
        for (int blocks = 0; blocks < 255 && size - at >= kBlockSize; ++blocks, at += kBlockSize) {
            counts = AddMarks(counts, LanesEqual(LoadBlock(text + at), byte));
        }
        count += SumOfLanes(counts);
    }
    for (; at < size; ++at) {
        count += text[at] == byte;
    }
    return count;
}

}  // namespace quernel::bytes
