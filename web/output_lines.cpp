/*
 * Records each line's start offset and the longest line of an output in one memchr pass. Line i's
 * bytes are looked up from two neighbouring starts.
 */
#include "web/output_lines.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/output_text.h"

namespace quernel::web {

// The compile fails if an output could outgrow 32-bit offsets.
static_assert(kMaxOutputBytes <= std::numeric_limits<std::uint32_t>::max());

LineIndex IndexLines(std::string_view text) {
    LineIndex index;
    // The leading 0, plus one end per LF, plus one more for a last line without LF.
    index.starts.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 2);
    index.starts.push_back(0);
    // "ab\ncd" gives starts {0, 3, 5} and longest 3. An empty text gives starts {0} and longest 0.
    for (std::size_t start = 0; start < text.size();) {
        const void* lf = std::memchr(text.data() + start, '\n', text.size() - start);
        const std::size_t end =
            lf == nullptr
                ? text.size()
                : static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) + 1;
        index.longest = std::max(index.longest, end - start);
        index.starts.push_back(static_cast<std::uint32_t>(end));
        start = end;
    }
    return index;
}

}  // namespace quernel::web
