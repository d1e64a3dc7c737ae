#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quernel::text {

// The lines of a text ended by LF, for a view that draws only the lines in sight: how many there
// are, the longest, and marks from which any line is found quickly. A full table of line starts
// would cost a pass of its own over a text of tens of megabytes and four bytes a line; the marks
// come free with the pass that ends the lines with LF.
struct LineIndex {
    // Every kLinesPerMark-th line's start is marked; a line is found from the mark before it.
    static constexpr std::size_t kLinesPerMark = 64;

    std::size_t count = 0;
    // The most bytes in one line, its LF included.
    std::size_t longest = 0;
    // The byte offsets where lines 0, kLinesPerMark, 2 * kLinesPerMark... start, in 32 bits:
    // the texts indexed are smaller than 4 GiB.
    std::vector<std::uint32_t> marks{0};
};

// Rewrites a text whose lines are ended by CR LF with LF line ends in place, and indexes its
// lines. Every LF of the text must be the end of a CR LF, as in a conversion's output of a list
// taken from a page's box, whose every LF became a CR LF. The text is smaller than 4 GiB.
LineIndex EndLinesWithLf(std::string& output);

// Where line (0 to index.count) starts in text, the output that EndLinesWithLf rewrote; line
// index.count gives the text's size.
std::size_t LineStart(const LineIndex& index, std::string_view text, std::size_t line);

}  // namespace quernel::text
