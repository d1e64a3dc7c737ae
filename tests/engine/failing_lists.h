#pragma once

#include <span>
#include <string>

#include "engine/unpatch.h"

namespace quernel::testing {

// A list that fails, and what every front end must make of it: the failure's message (its first
// line, which never changes), the hint under it, the lines to select and the line to centre.
struct FailingList {
    const char* name;
    UnpatchMode mode;
    std::string input;  // lines joined by CR LF, as the input box gives them
    std::string first_line;
    std::string hint;  // empty when the cause is not one the hints recognise
    LineNumber selected_first;
    LineNumber selected_last;
    LineNumber centred;
};

// The table that the engine's tests and the command line's tests run; other front ends read the
// rows that ExportFailingList writes.
std::span<const FailingList> FailingLists();

}  // namespace quernel::testing
