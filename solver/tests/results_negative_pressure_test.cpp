// Removal of negative contact pressures: the conventional redistribution
// against the no-tension footing, the sums of the question, the rigid plate,
// and the removal between rounds of the result step in a calculate-all run.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "solver/results/negative_pressure.h"
#include "solver/results/plate_solutions.h"

using namespace BasNegativePressur;

namespace {

// A strip footing of width B (x from -B/2 to B/2) and depth 1, two rows of
// nodes at y = -0.5 and 0.5, spacing h; lumped areas; lists from 1.
struct Strip {
    std::vector<double> x{0.0}, y{0.0}, A{0.0};
    PlanSection sec;
    Strip(double B, int cells) {
        const double h = B / cells;
        for (double yy : {-0.5, 0.5})
            for (int i = 0; i <= cells; ++i) {
                x.push_back(-B / 2 + i * h);
                y.push_back(yy);
                A.push_back((i == 0 || i == cells ? h / 2 : h) * 0.5);
            }
        for (size_t k = 1; k < x.size(); ++k) {
            sec.Atot += A[k];
            sec.Ixx += y[k] * y[k] * A[k];
            sec.Iyy += x[k] * x[k] * A[k];
        }
    }
    // The linear pressure of P at eccentricity e in x.
    std::vector<double> linear(double P, double e) const {
        std::vector<double> q{0.0};
        for (size_t k = 1; k < x.size(); ++k) q.push_back(P / sec.Atot + P * e * x[k] / sec.Iyy);
        return q;
    }
    double force(const std::vector<double>& q) const {
        double f = 0;
        for (size_t k = 1; k < q.size(); ++k) f += q[k] * A[k];
        return f;
    }
    double moment(const std::vector<double>& q) const {
        double m = 0;
        for (size_t k = 1; k < q.size(); ++k) m += q[k] * A[k] * x[k];
        return m;
    }
};

}  // namespace

// Footing with e > B/6 on soil without tension: the pressure is a triangle
// over the contact length 3 (B/2 - e) with the resultant P at e.
TEST(TensionRedistribution, FootingGetsTheNoTensionContactLength) {
    const double B = 6, P = 600;
    for (double e : {1.2, 1.5, 2.0}) {
        SCOPED_TRACE("e = " + std::to_string(e));
        Strip s(B, 240);
        std::vector<double> q = s.linear(P, e);
        NegativePressureSums sums;
        ASSERT_TRUE(sumContactPressures(q, s.A, sums));
        const int passes = redistributeTension(q, s.A, s.x, s.y, s.sec, 1, sums);
        EXPECT_LE(passes, 1001);
        for (size_t k = 1; k < q.size(); ++k) EXPECT_GE(q[k], 0) << k;
        EXPECT_NEAR(s.force(q), P, 1e-3 * P) << "the total force is kept";
        EXPECT_NEAR(s.moment(q), P * e, 2e-3 * P * e) << "and its moment";
        // Contact length from the zero of the pressure line through the compressed nodes.
        double sx = 0, sq = 0, sxx = 0, sxq = 0;
        int m = 0;
        for (size_t k = 1; k < q.size(); ++k)
            if (q[k] > 1e-6 * P) {
                sx += s.x[k], sq += q[k], sxx += s.x[k] * s.x[k], sxq += s.x[k] * q[k];
                ++m;
            }
        const double slope = (m * sxq - sx * sq) / (m * sxx - sx * sx), icpt = (sq - slope * sx) / m;
        const double length = B / 2 + icpt / slope;
        EXPECT_NEAR(length, 3 * (B / 2 - e), 0.02 * 3 * (B / 2 - e));
        EXPECT_NEAR(*std::max_element(q.begin(), q.end()), 2 * P / (3 * (B / 2 - e)), 0.03 * 2 * P / (3 * (B / 2 - e)));
    }
}

TEST(TensionRedistribution, SmallTensionIsClearedWithoutRedistributionAndSymmetryKeepsOnlyTheUniformPart) {
    Strip s(6, 60);
    std::vector<double> q = s.linear(600, 1.0001);  // just past B/6: a trace of tension at one edge
    NegativePressureSums sums;
    EXPECT_EQ(redistributeTension(q, s.A, s.x, s.y, s.sec, 1, sums), 1);
    for (size_t k = 1; k < q.size(); ++k) EXPECT_GE(q[k], 0);

    // XY symmetric: I_xy, M_x and M_y are dropped; the removed tension is spread uniformly.
    std::vector<double> t{0.0};
    for (size_t k = 1; k < s.x.size(); ++k) t.push_back(k == 1 ? -10.0 : 5.0);
    const double removed = -10 * s.A[1];
    redistributeTension(t, s.A, s.x, s.y, s.sec, 4, sums);
    EXPECT_EQ(t[1], 0);
    EXPECT_NEAR(t[2], 5 + removed / s.sec.Atot, 1e-12);
    EXPECT_NEAR(t.back(), 5 + removed / s.sec.Atot, 1e-12);

    PlanSection flat = s.sec;
    flat.Iyy = 0;
    EXPECT_THROW(redistributeTension(q, s.A, s.x, s.y, flat, 1, sums), plat::VbError);
}

// The sums of the question: q = 0 is contact; ratios 0 without compression.
TEST(NegativePressureSumsOfTheQuestion, SumsAreasAndRatios) {
    NegativePressureSums s;
    EXPECT_FALSE(sumContactPressures({0, 0, 5, 0}, {0, 1, 2, 3}, s));
    EXPECT_EQ(s.ContactArea, 6);
    EXPECT_EQ(s.SeparationArea, 0);
    EXPECT_TRUE(sumContactPressures({0, -2, 4, 6}, {0, 1, 2, 3}, s));
    EXPECT_EQ(s.SumNegativeForces, -2);
    EXPECT_EQ(s.SumPositiveForces, 26);
    EXPECT_NEAR(s.NegativeForcePercent, 2.0 / 26 * 100, 1e-12);
    EXPECT_NEAR(s.SeparationAreaPercent, 1.0 / 5 * 100, 1e-12);
    EXPECT_TRUE(sumContactPressures({0, -1, -1}, {0, 1, 1}, s));
    EXPECT_EQ(s.NegativeForcePercent, 0);
    EXPECT_EQ(s.SeparationAreaPercent, 0);
}

// The whole slab of an antisymmetric half: the mirrored part presses with -q
// on the same areas, so any pressure of the half is tension of the whole.
TEST(NegativePressureSumsOfTheQuestion, AnAntisymmetricHalfSumsItsWholeSlab) {
    NegativePressureSums s;
    EXPECT_TRUE(sumAntisymmetricContactPressures({0, 5, -2, 0}, {0, 1, 2, 3}, s));
    EXPECT_EQ(s.SumPositiveForces, 5 * 1 + 2 * 2);
    EXPECT_EQ(s.SumNegativeForces, -(5 * 1 + 2 * 2));
    EXPECT_EQ(s.ContactArea, 1 + 3 + 2 + 3);  // q = 0 is contact on both parts
    EXPECT_EQ(s.SeparationArea, 2 + 1);
    EXPECT_NEAR(s.NegativeForcePercent, 100, 1e-12);
    EXPECT_TRUE(sumAntisymmetricContactPressures({0, 4, 6}, {0, 1, 1}, s));
    EXPECT_FALSE(sumAntisymmetricContactPressures({0, 0, 0}, {0, 1, 1}, s));
    EXPECT_EQ(s.ContactArea, 4);
}

// Rigid plate on equal springs k: w0 = P / sum k, ay = My / sum k x^2,
// ax = Mx / sum k y^2 (centroidal axes, no product term for a symmetric plan).
TEST(RigidPlate, TranslationAndTiltsOnEqualSprings) {
    std::vector<double> k{0.0}, x{0.0}, y{0.0};
    for (double xx : {-2.0, -1.0, 0.0, 1.0, 2.0})
        for (double yy : {-1.0, 0.0, 1.0}) {
            k.push_back(100);
            x.push_back(xx);
            y.push_back(yy);
        }
    const double sk = 1500, skx2 = 100 * 3 * (4 + 1 + 0 + 1 + 4), sky2 = 100 * 5 * 2;
    const BasRigidPlate::RigidPlateMotion m = BasRigidPlate::solveRigidMotion(k, x, y, 300, 20, 50, 1, {}, 0, 0);
    EXPECT_NEAR(m.w0, 300 / sk, 1e-12);
    EXPECT_NEAR(m.ay, 50 / skx2, 1e-12);
    EXPECT_NEAR(m.ax, 20 / sky2, 1e-12);
    const auto sym4 = BasRigidPlate::solveRigidMotion(k, x, y, 300, 20, 50, 4, {}, 0, 0);
    EXPECT_NEAR(sym4.w0, 300 / sk, 1e-12);
    EXPECT_EQ(sym4.ax, 0);
    EXPECT_EQ(sym4.ay, 0);
    // A rotational spring KRy resists the tilt about x: Mx - KRy atan(ax) = ax sum k y^2,
    // for a spring softer and one stiffer than the soil.
    for (double KRy : {200.0, 1000.0, 50000.0}) {
        const auto sprung = BasRigidPlate::solveRigidMotion(k, x, y, 300, 20, 50, 1, {}, 0, KRy);
        EXPECT_NEAR(20 - KRy * std::atan(sprung.ax), sprung.ax * sky2, 1e-6) << KRy;
        EXPECT_NEAR(sprung.ay, 50 / skx2, 1e-12);
    }
    std::vector<double> none(k.size(), 0.0);
    EXPECT_THROW(BasRigidPlate::solveRigidMotion(none, x, y, 300, 0, 0, 1, {}, 0, 0), plat::VbError);
}
