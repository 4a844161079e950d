// The system-flexibility step: coefficients between two slabs against the
// layer compression under a point force, their reciprocity, and the refusal
// of file names that two pairs of slabs would share.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "files/codecs/method_files.h"
#include "solver/loadvector/register_steps.h"
#include "solver/soilsteps/register_steps.h"
#include "solver/soilsteps/system_file_names.h"
#include "solver/tests/fixtures/soil_project.h"

namespace {

using namespace soiltest;

// Boussinesq (nu = 0): vertical displacement at depth z and horizontal
// distance r of a point force P, w = P / (2 pi E R) (2 + z^2 / R^2), R = sqrt(r^2 + z^2);
// a layer of thickness H over a rigid base settles by w(r, 0) - w(r, H).
double layerPointSettlement(double r, double H, double E) {
    auto w = [&](double z) {
        const double R = std::hypot(r, z);
        return (2 + z * z / (R * R)) / (2 * std::numbers::pi * E * R);
    };
    return w(0) - w(H);
}

class SystemFlexibility : public SoilProject {
protected:
    void openSystem(const std::vector<std::string>& names) {
        kalfiles::SlabListData list;
        list.systemMethod = 10;
        list.slabs = names;
        kalfiles::writeSlabList((dir_ / "SYS.PO2").string(), list);
        SolverProjectState& p = solverProject();
        p.Proda = "SYS";
        p.IsolatedSlab = false;
        SlabOptions& o = slabOptions();
        o.MethodNo = 5;
        o.SystemMethodNo = 10;
        o.setMethodKinds(false);
    }
    // Two slabs of 2 x 1 unit squares, the second moved by (4, 0.5), on one
    // layer of thickness H over a rigid base, point loads for the coefficients.
    void writeTwoSlabs(double E, double H) {
        kalfiles::Boring b;
        b.BoringX = 3;
        b.BoringY = 1;
        kalfiles::BoringLayer l;
        l.LayerDepth = float(H);
        l.LayerModulus1 = float(E);
        l.LayerModulus2 = float(3 * E);
        l.LayerUnitWeight = 18;
        l.LayerDefinition = 1;
        b.Layers = {l};
        for (int k = 1; k <= 2; ++k) {
            Slab s;
            s.name = "S" + std::to_string(k);
            s.header.MethodNo = 5;
            s.grid = {2, 1, 1.0};
            s.props.Xo = k == 1 ? 0.0f : 4.0f;
            s.props.yo = k == 1 ? 0.0f : 0.5f;
            s.boring.Borings = {b};
            s.boring.CijOption = 2;
            s.loads.DistLoads = {{10, 0, 0, 2, 1}};
            writeSlab(s);
        }
        openSystem({"S1", "S2"});
    }
    static StepRegistry registry() {
        StepRegistry r;
        registerLoadvectorSteps(r);
        registerSoilstepsSteps(r);
        return r;
    }
};

TEST_F(SystemFlexibility, CrossCoefficientsOfTwoSlabs) {
    const double E = 20000, H = 30;
    writeTwoSlabs(E, H);
    const StepRegistry r = registry();
    ASSERT_EQ(run(r, 0), 4);
    ASSERT_EQ(run(r, 7), 4);
    std::vector<std::vector<double>> xy(3);
    for (int k = 1; k <= 2; ++k) {
        xy[size_t(k)] = numbers(path("S" + std::to_string(k), ".PL9"));
        for (size_t i = 1; i + 1 < xy[size_t(k)].size() && i <= 12; i += 2) {
            xy[size_t(k)][i] += k == 1 ? 0.0 : 4.0;
            xy[size_t(k)][i + 1] += k == 1 ? 0.0 : 0.5;
        }
    }
    const std::vector<double> c12 = numbers(path("SYS12", ".PD3"));
    const std::vector<double> c21 = numbers(path("SYS21", ".PD3"));
    ASSERT_EQ(c12.size(), 36u) << "6 nodes of slab 1 by 6 of slab 2, no count line";
    ASSERT_EQ(c21.size(), 36u);
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) {
            const double dx = xy[1][size_t(2 * i - 1)] - xy[2][size_t(2 * j - 1)];
            const double dy = xy[1][size_t(2 * i)] - xy[2][size_t(2 * j)];
            const double expected = layerPointSettlement(std::hypot(dx, dy), H, E);
            const double got = c12[size_t((i - 1) * 6 + (j - 1))];
            EXPECT_NEAR(got, expected, 1e-3 * expected) << "node " << i << " of slab 1, node " << j << " of slab 2";
            EXPECT_NEAR(c21[size_t((j - 1) * 6 + (i - 1))], got, 1e-4 * got) << "reciprocity " << i << "," << j;
        }
}

// Steinbrenner, nu = 0: corner of a flexible rectangle a x b on a layer of
// thickness H over a rigid base, per unit pressure (see the subgrade tests).
double steinbrennerCorner(double a, double b, double H, double E) {
    if (a <= 0 || b <= 0) return 0;
    const double m = a / b, n = H / b;
    const double p = std::sqrt(m * m + 1), q = std::sqrt(m * m + n * n), r = std::sqrt(m * m + n * n + 1);
    const double F1 = (m * std::log((1 + p) * q / (m * (1 + r))) + std::log((m + p) * std::sqrt(1 + n * n) / (m + r))) /
                      std::numbers::pi;
    const double F2 = n / (2 * std::numbers::pi) * std::atan(m / (n * r));
    return b / E * (F1 + F2);
}

// Settlement at (x, y) under a unit pressure on [x1, x2] x [y1, y2], by
// superposing the corner rectangles with their signs.
double rectangleSettlement(double x, double y, double x1, double x2, double y1, double y2, double H, double E) {
    double s = 0;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            const double dx = (i ? x2 : x1) - x, dy = (j ? y2 : y1) - y;
            const double sign = ((i + j) % 2 ? -1.0 : 1.0) * (dx < 0 ? -1 : 1) * (dy < 0 ? -1 : 1);
            s += sign * steinbrennerCorner(std::abs(dx), std::abs(dy), H, E);
        }
    return s;
}

// A loaded slab larger than the evaluated one: its nodal areas, uniformly
// loaded, together load its whole area.
TEST_F(SystemFlexibility, NodalAreasOfALargerLoadedSlab) {
    const double E = 20000, H = 10;
    kalfiles::Boring b;
    b.BoringX = 3;
    b.BoringY = 1;
    kalfiles::BoringLayer l;
    l.LayerDepth = float(H);
    l.LayerModulus1 = float(E);
    l.LayerModulus2 = float(3 * E);
    l.LayerUnitWeight = 18;
    l.LayerDefinition = 1;
    b.Layers = {l};
    for (int k = 1; k <= 2; ++k) {
        Slab s;
        s.name = "S" + std::to_string(k);
        s.header.MethodNo = 5;
        s.grid = k == 1 ? Grid{2, 1, 1.0} : Grid{3, 2, 1.0};
        s.props.Xo = k == 1 ? 0.0f : 5.0f;
        s.boring.Borings = {b};
        s.boring.CijOption = 1;
        s.loads.DistLoads = {{10, 0, 0, float(s.grid.nx), float(s.grid.ny)}};
        writeSlab(s);
    }
    openSystem({"S1", "S2"});
    const StepRegistry r = registry();
    ASSERT_EQ(run(r, 0), 4);
    ASSERT_EQ(run(r, 7), 4);
    const std::vector<double> c12 = numbers(path("SYS12", ".PD3"));
    const std::vector<double> xy1 = numbers(path("S1", ".PL9"));
    const std::vector<double> a2 = numbers(path("S2", ".PL4"));
    ASSERT_EQ(c12.size(), 6u * 12u);
    for (int i = 1; i <= 6; ++i) {
        double sum = 0;
        for (int j = 1; j <= 12; ++j) sum += c12[size_t((i - 1) * 12 + (j - 1))] * a2[size_t(j)];
        const double expected = rectangleSettlement(xy1[size_t(2 * i - 1)], xy1[size_t(2 * i)], 5, 8, 0, 2, H, E);
        EXPECT_NEAR(sum, expected, 0.01 * expected) << "node " << i << " of slab 1";
    }
}

TEST_F(SystemFlexibility, CancelDuringTheSecondPairKeepsTheFirst) {
    writeTwoSlabs(20000, 30);
    const StepRegistry r = registry();
    ASSERT_EQ(run(r, 0), 4);
    // The user cancels once the second pair's progress display is up.
    struct CancelSecond : plat::ScriptedInteraction {
        CancelSecond() : plat::ScriptedInteraction(Mode::Batch) {}
        void beginWait(const std::string& title, const std::string& text, int maximum) override {
            ++waits;
            plat::ScriptedInteraction::beginWait(title, text, maximum);
        }
        bool waitCancelled() override { return waits >= 2; }
        int waits = 0;
    } cancelling;
    plat::ScopedInteraction scope{cancelling};
    EXPECT_EQ(run(r, 7), 3);
    EXPECT_TRUE(fs::exists(path("SYS12", ".PD3")));
    EXPECT_FALSE(fs::exists(path("SYS21", ".PD3")));
}

TEST_F(SystemFlexibility, PairsSharingAFileNameAreRefused) {
    std::vector<std::string> names;
    for (int k = 1; k <= 12; ++k) names.push_back("P" + std::to_string(k));
    openSystem(names);
    const StepRegistry r = registry();
    EXPECT_EQ(run(r, 7), 3);
    bool named = false;
    for (const auto& m : ui_.messages()) named |= m.text.find("SYS111.PD3") != std::string::npos;
    EXPECT_TRUE(named) << "the message names the file";
    for (const auto& e : fs::directory_iterator(dir_)) EXPECT_NE(e.path().extension(), ".PD3");
}

TEST(SystemFileNames, ClashesOfLongLists) {
    EXPECT_EQ(soilsteps::systemFileName("SYS", 1, 2), "SYS12.PD3");
    EXPECT_FALSE(soilsteps::firstSystemNameClash("SYS", 10).found) << "1,10 and 10,1 give 110 and 101";
    struct Case {
        int slabs;
        std::string name;
        std::vector<int> pairs;
    };
    for (const Case& c : {Case{11, "SYS111.PD3", {1, 11, 11, 1}}, Case{12, "SYS111.PD3", {1, 11, 11, 1}}}) {
        const soilsteps::NameClash k = soilsteps::firstSystemNameClash("SYS", c.slabs);
        ASSERT_TRUE(k.found) << c.slabs;
        EXPECT_EQ(k.name, c.name);
        EXPECT_EQ((std::vector<int>{k.i1, k.j1, k.i2, k.j2}), c.pairs);
    }
}

}  // namespace
