/*
 * Turns printer pixel sizes and centimetre margins into twips and clamps a requested page span to
 * the pages that exist. The functions work from their arguments alone, and whole-number results go
 * through roundEven, so halves fall the same way throughout.
 */
#include "text_editor/core/page_layout.h"

#include <cmath>

namespace texted {

long roundEven(double value) { return static_cast<long>(std::nearbyint(value)); }

namespace {
// A margin vector shorter than five entries counts as 0 for the absent sides.
float at(const std::vector<float>& v, size_t i) { return i < v.size() ? v[i] : 0.0f; }
}  // namespace

PageGeometry pageGeometry(long physWidth, long physHeight, int dpiX, int dpiY, const std::vector<float>& margin,
                          const std::vector<float>& minMargin) {
    PageGeometry g;
    // 4960 pixels at 600 dpi give 4960 * 1440 / 600 = 11904; a dpi of 0 gives 0, not a division by
    // zero.
    g.width = dpiX > 0 ? roundEven(static_cast<double>(physWidth) * kTwipsPerInch / dpiX) : 0;
    g.height = dpiY > 0 ? roundEven(static_cast<double>(physHeight) * kTwipsPerInch / dpiY) : 0;
    g.left = at(margin, 1) * kTwipsPerCm;
    g.right = at(margin, 2) * kTwipsPerCm;
    g.top = at(margin, 3) * kTwipsPerCm;
    g.bottom = at(margin, 4) * kTwipsPerCm;
    const long offsetX = roundEven(-at(minMargin, 1) * kTwipsPerCm);
    const long offsetY = roundEven(-at(minMargin, 3) * kTwipsPerCm);
    g.originX = offsetX + roundEven(g.left);
    g.originY = offsetY + roundEven(g.top);
    if (g.originX < 0) g.originX = 0;
    if (g.originY < 0) g.originY = 0;
    g.drawWidth = roundEven(g.width - g.right - g.left);
    g.drawHeight = roundEven(g.height - g.bottom - g.top);
    return g;
}

long lineWidthTwips(double horzSizeMm, long horzRes, long physWidth, const std::vector<float>& margin) {
    if (horzRes <= 0) return 0;
    // Rounded to whole millimetres first: 210 mm less margins of 2 cm each gives 170, then 9638
    // twips.
    const long mm = roundEven(horzSizeMm / horzRes * physWidth - (at(margin, 1) + at(margin, 2)) * 10.0);
    return roundEven(kTwipsPerCm * 0.1 * mm);
}

PageRange pageRange(int startPage, int endPage, int pageCount) {
    PageRange r;
    // Pages 9 to 0 of 5 become 5 to 5.
    r.start = startPage <= 0 ? 1 : (startPage > pageCount ? pageCount : startPage);
    r.end = (endPage <= 0 || endPage > pageCount) ? pageCount : endPage;
    return r;
}

}  // namespace texted
