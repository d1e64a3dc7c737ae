// The conversion reads codes of the usual shapes straight from their bytes, writes expansions
// from template lines, and copies runs of lines in parts. Here it is compared with a conversion
// written plainly, line by line and field by field, from the engine's slicing and hex helpers:
// on lists of codes in and around the usual shapes, outputs and failures must be the same.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/char_slicing.h"
#include "engine/code_lines.h"
#include "engine/hex_fields.h"
#include "engine/hex_text.h"
#include "engine/unpatch.h"

namespace quernel {
namespace {

// The lines of an expansion, one number at a time.
void Expand(std::string& out, std::string_view head, std::string_view tail, bool numbered,
            std::int32_t count, std::int32_t address, std::int32_t value, std::int16_t value_step,
            std::int32_t address_step, std::string_view value_text, int width) {
    for (std::int32_t index = 1; index == 1 || index <= count; ++index) {
        out += head;
        if (numbered) {
            out += ' ' + std::to_string(index) + '|';
        }
        out += PadAddress(FormatHex(address), width).view();
        out += ' ';
        out +=
            index == 1 ? std::string(value_text) : std::string(PadValue(FormatHex(value)).view());
        out += tail;
        out += "\r\n";
        address = static_cast<std::int32_t>(static_cast<std::uint32_t>(address) +
                                            static_cast<std::uint32_t>(address_step));
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) +
                                          static_cast<std::uint32_t>(value_step));
    }
}

void PlainTextLine(std::string& out, const std::vector<std::string_view>& lines, std::size_t i) {
    const std::string_view code = lines[i];
    const char first = code.empty() ? '\0' : code[0];
    if (first == '8' || first == '3') {
        return;
    }
    if (first != '5') {
        out += code;
        out += "\r\n";
        return;
    }
    const std::string_view repeater_text = LeftChars(MidChars(code, 4, 7), 5);
    if (i + 1 == lines.size()) {
        throw UnpatchFailure(FailureKind::NoNextLine, 0,
                             "the repeater code stands on the last line; its target code must "
                             "follow on the next line");
    }
    const std::string_view target = lines[i + 1];
    const auto target_line = static_cast<LineNumber>(i + 2);
    const std::string_view address_field = MidChars(target, 3, 7);
    const std::string_view type_prefix = LeftChars(target, 2);
    const std::string_view value_step_field = LeftChars(MidChars(code, 10, 13), 4);
    const std::int16_t value_step =
        NarrowValueStep(ReadHexField(value_step_field, {"value step field", "repeater code"}),
                        value_step_field, {"value step field", "repeater code"});
    const std::string_view value_text = MidChars(target, 10, 13);
    const std::int32_t value =
        ReadHexField(value_text, {"value field", "target code", target_line});
    const std::int32_t count =
        ReadHexField(LeftChars(repeater_text, 3), {"count field", "repeater code"});
    const std::int32_t address_step =
        ReadHexField(MidChars(repeater_text, 4, static_cast<std::ptrdiff_t>(repeater_text.size())),
                     {"address step field", "repeater code"});
    const std::int32_t address =
        ReadHexField(address_field, {"address field", "target code", target_line});
    Expand(out, type_prefix, {}, false, count, address, value, value_step, address_step, value_text,
           6);
}

void TarrowLine(std::string& out, std::string_view line) {
    const std::size_t first_bar = line.find('|');
    if (first_bar == std::string_view::npos) {
        return;
    }
    const std::string_view name = line.substr(0, first_bar);
    const std::string_view rest = line.substr(first_bar + 1);
    const std::size_t second_bar = rest.find('|');
    if (second_bar == std::string_view::npos) {
        throw UnpatchFailure(FailureKind::BadPosition, 0,
                             "the entry has no second bar \"|\" to end its codes");
    }
    const std::string_view codes = rest.substr(0, second_bar);
    const std::string_view tail = rest.substr(second_bar);
    const std::string_view repeater_text = LeftChars(MidChars(codes, 4, 7), 5);
    const std::string_view address_field = LeftChars(MidChars(codes, 18, 24), 8);
    const std::string_view value_step_field = LeftChars(MidChars(codes, 10, 14), 4);
    const std::int16_t value_step =
        NarrowValueStep(ReadHexField(value_step_field, {"value step field", "repeater code"}),
                        value_step_field, {"value step field", "repeater code"});
    const std::string_view value_text =
        MidChars(codes, 27, static_cast<std::ptrdiff_t>(codes.size()));
    const std::int32_t value = ReadHexField(value_text, {"value field", "target code"});
    const std::int32_t count =
        ReadHexField(LeftChars(repeater_text, 3), {"count field", "repeater code"});
    const std::int32_t address_step =
        ReadHexField(MidChars(repeater_text, 4, static_cast<std::ptrdiff_t>(repeater_text.size())),
                     {"address step field", "repeater code"});
    const std::int32_t address = ReadHexField(address_field, {"address field", "target code"});
    Expand(out, name, tail, true, count, address, value, value_step, address_step, value_text, 8);
}

// The output, or "failure: " and the failure's message.
std::string ConvertPlainly(UnpatchMode mode, std::string_view text) {
    const CodeLines code_lines(text);
    const std::vector<std::string_view> lines(code_lines.begin(), code_lines.end());
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        try {
            if (mode == UnpatchMode::PlainText) {
                PlainTextLine(out, lines, i);
            } else {
                TarrowLine(out, lines[i]);
            }
        } catch (const UnpatchFailure& failure) {
            return "failure: " +
                   std::string(UnpatchFailure(failure.kind(), static_cast<LineNumber>(i + 1),
                                              failure.explanation())
                                   .what());
        }
    }
    return out;
}

std::string ConvertByEngine(UnpatchMode mode, std::string_view text) {
    try {
        return Unpatch(mode, text);
    } catch (const UnpatchFailure& failure) {
        return "failure: " + std::string(failure.what());
    }
}

void ExpectSameAsPlainly(UnpatchMode mode, const std::string& text) {
    const std::string engine = ConvertByEngine(mode, text);
    const std::string plainly = ConvertPlainly(mode, text);
    ASSERT_EQ(engine, plainly) << "list " << ::testing::PrintToString(text.substr(0, 200));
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

TEST(ReferenceConversion, PlainTextListsConvertAsLineByLine) {
    std::mt19937 random(20);
    for (int list = 0; list < 4000; ++list) {
        ExpectSameAsPlainly(UnpatchMode::PlainText,
                            RandomList(kPlainTextLines, random, 1 + list % 7));
    }
}

TEST(ReferenceConversion, TarrowListsConvertAsLineByLine) {
    std::mt19937 random(20);
    for (int list = 0; list < 1000; ++list) {
        ExpectSameAsPlainly(UnpatchMode::TarrowFormat,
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
            ExpectSameAsPlainly(UnpatchMode::PlainText, text + std::string(next));
        }
    }
}

// Copied lines of one to twenty characters between repeater codes, for a megabyte of output: a
// short run goes out in one copy of a fixed size where the room ahead of the output allows it,
// so runs end at every offset of the room's steps and of the list's end.
TEST(ReferenceConversion, ShortRunsBetweenRepeaterCodesConvertAsLineByLine) {
    std::string text;
    for (int pair = 0; pair < 25000; ++pair) {
        text += "50000302 0001\r\n80010000 0005\r\n";
        text += std::string(1 + pair % 20, static_cast<char>('a' + pair % 26)) + "\r\n";
    }
    for (std::size_t cut = 0; cut <= 40; ++cut) {
        ExpectSameAsPlainly(UnpatchMode::PlainText, text.substr(0, text.size() - cut));
    }
}

}  // namespace
}  // namespace quernel
