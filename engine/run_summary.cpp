/*
 * Counts what converting a list would do, without converting it, and phrases those counts as one
 * summary line. SummarizeRun splits the text into lines and hands them to the counter for its
 * mode; each counter only adds to the RunSummary fields. SummaryLine reads the fields back, giving
 * the empty-list message first and otherwise the line of the summary's own mode.
 */
#include "engine/run_summary.h"

#include <cstring>

#include "engine/code_lines.h"
#include "engine/repeater_fields.h"

namespace quernel {
namespace {

// An empty view may carry a null pointer, which memchr must not receive, so emptiness is tested
// first.
bool HoldsBar(std::string_view line) {
    return !line.empty() && std::memchr(line.data(), '|', line.size()) != nullptr;
}

// The lines a repeater code's expansion writes: its Count, and one line for a Count of 0.
std::int64_t LinesWritten(std::string_view repeater_code) {
    // A count of 0 or 1 gives one line and 00A gives ten; a default FieldSite is enough because
    // the failure is caught here.
    try {
        const std::int32_t count = ReadCount(CutRepeaterText(repeater_code), {});
        return count > 1 ? count : 1;
    } catch (const UnpatchFailure&) {
        return 0;  // only a failed run reads such a count
    }
}

void CountPlainText(const CodeLines& lines, RunSummary& summary) {
    bool after_repeater = false;
    for (const std::string_view line : lines) {
        ++summary.list_lines;
        if (HoldsBar(line)) {
            ++summary.lines_with_bar;
        }
        // An empty line has no first character, so it falls to the copied branch.
        const char first = line.empty() ? '\0' : line.front();
        if (first == '5') {
            ++summary.repeater_codes;
            summary.lines_written += LinesWritten(line);
        } else if (first == '8' || first == '3') {
            // An 8 or 3 line right after a repeater code is that code's target, which the
            // expansion replaces, so it is not counted as left out.
            if (!after_repeater) {
                ++summary.lines_left_out;
            }
        } else {
            ++summary.lines_copied;
            // Any other line right after a repeater code is its target, copied as it is.
            if (after_repeater) {
                ++summary.targets_copied;
            }
        }
        // Only the line directly after a 5 line is treated as its target.
        after_repeater = first == '5';
    }
}

void CountTarrowFormat(const CodeLines& lines, RunSummary& summary) {
    for (const std::string_view line : lines) {
        ++summary.list_lines;
        const auto* bar = static_cast<const char*>(
            line.empty() ? nullptr : std::memchr(line.data(), '|', line.size()));
        if (bar == nullptr) {
            // An empty line leaves nothing out that anyone would miss.
            summary.lines_without_bar += line.empty() ? 0 : 1;
            continue;
        }
        ++summary.lines_with_bar;
        ++summary.repeater_codes;
        // The codes run from after the first bar up to the next bar, or to the line's end when
        // there is none.
        const std::string_view rest = line.substr(static_cast<std::size_t>(bar - line.data()) + 1);
        summary.lines_written += LinesWritten(rest.substr(0, rest.find('|')));
    }
}

// 4095 as "4,095".
std::string Grouped(std::int64_t number) {
    std::string digits = std::to_string(number);
    // Commas go in from the right every three digits: 1234567 takes one at 4, giving 1234,567,
    // then one at 1, giving 1,234,567.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    }
    return digits;
}

std::string Counted(std::int64_t number, std::string_view one, std::string_view many) {
    // Only exactly 1 takes the singular, so 0 reads as plural.
    return Grouped(number) + " " + std::string(number == 1 ? one : many);
}

std::string PlainTextLine(const RunSummary& summary) {
    // With no repeater code but some bars, and either nothing left out or nothing copied, the
    // counts give way to this question about the mode.
    if (summary.repeater_codes == 0 && summary.lines_with_bar > 0 &&
        (summary.lines_left_out == 0 || summary.lines_copied == 0)) {
        return "No repeater code, and " +
               Counted(summary.lines_with_bar, "line holds", "lines hold") +
               " a bar: is this a Tarrow Format list?";
    }
    std::string line;
    // For example, 2 repeater codes writing 12 lines plus 3 copied lines give "12 lines from 2
    // repeater codes, 3 lines copied".
    if (summary.repeater_codes > 0) {
        line = Counted(summary.lines_written, "line", "lines") + " from " +
               Counted(summary.repeater_codes, "repeater code", "repeater codes");
    }
    if (summary.lines_copied > 0) {
        line += line.empty() ? "" : ", ";
        line += Counted(summary.lines_copied, "line", "lines") + " copied";
    }
    if (line.empty()) {
        line = "Nothing written";
    }
    if (summary.lines_left_out > 0) {
        line += "; " + Counted(summary.lines_left_out, "line", "lines") +
                " beginning with 8 or 3 left out";
    }
    if (summary.targets_copied > 0) {
        line += "; " + Counted(summary.targets_copied, "repeated code", "repeated codes") +
                " not beginning with 8 or 3 also copied";
    }
    return line;
}

std::string TarrowFormatLine(const RunSummary& summary) {
    // Lines were counted, yet none held a bar and none was non-empty, so every line was empty.
    if (summary.repeater_codes == 0 && summary.lines_without_bar == 0) {
        return "The list holds only empty lines.";
    }
    if (summary.repeater_codes == 0) {
        return "No line holds a bar: is this a Plain Text list?";
    }
    std::string line = Counted(summary.lines_written, "line", "lines") + " from " +
                       Counted(summary.repeater_codes, "entry", "entries");
    if (summary.lines_without_bar > 0) {
        line +=
            "; " + Counted(summary.lines_without_bar, "line", "lines") + " without a bar left out";
    }
    return line;
}

}  // namespace

RunSummary SummarizeRun(UnpatchMode mode, std::string_view text) {
    RunSummary summary;
    summary.mode = mode;
    const CodeLines lines = SplitCodeLines(text);
    if (mode == UnpatchMode::PlainText) {
        CountPlainText(lines, summary);
    } else {
        CountTarrowFormat(lines, summary);
    }
    return summary;
}

std::string SummaryLine(const RunSummary& summary) {
    // This is tested before the mode, so neither mode's line is built for an empty list.
    if (summary.list_lines == 0) {
        return "The list is empty.";
    }
    return summary.mode == UnpatchMode::PlainText ? PlainTextLine(summary)
                                                  : TarrowFormatLine(summary);
}

}  // namespace quernel
