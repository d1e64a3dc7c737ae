#include "window/core/form1_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace quernel {
namespace {

struct PlaceCase {
    std::string_view name;
    int dpi;
    PixelRect pixels;
};

std::string Row(const PlaceCase& row) {
    const PixelRect& p = row.pixels;
    return std::string(row.name) + " at " + std::to_string(row.dpi) + " dpi, expected " +
           std::to_string(p.left) + "," + std::to_string(p.top) + " " + std::to_string(p.width) +
           "x" + std::to_string(p.height);
}

// Both windows place the controls from the same twips: edges rounded to the nearest pixel, so
// that neighbours neither gap nor overlap, and the box labels end on their box's top edge, whose
// border then shows whole.
TEST(Form1Layout, ControlsStandAtTheirDesignsPixels) {
    for (const PlaceCase& row : {
             PlaceCase{"Label1", 96, {32, 72, 57, 16}},
             PlaceCase{"Text1", 96, {32, 88, 553, 137}},
             PlaceCase{"Label3", 96, {32, 296, 97, 16}},
             PlaceCase{"Text2", 96, {32, 312, 553, 129}},
             PlaceCase{"Command1", 96, {232, 256, 145, 25}},
             PlaceCase{"Label1", 144, {48, 108, 86, 24}},
             PlaceCase{"Text1", 144, {48, 132, 830, 206}},
             PlaceCase{"Label3", 120, {40, 370, 121, 20}},
             PlaceCase{"Text2", 120, {40, 390, 691, 161}},
             PlaceCase{"Label4", 120, {130, 560, 451, 21}},
             PlaceCase{"Option1", 110, {312, 73, 92, 20}},
         }) {
        SCOPED_TRACE(Row(row));
        const PixelRect got = PixelPlace(DesignOf(row.name), row.dpi);
        EXPECT_EQ(got.left, row.pixels.left);
        EXPECT_EQ(got.top, row.pixels.top);
        EXPECT_EQ(got.width, row.pixels.width);
        EXPECT_EQ(got.height, row.pixels.height);
    }
}

// At every resolution a box label touches its box and covers none of it.
TEST(Form1Layout, BoxLabelsEndOnTheirBoxesAtAnyResolution) {
    for (const int dpi : {72, 96, 110, 120, 144, 168, 192, 288}) {
        for (const auto& [label, box] :
             {std::pair{"Label1", "Text1"}, std::pair{"Label3", "Text2"}}) {
            SCOPED_TRACE(std::string(label) + " at " + std::to_string(dpi) + " dpi");
            const PixelRect label_place = PixelPlace(DesignOf(label), dpi);
            EXPECT_EQ(label_place.top + label_place.height, PixelPlace(DesignOf(box), dpi).top);
        }
    }
}

// The windows make their controls in this order, which is the order of Tab and of screen
// readers: each box right after the label that names it, the radio group closed by a label.
TEST(Form1Layout, ControlsAreMadeInTabOrderWithTheirLabels) {
    std::vector<std::string_view> order;
    for (const ControlDesign* control : CreationOrder()) {
        order.push_back(control->name);
    }
    EXPECT_EQ(order,
              (std::vector<std::string_view>{"Label1", "Text1", "Label3", "Text2", "Command1",
                                             "Option1", "Option2", "Label2", "Label4"}));
}

}  // namespace
}  // namespace quernel
