#include "engine/diagnosis/failing_place.h"

#include "engine/diagnosis/failure_diagnosis.h"

namespace quernel {
namespace {

ListLines Span(const ListLine& first, const ListLine& last) {
    return {first.number, last.number, first.offset, last.offset + last.text.size()};
}

// The line of the field at fault: the target code's fields lie on the line after the repeater
// code, and so does the address that grew too long.
bool FaultIsOnTarget(const FailureDiagnosis& diagnosis) {
    return diagnosis.target.number != 0 &&
           (diagnosis.field_on_target || diagnosis.field == FaultyField::AddressGrowth);
}

}  // namespace

FailingPlace FindFailingPlace(UnpatchMode mode, std::string_view text,
                              const UnpatchFailure& failure) {
    const FailureDiagnosis diagnosis = DiagnoseFailure(mode, text, failure);
    FailingPlace place;
    if (diagnosis.code.number == 0) {
        return place;
    }
    const bool pair = mode == UnpatchMode::PlainText && diagnosis.code.text.starts_with('5') &&
                      diagnosis.target.number != 0;
    place.selected = Span(diagnosis.code, pair ? diagnosis.target : diagnosis.code);
    const ListLine& centred = FaultIsOnTarget(diagnosis) ? diagnosis.target : diagnosis.code;
    place.centred = Span(centred, centred);
    return place;
}

}  // namespace quernel
