#pragma once

#include <array>
#include <cstdint>

#include "engine/fast/hex_digits.h"
#include "engine/fast/short_text.h"

namespace quernel {

// Writing numbers back as hexadecimal text. These run for every output line, so they live here
// where the compiler can fold them into the line writers.

// The digits of number without leading zeros, as text.
inline ShortText ShortDigits(const HexDigits& number) {
    std::array<char, ShortText::kCapacity> digits;
    wide::StoreWord(digits.data(), number.Text());
    return ShortText(digits, number.Significant());
}

// Upper-case hexadecimal without leading zeros; a negative number as its eight 32-bit digits.
inline ShortText FormatHex(std::int32_t number) {
    return ShortDigits(HexDigits(number));
}

[[noreturn]] void ThrowAddressTooLong(const ShortText& text, int width);

// Zeros in front of text up to width (at most 8) digits. Throws BadPosition when text is
// longer than width.
inline ShortText PadAddress(const ShortText& text, int width) {
    if (text.size() > static_cast<std::size_t>(width)) {
        ThrowAddressTooLong(text, width);
    }
    return text.Widened(static_cast<std::size_t>(width));
}

// How many digits PadValue shows of a text of digits digits.
constexpr std::size_t PaddedValueSize(std::size_t digits) {
    constexpr std::size_t kValueDigits = 4;
    return digits == 0 || digits >= kValueDigits ? digits : kValueDigits;
}

// Zeros in front of a text of one to three digits, up to four; longer texts unchanged.
inline ShortText PadValue(const ShortText& text) {
    return text.Widened(PaddedValueSize(text.size()));
}

}  // namespace quernel
