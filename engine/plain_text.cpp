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
    // Characters 3 to 10: the address in lanes 0 to 5. Characters 6 to 13: the value in lanes 4
    // to 7.
    const HexLanes address(wide::LoadWord(target_code.data() + 2));
    const HexLanes value(wide::LoadWord(target_code.data() + 5));
    if (!address.AllDigits<0, 6>() || !value.AllDigits<4, 4>()) {
        return std::nullopt;
    }
    return Repeater{*fields,
                    {static_cast<std::int32_t>(address.Number<0, 6>()),
                     static_cast<std::int32_t>(value.Number<4, 4>()), target_code.substr(9)},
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
// line after it. Returns where the target code ends.
std::size_t ExpandRepeaterCode(std::string_view text, std::size_t start, std::size_t end,
                               LineCounter& input_lines, ExpansionLines& lines) {
    std::size_t target_end = 0;
    VisitLineAt(input_lines, start, [&] {
        if (end == text.size()) {
            throw UnpatchFailure(FailureKind::NoNextLine, 0,
                                 "the repeater code stands on the last line; its target code "
                                 "must follow on the next line");
        }
        const std::string_view code = text.substr(start, end - start);
        const std::size_t target_start = end + 2;
        target_end = FindLineBreak(text, target_start);
        const std::string_view target_code = text.substr(target_start, target_end - target_start);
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
    return target_end;
}

// Copies the run of copied lines that starts at start: they stand in the input exactly as they go
// out, CR LF between them. The run is looked for and appended a part at a time, so that each
// part is copied while it is still in the cache. Returns where the run ends.
std::size_t CopyRun(std::string_view text, std::size_t start, LineCounter& input_lines,
                    OutputText& output) {
    constexpr std::size_t kPart = 64 * 1024;
    for (std::size_t part = start;;) {
        const std::size_t limit = text.size() - part > kPart ? part + kPart : text.size();
        const std::size_t end = FindCopiedRunEnd(text, part, limit);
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
    // The lines are found in place: start is where the line to visit begins. A target code's end
    // is found when it is expanded, and kept for its own turn.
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
        const std::size_t end = start == target_start ? target_end : FindLineBreak(text, start);
        if (first == '5') {
            target_start = end + 2;
            target_end = ExpandRepeaterCode(text, start, end, input_lines, expansion_lines);
        }
        if (end == text.size()) {
            return;
        }
        start = end + 2;
    }
}

}  // namespace quernel
