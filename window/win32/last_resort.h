#pragma once

#include <exception>
#include <string_view>

namespace quernel::win32 {

// The last-resort report: an exception that would leave a window procedure (out of memory, a bug)
// is shown in a message, and then the program ends with a non-zero status. An exception never
// passes through the system's code, which cannot unwind it.
[[noreturn]] void ReportAndEnd(std::string_view what);

// Runs a window procedure's work, reporting any exception.
template <typename Work>
auto Guarded(Work&& work) noexcept -> decltype(work()) {
    try {
        return work();
    } catch (const std::exception& failure) {
        ReportAndEnd(failure.what());
    } catch (...) {
        ReportAndEnd("an exception of unknown type");
    }
}

}  // namespace quernel::win32
