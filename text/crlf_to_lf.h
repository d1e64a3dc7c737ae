#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/fast/byte_match.h"

namespace quernel::text {

namespace crlf_to_lf_detail {

// The number of the word's bytes, in memory order, before the first one marked in mask.
inline std::size_t BytesBeforeFirst(std::uint64_t mask) {
    const int bit = std::endian::native == std::endian::little ? std::countr_zero(mask)
                                                               : std::countl_zero(mask);
    return static_cast<std::size_t>(bit) / 8;
}

}  // namespace crlf_to_lf_detail

// Drops the CR of every CR LF of text in place, and for each calls line_ended with the offset
// just past its LF in the rewritten text, in order.
//
// Dropping only shrinks the text, so it is done in place, eight bytes at a time: a word is
// written back whole and the kept length moves on to its first CR, or past it when there is none.
// A result of millions of lines has a CR every twenty-odd bytes. Writing a whole word where only
// its first bytes are kept is sound once eight CRs have been dropped: the write then ends before
// the first byte still to be read. Until then only the kept bytes are moved.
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
            const std::uint64_t crs = bytes::LanesEqual(word, '\r');
            if (crs == 0) {
                std::memcpy(bytes + kept, &word, sizeof word);
                kept += sizeof word;
                read += sizeof word;
                continue;
            }
            const std::size_t before_cr = crlf_to_lf_detail::BytesBeforeFirst(crs);
            if (read - kept >= sizeof word) {
                std::memcpy(bytes + kept, &word, sizeof word);
            } else {
                std::memmove(bytes + kept, bytes + read, before_cr);
            }
            kept += before_cr;
            read += before_cr;
        }
        // A CR, or one of the last bytes.
        if (bytes[read] == '\r' && read + 1 < size && bytes[read + 1] == '\n') {
            // The LF comes next, to where the CR would have gone.
            line_ended(kept + 1);
        } else {
            bytes[kept++] = bytes[read];
        }
        ++read;
    }
    text.resize(kept);
}

}  // namespace quernel::text
