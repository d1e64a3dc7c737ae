#include "window/core/text_lines.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "engine/rules/char_slicing.h"
#include "text/line_feeds.h"

namespace quernel {

namespace {

// The character whose first UTF-16 unit is text[at], leaving at on its last unit: a surrogate
// without its pair is U+FFFD.
char32_t CharacterAt(std::u16string_view text, std::size_t& at) {
    const char32_t unit = text[at];
    if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
        text[at + 1] <= 0xDFFF) {
        ++at;
        return 0x10000 + ((unit - 0xD800) << 10) + (text[at] - 0xDC00);
    }
    return unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit;
}

// Writes code as UTF-8 at out, and returns where it ends.
char* PutUtf8(char* out, char32_t code) {
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | code >> 6);
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xE0 | code >> 12);
        *out++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | code >> 18);
        *out++ = static_cast<char>(0x80 | (code >> 12 & 0x3F));
        *out++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// The length of the character that starts at line[at], by the engine's rule: a valid UTF-8
// sequence, or 1 for a byte that starts none (overlong forms, surrogates and code points past
// U+10FFFF start none), so the view counts characters as the engine cuts fields.
std::size_t SequenceLength(std::string_view line, std::size_t at) {
    return CharLengthAt(line, at);
}

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

TextLines::TextLines(std::string text) : text_(std::move(text)) {
    if (text_.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("a text past 4 GiB cannot be shown");
    }
    starts_.reserve(text::CountLineFeeds(text_) + 1);
    const char* const begin = text_.data();
    const char* const end = begin + text_.size();
    starts_.push_back(0);
    std::size_t longest_bytes = 0;
    for (const char* line = begin; line != end;) {
        // Find the next LF fast, then look for a lone CR before it, which also ends a line.
        const auto* lf = static_cast<const char*>(std::memchr(line, '\n', end - line));
        const char* stop = lf ? lf : end;
        const auto* cr = static_cast<const char*>(std::memchr(line, '\r', stop - line));
        const char* line_end = stop;
        const char* next = lf ? lf + 1 : end;
        if (cr && cr + 1 < stop) {  // a lone CR
            line_end = cr;
            next = cr + 1;
        } else if (cr && cr + 1 == stop && lf) {  // CR LF
            line_end = cr;
        } else if (cr && !lf) {  // a CR at the very end
            line_end = cr;
            next = cr + 1;
        }
        ascii_ = ascii_ && std::all_of(line, line_end, [](char c) { return c >= 0; });
        if (static_cast<std::size_t>(line_end - line) > longest_bytes) {
            longest_bytes = static_cast<std::size_t>(line_end - line);
            longest_ = Count() - 1;
        }
        if (next == end && line_end == end) {
            break;
        }
        starts_.push_back(static_cast<std::uint32_t>(next - begin));
        line = next;
    }
}

std::string TextLines::Take() {
    std::string text = std::move(text_);
    *this = TextLines();
    return text;
}

std::size_t TextLines::End(int line) const {
    if (line + 1 >= Count()) {
        return text_.size();
    }
    const std::size_t next = Start(line + 1);
    return next >= 2 && text_[next - 1] == '\n' && text_[next - 2] == '\r' ? next - 2 : next - 1;
}

std::string_view TextLines::Line(int line) const {
    return std::string_view(text_).substr(Start(line), End(line) - Start(line));
}

int TextLines::LineOf(std::size_t offset) const {
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return static_cast<int>(after - starts_.begin()) - 1;
}

std::size_t TextLines::NextCharacter(std::size_t offset) const {
    const int line = LineOf(offset);
    if (offset >= End(line)) {
        return line + 1 < Count() ? Start(line + 1) : text_.size();
    }
    const std::size_t start = Start(line);
    return offset + SequenceLength(Line(line), offset - start);
}

std::size_t TextLines::PreviousCharacter(std::size_t offset) const {
    const int line = LineOf(offset);
    if (offset <= Start(line)) {
        return line > 0 ? End(line - 1) : 0;
    }
    std::size_t previous = offset - 1;
    while (previous > Start(line) && IsContinuation(text_[previous]) && offset - previous < 4) {
        --previous;
    }
    return previous + SequenceLength(Line(line), previous - Start(line)) == offset ? previous
                                                                                   : offset - 1;
}

void TextLines::IndexUtf16() const {
    if (!utf16_starts_.empty()) {
        return;
    }
    utf16_starts_.reserve(starts_.size());
    std::size_t units = 0;
    for (int line = 0; line < Count(); ++line) {
        utf16_starts_.push_back(static_cast<std::uint32_t>(units));
        if (line + 1 < Count()) {
            units += static_cast<std::size_t>(Utf16Column(
                std::string_view(text_).substr(Start(line), Start(line + 1) - Start(line)),
                Start(line + 1) - Start(line)));
        }
    }
}

std::size_t TextLines::Utf16Offset(std::size_t offset) const {
    offset = std::min(offset, text_.size());
    if (ascii_) {
        return offset;
    }
    IndexUtf16();
    const int line = LineOf(offset);
    const std::string_view from_start =
        std::string_view(text_).substr(Start(line), offset - Start(line));
    return utf16_starts_[static_cast<std::size_t>(line)] +
           static_cast<std::size_t>(Utf16Column(from_start, from_start.size()));
}

std::size_t TextLines::ByteOffset(std::size_t utf16_offset) const {
    if (ascii_) {
        return std::min(utf16_offset, text_.size());
    }
    IndexUtf16();
    const auto after = std::upper_bound(utf16_starts_.begin(), utf16_starts_.end(), utf16_offset);
    const auto line = static_cast<int>(after - utf16_starts_.begin()) - 1;
    const std::size_t next = line + 1 < Count() ? Start(line + 1) : text_.size();
    const std::string_view rest = std::string_view(text_).substr(Start(line), next - Start(line));
    return Start(line) +
           ByteColumn(rest, static_cast<int>(utf16_offset -
                                             utf16_starts_[static_cast<std::size_t>(line)]));
}

int Utf16Column(std::string_view line, std::size_t bytes) {
    int units = 0;
    for (std::size_t at = 0; at < bytes && at < line.size();) {
        const std::size_t length = SequenceLength(line, at);
        units += length == 4 ? 2 : 1;
        at += length;
    }
    return units;
}

std::size_t ByteColumn(std::string_view line, int utf16_column) {
    std::size_t at = 0;
    for (int units = 0; units < utf16_column && at < line.size();) {
        const std::size_t length = SequenceLength(line, at);
        units += length == 4 ? 2 : 1;
        at += length;
    }
    return at;
}

void AppendUtf16(std::string_view text, std::u16string& out) {
    constexpr char16_t kReplacement = 0xFFFD;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = SequenceLength(text, at);
        const auto byte = [&](std::size_t i) {
            return static_cast<char32_t>(static_cast<unsigned char>(text[at + i]));
        };
        // A sequence that SequenceLength accepts names a character; a lone byte past ASCII does
        // not.
        char32_t code = byte(0);
        if (length == 2) {
            code = (code & 0x1F) << 6 | (byte(1) & 0x3F);
        } else if (length == 3) {
            code = (code & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
        } else if (length == 4) {
            code = (code & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 |
                   (byte(3) & 0x3F);
        }
        if (length == 4) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else if (length == 1 && code >= 0x80) {
            out.push_back(kReplacement);
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        at += length;
    }
}

std::u16string Utf16Of(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    AppendUtf16(text, out);
    return out;
}

std::string Utf8Of(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        char bytes[4];
        out.append(bytes, PutUtf8(bytes, CharacterAt(text, at)));
    }
    return out;
}

// One pass into room made once: a pasted text can be millions of lines long.
std::string BoxTextOf(std::u16string_view text) {
    std::string box(BoxBytesOf(text), '\0');
    char* out = box.data();
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        if (unit < 0x80 && unit != u'\r' && unit != u'\n') {
            *out++ = static_cast<char>(unit);
        } else if (unit == u'\r' || unit == u'\n') {
            if (unit == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n') {
                ++at;
            }
            *out++ = '\r';
            *out++ = '\n';
        } else {
            out = PutUtf8(out, CharacterAt(text, at));
        }
    }
    box.resize(static_cast<std::size_t>(out - box.data()));
    return box;
}

// A pasted text can be millions of lines long: the units are counted in blocks of sixteen, with
// no branch and in 16-bit sums, which the compiler turns into vector code.
std::size_t BoxBytesOf(std::u16string_view text) {
    const auto unit_bytes = [](char16_t unit) {
        return 1u + (unit == u'\n' || unit == u'\r') + (unit >= 0x80) + (unit >= 0x800);
    };
    std::size_t bytes = 0;
    std::size_t at = 0;
    for (; at + 16 <= text.size(); at += 16) {
        std::uint16_t block = 0;  // at most 16 * 4
        for (std::size_t unit = 0; unit < 16; ++unit) {
            block = static_cast<std::uint16_t>(block + unit_bytes(text[at + unit]));
        }
        bytes += block;
    }
    for (; at < text.size(); ++at) {
        bytes += unit_bytes(text[at]);
    }
    return bytes;
}

}  // namespace quernel
