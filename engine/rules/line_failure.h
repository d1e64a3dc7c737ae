#pragma once

#include <cstddef>

#include "engine/fast/line_scan.h"
#include "engine/unpatch_failure.h"

namespace quernel {

// Runs visit(), the conversion of one input line. The helpers it calls know what failed but not
// where; a failure leaving it is reported at line_number.
template <typename Visit>
void VisitLine(LineNumber line_number, Visit&& visit) {
    try {
        visit();
    } catch (const UnpatchFailure& failure) {
        throw UnpatchFailure(failure.kind(), line_number, failure.explanation());
    }
}

// As VisitLine for the line that starts at offset line_start, numbered only when it fails.
template <typename Visit>
void VisitLineAt(LineCounter& input_lines, std::size_t line_start, Visit&& visit) {
    try {
        visit();
    } catch (const UnpatchFailure& failure) {
        throw UnpatchFailure(failure.kind(), input_lines.LineAt(line_start), failure.explanation());
    }
}

}  // namespace quernel
