#include "web/unpatch_interface.h"

#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "cli/crlf_to_lf.h"
#include "engine/unpatch.h"
#include "web/box_text.h"

namespace {

// The output of the last call that converted.
std::string last_output;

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
    // The page takes the output out before its next call; giving the memory back first lets
    // this call's input and output use it.
    last_output = std::string{};
    if (mode != 0 && mode != 1) {
        return kQuernelNoSuchMode;
    }
    const quernel::UnpatchMode unpatch_mode =
        mode == 0 ? quernel::UnpatchMode::TarrowFormat : quernel::UnpatchMode::PlainText;
    try {
        const std::string_view input(text, length);
        if (box_lines == 0) {
            last_output = quernel::Unpatch(unpatch_mode, input);
        } else {
            last_output = quernel::Unpatch(unpatch_mode, quernel::web::CodeListOfBoxText(input));
            quernel::cli::DropCrOfEachCrLf(last_output, [](std::size_t) {});
        }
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
