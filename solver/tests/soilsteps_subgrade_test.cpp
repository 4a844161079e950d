// The subgrade-moduli step: moduli from the borings (method 3), from the
// half-space (method 8) and from a layered profile (method 9), checked by hand
// against closed-form settlements; the tables and their read-back; failures.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/core/vb_error.h"
#include "solver/loadvector/register_steps.h"
#include "solver/soilsteps/register_steps.h"
#include "solver/soilsteps/subgrade_table.h"
#include "solver/tests/fixtures/soil_project.h"

namespace {

using namespace soiltest;

constexpr double kPi = std::numbers::pi;

StepRegistry registry() {
    StepRegistry r;
    registerLoadvectorSteps(r);
    registerSoilstepsSteps(r);
    return r;
}

// Corner of a uniformly loaded flexible rectangle L x B on the half-space:
// s = q B (1 - nu^2) / E * I, I = (m ln((1 + sqrt(1 + m^2)) / m) + ln(m + sqrt(1 + m^2))) / pi, m = L / B.
double halfSpaceCorner(double L, double B, double E, double nu) {
    const double m = L / B, r = std::sqrt(1 + m * m);
    return B * (1 - nu * nu) / E * (m * std::log((1 + r) / m) + std::log(m + r)) / kPi;
}

// Steinbrenner: corner of a flexible rectangle L x B on a layer of thickness H
// over a rigid base (nu = 0): s = q B / E (F1 + F2), m = L / B, n = H / B,
// F1 = (m ln((1 + sqrt(m^2 + 1)) sqrt(m^2 + n^2) / (m (1 + sqrt(m^2 + n^2 + 1))))
//       + ln((m + sqrt(m^2 + 1)) sqrt(1 + n^2) / (m + sqrt(m^2 + n^2 + 1)))) / pi,
// F2 = n / (2 pi) atan(m / (n sqrt(m^2 + n^2 + 1))).
double steinbrennerCorner(double L, double B, double H, double E) {
    const double m = L / B, n = H / B;
    const double a = std::sqrt(m * m + 1), b = std::sqrt(m * m + n * n), c = std::sqrt(m * m + n * n + 1);
    const double F1 = (m * std::log((1 + a) * b / (m * (1 + c))) + std::log((m + a) * std::sqrt(1 + n * n) / (m + c))) / kPi;
    const double F2 = n / (2 * kPi) * std::atan(m / (n * c));
    return B / E * (F1 + F2);
}

// The modulus of a 2 x 2 net of unit squares under a uniform pressure: the
// mean over the four elements of the mean of q / s over their corners, where
// every element has one slab corner, two edge midpoints and the centre.
double meanModulus(double sCorner, double sEdge, double sCentre) {
    return (1 / sCorner + 2 / sEdge + 1 / sCentre) / 4;
}

class SubgradeModuli : public SoilProject {
protected:
    Slab uniformSquare(int method) {
        Slab s;
        s.header.MethodNo = method;
        s.grid = {2, 2, 1.0};
        s.loads.DistLoads = {{10, 0, 0, 2, 2}};
        return s;
    }
    kalfiles::Boring boring(double layerDepth, double E) {
        kalfiles::Boring b;
        b.BoringName = "B1";
        b.BoringX = 1;
        b.BoringY = 1;
        kalfiles::BoringLayer l;
        l.LayerDepth = float(layerDepth);
        l.LayerModulus1 = float(E);
        l.LayerModulus2 = float(3 * E);
        l.LayerUnitWeight = 18;
        l.LayerPoisson = 0;
        l.LayerDefinition = 1;
        b.Layers = {l};
        return b;
    }
    std::vector<double> pw1() { return numbers(path("PLATE", ".PW1")); }
    std::vector<double> pw2() { return numbers(path("PLATE", ".PW2")); }
    void TearDown() override {
        soilsteps::setModuliTableEditor({});
        SoilProject::TearDown();
    }
};

TEST_F(SubgradeModuli, GivenModuliOfTheBoringsGoToEveryNode) {
    Slab s = uniformSquare(3);
    s.boring.Borings = {boring(10, 20000)};
    s.boring.BoringKs = {5000};
    openSingle(s);
    const StepRegistry r = registry();
    ASSERT_EQ(run(r, 0), 4);
    ASSERT_EQ(run(r, 4), 4);
    EXPECT_EQ(pw1(), std::vector<double>(9, 5000));
    EXPECT_EQ(pw2(), std::vector<double>{5000});
}

TEST_F(SubgradeModuli, HalfSpaceModulusIsTheMeanOfPressureOverSettlement) {
    Slab s = uniformSquare(8);
    s.boring.SoilModulus = 20000;
    s.boring.SoilPoisson = 0.3f;
    s.boring.SoilDefinition = 4;
    s.boring.Borings = {boring(10, 1), boring(10, 1)};  // borings are not used by the half-space
    openSingle(s);
    const StepRegistry r = registry();
    ASSERT_EQ(run(r, 0), 4);
    ASSERT_EQ(run(r, 4), 4);
    const double E = 20000, nu = 0.3;
    const double expected =
        meanModulus(halfSpaceCorner(2, 2, E, nu), 2 * halfSpaceCorner(2, 1, E, nu), 4 * halfSpaceCorner(1, 1, E, nu));
    ASSERT_EQ(pw2().size(), 1u) << "one modulus for the whole slab";
    EXPECT_NEAR(pw2()[0], expected, 0.02 * expected);
    for (double v : pw1()) EXPECT_FLOAT_EQ(v, pw2()[0]);
}

TEST_F(SubgradeModuli, LayeredModulusFromSteinbrennerSettlements) {
    Slab s = uniformSquare(9);
    const double E = 20000, H = 2;
    s.boring.Borings = {boring(H, E)};
    openSingle(s);
    const StepRegistry r = registry();
    ASSERT_EQ(run(r, 0), 4);
    ASSERT_EQ(run(r, 4), 4);
    const double expected = meanModulus(steinbrennerCorner(2, 2, H, E), 2 * steinbrennerCorner(2, 1, H, E),
                                        4 * steinbrennerCorner(1, 1, H, E));
    ASSERT_EQ(pw2().size(), 1u);
    EXPECT_NEAR(pw2()[0], expected, 0.02 * expected);
    for (double v : pw1()) EXPECT_FLOAT_EQ(v, pw2()[0]) << "one boring: every node in its zone";
}

// Two borings: each boring's modulus comes from the whole slab on its own
// profile; the nodes get the value interpolated between the borings.
TEST_F(SubgradeModuli, LayeredModuliPerBoringSpreadOverTheZones) {
    Slab s = uniformSquare(9);
    const double E = 20000, H1 = 2, H2 = 4;
    s.boring.Borings = {boring(H1, E), boring(H2, E)};
    s.boring.Borings[0].BoringX = 0;
    s.boring.Borings[1].BoringX = 2;
    s.linearZones = true;
    openSingle(s);
    const StepRegistry r = registry();
    ASSERT_EQ(run(r, 0), 4);
    ASSERT_EQ(run(r, 4), 4);
    const double H[] = {H1, H2};
    std::vector<double> expected;
    for (double h : H)
        expected.push_back(meanModulus(steinbrennerCorner(2, 2, h, E), 2 * steinbrennerCorner(2, 1, h, E),
                                       4 * steinbrennerCorner(1, 1, h, E)));
    const std::vector<double> ksm = pw2();
    ASSERT_EQ(ksm.size(), 2u);
    for (size_t m = 0; m < 2; ++m) EXPECT_NEAR(ksm[m], expected[m], 0.02 * expected[m]) << "boring " << m + 1;
    const std::vector<double> ks = pw1();
    ASSERT_EQ(ks.size(), 9u);
    for (int j = 0; j <= 2; ++j)
        for (int i = 0; i <= 2; ++i)  // x = i between the borings at x = 0 and 2
            EXPECT_NEAR(ks[size_t(s.grid.node(i, j) - 1)], ksm[0] + (ksm[1] - ksm[0]) * i / 2.0, 1e-3 * ksm[0])
                << i << "," << j;
}

TEST_F(SubgradeModuli, MissingContactPressuresEndTheStepWithoutFiles) {
    Slab s = uniformSquare(8);
    s.boring.SoilModulus = 20000;
    openSingle(s);
    const StepRegistry r = registry();
    ASSERT_EQ(run(r, 0), 4);
    fs::remove(path("PLATE", ".PC6"));
    EXPECT_EQ(run(r, 4), 3);
    EXPECT_FALSE(fs::exists(path("PLATE", ".PW1")));
    EXPECT_FALSE(fs::exists(path("PLATE", ".PW2")));
}

// A soil that does not settle (reduction factor 0) gives no modulus: a clear
// error, and nothing is written.
TEST_F(SubgradeModuli, SoilWithoutSettlementIsAnError) {
    Slab s = uniformSquare(8);
    s.boring.SoilModulus = 20000;
    s.boring.SettlementReduction = 0;
    openSingle(s);
    const StepRegistry r = registry();
    ASSERT_EQ(run(r, 0), 4);
    ui_.clear();
    EXPECT_EQ(run(r, 4), 3);
    ASSERT_FALSE(ui_.messages().empty());
    EXPECT_FALSE(fs::exists(path("PLATE", ".PW1")));
    EXPECT_FALSE(fs::exists(path("PLATE", ".PW2")));
}

// The tables: what the user leaves alone keeps its full value; what the user
// types is read in the display unit; a cancelled table writes nothing.
TEST_F(SubgradeModuli, TablesKeepUnchangedValuesAndTakeEditedOnes) {
    Slab s = uniformSquare(3);
    s.boring.Borings = {boring(10, 20000)};
    s.boring.BoringKs = {12345.678f};
    openSingle(s);
    const StepRegistry r = registry();
    ASSERT_EQ(run(r, 0), 4);

    struct Case {
        const char* what;
        std::string nodeCell3;  // empty: unchanged
        bool cancelBoringTable;
        int exit;
        double pw2;
        double node3;
    };
    for (const Case& c : {Case{"unchanged", "", false, 4, 12345.678, 12345.678},
                          Case{"node 3 typed", "777.5", false, 4, 12345.678, 777.5},
                          Case{"cancelled", "", true, 3, 0, 0}}) {
        fs::remove(path("PLATE", ".PW1"));
        fs::remove(path("PLATE", ".PW2"));
        int tables = 0;
        soilsteps::setModuliTableEditor([&](soilsteps::ModuliTable& t) {
            ++tables;
            if (tables == 1) {
                EXPECT_EQ(t.Cells.at(1), "12345.7") << "shown in the number format of moduli";
                return c.cancelBoringTable;
            }
            EXPECT_EQ(t.Cells.size(), 10u);
            if (!c.nodeCell3.empty()) t.Cells.at(3) = c.nodeCell3;
            return false;
        });
        EXPECT_EQ(run(r, 4), c.exit) << c.what;
        if (c.exit != 4) {
            EXPECT_FALSE(fs::exists(path("PLATE", ".PW1"))) << c.what;
            EXPECT_FALSE(fs::exists(path("PLATE", ".PW2"))) << c.what;
            continue;
        }
        EXPECT_FLOAT_EQ(pw2().at(0), float(c.pw2)) << c.what;
        EXPECT_FLOAT_EQ(pw1().at(2), float(c.node3)) << c.what;
        EXPECT_FLOAT_EQ(pw1().at(0), 12345.678f) << c.what;
    }
    // Calculate all shows no table.
    solverProject().CalculateAllRunning = true;
    soilsteps::setModuliTableEditor([](soilsteps::ModuliTable&) -> bool {
        ADD_FAILURE() << "no table during calculate all";
        return true;
    });
    EXPECT_EQ(run(r, 4), 4);
}

TEST(SubgradeTableReadBack, RowsAgainstTheShownTexts) {
    const std::vector<std::string> shown = {"", "1.2", "3.4", "5.6"};
    struct Case {
        const char* what;
        std::vector<std::string> returned;
        std::vector<double> expected;
    };
    for (const Case& c : {Case{"unchanged", {"", "1.2", "3.4", "5.6"}, {0, 1.23, 3.44, 5.66}},
                          Case{"blanks around unchanged text", {"", " 1.2 ", "3.4", "5.6"}, {0, 1.23, 3.44, 5.66}},
                          Case{"edited in display unit", {"", "1.2", "8", "5.6"}, {0, 1.23, 4, 5.66}},
                          Case{"decimal comma", {"", "1.2", "8,5", "5.6"}, {0, 1.23, 4.25, 5.66}},
                          Case{"shortened table", {"", "7"}, {0, 3.5, 3.44, 5.66}},
                          Case{"longer table", {"", "1.2", "3.4", "5.6", "9"}, {0, 1.23, 3.44, 5.66}}}) {
        std::vector<double> v = {0, 1.23, 3.44, 5.66};
        soilsteps::readBackModuli(shown, c.returned, 3, 2.0, v);
        EXPECT_EQ(v, c.expected) << c.what;
    }
    std::vector<double> v = {0, 1.23, 3.44, 5.66};
    try {
        soilsteps::readBackModuli(shown, {"", "abc"}, 3, 1.0, v);
        ADD_FAILURE() << "no error";
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), plat::kErrTypeMismatch);
    }
    EXPECT_EQ(v, (std::vector<double>{0, 1.23, 3.44, 5.66})) << "nothing taken from a bad table";
}

}  // namespace
