// Direction angles and the cutting of arcs into boundary points.
#include <cmath>

#include "mesh/core/bas_delaunay.h"
#include "platform/core/vb_error.h"

namespace vmesh::BasDelaunay {

float GetSegmentAngle(const SinglePoint& S, const SinglePoint& E) {
    // Vertical directions are settled first because the slope below would divide by zero;
    // coincident points give 270.
    if (E.X == S.X) return E.Y > S.Y ? 90.0f : 270.0f;
    float b = static_cast<float>(std::atan(static_cast<double>(E.Y - S.Y) / static_cast<double>(E.X - S.X)) /
                                 kDegToRad);
    // atan covers only -90 to 90 degrees, so a point to the left is turned by half a circle: S
    // (0,0), E (-1,-1) gives about 45, then -135, finally 225.
    if (E.X < S.X) b = E.Y > S.Y ? b + 180.0f : b - 180.0f;
    if (b < 0) b += 360.0f;
    return b;
}

void DivideArc(std::vector<SinglePoint>& points, const ArcDataType& A, float spacing) {
    points.assign(2, SinglePoint{});
    const double r = std::hypot(static_cast<double>(A.Pt1.X) - A.Center.X, static_cast<double>(A.Pt1.Y) - A.Center.Y);
    if (r > 10000.0) {
        points[1] = A.Pt1;
        return;
    }
    const float a1 = GetSegmentAngle(A.Center, A.Pt1);
    const float a2 = GetSegmentAngle(A.Center, A.Pt2);
    float start, end;
    if (A.ReverseDirection) {
        start = a1;
        end = a2;
        // Lowering the start keeps the sweep h from going negative across 0 degrees: 350 to 10
        // becomes -10 to 10, h = 20.
        if (start > end) start -= 360.0f;
    } else {
        start = a2;
        end = a1;
        if (start > end) end += 360.0f;
    }
    const float h = end - start;
    const float L = static_cast<float>(r * (22.0 / 7.0 * 2.0) * h / 360.0);
    if (spacing == 0.0f) throw plat::VbError(plat::kErrDivisionByZero, "المسافة بين نقاط القوس صفر");
    // Rounds to the nearest count: length 10 at spacing 4 gives 3 pieces.
    int32_t n = static_cast<int32_t>(std::floor(L / spacing + 0.5));
    if (n < 2) n = 2;
    points.resize(static_cast<size_t>(n) + 1);
    for (int32_t i = 1; i <= n; ++i) {
        // Either way i = 1 falls on Pt1's angle and i = n one step short of Pt2's.
        const double theta = A.ReverseDirection ? start + (i - 1) * static_cast<double>(h) / n
                                                : start + (n - i + 1) * static_cast<double>(h) / n;
        points[i].X = static_cast<float>(A.Center.X + r * std::cos(theta * kDegToRad));
        points[i].Y = static_cast<float>(A.Center.Y + r * std::sin(theta * kDegToRad));
    }
}

}  // namespace vmesh::BasDelaunay
