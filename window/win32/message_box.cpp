/*
 * Shows a message box with the window's caption and centres it over its owner. ShowMessage stores
 * the owner in centre_over and installs a WH_CALLWNDPROCRET hook on the current thread for as long
 * as MessageBoxW is up. The hook sees WM_INITDIALOG only after the box's own procedure has sized
 * and placed the box. At that point it moves the box over the owner's middle, kept inside the
 * owner's monitor work area. It then clears centre_over, so later dialogs on the thread are left
 * alone. The two variables in the unnamed namespace are the only state shared between ShowMessage
 * and the hook.
 */
#include "window/win32/message_box.h"

#include <algorithm>

#include "window/core/form1_design.h"
#include "window/core/text_lines.h"
#include "window/win32/wide_text.h"

namespace quernel::win32 {

namespace {

// The window to centre over; it is non-null only from the start of ShowMessage until the hook has
// moved the first dialog.
HWND centre_over = nullptr;
HHOOK hook = nullptr;

// Moves the message box over the middle of its owner once it has placed itself, before it is seen.
LRESULT CALLBACK CentreMessageBox(int code, WPARAM w_param, LPARAM l_param) {
    // A WH_CALLWNDPROCRET hook runs after a window procedure returns, so at WM_INITDIALOG the box
    // already has its final size.
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(l_param);
    if (code == HC_ACTION && call->message == WM_INITDIALOG && centre_over != nullptr) {
        const HWND message_box = call->hwnd;
        RECT owner{};
        RECT box{};
        GetWindowRect(centre_over, &owner);
        GetWindowRect(message_box, &box);
        const int width = box.right - box.left;
        const int height = box.bottom - box.top;
        // Within the screen's work area, so that a long message keeps its top and its button.
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(centre_over, MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& area = monitor.rcWork;
        // Clamps a start so that the span fits between low and high, keeping the low edge when it
        // cannot fit: start 1900, size 400, area 0..1920 gives min(1900, 1520) = 1520; size 3000
        // gives max(0, -1080) = 0.
        const auto within = [](int start, int size, LONG low, LONG high) {
            return static_cast<int>(std::max<LONG>(low, std::min<LONG>(start, high - size)));
        };
        // An owner spanning 100..900 and a box 300 wide gives (100 + 900 - 300) / 2 = 350, so the
        // box spans 350..650 around the owner's middle at 500.
        SetWindowPos(message_box, nullptr,
                     within((owner.left + owner.right - width) / 2, width, area.left, area.right),
                     within((owner.top + owner.bottom - height) / 2, height, area.top, area.bottom),
                     0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        centre_over = nullptr;
    }
    // Other hooks on the chain still see every message.
    return CallNextHookEx(hook, code, w_param, l_param);
}

}  // namespace

void ShowMessage(HWND owner, std::string_view text, UINT icon) {
    centre_over = owner;
    // If installing the hook fails, hook stays null and the box simply appears wherever the system
    // puts it.
    hook = SetWindowsHookExW(WH_CALLWNDPROCRET, CentreMessageBox, nullptr, GetCurrentThreadId());
    MessageBoxW(owner, Wide(Utf16Of(text)), Wide(Utf16Of(kForm1Caption)), MB_OK | icon);
    if (hook != nullptr) {
        UnhookWindowsHookEx(hook);
    }
    // Both are reset so that nothing from this box carries into the next call.
    hook = nullptr;
    centre_over = nullptr;
}

}  // namespace quernel::win32
