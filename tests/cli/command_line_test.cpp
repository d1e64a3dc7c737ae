/*
 * Table tests for ParseCommandLine. Each row gives arguments and the one line that Describe makes
 * of the parse result. The rows cover option order, "--" ending the options, "-" for standard
 * input, repeated options, the precedence of help and version, and usage errors. A second table
 * checks that "/?" asks for help only with HelpSwitches::DashesAndSlash, and a last test checks
 * the width of the help text.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quernel::cli {
namespace {

// One readable line per outcome, so that a table row states what it expects.
std::string Describe(const CommandLine& command_line) {
    // Flags are appended in a fixed order whatever order the arguments had, and a missing input
    // path reads "<stdin>". The last branch takes every alternative that is not a conversion, help
    // or version request.
    return std::visit(
        [](const auto& request) -> std::string {
            using Request = std::decay_t<decltype(request)>;
            if constexpr (std::is_same_v<Request, ConversionRequest>) {
                return std::string(request.mode == UnpatchMode::PlainText ? "plain" : "tarrow") +
                       (request.raw ? " raw " : " text ") + request.input_path.value_or("<stdin>") +
                       (request.summary ? " summary" : "") + (request.strict ? " strict" : "") +
                       (request.wrap_values ? " wrap-values" : "");
            } else if constexpr (std::is_same_v<Request, HelpRequest>) {
                return "help";
            } else if constexpr (std::is_same_v<Request, VersionRequest>) {
                return "version";
            } else {
                return "usage error: " + request.reason;
            }
        },
        command_line);
}

struct CommandLineCase {
    std::vector<std::string_view> arguments;
    std::string outcome;
};

// GoogleTest uses this to name a row in failure output; only the arguments are printed.
void PrintTo(const CommandLineCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.arguments);
}

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

// Every row here parses with HelpSwitches::Dashes, so "/?" never asks for help in this table.
TEST_P(CommandLineTest, Parses) {
    EXPECT_EQ(Describe(ParseCommandLine(GetParam().arguments, HelpSwitches::Dashes)),
              GetParam().outcome);
}

// Per the rows: "-" gives the same request as no file, even after "--"; a repeated mode is
// accepted but both modes is an error. The first of help, version or an unknown option decides, so
// "-V --bogus" is version and "--bogus -V" is an error. A second file is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    ::testing::Values(
        CommandLineCase{{"--plain"}, "plain text <stdin>"},
        CommandLineCase{{"--tarrow", "list.txt"}, "tarrow text list.txt"},
        CommandLineCase{{"list.txt", "--raw", "--tarrow"}, "tarrow raw list.txt"},
        CommandLineCase{{"--plain", "-"}, "plain text <stdin>"},
        CommandLineCase{{"--plain", "-s"}, "plain text <stdin> summary"},
        CommandLineCase{{"--summary", "a.txt", "--raw", "--tarrow"}, "tarrow raw a.txt summary"},
        CommandLineCase{{"--plain", "--", "-s"}, "plain text -s"},
        CommandLineCase{{"--strict", "--plain", "--wrap-values", "a.txt"},
                        "plain text a.txt strict wrap-values"},
        CommandLineCase{{"--tarrow", "--strict"}, "tarrow text <stdin> strict"},
        CommandLineCase{{"--plain", "--wrap"}, "usage error: unknown option '--wrap'"},
        CommandLineCase{{"--plain", "-S"}, "usage error: unknown option '-S'"},
        CommandLineCase{{"--plain", "--plain"}, "plain text <stdin>"},
        CommandLineCase{{"--plain", "--", "--raw"}, "plain text --raw"},
        CommandLineCase{{"--plain", "--", "-"}, "plain text <stdin>"},
        CommandLineCase{{"--tarrow", "--help"}, "help"}, CommandLineCase{{"-h"}, "help"},
        CommandLineCase{{"--plain", "-h", "a.txt"}, "help"}, CommandLineCase{{"-V"}, "version"},
        CommandLineCase{{"-V", "--bogus"}, "version"},
        CommandLineCase{{"--bogus", "-V"}, "usage error: unknown option '--bogus'"},
        CommandLineCase{{"--plain", "--", "-h"}, "plain text -h"},
        CommandLineCase{{"-H"}, "usage error: unknown option '-H'"},
        CommandLineCase{{"-v"}, "usage error: unknown option '-v'"},
        CommandLineCase{{"--bogus", "--help"}, "usage error: unknown option '--bogus'"},
        CommandLineCase{{"--version", "--bogus"}, "version"},
        CommandLineCase{{}, "usage error: choose the format of the list with --tarrow or --plain"},
        CommandLineCase{{"--raw", "a.txt"},
                        "usage error: choose the format of the list with --tarrow or --plain"},
        CommandLineCase{{"--tarrow", "--plain"},
                        "usage error: --tarrow and --plain cannot be used together"},
        CommandLineCase{{"-p"}, "usage error: unknown option '-p'"},
        CommandLineCase{{"--plain", "a.txt", "b.txt"},
                        "usage error: only one FILE can be given, got 'a.txt' and 'b.txt'"}));

struct HelpSwitchCase {
    std::vector<std::string_view> arguments;
    HelpSwitches help_switches;
    std::string outcome;
};

// The switch set is printed as well, since two rows share the arguments "--plain /?" and differ
// only in it.
void PrintTo(const HelpSwitchCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.arguments)
        << (c.help_switches == HelpSwitches::Dashes ? " with dashes" : " with dashes and slash");
}

class HelpSwitchTest : public ::testing::TestWithParam<HelpSwitchCase> {};

// After "--" even "/?" is a file name, and "/h" is never a help switch.
TEST_P(HelpSwitchTest, Parses) {
    EXPECT_EQ(Describe(ParseCommandLine(GetParam().arguments, GetParam().help_switches)),
              GetParam().outcome);
}

// A Windows user asks for help with /?; elsewhere it is a file name like any other.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpSwitchTest,
    ::testing::Values(
        HelpSwitchCase{{"/?"}, HelpSwitches::DashesAndSlash, "help"},
        HelpSwitchCase{{"--plain", "/?"}, HelpSwitches::DashesAndSlash, "help"},
        HelpSwitchCase{{"--bogus", "/?"},
                       HelpSwitches::DashesAndSlash,
                       "usage error: unknown option '--bogus'"},
        HelpSwitchCase{{"--plain", "--", "/?"}, HelpSwitches::DashesAndSlash, "plain text /?"},
        HelpSwitchCase{{"--plain", "/?"}, HelpSwitches::Dashes, "plain text /?"},
        HelpSwitchCase{{"--plain", "/h"}, HelpSwitches::DashesAndSlash, "plain text /h"}));

// Every line of the help fits a standard 80-column terminal without wrapping.
TEST(HelpText, FitsEightyColumns) {
    constexpr std::size_t kTerminalWidth = 80;
    std::string_view rest = HelpText();
    // Because the text ends with a newline, find never returns npos below, and remove_prefix never
    // passes the end.
    ASSERT_TRUE(rest.ends_with('\n'));
    for (int line_number = 1; !rest.empty(); ++line_number) {
        const std::string_view line = rest.substr(0, rest.find('\n'));
        // The width is counted in bytes, so a character of several bytes counts more than once.
        EXPECT_LE(line.size(), kTerminalWidth) << "help line " << line_number << ": " << line;
        rest.remove_prefix(line.size() + 1);
    }
}

}  // namespace
}  // namespace quernel::cli
