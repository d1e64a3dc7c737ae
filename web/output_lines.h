#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quernel::web {

// Where the lines of an output start, for a page that draws only the lines in sight of one.
struct LineIndex {
    // The byte offset of each line's start, then the text's size: line i is the bytes from
    // starts[i] up to starts[i + 1], its LF included. An output of 64 MiB at most fits 32 bits.
    std::vector<std::uint32_t> starts;
    // The most bytes in one line, its LF included.
    std::size_t longest = 0;
};

// The lines of text, each ended by LF but perhaps the last.
LineIndex IndexLines(std::string_view text);

}  // namespace quernel::web
