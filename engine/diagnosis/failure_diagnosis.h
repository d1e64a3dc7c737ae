#pragma once

#include <cstddef>
#include <string_view>

#include "engine/unpatch.h"
#include "engine/unpatch_failure.h"

namespace quernel {

// The field whose reading ended a failed run.
enum class FaultyField {
    None,           // the failure names no line of the list
    SecondBar,      // a Tarrow entry without its second bar
    ValueStep,      // the repeater code's value
    Value,          // the target code's value
    Count,          // characters 4-6 of the repeater code
    AddressStep,    // characters 7-8 of the repeater code
    Address,        // the target code's address
    AddressGrowth,  // a Plain Text address that grows past six digits while it is expanded
    TargetMissing,  // a Plain Text repeater code on the last line
    Output,         // the run's output bound, reached on this line
};

// A line of the code list text and where it stands in it.
struct ListLine {
    LineNumber number = 0;  // 1-based; 0 when there is no such line
    std::string_view text;
    std::size_t offset = 0;  // byte offset of the line's first character in the list text
};

// What a failed run met, found again by reading the failing line's fields in the converter's
// order with the engine's own reading rules. Every view points into the list text.
struct FailureDiagnosis {
    UnpatchMode mode = UnpatchMode::PlainText;
    FaultyField field = FaultyField::None;
    ListLine code;                 // the repeater code (Plain Text) or the entry (Tarrow Format)
    ListLine target;               // Plain Text: the line after the repeater code, if there is one
    bool target_is_last = false;   // the target is the list's last line
    std::string_view codes;        // Tarrow Format: the entry's codes, between its bars
    std::string_view field_text;   // the field at fault as the converter cut it
    bool field_on_target = false;  // the field lies on the target line
};

// Never throws an UnpatchFailure: every reading it repeats is caught.
FailureDiagnosis DiagnoseFailure(UnpatchMode mode, std::string_view text,
                                 const UnpatchFailure& failure);

}  // namespace quernel
