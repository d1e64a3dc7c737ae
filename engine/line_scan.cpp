/*
 * Finds CR LF line breaks in a text in place and counts line numbers on demand. Both searches
 * compare a block of bytes with the blocks one and two bytes further on, then finish byte by byte
 * near the text's end or the limit.
 */
#include "engine/line_scan.h"

#include <cstring>

#include "engine/byte_blocks.h"

namespace quernel {

std::size_t FindLineBreak(std::string_view text, std::size_t from) {
    const char* const bytes = text.data();
    const std::size_t size = text.size();
    std::size_t at = from;
    // The block at at + 1 must also fit in the text, hence the extra byte.
    for (; at + blocks::kSize + 1 <= size; at += blocks::kSize) {
        const std::size_t lane =
            blocks::FirstMarkedLane(blocks::LanesEqual(blocks::LoadBlock(bytes + at), '\r') &
                                    blocks::LanesEqual(blocks::LoadBlock(bytes + at + 1), '\n'));
        if (lane != blocks::kSize) {
            return at + lane;
        }
    }
    for (; at + 1 < size; ++at) {
        if (bytes[at] == '\r' && bytes[at + 1] == '\n') {
            return at;
        }
    }
    return size;
}

namespace {

bool StartsLeftOutOrRepeater(char first) {
    return first == '5' || first == '8' || first == '3';
}

}  // namespace

std::size_t FindCopiedRunEnd(std::string_view text, std::size_t from, std::size_t limit) {
    const char* const bytes = text.data();
    const std::size_t size = text.size();
    std::size_t at = from;
    // Starting positions stay below limit, but the loads may read up to two bytes past it, always
    // within the text.
    for (; at + blocks::kSize <= limit && at + blocks::kSize + 2 <= size; at += blocks::kSize) {
        const blocks::Block next = blocks::LoadBlock(bytes + at + 2);
        const std::size_t lane =
            blocks::FirstMarkedLane(blocks::LanesEqual(blocks::LoadBlock(bytes + at), '\r') &
                                    blocks::LanesEqual(blocks::LoadBlock(bytes + at + 1), '\n') &
                                    (blocks::LanesEqual(next, '5') | blocks::LanesEqual(next, '8') |
                                     blocks::LanesEqual(next, '3')));
        if (lane != blocks::kSize) {
            return at + lane;
        }
    }
    // A CR LF in the text's last two bytes has no next line, so it is never returned.
    for (; at < limit && at + 2 < size; ++at) {
        if (bytes[at] == '\r' && bytes[at + 1] == '\n' && StartsLeftOutOrRepeater(bytes[at + 2])) {
            return at;
        }
    }
    return limit;
}

LineNumber LineCounter::LineAt(std::size_t offset) {
    const char* const bytes = text_.data();
    std::size_t at = counted_;
    while (at < offset) {
        const void* lf = std::memchr(bytes + at, '\n', offset - at);
        if (lf == nullptr) {
            break;
        }
        at = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes);
        // A lone LF is no line break. The CR may lie below counted_, so a pair split between two
        // calls is still counted once, by its LF: for "A\r\nB", LineAt(3) returns 2.
        if (at > 0 && bytes[at - 1] == '\r') {
            ++line_;
        }
        ++at;
    }
    counted_ = offset;
    return line_;
}

}  // namespace quernel
