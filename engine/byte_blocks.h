#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/wide_bytes.h"

namespace quernel::blocks {

// Sixteen bytes compared at once, in the vector type that GCC and Clang provide: it compiles to
// the machine's vector instructions where there are some (SSE2 on every x86-64, SIMD in
// WebAssembly when it is enabled), and to plain code elsewhere.
using Block = unsigned char __attribute__((vector_size(16)));

inline constexpr std::size_t kSize = sizeof(Block);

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

// The first lane set to FF in marks (every lane FF or 0), or kSize when there is none.
inline std::size_t FirstMarkedLane(Block marks) {
    char lanes[kSize];
    std::memcpy(lanes, &marks, sizeof marks);
    const std::uint64_t low = wide::LoadWord(lanes);
    const std::uint64_t high = wide::LoadWord(lanes + 8);
    if ((low | high) == 0) {
        return kSize;
    }
    return low != 0 ? wide::FirstMarkedLane(low & wide::kHighBits)
                    : 8 + wide::FirstMarkedLane(high & wide::kHighBits);
}

}  // namespace quernel::blocks
