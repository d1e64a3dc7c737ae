#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "engine/diagnosis/failing_place.h"
#include "engine/diagnosis/failure_hint.h"
#include "engine/diagnosis/unusual_lines.h"
#include "engine/unpatch.h"
#include "tests/engine/case_export.h"
#include "tests/engine/expect_failure.h"

namespace quernel::testing {

// A list and the output it must give, and whether any of its lines looks unusual.
struct ConversionCase {
    const char* name;
    std::string input;
    std::string expected;
    bool unusual = false;
};

// A list that must fail, with the kind and the line of its failure.
struct FailureCase {
    const char* name;
    std::string input;
    FailureKind kind;
    int line;
};

inline void CheckConversions(UnpatchMode mode, std::span<const ConversionCase> rows) {
    for (const ConversionCase& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Unpatch(mode, row.input), row.expected);
        EXPECT_EQ(FindUnusualLines(mode, row.input).lines > 0, row.unusual);
        ExportConversion(mode, row.name, row.input, row.expected);
    }
}

// What every failure of a run must give the input box: its own line selected, with the line of
// the field at fault among the selected, and a hint that keeps to one line.
inline void CheckFailureAids(UnpatchMode mode, const std::string& input) {
    try {
        Unpatch(mode, input);
    } catch (const UnpatchFailure& failure) {
        const FailingPlace place = FindFailingPlace(mode, input, failure);
        EXPECT_EQ(place.selected.first_line, failure.line());
        EXPECT_LE(place.selected.first_line, place.centred.first_line);
        EXPECT_GE(place.selected.last_line, place.centred.last_line);
        EXPECT_LE(place.selected.last_line, failure.line() + 1);
        EXPECT_EQ(FailureHint(mode, input, failure).find_first_of("\r\n"), std::string::npos);
    }
}

inline void CheckFailures(UnpatchMode mode, std::span<const FailureCase> rows) {
    for (const FailureCase& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string message =
            ExpectFailure(row.kind, row.line, [&] { Unpatch(mode, row.input); });
        ExportFailure(mode, row.name, row.input, row.kind, row.line, message);
        CheckFailureAids(mode, row.input);
    }
}

}  // namespace quernel::testing
