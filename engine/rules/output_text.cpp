#include "engine/rules/output_text.h"

#include <algorithm>
#include <string>

namespace quernel {
namespace {

// Capacity grows in large steps, since every step moves the output; room within it in small
// ones, since new room is filled with zeros, and memory that is written counts. Past a
// sixty-fourth of the bound, capacity goes to the bound at once: room never written costs
// address space only, while a step moves all the output made so far.
constexpr std::size_t kGrowthFactor = 8;
constexpr std::size_t kLargestStep = kMaxOutputBytes / 64;
constexpr std::size_t kRoomStep = std::min(std::size_t{64} * 1024, kMaxOutputBytes / 16);

// "64 MiB", or in KiB or bytes for a bound that is no whole number of MiB.
std::string BoundText() {
    constexpr std::size_t kKiB = 1024;
    if (kMaxOutputBytes % (kKiB * kKiB) == 0) {
        return std::to_string(kMaxOutputBytes / (kKiB * kKiB)) + " MiB";
    }
    if (kMaxOutputBytes % kKiB == 0) {
        return std::to_string(kMaxOutputBytes / kKiB) + " KiB";
    }
    return std::to_string(kMaxOutputBytes) + " bytes";
}

}  // namespace

OutputText::OutputText(std::size_t expected_bytes) {
    room_.reserve(std::min(expected_bytes, kMaxOutputBytes));
}

void OutputText::Reserve(std::size_t needed) {
    if (needed > room_.capacity()) {
        const std::size_t grown = room_.capacity() > kLargestStep / kGrowthFactor
                                      ? kMaxOutputBytes
                                      : kGrowthFactor * room_.capacity();
        room_.reserve(std::max(needed, grown));
    }
}

void OutputText::MakeRoom(std::size_t length) {
    if (length > kMaxOutputBytes - size_) {
        ThrowTooLarge(0);
    }
    const std::size_t needed = size_ + length;
    Reserve(needed);
    // The string may have given more capacity than was asked for; the room stops at the bound.
    const std::size_t step_end = std::min({size_ + kRoomStep, room_.capacity(), kMaxOutputBytes});
    room_.resize(std::max(needed, step_end));
}

void OutputText::ThrowTooLarge(LineNumber line) {
    throw UnpatchFailure(
        FailureKind::OutOfRange, line,
        "the output would grow past " + BoundText() + "; convert the list in smaller parts");
}

void OutputText::PutCopied(std::string_view bytes) {
    if (bytes.size() <= room_.size() - size_) {
        CopyBytes(room_.data() + size_, bytes.data(), bytes.size());
        size_ += bytes.size();
        return;
    }
    // Many copied lines go in with one copy and no zeros ahead of them; the room left is given
    // up, and made anew in steps by the lines that follow.
    Reserve(size_ + bytes.size());
    room_.resize(size_);
    room_.append(bytes);
    size_ += bytes.size();
}

void OutputText::AppendLinesUnended(std::string_view lines, LineCounter& input_lines) {
    const std::size_t bound_left = kMaxOutputBytes - size_;
    if (lines.size() > bound_left) {
        ThrowTooLarge(input_lines.LineAt(lines.data() + bound_left));
    }
    PutCopied(lines);
}

void OutputText::AppendLinesBeyondRoom(std::string_view lines, LineCounter& input_lines) {
    const std::size_t bound_left = kMaxOutputBytes - size_;
    if (bound_left < 2 || lines.size() > bound_left - 2) {
        // The lines whose CR LF still fits are in; the next one passes the bound.
        ThrowTooLarge(input_lines.LineAt(lines.data() + std::min(bound_left, lines.size())));
    }
    const std::size_t length = lines.size() + 2;
    if (length <= kRoomStep || length <= room_.size() - size_) {
        char* out = Extend(length);
        CopyBytes(out, lines.data(), lines.size());
        out[lines.size()] = '\r';
        out[lines.size() + 1] = '\n';
        return;
    }
    PutCopied(lines);
    PutCopied("\r\n");
}

}  // namespace quernel
