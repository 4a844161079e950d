// Calculate all, in process through the dispatcher, from the project files:
// the soil steps with the load vector, the matrix and the result steps, for
// the subgrade methods 3, 8, 9, the half-space (2) and the layered soil (1).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>

#include "solver/core/batch_run.h"
#include "solver/loadvector/register_steps.h"
#include "solver/soilsteps/register_steps.h"
#include "solver/tests/fixtures/soil_project.h"
#ifdef VORNA_HAVE_CHAIN
#include "solver/matrices/register_steps.h"
#include "solver/results/control_step.h"
#include "solver/results/register_steps.h"
#endif

namespace {

using namespace soiltest;

constexpr double kPi = std::numbers::pi;

// Corner of a flexible uniformly loaded rectangle L x B on the half-space, per
// unit pressure: B (1 - nu^2) / E (m ln((1 + sqrt(1 + m^2)) / m) + ln(m + sqrt(1 + m^2))) / pi, m = L / B.
double halfSpaceCorner(double L, double B, double E, double nu) {
    const double m = L / B, r = std::sqrt(1 + m * m);
    return B * (1 - nu * nu) / E * (m * std::log((1 + r) / m) + std::log(m + r)) / kPi;
}

// Steinbrenner, nu = 0: corner of a flexible rectangle L x B on a layer of
// thickness H over a rigid base, per unit pressure, B / E (F1 + F2).
double steinbrennerCorner(double L, double B, double H, double E) {
    const double m = L / B, n = H / B;
    const double a = std::sqrt(m * m + 1), b = std::sqrt(m * m + n * n), c = std::sqrt(m * m + n * n + 1);
    const double F1 = (m * std::log((1 + a) * b / (m * (1 + c))) + std::log((m + a) * std::sqrt(1 + n * n) / (m + c))) / kPi;
    const double F2 = n / (2 * kPi) * std::atan(m / (n * c));
    return B / E * (F1 + F2);
}

class CalculateAll : public SoilProject {
protected:
    void SetUp() override {
        SoilProject::SetUp();
#ifndef VORNA_HAVE_CHAIN
        GTEST_SKIP() << "the matrix and result steps are not built";
#endif
    }
    // Runs calculate all on the slab's project; the batch run's exit code.
    // Damages the written project before it is calculated (the writers refuse bad values).
    std::function<void()> afterWrite_;
    int calculateAll(const Slab& s) {
        writeSlab(s);
        if (afterWrite_) afterWrite_();
        StepRegistry r;
        registerLoadvectorSteps(r);
        registerSoilstepsSteps(r);
#ifdef VORNA_HAVE_CHAIN
        registerMatricesSteps(r);
        registerResultsSteps(r);
#endif
        std::ostringstream err;
        const int code = solver::runCalculateAll(path(s.name, ".PO1").string(), r, err);
        log_ = err.str();
        return code;
    }
    std::vector<double> result(const Slab& s, const char* ext) { return numbers(path(s.name, ext)); }
    static Slab square(int method, int n, double B, double thickness, double slabE) {
        Slab s;
        s.header.MethodNo = method;
        s.grid = {n, n, B / n};
        s.props.groups = {{float(thickness), float(slabE), 0.2f}};
        return s;
    }
    std::string log_;
};

double maxAbs(const std::vector<double>& v) {
    double m = 0;
    for (double x : v) m = std::max(m, std::abs(x));
    return m;
}

// A free slab on springs under a uniform load q settles by s = q / ks and does
// not bend: what moments remain come from the nodal moments of the consistent
// load at the free edges, of the order q a^2 / 12 of one element of size a,
// not of q L^2 / 8 of the slab.
TEST_F(CalculateAll, GivenSubgradeUniformLoadSettlesByPressureOverModulus) {
    Slab s = square(3, 8, 4.0, 0.3, 3e7);
    s.loads.DistLoads = {{20, 0, 0, 4, 4}};
    kalfiles::Boring b;
    b.BoringX = 2;
    b.BoringY = 2;
    s.boring.Borings = {b};
    s.boring.BoringKs = {5000};
    ASSERT_EQ(calculateAll(s), 0) << log_;
    const std::vector<double> w = result(s, ".PH1");
    ASSERT_EQ(w.size(), 81u);
    for (double v : w) EXPECT_NEAR(v, 20.0 / 5000, 0.015 * 20.0 / 5000);
    for (double v : result(s, ".PH2")) EXPECT_NEAR(v, 20, 0.015 * 20);
    const double a = 0.5;
    EXPECT_LT(maxAbs(result(s, ".PH3")), 20 * a * a / 8) << "against q L^2 / 8 = " << 20 * 16 / 8;
    EXPECT_LT(maxAbs(result(s, ".PH4")), 20 * a * a / 8);
}

// Methods 8 and 9 derive ks from the soil; the slab then rests on it.
TEST_F(CalculateAll, DerivedSubgradeModuliCarryTheSlab) {
    for (int method : {8, 9}) {
        Slab s = square(method, 8, 4.0, 0.3, 3e7);
        s.loads.DistLoads = {{20, 0, 0, 4, 4}};
        s.boring.SoilModulus = 20000;
        s.boring.SoilPoisson = 0.3f;
        kalfiles::Boring b;
        b.BoringX = 2;
        b.BoringY = 2;
        kalfiles::BoringLayer l;
        l.LayerDepth = 6;
        l.LayerModulus1 = 20000;
        l.LayerModulus2 = 60000;
        l.LayerUnitWeight = 18;
        l.LayerDefinition = 1;
        b.Layers = {l};
        s.boring.Borings = {b};
        ASSERT_EQ(calculateAll(s), 0) << method << log_;
        const std::vector<double> ks = result(s, ".PW1");
        ASSERT_EQ(ks.size(), 81u);
        EXPECT_GT(ks[0], 0);
        const std::vector<double> w = result(s, ".PH1");
        ASSERT_EQ(w.size(), 81u);
        for (size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(w[i], 20 / ks[i], 0.015 * 20 / ks[i]) << method;
        EXPECT_LT(maxAbs(result(s, ".PH3")), 20 * 0.5 * 0.5 / 8) << method;
    }
}

// A rigid square plate B on the half-space under a central force settles by
// s = 0.88 q B (1 - nu^2) / E, q = P / B^2 (rigid-plate factor of Boussinesq's
// solution). The nodal areas of a net resolve the pressure peaks at the edges
// only as the net gets finer: the settlement grows as the nets 8, 12, 16 refine
// with an error of order h, and the value extrapolated from the two finer nets
// (s16 + 3 (s16 - s12) for h16 / (h12 - h16) = 3) is the rigid-plate settlement.
TEST_F(CalculateAll, StiffSquareOnTheHalfSpaceSettlesAsARigidPlate) {
    const double B = 4, E = 20000, nu = 0.3, P = 1600;
    const double expected = 0.88 * P / (B * B) * B * (1 - nu * nu) / E;
    std::vector<double> centre;
    for (int n : {8, 12, 16}) {
        Slab s = square(2, n, B, 1.0, 3e7);  // (E_slab / E) (t / B)^3 = 23: rigid
        s.loads.PointLoads = {{1, float(P), float(B / 2), float(B / 2)}};
        s.boring.SoilModulus = float(E);
        s.boring.SoilPoisson = float(nu);
        ASSERT_EQ(calculateAll(s), 0) << log_;
        const std::vector<double> w = result(s, ".PH1");
        ASSERT_EQ(w.size(), size_t((n + 1) * (n + 1)));
        const double wc = w[w.size() / 2];
        EXPECT_NEAR(w[0], wc, 0.02 * expected) << "a rigid plate settles evenly, net " << n;
        EXPECT_NEAR(wc, expected, 0.06 * expected) << "net " << n;
        if (!centre.empty()) {
            EXPECT_GT(wc, centre.back()) << "net " << n;
        }
        centre.push_back(wc);
        // The soil carries the whole load.
        const BasControl::ControlSums& c = BasControl::lastControlSums();
        EXPECT_NEAR(c.TotalContactForce[1], P, 1e-6 * P) << "net " << n;
    }
    EXPECT_NEAR(centre[2] + 3 * (centre[2] - centre[1]), expected, 0.015 * expected);
}

// A flexible square under a uniform load: the centre settles by
// s = 1.12 q B (1 - nu^2) / E (four corners of the quarters, 4 x 0.561).
TEST_F(CalculateAll, FlexibleSquareOnTheHalfSpaceSettlesAtTheCentreAsTheLoad) {
    const double B = 4, E = 20000, nu = 0.3, q = 20;
    Slab s = square(2, 8, B, 0.02, 1e3);
    s.loads.DistLoads = {{float(q), 0, 0, float(B), float(B)}};
    s.boring.SoilModulus = float(E);
    s.boring.SoilPoisson = float(nu);
    ASSERT_EQ(calculateAll(s), 0) << log_;
    const std::vector<double> w = result(s, ".PH1");
    ASSERT_EQ(w.size(), 81u);
    const double expected = q * 4 * halfSpaceCorner(B / 2, B / 2, E, nu);
    EXPECT_NEAR(expected, 1.12 * q * B * (1 - nu * nu) / E, 0.003 * expected) << "the closed form itself";
    EXPECT_NEAR(w[40], expected, 0.03 * expected);
}

// One layer of thickness H over a rigid base: the centre of a flexible square
// under a uniform load settles by 4 Steinbrenner corners of its quarters.
TEST_F(CalculateAll, FlexibleSquareOnOneLayerSettlesAsSteinbrenner) {
    const double B = 4, E = 20000, H = 3, q = 20;
    Slab s = square(1, 8, B, 0.02, 1e3);
    s.loads.DistLoads = {{float(q), 0, 0, float(B), float(B)}};
    kalfiles::Boring b;
    b.BoringX = 2;
    b.BoringY = 2;
    kalfiles::BoringLayer l;
    l.LayerDepth = float(H);
    l.LayerModulus1 = float(E);
    l.LayerModulus2 = float(3 * E);
    l.LayerUnitWeight = 18;
    l.LayerPoisson = 0;
    l.LayerDefinition = 1;
    b.Layers = {l};
    s.boring.Borings = {b};
    ASSERT_EQ(calculateAll(s), 0) << log_;
    const std::vector<double> w = result(s, ".PH1");
    ASSERT_EQ(w.size(), 81u);
    const double expected = q * 4 * steinbrennerCorner(B / 2, B / 2, H, E);
    EXPECT_NEAR(w[40], expected, 0.03 * expected);
}

}  // namespace

// A 10 m x 10 m plate on given moduli under a uniform load settles by q / ks
// everywhere (a free plate on uniform springs under a uniform load does not
// bend), and the springs carry the load. Fine nets of a stiff plate need more
// digits between the steps than a Single holds.
class FinePlateOnSprings : public CalculateAll, public ::testing::WithParamInterface<int> {};

TEST_P(FinePlateOnSprings, SettlesByPressureOverModulusAndBalances) {
    const int n = GetParam();
    const double L = 10, ks = 10000, q = 20;
    Slab s = square(3, n, L, 0.2, 3e7);
    s.loads.DistLoads = {{float(q), 0, 0, float(L), float(L)}};
    kalfiles::Boring b;
    b.BoringX = 5;
    b.BoringY = 5;
    s.boring.Borings = {b};
    s.boring.BoringKs = {float(ks)};
    ASSERT_EQ(calculateAll(s), 0) << log_;
    const std::vector<double> w = result(s, ".PH1");
    ASSERT_EQ(w.size(), size_t((n + 1) * (n + 1)));
    const double expected = q / ks;
    const Grid& g = s.grid;
    for (int node : {g.node(n / 2, n / 2), g.node(n / 2, 0), g.node(0, 0)})
        EXPECT_NEAR(w[size_t(node - 1)], expected, 2e-3 * expected) << "node " << node;
    const BasControl::ControlSums& c = BasControl::lastControlSums();
    EXPECT_NEAR(c.TotalLoad[1], q * L * L, 1e-9 * q * L * L);
    EXPECT_NEAR(c.TotalContactForce[1], c.TotalLoad[1], 1e-9 * c.TotalLoad[1]);
}

INSTANTIATE_TEST_SUITE_P(Nets, FinePlateOnSprings, ::testing::Values(80, 120));

// Bad models through calculate-all: exit code 1, a message naming the cause,
// and no settlements a later step could take for a result.
class Unsound : public CalculateAll {
protected:
    // The messages shown, joined.
    std::string shown() const {
        std::string all;
        for (const auto& m : ui_.messages()) all += m.text + "\n";
        return all;
    }
    void expectFailure(const Slab& s, std::initializer_list<const char*> named) {
        EXPECT_EQ(calculateAll(s), 1) << log_;
        const std::string text = shown();
        for (const char* n : named) EXPECT_NE(text.find(n), std::string::npos) << "'" << n << "' in: " << text;
        for (const char* ext : {".PG1", ".PH1", ".H10"}) EXPECT_FALSE(fs::exists(path(s.name, ext))) << ext;
    }
};

TEST_F(Unsound, SlabFloorWithoutSupportsIsAMechanism) {
    Slab s = square(15, 6, 3.0, 0.2, 3e7);
    s.loads.DistLoads = {{5, 0, 0, 3, 3}};
    expectFailure(s, {"كجسم صلب"});  // "as a rigid body"
}

TEST_F(Unsound, ZeroGivenModuliAreRefusedNamingTheModulusAndFile) {
    Slab s = square(3, 4, 4.0, 0.2, 3e7);
    s.loads.DistLoads = {{20, 0, 0, 4, 4}};
    kalfiles::Boring b;
    b.BoringX = 2;
    b.BoringY = 2;
    s.boring.Borings = {b};
    s.boring.BoringKs = {0};
    expectFailure(s, {"ks = 0 [كن/م3] في الجسة 1", "PLATE.BAU"});
}

TEST_F(Unsound, HalfSpaceOfModulusZeroIsRefusedForEveryMethodThatUsesIt) {
    for (int method : {2, 8}) {
        Slab s = square(method, 4, 4.0, 0.2, 3e7);
        s.name = "HS" + std::to_string(method);
        s.loads.DistLoads = {{20, 0, 0, 4, 4}};
        s.boring.SoilModulus = 0;
        s.boring.SoilPoisson = 0.3f;
        expectFailure(s, {"E = 0", ".BAU"});
        ui_.clear();
    }
}

TEST_F(Unsound, LayeredSoilWithoutBoringNamesTheBoringFile) {
    Slab s = square(1, 4, 4.0, 0.2, 3e7);
    s.loads.DistLoads = {{20, 0, 0, 4, 4}};
    s.boring.Borings.clear();
    expectFailure(s, {"PLATE.BAU", "يحتاج جسة"});
    EXPECT_EQ(shown().find("PLATE.PC1"), std::string::npos) << shown();
}

TEST_F(Unsound, LoadsThatAreNoNumberOrOfAnUnknownColumnTypeNameTheLoad) {
    Slab s = square(3, 4, 4.0, 0.2, 3e7);
    kalfiles::Boring b;
    b.BoringX = 2;
    b.BoringY = 2;
    s.boring.Borings = {b};
    s.boring.BoringKs = {5000};
    // Values the writer refuses, put into the load file's records by hand:
    // the record holding `given` (a Single), or the record `before` it, takes `put`.
    auto damage = [&](float given, int before, const std::string& put) {
        afterWrite_ = [&s, this, given, before, put] {
            const fs::path f = path(s.name, ".PC1");
            std::ifstream in(f, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            in.close();
            const size_t at = bytes.find(std::string(reinterpret_cast<const char*>(&given), sizeof given));
            ASSERT_NE(at, std::string::npos);
            ASSERT_GE(at, static_cast<size_t>(128 * before));
            bytes.replace(at - 128 * before, put.size(), put);
            std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
        };
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    s.loads.PointLoads = {{1, 100, 2, 2}, {1, 100, 1.25f, 1}};
    damage(1.25f, 0, std::string(reinterpret_cast<const char*>(&nan), sizeof nan));
    expectFailure(s, {"الحمل المركز 2", "PLATE.PC1"});
    EXPECT_FALSE(fs::exists(path(s.name, ".PC5")));
    ui_.clear();
    // the column type (an Integer) in the record before the load's value
    s.loads.PointLoads = {{1, 100, 2, 2}, {1, 123.5f, 1, 1}};
    s.loads.BlnDistributingColumnLoad = true;
    s.loads.ColumnTypes = {{0.4f, 0.4f}};
    const int16_t three = 3;
    damage(123.5f, 1, std::string(reinterpret_cast<const char*>(&three), sizeof three));
    expectFailure(s, {"الحمل المركز 2: نوع العمود 3", "PLATE.PC1"});
}

// A raft on soft springs is supported however soft they are against its
// plate, down to ks 30 kN/m3 under a 2 m plate on a 70 x 70 net: it settles
// by w = q / ks (the plate barely bends under a uniform load).
TEST_F(CalculateAll, SoftWinklerRaftsSolve) {
    struct Case {
        int n;
        double ks, t;
    };
    const double L = 10, q = 20;
    for (const Case c : {Case{70, 30, 2.0}, Case{70, 50, 2.0}, Case{50, 30, 1.0}}) {
        SCOPED_TRACE(std::to_string(c.n) + " x " + std::to_string(c.n) + ", ks " + std::to_string(c.ks));
        Slab s = square(3, c.n, L, c.t, 3e7);
        s.name = "SOFT" + std::to_string(c.n) + "_" + std::to_string(int(c.ks));
        s.loads.DistLoads = {{float(q), 0, 0, float(L), float(L)}};
        kalfiles::Boring b;
        b.BoringX = 5;
        b.BoringY = 5;
        s.boring.Borings = {b};
        s.boring.BoringKs = {float(c.ks)};
        ASSERT_EQ(calculateAll(s), 0) << log_;
        const std::vector<double> w = result(s, ".PH1");
        for (size_t i : {size_t(0), w.size() / 2, w.size() - 1}) EXPECT_NEAR(w[i], q / c.ks, 2e-3 * q / c.ks) << i;
    }
}

// A thick, stiff plate on soft springs is well posed however small the springs
// are against its bending stiffness: no mechanism, and it settles by q / ks.
TEST_F(CalculateAll, StiffPlateOnSoftSpringsIsNoMechanism) {
    const double L = 10, ks = 200, q = 20;
    Slab s = square(3, 40, L, 2.0, 3e7);
    s.loads.DistLoads = {{float(q), 0, 0, float(L), float(L)}};
    kalfiles::Boring b;
    b.BoringX = 5;
    b.BoringY = 5;
    s.boring.Borings = {b};
    s.boring.BoringKs = {float(ks)};
    ASSERT_EQ(calculateAll(s), 0) << log_;
    const std::vector<double> w = result(s, ".PH1");
    for (size_t i : {size_t(0), w.size() / 2, w.size() - 1}) EXPECT_NEAR(w[i], q / ks, 2e-3 * q / ks) << i;
    // The springs are some 1e-9 of the plate's diagonal: the solution keeps
    // about eight digits, within the control's 1e-6.
    const BasControl::ControlSums& c = BasControl::lastControlSums();
    EXPECT_NEAR(c.TotalContactForce[1], c.TotalLoad[1], 1e-6 * c.TotalLoad[1]);
}
