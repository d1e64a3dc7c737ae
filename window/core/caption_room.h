#pragma once

#include <span>

namespace quernel {

struct PixelRect {
    int left;
    int top;
    int width;
    int height;
};

// The width that shows a caption needing `needed` pixels in a control at `place`: its own width
// when that is enough, else wider to the right and into free space only, up to the nearest of the
// `others` to its right on the same rows, or the window's right edge. Never narrower than its own.
int WidthToShowCaption(const PixelRect& place, int needed, std::span<const PixelRect> others,
                       int window_width);

}  // namespace quernel
