#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/unpatch.h"

namespace quernel::cli {

// How the bytes of the input reach the conversion.
enum class InputReading {
    // A text file: lines end with LF or CR LF, and the output's lines end like the input's first.
    TextFile,
    // The bytes exactly as read; the output exactly as converted.
    Raw,
};

// How values that an expansion grows past the width they were typed with are written.
enum class ValueWriting {
    AsComputed,  // as the conversion computes them: 10098, FFFFFFFF
    Wrapped,     // cut to the typed width, as a device that writes it does: 0098, FFFF
};

// A warning about the input; line 0 when it is about the input as a whole.
struct InputWarning {
    LineNumber line = 0;
    std::string message;
};

// What the command line tells beside the output, found in the list as the conversion read it.
struct RunNotes {
    bool summarize = false;  // whether to count the summary of a successful conversion
    std::string summary;     // the summary line, when asked for and the conversion succeeded
    std::string hint;        // what to change, when the conversion failed of a cause it knows
    // After a successful conversion: the unusual lines up to the engine's cap, the input's own
    // oddities (UTF-16 without its mark) and the question whether the list is of the other
    // format; and how many warnings the cap left out.
    std::vector<InputWarning> warnings;
    std::int64_t more_warnings = 0;
};

// Converts the whole input, which it takes over so that a large file is let go of as soon as it
// has been read. A text file that begins with a UTF-16 byte order mark is read as UTF-16 and
// converted to UTF-8. Throws UnpatchFailure, like Unpatch, after filling in the notes' hint, and
// StreamError for UTF-16 that is not whole.
std::string ConvertInput(UnpatchMode mode, std::string input, InputReading reading,
                         RunNotes* notes = nullptr,
                         ValueWriting value_writing = ValueWriting::AsComputed);

}  // namespace quernel::cli
