/*
 * Checks one column against punching. checkColumn cuts the critical area out of the slab net,
 * measures the part of its perimeter that still lies in concrete and classifies the column by it.
 * It then reduces the column force by the net pressure inside the area and compares action and
 * resistance under the design code in use. The small code tables and the tension steel feed that
 * comparison. Geometry failures end the check early with a problem text, so the later formulas can
 * divide by area, depth and perimeter.
 */
#include "solver/design/punching_check.h"

#include <algorithm>
#include <cmath>

namespace BasSlabRft {
namespace {

double length(const std::vector<Edge>& edges) {
    double u = 0;
    for (const Edge& e : edges) u += std::hypot(e.x2 - e.x1, e.y2 - e.y1);
    return u;
}

// The steel that resists punching [cm2/m]: the lower of its value at the
// column centre and its mean along the critical perimeter (the edges' midpoints
// weighted by their lengths). Over a support the centre value is a peak the
// section at the perimeter does not have.
double tensionSteel(const SlabNet& net, const std::vector<double>& nodes, const Column& col,
                    const std::vector<Edge>& perimeter) {
    const double centre = InterpolateNodalValue(net, nodes, col.X, col.Y);
    double sum = 0, u = 0;
    for (const Edge& e : perimeter) {
        const double l = std::hypot(e.x2 - e.x1, e.y2 - e.y1);
        sum += l * InterpolateNodalValue(net, nodes, (e.x1 + e.x2) / 2, (e.y1 + e.y2) / 2);
        u += l;
    }
    // With no perimeter left there is nothing to average, so the centre value stands alone instead
    // of a division by zero.
    return u > 0 ? std::min(centre, sum / u) : centre;
}

// Ratio of the resistance to an action; a column without force cannot punch.
double ratioOf(double resistance, double action) { return action > 0 ? resistance / action : 99999.0; }

}  // namespace

ColumnPosition columnPosition(bool complete, double u, double ucrit) {
    if (complete) return ColumnPosition::Inner;
    // With ucrit 8 m, a remaining 4.003 m is still a corner (limit 4.004), while 6 m gives an edge
    // column.
    if (u <= ucrit / 2 * 1.001) return ColumnPosition::Corner;
    return ColumnPosition::Edge;
}

double tauRdEC2(double fck) {
    // Below C 16/20 the code's 0.18 MN/m2.
    const double limits[] = {12, 16, 20, 25, 30, 35, 40, 45};
    const double values[] = {0.18, 0.22, 0.24, 0.26, 0.28, 0.30, 0.31, 0.32};
    // The first limit not below fck decides, so values between classes round up: 28 takes the
    // entry for 30, which is 0.28.
    for (int i = 0; i < 8; ++i)
        if (fck <= limits[i]) return values[i];
    return 0.33;
}

double tau011DIN(double betaR) {
    // Each strength falls into the first band whose upper limit it does not exceed, limit
    // included: 23 gives 0.60, 23.1 gives 0.70.
    if (betaR <= 10.5) return 0.35;
    if (betaR <= 17.5) return 0.50;
    if (betaR <= 23) return 0.60;
    if (betaR <= 27) return 0.70;
    return 0.80;
}

double alphaSDIN(double betaS) { return betaS <= 220 ? 1.0 : betaS <= 420 ? 1.3 : 1.4; }

double qcpECP(double fc) { return fc <= 7 ? 0.7 : fc <= 9 ? 0.8 : fc <= 10 ? 0.9 : 1.0; }

PunchingResult checkColumn(const PunchingSlab& slab, const SectionDesign& design, const Column& col,
                           const std::vector<double>& asxNodes, const std::vector<double>& asyNodes) {
    const SlabNet& net = *slab.net;
    const std::string& code = design.code();
    const kalfiles::DesignCodeParameters& p = design.parameters();
    PunchingResult r;
    const bool fromBelow = col.Kind == -1;
    // The tension face is the top one over a reaction from below, so its covers set the effective
    // depth.
    const double cx = fromBelow ? slab.d1x : slab.d2x, cy = fromBelow ? slab.d1y : slab.d2y;
    CriticalArea area = BuildCriticalArea(net, code, cx, cy, col.X, col.Y, col.A, col.B, false, col.Circular);
    r.D = area.D;
    bool complete = true;
    r.perimeterEdges = FindPerimeterEdges(area.sub, *slab.slabEdges, complete);
    r.u = length(r.perimeterEdges);
    const double ucrit = area.perimeterLength();
    // The position is settled here, on the critical perimeter, before DIN 1045 replaces the area
    // by its larger load area.
    r.position = columnPosition(complete, r.u, ucrit);
    if (code == "DIN 1045") {
        // Only the load area changes: r.D, r.u and r.position keep the values of the critical
        // perimeter, while r.sub, r.A and the net pressure come from this second area.
        area = BuildCriticalArea(net, code, cx, cy, col.X, col.Y, col.A, col.B, true, col.Circular);
        bool loadComplete = true;
        r.loadEdges = FindPerimeterEdges(area.sub, *slab.slabEdges, loadComplete);
    }
    r.sub = area.sub;

    // Surface load, area and soil resultant inside the (load) area.
    double Q = 0, R = 0;
    std::vector<double> share(static_cast<size_t>(r.sub.nodeCount()) + 1, 0.0);
    for (int32_t s = 1; s <= r.sub.elementCount(); ++s) {
        std::vector<Point> corners;
        const auto& nodes = r.sub.SubElementNode[static_cast<size_t>(s)];
        for (int32_t n : nodes) corners.push_back({r.sub.SubX[static_cast<size_t>(n)], r.sub.SubY[static_cast<size_t>(n)]});
        const double As = std::fabs(polygonArea(corners));
        r.A += As;
        Q += As * slab.elementLoad->at(static_cast<size_t>(r.sub.ParentElement[static_cast<size_t>(s)]));
        // Each piece splits its area evenly over its nodes, so the shares add up to r.A and can
        // weight the nodal soil pressure.
        for (int32_t n : nodes) share[static_cast<size_t>(n)] += As / static_cast<double>(nodes.size());
    }
    if (slab.contactPressure)
        for (int32_t i = 1; i <= r.sub.nodeCount(); ++i)
            R += share[static_cast<size_t>(i)] *
                 InterpolateNodalValue(net, *slab.contactPressure, r.sub.SubX[static_cast<size_t>(i)],
                                       r.sub.SubY[static_cast<size_t>(i)]);

    // The order matters: a centre off the net or a depth of zero also leaves the sub-net empty, so
    // the cause is tested before its consequence.
    if (!area.inNet) r.problem = "مركزه لا يقع على أي عنصر من البلاطة";
    else if (r.D <= 0) r.problem = "العمق الفعال عنده ليس أكبر من صفر";
    else if (r.A <= 0) r.problem = "لا يقع أي جزء من البلاطة داخل محيطه الحرج";
    else if (r.u <= 0) r.problem = "محيطه الحرج كله على حدود البلاطة";
    if (!r.problem.empty()) return r;
    r.checked = true;

    // For a reaction from below (Kind -1) of 500 kN with Q = 10 kN and no soil, q times A is 10 kN
    // and V is 0.49 MN. Kind +1 turns the sign, so soil pressure relieves a load.
    r.q = (R - Q) * col.Kind / r.A;
    r.V = (col.P - r.q * r.A) / 1000;
    const double V = std::fabs(r.V), D = r.D, u = r.u;
    const double lo = std::min(col.A, col.B), hi = std::max(col.A, col.B);
    const double shortToLong = col.Circular || hi <= 0 ? 0.0 : lo / hi;

    // From cm2/m to m2/m: 20 cm2/m becomes 0.002.
    const double asx = tensionSteel(net, asxNodes, col, r.perimeterEdges) / 10000;
    const double asy = tensionSteel(net, asyNodes, col, r.perimeterEdges) / 10000;

    if (code == "ACI") {
        const double Vu = V * p.GammaACI;
        // A circular column or pile has the aspect ratio 1.
        const double betaC = col.Circular || lo <= 0 ? 1.0 : hi / lo;
        const double alphaS = r.position == ColumnPosition::Inner ? 40 : r.position == ColumnPosition::Edge ? 30 : 20;
        const double sq = std::sqrt(design.fck());
        const double vc = std::min({(4 / betaC + 2) * 0.083 * sq, 0.33 * sq, 0.083 * (alphaS * D / u + 2) * sq});
        const double phi = std::min<double>(p.Phi, 0.75);
        // A resisting force in MN here. The governing value is the resisting stress for DIN 1045
        // and the action for the ECP and EC 2 branches, so it compares between columns of one code
        // only.
        r.governing = phi * vc * u * D;
        r.ratio = ratioOf(r.governing, Vu);
    } else if (code == "ECP (Limit)") {
        const double qu = V * p.GammaECP / (u * D);
        const double alpha = r.position == ColumnPosition::Inner ? 4 : r.position == ColumnPosition::Edge ? 3 : 2;
        const double sq = std::sqrt(design.fcd());
        const double qcup = std::min({(shortToLong + 0.5) * 0.316 * sq, 0.316 * sq, 0.8 * (alpha * D / u + 0.2) * sq, 1.7});
        r.governing = qu;
        r.ratio = ratioOf(qcup, qu);
    } else if (code == "ECP (Working)") {
        const double q = V / (u * D);
        const double qcp = qcpECP(design.fck());
        r.governing = q;
        r.ratio = ratioOf(std::min((shortToLong + 0.5) * qcp, qcp), q);
    } else if (code == "EC 2") {
        double beta = 1.15;
        // An edge column that keeps more than three quarters of its perimeter stays at 1.15: with
        // ucrit 4 m, u = 3 m gives 1.4 but u = 3.5 m gives 1.15.
        if (r.position == ColumnPosition::Corner) beta = 1.5;
        else if (r.position == ColumnPosition::Edge && u <= ucrit * 0.75 * 1.001) beta = 1.4;
        const double vSd = V * p.GammaEC2 * beta / u;
        // Undoes the mean cover taken off in BuildCriticalArea to get the slab thickness back. D =
        // 0.45 m with covers 4 and 6 cm gives h = 0.50, dx = 0.46 and dy = 0.44.
        const double h = D + (cx + cy) / 200;
        const double dx = h - cx / 100, dy = h - cy / 100;
        // rho is in percent, the geometric mean of both directions; the resistance below divides
        // by 100 again.
        double rho = std::sqrt((asx / dx * 100) * (asy / dy * 100));
        if (rho < 0.5 && h < 0.5) rho = 0.5;
        rho = std::min(rho, 1.5);
        const double k = std::max(1.6 - D, 1.0);
        // Multiplied by D because vSd is a force per metre of perimeter, not a stress.
        const double vRd1 = tauRdEC2(design.fck()) * k * (1.2 + 40 * rho / 100) * D;
        r.governing = vSd;
        r.ratio = ratioOf(vRd1, vSd);
    } else if (code == "DIN 1045") {
        const double tauR = V / (u * D);
        // Mean steel ratio of both directions in percent, capped at 1.5.
        const double mug = std::min((asx + asy) / (2 * D) * 100, 1.5);
        const double tau1 = alphaSDIN(design.fyk()) * 1.3 * std::sqrt(mug) * tau011DIN(design.fck());
        r.governing = tau1;
        r.ratio = ratioOf(tau1, tauR);
    }
    return r;
}

}  // namespace BasSlabRft
