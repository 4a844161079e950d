/*
 * Gives the influence of one loaded triangle or point load on one point of the soil. SoilKernel
 * chooses by the cursor's KernelComponent between layer coefficients, displacements and stresses,
 * and the pile formula; AreaShape then tells a triangle (1) from a point load (2). A triangle is
 * read from the cursor's legs and corners, which the caller must set before each call, while a
 * point load comes through the coordinate arguments. Components with a direction are turned from
 * global into slab axes on the way. Where no closed form is used, the point-load value is
 * integrated numerically over a triangle or a whole polygon.
 */
#include "solver/soilkernel/soil_kernel.h"

#include <algorithm>
#include <cmath>

#include "analysis/fem/math_class.h"
#include "analysis/soil/checked_math.h"
#include "analysis/soil/piles_class.h"
#include "analysis/soil/soil_class.h"

namespace BasFlexibilityMatrix {

namespace {

const double kPi = 4.0 * std::atan(1.0);

// One const object for all calls, created at the first use; the language makes that creation run
// once even when several threads arrive together.
const vorna::soil::Soil_Class& soilObject() {
    static const vorna::soil::Soil_Class soil;
    return soil;
}

// For these kinds SoilKernel divides the components 1 and 4 by the layer thickness.
bool compressionIndexKind(int kind) { return kind == 3 || kind == 6; }

// Layer coefficient of the current sub-area or point load.
double layerCoefficient(const KernelCursor& c, int kind, double ZG, double Ho, double x1, double y1, double x2,
                        double y2, double Anue) {
    const vorna::soil::Soil_Class& soil = soilObject();
    switch (kind) {
    case 1:
    case 2:
    case 3:
    case 6:
        // Terms is set while fanSum runs through its triangles and holds the depth values of the
        // current one; elsewhere it has to be null.
        if (c.AreaShape == 1) return soil.Co_q_LM(c.FT, c.Dt, c.ET, ZG, Ho, c.AreaNode, Anue, c.Terms);
        if (c.AreaShape == 2) return soil.Co_P_LM(x1, x2, y1, y2, ZG, Ho, Anue);
        return 0.0;
    // These kinds pass on neither ZG nor Ho, so their coefficient does not depend on the layer.
    case 4:
    case 5:
        if (c.AreaShape == 1) return soil.Co_q_HS(c.FT, c.Dt, c.ET, c.AreaNode, Anue);
        if (c.AreaShape == 2) return soil.Co_P_HS(x1, x2, y1, y2, Anue);
        return 0.0;
    default: return 0.0;
    }
}

// Displacement or stress at depth ZG. For a triangle with a direction the cursor's corners are
// turned in place, so they must be loaded again before the next call; a second turn would displace
// them.
double directional(const SoilKernelState& s, KernelCursor& c, double ZG, double x1, double y1, double x2, double y2,
                   double Anue) {
    const vorna::soil::Soil_Class& soil = soilObject();
    const int k = c.KernelComponent;
    // The components 4 and 7 are vertical and do not change when the horizontal axes are turned,
    // so their coordinates stay as they are.
    const bool turn = k == 2 || k == 3 || k == 5 || k == 6 || k == 8 || k == 9 || k == 10;
    if (c.AreaShape == 2) {
        if (turn) {
            ToSlabCoordinates(s, x1, y1);
            ToSlabCoordinates(s, x2, y2);
        }
        switch (k) {
        case 2: return soil.Ux_P_ST(x1, x2, y1, y2, ZG, Anue);
        case 3: return soil.Vy_P_ST(x1, x2, y1, y2, ZG, Anue);
        case 4: return soil.Wz_P_ST(x1, x2, y1, y2, ZG, Anue);
        case 5: return soil.Sx_P_ST(x1, x2, y1, y2, ZG, Anue);
        case 6: return soil.Sy_P_ST(x1, x2, y1, y2, ZG, Anue);
        case 7: return soil.Sz_P_ST(x1, x2, y1, y2, ZG);
        case 8: return soil.Txy_P_ST(x1, x2, y1, y2, ZG, Anue);
        case 9: return soil.Txz_P_ST(x1, x2, y1, y2, ZG);
        case 10: return soil.Tyz_P_ST(x1, x2, y1, y2, ZG);
        default: return 0.0;
        }
    }
    if (c.AreaShape != 1) return 0.0;
    if (turn) {
        ToSlabCoordinates(s, c.XI, c.Yi);
        ToSlabCoordinates(s, c.Xj, c.Yj);
        ToSlabCoordinates(s, c.XK, c.YK);
    }
    // The integral is for a unit load on every unit of area; dividing by the nodal area turns it
    // into a total load of one.
    auto integrated = [&] {
        return vorna::soil::checkedDiv(IntegrateTriangleKernel(c, c.XI, c.Yi, c.Xj, c.Yj, c.XK, c.YK, ZG, Anue),
                                       c.AreaNode, "هبوط التربة");
    };
    switch (k) {
    case 2:
    case 3: {
        // The closed form serves at the surface, the integral at other depths. IntegratedComponent
        // repeats this choice, so the two must be changed together.
        if (ZG != 0.0) return integrated();
        // Both values are needed even though one is returned, because turning the triangle's frame
        // into the slab's mixes them.
        double u = soil.Ux_q_Tr(c.FT, c.Dt, c.ET, c.AreaNode, Anue);
        double v = soil.Uy_q_Tr(c.FT, c.Dt, c.ET, c.AreaNode, Anue);
        RotateToSlabSystem(s, c, u, v);
        return k == 2 ? u : v;
    }
    case 4: return soil.Wz_q_ST(c.FT, c.Dt, c.ET, ZG, c.AreaNode, Anue);
    case 7: return soil.Sz_q_ST(c.FT, c.Dt, c.ET, ZG, c.AreaNode);
    case 5:
    case 6:
    case 8: return integrated();
    case 9:
    case 10: {
        double a = soil.Txz_q_ST(c.FT, c.Dt, c.ET, ZG, c.AreaNode);
        double b = soil.Tyz_q_ST(c.FT, c.Dt, c.ET, ZG, c.AreaNode);
        RotateToSlabSystem(s, c, a, b);
        return k == 9 ? a : b;
    }
    default: return 0.0;
    }
}

// Mean of the pile coefficient over the layer, taken at the middle of equal steps and with its
// sign reversed.
double pileKernel(const KernelCursor& c, double ZG, double& Ho, double Anue) {
    static const vorna::soil::Piles_class piles;
    // The caller's thickness is raised too, as Ho is a reference. It also keeps the number of
    // steps at 1 or more.
    if (Ho < 0.25) Ho = 0.25;
    // Ho = 1.1 gives 4.4, so 4 steps of 0.275; Ho = 0.625 gives 2.5, which goes to 2 steps of
    // 0.3125.
    const double n = std::nearbyint(Ho / 0.25);  // halves to even
    const double step = Ho / n;
    const double dx = c.XPoint - c.XArea, dy = c.YPoint - c.YArea;
    const double r = std::sqrt(dx * dx + dy * dy);
    // The horizontal distance is measured in lengths of the loaded pile, the depth further down in
    // lengths of the pile at the evaluation point.
    const double NP = vorna::soil::checkedDiv(r, c.AreaPileLength, "هبوط التربة");
    double z = ZG + step / 2;
    double sum = 0;
    for (int i = 0; i < static_cast<int>(n); ++i) {
        const double MP = vorna::soil::checkedDiv(z + c.AreaPileLength, c.PointPileLength, "هبوط التربة");
        sum += piles.Kz(Anue, NP, MP, c.StressCoefficientCase);
        z += step;
    }
    // step / Ho is 1 / n, so this is the average and not a sum that grows with the thickness.
    return -sum * step / Ho;
}

}  // namespace

// The thickness is passed by reference because the pile component may raise it, so callers who
// need their value again hand over a copy. An unknown component gives 0.
double SoilKernel(const SoilKernelState& s, KernelCursor& c, int kind, double ZG, double& Ho, double x1, double y1,
                  double x2, double y2, double Anue) {
    auto perThickness = [&] {
        return vorna::soil::checkedDiv(layerCoefficient(c, kind, ZG, Ho, x1, y1, x2, y2, Anue), Ho, "هبوط التربة");
    };
    switch (c.KernelComponent) {
    case 1:
        return compressionIndexKind(kind) ? perThickness() : layerCoefficient(c, kind, ZG, Ho, x1, y1, x2, y2, Anue);
    case 4: return compressionIndexKind(kind) ? perThickness() : directional(s, c, ZG, x1, y1, x2, y2, Anue);
    // Divided by the thickness for every kind, unlike the components 1 and 4.
    case 13: return perThickness();
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10: return directional(s, c, ZG, x1, y1, x2, y2, Anue);
    case 12: return pileKernel(c, ZG, Ho, Anue);
    default: return 0.0;
    }
}

double IntegrateTriangleKernel(const KernelCursor& c, double XI, double Yi, double Xj, double Yj, double XK,
                               double YK, double ZG, double Anue) {
    vorna::Math_Class math;
    // The apex is entered twice, which makes the triangle a quadrilateral with one side of no
    // length. The Jacobian tends to 0 there and so damps the steep rise of the point-load value at
    // the apex, which is the evaluation point.
    vorna::Vector x{XI, XI, XK, Xj};
    vorna::Vector y{Yi, Yi, YK, Yj};
    vorna::Matrix coord, samp, der, jac;
    vorna::Vector fun;
    math.NodalCoordinatesOverQuadRegion(x, y, coord);
    math.GauseLegendreQuadrature(samp, 4);
    double sum = 0;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            math.Bilinear(der, fun, samp, i, j);
            jac.redim(2, 2);
            math.ProductTwoUnequalMatrices(2, 4, 2, der, coord, jac);
            // The fan gives the triangle its sign: the integral is taken over
            // the area whatever the orientation of the corners.
            const double det = std::fabs(jac(1, 1) * jac(2, 2) - jac(1, 2) * jac(2, 1));
            double px = 0, py = 0;
            for (int k = 1; k <= 4; ++k) {
                px += coord(k, 1) * fun(k);
                py += coord(k, 2) * fun(k);
            }
            const double f = soilObject().Fxy(XI, Yi, px, py, ZG, Anue, c.KernelComponent);
            // Sum of 4 x 4 points, each weighted by both directions and the Jacobian. The division
            // by the nodal area is left to the caller.
            sum += det * samp(i, 2) * samp(j, 2) * f;
        }
    return sum;
}

// Tells fanSum which values come from numerical integration, where triangles of opposite sign
// would not cancel exactly. Must agree with the cases in directional that call the integral.
bool IntegratedComponent(const KernelCursor& c, double ZG) {
    if (c.AreaShape != 1) return false;
    const int k = c.KernelComponent;
    return k == 5 || k == 6 || k == 8 || ((k == 2 || k == 3) && ZG != 0.0);
}

namespace {

// Integral over the triangle a-b-d of the point-load value at (xp, yp):
// 4 x 4 Gauss-Legendre on the triangle collapsed at a, split into four where
// the triangle is large against its distance from the point (depth included).
double triangleIntegral(const vorna::soil::Soil_Class& soil, int component, double ax, double ay, double bx,
                        double by, double dx, double dy, double xp, double yp, double ZG, double Anue, int level) {
    const double l1 = std::hypot(bx - ax, by - ay), l2 = std::hypot(dx - bx, dy - by), l3 = std::hypot(ax - dx, ay - dy);
    const double h = std::max({l1, l2, l3});
    const double gx = (ax + bx + dx) / 3 - xp, gy = (ay + by + dy) / 3 - yp;
    const double z = ZG == 0.0 ? 0.1 : ZG;  // as the point-load values take it
    const double dist = std::sqrt(gx * gx + gy * gy + z * z);
    // Splitting at the side midpoints halves the sides. With h = 1 and a distance of 1.5 the limit
    // is 0.75, so it splits once and parts of 0.5 at about that distance pass. Four levels bound
    // the work to 256 triangles.
    if (level < 4 && h > 0.5 * dist) {
        const double abx = (ax + bx) / 2, aby = (ay + by) / 2, bdx = (bx + dx) / 2, bdy = (by + dy) / 2;
        const double dax = (dx + ax) / 2, day = (dy + ay) / 2;
        return triangleIntegral(soil, component, ax, ay, abx, aby, dax, day, xp, yp, ZG, Anue, level + 1) +
               triangleIntegral(soil, component, abx, aby, bx, by, bdx, bdy, xp, yp, ZG, Anue, level + 1) +
               triangleIntegral(soil, component, dax, day, bdx, bdy, dx, dy, xp, yp, ZG, Anue, level + 1) +
               triangleIntegral(soil, component, abx, aby, bdx, bdy, dax, day, xp, yp, ZG, Anue, level + 1);
    }
    // Points and weights belong together by index, and the weights add up to 2, the length of the
    // interval from -1 to 1.
    static const double g[4] = {-0.8611363115940526, -0.3399810435848563, 0.3399810435848563, 0.8611363115940526};
    static const double w[4] = {0.3478548451374538, 0.6521451548625461, 0.6521451548625461, 0.3478548451374538};
    const double area2 = std::fabs((bx - ax) * (dy - ay) - (dx - ax) * (by - ay));
    double sum = 0;
    for (int i = 0; i < 4; ++i) {
        const double u = (1 + g[i]) / 2;  // from a towards the side b-d
        for (int j = 0; j < 4; ++j) {
            const double v = (1 + g[j]) / 2;
            const double px = ax + u * ((bx - ax) + v * (dx - bx));
            const double py = ay + u * ((by - ay) + v * (dy - by));
            // The factor u is the width of the collapsed triangle at this distance from a, which
            // is 0 at a itself.
            sum += w[i] * w[j] * u * soil.Fxy(xp, yp, px, py, ZG, Anue, component);
        }
    }
    // The 4 comes from halving the interval in both directions. For a function of 1 the sum is 2,
    // so area2 = 6 gives 3, the area of the triangle.
    return sum * area2 / 4;
}

}  // namespace

// Integrates over the polygon with a fan about the mean of its corners instead of the evaluation
// point, so a point outside brings no large triangles of opposite sign. Fewer than three corners
// give 0.
double IntegratePolygonKernel(const SoilKernelState& s, const KernelCursor& c, const std::vector<double>& X,
                              const std::vector<double>& Y, double xp, double yp, double ZG, double Anue) {
    const size_t n = X.size();
    if (n < 3) return 0.0;
    // Copies, because the caller's polygon is stored geometry in global coordinates.
    std::vector<double> x(X), y(Y);
    for (size_t k = 0; k < n; ++k) ToSlabCoordinates(s, x[k], y[k]);
    // The point is turned like the corners; the kernel depends on their relative position.
    ToSlabCoordinates(s, xp, yp);
    double xm = 0, ym = 0;
    for (size_t k = 0; k < n; ++k) {
        xm += x[k];
        ym += y[k];
    }
    xm /= static_cast<double>(n);
    ym /= static_cast<double>(n);
    const vorna::soil::Soil_Class& soil = soilObject();
    double sum = 0;
    for (size_t k = 0; k < n; ++k) {
        const size_t k2 = k + 1 == n ? 0 : k + 1;
        const double cross = (x[k] - xm) * (y[k2] - ym) - (x[k2] - xm) * (y[k] - ym);
        if (cross == 0) continue;
        // The sign lets triangles outside a re-entrant polygon cancel again; with
        // counter-clockwise corners the others count positive.
        const double sigma = cross > 0 ? 1.0 : -1.0;
        sum += sigma * triangleIntegral(soil, c.KernelComponent, xm, ym, x[k], y[k], x[k2], y[k2], xp, yp, ZG, Anue, 0);
    }
    return vorna::soil::checkedDiv(sum, c.AreaNode, "هبوط التربة");
}

// Turns a pair given along the triangle's height (a) and base (b) into the slab's x and y, in
// place. For the apex (0,0), j = (2,-1), k = (2,1) the base points along y and the height along x,
// so a = -3 and b = -1 with ET > Dt become 3 and 1.
void RotateToSlabSystem(const SoilKernelState& /*s*/, const KernelCursor& c, double& a, double& b) {
    // The triangle's frame from its corners (already in the slab's axes): x
    // from the apex towards the base, square to it, y along the base from j to k.
    double ey_x = c.XK - c.Xj, ey_y = c.YK - c.Yj;
    const double base = std::sqrt(ey_x * ey_x + ey_y * ey_y);
    // A base without length has no direction, so both values become 0 instead of a division by
    // zero.
    if (!(base > 0)) {
        a = b = 0;
        return;
    }
    ey_x /= base;
    ey_y /= base;
    double ex_x = ey_y, ex_y = -ey_x;
    // Of the two perpendiculars to the base, the one leading from the apex to the base is kept,
    // whichever way the corners run.
    if (ex_x * (c.Xj - c.XI) + ex_y * (c.Yj - c.Yi) < 0) {
        ex_x = -ex_x;
        ex_y = -ex_y;
    }
    // The members give magnitudes (<= 0). Along the height the value points
    // towards the base; along the base towards the longer leg (k when ET > Dt).
    const double along = -a;
    // With equal legs the triangle is symmetric about its height and the part along the base
    // vanishes.
    const double J = std::fabs(c.ET) > std::fabs(c.Dt) ? 1.0 : (std::fabs(c.ET) < std::fabs(c.Dt) ? -1.0 : 0.0);
    const double across = -J * b;
    a = along * ex_x + across * ey_x;
    b = along * ex_y + across * ey_y;
}

// Turns by Beta (degrees) first and then subtracts Xo and yo, which are therefore offsets along
// the slab's axes. With Beta = 90 and no offset, (0,5) becomes (5,0).
void ToSlabCoordinates(const SoilKernelState& s, double& x, double& y) {
    const double beta = kPi * s.Beta / 180.0;
    // Both new values need the old x and y, so neither is overwritten before the other is formed.
    const double xn = x * std::cos(beta) + y * std::sin(beta) - s.Xo;
    const double yn = -x * std::sin(beta) + y * std::cos(beta) - s.yo;
    x = xn;
    y = yn;
}

// Uses the shared state as the cursor too, so the legs, corners and AreaShape must have been set
// there beforehand.
double SoilKernel(int kind, double ZG, double& Ho, double x1, double y1, double x2, double y2, double Anue) {
    SoilKernelState& s = soilKernelState();
    return SoilKernel(s, s, kind, ZG, Ho, x1, y1, x2, y2, Anue);
}

}  // namespace BasFlexibilityMatrix
