#pragma once

#include <cstddef>

// The engine as the page calls it: plain C functions over bytes in the module's memory, so the
// page hands its text over with one encode and takes the output back with one decode.
extern "C" {

// What a call of QuernelUnpatch came to.
enum QuernelOutcome {
    kQuernelConverted = 0,    // the output is ready: QuernelOutputData, QuernelOutputSize
    kQuernelFailed = 1,       // the list cannot be converted: QuernelFailure*
    kQuernelOutOfMemory = 2,  // the module could not get the memory the conversion needs
    kQuernelNoSuchMode = 3,   // mode is neither 0 nor 1: nothing was converted
};

// Converts the UTF-8 code list text at text (length bytes) in the format mode: 0 for the Tarrow
// Format, 1 for Plain Text. With box_lines 0 its lines are separated by CR LF and so are the
// output's, as the engine has them; with box_lines 1 both use LF, as a page's text box does. A
// failure stays readable until the next call; an output until the next call that converts, so a
// page can go on showing it when a later list fails.
int QuernelUnpatch(int mode, const char* text, std::size_t length, int box_lines);

const char* QuernelOutputData();
std::size_t QuernelOutputSize();

// The lines of that output when it was made with box_lines 1 (none otherwise), for a page that
// draws only the lines in sight: how many there are, the most bytes in one line, and the byte
// offset where line (0 to the count) starts, the count giving the output's size.
std::size_t QuernelOutputLineCount();
std::size_t QuernelOutputLongestLine();
std::size_t QuernelOutputLineStart(std::size_t line);

// The failure's 1-based line (a double, which JavaScript takes as it is and which holds any line
// number exactly), its kind's name ("NotANumber", ...) and its one-line message ("line N: Kind:
// explanation"), both as NUL-terminated UTF-8.
double QuernelFailureLine();
const char* QuernelFailureKind();
const char* QuernelFailureMessage();
}
