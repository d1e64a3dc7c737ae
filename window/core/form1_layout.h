#pragma once

#include <vector>

#include "window/core/caption_room.h"
#include "window/core/form1_design.h"

namespace quernel {

// Where a control of Form1 stands in pixels at `dpi`, from its design's twips, each edge rounded to
// the nearest pixel. A label that reaches into the box below it ends at the box's top, so that the
// box's border shows whole.
PixelRect PixelPlace(const ControlDesign& control, int dpi);

// The order in which a window makes Form1's controls, which is the order that Tab and screen
// readers follow: the controls that take the focus in tab order, each box after the label that
// names it (the label standing on its top edge), then the other labels.
std::vector<const ControlDesign*> CreationOrder();

}  // namespace quernel
