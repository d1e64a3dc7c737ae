#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>

#include "window/core/text_lines.h"

namespace quernel::win32 {

// A text box for a result too long for the standard edit control: it keeps the text and an index
// of its lines, and draws only the lines in sight, so any result shows at once and scrolls at the
// same speed. It has a caret and a selection, moved by the usual keys and the mouse; Ctrl+A and
// Ctrl+C copy the whole text. A key that would change the text is handed to on_edit, which moves
// the text into an editable box and applies the key there.
class ResultView {
public:
    static constexpr const wchar_t* kClassName = L"QuernelResultView";
    static void Register(HINSTANCE instance);
    // The view of a window of kClassName.
    static ResultView* Of(HWND window);

    void SetText(std::string text);
    // Leaves the view empty.
    std::string TakeText();
    const TextLines& Lines() const { return lines_; }
    std::size_t Caret() const { return caret_; }
    std::size_t Anchor() const { return anchor_; }
    int TopLine() const { return top_line_; }
    // Pixels between the left border and the text, as the edit control in its place leaves.
    void SetMargin(int pixels);
    // The line the caret is on, as a screen reader reads the value of the box.
    std::u16string CaretLineText() const;

    // Called with a key message that edits the text; the view is left as it was.
    std::function<void(UINT message, WPARAM w_param, LPARAM l_param)> on_edit;

private:
    explicit ResultView(HWND window) : window_(window) {}
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w_param, LPARAM l_param);
    LRESULT Handle(UINT message, WPARAM w_param, LPARAM l_param);

    void Paint();
    void PaintLine(HDC dc, int line, int y);
    void Measure();
    void UpdateScrollBars();
    int VisibleLines() const;
    int LineX(int line, std::size_t byte) const;
    std::size_t OffsetAt(int x, int y) const;
    void ScrollTo(int top_line, int left);
    void MoveCaret(std::size_t offset, bool extend);
    void ShowCaret();
    void KeyDown(WPARAM key);
    void Character(WPARAM character, LPARAM l_param);
    void CopySelection() const;

    HWND window_;
    HFONT font_ = nullptr;
    TextLines lines_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    int goal_column_ = -1;  // the UTF-16 column that moves up and down keep, or -1
    int top_line_ = 0;
    int left_ = 0;  // pixels scrolled to the right
    int margin_ = 2;
    int line_height_ = 16;
    int text_width_ = 0;  // the widest line's width in pixels, and a margin
    bool has_focus_ = false;
    bool selecting_ = false;
};

}  // namespace quernel::win32
