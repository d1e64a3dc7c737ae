#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/diagnosis/list_scan.h"
#include "engine/fast/hex_digits.h"
#include "engine/fast/line_scan.h"
#include "engine/fast/wide_bytes.h"
#include "engine/rules/char_slicing.h"
#include "engine/rules/hex_fields.h"
#include "engine/rules/repeater_fields.h"
#include "engine/unpatch.h"

namespace quernel {

// A line of the list and where it starts.
struct PlacedLine {
    LineNumber number = 0;  // 1-based
    std::size_t start = 0;  // byte offset in the list text
    std::string_view text;
};

// One expansion of a list whose run succeeded, with its fields read by the conversion's rules.
struct ExpansionSite {
    // Plain Text: the repeater code's line; Tarrow Format: the entry's line.
    PlacedLine code;
    // Plain Text: the target code's line. Tarrow Format: the entry's line again.
    PlacedLine target;
    // Tarrow Format: the entry's codes, between its bars; Plain Text: the repeater code's line.
    std::string_view codes;
    std::string_view type_prefix;  // Plain Text: the target's first two characters
    RepeaterFields repeater;
    TargetFields fields;
    std::int64_t first_output_line = 0;  // 0-based index of its first line in the output
    // Both codes are in their usual shape and, in Tarrow Format, laid out as usual.
    bool usual = false;
};

namespace expansions {

// The numbers of a code in its usual shape at the start of code: eight hexadecimal digits, a
// blank and four. Lists hold up to millions of them, and reading them so is much cheaper than
// cutting their fields by characters.
struct UsualCode {
    std::uint32_t address = 0;
    std::uint32_t value = 0;
};

inline bool ReadUsualCode(std::string_view code, UsualCode& numbers) {
    constexpr std::size_t kCodeSize = 13;
    if (code.size() < kCodeSize || code[8] != ' ') {
        return false;
    }
    // Characters 1 to 8, the address; 6 to 13, the value in lanes 4 to 7. The engine's reading
    // of a word of digits at a time.
    const std::uint64_t address_word = wide::LoadWord(code.data());
    const std::uint64_t value_word = wide::LoadWord(code.data() + 5);
    if (((address_word | value_word) & wide::kHighBits) != 0) {
        return false;
    }
    const HexLanes address(address_word);
    const HexLanes value(value_word);
    if (!address.AllDigits<0, 8>() || !value.AllDigits<4, 4>()) {
        return false;
    }
    numbers = {address.Number<0, 8>(), value.Number<4, 4>()};
    return true;
}

// The fields of a repeater code and its target code in their usual shapes.
inline void TakeUsualFields(const UsualCode& code, const UsualCode& target,
                            std::uint32_t address_mask, ExpansionSite& site) {
    site.repeater.Count = static_cast<std::int32_t>((code.address >> 8) & 0xFFF);
    site.repeater.AddressStep = static_cast<std::int32_t>(code.address & 0xFF);
    site.repeater.ValueStep = static_cast<std::int16_t>(static_cast<std::uint16_t>(code.value));
    site.fields.Address = static_cast<std::int32_t>(target.address & address_mask);
    site.fields.Value = static_cast<std::int32_t>(target.value);
    site.usual = true;
}

// The line of 13 characters that starts at start, when it ends there.
inline bool IsCodeLine(std::string_view text, std::size_t start) {
    constexpr std::size_t kCodeSize = 13;
    const std::size_t end = start + kCodeSize;
    return end == text.size() ||
           (end + 2 <= text.size() && text[end] == '\r' && text[end + 1] == '\n');
}

// Plain Text: the repeater code at start and its target code, when both are usual codes on lines
// of their own.
inline bool ReadUsualPair(std::string_view text, std::size_t start, LineNumber number,
                          ExpansionSite& site) {
    constexpr std::size_t kCodeSize = 13;
    const std::size_t target_start = start + kCodeSize + 2;
    UsualCode code;
    UsualCode target;
    if (!IsCodeLine(text, start) || target_start > text.size() ||
        !ReadUsualCode(text.substr(start), code) || !IsCodeLine(text, target_start) ||
        !ReadUsualCode(text.substr(target_start), target)) {
        return false;
    }
    site.code = {number, start, text.substr(start, kCodeSize)};
    site.target = {number + 1, target_start, text.substr(target_start, kCodeSize)};
    site.codes = site.code.text;
    site.type_prefix = site.target.text.substr(0, 2);
    site.fields.ValueText = site.target.text.substr(9);
    TakeUsualFields(code, target, 0xFFFFFF, site);
    return true;
}

// Tarrow Format: codes of thirty characters, a usual code, four blanks and a usual code.
inline bool ReadUsualEntry(ExpansionSite& site) {
    constexpr std::size_t kUsualSize = 30;
    constexpr std::size_t kTargetStart = 17;
    const std::string_view codes = site.codes;
    UsualCode code;
    UsualCode target;
    if (codes.size() != kUsualSize || codes.substr(13, 4) != "    " ||
        !ReadUsualCode(codes, code) || !ReadUsualCode(codes.substr(kTargetStart), target)) {
        return false;
    }
    site.fields.ValueText = codes.substr(26);
    TakeUsualFields(code, target, 0xFFFFFFFF, site);
    return true;
}

inline std::string_view LineFrom(std::string_view text, std::size_t start) {
    return text.substr(start, FindLineBreak(text, start) - start);
}

inline std::int64_t LinesWritten(const RepeaterFields& repeater) {
    return std::max<std::int64_t>(repeater.Count, 1);
}

// The repeater code's fields, read in either format as the converters read them.
inline RepeaterFields ReadRepeater(std::string_view code, int value_step_window) {
    RepeaterFields repeater;
    const std::string_view repeater_text = CutRepeaterText(code);
    repeater.ValueStep = ReadValueStep(CutValueStepField(code, value_step_window), {});
    repeater.Count = ReadCount(repeater_text, {});
    repeater.AddressStep = ReadAddressStep(repeater_text, {});
    return repeater;
}

// Plain Text: the repeater code at start and its target code, field by field.
inline void ReadPair(std::string_view text, std::size_t start, LineNumber number,
                     ExpansionSite& site) {
    site.code = {number, start, LineFrom(text, start)};
    const std::size_t target_start = start + site.code.text.size() + 2;
    if (target_start > text.size()) {
        throw UnpatchFailure(FailureKind::NoNextLine, number, "no target code");
    }
    site.target = {number + 1, target_start, LineFrom(text, target_start)};
    site.codes = site.code.text;
    site.type_prefix = LeftChars(site.target.text, 2);
    site.repeater = ReadRepeater(site.code.text, 13);
    site.fields.ValueText = MidChars(site.target.text, 10, 13);
    site.fields.Value = ReadHexField(site.fields.ValueText);
    site.fields.Address = ReadHexField(MidChars(site.target.text, 3, 7));
}

// Visits the repeater codes only: runs of copied lines are passed over as the converter passes
// over them, and line numbers are counted only where an expansion stands.
template <typename OnExpansion>
void ForEachPlainText(std::string_view text, OnExpansion& on_expansion) {
    LineCounter line_numbers(text);
    std::int64_t left_out = 0;
    std::int64_t repeater_codes = 0;
    std::int64_t lines_written = 0;
    for (std::size_t start = 0;;) {
        const char first = start < text.size() ? text[start] : '\0';
        std::size_t end = 0;
        if (first == '5') {
            const LineNumber number = line_numbers.LineAt(start);
            ExpansionSite site;
            // Every line before it went out once, but for those left out and the repeater codes,
            // which went out as their expansions.
            site.first_output_line = number - 1 - left_out - repeater_codes + lines_written;
            if (!ReadUsualPair(text, start, number, site)) {
                ReadPair(text, start, number, site);
            }
            ++repeater_codes;
            lines_written += LinesWritten(site.repeater);
            on_expansion(site);
            end = start + site.code.text.size();
        } else if (first == '8' || first == '3') {
            ++left_out;
            end = FindLineBreak(text, start);
        } else {
            end = FindCopiedRunEnd(text, start, text.size());
        }
        if (end >= text.size()) {
            return;
        }
        start = end + 2;
    }
}

template <typename OnExpansion>
void ForEachTarrow(std::string_view text, OnExpansion& on_expansion) {
    LineNumber number = 0;
    std::size_t line_start = 0;
    bool entry_seen = false;
    std::int64_t output_lines = 0;
    ScanLines(
        text,
        [&](std::size_t start) {
            ++number;
            line_start = start;
            entry_seen = false;
        },
        [&](std::size_t first_bar) {
            if (entry_seen) {
                return;
            }
            entry_seen = true;
            ExpansionSite site;
            site.code = {number, line_start, LineFrom(text, line_start)};
            site.target = site.code;
            const std::string_view rest = site.code.text.substr(first_bar + 1 - line_start);
            site.codes = rest.substr(0, rest.find('|'));
            if (!ReadUsualEntry(site)) {
                site.repeater = ReadRepeater(site.codes, 14);
                site.fields.ValueText =
                    MidChars(site.codes, 27, static_cast<std::ptrdiff_t>(site.codes.size()));
                site.fields.Value = ReadHexField(site.fields.ValueText);
                site.fields.Address = ReadHexField(LeftChars(MidChars(site.codes, 18, 24), 8));
            }
            site.first_output_line = output_lines;
            output_lines += LinesWritten(site.repeater);
            on_expansion(site);
        });
}

}  // namespace expansions

// Calls on_expansion(const ExpansionSite&) for every expansion of a list whose run in mode
// succeeded, in the order of the list. Throws UnpatchFailure for a list whose run fails.
template <typename OnExpansion>
void ForEachExpansion(UnpatchMode mode, std::string_view text, OnExpansion&& on_expansion) {
    if (mode == UnpatchMode::PlainText) {
        expansions::ForEachPlainText(text, on_expansion);
    } else {
        expansions::ForEachTarrow(text, on_expansion);
    }
}

}  // namespace quernel
