#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/unpatch.h"
#include "engine/unpatch_failure.h"

namespace quernel {

// What makes a line that converted look unusual.
enum class WarningKind {
    // A repeater code or a target code not written as eight hexadecimal digits, one blank and
    // four hexadecimal digits (blanks after them allowed).
    CodeShape,
    // A Tarrow entry whose target code does not start at character 18 of its codes, or whose
    // first code does not begin with 5.
    EntryLayout,
    // An expansion whose value grows past the width it was typed with (FFFF for four digits) or
    // below 0.
    ValuePastWidth,
    // A Tarrow expansion whose address carries into the target code's type digits.
    AddressIntoType,
    // A target code that begins with 5, the mark of a repeater code.
    TargetIsRepeater,
};

// One unusual line of a list whose run succeeded.
struct Warning {
    WarningKind kind = WarningKind::CodeShape;
    LineNumber line = 0;            // 1-based
    std::int64_t first_column = 0;  // 1-based character columns of the characters at fault
    std::int64_t last_column = 0;   // inclusive
    std::size_t first_byte = 0;     // the same characters as byte offsets into the text
    std::size_t end_byte = 0;       // just past the last of them
    std::string message;            // one sentence in plain words
    // ValuePastWidth only: the value of the first line written past the width, and the value a
    // device that writes the typed width takes, e.g. "10098" and "0098".
    std::string written_value;
    std::string wrapped_value;
};

inline constexpr std::size_t kMostWarnings = 100;

struct UnusualLines {
    std::vector<Warning> warnings;  // in the order of their lines, at most the cap asked for
    std::int64_t more = 0;          // warnings left out beyond the cap: "and N more"
    std::int64_t lines = 0;         // lines with at least one warning, those left out included
};

// The lines of a list that converted but look unusual. Meant for a text whose run in mode
// succeeded; it reads the list again and never changes what the run wrote.
UnusualLines FindUnusualLines(UnpatchMode mode, std::string_view text,
                              std::size_t most = kMostWarnings);

// "1 line looks unusual", "3 lines look unusual"; empty when none does.
std::string UnusualLinesSummary(const UnusualLines& unusual);

// The run's output with every value that a ValuePastWidth expansion writes after its first line
// wrapped to the width it was typed with (four digits typed: the low four digits), as a device
// that writes that width does. Throws UnpatchFailure as Unpatch does.
std::string UnpatchWrappingValues(UnpatchMode mode, std::string_view text);

}  // namespace quernel
