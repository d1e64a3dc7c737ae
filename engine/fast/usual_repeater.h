#pragma once

#include <cstdint>
#include <optional>

#include "engine/fast/hex_digits.h"
#include "engine/fast/wide_bytes.h"
#include "engine/rules/repeater_fields.h"

namespace quernel {

// Most repeater codes come in one shape: thirteen single-byte characters, Count, AddressStep and
// ValueStep full of hexadecimal digits. Such a code, and a target code of its format's usual
// shape, is read straight from its bytes, its fields checked and converted a word at a time.
// Nothing in such a pair can fail, so the order of the reads does not matter; every other pair
// is cut and read field by field, in the order that decides which failure it reports.

// The fields of the repeater code at code, which has at least 13 bytes, in the usual shape;
// nothing for any other code.
inline std::optional<RepeaterFields> ReadUsualRepeaterFields(const char* code) {
    // Characters 2 to 9: Count in lanes 2 to 4, AddressStep in lanes 5 and 6. Characters 6 to
    // 13: ValueStep in lanes 4 to 7.
    const std::uint64_t steps_word = wide::LoadWord(code + 1);
    const std::uint64_t value_step_word = wide::LoadWord(code + 5);
    // No byte of 80 or above passes for a digit, so of ValueStep's word only the lanes that the
    // first word holds too are tested for one.
    if ((steps_word & wide::kHighBits) != 0) {
        return std::nullopt;
    }
    const HexLanes steps(steps_word);
    const HexLanes value_step(value_step_word);
    if (!steps.AllDigits<2, 5>() || !value_step.AllDigits<4, 4>()) {
        return std::nullopt;
    }
    // Four digits always fit 16 bits: 8000 to FFFF step down, as NarrowValueStep reads them.
    return RepeaterFields{
        static_cast<std::int32_t>(steps.Number<2, 3>()),
        static_cast<std::int32_t>(steps.Number<5, 2>()),
        static_cast<std::int16_t>(static_cast<std::uint16_t>(value_step.Number<4, 4>()))};
}

}  // namespace quernel
