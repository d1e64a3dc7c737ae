/*
 * Reads the Form1 control table: finds a control by name, lists the focusable controls by tab
 * index, and converts twips to pixels.
 */
#include "window/core/form1_design.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace quernel {

const ControlDesign& DesignOf(std::string_view name) {
    for (const ControlDesign& control : kForm1Controls) {
        if (control.name == name) {
            return control;
        }
    }
    throw std::out_of_range("Form1 has no control " + std::string(name));
}

std::vector<const ControlDesign*> FocusOrder() {
    std::vector<const ControlDesign*> order;
    for (const ControlDesign& control : kForm1Controls) {
        if (control.kind != ControlKind::Label) {
            order.push_back(&control);
        }
    }
    std::sort(order.begin(), order.end(), [](const ControlDesign* a, const ControlDesign* b) {
        return a->tab_index < b->tab_index;
    });
    return order;
}

int TwipsToPixels(int twips, int dpi) {
    const long long scaled = static_cast<long long>(twips) * dpi;
    // The product is taken in long long so that it cannot overflow int, and rounds half away from
    // zero: 15 twips at 96 dpi gives 1440, and (1440 + 720) / 1440 is 1.
    return static_cast<int>(scaled >= 0 ? (scaled + 720) / 1440 : -((-scaled + 720) / 1440));
}

}  // namespace quernel
