/*
 * Cuts and reads the count, address step and value step of a repeater code.
 * ReadUsualRepeaterFields reads the usual shape straight from two loaded words. The Cut and Read
 * functions take the same characters one field at a time: Count 4 to 6, AddressStep 7 and 8, and
 * ValueStep 10 up to 13.
 */
#include "engine/repeater_fields.h"

#include "engine/char_slicing.h"
#include "engine/hex_digits.h"

namespace quernel {

bool StartsWithThirteenSingleBytes(std::string_view text) {
    // The loads at 0 and 5 together cover characters 1 to 13. The size test runs first, so neither
    // load reads past the text.
    return text.size() >= 13 &&
           ((wide::LoadWord(text.data()) | wide::LoadWord(text.data() + 5)) & wide::kHighBits) == 0;
}

std::optional<RepeaterFields> ReadUsualRepeaterFields(std::string_view code) {
    if (!StartsWithThirteenSingleBytes(code)) {
        return std::nullopt;
    }
    // Characters 2 to 9: Count in lanes 2 to 4, AddressStep in lanes 5 and 6. Characters 6 to
    // 13: ValueStep in lanes 4 to 7.
    const HexLanes steps(wide::LoadWord(code.data() + 1));
    const HexLanes value_step(wide::LoadWord(code.data() + 5));
    if (!steps.AllDigits<2, 5>() || !value_step.AllDigits<4, 4>()) {
        return std::nullopt;
    }
    // Four digits always fit 16 bits: 8000 to FFFF step down, as NarrowValueStep reads them.
    return RepeaterFields{
        static_cast<std::int32_t>(steps.Number<2, 3>()),
        static_cast<std::int32_t>(steps.Number<5, 2>()),
        static_cast<std::int16_t>(static_cast<std::uint16_t>(value_step.Number<4, 4>()))};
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
    // Takes the rest of repeater_text from its fourth character: for "00A01", Count is "00A" and
    // this reads "01".
    return ReadHexField(
        MidChars(repeater_text, 4, static_cast<std::ptrdiff_t>(repeater_text.size())), site);
}

}  // namespace quernel
