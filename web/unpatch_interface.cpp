#include "web/unpatch_interface.h"

#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "engine/output_text.h"
#include "engine/unpatch.h"
#include "text/line_index.h"
#include "web/box_text.h"

namespace {

// The line index counts in 32 bits.
static_assert(quernel::kMaxOutputBytes <= std::numeric_limits<std::uint32_t>::max());

// The output of the last call that converted, and its lines when it was made for a box.
std::string last_output;
quernel::text::LineIndex last_output_lines;

// The failure of the last call, if it failed.
struct LastFailure {
    quernel::LineNumber line = 0;
    std::string kind;
    std::string message;
};

LastFailure last_failure;

}  // namespace

extern "C" {

int QuernelUnpatch(int mode, const char* text, std::size_t length, int box_lines) {
    last_failure = LastFailure{};
    if (mode != 0 && mode != 1) {
        return kQuernelNoSuchMode;
    }
    const quernel::UnpatchMode unpatch_mode =
        mode == 0 ? quernel::UnpatchMode::TarrowFormat : quernel::UnpatchMode::PlainText;
    try {
        const std::string_view input(text, length);
        std::string output;
        quernel::text::LineIndex output_lines;
        if (box_lines == 0) {
            output = quernel::Unpatch(unpatch_mode, input);
        } else {
            output = quernel::Unpatch(unpatch_mode, quernel::web::CodeListOfBoxText(input));
            output_lines = quernel::text::EndLinesWithLf(output);
        }
        last_output = std::move(output);
        last_output_lines = std::move(output_lines);
        return kQuernelConverted;
    } catch (const quernel::UnpatchFailure& failure) {
        last_failure.line = failure.line();
        last_failure.kind = quernel::FailureKindName(failure.kind());
        last_failure.message = failure.what();
        return kQuernelFailed;
    } catch (const std::bad_alloc&) {
        return kQuernelOutOfMemory;
    }
}

const char* QuernelOutputData() {
    return last_output.data();
}

std::size_t QuernelOutputSize() {
    return last_output.size();
}

std::size_t QuernelOutputLineCount() {
    return last_output_lines.count;
}

std::size_t QuernelOutputLongestLine() {
    return last_output_lines.longest;
}

std::size_t QuernelOutputLineStart(std::size_t line) {
    return quernel::text::LineStart(last_output_lines, last_output, line);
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
}
