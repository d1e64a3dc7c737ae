#include "cli/file_conversion.h"

#include <string_view>

#include "cli/line_breaks.h"
#include "cli/utf16_text.h"
#include "engine/diagnosis/failure_hint.h"
#include "engine/diagnosis/run_summary.h"
#include "engine/diagnosis/unusual_lines.h"

namespace quernel::cli {

namespace {

// Joined with CR LF, a file of one empty line gives the empty text, which the conversion reads as
// no lines at all. Two empty lines never reach into each other, so the conversion of one is the
// first half of the conversion of two.
std::string ConvertOneEmptyLine(UnpatchMode mode) {
    std::string converted = Unpatch(mode, "\r\n");
    converted.resize(converted.size() / 2);
    return converted;
}

bool IsOneEmptyLine(std::string_view file_text) {
    return file_text == "\n" || file_text == "\r\n";
}

// Editors that write CR LF often put a UTF-8 byte order mark in front of the first line; it is
// no part of the list, and left in it would hide a repeater code or join an entry's name.
std::string_view WithoutByteOrderMark(std::string_view file_text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (file_text.starts_with(kByteOrderMark)) {
        file_text.remove_prefix(kByteOrderMark.size());
    }
    return file_text;
}

// The summary of one empty line is half that of two, as its conversion is.
RunSummary SummarizeOneEmptyLine(UnpatchMode mode) {
    RunSummary summary = SummarizeRun(mode, "\r\n");
    for (std::int64_t* count :
         {&summary.list_lines, &summary.repeater_codes, &summary.lines_written,
          &summary.lines_copied, &summary.targets_copied, &summary.lines_left_out,
          &summary.lines_without_bar, &summary.lines_with_bar}) {
        *count /= 2;
    }
    return summary;
}

// The sentence of a warning, with what --wrap-values does about a growing value.
std::string WarningSentence(const Warning& warning, ValueWriting value_writing) {
    if (warning.kind != WarningKind::ValuePastWidth) {
        return warning.message;
    }
    if (value_writing == ValueWriting::Wrapped) {
        return warning.message + " --wrap-values wrote " + warning.wrapped_value + ".";
    }
    return warning.message + " --wrap-values writes " + warning.wrapped_value + " instead.";
}

void NoteWarnings(UnpatchMode mode, std::string_view text, ValueWriting value_writing,
                  RunNotes& notes) {
    const UnusualLines unusual = FindUnusualLines(mode, text);
    for (const Warning& warning : unusual.warnings) {
        notes.warnings.push_back({warning.line, WarningSentence(warning, value_writing)});
    }
    notes.more_warnings = unusual.more;
    const RunSummary summary = SummarizeRun(mode, text);
    if (std::string question = FormatQuestion(summary); !question.empty()) {
        notes.warnings.push_back({0, std::move(question)});
    }
    if (notes.summarize) {
        notes.summary = SummaryLine(summary);
    }
}

// Unpatch of the list text, with the notes the command line asked for.
std::string ConvertWithNotes(UnpatchMode mode, std::string_view text, RunNotes* notes,
                             ValueWriting value_writing) {
    try {
        std::string converted = value_writing == ValueWriting::Wrapped
                                    ? UnpatchWrappingValues(mode, text)
                                    : Unpatch(mode, text);
        if (notes != nullptr) {
            NoteWarnings(mode, text, value_writing, *notes);
        }
        return converted;
    } catch (const UnpatchFailure& failure) {
        if (notes != nullptr) {
            notes->hint = FailureHint(mode, text, failure);
        }
        throw;
    }
}

}  // namespace

std::string ConvertInput(UnpatchMode mode, std::string input, InputReading reading, RunNotes* notes,
                         ValueWriting value_writing) {
    if (reading == InputReading::Raw) {
        return ConvertWithNotes(mode, input, notes, value_writing);
    }
    const Utf16Order utf16 = MarkedUtf16Order(input);
    if (utf16 != Utf16Order::None) {
        input = Utf8FromUtf16(input, utf16);
    }
    if (utf16 == Utf16Order::None && notes != nullptr && LooksLikeUnmarkedUtf16(input)) {
        notes->warnings.push_back(
            {0,
             "Every other byte is NUL, as in UTF-16 text that lost its byte order mark: save "
             "the list as UTF-8, or as UTF-16 with its mark, and convert it again."});
    }
    const std::string_view file_text = WithoutByteOrderMark(input);
    const LineBreak line_break = FirstLineBreak(file_text);
    std::string converted;
    if (IsOneEmptyLine(file_text)) {
        converted = ConvertOneEmptyLine(mode);
        if (notes != nullptr && notes->summarize) {
            notes->summary = SummaryLine(SummarizeOneEmptyLine(mode));
        }
    } else {
        // At most two copies of the list are held at any time: the file goes once it is joined,
        // the joined text once it is converted.
        const std::string joined = JoinLinesWithCrLf(file_text);
        std::string().swap(input);
        converted = ConvertWithNotes(mode, joined, notes, value_writing);
    }
    EndLinesWith(converted, line_break);
    return converted;
}

}  // namespace quernel::cli
