/*
 * Counts what a run did with a list's lines without building its output, then words the counts for
 * the user. SummarizeRun hands the text to CountPlainText or CountTarrowFormat by mode; both walk
 * it once with ScanLines, where a new line starts only after "\r\n", and fill one RunSummary. A
 * repeater code's lines come from SimpleCount's quick read, with ReadCount deciding the rest.
 * SummaryLine gives FormatQuestion's question when there is one, and otherwise the mode's own
 * sentence.
 */
#include "engine/diagnosis/run_summary.h"

#include "engine/diagnosis/list_scan.h"
#include "engine/diagnosis/plain_words.h"
#include "engine/rules/hex_fields.h"
#include "engine/rules/repeater_fields.h"

namespace quernel {
namespace {

// The start of a code at from, long enough for its Count: characters 4 to 6, each up to four
// bytes long. It ends early at the end of its line, and at a bar when stop_at_bar.
std::string_view CodeStart(std::string_view text, std::size_t from, bool stop_at_bar) {
    // Eight characters of up to four bytes each, so the sixth character, where the count field
    // ends, is always inside when the line reaches it.
    constexpr std::size_t kEnough = 8 * 4;
    std::string_view code = text.substr(from, kEnough);
    code = code.substr(0, code.find("\r\n"));
    return stop_at_bar ? code.substr(0, code.find('|')) : code;
}

// The count field of a code whose first six characters are single bytes, read the way
// ReadHexField reads it (digits with blanks around them); -1 for anything else, which the
// engine's own reading then decides. Lists hold up to millions of repeater codes, and this is
// the common case.
int SimpleCount(std::string_view code) {
    constexpr std::size_t kFieldEnd = 6;
    if (code.size() < kFieldEnd) {
        return -1;
    }
    for (std::size_t i = 0; i < kFieldEnd; ++i) {
        if (static_cast<unsigned char>(code[i]) >= 0x80) {
            return -1;
        }
    }
    // The count field is bytes 3 to 5, which are also characters 4 to 6 since the first six bytes
    // are ASCII: " 1 " gives 1 and "00A" gives 10, while "1 2" stops short of byte 6 and gives -1.
    std::size_t at = 3;
    while (at < kFieldEnd && code[at] == ' ') {
        ++at;
    }
    int count = 0;
    int digits = 0;
    for (; at < kFieldEnd && HexDigitValue(code[at]) >= 0; ++at, ++digits) {
        count = count * 16 + HexDigitValue(code[at]);
    }
    while (at < kFieldEnd && code[at] == ' ') {
        ++at;
    }
    // Blanks alone have no digit and give -1; with at most three hex digits the count stays within
    // 4095.
    return at == kFieldEnd && digits > 0 ? count : -1;
}

// The lines a repeater code's expansion writes: its Count, and one line for a Count of 0.
std::int64_t LinesWritten(std::string_view repeater_code) {
    std::int32_t count = SimpleCount(repeater_code);
    if (count < 0) {
        try {
            count = ReadCount(CutRepeaterText(repeater_code), {});
        } catch (const UnpatchFailure&) {
            return 0;  // only a failed run reads such a count
        }
    }
    return count > 1 ? count : 1;
}

void CountPlainText(std::string_view text, RunSummary& summary) {
    bool after_repeater = false;
    bool bar_in_line = false;
    ScanLines(
        text,
        [&](std::size_t start) {
            // ScanLines calls this before any bar of the same line, so resetting bar_in_line here
            // keeps lines_with_bar at one per line.
            ++summary.list_lines;
            bar_in_line = false;
            // The empty last line after a final "\r\n" reads as '\0' and so falls to the copied
            // branch.
            const char first = start < text.size() ? text[start] : '\0';
            if (first == '5') {
                ++summary.repeater_codes;
                summary.lines_written += LinesWritten(CodeStart(text, start, false));
            } else if (first == '8' || first == '3') {
                // The line right after a repeater code is its target: beginning with 8 or 3 it is
                // neither left out nor copied; any other is copied and also counted in
                // targets_copied.
                summary.lines_left_out += after_repeater ? 0 : 1;
            } else {
                ++summary.lines_copied;
                summary.targets_copied += after_repeater ? 1 : 0;
            }
            after_repeater = first == '5';
        },
        [&](std::size_t) {
            summary.lines_with_bar += bar_in_line ? 0 : 1;
            bar_in_line = true;
        });
}

void CountTarrowFormat(std::string_view text, RunSummary& summary) {
    bool bar_in_line = false;
    std::size_t line_start = 0;
    // An empty line leaves nothing out that anyone would miss.
    const auto end_line = [&](std::size_t line_end) {
        if (!bar_in_line && line_end > line_start) {
            ++summary.lines_without_bar;
        }
    };
    ScanLines(
        text,
        [&](std::size_t start) {
            if (summary.list_lines > 0) {
                // A line start ends the line before it, two bytes back at its "\r\n"; the first
                // line has none before it.
                end_line(start - 2);
            }
            ++summary.list_lines;
            line_start = start;
            bar_in_line = false;
        },
        [&](std::size_t bar) {
            // Only the first bar of a line makes an entry; its code runs from just after that bar
            // to the next bar or the line's end.
            if (!bar_in_line) {
                bar_in_line = true;
                ++summary.lines_with_bar;
                ++summary.repeater_codes;
                summary.lines_written += LinesWritten(CodeStart(text, bar + 1, true));
            }
        });
    // The last line has no following start to end it; an empty text makes no call at all and so is
    // skipped here.
    if (summary.list_lines > 0) {
        end_line(text.size());
    }
}

std::string Counted(std::int64_t number, std::string_view one, std::string_view many) {
    return GroupedNumber(number) + " " + std::string(number == 1 ? one : many);
}

std::string PlainTextLine(const RunSummary& summary) {
    std::string line;
    // A repeater code with count FFF reads "4,095 lines from 1 repeater code".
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
    // Every line with a bar is an entry here, so this holds only when every line is empty.
    if (summary.repeater_codes == 0 && summary.lines_without_bar == 0) {
        return "The list holds only empty lines.";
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
    if (mode == UnpatchMode::PlainText) {
        CountPlainText(text, summary);
    } else {
        CountTarrowFormat(text, summary);
    }
    return summary;
}

std::string FormatQuestion(const RunSummary& summary) {
    if (summary.repeater_codes > 0 || summary.list_lines == 0) {
        return {};
    }
    if (summary.mode == UnpatchMode::PlainText) {
        // A Plain Text list with bars is questioned only when it has no left-out lines or no
        // copied lines.
        if (summary.lines_with_bar > 0 &&
            (summary.lines_left_out == 0 || summary.lines_copied == 0)) {
            return "No repeater code, and " +
                   Counted(summary.lines_with_bar, "line holds", "lines hold") +
                   " a bar: is this a Tarrow Format list?";
        }
        return {};
    }
    // No entry means no bar anywhere, so any non-empty line makes the list look like Plain Text.
    return summary.lines_without_bar > 0 ? "No line holds a bar: is this a Plain Text list?"
                                         : std::string();
}

std::string SummaryLine(const RunSummary& summary) {
    // Checked first: FormatQuestion gives nothing for an empty list, which would otherwise read
    // "Nothing written".
    if (summary.list_lines == 0) {
        return "The list is empty.";
    }
    if (std::string question = FormatQuestion(summary); !question.empty()) {
        return question;
    }
    return summary.mode == UnpatchMode::PlainText ? PlainTextLine(summary)
                                                  : TarrowFormatLine(summary);
}

}  // namespace quernel
