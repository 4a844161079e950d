// Point location in the FE net: the first element (in index order) whose
// outline, taken in hundredths of a world unit, holds one of four probes one
// unit diagonally around the point. A probe (px, py) stands for the unit cell
// [px, px+1) x [py, py+1) and is inside when the cell's centre is (even-odd),
// as a polygon region of the same corners would answer.
#include <cmath>
#include <cstdint>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/core/cls_kalder.h"
#include "platform/core/vb_error.h"

namespace {

int64_t hundredfold(double v) {
    const double r = std::nearbyint(100.0 * v);
    if (!std::isfinite(r) || r < -2147483648.0 || r > 2147483647.0)
        throw plat::VbError(plat::kErrOverflow, "Overflow");
    return static_cast<int64_t>(r);
}

// Cell centre of (px, py) inside the polygon (x[k], y[k]), k < n; all doubled
// so that the centre is a lattice point that never meets a corner's y.
bool cellInside(int64_t px, int64_t py, const int64_t* x, const int64_t* y, int n) {
    const __int128 X = 2 * px + 1, Y = 2 * py + 1;
    bool in = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const __int128 ax = 2 * x[j], ay = 2 * y[j], bx = 2 * x[i], by = 2 * y[i];
        if ((ay > Y) == (by > Y)) continue;
        // X < ax + (Y - ay) (bx - ax) / (by - ay)
        const __int128 lhs = (X - ax) * (by - ay), rhs = (Y - ay) * (bx - ax);
        if (by > ay ? lhs < rhs : lhs > rhs) in = !in;
    }
    return in;
}

float nodeCoord(const std::vector<float>& a, int32_t node) {
    if (node < 0 || node >= static_cast<int32_t>(a.size()))
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "Subscript out of range");
    return a[node];
}

}  // namespace

bool VORNAGraphicClass::PointInsideElement(int16_t& IEle, float x1, float y1, const std::vector<float>& XGriD,
                                           const std::vector<float>& YGriD, const std::vector<FElementType>& FElement) {
    const int32_t ne = ClsKalder::UBoundPrivate(FElement);
    IEle = 1;
    if (ne < 1) return false;
    const int64_t cx = hundredfold(x1), cy = hundredfold(y1);
    if (cx - 1 < INT32_MIN || cx + 1 > INT32_MAX || cy - 1 < INT32_MIN || cy + 1 > INT32_MAX)
        throw plat::VbError(plat::kErrOverflow, "Overflow");
    const int64_t probe[4][2] = {{cx - 1, cy - 1}, {cx + 1, cy - 1}, {cx + 1, cy + 1}, {cx - 1, cy + 1}};
    // Quick reject in world units: the probes lie within 1 unit (a hundredth) of
    // the point and each corner moves by at most half a unit when rounded, so a
    // slack of 3 units keeps every element that the exact test could accept.
    const double xLo = (100.0 * x1 - 3) / 100.0, xHi = (100.0 * x1 + 3) / 100.0;
    const double yLo = (100.0 * y1 - 3) / 100.0, yHi = (100.0 * y1 + 3) / 100.0;
    const int32_t nx = static_cast<int32_t>(XGriD.size()), ny = static_cast<int32_t>(YGriD.size());
    for (int32_t i = 1; i <= ne; ++i) {
        const FElementType& e = FElement[i];
        const int n = static_cast<int>(e.Type);
        if (n < 0 || n > 4) throw plat::VbError(plat::kErrSubscriptOutOfRange, "Subscript out of range");
        float fx0 = 0, fx1 = 0, fy0 = 0, fy1 = 0;
        for (int k = 1; k <= n; ++k) {
            const int32_t node = e.Node[k];
            if (node < 0 || node >= nx || node >= ny)
                throw plat::VbError(plat::kErrSubscriptOutOfRange, "Subscript out of range");
            const float X = XGriD[node], Y = YGriD[node];
            if (k == 1) fx0 = fx1 = X, fy0 = fy1 = Y;
            fx0 = std::min(fx0, X), fx1 = std::max(fx1, X), fy0 = std::min(fy0, Y), fy1 = std::max(fy1, Y);
        }
        // Coordinates too large for the region units (or not numbers) take the exact path, which fails.
        const bool tame = std::fabs(fx0) < 2e7f && std::fabs(fx1) < 2e7f && std::fabs(fy0) < 2e7f &&
                          std::fabs(fy1) < 2e7f;
        if (tame && (fx1 < xLo || fx0 > xHi || fy1 < yLo || fy0 > yHi)) continue;
        int64_t x[4], y[4];
        int64_t minX = INT64_MAX, maxX = INT64_MIN, minY = INT64_MAX, maxY = INT64_MIN;
        for (int k = 0; k < n; ++k) {
            x[k] = hundredfold(nodeCoord(XGriD, e.Node[k + 1]));
            y[k] = hundredfold(nodeCoord(YGriD, e.Node[k + 1]));
            minX = std::min(minX, x[k]), maxX = std::max(maxX, x[k]);
            minY = std::min(minY, y[k]), maxY = std::max(maxY, y[k]);
        }
        if (n < 3) continue;  // no area
        // A cell can only be inside when its centre lies within the outline's box.
        if (cx + 1 < minX || cx - 1 >= maxX || cy + 1 < minY || cy - 1 >= maxY) continue;
        for (const auto& p : probe)
            if (cellInside(p[0], p[1], x, y, n)) {
                IEle = static_cast<int16_t>(i);
                return true;
            }
    }
    if (ne >= 32767) throw plat::VbError(plat::kErrOverflow, "Overflow");
    IEle = static_cast<int16_t>(ne + 1);
    return false;
}
