#include "window/core/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quernel {
namespace {

std::string Shown(std::string_view bytes) {
    std::string shown;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            shown += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
        }
    }
    return shown;
}

// Lines break where a text box breaks them, so that a text shows with the same lines in the view
// as in the editor.
TEST(TextLines, LinesBreakLikeATextBox) {
    struct Case {
        std::string name;
        std::string text;
        std::vector<std::string> lines;
        int longest;
        bool ascii;
    };
    const std::vector<Case> cases{
        {"empty", "", {""}, 0, true},
        {"one line", "abc", {"abc"}, 0, true},
        {"CR LF at the end", "ab\r\ncdef\r\n", {"ab", "cdef", ""}, 1, true},
        {"lone LF", "a\nbc", {"a", "bc"}, 1, true},
        {"lone CR", "abc\rd", {"abc", "d"}, 0, true},
        {"CR at the end", "a\r", {"a", ""}, 0, true},
        {"CR before CR LF", "a\r\r\nb", {"a", "", "b"}, 0, true},
        {"empty lines", "\r\n\r\nxy", {"", "", "xy"}, 2, true},
        {"non-ASCII",
         "\xC3\xA9\r\n\xE2\x82\xAC\xE2\x82\xAC",
         {"\xC3\xA9", "\xE2\x82\xAC\xE2\x82\xAC"},
         1,
         false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name + ": " + Shown(row.text));
        const TextLines index(row.text);
        ASSERT_EQ(index.Count(), static_cast<int>(row.lines.size()));
        for (int line = 0; line < index.Count(); ++line) {
            EXPECT_EQ(index.Line(line), row.lines[static_cast<std::size_t>(line)]) << line;
            EXPECT_EQ(index.LineOf(index.Start(line)), line);
        }
        EXPECT_EQ(index.LongestLine(), row.longest);
        EXPECT_EQ(index.IsAscii(), row.ascii);
    }
}

// Stepping visits each character once, a UTF-8 sequence and a line break as one step, and the
// UTF-16 offsets are those of the text's UTF-16 form, in which a byte that starts no valid
// sequence is one replacement character (the engine's rule).
TEST(TextLines, CharactersAndUtf16Offsets) {
    struct Case {
        std::string name;
        std::string text;
        std::vector<std::size_t> characters;  // byte offsets where the steps land, the end too
        std::vector<std::size_t> utf16;       // UTF-16 offsets there
    };
    const std::vector<Case> cases{
        {"ASCII with CR LF", "ab\r\nc", {0, 1, 2, 4, 5}, {0, 1, 2, 4, 5}},
        {"two, three and four bytes",
         "\xC3\xA9\xE2\x82\xAC\r\n\xF0\x9D\x84\x9Ex\r\n",
         {0, 2, 5, 7, 11, 12, 14},
         {0, 1, 2, 4, 6, 7, 9}},
        {"stray bytes", "a\x80\xFF\xC3z\r\nb", {0, 1, 2, 3, 4, 5, 7, 8}, {0, 1, 2, 3, 4, 5, 7, 8}},
        {"an overlong NUL", "\xE0\x80\x80x", {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
        {"an encoded surrogate", "\xED\xA0\x80\r\nx", {0, 1, 2, 3, 5, 6}, {0, 1, 2, 3, 5, 6}},
        {"past U+10FFFF", "\xF4\x90\x80\x80\xC3\xA9", {0, 1, 2, 3, 4, 6}, {0, 1, 2, 3, 4, 5}},
        {"an overlong slash", "\xC0\xAFz", {0, 1, 2, 3}, {0, 1, 2, 3}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name + ": " + Shown(row.text));
        const TextLines index(row.text);
        std::vector<std::size_t> forward{0};
        while (forward.back() < index.Text().size()) {
            forward.push_back(index.NextCharacter(forward.back()));
        }
        EXPECT_EQ(forward, row.characters);
        for (std::size_t i = forward.size() - 1; i > 0; --i) {
            EXPECT_EQ(index.PreviousCharacter(forward[i]), forward[i - 1]) << forward[i];
        }
        EXPECT_EQ(index.Utf16Offset(index.Text().size()), Utf16Of(row.text).size());
        for (std::size_t i = 0; i < row.characters.size(); ++i) {
            EXPECT_EQ(index.Utf16Offset(row.characters[i]), row.utf16[i]) << row.characters[i];
            EXPECT_EQ(index.ByteOffset(row.utf16[i]), row.characters[i]) << row.utf16[i];
        }
    }
}

// Megabytes: 2,000,000 lines are indexed, and the last line is found.
TEST(TextLines, MillionsOfLines) {
    std::string text;
    for (int i = 0; i < 2'000'000; ++i) {
        text += "80010000 0005\r\n";
    }
    text += "\xC3\xA9nd";
    const TextLines index(std::move(text));
    EXPECT_EQ(index.Count(), 2'000'001);
    EXPECT_EQ(index.Start(2'000'000), 2'000'000u * 15);
    EXPECT_EQ(index.LineOf(index.Text().size()), 2'000'000);
    EXPECT_FALSE(index.IsAscii());
    EXPECT_EQ(index.Utf16Offset(index.Text().size()), 2'000'000u * 15 + 3);
}

}  // namespace
}  // namespace quernel
