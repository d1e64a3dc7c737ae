/*
 * Turns counts, large numbers and runs of blanks into the words that diagnosis messages use.
 */
#include "engine/diagnosis/plain_words.h"

#include <array>

#include "engine/rules/quoted_field.h"

namespace quernel {

std::string CountWord(std::int64_t count) {
    // Indexed by the count itself, so 0 reads "no"; negative counts and counts from 13 up fall
    // through to digits.
    constexpr std::array<std::string_view, 13> kWords = {"no",   "one",    "two",   "three", "four",
                                                         "five", "six",    "seven", "eight", "nine",
                                                         "ten",  "eleven", "twelve"};
    if (count >= 0 && count < static_cast<std::int64_t>(kWords.size())) {
        return std::string(kWords[static_cast<std::size_t>(count)]);
    }
    return std::to_string(count);
}

std::string GroupedNumber(std::int64_t number) {
    std::string digits = std::to_string(number);
    // Commas go in from the right, so each insert leaves the positions still to come where they
    // were: 1234567 becomes "1234,567", then "1,234,567".
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    }
    return digits;
}

std::string DescribeBlanks(std::string_view text) {
    constexpr std::size_t kLongestQuote = 40;
    // An empty text is quoted too, never called "no blanks".
    if (text.empty() || text.find_first_not_of(' ') != std::string_view::npos) {
        return QuoteField(text, kLongestQuote);
    }
    return CountWord(static_cast<std::int64_t>(text.size())) +
           (text.size() == 1 ? " blank" : " blanks");
}

}  // namespace quernel
