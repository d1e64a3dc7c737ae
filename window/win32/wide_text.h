#pragma once

#include <string>
#include <string_view>

#include "window/core/text_lines.h"

namespace quernel::win32 {

// Windows' wide-character text is UTF-16: a std::u16string is handed to it as it is.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline const wchar_t* Wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

inline std::u16string_view Units(const wchar_t* text, std::size_t size) {
    return std::u16string_view(reinterpret_cast<const char16_t*>(text), size);
}

}  // namespace quernel::win32
