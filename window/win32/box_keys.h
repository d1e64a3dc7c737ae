#pragma once

#include <windows.h>

namespace quernel::win32 {

// Gives an edit control the keys of the window's boxes: Tab moves the focus on (Shift+Tab back)
// instead of typing a tab, Enter inserts a line break, Ctrl+A selects the whole text.
void UseBoxKeys(HWND edit);

}  // namespace quernel::win32
