/*
 * Supplies the planar arithmetic for zones whose borders run at right angles to the line joining
 * two borings. GetZoneBorderAtCursor ties most of it together: it takes the unit direction between
 * the borings, has ClipLineToBox end a perpendicular through each of them on the box, and lets
 * IsOnOppositeSides pick the end on the cursor's side. Point lists are filled from index 1. Both
 * GetUnitDirection forms return true on failure, the reverse of GetZoneBorderAtCursor.
 */
#include "boring_lib/zones/zone_geometry.h"

#include <algorithm>
#include <cmath>

#include "common/core/cls_kalder.h"
#include "platform/core/interaction.h"

namespace PeloraLayout {

namespace {
constexpr double kDeg = 0.0174532;  // degree factor of the drawing layer
}

// Compares the signs of two cross products with the line's direction; a point on the line gives
// zero, so the answer is then false. A direction passed in must have unit length for the 1e-6
// tolerance to be a distance.
bool IsOnOppositeSides(float x0, float y0, float c, float d, float xa, float ya, float xb, float yb,
                       int32_t twoPoint) {
    float ux = c, uy = d;
    if (twoPoint != 0) {
        const double L = std::sqrt(double(x0 - c) * double(x0 - c) + double(y0 - d) * double(y0 - d));
        if (L == 0) {
            // Coinciding points give no direction, so a horizontal line is taken instead of
            // dividing by zero.
            ux = 1, uy = 0;
        } else {
            ux = float((x0 - c) / L);
            uy = float((y0 - d) / L);
        }
    }
    float ra = (ya - y0) * ux - (xa - x0) * uy;
    if (std::fabs(ra) < 1e-6f) ra = 0;
    const float rb = (yb - y0) * ux - (xb - x0) * uy;
    return (ra < 0 && rb > 0) || (ra > 0 && rb < 0);
}

void ShowBoringCoordinatesError(const std::string& detail) {
    if (ClsKalder::DefaultPointerHook) ClsKalder::DefaultPointerHook();
    plat::msgBox("من فضلك راجع إحداثيات الجسة س، ص!" + detail,
                 plat::vbOKOnly | plat::vbCritical | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "موقع الجسات");
}

bool GetUnitDirection(float x1, float y1, float x2, float y2, float& sine, float& cosine) {
    const float dx = x2 - x1, dy = y2 - y1;
    const float L = std::sqrt(dx * dx + dy * dy);
    if (L == 0) {
        ShowBoringCoordinatesError();
        return true;
    }
    sine = dy / L;
    cosine = dx / L;
    return false;
}

void IntersectLineWithBox(const BoringZonesType& z, float b, float m, PointList& X, PointList& Y) {
    const float xmin = z.BoringBoxXMin, xmax = z.BoringBoxXMax, ymin = z.BoringBoxYMin, ymax = z.BoringBoxYMax;
    float px[5], py[5];
    int n = 0;
    auto put = [&](float x, float y) {
        ++n;
        px[n] = x, py[n] = y;
    };
    float y = m * xmin + b;
    if (ymin <= y && y <= ymax) put(xmin, y);
    y = m * xmax + b;
    if (ymin <= y && y <= ymax) put(xmax, y);
    float x = (ymin - b) / m;
    if (xmin <= x && x <= xmax) put(x, ymin);
    x = (ymax - b) / m;
    if (xmin <= x && x <= xmax) put(x, ymax);
    // A line through two corners meets all four sides: y = x in a box from 0 to 10 gives (0,0),
    // (10,10), (0,0), (10,10), which shrinks to one of each.
    if (n > 2) {
        // a point repeated by an exactly equal later point is dropped
        int k = 0;
        float qx[5], qy[5];
        for (int i = 1; i <= n; ++i) {
            bool later = false;
            for (int j = i + 1; j <= n; ++j)
                if (px[j] == px[i] && py[j] == py[i]) later = true;
            if (!later) ++k, qx[k] = px[i], qy[k] = py[i];
        }
        n = k;
        for (int i = 1; i <= n; ++i) px[i] = qx[i], py[i] = qy[i];
    }
    for (int i = 1; i <= n && i <= 4; ++i) X[i] = px[i], Y[i] = py[i];
}

void ClipLineToBox(const BoringZonesType& z, float x0, float y0, float s, float c, PointList& X,
                   PointList& Y) {
    // A normal along x means a vertical border, whose slope -c / s would divide by zero.
    if (s == 0) {
        X[1] = x0, Y[1] = z.BoringBoxYMin;
        X[2] = x0, Y[2] = z.BoringBoxYMax;
    } else if (c == 0) {
        X[1] = z.BoringBoxXMin, Y[1] = y0;
        X[2] = z.BoringBoxXMax, Y[2] = y0;
    } else {
        // Perpendicular to the normal: c = 0.6, s = 0.8 through (4, 5) gives m = -0.75, b = 8, so
        // a box from 0 to 10 is cut at (0, 8) and (10, 0.5).
        const float m = -c / s;
        const float b = y0 - m * x0;
        IntersectLineWithBox(z, b, m, X, Y);
    }
}

bool GetUnitDirection(const BoringZonesType& z, int32_t a, int32_t b, float& sine, float& cosine) {
    const float x1 = z.BoringX.at(size_t(a)), y1 = z.BoringY.at(size_t(a));
    const float x2 = z.BoringX.at(size_t(b)), y2 = z.BoringY.at(size_t(b));
    // Coinciding borings are caught here, before the coordinate overload, so that the message can
    // name them.
    if (x1 != x2 || y1 != y2) return GetUnitDirection(x1, y1, x2, y2, sine, cosine);
    auto boring = [&z](int32_t k) {
        const std::string name = size_t(k) < z.BoringName.size() ? z.BoringName[size_t(k)] : std::string();
        return std::to_string(k) + (name.empty() ? std::string() : " (" + name + ")");
    };
    std::string detail = "\r\r";
    if (!z.BoringFile.empty()) detail += "'" + z.BoringFile + "'\r";
    detail += "الجسة " + boring(a) + " والجسة " + boring(b) + " في الموقع نفسه.";
    ShowBoringCoordinatesError(detail);
    return true;
}

bool GetZoneBorderAtCursor(BoringZonesType& z, int32_t j1, int32_t j2, int32_t cursorX, int32_t cursorY,
                           PointList& X, PointList& Y) {
    if (j1 < 1 || j2 < 1 || j1 > z.NB || j2 > z.NB || int32_t(z.BoringX.size()) <= std::max(j1, j2)) return false;
    // Slot 0 is created only when the array is empty, which leaves the directions already stored
    // in other slots alone.
    if (z.LinearDirY.empty()) z.LinearDirY.assign(1, 0.0f);
    if (z.LinearDirX.empty()) z.LinearDirX.assign(1, 0.0f);
    const float x1 = z.BoringX[j1], y1 = z.BoringY[j1], x2 = z.BoringX[j2], y2 = z.BoringY[j2];
    if (GetUnitDirection(z, j1, j2, z.LinearDirY[0], z.LinearDirX[0])) return false;
    const float s = z.LinearDirY[0], c = z.LinearDirX[0];
    const float cx = float(cursorX) / 100.0f, cy = float(cursorY) / 100.0f;
    PointList P{}, Q{};
    ClipLineToBox(z, x1, y1, s, c, P, Q);
    // The dividing line joins the two borings. With borings at (0,0) and (10,0) and the cursor
    // above, P[1], Q[1] is the bottom end, lies opposite the cursor, and the top end is taken.
    if (IsOnOppositeSides(x1, y1, c, s, P[1], Q[1], cx, cy, 0)) X[1] = P[2], Y[1] = Q[2];
    else X[1] = P[1], Y[1] = Q[1];
    ClipLineToBox(z, x2, y2, s, c, P, Q);
    // Still measured from the first boring: both lie on the same joining line, so the two ends
    // come out on one side.
    if (IsOnOppositeSides(x1, y1, c, s, P[1], Q[1], cx, cy, 0)) X[2] = P[2], Y[2] = Q[2];
    else X[2] = P[1], Y[2] = Q[1];
    return true;
}

// Rotates by Beta first, then shifts by the origin: with Beta 90 and origin (5, 2), local (1, 0)
// lands at about (5, 3).
void LocalToGlobal(const SlabPlacement& slab, float xLocal, float yLocal, float& xGlobal, float& yGlobal) {
    const double b = slab.Beta * kDeg;
    xGlobal = float(xLocal * std::cos(b) - yLocal * std::sin(b) + slab.Xo);
    yGlobal = float(yLocal * std::cos(b) + xLocal * std::sin(b) + slab.yo);
}

bool PointInPolygon(int32_t n, const float* x, const float* y, float px, float py) {
    bool inside = false;
    for (int32_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = x[i], yi = y[i], xj = x[j], yj = y[j];
        // on the side (within a small tolerance) counts as inside
        const double cross = (xj - xi) * (py - yi) - (yj - yi) * (px - xi);
        const double len = std::hypot(xj - xi, yj - yi);
        // The cross product divided by the side's length is the distance from its line; the
        // bounding range then excludes points beyond the side's ends.
        if (std::fabs(cross) <= 1e-6 * std::max(1.0, len) && px >= std::min(xi, xj) - 1e-6 &&
            px <= std::max(xi, xj) + 1e-6 && py >= std::min(yi, yj) - 1e-6 && py <= std::max(yi, yj) + 1e-6)
            return true;
        // Counts sides crossed by a ray towards +x; an odd count is inside. The uneven comparison
        // counts a shared corner once and skips horizontal sides, so yj - yi is never zero in the
        // division.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

}  // namespace PeloraLayout
