#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quernel {

// UTF-8 to UTF-16 for a system that draws and copies UTF-16 text: appends the UTF-16 of `text`; a
// byte that starts no valid sequence (the engine's rule: overlong forms, surrogates and code
// points past U+10FFFF start none) becomes U+FFFD.
void AppendUtf16(std::string_view text, std::u16string& out);
std::u16string Utf16Of(std::string_view text);
// And back: a surrogate without its pair becomes U+FFFD.
std::string Utf8Of(std::u16string_view text);

// UTF-16 text as a box holds it: UTF-8, with each CR LF, lone CR and lone LF a CR LF, as pasted
// line breaks are; a surrogate without its pair becomes U+FFFD.
std::string BoxTextOf(std::u16string_view text);

// The bytes UTF-16 text takes in a box, as BoxTextOf makes it, or a few more: each CR and each LF
// counts two, so a CR LF counts four, and a surrogate pair counts six; which does for a check of
// the memory an edit needs.
std::size_t BoxBytesOf(std::u16string_view text);

}  // namespace quernel
