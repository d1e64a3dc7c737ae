#include "engine/fast/line_scan.h"

#include <cstring>

#include "engine/fast/byte_match.h"

namespace quernel {

std::size_t FindLineBreak(std::string_view text, std::size_t from) {
    const char* const bytes = text.data();
    const std::size_t size = text.size();
    std::size_t at = from;
    for (; at + bytes::kBlockSize + 1 <= size; at += bytes::kBlockSize) {
        const std::size_t lane =
            bytes::FirstMarkedLane(bytes::LanesEqual(bytes::LoadBlock(bytes + at), '\r') &
                                    bytes::LanesEqual(bytes::LoadBlock(bytes + at + 1), '\n'));
        if (lane != bytes::kBlockSize) {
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

// The lanes of the sixteen bytes at bytes that hold an LF followed by "5", "8" or "3", lane 0 for
// the byte at bytes + 1: where a run may end. Reads from bytes + 1 to bytes + 17.
bytes::Block RunEndCandidates(const char* bytes) {
    const bytes::Block next = bytes::LoadBlock(bytes + 2);
    return bytes::LanesEqual(bytes::LoadBlock(bytes + 1), '\n') &
           (bytes::LanesEqual(next, '5') | bytes::LanesEqual(next, '8') |
            bytes::LanesEqual(next, '3'));
}

// The candidates whose LF follows a CR: where a run ends, lane 0 for the CR at bytes.
bytes::Block RunEndMarks(const char* bytes) {
    return bytes::LanesEqual(bytes::LoadBlock(bytes), '\r') & RunEndCandidates(bytes);
}

constexpr std::size_t kStride = 4 * bytes::kBlockSize;

// Whether a run may end in the four blocks at bytes.
bool AnyRunEndCandidate(const char* bytes) {
    const bytes::Block marks = RunEndCandidates(bytes) | RunEndCandidates(bytes + 16) |
                                RunEndCandidates(bytes + 32) | RunEndCandidates(bytes + 48);
    return bytes::FirstMarkedLane(marks) != bytes::kBlockSize;
}

}  // namespace

std::size_t FindCopiedRunEnd(std::string_view text, std::size_t from, std::size_t limit) {
    const char* const bytes = text.data();
    // Whether the length bytes at at lie before limit, with the two after them in the text.
    const auto fits = [&](std::size_t at, std::size_t length) {
        return at + length <= limit && at + length + 2 <= text.size();
    };
    std::size_t at = from;
    while (true) {
        // Long runs are passed over four blocks at a time, with one test for the four; a line
        // break before "5", "8" or "3" is looked for without its CR, which is seldom missing.
        while (fits(at, kStride) && !AnyRunEndCandidate(bytes + at)) {
            at += kStride;
        }
        // Then block by block, CR included, up to where the stride stopped.
        const std::size_t stop = at + kStride;
        for (; at < stop && fits(at, bytes::kBlockSize); at += bytes::kBlockSize) {
            const std::size_t lane = bytes::FirstMarkedLane(RunEndMarks(bytes + at));
            if (lane != bytes::kBlockSize) {
                return at + lane;
            }
        }
        if (!fits(at, bytes::kBlockSize)) {
            break;
        }
    }
    for (; at < limit && at + 2 < text.size(); ++at) {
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
        if (at > 0 && bytes[at - 1] == '\r') {
            ++line_;
        }
        ++at;
    }
    counted_ = offset;
    return line_;
}

}  // namespace quernel
