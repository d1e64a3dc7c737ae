#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/fast/byte_match.h"

namespace quernel::text {

// The LF bytes of text. Results and pasted lists run to millions of lines, and their line breaks
// are counted to reserve room for them, sixteen bytes at a time.
inline std::size_t CountLineFeeds(std::string_view text) {
    return bytes::CountBytes(text.data(), text.size(), '\n');
}

}  // namespace quernel::text
