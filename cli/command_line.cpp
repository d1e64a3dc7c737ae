/*
 * Turns the program's arguments into exactly one of a conversion request, a help or version
 * request, or a usage error. ParseCommandLine walks the arguments in order and feeds options and
 * operands into a local Parser. It stops at the first error, or at the first help or version
 * switch. After the loop it requires a format and maps "-" to standard input. The help and console
 * texts are constants returned as views.
 */
#include "cli/command_line.h"

namespace quernel::cli {

namespace {

// Lists the options that ParseCommandLine accepts, so the two must be changed together.
constexpr std::string_view kHelpText =
    "Usage: quernel-unpatch (--tarrow | --plain) [--raw] [--summary] [--strict]\n"
    "                       [--wrap-values] [FILE]\n"
    "Expands every repeater code of a code list into the codes it stands for.\n"
    "Reads FILE, or standard input when FILE is absent or -, and writes the\n"
    "expanded list to standard output.\n"
    "\n"
    "  --tarrow       the list is in the Tarrow Format (Name|codes|tail)\n"
    "  --plain        the list is Plain Text, one code per line\n"
    "  --raw          pass the bytes to the conversion unchanged: lines are\n"
    "                 separated by CR LF only, and the output keeps CR LF\n"
    "  -s, --summary  after a conversion, tell on standard error what it did:\n"
    "                 codes expanded, lines copied, lines left out\n"
    "  --strict       fail on any warning: exit status 3, nothing on standard\n"
    "                 output\n"
    "  --wrap-values  write a value that an expansion grows past FFFF, or below\n"
    "                 0, with its low four digits (as many as were typed), as\n"
    "                 a device that writes four digits does: 10098 as 0098\n"
    "  -h, --help     show this help and exit (on Windows /? too)\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "Without --raw the input is a text file whose lines end with LF or CR LF;\n"
    "the output's lines end the way the input's first line does. A file that\n"
    "begins with a UTF-16 byte order mark (either byte order) is read as UTF-16\n"
    "and the output is written as UTF-8.\n"
    "\n"
    "Lines that convert but look unusual (a code not written as 8 digits, a\n"
    "blank and 4 digits; a Tarrow entry's second code not at its 18th\n"
    "character; a value that grows past FFFF or below 0; an address that\n"
    "carries into its type digits; a repeated code that begins with 5) are\n"
    "told on standard error as FILE:LINE: warning: ..., FILE being <stdin>\n"
    "for standard input, as is a list that looks like one of the other format.\n"
    "\n"
    "Exit status: 0 on success; 1 when the list cannot be converted (the reason\n"
    "goes to standard error, with a second line saying what to change when the\n"
    "cause is a common one; nothing goes to standard output); 2 for a bad command\n"
    "line, a file that cannot be read or written, or UTF-16 that is not whole;\n"
    "3 with --strict when there were warnings. Warnings alone leave the status 0.\n";

constexpr std::string_view kOwnConsoleText =
    "quernel-unpatch expands the repeater codes of a code list from a terminal or a\n"
    "script. The window, where you paste a list and press Unpatch!, is quernel.exe.\n"
    "To use this one, open a terminal (Command Prompt or PowerShell) in the folder\n"
    "that holds it and type, for example:\n"
    "  .\\quernel-unpatch --plain codes.txt > expanded.txt\n"
    "or  .\\quernel-unpatch --help  for every option.\n"
    "\n"
    "Press any key to close this window.\n";

// Gathers the options as they are met. error is set by the first conflict, and the loop returns it
// before reading another argument.
struct Parser {
    std::optional<UnpatchMode> mode;
    bool raw = false;
    bool summary = false;
    bool strict = false;
    bool wrap_values = false;
    std::optional<std::string> input_path;
    std::optional<UsageError> error;

    // Giving the same format twice is accepted. Only a mix of the two formats is an error.
    void ChooseMode(UnpatchMode chosen) {
        if (mode && *mode != chosen) {
            error = UsageError{"--tarrow and --plain cannot be used together"};
        }
        mode = chosen;
    }

    // A second operand is an error even when it is "-", so "- codes.txt" fails.
    void TakeOperand(std::string_view operand) {
        if (input_path) {
            error = UsageError{"only one FILE can be given, got '" + *input_path + "' and '" +
                               std::string(operand) + "'"};
        }
        input_path = std::string(operand);
    }
};

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> arguments,
                             HelpSwitches help_switches) {
    Parser parser;
    bool options_ended = false;
    // Arguments are taken strictly left to right. A switch returns as soon as it is reached, so
    // "--bogus --help" is a usage error while "--help --bogus" is help.
    for (std::string_view argument : arguments) {
        // This is tested before the operand branch, because "/?" does not start with '-' and would
        // otherwise be taken as a file name. After "--" it is a file name on every system.
        if (!options_ended && argument == "/?" && help_switches == HelpSwitches::DashesAndSlash) {
            return HelpRequest{};
        } else if (options_ended || argument == "-" || !argument.starts_with('-')) {
            parser.TakeOperand(argument);
        } else if (argument == "--") {
            options_ended = true;
        } else if (argument == "-h" || argument == "--help") {
            return HelpRequest{};
        } else if (argument == "-V" || argument == "--version") {
            return VersionRequest{};
        } else if (argument == "--tarrow") {
            parser.ChooseMode(UnpatchMode::TarrowFormat);
        } else if (argument == "--plain") {
            parser.ChooseMode(UnpatchMode::PlainText);
        } else if (argument == "--raw") {
            parser.raw = true;
        } else if (argument == "-s" || argument == "--summary") {
            parser.summary = true;
        } else if (argument == "--strict") {
            parser.strict = true;
        } else if (argument == "--wrap-values") {
            parser.wrap_values = true;
        } else {
            return UsageError{"unknown option '" + std::string(argument) + "'"};
        }
        if (parser.error) {
            return *parser.error;
        }
    }
    // Reached only when no help or version switch came first, so those never need a format.
    if (!parser.mode) {
        return UsageError{"choose the format of the list with --tarrow or --plain"};
    }
    // This also catches "-" given after "--": "--plain -- -" reads standard input.
    if (parser.input_path == "-") {
        parser.input_path.reset();
    }
    // The fields are listed in the member order of ConversionRequest.
    return ConversionRequest{*parser.mode,  parser.raw,         parser.summary,
                             parser.strict, parser.wrap_values, parser.input_path};
}

// The view refers to a constant with static storage, so it never dangles.
std::string_view HelpText() {
    return kHelpText;
}

std::string_view OwnConsoleText() {
    return kOwnConsoleText;
}

}  // namespace quernel::cli
