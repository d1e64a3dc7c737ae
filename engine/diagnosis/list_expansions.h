#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/diagnosis/list_scan.h"
#include "engine/rules/char_slicing.h"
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
};

namespace expansions {

inline std::string_view LineAt(std::string_view text, std::size_t start) {
    const std::size_t end = text.find("\r\n", start);
    return text.substr(start, (end == std::string_view::npos ? text.size() : end) - start);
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

template <typename OnExpansion>
void ForEachPlainText(std::string_view text, OnExpansion& on_expansion) {
    LineNumber number = 0;
    std::int64_t output_lines = 0;
    ScanLines(
        text,
        [&](std::size_t start) {
            ++number;
            const char first = start < text.size() ? text[start] : '\0';
            if (first == '8' || first == '3') {
                return;
            }
            if (first != '5') {
                ++output_lines;
                return;
            }
            ExpansionSite site;
            site.code = {number, start, LineAt(text, start)};
            const std::size_t target_start = start + site.code.text.size() + 2;
            if (target_start > text.size()) {
                throw UnpatchFailure(FailureKind::NoNextLine, number, "no target code");
            }
            site.target = {number + 1, target_start, LineAt(text, target_start)};
            site.codes = site.code.text;
            site.type_prefix = LeftChars(site.target.text, 2);
            site.repeater = ReadRepeater(site.code.text, 13);
            site.fields.ValueText = MidChars(site.target.text, 10, 13);
            site.fields.Value = ReadHexField(site.fields.ValueText);
            site.fields.Address = ReadHexField(MidChars(site.target.text, 3, 7));
            site.first_output_line = output_lines;
            output_lines += LinesWritten(site.repeater);
            on_expansion(site);
        },
        [](std::size_t) {});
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
            site.code = {number, line_start, LineAt(text, line_start)};
            site.target = site.code;
            const std::string_view rest = site.code.text.substr(first_bar + 1 - line_start);
            site.codes = rest.substr(0, rest.find('|'));
            site.repeater = ReadRepeater(site.codes, 14);
            site.fields.ValueText =
                MidChars(site.codes, 27, static_cast<std::ptrdiff_t>(site.codes.size()));
            site.fields.Value = ReadHexField(site.fields.ValueText);
            site.fields.Address = ReadHexField(LeftChars(MidChars(site.codes, 18, 24), 8));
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
