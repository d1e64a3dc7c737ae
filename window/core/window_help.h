#pragma once

#include <string_view>

namespace quernel {

// What F1 shows in both windows: how to use the window, what each kind of failure means and how
// to mend it, and what the marks of unusual lines say. The window is all many users have, with no
// README or manual beside it.
inline constexpr std::string_view kWindowHelp =
    "Paste a list into Input, choose Tarrow Format or Plain Text, and press Unpatch! (or "
    "Ctrl+Enter). Output then holds every repeater code expanded into the codes it stands for.\n"
    "\n"
    "When a list cannot be converted, nothing changes and a message says why, starting with "
    "\"line N: Kind\":\n"
    "- NotANumber: a field that must be hexadecimal is empty or holds something else, such as a "
    "comment behind a value, a heading that begins with 5, an empty line between a repeater code "
    "and its code, or a Tarrow Format entry with a single code. Keep comments on lines that do "
    "not begin with 5, 8 or 3, and put each repeater code right before the code it repeats.\n"
    "- OutOfRange: a number is too large for its field, or the result would pass 64 MiB. "
    "Correct the field, or convert a huge list in parts.\n"
    "- BadPosition: a Tarrow Format entry has no second bar, or a Plain Text address would grow "
    "past six digits (FFFFFF). End every entry's codes with a bar; lower the repeater code's count "
    "or step, or split it in two.\n"
    "- NoNextLine: a Plain Text repeater code is the last line, with no code after it. Add the "
    "code it repeats, or delete it.\n"
    "\n"
    "A list that converts can still hold lines that look wrong: a code not written as eight hex "
    "digits, one blank and four hex digits; a Tarrow Format target code that does not start at "
    "character 18; a value that grows past FFFF or below 0, which a device that writes four "
    "digits takes as its low four digits; an address that carries into the type digits; a "
    "target code that begins with 5. The summary beside Unpatch! counts them, each is underlined "
    "in Input with its reason below it, and F8 goes to the next one. The result is written exactly "
    "as the list says; check those lines before you use it. The marks go when you edit Input.";

}  // namespace quernel
