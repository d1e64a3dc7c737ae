#pragma once

#include <cstddef>
#include <string_view>

#include "engine/unpatch.h"
#include "engine/unpatch_failure.h"

namespace quernel {

// A run of whole lines of a code list text.
struct ListLines {
    LineNumber first_line = 0;   // 1-based; 0 when there are none
    LineNumber last_line = 0;    // inclusive
    std::size_t first_byte = 0;  // byte offset of the first line's first character
    std::size_t end_byte = 0;    // byte offset just past the last line, before its CR LF
};

// Where a failed run went wrong, for the input box to select and show.
struct FailingPlace {
    // The lines at fault: in Plain Text the repeater code and its target code, or the repeater
    // code alone when it is the last line; in Tarrow Format the entry. Empty (first_line 0) when
    // the failure names no line of the text.
    ListLines selected;
    // The one line that holds the field at fault, to be scrolled to the middle of the box.
    ListLines centred;
};

// Reads the text again where the failure happened; text and mode must be the failed run's.
FailingPlace FindFailingPlace(UnpatchMode mode, std::string_view text,
                              const UnpatchFailure& failure);

}  // namespace quernel
