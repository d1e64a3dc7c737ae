#include "text/crlf_to_lf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quernel::text {
namespace {

struct ExpectedLines {
    std::string text;                    // with LF line ends
    std::vector<std::size_t> line_ends;  // the offset just past each LF
};

// The output with its lines ended by LF, found one CR LF at a time.
ExpectedLines OneCrLfAtATime(const std::string& output) {
    ExpectedLines expected;
    for (std::size_t start = 0; start < output.size();) {
        const std::size_t cr_lf = output.find("\r\n", start);
        const std::size_t end = cr_lf == std::string::npos ? output.size() : cr_lf;
        expected.text += output.substr(start, end - start);
        if (cr_lf != std::string::npos) {
            expected.text += '\n';
            expected.line_ends.push_back(expected.text.size());
        }
        start = cr_lf == std::string::npos ? output.size() : cr_lf + 2;
    }
    return expected;
}

void ExpectLinesOf(const std::string& output) {
    const ExpectedLines expected = OneCrLfAtATime(output);
    std::string text = output;
    std::vector<std::size_t> line_ends;
    DropCrOfEachCrLf(text, [&](std::size_t line_end) { line_ends.push_back(line_end); });
    const std::string row = ::testing::PrintToString(output.substr(0, 80));
    ASSERT_EQ(text, expected.text) << row;
    ASSERT_EQ(line_ends, expected.line_ends) << row;
}

TEST(CrLfToLfTest, EndsSmallOutputs) {
    const std::vector<std::string> outputs = {
        "", "\r\n", "a", "ab\r\ncd\r\n", "ab\r\ncd", "\r\n\r\n\r\n", "a\rb\r\r\n\r",
    };
    for (const std::string& output : outputs) {
        ExpectLinesOf(output);
    }
}

// The output is read eight bytes at a time, so every way a CR, a CR LF or another byte can fall
// on either side of those words' boundaries is tried: every output of up to 11 pieces drawn from
// "a", CR and CR LF. (An output made from a page's box holds no other LF.) Words are written
// back whole only once eight CRs have been dropped, so each output is also tried behind none,
// seven, eight and nine CR LFs, where the writing lags the reading by less, just as much and
// more than a word.
TEST(CrLfToLfTest, EndsEveryLineWhereverItFalls) {
    const std::string pieces[] = {"a", "\r", "\r\n"};
    std::vector<std::string> prefixes;
    for (const std::size_t cr_lfs : {0, 7, 8, 9}) {
        std::string prefix;
        for (std::size_t line = 0; line < cr_lfs; ++line) {
            prefix += "a\r\n";
        }
        prefixes.push_back(prefix);
    }
    for (std::size_t length = 0; length <= 11; ++length) {
        std::vector<std::size_t> digits(length, 0);
        while (true) {
            std::string output;
            for (const std::size_t digit : digits) {
                output += pieces[digit];
            }
            for (const std::string& prefix : prefixes) {
                ExpectLinesOf(prefix + output);
            }
            std::size_t at = 0;
            while (at < length && digits[at] == 2) {
                digits[at++] = 0;
            }
            if (at == length) {
                break;
            }
            ++digits[at];
        }
    }
}

// An output of megabytes: lines of every length from 0 to 60, the last one without its line break.
TEST(CrLfToLfTest, EndsMegabytesOfLines) {
    std::string output;
    for (int line = 0; output.size() < 16 * 1024 * 1024; ++line) {
        output +=
            std::string(static_cast<std::size_t>(line % 61), static_cast<char>('!' + line % 90));
        output += "\r\n";
    }
    output += "unended";
    ExpectLinesOf(output);
}

}  // namespace
}  // namespace quernel::text
