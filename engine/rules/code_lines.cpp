/*
 * Walks a text's lines lazily: each iterator holds the text, its line's start and the offset of
 * the CR LF that ends it.
 */
#include "engine/rules/code_lines.h"

#include "engine/fast/line_scan.h"

namespace quernel {

CodeLines::Iterator::Iterator(std::string_view text, std::size_t start)
    : text_(text), start_(start), end_(FindLineBreak(text, start)) {}

CodeLines::Iterator& CodeLines::Iterator::operator++() {
    if (end_ == text_.size()) {
        *this = Iterator();
    } else {
        *this = Iterator(text_, end_ + 2);
    }
    return *this;
}

CodeLines::Iterator CodeLines::Iterator::operator++(int) {
    Iterator before = *this;
    ++*this;
    return before;
}

CodeLines::Iterator CodeLines::begin() const {
    return text_.empty() ? end() : Iterator(text_, 0);
}

CodeLines SplitCodeLines(std::string_view text) {
    return CodeLines(text);
}

}  // namespace quernel
