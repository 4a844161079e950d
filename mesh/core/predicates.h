// Orientation and in-circle tests with exact signs: a floating-point filter
// with a forward error bound, and exact expansion arithmetic when the
// filter cannot decide.
#pragma once

#include <cmath>
#include <limits>

namespace vmesh::predicates {

double orient2dExact(double ax, double ay, double bx, double by, double cx, double cy);
double incircleExact(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy);

// Twice the signed area of a, b, c: > 0 when c lies left of a->b; the sign is exact.
inline double orient2d(double ax, double ay, double bx, double by, double cx, double cy) {
    constexpr double eps = std::numeric_limits<double>::epsilon() / 2;
    constexpr double bound = (3.0 + 16.0 * eps) * eps;
    const double l = (ax - cx) * (by - cy), r = (ay - cy) * (bx - cx);
    const double det = l - r;
    const double sum = std::fabs(l) + std::fabs(r);
    if (std::fabs(det) > bound * sum) return det;
    return orient2dExact(ax, ay, bx, by, cx, cy);
}

// > 0 when d lies inside the circle through a, b, c (counter-clockwise), 0 on
// it, < 0 outside; the sign is exact.
inline double incircle(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
    constexpr double eps = std::numeric_limits<double>::epsilon() / 2;
    constexpr double bound = (10.0 + 96.0 * eps) * eps;
    const double adx = ax - dx, ady = ay - dy, bdx = bx - dx, bdy = by - dy, cdx = cx - dx, cdy = cy - dy;
    const double bdxcdy = bdx * cdy, cdxbdy = cdx * bdy, alift = adx * adx + ady * ady;
    const double cdxady = cdx * ady, adxcdy = adx * cdy, blift = bdx * bdx + bdy * bdy;
    const double adxbdy = adx * bdy, bdxady = bdx * ady, clift = cdx * cdx + cdy * cdy;
    const double det = alift * (bdxcdy - cdxbdy) + blift * (cdxady - adxcdy) + clift * (adxbdy - bdxady);
    const double permanent = (std::fabs(bdxcdy) + std::fabs(cdxbdy)) * alift +
                             (std::fabs(cdxady) + std::fabs(adxcdy)) * blift +
                             (std::fabs(adxbdy) + std::fabs(bdxady)) * clift;
    if (std::fabs(det) > bound * permanent) return det;
    return incircleExact(ax, ay, bx, by, cx, cy, dx, dy);
}

}  // namespace vmesh::predicates
