/*
 * A window class that shows a long text read-only, drawing only the lines in sight. Procedure
 * creates a ResultView on WM_NCCREATE, keeps it in GWLP_USERDATA and deletes it on WM_NCDESTROY;
 * every other message goes to Handle inside Guarded. The text lives in a TextLines, and caret_ and
 * anchor_ are byte offsets into it. Pixel positions come from measuring the UTF-16 form of a line
 * with the current font (LineX, OffsetAt). Vertical scrolling counts lines and horizontal
 * scrolling counts pixels; ScrollTo clamps both, and key, mouse and scroll-bar handling all go
 * through it. Keys that would change the text go to on_edit, and the view itself only selects and
 * copies.
 */
#include "window/win32/result_view.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "window/win32/accessible_view.h"
#include "window/win32/clipboard.h"
#include "window/win32/last_resort.h"
#include "window/win32/wide_text.h"

namespace quernel::win32 {

namespace {

// The pixel width of the first `units` UTF-16 units, in the font selected into dc.
int Width(HDC dc, const std::u16string& text, std::size_t units) {
    SIZE size{};
    GetTextExtentPoint32W(dc, Wide(text), static_cast<int>(units), &size);
    return size.cx;
}

// The high bit of GetKeyState is set while the key was down as of the message now being handled.
bool KeyIsDown(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

}  // namespace

// CS_DBLCLKS makes a double click arrive as WM_LBUTTONDBLCLK, which Handle treats like a press.
// Register must run before any window of kClassName is created.
void ResultView::Register(HINSTANCE instance) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.style = CS_DBLCLKS;
    window_class.lpfnWndProc = Procedure;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
    window_class.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    window_class.lpszClassName = kClassName;
    RegisterClassExW(&window_class);
}

// Null before WM_NCCREATE stores the view and after WM_NCDESTROY clears it.
ResultView* ResultView::Of(HWND window) {
    return reinterpret_cast<ResultView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK ResultView::Procedure(HWND window, UINT message, WPARAM w_param, LPARAM l_param) {
    // Any message that arrives before WM_NCCREATE finds no view below and goes to DefWindowProcW.
    if (message == WM_NCCREATE) {
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(new ResultView(window)));
    }
    ResultView* view = Of(window);
    if (view == nullptr) {
        return DefWindowProcW(window, message, w_param, l_param);
    }
    // The user data is cleared before the delete, so a message that arrives later finds no view
    // instead of a freed one.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete view;
        return DefWindowProcW(window, message, w_param, l_param);
    }
    // Guarded keeps any exception from crossing into the system's message dispatch; it reports the
    // exception and ends the program instead.
    return Guarded([&] { return view->Handle(message, w_param, l_param); });
}

// New text starts with the caret, the selection and the scroll at the beginning. Measure runs
// before UpdateScrollBars because the horizontal range uses text_width_.
void ResultView::SetText(std::string text) {
    lines_ = TextLines(std::move(text));
    caret_ = anchor_ = 0;
    goal_column_ = -1;
    top_line_ = left_ = 0;
    Measure();
    UpdateScrollBars();
    InvalidateRect(window_, nullptr, TRUE);
    ShowCaret();
}

// The text is moved out, and SetText({}) then resets the offsets and the scroll to match the now
// empty lines_.
std::string ResultView::TakeText() {
    std::string text = lines_.Take();
    SetText({});
    return text;
}

// The margin enters text_width_ and every x position, so the view re-measures and repaints.
void ResultView::SetMargin(int pixels) {
    margin_ = pixels;
    Measure();
    UpdateScrollBars();
    InvalidateRect(window_, nullptr, TRUE);
    ShowCaret();
}

std::u16string ResultView::CaretLineText() const {
    return Utf16Of(lines_.Line(lines_.LineOf(caret_)));
}

// The line height from the font, and the widest line's width: the line with the most bytes
// stands for the others.
void ResultView::Measure() {
    HDC dc = GetDC(window_);
    HGDIOBJ old_font = SelectObject(dc, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // At least 1, because VisibleLines, OffsetAt and Paint divide by line_height_.
    line_height_ = std::max(1, static_cast<int>(metrics.tmHeight));
    const std::u16string longest = Utf16Of(lines_.Line(lines_.LongestLine()));
    // A 600 px longest line with a margin of 2 and an average character width of 7 gives 600 + 4 +
    // 7 = 611.
    text_width_ = Width(dc, longest, longest.size()) + 2 * margin_ + metrics.tmAveCharWidth;
    SelectObject(dc, old_font);
    ReleaseDC(window_, dc);
}

// Only whole lines count: a client area 50 px high with 16 px lines gives 3, and a zero height
// still gives 1.
int ResultView::VisibleLines() const {
    RECT client{};
    GetClientRect(window_, &client);
    return std::max(1, static_cast<int>(client.bottom / line_height_));
}

// The vertical range runs over lines (0..Count-1) with a page of the visible lines. The horizontal
// range runs over pixels (0..text_width_) with a page of the client width. SIF_DISABLENOSCROLL
// keeps a bar shown but disabled when everything fits.
void ResultView::UpdateScrollBars() {
    RECT client{};
    GetClientRect(window_, &client);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMax = lines_.Count() - 1;
    info.nPage = static_cast<UINT>(VisibleLines());
    info.nPos = top_line_;
    SetScrollInfo(window_, SB_VERT, &info, TRUE);
    info.nMax = text_width_;
    info.nPage = static_cast<UINT>(std::max(1L, client.right));
    info.nPos = left_;
    SetScrollInfo(window_, SB_HORZ, &info, TRUE);
}

// The request is clamped, then repaints only on a change: 100 lines with 20 visible allows a top
// line of 0..80. ShowCaret follows, since the caret's client position depends on top_line_ and
// left_.
void ResultView::ScrollTo(int top_line, int left) {
    RECT client{};
    GetClientRect(window_, &client);
    top_line = std::clamp(top_line, 0, std::max(0, lines_.Count() - VisibleLines()));
    left = std::clamp(left, 0, std::max(0, text_width_ - static_cast<int>(client.right)));
    if (top_line == top_line_ && left == left_) {
        return;
    }
    top_line_ = top_line;
    left_ = left;
    UpdateScrollBars();
    InvalidateRect(window_, nullptr, TRUE);
    ShowCaret();
}

// The x of a byte offset on a line, including the margin but not the horizontal scroll. The byte
// must not be before Start(line); a byte past the line's end measures the whole line.
int ResultView::LineX(int line, std::size_t byte) const {
    const std::string_view text = lines_.Line(line);
    const std::size_t bytes = std::min(byte - lines_.Start(line), text.size());
    const std::u16string units = Utf16Of(text.substr(0, bytes));
    HDC dc = GetDC(window_);
    HGDIOBJ old_font = SelectObject(dc, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
    const int x = Width(dc, units, units.size());
    SelectObject(dc, old_font);
    ReleaseDC(window_, dc);
    return margin_ + x;
}

// The character boundary nearest to a point of the client area.
std::size_t ResultView::OffsetAt(int x, int y) const {
    const int line =
        std::clamp(top_line_ + (y >= 0 ? y / line_height_ : -1), 0, lines_.Count() - 1);
    const std::string_view text = lines_.Line(line);
    const std::u16string units = Utf16Of(text);
    // The point in the line's own coordinates: client x, plus the horizontal scroll, minus the
    // margin.
    const int target = x + left_ - margin_;
    HDC dc = GetDC(window_);
    HGDIOBJ old_font = SelectObject(dc, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
    std::vector<int> ends(units.size() + 1);
    int fit = 0;
    SIZE size{};
    // ends[i] receives the width of the first i + 1 units.
    GetTextExtentExPointW(dc, Wide(units), static_cast<int>(units.size()), 0, &fit, ends.data(),
                          &size);
    SelectObject(dc, old_font);
    ReleaseDC(window_, dc);
    // Stops at the first unit whose middle lies right of the target. With ends {8, 16, 24} and a
    // target of 13, the middles 4 and 12 are passed and 20 is not, so the column is 2; a target
    // past the last middle gives the line's length.
    int column = 0;
    while (column < static_cast<int>(units.size())) {
        const int start = column == 0 ? 0 : ends[column - 1];
        if (target < (start + ends[column]) / 2) {
            break;
        }
        ++column;
    }
    // The UTF-16 column is turned back into a byte offset in the line, then into an offset in the
    // text.
    return lines_.Start(line) + ByteColumn(text, column);
}

// The system caret exists only between WM_SETFOCUS and WM_KILLFOCUS, so without focus there is
// nothing to place.
void ResultView::ShowCaret() {
    if (!has_focus_) {
        return;
    }
    const int line = lines_.LineOf(caret_);
    SetCaretPos(LineX(line, caret_) - left_, (line - top_line_) * line_height_);
}

// Moves the caret, keeping the anchor when extending the selection, and scrolls it into sight.
void ResultView::MoveCaret(std::size_t offset, bool extend) {
    // An offset past the end lands at the end of the text.
    caret_ = std::min(offset, lines_.Text().size());
    if (!extend) {
        anchor_ = caret_;
    }
    const int line = lines_.LineOf(caret_);
    int top = top_line_;
    // Scrolls vertically no more than it takes to bring the caret's line into sight, at the top or
    // at the bottom.
    if (line < top) {
        top = line;
    } else if (line >= top + VisibleLines()) {
        top = line - VisibleLines() + 1;
    }
    RECT client{};
    GetClientRect(window_, &client);
    const int width = static_cast<int>(client.right);
    const int x = LineX(line, caret_);
    int left = left_;
    // Horizontal scrolling jumps by a third of the width. With a width of 300, a caret at x = 50
    // and left_ = 200 gives left = max(0, 50 - 100) = 0. A caret at x = 700 with left_ = 0 gives
    // 700 - 300 + 100 = 500.
    if (x < left) {
        left = std::max(0, x - width / 3);
    } else if (x >= left + width - margin_) {
        left = x - width + width / 3;
    }
    // Measure estimates the width from the line with the most bytes, so a caret further right
    // widens the range that can be scrolled.
    text_width_ = std::max(text_width_, x + 2 * margin_);
    ScrollTo(top, left);
    // Repaints even when nothing scrolled, because the selection may have changed.
    InvalidateRect(window_, nullptr, TRUE);
    ShowCaret();
}

void ResultView::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window_, &paint);
    HGDIOBJ old_font = SelectObject(dc, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
    // An opaque background lets each piece's background colour paint the selection highlight
    // behind its text.
    SetBkMode(dc, OPAQUE);
    const int first = top_line_ + static_cast<int>(paint.rcPaint.top / line_height_);
    const int last = std::min(lines_.Count() - 1,
                              top_line_ + static_cast<int>(paint.rcPaint.bottom / line_height_));
    for (int line = first; line <= last; ++line) {
        PaintLine(dc, line, (line - top_line_) * line_height_);
    }
    SelectObject(dc, old_font);
    EndPaint(window_, &paint);
}

// One line in three pieces: before the selection, the selection, after it. A selected line break
// shows as a little room after the line's text.
void ResultView::PaintLine(HDC dc, int line, int y) {
    const std::string_view text = lines_.Line(line);
    const std::u16string units = Utf16Of(text);
    const std::size_t start = lines_.Start(line);
    // column clamps each end to this line, so a selection that starts on an earlier line draws
    // from column 0.
    const std::size_t select_from = std::min(anchor_, caret_);
    const std::size_t select_to = std::max(anchor_, caret_);
    const auto column = [&](std::size_t offset) {
        const std::size_t bytes = std::clamp(offset, start, start + text.size()) - start;
        return static_cast<std::size_t>(Utf16Column(text, bytes));
    };
    const std::size_t from = column(select_from);
    const std::size_t to = column(select_to);
    // True when the line's end lies within the selection. A line of 5 bytes starting at 10 ends at
    // 15: a selection 12..20 covers the break, but one ending exactly at 15 does not.
    const bool break_selected =
        select_from <= start + text.size() && select_to > start + text.size();
    // x starts at the margin minus the scroll, and each drawn piece advances it by its own width.
    int x = margin_ - left_;
    const auto draw = [&](std::size_t begin, std::size_t end, bool selected) {
        if (begin >= end) {
            return;
        }
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        TextOutW(dc, x, y, Wide(units) + begin, static_cast<int>(end - begin));
        x += Width(dc, units.substr(begin, end - begin), end - begin);
    };
    draw(0, from, false);
    draw(from, to, true);
    draw(to, units.size(), false);
    if (break_selected) {
        RECT room{x, y, x + line_height_ / 3, y + line_height_};
        FillRect(dc, &room, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
}

// Shift extends the selection on every move, and Ctrl makes Home and End go to the ends of the
// whole text.
void ResultView::KeyDown(WPARAM key) {
    const bool shift = KeyIsDown(VK_SHIFT);
    const bool control = KeyIsDown(VK_CONTROL);
    const int line = lines_.LineOf(caret_);
    const auto to_line = [&](int target) {
        target = std::clamp(target, 0, lines_.Count() - 1);
        // The column is taken once from the caret's line and kept until a horizontal move, a click
        // or new text sets it back to -1, so a run of Up and Down presses aims at the same column.
        if (goal_column_ < 0) {
            goal_column_ = Utf16Column(lines_.Line(line), caret_ - lines_.Start(line));
        }
        const int goal = goal_column_;
        MoveCaret(lines_.Start(target) + ByteColumn(lines_.Line(target), goal), shift);
        goal_column_ = goal;
    };
    switch (key) {
        case VK_UP:
            return to_line(line - 1);
        case VK_DOWN:
            return to_line(line + 1);
        case VK_PRIOR:
            ScrollTo(top_line_ - VisibleLines(), left_);
            return to_line(line - VisibleLines());
        case VK_NEXT:
            ScrollTo(top_line_ + VisibleLines(), left_);
            return to_line(line + VisibleLines());
        case VK_LEFT:
            goal_column_ = -1;
            return MoveCaret(lines_.PreviousCharacter(caret_), shift);
        case VK_RIGHT:
            goal_column_ = -1;
            return MoveCaret(lines_.NextCharacter(caret_), shift);
        case VK_HOME:
            goal_column_ = -1;
            return MoveCaret(control ? 0 : lines_.Start(line), shift);
        case VK_END:
            goal_column_ = -1;
            return MoveCaret(control ? lines_.Text().size() : lines_.End(line), shift);
        // Ctrl+Insert copies, and Shift+Insert pastes, so it is handed on as an edit; a plain
        // Insert does nothing.
        case VK_INSERT:
            if (control) {
                CopySelection();
            } else if (shift && on_edit) {
                on_edit(WM_KEYDOWN, key, 0);
            }
            return;
        case VK_DELETE:
            if (on_edit) {
                on_edit(WM_KEYDOWN, key, 0);
            }
            return;
        default:
            return;
    }
}

// Ctrl+A and Ctrl+C arrive as characters 1 and 3; Ctrl+V, Ctrl+X, Backspace, Enter and any
// printable character edit the text.
void ResultView::Character(WPARAM character, LPARAM l_param) {
    // With the anchor at 0 and the caret extended to the end, the whole text is selected.
    if (character == 1) {
        anchor_ = 0;
        MoveCaret(lines_.Text().size(), true);
    } else if (character == 3) {
        CopySelection();
    } else if ((character == 0x16 || character == 0x18 || character == '\b' || character == '\r' ||
                (character >= 0x20 && character != 0x7F)) &&
               on_edit) {
        // Control characters other than those listed, and 0x7F, are dropped here; the rest go on
        // with their original l_param.
        on_edit(WM_CHAR, character, l_param);
    }
}

// An empty selection leaves the clipboard as it was.
void ResultView::CopySelection() const {
    const std::size_t from = std::min(anchor_, caret_);
    const std::size_t to = std::max(anchor_, caret_);
    if (from == to) {
        return;
    }
    HCURSOR old_cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    CopyToClipboard(window_, std::string_view(lines_.Text()).substr(from, to - from));
    SetCursor(old_cursor);
}

// Messages not handled here, and WM_GETOBJECT for any object but the client, fall through to
// DefWindowProcW at the end.
LRESULT ResultView::Handle(UINT message, WPARAM w_param, LPARAM l_param) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        // A null font means DEFAULT_GUI_FONT wherever the view draws or measures. With focus, the
        // caret is recreated at the new line height, and LOWORD(l_param) asks for a redraw.
        case WM_SETFONT:
            font_ = reinterpret_cast<HFONT>(w_param);
            Measure();
            UpdateScrollBars();
            if (has_focus_) {
                DestroyCaret();
                CreateCaret(window_, nullptr, 1, line_height_);
                ::ShowCaret(window_);
            }
            if (LOWORD(l_param)) {
                InvalidateRect(window_, nullptr, TRUE);
            }
            ShowCaret();
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(font_);
        // ScrollTo re-clamps the scroll, because the number of visible lines and the width that
        // fits change with the size.
        case WM_SIZE:
            UpdateScrollBars();
            ScrollTo(top_line_, left_);
            return 0;
        // The caret is created on each gain of focus and destroyed on each loss. ShowCaret places
        // it, and ::ShowCaret makes it visible.
        case WM_SETFOCUS:
            has_focus_ = true;
            CreateCaret(window_, nullptr, 1, line_height_);
            ShowCaret();
            ::ShowCaret(window_);
            return 0;
        case WM_KILLFOCUS:
            has_focus_ = false;
            DestroyCaret();
            return 0;
        case WM_GETDLGCODE: {
            // Every key but Tab, which moves the focus on as in the other boxes.
            const auto* pending = reinterpret_cast<const MSG*>(l_param);
            // Leaving out DLGC_WANTALLKEYS for Tab lets IsDialogMessageW move the focus to the
            // next box.
            if (pending != nullptr && pending->message == WM_KEYDOWN && pending->wParam == VK_TAB) {
                return DLGC_WANTARROWS | DLGC_WANTCHARS;
            }
            return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
        }
        case WM_KEYDOWN:
            KeyDown(w_param);
            return 0;
        case WM_CHAR:
            Character(w_param, l_param);
            return 0;
        // The capture keeps a drag selecting outside the box, and a press with Shift extends the
        // selection from the anchor.
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            SetFocus(window_);
            SetCapture(window_);
            selecting_ = true;
            goal_column_ = -1;
            MoveCaret(OffsetAt(GET_X_LPARAM(l_param), GET_Y_LPARAM(l_param)),
                      (w_param & MK_SHIFT) != 0);
            return 0;
        case WM_MOUSEMOVE:
            if (selecting_) {
                MoveCaret(OffsetAt(GET_X_LPARAM(l_param), GET_Y_LPARAM(l_param)), true);
            }
            return 0;
        case WM_LBUTTONUP:
        // A lost capture also ends the drag, so selecting_ never outlives it.
        case WM_CAPTURECHANGED:
            if (selecting_) {
                selecting_ = false;
                ReleaseCapture();
            }
            return 0;
        // A delta of 240 is 2 notches; with 3 lines per notch the view scrolls up 6 lines. The
        // count is capped at 1000, which also bounds WHEEL_PAGESCROLL.
        case WM_MOUSEWHEEL: {
            UINT lines = 3;
            SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
            const int notches = GET_WHEEL_DELTA_WPARAM(w_param) / WHEEL_DELTA;
            ScrollTo(top_line_ - notches * static_cast<int>(std::min<UINT>(lines, 1000)), left_);
            return 0;
        }
        case WM_VSCROLL:
        case WM_HSCROLL: {
            const int bar = message == WM_VSCROLL ? SB_VERT : SB_HORZ;
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_ALL;
            GetScrollInfo(window_, bar, &info);
            // A line step is one line vertically and one line height in pixels horizontally.
            const int step = bar == SB_VERT ? 1 : line_height_;
            int position = info.nPos;
            switch (LOWORD(w_param)) {
                case SB_LINEUP:
                    position -= step;
                    break;
                case SB_LINEDOWN:
                    position += step;
                    break;
                case SB_PAGEUP:
                    position -= static_cast<int>(info.nPage);
                    break;
                case SB_PAGEDOWN:
                    position += static_cast<int>(info.nPage);
                    break;
                // nTrackPos, filled through SIF_ALL, gives the full 32-bit thumb position.
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION:
                    position = info.nTrackPos;
                    break;
                case SB_TOP:
                    position = info.nMin;
                    break;
                case SB_BOTTOM:
                    // nMax is the last line, and ScrollTo lowers it to the top of the last full
                    // page.
                    position = info.nMax;
                    break;
                default:
                    break;
            }
            if (bar == SB_VERT) {
                ScrollTo(position, left_);
            } else {
                ScrollTo(top_line_, position);
            }
            return 0;
        }
        // The accessible object for the client area comes from AnswerAccessibleObject; other
        // object ids get the default answer.
        case WM_GETOBJECT:
            if (static_cast<LONG>(l_param) == OBJID_CLIENT) {
                return AnswerAccessibleObject(window_, w_param);
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(window_, message, w_param, l_param);
}

}  // namespace quernel::win32
