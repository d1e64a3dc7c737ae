/*
 * Finds again why a run failed by locating the failing line, and in Plain Text the line after it,
 * and reading that line's fields again with the engine's own readers in the converter's order.
 * DiagnoseFailure gets the lines from FindLines, then hands the diagnosis to DiagnosePlainText or
 * DiagnoseTarrowFormat. Each stops at the first field whose reading throws and records that field,
 * its cut text and, in Plain Text, whether it lies on the target line. Every repeated reading goes
 * through ReadFails, so the UnpatchFailure it throws is caught here and never leaves this code.
 */
#include "engine/diagnosis/failure_diagnosis.h"

#include <cstddef>
#include <iterator>
#include <utility>

#include "engine/rules/char_slicing.h"
#include "engine/rules/code_lines.h"
#include "engine/rules/hex_fields.h"
#include "engine/rules/repeater_fields.h"

namespace quernel {
namespace {

// Whether reading a field fails. The diagnosis only looks; the run has already failed.
template <typename Read>
bool ReadFails(Read&& read) {
    // Only UnpatchFailure is caught; any other exception thrown by the reader passes on to the
    // caller.
    try {
        std::forward<Read>(read)();
        return false;
    } catch (const UnpatchFailure&) {
        return true;
    }
}

// The line numbered number and the one after it (either absent when the list is shorter).
struct LinePair {
    ListLine line;
    ListLine next;
    bool next_is_last = false;
};

LinePair FindLines(std::string_view text, LineNumber number) {
    LinePair pair;
    // A number below 1 leaves both lines at number 0, which DiagnoseFailure reads as a failure
    // that names no line.
    if (number < 1) {
        return pair;
    }
    const CodeLines lines = SplitCodeLines(text);
    LineNumber at = 0;
    for (auto line = lines.begin(); line != lines.end(); ++line) {
        ++at;
        if (at < number) {
            continue;
        }
        const std::string_view found = *line;
        const ListLine list_line{at, found, static_cast<std::size_t>(found.data() - text.data())};
        if (at == number) {
            pair.line = list_line;
            continue;
        }
        pair.next = list_line;
        // TargetLineHint needs this flag to tell the empty line after a final line break from an
        // empty line inside the list.
        pair.next_is_last = std::next(line) == lines.end();
        break;
    }
    return pair;
}

void DiagnosePlainText(FailureDiagnosis& diagnosis, FailureKind kind) {
    const std::string_view code = diagnosis.code.text;
    // Only a line that begins with 5 is read as a repeater code; a failure on any other line is
    // put down to the output bound.
    if (!code.starts_with('5')) {
        diagnosis.field = FaultyField::Output;
        return;
    }
    // A repeater code with no line after it has nothing to repeat.
    if (diagnosis.target.number == 0) {
        diagnosis.field = FaultyField::TargetMissing;
        return;
    }
    const std::string_view target = diagnosis.target.text;
    const std::string_view repeater_text = CutRepeaterText(code);
    const std::string_view value_step = CutValueStepField(code, 13);
    const std::string_view value = MidChars(target, 10, 13);
    const std::string_view address = MidChars(target, 3, 7);
    const auto fault = [&](FaultyField field, std::string_view field_text, bool on_target) {
        diagnosis.field = field;
        diagnosis.field_text = field_text;
        diagnosis.field_on_target = on_target;
    };
    // The checks run in the converter's reading order, so the first one that throws names the
    // field that ended the run; reordering them would blame a later field.
    if (ReadFails([&] { ReadValueStep(value_step, {}); })) {
        fault(FaultyField::ValueStep, value_step, false);
    } else if (ReadFails([&] { ReadHexField(value); })) {
        fault(FaultyField::Value, value, true);
    } else if (ReadFails([&] { ReadCount(repeater_text, {}); })) {
        fault(FaultyField::Count, LeftChars(repeater_text, 3), false);
    } else if (ReadFails([&] { ReadAddressStep(repeater_text, {}); })) {
        fault(FaultyField::AddressStep, MidChars(repeater_text, 4, 2), false);
    } else if (ReadFails([&] { ReadHexField(address); })) {
        fault(FaultyField::Address, address, true);
    } else {
        // Every field reads: the expansion failed, on an address too long or on the output bound.
        const bool growth = kind == FailureKind::BadPosition;
        fault(growth ? FaultyField::AddressGrowth : FaultyField::Output, address, growth);
    }
}

// The fields are cut from the codes between the two bars, with a value step window of 14 rather
// than Plain Text's 13.
void DiagnoseTarrowFormat(FailureDiagnosis& diagnosis, FailureKind kind) {
    const std::string_view line = diagnosis.code.text;
    const std::size_t first_bar = line.find('|');
    // With no bar the field stays None, so FailureHint gives no hint.
    if (first_bar == std::string_view::npos) {
        return;
    }
    const std::string_view rest = line.substr(first_bar + 1);
    const std::size_t second_bar = rest.find('|');
    if (second_bar == std::string_view::npos) {
        diagnosis.field = FaultyField::SecondBar;
        diagnosis.field_text = rest;
        return;
    }
    const std::string_view codes = rest.substr(0, second_bar);
    diagnosis.codes = codes;
    const std::string_view repeater_text = CutRepeaterText(codes);
    const std::string_view value_step = CutValueStepField(codes, 14);
    const std::string_view value = MidChars(codes, 27, static_cast<std::ptrdiff_t>(codes.size()));
    const std::string_view address = LeftChars(MidChars(codes, 18, 24), 8);
    const auto fault = [&](FaultyField field, std::string_view field_text) {
        diagnosis.field = field;
        diagnosis.field_text = field_text;
    };
    if (ReadFails([&] { ReadValueStep(value_step, {}); })) {
        fault(FaultyField::ValueStep, value_step);
    } else if (ReadFails([&] { ReadHexField(value); })) {
        fault(FaultyField::Value, value);
    } else if (ReadFails([&] { ReadCount(repeater_text, {}); })) {
        fault(FaultyField::Count, LeftChars(repeater_text, 3));
    } else if (ReadFails([&] { ReadAddressStep(repeater_text, {}); })) {
        fault(FaultyField::AddressStep, MidChars(repeater_text, 4, 2));
    } else if (ReadFails([&] { ReadHexField(address); })) {
        fault(FaultyField::Address, address);
    } else if (kind == FailureKind::OutOfRange) {
        fault(FaultyField::Output, codes);
    }
}

}  // namespace

FailureDiagnosis DiagnoseFailure(UnpatchMode mode, std::string_view text,
                                 const UnpatchFailure& failure) {
    FailureDiagnosis diagnosis;
    diagnosis.mode = mode;
    const LinePair lines = FindLines(text, failure.line());
    // Number 0 means the failure's line is below 1 or past the end of the text, so the diagnosis
    // stays empty and no field is judged.
    if (lines.line.number == 0) {
        return diagnosis;
    }
    diagnosis.code = lines.line;
    if (mode == UnpatchMode::PlainText) {
        diagnosis.target = lines.next;
        diagnosis.target_is_last = lines.next_is_last;
        DiagnosePlainText(diagnosis, failure.kind());
    } else {
        DiagnoseTarrowFormat(diagnosis, failure.kind());
    }
    return diagnosis;
}

}  // namespace quernel
