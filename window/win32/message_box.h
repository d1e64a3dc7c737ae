#pragma once

#include <windows.h>

#include <string_view>

namespace quernel::win32 {

// A message box with the window's caption, centred over `owner` (some systems put it at the
// owner's lower right), which it belongs to and blocks while it is up.
void ShowMessage(HWND owner, std::string_view text, UINT icon);

}  // namespace quernel::win32
