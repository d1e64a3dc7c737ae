#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace quernel::text {

namespace crlf_to_lf_detail {

// Whether any of the word's eight bytes is byte.
inline bool HasByte(std::uint64_t word, char byte) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    // A byte of x is zero where the word holds byte. Subtracting one from every byte sets the
    // high bit of each zero byte, and "& ~x" drops the bytes whose high bit was set already;
    // a borrow only runs on from a zero byte, so the result is nonzero exactly when one is.
    const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(byte));
    return ((x - kOnes) & ~x & kHighBits) != 0;
}

}  // namespace crlf_to_lf_detail

// Drops the CR of every CR LF of text in place, and for each calls line_ended with the offset
// just past its LF in the rewritten text, in order.
//
// Dropping only shrinks the text, so it is done in place: whole words of eight bytes while they
// hold no CR, a byte at a time through a word that holds one. A result of millions of lines has a
// CR every twenty-odd bytes.
template <typename LineEnded>
void DropCrOfEachCrLf(std::string& text, LineEnded&& line_ended) {
    char* const bytes = text.data();
    const std::size_t size = text.size();
    std::size_t kept = 0;
    std::size_t read = 0;
    while (read < size) {
        if (size - read >= sizeof(std::uint64_t)) {
            std::uint64_t word;
            std::memcpy(&word, bytes + read, sizeof word);
            if (!crlf_to_lf_detail::HasByte(word, '\r')) {
                // Writing behind the reading never reaches a byte still to be read.
                std::memcpy(bytes + kept, &word, sizeof word);
                kept += sizeof word;
                read += sizeof word;
                continue;
            }
        }
        const std::size_t word_end = std::min(size, read + sizeof(std::uint64_t));
        for (; read < word_end; ++read) {
            if (bytes[read] == '\r' && read + 1 < size && bytes[read + 1] == '\n') {
                // The LF comes next, to where the CR would have gone.
                line_ended(kept + 1);
            } else {
                bytes[kept++] = bytes[read];
            }
        }
    }
    text.resize(kept);
}

}  // namespace quernel::text
