// The failing lists that every front end shows the same way: message, hint, selection, centre.

#include "engine/diagnosis/failing_place.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/diagnosis/failure_hint.h"
#include "tests/engine/case_export.h"
#include "tests/engine/failing_lists.h"

namespace quernel::testing {
namespace {

// The byte range of lines first to last (1-based) of a CR LF text, found without the engine.
ListLines ExpectedLines(std::string_view text, LineNumber first, LineNumber last) {
    ListLines lines{first, last, 0, 0};
    std::size_t start = 0;
    for (LineNumber number = 1;; ++number) {
        // The last line has no CR LF, so find returns npos; min turns that into the text's size.
        const std::size_t end = std::min(text.find("\r\n", start), text.size());
        if (number == first) {
            lines.first_byte = start;
        }
        if (number == last) {
            lines.end_byte = end;
            return lines;
        }
        // Steps over the two bytes of CR LF to the next line's start.
        start = end + 2;
    }
}

void ExpectLines(const ListLines& actual, const ListLines& expected, std::string_view what) {
    EXPECT_EQ(actual.first_line, expected.first_line) << what;
    EXPECT_EQ(actual.last_line, expected.last_line) << what;
    EXPECT_EQ(actual.first_byte, expected.first_byte) << what;
    EXPECT_EQ(actual.end_byte, expected.end_byte) << what;
}

// Each row must fail to convert. Its message, hint, selection, centre and full message must all be
// what the row says, and then the row is written out for the other front ends.
void CheckFailingList(const FailingList& row) {
    SCOPED_TRACE(row.name);
    try {
        Unpatch(row.mode, row.input);
        // Reached only when Unpatch returned instead of throwing.
        ADD_FAILURE() << "the list converted without failing";
    } catch (const UnpatchFailure& failure) {
        EXPECT_EQ(failure.what(), row.first_line);
        const std::string hint = FailureHint(row.mode, row.input, failure);
        EXPECT_EQ(hint, row.hint);
        const FailingPlace place = FindFailingPlace(row.mode, row.input, failure);
        // The engine's byte ranges are checked against ranges counted here from the row's line
        // numbers.
        ExpectLines(place.selected, ExpectedLines(row.input, row.selected_first, row.selected_last),
                    "selected");
        ExpectLines(place.centred, ExpectedLines(row.input, row.centred, row.centred), "centred");

        // The full message is the first line, then the hint line if there is one, then the
        // FailureKindsHelp text appended as it stands.
        std::string message = row.first_line + "\n";
        if (!row.hint.empty()) {
            message += row.hint + "\n";
        }
        message += FailureKindsHelp();
        EXPECT_EQ(FailureMessage(row.mode, row.input, failure), message);
        // Writes the hint the engine gave rather than the row's, so it matches row.hint only when
        // the check above passed.
        ExportFailingList(row.mode, row.name, row.input, failure, hint, row.selected_first,
                          row.selected_last, row.centred);
    }
}

TEST(FailingLists, MessageHintAndPlaceOfEachRow) {
    for (const FailingList& row : FailingLists()) {
        CheckFailingList(row);
    }
}

// A failure that names no line of the text (a helper's, or another text's) has no place and no
// hint, and reading for them does not fail again.
TEST(FailingLists, FailureOutsideTheTextHasNoPlace) {
    const struct {
        const char* name;
        UnpatchMode mode;
        std::string text;
        UnpatchFailure failure;
    } rows[] = {
        {"LineZero", UnpatchMode::PlainText, "50000302 0001",
         UnpatchFailure(FailureKind::NoNextLine, 0, "no line")},
        {"PastTheEnd", UnpatchMode::TarrowFormat, "A|B|\r\nC|D|",
         UnpatchFailure(FailureKind::BadPosition, 3, "no line")},
        {"EmptyText", UnpatchMode::PlainText, "",
         UnpatchFailure(FailureKind::NotANumber, 1, "no line")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const FailingPlace place = FindFailingPlace(row.mode, row.text, row.failure);
        // A first line of 0 marks that nothing is selected or centred.
        EXPECT_EQ(place.selected.first_line, 0);
        EXPECT_EQ(place.centred.first_line, 0);
        EXPECT_EQ(FailureHint(row.mode, row.text, row.failure), "");
    }
}

}  // namespace
}  // namespace quernel::testing
