#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "window/core/text_lines.h"

namespace quernel {
namespace {

struct Case {
    std::string name;
    std::string utf8;
    std::u16string utf16;
    std::string back;  // the UTF-8 of utf16
};

const std::string kThreeReplacements = "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD";

// What a system that draws UTF-16 gets for each character, and what comes back.
TEST(Utf16, ConvertsEachCharacterAsTheEngineCutsIt) {
    const std::vector<Case> cases{
        {"empty", "", u"", ""},
        {"ASCII with CR LF", "ab\r\nc", u"ab\r\nc", "ab\r\nc"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E",
         u"\u00E9\u20AC\U0001D11E", "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E"},
        {"a stray continuation byte", "a\x80z", u"a\uFFFDz", "a\xEF\xBF\xBDz"},
        {"a cut sequence at the end", "a\xE2\x82", u"a\uFFFD\uFFFD", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"bytes that start nothing", "\xC0\xC1\xF5\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        // The engine's rule: each byte of a sequence that names no character is one character.
        {"an encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", kThreeReplacements},
        {"an overlong three-byte sequence", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD",
         kThreeReplacements},
        {"an overlong NUL", "\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD", kThreeReplacements},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD",
         kThreeReplacements + "\xEF\xBF\xBD"},
        {"an overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"U+10FFFF itself", "\xF4\x8F\xBF\xBF", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {"U+D7FF and U+E000 around the surrogates", "\xED\x9F\xBF\xEE\x80\x80", u"\uD7FF\uE000",
         "\xED\x9F\xBF\xEE\x80\x80"},
        {"NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const std::u16string utf16 = Utf16Of(row.utf8);
        EXPECT_TRUE(utf16 == row.utf16);
        EXPECT_EQ(Utf8Of(utf16), row.back);
    }
}

TEST(Utf16, LoneSurrogatesBecomeReplacementCharacters) {
    const std::vector<Case> cases{
        {"a lone high surrogate", "", std::u16string{u'a', 0xD800, u'b'},
         "a\xEF\xBF\xBD"
         "b"},
        {"a lone low surrogate", "", std::u16string{0xDC00}, "\xEF\xBF\xBD"},
        {"a high surrogate at the end", "", std::u16string{u'x', 0xDBFF}, "x\xEF\xBF\xBD"},
        {"a pair", "", std::u16string{0xD834, 0xDD1E}, "\xF0\x9D\x84\x9E"},
        {"two high surrogates, then a low", "", std::u16string{0xD834, 0xD834, 0xDD1E},
         "\xEF\xBF\xBD\xF0\x9D\x84\x9E"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Utf8Of(row.utf16), row.back);
    }
}

// Megabytes both ways: a 2,000,000-line result as a clipboard takes it, and back unchanged.
TEST(Utf16, MillionsOfLinesRoundTrip) {
    std::string text;
    for (int i = 0; i < 2'000'000; ++i) {
        text += i % 1000 == 0 ? "\xC3\xA9tape 0001\r\n" : "80010000 0005\r\n";
    }
    const std::u16string utf16 = Utf16Of(text);
    EXPECT_EQ(utf16.size(), text.size() - 2000);
    EXPECT_TRUE(Utf8Of(utf16) == text);
}

// The bytes a text takes in a box, counted from UTF-16 without converting it: its UTF-8 with CR LF
// for each LF, for every length around the blocks the count works in, with line breaks and
// characters of one, two and three bytes anywhere in a block.
TEST(Utf16, CountsTheBytesATextTakesInABox) {
    const std::u16string patterns[] = {
        u"80010000 0005\n",
        u"\u00E9\n\u20AC a\u00E9\u20AC\n\n\u07FF\u0800\u007F\u0080",
        u"\n",
    };
    for (const std::u16string& pattern : patterns) {
        for (std::size_t size = 0; size <= 40; ++size) {
            std::u16string text;
            while (text.size() < size) {
                text += pattern;
            }
            text.resize(size);
            const auto line_breaks =
                static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\n'));
            ASSERT_EQ(BoxBytesOf(text), Utf8Of(text).size() + line_breaks)
                << "size " << size << " of pattern " << Utf8Of(pattern);
        }
    }
    // A surrogate pair, four bytes in UTF-8, counts six; never less than it takes.
    EXPECT_EQ(BoxBytesOf(u"a\U0001D11E"), 7u);
}

// A pasted text as the box holds it: every form of line break a CR LF, the characters as UTF-8,
// a surrogate without its pair U+FFFD; and never more bytes than the memory check counted.
TEST(Utf16, MakesPastedTextBoxText) {
    const struct {
        const char* name;
        std::u16string pasted;
        std::string box;
    } rows[] = {
        {"empty", u"", ""},
        {"LF", u"a\nb\n", "a\r\nb\r\n"},
        {"CR LF", u"a\r\nb", "a\r\nb"},
        {"lone CR", u"a\rb\r", "a\r\nb\r\n"},
        {"CR CR LF", u"\r\r\n", "\r\n\r\n"},
        {"LF CR", u"\n\r", "\r\n\r\n"},
        {"two and three bytes", u"\u00E9\u20AC\r\n", "\xC3\xA9\xE2\x82\xAC\r\n"},
        {"a surrogate pair", u"\U0001D11Ex", "\xF0\x9D\x84\x9Ex"},
        {"lone surrogates", std::u16string{char16_t{0xD834}, u'a', char16_t{0xDD1E}},
         "\xEF\xBF\xBD"
         "a\xEF\xBF\xBD"},
        {"a high surrogate at the end", std::u16string{u'a', char16_t{0xD834}}, "a\xEF\xBF\xBD"},
        {"NUL stays", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BoxTextOf(row.pasted), row.box);
        EXPECT_LE(BoxTextOf(row.pasted).size(), BoxBytesOf(row.pasted));
    }
}

TEST(Utf16, MakesBoxTextOfAPasteOfMillionsOfLines) {
    std::u16string pasted;
    std::string box;
    for (int line = 0; line < 2'000'000; ++line) {
        pasted += line % 1000 == 0 ? u"\u00E9tape 0001\n" : u"80010000 0005\n";
        box += line % 1000 == 0 ? "\xC3\xA9tape 0001\r\n" : "80010000 0005\r\n";
    }
    EXPECT_TRUE(BoxTextOf(pasted) == box);
}

}  // namespace
}  // namespace quernel
