#include "engine/plain_text.h"

#include <optional>

#include "engine/char_slicing.h"
#include "engine/expand_repeater.h"
#include "engine/expansion_lines.h"
#include "engine/hex_digits.h"
#include "engine/line_failure.h"
#include "engine/line_scan.h"
#include "engine/repeater_fields.h"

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
};

// A repeater code and a target code in their usual shapes, read straight from their bytes: the
// target is thirteen single-byte characters, six address digits between its type digits and a
// blank, and four value digits. Nothing for any other pair.
std::optional<Repeater> ReadUsualShapes(std::string_view code, std::string_view target_code) {
    const std::optional<RepeaterFields> fields = ReadUsualRepeaterFields(code);
    if (!fields || target_code.size() != 13 || !StartsWithThirteenSingleBytes(target_code) ||
        target_code[8] != ' ') {
        return std::nullopt;
    }
    const auto address = ReadHexDigits<6>(target_code.data() + 2);
    const auto value = ReadHexDigits<4>(target_code.data() + 9);
    if (!address || !value) {
        return std::nullopt;
    }
    return Repeater{*fields,
                    {static_cast<std::int32_t>(*address), static_cast<std::int32_t>(*value),
                     target_code.substr(9)},
                    target_code.substr(0, 2)};
}

// Cuts and reads the fields one at a time, in the order that decides which failure a malformed
// pair reports.
Repeater ReadFieldByField(std::string_view code, std::string_view target_code,
                          LineNumber target_line) {
    const std::string_view repeater_text = CutRepeaterText(code);
    const std::string_view address_field = MidChars(target_code, 3, 7);
    Repeater repeater;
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

// Expands the repeater code that starts at offset start and ends at end; its target code is the
// line after it.
void ExpandRepeaterCode(std::string_view text, std::size_t start, std::size_t end,
                        LineCounter& input_lines, ExpansionLines& lines) {
    VisitLineAt(input_lines, start, [&] {
        if (end == text.size()) {
            throw UnpatchFailure(FailureKind::NoNextLine, 0,
                                 "the repeater code stands on the last line; its target code "
                                 "must follow on the next line");
        }
        const std::string_view code = text.substr(start, end - start);
        const std::size_t target_start = end + 2;
        const std::string_view target_code =
            text.substr(target_start, FindLineBreak(text, target_start) - target_start);
        std::optional<Repeater> repeater = ReadUsualShapes(code, target_code);
        if (!repeater) {
            repeater = ReadFieldByField(code, target_code, input_lines.LineAt(start) + 1);
        }
        lines.Start(repeater->type_prefix, false, {});
        ExpandRepeater(repeater->fields, repeater->target, kAddressWidth,
                       [&](int index, std::string_view address, std::string_view value) {
                           lines.Write(index, address, value);
                       });
    });
}

}  // namespace

void ConvertPlainText(const CodeLines& lines, OutputText& output) {
    const std::string_view text = lines.text();
    if (text.empty()) {
        return;
    }
    LineCounter input_lines(text);
    ExpansionLines expansion_lines(output);
    // The lines are found in place: start is where the line to visit begins.
    std::size_t start = 0;
    while (true) {
        const char first = start < text.size() ? text[start] : '\0';
        if (first != '5' && first != '8' && first != '3') {
            // Copied lines stand in the input exactly as they go out, CR LF between them.
            const std::size_t run_end = FindCopiedRunEnd(text, start);
            output.AppendLines(text.substr(start, run_end - start), input_lines);
            if (run_end == text.size()) {
                return;
            }
            start = run_end + 2;
            continue;
        }
        const std::size_t end = FindLineBreak(text, start);
        if (first == '5') {
            ExpandRepeaterCode(text, start, end, input_lines, expansion_lines);
        }
        if (end == text.size()) {
            return;
        }
        start = end + 2;
    }
}

}  // namespace quernel
