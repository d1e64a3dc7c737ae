#pragma once

#include <windows.h>

#include <string>

namespace quernel::win32 {

// Text2: to the rest of the window one box whose whole text a press replaces. A result of up to
// kEditLines lines shows in the standard edit control; a longer one in a ResultView, which shows
// any result at once. The first key that edits a long result moves it into the edit control
// (with the wait cursor: that takes seconds for a million lines), keeping the caret, the
// selection and the scroll position, and applies the key there.
class OutputBox {
public:
    static constexpr int kEditLines = 5'000;

    // Both boxes as children of the window, one after the other in tab order.
    void Create(HWND parent, int edit_id, int view_id);
    void Place(int left, int top, int width, int height);
    void SetFont(HFONT font);

    // Replaces the whole text, line breaks as CR LF, and shows it from its beginning.
    void SetText(std::string text);

    HWND Edit() const { return edit_; }
    HWND View() const { return view_; }
    bool ShowsView() const;

private:
    void Show(HWND box);
    void MoveToEdit(UINT message, WPARAM w_param, LPARAM l_param);

    HWND edit_ = nullptr;
    HWND view_ = nullptr;
};

}  // namespace quernel::win32
