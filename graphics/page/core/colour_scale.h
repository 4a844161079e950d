#pragma once
// The 13 colours of the value scale, low values (1, blue) through green to
// high values (13, red): the contour bands, coloured circles and bars, and
// the legend keys that explain them.
#include <algorithm>

#include "platform/gdi/gdi.h"

namespace graphics::page {

inline gdi::COLORREF colourScale(int i) {
    static const gdi::COLORREF c[14] = {0,
                                        gdi::RGB(0, 0, 225),   gdi::RGB(0, 75, 225),  gdi::RGB(0, 150, 225),
                                        gdi::RGB(0, 225, 225), gdi::RGB(0, 225, 150), gdi::RGB(0, 225, 75),
                                        gdi::RGB(0, 225, 0),   gdi::RGB(75, 225, 0),  gdi::RGB(150, 225, 0),
                                        gdi::RGB(225, 225, 0), gdi::RGB(225, 150, 0), gdi::RGB(225, 75, 0),
                                        gdi::RGB(225, 0, 0)};
    return c[std::clamp(i, 1, 13)];
}

}  // namespace graphics::page
