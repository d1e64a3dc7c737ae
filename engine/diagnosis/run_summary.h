#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/unpatch.h"

namespace quernel {

// What a successful run did with the lines of its list, counted by the rules the converters
// follow. Plain Text fills the counts of copied and left-out lines and of lines that hold a bar;
// Tarrow Format the count of lines without a bar.
struct RunSummary {
    UnpatchMode mode = UnpatchMode::PlainText;
    std::int64_t list_lines = 0;
    std::int64_t repeater_codes = 0;  // repeater codes expanded: in Tarrow Format, the entries
    std::int64_t lines_written = 0;   // lines the expansions wrote
    std::int64_t lines_copied = 0;    // lines copied as they stand
    // Target codes that do not begin with 8 or 3, and so are copied as well as expanded.
    std::int64_t targets_copied = 0;
    // Lines that begin with 8 or 3 and are no repeater code's target code.
    std::int64_t lines_left_out = 0;
    std::int64_t lines_without_bar = 0;  // empty lines aside
    std::int64_t lines_with_bar = 0;
};

// Counts what the run of mode over text did. Meant for a text whose run succeeded; it never
// throws, and it does not build the output, so it costs a small part of the run.
RunSummary SummarizeRun(UnpatchMode mode, std::string_view text);

// The summary as one line for the user, e.g. "4,095 lines from 1 repeater code; 3 lines
// beginning with 8 or 3 left out". When nothing was expanded and the list looks like one of the
// other format, it asks whether it is.
std::string SummaryLine(const RunSummary& summary);

// The question SummaryLine asks when nothing was expanded and the list looks like one of the
// other format, e.g. "No line holds a bar: is this a Plain Text list?"; empty otherwise.
std::string FormatQuestion(const RunSummary& summary);

}  // namespace quernel
