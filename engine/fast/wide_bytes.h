#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quernel::wide {

// Eight bytes handled together in one 64-bit word, "lanes" counted from the first byte in memory.
// The words are loaded and stored in that order on any machine, so lane 0 is always the lowest
// byte of the word and a carry runs from a lane to the next one.

inline constexpr std::uint64_t kOnes = 0x0101010101010101u;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// The bytes in the opposite order: the compiler's one-instruction swap where it has one (GCC's
// inliner weighs the plain shifts as many instructions, even though it turns them into one),
// plain shifts and masks in standard C++ elsewhere.
constexpr std::uint16_t SwapBytes(std::uint16_t number) {
#ifdef __GNUC__
    return __builtin_bswap16(number);
#else
    return static_cast<std::uint16_t>((number >> 8) | (number << 8));
#endif
}

constexpr std::uint32_t SwapBytes(std::uint32_t number) {
#ifdef __GNUC__
    return __builtin_bswap32(number);
#else
    return ((number & 0x000000FFu) << 24) | ((number & 0x0000FF00u) << 8) |
           ((number & 0x00FF0000u) >> 8) | ((number & 0xFF000000u) >> 24);
#endif
}

constexpr std::uint64_t SwapBytes(std::uint64_t number) {
#ifdef __GNUC__
    return __builtin_bswap64(number);
#else
    return (std::uint64_t{SwapBytes(static_cast<std::uint32_t>(number))} << 32) |
           SwapBytes(static_cast<std::uint32_t>(number >> 32));
#endif
}

inline std::uint64_t SwapLanes(std::uint64_t word) {
    return SwapBytes(word);
}

inline std::uint64_t LoadWord(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
        word = SwapLanes(word);
    }
    return word;
}

inline void StoreWord(char* bytes, std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::big) {
        word = SwapLanes(word);
    }
    std::memcpy(bytes, &word, sizeof word);
}

// Stores the lanes 0 to 3 of word at bytes, or lanes 0 and 1 in StoreQuarterWord.
inline void StoreHalfWord(char* bytes, std::uint64_t word) {
    auto half = static_cast<std::uint32_t>(word);
    if constexpr (std::endian::native == std::endian::big) {
        half = SwapBytes(half);
    }
    std::memcpy(bytes, &half, sizeof half);
}

inline void StoreQuarterWord(char* bytes, std::uint64_t word) {
    auto quarter = static_cast<std::uint16_t>(word);
    if constexpr (std::endian::native == std::endian::big) {
        quarter = SwapBytes(quarter);
    }
    std::memcpy(bytes, &quarter, sizeof quarter);
}

// Stores the last size lanes of word (1 to 8) at bytes, and nothing around them: a field of a
// few digits is written into a line without touching its neighbours. Two overlapping stores of
// a fixed size, like the copies of CopyBytes.
inline void StoreLastLanes(char* bytes, std::uint64_t word, std::size_t size) {
    const std::uint64_t first = word >> (8 * (8 - size));
    if (size >= 4) {
        StoreHalfWord(bytes, first);
        StoreHalfWord(bytes + size - 4, word >> 32);
    } else if (size >= 2) {
        StoreQuarterWord(bytes, first);
        StoreQuarterWord(bytes + size - 2, word >> 48);
    } else {
        bytes[0] = static_cast<char>(first);
    }
}

// Every lane set to byte.
inline constexpr std::uint64_t Spread(unsigned char byte) {
    return kOnes * byte;
}

// For lanes below 80: the high bit of each lane that is at least low.
inline std::uint64_t LanesAtLeast(std::uint64_t word, unsigned char low) {
    return (word + Spread(static_cast<unsigned char>(0x80 - low))) & kHighBits;
}

// For lanes below 80: the high bit of each lane that is at most high.
inline std::uint64_t LanesAtMost(std::uint64_t word, unsigned char high) {
    return ~(word + Spread(static_cast<unsigned char>(0x7F - high))) & kHighBits;
}

// The first lane marked by a high bit in marks, which is not 0.
inline unsigned FirstMarkedLane(std::uint64_t marks) {
    return static_cast<unsigned>(std::countr_zero(marks)) / 8;
}

}  // namespace quernel::wide
