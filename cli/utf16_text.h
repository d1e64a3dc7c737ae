#pragma once

#include <string>
#include <string_view>

namespace quernel::cli {

// Windows editors save "Unicode" text as UTF-16 with a byte order mark.
enum class Utf16Order { None, LittleEndian, BigEndian };

// The byte order that the input's first two bytes mark, if they are a UTF-16 byte order mark.
Utf16Order MarkedUtf16Order(std::string_view bytes);

// The UTF-8 of the UTF-16 text after its byte order mark. Throws StreamError for an odd number of
// bytes and for a surrogate without its pair, naming the line.
std::string Utf8FromUtf16(std::string_view bytes, Utf16Order order);

// Whether every other byte is NUL, as in UTF-16 text of Latin letters that lost its mark.
bool LooksLikeUnmarkedUtf16(std::string_view bytes);

}  // namespace quernel::cli
