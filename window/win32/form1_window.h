#pragma once

#include <windows.h>
// After windows.h, which it builds on.
#include <oleacc.h>

#include <map>
#include <string_view>

#include "window/core/caption_room.h"
#include "window/core/press.h"
#include "window/core/unusual_marks.h"

namespace quernel::win32 {

// The program's one window: Form1 as its design gives it, built of the system's own controls. A
// press of Command1 converts the text of Text1 into Text2. The boxes are Scintilla windows; what
// they do with text is the window core's, and what runs here is what the toolkit lacks (Enter on
// the focused button, the scale of the screen, the boxes' fonts).
class Form1Window {
public:
    Form1Window() = default;
    Form1Window(const Form1Window&) = delete;
    Form1Window& operator=(const Form1Window&) = delete;

    // Creates the window and shows it with the focus in Text1.
    void Create(HINSTANCE instance, int show);
    HWND Handle() const { return window_; }

    // Keys the dialog keys would get wrong, handled before them: Enter on the focused button
    // presses it, and Ctrl+Enter anywhere in the window; F8 goes to the next unusual line of
    // Text1 and F1 shows the help. True when the message was handled.
    bool PreTranslate(const MSG& message);
    // After each message: an edit of a box that could not get its memory was not done, and the
    // user is told so.
    void ReportFailedEdits();

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w_param, LPARAM l_param);
    LRESULT Handle(UINT message, WPARAM w_param, LPARAM l_param);

    void CreateControls();
    void Layout();
    void GrowToShowCaptions();
    PixelRect SummaryPlace() const;
    void PlaceSummary();
    void NameForScreenReaders();
    HWND Control(std::string_view name) const;
    void Command1Click();
    void ShowFailure(const PressFailure& failure);
    void ShowSummary(std::string_view summary);
    void GoToNextUnusualLine();

    HWND window_ = nullptr;
    HWND summary_ = nullptr;  // the line on what the last press did, beside Command1
    std::map<std::string_view, HWND> controls_;
    int dpi_ = 96;
    int summary_growth_ = 0;  // pixels the window was widened by for the summary line
    HFONT font_ = nullptr;
    HFONT title_font_ = nullptr;
    HWND focus_ = nullptr;  // where the focus goes back to when the window is activated again
    IAccPropServices* accessible_properties_ = nullptr;
    UnusualMarks marks_;
};

}  // namespace quernel::win32
