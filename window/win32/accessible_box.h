#pragma once

#include <windows.h>

#include "window/core/form1_design.h"

namespace quernel::win32 {

// The answer to WM_GETOBJECT for the client of a box's Scintilla window: what a screen reader
// asks of a text box (its role, the design's name and description, and as its value the line at
// the caret, read from the box with no copy of its text), the rest as the system answers for any
// window.
LRESULT AnswerAccessibleBox(HWND box, const ControlDesign& design, WPARAM flags);

// The answer for the client of the summary line's label: a status line, named by its text, whose
// changes the window announces as name changes.
LRESULT AnswerAccessibleStatusLine(HWND label, WPARAM flags);

}  // namespace quernel::win32
