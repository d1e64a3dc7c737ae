#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "window/core/scintilla_box.h"

namespace quernel::win32 {

// A Scintilla window spoken to as a box of the window core.
class WindowBox final : public ScintillaBox {
public:
    explicit WindowBox(HWND window) : window_(window) {}
    std::intptr_t Send(unsigned message, std::uintptr_t w_param = 0,
                       std::intptr_t l_param = 0) const override {
        return SendMessageW(window_, message, w_param, l_param);
    }

private:
    HWND window_;
};

// Creates the box named `name` in Form1's design as a Scintilla window with a border: plain text
// as the window core sets it up, no style bytes, Tab moving the focus on instead of typing a tab,
// and the design's name and description with the caret's line for screen readers.
HWND CreateTextBox(HWND parent, int id, std::string_view name);

// Shows the box's text in `face` at the given size, selected text in the system's colours.
void SetTextBoxFont(HWND box, const wchar_t* face, int tenths_of_point);

}  // namespace quernel::win32
