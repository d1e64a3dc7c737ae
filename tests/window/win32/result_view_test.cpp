// The long-result view as Windows (here wine) runs it: what a screen reader reads of it, and what
// Ctrl+A, Ctrl+C put on the clipboard. A plain program: a table of texts through one checking
// helper that names the failing row; exit status 0 when every row passes.
#include <windows.h>
// After windows.h, which it builds on.
#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "window/core/form1_design.h"
#include "window/core/text_lines.h"
#include "window/win32/result_view.h"
#include "window/win32/wide_text.h"

namespace {

using quernel::win32::ResultView;

// Counts failed expectations across all rows; main exits 0 only when it is still 0.
int failures = 0;

// Records a failure under the row's name and goes on, so later checks and rows still run.
void Expect(bool holds, const std::string& row, const std::string& what) {
    if (!holds) {
        ++failures;
        std::printf("FAILED: %s: %s\n", row.c_str(), what.c_str());
    }
}

// Takes ownership of the BSTR and frees it. The length comes from SysStringLen, so a NUL inside
// the text is kept.
std::u16string Take(BSTR text) {
    std::u16string taken(reinterpret_cast<const char16_t*>(text), SysStringLen(text));
    SysFreeString(text);
    return taken;
}

// The copy stops at the first NUL, because the text is assigned from a terminated pointer.
std::u16string Clipboard(HWND owner) {
    std::u16string text;
    if (OpenClipboard(owner)) {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            text = reinterpret_cast<const char16_t*>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
    }
    return text;
}

// One row: the text set in the view, and the accessible value expected before and after Ctrl+A.
struct Case {
    std::string name;
    std::string text;
    std::string first_line;
    std::string last_line;
};

void Check(HWND window, const Case& row) {
    // One window serves every row; SetText replaces the previous row's text.
    ResultView& view = *ResultView::Of(window);
    view.SetText(row.text);
    IAccessible* accessible = nullptr;
    const HRESULT found =
        AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                   reinterpret_cast<void**>(&accessible));
    Expect(SUCCEEDED(found) && accessible != nullptr, row.name, "no accessible object");
    if (accessible == nullptr) {
        return;
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    // Name and description must match the Text2 entry of the form's design, in UTF-16.
    Expect(accessible->get_accName(self, &text) == S_OK &&
               Take(text) == quernel::Utf16Of(quernel::DesignOf("Text2").accessible_name),
           row.name, "name");
    Expect(accessible->get_accDescription(self, &text) == S_OK &&
               Take(text) == quernel::Utf16Of(quernel::DesignOf("Text2").accessible_description),
           row.name, "description");
    VARIANT role{};
    Expect(accessible->get_accRole(self, &role) == S_OK && role.vt == VT_I4 &&
               role.lVal == ROLE_SYSTEM_TEXT,
           row.name, "role");
    // With the caret at the start, the value is the first line without its line break.
    Expect(accessible->get_accValue(self, &text) == S_OK &&
               Take(text) == quernel::Utf16Of(row.first_line),
           row.name, "value at the start: the first line");

    // SendMessageW returns only after the view has handled each character, so the clipboard is
    // already filled when Clipboard reads it.
    SendMessageW(window, WM_CHAR, 1, 0);  // Ctrl+A
    SendMessageW(window, WM_CHAR, 3, 0);  // Ctrl+C
    // The whole text, CR LF pairs included, must reach the clipboard as UTF-16.
    Expect(Clipboard(window) == quernel::Utf16Of(row.text), row.name,
           "Ctrl+A, Ctrl+C copy the whole text");
    Expect(accessible->get_accValue(self, &text) == S_OK &&
               Take(text) == quernel::Utf16Of(row.last_line),
           row.name, "value after Ctrl+A: the last line, where the caret is");
    accessible->Release();
}

}  // namespace

int main() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ResultView::Register(GetModuleHandleW(nullptr));
    HWND window =
        CreateWindowExW(0, ResultView::kClassName, L"", WS_OVERLAPPEDWINDOW | WS_VSCROLL, 0, 0, 400,
                        200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    std::string lines;
    // Builds 2,000,000 lines of 15 bytes, 30,000,000 bytes, then a last line "Ände" without a line
    // break.
    for (int i = 0; i < 2'000'000; ++i) {
        lines += "80010000 0005\r\n";
    }
    lines += "\xC3\x84nde";
    const std::vector<Case> cases{
        {"one line", "80010000 0005", "80010000 0005", "80010000 0005"},
        {"a final line break", "a\r\nb\r\n", "a", ""},
        {"not ASCII", "\xC3\x84 \xE2\x82\xAC\r\n\xF0\x9D\x84\x9E", "\xC3\x84 \xE2\x82\xAC",
         "\xF0\x9D\x84\x9E"},
        {"2,000,000 lines (30 MB)", lines, "80010000 0005", "\xC3\x84nde"},
    };
    for (const Case& row : cases) {
        Check(window, row);
    }
    // Destroys the window before COM is uninitialized.
    DestroyWindow(window);
    CoUninitialize();
    std::printf("%s\n", failures == 0 ? "result view: every row passed" : "result view: FAILED");
    return failures == 0 ? 0 : 1;
}
