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
// U+10FFFF start none), so a box counts characters as the engine cuts fields.
std::size_t SequenceLength(std::string_view line, std::size_t at) {
    return CharLengthAt(line, at);
}

}  // namespace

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
