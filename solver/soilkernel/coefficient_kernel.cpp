// The two influence values of the current loaded nodal area at the current
// evaluation point for one soil profile (layered soil or half-space), and their
// interpolation between the borings of the point's zone.
#include <algorithm>
#include <bit>
#include <cmath>

#include "analysis/soil/checked_math.h"
#include "platform/core/vb_error.h"
#include "solver/core/solver_state.h"
#include "solver/soilkernel/soil_kernel.h"

namespace BasFlexibilityMatrix {

namespace {

using vorna::soil::checkedDiv;
using vorna::soil::checkedLog;

const double kLn10 = std::log(10.0);

// Sublayers of a thickness L: n = ceil(L / HalfDiagonal), dz = L / n.
struct Sublayers {
    // The defaults describe an empty thickness: with n = 0 the loops over sublayers do not run and
    // their sums stay 0.
    int n = 0;
    double dz = 0;
};

Sublayers sublayers(const SoilKernelState& s, double L) {
    Sublayers r;
    if (!(L > 0)) return r;  // nothing to compress
    // The count is compared with its limit while still a double, before the cast to int. With L =
    // 5 and HalfDiagonal = 2, q = 2.5 gives n = 3 and dz = 1.667, so a sublayer is never thicker
    // than HalfDiagonal.
    const double q = checkedDiv(L, s.HalfDiagonal, "معاملات التربة");
    if (q > 32767) throw plat::VbError(plat::kErrOverflow, "عدد الطبقات الفرعية لحساب معاملات التربة أكبر من 32767");
    r.n = static_cast<int>(std::ceil(q));
    r.dz = L / r.n;
    return r;
}

// Layer bottoms below the reference level (step table of the layered soil).
struct LayerTable {
    // b is the boring, NL its number of layers and f the first layer whose bottom lies below the
    // reference level zr. T[k] is the depth of layer bottom k below zr, with T[0] = 0 before a
    // shift, and d is the level difference between point and area.
    int b = 0, NL = 0, f = 1;
    double d = 0, zr = 0;
    std::vector<double> T;
    double thickness(int k) const { return T[static_cast<size_t>(k)] - T[static_cast<size_t>(k - 1)]; }
};

LayerTable layerTable(const SoilKernelState& s, const KernelCursor& c, bool shift,
                      const std::vector<double>* depths = nullptr) {
    LayerTable t;
    // An explicit LevelDifference goes before the difference of the two levels. With the derived
    // one, zr is the deeper level: point 3 and area 2 give d = 1 and zr = 3; point 2 and area 3
    // give d = -1 and again zr = 3.
    t.d = c.LevelDifference != 0 ? c.LevelDifference : c.PointLevel - c.AreaLevel;
    t.zr = t.d > 0 ? c.PointLevel : c.PointLevel - t.d;
    t.b = c.PointBoring;
    t.NL = depths ? static_cast<int>(depths->size()) - 1 : s.LayerCount(t.b);
    t.T.assign(static_cast<size_t>(std::max(s.MaxLayers, t.NL)) + 1, 0.0);
    int positive = 0;
    for (int k = 1; k <= t.NL; ++k) {
        const double depth = depths ? (*depths)[static_cast<size_t>(k)] : s.LayerDepth(k, t.b);
        double v = depth - t.zr;
        if (v <= 0) v = 0;
        else ++positive;
        t.T[static_cast<size_t>(k)] = v;
    }
    // Bottoms at or above zr were clamped to 0 and not counted. With bottoms 2, 5, 9 and zr = 3, T
    // is 0, 0, 2, 6 and f = 3 - 2 + 1 = 2.
    t.f = t.NL - positive + 1;
    // When the point lies deeper than the area, the shift makes depths count from the area's
    // level. Entry f - 1 moves too, so the thickness of layer f is kept: with d = 1, T becomes 0,
    // 1, 3, 7 and layer 2 is still 2 thick.
    if (shift && t.d > 0)
        for (int k = t.f - 1; k <= t.NL; ++k) t.T[static_cast<size_t>(k)] += t.d;
    return t;
}

// The layer at depth z below the reference level (1 when z lies in no layer below the first).
int layerAt(const SoilKernelState& s, int b, double z) {
    const int NL = s.LayerCount(b);
    // The upper bound is included, so a depth exactly on a boundary belongs to the layer above it.
    for (int k = 1; k <= NL - 1; ++k)
        if (s.LayerDepth(k, b) < z && z <= s.LayerDepth(k + 1, b)) return k + 1;
    return 1;
}

// Initial vertical stress at the top of layer k of the table.
double topStress(const SoilKernelState& s, const KernelCursor& c, const LayerTable& t, int k) {
    const int b = t.b;
    double s0 = 0, D = 0;
    for (int m = 1; m <= s.LayerCount(b); ++m) {
        const double top = m > 1 ? s.LayerDepth(m - 1, b) : 0.0;
        const double h = s.LayerDepth(m, b) - top;
        D += h;
        if (D < c.PointLevel) {
            s0 += h * s.LayerUnitWeight(m, b);
        } else {
            // The layer that contains the point level counts only down to that level. With 2 m of
            // unit weight 18 over 3 m of 20 and a point at 3, s0 = 2 * 18 + 1 * 20 = 56.
            s0 += (c.PointLevel - top) * s.LayerUnitWeight(m, b);
            break;
        }
    }
    for (int m = 1; m <= k - 1; ++m) s0 += t.thickness(m) * s.LayerUnitWeight(m, b);
    return s0;
}

// The stress increases of the relief forces and of the net forces for the
// sublayer (z, dz), with the mirror images of a symmetric net.
void stressSums(const SoilKernelState& s, KernelCursor& c, int kind, double z, double dz, double& relief,
                double& net) {
    // Cleared for each sublayer, because the calls below add to both values.
    relief = 0;
    net = 0;
    AddNodalForceInfluence(s, c, kind, z, dz, relief, net);
    if (slabOptions().ISymtery != 1) AddSymmetryInfluence(s, c, kind, z, dz, relief, net);
}

struct Window {
    // s1 and s2 are sums over the sublayers, but relief and net are the stress increases of the
    // last sublayer. A caller that divides net by s1 gets the modulus of a uniform stress only for
    // a window of one sublayer.
    double s1 = 0, s2 = 0, relief = 0, net = 0;
};

// Compression settlement of n sublayers of dz from z0 (logarithmic law).
Window compressionWindow(const SoilKernelState& s, KernelCursor& c, int kind, double z0, const Sublayers& sub,
                         double C1, double C2, double gamma, double s0, bool halfSpace) {
    Window w;
    double z = z0;
    for (int i = 0; i < sub.n; ++i) {
        stressSums(s, c, kind, z, sub.dz, w.relief, w.net);
        // Initial stress at the middle of the sublayer. With s0 = 40, gamma = 20 and dz = 2, the
        // second sublayer has 40 + 3 * 20 = 100.
        const double sigma = (z - z0 + sub.dz / 2) * gamma + s0;
        if (halfSpace || w.relief == 0) {
            w.s1 += C1 * checkedLog(checkedDiv(sigma + w.net, sigma, "معاملات التربة"), "معاملات التربة");
        } else {
            // The path is split at the relieved stress: reloading from sigma to sigma + relief
            // goes to s2, first loading beyond it to s1. With sigma = 100, relief = 100 and net =
            // 200, s1 gets C1 ln(400/200) and s2 gets C2 ln(200/100).
            w.s1 += C1 * checkedLog(checkedDiv(sigma + w.relief + w.net, sigma + w.relief, "معاملات التربة"),
                                    "معاملات التربة");
            w.s2 += C2 * checkedLog(checkedDiv(sigma + w.relief, sigma, "معاملات التربة"), "معاملات التربة");
        }
        z += sub.dz;
    }
    return w;
}

double compressionFactor(const SoilKernelState& s, double Cc, double e0, double dz) {
    // The factor before a natural logarithm; kLn10 converts to log10. With a reduction of 1, Cc =
    // 0.3, dz = 2 and e0 = 0.5, a stress ratio of 10 gives a settlement of 0.6 / 1.5 = 0.4.
    return s.SettlementReduction * Cc * dz / (1 + e0) / kLn10;
}

// Equivalent modulus of the half-space over the window (z0, L); the window's
// settlement is left in first.
void halfSpaceEquivalentModulus(const SoilKernelState& s, KernelCursor& c, double z0, double L, double& first) {
    const int component = c.KernelComponent;
    // The stress sums run with component 13; the caller's component is put back at the end, since
    // the caller goes on to compute its own influence value with it.
    c.KernelComponent = 13;
    const Sublayers sub = sublayers(s, L);
    // In this branch SoilModulus holds the compression index and SoilPoisson the void ratio.
    const double C1 = compressionFactor(s, s.SoilModulus, s.SoilPoisson, sub.dz);
    const Window w = compressionWindow(s, c, s.SoilDefinition, z0, sub, C1, 0, s.SoilUnitWeight, 0, true);
    first += w.s1;
    c.EquivalentModulus = checkedDiv(w.net * L, first, "معاملات التربة");
    // The point and depth are noted with the modulus, so that halfSpace can tell whether it still
    // applies to the pair in hand.
    c.EquivalentModulusPoint = c.IPoint;
    c.EquivalentModulusZ = c.ZPoint;
    c.KernelComponent = component;
}

void halfSpace(const SoilKernelState& s, KernelCursor& c, double& first, double& second) {
    (void)second;
    // Definition 6 is the compression-index half-space and takes a branch of its own in most
    // components; the other kinds divide by SoilModulus. second stays 0, because the half-space
    // has no separate reloading value.
    const int kind = s.SoilDefinition;
    const double nu = s.SoilPoisson, alpha = s.SettlementReduction;
    const int method = slabOptions().MethodNo;
    switch (c.KernelComponent) {
    case 1:
        if (kind == 6) {
            if (method == 8 || method == 18 || method == 20) return;
            first = CompressionLayerInfluence(s, c, 6, 0, 100, s.SoilPoisson, 0, s.SoilUnitWeight, s.SoilModulus, 0);
        } else {
            first = NodalAreaInfluence(s, c, kind, 0, 0, nu) * alpha / s.SoilModulus;
        }
        return;
    case 2:
    case 3:
        if (kind == 6) {
            // The modulus belongs to the evaluation point (and depth) in hand.
            if (c.IArea == 1 || c.EquivalentModulusPoint != c.IPoint || c.EquivalentModulusZ != c.ZPoint) {
                double scratch = 0;
                halfSpaceEquivalentModulus(s, c, std::max(0.0, c.ZPoint - s.HalfDiagonal / 2), s.HalfDiagonal,
                                           scratch);
            }
            first = checkedDiv(NodalAreaInfluence(s, c, 6, c.ZPoint, s.HalfDiagonal, 0), c.EquivalentModulus,
                               "معاملات التربة");
        } else {
            first = NodalAreaInfluence(s, c, kind, c.ZPoint, 0, nu) * alpha / s.SoilModulus;
        }
        return;
    case 4:
        if (kind == 6) {
            if (c.IArea != c.IPoint) return;  // only the self pair carries the compression
            halfSpaceEquivalentModulus(s, c, c.ZPoint, 100 - c.ZPoint, first);
            // The compression comes from the whole net, so it is divided by the point's own net
            // force; multiplying the coefficient by that force gives the settlement back.
            first = checkedDiv(first, s.FNet(c.IPoint), "معاملات التربة");
        } else {
            first = NodalAreaInfluence(s, c, kind, c.ZPoint, 0, nu) * alpha / s.SoilModulus;
        }
        return;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    // Stress components need no modulus. For kind 6 the ratio passed is 0, because SoilPoisson
    // then holds a void ratio.
    case 10: first = NodalAreaInfluence(s, c, kind, c.ZPoint, 0, kind == 6 ? 0.0 : nu); return;
    case 12: {
        if (kind == 6) return;
        // Pile to pile: the interaction of the two piles' axes, not of a load
        // spread over the nodal area. Sublayers from their tops, each over its
        // own thickness, so that the sum integrates 100 m below the tip.
        const Sublayers sub = sublayers(s, 100);
        double S = 0;
        for (int i = 0; i < sub.n; ++i) {
            double dz = sub.dz;
            S += SoilKernel(s, c, kind, i * sub.dz, dz, c.XPoint, c.YPoint, c.XArea, c.YArea, nu);
        }
        // dz is the same for all sublayers and is therefore multiplied in once, after the sum.
        first = checkedDiv(sub.dz * S * alpha / s.SoilModulus, c.AreaPileLength * c.AreaPileLength,
                           "معاملات التربة");
        return;
    }
    case 13: {
        const Sublayers sub = sublayers(s, 100);
        const double C1 = compressionFactor(s, s.SoilModulus, s.SoilPoisson, sub.dz);
        first += compressionWindow(s, c, kind, 0, sub, C1, 0, s.SoilUnitWeight, 0, true).s1;
        return;
    }
    default: return;
    }
}

struct LayerValues {
    // For kind 3, M1 and M2 are the compression and recompression indices and nu is the void
    // ratio; for the other kinds M1 and M2 are used as moduli and nu as Poisson's ratio. Code that
    // reads these fields has to look at kind first.
    int kind;
    double M1, M2, nu, gamma;
};

LayerValues layerValues(const SoilKernelState& s, int k, int b) {
    return {s.LayerDefinition(k, b), s.LayerModulus1(k, b), s.LayerModulus2(k, b), s.LayerPoisson(k, b),
            s.LayerUnitWeight(k, b)};
}

// Compression of compression-index layer k of the table from z0 over sub.
Window layerCompression(const SoilKernelState& s, KernelCursor& c, const LayerTable& t, int k, double z0,
                        const Sublayers& sub, bool reloading) {
    const LayerValues v = layerValues(s, k, t.b);
    // If the soil is only reloaded, the loading part is also computed with the recompression
    // index.
    const double Cc = reloading ? v.M2 : v.M1;
    const double C1 = compressionFactor(s, Cc, v.nu, sub.dz);
    const double C2 = compressionFactor(s, v.M2, v.nu, sub.dz);
    return compressionWindow(s, c, 3, z0, sub, C1, C2, v.gamma, topStress(s, c, t, k), false);
}

// The memo's key of the current pair when its coefficients depend on the
// distance only: two distinct nodes (not the nodal area of the point itself)
// under point loads.
bool memoKey(const SoilKernelState& s, const KernelCursor& c, CoefficientMemo::Key& key) {
    // The coincidence test needs both coordinates: a pair apart in x but equal in y is still two
    // distinct nodes. The levels and the boring are in the key because the layer table depends on
    // them, and a pair without a finite distance gets no entry.
    if (!c.Memo || s.CijOption != 2) return false;
    const double coincidence = kernelGeometry(s).Net.Coincidence;
    if (std::fabs(c.XArea - c.XPoint) < coincidence && std::fabs(c.YArea - c.YPoint) < coincidence) return false;
    key = {c.PointBoring, pairDistance(c.XPoint, c.YPoint, c.XArea, c.YArea), c.PointLevel, c.AreaLevel,
           c.LevelDifference};
    return std::isfinite(key.r);
}

void layered(const SoilKernelState& s, KernelCursor& c, double& first, double& second) {
    const int b = c.PointBoring;
    // b indexes the layer tables below, so a point without a boring has to stop here.
    if (b < 1 || b > s.NB) throw plat::VbError(plat::kErrSubscriptOutOfRange, "لا توجد جسة لنقطة الحساب");
    const double alpha = s.SettlementReduction;
    // With an overburden at or above the mean contact pressure the loading is pure reloading, and
    // first uses M2 in place of M1.
    const bool reloading = s.QvBoring(b) >= s.MeanContactPressure;
    const int method = slabOptions().MethodNo;
    auto div = [](double a, double m) { return checkedDiv(a, m, "معاملات التربة"); };

    switch (c.KernelComponent) {
    case 1: {
        CoefficientMemo::Key key{};
        const bool memo = first == 0 && second == 0 && memoKey(s, c, key);
        if (memo)
            if (const CoefficientMemo::Slot* hit = c.Memo->find(key)) {
                first += hit->first;
                second += hit->second;
                // Takes back the count made by CoefficientKernel. The same happens when a value is
                // stored below, so PairValues counts only the evaluations that leave no entry in
                // the memo and find none.
                --c.PairValues;
                return;
            }
        bool distanceOnly = true;  // no compression-index layer, whose value sums over the whole net
        const LayerTable t = layerTable(s, c, true);
        for (int k = t.f; k <= t.NL; ++k) {
            const double z = t.T[static_cast<size_t>(k - 1)], L = t.thickness(k);
            const LayerValues v = layerValues(s, k, b);
            if (v.kind == 3) {
                // Set before the skip for certain methods, so a profile with a compression-index
                // layer is not stored in either case.
                distanceOnly = false;
                if (method == 6 || method == 9 || method == 13) continue;
                first += CompressionLayerInfluence(s, c, 3, z, L, v.nu, topStress(s, c, t, k), v.gamma,
                                                   reloading ? v.M2 : v.M1, v.M2);
            } else {
                const double F = NodalAreaInfluence(s, c, v.kind, z, L, v.nu);
                first += div(F * alpha, reloading ? v.M2 : v.M1);
                second += div(F * alpha, v.M2);
            }
        }
        if (memo && distanceOnly) {
            c.Memo->put(key, first, second);
            --c.PairValues;
        }
        return;
    }
    case 2:
    case 3: {
        const double z = c.ZPoint - (layerTable(s, c, false).zr);
        LayerValues v = layerValues(s, 1, b);
        double E1 = v.M1, E2 = v.M2, nu = v.nu, Lw = 0;
        if (v.kind == 3) {
            const int component = c.KernelComponent;
            // As in the half-space, the stresses of the window are summed with component 13, and
            // the component is put back before the influence value is computed.
            c.KernelComponent = 13;
            const LayerTable t = layerTable(s, c, true);
            for (int k = t.f; k <= t.NL; ++k) {
                const double z0 = std::max(0.0, c.ZPoint - s.HalfDiagonal / 2);
                // The window is at most HalfDiagonal thick, so it is one sublayer, and w.net and
                // w.relief belong to the whole window.
                Lw = std::min(t.thickness(k), s.HalfDiagonal);
                const double top = t.T[static_cast<size_t>(k - 1)], bottom = t.T[static_cast<size_t>(k)];
                // A layer contains its bottom but not its top, so a depth on a boundary matches
                // one layer; the second condition admits the top of the first layer, which would
                // otherwise match none.
                const bool inside = (top < c.ZPoint && c.ZPoint <= bottom) || (c.ZPoint == top && t.f == 1);
                if (s.LayerDefinition(k, b) != 3 || !inside) continue;
                const Window w = layerCompression(s, c, t, k, z0, sublayers(s, Lw), reloading);
                c.EquivalentModulus = div(w.net * Lw, w.s1);
                if (w.relief != 0) c.EquivalentReloadModulus = div(w.relief * Lw, w.s2);
                break;
            }
            // The window's compression already contains alpha. Multiplying the modulus by alpha
            // cancels the one in F * alpha below, which leaves F / EquivalentModulus as in the
            // half-space.
            E1 = c.EquivalentModulus * alpha;
            E2 = c.EquivalentReloadModulus * alpha;
            nu = 0;
            c.KernelComponent = component;
        }
        const int at = layerAt(s, b, z);
        const LayerValues va = layerValues(s, at, b);
        // If the layer at the depth has moduli of its own, they replace the equivalent ones.
        if (va.kind != 3) {
            E1 = va.M1;
            E2 = va.M2;
            nu = va.nu;
        }
        const double F = NodalAreaInfluence(s, c, va.kind, z, Lw, nu);
        first = div(F * alpha, reloading ? E2 : E1);
        if (s.OverburdenRelief) second = div(F * alpha, E2);
        return;
    }
    case 4: {
        LayerTable base = layerTable(s, c, false);
        const double z = c.ZPoint - base.zr;
        int NL = s.LayerCount(b);
        std::vector<double> depths(static_cast<size_t>(NL) + 1, 0.0);
        for (int k = 1; k <= NL; ++k) depths[static_cast<size_t>(k)] = s.LayerDepth(k, b);
        if (z > 0)
            for (int k = 1; k <= NL; ++k)
                if (depths[static_cast<size_t>(k)] >= z) {
                    depths[static_cast<size_t>(k)] = z;
                    NL = k;
                    break;
                }
        // layerTable takes the number of layers from the size of this vector, so it has to shrink
        // with NL.
        depths.resize(static_cast<size_t>(NL) + 1);
        const LayerTable t = layerTable(s, c, false, &depths);
        double Lc = 0;
        for (int k = t.f; k <= t.NL; ++k) {
            const LayerValues v = layerValues(s, k, b);
            if (v.kind == 3) {
                // Compression-index layers sum over the whole net, so their value goes to the self
                // pair alone. Dividing by the point's forces makes it a coefficient like the
                // others.
                if (c.IArea != c.IPoint) continue;
                const double L = t.thickness(k);
                Window w = layerCompression(s, c, t, k, t.T[static_cast<size_t>(k - 1)], sublayers(s, L), reloading);
                w.s1 = div(w.s1, s.FNet(c.IPoint));
                if (s.OverburdenRelief) w.s2 = div(w.s2, s.FOverburden(c.IPoint));
                first += w.s1;
                second += w.s2;
                Lc = L;
            } else {
                // The influence at the layer's top less that at its bottom is the compression of
                // this layer alone.
                const double dF = NodalAreaInfluence(s, c, v.kind, t.T[static_cast<size_t>(k - 1)], Lc, v.nu) -
                                  NodalAreaInfluence(s, c, v.kind, t.T[static_cast<size_t>(k)], Lc, v.nu);
                first += div(dF * alpha, reloading ? v.M2 : v.M1);
                second += div(dF * alpha, v.M2);
            }
        }
        return;
    }
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10: {
        const double z = c.ZPoint - layerTable(s, c, false).zr;
        const LayerValues v = layerValues(s, layerAt(s, b, z), b);
        // The stress is independent of the modulus, so first is the influence itself and second
        // stays 0. Kind 3 passes 0 because its nu field is a void ratio.
        first = NodalAreaInfluence(s, c, v.kind, z, 0, v.kind == 3 ? 0.0 : v.nu);
        return;
    }
    case 12: {
        // Splits the pressure into first loading q1 and reloading q2. A mean pressure of 200 with
        // an overburden of 50 gives 150 and 50, so first gets 0.75 and second 0.25 of the kernel.
        // If the overburden is not smaller, q1 = 0 and all of it is reloading.
        double q1 = 0, q2 = s.MeanContactPressure;
        if (s.QvBoring(b) < s.MeanContactPressure) {
            q1 = s.MeanContactPressure - s.QvBoring(b);
            q2 = s.QvBoring(b);
        }
        // The deeper of the two pile tips; layers count only below it.
        const double tip = c.AreaLevel + c.AreaPileLength > c.PointLevel + c.PointPileLength
                               ? c.AreaLevel + c.AreaPileLength
                               : c.PointLevel + c.PointPileLength;
        const int NL = s.LayerCount(b);
        std::vector<double> T(static_cast<size_t>(NL) + 1, 0.0);
        int positive = 0;
        for (int k = 1; k <= NL; ++k) {
            T[static_cast<size_t>(k)] = std::max(0.0, s.LayerDepth(k, b) - tip);
            if (T[static_cast<size_t>(k)] > 0) ++positive;
        }
        const double apl2 = c.AreaPileLength * c.AreaPileLength;
        // Starts at the first layer that reaches below the tip. With the tip at 10 and bottoms 4,
        // 12, 20, T is 0, 0, 2, 10 and the loop starts at layer 2 with z = 0 and L = 2.
        for (int k = NL - positive + 1; k <= NL; ++k) {
            const LayerValues v = layerValues(s, k, b);
            if (v.kind == 3) continue;
            double z = T[static_cast<size_t>(k - 1)];
            const double L = T[static_cast<size_t>(k)] - z;
            int n = 1;
            double dz = L;
            if (L > s.HalfDiagonal) {
                const Sublayers sub = sublayers(s, L);
                n = sub.n;
                dz = sub.dz;
            }
            double S1 = 0, S2 = 0;
            for (int i = 0; i < n; ++i) {
                const double K = SoilKernel(s, c, v.kind, z, dz, c.XPoint, c.YPoint, c.XArea, c.YArea, v.nu);
                S1 += div(K * q1, s.MeanContactPressure);
                S2 += div(K * q2, s.MeanContactPressure);
                z += dz;
            }
            first += div(div(S1 * dz * alpha, v.M1), apl2);
            second += div(div(S2 * dz * alpha, v.M2), apl2);
        }
        return;
    }
    case 13: {
        const LayerTable t = layerTable(s, c, true);
        for (int k = t.f; k <= t.NL; ++k) {
            if (s.LayerDefinition(k, b) != 3) continue;
            const Window w = layerCompression(s, c, t, k, t.T[static_cast<size_t>(k - 1)],
                                              sublayers(s, t.thickness(k)), reloading);
            // Here the compression itself is summed over the layers and not divided by a force.
            first += w.s1;
            second += w.s2;
        }
        return;
    }
    default: return;
    }
}

double plane(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3,
             double x, double y, bool& defined) {
    const double D = (x3 - x2) * y1 + (x2 * y3 - y2 * x3) - (y3 - y2) * x1;
    // D is twice the signed area of the triangle, so 0 means three points on one line. No plane
    // exists then, and the first point's value is returned.
    defined = D != 0;
    if (!defined) return z1;
    const double A = (z2 * x3 - x2 * z3) * y1 + (x2 * y3 - y2 * x3) * z1 - (z2 * y3 - y2 * z3) * x1;
    const double B = (z3 - z2) * y1 + (z2 * y3 - y2 * z3) - (y3 - y2) * z1;
    const double C = (x3 - x2) * z1 + (x2 * z3 - z2 * x3) - (z3 - z2) * x1;
    // Height of the plane at (x, y), also outside the triangle. Through (0,0,1), (1,0,2) and
    // (0,1,3) the coefficients are A = 1, B = 1, C = 2 and D = 1, and the point (0.5, 0.5) gets
    // 2.5.
    return (C * y + B * x + A) / D;
}

// Borings of the zone of node i: count 1 to 3 (0 when the letter is unknown),
// and for a line zone its direction index.
struct ZoneBorings {
    int count = 0;
    int b[3] = {0, 0, 0};
    int line = 0;
};

ZoneBorings zoneBorings(const SoilKernelState& s, int32_t i) {
    ZoneBorings z;
    const int k = s.ZoneNo(i);
    switch (zoneLetter(s, i)) {
    case 'C':
        z.count = 1;
        z.b[0] = k;
        break;
    case 'L':
        z.count = 2;
        z.line = k;
        if (s.BoringMethod == 1) {
            z.b[0] = k;
            z.b[1] = k == s.NB ? 1 : k + 1;
        } else {
            z.b[0] = s.LineBoring1(k);
            z.b[1] = s.LineBoring2(k);
        }
        break;
    case 'T':
        z.count = 3;
        if (s.BoringMethod == 1) {
            // The triangles of method 1 form a fan around boring 1: triangle 2 has the borings 1,
            // 3 and 4.
            z.b[0] = 1;
            z.b[1] = k + 1;
            z.b[2] = k + 2;
        } else {
            z.b[0] = s.TriangleBoring1(k);
            z.b[1] = s.TriangleBoring2(k);
            z.b[2] = s.TriangleBoring3(k);
        }
        break;
    default: break;
    }
    return z;
}

// Linear or plane interpolation of the per-boring values v at (x, y). A line
// of coinciding borings or a triangle on one line counts as a zone of its first boring.
double interpolate(const SoilKernelState& s, const ZoneBorings& z, const double* v, double x, double y) {
    // The count must be 1 to 3: a count of 0 would fall through to the triangle branch with boring
    // 0, so the callers test for it first.
    if (z.count == 1) return v[0];
    const int b1 = z.b[0], b2 = z.b[1];
    if (z.count == 2) {
        const double dx = s.BoringX(b2) - s.BoringX(b1), dy = s.BoringY(b2) - s.BoringY(b1);
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d == 0) return v[0];
        // Projection of the point on the line's direction, measured from the first boring; it is a
        // distance only if (XLineDir, YLineDir) has length 1. With borings 10 apart, values 2 and
        // 4 and t = 5, the result is 3. t is not limited, so a point beyond the ends is
        // extrapolated.
        const double t = (y - s.BoringY(b1)) * s.YLineDir(z.line) + (x - s.BoringX(b1)) * s.XLineDir(z.line);
        return v[0] + (v[1] - v[0]) * t / d;
    }
    const int b3 = z.b[2];
    bool defined = true;
    return plane(s.BoringX(b1), s.BoringY(b1), v[0], s.BoringX(b2), s.BoringY(b2), v[1], s.BoringX(b3),
                 s.BoringY(b3), v[2], x, y, defined);
}

// Memo keys are compared by bit pattern, so a hit needs exactly the same double. Values that
// differ in the last bit, or 0.0 and -0.0, merely miss and are computed again.
uint64_t bits(double v) { return std::bit_cast<uint64_t>(v); }

CoefficientMemo::Context contextOfKey(const CoefficientMemo::Key& k) {
    return {k.boring, bits(k.pointLevel), bits(k.areaLevel), bits(k.levelDifference)};
}

uint64_t hashOf(const CoefficientMemo::Context& x) {
    // Different contexts may share a hash, which is why contextOf compares the full context before
    // it accepts a match.
    uint64_t h = static_cast<uint64_t>(static_cast<uint32_t>(x.boring)) * 0x9E3779B97F4A7C15ull;
    h += x.pointLevel * 0xC2B2AE3D27D4EB4Full;
    h += (x.areaLevel ^ (x.levelDifference << 1)) * 0x165667B19E3779F9ull;
    return h ^ (h >> 29);
}

size_t slotOf(uint64_t r, uint32_t context, size_t mask) {
    const uint64_t h = (r + static_cast<uint64_t>(context) * 0xC2B2AE3D27D4EB4Full) * 0x9E3779B97F4A7C15ull;
    // Masking works as a remainder only for table sizes that are a power of two, which starting at
    // 1024 and doubling keeps.
    return static_cast<size_t>(h ^ (h >> 29) ^ (h >> 47)) & mask;
}

}  // namespace

void CoefficientMemo::reset(const void* loop, uint64_t gen) {
    // The entries are valid for one loop and generation, because the key leaves out other inputs
    // such as the layer moduli. The same pair of values keeps the table; another pair empties it.
    if (owner == loop && generation == gen) return;
    owner = loop;
    generation = gen;
    slots.assign(1024, Slot{});
    count = 0;
    contexts.clear();
    contextsByHash.clear();
    // The recent list holds indices into contexts and has to be cleared with it.
    for (uint32_t& r : recent) r = kNone;
}

uint32_t CoefficientMemo::contextOf(const Context& x, bool add) {
    // Neighbouring pairs tend to share boring and levels, so the last few contexts are tried
    // before hashing.
    for (uint32_t r : recent)
        if (r != kNone && contexts[r] == x) return r;
    const uint64_t h = hashOf(x);
    uint32_t found = kNone;
    if (const auto at = contextsByHash.find(h); at != contextsByHash.end())
        for (uint32_t i : at->second)
            if (contexts[i] == x) found = i;
    if (found == kNone) {
        if (!add) return kNone;
        found = static_cast<uint32_t>(contexts.size());
        contexts.push_back(x);
        contextsByHash[h].push_back(found);
    }
    // Moves the recent entries back by one, dropping the oldest, to make room at the front. The
    // copy runs backwards because the ranges overlap.
    std::copy_backward(recent, recent + 3, recent + 4);
    recent[0] = found;
    return found;
}

const CoefficientMemo::Slot* CoefficientMemo::find(const Key& k) {
    if (slots.empty()) return nullptr;
    const uint32_t context = contextOf(contextOfKey(k), false);
    if (context == kNone) return nullptr;
    const uint64_t r = bits(k.r);
    const size_t mask = slots.size() - 1;
    // Linear probing ends at the first free slot. put keeps at least half of the table free, so
    // the loop ends. The returned pointer holds until the next put or reset, which may replace the
    // table.
    for (size_t i = slotOf(r, context, mask);; i = (i + 1) & mask) {
        const Slot& slot = slots[i];
        if (slot.context == kNone) return nullptr;
        if (slot.context == context && slot.r == r) return &slot;
    }
}

void CoefficientMemo::put(const Key& k, double first, double second) {
    // Grows before the table would be more than half full: 1024 slots take 512 entries, and the
    // next one doubles the table.
    if (slots.empty() || 2 * (count + 1) > slots.size()) {
        std::vector<Slot> old(std::max<size_t>(1024, 2 * slots.size()));
        old.swap(slots);
        const size_t mask = slots.size() - 1;
        // The mask has changed, so each used slot is placed again from its hash instead of being
        // copied to its old index.
        for (const Slot& slot : old) {
            if (slot.context == kNone) continue;
            size_t i = slotOf(slot.r, slot.context, mask);
            while (slots[i].context != kNone) i = (i + 1) & mask;
            slots[i] = slot;
        }
    }
    const uint32_t context = contextOf(contextOfKey(k), true);
    const uint64_t r = bits(k.r);
    const size_t mask = slots.size() - 1;
    for (size_t i = slotOf(r, context, mask);; i = (i + 1) & mask) {
        Slot& slot = slots[i];
        // A key already present keeps its stored values.
        if (slot.context == context && slot.r == r) return;
        if (slot.context != kNone) continue;
        slot = {r, first, second, context};
        ++count;
        return;
    }
}

void CoefficientKernel(const SoilKernelState& s, KernelCursor& c, double& first, double& second) {
    // Several branches only add to these values or return early, and the memo is used only when
    // both start at 0.
    first = 0;
    second = 0;
    ++c.PairValues;
    if (c.KernelComponent < 1 || c.KernelComponent > 13 || c.KernelComponent == 11) return;
    if (slabOptions().LayeredSoilModel)
        layered(s, c, first, second);
    else
        halfSpace(s, c, first, second);
}

void NodalAreaCoefficient(const SoilKernelState& s, KernelCursor& c, double& r1, double& r2) {
    const int32_t i = c.IPoint;
    const SlabOptions& o = slabOptions();
    // One boring stands for the node here. Without a usable SubArea entry the cursor keeps the
    // boring it already has.
    if (!o.LayeredSoilModel || o.MethodNo == 9 || s.BoringMethod == 2) {
        if (s.SubArea.created() && i >= 0 && i <= s.SubArea.ubound()) c.PointBoring = s.SubArea(i);
        CoefficientKernel(s, c, r1, r2);
        return;
    }
    r1 = r2 = 0;  // a node of no known zone contributes nothing
    if (s.BoringMethod != 1 && s.BoringMethod != 3) return;
    const ZoneBorings z = zoneBorings(s, i);
    // The kernel runs once per boring of the zone, with the point and area unchanged, and the
    // results are interpolated at the point. PointBoring is left at the zone's last boring.
    double first[3] = {0, 0, 0}, second[3] = {0, 0, 0};
    for (int m = 0; m < z.count; ++m) {
        c.PointBoring = z.b[m];
        CoefficientKernel(s, c, first[m], second[m]);
    }
    if (z.count == 0) return;
    r1 = interpolate(s, z, first, c.XPoint, c.YPoint);
    r2 = interpolate(s, z, second, c.XPoint, c.YPoint);
}

// Answers from the memo only if every boring of the zone has an entry; otherwise it returns false
// with r1 and r2 untouched, and the caller has to compute the pair. r must be the distance as
// pairDistance gives it, since the lookup compares bits.
bool MemoNodalAreaCoefficient(const SoilKernelState& s, KernelCursor& c, double r, double& r1, double& r2) {
    const SlabOptions& o = slabOptions();
    if (!c.Memo || s.CijOption != 2 || c.KernelComponent != 1 || !o.LayeredSoilModel || o.MethodNo == 9 ||
        (s.BoringMethod != 1 && s.BoringMethod != 3))
        return false;
    const ZoneBorings z = zoneBorings(s, c.IPoint);
    if (z.count == 0) return false;
    double first[3] = {0, 0, 0}, second[3] = {0, 0, 0};
    for (int m = 0; m < z.count; ++m) {
        const int b = z.b[m];
        if (b < 1 || b > s.NB) return false;
        const CoefficientMemo::Slot* hit = c.Memo->find({b, r, c.PointLevel, c.AreaLevel, c.LevelDifference});
        if (!hit) return false;
        first[m] = 0.0 + hit->first;  // the kernel's sum from 0
        second[m] = 0.0 + hit->second;
    }
    // Leaves the cursor at the same boring as the full computation would.
    c.PointBoring = z.b[z.count - 1];
    r1 = interpolate(s, z, first, c.XPoint, c.YPoint);
    r2 = interpolate(s, z, second, c.XPoint, c.YPoint);
    return true;
}

double InterpolateBoringValue(SoilKernelState& s, const Vector& V, int32_t n) {
    // With method 2 the node has one assigned boring and takes its value directly.
    if (s.BoringMethod == 2) return V(s.SubArea(n));
    if (s.BoringMethod != 1 && s.BoringMethod != 3) return 0.0;
    const ZoneBorings z = zoneBorings(s, n);
    // A node of no known zone gets 0; the strain pass then refuses it as a node without a modulus.
    if (z.count == 0) return 0.0;
    double v[3] = {0, 0, 0};
    for (int m = 0; m < z.count; ++m) {
        // Also records the boring in SubArea, which ends up holding the last one of the zone, so
        // this call changes the state.
        s.SubArea(n) = z.b[m];
        v[m] = V(z.b[m]);
    }
    return interpolate(s, z, v, s.XGriD(n), s.YGriD(n));
}

void NodalAreaCoefficient(double& r1, double& r2) {
    SoilKernelState& s = soilKernelState();
    if (!s.Geometry) prepareKernelGeometry(s);
    // The global state serves as both the profile and the cursor, and its geometry is prepared on
    // first use or after it was invalidated.
    NodalAreaCoefficient(s, s, r1, r2);
    // Notes the boring used last. Method 2 is left out because there SubArea is the assignment
    // being read and must not change.
    if (s.SubArea.created() && s.IPoint >= 0 && s.IPoint <= s.SubArea.ubound() && s.BoringMethod != 2 &&
        slabOptions().LayeredSoilModel && s.PointBoring > 0)
        s.SubArea(s.IPoint) = s.PointBoring;
}

double InterpolateBoringValue(const Vector& V, int32_t n) { return InterpolateBoringValue(soilKernelState(), V, n); }

void CoefficientKernel(double& first, double& second) {
    SoilKernelState& s = soilKernelState();
    if (!s.Geometry) prepareKernelGeometry(s);
    // This entry point does no zone interpolation: it takes the node's recorded boring and
    // evaluates that one profile.
    if (s.SubArea.created() && s.IPoint >= 0 && s.IPoint <= s.SubArea.ubound()) s.PointBoring = s.SubArea(s.IPoint);
    CoefficientKernel(s, s, first, second);
}

}  // namespace BasFlexibilityMatrix
