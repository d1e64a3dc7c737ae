#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/hex_digits.h"
#include "engine/hex_text.h"
#include "engine/repeater_fields.h"
#include "engine/unpatch_failure.h"

namespace quernel {

// The repetition index is a signed 16-bit number.
inline constexpr int kLargestRepetitionIndex = 32767;

// Calls write(index, address_text, value_text) once per repetition, index from 1. The first line
// carries the value as typed; later lines the advanced value, written back in hex. Writes at
// least one line, even for a Count of 0. Throws BadPosition when an address to be written has
// more digits than width.
//
// Sums of addresses and values wrap around in 32 bits, as the device's registers do. Both are
// kept as digits and stepped as digits, so no line writes a number out afresh. The sums that
// would follow the last line are not formed: no line shows them and they cannot fail.
template <typename LineWriter>
void ExpandRepeater(const RepeaterFields& repeater, const TargetFields& target, int width,
                    LineWriter&& write) {
    HexDigits address(target.Address);
    write(1, PadAddress(ShortDigits(address), width).view(), target.ValueText);
    if (repeater.Count <= 1) {
        return;
    }
    HexDigits value(target.Value);
    const HexDigits address_step(repeater.AddressStep);
    const HexDigits value_step(repeater.ValueStep);
    // The later lines run by the million, so their texts are the digits themselves, shown from
    // where PadAddress and PadValue would show them.
    const auto shown_address = static_cast<std::size_t>(width);
    std::array<char, 8> address_text;
    std::array<char, 8> value_text;
    for (int index = 2; index <= repeater.Count; ++index) {
        if (index > kLargestRepetitionIndex) {
            throw UnpatchFailure(FailureKind::OutOfRange, 0, "the repetition index passes 32767");
        }
        address.Add(address_step);
        value.Add(value_step);
        if (shown_address < 8 && address.Significant() > shown_address) {
            ThrowAddressTooLong(ShortDigits(address), width);
        }
        wide::StoreWord(address_text.data(), address.Text());
        wide::StoreWord(value_text.data(), value.Text());
        const std::size_t shown_value = PaddedValueSize(value.Significant());
        write(index, std::string_view(address_text.data() + 8 - shown_address, shown_address),
              std::string_view(value_text.data() + 8 - shown_value, shown_value));
    }
}

}  // namespace quernel
