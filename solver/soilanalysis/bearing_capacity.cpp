/*
 * Computes the ultimate bearing pressure of a shallow foundation from soil values, an effective
 * area and a factor code. ultimateBearingPressure joins the steps: design soil values, then
 * bearing factors from the design friction angle, then shape factors, then the sum of the
 * cohesion, overburden and width terms. effectiveFoundation has to run before it, and also before
 * averageLayers, whose failure zone depends on the effective width. The functions share no
 * changing state; results pass through the returned structs.
 */
#include "solver/soilanalysis/bearing_capacity.h"

#include <cmath>
#include <string>
#include <utility>

#include "analysis/soil/checked_math.h"
#include "platform/core/vb_error.h"

namespace soilanalysis {
namespace {

const double kPi = 4.0 * std::atan(1.0);
const double kDeg = kPi / 180.0;
// A ratio below the Single nearest to 1/3 is a strip.
const double kStripRatio = static_cast<double>(static_cast<float>(1.0 / 3.0));

[[noreturn]] void badCode(int code) {
    throw plat::VbError(plat::kErrInvalidCall,
                        "رمز معاملات قدرة التحمل " + std::to_string(code) + " ليس من 1 إلى 5");
}

double tan2(double deg) {
    const double t = std::tan(deg * kDeg);
    return t * t;
}

}  // namespace

bool isBearingFactorsCode(int code) { return code >= 1 && code <= 5; }

DesignSoil designSoil(int code, double phi, double c) {
    if (!isBearingFactorsCode(code)) badCode(code);
    DesignSoil d{phi, c};
    // For phi = 30 and c = 16 this gives c = 10 and phi = atan(0.5774 / 1.25) = 24.8 degrees. The
    // factor acts on the tangent, not on the angle.
    if (code == 2) {
        d.c = c / 1.6;
        if (phi != 0) d.phi = std::atan(std::tan(phi * kDeg) / 1.25) / kDeg;
    }
    return d;
}

BearingFactors bearingFactors(int code, double phi) {
    if (!isBearingFactorsCode(code)) badCode(code);
    BearingFactors f;
    // With phi = 0 the general formula for Nc would be 0 / 0, so fixed values per code take its
    // place. Nb = 0 removes the width term.
    if (phi == 0) {
        f.Nq = 1;
        f.Nb = 0;
        f.Nc = code == 4 ? 5.7 : code == 5 ? 5.14 : 5.0;
        return f;
    }
    const double pr = phi * kDeg;
    const double t = std::tan(pr);
    switch (code) {
    case 1:
    case 2:
    case 3:
        // For phi = 30: Nq = 6.13 * 3 = 18.4, Nb = 17.4 * 0.577 = 10.0 and, below, Nc = 17.4 /
        // 0.577 = 30.1.
        f.Nq = std::exp(kPi * t) * tan2(45 + phi / 2);
        f.Nb = (f.Nq - 1) * t;
        break;
    case 4: {
        const double cs = std::cos((45 + phi / 2) * kDeg);
        f.Nq = std::exp((kPi * 3 / 2 - pr) * t) / 2 / (cs * cs);
        f.Nb = (f.Nq - 1) * std::tan(1.4 * pr);
        break;
    }
    case 5:
        f.Nq = std::exp(kPi * t) * (1 + std::sin(pr)) / (1 - std::sin(pr));
        // This Nb, like that of code 4, still needs the factor 0.5, which shapeFactors puts into
        // sb. Codes 1 to 3 take no such factor.
        f.Nb = (f.Nq - 1) * std::tan(1.4 * pr);
        break;
    }
    f.Nc = vorna::soil::checkedDiv(f.Nq - 1, t, "معامل قدرة التحمل Nc");
    return f;
}

ShapeFactors shapeFactors(int code, double phi, const BearingFactors& f, double r, double depth, double bEff,
                          bool circular) {
    if (!isBearingFactorsCode(code)) badCode(code);
    ShapeFactors s;
    // Code 5 returns from its own branch and makes no strip distinction. Below 10 degrees only the
    // cohesion term gets shape and depth factors: r = 0.5, depth 2 and bEff 4 give sc = 1.1 * 1.1
    // = 1.21.
    if (code == 5) {
        double dq = 1, dc = 1, db = 1;
        const double d = vorna::soil::checkedDiv(depth, bEff, "معامل العمق");
        if (phi >= 10) {
            const double kp = tan2(45 + phi / 2);
            const double rkp = std::sqrt(kp);
            s.sq = 1 + 0.1 * r * kp;
            s.sc = 1 + 0.2 * r * kp;
            s.sb = s.sq;
            dq = 1 + 0.1 * d * rkp;
            dc = 1 + 0.2 * d * rkp;
            db = dq;
        } else {
            s.sq = 1;
            s.sc = 1 + 0.2 * r;
            s.sb = 1;
            dc = 1 + 0.2 * d;
        }
        s.sq *= dq;
        s.sc *= dc;
        s.sb = 0.5 * s.sb * db;
        return s;
    }
    // A strip keeps all factors at 1, apart from the 0.5 for code 4 below.
    if (r >= kStripRatio) {
        const double pr = phi * kDeg;
        switch (code) {
        case 1:
        case 2:
            s.sq = 1 + r * std::sin(pr);
            // Nq is 1 at phi = 0, so the general form would divide by zero.
            s.sc = phi == 0 ? 1 + 0.2 * r : (s.sq * f.Nq - 1) / (f.Nq - 1);
            s.sb = 1 - 0.3 * r;
            break;
        case 3:
            s.sq = 1 + 0.3 * r;
            s.sc = 1 + 0.3 * r;
            s.sb = 1 - 0.3 * r;
            break;
        case 4:
            // Terzaghi: 0.5 g B Ng for a strip, (0.5 - 0.1 B/L) g B Ng for a
            // rectangle (0.4 for a square), 0.3 g B Ng for a circle; sb is
            // the multiple of the strip's 0.5.
            s.sq = 1;
            if (circular) {
                s.sc = 1.3;
                s.sb = 0.6;
            } else {
                s.sc = 1 + 0.3 * r;
                s.sb = 1 - 0.2 * r;
            }
            break;
        }
    }
    if (code == 4) s.sb *= 0.5;
    return s;
}

EffectiveFoundation effectiveFoundation(double A, double L, double W, double ex, double ey, int symmetry) {
    EffectiveFoundation f;
    f.L = L;
    f.B = vorna::soil::checkedDiv(A, L, "عرض الأساس");
    const double circle = kPi * L * L / 4;
    // Both tests must hold for a round slab: extents equal within 1 percent and an area within 1
    // percent of the circle. A / L alone would give a width of 7.85 for a circle of diameter 10.
    const bool squareBox = std::fabs(W - L) <= 0.01 * L;
    const bool round = squareBox && 0.01 * A > std::fabs(A - circle);
    if (round) f.B = L;
    // A = 50, L = 10, ex = 0.5 and ey = 0.25 give B = 5, b = 4.5, l = 9 and AEff = 40.5. AEff is
    // taken before the doubling for symmetry because it belongs to the modelled part alone.
    double b = f.B - 2 * std::fabs(ey);
    double l = L - 2 * std::fabs(ex);
    f.AEff = l * b;
    if (symmetry == 2 || symmetry == 5 || symmetry == 4) b *= 2;
    if (symmetry == 3 || symmetry == 6 || symmetry == 4) l *= 2;
    // The shorter side must end up as b, which keeps r at most 1 for the shape factors.
    if (b > l) std::swap(b, l);
    f.bEff = b;
    f.lEff = l;
    f.valid = l > 0 && b > 0;
    f.r = f.valid ? b / l : 0;
    f.circular = f.valid && round && f.r == 1 && std::fabs(A - circle) < 0.1;
    return f;
}

double ultimateBearingPressure(const BearingInput& in, const EffectiveFoundation& f) {
    if (!isBearingFactorsCode(in.code)) badCode(in.code);
    if (in.phi == 0 && in.c == 0)
        throw plat::VbError(plat::kErrInvalidCall, "زاوية الاحتكاك والتماسك كلاهما صفر");
    const DesignSoil d = designSoil(in.code, in.phi, in.c);
    const BearingFactors n = bearingFactors(in.code, d.phi);
    const ShapeFactors s = shapeFactors(in.code, d.phi, n, f.r, in.depth, f.bEff, f.circular);
    // Code 1 with phi = 0, c = 20, r = 0.5, depth 1 and gamma1 = 18 gives 20 * 5 * 1.1 + 18 = 128.
    return d.c * n.Nc * s.sc + in.depth * in.gamma1 * n.Nq * s.sq + in.gamma2 * f.bEff * n.Nb * s.sb;
}

LayerAverage averageLayers(const BoringLayers& b, double foundationDepth, double bEff, int maxPasses) {
    const int nl = b.count;
    std::vector<double> D(static_cast<size_t>(nl) + 1, 0.0);
    int below = 0;
    for (int j = 1; j <= nl; ++j) {
        // D is the depth of a layer's bottom below the foundation, 0 for layers ending above it.
        // Bottoms at 2, 5, 9 and 15 with the foundation at 3 give 0, 2, 6 and 12. Depths must
        // increase, since first is found by counting from the end.
        D[j] = std::max(0.0, b.depth[j] - foundationDepth);
        if (D[j] > 0) ++below;
    }
    if (below == 0)
        throw plat::VbError(plat::kErrInvalidCall, "لا تصل أي طبقة من الجسة إلى ما تحت منسوب التأسيس");
    const int first = nl - below + 1;

    LayerAverage out;
    double phiMean = 0, cMean = 0;
    for (int j = first; j <= nl; ++j) {
        phiMean += b.phi[j];
        cMean += b.c[j];
    }
    phiMean /= below;
    cMean /= below;
    for (int j = first; j <= nl; ++j) {
        // The mean here is not weighted by thickness. On this return the soil values stay 0, so
        // the caller must test deviatingLayer first.
        if (static_cast<float>(std::fabs(b.phi[j] - phiMean)) > 5.0f) {
            out.deviatingLayer = j;
            return out;
        }
    }

    // The averages start from the means of the layers below the foundation.
    double phi = phiMean, c = cMean, gamma = 0;
    for (int pass = 0;; ++pass) {
        if (pass >= maxPasses)
            throw plat::VbError(plat::kErrOverflow, "متوسط قيم التربة تحت الأساس لا يستقر");
        const double theta = 45 + phi / 2;
        // The zone depth depends on phi, and phi on the layers within that depth, hence the
        // repetition. bEff = 2 and phi = 30 give ds = 2 * 0.866 * 1.83 = 3.17.
        const double ds = bEff * std::cos(phi * kDeg) * std::exp(theta * kDeg * std::tan(phi * kDeg));
        if (first >= nl - 1) {
            out.phi = b.phi[first];
            out.c = b.c[first];
            out.gamma2 = b.gamma[first];
            return out;
        }
        double sp = 0, sc = 0, sg = 0;
        int last = nl;
        for (int a = first; a <= nl - 1; ++a) {
            if (D[a] >= ds) {
                last = a;
                break;
            }
            const double h = D[a] - D[a - 1];
            sp += h * b.phi[a];
            sc += h * b.c[a];
            sg += h * b.gamma[a];
        }
        // The last layer fills the rest of the zone, even where the zone goes deeper than the
        // boring. With ds = 3.17 and D = 2, 6, 12, the first layer counts 2 and the second 1.17;
        // angles of 30 and 33 average 31.1.
        const double h = ds - D[last - 1];
        sp += h * b.phi[last];
        sc += h * b.c[last];
        sg += h * b.gamma[last];
        const double pn = vorna::soil::checkedDiv(sp, ds, "متوسط زاوية الاحتكاك");
        const double cn = sc / ds;
        const double gn = sg / ds;
        // gamma is not tested because the zone depth does not depend on it.
        const bool settled = std::fabs(static_cast<float>(pn) - static_cast<float>(phi)) < 0.1f &&
                             std::fabs(static_cast<float>(cn) - static_cast<float>(c)) < 0.1f;
        phi = pn;
        c = cn;
        gamma = gn;
        if (settled) break;
    }
    out.phi = phi;
    out.c = c;
    out.gamma2 = gamma;
    return out;
}

}  // namespace soilanalysis
