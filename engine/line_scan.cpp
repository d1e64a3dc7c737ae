#include "engine/line_scan.h"

#include <cstring>

#include "engine/wide_bytes.h"

namespace quernel {

std::size_t FindLineBreak(std::string_view text, std::size_t from) {
    const char* const bytes = text.data();
    const std::size_t size = text.size();
    std::size_t at = from;
    for (; at + 9 <= size; at += 8) {
        // A lane marked for LF stands on a CR, so the lane below it holds no LF.
        const std::uint64_t marks =
            wide::LanesEqual(wide::LoadWord(bytes + at), '\r') &
            wide::LanesEqualAboveOthers(wide::LoadWord(bytes + at + 1), '\n');
        if (marks != 0) {
            return at + wide::FirstMarkedLane(marks);
        }
    }
    for (; at + 1 < size; ++at) {
        if (bytes[at] == '\r' && bytes[at + 1] == '\n') {
            return at;
        }
    }
    return size;
}

std::size_t FindCopiedRunEnd(std::string_view text, std::size_t from) {
    const char* const bytes = text.data();
    const std::size_t size = text.size();
    std::size_t at = from;
    for (; at + 10 <= size; at += 8) {
        const std::uint64_t next = wide::LoadWord(bytes + at + 2);
        // Lanes of CR, of an LF after it, and of the first character of the line after that.
        // The two inexact tests are exact here: the lane below each lane they keep holds CR in the
        // LF test and LF in the other three, neither of which is their byte or its neighbour.
        const std::uint64_t marks =
            wide::LanesEqual(wide::LoadWord(bytes + at), '\r') &
            wide::LanesEqualAboveOthers(wide::LoadWord(bytes + at + 1), '\n') &
            (wide::LanesEqualAboveOthers(next, '5') | wide::LanesEqualAboveOthers(next, '8') |
             wide::LanesEqualAboveOthers(next, '3'));
        if (marks != 0) {
            return at + wide::FirstMarkedLane(marks);
        }
    }
    for (; at + 2 < size; ++at) {
        const char first = bytes[at + 2];
        if (bytes[at] == '\r' && bytes[at + 1] == '\n' &&
            (first == '5' || first == '8' || first == '3')) {
            return at;
        }
    }
    return size;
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
        if (at > 0 && bytes[at - 1] == '\r') {
            ++line_;
        }
        ++at;
    }
    counted_ = offset;
    return line_;
}

}  // namespace quernel
