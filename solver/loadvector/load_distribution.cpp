/*
 * Turns point, line, column, rectangle and polygon loads into load vector entries and uniform
 * element loads, adding to whatever the two vectors already hold. Point and line loads look up an
 * element with findElement and split their force by shapeWeights. Area loads are clipped against
 * the elements in distributeArea: a wholly covered element gets a uniform load, a partly covered
 * one nodal forces. Corners and bounding boxes are taken once in the constructor, so a net that
 * changes afterwards needs a new distributor. The load functions hand back what met no element.
 */
#include "solver/loadvector/load_distribution.h"

#include <algorithm>
#include <cmath>

#include "analysis/fem/discrete_kirchhoff.h"
#include "analysis/fem/quad_shape.h"
#include "platform/core/vb_error.h"
#include "solver/matrices/parallel_for.h"

namespace loadvector {

namespace {
constexpr double kSearchTol = 1e-4;        // cross-product tolerance of the element search
constexpr double kWholeElementTol = 1e-9;  // relative: covered area equals the element area

// Component 0 is the last of a node's three entries and 2 the first: for node 4, component 2 gives
// 10, component 1 gives 11 and component 0 gives 12. Entry 0 of the vector stays unused because
// nodes count from 1.
int entryOf(int node, int component) { return 3 * node - component; }
}  // namespace

LoadDistributor::LoadDistributor(const SolverNet& net, const ElementSections& sections,
                                 std::vector<double>& loadVector, std::vector<double>& elementLoad)
    : net_(net), sec_(sections), lv_(loadVector), el_(elementLoad) {
    // The vectors are only grown, never cleared, so several calls or distributors can add up in
    // the same pair. Both are held by reference, like the net and the sections, and must outlive
    // this object.
    if (int(lv_.size()) < 3 * net.Nk + 1) lv_.resize(3 * size_t(net.Nk) + 1, 0.0);
    if (int(el_.size()) < net.NE + 1) el_.resize(size_t(net.NE) + 1, 0.0);
    const size_t n = size_t(net.NE) + 1;
    corners_.resize(n);
    xmin_.assign(n, 0);
    xmax_.assign(n, 0);
    ymin_.assign(n, 0);
    ymax_.assign(n, 0);
    for (int e = 1; e <= net.NE; ++e) {
        corners_[e] = net.corners(e);
        xmin_[e] = xmax_[e] = corners_[e][0].x;
        ymin_[e] = ymax_[e] = corners_[e][0].y;
        for (const Pt& p : corners_[e]) {
            xmin_[e] = std::min(xmin_[e], p.x);
            xmax_[e] = std::max(xmax_[e], p.x);
            ymin_[e] = std::min(ymin_[e], p.y);
            ymax_[e] = std::max(ymax_[e], p.y);
        }
    }
}

int LoadDistributor::findElement(double x, double y) const {
    for (int e = 1; e <= net_.NE; ++e) {
        if (x < xmin_[e] - kSearchTol || x > xmax_[e] + kSearchTol || y < ymin_[e] - kSearchTol ||
            y > ymax_[e] + kSearchTol)
            continue;
        // A point on a side shared by elements 3 and 7 goes to 3, so a load there is placed once.
        if (pointInConvex(corners_[e], x, y, kSearchTol)) return e;
    }
    return 0;
}

void LoadDistributor::shapeWeights(int e, double x, double y, double w[5]) const {
    for (int k = 0; k < 5; ++k) w[k] = 0;
    const std::vector<Pt>& c = corners_[e];
    if (net_.I_ElementType[e] == 4) {
        const double qx[4] = {c[0].x, c[1].x, c[2].x, c[3].x}, qy[4] = {c[0].y, c[1].y, c[2].y, c[3].y};
        const vorna::QuadAxes q = vorna::quadAxes(qx, qy);
        if (q.shape == vorna::QuadShape::TurnedRectangle) {
            // The bilinear weights in the rectangle's own axes.
            const double xi = ((x - c[0].x) * q.e1x + (y - c[0].y) * q.e1y) / q.a;
            const double eta = ((x - c[0].x) * q.e2x + (y - c[0].y) * q.e2y) / q.b;
            w[1] = (1 - xi) * (1 - eta);
            w[2] = xi * (1 - eta);
            w[3] = xi * eta;
            w[4] = (1 - xi) * eta;
            return;
        }
        if (q.shape == vorna::QuadShape::General) {
            const std::array<double, 4> n = vorna::quadCornerWeights(qx, qy, x, y);
            for (int k = 1; k <= 4; ++k) w[k] = n[size_t(k - 1)];
            return;
        }
        // What is left is handled by its bounding box. In a box 4 wide and 2 high, the point 1
        // from the left and 0.5 from the bottom gives the lower left corner 0.75 * 0.75 = 0.5625,
        // the upper right 0.25 * 0.25 = 0.0625 and the other two 0.1875 each.
        const double dx = xmax_[e] - xmin_[e], dy = ymax_[e] - ymin_[e];
        for (int k = 1; k <= 4; ++k) {
            // The corner's own side of the box; the opposite side sets its weight.
            const bool right = std::abs(c[k - 1].x - xmax_[e]) < std::abs(c[k - 1].x - xmin_[e]);
            const bool top = std::abs(c[k - 1].y - ymax_[e]) < std::abs(c[k - 1].y - ymin_[e]);
            const double fx = right ? (x - xmin_[e]) / dx : (xmax_[e] - x) / dx;
            const double fy = top ? (y - ymin_[e]) / dy : (ymax_[e] - y) / dy;
            w[k] = fx * fy;
        }
        return;
    }
    const Pt &a = c[0], &b = c[1], &d = c[2];
    // det is twice the signed area; its sign cancels in the quotients, so clockwise corners work
    // too. A triangle without area would divide by zero and shares the load equally instead.
    const double det = (b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y);
    if (det == 0) {
        w[1] = w[2] = w[3] = 1.0 / 3.0;
        return;
    }
    w[2] = ((x - a.x) * (d.y - a.y) - (d.x - a.x) * (y - a.y)) / det;
    w[3] = ((b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y)) / det;
    w[1] = 1.0 - w[2] - w[3];
}

void LoadDistributor::addToElement(int e, double P, double x, double y, int LoadComponent) {
    double w[5];
    shapeWeights(e, x, y, w);
    for (int k = 1; k <= net_.I_ElementType[e]; ++k)
        lv_.at(entryOf(net_.I_Corner[e][k], LoadComponent)) += P * w[k];
}

double LoadDistributor::DistributePointLoad(double P, double X, double Y, int LoadComponent) {
    // Component 3 belongs to line loads; here entryOf would turn it into an entry of the previous
    // node.
    if (LoadComponent < 0 || LoadComponent > 2)
        throw plat::VbError(plat::kErrInvalidCall, "مركبة الحمل خارج المدى");
    const int e = findElement(X, Y);
    if (e == 0) return P;
    addToElement(e, P, X, Y, LoadComponent);
    return 0;
}

double LoadDistributor::DistributeLineLoad(double Q1, double Q2, double X1, double Y1, double X2, double Y2,
                                           int LoadComponent) {
    if (LoadComponent != 2 && LoadComponent != 3)
        throw plat::VbError(plat::kErrInvalidCall, "مركبة الحمل الخطي خارج المدى");
    const double L = std::hypot(X2 - X1, Y2 - Y1);
    if (L == 0) return 0;  // no length, no resultant
    const double c = (X2 - X1) / L, s = (Y2 - Y1) / L;
    const Pt a{X1, Y1}, b{X2, Y2};
    std::vector<double> cuts{0.0, 1.0};
    for (int e = 1; e <= net_.NE; ++e) {
        double t0, t1;
        if (segmentInConvex(a, b, corners_[e], t0, t1)) {
            // Entry and exit of each crossed element; with 0 and 1 in the list the pieces cover
            // the whole line, including stretches outside the net.
            cuts.push_back(t0);
            cuts.push_back(t1);
        }
    }
    std::sort(cuts.begin(), cuts.end());
    const double g = 0.5 / std::sqrt(3.0);
    double lost = 0;
    for (size_t i = 1; i < cuts.size(); ++i) {
        const double ta = cuts[i - 1], tb = cuts[i];
        if (tb <= ta) continue;
        const double tm = 0.5 * (ta + tb);
        const double len = (tb - ta) * L;
        // The midpoint decides the element for the whole piece. Where the line runs along a shared
        // side, both neighbours may give cuts, but the search names one of them, so the load is
        // not doubled.
        const int e = findElement(X1 + tm * (X2 - X1), Y1 + tm * (Y2 - Y1));
        if (e == 0) {
            // The mid intensity times the length is exact for a linear load. With Q1 = 0, Q2 = 8
            // and a line of length 4, the half from t = 0.5 to 1 off the net loses 6 * 2 = 12.
            lost += (Q1 + (Q2 - Q1) * tm) * len;
            continue;
        }
        // Each Gauss point carries half of the piece length. Load times corner weight is at most
        // cubic along a line in a rectangle or triangle, which two points integrate exactly.
        for (double t : {tm - g * (tb - ta), tm + g * (tb - ta)}) {
            const double r = (Q1 + (Q2 - Q1) * t) * len * 0.5;
            const double x = X1 + t * (X2 - X1), y = Y1 + t * (Y2 - Y1);
            if (LoadComponent == 2) {
                addToElement(e, r, x, y, 2);
            } else {
                // The moment is split by the direction of the line, so swapping the two end points
                // turns its sign.
                addToElement(e, r * c, x, y, 0);
                addToElement(e, r * s, x, y, 1);
            }
        }
    }
    return lost;
}

// Callers give the outline counter-clockwise and with at least three corners. The field q is
// evaluated only in the serial loop at the end, so it need not be ready for threads.
double LoadDistributor::distributeArea(const std::vector<Pt>& outline,
                                       const std::function<double(double, double)>& q) {
    double xmin = outline[0].x, xmax = xmin, ymin = outline[0].y, ymax = ymin;
    for (const Pt& p : outline) {
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    std::vector<int> near;
    for (int e = 1; e <= net_.NE; ++e)
        if (!(xmax_[e] <= xmin || xmin_[e] >= xmax || ymax_[e] <= ymin || ymin_[e] >= ymax)) near.push_back(e);
    // The outline is cut by many elements on several threads (each reads only);
    // the cuts are added in element order as one after the other.
    std::vector<std::vector<Pt>> cuts(near.size());
    std::vector<PolygonSection> sections(near.size());
    const auto cutBy = [&](size_t k) {
        cuts[k] = clipToConvex(outline, corners_[near[k]]);
        sections[k] = polygonSection(cuts[k]);
    };
    matrices::parallelForBlocks(near.size(), size_t{512}, [&](size_t begin, size_t end) {
        for (size_t k = begin; k < end; ++k) cutBy(k);
    });
    double covered = 0;
    for (size_t k = 0; k < near.size(); ++k) {
        const int e = near[k];
        const std::vector<Pt>& cut = cuts[k];
        const PolygonSection& piece = sections[k];
        const double area = sec_.ElementArea[e];
        if (piece.A <= area * kWholeElementTol) continue;
        covered += piece.A;
        // The uniform load takes the intensity at the element's centroid; for a varying field this
        // stands for the mean over the element.
        if (piece.A >= area * (1 - kWholeElementTol)) {
            el_[e] += q(sec_.ElementXs[e], sec_.ElementYs[e]);
        } else {
            addPieceToElement(e, cut, q);
        }
    }
    return covered;
}

void LoadDistributor::addPieceToElement(int e, const std::vector<Pt>& piece,
                                         const std::function<double(double, double)>& q) {
    // With the sign of the whole piece, areas count as positive for either winding. In a concave
    // piece some fan triangles come out negative and take away what others cover too much.
    const double sign = signedArea2(piece) < 0 ? -1.0 : 1.0;
    const Pt& o = piece[0];
    if (net_.I_ElementType[e] == 3) {
        // A triangle takes the piece by the functions of its own load vector
        // (corner forces and the load's moments about the corners): fan
        // triangles with a rule of degree four, exact for the cubic.
        static constexpr double kRule[6][3] = {{0.816847572980459, 0.091576213509771, 0.109951743655322},
                                               {0.091576213509771, 0.816847572980459, 0.109951743655322},
                                               {0.091576213509771, 0.091576213509771, 0.109951743655322},
                                               {0.108103018168070, 0.445948490915965, 0.223381589678011},
                                               {0.445948490915965, 0.108103018168070, 0.223381589678011},
                                               {0.445948490915965, 0.445948490915965, 0.223381589678011}};
        const std::vector<Pt>& c = corners_[e];
        const double cx[3] = {c[0].x, c[1].x, c[2].x}, cy[3] = {c[0].y, c[1].y, c[2].y};
        const double det = (cx[1] - cx[0]) * (cy[2] - cy[0]) - (cx[2] - cx[0]) * (cy[1] - cy[0]);
        if (det == 0) return;
        for (size_t i = 1; i + 1 < piece.size(); ++i) {
            const Pt& a = piece[i];
            const Pt& b = piece[i + 1];
            const double area = sign * 0.5 * ((a.x - o.x) * (b.y - o.y) - (b.x - o.x) * (a.y - o.y));
            if (area == 0) continue;
            for (const auto& r : kRule) {
                const double px = r[0] * o.x + r[1] * a.x + (1 - r[0] - r[1]) * b.x;
                const double py = r[0] * o.y + r[1] * a.y + (1 - r[0] - r[1]) * b.y;
                // Area coordinates within the element, not within the fan triangle, because the
                // load functions belong to the element.
                const double l2 = ((px - cx[0]) * (cy[2] - cy[0]) - (cx[2] - cx[0]) * (py - cy[0])) / det;
                const double l3 = ((cx[1] - cx[0]) * (py - cy[0]) - (px - cx[0]) * (cy[1] - cy[0])) / det;
                const std::array<double, 9> n = vorna::triangleLoadFunctions(cx, cy, l2, l3);
                const double f = q(px, py) * area * r[2];
                for (int k = 1; k <= 3; ++k) {
                    const int node = net_.I_Corner[e][k];
                    // The functions come in threes per corner: the force, then the moment for
                    // entry 3n-1, then the one for entry 3n.
                    lv_.at(entryOf(node, 2)) += f * n[size_t(3 * k - 3)];
                    lv_.at(entryOf(node, 1)) += f * n[size_t(3 * k - 2)];
                    lv_.at(entryOf(node, 0)) += f * n[size_t(3 * k - 1)];
                }
            }
        }
        return;
    }
    // Integral of q times the corner's shape function over the piece: fan triangles
    // with the edge-midpoint rule, exact for the bilinear shape functions.
    for (size_t i = 1; i + 1 < piece.size(); ++i) {
        const Pt& a = piece[i];
        const Pt& b = piece[i + 1];
        const double area = sign * 0.5 * ((a.x - o.x) * (b.y - o.y) - (b.x - o.x) * (a.y - o.y));
        if (area == 0) continue;
        const Pt mids[3] = {{(o.x + a.x) / 2, (o.y + a.y) / 2}, {(a.x + b.x) / 2, (a.y + b.y) / 2},
                            {(b.x + o.x) / 2, (b.y + o.y) / 2}};
        for (const Pt& m : mids) addToElement(e, q(m.x, m.y) * area / 3, m.x, m.y, 2);
    }
}

double LoadDistributor::DistributeColumnLoad(double P, double X, double Y, double A, double B,
                                             const std::vector<double>& groupThickness) {
    const int e0 = findElement(X, Y);
    double t = 0;
    if (e0 != 0) {
        const int g = net_.ElementGroup[e0];
        if (g >= 0 && g < int(groupThickness.size())) t = groupThickness[g];
    }
    const double hx = std::abs(t + A) / 2, hy = std::abs(t + B) / 2;
    const std::vector<Pt> outline{{X - hx, Y - hy}, {X + hx, Y - hy}, {X + hx, Y + hy}, {X - hx, Y + hy}};
    // First the covered area, then the intensity that keeps P whole.
    std::vector<double> scratchLv(lv_.size(), 0.0), scratchEl(el_.size(), 0.0);
    // The probe spreads intensity 1 into scratch vectors of the same size, leaving the real ones
    // untouched until S is known. Spreading is linear in the intensity, so scaling its result
    // saves a second clipping.
    LoadDistributor probe(net_, sec_, scratchLv, scratchEl);
    const double S = hx > 0 && hy > 0 ? probe.distributeArea(outline, [](double, double) { return 1.0; }) : 0.0;
    // Without covered area there is no finite intensity; the load then goes to its point, or back
    // to the caller when that point has no element either.
    if (S <= 0) return DistributePointLoad(P, X, Y, 2);
    // P = 100 on a 1 x 1 footprint with half of it over the net gives S = 0.5 and q = 200, so the
    // full 100 still reaches the net.
    const double q = P / S;
    for (size_t i = 1; i < lv_.size(); ++i) lv_[i] += q * scratchLv[i];
    for (size_t i = 1; i < el_.size(); ++i) el_[i] += q * scratchEl[i];
    return 0;
}

double LoadDistributor::DistributeRectangleLoad(double Q, double X1, double Y1, double X2, double Y2) {
    if (X1 > X2) std::swap(X1, X2);
    if (Y1 > Y2) std::swap(Y1, Y2);
    const double loadArea = (X2 - X1) * (Y2 - Y1);
    if (loadArea <= 0) return 0;
    const std::vector<Pt> outline{{X1, Y1}, {X2, Y1}, {X2, Y2}, {X1, Y2}};
    const double covered = distributeArea(outline, [Q](double, double) { return Q; });
    const double rest = loadArea - covered;
    // A difference within rounding counts as fully placed. For Q = 10 on 4 x 2 with 6 covered, 10
    // * 2 = 20 goes back.
    return rest > loadArea * 1e-9 ? Q * rest : 0.0;
}

double polygonIntensity(const std::vector<double>& values, const std::vector<Pt>& corners, double x, double y) {
    double sw = 0, sv = 0;
    for (size_t k = 0; k < corners.size(); ++k) {
        // At a corner the distance is zero and the weight would be infinite, so the corner's own
        // value is returned.
        if (corners[k].x == x && corners[k].y == y) return values[k];
        const double w = 1.0 / std::hypot(corners[k].x - x, corners[k].y - y);
        sw += w;
        sv += w * values[k];
    }
    // For positive weights the mean stays between the smallest and largest value. Values 10 and 30
    // at distances 1 and 3 give (10 + 10) / (1 + 1/3) = 15.
    return sw > 0 ? sv / sw : 0.0;
}

namespace {
bool segmentsCross(const Pt& a, const Pt& b, const Pt& c, const Pt& d) {
    auto orient = [](const Pt& p, const Pt& q, const Pt& r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    const double d1 = orient(a, b, c), d2 = orient(a, b, d), d3 = orient(c, d, a), d4 = orient(c, d, b);
    // The signs are strict: sides that only touch or lie on one another do not count as crossing.
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool selfIntersecting(const std::vector<Pt>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing side
            if (segmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}
}  // namespace

// Must follow the same steps as DistributePolygonLoad, or a returned rest can no longer be
// compared with this total.
double LoadDistributor::PolygonLoadTotal(const std::vector<double>& values, const std::vector<Pt>& corners) {
    if (corners.size() < 3 || values.size() != corners.size()) return 0;
    std::vector<Pt> outline = corners;
    if (selfIntersecting(corners)) sortByAngle(outline);
    else if (signedArea2(outline) < 0) std::reverse(outline.begin(), outline.end());
    const PolygonSection whole = polygonSection(outline);
    if (selfIntersecting(corners)) {
        double mean = 0;
        for (double v : values) mean += v;
        return mean / double(values.size()) * std::abs(whole.A);
    }
    return whole.A > 0 ? polygonIntensity(values, corners, whole.Xs, whole.Ys) * whole.A : 0.0;
}

double LoadDistributor::DistributePolygonLoad(const std::vector<double>& values, const std::vector<Pt>& corners) {
    if (corners.size() < 3 || values.size() != corners.size()) return 0;
    if (selfIntersecting(corners)) {
        // No area to load: the whole load goes back to the caller, estimated over
        // the corners taken in angular order.
        std::vector<Pt> sorted = corners;
        sortByAngle(sorted);
        double mean = 0;
        for (double v : values) mean += v;
        return mean / double(values.size()) * std::abs(polygonSection(sorted).A);
    }
    std::vector<Pt> outline = corners;
    if (signedArea2(outline) < 0) std::reverse(outline.begin(), outline.end());
    const PolygonSection whole = polygonSection(outline);
    if (whole.A <= 0) return 0;
    auto q = [&](double x, double y) { return polygonIntensity(values, corners, x, y); };
    const double covered = distributeArea(outline, q);
    const double rest = whole.A - covered;
    // The rest is valued at the centroid of the whole polygon, an estimate that does not ask where
    // the uncovered part lies.
    return rest > whole.A * 1e-9 ? q(whole.Xs, whole.Ys) * rest : 0.0;
}

}  // namespace loadvector
