// Nodal polygons, the three ways of evaluating a nodal area, the force-weighted
// sums over the loaded points and the mirror images of a symmetric net.
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

#include "analysis/fem/fem_class.h"
#include "analysis/fem/geometry_class.h"
#include "analysis/soil/checked_math.h"
#include "platform/core/vb_error.h"
#include "solver/core/solver_state.h"
#include "solver/matrices/parallel_for.h"
#include "solver/soilkernel/soil_kernel.h"

namespace BasFlexibilityMatrix {

namespace {

using vorna::soil::checkedDiv;

// One element seen from one of its corners. The midpoints towards next and previous, together with
// the element's centre, are the three points this element adds to the node's polygon.
struct Corner {
    int32_t element, next, previous;
};

// The elements of the net with the node, next and previous corner of every
// rotation that has node n first, in element order.
std::vector<std::vector<Corner>> nodeAdjacency(int32_t nodes, int32_t elements, const IntVector& type,
                                               const Array2<int>& corner) {
    // Slot 0 stays empty so that node numbers, which start at 1, index the list directly.
    std::vector<std::vector<Corner>> at(static_cast<size_t>(nodes) + 1);
    auto add = [&](int e, int n, int nx, int pv) {
        if (n >= 1 && n <= nodes) at[static_cast<size_t>(n)].push_back({e, nx, pv});
    };
    for (int32_t e = 1; e <= elements; ++e) {
        const int c1 = corner(e, 1), c2 = corner(e, 2), c3 = corner(e, 3), c4 = corner(e, 4);
        // A triangle enters three rotations and a quadrilateral four. Elements of another type
        // enter nothing, so a node that has no other elements keeps an empty list, gets an empty
        // polygon and later has the value 0.
        if (type(e) == 3) {
            add(e, c1, c2, c3);
            add(e, c2, c3, c1);
            add(e, c3, c1, c2);
        } else if (type(e) == 4) {
            add(e, c1, c2, c4);
            add(e, c2, c3, c1);
            add(e, c3, c4, c2);
            add(e, c4, c1, c3);
        }
    }
    return at;
}

// Corner b lies inside the straight side a-d (off its line by no more than the
// rounding of the coordinates).
bool insideSide(double ax, double ay, double bx, double by, double dx, double dy) {
    const double ux = dx - ax, uy = dy - ay, vx = bx - ax, vy = by - ay;
    const double length = std::sqrt(ux * ux + uy * uy);
    // Coinciding ends give no direction to measure against; written as a negation, the test also
    // turns NaN away.
    if (!(length > 0)) return false;
    // Rounding of a coordinate grows with its size, so the tolerance follows the largest one. For
    // coordinates near 1000 it is about 16 * 2.2e-16 * 1000 = 3.6e-12.
    const double scale = std::max({std::fabs(ax), std::fabs(ay), std::fabs(bx), std::fabs(by), std::fabs(dx),
                                   std::fabs(dy), length});
    const double off = std::fabs(ux * vy - uy * vx) / length;
    // The two dot products keep b strictly between the ends. For a = (0,0), b = (1,0), d = (3,0)
    // they are 3 and 6, so b counts as inside; a corner equal to a or d gives 0 and does not.
    return off <= 16 * std::numeric_limits<double>::epsilon() * scale && vx * ux + vy * uy > 0 &&
           (dx - bx) * ux + (dy - by) * uy > 0;
}

// Fills SideX/SideY with the corners that remain when those inside a straight side are dropped.
// X/Y keep all corners, because fanSum uses either set. At least three corners are left.
void straightSides(NodalPolygon& p) {
    p.SideX = p.X;
    p.SideY = p.Y;
    for (bool removed = true; removed && p.SideX.size() > 3;) {
        removed = false;
        const size_t n = p.SideX.size();
        for (size_t k = 0; k < n; ++k) {
            const size_t a = k == 0 ? n - 1 : k - 1, d = k + 1 == n ? 0 : k + 1;
            if (insideSide(p.SideX[a], p.SideY[a], p.SideX[k], p.SideY[k], p.SideX[d], p.SideY[d])) {
                p.SideX.erase(p.SideX.begin() + static_cast<std::ptrdiff_t>(k));
                p.SideY.erase(p.SideY.begin() + static_cast<std::ptrdiff_t>(k));
                removed = true;
                // After an erase the neighbours have a new side between them and the indices have
                // shifted, so the scan starts again with a fresh count.
                break;
            }
        }
    }
}

// Forms the area belonging to node m from the side midpoints and centres of the elements around
// it. The corners come out sorted, with the centroid in Xs/Ys; a node without elements returns an
// empty polygon.
NodalPolygon buildPolygon(const std::vector<Corner>& around, const Vector& X, const Vector& Y, const Vector& Xc,
                          const Vector& Yc, int32_t m) {
    vorna::Geometry_Class geo;
    const int count = static_cast<int>(around.size());
    // Three points per element, plus one place for the node itself when it lies on the boundary.
    Vector px(3 * count + 1), py(3 * count + 1);
    int n = 0;
    for (const Corner& a : around) {
        px(++n) = (X(m) + X(a.next)) / 2;
        py(n) = (Y(m) + Y(a.next)) / 2;
        px(++n) = Xc(a.element);
        py(n) = Yc(a.element);
        px(++n) = (X(m) + X(a.previous)) / 2;
        py(n) = (Y(m) + Y(a.previous)) / 2;
    }
    geo.DeletingDuplicatePoints(n, px, py);
    // Around an inner node neighbouring elements share each midpoint, so four quadrilaterals give
    // 12 points, 8 after removing duplicates, which is 2 * 4. A node in the corner of a single
    // quadrilateral keeps 3 points, more than 2 * 1, and is added as the fourth.
    if (2 * count < n) {  // boundary node: the node itself closes the polygon
        px(++n) = X(m);
        py(n) = Y(m);
    }
    NodalPolygon p;
    if (n == 0) return p;
    vorna::IntVector order(n);
    geo.SortingPolygonPoints(n, px, py, order);
    for (int i = 1; i <= n; ++i) {
        p.X.push_back(px(i));
        p.Y.push_back(py(i));
    }
    double A = 0;
    // The area A is not kept, since nodalAreaValue takes the area from P(m). Xs and Ys are needed
    // as the fan's apex for the c(i,i) options 2 and 3.
    geo.Querschnittswerte(n, px, py, A, &p.Xs, &p.Ys);
    straightSides(p);
    return p;
}

LoadedNet buildNet(int32_t nAreas, const Vector& X, const Vector& Y, const Vector& levels, int32_t nCentres,
                   const Vector& Xc, const Vector& Yc, const IntVector& type, const Array2<int>& corner) {
    LoadedNet net;
    net.NAreas = nAreas;
    net.XAreas = X;
    net.YAreas = Y;
    net.AreaLevels = levels;
    const auto around = nodeAdjacency(nAreas, nCentres, type, corner);
    net.Polygons.resize(static_cast<size_t>(nAreas) + 1);
    // Pieces of nodes on several threads; the error of the first node that
    // fails is passed on, as in a loop over the nodes.
    constexpr int32_t kPiece = 64;
    // Rounded up so that the last block may be short: 130 nodes give (130 + 63) / 64 = 3 blocks,
    // namely 1-64, 65-128 and 129-130.
    const int32_t pieces = (std::max<int32_t>(nAreas, 0) + kPiece - 1) / kPiece;
    std::vector<std::exception_ptr> errors(static_cast<size_t>(pieces));
    // A block writes just its own polygons and its own error slot, so the threads need no lock.
    // The catch keeps an exception from leaving a worker thread.
    auto piece = [&](int p) {
        const int32_t first = p * kPiece + 1, last = std::min(nAreas, first + kPiece - 1);
        try {
            for (int32_t m = first; m <= last; ++m)
                net.Polygons[static_cast<size_t>(m)] = buildPolygon(around[static_cast<size_t>(m)], X, Y, Xc, Yc, m);
        } catch (...) {
            errors[static_cast<size_t>(p)] = std::current_exception();
        }
    };
    if (pieces > 1)
        matrices::parallelFor(pieces, piece);
    else if (pieces == 1)
        piece(0);
    // Blocks are in node order and each stops at its first failure, so the first stored error
    // belongs to the lowest failing node, whichever thread finished first.
    for (const std::exception_ptr& e : errors)
        if (e) std::rethrow_exception(e);
    net.Coincidence = coincidenceDistance(nAreas, X, Y);
    return net;
}

// One mirror image: node and centre coordinates from the local copies, the
// element corners sorted again, then everything turned into the global system.
LoadedNet buildImage(const SoilKernelState& s, bool mirrorX, bool mirrorY, double xmax, double ymax) {
    Vector X(s.Nk), Y(s.Nk), Xc(s.NE), Yc(s.NE);
    for (int32_t i = 1; i <= s.Nk; ++i) {
        // Reflection about the largest local coordinate: with xmax = 10 a node at 7 moves to 13,
        // while one at 10 stays where it is, so the image joins the net along that line.
        X(i) = mirrorX ? 2 * xmax - s.XLocal(i) : s.XLocal(i);
        Y(i) = mirrorY ? 2 * ymax - s.YLocal(i) : s.YLocal(i);
    }
    for (int32_t e = 1; e <= s.NE; ++e) {
        Xc(e) = mirrorX ? 2 * xmax - s.XCentreLocal(e) : s.XCentreLocal(e);
        Yc(e) = mirrorY ? 2 * ymax - s.YCentreLocal(e) : s.YCentreLocal(e);
    }
    // Works on a copy, because the state's corner order still belongs to the unmirrored net.
    Array2<int> corner = s.I_Corner;
    vorna::Geometry_Class geo;
    for (int32_t e = 1; e <= s.NE; ++e) {
        const int n = s.I_ElementType(e);
        if (n < 1 || n > 4) continue;
        Vector cx(n), cy(n);
        vorna::IntVector nodes(n);
        for (int k = 1; k <= n; ++k) {
            nodes(k) = corner(e, k);
            cx(k) = X(nodes(k));
            cy(k) = Y(nodes(k));
        }
        // One reflection reverses the sense of rotation of the corners. Without a new sort, next
        // and previous in nodeAdjacency would no longer follow the order used for the net itself.
        geo.SortingPolygonPoints(n, cx, cy, nodes);
        for (int k = 1; k <= n; ++k) corner(e, k) = nodes(k);
    }
    vorna::FEM_Class fem;
    // Done after mirroring, because the symmetry lines run along the slab's local axes, whereas
    // evaluation points and loaded points are compared in global coordinates.
    fem.GetGlobalNodeCoordinate(s.Nk, X, Y, s.Beta, s.Xo, s.yo);
    fem.GetGlobalNodeCoordinate(s.NE, Xc, Yc, s.Beta, s.Xo, s.yo);
    Vector levels(s.Nk);
    for (int32_t i = 1; i <= s.Nk; ++i)
        levels(i) = s.AreaLevels.created() && i <= s.AreaLevels.ubound() ? s.AreaLevels(i) : 0.0;
    // Node numbers are the same as in the net, so P(m), FNet(i) and FOverburden(i) serve for the
    // image as well.
    return buildNet(s.Nk, X, Y, levels, s.NE, Xc, Yc, s.I_ElementType, corner);
}

// True when the evaluation point lies on the cut along local x and the symmetry option has such a
// cut. The comparison is exact, so YSym must hold the very value stored in YLocal. Points outside
// the local copies count as not on the cut.
bool onXAxis(const SoilKernelState& s, const KernelCursor& c) {  // y = YSym
    const int sym = slabOptions().ISymtery;
    return (sym == 2 || sym == 4 || sym == 5) && c.IPoint >= 0 && c.IPoint <= s.YLocal.ubound() &&
           s.YLocal(c.IPoint) == s.YSym;
}

// Counterpart of onXAxis for the cut along local y, with the options 3, 4 and 6 and the same exact
// comparison.
bool onYAxis(const SoilKernelState& s, const KernelCursor& c) {  // x = XSym
    const int sym = slabOptions().ISymtery;
    return (sym == 3 || sym == 4 || sym == 6) && c.IPoint >= 0 && c.IPoint <= s.XLocal.ubound() &&
           s.XLocal(c.IPoint) == s.XSym;
}

// The polygon's extent along the slab's local x and y (its points are global).
double localExtent(const SoilKernelState& s, const NodalPolygon& p, bool alongY) {
    // Without this an empty polygon would return minus infinity from the untouched bounds.
    if (p.X.empty()) return 0.0;
    const double beta = std::acos(-1.0) * s.Beta / 180.0, cb = std::cos(beta), sb = std::sin(beta);
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (size_t k = 0; k < p.X.size(); ++k) {
        // Only the rotation into the local axes is applied: the offset Xo, yo would shift lo and
        // hi alike and cancel in the difference.
        const double v = alongY ? -p.X[k] * sb + p.Y[k] * cb : p.X[k] * cb + p.Y[k] * sb;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return hi - lo;
}
double localExtentX(const SoilKernelState& s, const NodalPolygon& p) { return localExtent(s, p, false); }
double localExtentY(const SoilKernelState& s, const NodalPolygon& p) { return localExtent(s, p, true); }

double sgn(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

// Signed fan of triangles from (xa, ya) over the polygon sides; with sides,
// over the straight sides of the polygon (fewer triangles of the same area).
double fanSum(const SoilKernelState& s, KernelCursor& c, const NodalPolygon& p, double xa, double ya, int kind,
              double ZG, double Ho, double Anue, bool sides = false) {
    const std::vector<double>& X = sides ? p.SideX : p.X;
    const std::vector<double>& Y = sides ? p.SideY : p.Y;
    // The fan is reused while the corner list and the apex stay the same, which saves work when
    // one area is evaluated at many depths. The list is recognised by its address, so rebuilt
    // polygons must come with a cleared FanPolygon, as in prepareKernelGeometry.
    if (c.FanPolygon != &X || c.FanX != xa || c.FanY != ya) {
        // The triangles' depth values are kept with their slots: they belong to
        // the legs they were made for and are made afresh for others.
        c.FanCount = 0;
        vorna::Geometry_Class geo;
        const size_t n = X.size();
        for (size_t k = 0; k < n; ++k) {
            const size_t k2 = k + 1 == n ? 0 : k + 1;
            if (c.FanCount == c.Fan.size()) c.Fan.emplace_back();
            KernelCursor::FanTriangle& t = c.Fan[c.FanCount];
            t.XI = xa;
            t.Yi = ya;
            t.Xj = X[k];
            t.Yj = Y[k];
            t.XK = X[k2];
            t.YK = Y[k2];
            // Sign of twice the triangle's area by the corner formula: (0,0), (1,0), (0,1) gives
            // +1, and swapping the last two corners gives -1.
            t.sigma = sgn(t.XI * t.Yj - t.Xj * t.Yi + t.Xj * t.YK - t.Yj * t.XK + t.Yi * t.XK - t.XI * t.YK);
            // The apex lies on the line of this side, so the triangle has no area. FanCount is not
            // raised and the next side takes over the slot.
            if (t.sigma == 0) continue;
            geo.TriangularGeometry(t.XI, t.Yi, t.Xj, t.Yj, t.XK, t.YK, t.Dt, t.ET, t.FT, nullptr, &t.Jsign);
            ++c.FanCount;
        }
        c.FanPolygon = &X;
        c.FanX = xa;
        c.FanY = ya;
    }
    // A point outside the polygon: the fan about it has triangles of both
    // signs that cancel only in exact integrals.
    if (IntegratedComponent(c, ZG)) {
        bool outside = false;
        // One negative triangle is enough to treat the apex as outside; this rests on the corners
        // running counter-clockwise.
        for (size_t k = 0; k < c.FanCount; ++k) outside = outside || c.Fan[k].sigma < 0;
        if (outside) return IntegratePolygonKernel(s, c, p.X, p.Y, xa, ya, ZG, Anue);
    }
    // Terms points into a slot of this fan. The destructor clears it on return and on an exception
    // alike, so that rectangleCorner, which sets other legs in the same cursor, does not pick up
    // depth values of a fan triangle.
    struct ClearTerms {
        KernelCursor& c;
        ~ClearTerms() { c.Terms = nullptr; }
    } clearTerms{c};
    double sum = 0;
    for (size_t k = 0; k < c.FanCount; ++k) {
        KernelCursor::FanTriangle& t = c.Fan[k];
        // The corners are copied for every evaluation because SoilKernel turns those in the cursor
        // into slab axes for the components with a direction. The fan itself has to stay global
        // for the next depth.
        c.XI = t.XI;
        c.Yi = t.Yi;
        c.Xj = t.Xj;
        c.Yj = t.Yj;
        c.XK = t.XK;
        c.YK = t.YK;
        c.Dt = t.Dt;
        c.ET = t.ET;
        c.FT = t.FT;
        c.Jsign = t.Jsign;
        // A fresh copy per triangle, as SoilKernel takes the thickness by reference and may raise
        // it.
        double h = Ho;
        c.Terms = &t.Terms;
        sum += t.sigma * SoilKernel(s, c, kind, ZG, h, 0, 0, 0, 0, Anue);
    }
    return sum;
}

// Corner value of the right-triangle pair with legs (FT, Dt) and (Dt, FT).
double rectangleCorner(const SoilKernelState& s, KernelCursor& c, double b, double l, int kind, double ZG, double Ho,
                       double Anue) {
    // ET = 0 puts the right angle at one end of the base. The two triangles together fill the
    // rectangle b x l seen from its corner: for b = 2 and l = 3 each has the area 3, in sum 6.
    c.ET = 0;
    double h = Ho;
    c.FT = b;
    c.Dt = l;
    double r = SoilKernel(s, c, kind, ZG, h, 0, 0, 0, 0, Anue);
    // Thickness is set back in case the first call changed it.
    h = Ho;
    c.FT = l;
    c.Dt = b;
    r += SoilKernel(s, c, kind, ZG, h, 0, 0, 0, 0, Anue);
    return r;
}

// Aspect ratio n >= 1 of the rectangle of the nodal area whose centre value
// equals the value at the polygon's midpoint.
double equivalentAspect(const SoilKernelState& s, KernelCursor& c, double midpointValue, int kind, double ZG,
                        double Ho, double Anue) {
    const double tolerance = std::sqrt(c.AreaNode) / 1000;
    auto excess = [&](double n) {
        // Half the short side; the long one is n times as large, so the area is kept. For an area
        // of 16 and n = 4, half is 1 and the rectangle is 2 x 8. Four corner values add up to the
        // value at its centre.
        const double half = std::sqrt(c.AreaNode / n) / 2;
        return 4 * rectangleCorner(s, c, half, n * half, kind, ZG, Ho, Anue) - midpointValue;
    };
    // Stepwise search from the square upwards. With the root at 2.35 it goes 1, 2, finds 3 too
    // far, then tries 2.1, 2.2, 2.3, finds 2.4 too far and goes on by 0.01. If the square is
    // already at or below the wanted value, n stays 1; after 1000 passes the last n is taken.
    double n = 1, step = 1;
    double f = excess(n);
    for (int pass = 0; pass < 1000 && f >= tolerance; ++pass) {
        const double fn = excess(n + step);
        if (std::fabs(fn) < tolerance) return n + step;
        if (fn < 0)
            step /= 10;  // past the value: back, with a tenth of the step
        else {
            n += step;
            f = fn;
        }
    }
    return n;
}

// apart: a loaded node away from the point, whose fan runs over the straight sides.
double nodalAreaValue(const SoilKernelState& s, KernelCursor& c, const LoadedNet& net, int32_t m, int kind,
                      double ZG, double Ho, double Anue, bool apart = false) {
    // Evaluates the area of node m according to the c(i,i) option in effect: 1 puts the apex at
    // the evaluation point, 3 at the centroid, 2 takes the characteristic points of an equivalent
    // rectangle. Any other option gives 0. The number m is checked by at().
    const NodalPolygon& p = net.Polygons.at(static_cast<size_t>(m));
    // Must be set before any kernel call, which spreads the load over this area; it also fixes the
    // size of the equivalent rectangle.
    c.AreaNode = s.P(m);
    if (p.X.empty()) return 0.0;
    // The characteristic points give corner values of w and sz only: the
    // components with a direction take the node's own area about the point.
    const int k = c.KernelComponent;
    const bool directed = k == 2 || k == 3 || k == 5 || k == 6 || k == 8 || k == 9 || k == 10;
    const int cii = c.CiiInEffect == 2 && directed ? 1 : c.CiiInEffect;
    switch (cii) {
    case 1: return fanSum(s, c, p, c.XPoint, c.YPoint, kind, ZG, Ho, Anue, apart);
    case 3: {
        double xs = p.Xs, ys = p.Ys;
        if (onXAxis(s, c)) ys = s.YSym;
        if (onYAxis(s, c)) xs = s.XSym;
        return fanSum(s, c, p, xs, ys, kind, ZG, Ho, Anue);
    }
    case 2: {
        // The centroid's value is needed first, as the equivalent rectangle is the one that
        // reproduces it at its centre.
        const double sc = fanSum(s, c, p, p.Xs, p.Ys, kind, ZG, Ho, Anue);
        c.ET = 0;
        const double n = equivalentAspect(s, c, sc, kind, ZG, Ho, Anue);
        // Sides from area and aspect: an area of 16 with n = 4 gives B = 2 and L = 8.
        double B = std::sqrt(c.AreaNode / n), L = n * B;
        const bool xAxis = onXAxis(s, c), yAxis = onYAxis(s, c);
        if (xAxis || yAxis) {
            // The mirrored area doubles the rectangle's side that crosses the
            // cut: its side along local y for the cut y = YSym, along x for x = XSym.
            const bool yIsLonger = localExtentY(s, p) > localExtentX(s, p);
            // References, so that doubling changes B or L themselves, whichever of them lies
            // across the cut.
            double& sideY = yIsLonger ? L : B;
            double& sideX = yIsLonger ? B : L;
            if (xAxis) sideY *= 2;
            if (yAxis) sideX *= 2;
        }
        double S = 0;
        // The point lies 0.13 of each side in from a corner. The four rectangles meeting there
        // fill the whole area: with B = 2 and L = 8 the parts are 0.26 + 1.74 and 1.04 + 6.96.
        for (const auto& f : std::array<std::array<double, 2>, 4>{{{0.13, 0.13}, {0.13, 0.87}, {0.87, 0.13}, {0.87, 0.87}}})
            S += rectangleCorner(s, c, f[0] * B, f[1] * L, kind, ZG, Ho, Anue);
        // The doubled rectangle holds the node's area and its mirror image, so half of the sum is
        // the node's own share, and a quarter when both cuts apply.
        if (xAxis) S *= 0.5;
        if (yAxis) S *= 0.5;
        return S;
    }
    default: return 0.0;
    }
}

// Value of loaded node m at (x, y). strictUniform: any c(i,j) option other than
// 1 and 2 gives 0 for nodes apart.
double nodeValue(const SoilKernelState& s, KernelCursor& c, const LoadedNet& net, int32_t m, double x, double y,
                 int kind, double ZG, double Ho, double Anue, bool strictUniform) {
    // Loaded node and evaluation point are the same one. The limit holds per axis, matching the
    // way coincidenceDistance measures. CiiInEffect and AreaShape must be set before the
    // evaluation, which reads both.
    if (std::fabs(x - c.XPoint) < net.Coincidence && std::fabs(y - c.YPoint) < net.Coincidence) {
        c.CiiInEffect = s.CiiOption;
        c.AreaShape = 1;
        return nodalAreaValue(s, c, net, m, kind, ZG, Ho, Anue);
    }
    // A node apart taken as a point load: its polygon is not used, just the two positions.
    if (s.CijOption == 2) {
        c.AreaShape = 2;
        double h = Ho;
        return SoilKernel(s, c, kind, ZG, h, c.XPoint, c.YPoint, x, y, Anue);
    }
    if (strictUniform && s.CijOption != 1) return 0.0;
    // Nodes apart use the fan about the evaluation point whatever the c(i,i) option is; that
    // option concerns the node's own area.
    c.CiiInEffect = 1;
    c.AreaShape = 1;
    return nodalAreaValue(s, c, net, m, kind, ZG, Ho, Anue, s.StraightSideFans);
}

}  // namespace

// Half the smallest distance between different nodes, at most 0.1, so that no point can coincide
// with two different nodes. Distance is the larger of the x and y differences. Nodes at (0,0) and
// (0.06,0.02) are 0.06 apart and give 0.03; no nodes at all give 0.1.
double coincidenceDistance(int32_t n, const Vector& X, const Vector& Y) {
    constexpr double kCoarse = 0.1;
    std::vector<std::pair<double, double>> p;
    p.reserve(static_cast<size_t>(std::max<int32_t>(0, n)));
    for (int32_t i = 1; i <= n; ++i) p.emplace_back(X(i), Y(i));
    std::sort(p.begin(), p.end());
    // Sweep along x: only points within the best distance so far in x can be nearer.
    double best = 2 * kCoarse;
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = i + 1; j < p.size() && p[j].first - p[i].first < best; ++j) {
            const double d = std::max(p[j].first - p[i].first, std::fabs(p[j].second - p[i].second));
            // Nodes at the same place are passed over; counting them would give a limit of 0, and
            // the strict comparison in nodeValue would then find no coincidence at all.
            if (d > 0) best = std::min(best, d);
        }
    return std::min(kCoarse, best / 2);
}

// Builds the polygons of the net and of its mirror images. Must run again whenever coordinates,
// elements, slab position or symmetry change, as the evaluations read the stored geometry.
void prepareKernelGeometry(SoilKernelState& s) {
    auto g = std::make_shared<KernelGeometry>();
    // New polygons may land at the address of old ones, and the fan cache would then take stale
    // triangles for valid.
    s.FanPolygon = nullptr;
    if (s.NAreas > s.XAreas.ubound() || s.NAreas > s.YAreas.ubound())
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "نقاط الأحمال لم تحدد قبل حساب تأثير مساحات العقد");
    const int32_t nAreas = std::max<int32_t>(0, s.NAreas);
    Vector levels(nAreas);
    for (int32_t i = 1; i <= nAreas; ++i)
        levels(i) = s.AreaLevels.created() && i <= s.AreaLevels.ubound() ? s.AreaLevels(i) : 0.0;
    g->Net = buildNet(nAreas, s.XAreas, s.YAreas, levels, std::min<int32_t>(s.NCentres, s.NE), s.XCentres,
                      s.YCentres, s.I_ElementType, s.I_Corner);
    const int sym = slabOptions().ISymtery;
    // Images need the local copies of all nodes and centres. Without them the list stays empty and
    // the symmetry adds nothing.
    if (sym != 1 && s.XLocal.ubound() >= s.Nk && s.XCentreLocal.ubound() >= s.NE && s.Nk > 0) {
        double xmax = s.XLocal(1), ymax = s.YLocal(1);
        for (int32_t i = 2; i <= s.Nk; ++i) {
            xmax = std::max(xmax, s.XLocal(i));
            ymax = std::max(ymax, s.YLocal(i));
        }
        // The options 5 and 6 subtract the image's influence; the geometry is the same as for 2
        // and 3.
        g->ImageFactor = sym == 5 || sym == 6 ? -1 : 1;
        if (sym == 2 || sym == 5) g->Images.push_back(buildImage(s, false, true, xmax, ymax));
        if (sym == 3 || sym == 6) g->Images.push_back(buildImage(s, true, false, xmax, ymax));
        // A quarter of the slab is modelled, so three images complete it: one mirrored in both
        // directions and one in each.
        if (sym == 4) {
            g->Images.push_back(buildImage(s, true, true, xmax, ymax));
            g->Images.push_back(buildImage(s, true, false, xmax, ymax));
            g->Images.push_back(buildImage(s, false, true, xmax, ymax));
        }
    }
    // Stored as the last step, so an exception while building leaves the previous geometry in
    // place.
    s.Geometry = std::move(g);
}

const KernelGeometry& kernelGeometry(const SoilKernelState& s) {
    // The state is const here, so missing geometry cannot be built on the way and is an error
    // instead.
    if (!s.Geometry) throw plat::VbError(plat::kErrInvalidCall, "مساحات العقد لم تحضر قبل حساب تأثيرها في التربة");
    return *s.Geometry;
}

// Influence of the cursor's loaded area on its evaluation point. The point, IArea, XArea and YArea
// have to be set first.
double NodalAreaInfluence(const SoilKernelState& s, KernelCursor& c, int kind, double ZG, double Ho, double Anue) {
    return nodeValue(s, c, kernelGeometry(s).Net, c.IArea, c.XArea, c.YArea, kind, ZG, Ho, Anue, true);
}

// Adds onto both sums without clearing them, so the net and its images can be collected one after
// the other.
void addNodalForceInfluence(const SoilKernelState& s, KernelCursor& c, const LoadedNet& net, double factor, int kind,
                            double ZG, double Ho, double& overburdenSum, double& netSum) {
    for (int32_t i = 1; i <= net.NAreas; ++i) {
        const double x = net.XAreas(i), y = net.YAreas(i);
        const double dx = x - c.XPoint, dy = y - c.YPoint;
        if (std::sqrt(dx * dx + dy * dy) > s.LimitDistance) continue;
        double zg = ZG, ho = Ho;
        if (c.LevelDifference > 0) {
            const double zi = net.AreaLevels(i);
            // The part of the layer above the loaded area is cut off. With PointLevel = 2, ZG = 1,
            // Ho = 4 and an area at level 5, E = 2: the layer from 3 to 7 keeps 5 to 7, so ho = 2
            // and zg = 0.
            const double E = zi - c.PointLevel - ZG;
            if (E > 0) ho = Ho - E;
            // The whole layer lies above the loaded area and nothing of it remains.
            if (ho < 0) ho = 0;
            zg = std::max(0.0, ZG + c.PointLevel - zi);
        }
        // One kernel value serves both force sets, since they differ just in the force it is
        // multiplied by.
        const double v = factor * nodeValue(s, c, net, i, x, y, kind, zg, ho, 0.0, false);
        netSum += v * s.FNet(i);
        overburdenSum += v * s.FOverburden(i);
    }
}

void AddNodalForceInfluence(const SoilKernelState& s, KernelCursor& c, int kind, double ZG, double Ho,
                            double& overburdenSum, double& netSum) {
    addNodalForceInfluence(s, c, kernelGeometry(s).Net, 1.0, kind, ZG, Ho, overburdenSum, netSum);
}

void BuildMirrorImages(const SoilKernelState& s, KernelCursor& c, int kind, double ZG, double Ho,
                       double& overburdenSum, double& netSum) {
    const KernelGeometry& g = kernelGeometry(s);
    for (const LoadedNet& image : g.Images)
        addNodalForceInfluence(s, c, image, g.ImageFactor, kind, ZG, Ho, overburdenSum, netSum);
}

void AddSymmetryInfluence(const SoilKernelState& s, KernelCursor& c, int kind, double ZG, double Ho,
                          double& overburdenSum, double& netSum) {
    BuildMirrorImages(s, c, kind, ZG, Ho, overburdenSum, netSum);
}

// Compression of a layer under the cursor's loaded area, summed over sublayers. Each uses the
// stress at its mid-depth, because the initial stress and the influence both change with depth.
double CompressionLayerInfluence(const SoilKernelState& s, KernelCursor& c, int kind, double Z0, double H, double e0,
                                 double topStress, double unitWeight, double Cc, double /*unused*/) {
    if (!(H > 0)) return 0.0;  // a layer without thickness compresses nothing
    // Sublayers are no thicker than HalfDiagonal: H = 3 with 0.8 gives 3.75, rounded up to 4
    // sublayers of 0.75.
    const int n = static_cast<int>(std::ceil(checkedDiv(H, s.HalfDiagonal, "تأثير طبقات الانضغاط")));
    const double dh = H / n;
    // Division by ln 10 comes from replacing the decimal logarithm of the stress ratio by its
    // slope, which makes the result linear in the load.
    const double C = s.SettlementReduction * Cc * dh / (1 + e0) / std::log(10.0);
    const LoadedNet& net = kernelGeometry(s).Net;
    double z = Z0, result = 0;
    for (int k = 1; k <= n; ++k) {
        const double S = nodeValue(s, c, net, c.IArea, c.XArea, c.YArea, kind, z, dh, 0.0, false);
        // For dh = 0.75 the first sublayer takes the unit weight times 0.375 on top of topStress,
        // the second times 1.125.
        const double sigma0 = topStress + unitWeight * (z - Z0 + dh / 2);
        if (s.OverburdenRelief) {
            // Set to zero for each sublayer, as the sums are added to. The overburden sum is the
            // one used; the net sum goes to scratch.
            double relief = 0, scratch = 0;
            AddNodalForceInfluence(s, c, kind, z, dh, relief, scratch);
            if (slabOptions().ISymtery != 1) BuildMirrorImages(s, c, kind, z, dh, relief, scratch);
            result += checkedDiv(C * S, sigma0 + relief, "تأثير طبقات الانضغاط");
        } else {
            result += checkedDiv(C * S, sigma0, "تأثير طبقات الانضغاط");
        }
        z += dh;
    }
    return result;
}

// Form for callers without a cursor: the shared state serves as its own cursor and is changed by
// the call. Geometry is built when it is missing, not when the net has changed since.
double NodalAreaInfluence(int kind, double ZG, double Ho, double Anue) {
    SoilKernelState& s = soilKernelState();
    if (!s.Geometry) prepareKernelGeometry(s);
    return NodalAreaInfluence(s, s, kind, ZG, Ho, Anue);
}

}  // namespace BasFlexibilityMatrix
