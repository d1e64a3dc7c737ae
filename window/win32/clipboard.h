#pragma once

#include <windows.h>

namespace quernel::win32 {

// A copy of a long result moves megabytes. Scintilla's own copy makes two copies of the selected
// bytes, then counts and converts them a character at a time into zeroed memory; the usual
// selection, one stretch of ASCII text, goes straight from the box into the clipboard's memory
// here instead, as the same UTF-16. The rest is left to Scintilla's copy: rectangles and several
// stretches, which it puts together, other characters, and NUL bytes, which it copies as blanks.

// Copies the selection of the Scintilla box when it is one stretch of ASCII text without NUL
// bytes; false, with nothing done, when Scintilla's own copy is to run.
bool CopyAsciiStretch(HWND box);

// Ctrl+C or Ctrl+Insert in a Scintilla box, copied by CopyAsciiStretch before the key is
// translated into a character: true when the key's message is done with.
bool TakeCopyKey(const MSG& message);

}  // namespace quernel::win32
