#pragma once

#include <cstddef>
#include <cstdint>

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
// output's, as the engine has them; with box_lines 1 both use LF, as a page's text box does, and
// with line_end_interval n above 0 the end of every n-th line of the output is noted as well
// (QuernelOutputLineEnds*). The output or the failure stays readable until the next call.
int QuernelUnpatch(int mode, const char* text, std::size_t length, int box_lines,
                   std::size_t line_end_interval);

const char* QuernelOutputData();
std::size_t QuernelOutputSize();

// With box_lines 1 and a line_end_interval n, the offset just past the n-th, 2n-th, ... LF of
// the output, in order: an index of its lines, taken while the CRs are dropped, so that whoever
// shows the output finds its lines without searching it. None otherwise.
const std::uint32_t* QuernelOutputLineEndsData();
std::size_t QuernelOutputLineEndsSize();

// After a conversion: one line for the user on what it did with the list's lines, e.g. "4 lines
// from 2 entries; 1 line without a bar left out", as NUL-terminated UTF-8.
const char* QuernelSummaryLine();

// After a conversion: the lines that look unusual, up to the engine's cap, in the order of their
// lines. Each has its 1-based line, the first and last 1-based character columns at fault (a
// character is a code point) and its sentence as NUL-terminated UTF-8; index runs from 0 to
// QuernelWarningCount() - 1. QuernelWarningsLeftOut is how many the cap left out, and
// QuernelUnusualLinesLine the summary's words for the count of lines, e.g. "3 lines look
// unusual", empty when none does.
double QuernelWarningCount();
double QuernelWarningsLeftOut();
double QuernelWarningLine(std::size_t index);
double QuernelWarningFirstColumn(std::size_t index);
double QuernelWarningLastColumn(std::size_t index);
const char* QuernelWarningMessage(std::size_t index);
const char* QuernelUnusualLinesLine();

// The failure's 1-based line (a double, which JavaScript takes as it is and which holds any line
// number exactly), its kind's name ("NotANumber", ...) and its one-line message ("line N: Kind:
// explanation"), both as NUL-terminated UTF-8.
double QuernelFailureLine();
const char* QuernelFailureKind();
const char* QuernelFailureMessage();

// A second line for the message in plain words, saying what to change; empty when the cause is
// not one the engine recognises.
const char* QuernelFailureHint();

// The lines at fault (1-based, first to last inclusive) and the one line that holds the field at
// fault, to be shown in the middle of the box; 0 when the failure names no line of the list. The
// lines are those of the text as it was handed in, whichever its line breaks.
double QuernelFailureSelectedFirstLine();
double QuernelFailureSelectedLastLine();
double QuernelFailureCentredLine();
}
