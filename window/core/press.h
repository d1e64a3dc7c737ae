#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/diagnosis/failing_place.h"
#include "engine/diagnosis/unusual_lines.h"
#include "engine/unpatch.h"

namespace quernel {

// A span of bytes of a text: [begin, end).
struct TextRange {
    std::size_t begin;
    std::size_t end;
};

struct PressFailure {
    // What the window shows: that nothing changed, then the failure's own line, the hint when
    // there is one and where the kinds are explained; lines separated by LF.
    std::string message;
    // The lines of Text1 to select and the line to scroll to the middle of the box; empty
    // (first_line 0) when the failure names no line of the text.
    FailingPlace place;
};

// What a press of Command1 leaves for the window to do.
struct PressOutcome {
    bool ran = false;    // whether a radio button was selected, so that Unpatch ran
    std::string output;  // Text2's new text when a run ended well
    // One line on what the press did, for the window to show beside Command1: what the run did
    // with the list and how many of its lines look unusual, or that the press failed; empty when
    // nothing ran.
    std::string summary;
    // The lines of Text1 that look unusual, when a run ended well.
    UnusualLines unusual;
    std::optional<PressFailure> failure;  // set when the run failed; Text2 then stays as it was
};

// The first line of a failure's message in a window, before the engine's own lines.
inline constexpr std::string_view kPressFailureIntro =
    "The list could not be unpatched; nothing was changed.";

// What both windows say when a press, or an edit of a box, cannot get its memory. A press that
// runs out of memory is reported like a failure: the list stays for the user to convert in parts.
inline constexpr std::string_view kOutOfMemoryMessage =
    "The list could not be unpatched: there is not enough memory for its result. Convert it in "
    "parts.";
inline constexpr std::string_view kEditOutOfMemoryMessage =
    "There is not enough memory for that edit; it was not done.";

// The click of Command1: Option1 selected runs Unpatch in TarrowFormat, then Option2 selected
// runs it in PlainText, each on Text1's text (CR LF line breaks). With neither selected nothing
// runs. The first failure ends the press, and nothing of it is kept. Running out of memory is
// left to the caller (std::bad_alloc).
PressOutcome Press(bool option1_selected, bool option2_selected, std::string_view text1);

// A press as both windows make it: Press on Text1's text, then its output handed to `show_output`,
// which puts it into Text2, when the run ended well; the outcome keeps no copy of the output.
// Running out of memory on the way (std::bad_alloc, in the engine or in showing the output) is a
// failure like any other, with kOutOfMemoryMessage and no place: Text1 keeps the list and Text2
// the last result.
PressOutcome PressShowingOutput(bool option1_selected, bool option2_selected,
                                std::string_view text1,
                                const std::function<void(std::string_view)>& show_output);

// Line `line` (1-based) of a code list text, lines parted by CR LF, without its line break; none
// for a line the text does not have.
std::optional<TextRange> CodeListLine(std::string_view text, LineNumber line);

}  // namespace quernel
