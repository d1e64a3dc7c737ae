// The conversion reads codes of the usual shapes straight from their bytes, writes expansions
// from template lines, and copies runs of lines in parts. Here it is compared with the reference
// conversion, written plainly line by line and field by field: on lists of codes in and around
// the usual shapes, outputs and failures must be the same.
#include "tests/support/reference_conversion.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/unpatch.h"
#include "tests/support/bound_lists.h"

namespace quernel {
namespace {

void ExpectSameAsReference(UnpatchMode mode, const std::string& text) {
    const reference::Outcome engine = reference::EngineOutcome(mode, text);
    const reference::Outcome expected = reference::ReferenceOutcome(mode, text);
    ASSERT_EQ(engine, expected) << "list " << ::testing::PrintToString(text.substr(0, 200))
                                << "\nengine:    " << reference::Describe(engine)
                                << "\nreference: " << reference::Describe(expected);
}

// Repeater codes, target codes and other lines in the usual shapes and a step away from them:
// other cases, lengths, characters and line ends where the usual shapes have theirs.
const std::vector<std::string> kPlainTextLines = {
    "50000302 0001",
    "500FFF04 0001",
    "5000C801 FFFF",
    "500002FF 7FFF",
    "50000a0f 00fF",
    "5é000302 0001",
    "5\r\n000302 0001",
    "50000302 0001 ",
    "500003020001",
    "50000302 000",
    "5000 302 0001",
    "5000030G 0001",
    "5",
    "80010000 0005",
    "80FFFFF0 FFFE",
    "8001000a 00ff",
    "80010000 0005  ",
    "80010000 5",
    "8001000010005",
    "80010000 000G",
    "8\r\n010000 0005",
    "é0010000 0005",
    "D0010000 0005",
    "10FFFFFE 7FF0",
    "30020000 00FF",
    "Max Money",
    "",
    "800100000005",
    "80010000 00055",
    "8001 000 0005",
    "x\rx\ny",
};

const std::vector<std::string> kTarrowLines = {
    "Alpha|50000304 0001    20100000 0010|",
    "A|500FFF04 0001    20100000 0010|A|B",
    "|500010FF FFFF    7FFFFFF0 FFFE|",
    "é|5000C801 8000    2010000a 00ff|",
    "N|5é000304 0001    20100000 0010|",
    "N|50000304 0001    20100000 0010 |",
    "N|50000304 0001    20100000 10|",
    "N|50000304 0001    20100000 0010 20100010 0020|",
    "N|50000304 0001    2010000G 0010|",
    "N|50000304 0001   20100000 0010|",
    "N|50000304 0001    20100000 0010",
    "N||",
    "Main codes",
    "",
    "N|50000304 0001    FFFFFFF8 0010|",
    "N|500A0304 0001    20100000 0010|",
};

std::string RandomList(const std::vector<std::string>& lines, std::mt19937& random,
                       std::size_t count) {
    std::uniform_int_distribution<std::size_t> pick(0, lines.size() - 1);
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i != 0) {
            text += "\r\n";
        }
        text += lines[pick(random)];
    }
    return text;
}

TEST(ReferenceConversion, PlainTextListsConvertAsTheReference) {
    std::mt19937 random(20);
    for (int list = 0; list < 4000; ++list) {
        ExpectSameAsReference(UnpatchMode::PlainText,
                              RandomList(kPlainTextLines, random, 1 + list % 7));
    }
}

TEST(ReferenceConversion, TarrowListsConvertAsTheReference) {
    std::mt19937 random(20);
    for (int list = 0; list < 1000; ++list) {
        ExpectSameAsReference(UnpatchMode::TarrowFormat,
                              RandomList(kTarrowLines, random, 1 + list % 4));
    }
}

// A run of copied lines is looked for and copied in parts of 64 KiB: a repeater code, a left-out
// line or the end of the list just before, at or after the end of a part.
TEST(ReferenceConversion, RunsOfCopiedLinesEndWhereverThePartsEnd) {
    constexpr std::size_t kPart = 64 * 1024;
    const std::string copied = "D0123456 0000";
    for (std::size_t run = kPart - 20; run <= kPart + 4; ++run) {
        // Copied lines of 15 bytes, the last one made longer to end the run where it should.
        std::string text;
        while (text.size() + copied.size() + 2 <= run) {
            text += copied + "\r\n";
        }
        text += std::string(run - text.size(), 'x');
        for (const std::string_view next :
             {"\r\n50000302 0001\r\n80010000 0005", "\r\n30020000", "\r\n", "", "\r\n5"}) {
            ExpectSameAsReference(UnpatchMode::PlainText, text + std::string(next));
        }
    }
}

// Copied lines of one to twenty characters between repeater codes, for a megabyte of output: a
// short run goes out in one copy of a fixed size where the room ahead of the output allows it,
// so runs end at every offset of the room's steps and of the list's end.
TEST(ReferenceConversion, ShortRunsBetweenRepeaterCodesConvertAsTheReference) {
    std::string text;
    for (int pair = 0; pair < 25000; ++pair) {
        text += "50000302 0001\r\n80010000 0005\r\n";
        text += std::string(1 + pair % 20, static_cast<char>('a' + pair % 26)) + "\r\n";
    }
    for (std::size_t cut = 0; cut <= 40; ++cut) {
        ExpectSameAsReference(UnpatchMode::PlainText, text.substr(0, text.size() - cut));
    }
}

// The reference stops at the output bound as the engine does: at it, one line over it and far
// over it, in both formats, with the same failure.
TEST(ReferenceConversion, StopsAtTheOutputBoundAsTheEngineDoes) {
    for (const UnpatchMode mode : {UnpatchMode::PlainText, UnpatchMode::TarrowFormat}) {
        for (const testing::BoundOutcome outcome :
             {testing::BoundOutcome::AtBound, testing::BoundOutcome::OneOver,
              testing::BoundOutcome::FarOver}) {
            const testing::BoundList list = testing::MakeBoundList(mode, 4 * 1024, outcome);
            const reference::Outcome expected = reference::ReferenceOutcome(mode, list.input);
            ASSERT_EQ(expected.failed, list.failing_line != 0)
                << testing::BoundOutcomeName(outcome) << ": " << reference::Describe(expected);
            ASSERT_TRUE(reference::EngineOutcome(mode, list.input) == expected)
                << testing::BoundOutcomeName(outcome) << ": " << reference::Describe(expected);
        }
    }
}

// The front ends hand the engine a view into a longer text. A list cut at any byte of a longer
// one converts as that list alone: nothing past its end is read, even where the bytes there would
// complete a usual shape.
TEST(ReferenceConversion, ListsCutFromALongerTextConvertAsThemselves) {
    std::string plain_text;
    for (int pair = 0; pair < 3; ++pair) {
        plain_text += "50000302 0001\r\n80010000 0005\r\nD0123456 0000\r\n";
    }
    plain_text += std::string(40, 'x') + "\r\n" + std::string(40, 'y') + "\r\n5";
    const std::string tarrow =
        "A|50000304 0001    20100000 0010|\r\nB|50000304 0001    "
        "20100000 0010|tail\r\nC|50000304 0001    20100000 0010|";
    for (const auto& [mode, whole] : {std::pair{UnpatchMode::PlainText, plain_text},
                                      std::pair{UnpatchMode::TarrowFormat, tarrow}}) {
        for (std::size_t size = 0; size <= whole.size(); ++size) {
            const std::string_view list = std::string_view(whole).substr(0, size);
            const reference::Outcome expected =
                reference::ReferenceOutcome(mode, std::string(list));
            ASSERT_EQ(reference::EngineOutcome(mode, list), expected)
                << "the first " << size << " bytes of " << ::testing::PrintToString(whole)
                << "\nreference: " << reference::Describe(expected);
        }
    }
}

}  // namespace
}  // namespace quernel
