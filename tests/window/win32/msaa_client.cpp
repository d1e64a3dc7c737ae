// A small screen reader: asks the boxes of the window titled by its argument, through MSAA, for
// their role, name, description and value, and prints one line per box, in UTF-8, then the name
// of each status line:
//   box N: role R; name "..."; description "..."; value "..."
//   status line: name "..."
// Exits 1 when the window or its boxes cannot be found.
#include <windows.h>
// After windows.h, which they build on.
#include <oleacc.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string Utf8(const wchar_t* text, int length) {
    if (text == nullptr || length == 0) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::string Take(HRESULT result, BSTR text) {
    char failure[32];
    std::snprintf(failure, sizeof failure, "(none: 0x%08lX)", static_cast<unsigned long>(result));
    std::string utf8 = SUCCEEDED(result) && text != nullptr
                           ? Utf8(text, static_cast<int>(SysStringLen(text)))
                           : std::string(failure);
    SysFreeString(text);
    return utf8;
}

// The window's children of one window class.
struct Children {
    const wchar_t* class_name;
    std::vector<HWND> found;
};

BOOL CALLBACK Collect(HWND child, LPARAM children) {
    auto* wanted = reinterpret_cast<Children*>(children);
    wchar_t class_name[32] = {};
    GetClassNameW(child, class_name, 32);
    if (std::wstring(class_name) == wanted->class_name) {
        wanted->found.push_back(child);
    }
    return TRUE;
}

std::vector<HWND> ChildrenOfClass(HWND window, const wchar_t* class_name) {
    Children children{class_name, {}};
    EnumChildWindows(window, Collect, reinterpret_cast<LPARAM>(&children));
    return children.found;
}

// What a screen reader hears of a window's own accessible object.
struct Answers {
    long role = -1;
    std::string name;
    std::string description;
    std::string value;
};

std::optional<Answers> Ask(HWND window) {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&accessible)))) {
        return std::nullopt;
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role{};
    accessible->get_accRole(self, &role);
    BSTR name = nullptr;
    BSTR description = nullptr;
    BSTR value = nullptr;
    // Each call before its Take, which reads the answer.
    const HRESULT name_result = accessible->get_accName(self, &name);
    const HRESULT description_result = accessible->get_accDescription(self, &description);
    const HRESULT value_result = accessible->get_accValue(self, &value);
    Answers answers;
    answers.role = role.vt == VT_I4 ? role.lVal : -1L;
    answers.name = Take(name_result, name);
    answers.description = Take(description_result, description);
    answers.value = Take(value_result, value);
    accessible->Release();
    return answers;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: msaa_client WINDOW-TITLE\n", stderr);
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HWND window = FindWindowW(nullptr, argv[1]);
    const std::vector<HWND> boxes =
        window != nullptr ? ChildrenOfClass(window, L"Scintilla") : std::vector<HWND>();
    if (boxes.empty()) {
        std::fputs("msaa_client: no window with boxes of that title\n", stderr);
        return 1;
    }
    for (std::size_t index = 0; index < boxes.size(); ++index) {
        const std::optional<Answers> box = Ask(boxes[index]);
        if (!box) {
            std::printf("box %zu: no accessible object\n", index + 1);
            continue;
        }
        std::printf("box %zu: role %ld; name \"%s\"; description \"%s\"; value \"%s\"\n", index + 1,
                    box->role, box->name.c_str(), box->description.c_str(), box->value.c_str());
    }
    // The status lines among the window's labels.
    for (HWND label : ChildrenOfClass(window, L"Static")) {
        const std::optional<Answers> line = Ask(label);
        if (line && line->role == ROLE_SYSTEM_STATUSBAR) {
            std::printf("status line: name \"%s\"\n", line->name.c_str());
        }
    }
    std::fflush(stdout);
    CoUninitialize();
    return 0;
}
