#include "window/win32/clipboard.h"

#include <cstring>
#include <string>

#include "window/core/text_lines.h"

namespace quernel::win32 {

bool CopyToClipboard(HWND owner, std::string_view text) {
    const std::u16string units = Utf16Of(text);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (units.size() + 1) * sizeof(char16_t));
    if (memory == nullptr) {
        return false;
    }
    void* place = GlobalLock(memory);
    std::memcpy(place, units.c_str(), (units.size() + 1) * sizeof(char16_t));
    GlobalUnlock(memory);
    if (!OpenClipboard(owner)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    const bool placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!placed) {
        GlobalFree(memory);
    }
    return placed;
}

}  // namespace quernel::win32
