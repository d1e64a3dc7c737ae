/*
 * Copies the selection of a Scintilla box straight into clipboard memory as UTF-16, one unit per
 * ASCII byte. TakeCopyKey catches a keydown of Ctrl+C or Ctrl+Insert in a Scintilla window and
 * calls CopyAsciiStretch; when that returns false the message goes on and Scintilla's own copy
 * runs.
 */
#include "window/win32/clipboard.h"

#include <optional>
#include <string_view>

#include "window/core/box_text.h"
#include "window/win32/text_box.h"

namespace quernel::win32 {

namespace {

// Scintilla's own copy tries as often before it gives up on a clipboard that another program holds.
constexpr int kOpenAttempts = 5;
constexpr DWORD kOpenPauseMilliseconds = 1;

// Whether every byte is ASCII and none is NUL: those are copied as they stand.
bool IsCopiedAsItStands(std::string_view text) {
    // The OR of all bytes has its high bit set exactly when some byte is 0x80 or above, so one
    // compare after the loop checks every byte: "ab" gives 0x63, below 0x80.
    unsigned char all = 0;
    bool nul = false;
    for (const char byte : text) {
        all |= static_cast<unsigned char>(byte);
        nul |= byte == '\0';
    }
    return all < 0x80 && !nul;
}

bool OpenClipboardRetrying(HWND owner) {
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        if (OpenClipboard(owner)) {
            return true;
        }
        Sleep(kOpenPauseMilliseconds);
    }
    return false;
}

bool IsScintillaBox(HWND window) {
    wchar_t class_name[16];
    return GetClassNameW(window, class_name, 16) > 0 &&
           std::wstring_view(class_name) == L"Scintilla";
}

}  // namespace

bool CopyAsciiStretch(HWND box) {
    const std::optional<std::string_view> stretch = SelectedStretch(WindowBox(box));
    if (!stretch || !IsCopiedAsItStands(*stretch)) {
        return false;
    }
    // One UTF-16 unit per byte plus the closing NUL: a 3-byte stretch takes 8 bytes.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (stretch->size() + 1) * sizeof(wchar_t));
    if (memory == nullptr) {
        return false;
    }
    auto* units = static_cast<wchar_t*>(GlobalLock(memory));
    for (std::size_t at = 0; at < stretch->size(); ++at) {
        units[at] = static_cast<unsigned char>((*stretch)[at]);
    }
    units[stretch->size()] = L'\0';
    GlobalUnlock(memory);
    if (!OpenClipboardRetrying(box)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    // Once SetClipboardData succeeds the clipboard owns the memory, so it is freed here only on
    // failure.
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
        GlobalFree(memory);
    }
    CloseClipboard();
    return true;
}

bool TakeCopyKey(const MSG& message) {
    if (message.message != WM_KEYDOWN || (message.wParam != 'C' && message.wParam != VK_INSERT)) {
        return false;
    }
    // GetKeyState is negative while a key is down; with Shift or Alt also held the key is left to
    // the box.
    const bool control_alone =
        GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_MENU) >= 0;
    return control_alone && IsScintillaBox(message.hwnd) && CopyAsciiStretch(message.hwnd);
}

}  // namespace quernel::win32
