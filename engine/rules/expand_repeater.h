#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/fast/hex_digits.h"
#include "engine/rules/hex_text.h"
#include "engine/rules/repeater_fields.h"
#include "engine/unpatch_failure.h"

namespace quernel {

// The repetition index is a signed 16-bit number.
inline constexpr int kLargestRepetitionIndex = 32767;

// The numbers of an expansion's lines after the first, stepped from line to line. Sums of
// addresses and values wrap around in 32 bits, as the device's registers do. Both are kept as
// digits and stepped as digits, so no line writes a number out afresh.
class RepetitionSteps {
public:
    RepetitionSteps(const RepeaterFields& repeater, const TargetFields& target, int width)
        : address_(target.Address),
          value_(target.Value),
          address_step_(repeater.AddressStep),
          value_step_(repeater.ValueStep),
          address_delta_(repeater.AddressStep),
          value_delta_(repeater.ValueStep),
          width_(width) {}

    // Steps to the next line's numbers. Throws BadPosition when its address has more digits
    // than the width.
    void Step() {
        StepInShape();
        if (address_.Significant() > static_cast<std::size_t>(width_)) {
            ThrowAddressTooLong(ShortDigits(address_), width_);
        }
    }

    // How many of the next steps, at most limit, keep the address within the width and the
    // value at the size it is shown in: those lines need no checks. Long runs of lines share
    // their widths, so this is worked out once for them rather than checked line by line.
    int StepsInShape(int limit) const;

    // Step() for those lines.
    void StepInShape() {
        address_.Add(address_step_);
        value_.Add(value_step_);
    }

    // The line's address and value: all eight digits as a word to store, of which the last
    // AddressSize() and ValueSize() are shown, where PadAddress and PadValue would show them.
    std::uint64_t AddressText() const { return address_.Text(); }
    std::uint64_t ValueText() const { return value_.Text(); }
    std::size_t AddressSize() const { return static_cast<std::size_t>(width_); }
    std::size_t ValueSize() const { return PaddedValueSize(value_.Significant()); }

private:
    HexDigits address_;
    HexDigits value_;
    HexDigits address_step_;
    HexDigits value_step_;
    std::int64_t address_delta_;  // the steps as signed numbers
    std::int64_t value_delta_;
    int width_;
};

// Writes the expansion of a repeater code through lines: lines.WriteFirst(address_digits,
// address_size, value_text) writes the first line, which carries the value as typed, and
// lines.WriteRepetitions(steps, last) lines 2 to last, stepping steps to each line's numbers
// before it writes the line. Writes at least one line, even for a Count of 0. Throws BadPosition
// when an address to be written has more digits than width, and OutOfRange when the index would
// pass 32767, after the lines before it.
//
// The sums that would follow the last line are not formed: no line shows them and they cannot
// fail.
template <typename LineWriter>
void ExpandRepeater(const RepeaterFields& repeater, const TargetFields& target, int width,
                    LineWriter& lines) {
    const HexDigits address(target.Address);
    if (address.Significant() > static_cast<std::size_t>(width)) {
        ThrowAddressTooLong(ShortDigits(address), width);
    }
    lines.WriteFirst(address.Text(), static_cast<std::size_t>(width), target.ValueText);
    if (repeater.Count <= 1) {
        return;
    }
    RepetitionSteps steps(repeater, target, width);
    lines.WriteRepetitions(steps, std::min(repeater.Count, kLargestRepetitionIndex));
    if (repeater.Count > kLargestRepetitionIndex) {
        throw UnpatchFailure(FailureKind::OutOfRange, 0, "the repetition index passes 32767");
    }
}

}  // namespace quernel
