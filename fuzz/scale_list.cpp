#include "fuzz/scale_list.h"

#include <algorithm>
#include <cstdio>

#include "engine/rules/output_text.h"

namespace quernel::fuzz {
namespace {

// An eighth more than the output bound: the output starts with the whole bound as its room.
constexpr std::size_t kMaxInputBytes = kMaxOutputBytes + kMaxOutputBytes / 8;

class Description {
public:
    Description(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Done() const { return at_ >= size_; }
    unsigned Byte() { return at_ < size_ ? data_[at_++] : 0; }
    unsigned Word() { return Byte() << 8 | Byte(); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Builds the input and keeps the output's expected size, line by line, as the engine appends it.
class ListBuilder {
public:
    explicit ListBuilder(ScaleList& list) : list_(list) {}

    bool Full() const { return list_.input.size() >= kMaxInputBytes; }

    // Adds an input line; its output is added with Output.
    void Line(const std::string& line) {
        if (lines_ != 0) {
            list_.input += "\r\n";
        }
        list_.input += line;
        ++lines_;
    }

    // Adds count copies of a line that makes no output, or as many as the input takes. They go
    // in by doubling, a few long copies instead of one short one a line.
    void SilentLines(const std::string& line, std::uint64_t count) {
        if (count == 0 || Full()) {
            return;
        }
        Line(line);
        const std::string piece = "\r\n" + line;
        // Lines are added while the input is not full: the last one may pass kMaxInputBytes.
        const std::uint64_t until_full =
            Full() ? 0 : (kMaxInputBytes - list_.input.size() + piece.size() - 1) / piece.size();
        const std::uint64_t more = std::min(count - 1, until_full);
        std::string pieces = piece;
        while (pieces.size() < more * piece.size()) {
            pieces += pieces;
        }
        list_.input.append(pieces, 0, more * piece.size());
        lines_ += more;
    }

    // Output of the last line added: bytes in lines_count lines, CR LF included.
    void Output(std::uint64_t bytes, std::uint64_t line_count) {
        if (list_.failing_line != 0) {
            return;
        }
        if (list_.output_bytes + bytes > kMaxOutputBytes) {
            list_.failing_line = static_cast<LineNumber>(lines_);
            return;
        }
        list_.output_bytes += bytes;
        list_.output_lines += line_count;
    }

    // A list of one empty line is the empty text, and the empty text has no lines at all: the
    // copy counted for that line is not made.
    void Finish() {
        if (list_.input.empty()) {
            list_.output_bytes = 0;
            list_.output_lines = 0;
        }
    }

private:
    ScaleList& list_;
    std::uint64_t lines_ = 0;
};

std::string Hex(const char* format, std::uint32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

// Digits of a value as written on a line after the first: eight for a negative number, at least
// four otherwise.
std::uint64_t WrittenValueDigits(std::int64_t value) {
    if (value < 0) {
        return 8;
    }
    std::uint64_t digits = 1;
    for (auto rest = static_cast<std::uint64_t>(value) >> 4; rest != 0; rest >>= 4) {
        ++digits;
    }
    return digits < 4 ? 4 : digits;
}

std::uint64_t DecimalDigits(std::uint64_t number) {
    std::uint64_t digits = 1;
    for (; number >= 10; number /= 10) {
        ++digits;
    }
    return digits;
}

struct Repeater {
    unsigned count;
    unsigned address_step;
    unsigned value_step;  // four hex digits; 8000 to FFFF step down
    unsigned value;
    unsigned extra;  // Tarrow: name length; Plain Text: target copied when odd
};

// Bytes of a repeater code's expansion: every line's fixed part plus its value digits.
std::uint64_t ExpansionBytes(const Repeater& r, std::uint64_t fixed_bytes, bool numbered) {
    const auto step = static_cast<std::int16_t>(static_cast<std::uint16_t>(r.value_step));
    const unsigned lines = r.count == 0 ? 1 : r.count;
    std::uint64_t bytes = 0;
    for (unsigned k = 0; k < lines; ++k) {
        const std::uint64_t value_digits =
            k == 0 ? 4 : WrittenValueDigits(std::int64_t{r.value} + std::int64_t{k} * step);
        bytes += fixed_bytes + value_digits + (numbered ? DecimalDigits(k + 1) : 0);
    }
    return bytes;
}

// Bytes of a repeater code's expansion in mode.
std::uint64_t RepeaterOutputBytes(UnpatchMode mode, const Repeater& r) {
    if (mode == UnpatchMode::PlainText) {
        // Type prefix, six address digits, a blank, the value, CR LF.
        return ExpansionBytes(r, 2 + 6 + 1 + 2, false);
    }
    // Name, a blank, the index, a bar, eight address digits, a blank, the value, a bar, CR LF.
    return ExpansionBytes(r, r.extra + 1 + 1 + 8 + 1 + 1 + 2, true);
}

// The input lines of a repeater code: in Plain Text the code and its target code, in the Tarrow
// Format one entry. A group of alike repeater codes makes them once.
struct RepeaterLines {
    std::string code;
    std::string target;  // empty in the Tarrow Format
    bool target_copied = false;
    std::uint64_t expansion_lines = 0;
    std::uint64_t output_bytes = 0;
};

RepeaterLines MakeRepeaterLines(UnpatchMode mode, const Repeater& r) {
    RepeaterLines lines;
    const std::string repeater_code =
        "500" + Hex("%05X", r.count << 8 | r.address_step) + " " + Hex("%04X", r.value_step);
    lines.expansion_lines = r.count == 0 ? 1 : r.count;
    lines.output_bytes = RepeaterOutputBytes(mode, r);
    if (mode == UnpatchMode::PlainText) {
        lines.target_copied = r.extra % 2 == 1;
        lines.code = repeater_code;
        lines.target =
            (lines.target_copied ? "10" : "80") + std::string("100000 ") + Hex("%04X", r.value);
    } else {
        lines.code = std::string(r.extra, 'N') + "|" + repeater_code + "    20100000 " +
                     Hex("%04X", r.value) + "|";
    }
    return lines;
}

void AddRepeater(UnpatchMode mode, const RepeaterLines& lines, ListBuilder& builder) {
    builder.Line(lines.code);
    builder.Output(lines.output_bytes, lines.expansion_lines);
    if (mode == UnpatchMode::PlainText) {
        builder.Line(lines.target);
        if (lines.target_copied) {
            builder.Output(lines.target.size() + 2, 1);
        }
    }
}

void AddSilentLines(UnpatchMode mode, std::uint64_t count, std::size_t length,
                    ListBuilder& builder) {
    builder.SilentLines((mode == UnpatchMode::PlainText ? "8" : "H") + std::string(length - 1, '0'),
                        count);
}

}  // namespace

ScaleList MakeScaleList(const std::uint8_t* data, std::size_t size) {
    Description description(data, size);
    ScaleList list;
    list.mode = description.Byte() % 2 == 0 ? UnpatchMode::PlainText : UnpatchMode::TarrowFormat;
    ListBuilder builder(list);
    while (!description.Done() && !builder.Full()) {
        const unsigned op = description.Byte();
        switch (op % 4) {
            case 0: {
                const std::uint64_t count = std::uint64_t{16} * description.Word();
                AddSilentLines(list.mode, count, 13 + op / 4, builder);
                break;
            }
            case 1: {
                const unsigned count = description.Byte() + 1;
                const unsigned length = description.Word();
                for (unsigned i = 0; i < count && !builder.Full(); ++i) {
                    if (list.mode == UnpatchMode::PlainText) {
                        builder.Line(std::string(length, 'x'));
                        builder.Output(length + 2, 1);
                    } else {
                        AddRepeater(list.mode, MakeRepeaterLines(list.mode, {0, 0, 0, 0, length}),
                                    builder);
                    }
                }
                break;
            }
            case 2: {
                const unsigned times = 4 * description.Byte() + 4;
                Repeater r{};
                r.count = description.Word() & 0xFFF;
                r.address_step = description.Byte();
                r.value_step = description.Word();
                r.value = description.Word();
                r.extra = op / 4;
                const RepeaterLines lines = MakeRepeaterLines(list.mode, r);
                for (unsigned i = 0; i < times && !builder.Full(); ++i) {
                    AddRepeater(list.mode, lines, builder);
                }
                break;
            }
            default: {
                const std::uint64_t mib = description.Byte();
                AddSilentLines(list.mode, (mib << 20) / 15, 13, builder);
                break;
            }
        }
    }
    builder.Finish();
    return list;
}

}  // namespace quernel::fuzz
