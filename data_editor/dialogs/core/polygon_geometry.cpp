/*
 * Plane geometry for closed outlines of straight edges and circular arcs. The arc functions share
 * one convention: a segment's ends, centre and direction flag fix its signed sweep, and both the
 * outline and the area are built from that sweep. The containment test works on the outlines
 * instead, so it sees arcs as short chords, while the area integrates them exactly. Nothing is
 * kept between calls.
 */
#include "data_editor/dialogs/core/polygon_geometry.h"

#include <algorithm>
#include <cmath>

namespace dedialogs {
namespace {
const double kPi = 4 * std::atan(1.0);
// Radians per degree; it is computed from kPi, so kPi must stay defined above it.
const double kDeg = kPi / 180;

double cross(Pt o, Pt a, Pt b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Only a bounding-box test, so it answers correctly just for a point already known to lie on the
// line through a and b.
bool onSegment(Pt p, Pt a, Pt b) {
    return std::min(a.x, b.x) - 1e-12 <= p.x && p.x <= std::max(a.x, b.x) + 1e-12 && std::min(a.y, b.y) - 1e-12 <= p.y &&
           p.y <= std::max(a.y, b.y) + 1e-12;
}

bool edgesMeet(Pt a, Pt b, Pt c, Pt d) {
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    // A proper crossing: each edge has its ends strictly on opposite sides of the other. A zero
    // product means an end on the other's line, which the touching tests below settle.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    if (d1 == 0 && onSegment(a, c, d)) return true;
    if (d2 == 0 && onSegment(b, c, d)) return true;
    if (d3 == 0 && onSegment(c, a, b)) return true;
    if (d4 == 0 && onSegment(d, a, b)) return true;
    return false;
}
}  // namespace

double segmentAngle(Pt a, Pt b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    // Handled apart because dy / dx would divide by zero; two equal points give 270.
    if (dx == 0) return dy > 0 ? 90 : 270;
    double angle = std::atan(dy / dx) / kDeg;
    // atan only covers -90 to 90, so vectors pointing left are turned by half a circle: (-1, 1)
    // gives -45 + 180 = 135, and (-1, -1) gives 45 - 180 = -135, then 225 after the wrap.
    if (dx < 0) angle += dy > 0 ? 180 : -180;
    if (angle < 0) angle += 360;
    if (angle >= 360) angle -= 360;
    return angle;
}

Pt arcCenter(Pt p1, Pt p2, double R) {
    const double L = std::hypot(p2.x - p1.x, p2.y - p1.y);
    const double r = std::fabs(R);
    if (r < L / 2) return {(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
    // alpha is the angle at p1 between the chord and the radius. The equality test also avoids 0 /
    // 0 when the points coincide and R is 0. For (0,0), (2,0) and R = 1.4142, alpha is 45, phi -45
    // and the centre (1,-1).
    const double alpha = L == 2 * r ? 0.0 : std::acos(L / (2 * r)) / kDeg;
    const double theta = segmentAngle(p1, p2);
    const double phi = (R > 0 ? theta - alpha : theta + alpha) * kDeg;
    return {p1.x + r * std::cos(phi), p1.y + r * std::sin(phi)};
}

bool centerLeftOfChord(Pt p1, Pt p2, Pt c) { return (c.x - p1.x) * (p2.y - p1.y) - (c.y - p1.y) * (p2.x - p1.x) < 0; }

Pt arcMidPoint(const ArcSegment& s) {
    const Pt m{(s.p1.x + s.p2.x) / 2, (s.p1.y + s.p2.y) / 2};
    const double rho = std::hypot(s.p1.x - s.center.x, s.p1.y - s.center.y);
    double phi = segmentAngle(s.center, m);
    // The direction from the centre to the chord's middle points at the shorter arc; the longer
    // arc is run when the centre's side and the direction flag disagree, and its middle lies
    // opposite.
    if (centerLeftOfChord(s.p1, s.p2, s.center) != s.reverse) phi += 180;
    return {s.center.x + rho * std::cos(phi * kDeg), s.center.y + rho * std::sin(phi * kDeg)};
}

double arcSweep(const ArcSegment& s) {
    if (s.p1.x == s.p2.x && s.p1.y == s.p2.y) return 0;
    const double a1 = std::atan2(s.p1.y - s.center.y, s.p1.x - s.center.x);
    const double a2 = std::atan2(s.p2.y - s.center.y, s.p2.x - s.center.x);
    // fmod keeps the sign of its argument, so negative remainders are lifted into one positive
    // turn. From 135 to 45 degrees the clockwise sweep is -90, the reversed one 270.
    auto wrap = [](double a) {
        a = std::fmod(a, 2 * kPi);
        return a < 0 ? a + 2 * kPi : a;
    };
    return s.reverse ? wrap(a2 - a1) : -wrap(a1 - a2);
}

std::vector<Pt> polygonOutline(const std::vector<ArcSegment>& segments, double maxStepDegrees) {
    std::vector<Pt> pts;
    for (const ArcSegment& s : segments) {
        pts.push_back(s.p1);
        if (!s.arc) continue;
        const double sweep = arcSweep(s);
        // Rounded up so that no step exceeds the limit: 12 degrees at a limit of 5 gives n = 3,
        // with points added at 4 and 8 degrees.
        const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (maxStepDegrees * kDeg))));
        const double r = std::hypot(s.p1.x - s.center.x, s.p1.y - s.center.y);
        const double a1 = std::atan2(s.p1.y - s.center.y, s.p1.x - s.center.x);
        for (int k = 1; k < n; ++k) {
            const double a = a1 + sweep * k / n;
            pts.push_back({s.center.x + r * std::cos(a), s.center.y + r * std::sin(a)});
        }
    }
    return pts;
}

double polygonArea(const std::vector<ArcSegment>& segments) {
    // Green: area = 1/2 of the integral of x dy - y dx along the boundary.
    double twice = 0;
    for (const ArcSegment& s : segments) {
        const double sweep = s.arc ? arcSweep(s) : 0;
        // An arc without sweep has coinciding ends and counts as its chord.
        if (!s.arc || sweep == 0) {
            twice += s.p1.x * s.p2.y - s.p2.x * s.p1.y;
            continue;
        }
        const double r = std::hypot(s.p1.x - s.center.x, s.p1.y - s.center.y);
        const double t1 = std::atan2(s.p1.y - s.center.y, s.p1.x - s.center.x), t2 = t1 + sweep;
        twice += r * r * sweep + r * (s.center.x * (std::sin(t2) - std::sin(t1)) - s.center.y * (std::cos(t2) - std::cos(t1)));
    }
    return twice / 2;
}

bool pointInPolygon(Pt p, const std::vector<Pt>& poly) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Pt a = poly[i], b = poly[j];
        // Even-odd rule with a ray towards larger x. The mixed > comparison counts a vertex at p.y
        // for one of its two edges only, and skips horizontal edges, so b.y - a.y is never 0 here.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

bool outlinesCross(const std::vector<Pt>& a, const std::vector<Pt>& b) {
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j)
            if (edgesMeet(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()])) return true;
    return false;
}

bool openingInsideBoundary(const std::vector<ArcSegment>& opening, const std::vector<ArcSegment>& boundary) {
    const std::vector<Pt> o = polygonOutline(opening, 2), b = polygonOutline(boundary, 2);
    // An empty opening, or a boundary of fewer than three points, raises no objection.
    if (o.empty() || b.size() < 3) return true;
    if (outlinesCross(o, b)) return false;
    return std::all_of(o.begin(), o.end(), [&](Pt p) { return pointInPolygon(p, b); });
}

}  // namespace dedialogs
