// What a run reports beside its output, against lists whose counts are known by construction.

#include "engine/diagnosis/run_summary.h"

#include <gtest/gtest.h>

#include <string>

#include "bench/engine/workloads.h"
#include "engine/unpatch.h"
#include "tests/engine/code_text.h"

namespace quernel::testing {
namespace {

// Expected values of the six RunSummary counts. The rows show targets_copied as a part of
// lines_copied. In the readme row, the copied target 10030000 0100 and Max Money make 2 copied
// lines, 1 of them a target.
struct Counts {
    std::int64_t repeater_codes;
    std::int64_t lines_written;
    std::int64_t lines_copied;
    std::int64_t targets_copied;
    std::int64_t lines_left_out;
    std::int64_t lines_without_bar;
};

// A row: the list, its mode, the counts expected and the one-line text SummaryLine must print.
struct SummaryCase {
    std::string name;
    UnpatchMode mode;
    std::string input;
    Counts counts;
    std::string line;
};

// The counts and the line, and that the lines they count are the lines the run wrote.
void CheckSummary(const SummaryCase& row) {
    SCOPED_TRACE(row.name);
    // SummarizeRun and Unpatch take the same list separately; the output count at the end ties the
    // two together.
    const RunSummary summary = SummarizeRun(row.mode, row.input);
    EXPECT_EQ(summary.repeater_codes, row.counts.repeater_codes);
    EXPECT_EQ(summary.lines_written, row.counts.lines_written);
    EXPECT_EQ(summary.lines_copied, row.counts.lines_copied);
    EXPECT_EQ(summary.targets_copied, row.counts.targets_copied);
    EXPECT_EQ(summary.lines_left_out, row.counts.lines_left_out);
    EXPECT_EQ(summary.lines_without_bar, row.counts.lines_without_bar);
    EXPECT_EQ(SummaryLine(summary), row.line);

    // Every output line ends with CR LF, and no line holds the pair.
    const std::string output = Unpatch(row.mode, row.input);
    std::int64_t output_lines = 0;
    // Each pair found ends one line, and the search resumes past the pair, so an empty line
    // between two pairs is counted as well. The readme row gives 5 written plus 2 copied, 7 pairs;
    // the copied target is already inside lines_copied and is not added again.
    for (std::size_t at = output.find("\r\n"); at != std::string::npos;
         at = output.find("\r\n", at + 2)) {
        ++output_lines;
    }
    EXPECT_EQ(summary.lines_written + summary.lines_copied, output_lines);
}

// An entry with count 003, so alone it writes three lines.
const std::string kEntry = "Alpha|50000304 0001    20100000 0010|";

// FFF is 4095 lines. In that row the first 8 line is the target and the three after it are left
// out. The lower-case count 00a gives ten lines, and the other three codes give nine between them.
// As a target, the second repeater code is written twice under count 002 and still expands its own
// target into three. A trailing CR LF ends an empty last line that is copied, so Max Money with CR
// LF copies two lines. A line with two bars counts once. In the Tarrow readme, counts 003 and 000
// give 3 and 1 lines.
TEST(RunSummary, CountsWhatTheRunDid) {
    const SummaryCase rows[] = {
        {"PlainTextExampleOfTheReadme",
         UnpatchMode::PlainText,
         InputText({"50000302 0001", "80010000 0005", "30020000 00FF", "50000204 0010",
                    "10030000 0100", "Max Money"}),
         {2, 5, 2, 1, 1, 0},
         "5 lines from 2 repeater codes, 2 lines copied; 1 line beginning with 8 or 3 left out; 1 "
         "repeated code not beginning with 8 or 3 also copied"},
        {"FullCountAndThreeLeftOut",
         UnpatchMode::PlainText,
         InputText(
             {"500FFF02 0001", "80010000 0000", "80020000 0001", "30030000 0002", "80040000 0003"}),
         {1, 4095, 0, 0, 3, 0},
         "4,095 lines from 1 repeater code; 3 lines beginning with 8 or 3 left out"},
        {"CountZeroWritesOneLine",
         UnpatchMode::PlainText,
         InputText({"50000002 0001", "80010000 0005"}),
         {1, 1, 0, 0, 0, 0},
         "1 line from 1 repeater code"},
        // A blank before the count's digits, a lower-case digit, characters of two bytes before
        // the count, a blank behind its digits.
        {"CountFieldsAsTheEngineReadsThem",
         UnpatchMode::PlainText,
         InputText({"500 0302 0001", "80010000 0005", "50000a02 0001", "80010000 0005",
                    "5\u00e9\u00e900302 0001", "80010000 0005", "50003 02 0001", "80010000 0005"}),
         {4, 19, 0, 0, 0, 0},
         "19 lines from 4 repeater codes"},
        {"RepeaterCodeAsTargetCode",
         UnpatchMode::PlainText,
         InputText({"50000202 0001", "50000302 0001", "80010000 0005"}),
         {2, 5, 0, 0, 0, 0},
         "5 lines from 2 repeater codes"},
        {"FinalLineBreakIsACopiedLine",
         UnpatchMode::PlainText,
         "Max Money\r\n",
         {0, 0, 2, 0, 0, 0},
         "2 lines copied"},
        {"AllLeftOut",
         UnpatchMode::PlainText,
         InputText({"80010000 0005", "30010000 0005"}),
         {0, 0, 0, 0, 2, 0},
         "Nothing written; 2 lines beginning with 8 or 3 left out"},
        {"TarrowListReadAsPlainText",
         UnpatchMode::PlainText,
         InputText({kEntry, kEntry}),
         {0, 0, 2, 0, 0, 0},
         "No repeater code, and 2 lines hold a bar: is this a Tarrow Format list?"},
        {"BarsCountedOncePerLine",
         UnpatchMode::PlainText,
         "A|B|C\r\n||\r\nNo bar\r\n|",
         {0, 0, 4, 0, 0, 0},
         "No repeater code, and 3 lines hold a bar: is this a Tarrow Format list?"},
        {"EmptyLinesOnly",
         UnpatchMode::PlainText,
         "\r\n\r\n",
         {0, 0, 3, 0, 0, 0},
         "3 lines copied"},
        {"EmptyPlainText", UnpatchMode::PlainText, "", {0, 0, 0, 0, 0, 0}, "The list is empty."},
        {"TarrowExampleOfTheReadme",
         UnpatchMode::TarrowFormat,
         InputText({"Main codes", "Infinite Lives|50000304 0001    20100000 0010|",
                    "Max Money|50000004 0001    20100020 0999|(hold L)|"}),
         {2, 4, 0, 0, 0, 1},
         "4 lines from 2 entries; 1 line without a bar left out"},
        {"EmptyLinesAreNotCountedAsLeftOut",
         UnpatchMode::TarrowFormat,
         kEntry + "\r\n\r\n",
         {1, 3, 0, 0, 0, 0},
         "3 lines from 1 entry"},
        {"LoneCrAndLfStayInTheirLine",
         UnpatchMode::TarrowFormat,
         kEntry + "\nX\rY\r\nNo bar\n",
         {1, 3, 0, 0, 0, 1},
         "3 lines from 1 entry; 1 line without a bar left out"},
        {"PlainTextListReadAsTarrow",
         UnpatchMode::TarrowFormat,
         InputText({"50000302 0001", "80010000 0005"}),
         {0, 0, 0, 0, 0, 2},
         "No line holds a bar: is this a Plain Text list?"},
        {"OnlyEmptyLines",
         UnpatchMode::TarrowFormat,
         "\r\n",
         {0, 0, 0, 0, 0, 0},
         "The list holds only empty lines."},
        {"EmptyTarrow", UnpatchMode::TarrowFormat, "", {0, 0, 0, 0, 0, 0}, "The list is empty."},
    };
    for (const SummaryCase& row : rows) {
        CheckSummary(row);
    }
}

// The benchmark's lists: 500 repeater codes of 4095 lines each, and a million of each kind of
// line.
TEST(RunSummary, CountsMillionsOfLines) {
    // Builds a row from a benchmark workload's name, mode and input.
    const auto row = [](const bench::Workload& workload, Counts counts, std::string line) {
        return SummaryCase{workload.name, workload.mode, workload.input, counts, std::move(line)};
    };
    // 500 codes of 4095 lines each give 500 times 4095, which is 2,047,500 lines.
    const SummaryCase rows[] = {
        row(bench::BulkTarrow(), {500, 2'047'500, 0, 0, 0, 0}, "2,047,500 lines from 500 entries"),
        row(bench::BulkPlainText(), {500, 2'047'500, 1, 0, 0, 0},
            "2,047,500 lines from 500 repeater codes, 1 line copied"),
        row(bench::AlternatingPlainText(), {1'000'000, 1'000'000, 1'000'001, 0, 0, 0},
            "1,000,000 lines from 1,000,000 repeater codes, 1,000,001 lines copied"),
        row(bench::CopyHeavyPlainText(), {0, 0, 3'000'001, 0, 0, 0}, "3,000,001 lines copied"),
    };
    for (const SummaryCase& row : rows) {
        CheckSummary(row);
    }
}

}  // namespace
}  // namespace quernel::testing
