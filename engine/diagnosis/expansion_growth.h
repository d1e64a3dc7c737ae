#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/rules/repeater_fields.h"

namespace quernel {

// How many value digits a target code was typed with, blanks aside: at least four, since later
// lines are written with four at least; at most eight.
int TypedValueWidth(std::string_view value_text);

// The first line of an expansion, counted from 1, whose value the expansion writes with more
// digits than the typed width: grown past FFFF (for four digits), or below 0, which is written
// as eight digits. Worked out from the fields, not line by line.
struct ValueGrowth {
    std::int64_t line = 0;
    bool below_zero = false;
    std::string written;  // the value as the line shows it, e.g. "10098"
    std::string wrapped;  // its low digits of the typed width, e.g. "0098"
};
std::optional<ValueGrowth> FindValueGrowth(const RepeaterFields& repeater,
                                           const TargetFields& target);

// The first line of a Tarrow expansion, counted from 1, whose address has other type digits (its
// top two) than the first line's, with its address.
struct AddressCarry {
    std::int64_t line = 0;
    std::uint32_t address = 0;
};
std::optional<AddressCarry> FindAddressCarry(const RepeaterFields& repeater,
                                             const TargetFields& target);

// The value of line (counted from 1) as the expansion writes it after the first line.
std::string LaterValueText(const RepeaterFields& repeater, const TargetFields& target,
                           std::int64_t line);

// The last width digits of digits, or digits when it has no more than width.
std::string_view WrapToWidth(std::string_view digits, int width);

}  // namespace quernel
