#pragma once
// The 13 colours of the value scale, low values (1, blue) through green to
// high values (13, red): the contour bands, coloured circles and bars, and
// the legend keys that explain them.
#include <algorithm>
#include <vector>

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

// The scale colour of band i of n: thirteen bands take the scale as it is,
// any other count is spread from the first colour to the last.
inline int bandColourIndex(int i, int n) {
    if (n == 13 || n <= 1) return std::clamp(i, 1, 13);
    return std::clamp(1 + static_cast<int>((i - 1) * 12.0 / (n - 1) + 0.5), 1, 13);
}

// The colour bands of contour levels: band i runs from level i-1 to level i
// (dv[i] apart); a table of levels ends in a spacing of 0, which makes no band.
inline int contourBandCount(const std::vector<float>& dv, int nc) {
    if (dv.empty()) return 0;
    int n = std::clamp(nc, 0, static_cast<int>(dv.size()) - 1);
    while (n > 1 && dv[static_cast<size_t>(n)] == 0) --n;
    return n;
}

}  // namespace graphics::page
