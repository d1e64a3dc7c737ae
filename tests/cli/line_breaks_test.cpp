/*
 * Checks the line break helpers against fixed tables and against a simple reference rewrite.
 * JoinLinesWithCrLf and FirstLineBreak run on the same text-file inputs, where a final line break
 * adds no line and a lone CR is ordinary text. EndLinesWith rewrites CR LF text in place and is
 * compared with DropCrOfEachCrLf over every short text of "a", CR and LF, and over a text of
 * megabytes.
 */
#include "cli/line_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quernel::cli {
namespace {

struct TextFileCase {
    std::string file_text;
    std::string joined;
    LineBreak first_line_break;
};

// Prints only the input, quoted by PrintToString, so a failing case is named by its text with its
// control bytes escaped.
void PrintTo(const TextFileCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.file_text);
}

class TextFileTest : public ::testing::TestWithParam<TextFileCase> {};

TEST_P(TextFileTest, JoinsLinesWithCrLfAndFindsFirstLineBreak) {
    const TextFileCase& c = GetParam();
    EXPECT_EQ(JoinLinesWithCrLf(c.file_text), c.joined);
    EXPECT_EQ(FirstLineBreak(c.file_text), c.first_line_break);
}

// Text with no line break counts as Lf, as "", "one" and "end\r" show; "\r\r\n" yields the line
// "\r" and CrLf, since only the CR just before the LF belongs to the break.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFileTest,
    ::testing::Values(TextFileCase{"", "", LineBreak::Lf},
                      TextFileCase{"one", "one", LineBreak::Lf},
                      TextFileCase{"one\n", "one", LineBreak::Lf},
                      TextFileCase{"one\r\n", "one", LineBreak::CrLf},
                      TextFileCase{"one\ntwo", "one\r\ntwo", LineBreak::Lf},
                      TextFileCase{"one\r\ntwo\r\n", "one\r\ntwo", LineBreak::CrLf},
                      TextFileCase{"one\ntwo\r\nthree\n", "one\r\ntwo\r\nthree", LineBreak::Lf},
                      TextFileCase{"one\r\ntwo\nthree", "one\r\ntwo\r\nthree", LineBreak::CrLf},
                      TextFileCase{"\n\n", "\r\n", LineBreak::Lf},
                      TextFileCase{"\nlast", "\r\nlast", LineBreak::Lf},
                      TextFileCase{"one\n\n", "one\r\n", LineBreak::Lf},
                      TextFileCase{"a\rb\n", "a\rb", LineBreak::Lf},
                      TextFileCase{"\r\r\n", "\r", LineBreak::CrLf},
                      TextFileCase{"end\r", "end\r", LineBreak::Lf}));

struct LineEndCase {
    std::string converted;
    LineBreak line_break;
    std::string ended;
};

void PrintTo(const LineEndCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.converted);
}

class LineEndTest : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEndTest, RewritesCrLf) {
    const LineEndCase& c = GetParam();
    std::string text = c.converted;
    EndLinesWith(text, c.line_break);
    EXPECT_EQ(text, c.ended);
}

// In "a\rb\r\r\n" only the CR next to the LF goes, so the lone CRs stay.
INSTANTIATE_TEST_SUITE_P(Cases, LineEndTest,
                         ::testing::Values(LineEndCase{"", LineBreak::Lf, ""},
                                           LineEndCase{"a\r\nb\r\n", LineBreak::Lf, "a\nb\n"},
                                           LineEndCase{"a\r\nb\r\n", LineBreak::CrLf, "a\r\nb\r\n"},
                                           LineEndCase{"\r\n\r\n", LineBreak::Lf, "\n\n"},
                                           LineEndCase{"a\rb\r\r\n", LineBreak::Lf, "a\rb\r\n"}));

// The text with the CR of every CR LF dropped, found one CR LF at a time.
std::string DropCrOfEachCrLf(std::string text) {
    // After the erase the LF sits at at, so ++at resumes the search past it: "\r\r\n" becomes
    // "\r\n", and that new pair is never searched again.
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; ++at) {
        text.erase(at, 1);
    }
    return text;
}

// Texts are rewritten eight bytes at a time, so every way a CR, an LF or a CR LF can fall on
// either side of those words' boundaries is tried: every text of up to 11 bytes drawn from
// "a", CR and LF.
TEST(LineEndTest, DropsTheCrOfEveryCrLfWhereverItFalls) {
    constexpr char kBytes[] = {'a', '\r', '\n'};
    for (std::size_t length = 0; length <= 11; ++length) {
        std::string text(length, 'a');
        // digits counts in base 3, lowest digit first, and text[i] always equals
        // kBytes[digits[i]]; length 11 gives 3^11 = 177,147 texts.
        std::vector<std::size_t> digits(length, 0);
        while (true) {
            std::string ended = text;
            EndLinesWith(ended, LineBreak::Lf);
            ASSERT_EQ(ended, DropCrOfEachCrLf(text)) << ::testing::PrintToString(text);
            std::size_t at = 0;
            // Digits already at 2 roll back to 0 and carry into the next one.
            while (at < length && digits[at] == 2) {
                digits[at] = 0;
                text[at] = kBytes[0];
                ++at;
            }
            // The carry ran off the end, so every text of this length was checked; for length 0
            // this happens after the empty text alone.
            if (at == length) {
                break;
            }
            text[at] = kBytes[++digits[at]];
        }
    }
}

// A result of megabytes: lines of every length from 0 to 40, some with a CR of their own.
TEST(LineEndTest, RewritesMegabytesOfLines) {
    std::string converted;
    std::string expected;
    // Lines are added until the input reaches 8 MiB, their lengths cycling from 0 to 40 through
    // line % 41.
    for (int line = 0; converted.size() < 8 * 1024 * 1024; ++line) {
        std::string text(static_cast<std::size_t>(line % 41), 'x');
        // Such a line ends in "\r\r\n", so only its last CR may go.
        if (line % 7 == 0 && !text.empty()) {
            text.back() = '\r';
        }
        converted += text + "\r\n";
        expected += text + "\n";
    }
    EndLinesWith(converted, LineBreak::Lf);
    // EXPECT_TRUE keeps a failure from printing both multi-megabyte strings.
    EXPECT_TRUE(converted == expected);
}

}  // namespace
}  // namespace quernel::cli
