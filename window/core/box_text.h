#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "window/core/scintilla_box.h"

namespace quernel {

// What the window's boxes do with their text, the same in every toolkit. A box holds its text as
// UTF-8 bytes with CR LF line breaks, the form the engine reads and writes, so the whole text goes
// to and from the engine without a conversion, and byte offsets of the text are the box's
// positions.

// Plain text: UTF-8, Enter and pasted line breaks as CR LF, no wrapping, no margins, a small gap
// before the text; notices before each edit, so that the window can take away marks that the
// edit makes stale.
void SetUpBox(const ScintillaBox& box);

// The whole text; valid until the text next changes. No copy is made.
std::string_view BoxText(const ScintillaBox& box);

// Replaces the whole text in one step that undo does not split, and shows it from its beginning.
// Throws std::bad_alloc when the memory for the text cannot be had; the box then keeps its text,
// or, in the rare case that memory runs out part way, is left empty.
void ReplaceBoxText(const ScintillaBox& box, std::string_view text);

// Selects the bytes [first_byte, end_byte) with the caret at their start, and scrolls the line
// that holds byte `centred_byte` to the middle of the box (as near as the text's first and last
// lines allow), from the left edge. Offsets past the end stop at the end.
void SelectAndCentre(const ScintillaBox& box, std::size_t first_byte, std::size_t end_byte,
                     std::size_t centred_byte);

// The line that holds the caret, without its line break: what a screen reader reads of a box.
std::string_view CaretLine(const ScintillaBox& box);

// The bytes that a copy of the selection holds when the selection is one stretch of text, read
// in place (valid until the text next changes); nothing when it is empty, a rectangle or several
// stretches, which the box's own copy puts together.
std::optional<std::string_view> SelectedStretch(const ScintillaBox& box);

// Whether the memory that inserting `inserted` bytes may take at once can be had now, so that an
// edit that would run out of memory part way is refused before it starts.
bool RoomToInsert(const ScintillaBox& box, std::size_t inserted);

// Whether an edit of the box failed for want of memory since the last call; the box is then
// ready for the next edit.
bool TakeMemoryFailure(const ScintillaBox& box);

}  // namespace quernel
