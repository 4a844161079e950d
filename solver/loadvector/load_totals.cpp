/*
 * Sums the slab's loads, finds their resultant about the reference point X0, Y0 and derives
 * contact pressures. Weight, applied load and water force must be in LoadTotals before
 * computeResultant runs, and linearContactPressure then reads the moments it leaves there. The
 * element load changes meaning on the way: it holds applied loads until toNetElementPressure turns
 * it into net pressure, which flexibleContactPressure expects. Nodes, elements and girders count
 * from 1, so entry 0 of their tables is unused.
 */
#include "solver/loadvector/load_totals.h"

#include <cmath>

#include "platform/core/vb_error.h"

namespace loadvector {

double elementThickness(const SolverNet& net, const SlabProperties& slab, int e) {
    const int g = net.ElementGroup.at(e);
    if (g < 0 || g >= int(slab.GroupThickness.size()))
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "مجموعة عناصر خارج جدول المجموعات");
    return slab.GroupThickness[g];
}

double appliedLoad(const SolverNet& net, const ElementSections& s, const std::vector<double>& loadVector,
                   const std::vector<double>& elementLoad) {
    double pa = 0;
    // Only the force entry 3n-2 counts; the moments in the other two add no vertical load. The
    // load of a wholly covered element lives in elementLoad, not at its nodes, so both sums are
    // needed.
    for (int n = 1; n <= net.Nk; ++n) pa += loadVector[3 * n - 2];
    for (int e = 1; e <= net.NE; ++e) pa += elementLoad[e] * s.ElementArea[e];
    return pa;
}

namespace {
double girderLength(const SolverNet& net, const Girders& g, int j) {
    const int a = g.NodeStart[j], b = g.NodeEnd[j];
    return std::hypot(net.XGriD.at(b) - net.XGriD.at(a), net.YGriD.at(b) - net.YGriD.at(a));
}
}  // namespace

double selfWeight(const SolverNet& net, const ElementSections& s, const SlabProperties& slab,
                  const Girders* girders) {
    double pe = 0;
    for (int e = 1; e <= net.NE; ++e) pe += slab.UnitWeight * elementThickness(net, slab, e) * s.ElementArea[e];
    // A null pointer means no girders. QL is a load per length, so length times QL is the girder's
    // weight.
    if (girders)
        for (int j = 1; j <= girders->count(); ++j) pe += girderLength(net, *girders, j) * girders->QL[j];
    return pe;
}

std::vector<double> waterPressures(const SolverNet& net, const ElementSections& s, SlabProperties& slab,
                                   LoadTotals& totals) {
    std::vector<double> w(size_t(net.NE) + 1, 0.0);
    totals.Pw = 0;
    for (int e = 1; e <= net.NE; ++e) {
        // For type J the foundation depth follows each element's thickness: Tk = 1.5 and thickness
        // 0.5 give Tf = 2, and with groundwater at 1.2 a head of 0.8. slab.Tf and totals.WaterHead
        // keep the last element's values after the loop.
        if (slab.TypeOfFoundationDepth == "J") slab.Tf = slab.Tk + elementThickness(net, slab, e);
        totals.WaterHead = slab.Tf - slab.GroundwaterDepth;
        w[e] = totals.WaterHead < 0 ? 0.0 : kWaterUnitWeight * totals.WaterHead;
        totals.Pw += w[e] * s.ElementArea[e];
    }
    return w;
}

void computeResultant(const SolverNet& net, const ElementSections& s, const SlabProperties& slab,
                      const std::vector<double>& loadVector, const std::vector<double>& elementLoad,
                      const std::vector<double>& waterPressure, const Girders* girders, int symmetry,
                      bool withWater, LoadTotals& t) {
    t.P = withWater ? t.Pe + t.Pa - t.Pw : t.Pe + t.Pa;
    if (t.A == 0) throw plat::VbError(plat::kErrDivisionByZero, "مساحة البلاطة صفر");
    t.Qo = t.P / t.A;
    t.SumMx = t.SumMy = 0;
    for (int k = 1; k <= net.Nk; ++k) {
        const double dx = net.XGriD[k] - t.X0, dy = net.YGriD[k] - t.Y0;
        // A force of 10 at dy = 2 with a nodal moment of 5 adds 25.
        t.SumMx += dy * loadVector[3 * k - 2] + loadVector[3 * k];
        t.SumMy += dx * loadVector[3 * k - 2] + loadVector[3 * k - 1];
    }
    for (int e = 1; e <= net.NE; ++e) {
        const double dx = s.ElementXs[e] - t.X0, dy = s.ElementYs[e] - t.Y0;
        // Self weight is added here, so elementLoad must still be the applied load; after
        // toNetElementPressure the weight and water would count twice.
        double q = slab.UnitWeight * elementThickness(net, slab, e) + elementLoad[e];
        if (withWater) q -= waterPressure[e];
        t.SumMx += q * s.ElementArea[e] * dy;
        t.SumMy += q * s.ElementArea[e] * dx;
    }
    if (girders) {
        for (int j = 1; j <= girders->count(); ++j) {
            const int a = girders->NodeStart[j], b = girders->NodeEnd[j];
            const double w = girderLength(net, *girders, j) * girders->QL[j];
            t.SumMx += w * ((net.YGriD[a] + net.YGriD[b]) / 2 - t.Y0);
            t.SumMy += w * ((net.XGriD[a] + net.XGriD[b]) / 2 - t.X0);
        }
    }
    // The symmetry codes set the values that vanish to exact zero, whatever the sums gave. A zero
    // Ixy also clears the cross terms in linearContactPressure.
    if (symmetry == 2 || symmetry == 3 || symmetry == 4) t.Ixy = 0;
    if (symmetry == 2 || symmetry == 4) t.SumMx = 0;
    if (symmetry == 3 || symmetry == 4) t.SumMy = 0;
    t.V = 0;
    for (int e = 1; e <= net.NE; ++e) t.V += elementThickness(net, slab, e) * s.ElementArea[e];
}

std::vector<double> linearContactPressure(const SolverNet& net, const LoadTotals& t) {
    if (t.Ix == 0 || t.Iy == 0) throw plat::VbError(plat::kErrDivisionByZero, "عزم القصور الذاتي لمسقط البلاطة صفر");
    const double D = 1 - t.Ixy * t.Ixy / (t.Ix * t.Iy);
    if (D == 0) throw plat::VbError(plat::kErrDivisionByZero, "عزم القصور الذاتي لمسقط البلاطة صفر");
    // With Ixy = 0, D is 1 and the slopes shrink to SumMy / Iy and SumMx / Ix. Qo = 50, SumMy =
    // 200, Iy = 100 and SumMx = 0 give 56 at a node 3 beyond X0.
    const double slopeX = (t.SumMy - t.Ixy / t.Ix * t.SumMx) / (t.Iy * D);
    const double slopeY = (t.SumMx - t.Ixy / t.Iy * t.SumMy) / (t.Ix * D);
    std::vector<double> q(size_t(net.Nk) + 1, 0.0);
    for (int k = 1; k <= net.Nk; ++k)
        q[k] = (net.XGriD[k] - t.X0) * slopeX + t.Qo + (net.YGriD[k] - t.Y0) * slopeY;
    return q;
}

void toNetElementPressure(const SolverNet& net, const SlabProperties& slab, std::vector<double>& elementLoad,
                          const std::vector<double>& waterPressure, bool withWater) {
    for (int e = 1; e <= net.NE; ++e) {
        // Works in place, so a second call would add the weight and take off the water again.
        elementLoad[e] += slab.UnitWeight * elementThickness(net, slab, e);
        if (withWater) elementLoad[e] -= waterPressure[e];
    }
}

std::vector<double> flexibleContactPressure(const SolverNet& net, const ElementSections& s,
                                            const std::vector<double>& loadVector,
                                            const std::vector<double>& netElementLoad,
                                            const std::vector<double>& nodalArea, const Girders* girders) {
    std::vector<double> q(size_t(net.Nk) + 1, 0.0);
    for (int k = 1; k <= net.Nk; ++k) q[k] = loadVector[3 * k - 2];
    if (girders) {
        for (int j = 1; j <= girders->count(); ++j) {
            const double half = girderLength(net, *girders, j) * girders->QL[j] / 2;
            q[girders->NodeStart[j]] += half;
            q[girders->NodeEnd[j]] += half;
        }
    }
    for (int e = 1; e <= net.NE; ++e) {
        // The corner shares move the element's whole load to its nodes, so that in the end each
        // pressure is nodal force over nodal area.
        const std::array<double, 4> share = cornerShares(net, e, netElementLoad[e] * s.ElementArea[e]);
        for (int j = 1; j <= net.I_ElementType[e]; ++j) q[net.I_Corner[e][j]] += share[size_t(j - 1)];
    }
    for (int k = 1; k <= net.Nk; ++k) {
        if (nodalArea[k] == 0) {
            // A node of no element carries nothing; a load on it has no area to act on.
            if (q[k] != 0) throw plat::VbError(plat::kErrDivisionByZero, "حمل على عقدة مساحتها صفر");
            continue;
        }
        q[k] /= nodalArea[k];
    }
    return q;
}

}  // namespace loadvector
