/*
 * Subclasses an edit control so that it gives up the Tab key to the dialog manager's focus moves
 * and turns Ctrl+A into selecting all its text.
 */
#include "window/win32/box_keys.h"

#include <commctrl.h>

namespace quernel::win32 {

namespace {

LRESULT CALLBACK BoxKeys(HWND edit, UINT message, WPARAM w_param, LPARAM l_param, UINT_PTR,
                         DWORD_PTR) {
    if (message == WM_GETDLGCODE) {
        LRESULT code = DefSubclassProc(edit, message, w_param, l_param);
        const auto* pending = reinterpret_cast<const MSG*>(l_param);
        if (pending != nullptr && pending->message == WM_KEYDOWN && pending->wParam == VK_TAB) {
            // Only a pending Tab keydown loses these flags, so the dialog manager takes it as a
            // focus move; every other key keeps the control's usual answer.
            code &= ~static_cast<LRESULT>(DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE);
        }
        return code;
    }
    // Ctrl+A arrives as character 1; returning 0 keeps that control character out of the text.
    if (message == WM_CHAR && w_param == 1) {  // Ctrl+A
        SendMessageW(edit, EM_SETSEL, 0, -1);
        return 0;
    }
    return DefSubclassProc(edit, message, w_param, l_param);
}

}  // namespace

void UseBoxKeys(HWND edit) {
    SetWindowSubclass(edit, BoxKeys, 1, 0);
}

}  // namespace quernel::win32
