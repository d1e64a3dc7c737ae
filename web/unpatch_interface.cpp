#include "web/unpatch_interface.h"

#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/diagnosis/failing_place.h"
#include "engine/diagnosis/failure_hint.h"
#include "engine/diagnosis/run_summary.h"
#include "engine/diagnosis/unusual_lines.h"
#include "engine/unpatch.h"
#include "text/crlf_to_lf.h"
#include "web/box_text.h"

namespace {

// The output of the last call that converted, and what that conversion did.
std::string last_output;
std::string last_summary;
quernel::UnusualLines last_unusual;
std::string last_unusual_line;

// With LF line breaks, the offset just past every line_end_interval-th LF of the output, in order.
std::vector<std::uint32_t> last_line_ends;

// The failure of the last call, if it failed.
struct LastFailure {
    quernel::LineNumber line = 0;
    std::string kind;
    std::string message;
    std::string hint;
    quernel::FailingPlace place;
};

LastFailure last_failure;

// Runs the engine over code_list, lines separated by CR LF, and keeps what the page shows of the
// run: the output and its summary, or the failure with its hint and place. Line numbers are the
// same in a box's text and in its code list, where only each line break is longer.
int Convert(quernel::UnpatchMode mode, std::string_view code_list) {
    try {
        last_output = quernel::Unpatch(mode, code_list);
    } catch (const quernel::UnpatchFailure& failure) {
        last_failure.line = failure.line();
        last_failure.kind = quernel::FailureKindName(failure.kind());
        last_failure.message = failure.what();
        last_failure.hint = quernel::FailureHint(mode, code_list, failure);
        last_failure.place = quernel::FindFailingPlace(mode, code_list, failure);
        return kQuernelFailed;
    }
    last_summary = quernel::SummaryLine(quernel::SummarizeRun(mode, code_list));
    last_unusual = quernel::FindUnusualLines(mode, code_list);
    last_unusual_line = quernel::UnusualLinesSummary(last_unusual);
    return kQuernelConverted;
}

}  // namespace

extern "C" {

int QuernelUnpatch(int mode, const char* text, std::size_t length, int box_lines,
                   std::size_t line_end_interval) {
    last_failure = LastFailure{};
    // The page takes the output out before its next call; giving the memory back first lets
    // this call's input and output use it.
    last_output = std::string{};
    last_summary = std::string{};
    last_unusual = quernel::UnusualLines{};
    last_unusual_line = std::string{};
    last_line_ends = std::vector<std::uint32_t>{};
    if (mode != 0 && mode != 1) {
        return kQuernelNoSuchMode;
    }
    const quernel::UnpatchMode unpatch_mode =
        mode == 0 ? quernel::UnpatchMode::TarrowFormat : quernel::UnpatchMode::PlainText;
    try {
        const std::string_view input(text, length);
        if (box_lines == 0) {
            return Convert(unpatch_mode, input);
        }
        int outcome = kQuernelFailed;
        {
            const std::string code_list = quernel::web::CodeListOfBoxText(input);
            outcome = Convert(unpatch_mode, code_list);
        }
        std::size_t lines_to_next_end = line_end_interval;
        quernel::text::DropCrOfEachCrLf(last_output, [&](std::size_t line_end) {
            if (line_end_interval > 0 && --lines_to_next_end == 0) {
                // The module's memory ends at 2 GiB, so every offset in it fits.
                last_line_ends.push_back(static_cast<std::uint32_t>(line_end));
                lines_to_next_end = line_end_interval;
            }
        });
        return outcome;
    } catch (const std::bad_alloc&) {
        last_failure = LastFailure{};
        last_output = std::string{};
        last_line_ends = std::vector<std::uint32_t>{};
        return kQuernelOutOfMemory;
    }
}

const char* QuernelOutputData() {
    return last_output.data();
}

std::size_t QuernelOutputSize() {
    return last_output.size();
}

const std::uint32_t* QuernelOutputLineEndsData() {
    return last_line_ends.data();
}

std::size_t QuernelOutputLineEndsSize() {
    return last_line_ends.size();
}

const char* QuernelSummaryLine() {
    return last_summary.c_str();
}

double QuernelWarningCount() {
    return static_cast<double>(last_unusual.warnings.size());
}

double QuernelWarningsLeftOut() {
    return static_cast<double>(last_unusual.more);
}

double QuernelWarningLine(std::size_t index) {
    return index < last_unusual.warnings.size()
               ? static_cast<double>(last_unusual.warnings[index].line)
               : 0;
}

double QuernelWarningFirstColumn(std::size_t index) {
    return index < last_unusual.warnings.size()
               ? static_cast<double>(last_unusual.warnings[index].first_column)
               : 0;
}

double QuernelWarningLastColumn(std::size_t index) {
    return index < last_unusual.warnings.size()
               ? static_cast<double>(last_unusual.warnings[index].last_column)
               : 0;
}

const char* QuernelWarningMessage(std::size_t index) {
    return index < last_unusual.warnings.size() ? last_unusual.warnings[index].message.c_str()
                                                : "";
}

const char* QuernelUnusualLinesLine() {
    return last_unusual_line.c_str();
}

double QuernelFailureLine() {
    return static_cast<double>(last_failure.line);
}

const char* QuernelFailureKind() {
    return last_failure.kind.c_str();
}

const char* QuernelFailureMessage() {
    return last_failure.message.c_str();
}

const char* QuernelFailureHint() {
    return last_failure.hint.c_str();
}

double QuernelFailureSelectedFirstLine() {
    return static_cast<double>(last_failure.place.selected.first_line);
}

double QuernelFailureSelectedLastLine() {
    return static_cast<double>(last_failure.place.selected.last_line);
}

double QuernelFailureCentredLine() {
    return static_cast<double>(last_failure.place.centred.first_line);
}
}
