// Calculate-all, as "--calculate-all" runs it, on rafts of every size,
// thickness, subgrade modulus and net: none is refused as free to move, each
// balances its loads and a raft stiff against its soil settles uniformly by
// q / ks. Slabs whose supports and springs leave a rigid motion free are
// refused, the motion named.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "analysis/services/vorna_class.h"
#include "examples/generator/example_projects.h"
#include "files/boring/boring_file.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/pile_files.h"
#include "files/loads/slab_loads.h"
#include "files/codecs/support_files.h"
#include "mesh/core/bas_delaunay.h"
#include "mesh/core/mesh_types.h"
#include "platform/core/interaction.h"
#include "program_common/units/bas_units.h"
#include "solver/app/program_setup.h"
#include "solver/core/batch_run.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/tests/support/calculate_all_fixture.h"
#include "solver/tests/support/wizard_nets.h"

namespace fs = std::filesystem;
using solvertest::byPlace;
using solvertest::Field;
using solvertest::numbers;
using solvertest::useWizardNet;

namespace {

class RigidMotions : public solvertest::CalculateAllTest {
protected:
    RigidMotions() : CalculateAllTest("solver_rigid_motion") {}
};

// A uniformly loaded raft on a uniform subgrade: the soil carries
// V = (q + 25 t) B^2 (loads and the slab's weight), and a raft stiff against
// its soil (lambda B <= 1, lambda = (ks / 4 D)^(1/4), D = E t^3 / 12 (1 - nu^2))
// settles by w = V / (ks B^2) everywhere, the plate keeping the edge moments of
// its element loads (a spread of at most 3.1e-4 measured on 10 x 10 nets).
TEST_F(RigidMotions, NoRaftOfTheTableIsRefusedAndEachBalances) {
    struct Case {
        double B;
        int n;
        double t, ks;
    };
    const Case cases[] = {{5, 70, 3, 10},     {5, 70, 2, 10},      {5, 70, 3, 30},    {5, 60, 3, 10},
                          {5, 60, 2, 30},     {5, 10, 0.2, 1e5},   {50, 70, 0.2, 1e5}, {50, 10, 3, 10},
                          {50, 70, 3, 1e5},   {5, 40, 0.2, 10},    {50, 40, 2, 30},   {5, 70, 0.2, 1000},
                          {50, 60, 0.2, 10},  {20, 30, 1, 5000}};
    const double q = 8000, E = 3.3e7, nu = 0.2;
    for (const Case& c : cases) {
        const std::string name = std::to_string(int(c.B)) + "_" + std::to_string(c.n) + "_" + std::to_string(c.t) +
                                 "_" + std::to_string(c.ks);
        SCOPED_TRACE(name);
        const fs::path folder = dir_ / name;
        fs::create_directories(folder);
        examples::writeSubgradeRaft(folder, "R", c.B, c.n, c.t, c.ks, q);
        ASSERT_EQ(calculate(folder / "R.PO1"), 0) << messages_ << err_;
        const std::vector<double> w = numbers(folder / "R.PH1"), p = numbers(folder / "R.PH2");
        std::vector<double> area = numbers(folder / "R.PL4");
        area.erase(area.begin());  // the count
        const size_t nodes = static_cast<size_t>((c.n + 1) * (c.n + 1));
        ASSERT_EQ(w.size(), nodes);
        ASSERT_EQ(p.size(), nodes);
        ASSERT_EQ(area.size(), nodes);
        const double V = (q + 25 * c.t) * c.B * c.B, w0 = V / (c.ks * c.B * c.B);
        double carried = 0;
        for (size_t k = 0; k < nodes; ++k) carried += p[k] * area[k];
        // Pressures and areas of seven digits.
        EXPECT_NEAR(carried, V, 1e-6 * V);
        const double lambda = std::pow(c.ks / (4 * E * c.t * c.t * c.t / (12 * (1 - nu * nu))), 0.25);
        if (lambda * c.B <= 1) {
            for (size_t k = 0; k < nodes; ++k) ASSERT_NEAR(w[k], w0, 1e-3 * w0) << k;
        }
    }
}

// Two pins on the middle line of the slab floor (method 15) and of the
// conventional raft (method 4) leave the rotation about that line free: both
// are refused in the band solution, the rotation named by the pins' nodes
// (nets of 24 x 16 elements: nodes 201 and 225 at the ends of row 8).
TEST_F(RigidMotions, TwoPinsOnALineLeaveItsRotationFreeAndItIsNamed) {
    struct Case {
        const char* name;
        std::string project;
        int left, right;  // the pins
    };
    const fs::path floor = dir_ / "floor", raft = dir_ / "raft";
    fs::create_directories(floor);
    fs::create_directories(raft);
    examples::writeSlabFloor(floor, "FLOOR", 24, 16, 0.25);  // 6 x 4 m
    examples::writeRaft(raft);                                // 12 x 8 m, method 4
    const Case cases[] = {{"slab floor", (floor / "FLOOR").string(), 8 * 25 + 1, 8 * 25 + 25},
                          {"conventional raft", (raft / "RAFT").string(), 8 * 25 + 1, 8 * 25 + 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kalfiles::SupportFileData pins;
        for (int node : {c.left, c.right}) {
            kalfiles::SupportRecord r;
            r.node = node;
            r.columnType = 1;
            r.w = "0";
            r.thetaX = "F";
            r.thetaY = "F";
            pins.supports.push_back(r);
        }
        pins.columnTypes = {{0.3f, 0.3f}};
        kalfiles::writeSupports(c.project + ".P31", kalfiles::SupportVariant::Slab, pins);
        kalfiles::MethodHeaderData header = kalfiles::readMethodHeader(c.project + ".PO1");
        header.flags[kalfiles::FlagSupportsBoundaryConditions] = 1;
        kalfiles::writeMethodHeader(c.project + ".PO1", header);

        EXPECT_EQ(calculate(c.project + ".PO1"), 1) << messages_ << err_;
        EXPECT_NE(err_.find("فشلت الخطوة 15"), std::string::npos) << err_;
        const std::string named =
            "الدوران حول المستقيم المار بالعقدتين " + std::to_string(c.left) + " و" + std::to_string(c.right);
        EXPECT_NE(messages_.find("لا تمنع الركائز والنوابض والتربة البلاطة من الحركة كجسم صلب"), std::string::npos)
            << messages_;
        EXPECT_NE(messages_.find(named), std::string::npos) << messages_;
        EXPECT_NE(messages_.find(c.project + ".PO1"), std::string::npos) << messages_;
        EXPECT_EQ(messages_.find("غير متوازنة"), std::string::npos) << messages_;

        // A third pin off the line holds the slab.
        kalfiles::SupportRecord third = pins.supports[0];
        third.node = 1;
        pins.supports.push_back(third);
        kalfiles::writeSupports(c.project + ".P31", kalfiles::SupportVariant::Slab, pins);
        const int rc = calculate(c.project + ".PO1");
        EXPECT_EQ(messages_.find("كجسم صلب"), std::string::npos) << messages_;
        if (std::string(c.name) == "slab floor") {
            EXPECT_EQ(rc, 0) << messages_ << err_;
        }
    }
}

// A floor with one support: the rotations about it are free, in any direction;
// with none the whole slab is.
TEST_F(RigidMotions, AFloorWithOneSupportOrNoneIsRefusedNamingItsMotions) {
    const fs::path floor = dir_ / "floor";
    fs::create_directories(floor);
    examples::writeSlabFloor(floor, "FLOOR", 12, 8, 0.5);
    const std::string project = (floor / "FLOOR").string();
    kalfiles::SupportFileData one;
    kalfiles::SupportRecord r;
    r.node = 4 * 13 + 7;  // the centre (3, 2)
    r.columnType = 1;
    r.w = "0";
    r.thetaX = "F";
    r.thetaY = "F";
    one.supports = {r};
    one.columnTypes = {{0.3f, 0.3f}};
    kalfiles::writeSupports(project + ".P31", kalfiles::SupportVariant::Slab, one);
    EXPECT_EQ(calculate(project + ".PO1"), 1);
    EXPECT_NE(messages_.find("الدوران حول العقدة 59 في أي اتجاه"), std::string::npos) << messages_;

    kalfiles::MethodHeaderData header = kalfiles::readMethodHeader(project + ".PO1");
    header.flags[kalfiles::FlagSupportsBoundaryConditions] = 2;
    kalfiles::writeMethodHeader(project + ".PO1", header);
    fs::remove(project + ".P31");
    EXPECT_EQ(calculate(project + ".PO1"), 1);
    EXPECT_NE(messages_.find("البلاطة كلها"), std::string::npos) << messages_;
}

// A raft on one pile: the pile holds it up, the subgrade alone holds it against
// tilting. On a subgrade of 1e-6 kN/m3 the loads' moment would tilt it far
// beyond a small rotation (settlements of 1e7 m): the band solution refuses it
// as practically free, naming the subgrade moduli's file and the rotation;
// on any soil of the table above it calculates and balances, pile and soil
// sharing the load, for every place of the pile.
TEST_F(RigidMotions, ARaftOnOnePileOnPracticallyNoSoilIsRefusedAsFree) {
    struct Case {
        double ks;
        int i, j;  // the pile's grid indexes on a 10 x 10 net of 0.5 m
        bool refused;
    };
    const Case cases[] = {{1e-6, 5, 5, true}, {1e-6, 2, 7, true}, {1e-3, 5, 5, true},
                          {100, 5, 5, false}, {1e4, 2, 7, false}, {1e5, 5, 5, false}};
    const double B = 5, q = 80;
    for (const Case& c : cases) {
        const std::string name = "P" + std::to_string(c.i) + std::to_string(c.j) + "_" + std::to_string(c.ks);
        SCOPED_TRACE(name);
        const fs::path folder = dir_ / name;
        fs::create_directories(folder);
        examples::writeSubgradeRaft(folder, "R", B, 10, 0.5, c.ks, q);
        const std::string base = (folder / "R").string();
        kalfiles::MethodHeaderData header = kalfiles::readMethodHeader(base + ".PO1");
        header.flags[kalfiles::FlagPiledRaft] = 1;
        kalfiles::writeMethodHeader(base + ".PO1", header);
        // An eccentric column beside the area loads: a moment about the pile.
        kalfiles::SlabLoads loads = kalfiles::readSlabLoads(base + ".PC1");
        loads.PointLoads.push_back({1, 500.0f, 4.0f, 1.5f});
        kalfiles::writeSlabLoads(base + ".PC1", loads);
        kalfiles::PileData piles;
        piles.SngGP = 25;
        piles.SngEP = 3e7f;
        kalfiles::PileGroup g;
        g.D = g.Df = 0.6f;
        g.Pz = "BP60";
        g.PileStiffness = 2e5f;
        kalfiles::PileLayer l;
        l.L1 = 12;
        l.Tau = 0.05f;
        l.SkinFrictionInput = 2;
        g.layers = {l};
        piles.groups = {g};
        piles.piles = {{c.j * 11 + c.i + 1, 1}};
        kalfiles::writePiles(base + ".PIL", piles);
        const int rc = calculate(folder / "R.PO1");
        if (c.refused) {
            EXPECT_EQ(rc, 1) << messages_ << err_;
            EXPECT_NE(messages_.find("حرة الحركة عملياً"), std::string::npos) << messages_;
            EXPECT_NE(messages_.find(base + ".PW1"), std::string::npos) << messages_;
            EXPECT_NE(messages_.find("الدوران"), std::string::npos) << messages_;
            EXPECT_FALSE(fs::exists(folder / "R.PH3")) << "no moments from a result that is none";
            // The settlement told in the user's unit: metres, then feet and centimetres.
            auto told = [&] {
                const std::string key = "هبوط حتى ";
                const size_t at = messages_.find(key);
                return at == std::string::npos ? -1.0 : std::stod(messages_.substr(at + key.size()));
            };
            const double metres = told();
            EXPECT_GT(metres, 1e3);
            const UnitSettings saved = unitSettings();
            for (const auto& [symbol, factor] : {std::pair{"[ft]", 3.28084}, std::pair{"[cm]", 100.0}}) {
                unitSettings().Unit_Length1Symb = symbol;
                unitSettings().Unit_Length1Factor = factor;
                EXPECT_EQ(calculate(folder / "R.PO1"), 1);
                EXPECT_NEAR(told(), metres * factor, 1e-3 * metres * factor) << messages_;
                EXPECT_NE(messages_.find(std::string(" ") + symbol + ")"), std::string::npos) << messages_;
            }
            unitSettings() = saved;
            continue;
        }
        ASSERT_EQ(rc, 0) << messages_ << err_;
        // Soil and pile carry the loads and the slab's weight.
        const std::vector<double> p = numbers(folder / "R.PH2"), h10 = numbers(folder / "R.H10");
        std::vector<double> area = numbers(folder / "R.PL4");
        area.erase(area.begin());
        ASSERT_EQ(p.size(), area.size());
        ASSERT_EQ(h10.size(), area.size());
        double carried = 0, pile = 0;
        for (size_t k = 0; k < p.size(); ++k) {
            carried += p[k] * area[k] + h10[k];
            pile += h10[k];
        }
        const double V = (q + 25 * 0.5) * B * B + 500;
        EXPECT_NEAR(carried, V, 1e-5 * V);
        EXPECT_GT(pile, 0);
    }
}

// The conventional raft (12 x 8 m, 0.6 m, eight columns of 9 400 kN, 1 440 kN
// of its own weight) on the wizard's nets of 0.5 m: rectangles and the
// triangles of types I, II and III. Each calculates, the pressure the rigid
// plate's p = V / A + M (y - yc) / I at every node (V = 10 840 kN, A = 96 m2,
// M = -3 500 kN.m about the centre line y = 4 m, I = L B^3 / 12 = 512 m4). Its
// moments are the limit of the raft on a subgrade soft against the plate
// (ks 10 kN/m3, lambda B = 0.56) on the same net: they part by the subgrade
// taken at the nodes against the pressure taken on the elements, measured at
// most 1.3 % of the largest moment (3.6 of 293 kN.m/m on type III), whatever ks.
TEST_F(RigidMotions, TheConventionalRaftOnEveryWizardNetIsTheLimitOfASoftSubgrade) {
    struct Case {
        const char* name;
        MeshGenerationTypes type;
    };
    const Case cases[] = {{"rectangles", MeshGenerationTypes::GridBased_Rect},
                          {"type I", MeshGenerationTypes::GridBased_I},
                          {"type II", MeshGenerationTypes::GridBased_II},
                          {"type III", MeshGenerationTypes::GridBased_III}};
    const double V = 10840, A = 96, M = -3500, I = 12.0 * 8 * 8 * 8 / 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<int, std::pair<Field, Field>> moments;
        for (int method : {4, 3}) {
            const fs::path folder = dir_ / ("raft_" + std::to_string(enumValue(c.type)) + "_" + std::to_string(method));
            fs::create_directories(folder);
            examples::writeRaft(folder);
            const std::string base = (folder / "RAFT").string();
            useWizardNet(base, c.type, 12, 8, 0.5);
            if (method == 3) {
                solvertest::useSubgradeModulus(base, 10, 6, 4);
            }
            ASSERT_EQ(calculate(base + ".PO1"), 0) << messages_ << err_;
            const kalfiles::FeNetData net = kalfiles::readFeNet(base + ".PL6");
            moments[method] = {byPlace(net, numbers(base + ".PH3")), byPlace(net, numbers(base + ".PH4"))};
            if (method != 4) continue;
            const std::vector<double> p = numbers(base + ".PH2");
            ASSERT_EQ(p.size(), net.nodes.size());
            // Pressures of seven digits.
            for (size_t k = 0; k < p.size(); ++k)
                EXPECT_NEAR(p[k], V / A + M * (net.nodes[k].Y - 4) / I, 1e-6 * V / A) << k;
        }
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(k ? "my" : "mx");
            const Field& rigid = k ? moments[4].second : moments[4].first;
            const Field& soft = k ? moments[3].second : moments[3].first;
            ASSERT_EQ(rigid.size(), soft.size());
            double largest = 0, apart = 0;
            for (const auto& [at, v] : rigid) {
                largest = std::max(largest, std::fabs(v));
                apart = std::max(apart, std::fabs(v - soft.at(at)));
            }
            // The moments of the loaded raft (the least, type III's my, 293 kN.m/m).
            EXPECT_GT(largest, 250);
            EXPECT_LT(apart, 0.02 * largest);
        }
    }
}

}  // namespace
