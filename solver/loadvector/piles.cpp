#include "solver/loadvector/piles.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/vb_error.h"

namespace loadvector {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

double pileShaftStiffness(double D, double Ep, double L) {
    if (L == 0) throw plat::VbError(plat::kErrDivisionByZero, "نوع خازوق طوله صفر");
    return D * D * kPi / 4 * Ep / L;
}

double pileSoilStiffness(double workingLoadMN, double workingSettlementCm) {
    if (workingSettlementCm == 0) throw plat::VbError(plat::kErrDivisionByZero, "خازوق هبوطه صفر");
    return (workingLoadMN * 1000) / (workingSettlementCm / 100);
}

double pileSpringStiffness(double kp, double ks) {
    if (kp + ks == 0) throw plat::VbError(plat::kErrDivisionByZero, "خازوق جساءته صفر");
    return kp * ks / (kp + ks);
}

std::vector<double> rigidCapPileForces(const PileGroupLoad& L, const std::vector<double>& xp,
                                       const std::vector<double>& yp) {
    const size_t n = xp.size();
    if (n == 0 || yp.size() != n) throw plat::VbError(plat::kErrDivisionByZero, "لا توجد خوازيق");
    double xc = 0, yc = 0;
    for (size_t p = 0; p < n; ++p) {
        xc += xp[p];
        yc += yp[p];
    }
    xc /= double(n);
    yc /= double(n);
    const double Mx = (L.Y0 - yc) * L.P + L.SumMx;
    const double My = (L.X0 - xc) * L.P + L.SumMy;
    double Ix = 0, Iy = 0, Ixy = 0, reach = 0;
    for (size_t p = 0; p < n; ++p) {
        Ix += (yp[p] - yc) * (yp[p] - yc);
        Iy += (xp[p] - xc) * (xp[p] - xc);
        Ixy += (xp[p] - xc) * (yp[p] - yc);
        reach = std::max({reach, std::fabs(xp[p]), std::fabs(yp[p])});
    }
    double fx = 0, fy = 0;
    // The principal second moments of the pile positions: the larger along the
    // line of the group, the smaller across it.
    const double mean = (Ix + Iy) / 2, radius = std::hypot((Iy - Ix) / 2, Ixy);
    const double across = mean - radius, along = mean + radius;
    // Positions read as Singles lie off a common line by their rounding at most.
    const double offLine = double(n) * std::pow(4 * std::numeric_limits<float>::epsilon() * reach, 2);
    if (along > offLine && across > offLine) {
        // fx Iy + fy Ixy = My, fx Ixy + fy Ix = Mx.
        const double d = Ix * Iy - Ixy * Ixy;
        fx = (My * Ix - Mx * Ixy) / d;
        fy = (Mx * Iy - My * Ixy) / d;
    } else if (along > offLine) {
        // Piles on one line carry the moment about the axis across it; the
        // moment about the line itself is left to what else holds the slab.
        const double ux = radius > 0 ? std::cos(std::atan2(Ixy, (Iy - Ix) / 2) / 2) : 1.0;
        const double uy = radius > 0 ? std::sin(std::atan2(Ixy, (Iy - Ix) / 2) / 2) : 0.0;
        const double a = (My * ux + Mx * uy) / along;
        fx = a * ux;
        fy = a * uy;
    }
    std::vector<double> f(n);
    for (size_t p = 0; p < n; ++p) f[p] = L.P / double(n) + (xp[p] - xc) * fx + (yp[p] - yc) * fy;
    return f;
}

double uncarriedPileMoment(const PileGroupLoad& L, const std::vector<double>& xp, const std::vector<double>& yp,
                           const std::vector<double>& forces) {
    const size_t n = xp.size();
    if (n == 0 || yp.size() != n || forces.size() != n) return 0.0;
    double xc = 0, yc = 0;
    for (size_t p = 0; p < n; ++p) {
        xc += xp[p];
        yc += yp[p];
    }
    xc /= double(n);
    yc /= double(n);
    double mx = 0, my = 0;
    for (size_t p = 0; p < n; ++p) {
        mx += forces[p] * (yp[p] - yc);
        my += forces[p] * (xp[p] - xc);
    }
    const double Mx = (L.Y0 - yc) * L.P + L.SumMx, My = (L.X0 - xc) * L.P + L.SumMy;
    return std::max(std::fabs(Mx - mx), std::fabs(My - my));
}

}  // namespace loadvector
