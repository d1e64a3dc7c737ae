// quernel-unpatch: the conversion of the window program as a filter for files and scripts.

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "cli/command_line.h"
#include "cli/file_conversion.h"
#include "cli/one_line_message.h"
#include "cli/stream_error.h"
#include "cli/system_streams.h"
#include "cli/whole_stream.h"
#include "engine/unpatch.h"

namespace {

using namespace quernel;
using namespace quernel::cli;

// Process exit statuses: 1 when the conversion fails, 2 when arguments, reading, writing or memory
// fail, and 3 when --strict refuses to write because of warnings.
constexpr int kSuccess = 0;
constexpr int kConversionFailed = 1;
constexpr int kCannotRun = 2;
constexpr int kWarnedStrictly = 3;

// Every message goes to standard error behind the program's name, passed through OneLineMessage
// and ended with one LF.
void Tell(std::string_view message) {
    const std::string line = "quernel-unpatch: " + OneLineMessage(message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

int Report(std::string_view message, int exit_status) {
    Tell(message);
    return exit_status;
}

// Used for help and version text; a failed write becomes exit status 2 with the stream's message.
int Print(std::string_view text) {
    try {
        WriteWholeOutput(text);
        return kSuccess;
    } catch (const StreamError& error) {
        return Report(error.what(), kCannotRun);
    }
}

// Each warning on a line of its own, "FILE:LINE: warning: ...", as editors and build tools read
// them.
void TellWarnings(const ConversionRequest& request, const RunNotes& notes) {
    const std::string file = request.input_path ? *request.input_path : "<stdin>";
    std::string report;
    for (const InputWarning& warning : notes.warnings) {
        const std::string place =
            warning.line > 0 ? file + ":" + std::to_string(warning.line) : file;
        report += OneLineMessage(place + ": warning: " + warning.message) + "\n";
    }
    // What the engine's cap left out gets one closing line, e.g. "in.txt: warning: and 12 more".
    if (notes.more_warnings > 0) {
        report += OneLineMessage(file + ": warning: and " + std::to_string(notes.more_warnings) +
                                 " more") +
                  "\n";
    }
    std::fwrite(report.data(), 1, report.size(), stderr);
}

// Compares whole message texts; Convert uses it so that a summary already listed among the
// warnings is not told a second time.
bool AlreadyWarned(const RunNotes& notes, std::string_view message) {
    return std::any_of(notes.warnings.begin(), notes.warnings.end(),
                       [&](const InputWarning& warning) { return warning.message == message; });
}

// The whole output is built before anything is written, so a failure leaves standard output
// empty.
int Convert(const ConversionRequest& request) {
    RunNotes notes;
    notes.summarize = request.summary;
    try {
        const std::string output =
            ConvertInput(request.mode, ReadWholeInput(request.input_path),
                         request.raw ? InputReading::Raw : InputReading::TextFile, &notes,
                         request.wrap_values ? ValueWriting::Wrapped : ValueWriting::AsComputed);
        // Warnings are told before the strict check, so a refused run still shows what caused it.
        TellWarnings(request, notes);
        // The strict count includes the warnings past the cap: 100 listed and more_warnings 5
        // report 105 warnings.
        const std::size_t warnings =
            notes.warnings.size() + static_cast<std::size_t>(notes.more_warnings);
        if (request.strict && warnings > 0) {
            return Report("nothing written: --strict, and " + std::to_string(warnings) +
                              (warnings == 1 ? " warning" : " warnings"),
                          kWarnedStrictly);
        }
        // Output is written only after the strict check, so --strict with any warning leaves
        // standard output empty.
        WriteWholeOutput(output);
        // The question whether the list is of the other format is among the warnings.
        if (request.summary && !AlreadyWarned(notes, notes.summary)) {
            Tell(notes.summary);
        }
        return kSuccess;
    } catch (const UnpatchFailure& failure) {
        // The first line stays the failure's own, for scripts that read it.
        Tell(failure.what());
        // ConvertInput fills the hint before it throws; it stays empty when the cause is not one
        // it knows.
        if (!notes.hint.empty()) {
            Tell(notes.hint);
        }
        // Any warnings already in notes follow the failure and its hint.
        TellWarnings(request, notes);
        return kConversionFailed;
    } catch (const StreamError& error) {
        return Report(error.what(), kCannotRun);
    } catch (const std::bad_alloc&) {
        return Report("not enough memory for this input", kCannotRun);
    }
}

int Run(const CommandLine& command_line) {
    // Each alternative of the parsed command line has its own branch; the last one carries a
    // reason and always ends with status 2.
    return std::visit(
        [](const auto& request) {
            using Request = std::decay_t<decltype(request)>;
            if constexpr (std::is_same_v<Request, ConversionRequest>) {
                return Convert(request);
            } else if constexpr (std::is_same_v<Request, HelpRequest>) {
                return Print(HelpText());
            } else if constexpr (std::is_same_v<Request, VersionRequest>) {
                return Print("quernel-unpatch " QUERNEL_VERSION "\n");
            } else {
                return Report(request.reason + " (see quernel-unpatch --help)", kCannotRun);
            }
        },
        command_line);
}

}  // namespace

int main(int argc, char** argv) {
    // A console window of the program's own shows its text and waits for a key instead of reading
    // arguments, since that window closes when the program ends.
    if (HasOwnConsole()) {
        ShowUntilKeyPressed(OwnConsoleText());
        return kSuccess;
    }
    // Done before anything is read or written, so line breaks and 0x1A bytes pass unchanged where
    // streams would otherwise translate them.
    UseBinaryStandardStreams();
    const std::vector<std::string> arguments = ProgramArguments(argc, argv);
    return Run(ParseCommandLine(std::vector<std::string_view>(arguments.begin(), arguments.end()),
                                kSystemHelpSwitches));
}
