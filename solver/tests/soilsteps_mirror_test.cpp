// Mirror images of a symmetric net: a half or a quarter of a uniformly loaded
// square and its images give the stresses and displacements of the whole
// square, for any kernel component.
#include <gtest/gtest.h>

#include <cmath>

#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/soilkernel/flexibility_matrix.h"
#include "solver/soilsteps/soil_step_support.h"
#include "solver/tests/fixtures/soilkernel/boussinesq.h"
#include "solver/tests/fixtures/soilkernel/soil_net.h"

namespace {

namespace bfm = BasFlexibilityMatrix;

constexpr double kNu = 0.3;

class SoilMirrorImages : public ::testing::Test {
protected:
    // Component k at depth z at every node of the net g under a unit pressure
    // on all its nodal areas and, for isym other than 1, on its mirror images.
    std::vector<double> underUnitPressure(const soiltest::Grid& g, int isym, int k, double z, int cii = 1) {
        s = bfm::SoilKernelState{};
        slabOptions() = SlabOptions{};
        slabOptions().MethodNo = 2;
        slabOptions().HalfSpaceModel = true;
        slabOptions().ISymtery = isym;
        soiltest::fillState(s, g);
        s.SettlementReduction = 1;
        s.LimitDistance = 1000;
        s.HalfDiagonal = 10;
        s.ThreadCount = 2;
        s.SoilDefinition = 4;
        s.SoilModulus = 1;
        s.SoilPoisson = kNu;
        s.CiiOption = cii;
        s.CijOption = 1;
        s.KernelComponent = k;
        soilsteps::localCopyExtent(s, s.XSym, s.YSym);  // the axes of symmetry
        s.ZPoint = z;
        const int nk = s.Nk;
        s.C1 = Eigen::MatrixXd::Zero(nk + 1, nk + 1);
        s.C2 = Eigen::MatrixXd::Zero(nk + 1, nk + 1);
        StepContext form(0, "test");
        EXPECT_EQ(bfm::AddMutualInfluence(&form), 0);
        if (isym != 1) {
            const vorna::Array2<int> corners = s.I_Corner;
            double xmax = 0, ymax = 0;
            soilsteps::localCopyExtent(s, xmax, ymax);
            s.InfluenceFactor = soilsteps::mirrorFactor(isym);
            for (const soilsteps::MirrorImage& image : soilsteps::mirrorImages(isym))
                EXPECT_EQ(soilsteps::addMirrorImage(s, image, xmax, ymax, corners, form, k), 0);
            EXPECT_EQ(s.KernelComponent, k);
        }
        std::vector<double> v(static_cast<size_t>(nk) + 1, 0.0);
        for (int i = 1; i <= nk; ++i)
            for (int j = 1; j <= nk; ++j) v[static_cast<size_t>(i)] += s.C1(i, j) * s.P(j);
        return v;
    }
    bfm::SoilKernelState& s = bfm::soilKernelState();
};

TEST_F(SoilMirrorImages, PartsOfASymmetricSquareGiveTheWholeSquare) {
    // The square [0, 4] x [0, 4] under unit pressure: the integral of
    // Boussinesq's point load over it. The antisymmetric case 6 loads the
    // image with the opposite pressure: the integral over [0, 2] x [0, 4]
    // minus that over [2, 4] x [0, 4].
    struct Case {
        soiltest::Grid net;
        int isym;
        const char* what;
    };
    const Case cases[] = {
        {{2, 4, 1.0, 1.0}, 3, "half, mirrored in x"},
        {{4, 2, 1.0, 1.0}, 2, "half, mirrored in y"},
        {{2, 2, 1.0, 1.0}, 4, "quarter"},
        {{2, 4, 1.0, 1.0}, 6, "half, antisymmetric in x"},
    };
    const int points[][2] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};  // off both axes of symmetry
    const soiltest::Grid whole{4, 4, 1.0, 1.0};
    for (double z : {0.0, 0.7}) {
        for (int k = 2; k <= 10; ++k) {
            if (z == 0 && k > 4) continue;
            const double zz = z == 0 ? 1e-9 : z;
            const std::vector<double> all = underUnitPressure(whole, 1, k, z);
            for (const Case& c : cases) {
                const std::vector<double> v = underUnitPressure(c.net, c.isym, k, z);
                for (const auto& p : points) {
                    SCOPED_TRACE(testing::Message() << c.what << " z " << z << " component " << k << " at " << p[0]
                                                    << "," << p[1]);
                    const double got = v[static_cast<size_t>(c.net.node(p[0], p[1]))];
                    double expected = soiltest::rectangleIntegral(k, p[0], p[1], zz, kNu, 0, 4, 0, 4);
                    if (c.isym == 6) {
                        expected = soiltest::rectangleIntegral(k, p[0], p[1], zz, kNu, 0, 2, 0, 4) -
                                   soiltest::rectangleIntegral(k, p[0], p[1], zz, kNu, 2, 4, 0, 4);
                    } else {
                        // The parts add up to the values of the whole net (the
                        // same quadrature of the same areas).
                        const double wholeValue = all[static_cast<size_t>(whole.node(p[0], p[1]))];
                        EXPECT_NEAR(got, wholeValue, 2e-6 * std::fabs(wholeValue) + 1e-12);
                    }
                    // 4 x 4 Gauss points on the node's own area for u, v, sx, sy, txy.
                    EXPECT_NEAR(got, expected, 5e-4 * std::fabs(expected) + 1e-9);
                }
            }
        }
    }
}

// Surface settlement, modulus 1, at the corner of a uniformly loaded a x b
// rectangle: (1 - nu^2) / pi [a ln((b + r) / a) + b ln((a + r) / b)].
double cornerSettlement(double a, double b, double nu) {
    if (a <= 0 || b <= 0) return 0.0;
    const double r = std::hypot(a, b);
    return (1 - nu * nu) / std::acos(-1.0) * (a * std::log((b + r) / a) + b * std::log((a + r) / b));
}

TEST_F(SoilMirrorImages, SettlementsOfThePartsIncludingTheNodesOnTheAxes) {
    // Settlement coefficients (component 1) under a unit pressure on the square
    // [0, 4] x [0, 4]: every node of a half or quarter net, those on the axes
    // of symmetry too, settles like the same node of the whole net for each
    // c(i,i) way; taken at the node itself it is the sum of the corner values
    // of the four rectangles that meet there.
    struct Case {
        soiltest::Grid net;
        int isym;
        const char* what;
    };
    const Case cases[] = {
        {{2, 4, 1.0, 1.0}, 3, "half, mirrored in x"},
        {{4, 2, 1.0, 1.0}, 2, "half, mirrored in y"},
        {{2, 2, 1.0, 1.0}, 4, "quarter"},
    };
    const soiltest::Grid whole{4, 4, 1.0, 1.0};
    for (int cii : {1, 2, 3}) {
        const std::vector<double> all = underUnitPressure(whole, 1, 1, 0, cii);
        for (const Case& c : cases) {
            const std::vector<double> v = underUnitPressure(c.net, c.isym, 1, 0, cii);
            for (int j = 0; j <= c.net.ny; ++j)
                for (int i = 0; i <= c.net.nx; ++i) {
                    SCOPED_TRACE(testing::Message() << c.what << " c(i,i) " << cii << " node " << i << "," << j);
                    const double got = v[static_cast<size_t>(c.net.node(i, j))];
                    const double wholeValue = all[static_cast<size_t>(whole.node(i, j))];
                    EXPECT_NEAR(got, wholeValue, 1e-9 * wholeValue);
                    if (cii != 1) continue;
                    const double x = i, y = j;
                    const double exact = cornerSettlement(x, y, kNu) + cornerSettlement(4 - x, y, kNu) +
                                         cornerSettlement(x, 4 - y, kNu) + cornerSettlement(4 - x, 4 - y, kNu);
                    EXPECT_NEAR(got, exact, 1e-9 * exact);
                }
        }
    }
}

}  // namespace
