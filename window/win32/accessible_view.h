#pragma once

#include <windows.h>

namespace quernel::win32 {

// The answer to WM_GETOBJECT for the client of a ResultView window: what a screen reader asks of
// a text box (name, description, role, value: the caret's line, state), the rest as the system
// answers for any window.
LRESULT AnswerAccessibleObject(HWND window, WPARAM flags);

}  // namespace quernel::win32
