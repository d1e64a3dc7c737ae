/*
 * Ends each line of a box's text with CR LF instead of LF. The text after the last LF is copied
 * unchanged, and an empty text gives an empty list.
 */
#include "web/box_text.h"

#include "text/line_feeds.h"

namespace quernel::web {

std::string CodeListOfBoxText(std::string_view box_text) {
    std::string code_list;
    // One extra byte per LF is exactly the growth, so the appends never reallocate.
    code_list.reserve(box_text.size() + text::CountLineFeeds(box_text));
    std::size_t line_start = 0;
    for (std::size_t lf = box_text.find('\n'); lf != std::string_view::npos;
         lf = box_text.find('\n', line_start)) {
        code_list.append(box_text.substr(line_start, lf - line_start));
        code_list.append("\r\n");
        line_start = lf + 1;
    }
    code_list.append(box_text.substr(line_start));
    return code_list;
}

}  // namespace quernel::web
