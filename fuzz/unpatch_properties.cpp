/*
 * Checks, for one fuzz input in one mode, that the engine converts as the reference conversion
 * does and that its result keeps the shapes the mode promises. CheckUnpatch first compares the two
 * outcomes, then runs Unpatch again. An output goes to CheckOutput, which tests line shapes, the
 * pass-through of ordinary Plain Text lists, the run summary's count and the warnings. A failure
 * has its line and message tested, and CheckFailureAids reads the list again for the failing place
 * and the hint. A broken property prints its name and detail to stderr and aborts, which the
 * fuzzing engine records as a crash.
 */
#include "fuzz/unpatch_properties.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/diagnosis/failing_place.h"
#include "engine/diagnosis/failure_hint.h"
#include "engine/diagnosis/run_summary.h"
#include "engine/diagnosis/unusual_lines.h"
#include "engine/rules/char_slicing.h"
#include "tests/support/reference_conversion.h"

namespace quernel::fuzz {
namespace {

// The detail is printed with a length because a string_view need not end in a null byte.
[[noreturn]] void Violated(const char* property, std::string_view detail) {
    std::fprintf(stderr, "property violated: %s\n  %.*s\n", property,
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

void Expect(bool holds, const char* property, std::string_view detail = {}) {
    if (!holds) {
        Violated(property, detail);
    }
}

// Empty text gives no lines; otherwise n separators give n + 1 pieces, so "a\r\nb\r\n" gives "a",
// "b" and a last empty piece. A lone CR or LF stays inside its line. The pieces are views into
// text, which lets callers find a line's offset from its data pointer.
std::vector<std::string_view> SplitAtCrLf(std::string_view text) {
    std::vector<std::string_view> lines;
    if (text.empty()) {
        return lines;
    }
    std::size_t start = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos;
         at = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, at - start));
        start = at + 2;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Empty text and lower-case digits are both rejected.
bool IsUpperHex(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789ABCDEF") == std::string_view::npos;
}

// An empty line starts with none of them.
bool StartsWithAnyOf(std::string_view line, std::string_view firsts) {
    return !line.empty() && firsts.find(line.front()) != std::string_view::npos;
}

// Two characters of type prefix, six upper-case address digits, a blank, a value.
bool IsPlainTextExpansionLine(std::string_view line) {
    // The rest must be longer than 7 bytes: six digits, the blank at index 6 and at least one byte
    // of value.
    const std::string_view rest = line.substr(LeftChars(line, 2).size());
    return rest.size() > 7 && IsUpperHex(rest.substr(0, 6)) && rest[6] == ' ';
}

// name, a blank, an index from 1 to 4095, a bar, eight upper-case address digits, a blank, a
// value without a bar, and a tail that begins with a bar.
bool IsTarrowLine(std::string_view line) {
    const std::size_t bar = line.find('|');
    if (bar == std::string_view::npos) {
        return false;
    }
    const std::string_view head = line.substr(0, bar);
    // The index follows the last blank before the first bar, so a name may itself hold blanks.
    const std::size_t blank = head.rfind(' ');
    if (blank == std::string_view::npos) {
        return false;
    }
    const std::string_view index = head.substr(blank + 1);
    // The index must be 1 to 4095 without a leading zero; the limit of four digits also keeps stoi
    // from overflowing. For "E 3|20100004 0012|" the index is "3" and the code part "20100004
    // 0012|" has hex digits, a blank at index 8 and a closing bar.
    if (index.empty() || index.size() > 4 || index.front() == '0' ||
        index.find_first_not_of("0123456789") != std::string_view::npos ||
        std::stoi(std::string(index)) > 4095) {
        return false;
    }
    const std::string_view code = line.substr(bar + 1);
    return code.size() > 9 && IsUpperHex(code.substr(0, 8)) && code[8] == ' ' &&
           code.find('|', 9) != std::string_view::npos;
}

// Each warning marks characters of its own line, in the order of the lines, one sentence each.
void CheckWarnings(UnpatchMode mode, std::string_view input,
                   const std::vector<std::string_view>& lines) {
    const UnusualLines unusual = FindUnusualLines(mode, input);
    LineNumber previous = 0;
    for (const Warning& warning : unusual.warnings) {
        // Lines may repeat but never go back, and none lies past the input's last line.
        Expect(warning.line >= previous && warning.line <= static_cast<LineNumber>(lines.size()),
               "warnings name lines of the input in order", warning.message);
        const std::string_view line = lines[static_cast<std::size_t>(warning.line - 1)];
        // The line is a view into input, so the pointer difference is its byte offset; the marked
        // range is half-open, non-empty and excludes the line's CR LF.
        const auto line_start = static_cast<std::size_t>(line.data() - input.data());
        Expect(line_start <= warning.first_byte && warning.first_byte < warning.end_byte &&
                   warning.end_byte <= line_start + line.size(),
               "a warning marks characters of its line", warning.message);
        Expect(1 <= warning.first_column && warning.first_column <= warning.last_column,
               "a warning's columns count from 1", warning.message);
        Expect(warning.message.ends_with('.') &&
                   warning.message.find_first_of("\r\n") == std::string::npos,
               "a warning is one sentence on one line", warning.message);
        previous = warning.line;
    }
    // At most kMostWarnings are listed, and a non-zero count of further warnings is allowed only
    // when the list is full.
    Expect(unusual.warnings.size() <= kMostWarnings &&
               (unusual.more == 0 || unusual.warnings.size() == kMostWarnings),
           "warnings are capped, the rest counted", UnusualLinesSummary(unusual));
}

void CheckOutput(UnpatchMode mode, std::string_view input, const std::string& output) {
    Expect(output.empty() || output.ends_with("\r\n"), "a non-empty output ends with CR LF",
           output);
    // A non-empty output ends with CR LF, so its last piece is empty and is dropped, leaving just
    // the written lines.
    std::vector<std::string_view> lines = SplitAtCrLf(output);
    if (!lines.empty()) {
        lines.pop_back();  // what follows the closing CR LF
    }
    for (const std::string_view line : lines) {
        if (mode == UnpatchMode::TarrowFormat) {
            Expect(IsTarrowLine(line), "every Tarrow output line is a numbered one-code entry",
                   line);
        } else {
            // Plain Text lines starting with 5, 8 or 3 must have the expansion shape; any other
            // line counts as copied and has no shape to keep.
            Expect(!StartsWithAnyOf(line, "583") || IsPlainTextExpansionLine(line),
                   "a Plain Text output line is a copied line or a code of an expansion", line);
        }
    }
    // Ordinary lines are copied as they stand.
    const std::vector<std::string_view> inputLines = SplitAtCrLf(input);
    // Only Plain Text lists qualify, and one line starting with 5, 8 or 3 disqualifies the list.
    // For "ab\r\ncd" the output must be "ab\r\ncd\r\n"; empty input must give empty output.
    bool allOrdinary = mode == UnpatchMode::PlainText;
    for (const std::string_view line : inputLines) {
        allOrdinary = allOrdinary && !StartsWithAnyOf(line, "583");
    }
    if (allOrdinary) {
        Expect(output == (input.empty() ? std::string() : std::string(input) + "\r\n"),
               "a list of ordinary Plain Text lines comes back unchanged", output);
    }
    const RunSummary summary = SummarizeRun(mode, input);
    Expect(summary.lines_written + summary.lines_copied == static_cast<std::int64_t>(lines.size()),
           "the summary counts the lines the run wrote", SummaryLine(summary));
    // Warnings are checked only for lists that converted.
    CheckWarnings(mode, input, inputLines);
}

// The place and the hint are found by reading the list again; that must not fail in its turn.
void CheckFailureAids(UnpatchMode mode, std::string_view input, const UnpatchFailure& failure) {
    try {
        const FailingPlace place = FindFailingPlace(mode, input, failure);
        // The selected lines start at the failure's line, the centred range lies inside them and
        // the bytes lie inside the input.
        Expect(place.selected.first_line == failure.line(),
               "the selection begins at the failure's line", failure.what());
        Expect(place.selected.first_line <= place.centred.first_line &&
                   place.centred.last_line <= place.selected.last_line,
               "the centred line is one of the selected", failure.what());
        Expect(place.selected.first_byte <= place.selected.end_byte &&
                   place.selected.end_byte <= input.size(),
               "the selection lies within the input", failure.what());
        const std::string hint = FailureHint(mode, input, failure);
        Expect(hint.find_first_of("\r\n") == std::string::npos, "a hint is one line", hint);
    } catch (const UnpatchFailure& again) {
        Violated("reading a failed list again does not fail", again.what());
    }
}

}  // namespace

// Exceptions other than UnpatchFailure are not caught and so end the run.
void CheckUnpatch(UnpatchMode mode, const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const reference::Outcome expected = reference::ReferenceOutcome(mode, input);
    Expect(reference::EngineOutcome(mode, input) == expected,
           "the engine converts as the reference conversion does", reference::Describe(expected));
    try {
        CheckOutput(mode, input, Unpatch(mode, input));
    } catch (const UnpatchFailure& failure) {
        // Lines are counted by CR LF, so an empty input has no lines and any failure on it breaks
        // the property.
        const auto input_lines = static_cast<LineNumber>(SplitAtCrLf(input).size());
        Expect(failure.line() >= 1 && failure.line() <= input_lines,
               "a failure names a line of the input", failure.what());
        Expect(std::string_view(failure.what())
                   .starts_with("line " + std::to_string(failure.line()) + ": "),
               "a failure's message begins with its line", failure.what());
        CheckFailureAids(mode, input, failure);
    }
}

}  // namespace quernel::fuzz
