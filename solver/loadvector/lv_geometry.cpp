/*
 * Computes areas, section values, angular order and clipping for plane polygons held as corner
 * lists. The clipping and segment tests share a signed distance that is positive to the left of a
 * side, so their convex polygon must run counter-clockwise. The functions keep no state between
 * calls. sortByAngle can put the corners of a convex polygon into that order before the other
 * functions use them.
 */
#include "solver/loadvector/lv_geometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace loadvector {

namespace {
constexpr double kTwoPi = 6.283185307179586476925286766559;
constexpr double kClipTol = 1e-9;  // length units: points this close to a side count as on it

// Signed distance of p from the line a->b, positive on the left (inside of a CCW polygon).
double sideDistance(const Pt& a, const Pt& b, const Pt& p) {
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double len = std::hypot(ex, ey);
    // A side between coinciding corners has no direction. Distance 0 makes it exclude nothing in
    // the two callers.
    if (len == 0) return 0;
    return (ex * (p.y - a.y) - ey * (p.x - a.x)) / len;
}
}  // namespace

double signedArea2(const std::vector<Pt>& poly) {
    const size_t n = poly.size();
    if (n < 3) return 0;
    double s = 0;
    // Offsets from the first corner keep the products small, so polygons far from the origin lose
    // less precision.
    const Pt o = poly[0];
    for (size_t i = 0; i < n; ++i) {
        const Pt& p = poly[i];
        const Pt& q = poly[(i + 1) % n];
        s += (p.x - o.x) * (q.y - o.y) - (q.x - o.x) * (p.y - o.y);
    }
    return s;
}

PolygonSection polygonSection(const std::vector<Pt>& poly) {
    PolygonSection r;
    const size_t n = poly.size();
    if (n == 0) return r;
    const Pt o = poly[0];
    double a2 = 0, sx = 0, sy = 0, ixx = 0, iyy = 0, ixy = 0;
    for (size_t i = 0; i < n; ++i) {
        const double x1 = poly[i].x - o.x, y1 = poly[i].y - o.y;
        const double x2 = poly[(i + 1) % n].x - o.x, y2 = poly[(i + 1) % n].y - o.y;
        const double c = x1 * y2 - x2 * y1;
        a2 += c;
        sx += (x1 + x2) * c;
        sy += (y1 + y2) * c;
        ixx += (y1 * y1 + y1 * y2 + y2 * y2) * c;
        iyy += (x1 * x1 + x1 * x2 + x2 * x2) * c;
        ixy += (x1 * y2 + 2 * x1 * y1 + 2 * x2 * y2 + x2 * y1) * c;
    }
    // Reached by one or two corners or by corners on one line, where the centroid formula would
    // divide by zero.
    if (a2 == 0) {
        for (const Pt& p : poly) { r.Xs += p.x; r.Ys += p.y; }
        r.Xs /= double(n);
        r.Ys /= double(n);
        return r;
    }
    // Clockwise corners make a2 and the sums negative. The sign cancels in cx and cy but must be
    // removed from the area and moments.
    const double sign = a2 > 0 ? 1.0 : -1.0;
    const double A = 0.5 * a2;
    const double cx = sx / (6 * A), cy = sy / (6 * A);
    r.A = sign * A;
    r.Xs = cx + o.x;
    r.Ys = cy + o.y;
    // The sums refer to axes through the first corner; subtracting A times the squared distance
    // moves them to the centroid.
    r.Ix = sign * (ixx / 12 - A * cy * cy);
    r.Iy = sign * (iyy / 12 - A * cx * cx);
    r.Ixy = sign * (ixy / 24 - A * cx * cy);
    return r;
}

void sortByAngle(std::vector<Pt>& pts, std::vector<int>* nodes) {
    const size_t n = pts.size();
    if (n == 0) return;
    double mx = 0, my = 0;
    for (const Pt& p : pts) { mx += p.x; my += p.y; }
    mx /= double(n);
    my /= double(n);
    std::vector<double> ang(n);
    for (size_t i = 0; i < n; ++i) {
        double a = std::atan2(pts[i].y - my, pts[i].x - mx);
        // atan2 returns negative angles below the x axis; a full turn is added so that the order
        // starts at +x.
        if (a < 0) a += kTwoPi;
        ang[i] = a;
    }
    std::vector<size_t> idx(n);
    std::iota(idx.begin(), idx.end(), size_t{0});
    std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return ang[a] < ang[b]; });
    std::vector<Pt> p2(n);
    for (size_t i = 0; i < n; ++i) p2[i] = pts[idx[i]];
    pts = std::move(p2);
    // A node list of another length is left in its old order.
    if (nodes && nodes->size() == n) {
        std::vector<int> n2(n);
        for (size_t i = 0; i < n; ++i) n2[i] = (*nodes)[idx[i]];
        *nodes = std::move(n2);
    }
}

bool pointInConvex(const std::vector<Pt>& convex, double x, double y, double tol) {
    const size_t n = convex.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i) {
        const Pt& a = convex[i];
        const Pt& b = convex[(i + 1) % n];
        // The cross product is distance times side length, so tol is no pure distance: 1e-4 on a
        // side of length 10 allows 1e-5 outside.
        const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        if (cross < -tol) return false;
    }
    return true;
}

std::vector<Pt> clipToConvex(const std::vector<Pt>& subject, const std::vector<Pt>& clip) {
    std::vector<Pt> out = subject;
    const size_t m = clip.size();
    // Each side cuts what the previous sides left. A clip without corners returns the subject
    // unchanged.
    for (size_t j = 0; j < m && !out.empty(); ++j) {
        const Pt& a = clip[j];
        const Pt& b = clip[(j + 1) % m];
        std::vector<Pt> in;
        in.swap(out);
        const size_t n = in.size();
        for (size_t i = 0; i < n; ++i) {
            const Pt& p = in[i];
            const Pt& q = in[(i + 1) % n];
            const double dp = sideDistance(a, b, p), dq = sideDistance(a, b, q);
            const bool pin = dp >= -kClipTol, qin = dq >= -kClipTol;
            if (pin) out.push_back(p);
            if (pin != qin) {
                // Distances vary linearly along the edge: dp = 3 and dq = -1 give t = 0.75. The
                // divisor cannot be zero, since p and q fall on different sides of the tolerance.
                const double t = dp / (dp - dq);
                out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
            }
        }
    }
    return out;
}

bool segmentInConvex(const Pt& a, const Pt& b, const std::vector<Pt>& convex, double& t0, double& t1) {
    t0 = 0;
    t1 = 1;
    const size_t n = convex.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i) {
        const Pt& p = convex[i];
        const Pt& q = convex[(i + 1) % n];
        const double da = sideDistance(p, q, a);
        const double db = sideDistance(p, q, b);
        // f(t) = da + t (db - da) >= 0
        const double d = db - da;
        // Nearly parallel to the side: no usable crossing, so the segment is either wholly outside
        // or not limited by this side.
        if (std::abs(d) < kClipTol) {
            if (std::max(da, db) < -kClipTol) return false;
            continue;
        }
        const double t = -da / d;
        // A rising distance means the segment enters here, a falling one that it leaves. With da =
        // -1 and db = 3, t0 becomes at least 0.25.
        if (d > 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        // Equality passes, so touching at a single point counts as a hit.
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace loadvector
