#pragma once
// How a four-corner plate element lies: a rectangle along the axes (the
// closed-form element as it stands), a rectangle at an angle (the same element
// in its own axes) or any other quadrilateral (the discrete Kirchhoff
// quadrilateral).
#include <algorithm>
#include <cmath>

namespace vorna {

enum class QuadShape { AxisRectangle, TurnedRectangle, General };

struct QuadAxes {
    QuadShape shape = QuadShape::General;
    double a = 0, b = 0;              // side lengths 1-2 and 1-4 (signed along the axes)
    double e1x = 1, e1y = 0, e2x = 0, e2y = 1;  // unit sides 1-2 and 1-4
};

// x, y: the corners 1..4 at indices 0..3, in order round the element. A
// rectangle is one within kRectangleTolerance of the element's size, and
// within the digits of corners kept as Singles (seven, of the coordinates).
inline QuadAxes quadAxes(const double x[4], const double y[4]) {
    constexpr double kRectangleTolerance = 1e-5, kStoredDigits = 4e-6;
    QuadAxes q;
    const double dx2 = x[1] - x[0], dy2 = y[1] - y[0], dx4 = x[3] - x[0], dy4 = y[3] - y[0];
    const double l2 = std::hypot(dx2, dy2), l4 = std::hypot(dx4, dy4);
    if (!(l2 > 0) || !(l4 > 0)) return q;
    const double size = std::max(l2, l4);
    double magnitude = 0;
    for (int k = 0; k < 4; ++k) magnitude = std::max({magnitude, std::fabs(x[k]), std::fabs(y[k])});
    const double tolerance = kRectangleTolerance * size + kStoredDigits * magnitude;
    // Corner 3 closes the parallelogram, and the sides at corner 1 are square.
    const double gap = std::hypot(x[0] + dx2 + dx4 - x[2], y[0] + dy2 + dy4 - y[2]);
    const double skew = std::fabs(dx2 * dx4 + dy2 * dy4) / (l2 * l4);
    if (gap > tolerance || skew > tolerance / std::min(l2, l4)) return q;
    if (dy2 == 0 && dx4 == 0) {
        q.shape = QuadShape::AxisRectangle;
        q.a = dx2;
        q.b = dy4;
        return q;
    }
    q.shape = QuadShape::TurnedRectangle;
    q.a = l2;
    q.b = l4;
    q.e1x = dx2 / l2, q.e1y = dy2 / l2, q.e2x = dx4 / l4, q.e2y = dy4 / l4;
    return q;
}

}  // namespace vorna
