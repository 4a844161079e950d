// Computations of the soil analysis steps on plain arrays: bearing capacity,
// limit depth, strains, soil-net levels, pile coefficients, file names.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/vb_error.h"
#include "solver/soilanalysis/bearing_capacity.h"
#include "solver/soilanalysis/limit_depth.h"
#include "solver/soilanalysis/pile_flexibility.h"
#include "solver/soilanalysis/soil_results.h"
#include "solver/soilanalysis/soil_strains.h"

using namespace soilanalysis;

namespace {
const double kPi = 4.0 * std::atan(1.0);

int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const plat::VbError& e) {
        return e.number();
    }
    return 0;
}
}  // namespace

// ---- bearing capacity -----------------------------------------------------

struct FactorCase {
    int code;
    double phi;     // as given
    double Nq, Nc, Nb;  // textbook values for the (reduced) angle
};

// DIN 4017: Nq = e^(pi tan phi) tan^2(45 + phi/2), Nc = (Nq - 1) / tan phi,
// Nb = (Nq - 1) tan phi: 18.40 / 30.14 / 10.05 at 30 degrees.
// Terzaghi: Nq = e^((3pi/2 - phi) tan phi) / (2 cos^2(45 + phi/2)) = 22.46, Nc = 37.16.
// Meyerhof: Nq as DIN, N_gamma = (Nq - 1) tan(1.4 phi) = 15.67.
// EC 7 (code 2): tan phi' = tan 30 / 1.25, phi' = 24.79: Nq 10.43, Nc 20.42, Nb 4.356.
// phi = 0: Nc = 5.0 (codes 1-3), 5.7 (Terzaghi), 5.14 (Meyerhof, pi + 2).
TEST(BearingFactors, TextbookValuesForEachCode) {
    const FactorCase cases[] = {
        {1, 30, 18.40, 30.14, 10.05}, {3, 30, 18.40, 30.14, 10.05}, {4, 30, 22.46, 37.16, 19.32},
        {5, 30, 18.40, 30.14, 15.67}, {2, 30, 10.43, 20.42, 4.356}, {1, 0, 1, 5.0, 0},
        {2, 0, 1, 5.0, 0},            {4, 0, 1, 5.7, 0},            {5, 0, 1, 5.14, 0},
    };
    for (const FactorCase& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + " phi " + std::to_string(c.phi));
        const DesignSoil d = designSoil(c.code, c.phi, 10);
        const BearingFactors f = bearingFactors(c.code, d.phi);
        EXPECT_NEAR(f.Nq, c.Nq, 0.006 * c.Nq);
        EXPECT_NEAR(f.Nc, c.Nc, 0.006 * c.Nc);
        EXPECT_NEAR(f.Nb, c.Nb, 0.006 * c.Nb + 1e-12);
        EXPECT_DOUBLE_EQ(d.c, c.code == 2 ? 10 / 1.6 : 10.0);
    }
}

TEST(BearingFactors, CodeOutsideOneToFiveIsAnError) {
    for (int code : {0, 6, -1}) {
        EXPECT_EQ(errorNumber([&] { bearingFactors(code, 30); }), plat::kErrInvalidCall);
        BearingInput in;
        in.code = code;
        in.phi = 30;
        EffectiveFoundation f = effectiveFoundation(9, 3, 3, 0, 0, 1);
        EXPECT_EQ(errorNumber([&] { ultimateBearingPressure(in, f); }), plat::kErrInvalidCall);
    }
}

TEST(BearingCapacity, StripAndSquareFootingAgainstHandCalculation) {
    // Soil phi = 30, c = 10, t = 1.5, g1 = 18, g2 = 19.
    // Strip: L = 30, A = 60 -> B = 2, r = 1/15: all shape factors 1 (codes 1-3),
    //   Terzaghi/Meyerhof take 0.5 g B Ng (Meyerhof with depth factors).
    // Square: L = 3, A = 9 -> B = 3, r = 1.
    const double c = 10, t = 1.5, g1 = 18, g2 = 19;
    const double q = t * g1;
    const double NqD = 18.401, NcD = 30.140, NbD = 10.047;
    const double NqT = 22.456, NcT = 37.162, NbT = 19.319;
    const double NbM = 15.668;
    // EC 7: c' = 10 / 1.6, phi' = 24.79: Nq 10.431, Nc 20.418, Nb 4.356, sin phi' = 0.41931.
    const double NqE = 10.431, NcE = 20.418, NbE = 4.356, sinE = 0.41931;
    // Meyerhof square: Kp = tan^2 60 = 3, sq = 1.3, sc = 1.6, dq = 1 + 0.1 (1.5/3) sqrt 3 = 1.08660,
    //   dc = 1.17321; strip: sq = 1.02, sc = 1.04 (r = 1/15), dq = 1 + 0.1 (1.5/2) sqrt 3 = 1.12990,
    //   dc = 1.25981.
    struct Case {
        int code;
        double L, A;
        double qb;
    };
    const double sqD = 1.5, scD = (1.5 * NqD - 1) / (NqD - 1);
    const double sqE = 1 + sinE, scE = (sqE * NqE - 1) / (NqE - 1);
    const double r = 1.0 / 15;
    const Case cases[] = {
        {1, 30, 60, c * NcD + q * NqD + g2 * 2 * NbD},
        {1, 3, 9, c * NcD * scD + q * NqD * sqD + g2 * 3 * NbD * 0.7},
        {2, 30, 60, c / 1.6 * NcE + q * NqE + g2 * 2 * NbE},
        {2, 3, 9, c / 1.6 * NcE * scE + q * NqE * sqE + g2 * 3 * NbE * 0.7},
        {3, 30, 60, c * NcD + q * NqD + g2 * 2 * NbD},
        {3, 3, 9, c * NcD * 1.3 + q * NqD * 1.3 + g2 * 3 * NbD * 0.7},
        // Terzaghi: c Nc + q Nq + 0.5 g B Ng; square 1.3 c Nc + q Nq + 0.4 g B Ng.
        {4, 30, 60, c * NcT + q * NqT + 0.5 * g2 * 2 * NbT},
        {4, 3, 9, 1.3 * c * NcT + q * NqT + 0.4 * g2 * 3 * NbT},
        // Terzaghi rectangle B/L = 1/2 (L = 8, B = 4): (1 + 0.3 B/L) c Nc + q Nq + (0.5 - 0.1 B/L) g B Ng
        //   = 1.15 c Nc + q Nq + 0.45 g B Ng.
        {4, 8, 32, 1.15 * c * NcT + q * NqT + 0.45 * g2 * 4 * NbT},
        {5, 30, 60,
         c * NcD * (1 + 0.2 * r * 3) * 1.25981 + q * NqD * (1 + 0.1 * r * 3) * 1.12990 +
             0.5 * g2 * 2 * NbM * (1 + 0.1 * r * 3) * 1.12990},
        {5, 3, 9, c * NcD * 1.6 * 1.17321 + q * NqD * 1.3 * 1.08660 + 0.5 * g2 * 3 * NbM * 1.3 * 1.08660},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("code " + std::to_string(k.code) + " L " + std::to_string(k.L));
        const EffectiveFoundation f = effectiveFoundation(k.A, k.L, k.A / k.L, 0, 0, 1);
        ASSERT_TRUE(f.valid);
        BearingInput in{k.code, 30, c, t, g1, g2};
        EXPECT_NEAR(ultimateBearingPressure(in, f), k.qb, 0.002 * k.qb);
    }
}

TEST(BearingCapacity, TerzaghiCircleTakesItsOwnFactors) {
    // Circle of diameter 4: A = pi 4^2 / 4 -> B = L, r = 1:
    // qb = 1.3 c Nc + q Nq + 0.3 g B Ng (Terzaghi).
    const double A = kPi * 4;
    const EffectiveFoundation f = effectiveFoundation(A, 4, 4, 0, 0, 1);
    ASSERT_TRUE(f.circular);
    EXPECT_DOUBLE_EQ(f.B, 4);
    BearingInput in{4, 30, 10, 1.5, 18, 19};
    const double qb = 1.3 * 10 * 37.162 + 27 * 22.456 + 0.3 * 19 * 4 * 19.319;
    EXPECT_NEAR(ultimateBearingPressure(in, f), qb, 0.002 * qb);
}

TEST(BearingCapacity, ShapeFactorsOfCohesiveSoilAndStripLimit) {
    // phi = 0, DIN: sc = 1 + 0.2 b'/l'; r just below 1/3 is a strip.
    const BearingFactors f = bearingFactors(1, 0);
    EXPECT_DOUBLE_EQ(shapeFactors(1, 0, f, 0.5, 1, 2, false).sc, 1.1);
    const ShapeFactors strip = shapeFactors(1, 0, f, 0.33, 1, 2, false);
    EXPECT_DOUBLE_EQ(strip.sc, 1);
    EXPECT_DOUBLE_EQ(strip.sb, 1);
    EXPECT_DOUBLE_EQ(shapeFactors(4, 0, f, 0.33, 1, 2, false).sb, 0.5);
    // Meyerhof phi < 10: dc = 1 + 0.2 t / b'.
    const ShapeFactors m = shapeFactors(5, 5, bearingFactors(5, 5), 0.5, 1, 2, false);
    EXPECT_NEAR(m.sc, (1 + 0.2 * 0.5) * (1 + 0.2 * 0.5), 1e-12);
    EXPECT_DOUBLE_EQ(m.sb, 0.5);
}

TEST(BearingCapacity, BothShearValuesZeroIsAnError) {
    BearingInput in{1, 0, 0, 1, 18, 18};
    EXPECT_EQ(errorNumber([&] { ultimateBearingPressure(in, effectiveFoundation(9, 3, 3, 0, 0, 1)); }),
              plat::kErrInvalidCall);
}

TEST(EffectiveFoundation, EccentricLoadAndSymmetry) {
    // L = 10, A = 60 -> B = 6; ey = 1, ex = 0.5: b' = 4, l' = 9, A' = 36.
    EffectiveFoundation f = effectiveFoundation(60, 10, 6, 0.5, 1, 1);
    EXPECT_DOUBLE_EQ(f.B, 6);
    EXPECT_DOUBLE_EQ(f.bEff, 4);
    EXPECT_DOUBLE_EQ(f.lEff, 9);
    EXPECT_DOUBLE_EQ(f.AEff, 36);
    EXPECT_DOUBLE_EQ(f.r, 4.0 / 9);
    // Symmetric about x (2): b' doubled to 8; about both (4): 8 and 18; A' stays that of the part.
    f = effectiveFoundation(60, 10, 6, 0.5, 1, 2);
    EXPECT_DOUBLE_EQ(f.bEff, 8);
    EXPECT_DOUBLE_EQ(f.AEff, 36);
    f = effectiveFoundation(60, 10, 6, 0.5, 1, 4);
    EXPECT_DOUBLE_EQ(f.bEff, 8);
    EXPECT_DOUBLE_EQ(f.lEff, 18);
    // About y (3): l' = 18; b' stays 4.
    f = effectiveFoundation(60, 10, 6, 0.5, 1, 3);
    EXPECT_DOUBLE_EQ(f.bEff, 4);
    EXPECT_DOUBLE_EQ(f.lEff, 18);
    // Exchange when b' > l': L = 4, A = 40 -> B = 10: b' = 4, l' = 10 after the exchange.
    f = effectiveFoundation(40, 4, 10, 0, 0, 1);
    EXPECT_DOUBLE_EQ(f.bEff, 4);
    EXPECT_DOUBLE_EQ(f.lEff, 10);
    // Eccentricity of half the width: no effective area.
    EXPECT_FALSE(effectiveFoundation(60, 10, 6, 0, 3, 1).valid);
}

// A rectangle whose area happens to be that of the circle of diameter L
// (10 m x 7.854 m) is a rectangle: B = A / L, not L; only a square bounding
// box makes it a circle.
TEST(EffectiveFoundation, ARectangleOfTheCirclesAreaIsNoCircle) {
    const double A = kPi * 100 / 4;
    const EffectiveFoundation rect = effectiveFoundation(A, 10, A / 10, 0, 0, 1);
    EXPECT_FALSE(rect.circular);
    EXPECT_NEAR(rect.B, A / 10, 1e-12);
    EXPECT_NEAR(rect.bEff, A / 10, 1e-12);
    const EffectiveFoundation disc = effectiveFoundation(A, 10, 10, 0, 0, 1);
    EXPECT_TRUE(disc.circular);
    EXPECT_DOUBLE_EQ(disc.B, 10);
}

namespace {
BoringLayers layers(std::vector<double> depth, std::vector<double> phi, std::vector<double> c,
                    std::vector<double> g) {
    BoringLayers b;
    b.count = static_cast<int>(depth.size());
    b.depth = depth;
    b.phi = phi;
    b.c = c;
    b.gamma = g;
    b.depth.insert(b.depth.begin(), 0);
    b.phi.insert(b.phi.begin(), 0);
    b.c.insert(b.c.begin(), 0);
    b.gamma.insert(b.gamma.begin(), 0);
    return b;
}
}  // namespace

TEST(LayerAverage, LastTwoLayersTakeTheFirstOneBelow) {
    const BoringLayers b = layers({1, 3, 20}, {20, 30, 33}, {5, 2, 0}, {17, 18, 19});
    const LayerAverage a = averageLayers(b, 1.5, 2);
    EXPECT_EQ(a.deviatingLayer, 0);
    EXPECT_DOUBLE_EQ(a.phi, 30);
    EXPECT_DOUBLE_EQ(a.c, 2);
    EXPECT_DOUBLE_EQ(a.gamma2, 18);
}

TEST(LayerAverage, MeansOverTheFailureDepthSettle) {
    // Foundation at 1 m; layers below 1..2, 2..3, 3..4, 4..30.
    const BoringLayers b = layers({1, 2, 3, 4, 30}, {0, 28, 30, 32, 31}, {0, 4, 2, 0, 1}, {17, 18, 19, 20, 20});
    const double bEff = 2;
    const LayerAverage a = averageLayers(b, 1, bEff);
    // The result is the thickness-weighted mean over ds = b' cos phi e^((45 + phi/2) tan phi).
    const double d = kPi / 180;
    const double ds = bEff * std::cos(a.phi * d) * std::exp((45 + a.phi / 2) * d * std::tan(a.phi * d));
    ASSERT_GT(ds, 3);
    const double phiMean = (28 + 30 + 32 + 31 * (ds - 3)) / ds;
    EXPECT_NEAR(a.phi, phiMean, 0.1);
    const double gammaMean = (18 + 19 + 20 + 20 * (ds - 3)) / ds;
    EXPECT_NEAR(a.gamma2, gammaMean, 0.05);
}

TEST(LayerAverage, FrictionAngleDeviationBeyondFiveDegrees) {
    // Mean of 25 and 35 is 30: exactly 5 passes.
    EXPECT_EQ(averageLayers(layers({1, 5, 9, 30}, {0, 25, 35, 30}, {0, 1, 1, 1}, {18, 18, 18, 18}), 1, 2)
                  .deviatingLayer,
              0);
    EXPECT_EQ(averageLayers(layers({1, 5, 9, 30}, {0, 24, 35, 30}, {0, 1, 1, 1}, {18, 18, 18, 18}), 1, 2)
                  .deviatingLayer,
              2);
}

TEST(LayerAverage, NoLayerBelowTheFoundationIsAnError) {
    EXPECT_EQ(errorNumber([] { averageLayers(layers({1, 2}, {30, 30}, {0, 0}, {18, 18}), 3, 2); }),
              plat::kErrInvalidCall);
}

// ---- limit depth ----------------------------------------------------------

TEST(LimitDepth, CornerFactorMatchesNewmarkTable) {
    // Newmark chart: m = n = 1 -> 0.1752; m = 2, n = 1 -> 0.1999; m, n large -> 0.25.
    EXPECT_NEAR(rectangleCornerFactor(1, 1, 1), 0.1752, 1e-4);
    EXPECT_NEAR(rectangleCornerFactor(4, 2, 2), 0.1999, 1e-4);
    EXPECT_NEAR(rectangleCornerFactor(1e4, 1e4, 1), 0.25, 1e-4);
    // At the characteristic point near the surface the four rectangles give q.
    EXPECT_NEAR(characteristicPointFactor(10, 8, 1e-6), 1.0, 1e-4);
}

namespace {
ProfileLayers uniformLayers(double gamma, double bottom) {
    ProfileLayers l;
    l.count = 1;
    l.depth = {0, bottom};
    l.gamma = {0, gamma};
    return l;
}
}  // namespace

TEST(LimitDepth, DepthWhereStressIsTheShareOfOverburden) {
    // Slab 10 x 8, q0 = 100, TFp = 1, gamma = 20, Cs = 0.2: the depth z where
    // 100 I(z) = 0.2 * 20 (1 + z), I the characteristic-point sum of Newmark
    // corner factors. Solved by bisection on the closed form.
    const double q0 = 100, Cs = 0.2, g = 20, TFp = 1;
    auto f = [&](double z) {
        double s = 0;
        const double a[4] = {8.7, 1.3, 8.7, 1.3}, b[4] = {1.04, 1.04, 6.96, 6.96};
        for (int m = 0; m < 4; ++m) {
            const double R = std::sqrt(a[m] * a[m] + b[m] * b[m] + z * z);
            s += (a[m] * b[m] * z / R * (1 / (a[m] * a[m] + z * z) + 1 / (b[m] * b[m] + z * z)) +
                  std::atan(a[m] * b[m] / (z * R))) /
                 (2 * kPi);
        }
        return q0 * s - Cs * g * (TFp + z);
    };
    double lo = 0.1, hi = 50;
    for (int i = 0; i < 100; ++i) {
        const double mid = (lo + hi) / 2;
        (f(mid) > 0 ? lo : hi) = mid;
    }
    LimitDepthInput in;
    in.Dz = 0.1;
    in.Cs = Cs;
    in.TFp = TFp;
    in.layers = uniformLayers(g, 40);
    const LimitDepthProfile p = computeLimitDepth(
        in, [&](double z) { return q0 * characteristicPointFactor(10, 8, z); }, [](double) { return 0.0; });
    EXPECT_NEAR(p.limitBelowGround - TFp, lo, 0.01);
    EXPECT_NEAR(p.depth, TFp + lo, 0.01);
    EXPECT_EQ(p.layer, 1);
    EXPECT_EQ(p.positionText(), "NichtUnter");
    ASSERT_EQ(static_cast<int>(p.z.size()), p.n + 2);
    EXPECT_DOUBLE_EQ(p.ST[0], 0);
    EXPECT_NEAR(p.SV[p.n], g * (TFp + p.z[p.n]), 1e-9);
}

TEST(LimitDepth, BelowTheBoringGivesItsBottom) {
    LimitDepthInput in;
    in.Dz = 0.5;
    in.Cs = 0.2;
    in.TFp = 0;
    in.layers = uniformLayers(20, 3);
    const LimitDepthProfile p = computeLimitDepth(
        in, [](double z) { return 100 * characteristicPointFactor(20, 20, z); }, [](double) { return 0.0; });
    EXPECT_TRUE(p.belowBoring);
    EXPECT_EQ(p.positionText(), "unter");
    EXPECT_EQ(p.layer, 1);
    EXPECT_DOUBLE_EQ(p.depth, 3);
    EXPECT_GT(p.limitBelowGround, 3);
}

TEST(LimitDepth, FirstStepMeetingTheCriterionInterpolatesFromTheFoundation) {
    // Stress 10 everywhere, overburden 20 (TFp + z): at the foundation (TFp = 1)
    // the ratio is 0.5; at z = 1 it is 0.25 <= Cs = 0.4. Linear between the two:
    // z = 0 + (0.4 - 0.5) / (0.25 - 0.5) * 1 = 0.4 (ratios interpolated linearly).
    LimitDepthInput in;
    in.Dz = 1;
    in.Cs = 0.4;
    in.TFp = 1;
    in.layers = uniformLayers(20, 10);
    const LimitDepthProfile p = computeLimitDepth(in, [](double) { return 10.0; }, [](double) { return 0.0; });
    EXPECT_EQ(p.n, 1);
    EXPECT_NEAR(p.limitBelowGround, 1.4, 1e-6);
    // Already met at the foundation level: the limit depth is the foundation.
    in.Cs = 0.6;
    EXPECT_NEAR(computeLimitDepth(in, [](double) { return 10.0; }, [](double) { return 0.0; }).limitBelowGround,
                1.0, 1e-6);
}

TEST(LimitDepth, ShareOrStepNotPositiveIsRefused) {
    LimitDepthInput in;
    in.layers = uniformLayers(20, 10);
    auto s = [](double) { return 10.0; };
    in.Dz = 0.5;
    in.Cs = 0;
    EXPECT_EQ(errorNumber([&] { computeLimitDepth(in, s, s); }), plat::kErrInvalidCall);
    in.Cs = 0.2;
    in.Dz = 0;
    EXPECT_EQ(errorNumber([&] { computeLimitDepth(in, s, s); }), plat::kErrInvalidCall);
    // A stress that never falls: stopped with an overflow error after maxSteps.
    in.Dz = 1;
    in.maxSteps = 50;
    EXPECT_EQ(errorNumber([&] { computeLimitDepth(in, [](double z) { return 1e3 * (1 + z); }, s); }),
              plat::kErrOverflow);
}

TEST(LimitDepth, OverburdenWalksTheLayers) {
    ProfileLayers l;
    l.count = 2;
    l.depth = {0, 2, 5};
    l.gamma = {0, 18, 20};
    EXPECT_DOUBLE_EQ(overburdenAt(l, 1).stress, 18);
    EXPECT_EQ(overburdenAt(l, 1).layer, 1);
    EXPECT_EQ(overburdenAt(l, 2).layer, 1);  // on the boundary: the upper layer
    EXPECT_DOUBLE_EQ(overburdenAt(l, 4).stress, 36 + 40);
    EXPECT_DOUBLE_EQ(overburdenAt(l, 7).stress, 36 + 60 + 40);  // the last layer continues
    EXPECT_EQ(overburdenAt(l, 7).layer, 3);
}

// ---- strains --------------------------------------------------------------

namespace {
SixVectors oneNode(std::array<double, 6> v) {
    SixVectors s;
    for (int a = 0; a < 6; ++a) s[a] = {0, v[a]};
    return s;
}
}  // namespace

TEST(SoilStrains, HookesLawForAnIsotropicSoil) {
    const std::vector<double> E{0, 10000}, W{0, 40000}, nu{0, 0.3};
    // Uniaxial sz = 100: ez = 0.01, ex = ey = -0.003; txy = 10: gxy = 2 (1.3) 10 / E.
    SixVectors e = hookeStrains(1, E, W, nu, oneNode({0, 0, 100, 10, 0, -5}), nullptr);
    EXPECT_NEAR(e[2][1], 0.01, 1e-15);
    EXPECT_NEAR(e[0][1], -0.003, 1e-15);
    EXPECT_NEAR(e[1][1], -0.003, 1e-15);
    EXPECT_NEAR(e[3][1], 0.0026, 1e-15);
    EXPECT_NEAR(e[5][1], -0.0013, 1e-15);
    // All-round pressure p: e = p (1 - 2 nu) / E.
    e = hookeStrains(1, E, W, nu, oneNode({50, 50, 50, 0, 0, 0}), nullptr);
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(e[a][1], 50 * 0.4 / 10000, 1e-15);
    // Reloading part strained with W: total sz = 100 of which 40 reload:
    // ez = 60 / E + 40 / W.
    const SixVectors rel = oneNode({0, 0, 40, 0, 0, 0});
    e = hookeStrains(1, E, W, nu, oneNode({0, 0, 100, 0, 0, 0}), &rel);
    EXPECT_NEAR(e[2][1], 60.0 / 10000 + 40.0 / 40000, 1e-15);
}

TEST(SoilStrains, ZeroModulusIsADivisionByZero) {
    EXPECT_EQ(errorNumber([] { hookeStrains(1, {0, 0}, {0, 0}, {0, 0.3}, oneNode({1, 1, 1, 1, 1, 1}), nullptr); }),
              plat::kErrDivisionByZero);
}

TEST(SoilStrains, EquivalentModulusOfCompressionIndices) {
    // s = alpha Cc D / (1 + e0) log10((s0 + ds) / s0), s0 = g D / 2, ds = 0.879 q0, E = ds D / s.
    const double Cc = 0.3, e0 = 0.8, g = 18, D = 10, alpha = 0.7, q0 = 150;
    const double s0 = g * D / 2, ds = 0.879 * q0;
    const double s = alpha * Cc * D / (1 + e0) * std::log10((s0 + ds) / s0);
    const CompressionModuli m = convertCompressionIndices(Cc, 0.05, e0, g, D, alpha, q0, false, 0);
    EXPECT_NEAR(m.sl, s, 1e-12);
    EXPECT_NEAR(m.loading, ds * D / s, 1e-9);
    // Below ground: reloading up to qv = 40, loading beyond.
    const CompressionModuli r = convertCompressionIndices(Cc, 0.05, e0, g, D, alpha, q0, true, 40);
    const double dr = 0.879 * 40, dl = 0.879 * 110;
    EXPECT_NEAR(r.sr, alpha * 0.05 * D / (1 + e0) * std::log10((s0 + dr) / s0), 1e-12);
    EXPECT_NEAR(r.sl, alpha * Cc * D / (1 + e0) * std::log10((s0 + dr + dl) / (s0 + dr)), 1e-12);
}

// ---- soil net and pressures ----------------------------------------------

TEST(SoilNet, LevelsDownToTheDeepestAllowedDepth) {
    // Thicknesses 1, 2, 2, 5: limit 5 keeps three layers (a level exactly at 5 counts).
    SoilNetLevels s = soilNetLevels({0, 1, 2, 2, 5}, 5);
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.level, (std::vector<double>{0, 0, -1, -3, -5}));
    s = soilNetLevels({0, 1, 2, 2, 5}, 4.9);
    EXPECT_EQ(s.count, 2);
    s = soilNetLevels({0}, 5);
    EXPECT_EQ(s.count, 0);
    EXPECT_EQ(s.level, (std::vector<double>{0, 0}));
}

TEST(SoilNet, ContactPressureSplitAtTheOverburden) {
    std::vector<double> p{0, 100, 100, 100}, s{0, 30, 100, 150};
    splitContactPressure(3, p, s, 100);
    EXPECT_EQ(p, (std::vector<double>{0, 70, 100, 100}));
    EXPECT_EQ(s, (std::vector<double>{0, 30, 0, 0}));
}

TEST(FileNames, SlabAndNumberPairsMustNotCollide) {
    EXPECT_NO_THROW(requireDistinctNumberedNames({{"P1", 1}, {"P1", 2}, {"P2", 1}, {"P1", 1}}, "limit depth"));
    EXPECT_EQ(errorNumber([] { requireDistinctNumberedNames({{"P1", 12}, {"p11", 2}}, "limit depth"); }),
              plat::kErrInvalidCall);
}

// ---- piles ----------------------------------------------------------------

TEST(PileFlexibility, ReciprocalMatricesAndTheSinglePileLine) {
    // Three equal piles; a kernel that depends on the distance only gives
    // C(i, j) = C(j, i) (reciprocity) and no coefficient of a pile with itself.
    const std::vector<double> x{0, 0, 3, 0}, y{0, 0, 0, 4};
    auto kernel = [&](int k, int j, int loadCase, double& c1, double& c2) {
        const double r = std::hypot(x[k] - x[j], y[k] - y[j]);
        c1 = loadCase / r;
        c2 = 0.5 * loadCase / r;
    };
    PileMatrices m;
    m.resize(3);
    int rows = 0;
    addPilePass(3, x, y, x, y, 4.5, kernel, [&](int) { ++rows; }, m);
    EXPECT_EQ(rows, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(m.baseLoading(i, i), 0);
        for (int j = 1; j <= 3; ++j) {
            EXPECT_DOUBLE_EQ(m.baseLoading(i, j), m.baseLoading(j, i));
            EXPECT_DOUBLE_EQ(m.skinReloading(i, j), m.skinReloading(j, i));
        }
    }
    EXPECT_DOUBLE_EQ(m.baseLoading(1, 2), 1.0 / 3);
    EXPECT_DOUBLE_EQ(m.skinLoading(1, 3), 2.0 / 4);
    EXPECT_EQ(m.baseLoading(2, 3), 0);  // 5 m apart, beyond the limit distance

    // A single pile: its stiffness is the load over the settlement of its own line.
    PileMatrices one;
    one.resize(1);
    addPilePass(1, {0, 0}, {0, 0}, {0, 0}, {0, 0}, 10, kernel, nullptr, one);
    const std::vector<PileLoadParts> loads{{}, splitPileLoad(400, 600, false, 0, 0)};
    const PileResults r = pileSettlements(1, one, loads, {0, 400}, {0, 600}, {0, 0.004}, {0, 0.006});
    EXPECT_DOUBLE_EQ(r.total[1], 0.01);
    EXPECT_DOUBLE_EQ(r.stiffness[1], 1000 / 0.01);
}

TEST(PileFlexibility, LoadSplitAtTheOverburden) {
    // s = 30 < q = 100: loading part 70 %, reloading 30 %.
    PileLoadParts p = splitPileLoad(200, 100, true, 30, 100);
    EXPECT_DOUBLE_EQ(p.baseLoading, 140);
    EXPECT_DOUBLE_EQ(p.baseReloading, 60);
    EXPECT_DOUBLE_EQ(p.skinLoading, 70);
    EXPECT_DOUBLE_EQ(p.skinReloading, 30);
    // s >= q: reloading only.
    p = splitPileLoad(200, 100, true, 120, 100);
    EXPECT_DOUBLE_EQ(p.baseLoading, 0);
    EXPECT_DOUBLE_EQ(p.baseReloading, 200);
    // Without relief everything loads.
    p = splitPileLoad(200, 100, false, 120, 100);
    EXPECT_DOUBLE_EQ(p.baseLoading, 200);
    EXPECT_DOUBLE_EQ(p.skinReloading, 0);
}
