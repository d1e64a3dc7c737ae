#include "tests/support/reference_conversion.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/diagnosis/unusual_lines.h"
#include "engine/rules/quoted_field.h"

namespace quernel::reference {
namespace {

// The output stops at the same bound as the engine's, the fuzzers' small one included.
#ifdef QUERNEL_MAX_OUTPUT_BYTES
constexpr std::size_t kOutputBound = QUERNEL_MAX_OUTPUT_BYTES;
#else
// Without the macro the bound is 64 MiB, 67108864 bytes, and AppendLine counts each line's CR LF
// against it.
constexpr std::size_t kOutputBound = std::size_t{64} * 1024 * 1024;
#endif

[[noreturn]] void Fail(FailureKind kind, std::string explanation) {
    throw UnpatchFailure(kind, 0, std::move(explanation));
}

// The byte offset of character position (from 1) of text; its size when text is shorter.
std::size_t OffsetOfChar(std::string_view text, std::size_t position) {
    std::size_t offset = 0;
    // Steps one character per pass from position 1, so position 0 or 1 gives offset 0. In "a", a
    // two-byte é, then "b", position 3 adds 1 and then 2, giving offset 3, where "b" starts.
    for (std::size_t chars = 1; chars < position && offset < text.size(); ++chars) {
        offset += CharSize(text, offset);
    }
    return offset;
}

std::string_view LeftChars(std::string_view text, std::size_t n) {
    // The offset of character n + 1 is where the first n characters end. An n of 0 gives an empty
    // view, and an n at or past the text's length gives the whole text.
    return text.substr(0, OffsetOfChar(text, n + 1));
}

std::string_view MidChars(std::string_view text, std::size_t start, std::size_t length) {
    // start counts from 1, and a start past the end gives an empty view. MidChars("ABCDEF", 3, 2)
    // cuts from offset 2 to "CDEF", then keeps "CD".
    return LeftChars(text.substr(OffsetOfChar(text, start)), length);
}

// Where a field stands, for its failure's message.
struct Site {
    std::string_view field;
    std::string_view owner;
    // 0 leaves the line out of the message, for fields of the line being visited, whose number
    // Convert adds.
    LineNumber owner_line = 0;
};

[[noreturn]] void FailField(FailureKind kind, std::string_view field, const Site& site,
                            std::string_view reason) {
    // Builds "the <field> <field quoted to 40> of the <owner>", adds " on line N" only when the
    // site names a line, and then the reason.
    std::string explanation = "the " + std::string(site.field) + ' ' + QuoteField(field, 40) +
                              " of the " + std::string(site.owner);
    if (site.owner_line > 0) {
        explanation += " on line " + std::to_string(site.owner_line);
    }
    Fail(kind, explanation + ' ' + std::string(reason));
}

// Upper and lower case both count, so 'B' and 'b' both give 11. Any other char gives -1.
int DigitValue(char c) {
    const std::string_view digits = "0123456789ABCDEF";
    const std::string_view lower_digits = "0123456789abcdef";
    if (digits.find(c) != std::string_view::npos) {
        return static_cast<int>(digits.find(c));
    }
    if (lower_digits.find(c) != std::string_view::npos) {
        return static_cast<int>(lower_digits.find(c));
    }
    return -1;
}

// Hexadecimal digits with blanks around them, as a number of up to 32 bits.
std::uint32_t ReadHexField(std::string_view field, const Site& site) {
    // An empty field fails before trimming, with its own reason, so it is told apart from a field
    // of blanks.
    if (field.empty()) {
        FailField(FailureKind::NotANumber, field, site, "is empty");
    }
    std::string_view digits = field;
    // Only spaces are trimmed, so a tab stays and then fails as not hexadecimal.
    while (!digits.empty() && digits.front() == ' ') {
        digits.remove_prefix(1);
    }
    while (!digits.empty() && digits.back() == ' ') {
        digits.remove_suffix(1);
    }
    if (digits.empty()) {
        FailField(FailureKind::NotANumber, field, site, "holds no hexadecimal digit");
    }
    // Every digit is checked before any is summed, so a field that is both too long and holds a
    // non-digit fails as NotANumber, not OutOfRange.
    for (const char c : digits) {
        if (DigitValue(c) < 0) {
            FailField(FailureKind::NotANumber, field, site, "is not a hexadecimal number");
        }
    }
    std::uint64_t number = 0;
    for (const char c : digits) {
        number = number * 16 + static_cast<std::uint64_t>(DigitValue(c));
        // The 64-bit sum is checked after each digit, so it cannot overflow. "000FFFFFFFF" reads
        // as FFFFFFFF, while "100000000" fails on its ninth digit.
        if (number > 0xFFFFFFFF) {
            FailField(FailureKind::OutOfRange, field, site, "is larger than FFFFFFFF");
        }
    }
    return static_cast<std::uint32_t>(number);
}

// Four digits at most; 8000 to FFFF step downwards.
std::uint32_t ReadValueStep(std::string_view field, const Site& site) {
    const std::uint32_t step = ReadHexField(field, site);
    if (step > 0xFFFF) {
        FailField(FailureKind::OutOfRange, field, site,
                  "does not fit a value step of four digits (0 to FFFF)");
    }
    // Sixteen-bit two's complement, returned as a uint32 that wraps when added. FFFF gives
    // 0xFFFFFFFF, so adding it subtracts one, and 8000 gives 0xFFFF8000, a step of -32768.
    return step >= 0x8000 ? step - 0x10000 : step;
}

std::string FormatHex(std::uint32_t number) {
    std::string digits;
    // The do-while makes 0 give "0" rather than an empty string. Digits are uppercase with no
    // leading zeros, so 0x1A2 gives "1A2".
    do {
        digits.insert(digits.begin(), "0123456789ABCDEF"[number % 16]);
        number /= 16;
    } while (number != 0);
    return digits;
}

std::string PadAddress(const std::string& digits, std::size_t width) {
    // A longer address fails rather than being cut. At width 6, an address stepped to 1000000 has
    // seven digits and fails as BadPosition.
    if (digits.size() > width) {
        Fail(FailureKind::BadPosition,
             "the address " + digits + " is longer than " + std::to_string(width) + " digits");
    }
    return std::string(width - digits.size(), '0') + digits;
}

std::string PadValue(const std::string& digits) {
    // Values are padded to at least four digits but never cut here; only Wrapped cuts them.
    return digits.size() < 4 ? std::string(4 - digits.size(), '0') + digits : digits;
}

struct Output {
    std::string text;
    // Later values cut to the width the target code's value was typed with.
    bool wrap_values = false;

    void AppendLine(const std::string& line) {
        // The two bytes of CR LF count toward the bound, so text never grows past kOutputBound.
        if (text.size() + line.size() + 2 > kOutputBound) {
            std::string bound = std::to_string(kOutputBound) + " bytes";
            // The bound is named in MiB when it divides whole, else in KiB, else in bytes. The
            // default gives "64 MiB".
            if (kOutputBound % (1024 * 1024) == 0) {
                bound = std::to_string(kOutputBound / (1024 * 1024)) + " MiB";
            } else if (kOutputBound % 1024 == 0) {
                bound = std::to_string(kOutputBound / 1024) + " KiB";
            }
            Fail(FailureKind::OutOfRange,
                 "the output would grow past " + bound + "; convert the list in smaller parts");
        }
        text += line;
        text += "\r\n";
    }
};

// The fields of one repeater code and its target code, as read.
struct Repeater {
    // Repetitions, where 0 and 1 both give one line in Expand.
    std::uint32_t count = 0;
    std::uint32_t address_step = 0;
    // Already turned into a wrapping step by ReadValueStep, so Expand only adds it.
    std::uint32_t value_step = 0;
    std::uint32_t address = 0;
    std::uint32_t value = 0;
    // The target's value field as typed, blanks included. Expand writes it unchanged on the first
    // line and counts its digits for wrapping.
    std::string_view value_text;
};

// The digits typed for the value, blanks aside, as a width from 4 to 8.
std::size_t TypedWidth(std::string_view value_text) {
    std::size_t digits = 0;
    for (const char c : value_text) {
        digits += DigitValue(c) >= 0 ? 1 : 0;
    }
    // Counts hex digits anywhere in the text. "  12  " gives 2, clamped to 4, and "123456789"
    // gives 9, clamped to 8.
    return std::clamp<std::size_t>(digits, 4, 8);
}

std::string Wrapped(const std::string& digits, const Repeater& repeater, bool wrap) {
    const std::size_t width = TypedWidth(repeater.value_text);
    // Keeps the last width digits, only when wrapping is on. With a value typed "00FF" (width 4),
    // a value stepped to 0x10000 gives "10000", which becomes "0000".
    return wrap && digits.size() > width ? digits.substr(digits.size() - width) : digits;
}

// One line per repetition, at least one: head, the address, a blank, the value, tail. A numbered
// line puts a blank, the index and a bar after the head.
void Expand(Output& output, const Repeater& repeater, std::size_t width, std::string_view head,
            bool numbered, std::string_view tail) {
    // Both are 32-bit unsigned, so stepping past FFFFFFFF wraps around to 0.
    std::uint32_t address = repeater.address;
    std::uint32_t value = repeater.value;
    // index == 1 keeps one line when count is 0. With address 123, address step 2, count 3 and
    // width 6, the lines get 000123, 000125 and 000127.
    for (std::uint32_t index = 1; index == 1 || index <= repeater.count; ++index) {
        std::string line(head);
        if (numbered) {
            line += ' ' + std::to_string(index) + '|';
        }
        line += PadAddress(FormatHex(address), width);
        line += ' ';
        // Only later lines write the stepped value, padded to four digits and cut by Wrapped when
        // wrapping is on.
        line += index == 1 ? std::string(repeater.value_text)
                           : PadValue(Wrapped(FormatHex(value), repeater, output.wrap_values));
        line += tail;
        output.AppendLine(line);
        address += repeater.address_step;
        value += repeater.value_step;
    }
}

// A Plain Text line: "5" expands it with the next line as its target code, "8" and "3" leave it
// out, anything else copies it.
void VisitPlainTextLine(Output& output, const std::vector<std::string_view>& lines,
                        std::size_t index) {
    const std::string_view code = lines[index];
    // An empty line has no first character and is copied as an empty line.
    const char first = code.empty() ? '\0' : code[0];
    if (first == '8' || first == '3') {
        return;
    }
    if (first != '5') {
        output.AppendLine(std::string(code));
        return;
    }
    // Characters 4 to 8 of the repeater code. The count comes from its characters 4 to 6, and the
    // address step from 7 and 8.
    const std::string_view repeater_text = LeftChars(MidChars(code, 4, 7), 5);
    if (index + 1 == lines.size()) {
        Fail(FailureKind::NoNextLine,
             "the repeater code stands on the last line; its target code must follow on the "
             "next line");
    }
    const std::string_view target = lines[index + 1];
    // index is 0-based and the target is the next line, so its 1-based number is index + 2.
    // Convert adds the repeater's own line.
    const auto target_line = static_cast<LineNumber>(index + 2);
    // The address comes from characters 3 to 9 of the target, and its first two characters become
    // each line's head.
    const std::string_view address_field = MidChars(target, 3, 7);
    const std::string_view type_prefix = LeftChars(target, 2);
    Repeater repeater;
    // Fields are read in this order, so when several are bad the failure names the value step,
    // then the value, count, address step and address.
    repeater.value_step =
        ReadValueStep(LeftChars(MidChars(code, 10, 13), 4), {"value step field", "repeater code"});
    // Thirteen characters from character 10 of the target; the value step above comes from
    // characters 10 to 13 of the repeater code.
    repeater.value_text = MidChars(target, 10, 13);
    repeater.value = ReadHexField(repeater.value_text, {"value field", "target code", target_line});
    repeater.count = ReadHexField(LeftChars(repeater_text, 3), {"count field", "repeater code"});
    repeater.address_step = ReadHexField(MidChars(repeater_text, 4, repeater_text.size()),
                                         {"address step field", "repeater code"});
    repeater.address = ReadHexField(address_field, {"address field", "target code", target_line});
    // Width 6 pads the address to six digits, and an address stepped past FFFFFF fails in
    // PadAddress.
    Expand(output, repeater, 6, type_prefix, false, {});
}

// A Tarrow Format line: an entry when it holds a bar, its codes between the first two bars.
void VisitTarrowLine(Output& output, std::string_view line) {
    const std::size_t first_bar = line.find('|');
    // A line with no bar is left out of the output entirely.
    if (first_bar == std::string_view::npos) {
        return;
    }
    const std::string_view name = line.substr(0, first_bar);
    const std::string_view rest = line.substr(first_bar + 1);
    const std::size_t second_bar = rest.find('|');
    if (second_bar == std::string_view::npos) {
        Fail(FailureKind::BadPosition, "the entry has no second bar \"|\" to end its codes");
    }
    const std::string_view codes = rest.substr(0, second_bar);
    // tail keeps the second bar and everything after it, so each expanded line ends as the entry
    // did.
    const std::string_view tail = rest.substr(second_bar);
    // The count is cut from characters 4 to 6, the address step from 7 and 8, the value step from
    // 10 to 13, the address from 18 to 25 and the value from 27 to the codes' end.
    const std::string_view repeater_text = LeftChars(MidChars(codes, 4, 7), 5);
    const std::string_view address_field = LeftChars(MidChars(codes, 18, 24), 8);
    const std::string_view value_step_field = LeftChars(MidChars(codes, 10, 14), 4);
    Repeater repeater;
    repeater.value_step = ReadValueStep(value_step_field, {"value step field", "repeater code"});
    repeater.value_text = MidChars(codes, 27, codes.size());
    repeater.value = ReadHexField(repeater.value_text, {"value field", "target code"});
    repeater.count = ReadHexField(LeftChars(repeater_text, 3), {"count field", "repeater code"});
    repeater.address_step = ReadHexField(MidChars(repeater_text, 4, repeater_text.size()),
                                         {"address step field", "repeater code"});
    repeater.address = ReadHexField(address_field, {"address field", "target code"});
    // The name is the head, followed by " <index>|" and an eight-digit address, so an entry named
    // "Item" with address 100000 starts "Item 1|00100000 ".
    Expand(output, repeater, 8, name, true, tail);
}

// The lines between the CR LF pairs; none for an empty text.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    // A text ending in CR LF gives a last empty line, which Plain Text copies and Tarrow skips.
    if (text.empty()) {
        return lines;
    }
    std::size_t start = 0;
    // Only the CR LF pair splits, so a lone CR or LF stays inside its line.
    for (std::size_t pair = text.find("\r\n"); pair != std::string_view::npos;
         pair = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, pair - start));
        start = pair + 2;
    }
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

namespace {

std::string Convert(UnpatchMode mode, std::string_view text, bool wrap_values) {
    const std::vector<std::string_view> lines = SplitLines(text);
    Output output;
    output.wrap_values = wrap_values;
    // Lines are visited in order into one Output, so a failure partway throws away everything
    // built so far.
    for (std::size_t index = 0; index < lines.size(); ++index) {
        try {
            if (mode == UnpatchMode::PlainText) {
                VisitPlainTextLine(output, lines, index);
            } else {
                VisitTarrowLine(output, lines[index]);
            }
        } catch (const UnpatchFailure& failure) {
            throw UnpatchFailure(failure.kind(), static_cast<LineNumber>(index + 1),
                                 failure.explanation());
        }
    }
    return std::move(output.text);
}

}  // namespace

std::string Unpatch(UnpatchMode mode, std::string_view text) {
    return Convert(mode, text, false);
}

std::string UnpatchWrappingValues(UnpatchMode mode, std::string_view text) {
    // A list whose plain run fails fails alike, even where wrapped values would be shorter.
    Convert(mode, text, false);
    // The plain run's output is discarded, and only the wrapped one is returned.
    return Convert(mode, text, true);
}

namespace {

template <typename Convert>
Outcome OutcomeOf(Convert&& convert) {
    try {
        // Only UnpatchFailure is caught. A failure keeps the whole what(), so two outcomes are
        // equal only when their messages match in full.
        return {false, convert()};
    } catch (const UnpatchFailure& failure) {
        return {true, failure.what()};
    }
}

}  // namespace

Outcome ReferenceOutcome(UnpatchMode mode, std::string_view text) {
    return OutcomeOf([&] { return reference::Unpatch(mode, text); });
}

Outcome EngineOutcome(UnpatchMode mode, std::string_view text) {
    // quernel::Unpatch is the engine's; inside this namespace, the unqualified name would be the
    // reference one.
    return OutcomeOf([&] { return quernel::Unpatch(mode, text); });
}

Outcome ReferenceWrappedOutcome(UnpatchMode mode, std::string_view text) {
    return OutcomeOf([&] { return reference::UnpatchWrappingValues(mode, text); });
}

Outcome EngineWrappedOutcome(UnpatchMode mode, std::string_view text) {
    return OutcomeOf([&] { return quernel::UnpatchWrappingValues(mode, text); });
}

std::string Describe(const Outcome& outcome, std::size_t max_bytes) {
    if (outcome.failed) {
        return "failure: " + outcome.text;
    }
    // Reports the full size but quotes only the first max_bytes, with that same limit.
    return "output of " + std::to_string(outcome.text.size()) +
           " bytes: " + QuoteField(outcome.text.substr(0, max_bytes), max_bytes);
}

std::size_t CharSize(std::string_view text, std::size_t at) {
    // at must be below text.size(); OffsetOfChar only calls it with offset below the size.
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t size = 0;
    std::uint32_t code_point = 0;
    if (lead < 0x80) {
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        size = 2;
        code_point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        size = 3;
        code_point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        size = 4;
        code_point = lead & 0x07;
    } else {
        // A continuation byte (10xxxxxx) or a byte from F8 up begins no sequence and is one
        // character.
        return 1;
    }
    // A sequence cut short by the end of the text counts as one byte.
    if (text.size() - at < size) {
        return 1;
    }
    for (std::size_t i = 1; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if ((byte & 0xC0) != 0x80) {
            return 1;
        }
        code_point = (code_point << 6) | (byte & 0x3F);
    }
    // Rejects overlong forms, surrogates and values past U+10FFFF. C0 80 decodes to 0, below 0x80,
    // ED A0 80 to D800 and F4 90 80 80 to 110000, so each lead counts as 1.
    constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
    if (code_point < kSmallest[size] || code_point > 0x10FFFF || surrogate) {
        return 1;
    }
    return size;
}

}  // namespace quernel::reference
