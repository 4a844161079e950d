/*
 * Walks down from the foundation in equal steps, comparing the stress returned by two callbacks
 * with the weight of the soil above, and stops at the first step where the ratio no longer exceeds
 * Cs. The limit is then interpolated between the last two depths and matched to a soil layer. The
 * callbacks take depths below the foundation, but overburdenAt takes depths below ground, so TFp
 * is added for it. The two factor functions are not used by this search; they help a caller to
 * build a stress callback.
 */
#include "solver/soilanalysis/limit_depth.h"

#include <cmath>

#include "analysis/soil/checked_math.h"
#include "platform/core/vb_error.h"

namespace soilanalysis {
namespace {
const double kPi = 4.0 * std::atan(1.0);
}

// The result is odd in a and in b, so one negative side flips its sign. For positive sides it
// tends to 0.25 as z nears 0.
double rectangleCornerFactor(double a, double b, double z) {
    const double r1 = a * a + z * z;
    const double r2 = b * b + z * z;
    const double r = std::sqrt(r1 + b * b);
    return (a * b * (1 / r1 + 1 / r2) * z / r + std::atan(a * b / (z * r))) / (2 * kPi);
}

// The rectangles m = 1 and 3 have a negative b and a negative sign, which cancel, so all four
// parts add up: just below the slab 4 * 0.25 = 1.
double characteristicPointFactor(double xmax, double ymax, double z) {
    const double a[4] = {0.87 * xmax, 0.13 * xmax, 0.87 * xmax, 0.13 * xmax};
    const double b[4] = {0.13 * ymax, -0.13 * ymax, 0.87 * ymax, -0.87 * ymax};
    const double sign[4] = {1, -1, 1, -1};
    double s = 0;
    for (int m = 0; m < 4; ++m) s += sign[m] * rectangleCornerFactor(a[m], b[m], z);
    return s;
}

// With bottoms at 2 and 5, unit weights 18 and 20 and d = 3, the stress is 2 * 18 + 1 * 20 = 56 in
// layer 2. A depth equal to a bottom belongs to the layer above that bottom.
Overburden overburdenAt(const ProfileLayers& layers, double d) {
    Overburden o;
    const int nl = layers.count;
    double top = 0;
    for (int l = 1; l <= nl + 1 && o.layer == 0; ++l) {
        // The last layer continues without a bottom.
        const bool continuation = l == nl + 1;
        const double bottom = continuation ? 1e9 : layers.depth[l];
        const double gamma = continuation ? (nl > 0 ? layers.gamma[nl] : 0.0) : layers.gamma[l];
        if (static_cast<float>(d) > bottom) {
            o.stress += (bottom - top) * gamma;
        } else {
            o.stress += (d - top) * gamma;
            o.layer = l;
        }
        top = bottom;
    }
    return o;
}

LimitDepthProfile computeLimitDepth(const LimitDepthInput& in, const StressAtDepth& ownStress,
                                    const StressAtDepth& otherStress) {
    if (!(in.Cs > 0))
        throw plat::VbError(plat::kErrInvalidCall, "نسبة الإجهاد Cs للعمق المحدد يجب أن تكون أكبر من صفر");
    if (!(in.Dz > 0))
        throw plat::VbError(plat::kErrInvalidCall, "خطوة العمق للعمق المحدد يجب أن تكون أكبر من صفر");

    LimitDepthProfile p;
    const double z0 = static_cast<double>(1e-9f);
    p.z = {z0};
    p.SE = {ownStress(z0)};
    p.SD = {otherStress(z0)};
    // Entry 0 of ST, SV and R stays 0 in the profile; the real ratio at the foundation is kept
    // only in rp.
    p.ST = {0};
    p.SV = {0};
    p.R = {0};

    // The ratio at the foundation level starts the interpolation when the
    // first step already meets the criterion.
    const Overburden o0 = overburdenAt(in.layers, in.TFp + z0);
    const double st0 = p.SE[0] + p.SD[0];
    bool haveAbove = false;
    double zp = z0, rp = 0;
    bool atFoundation = false;
    if (o0.stress > 0) {
        rp = st0 / o0.stress;
        atFoundation = !(static_cast<float>(rp) > in.Cs);
    } else {
        rp = INFINITY;
    }

    int layer = 0;
    while (true) {
        if (p.n >= in.maxSteps)
            throw plat::VbError(plat::kErrOverflow, "لم يتم الوصول إلى العمق المحدد خلال " +
                                                        std::to_string(in.maxSteps) + " خطوة عمق");
        ++p.n;
        const double z = p.z.back() + in.Dz;
        p.z.push_back(z);
        p.SE.push_back(ownStress(z));
        p.SD.push_back(otherStress(z));
        const Overburden o = overburdenAt(in.layers, in.TFp + z);
        layer = o.layer;
        p.SV.push_back(o.stress);
        p.ST.push_back(p.SE.back() + p.SD.back());
        const double ratio = vorna::soil::checkedDiv(p.ST.back(), o.stress, "stress share of the limit depth");
        p.R.push_back(ratio);
        if (static_cast<float>(ratio) > in.Cs) {
            zp = z;
            rp = ratio;
            haveAbove = true;
        } else {
            break;
        }
    }

    const int n = p.n;
    double zl;
    if (!haveAbove && atFoundation) {
        zl = z0;
    } else if (!haveAbove && std::isinf(rp)) {
        zl = p.z[n];
    } else {
        // With Cs = 0.2 and ratios of 0.25 at depth 4 and 0.15 at depth 5 this gives 4.5. rp lies
        // above Cs and R[n] does not, so the divisor is not zero.
        zl = zp + (in.Cs - rp) * (p.z[n] - zp) / (p.R[n] - rp);
    }
    int L = layer;
    const double top = L - 1 >= 1 && L - 1 <= in.layers.count ? in.layers.depth[L - 1] : 0.0;
    // The interpolated depth lies above the last step, so it can fall back across the upper
    // boundary of that step's layer.
    if (static_cast<float>(in.TFp + zl) < top) L = L - 1;
    zl = in.TFp + zl;
    const int nl = in.layers.count;
    if (L == 0) L = nl + 1;
    p.limitBelowGround = zl;
    // This extra entry is measured from the ground surface, the entries before it from the
    // foundation.
    p.z.push_back(zl);
    if (L <= nl) {
        p.layer = L;
        p.depth = zl;
        p.belowBoring = false;
    } else {
        p.layer = nl;
        p.depth = nl > 0 ? in.layers.depth[nl] : 0.0;
        p.belowBoring = true;
    }
    return p;
}

}  // namespace soilanalysis
