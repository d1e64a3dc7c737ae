#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/fast/line_scan.h"
#include "engine/unpatch_failure.h"

namespace quernel {

// A run's output stops here: a short list can ask for gigabytes (thousands of entries of 4095
// lines each), which would exhaust memory and take the user's input down with the program. The
// fuzzers' build sets it small, so that lists of kilobytes reach it.
#ifdef QUERNEL_MAX_OUTPUT_BYTES
inline constexpr std::size_t kMaxOutputBytes = QUERNEL_MAX_OUTPUT_BYTES;
#else
inline constexpr std::size_t kMaxOutputBytes = std::size_t{64} * 1024 * 1024;
#endif

// Copies size bytes with a few moves of fixed size where the size is small: the lines of an
// output are short, and a call per line costs more than the copy.
inline void CopyBytes(char* out, const char* bytes, std::size_t size) {
    // Two copies of a fixed size that overlap in the middle.
    if (size > 32) {
        std::memcpy(out, bytes, size);
    } else if (size >= 16) {
        std::memcpy(out, bytes, 16);
        std::memcpy(out + size - 16, bytes + size - 16, 16);
    } else if (size >= 8) {
        std::memcpy(out, bytes, 8);
        std::memcpy(out + size - 8, bytes + size - 8, 8);
    } else if (size >= 4) {
        std::memcpy(out, bytes, 4);
        std::memcpy(out + size - 4, bytes + size - 4, 4);
    } else if (size > 0) {
        out[0] = bytes[0];
        out[size / 2] = bytes[size / 2];
        out[size - 1] = bytes[size - 1];
    }
}

// The text a run builds, one whole line at a time, each ending with CR LF. This runs for every
// line of the output, so lines are copied straight into room made ahead of them, and the room is
// made in steps of many lines.
//
// Invariant: size_ <= room_.size() <= kMaxOutputBytes. The first size_ bytes of room_ are the
// output, the rest is room that may be written. Room is never made past the bound, whatever
// capacity the string's allocations happen to give, so every subtraction below is of a smaller
// size from a larger one, and a line that would pass the bound fails before a byte of it is
// written.
class OutputText {
public:
    // Starts with capacity for about expected_bytes of output.
    explicit OutputText(std::size_t expected_bytes);

    // Appends lines that stand joined by CR LF, as they do in the input, and a closing CR LF: a
    // run of copied lines in one step. When they would pass kMaxOutputBytes, the failure names
    // the line that passes it, which input_lines counts in the input.
    void AppendLines(std::string_view lines, LineCounter& input_lines) {
        // Room never reaches past the bound, so lines that fit the room fit the bound.
        if (lines.size() + 2 <= room_.size() - size_) {
            char* out = room_.data() + size_;
            CopyBytes(out, lines.data(), lines.size());
            out[lines.size()] = '\r';
            out[lines.size() + 1] = '\n';
            size_ += lines.size() + 2;
            return;
        }
        AppendLinesBeyondRoom(lines, input_lines);
    }

    // The most bytes AppendShortLines appends, and how many it reads.
    static constexpr std::size_t kShortLinesCopy = 32;

    // Appends size bytes (at most kShortLinesCopy) that stand at bytes, with kShortLinesCopy
    // bytes to read there: a short run of copied lines with its closing CR LF, in one copy of a
    // fixed size. Returns false, and appends nothing, when the room ahead is smaller than that.
    bool AppendShortLines(const char* bytes, std::size_t size) {
        if (room_.size() - size_ < kShortLinesCopy) {
            return false;
        }
        std::memcpy(room_.data() + size_, bytes, kShortLinesCopy);
        size_ += size;
        return true;
    }

    // Appends the first part of a run of copied lines, which AppendLines ends: a long run goes in
    // a part at a time, each part copied while it is still in the cache from being looked at.
    void AppendLinesUnended(std::string_view lines, LineCounter& input_lines);

    // Adds length bytes to the output for the caller to fill, and returns where they start.
    // Throws OutOfRange when the output would grow past kMaxOutputBytes.
    char* Extend(std::size_t length) {
        char* const out = RoomFor(length).data();
        size_ += length;
        return out;
    }

    // The room after the output, at least length bytes of it, made when there is less: for a
    // writer that fills many lines at once and then adds them with Advance. Throws OutOfRange
    // when the output would grow past kMaxOutputBytes.
    std::span<char> RoomFor(std::size_t length) {
        if (length > room_.size() - size_) {
            MakeRoom(length);
        }
        return {room_.data() + size_, room_.size() - size_};
    }

    // Adds the first length bytes of the room to the output; the caller has filled them.
    void Advance(std::size_t length) { size_ += length; }

    std::string Take() && {
        room_.resize(size_);
        return std::move(room_);
    }

private:
    void AppendLinesBeyondRoom(std::string_view lines, LineCounter& input_lines);
    // Makes room for at least length more bytes, or throws OutOfRange past kMaxOutputBytes.
    void MakeRoom(std::size_t length);
    // Makes the capacity at least needed (at most kMaxOutputBytes), growing it in large steps.
    void Reserve(std::size_t needed);
    // Appends bytes, for which the bound leaves space.
    void PutCopied(std::string_view bytes);
    [[noreturn]] static void ThrowTooLarge(LineNumber line);

    std::string room_;      // the output, then room for more
    std::size_t size_ = 0;  // how much of room_ is output
};

}  // namespace quernel
