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

// Digits mostly, each case, and now and then no digit.
char Digit(Program& program) {
    constexpr std::string_view kDigits = "0123456789ABCDEF0123456789abcdef0G ";
    return kDigits[program.Next() % kDigits.size()];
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

// Bytes that change what a cut or a line scan sees.
constexpr std::array<std::string_view, 24> kSpecialBytes = {
    "\r",
    "\n",
    "\r\n",
    " ",
    "|",
    "5",
    "8",
    "3",
    "0",
    "F",
    "f",
    "G",
    "\xC3\xA9",
    "\xC0\x80",
    "\xC2",
    "\xE0\x80\x80",
    "\xE0\x9F\xBF",
    "\xE0\xA0\x80",
    "\xED\xA0\x80",
    "\xF0\x8F\xBF\xBF",
    "\xF0\x90\x80\x80",
    "\xF4\x90\x80\x80",
    "\x80",
    "\xFF",
};

// A byte to put in place of another: one byte of a special sequence, or any byte.
char ReplacementByte(Program& program) {
    const std::uint8_t pick = program.Next();
    if (pick < 128) {
        const std::string_view special = kSpecialBytes[pick % kSpecialBytes.size()];
        return special[program.Next() % special.size()];
    }
    return static_cast<char>(program.Next());
}

void AppendLine(std::string& list, std::string_view line) {
    list += line;
    list += "\r\n";
}

void Step(Program& program, std::string& list) {
    const std::size_t where = list.empty() ? 0 : program.Below(list.size() + 1);
    switch (program.Next() % 11) {
        case 0:
            AppendLine(list, RepeaterCode(program));
            AppendLine(list, TargetCode(program));
            break;
        case 1: {
            const std::string name = std::string(program.Next() % 4, 'N');
            const std::string between(4, program.Next() % 2 == 0 ? ' ' : '-');
            const std::string tail = program.Next() % 2 == 0 ? "|" : "|tail|";
            AppendLine(list,
                       name + "|" + RepeaterCode(program) + between + TargetCode(program) + tail);
            break;
        }
        case 2:
            // A copied line of any length up to a few blocks.
            AppendLine(list, std::string(program.Next() % 100,
                                         static_cast<char>('a' + program.Next() % 26)));
            break;
        case 3: {
            // k bytes replaced by k others: a code keeps its length.
            const std::size_t count = 1 + program.Next() % 4;
            for (std::size_t i = where; i < where + count && i < list.size(); ++i) {
                list[i] = ReplacementByte(program);
            }
            break;
        }
        case 4:
        case 5:
            list.insert(where, kSpecialBytes[program.Next() % kSpecialBytes.size()]);
            break;
        case 6:
            list.erase(std::min(where, list.size()), 1 + program.Next() % 4);
            break;
        case 7: {
            // A run of copied lines longer than a block, or than a part of many blocks.
            const std::size_t lines =
                program.Next() % 8 != 0 ? 8 + program.Next() % 32 : 4000 + program.Below(2000);
            const std::string line(1 + program.Next() % 20, 'x');
            for (std::size_t i = 0; i < lines && list.size() < kLargestList; ++i) {
                AppendLine(list, line);
            }
            break;
        }
        case 8:
            // The list so far, doubled a few times: megabytes of the same shapes.
            {
                const std::size_t largest = program.Next() % 8 == 0 ? kLargestList : kSmallList;
                for (std::size_t doublings = 1 + program.Next() % 8;
                     doublings > 0 && list.size() * 2 <= largest; --doublings) {
                    list += list;
                }
                break;
            }
        case 9:
            list.push_back(static_cast<char>(program.Next()));
            break;
        default:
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
