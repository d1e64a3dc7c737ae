#include "window/win32/last_resort.h"

#include <windows.h>

#include <string>

#include "window/core/form1_design.h"
#include "window/core/text_lines.h"
#include "window/win32/wide_text.h"

namespace quernel::win32 {

void ReportAndEnd(std::string_view what) {
    static bool reporting = false;
    if (!reporting) {  // a failure while the message is up ends the program at once
        reporting = true;
        const std::string message =
            "Quernel met an error it cannot recover from and has to close:\n\n" + std::string(what);
        MessageBoxW(nullptr, Wide(Utf16Of(message)), Wide(Utf16Of(kForm1Caption)),
                    MB_OK | MB_ICONERROR | MB_TASKMODAL);
    }
    // What failed may have left anything half done; the program keeps no data, so it ends here.
    ExitProcess(1);
}

}  // namespace quernel::win32
