#include "engine/rules/plain_text.h"

#include <optional>

#include "engine/fast/expansion_lines.h"
#include "engine/fast/hex_digits.h"
#include "engine/fast/line_scan.h"
#include "engine/fast/usual_repeater.h"
#include "engine/rules/char_slicing.h"
#include "engine/rules/expand_repeater.h"
#include "engine/rules/line_failure.h"
#include "engine/rules/repeater_fields.h"

namespace quernel {
namespace {

constexpr int kAddressWidth = 6;

// What a repeater code and its target code give an expansion.
struct Repeater {
    RepeaterFields fields;
    TargetFields target;
    // The target's type digits stay apart from the address: written back as typed, never
    // carried into.
    std::string_view type_prefix;
    // Where the target code's line starts and ends.
    std::size_t target_start = 0;
    std::size_t target_end = 0;
};

bool IsCrLf(const char* bytes) {
    return bytes[0] == '\r' && bytes[1] == '\n';
}

// The repeater code that starts at offset start and its target code in their usual shapes: each
// thirteen single-byte characters, the first followed by CR LF, the second by CR LF or the end of
// the text; the target holds two type characters, six address digits, a blank and four value
// digits. Their ends come with their shapes, so neither line is searched for its end. Nothing for
// any other pair.
std::optional<Repeater> ReadUsualPair(std::string_view text, std::size_t start) {
    constexpr std::size_t kCodeSize = 13;
    constexpr std::size_t kTargetStart = kCodeSize + 2;
    constexpr std::size_t kPairSize = kTargetStart + kCodeSize;
    if (text.size() - start < kPairSize) {
        return std::nullopt;
    }
    const char* const code = text.data() + start;
    const char* const target = code + kTargetStart;
    const std::size_t pair_end = start + kPairSize;
    const bool target_ends =
        pair_end == text.size() || (text.size() - pair_end >= 2 && IsCrLf(text.data() + pair_end));
    // Characters 1 to 8 of the target: the address in lanes 2 to 7. Characters 6 to 13: the
    // value in lanes 4 to 7.
    const std::uint64_t address_word = wide::LoadWord(target);
    const std::uint64_t value_word = wide::LoadWord(target + 5);
    // Of the characters that are no digits, only the unread second and third of the repeater
    // code and the type characters of the target could end a line early. No byte of 80 or above
    // passes for a digit, so of the target's bytes only the type characters are tested for one.
    if (!target_ends || !IsCrLf(code + kCodeSize) || IsCrLf(code + 1) || IsCrLf(target) ||
        target[8] != ' ' || (address_word & wide::kHighBits) != 0) {
        return std::nullopt;
    }
    const std::optional<RepeaterFields> fields = ReadUsualRepeaterFields(code);
    const HexLanes address(address_word);
    const HexLanes value(value_word);
    if (!fields || !address.AllDigits<2, 6>() || !value.AllDigits<4, 4>()) {
        return std::nullopt;
    }
    return Repeater{*fields,
                    {static_cast<std::int32_t>(address.Number<2, 6>()),
                     static_cast<std::int32_t>(value.Number<4, 4>()),
                     {target + 9, 4}},
                    {target, 2},
                    start + kTargetStart,
                    pair_end};
}

// Finds the lines of the repeater code that starts at offset start and of its target code, then
// cuts and reads their fields one at a time, in the order that decides which failure a malformed
// pair reports.
Repeater ReadUnusualPair(std::string_view text, std::size_t start, LineCounter& input_lines) {
    const std::size_t end = FindLineBreak(text, start);
    if (end == text.size()) {
        throw UnpatchFailure(FailureKind::NoNextLine, 0,
                             "the repeater code stands on the last line; its target code must "
                             "follow on the next line");
    }
    const std::string_view code = text.substr(start, end - start);
    Repeater repeater;
    repeater.target_start = end + 2;
    repeater.target_end = FindLineBreak(text, repeater.target_start);
    const std::string_view target_code =
        text.substr(repeater.target_start, repeater.target_end - repeater.target_start);
    const LineNumber target_line = input_lines.LineAt(start) + 1;

    const std::string_view repeater_text = CutRepeaterText(code);
    const std::string_view address_field = MidChars(target_code, 3, 7);
    repeater.type_prefix = LeftChars(target_code, 2);
    repeater.fields.ValueStep =
        ReadValueStep(CutValueStepField(code, 13), {"value step field", "repeater code"});
    TargetFields& target = repeater.target;
    target.ValueText = MidChars(target_code, 10, 13);
    target.Value = ReadHexField(target.ValueText, {"value field", "target code", target_line});
    repeater.fields.Count = ReadCount(repeater_text, {"count field", "repeater code"});
    repeater.fields.AddressStep =
        ReadAddressStep(repeater_text, {"address step field", "repeater code"});
    target.Address = ReadHexField(address_field, {"address field", "target code", target_line});
    return repeater;
}

// Expands the repeater code that starts at offset start; its target code is the line after it.
Repeater ExpandRepeaterCode(std::string_view text, std::size_t start, LineCounter& input_lines,
                            ExpansionLines& lines) {
    std::optional<Repeater> repeater = ReadUsualPair(text, start);
    VisitLineAt(input_lines, start, [&] {
        if (!repeater) {
            repeater = ReadUnusualPair(text, start, input_lines);
        }
        lines.Start(repeater->type_prefix, false, {});
        ExpandRepeater(repeater->fields, repeater->target, kAddressWidth, lines);
    });
    return *repeater;
}

// Copies the run of copied lines that starts at start: they stand in the input exactly as they go
// out, CR LF between them. The run is looked for and appended a part at a time, so that each
// part is copied while it is still in the cache. Returns where the run ends.
std::size_t CopyRun(std::string_view text, std::size_t start, LineCounter& input_lines,
                    OutputText& output) {
    // A run of one short line, as between the repeater codes of some lists, goes out with its CR
    // LF in one copy.
    if (text.size() - start >= OutputText::kShortLinesCopy) {
        const std::size_t lane = FindOneLineRunEnd(text.data() + start);
        if (lane != bytes::kBlockSize && output.AppendShortLines(text.data() + start, lane + 2)) {
            return start + lane;
        }
    }
    constexpr std::size_t kPart = 64 * 1024;
    for (std::size_t part = start;;) {
        const std::size_t limit = text.size() - part > kPart ? part + kPart : text.size();
        const std::size_t end = FindShortCopiedRunEnd(text, part, limit);
        if (end < limit || limit == text.size()) {
            output.AppendLines(text.substr(part, end - part), input_lines);
            return end;
        }
        output.AppendLinesUnended(text.substr(part, end - part), input_lines);
        part = end;
    }
}

}  // namespace

void ConvertPlainText(const CodeLines& lines, OutputText& output) {
    const std::string_view text = lines.text();
    if (text.empty()) {
        return;
    }
    LineCounter input_lines(text);
    ExpansionLines expansion_lines(output);
    // The lines are found in place: start is where the line to visit begins. A target code's
    // line is found with its repeater code, and kept for its own turn.
    std::size_t start = 0;
    std::size_t target_start = std::string_view::npos;
    std::size_t target_end = 0;
    while (true) {
        const char first = start < text.size() ? text[start] : '\0';
        if (first != '5' && first != '8' && first != '3') {
            const std::size_t run_end = CopyRun(text, start, input_lines, output);
            if (run_end == text.size()) {
                return;
            }
            start = run_end + 2;
            continue;
        }
        if (first == '5') {
            // The target code is visited next, in its own turn.
            const Repeater repeater = ExpandRepeaterCode(text, start, input_lines, expansion_lines);
            target_start = repeater.target_start;
            target_end = repeater.target_end;
            start = target_start;
            continue;
        }
        // "8" and "3" are left out.
        const std::size_t end = start == target_start ? target_end : FindLineBreak(text, start);
        if (end == text.size()) {
            return;
        }
        start = end + 2;
    }
}

}  // namespace quernel
