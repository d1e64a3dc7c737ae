#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/unpatch.h"

namespace quernel {

// A span of bytes of a text: [begin, end).
struct TextRange {
    std::size_t begin;
    std::size_t end;
};

struct PressFailure {
    std::string message;  // what the window shows: that nothing changed, the line, kind, why
    std::optional<TextRange> failing_line;  // where the failing line stands in Text1's text
};

// What a press of Command1 leaves for the window to do.
struct PressOutcome {
    bool ran = false;    // whether a radio button was selected, so that Unpatch ran
    std::string output;  // Text2's new text when a run ended well
    std::optional<PressFailure> failure;  // set when the run failed; Text2 then stays as it was
};

// The click of Command1: Option1 selected runs Unpatch in TarrowFormat, then Option2 selected
// runs it in PlainText, each on Text1's text (CR LF line breaks). With neither selected nothing
// runs. The first failure ends the press, and nothing of it is kept.
PressOutcome Press(bool option1_selected, bool option2_selected, std::string_view text1);

// Line `line` (1-based) of a code list text, lines parted by CR LF, without its line break; none
// for a line the text does not have.
std::optional<TextRange> CodeListLine(std::string_view text, LineNumber line);

}  // namespace quernel
