/*
 * Keeps a standard EDIT control and a ResultView in the same rectangle, with only one of them
 * visible at a time. SetText chooses the box by the text's line-feed count against kEditLines, and
 * it empties the other box. Show swaps which box is visible and carries the keyboard focus across.
 * Create wires the view's on_edit to MoveToEdit. MoveToEdit copies the view's text, selection and
 * scroll position into the edit control, then resends the editing key there. Create must run
 * before any other method, since all of them use both handles.
 */
#include "window/win32/output_box.h"

#include <cstddef>
#include <utility>

#include "text/line_feeds.h"
#include "window/core/text_lines.h"
#include "window/win32/box_keys.h"
#include "window/win32/result_view.h"
#include "window/win32/wide_text.h"

namespace quernel::win32 {

// The view's window class must already be registered, because ResultView::Of(view_) is used as
// soon as the window exists.
void OutputBox::Create(HWND parent, int edit_id, int view_id) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    // Only the edit control is created with WS_VISIBLE, so an empty box starts as the edit
    // control.
    const DWORD box_style = WS_CHILD | WS_TABSTOP | WS_GROUP | WS_HSCROLL | WS_VSCROLL;
    edit_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                            box_style | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL |
                                ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL,
                            0, 0, 0, 0, parent, reinterpret_cast<HMENU>(INT_PTR{edit_id}), instance,
                            nullptr);
    // A limit of 0 lifts the control's default text limit.
    SendMessageW(edit_, EM_SETLIMITTEXT, 0, 0);  // no length limit of its own
    UseBoxKeys(edit_);
    view_ = CreateWindowExW(WS_EX_CLIENTEDGE, ResultView::kClassName, L"", box_style, 0, 0, 0, 0,
                            parent, reinterpret_cast<HMENU>(INT_PTR{view_id}), instance, nullptr);
    // The callback captures this, so the OutputBox must stay at its address for as long as the
    // view window exists.
    ResultView::Of(view_)->on_edit = [this](UINT message, WPARAM w_param, LPARAM l_param) {
        MoveToEdit(message, w_param, l_param);
    };
}

void OutputBox::Place(int left, int top, int width, int height) {
    for (HWND box : {edit_, view_}) {
        MoveWindow(box, left, top, width, height, TRUE);
    }
}

void OutputBox::SetFont(HFONT font) {
    for (HWND box : {edit_, view_}) {
        SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    // The edit control sets its margins from the font.
    ResultView::Of(view_)->SetMargin(LOWORD(SendMessageW(edit_, EM_GETMARGINS, 0, 0)) + 1);
}

// Whichever window is visible holds the text.
bool OutputBox::ShowsView() const {
    return IsWindowVisible(view_) != FALSE;
}

void OutputBox::SetText(std::string text) {
    // A text with 5,000 line feeds (5,001 lines) still goes to the edit control; one with 5,001
    // line feeds goes to the view.
    const auto lines = text::CountLineFeeds(text);
    if (lines <= static_cast<std::size_t>(kEditLines)) {
        SetWindowTextW(edit_, Wide(Utf16Of(text)));
        // The hidden box is emptied, so only one copy of the text is kept.
        ResultView::Of(view_)->SetText({});
        Show(edit_);
    } else {
        SetWindowTextW(edit_, L"");
        ResultView::Of(view_)->SetText(std::move(text));
        Show(view_);
    }
}

void OutputBox::Show(HWND box) {
    // Focus is checked before anything is hidden, and it moves to the shown box before the old box
    // disappears, so the keyboard focus is never left on a hidden window.
    HWND other = box == edit_ ? view_ : edit_;
    const bool had_focus = GetFocus() == other;
    ShowWindow(box, SW_SHOW);
    if (had_focus) {
        SetFocus(box);
    }
    ShowWindow(other, SW_HIDE);
}

// Anchor, caret and top line are read, and converted from the view's byte offsets to UTF-16
// offsets, before TakeText empties the view they refer to.
void OutputBox::MoveToEdit(UINT message, WPARAM w_param, LPARAM l_param) {
    HCURSOR old_cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    ResultView& view = *ResultView::Of(view_);
    const TextLines& lines = view.Lines();
    const auto anchor = static_cast<LPARAM>(lines.Utf16Offset(view.Anchor()));
    const auto caret = static_cast<LPARAM>(lines.Utf16Offset(view.Caret()));
    const int top_line = view.TopLine();
    SetWindowTextW(edit_, Wide(Utf16Of(view.TakeText())));
    SendMessageW(edit_, EM_SETSEL, static_cast<WPARAM>(anchor), caret);
    // The scroll is applied after the new text is set, because setting the text resets the
    // control's position.
    SendMessageW(edit_, EM_LINESCROLL, 0, top_line);  // the key then brings the caret into sight
    Show(edit_);
    SetFocus(edit_);
    SetCursor(old_cursor);
    // The key is resent last, once the edit control has the text, the selection and the focus, so
    // it acts on the selection that the view showed.
    SendMessageW(edit_, message, w_param, l_param);
}

}  // namespace quernel::win32
