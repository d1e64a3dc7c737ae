#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quernel::text {

// The LF bytes of text. Results and pasted lists run to millions of lines, and their line breaks
// are counted to reserve room for them: the bytes go in blocks of thirty-two with no branch and
// in 8-bit sums, which the compiler turns into vector code.
inline std::size_t CountLineFeeds(std::string_view text) {
    constexpr std::size_t kBlock = 32;
    std::size_t line_feeds = 0;
    std::size_t at = 0;
    for (; at + kBlock <= text.size(); at += kBlock) {
        std::uint8_t block = 0;  // at most 32
        for (std::size_t byte = 0; byte < kBlock; ++byte) {
            block = static_cast<std::uint8_t>(block + (text[at + byte] == '\n'));
        }
        line_feeds += block;
    }
    for (; at < text.size(); ++at) {
        line_feeds += text[at] == '\n';
    }
    return line_feeds;
}

}  // namespace quernel::text
