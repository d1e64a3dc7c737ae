#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/unpatch.h"

namespace quernel::cli {

// A conversion that the command line asks for.
struct ConversionRequest {
    UnpatchMode mode;
    // Hands the bytes to the engine exactly as read instead of treating the input as a text file.
    bool raw = false;
    // Tells on standard error what the conversion did, after a successful one.
    bool summary = false;
    // Makes any warning a failure: nothing goes to standard output.
    bool strict = false;
    // Writes the values that an expansion grows past their typed width cut to that width.
    bool wrap_values = false;
    // The file to read; absent for standard input.
    std::optional<std::string> input_path;
};

struct HelpRequest {};
struct VersionRequest {};

// A command line that cannot be run, with a one-line reason for the user.
struct UsageError {
    std::string reason;
};

using CommandLine = std::variant<ConversionRequest, HelpRequest, VersionRequest, UsageError>;

// How help may be asked for: Windows users also type /?, the help switch of their own commands.
// Elsewhere /? stays a file name, as the shell gives it.
enum class HelpSwitches { Dashes, DashesAndSlash };

// The help switches of the system the program was built for.
#ifdef _WIN32
inline constexpr HelpSwitches kSystemHelpSwitches = HelpSwitches::DashesAndSlash;
#else
inline constexpr HelpSwitches kSystemHelpSwitches = HelpSwitches::Dashes;
#endif

// Reads the arguments that follow the program name. --help and --version take effect where they
// stand, so an unknown option before them is still reported.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments,
                             HelpSwitches help_switches);

// The text that --help prints.
std::string_view HelpText();

// What the program says when it is started with a console of its own, by a double-click, where a
// conversion's output would vanish with the console: what it is and how to use it.
std::string_view OwnConsoleText();

}  // namespace quernel::cli
