/*
 * Widens a control to fit its caption, up to the nearest control to its right whose rows overlap
 * its own, or the window's edge.
 */
#include "window/core/caption_room.h"

#include <algorithm>

namespace quernel {

int WidthToShowCaption(const PixelRect& place, int needed, std::span<const PixelRect> others,
                       int window_width) {
    if (needed <= place.width) {
        return place.width;
    }
    int free_right = window_width;
    for (const PixelRect& other : others) {
        const bool same_rows =
            other.top < place.top + place.height && place.top < other.top + other.height;
        if (other.left > place.left && same_rows) {
            free_right = std::min(free_right, other.left);
        }
    }
    // E.g. left 100, width 80, needed 150, a neighbour at 200: min(150, 100) gives 100, so the
    // caption is cut there.
    return std::max(place.width, std::min(needed, free_right - place.left));
}

}  // namespace quernel
