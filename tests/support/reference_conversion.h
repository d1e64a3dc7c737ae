#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/unpatch.h"

namespace quernel::reference {

// The conversion written to be plainly right rather than fast, for tests, fuzzers and benchmarks
// to hold the engine against: the lines cut at CR LF and visited one at a time, every field cut
// by character position and read digit by digit, every expansion written line by line. It shares
// no conversion code with the engine, only the failure type and the quoting of fields in
// messages. Throws UnpatchFailure with the kind, line and message that Unpatch gives.
std::string Unpatch(UnpatchMode mode, std::string_view text);

// The same conversion with every value after an expansion's first line cut to its last digits
// of the width the target code's value was typed with (from 4 to 8), as a device that writes
// that width takes it.
std::string UnpatchWrappingValues(UnpatchMode mode, std::string_view text);

// The bytes of the character that starts at byte offset at, for cutting fields: a valid UTF-8
// sequence is one character; any byte that does not begin one is a character of its own. A
// sequence is valid when its bytes are a lead and continuations and it encodes, in its shortest
// form, a code point up to U+10FFFF that is no surrogate.
std::size_t CharSize(std::string_view text, std::size_t at);

// What a conversion gave: its output, or the whole message of its failure.
struct Outcome {
    bool failed = false;
    std::string text;

    bool operator==(const Outcome&) const = default;
};

Outcome ReferenceOutcome(UnpatchMode mode, std::string_view text);
Outcome EngineOutcome(UnpatchMode mode, std::string_view text);
Outcome ReferenceWrappedOutcome(UnpatchMode mode, std::string_view text);
Outcome EngineWrappedOutcome(UnpatchMode mode, std::string_view text);

// The outcome for a failure report: the message, or the output's first max_bytes escaped.
std::string Describe(const Outcome& outcome, std::size_t max_bytes = 400);

}  // namespace quernel::reference
