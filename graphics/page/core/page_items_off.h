#pragma once
// For tests that count the primitives of a picture: the page items (sheet
// frame, title block, axes, dimensions, key) switched off.
#include "graphics/page/core/page_settings.h"

namespace graphics::page {

inline void switchPageItemsOff() {
    PlotParameters& pp = plotParameters();
    pp.SheetWithMargins = pp.SlabDimension = pp.DrawAxes = pp.AxisDirection = false;
    legendSettings().ShowKey[1] = false;
}

}  // namespace graphics::page
