#include "engine/repeater_fields.h"

#include "engine/char_slicing.h"
#include "engine/hex_digits.h"

namespace quernel {

bool StartsWithThirteenSingleBytes(std::string_view text) {
    return text.size() >= 13 &&
           ((wide::LoadWord(text.data()) | wide::LoadWord(text.data() + 5)) & wide::kHighBits) == 0;
}

std::optional<RepeaterFields> ReadUsualRepeaterFields(std::string_view code) {
    if (!StartsWithThirteenSingleBytes(code)) {
        return std::nullopt;
    }
    const auto count = ReadHexDigits<3>(code.data() + 3);
    const auto address_step = ReadHexDigits<2>(code.data() + 6);
    const auto value_step = ReadHexDigits<4>(code.data() + 9);
    if (!count || !address_step || !value_step) {
        return std::nullopt;
    }
    // Four digits always fit 16 bits: 8000 to FFFF step down, as NarrowValueStep reads them.
    return RepeaterFields{static_cast<std::int32_t>(*count),
                          static_cast<std::int32_t>(*address_step),
                          static_cast<std::int16_t>(static_cast<std::uint16_t>(*value_step))};
}

std::string_view CutRepeaterText(std::string_view code) {
    return LeftChars(MidChars(code, 4, 7), 5);
}

std::string_view CutValueStepField(std::string_view code, int window) {
    return LeftChars(MidChars(code, 10, window), 4);
}

std::int16_t ReadValueStep(std::string_view value_step_field, const FieldSite& site) {
    return NarrowValueStep(ReadHexField(value_step_field, site), value_step_field, site);
}

std::int32_t ReadCount(std::string_view repeater_text, const FieldSite& site) {
    return ReadHexField(LeftChars(repeater_text, 3), site);
}

std::int32_t ReadAddressStep(std::string_view repeater_text, const FieldSite& site) {
    return ReadHexField(
        MidChars(repeater_text, 4, static_cast<std::ptrdiff_t>(repeater_text.size())), site);
}

}  // namespace quernel
