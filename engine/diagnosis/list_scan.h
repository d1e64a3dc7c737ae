#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/fast/byte_match.h"
#include "engine/fast/wide_bytes.h"

namespace quernel {

// Calls on_line_start(offset) for the first byte of every line, an empty last line included,
// and on_bar(offset) for every bar, in the order they stand in the text. Lists run to millions
// of short lines, so the text is searched eight bytes at a time rather than a call per line.
template <typename OnLineStart, typename OnBar>
void ScanLines(std::string_view text, OnLineStart&& on_line_start, OnBar&& on_bar) {
    if (text.empty()) {
        return;
    }
    on_line_start(std::size_t{0});
    const auto at_byte = [&](std::size_t at) {
        if (text[at] == '|') {
            on_bar(at);
        } else if (at > 0 && text[at - 1] == '\r') {
            on_line_start(at + 1);
        }
    };
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        const std::uint64_t word = wide::LoadWord(text.data() + at);
        std::uint64_t found = bytes::LanesEqual(word, '\n') | bytes::LanesEqual(word, '|');
        while (found != 0) {
            at_byte(at + static_cast<std::size_t>(std::countr_zero(found)) / 8);
            found &= found - 1;
        }
    }
    for (; at < text.size(); ++at) {
        if (text[at] == '\n' || text[at] == '|') {
            at_byte(at);
        }
    }
}

}  // namespace quernel
