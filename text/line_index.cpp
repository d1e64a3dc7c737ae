/*
 * Builds the line index in the same pass that turns CR LF into LF. That pass counts lines, tracks
 * the longest, and marks every 64th line's start. A line's start is then found by scanning LFs
 * forward from the nearest mark.
 */
#include "text/line_index.h"

#include <algorithm>
#include <cstring>

#include "text/crlf_to_lf.h"

namespace quernel::text {

LineIndex EndLinesWithLf(std::string& output) {
    LineIndex index;
    std::size_t line_start = 0;
    const auto end_line_at = [&](std::size_t end) {
        index.longest = std::max(index.longest, end - line_start);
        line_start = end;
        if (++index.count % LineIndex::kLinesPerMark == 0) {
            index.marks.push_back(static_cast<std::uint32_t>(end));
        }
    };
    DropCrOfEachCrLf(output, end_line_at);
    // A last line without an LF is counted here. A text ending in LF adds no empty line, and an
    // empty text gives count 0.
    if (line_start != output.size()) {
        end_line_at(output.size());
    }
    return index;
}

std::size_t LineStart(const LineIndex& index, std::string_view text, std::size_t line) {
    if (line >= index.count) {
        return text.size();
    }
    std::size_t start = index.marks[line / LineIndex::kLinesPerMark];
    for (std::size_t passed = 0; passed < line % LineIndex::kLinesPerMark; ++passed) {
        const void* lf = std::memchr(text.data() + start, '\n', text.size() - start);
        start = static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) + 1;
    }
    return start;
}

}  // namespace quernel::text
