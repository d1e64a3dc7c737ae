/*
 * Turns Form1's design in twips into pixel rectangles and a creation order. A label stands on a
 * box when it starts above the box, reaches into it and shares its columns. PixelPlace uses that
 * pairing to trim a label's bottom, and CreationOrder uses it to put each box after its label.
 */
#include "window/core/form1_layout.h"

#include <algorithm>

namespace quernel {

namespace {

// Whether `label` stands on the top edge of `box`: it starts above the box and ends inside it,
// over the same columns.
bool StandsOn(const TwipsRect& label, const TwipsRect& box) {
    return label.top < box.top && label.top + label.height > box.top &&
           label.left < box.left + box.width && box.left < label.left + label.width;
}

const ControlDesign* LabelOf(const ControlDesign& box) {
    for (const ControlDesign& control : kForm1Controls) {
        if (control.kind == ControlKind::Label && StandsOn(control.place, box.place)) {
            return &control;
        }
    }
    return nullptr;
}

}  // namespace

PixelRect PixelPlace(const ControlDesign& control, int dpi) {
    const TwipsRect place = control.place;
    int bottom = place.top + place.height;
    if (control.kind == ControlKind::Label) {
        for (const ControlDesign& box : kForm1Controls) {
            if (box.kind == ControlKind::TextBox && StandsOn(place, box.place)) {
                // Label1 (top 1080, height 255, so ending at 1335) stands on Text1 (top 1320), so
                // its bottom becomes 1320.
                bottom = std::min(bottom, box.place.top);
            }
        }
    }
    const int left = TwipsToPixels(place.left, dpi);
    const int top = TwipsToPixels(place.top, dpi);
    return {left, top, TwipsToPixels(place.left + place.width, dpi) - left,
            TwipsToPixels(bottom, dpi) - top};
}

std::vector<const ControlDesign*> CreationOrder() {
    std::vector<const ControlDesign*> order;
    for (const ControlDesign* control : FocusOrder()) {
        if (const ControlDesign* label = LabelOf(*control)) {
            order.push_back(label);
        }
        order.push_back(control);
    }
    for (const ControlDesign& control : kForm1Controls) {
        // Labels that stand on no focusable control, such as Label2 and Label4, were not added
        // above and go last, in table order.
        if (std::find(order.begin(), order.end(), &control) == order.end()) {
            order.push_back(&control);
        }
    }
    return order;
}

}  // namespace quernel
