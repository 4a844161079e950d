// The soil results step on small project folders: stresses and displacements
// below a uniformly loaded disc against Boussinesq's closed forms, the strain
// pass against Hooke's law, the level file, and refused inputs.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"
#include "solver/soilanalysis/strain_pass.h"
#include "solver/soilkernel/soil_kernel_state.h"
#include "solver/tests/fixtures/soil_project.h"

namespace {

using namespace soiltest;
using Slab = AnalysisSlab;
using SoilProject = AnalysisProject;
const double kPi = 4 * std::atan(1.0);

class SoilResults : public SoilProject {
protected:
    // A disc of radius 2 on the half-space (E 10000, nu 0.3) under q = 100.
    Slab disc() {
        Slab s;
        s.name = "DISC";
        s.net = discNet(2, 3, 16);
        s.header.MethodNo = 2;
        s.header.flags[kalfiles::FlagSoilDisplacements] = 1;
        s.header.flags[kalfiles::FlagSoilStresses] = 1;
        s.header.flags[kalfiles::FlagSoilStrains] = 1;
        s.boring.SoilModulus = 10000;
        s.boring.SoilPoisson = 0.3f;
        s.boring.SoilDefinition = 4;
        s.boring.SoilUnitWeight = 18;
        return s;
    }
    void writeInputs(const Slab& s, double q, const std::vector<double>& thickness) {
        writeNumbers(path(s.name, ".PH2"), std::vector<double>(s.net.nodes.size(), q));
        std::vector<double> dss{double(thickness.size())};
        dss.insert(dss.end(), thickness.begin(), thickness.end());
        writeNumbers(path(s.name, ".DSS"), dss);
    }
    double level(const std::string& slab, int L, const std::string& ext, size_t node) {
        const std::vector<double> v = numbers(path(slab + std::to_string(L), ext));
        EXPECT_GT(v.size(), node);
        return v.size() > node ? v[node] : NAN;
    }
};

TEST_F(SoilResults, DiscOnTheHalfSpaceAgainstBoussinesq) {
    const Slab s = disc();
    openSingle(s);
    const double q = 100, E = 10000, nu = 0.3;
    writeInputs(s, q, std::vector<double>(4, 0.75));
    ASSERT_EQ(run(25), 4);

    // The net's boundary is a 16-gon: the disc of the same area has
    // a^2 = 16 r^2 sin(2 pi / 16) / (2 pi).
    const double a = std::sqrt(16 * 4 * std::sin(2 * kPi / 16) / (2 * kPi));
    for (int L = 1; L <= 4; ++L) {
        SCOPED_TRACE("level " + std::to_string(L));
        const double z = 0.75 * L;
        // sz on the axis: q [1 - (1 + (a/z)^2)^-1.5].
        const double sz = q * (1 - std::pow(1 + a * a / (z * z), -1.5));
        EXPECT_NEAR(level("DISC", L, ".S_z", 0), sz, 0.03 * q);
        // w on the axis (Boussinesq's point load integrated over the disc):
        // w = q (1 + nu) / E [2 (1 - nu) (R - z) + z - z^2 / R], R = sqrt(a^2 + z^2).
        const double R = std::sqrt(a * a + z * z);
        const double w = q * (1 + nu) / E * (2 * (1 - nu) * (R - z) + z - z * z / R);
        EXPECT_NEAR(level("DISC", L, ".W_z", 0), w, 0.04 * w);
    }
    // Settlement profile decreases with depth.
    for (int L = 1; L <= 4; ++L) EXPECT_LT(level("DISC", L, ".W_z", 0), level("DISC", L - 1, ".W_z", 0));

    // The level file: count, thicknesses, level coordinates.
    const std::vector<double> dzz = numbers(path("DISC", ".DZZ"));
    ASSERT_EQ(dzz.size(), 1u + 4 + 5);
    EXPECT_EQ(dzz[0], 4);
    EXPECT_DOUBLE_EQ(dzz[5], 0);
    EXPECT_DOUBLE_EQ(dzz[9], -3);
}

TEST_F(SoilResults, StrainsObeyHookesLawOnTheWrittenStresses) {
    Slab s = disc();
    s.net = rectangleNet(2, 2, 1);
    s.header.flags[kalfiles::FlagSoilDisplacements] = 2;
    openSingle(s);
    writeInputs(s, 100, {0.5, 1});
    ASSERT_EQ(run(25), 4);
    const double E = 10000, nu = 0.3;
    for (int L = 0; L <= 2; ++L) {
        const auto sx = numbers(path("DISC" + std::to_string(L), ".S_x"));
        const auto sy = numbers(path("DISC" + std::to_string(L), ".S_y"));
        const auto sz = numbers(path("DISC" + std::to_string(L), ".S_z"));
        const auto txz = numbers(path("DISC" + std::to_string(L), ".Txz"));
        const auto ex = numbers(path("DISC" + std::to_string(L), ".Vax"));
        const auto ez = numbers(path("DISC" + std::to_string(L), ".Vaz"));
        const auto gxz = numbers(path("DISC" + std::to_string(L), ".Vxz"));
        ASSERT_EQ(ex.size(), s.net.nodes.size());
        ASSERT_EQ(gxz.size(), s.net.nodes.size());
        for (size_t k = 0; k < ex.size(); ++k) {
            // ex = (sx - nu (sy + sz)) / E; gxz = 2 (1 + nu) txz / E (Single files).
            EXPECT_NEAR(ex[k], (sx[k] - nu * (sy[k] + sz[k])) / E, 1e-6 * (1 + std::fabs(ex[k])));
            EXPECT_NEAR(ez[k], (sz[k] - nu * (sx[k] + sy[k])) / E, 1e-6 * (1 + std::fabs(ez[k])));
            EXPECT_NEAR(gxz[k], 2 * (1 + nu) * txz[k] / E, 1e-6 * (1 + std::fabs(gxz[k])));
        }
    }
}

TEST_F(SoilResults, NeighbourNameThatIsNoPlainNameIsRefused) {
    Slab s = disc();
    s.net = rectangleNet(2, 2, 1);
    s.header.flags[kalfiles::FlagExternalSlabs] = 1;
    openSingle(s);
    writeInputs(s, 100, {0.5});
    writeNumbers(path(s.name, ".PP1"), {1});
    {
        std::ofstream f(path(s.name, ".PP1"), std::ios::binary | std::ios::app);
        f << "../OTHER\r\n";
    }
    EXPECT_EQ(run(25), 3);
    EXPECT_FALSE(fs::exists(path(s.name, ".DZZ")));
    EXPECT_FALSE(fs::exists(path(s.name + "0", ".S_z")));
}

TEST_F(SoilResults, MissingSoilNetEndsTheStep) {
    Slab s = disc();
    s.net = rectangleNet(1, 1, 1);
    openSingle(s);
    writeNumbers(path(s.name, ".PH2"), std::vector<double>(s.net.nodes.size(), 100));
    EXPECT_EQ(run(25), 3);
    EXPECT_FALSE(fs::exists(path(s.name, ".DZZ")));
}

// The strain pass on hand-made stress files of two nodes.
class StrainPass : public SoilProject {
protected:
    BasFlexibilityMatrix::SoilKernelState& state() {
        auto& s = BasFlexibilityMatrix::soilKernelState();
        s = BasFlexibilityMatrix::SoilKernelState{};
        s.Nk = 2;
        s.NodeOrder = {0, 2, 1};  // data editor node 1 is solver node 2
        s.SoilModulus = 5000;
        s.SoilPoisson = 0.25;
        slabOptions().HalfSpaceModel = true;
        return s;
    }
    void stresses(const std::vector<std::vector<double>>& v) {
        const char* ext[6] = {".S_x", ".S_y", ".S_z", ".Txy", ".Txz", ".Tyz"};
        for (int a = 0; a < 6; ++a)
            if (!v[a].empty()) writeNumbers(path("S0", ext[a]), v[a]);
    }
};

TEST_F(StrainPass, HookesLawPerNode) {
    auto& s = state();
    // Node 1: sz = 100; node 2: all-round 40 and txy = 10 (data editor order).
    stresses({{0, 40}, {0, 40}, {100, 40}, {0, 10}, {0, 0}, {0, 0}});
    StepContext form(25, "x");
    ASSERT_TRUE(soilanalysis::computeStrainsAtLevel(s, {}, "S", 0, form));
    const auto ez = numbers(path("S0", ".Vaz")), ex = numbers(path("S0", ".Vax")), g = numbers(path("S0", ".Vxy"));
    // ez = sz / E, ex = -nu sz / E; all-round p: e = p (1 - 2 nu) / E; gxy = 2 (1 + nu) txy / E.
    EXPECT_NEAR(ez[0], 100 / 5000.0, 1e-9);
    EXPECT_NEAR(ex[0], -0.25 * 100 / 5000.0, 1e-9);
    EXPECT_NEAR(ez[1], 40 * 0.5 / 5000.0, 1e-9);
    EXPECT_NEAR(g[1], 2 * 1.25 * 10 / 5000.0, 1e-9);
    EXPECT_NEAR(g[0], 0, 1e-12);
}

TEST_F(StrainPass, MissingStressFileFailsInsteadOfZeroStrains) {
    auto& s = state();
    stresses({{0, 40}, {0, 40}, {}, {0, 10}, {0, 0}, {0, 0}});
    StepContext form(25, "x");
    EXPECT_FALSE(soilanalysis::computeStrainsAtLevel(s, {}, "S", 0, form));
    EXPECT_EQ(VORNAClass::Exitcontrol.value(), 3);
    EXPECT_FALSE(fs::exists(path("S0", ".Vax")));
}

// A node without a modulus at the level has no strains: the error names the
// node as the data editor numbers it, the level's depth in the user's length
// unit and the slab's soil file, before any stress is read or strain written.
TEST_F(StrainPass, ANodeWithoutModulusIsRefusedNamingTheNodeTheDepthAndTheSoilFile) {
    struct Units {
        const char* name;
        double perMetre;
        const char* length;
        const char* depth;
    };
    const UnitSettings before = unitSettings();
    for (const Units& u : {Units{"si", 1, "[م]", "1.5 [م]"}, Units{"si_cm", 100, "[سم]", "150 [سم]"}}) {
        SCOPED_TRACE(u.name);
        unitSettings().Unit_Length1Factor = u.perMetre;
        unitSettings().Unit_Length1Symb = u.length;
        auto& s = state();
        s.SoilModulus = 0;
        s.ZPoint = 1.5;
        StepContext form(25, "x");
        try {
            soilanalysis::computeStrainsAtLevel(s, {}, "S", 0, form);
            ADD_FAILURE() << "no error";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::kErrDivisionByZero);
            // solver node 1 is data editor node 2
            EXPECT_NE(e.detail().find("معامل مرونة التربة عند العقدة 2 على العمق " + std::string(u.depth)),
                      std::string::npos)
                << e.detail();
            EXPECT_NE(e.detail().find("ليس أكبر من صفر"), std::string::npos) << e.detail();
            EXPECT_EQ(e.path(), solverProject().DataDir + "S.BAU");
        }
        EXPECT_FALSE(fs::exists(path("S0", ".Vax")));
    }
    unitSettings() = before;
}

}  // namespace

namespace {

class SoilResultsSystem : public SoilResults {
protected:
    Slab square(const std::string& name, float xo, int ny, int symmetry) {
        Slab s = disc();
        s.name = name;
        s.net = rectangleNet(4, ny, 1);
        s.props.Xo = xo;
        s.header.ISymtery = symmetry;
        s.header.flags[kalfiles::FlagSoilDisplacements] = 2;
        s.header.flags[kalfiles::FlagSoilStrains] = 2;
        return s;
    }
    // A slab that a system of elastic slabs can hold: the elastic slab
    // iteration on the layered soil, here one deep layer of one boring.
    Slab elastic(const std::string& name, float xo) {
        Slab s = square(name, xo, 2, 1);
        s.header.MethodNo = 5;
        kalfiles::Boring b;
        b.BoringName = "B" + name;
        b.BoringX = 2;
        b.BoringY = 1;
        kalfiles::BoringLayer l;
        l.LayerDepth = 50;
        l.LayerModulus1 = l.LayerModulus2 = 10000;
        l.LayerUnitWeight = 18;
        l.LayerPoisson = 0.3f;
        l.LayerDefinition = 1;
        b.Layers = {l};
        s.boring.Borings = {b};
        return s;
    }
};

TEST_F(SoilResultsSystem, HalfOfASymmetricSlabGivesTheWholeSlabsStresses) {
    Slab full = square("FULL", 0, 4, 1);
    full.header.flags[kalfiles::FlagSoilStresses] = 1;
    openSingle(full);
    writeInputs(full, 100, {1});
    ASSERT_EQ(run(25), 4);
    // The part y = 0..2, mirrored about y = 2.
    const Slab half = square("HALF", 0, 2, 2);
    openSingle(half);
    writeInputs(half, 100, {1});
    ASSERT_EQ(run(25), 4);
    // The vertical stress of the modelled part's nodes, the axis included.
    for (int L = 0; L <= 1; ++L) {
        const auto f = numbers(path("FULL" + std::to_string(L), ".S_z"));
        const auto h = numbers(path("HALF" + std::to_string(L), ".S_z"));
        ASSERT_EQ(h.size(), 15u);
        ASSERT_EQ(f.size(), 25u);
        for (size_t k = 0; k < 15; ++k) EXPECT_NEAR(h[k], f[k], 1e-3 * (1 + std::fabs(f[k]))) << "node " << k + 1;
    }
}

TEST_F(SoilResultsSystem, OtherSlabOfTheSystemAddsItsContactPressures) {
    Slab a = elastic("SA", 0), b = elastic("SB", 8);
    openSingle(b);
    openSingle(a);
    writeInputs(a, 0, {1});
    writeInputs(b, 100, {1});
    kalfiles::writeSlabList(path("SYS", ".PO2").string(), {10, {"SA", "SB"}});
    SolverProjectState& p = solverProject();
    p.Proda = "SYS";
    p.IsolatedSlab = false;
    ASSERT_EQ(run(25), 4);
    // sz at depth 1 below SA from SB's nodal forces as Boussinesq point loads
    // at the centroids of the nodal areas: sz = 3 F z^3 / (2 pi R^5),
    // F = 100 x nodal area (0.25, 0.5, 1); a boundary node's area lies inside.
    const auto sz = numbers(path("SA1", ".S_z"));
    ASSERT_EQ(sz.size(), 15u);
    for (int j = 0; j <= 2; ++j)
        for (int i = 0; i <= 4; ++i) {
            double expected = 0;
            for (int jj = 0; jj <= 2; ++jj)
                for (int ii = 0; ii <= 4; ++ii) {
                    const double area = (ii == 0 || ii == 4 ? 0.5 : 1.0) * (jj == 1 ? 1.0 : 0.5);
                    const double xc = 8.0 + (ii == 0 ? 0.25 : ii == 4 ? 3.75 : ii);
                    const double yc = jj == 0 ? 0.25 : jj == 2 ? 1.75 : 1.0;
                    const double R2 = std::pow(xc - i, 2) + std::pow(yc - j, 2) + 1;
                    expected += 3 * 100 * area / (2 * kPi * std::pow(R2, 2.5));
                }
            EXPECT_NEAR(sz[size_t(j * 5 + i)], expected, 0.03 * expected) << "node " << j * 5 + i + 1;
        }
    // SB's own stresses are there as well: under its centre nearly q.
    EXPECT_GT(numbers(path("SB0", ".S_z"))[7], 50);
}

}  // namespace

namespace {

TEST_F(SoilResults, SlabBelowGroundStrainsTheReloadingPartWithTheReloadingModulus) {
    // Layered soil, slab 1 m deep: the overburden part of the contact pressure
    // reloads the soil (modulus W), the rest loads it (modulus E).
    Slab s;
    s.name = "DEEP";
    s.net = rectangleNet(2, 2, 1);
    s.props.depth = 1;
    s.header.MethodNo = 1;
    s.header.flags[kalfiles::FlagSoilStrains] = 1;
    kalfiles::Boring b;
    b.BoringName = "B1";
    b.BoringX = 1;
    b.BoringY = 1;
    kalfiles::BoringLayer l;
    l.LayerDepth = 30;
    l.LayerModulus1 = 20000;
    l.LayerModulus2 = 60000;
    l.LayerUnitWeight = 18;
    l.LayerPoisson = 0.3f;
    l.LayerDefinition = 1;
    b.Layers = {l};
    s.boring.Borings = {b};
    s.loads.DistLoads = {{100, 0, 0, 2, 2}};  // mean contact pressure 100 > overburden 18
    openSingle(s);
    writeInputs(s, 100, {1, 1});
    ASSERT_EQ(run(25), 4);
    const double E = 20000, W = 60000, nu = 0.3;
    for (int L = 1; L <= 2; ++L) {
        SCOPED_TRACE("level " + std::to_string(L));
        const std::string n = "DEEP" + std::to_string(L);
        const auto sx = numbers(path(n, ".S_x")), sy = numbers(path(n, ".S_y")), sz = numbers(path(n, ".S_z"));
        const auto rx = numbers(path(n, "R.S_x")), ry = numbers(path(n, "R.S_y")), rz = numbers(path(n, "R.S_z"));
        const auto ez = numbers(path(n, ".Vaz"));
        ASSERT_EQ(ez.size(), 9u);
        ASSERT_EQ(rz.size(), 9u);
        for (size_t k = 0; k < 9; ++k) {
            // Stresses are linear in the pressure: of q = 100 the overburden
            // 18 x 1 m reloads, so the reloading part is 18 % of the whole.
            EXPECT_NEAR(rz[k] / sz[k], 0.18, 1e-4);
            EXPECT_NEAR(rx[k] / sx[k], 0.18, 1e-4);
            // ez = (loading part) / E + (reloading part) / W, Hooke's law on each.
            const double load = (sz[k] - rz[k]) - nu * ((sx[k] - rx[k]) + (sy[k] - ry[k]));
            const double reload = rz[k] - nu * (rx[k] + ry[k]);
            EXPECT_NEAR(ez[k], load / E + reload / W, 1e-6 * std::fabs(ez[k]) + 1e-9);
        }
    }
    // No displacement files were asked for.
    EXPECT_FALSE(fs::exists(path("DEEP0", ".U_x")));
}

}  // namespace

namespace {

TEST_F(SoilResults, LayeredSettlementDecreasesWithDepth) {
    // w at a level = w of the foundation less the compression above the level.
    Slab s;
    s.name = "LAYW";
    s.net = rectangleNet(2, 2, 1);
    s.header.MethodNo = 1;
    s.header.flags[kalfiles::FlagSoilDisplacements] = 1;
    kalfiles::Boring b;
    b.BoringName = "B1";
    b.BoringX = 1;
    b.BoringY = 1;
    kalfiles::BoringLayer l;
    l.LayerDepth = 3;
    l.LayerModulus1 = l.LayerModulus2 = 10000;
    l.LayerUnitWeight = 18;
    l.LayerPoisson = 0.3f;
    b.Layers = {l};
    l.LayerDepth = 20;
    l.LayerModulus1 = l.LayerModulus2 = 40000;
    b.Layers.push_back(l);
    s.boring.Borings = {b};
    openSingle(s);
    writeInputs(s, 100, {1, 2, 30});  // the last level lies below the boring: dropped
    ASSERT_EQ(run(25), 4);
    EXPECT_EQ(numbers(path("LAYW", ".DZZ"))[0], 2);
    EXPECT_FALSE(fs::exists(path("LAYW3", ".W_z")));
    for (size_t k = 0; k < 9; ++k) {
        const double w0 = numbers(path("LAYW0", ".W_z"))[k], w1 = numbers(path("LAYW1", ".W_z"))[k],
                     w2 = numbers(path("LAYW2", ".W_z"))[k];
        EXPECT_GT(w0, w1);
        EXPECT_GT(w1, w2);
        EXPECT_GT(w2, 0);
    }
}

}  // namespace
