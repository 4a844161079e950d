#pragma once
// The draw state of a graphic window (its ControlInitGraphic): what the next
// paint, scroll or zoom does. The contour levels dialog takes a state raised by 4.
#include <cstdint>

namespace InitGraphic {

inline constexpr int16_t NothingDrawn = 0;    // no view yet: paint, scroll and zoom do nothing
inline constexpr int16_t Recorded = 1;        // the view is a recorded metafile that they replay
inline constexpr int16_t RedrawKeepView = 2;  // the next redraw records anew, zoom window and scroll bars kept
inline constexpr int16_t RedrawNewView = 3;   // the next redraw records anew with the whole view recomputed

}  // namespace InitGraphic
