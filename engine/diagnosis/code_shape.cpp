/*
 * Checks one code's text against the shape of address, one blank and value, and returns the first
 * fault with its byte range and wording. It walks left to right through the address run, the
 * blanks, the value run and, when asked, what follows the value, returning at the first fault, so
 * later parts are not looked at. CodeShapeRules let the first two characters be anything and can
 * leave trailing text unchecked.
 */
#include "engine/diagnosis/code_shape.h"

#include "engine/diagnosis/plain_words.h"
#include "engine/rules/char_slicing.h"
#include "engine/rules/hex_fields.h"
#include "engine/rules/quoted_field.h"

namespace quernel {
namespace {

// Eight address characters, type characters included, and four value digits.
constexpr std::size_t kAddressDigits = 8;
constexpr std::size_t kValueDigits = 4;
// Limit handed to QuoteField for text quoted in messages.
constexpr std::size_t kLongestQuote = 40;

std::size_t HexRunEnd(std::string_view text, std::size_t from) {
    while (from < text.size() && HexDigitValue(text[from]) >= 0) {
        ++from;
    }
    return from;
}

std::size_t BlankRunEnd(std::string_view text, std::size_t from) {
    while (from < text.size() && text[from] == ' ') {
        ++from;
    }
    return from;
}

std::string DigitsWord(std::size_t digits) {
    return CountWord(static_cast<std::int64_t>(digits)) + (digits == 1 ? " digit" : " digits");
}

// The character at byte at, where something else belongs.
ShapeFault StrayCharacter(std::string_view code, std::size_t at, std::string_view where) {
    // The fault ends where CharLengthAt says the character at at ends, which may lie past at + 1.
    const std::size_t end = at + CharLengthAt(code, at);
    return {
        at, end,
        "holds " + QuoteField(code.substr(at, end - at), kLongestQuote) + " " + std::string(where)};
}

}  // namespace

std::optional<ShapeFault> FindShapeFault(std::string_view code, CodeShapeRules rules) {
    // The type characters count as address characters, whatever they are.
    const std::size_t digits_start = rules.free_type ? LeftChars(code, 2).size() : 0;
    const std::size_t type_chars = rules.free_type ? 2 : 0;
    const std::size_t address_end = HexRunEnd(code, digits_start);
    const std::size_t address_chars = type_chars + address_end - digits_start;
    // Too many digits means the value ran on: "1234567800FF" has twelve, and the fault covers them
    // all.
    if (address_chars > kAddressDigits) {
        return ShapeFault{0, address_end,
                          "holds " + DigitsWord(address_chars) +
                              " with no blank between its address and its value"};
    }
    // Leading blanks are reported over their own run rather than as an address of zero digits.
    if (address_end == 0 && code.starts_with(' ')) {
        const std::size_t blanks_end = BlankRunEnd(code, 0);
        return ShapeFault{0, blanks_end,
                          "begins with " + DescribeBlanks(code.substr(0, blanks_end))};
    }
    if (address_chars < kAddressDigits) {
        // A short address stopped by something other than a blank blames that character: "1234G678
        // 0000" points at G; one stopped by a blank or the end gets its digit count.
        if (address_end < code.size() && code[address_end] != ' ') {
            return StrayCharacter(code, address_end, "where a hexadecimal digit belongs");
        }
        return ShapeFault{0, address_end,
                          "has an address of " + DigitsWord(address_chars) + ", not eight"};
    }
    const std::size_t value_start = BlankRunEnd(code, address_end);
    // No blank after eight address characters: either the text ends there or a character that is
    // neither hex nor blank follows.
    if (value_start == address_end) {
        if (address_end == code.size()) {
            return ShapeFault{0, address_end, "has no value after its address"};
        }
        return StrayCharacter(code, address_end,
                              "between its address and its value, not one blank");
    }
    if (value_start - address_end > 1) {
        return ShapeFault{address_end, value_start,
                          "has " +
                              DescribeBlanks(code.substr(address_end, value_start - address_end)) +
                              " between its address and its value, not one"};
    }
    const std::size_t value_end = HexRunEnd(code, value_start);
    if (value_end == value_start) {
        if (value_start == code.size()) {
            return ShapeFault{address_end, value_start, "has no value after its address"};
        }
        return StrayCharacter(code, value_start, "where its value belongs");
    }
    // Three digits or five fail here; a non-hex character after exactly four digits is left to the
    // trailing check.
    if (value_end - value_start != kValueDigits) {
        return ShapeFault{value_start, value_end,
                          "has a value of " + DigitsWord(value_end - value_start) + ", not four"};
    }
    // Without blanks_after, whatever follows the four digits is accepted unread.
    if (!rules.blanks_after) {
        return std::nullopt;
    }
    const std::size_t rest = BlankRunEnd(code, value_end);
    if (rest == code.size()) {
        return std::nullopt;
    }
    // Trailing blanks stay out of the range: "12345678 0000 ab  " marks only "ab"; the loop stops
    // at the non-blank at rest.
    std::size_t last = code.size();
    while (code[last - 1] == ' ') {
        --last;
    }
    return ShapeFault{rest, last,
                      "has " + QuoteField(code.substr(rest, last - rest), kLongestQuote) +
                          " after its value, which is never read"};
}

}  // namespace quernel
