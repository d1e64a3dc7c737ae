#include "window/core/form1_design.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace quernel {
namespace {

std::string Row(const ControlDesign& control) {
    return std::string(control.name) + " at " + std::to_string(control.place.left) + "," +
           std::to_string(control.place.top) + " size " + std::to_string(control.place.width) +
           "x" + std::to_string(control.place.height);
}

// Every position is a whole number of pixels at 96 dpi and lies inside the client area; names
// and tab indexes are each used once, the tab indexes 0 to 8 all of them.
TEST(Form1Design, ControlsFitTheWindowInWholePixels) {
    std::set<std::string_view> names;
    std::set<int> tab_indexes;
    for (const ControlDesign& control : kForm1Controls) {
        SCOPED_TRACE(Row(control));
        for (const int twips :
             {control.place.left, control.place.top, control.place.width, control.place.height}) {
            EXPECT_EQ(twips % 15, 0);
            EXPECT_GT(twips, 0);
        }
        EXPECT_LE(control.place.left + control.place.width, kForm1ClientWidth);
        EXPECT_LE(control.place.top + control.place.height, kForm1ClientHeight);
        EXPECT_TRUE(names.insert(control.name).second);
        EXPECT_TRUE(tab_indexes.insert(control.tab_index).second);
        EXPECT_EQ(control.caption.empty(), control.kind == ControlKind::TextBox);
        EXPECT_EQ(control.accessible_name.empty(), control.kind != ControlKind::TextBox);
    }
    EXPECT_EQ(tab_indexes, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Form1Design, FocusMovesThroughTheBoxesButtonAndRadioButtons) {
    std::vector<std::string_view> order;
    for (const ControlDesign* control : FocusOrder()) {
        order.push_back(control->name);
    }
    EXPECT_EQ(order,
              (std::vector<std::string_view>{"Text1", "Text2", "Command1", "Option1", "Option2"}));
}

// The box labels overlap the top pixel of the box below them; the title repeats the caption.
TEST(Form1Design, LabelsStandWhereTheWindowShowsThem) {
    struct Case {
        std::string_view label;
        std::string_view box;
    };
    for (const Case& row : {Case{"Label1", "Text1"}, Case{"Label3", "Text2"}}) {
        SCOPED_TRACE(std::string(row.label) + " over " + std::string(row.box));
        const TwipsRect label = DesignOf(row.label).place;
        const TwipsRect box = DesignOf(row.box).place;
        EXPECT_EQ(label.top + label.height - box.top, 15);
        EXPECT_EQ(label.left, box.left);
    }
    EXPECT_EQ(DesignOf("Label2").caption, kForm1Caption);
    EXPECT_THROW(DesignOf("Text3"), std::out_of_range);
}

// The summary line stands in free space right of Command1: in the client area, in whole pixels,
// over no control of the design and on the button's rows, centred on its middle.
TEST(Form1Design, SummaryLabelCoversNoControl) {
    const TwipsRect summary = kSummaryLabel.place;
    for (const int twips : {summary.left, summary.top, summary.width, summary.height}) {
        EXPECT_EQ(twips % 15, 0) << twips;
    }
    EXPECT_LE(summary.left + summary.width, kForm1ClientWidth);
    for (const ControlDesign& control : kForm1Controls) {
        SCOPED_TRACE(Row(control));
        const TwipsRect other = control.place;
        const bool apart = summary.left >= other.left + other.width ||
                           other.left >= summary.left + summary.width ||
                           summary.top >= other.top + other.height ||
                           other.top >= summary.top + summary.height;
        EXPECT_TRUE(apart);
        EXPECT_NE(control.name, kSummaryLabel.name);
    }
    const TwipsRect button = DesignOf("Command1").place;
    EXPECT_GT(summary.left, button.left + button.width);
    EXPECT_LE(summary.top, button.top);
    EXPECT_GE(summary.top + summary.height, button.top + button.height);
    // centred on the button's middle, to the pixel
    EXPECT_LE(std::abs((2 * summary.top + summary.height) - (2 * button.top + button.height)), 30);
    EXPECT_NE(DesignOf("Command1").accessible_description.find("Ctrl+Enter"),
              std::string_view::npos);
}

TEST(Form1Design, TwipsBecomePixelsAtAnyResolution) {
    struct Case {
        int twips;
        int dpi;
        int pixels;
    };
    for (const Case& row :
         {Case{kForm1ClientWidth, 96, 614}, Case{kForm1ClientHeight, 96, 482},
          Case{kForm1ClientWidth, 144, 921}, Case{1215, 144, 122}, Case{15, 96, 1}, Case{7, 96, 0},
          Case{8, 96, 1}, Case{0, 192, 0}, Case{1440, 288, 288}, Case{-15, 96, -1},
          Case{2'000'000'000, 480, 666'666'667}}) {
        SCOPED_TRACE(std::to_string(row.twips) + " twips at " + std::to_string(row.dpi) + " dpi");
        EXPECT_EQ(TwipsToPixels(row.twips, row.dpi), row.pixels);
    }
}

}  // namespace
}  // namespace quernel
