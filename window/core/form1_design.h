#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace quernel {

// Form1 as data: what every window toolkit that shows it reads, so that each draws the same
// window. Positions and sizes are in twips, 1440 to the inch (15 to the pixel at 96 dpi).

enum class ControlKind { Label, RadioButton, PushButton, TextBox };

struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

struct FontDesign {
    std::string_view face;
    int tenths_of_point;
    int weight;
    bool italic;
    bool underline;
    bool strikeout;
    int charset;
};

struct ControlDesign {
    std::string_view name;
    ControlKind kind;
    std::string_view caption;  // a label's or button's text; empty for a box
    TwipsRect place;
    int tab_index;
    // What a screen reader says of the control; empty where the caption says it.
    std::string_view accessible_name;
    std::string_view accessible_description;
};

// The window's caption, also the title of every message the program shows.
inline constexpr std::string_view kForm1Caption = "Quernel v1.1";
inline constexpr int kForm1ClientWidth = 9210;
inline constexpr int kForm1ClientHeight = 7230;
// Every control but Label2 uses the toolkit's default font at this size.
inline constexpr int kDefaultFontTenthsOfPoint = 80;
inline constexpr FontDesign kLabel2Font{"MS Sans Serif", 135, 400, false, false, false, 0};

// The controls from the top of the window to the bottom.
inline constexpr std::array<ControlDesign, 9> kForm1Controls{{
    {"Label2", ControlKind::Label, kForm1Caption, {1800, 120, 4695, 495}, 4, {}, {}},
    {"Option1",
     ControlKind::RadioButton,
     "Tarrow Format",
     {4080, 960, 1215, 255},
     6,
     {},
     "Read the input as Tarrow Format: one entry per line, a name, a bar, the codes, a bar"},
    {"Option2",
     ControlKind::RadioButton,
     "Plain Text",
     {5640, 960, 1215, 255},
     7,
     {},
     "Read the input as Plain Text: one code per line"},
    {"Label1", ControlKind::Label, "Input ", {480, 1080, 855, 255}, 1, {}, {}},
    {"Text1",
     ControlKind::TextBox,
     {},
     {480, 1320, 8295, 2055},
     0,
     "Input",
     "The list of codes to unpatch"},
    {"Command1",
     ControlKind::PushButton,
     "Unpatch!",
     {3480, 3840, 2175, 375},
     3,
     {},
     "Expand the repeater codes of the input into the output, in the chosen format; Ctrl+Enter "
     "presses it from anywhere in the window"},
    {"Label3", ControlKind::Label, "Output", {480, 4440, 1455, 255}, 5, {}, {}},
    {"Text2",
     ControlKind::TextBox,
     {},
     {480, 4680, 8295, 1935},
     2,
     "Output",
     "The unpatched list, replaced by each press of Unpatch!"},
    {"Label4",
     ControlKind::Label,
     "By the Quernel developers: repeater codes in, plain codes out.",
     {1560, 6720, 5415, 255},
     8,
     {},
     {}},
}};

// Not one of the design's controls: a line on what the last successful press did, in the free
// space right of Command1 between the boxes, where it moves or covers nothing. Its words wrap
// within it, and its text stands centred on the button's middle, so that up to five lines of it
// fit. It takes no focus and has no place in the tab order; screen readers read its text as its
// name.
inline constexpr ControlDesign kSummaryLabel{
    "SummaryLabel", ControlKind::Label, {}, {5775, 3465, 3000, 1155}, -1, {}, {}};

// The control of that name; throws std::out_of_range for a name Form1 does not have.
const ControlDesign& DesignOf(std::string_view name);

// The controls that take the focus (all but the labels), in tab order.
std::vector<const ControlDesign*> FocusOrder();

// Twips to pixels at a screen resolution, rounded to the nearest pixel.
int TwipsToPixels(int twips, int dpi);

}  // namespace quernel
