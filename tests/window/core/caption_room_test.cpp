/*
 * Checks WidthToShowCaption, which gives the width a caption's rectangle should take. It grows
 * rightward to the width needed, stops at the nearest other rectangle sharing its rows or at the
 * window's right edge, and never falls below its own width. The second test builds the obstacles
 * from Form1's design at 96 dpi.
 */
#include "window/core/caption_room.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/core/form1_design.h"

namespace quernel {
namespace {

// Rectangles are left, top, width and height in pixels. needed is the caption's width, and width
// is the expected result.
struct Case {
    std::string name;
    PixelRect place;
    int needed;
    std::vector<PixelRect> others;
    int window_width;
    int width;
};

void Check(const Case& row) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(WidthToShowCaption(row.place, row.needed, row.others, row.window_width), row.width);
}

TEST(CaptionRoom, GrowsToTheRightIntoFreeSpaceOnly) {
    const PixelRect place{100, 50, 80, 20};
    // With place spanning x 100 to 180 and y 50 to 70, a neighbour at x 220 limits the width to
    // 120 and the 600-pixel window to 500. A neighbour at y 30 to 50 or 70 to 90 only touches its
    // rows.
    const std::vector<Case> cases{
        {"room enough", place, 60, {{150, 50, 40, 20}}, 600, 80},
        {"exactly its width", place, 80, {{181, 50, 40, 20}}, 600, 80},
        {"grows to what it needs", place, 95, {{300, 50, 40, 20}}, 600, 95},
        {"up to the neighbour on its rows", place, 150, {{220, 50, 40, 20}}, 600, 120},
        {"the nearest of two neighbours",
         place,
         150,
         {{260, 40, 9, 9}, {210, 60, 5, 40}},
         600,
         110},
        {"a neighbour just above is not on its rows", place, 150, {{200, 30, 40, 20}}, 600, 150},
        {"a neighbour just below is not on its rows", place, 150, {{200, 70, 40, 20}}, 600, 150},
        {"a neighbour on the left is no limit", place, 150, {{10, 50, 40, 20}}, 600, 150},
        {"up to the window's edge", place, 900, {}, 600, 500},
        {"never narrower than its own", place, 150, {{150, 50, 40, 20}}, 600, 80},
    };
    for (const Case& row : cases) {
        Check(row);
    }
}

// Form1 at 96 dpi: "Tarrow Format" may take the room up to "Plain Text" and no more.
TEST(CaptionRoom, Option1StopsAtOption2) {
    const auto pixels = [](const TwipsRect& twips) {
        return PixelRect{TwipsToPixels(twips.left, 96), TwipsToPixels(twips.top, 96),
                         TwipsToPixels(twips.width, 96), TwipsToPixels(twips.height, 96)};
    };
    // Every control but Option1 is an obstacle, Option2 among them.
    std::vector<PixelRect> others;
    for (const ControlDesign& control : kForm1Controls) {
        if (control.name != "Option1") {
            others.push_back(pixels(control.place));
        }
    }
    const PixelRect option1 = pixels(DesignOf("Option1").place);
    // 614 is the client width at 96 dpi. 95 fits, while 200 is cut to 104, the room left before
    // the next control.
    Check({"Option1 needing 95 px", option1, 95, others, 614, 95});
    Check({"Option1 needing 200 px", option1, 200, others, 614, 104});
}

}  // namespace
}  // namespace quernel
