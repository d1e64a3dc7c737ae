#include "window/win32/message_box.h"

#include "window/core/form1_design.h"
#include "window/core/text_lines.h"
#include "window/win32/wide_text.h"

namespace quernel::win32 {

namespace {

HWND centre_over = nullptr;
HHOOK hook = nullptr;

// Moves the message box over the middle of its owner as it is activated, before it is seen.
LRESULT CALLBACK CentreMessageBox(int code, WPARAM w_param, LPARAM l_param) {
    if (code == HCBT_ACTIVATE && centre_over != nullptr) {
        const auto message_box = reinterpret_cast<HWND>(w_param);
        RECT owner{};
        RECT box{};
        GetWindowRect(centre_over, &owner);
        GetWindowRect(message_box, &box);
        const int width = box.right - box.left;
        const int height = box.bottom - box.top;
        SetWindowPos(message_box, nullptr, (owner.left + owner.right - width) / 2,
                     (owner.top + owner.bottom - height) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        centre_over = nullptr;
    }
    return CallNextHookEx(hook, code, w_param, l_param);
}

}  // namespace

void ShowMessage(HWND owner, std::string_view text, UINT icon) {
    centre_over = owner;
    hook = SetWindowsHookExW(WH_CBT, CentreMessageBox, nullptr, GetCurrentThreadId());
    MessageBoxW(owner, Wide(Utf16Of(text)), Wide(Utf16Of(kForm1Caption)), MB_OK | icon);
    if (hook != nullptr) {
        UnhookWindowsHookEx(hook);
    }
    hook = nullptr;
    centre_over = nullptr;
}

}  // namespace quernel::win32
