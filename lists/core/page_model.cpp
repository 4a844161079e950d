/*
 * Holds the one process-wide list font and computes how many characters and lines fit on a
 * printable area.
 */
#include "lists/core/page_model.h"

#include <cmath>

#include "platform/core/vb_error.h"

namespace lists {

float ListFont::effectiveSize() {
    // The negated test also catches NaN; the 8 is stored, not just returned.
    if (!(Size > 0)) Size = 8;
    return Size;
}

ListFont& listFont() {
    static ListFont f;
    return f;
}

PageModel pageModel(double W, double H, double w, double h) {
    // nearbyint rounds halves to even in the default rounding mode.
    const double rw = std::nearbyint(W), rh = std::nearbyint(H), bw = std::nearbyint(w), bh = std::nearbyint(h);
    // Tested after rounding, so a width of 0.5 becomes 0 and throws too.
    if (bw == 0 || bh == 0) throw plat::VbError(plat::kErrDivisionByZero, "خط القائمة بعرض أو ارتفاع صفر", "list font");
    PageModel m;
    m.CharsPerLine = static_cast<int>(std::nearbyint(rw / bw - 1));
    m.LinesPerPage = static_cast<int>(std::nearbyint(rh / bh - 1));
    return m;
}

}  // namespace lists
