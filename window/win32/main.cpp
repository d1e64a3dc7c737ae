// quernel.exe: the program's window on Windows.
#include <windows.h>
// After windows.h, which they build on.
#include <commctrl.h>
#include <objbase.h>

#include "Scintilla.h"
#include "window/win32/form1_window.h"

// Sets up the common controls, COM for the thread, and Scintilla's window classes before the
// window is created.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // for the screen readers' properties
    Scintilla_RegisterClasses(instance);

    quernel::win32::Form1Window form1;
    form1.Create(instance, show);
    MSG message{};
    // GetMessageW returns 0 for WM_QUIT and -1 on failure, so either ends the loop; WM_QUIT's
    // wParam becomes the exit status.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // PreTranslate sees each message first, then the dialog keys. Only a message that neither
        // takes is translated and dispatched.
        if (!form1.PreTranslate(message) && !IsDialogMessageW(form1.Handle(), &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Runs after every message, whether or not it was dispatched.
        form1.ReportFailedEdits();
    }
    CoUninitialize();
    return static_cast<int>(message.wParam);
}
