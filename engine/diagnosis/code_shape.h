#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quernel {

// How a code is to look: eight hexadecimal digits, one blank, four hexadecimal digits.
struct CodeShapeRules {
    // The first two characters are the code's type and may be anything (a Plain Text target).
    bool free_type = false;
    // Only blanks may follow the value; otherwise what follows is not looked at (the repeater code
    // of a Tarrow entry, whose target code follows it).
    bool blanks_after = true;
};

// The first way in which a code differs from its usual shape: the bytes at fault in the code's
// text, [begin, end), and what differs, worded to follow "The repeater code" or "The target code",
// e.g. "has two blanks between its address and its value, not one".
struct ShapeFault {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string what;
};

std::optional<ShapeFault> FindShapeFault(std::string_view code, CodeShapeRules rules);

}  // namespace quernel
