#pragma once

#include <windows.h>

#include <string_view>

namespace quernel::win32 {

// Puts a UTF-8 text on the clipboard as Unicode text, every byte of it; false when the clipboard
// cannot be had or the memory for it cannot.
bool CopyToClipboard(HWND owner, std::string_view text);

}  // namespace quernel::win32
