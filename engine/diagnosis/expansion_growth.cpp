/*
 * Predicts, for a repeater expanding a target over several lines, the first line whose value
 * leaves the width it was typed with and the first line whose address carries past its low 24
 * bits. Both work out the step count by division instead of expanding lines, and give nothing when
 * the repeater has too few lines to reach it. WrapToWidth keeps the digits a fixed width holds.
 */
#include "engine/diagnosis/expansion_growth.h"

#include <algorithm>

#include "engine/rules/hex_fields.h"
#include "engine/rules/hex_text.h"

namespace quernel {
namespace {

constexpr int kValueDigits = 4;
constexpr int kLongestValue = 8;

std::int64_t Lines(const RepeaterFields& repeater) {
    // A count below one still means one line.
    return std::max<std::int64_t>(repeater.Count, 1);
}

std::string Text(const ShortText& text) {
    return std::string(text.view());
}

}  // namespace

int TypedValueWidth(std::string_view value_text) {
    int digits = 0;
    for (const char c : value_text) {
        digits += HexDigitValue(c) >= 0 ? 1 : 0;
    }
    // Width is the count of hex digits typed, held between 4 and 8: "FF" counts as 4 and "0FFFFF"
    // as 6.
    return std::clamp(digits, kValueDigits, kLongestValue);
}

std::string LaterValueText(const RepeaterFields& repeater, const TargetFields& target,
                           std::int64_t line) {
    // Sums wrap around in 32 bits, as the conversion's do.
    const auto value = static_cast<std::uint32_t>(
        static_cast<std::int64_t>(static_cast<std::uint32_t>(target.Value)) +
        (line - 1) * repeater.ValueStep);
    return Text(PadValue(FormatHex(static_cast<std::int32_t>(value))));
}

std::optional<ValueGrowth> FindValueGrowth(const RepeaterFields& repeater,
                                           const TargetFields& target) {
    const int width = TypedValueWidth(target.ValueText);
    // Eight digits typed wrap around in 32 bits already; and a value typed past 7FFFFFFF is
    // negative, which only eight digits write.
    if (width >= kLongestValue || target.Value < 0 || repeater.ValueStep == 0) {
        return std::nullopt;
    }
    // Width 4 gives limit 0x10000.
    const std::int64_t limit = std::int64_t{1} << (4 * width);
    const std::int64_t value = target.Value;
    const std::int64_t step = repeater.ValueStep;
    // Steps from the first line to the first one outside 0 to limit - 1.
    const std::int64_t steps = step > 0 ? (limit - 1 - value) / step + 1 : value / -step + 1;
    // Reaching the first line out of range needs steps + 1 lines; with fewer, every line stays in
    // range.
    if (steps + 1 > Lines(repeater)) {
        return std::nullopt;
    }
    ValueGrowth growth;
    growth.line = steps + 1;
    growth.below_zero = step < 0;
    growth.written = LaterValueText(repeater, target, growth.line);
    // wrapped keeps the last width characters of written.
    growth.wrapped = std::string(WrapToWidth(growth.written, width));
    return growth;
}

std::optional<AddressCarry> FindAddressCarry(const RepeaterFields& repeater,
                                             const TargetFields& target) {
    constexpr std::int64_t kTypeUnit = std::int64_t{1} << 24;
    const auto address = static_cast<std::uint32_t>(target.Address);
    // Only addresses that grow are checked.
    if (repeater.AddressStep <= 0) {
        return std::nullopt;
    }
    const std::int64_t low = address % kTypeUnit;
    const std::int64_t steps = (kTypeUnit - 1 - low) / repeater.AddressStep + 1;
    if (steps + 1 > Lines(repeater)) {
        return std::nullopt;
    }
    return AddressCarry{
        steps + 1,
        static_cast<std::uint32_t>(address + static_cast<std::uint64_t>(steps) *
                                                 static_cast<std::uint64_t>(repeater.AddressStep))};
}

std::string_view WrapToWidth(std::string_view digits, int width) {
    const auto size = static_cast<std::size_t>(width);
    // Digits already within the width come back unchanged.
    return digits.size() > size ? digits.substr(digits.size() - size) : digits;
}

}  // namespace quernel
