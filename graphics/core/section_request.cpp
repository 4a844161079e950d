/*
 * Fills the point pairs of a section request from a line or rectangle picked on the drawing, or
 * from the grid line of a vertical soil plane, and names the section kinds. Picked points arrive
 * in hundredths of a metre and pass through the drawing layer's shared origin and angle, which
 * must be those of the wanted slab before the call.
 */
#include "graphics/core/section_request.h"

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/core/cls_kalder.h"

#include <algorithm>

namespace graphics {

// The order of the pick is kept: a stays the first point even if it lies to the right of b. A
// coordinate of 250 becomes 2.5 m before the change to local axes.
void setPickedLine(SectionRequest& r, int32_t ax, int32_t ay, int32_t bx, int32_t by) {
    VORNAGraphicClass g;
    g.GlobalToLocal(static_cast<float>(ax / 100.0), static_cast<float>(ay / 100.0), r.Xpt1, r.Ypt1);
    g.GlobalToLocal(static_cast<float>(bx / 100.0), static_cast<float>(by / 100.0), r.Xpt2, r.Ypt2);
    r.Xpt_L1 = r.Xpt_x1 = r.Xpt_y1 = r.Xpt1;
    r.Ypt_L1 = r.Ypt_x1 = r.Ypt_y1 = r.Ypt1;
    r.Xpt_L2 = r.Xpt_x2 = r.Xpt_y2 = r.Xpt2;
    r.Ypt_L2 = r.Ypt_x2 = r.Ypt_y2 = r.Ypt2;
}

void setPickedRectangle(SectionRequest& r, int32_t ax, int32_t ay, int32_t bx, int32_t by, float& hMin, float& hMax) {
    VORNAGraphicClass g;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    g.GlobalToLocal(static_cast<float>(ax / 100.0), static_cast<float>(ay / 100.0), x1, y1);
    g.GlobalToLocal(static_cast<float>(bx / 100.0), static_cast<float>(by / 100.0), x2, y2);
    // Sorting follows the conversion because a turned slab can reverse which corner has the
    // smaller coordinate.
    r.Xpt1 = std::min(x1, x2), r.Xpt2 = std::max(x1, x2);
    r.Ypt1 = std::min(y1, y2), r.Ypt2 = std::max(y1, y2);
    r.Xpt_L1 = r.Xpt_x1 = r.Xpt_y1 = r.Xpt1;
    r.Ypt_L1 = r.Ypt_x1 = r.Ypt_y1 = r.Ypt1;
    r.Xpt_L2 = r.Xpt_x2 = r.Xpt_y2 = r.Xpt2;
    r.Ypt_L2 = r.Ypt_x2 = r.Ypt_y2 = r.Ypt2;
    // Strdirection must be set before this call; any letter other than the one for y takes the
    // extent along x.
    const bool alongY = r.Strdirection == "ص";
    hMin = alongY ? r.Ypt1 : r.Xpt1;
    hMax = alongY ? r.Ypt2 : r.Xpt2;
}

void setPlaneGridLine(SectionRequest& r, int plane, float start, float end) {
    // Only the coordinate along the plane's line is written, and only in the first point pair; any
    // other plane number leaves the request unchanged.
    if (plane == 3) r.Xpt1 = start, r.Xpt2 = end;
    if (plane == 4) r.Ypt1 = start, r.Ypt2 = end;
}

std::string sectionKindText(int kind) {
    const char* stored[] = {"قطاع في اتجاه-|1", "أقصى/ أدنى قيم في اتجاه-|1", "تراكب في اتجاه-|1"};
    // Kinds 1 to 3 and 4 to 6 share the three texts and differ in the direction letter: kind 5
    // takes stored[1] with the y letter. Outside 1..7 the text is empty.
    if (kind >= 1 && kind <= 3) return ClsKalder::ResolveString(stored[kind - 1], {"|1", "س"});
    if (kind >= 4 && kind <= 6) return ClsKalder::ResolveString(stored[kind - 4], {"|1", "ص"});
    if (kind == 7) return ClsKalder::ResolveString("قطاع إختياري");
    return {};
}

}  // namespace graphics
