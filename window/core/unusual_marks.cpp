/*
 * Marks a press's warnings in a Scintilla box. Show draws a red squiggle over each warning's
 * bytes, puts one boxed annotation under each line, and keeps the warnings. Clear uses the kept
 * warnings to remove the marks, and SelectNext uses them to step through the warnings; Shown holds
 * while any warning is kept.
 */
#include "window/core/unusual_marks.h"

#include <string>

#include "window/core/box_text.h"

namespace quernel {

namespace {

// Every mark uses this one container indicator, so Clear can remove them all with a single clear
// over the whole text.
constexpr std::uintptr_t kIndicator = sci::kFirstContainerIndicator;
constexpr std::intptr_t kRed = 0x0000D0;  // Scintilla's colours are 0xBBGGRR

std::uintptr_t BoxLine(LineNumber line) {
    return static_cast<std::uintptr_t>(line - 1);
}

}  // namespace

void UnusualMarks::Show(const ScintillaBox& box, UnusualLines unusual) {
    // Clear runs before unusual_ is replaced, because it decides from the old warnings whether
    // there are marks to take away.
    Clear(box);
    unusual_ = std::move(unusual);
    box.Send(sci::kIndicSetStyle, kIndicator, sci::kIndicatorSquiggle);
    box.Send(sci::kIndicSetFore, kIndicator, kRed);
    box.Send(sci::kSetIndicatorCurrent, kIndicator);
    std::string reasons;
    for (std::size_t at = 0; at < unusual_.warnings.size(); ++at) {
        const Warning& warning = unusual_.warnings[at];
        // At least one character, so that a mark at the end of a line shows.
        const std::size_t length = std::max<std::size_t>(1, warning.end_byte - warning.first_byte);
        // For example, a warning with first_byte 40 and end_byte 40 fills the single byte at 40.
        box.Send(sci::kIndicatorFillRange, warning.first_byte, static_cast<std::intptr_t>(length));
        reasons += (reasons.empty() ? "" : "\n") + warning.message;
        const bool last_of_line =
            at + 1 == unusual_.warnings.size() || unusual_.warnings[at + 1].line != warning.line;
        if (last_of_line) {
            box.Send(sci::kAnnotationSetText, BoxLine(warning.line),
                     reinterpret_cast<std::intptr_t>(reasons.c_str()));
            box.Send(sci::kAnnotationSetStyle, BoxLine(warning.line), sci::kStyleDefault);
            reasons.clear();
        }
    }
    box.Send(sci::kAnnotationSetVisible, sci::kAnnotationBoxed);
}

void UnusualMarks::Clear(const ScintillaBox& box) {
    if (!Shown()) {
        return;
    }
    box.Send(sci::kSetIndicatorCurrent, kIndicator);
    // The range is the whole text, so every mark of the indicator goes, wherever edits have moved
    // it.
    box.Send(sci::kIndicatorClearRange, 0, box.Send(sci::kGetLength));
    box.Send(sci::kAnnotationClearAll);
    // Emptied warnings make Shown false, so a second Clear sends nothing.
    unusual_ = {};
}

std::optional<Warning> UnusualMarks::SelectNext(const ScintillaBox& box) const {
    if (!Shown()) {
        return std::nullopt;
    }
    // From the caret on; past the characters selected, which may be the warning F8 went to last.
    const auto caret = static_cast<std::size_t>(box.Send(sci::kGetCurrentPos));
    // With warnings at bytes 5 and 20 and a selection whose caret is at 5, from is 6 and the
    // warning at 20 is chosen.
    const std::size_t from =
        caret + (box.Send(sci::kGetAnchor) != box.Send(sci::kGetCurrentPos) ? 1 : 0);
    const Warning* first = nullptr;
    const Warning* next = nullptr;
    for (const Warning& warning : unusual_.warnings) {
        if (first == nullptr || warning.first_byte < first->first_byte) {
            first = &warning;
        }
        if (warning.first_byte >= from &&
            (next == nullptr || warning.first_byte < next->first_byte)) {
            next = &warning;
        }
    }
    // When no warning starts at or after from, SelectNext wraps to the topmost one; a caret at 25
    // goes back to 5.
    if (next == nullptr) {
        next = first;
    }
    SelectAndCentre(box, next->first_byte, next->end_byte, next->first_byte);
    return *next;
}

std::string WarningLine(const Warning& warning) {
    return "Line " + std::to_string(warning.line) + " looks unusual: " + warning.message;
}

}  // namespace quernel
