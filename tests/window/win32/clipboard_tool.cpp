// The clipboard as other Windows programs use it, for timing the window's copy under wine:
//   clipboard_tool.exe wait FILE UTF16-LENGTH
//     pastes: waits for the clipboard to change to a text of that length, reads it as a program
//     pasting it would, prints "copied", and writes the text, in UTF-8, to FILE. Prints "ready"
//     once it waits. This times a copy without wine's hand-over of the text to X.
//   clipboard_tool.exe put FILE
//     copies: puts FILE's UTF-8 text on the clipboard as the window's boxes do, prints "put",
//     and ends when its input does. This times wine's hand-over alone.
// Exits 1 when it cannot, or when no such text comes within two minutes.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

constexpr DWORD kPollMilliseconds = 2;
constexpr ULONGLONG kGiveUpMilliseconds = 120000;

// Opens the clipboard, which another program may hold open for a while; a copy needs a window
// to own what it puts there.
bool OpenWhenFree(ULONGLONG deadline, HWND owner = nullptr) {
    while (!OpenClipboard(owner)) {
        if (GetTickCount64() > deadline) {
            return false;
        }
        Sleep(kPollMilliseconds);
    }
    return true;
}

// The clipboard's text, once its owner has closed it; false when it holds none.
bool ReadClipboardText(std::wstring& text, ULONGLONG deadline) {
    if (!OpenWhenFree(deadline)) {
        return false;
    }
    bool read = false;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
            text.assign(units, wcsnlen(units, GlobalSize(data) / sizeof(wchar_t)));
            GlobalUnlock(data);
            read = true;
        }
    }
    CloseClipboard();
    return read;
}

bool WriteUtf8(const wchar_t* path, const std::wstring& text) {
    const int length = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), size, nullptr, nullptr);
    FILE* file = _wfopen(path, L"wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(utf8.data(), 1, utf8.size(), file) == utf8.size();
    return std::fclose(file) == 0 && written;
}

bool ReadUtf8(const wchar_t* path, std::wstring& text) {
    FILE* file = _wfopen(path, L"rb");
    if (file == nullptr) {
        return false;
    }
    std::string utf8;
    char block[1 << 16];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) {
        utf8.append(block, got);
    }
    std::fclose(file);
    const int length = static_cast<int>(utf8.size());
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    text.assign(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, text.data(), units);
    return true;
}

int Wait(const wchar_t* path, std::size_t expected_units) {
    const ULONGLONG deadline = GetTickCount64() + kGiveUpMilliseconds;
    DWORD seen = GetClipboardSequenceNumber();
    std::puts("ready");
    std::fflush(stdout);
    std::wstring text;
    // Other changes may come first: wine reflects what X programs copy.
    while (GetTickCount64() < deadline) {
        if (GetClipboardSequenceNumber() == seen) {
            Sleep(kPollMilliseconds);
            continue;
        }
        seen = GetClipboardSequenceNumber();
        if (ReadClipboardText(text, deadline) && text.size() == expected_units) {
            std::puts("copied");
            std::fflush(stdout);
            if (!WriteUtf8(path, text)) {
                std::puts("not written");
                return 1;
            }
            return 0;
        }
    }
    std::puts("no text of that length");
    return 1;
}

int Put(const wchar_t* path) {
    std::wstring text;
    if (!ReadUtf8(path, text)) {
        std::puts("not read");
        return 1;
    }
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    HWND owner =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (memory == nullptr || owner == nullptr ||
        !OpenWhenFree(GetTickCount64() + kGiveUpMilliseconds, owner)) {
        std::puts("no clipboard");
        return 1;
    }
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    EmptyClipboard();
    const bool placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    std::puts(placed ? "put" : "not put");
    std::fflush(stdout);
    // Ends as a program does, when told to: wine takes a killed owner's clipboard badly.
    std::getchar();
    return placed ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 4 && std::wcscmp(argv[1], L"wait") == 0) {
        return Wait(argv[2], std::wcstoull(argv[3], nullptr, 10));
    }
    if (argc == 3 && std::wcscmp(argv[1], L"put") == 0) {
        return Put(argv[2]);
    }
    std::fputs("usage: clipboard_tool.exe wait FILE UTF16-LENGTH | put FILE\n", stderr);
    return 2;
}
