#include "engine/rules/expand_repeater.h"

#include <algorithm>
#include <limits>

namespace quernel {
namespace {

// How many steps of delta from number stay within [low, high), where number is.
std::int64_t StepsWithin(std::int64_t number, std::int64_t delta, std::int64_t low,
                         std::int64_t high) {
    if (delta > 0) {
        return (high - 1 - number) / delta;
    }
    if (delta < 0) {
        return (number - low) / -delta;
    }
    return std::numeric_limits<std::int64_t>::max();
}

}  // namespace

int RepetitionSteps::StepsInShape(int limit) const {
    // The first step past either end of a range ends the lines in shape, wherever the sums go
    // after it.
    std::int64_t steps = limit;
    if (width_ < 8) {
        steps = std::min(steps, StepsWithin(address_.Number(), address_delta_, 0,
                                            std::int64_t{1} << (4 * width_)));
    }
    // A value is shown with four digits below 10000, and otherwise with as many as it has.
    const std::size_t digits = value_.Significant();
    const std::int64_t low = digits <= 4 ? 0 : std::int64_t{1} << (4 * (digits - 1));
    const std::int64_t high = std::int64_t{1} << (4 * std::max<std::size_t>(digits, 4));
    steps = std::min(steps, StepsWithin(value_.Number(), value_delta_, low, high));
    return static_cast<int>(steps);
}

}  // namespace quernel
