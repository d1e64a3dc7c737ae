#pragma once

#include <string>
#include <string_view>

#include "engine/unpatch.h"

namespace quernel::cli {

// How the bytes of the input reach the conversion.
enum class InputReading {
    // A text file: lines end with LF or CR LF, and the output's lines end like the input's first.
    TextFile,
    // The bytes exactly as read; the output exactly as converted.
    Raw,
};

// What the command line tells beside the output, found in the list as the conversion read it.
struct RunNotes {
    bool summarize = false;  // whether to count the summary of a successful conversion
    std::string summary;     // the summary line, when asked for and the conversion succeeded
    std::string hint;        // what to change, when the conversion failed of a cause it knows
};

// Converts the whole input, which it takes over so that a large file is let go of as soon as it
// has been read. Throws UnpatchFailure, like Unpatch, after filling in the notes' hint.
std::string ConvertInput(UnpatchMode mode, std::string input, InputReading reading,
                         RunNotes* notes = nullptr);

}  // namespace quernel::cli
