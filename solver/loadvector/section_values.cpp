/*
 * Reduces each element of the net to its area, centroid and second moments, then combines these
 * into the values of the whole slab and spreads the areas over the nodes. computeElementSections
 * must run first, since the other two functions take its result as their input. All the arrays
 * share the net's numbering from 1.
 */
#include "solver/loadvector/section_values.h"

#include "platform/core/vb_error.h"

namespace loadvector {

ElementSections computeElementSections(const SolverNet& net) {
    ElementSections s;
    const size_t n = size_t(net.NE) + 1;
    s.ElementArea.assign(n, 0.0);
    s.ElementXs.assign(n, 0.0);
    s.ElementYs.assign(n, 0.0);
    s.ElementIx.assign(n, 0.0);
    s.ElementIy.assign(n, 0.0);
    s.ElementIxy.assign(n, 0.0);
    for (int e = 1; e <= net.NE; ++e) {
        const PolygonSection p = polygonSection(net.corners(e));
        s.ElementArea[e] = p.A;
        s.ElementXs[e] = p.Xs;
        s.ElementYs[e] = p.Ys;
        s.ElementIx[e] = p.Ix;
        s.ElementIy[e] = p.Iy;
        s.ElementIxy[e] = p.Ixy;
    }
    return s;
}

// The centroid has to be complete before the second loop, which measures every offset from it. Two
// unit squares centred at x = 0.5 and 1.5 give A = 2 and X0 = 1, and each adds 0.5 * 0.5 * 1 =
// 0.25 to Iy.
SlabSection computeSlabSection(const ElementSections& s, int NE) {
    SlabSection r;
    double sx = 0, sy = 0;
    for (int e = 1; e <= NE; ++e) {
        r.A += s.ElementArea[e];
        sx += s.ElementArea[e] * s.ElementXs[e];
        sy += s.ElementArea[e] * s.ElementYs[e];
    }
    // With NE = 0 the sum stays 0 and ends here too.
    if (r.A == 0) throw plat::VbError(plat::kErrDivisionByZero, "مساحة البلاطة صفر");
    r.X0 = sx / r.A;
    r.Y0 = sy / r.A;
    for (int e = 1; e <= NE; ++e) {
        const double dx = s.ElementXs[e] - r.X0, dy = s.ElementYs[e] - r.Y0;
        r.Ix += s.ElementIx[e] + dy * dy * s.ElementArea[e];
        r.Iy += s.ElementIy[e] + dx * dx * s.ElementArea[e];
        r.Ixy += s.ElementIxy[e] + dx * s.ElementArea[e] * dy;
    }
    return r;
}

std::vector<double> computeNodalAreas(const SolverNet& net, const ElementSections& s) {
    std::vector<double> a(size_t(net.Nk) + 1, 0.0);
    for (int e = 1; e <= net.NE; ++e) {
        const std::array<double, 4> share = cornerShares(net, e, s.ElementArea[e]);
        // A node shared by several elements collects a share from each; the shares count from 0,
        // the corners from 1.
        for (int k = 1; k <= net.I_ElementType[e]; ++k) a[net.I_Corner[e][k]] += share[size_t(k - 1)];
    }
    return a;
}

}  // namespace loadvector
