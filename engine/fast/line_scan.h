#pragma once

#include <cstddef>
#include <string_view>

#include "engine/fast/byte_match.h"
#include "engine/unpatch_failure.h"

namespace quernel {

// Finding the lines of a code list text in place, eight bytes at a time.

// The offset of the CR of the first CR LF at or after from, or the text's size.
std::size_t FindLineBreak(std::string_view text, std::size_t from);

// The offset of the CR of the first CR LF from from up to limit whose next line begins with "5",
// "8" or "3", or limit. Plain Text copies every other line as it stands, so the lines from a
// copied line up to there go out as they are, in one piece.
std::size_t FindCopiedRunEnd(std::string_view text, std::size_t from, std::size_t limit);

// Where the first line break in the sixteen bytes at bytes ends a run of copied lines, as it does
// for most runs of one short line: the lane of its CR, or bytes::kBlockSize when it does not. Reads
// eighteen bytes.
inline std::size_t FindOneLineRunEnd(const char* bytes) {
    const std::size_t cr = bytes::FirstMarkedLane(bytes::LanesEqual(bytes::LoadBlock(bytes), '\r'));
    if (cr != bytes::kBlockSize && bytes[cr + 1] == '\n') {
        const char next = bytes[cr + 2];
        if (next == '5' || next == '8' || next == '3') {
            return cr;
        }
    }
    return bytes::kBlockSize;
}

// As FindCopiedRunEnd, with a run that FindOneLineRunEnd ends found without a call.
inline std::size_t FindShortCopiedRunEnd(std::string_view text, std::size_t from,
                                         std::size_t limit) {
    if (from + bytes::kBlockSize <= limit && from + bytes::kBlockSize + 2 <= text.size()) {
        const std::size_t lane = FindOneLineRunEnd(text.data() + from);
        if (lane != bytes::kBlockSize) {
            return from + lane;
        }
    }
    return FindCopiedRunEnd(text, from, limit);
}

// Line numbers of offsets into a text, counted only when asked for: failures need them, but
// counting every line of a long run of copied lines would cost a pass over them. The offsets
// asked for never go back, so each byte is counted once.
class LineCounter {
public:
    explicit LineCounter(std::string_view text) : text_(text) {}

    // The number, from 1, of the line that holds the byte at offset, or that a CR LF ending at
    // offset ends. offset is at least every offset asked for before.
    LineNumber LineAt(std::size_t offset);

    // As LineAt, for a position inside the text.
    LineNumber LineAt(const char* position) {
        return LineAt(static_cast<std::size_t>(position - text_.data()));
    }

private:
    std::string_view text_;
    std::size_t counted_ = 0;  // the CR LF pairs whose LF lies below it are counted
    LineNumber line_ = 1;
};

}  // namespace quernel
