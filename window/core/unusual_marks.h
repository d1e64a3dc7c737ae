#pragma once

#include <optional>

#include "engine/diagnosis/unusual_lines.h"
#include "window/core/scintilla_box.h"

namespace quernel {

// The lines of Text1 that the last press found unusual, marked where the user looks: the
// characters at fault underlined, the reasons in a box under their line. F8 goes from one to the
// next. The marks go when Text1 is edited (its edit notices) or the next press runs.
class UnusualMarks {
public:
    // Marks the lines of `unusual` in `box`, after taking away the marks it had.
    void Show(const ScintillaBox& box, UnusualLines unusual);
    void Clear(const ScintillaBox& box);
    bool Shown() const { return !unusual_.warnings.empty(); }

    // Selects the characters at fault of the first warning after the caret (from the top after
    // the last one), with the caret at their start, and scrolls their line to the middle of the
    // box; that warning, or none when nothing is marked.
    std::optional<Warning> SelectNext(const ScintillaBox& box) const;

private:
    UnusualLines unusual_;
};

// What the window says of a warning that F8 has gone to, e.g. "Line 2 looks unusual: ...".
std::string WarningLine(const Warning& warning);

}  // namespace quernel
