#include "analysis/soil/soil_class.h"

#include <cmath>
#include <string>

#include "analysis/soil/checked_math.h"

namespace vorna::soil {

namespace {

double sgn(double v) { return v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0); }

// The checks inline, their failures out of line.
[[noreturn, gnu::cold, gnu::noinline]] void depthFailed(double z, const char* name, const char* where) {
    requireFinite(z, name, where);
    throw plat::VbError(plat::kErrInvalidCall, "في حساب " + std::string(where) + ": القيمة " + name + " يجب ألا تكون سالبة");
}

inline void requireDepth(double z, const char* name, const char* where) {
    if (!(z >= 0.0) || !std::isfinite(z)) [[unlikely]]
        depthFailed(z, name, where);
}

[[noreturn, gnu::cold, gnu::noinline]] void poissonFailed(double nu, const char* where) {
    requireFinite(nu, "نسبة بواسون", where);
    throw plat::VbError(plat::kErrInvalidCall, "في حساب " + std::string(where) + ": نسبة بواسون خارج المدى (-1, 0.5]");
}

inline void requirePoisson(double nu, const char* where) {
    if (!(nu > -1.0 && nu <= 0.5)) [[unlikely]]
        poissonFailed(nu, where);
}

void requirePoints(double x1, double x2, double y1, double y2, const char* where) {
    requireFinite(x1, "x1", where);
    requireFinite(x2, "x2", where);
    requireFinite(y1, "y1", where);
    requireFinite(y2, "y2", where);
}

void requireTriangle(double FT, double Dt, double ET, double AreaNode, const char* where) {
    requireFinite(FT, "FT", where);
    requireFinite(Dt, "Dt", where);
    requireFinite(ET, "ET", where);
    requireFinite(AreaNode, "AreaNode", where);
}

// Whether a right-triangle part with leg D contributes.
bool partCounts(double FT, double D) { return FT != 0.0 && D != 0.0; }

}  // namespace

// ---- point load ----------------------------------------------------------

double Soil_Class::radialDisplacement(double dx, double dy, double z, double nu, const char* where) const {
    const double r = std::sqrt(dx * dx + dy * dy);
    const double R = std::sqrt(r * r + z * z);
    const double bracket = checkedDiv(r * z, R * R, where) - (1.0 - 2.0 * nu) * checkedDiv(r, z + R, where);
    return checkedDiv((1.0 + nu) * bracket, 2.0 * Pi * R, where);
}

double Soil_Class::Ux_P_ST(double x1, double x2, double y1, double y2, double ZG, double Anue) const {
    const char* where = "Ux_P_ST";
    requirePoints(x1, x2, y1, y2, where);
    requireDepth(ZG, "ZG", where);
    requirePoisson(Anue, where);
    if (x1 == x2) return 0.0;
    const double dx = x1 - x2, dy = y1 - y2;
    const double ur = radialDisplacement(dx, dy, ZG, Anue, where);
    return checkedResult(ur * checkedDiv(dx, std::sqrt(dx * dx + dy * dy), where), where);
}

double Soil_Class::Vy_P_ST(double x1, double x2, double y1, double y2, double ZG, double Anue) const {
    const char* where = "Vy_P_ST";
    requirePoints(x1, x2, y1, y2, where);
    requireDepth(ZG, "ZG", where);
    requirePoisson(Anue, where);
    if (y1 == y2) return 0.0;
    const double dx = x1 - x2, dy = y1 - y2;
    const double ur = radialDisplacement(dx, dy, ZG, Anue, where);
    return checkedResult(ur * checkedDiv(dy, std::sqrt(dx * dx + dy * dy), where), where);
}

double Soil_Class::Wz_P_ST(double x1, double x2, double y1, double y2, double ZG, double Anue) const {
    const char* where = "Wz_P_ST";
    requirePoints(x1, x2, y1, y2, where);
    requireDepth(ZG, "ZG", where);
    requirePoisson(Anue, where);
    const double dx = x1 - x2, dy = y1 - y2, z = ZG;
    const double R = std::sqrt(dx * dx + dy * dy + z * z);
    const double bracket = checkedDiv(z * z, R * R * R, where) + checkedDiv(2.0 * (1.0 - Anue), R, where);
    return checkedResult((1.0 + Anue) / (2.0 * Pi) * bracket, where);
}

double Soil_Class::Sz_P_ST(double x1, double x2, double y1, double y2, double ZG) const {
    const char* where = "Sz_P_ST";
    requirePoints(x1, x2, y1, y2, where);
    requireDepth(ZG, "ZG", where);
    const double dx = x1 - x2, dy = y1 - y2, z = ZG;
    const double R = std::sqrt(dx * dx + dy * dy + z * z);
    return checkedDiv(3.0 * z * z * z, 2.0 * Pi * std::pow(R, 5), where);
}

// d is the offset along the stress direction (dx for sx, dy for sy).
double Soil_Class::normalStress(double d, double dx, double dy, double z, double nu, const char* where) const {
    const double R = std::sqrt(dx * dx + dy * dy + z * z);
    const double R3 = R * R * R;
    const double R5 = R3 * R * R;
    const double Rz = R + z;
    const double inner = checkedDiv(1.0, R * Rz, where) - checkedDiv(d * d * (2.0 * R + z), R3 * Rz * Rz, where) -
                         checkedDiv(z, R3, where);
    const double value = checkedDiv(d * d * z, R5, where) + (1.0 - 2.0 * nu) / 3.0 * inner;
    return checkedResult(3.0 / (2.0 * Pi) * value, where);
}

double Soil_Class::Sx_P_ST(double x1, double x2, double y1, double y2, double ZG, double Anue) const {
    const char* where = "Sx_P_ST";
    requirePoints(x1, x2, y1, y2, where);
    requireDepth(ZG, "ZG", where);
    requirePoisson(Anue, where);
    const double dx = x1 - x2, dy = y1 - y2;
    return normalStress(dx, dx, dy, ZG, Anue, where);
}

double Soil_Class::Sy_P_ST(double x1, double x2, double y1, double y2, double ZG, double Anue) const {
    const char* where = "Sy_P_ST";
    requirePoints(x1, x2, y1, y2, where);
    requireDepth(ZG, "ZG", where);
    requirePoisson(Anue, where);
    const double dx = x1 - x2, dy = y1 - y2;
    return normalStress(dy, dx, dy, ZG, Anue, where);
}

double Soil_Class::Txy_P_ST(double x1, double x2, double y1, double y2, double ZG, double Anue) const {
    const char* where = "Txy_P_ST";
    requirePoints(x1, x2, y1, y2, where);
    requireDepth(ZG, "ZG", where);
    requirePoisson(Anue, where);
    if (x1 == x2 || y1 == y2) return 0.0;
    const double dx = x1 - x2, dy = y1 - y2, z = ZG;
    const double R = std::sqrt(dx * dx + dy * dy + z * z);
    const double R3 = R * R * R;
    const double Rz = R + z;
    const double bracket =
        checkedDiv(z, R3 * R * R, where) - (1.0 - 2.0 * Anue) / 3.0 * checkedDiv(2.0 * R + z, R3 * Rz * Rz, where);
    const double sign = -sgn(dx) * sgn(dy);
    return checkedResult(sign * 3.0 / (2.0 * Pi) * std::abs(dx) * std::abs(dy) * bracket, where);
}

double Soil_Class::Txz_P_ST(double x1, double x2, double y1, double y2, double ZG) const {
    const char* where = "Txz_P_ST";
    requirePoints(x1, x2, y1, y2, where);
    requireDepth(ZG, "ZG", where);
    if (x1 == x2) return 0.0;
    const double dx = x1 - x2, dy = y1 - y2, z = ZG;
    const double R = std::sqrt(dx * dx + dy * dy + z * z);
    return checkedDiv(-3.0 * z * z * dx, 2.0 * Pi * std::pow(R, 5), where);
}

double Soil_Class::Tyz_P_ST(double x1, double x2, double y1, double y2, double ZG) const {
    const char* where = "Tyz_P_ST";
    requirePoints(x1, x2, y1, y2, where);
    requireDepth(ZG, "ZG", where);
    if (y1 == y2) return 0.0;
    const double dx = x1 - x2, dy = y1 - y2, z = ZG;
    const double R = std::sqrt(dx * dx + dy * dy + z * z);
    return checkedDiv(-3.0 * z * z * dy, 2.0 * Pi * std::pow(R, 5), where);
}

// ---- settlement coefficients of a point load -----------------------------

double Soil_Class::Co_P_HS(double x1, double x2, double y1, double y2, double Anue) const {
    const char* where = "Co_P_HS";
    requirePoints(x1, x2, y1, y2, where);
    requirePoisson(Anue, where);
    const double dx = x1 - x2, dy = y1 - y2;
    const double r = std::sqrt(dx * dx + dy * dy);
    return checkedDiv(1.0 - Anue * Anue, Pi * r, where);
}

double Soil_Class::Co_P_LM(double x1, double x2, double y1, double y2, double ZG, double Ho, double Anue) const {
    const char* where = "Co_P_LM";
    requirePoints(x1, x2, y1, y2, where);
    requireDepth(ZG, "ZG", where);
    requireDepth(Ho, "Ho", where);
    requirePoisson(Anue, where);
    const double dx = x1 - x2, dy = y1 - y2;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double nu = Anue;
    auto term = [&](double z) {
        const double R = std::sqrt(r * r + z * z);
        return (1.0 + nu) * (checkedDiv(2.0 * (1.0 - nu), r, where) - checkedDiv(2.0 * (1.0 - nu), R, where) -
                             checkedDiv(z * z, R * R * R, where));
    };
    const double t1 = term(ZG);
    const double t2 = term(ZG + Ho);
    return checkedResult((t2 - t1) / (2.0 * Pi), where);
}

// ---- triangle load -------------------------------------------------------
// Each part is the right triangle O-F-(j or k) with leg D. For the vertical
// quantities and the horizontal ones along the height the term is odd in D, so
// a negative leg subtracts the outer right triangle. Along the base the
// integrand is odd in y: the term is the same for +D and -D, and the side of j
// (y < 0) counts against the side of k (y > 0).

double Soil_Class::Co_q_HS(double FT, double Dt, double ET, double AreaNode, double Anue) const {
    const char* where = "Co_q_HS";
    requireTriangle(FT, Dt, ET, AreaNode, where);
    requirePoisson(Anue, where);
    double result = 0.0;
    for (double D : {Dt, ET}) {
        if (!partCounts(FT, D)) continue;
        const double s = std::sqrt(FT * FT + D * D);
        const double p = (1.0 - Anue * Anue) * FT * checkedLog(checkedDiv(D + s, s - D, where), where);
        result += checkedDiv(p, AreaNode * 2.0 * Pi, where);
    }
    return checkedResult(result, where);
}

double Soil_Class::Wz_q_ST(double FT, double Dt, double ET, double ZG, double AreaNode, double Anue) const {
    const char* where = "Wz_q_ST";
    requireTriangle(FT, Dt, ET, AreaNode, where);
    requireDepth(ZG, "ZG", where);
    requirePoisson(Anue, where);
    const double z = ZG, nu = Anue;
    double sum = 0.0;
    for (double D : {Dt, ET}) {
        if (!partCounts(FT, D)) continue;
        const double S = std::sqrt(z * z + FT * FT + D * D);
        sum += (1.0 - nu * nu) * FT * checkedLog(checkedDiv(D + S, S - D, where), where) -
               (1.0 - nu - 2.0 * nu * nu) * z *
                   (std::atan(checkedDiv(D, FT, where)) - std::atan(checkedDiv(D * z, FT * S, where)));
    }
    return checkedDiv(sum, AreaNode * 2.0 * Pi, where);
}

double Soil_Class::Co_q_LM(double FT, double Dt, double ET, double ZG, double Ho, double AreaNode, double Anue,
                           LayerTermCache* cache) const {
    const char* where = "Co_q_LM";
    requireTriangle(FT, Dt, ET, AreaNode, where);
    requireDepth(ZG, "ZG", where);
    requireDepth(Ho, "Ho", where);
    requirePoisson(Anue, where);
    const double nu = Anue;
    const double legs[2] = {Dt, ET};
    const bool counts[2] = {partCounts(FT, Dt), partCounts(FT, ET)};
    if (!cache) {  // a cache of this call only (made here: clearing one costs as much as the rest of a call)
        LayerTermCache local;
        return Co_q_LM(FT, Dt, ET, ZG, Ho, AreaNode, Anue, &local);
    }
    LayerTermCache& k = *cache;
    if (!k.valid || k.FT != FT || k.Dt != Dt || k.ET != ET) {
        // Field by field: a whole new value costs a memory clear on every triangle.
        for (int p = 0; p < 2; ++p) k.s[p] = counts[p] ? std::sqrt(FT * FT + legs[p] * legs[p]) : 0.0;
        k.a0set = false;
        k.a0[0] = k.a0[1] = 0;
        k.depth[0].set = k.depth[1].set = false;
        k.next = 0;
        k.FT = FT;
        k.Dt = Dt;
        k.ET = ET;
        k.valid = true;
    }
    // The logarithms and the depth's arctangents of the parts at depth z, each pair
    // summed: log a + log b = log(a b), atan a + atan b = atan2(a + b, 1 - a b)
    // (exact for any a, b: the argument of (1 + ia)(1 + ib)). One logarithm and
    // one arctangent per depth instead of two each.
    auto depthValues = [&](double z) -> const LayerTermCache::Depth& {
        for (const LayerTermCache::Depth& d : k.depth)
            if (d.set && d.z == z) return d;
        if (!k.a0set) {
            double x[2] = {0, 0};
            for (int p = 0; p < 2; ++p)
                if (counts[p]) x[p] = checkedDiv(legs[p], FT, where);
            k.a0[0] = counts[0] && counts[1] ? std::atan2(x[0] + x[1], 1.0 - x[0] * x[1])
                                             : std::atan(counts[0] ? x[0] : x[1]);
            k.a0[1] = 0;
            k.a0set = true;
        }
        // Straight into the older slot (no cleared copy).
        LayerTermCache::Depth& d = k.depth[k.next];
        k.next = 1 - k.next;
        d.set = false;
        d.z = z;
        d.log[1] = d.az[1] = 0;
        double ratio[2] = {1, 1}, x[2] = {0, 0};
        bool done = false;
        if (counts[0] && counts[1]) {
            // Both parts with two divisions: (n0 n1) / (d0 d1) and z D / (FT S) over one denominator.
            const double S0 = std::sqrt(z * z + k.s[0] * k.s[0]), S1 = std::sqrt(z * z + k.s[1] * k.s[1]);
            const double D0 = legs[0], D1 = legs[1];
            const double n0 = (D0 + k.s[0]) * (S0 - D0), d0 = (D0 + S0) * (k.s[0] - D0);
            const double n1 = (D1 + k.s[1]) * (S1 - D1), d1 = (D1 + S1) * (k.s[1] - D1);
            const double product = n0 * n1 / (d0 * d1);
            const double inverse = z / (FT * S0 * S1);
            // Each part's ratio positive, as its own logarithm needs.
            if (n0 * d0 > 0.0 && n1 * d1 > 0.0 && product > 0.0 && std::isfinite(product) && std::isfinite(inverse)) {
                x[0] = D0 * S1 * inverse;
                x[1] = D1 * S0 * inverse;
                d.log[0] = std::log(product);
                done = true;
            }
        }
        if (!done) {  // one part, or values at the edge of the range: part by part, with their errors
            for (int p = 0; p < 2; ++p) {
                if (!counts[p]) continue;
                const double D = legs[p], s = k.s[p];
                const double S = std::sqrt(z * z + s * s);
                ratio[p] = checkedDiv((D + s) * (S - D), (D + S) * (s - D), where);
                if (!(ratio[p] > 0.0) || !std::isfinite(ratio[p])) checkedLog(ratio[p], where);  // fails as the log would
                x[p] = checkedDiv(z * D, FT * S, where);
            }
            const double product = ratio[0] * ratio[1];
            d.log[0] = product > 0.0 && std::isfinite(product) ? std::log(product)
                                                                : std::log(ratio[0]) + std::log(ratio[1]);
        }
        d.az[0] = counts[0] && counts[1] ? std::atan2(x[0] + x[1], 1.0 - x[0] * x[1]) : std::atan(x[0] + x[1]);
        d.set = true;
        return d;
    };
    // Surface settlement minus the displacement at depth z, per 2 pi.
    auto term = [&](double z) {
        if (z == 0.0 || !(counts[0] || counts[1])) return 0.0;
        const LayerTermCache::Depth& d = depthValues(z);
        return (1.0 - nu * nu) * FT * d.log[0] + (1.0 - nu - 2.0 * nu * nu) * z * (k.a0[0] - d.az[0]);
    };
    const double top = term(ZG);
    const double bottom = term(ZG + Ho);
    return checkedDiv(bottom - top, AreaNode * 2.0 * Pi, where);
}

double Soil_Class::Sz_q_ST(double FT, double Dt, double ET, double ZG, double AreaNode) const {
    const char* where = "Sz_q_ST";
    requireTriangle(FT, Dt, ET, AreaNode, where);
    requireDepth(ZG, "ZG", where);
    const double z = ZG == 0.0 ? 1e-10 : ZG;
    double result = 0.0;
    for (double D : {Dt, ET}) {
        if (!partCounts(FT, D)) continue;
        const double S = std::sqrt(z * z + FT * FT + D * D);
        const double p = checkedDiv(FT * D * z, (z * z + FT * FT) * S, where) +
                         std::atan(checkedDiv(FT * S, D * z, where)) - std::atan(checkedDiv(FT, D, where));
        result += checkedDiv(p, AreaNode * 2.0 * Pi, where);
    }
    return checkedResult(result, where);
}

double Soil_Class::Txz_q_ST(double FT, double Dt, double ET, double ZG, double AreaNode) const {
    const char* where = "Txz_q_ST";
    requireTriangle(FT, Dt, ET, AreaNode, where);
    requireDepth(ZG, "ZG", where);
    const double z = ZG;
    double sum = 0.0;
    for (double D : {Dt, ET}) {
        if (!partCounts(FT, D)) continue;
        const double S = std::sqrt(z * z + FT * FT + D * D);
        sum += checkedDiv(FT * FT * D, S * (z * z + FT * FT), where);
    }
    return -std::abs(checkedDiv(sum, AreaNode * 2.0 * Pi, where));
}

double Soil_Class::Tyz_q_ST(double FT, double Dt, double ET, double ZG, double AreaNode) const {
    const char* where = "Tyz_q_ST";
    requireTriangle(FT, Dt, ET, AreaNode, where);
    requireDepth(ZG, "ZG", where);
    const double z = ZG;
    // Integral over the right triangle on the side of k (y > 0); even in D.
    auto term = [&](double D) {
        if (!partCounts(FT, D)) return 0.0;
        const double S = std::sqrt(z * z + FT * FT + D * D);
        return FT * (checkedDiv(1.0, std::sqrt(z * z + FT * FT), where) - checkedDiv(1.0, S, where));
    };
    const double sum = term(ET) - term(Dt);
    return -std::abs(checkedDiv(sum, AreaNode * 2.0 * Pi, where));
}

double Soil_Class::Ux_q_Tr(double FT, double Dt, double ET, double AreaNode, double Anue) const {
    const char* where = "Ux_q_Tr";
    requireTriangle(FT, Dt, ET, AreaNode, where);
    requirePoisson(Anue, where);
    double sum = 0.0;
    for (double D : {Dt, ET}) {
        if (!partCounts(FT, D)) continue;
        sum += (1.0 - 2.0 * Anue) * (1.0 + Anue) * FT * std::atan(checkedDiv(D, FT, where));
    }
    return -std::abs(checkedDiv(sum, AreaNode * 2.0 * Pi, where));
}

double Soil_Class::Uy_q_Tr(double FT, double Dt, double ET, double AreaNode, double Anue) const {
    const char* where = "Uy_q_Tr";
    requireTriangle(FT, Dt, ET, AreaNode, where);
    requirePoisson(Anue, where);
    // Integral over the right triangle on the side of k (y > 0); even in D.
    auto term = [&](double D) {
        if (!partCounts(FT, D)) return 0.0;
        const double s = std::sqrt(FT * FT + D * D);
        return -(1.0 + Anue) * (1.0 - 2.0 * Anue) * FT * checkedLog(checkedDiv(FT, s, where), where);
    };
    const double sum = term(ET) - term(Dt);
    return -std::abs(checkedDiv(sum, AreaNode * 2.0 * Pi, where));
}

// ---- component by number -------------------------------------------------

double Soil_Class::Fxy(double x1, double y1, double x2, double y2, double ZG, double Nue, int I_Par) const {
    const double z = ZG == 0.0 ? 0.1 : ZG;
    switch (I_Par) {
        case 2: return Ux_P_ST(x1, x2, y1, y2, z, Nue);
        case 3: return Vy_P_ST(x1, x2, y1, y2, z, Nue);
        case 4: return Wz_P_ST(x1, x2, y1, y2, z, Nue);
        case 5: return Sx_P_ST(x1, x2, y1, y2, z, Nue);
        case 6: return Sy_P_ST(x1, x2, y1, y2, z, Nue);
        case 7: return Sz_P_ST(x1, x2, y1, y2, z);
        case 8: return Txy_P_ST(x1, x2, y1, y2, z, Nue);
        case 9: return Txz_P_ST(x1, x2, y1, y2, z);
        case 10: return Tyz_P_ST(x1, x2, y1, y2, z);
        default: return 0.0;
    }
}

}  // namespace vorna::soil
