/*
 * Cuts elements with linearly varying corner values into level lines and band polygons. An element
 * of four or more corners is split into triangles around a middle point, and each triangle is then
 * cut on its own by interpolation along its sides. The functions keep no state, and results follow
 * the corner order given.
 */
#include "contour/core/contour_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/vb_error.h"

namespace contour {

// Intersects two medians as lines y = s * x + b and interpolates z along one of them. Corners
// (0,0), (6,0), (0,6) give slopes -2 and 1 and the point (2,2). A vertical median has no slope, so
// its x is used directly.
Corner triangleMiddlePoint(const Triangle& t) {
    const Corner& p1 = t[0];
    const Corner& p2 = t[1];
    const Corner& p3 = t[2];
    // A: middle of side 1-2, B: middle of side 2-3; medians g (3-A) and h (1-B).
    const Corner a{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2, (p1.z + p2.z) / 2};
    const Corner b{(p2.x + p3.x) / 2, (p2.y + p3.y) / 2, (p2.z + p3.z) / 2};
    Corner m;
    if (a.x != p3.x && b.x != p1.x) {
        const double sg = (a.y - p3.y) / (a.x - p3.x), bg = p3.y - sg * p3.x;
        const double sh = (b.y - p1.y) / (b.x - p1.x), bh = p1.y - sh * p1.x;
        if (sh != sg) {
            m.x = -(bh - bg) / (sh - sg);
            m.y = bh + sh * m.x;
            m.z = (m.x - p1.x) * (b.z - p1.z) / (b.x - p1.x) + p1.z;
        } else {  // corners on one line
            m = {(p3.x + p1.x) / 2, (p3.y + p1.y) / 2, (p3.z + p1.z) / 2};
        }
    } else if (a.x == p3.x) {
        if (b.x == p1.x) throw plat::VbError(plat::kErrDivisionByZero, "لا يمكن إيجاد منتصف المثلث: كل الإحداثيات الأفقية متساوية");
        const double sh = (b.y - p1.y) / (b.x - p1.x), bh = p1.y - sh * p1.x;
        m.x = a.x;
        m.y = m.x * sh + bh;
        m.z = (m.x - p1.x) * (b.z - p1.z) / (b.x - p1.x) + p1.z;
    } else {
        const double sg = (a.y - p3.y) / (a.x - p3.x), bg = p3.y - sg * p3.x;
        m.x = b.x;
        m.y = m.x * sg + bg;
        m.z = (a.z - p3.z) * (m.x - p3.x) / (a.x - p3.x) + p3.z;
    }
    return m;
}

// Replaces the points by the middles of the n - 2 triangles fanned from the first point, then
// repeats. Each pass removes two points, so 6 goes to 4 to 2 and 5 goes to 3.
Corner polygonMiddlePoint(const std::vector<Corner>& pts) {
    const size_t n = pts.size();
    if (n == 2) return {(pts[0].x + pts[1].x) * 0.5, (pts[0].y + pts[1].y) * 0.5, (pts[0].z + pts[1].z) * 0.5};
    if (n == 3) return triangleMiddlePoint({pts[0], pts[1], pts[2]});
    if (n < 2) throw plat::VbError(plat::kErrSubscriptOutOfRange, "polygon middle point of fewer than two points");
    std::vector<Corner> middles;
    middles.reserve(n - 2);
    for (size_t k = 0; k + 2 < n; ++k) middles.push_back(triangleMiddlePoint({pts[0], pts[k + 1], pts[k + 2]}));
    return polygonMiddlePoint(middles);
}

LevelIntersections levelIntersections(const Triangle& t, double c) {
    LevelIntersections r;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        // A side of constant z would divide by zero.
        if (t[i].z == t[j].z) continue;
        const double s = (c - t[i].z) / (t[j].z - t[i].z);
        r.at[i] = {(t[j].x - t[i].x) * s + t[i].x, s * (t[j].y - t[i].y) + t[i].y};
        if (s >= 0 && s <= 1) {
            // Sides are numbered from 1, latest first. For z = 0, 10, 20 and level 5, sides 1 and
            // 3 are hit, so k starts 3, 1.
            r.k[2] = r.k[1];
            r.k[1] = r.k[0];
            r.k[0] = i + 1;
            ++r.count;
        }
    }
    return r;
}

std::vector<std::array<Pt, 2>> levelPieces(const Triangle& t, double c) {
    auto corner = [&](int i) { return Pt{t[i].x, t[i].y}; };
    // A side lying on the level is the piece itself; the first such side wins.
    if (t[0].z == c && t[1].z == c) return {{corner(0), corner(1)}};
    if (t[1].z == c && t[2].z == c) return {{corner(1), corner(2)}};
    if (t[2].z == c && t[0].z == c) return {{corner(2), corner(0)}};
    const LevelIntersections r = levelIntersections(t, c);
    if (r.count == 0) return {};
    auto at = [&](int side) { return r.at[static_cast<size_t>(side - 1)]; };
    // A single side found (a level only grazing a side end) gives no piece.
    if (r.count == 1) return {};
    std::vector<std::array<Pt, 2>> out{{at(r.k[0]), at(r.k[1])}};
    // Three hits arise when the level passes through a corner, which both sides meeting there
    // report, and crosses the opposite side.
    if (r.count == 3) out.push_back({at(r.k[1]), at(r.k[2])});
    return out;
}

// Walks the sides in order and adds both ends of each side's part within the band. For z = 0, 10,
// 20 and band 5 to 15 that makes six points, with the second corner twice.
std::vector<Pt> bandPolygon(const Triangle& t, double lo, double hi) {
    std::vector<Pt> out;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const double zi = t[i].z, zj = t[j].z;
        if (!((zj >= lo || zi >= lo) && (zj <= hi || zi <= hi))) continue;
        double t1 = 0, t2 = 1;
        if (zi != zj) {
            t1 = std::clamp((lo - zi) / (zj - zi), 0.0, 1.0);
            t2 = std::clamp((hi - zi) / (zj - zi), 0.0, 1.0);
        }
        auto at = [&](double s) { return Pt{(t[j].x - t[i].x) * s + t[i].x, (t[j].y - t[i].y) * s + t[i].y}; };
        if (t2 > t1) {
            out.push_back(at(t1));
            out.push_back(at(t2));
        } else {
            // On a falling side the upper limit is met first, so the ends swap to keep the walking
            // direction.
            out.push_back(at(t2));
            out.push_back(at(t1));
        }
    }
    return out;
}

std::vector<Triangle> elementTriangles(const std::vector<Corner>& e) {
    const size_t n = e.size();
    if (n < 3) return {};
    if (n == 3) return {{e[0], e[1], e[2]}};
    const Corner m = polygonMiddlePoint(e);
    std::vector<Triangle> out;
    out.reserve(n);
    for (size_t k = 0; k < n; ++k) out.push_back({m, e[k], e[(k + 1) % n]});
    return out;
}

// A level running along an edge shared by two triangles is returned once for each.
std::vector<std::array<Pt, 2>> elementLevelPieces(const std::vector<Corner>& e, double c) {
    std::vector<std::array<Pt, 2>> out;
    for (const Triangle& t : elementTriangles(e))
        for (const auto& p : levelPieces(t, c)) out.push_back(p);
    return out;
}

// An element wholly within the band stays one uncut polygon; an empty element also counts as
// inside and gives one empty polygon.
std::vector<std::vector<Pt>> elementBandPolygons(const std::vector<Corner>& e, double lo, double hi) {
    bool inside = true;
    for (const Corner& p : e) inside = inside && p.z >= lo && p.z <= hi;
    if (inside) {
        std::vector<Pt> poly;
        for (const Corner& p : e) poly.push_back({p.x, p.y});
        return {poly};
    }
    std::vector<std::vector<Pt>> out;
    for (const Triangle& t : elementTriangles(e)) {
        std::vector<Pt> poly = bandPolygon(t, lo, hi);
        if (poly.size() >= 3) out.push_back(std::move(poly));
    }
    return out;
}

// The sign tells the direction: (0,0), (2,0), (2,3) gives 3, the reverse order -3.
double signedArea(const std::vector<Pt>& poly) {
    double a = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Pt& p = poly[i];
        const Pt& q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

}  // namespace contour
