#include "engine/rules/tarrow_format.h"

#include <optional>

#include "engine/fast/expansion_lines.h"
#include "engine/fast/hex_digits.h"
#include "engine/fast/usual_repeater.h"
#include "engine/rules/char_slicing.h"
#include "engine/rules/expand_repeater.h"
#include "engine/rules/line_failure.h"
#include "engine/rules/repeater_fields.h"

namespace quernel {
namespace {

constexpr int kAddressWidth = 8;

// An entry line divided at its first two bars. A bar is one byte that no multi-byte UTF-8
// character contains, so cutting at its byte offset is cutting at its character position.
struct Entry {
    std::string_view name;   // before the first bar
    std::string_view codes;  // between the first and the second bar
    std::string_view tail;   // from the second bar to the end of the line
};

Entry DivideEntry(std::string_view line, std::size_t first_bar) {
    const std::string_view rest = line.substr(first_bar + 1);
    const std::size_t second_bar = rest.find('|');
    if (second_bar == std::string_view::npos) {
        throw UnpatchFailure(FailureKind::BadPosition, 0,
                             "the entry has no second bar \"|\" to end its codes");
    }
    return {line.substr(0, first_bar), rest.substr(0, second_bar), rest.substr(second_bar)};
}

struct EntryFields {
    RepeaterFields repeater;
    TargetFields target;
};

// Codes in their usual shape, read straight from their bytes: thirty single-byte characters,
// the repeater code's fields full of digits, eight address digits from character 18 and four
// value digits from character 27, the last ones. Nothing for other codes.
std::optional<EntryFields> ReadUsualShape(std::string_view codes) {
    constexpr std::size_t kUsualSize = 30;
    // A byte of 80 or above is a character of its own unless bytes of 80 or above follow it, so
    // the first byte may be anything once the repeater code's other bytes are single ones.
    if (codes.size() != kUsualSize) {
        return std::nullopt;
    }
    const std::optional<RepeaterFields> repeater = ReadUsualRepeaterFields(codes.data());
    if (!repeater) {
        return std::nullopt;
    }
    // Characters 14 to 21 (between the codes), 18 to 25 (the address) and 23 to 30 (the value in
    // lanes 4 to 7). No byte of 80 or above passes for a digit, so only the characters between
    // the codes are tested for one; the blank after the address, which is not read, is a
    // character of one byte whatever it holds, as a digit follows it.
    const std::uint64_t between = wide::LoadWord(codes.data() + 13);
    const std::uint64_t address_word = wide::LoadWord(codes.data() + 17);
    const std::uint64_t value_word = wide::LoadWord(codes.data() + 22);
    if ((between & wide::kHighBits) != 0) {
        return std::nullopt;
    }
    const HexLanes address(address_word);
    const HexLanes value(value_word);
    if (!address.AllDigits<0, 8>() || !value.AllDigits<4, 4>()) {
        return std::nullopt;
    }
    return EntryFields{*repeater,
                       {static_cast<std::int32_t>(address.Number<0, 8>()),
                        static_cast<std::int32_t>(value.Number<4, 4>()), codes.substr(26)}};
}

// Cuts and reads the fields one at a time, in the order that decides which failure malformed
// codes report.
EntryFields ReadFieldByField(std::string_view codes) {
    const std::string_view repeater_text = CutRepeaterText(codes);
    // The address is read whole with its type digits, so a carry runs into them.
    const std::string_view address_field = LeftChars(MidChars(codes, 18, 24), 8);
    const std::string_view value_step_field = CutValueStepField(codes, 14);

    EntryFields fields;
    RepeaterFields& repeater = fields.repeater;
    TargetFields& target = fields.target;
    repeater.ValueStep = ReadValueStep(value_step_field, {"value step field", "repeater code"});
    // The value runs to the second bar: whatever stands after the target code's value is part of
    // it.
    target.ValueText = MidChars(codes, 27, static_cast<std::ptrdiff_t>(codes.size()));
    target.Value = ReadHexField(target.ValueText, {"value field", "target code"});
    repeater.Count = ReadCount(repeater_text, {"count field", "repeater code"});
    repeater.AddressStep = ReadAddressStep(repeater_text, {"address step field", "repeater code"});
    target.Address = ReadHexField(address_field, {"address field", "target code"});
    return fields;
}

void ExpandEntry(const Entry& entry, ExpansionLines& lines) {
    std::optional<EntryFields> fields = ReadUsualShape(entry.codes);
    if (!fields) {
        fields = ReadFieldByField(entry.codes);
    }
    lines.Start(entry.name, true, entry.tail);
    ExpandRepeater(fields->repeater, fields->target, kAddressWidth, lines);
}

}  // namespace

void ConvertTarrowFormat(const CodeLines& lines, OutputText& output) {
    ExpansionLines expansion_lines(output);
    LineNumber line_number = 0;
    for (const std::string_view line : lines) {
        ++line_number;
        const std::size_t first_bar = line.find('|');
        if (first_bar != std::string_view::npos) {
            VisitLine(line_number,
                      [&] { ExpandEntry(DivideEntry(line, first_bar), expansion_lines); });
        }
    }
}

}  // namespace quernel
