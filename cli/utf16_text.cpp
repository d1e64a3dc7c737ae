/*
 * Recognizes a UTF-16 byte order mark, decodes marked UTF-16 into UTF-8, and guesses whether
 * unmarked bytes are UTF-16. MarkedUtf16Order picks the byte order that Utf8FromUtf16 then uses;
 * Utf8FromUtf16 skips the two mark bytes itself and reports broken input as StreamError naming the
 * line. LooksLikeUnmarkedUtf16 only tests where NUL bytes stand and decodes nothing.
 */
#include "cli/utf16_text.h"

#include <cstdint>

#include "cli/stream_error.h"

namespace quernel::cli {
namespace {

constexpr std::size_t kMarkSize = 2;

std::uint32_t UnitAt(std::string_view bytes, std::size_t at, Utf16Order order) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    // Little-endian "41 00" and big-endian "00 41" both give 0x41.
    return order == Utf16Order::LittleEndian ? first | (second << 8) : (first << 8) | second;
}

void AppendUtf8(std::string& text, std::uint32_t code_point) {
    if (code_point < 0x80) {
        text += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        text += static_cast<char>(0xC0 | (code_point >> 6));
        text += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        text += static_cast<char>(0xE0 | (code_point >> 12));
        text += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        // Four bytes from 0x10000; a surrogate pair yields at most 0x10FFFF, so the lead byte is
        // at most F4.
        text += static_cast<char>(0xF0 | (code_point >> 18));
        text += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code_point & 0x3F));
    }
}

bool IsHighSurrogate(std::uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(std::uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

Utf16Order MarkedUtf16Order(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) {
        return Utf16Order::LittleEndian;
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return Utf16Order::BigEndian;
    }
    return Utf16Order::None;
}

std::string Utf8FromUtf16(std::string_view bytes, Utf16Order order) {
    // The count includes the two mark bytes, so whole text is even in all; with an even size the
    // loop always reads both bytes of a unit.
    if (bytes.size() % 2 != 0) {
        throw StreamError(
            "the input begins with a UTF-16 byte order mark but has an odd number "
            "of bytes (" +
            std::to_string(bytes.size()) + "): it is not whole UTF-16 text");
    }
    std::string text;
    text.reserve(bytes.size() / 2);
    std::size_t line = 1;
    for (std::size_t at = kMarkSize; at < bytes.size(); at += 2) {
        std::uint32_t code_point = UnitAt(bytes, at, order);
        // A high surrogate joins only a low one right after it: D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600.
        if (IsHighSurrogate(code_point) && at + 2 < bytes.size() &&
            IsLowSurrogate(UnitAt(bytes, at + 2, order))) {
            code_point =
                0x10000 + ((code_point - 0xD800) << 10) + (UnitAt(bytes, at + 2, order) - 0xDC00);
            at += 2;
        } else if (IsHighSurrogate(code_point) || IsLowSurrogate(code_point)) {
            throw StreamError("line " + std::to_string(line) +
                              " of the UTF-16 input holds half of a character (an unpaired "
                              "surrogate): it is not valid UTF-16 text");
        }
        // Lines count from 1 and only LF advances them, so the line named in an error matches a
        // text with LF or CR LF breaks.
        line += code_point == '\n' ? 1 : 0;
        AppendUtf8(text, code_point);
    }
    return text;
}

bool LooksLikeUnmarkedUtf16(std::string_view bytes) {
    if (bytes.size() < 2) {
        return false;
    }
    // The NUL halves stand at even offsets in big-endian text, at odd ones in little-endian.
    for (std::size_t nul_lane = 0; nul_lane < 2; ++nul_lane) {
        // A lane counts only when the walk runs past the end: "A\0B\0" fails lane 0 at 'A' but
        // passes lane 1, whose NULs stand at 1 and 3.
        std::size_t at = nul_lane;
        while (at < bytes.size() && bytes[at] == '\0') {
            at += 2;
        }
        if (at >= bytes.size()) {
            return true;
        }
    }
    return false;
}

}  // namespace quernel::cli
