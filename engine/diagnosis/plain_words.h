#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quernel {

// A count in words for messages: "one" to "twelve", larger counts in digits.
std::string CountWord(std::int64_t count);

// 4095 as "4,095".
std::string GroupedNumber(std::int64_t number);

// "one blank", "three blanks": what a run of blanks is called instead of quoting it. Text that is
// not blanks alone is quoted.
std::string DescribeBlanks(std::string_view text);

}  // namespace quernel
