// Single-pile resistance-settlement line (DIN 4014 tables) and Geddes' stress
// coefficients.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "analysis/soil/piles_class.h"
#include "platform/core/vb_error.h"

using vorna::soil::Piles_class;

namespace {

const double kPi = 4.0 * std::atan(1.0);

// The arguments of one SinglePile call, arrays from index 1.
struct Pile {
    // With calc 1 the call replaces SIG, SIG1 and SIGGR by table values found from QSSU or CUU (15
    // gives 1.05); with 2 it uses them as passed.
    int calc = 1;
    double D = 1, DF = 1, QV = 0, SZV = 0, QSSU = 15, CUU = 0;
    double SIG = 0, SIG1 = 0, SIGGR = 0;
    // Element 0 is a placeholder. Layers run from the top down, so the last one ends at the pile
    // base.
    std::vector<double> L1{0, 10}, Qss{0, 0}, CU{0, 0}, Tau{0, 0.05};
    // A 1 has the layer's Tau looked up from Qss or CU and overwritten; a 0 keeps the Tau passed
    // in.
    std::vector<int> SFI{0, 0};
    // Outputs start at -1, so a zero that was written can be told from an output left alone;
    // BadInput relies on this.
    double SV = -1, QSP = -1, QMA = -1, SUMTAU1 = -1, QZV = -1;
    std::vector<double> Qp = std::vector<double>(6, -1), Sp = std::vector<double>(6, -1),
                        QSD = std::vector<double>(5, -1);

    // The five lists must have the same length, placeholder included, because count() looks at L1
    // alone.
    void layers(std::vector<double> l, std::vector<double> qc, std::vector<double> cu, std::vector<double> tau,
                std::vector<int> fromTables) {
        L1 = l;
        Qss = qc;
        CU = cu;
        Tau = tau;
        SFI = fromTables;
    }
    int count() const { return static_cast<int>(L1.size()) - 1; }
    // Members are passed directly, so SIG, SIG1, SIGGR, Tau and SZV may come back changed, and a
    // second run starts from what the first one left.
    void run() {
        Piles_class().SinglePile(calc, D, DF, QV, SZV, QSSU, CUU, count(), SIG, SIG1, SIGGR, L1, Qss, CU, Tau, SFI, SV,
                                 QSP, QMA, SUMTAU1, Qp, Sp, QZV, QSD);
    }
};

// Gives 0 when f ends normally. An exception of another type passes through and fails the calling
// test.
int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const plat::VbError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace

TEST(SinglePile, WorkedExampleOneLayer) {
    Pile p;
    p.run();
    EXPECT_NEAR(p.SIG, 1.05, 1e-12);
    EXPECT_NEAR(p.SIG1, 1.35, 1e-12);
    EXPECT_NEAR(p.SIGGR, 3.0, 1e-12);
    EXPECT_NEAR(p.SUMTAU1, 1.570796, 5e-7);
    const double qp[] = {2.100810, 2.395464, 2.631084, 3.926991, 1.963495};
    // Points 1 to 4 ascend in settlement. The fifth belongs to half the load of point 4 and here
    // lies on the first segment: 1.285398 * 1.963495 / 2.100810 = 1.201381.
    const double sp[] = {1.285398, 2, 3, 10, 1.201381};
    const double qsd[] = {0.530013, 0.824668, 1.060288, 2.356194};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_NEAR(p.Qp[k], qp[k - 1], 2e-6) << k;
        EXPECT_NEAR(p.Sp[k], sp[k - 1], 2e-6) << k;
    }
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(p.QSD[k], qsd[k - 1], 2e-6) << k;
    EXPECT_EQ(p.QZV, 0.0);
    EXPECT_EQ(p.SV, 0.0);
    EXPECT_EQ(p.QSP, 0.0);
    EXPECT_EQ(p.QMA, 0.0);
    EXPECT_EQ(p.SZV, 0.0);
}

TEST(SinglePile, WorkedExampleTwoLayersUnderLoad) {
    Pile p;
    // Layer 1 takes its friction from qc 10, layer 2 from cu 0.1, so the sum is pi * (4 * 0.08 + 6
    // * 0.04) = 1.759292.
    p.layers({0, 4, 6}, {0, 10, 0}, {0, 0, 0.1}, {0, 0, 0}, {0, 1, 1});
    p.QV = 2;
    p.SZV = 1;
    p.run();
    EXPECT_NEAR(p.Tau[1], 0.08, 1e-12);
    EXPECT_NEAR(p.Tau[2], 0.04, 1e-12);
    EXPECT_NEAR(p.SUMTAU1, 1.759292, 5e-7);
    EXPECT_NEAR(p.Qp[1], 2.328167, 2e-6);
    EXPECT_NEAR(p.Sp[1], 1.379646, 2e-6);
    // Settlement 1 lies before point 1, so the load is 2.328167 / 1.379646 = 1.687510. The load 2
    // is below point 1 as well and gives 2 * 1.379646 / 2.328167 = 1.185178.
    EXPECT_NEAR(p.QZV, 1.687510, 2e-6);
    EXPECT_NEAR(p.SV, 1.185178, 2e-6);
    EXPECT_NEAR(p.QMA, 1.511311, 2e-6);
    EXPECT_NEAR(p.QSP, 0.488689, 2e-6);
    // SZV goes in as a settlement and comes back as Sp[5] * QV / Qp[5]. It equals SV here only
    // because point 5 and the load 2 both lie on the first segment.
    EXPECT_NEAR(p.SZV, 1.185178, 2e-6);
}

TEST(SinglePile, EnlargedBaseLeavesInputsAlone) {
    Pile p;
    p.calc = 2;
    p.DF = 1.5;
    p.SIG = 1.0;
    p.SIG1 = 1.3;
    p.SIGGR = 3.0;
    p.run();
    EXPECT_NEAR(p.SUMTAU1, 1.335177, 5e-7);  // pi * (10 - 1.5) * 0.05
    EXPECT_NEAR(p.QSD[2], 1.325359, 2e-6);   // 1.767146 * 0.75 * 1.0
    EXPECT_EQ(p.SIG, 1.0);
    EXPECT_EQ(p.SIG1, 1.3);
    EXPECT_EQ(p.SIGGR, 3.0);
    // The copy carries the first run's results. Had the factor 0.75 been applied to SIG in place,
    // this run would reduce it twice and the points would differ.
    Pile again = p;
    again.run();
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(again.Qp[k], p.Qp[k]);
        EXPECT_EQ(again.Sp[k], p.Sp[k]);
    }
}

TEST(SinglePile, EnlargedBaseLengthSpansShortLastLayer) {
    // The 1.5 m above the base reach through the 1 m bottom layer into the one above.
    Pile p;
    p.DF = 1.5;
    p.layers({0, 9, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0.05, 0.08}, {0, 0, 0});
    p.run();
    // The 1.5 takes away the whole bottom layer and 0.5 of the upper one, leaving 8.5 at 0.05; the
    // 0.08 must not enter.
    EXPECT_NEAR(p.SUMTAU1, kPi * 1.0 * (8.5 * 0.05), 1e-12);
}

TEST(SinglePile, TableLookups) {
    struct Case {
        // A cu above zero decides over qc: {20, 0.1} expects 0.35, less than the 0.7 of qc 10
        // alone. Beyond the last table point values stay constant, as qc 30 equals qc 25.
        double qc, cu;          // at the tip
        double sig[3];          // expected base resistances
    };
    const Case base[] = {
        {10, 0, {0.7, 0.9, 2.0}},        {12.5, 0, {0.875, 1.125, 2.5}}, {25, 0, {1.75, 2.25, 4.0}},
        {30, 0, {1.75, 2.25, 4.0}},      {0, 0, {0, 0, 0}},              {0, 0.15, {0.625, 0.775, 1.15}},
        {20, 0.1, {0.35, 0.45, 0.8}},    {0, 0.5, {0.9, 1.1, 1.5}},      {5, 0, {0.35, 0.45, 1.0}},
    };
    for (const Case& c : base) {
        Pile p;
        p.QSSU = c.qc;
        p.CUU = c.cu;
        p.run();
        EXPECT_NEAR(p.SIG, c.sig[0], 1e-12) << c.qc << " " << c.cu;
        EXPECT_NEAR(p.SIG1, c.sig[1], 1e-12) << c.qc << " " << c.cu;
        EXPECT_NEAR(p.SIGGR, c.sig[2], 1e-12) << c.qc << " " << c.cu;
    }
    Pile exact;
    exact.QSSU = 10;
    exact.run();
    // Compared exactly: at a table point the tabulated number itself is expected, without rounding
    // from an interpolation.
    EXPECT_EQ(exact.SIG, 0.7);

    struct Skin {
        double qc, cu, tau;
    };
    // For skin friction qc decides over cu, the reverse of the base: {5, 0.2} expects 0.04, while
    // cu 0.2 alone gives 0.06.
    const Skin skin[] = {{15, 0, 0.12}, {7.5, 0, 0.06}, {20, 0, 0.12}, {0, 0.05, 0.03},
                         {0, 0.2, 0.06}, {0, 0.4, 0.06}, {5, 0.2, 0.04}, {0, 0, 0}};
    for (const Skin& c : skin) {
        Pile p;
        // The 99 shows whether Tau was overwritten, also in the last row, where neither qc nor cu
        // is given and 0 is expected.
        p.layers({0, 10}, {0, c.qc}, {0, c.cu}, {0, 99}, {0, 1});
        p.run();
        EXPECT_NEAR(p.Tau[1], c.tau, 1e-12) << c.qc << " " << c.cu;
    }
    Pile exactSkin;
    exactSkin.layers({0, 10}, {0, 15}, {0, 0}, {0, 0}, {0, 1});
    exactSkin.run();
    EXPECT_EQ(exactSkin.Tau[1], 0.12);
}

TEST(SinglePile, MobilizationSettlementIsCapped) {
    Pile p;
    p.Tau[1] = 0.1;
    p.L1[1] = 60 / kPi;  // SUMTAU1 = 6
    p.run();
    EXPECT_NEAR(p.SUMTAU1, 6.0, 1e-12);
    // Full mobilization is point 2 here, not point 1, because the points are sorted and 2 * DF = 2
    // comes before it.
    EXPECT_NEAR(p.Sp[2], 3.0, 1e-12);  // 3, not 0.5 * 6 + 0.5
}

// The line against its model: base resistance through the table points and
// constant beyond the limit settlement, plus skin friction growing with the
// settlement up to full mobilization.
TEST(SinglePile, LineFollowsBaseAndSkinModel) {
    struct Case {
        double D, DF, L, tau;
    };
    const Case cases[] = {
        {1, 1, 10, 0.05},     // mobilized before 0.02 DF
        {1, 1, 20, 0.05},     // between 0.02 and 0.03 DF
        {0.8, 0.8, 20, 0.1},  // after 0.03 DF
        {0.2, 0.2, 20, 0.3},  // after the limit settlement 0.10 DF
        {0.15, 0.25, 20, 0.3},
        {0.12, 0.12, 12, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "D " << c.D << " DF " << c.DF);
        // An enlarged base lowers the base stresses to 0.75 and shortens the friction length by
        // DF.
        const double red = c.D != c.DF ? 0.75 : 1.0;
        const double ab = kPi * c.DF * c.DF / 4;
        // Diameters are in metres and settlements in centimetres, so 0.02 DF becomes 2 * DF.
        const double s1 = 2 * c.DF, s2 = 3 * c.DF, sg = 10 * c.DF;
        const double qb1 = ab * red * 1.05, qb2 = ab * red * 1.35, qbg = ab * red * 3.0;
        const double skin = kPi * c.D * (c.L - (c.D != c.DF ? c.DF : 0)) * c.tau;
        const double ssg = std::min(0.5 * skin + 0.5, 3.0);
        auto base = [&](double s) {
            if (s <= s1) return qb1 * s / s1;
            if (s <= s2) return qb1 + (qb2 - qb1) * (s - s1) / (s2 - s1);
            if (s <= sg) return qb2 + (qbg - qb2) * (s - s2) / (sg - s2);
            return qbg;
        };
        // Both parts are straight between the points, since ssg is a point of the line too.
        // Interpolating between points must therefore reproduce this model exactly.
        auto model = [&](double s) { return base(s) + skin * std::min(1.0, s / ssg); };

        Pile probe;
        probe.D = c.D;
        probe.DF = c.DF;
        probe.layers({0, c.L}, {0, 0}, {0, 0}, {0, c.tau}, {0, 0});
        probe.run();
        EXPECT_NEAR(probe.SUMTAU1, skin, 1e-12);
        double last = 0;
        for (int k = 1; k <= 4; ++k) {
            // Equal settlements are allowed: ssg may fall on one of the base's table points.
            EXPECT_GE(probe.Sp[k], last) << "point " << k;
            last = probe.Sp[k];
            EXPECT_NEAR(probe.Qp[k], model(probe.Sp[k]), 1e-12) << "point " << k;
        }
        EXPECT_NEAR(probe.Qp[4], qbg + skin, 1e-12);
        // In the fourth case ssg is about 2.385 and the base limit 2.0, so the last point moves
        // out to full mobilization.
        EXPECT_NEAR(probe.Sp[4], std::max(sg, ssg), 1e-12);
        EXPECT_NEAR(probe.Qp[5], probe.Qp[4] / 2, 1e-12);
        EXPECT_NEAR(model(probe.Sp[5]), probe.Qp[5], 1e-12);

        for (double frac : {0.1, 0.45, 0.8}) {
            Pile p = probe;
            p.QV = frac * (qbg + skin);
            p.SZV = frac * probe.Sp[4];
            // Kept aside because run() overwrites SZV.
            const double szv = p.SZV;
            p.run();
            EXPECT_NEAR(p.QZV, model(szv), 1e-12) << frac;
            EXPECT_NEAR(model(p.SV), p.QV, 1e-12) << frac;
            EXPECT_NEAR(p.QMA + p.QSP, p.QV, 1e-12);
            EXPECT_LE(p.QMA, skin + 1e-12);
            EXPECT_NEAR(p.SZV, probe.Sp[5] * p.QV / probe.Qp[5], 1e-12);
        }
    }
}

TEST(SinglePile, BeyondTheLastPoint) {
    Pile p;
    p.SZV = 12;
    p.QV = 4.5;
    p.run();
    // Extension of the segment from point 3 to point 4.
    const double slope = (p.Qp[4] - p.Qp[3]) / (p.Sp[4] - p.Sp[3]);
    // Settlement 12 is 2 past point 4. The slope is (3.926991 - 2.631084) / 7 = 0.185130, so the
    // load is about 4.297.
    EXPECT_NEAR(p.QZV, p.Qp[4] + slope * (12 - p.Sp[4]), 1e-12);
    EXPECT_NEAR(p.SV, p.Sp[4] + (4.5 - p.Qp[4]) / slope, 1e-12);
    // Friction stays at its full value beyond the last point; the base takes the rest of the load.
    EXPECT_NEAR(p.QMA, p.SUMTAU1, 1e-12);
}

TEST(SinglePile, BadInput) {
    {
        Pile p;
        p.layers({0}, {0}, {0}, {0}, {0});
        EXPECT_EQ(errorNumber([&] { p.run(); }), plat::kErrSubscriptOutOfRange);
    }
    {
        Pile p;
        p.Tau = {0};
        const int n = errorNumber([&] {
            Piles_class().SinglePile(p.calc, p.D, p.DF, p.QV, p.SZV, p.QSSU, p.CUU, 1, p.SIG, p.SIG1, p.SIGGR, p.L1,
                                     p.Qss, p.CU, p.Tau, p.SFI, p.SV, p.QSP, p.QMA, p.SUMTAU1, p.Qp, p.Sp, p.QZV,
                                     p.QSD);
        });
        EXPECT_EQ(n, plat::kErrSubscriptOutOfRange);
        // With calc 1 SIG would have become 1.05, so the array sizes have to be checked before the
        // first output is written.
        EXPECT_EQ(p.SIG, 0.0);  // nothing written
    }
    {
        Pile p;
        p.Qp.resize(5);
        EXPECT_EQ(errorNumber([&] { p.run(); }), plat::kErrSubscriptOutOfRange);
    }
    {
        Pile p;
        p.DF = 0;
        EXPECT_EQ(errorNumber([&] { p.run(); }), plat::kErrDivisionByZero);
    }
    // NaN is tried beside -1 because it compares false with everything: a plain test for less than
    // zero would let it through.
    for (double bad : {-1.0, std::nan("")}) {
        Pile d;
        d.D = bad;
        EXPECT_EQ(errorNumber([&] { d.run(); }), plat::kErrInvalidCall);
        Pile qc;
        qc.QSSU = bad;
        EXPECT_EQ(errorNumber([&] { qc.run(); }), plat::kErrInvalidCall);
        Pile cu;
        cu.layers({0, 10}, {0, 0}, {0, bad}, {0, 0}, {0, 1});
        EXPECT_EQ(errorNumber([&] { cu.run(); }), plat::kErrInvalidCall);
        Pile l;
        l.L1[1] = bad;
        EXPECT_EQ(errorNumber([&] { l.run(); }), plat::kErrInvalidCall);
    }
    {
        // A line without resistance at its first point: the skin resistance is
        // written, the later outputs keep what was passed.
        Pile p;
        // With calc 2 the base stresses stay 0, and D = 0 removes the friction, so no point of the
        // line carries load.
        p.calc = 2;
        p.D = 0;
        EXPECT_NE(errorNumber([&] { p.run(); }), 0);
        EXPECT_EQ(p.SUMTAU1, 0.0);
        EXPECT_EQ(p.SV, -1.0);
        EXPECT_EQ(p.QSD[1], -1.0);
    }
}

// ---- Geddes ---------------------------------------------------------------

namespace {

// Mindlin: vertical stress of a unit vertical load at depth c, at (r, z), tension positive.
// sz = [-(1-2v)(z-c)/R1^3 + (1-2v)(z-c)/R2^3 - 3(z-c)^3/R1^5
//       - (3(3-4v) z (z+c)^2 - 3c(z+c)(5z-c))/R2^5 - 30 c z (z+c)^3/R2^7] / (8 pi (1-v))
double mindlin(double nu, double r, double z, double c) {
    // R1 is the distance to the load, R2 the distance to its mirror image above the surface. R1
    // must not be 0, as the formula divides by its powers.
    const double R1 = std::hypot(r, z - c), R2 = std::hypot(r, z + c);
    return (-(1 - 2 * nu) * (z - c) / std::pow(R1, 3) + (1 - 2 * nu) * (z - c) / std::pow(R2, 3) -
            3 * std::pow(z - c, 3) / std::pow(R1, 5) -
            (3 * (3 - 4 * nu) * z * (z + c) * (z + c) - 3 * c * (z + c) * (5 * z - c)) / std::pow(R2, 5) -
            30 * c * z * std::pow(z + c, 3) / std::pow(R2, 7)) /
           (8 * kPi * (1 - nu));
}

// Integral over c in [0, 1] by composite Gauss rules, split at the depth m.
double alongShaft(double m, const std::function<double(double)>& f) {
    static const double x[] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                               0.9061798459386640};
    static const double w[] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                               0.2369268850561891};
    std::vector<double> cuts = {0.0, 1.0};
    // For small r the integrand changes fastest near c = m, so a panel boundary is put there; with
    // m outside the shaft no cut is needed.
    if (m > 0 && m < 1) cuts.insert(cuts.begin() + 1, m);
    double sum = 0;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const int n = 400;
        const double h = (cuts[i + 1] - cuts[i]) / n;
        for (int k = 0; k < n; ++k) {
            const double mid = cuts[i] + (k + 0.5) * h;
            // The nodes belong to [-1, 1], so each panel maps them by h / 2 about its middle, and
            // the weights, which add up to 2, are scaled alike.
            for (int g = 0; g < 5; ++g) sum += w[g] * h / 2 * f(mid + x[g] * h / 2);
        }
    }
    return sum;
}

}  // namespace

TEST(Geddes, StatedValues) {
    Piles_class piles;
    struct Case {
        double n, m, k[3];
    };
    const Case cases[] = {{0.1, 1.5, {-0.7696, -0.3431, -0.4160}}, {0.5, 1.2, {-0.1305, -0.2292, -0.2198}}};
    for (const Case& c : cases) {
        for (int i = 1; i <= 3; ++i)
            EXPECT_NEAR(piles.Kz(0.3, c.n, c.m, i), c.k[i - 1], 5e-5) << "n " << c.n << " m " << c.m << " case " << i;
    }
    // An unknown case number gives 0 and raises no error.
    EXPECT_EQ(piles.Kz(0.3, 0.1, 1.5, 4), 0.0);
    EXPECT_EQ(piles.Kz(0.3, 0.1, 1.5, 0), 0.0);
}

// Case 1 is Mindlin's solution for a load at the tip; cases 2 and 3 its
// integral along the shaft with a uniform and a linearly growing load.
TEST(Geddes, MatchesMindlinAlongTheShaft) {
    Piles_class piles;
    struct Case {
        double nu, n, m;
    };
    const Case cases[] = {{0.3, 0.1, 1.5}, {0.25, 0.5, 1.2}, {0.4, 0.3, 0.5}, {0.0, 1.0, 2.0},
                          {0.5, 0.2, 1.0}, {0.3, 2.0, 0.2}, {0.35, 0.05, 3.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "nu " << c.nu << " n " << c.n << " m " << c.m);
        EXPECT_NEAR(piles.Kz(c.nu, c.n, c.m, 1), mindlin(c.nu, c.n, c.m, 1.0), 1e-10);
        const double uniform = alongShaft(c.m, [&](double d) { return mindlin(c.nu, c.n, c.m, d); });
        // The factor 2 * d integrates to 1 over the shaft, so the growing load has the same total
        // as the uniform one.
        const double linear = alongShaft(c.m, [&](double d) { return 2 * d * mindlin(c.nu, c.n, c.m, d); });
        const double tol = 1e-6 * (1 + std::abs(uniform));
        EXPECT_NEAR(piles.Kz(c.nu, c.n, c.m, 2), uniform, tol);
        EXPECT_NEAR(piles.Kz(c.nu, c.n, c.m, 3), linear, tol);
    }
}

TEST(Geddes, Failures) {
    Piles_class piles;
    EXPECT_EQ(errorNumber([&] { piles.Kz(0.3, 0, 1.5, 2); }), plat::kErrDivisionByZero);
    EXPECT_EQ(errorNumber([&] { piles.Kz(0.3, 0, 1.5, 3); }), plat::kErrDivisionByZero);
    // This is the loaded point itself, where the stress has no finite value; any error number is
    // accepted.
    EXPECT_NE(errorNumber([&] { piles.Kz(0.3, 0, 1, 1); }), 0);
    EXPECT_EQ(errorNumber([&] { piles.Kz(0.3, 0.5, -0.1, 1); }), plat::kErrInvalidCall);
    // A value of 1 would make the factor 1 - v zero, yet an invalid call is expected, not a
    // division by zero.
    EXPECT_EQ(errorNumber([&] { piles.Kz(1.0, 0.5, 1.2, 1); }), plat::kErrInvalidCall);
    EXPECT_EQ(errorNumber([&] { piles.Kz(std::nan(""), 0.5, 1.2, 1); }), plat::kErrInvalidCall);
}
