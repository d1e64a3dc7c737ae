#include "fuzz/differential_list.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace quernel::fuzz {
namespace {

// Most lists stay small, so that the fuzzer tries many; now and then one grows to megabytes.
constexpr std::size_t kSmallList = std::size_t{16} * 1024;
constexpr std::size_t kLargestList = std::size_t{2} * 1024 * 1024;

// The program's bytes, read one at a time; zeros once they run out.
class Program {
public:
    Program(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Done() const { return at_ >= size_; }
    std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
    // A number below limit (at least 1) from two bytes.
    std::size_t Below(std::size_t limit) {
        const std::size_t high = Next();
        return (high * 256 + Next()) % limit;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Digits in either case mostly, now and then no digit: a list stops at its first failing line,
// which hides any difference after it.
char Digit(Program& program) {
    constexpr std::string_view kDigits = "0123456789ABCDEF0123456789abcdef";
    const std::uint8_t pick = program.Next();
    if (pick >= 248) {
        return pick % 2 == 0 ? 'G' : ' ';
    }
    return kDigits[pick % kDigits.size()];
}

std::string Digits(Program& program, std::size_t count) {
    std::string digits;
    for (std::size_t i = 0; i < count; ++i) {
        digits += Digit(program);
    }
    return digits;
}

// A repeater code in its usual shape; a small count mostly, so that outputs stay short.
std::string RepeaterCode(Program& program) {
    const std::uint8_t shape = program.Next();
    const std::string count = shape % 4 == 0 ? Digits(program, 3) : "00" + Digits(program, 1);
    return "5" + Digits(program, 2) + count + Digits(program, 2) + " " + Digits(program, 4);
}

std::string TargetCode(Program& program) {
    constexpr std::string_view kTypes = "80321D5E";
    std::string code(1, kTypes[program.Next() % kTypes.size()]);
    return code + Digits(program, 7) + " " + Digits(program, 4);
}

// Bytes that change what a line scan or a field's reading sees.
constexpr std::array<std::string_view, 13> kSpecialBytes = {
    "\r", "\n", " ", "|", "5", "8", "3", "0", "F", "f", "G", "\x80", "\xFF",
};

// Characters of more than one byte, which change what a cut by character position sees: valid
// UTF-8 of two, three and four bytes, and sequences that are not UTF-8 (overlong forms, a
// surrogate, a code point past U+10FFFF, a lead without its continuation), whose every byte
// counts as a character.
constexpr std::array<std::string_view, 12> kCharacters = {
    "\r\n", "\xC3\xA9",     "\xD0\x96",     "\xE0\xA0\x80", "\xF0\x90\x80\x80", "\xC0\x80",
    "\xC2", "\xE0\x80\x80", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80",
};

// A byte to put in place of another: one byte of a special sequence, or any byte.
char ReplacementByte(Program& program) {
    const std::uint8_t pick = program.Next();
    if (pick < 128) {
        return kSpecialBytes[pick % kSpecialBytes.size()][0];
    }
    return static_cast<char>(program.Next());
}

// A place in the list: anywhere, or mostly within the first characters of a line, where the
// fields of a code lie.
std::size_t Place(Program& program, const std::string& list) {
    std::size_t place = program.Below(list.size() + 1);
    if (program.Next() % 4 != 0) {
        const std::size_t line_feed = list.rfind('\n', place == 0 ? 0 : place - 1);
        const std::size_t line_start = line_feed == std::string::npos ? 0 : line_feed + 1;
        const std::size_t reach = program.Next() % 2 == 0 ? 16 : 40;
        place = std::min(list.size(), line_start + program.Next() % reach);
    }
    return place;
}

void AppendLine(std::string& list, std::string_view line) {
    list += line;
    list += "\r\n";
}

enum class Change {
    kPair,
    kEntry,
    kCopiedLine,
    kReplace,
    kCharacter,
    kLineBreak,
    kInsert,
    kErase,
    kLongRun,
    kDouble,
    kByte,
    kUnended,
};

// The changes, as often as they are to be picked: mostly usual shapes and changes that keep a
// code's length, since a change that breaks a line early hides what follows it.
constexpr std::array kChanges = {
    Change::kPair,       Change::kPair,      Change::kPair,      Change::kPair,
    Change::kEntry,      Change::kEntry,     Change::kEntry,     Change::kCopiedLine,
    Change::kCopiedLine, Change::kReplace,   Change::kReplace,   Change::kCharacter,
    Change::kCharacter,  Change::kCharacter, Change::kCharacter, Change::kLineBreak,
    Change::kLineBreak,  Change::kLineBreak, Change::kInsert,    Change::kErase,
    Change::kLongRun,    Change::kDouble,    Change::kByte,      Change::kUnended,
};

void Step(Program& program, std::string& list) {
    const std::size_t where = Place(program, list);
    switch (kChanges[program.Next() % kChanges.size()]) {
        case Change::kPair:
            AppendLine(list, RepeaterCode(program));
            AppendLine(list, TargetCode(program));
            break;
        case Change::kEntry: {
            const std::string name = std::string(program.Next() % 4, 'N');
            const std::string between(4, program.Next() % 2 == 0 ? ' ' : '-');
            const std::string tail = program.Next() % 2 == 0 ? "|" : "|tail|";
            AppendLine(list,
                       name + "|" + RepeaterCode(program) + between + TargetCode(program) + tail);
            break;
        }
        case Change::kCopiedLine:
            // A copied line of any length up to a few blocks.
            AppendLine(list, std::string(program.Next() % 100,
                                         static_cast<char>('a' + program.Next() % 26)));
            break;
        case Change::kReplace:
            // k bytes replaced by k others, so that a code keeps its length.
            for (std::size_t i = 1 + program.Next() % 4; i > 0 && where + i <= list.size(); --i) {
                list[where + i - 1] = ReplacementByte(program);
            }
            break;
        case Change::kCharacter: {
            // A character of several bytes over as many bytes.
            const std::string_view character = kCharacters[program.Next() % kCharacters.size()];
            if (where + character.size() <= list.size()) {
                list.replace(where, character.size(), character);
            }
            break;
        }
        case Change::kLineBreak: {
            // A line break of any kind over the bytes of a code, which keeps its length.
            constexpr std::array<std::string_view, 3> kBreaks = {"\r\n", "\r", "\n"};
            const std::string_view line_break = kBreaks[program.Next() % kBreaks.size()];
            if (where + line_break.size() <= list.size()) {
                list.replace(where, line_break.size(), line_break);
            }
            break;
        }
        case Change::kInsert:
            if (program.Next() % 2 == 0) {
                list.insert(where, 1, ReplacementByte(program));
            } else {
                list.insert(where, kCharacters[program.Next() % kCharacters.size()]);
            }
            break;
        case Change::kErase:
            list.erase(where, 1 + program.Next() % 4);
            break;
        case Change::kLongRun: {
            // A run of copied lines longer than a block, or than a part of many blocks.
            const std::size_t lines =
                program.Next() % 8 != 0 ? 8 + program.Next() % 32 : 4000 + program.Below(2000);
            const std::string line(1 + program.Next() % 20, 'x');
            for (std::size_t i = 0; i < lines && list.size() < kLargestList; ++i) {
                AppendLine(list, line);
            }
            break;
        }
        case Change::kDouble: {
            // The list so far, doubled a few times: megabytes of the same shapes.
            const std::size_t largest = program.Next() % 8 == 0 ? kLargestList : kSmallList;
            for (std::size_t doublings = 1 + program.Next() % 8;
                 doublings > 0 && list.size() * 2 <= largest; --doublings) {
                list += list;
            }
            break;
        }
        case Change::kByte:
            list.push_back(static_cast<char>(program.Next()));
            break;
        case Change::kUnended:
            // Without the last line break, so that the list ends inside a line.
            if (list.ends_with("\r\n")) {
                list.resize(list.size() - 2);
            }
            break;
    }
}

}  // namespace

std::string MakeDifferentialList(const std::uint8_t* data, std::size_t size) {
    Program program(data, size);
    std::string list;
    while (!program.Done() && list.size() <= kLargestList) {
        Step(program, list);
    }
    return list;
}

}  // namespace quernel::fuzz
