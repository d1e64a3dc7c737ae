#include "window/win32/text_box.h"

#include <commctrl.h>

#include <cwchar>
#include <string>

#include "window/core/box_text.h"
#include "window/core/form1_design.h"
#include "window/core/press.h"
#include "window/core/text_lines.h"
#include "window/win32/accessible_box.h"
#include "window/win32/clipboard.h"
#include "window/win32/last_resort.h"
#include "window/win32/message_box.h"
#include "window/win32/wide_text.h"

namespace quernel::win32 {

namespace {

constexpr unsigned kCreateDocument = 2375;
constexpr unsigned kSetDocPointer = 2358;
constexpr unsigned kReleaseDocument = 2377;
constexpr unsigned kStyleSetFont = 2056;
constexpr unsigned kStyleSetSizeFractional = 2061;
constexpr unsigned kStyleClearAll = 2050;
constexpr unsigned kSetSelFore = 2067;
constexpr unsigned kSetSelBack = 2068;
constexpr std::uintptr_t kStyleDefault = 32;
constexpr std::intptr_t kDocumentStylesNone = 1;

// The command of "Copy" in Scintilla's context menu, which it sends itself as WM_COMMAND.
constexpr WORD kContextMenuCopy = 13;

// The most bytes a key inserts, as counted for the memory check.
constexpr std::size_t kKeyBytes = 64;

// The bytes the clipboard's text takes in a box; 0 when it holds none.
std::size_t ClipboardBytes(HWND owner) {
    if (!OpenClipboard(owner)) {
        return 0;
    }
    std::size_t bytes = 0;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            const std::size_t units = GlobalSize(data) / sizeof(wchar_t);
            bytes = BoxBytesOf(Units(text, wcsnlen(text, units)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return bytes;
}

bool IsPaste(UINT message, WPARAM key) {
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    return message == WM_PASTE ||
           (message == WM_KEYDOWN && ((control && key == 'V') || (shift && key == VK_INSERT)));
}

// Whether an edit that inserts `inserted` bytes can get its memory; if not, the user is told and
// the edit is not made, nor the character that its key would type next.
bool RoomForEdit(HWND box, std::size_t inserted) {
    if (RoomToInsert(WindowBox(box), inserted)) {
        return true;
    }
    MSG typed{};
    while (PeekMessageW(&typed, box, WM_CHAR, WM_CHAR, PM_REMOVE)) {
    }
    // Keys that come while the message is up are refused with it.
    static bool telling = false;
    if (!telling) {
        telling = true;
        ShowMessage(GetParent(box), kEditOutOfMemoryMessage, MB_ICONWARNING);
        telling = false;
    }
    return false;
}

// What a box adds to Scintilla's window: Tab leaves the box (Scintilla wants every key), edits
// that cannot get their memory are refused before they start, and screen readers get a text
// box's answers.
LRESULT CALLBACK BoxProcedure(HWND box, UINT message, WPARAM w_param, LPARAM l_param, UINT_PTR,
                              DWORD_PTR design) {
    if (message == WM_GETDLGCODE) {
        LRESULT code = DefSubclassProc(box, message, w_param, l_param);
        const auto* pending = reinterpret_cast<const MSG*>(l_param);
        if (pending != nullptr && pending->message == WM_KEYDOWN && pending->wParam == VK_TAB) {
            code &= ~static_cast<LRESULT>(DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE);
        }
        return code;
    }
    const bool types = message == WM_CHAR && w_param >= L' ';
    const bool edits = IsPaste(message, w_param) || types;
    if (edits &&
        !Guarded([&] { return RoomForEdit(box, types ? kKeyBytes : ClipboardBytes(box)); })) {
        return 0;
    }
    const bool copies =
        message == WM_COPY || (message == WM_COMMAND && LOWORD(w_param) == kContextMenuCopy);
    if (copies && Guarded([&] { return CopyAsciiStretch(box); })) {
        return 0;
    }
    if (message == WM_GETOBJECT && static_cast<LONG>(l_param) == OBJID_CLIENT) {
        return Guarded([&] {
            return AnswerAccessibleBox(box, *reinterpret_cast<const ControlDesign*>(design),
                                       w_param);
        });
    }
    return DefSubclassProc(box, message, w_param, l_param);
}

}  // namespace

HWND CreateTextBox(HWND parent, int id, std::string_view name) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    HWND box =
        CreateWindowExW(WS_EX_CLIENTEDGE, L"Scintilla", L"",
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_HSCROLL | WS_VSCROLL, 0,
                        0, 0, 0, parent, reinterpret_cast<HMENU>(INT_PTR{id}), instance, nullptr);
    const WindowBox messages(box);
    // A document without style bytes: the boxes show plain text, and a long result takes half
    // the memory.
    const std::intptr_t document = messages.Send(kCreateDocument, 0, kDocumentStylesNone);
    messages.Send(kSetDocPointer, 0, document);
    messages.Send(kReleaseDocument, 0, document);
    SetUpBox(messages);
    messages.Send(sci::kSetScrollWidthTracking, 1);
    messages.Send(sci::kSetScrollWidth, 1);
    // The design is constant data that outlives every window.
    SetWindowSubclass(box, BoxProcedure, 1, reinterpret_cast<DWORD_PTR>(&DesignOf(name)));
    return box;
}

void SetTextBoxFont(HWND box, const wchar_t* face, int tenths_of_point) {
    const WindowBox messages(box);
    const std::string utf8_face =
        Utf8Of(std::u16string_view(reinterpret_cast<const char16_t*>(face), std::wcslen(face)));
    messages.Send(kStyleSetFont, kStyleDefault, reinterpret_cast<std::intptr_t>(utf8_face.c_str()));
    messages.Send(kStyleSetSizeFractional, kStyleDefault, tenths_of_point * 10);
    messages.Send(kStyleClearAll);
    // The selection in the system's highlight colours, as in its own boxes.
    messages.Send(kSetSelFore, 1, static_cast<std::intptr_t>(GetSysColor(COLOR_HIGHLIGHTTEXT)));
    messages.Send(kSetSelBack, 1, static_cast<std::intptr_t>(GetSysColor(COLOR_HIGHLIGHT)));
}

}  // namespace quernel::win32
