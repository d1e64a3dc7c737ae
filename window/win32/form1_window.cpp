#include "window/win32/form1_window.h"

#include <commctrl.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "window/core/box_text.h"
#include "window/core/caption_room.h"
#include "window/core/form1_design.h"
#include "window/core/form1_layout.h"
#include "window/core/press.h"
#include "window/core/text_lines.h"
#include "window/core/window_help.h"
#include "window/win32/accessible_box.h"
#include "window/win32/clipboard.h"
#include "window/win32/last_resort.h"
#include "window/win32/message_box.h"
#include "window/win32/text_box.h"
#include "window/win32/wide_text.h"

namespace quernel::win32 {

namespace {

constexpr const wchar_t* kClassName = L"QuernelForm1";
constexpr int kIconResource = 1;
constexpr int kFirstControlId = 100;
// Scintilla's notice of a change to its text, in the WM_NOTIFY it sends its parent.
constexpr UINT kScintillaModified = 2008;
// Posted to take away the marks of unusual lines after an edit of Text1 is done.
constexpr UINT kClearMarks = WM_APP + 1;
// The design's "MS Sans Serif" is a bitmap face that keeps its size on a scaled screen; this
// TrueType face of the system's dialogs stands in for it, and for the default font.
constexpr const wchar_t* kFace = L"MS Shell Dlg 2";

// The summary line answers screen readers as a status line.
LRESULT CALLBACK SummaryProcedure(HWND label, UINT message, WPARAM w_param, LPARAM l_param,
                                  UINT_PTR, DWORD_PTR) {
    if (message == WM_GETOBJECT && static_cast<LONG>(l_param) == OBJID_CLIENT) {
        return Guarded([&] { return AnswerAccessibleStatusLine(label, w_param); });
    }
    return DefSubclassProc(label, message, w_param, l_param);
}

HFONT MakeFont(int tenths_of_point, int dpi, int weight, bool italic, bool underline,
               bool strikeout, int charset) {
    return CreateFontW(-MulDiv(tenths_of_point, dpi, 720), 0, 0, 0, weight, italic, underline,
                       strikeout, static_cast<DWORD>(charset), OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                       CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS, kFace);
}

PixelRect RectOf(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// The width a label's or button's caption takes in its font, with the button's own parts.
int CaptionWidth(HWND control, ControlKind kind) {
    if (kind != ControlKind::Label) {
        SIZE ideal{};
        if (SendMessageW(control, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)) &&
            ideal.cx > 0) {
            return ideal.cx;
        }
    }
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(control, text.data(), length + 1);
    HDC dc = GetDC(control);
    HGDIOBJ old_font =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT needed{};
    DrawTextW(dc, text.c_str(), length, &needed, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old_font);
    ReleaseDC(control, dc);
    return needed.right;
}

}  // namespace

void Form1Window::Create(HINSTANCE instance, int show) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = Procedure;
    window_class.hInstance = instance;
    window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconResource));
    window_class.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource),
                                                         IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                         GetSystemMetrics(SM_CYSMICON), 0));
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    window_class.lpszClassName = kClassName;
    RegisterClassExW(&window_class);

    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    CreateWindowExW(0, kClassName, Wide(Utf16Of(kForm1Caption)), style, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, this);
    dpi_ = static_cast<int>(GetDpiForWindow(window_));
    RECT frame{0, 0, TwipsToPixels(kForm1ClientWidth, dpi_),
               TwipsToPixels(kForm1ClientHeight, dpi_)};
    AdjustWindowRectExForDpi(&frame, style, FALSE, 0, static_cast<UINT>(dpi_));
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CreateControls();
    Layout();
    NameForScreenReaders();
    ShowWindow(window_, show);
    focus_ = Control("Text1");
    SetFocus(focus_);
}

HWND Form1Window::Control(std::string_view name) const {
    return controls_.at(name);
}

void Form1Window::CreateControls() {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    // Made in the order that Tab follows; a label after the radio buttons ends their group.
    for (const ControlDesign* control : CreationOrder()) {
        const ControlDesign& design = *control;
        const std::string_view name = design.name;
        const int id = kFirstControlId + static_cast<int>(&design - kForm1Controls.data());
        if (design.kind == ControlKind::TextBox) {
            controls_[design.name] = CreateTextBox(window_, id, name);
            continue;
        }
        const wchar_t* control_class = L"BUTTON";
        DWORD style = WS_CHILD | WS_VISIBLE;
        switch (design.kind) {
            case ControlKind::Label:
                control_class = L"STATIC";
                style |= SS_LEFT | SS_NOPREFIX | WS_GROUP;  // the group ends the radio buttons'
                break;
            case ControlKind::RadioButton:
                style |= BS_AUTORADIOBUTTON | WS_TABSTOP | (name == "Option1" ? WS_GROUP : 0);
                break;
            case ControlKind::PushButton:
                style |= BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP;
                break;
            case ControlKind::TextBox:
                break;
        }
        controls_[design.name] =
            CreateWindowExW(0, control_class, Wide(Utf16Of(design.caption)), style, 0, 0, 0, 0,
                            window_, reinterpret_cast<HMENU>(INT_PTR{id}), instance, nullptr);
    }
    // Beside the design's controls, not one of them: what the last press did. A static control's
    // text is its name for screen readers.
    summary_ =
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX,
                        0, 0, 0, 0, window_, nullptr, instance, nullptr);
    SetWindowSubclass(summary_, SummaryProcedure, 1, 0);
}

// Every control at its design's place and the fonts at the screen's scale; then the captions that
// the fonts would cut widen into free space.
void Form1Window::Layout() {
    HFONT old_font = font_;
    HFONT old_title_font = title_font_;
    font_ =
        MakeFont(kDefaultFontTenthsOfPoint, dpi_, FW_NORMAL, false, false, false, DEFAULT_CHARSET);
    title_font_ =
        MakeFont(kLabel2Font.tenths_of_point, dpi_, kLabel2Font.weight, kLabel2Font.italic,
                 kLabel2Font.underline, kLabel2Font.strikeout, kLabel2Font.charset);
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    for (const ControlDesign& design : kForm1Controls) {
        const PixelRect place = PixelPlace(design, dpi_);
        HWND control = controls_.at(design.name);
        MoveWindow(control, place.left, place.top, place.width, place.height, TRUE);
        if (design.kind == ControlKind::TextBox) {
            SetTextBoxFont(control, kFace, kDefaultFontTenthsOfPoint);
            continue;
        }
        const HFONT font = design.name == "Label2" ? title_font_ : font_;
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    SendMessageW(summary_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    PlaceSummary();
    GrowToShowCaptions();
    DeleteObject(old_font);
    DeleteObject(old_title_font);
}

PixelRect Form1Window::SummaryPlace() const {
    return PixelPlace(kSummaryLabel, dpi_);
}

// The summary stands on one line, vertically in the middle of its place beside the button, as
// wide as its text needs.
void Form1Window::PlaceSummary() {
    const PixelRect place = SummaryPlace();
    const int length = GetWindowTextLengthW(summary_);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(summary_, text.data(), length + 1);
    HDC dc = GetDC(summary_);
    HGDIOBJ old_font = SelectObject(dc, font_);
    RECT needed{};
    DrawTextW(dc, text.c_str(), length, &needed, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old_font);
    ReleaseDC(summary_, dc);
    const int width = std::max(static_cast<int>(needed.right), place.width);
    const int height = std::min(static_cast<int>(needed.bottom), place.height);
    MoveWindow(summary_, place.left, place.top + (place.height - height) / 2, width, height, TRUE);
    const RECT old_text{place.left, place.top, place.left + place.width, place.top + place.height};
    InvalidateRect(window_, &old_text, TRUE);
    // The window is widened by what the line needs past its client area, and narrowed again by
    // as much when a shorter line follows.
    RECT client{};
    GetClientRect(window_, &client);
    const TwipsRect design = kSummaryLabel.place;
    const int margin = TwipsToPixels(kForm1ClientWidth - design.left - design.width, dpi_);
    const int right_without_growth = client.right - summary_growth_;
    const int growth = std::max(0, place.left + width + margin - right_without_growth);
    if (growth != summary_growth_) {
        RECT frame{};
        GetWindowRect(window_, &frame);
        SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left + growth - summary_growth_,
                     frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        summary_growth_ = growth;
    }
}

void Form1Window::GrowToShowCaptions() {
    RECT client{};
    GetClientRect(window_, &client);
    const int window_width =
        std::max(static_cast<int>(client.right), TwipsToPixels(kForm1ClientWidth, dpi_));
    for (const ControlDesign& design : kForm1Controls) {
        if (design.kind == ControlKind::TextBox) {
            continue;
        }
        HWND control = controls_.at(design.name);
        std::vector<PixelRect> others{SummaryPlace()};
        for (const ControlDesign& other : kForm1Controls) {
            if (other.name != design.name) {
                others.push_back(RectOf(Control(other.name)));
            }
        }
        const PixelRect place = RectOf(control);
        const int width =
            WidthToShowCaption(place, CaptionWidth(control, design.kind), others, window_width);
        SetWindowPos(control, nullptr, 0, 0, width, place.height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The other controls' names and descriptions, as the Linux window gives them.
void Form1Window::NameForScreenReaders() {
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices,
                                reinterpret_cast<void**>(&accessible_properties_)))) {
        accessible_properties_ = nullptr;
        return;
    }
    for (const ControlDesign& design : kForm1Controls) {
        if (design.kind == ControlKind::TextBox) {
            continue;  // the boxes answer for themselves (CreateTextBox)
        }
        const auto say = [&](HWND control, const MSAAPROPID& property, std::string_view text) {
            if (!text.empty()) {
                accessible_properties_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT),
                                                       CHILDID_SELF, property, Wide(Utf16Of(text)));
            }
        };
        say(Control(design.name), PROPID_ACC_NAME, design.accessible_name);
        say(Control(design.name), PROPID_ACC_DESCRIPTION, design.accessible_description);
    }
}

bool Form1Window::PreTranslate(const MSG& message) {
    const bool in_window = message.hwnd == window_ || IsChild(window_, message.hwnd);
    if (in_window && Guarded([&] { return TakeCopyKey(message); })) {
        return true;
    }
    if (message.message == WM_KEYDOWN && in_window && message.wParam == VK_F8) {
        Guarded([&] { GoToNextUnusualLine(); });
        return true;
    }
    if (message.message == WM_KEYDOWN && in_window && message.wParam == VK_F1) {
        Guarded([&] { ShowMessage(window_, kWindowHelp, MB_ICONINFORMATION); });
        return true;
    }
    if (message.message != WM_KEYDOWN || message.wParam != VK_RETURN) {
        return false;
    }
    // Ctrl+Enter presses Command1 from any control of the window; Enter alone on the button too.
    const bool control_key = GetKeyState(VK_CONTROL) < 0;
    if ((control_key && in_window) || message.hwnd == Control("Command1")) {
        Guarded([&] { Command1Click(); });
        return true;
    }
    return false;
}

void Form1Window::Command1Click() {
    const bool option1 = SendMessageW(Control("Option1"), BM_GETCHECK, 0, 0) == BST_CHECKED;
    const bool option2 = SendMessageW(Control("Option2"), BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (!option1 && !option2) {
        return;
    }
    HCURSOR old_cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    PressOutcome outcome = PressShowingOutput(
        option1, option2, BoxText(WindowBox(Control("Text1"))),
        [&](std::string_view output) { ReplaceBoxText(WindowBox(Control("Text2")), output); });
    WindowBox text1(Control("Text1"));
    marks_.Show(text1, std::move(outcome.unusual));
    ShowSummary(outcome.summary);
    SetCursor(old_cursor);
    if (outcome.failure) {
        ShowFailure(*outcome.failure);
    }
}

// The list the user pasted stays, and so does everything else; the window goes on, and the lines
// at fault are selected in Text1 for the user to mend, the bad field's line mid-box.
void Form1Window::ShowFailure(const PressFailure& failure) {
    ShowMessage(window_, failure.message, MB_ICONWARNING);
    const FailingPlace& place = failure.place;
    if (place.selected.first_line > 0) {
        HWND text1_box = Control("Text1");
        SelectAndCentre(WindowBox(text1_box), place.selected.first_byte, place.selected.end_byte,
                        place.centred.first_byte);
        focus_ = text1_box;
        SetFocus(text1_box);
    }
}

// The summary line is a status line to screen readers (NameForScreenReaders), which hear each
// new one as its name.
void Form1Window::ShowSummary(std::string_view summary) {
    SetWindowTextW(summary_, Wide(Utf16Of(summary)));
    PlaceSummary();
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, summary_, OBJID_CLIENT, CHILDID_SELF);
}

// What the line looks unusual for goes into the summary line, where a screen reader hears it.
void Form1Window::GoToNextUnusualLine() {
    HWND text1_box = Control("Text1");
    if (const auto warning = marks_.SelectNext(WindowBox(text1_box))) {
        focus_ = text1_box;
        SetFocus(text1_box);
        ShowSummary(WarningLine(*warning));
    }
}

void Form1Window::ReportFailedEdits() {
    for (const std::string_view name : {"Text1", "Text2"}) {
        if (TakeMemoryFailure(WindowBox(Control(name)))) {
            // A paste that failed leaves the clipboard open; this thread opened it, so it closes.
            CloseClipboard();
            ShowMessage(window_, kEditOutOfMemoryMessage, MB_ICONWARNING);
        }
    }
}

LRESULT CALLBACK Form1Window::Procedure(HWND window, UINT message, WPARAM w_param, LPARAM l_param) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Form1Window*>(
            reinterpret_cast<const CREATESTRUCTW*>(l_param)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<Form1Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) {
        return DefWindowProcW(window, message, w_param, l_param);
    }
    return Guarded([&] { return form->Handle(message, w_param, l_param); });
}

LRESULT Form1Window::Handle(UINT message, WPARAM w_param, LPARAM l_param) {
    switch (message) {
        case WM_COMMAND:
            if (reinterpret_cast<HWND>(l_param) == Control("Command1") &&
                HIWORD(w_param) == BN_CLICKED) {
                Command1Click();
            }
            return 0;
        case WM_NOTIFY: {
            // Text1 tells of each edit before it is made (its only change notices): the marks of
            // unusual lines go, once the edit is done.
            const auto* header = reinterpret_cast<const NMHDR*>(l_param);
            if (header->hwndFrom == Control("Text1") && header->code == kScintillaModified &&
                marks_.Shown()) {
                PostMessageW(window_, kClearMarks, 0, 0);
            }
            return 0;
        }
        case kClearMarks:
            marks_.Clear(WindowBox(Control("Text1")));
            return 0;
        case WM_CTLCOLORSTATIC:
            SetBkColor(reinterpret_cast<HDC>(w_param), GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        case WM_ACTIVATE:
            if (LOWORD(w_param) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus != nullptr && IsChild(window_, focus)) {
                    focus_ = focus;
                }
            } else if (focus_ != nullptr && IsWindowVisible(focus_)) {
                SetFocus(focus_);
                return 0;
            }
            break;
        case WM_SETFOCUS:
            if (focus_ != nullptr && IsWindowVisible(focus_)) {
                SetFocus(focus_);
            }
            return 0;
        case WM_DPICHANGED: {
            dpi_ = HIWORD(w_param);
            const auto* suggested = reinterpret_cast<const RECT*>(l_param);
            SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            Layout();
            return 0;
        }
        case WM_DESTROY:
            if (accessible_properties_ != nullptr) {
                for (const ControlDesign& design : kForm1Controls) {
                    MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};
                    accessible_properties_->ClearHwndProps(Control(design.name),
                                                           static_cast<DWORD>(OBJID_CLIENT),
                                                           CHILDID_SELF, properties, 2);
                }
                accessible_properties_->Release();
                accessible_properties_ = nullptr;
            }
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, w_param, l_param);
}

}  // namespace quernel::win32
