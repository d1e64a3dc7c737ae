/*
 * Detects whether a text's first line ends in CR LF or LF, rewrites every line break of a text as
 * CR LF, and turns each CR LF of converted text back into LF when the chosen break is LF.
 * FirstLineBreak decides the break from the input, and EndLinesWith applies it to the output
 * afterwards.
 */
#include "cli/line_breaks.h"

#include "text/crlf_to_lf.h"
#include "text/line_feeds.h"

namespace quernel::cli {

LineBreak FirstLineBreak(std::string_view file_text) {
    const std::size_t lf = file_text.find('\n');
    // A CR LF needs its LF past position 0, and a text with no LF counts as LF, so "a\r\nb" gives
    // CrLf and "ab" gives Lf.
    if (lf != std::string_view::npos && lf > 0 && file_text[lf - 1] == '\r') {
        return LineBreak::CrLf;
    }
    return LineBreak::Lf;
}

std::string JoinLinesWithCrLf(std::string_view file_text) {
    std::string joined;
    // Each LF becomes at most a CR LF.
    joined.reserve(file_text.size() + text::CountLineFeeds(file_text));
    std::size_t line_start = 0;
    while (line_start < file_text.size()) {
        const std::size_t lf = file_text.find('\n', line_start);
        std::size_t line_end = lf == std::string_view::npos ? file_text.size() : lf;
        // Only a CR right before a found LF is dropped, so a last line's CR that no LF follows
        // stays in the result.
        if (lf != std::string_view::npos && line_end > line_start &&
            file_text[line_end - 1] == '\r') {
            --line_end;
        }
        // CR LF goes only between lines, so "a\nb\n" becomes "a\r\nb": the final LF moves
        // line_start to the end and the loop adds nothing more.
        if (line_start > 0) {
            joined.append("\r\n");
        }
        joined.append(file_text.substr(line_start, line_end - line_start));
        if (lf == std::string_view::npos) {
            break;
        }
        line_start = lf + 1;
    }
    return joined;
}

void EndLinesWith(std::string& converted_text, LineBreak line_break) {
    if (line_break == LineBreak::Lf) {
        text::DropCrOfEachCrLf(converted_text, [](std::size_t) {});
    }
}

}  // namespace quernel::cli
