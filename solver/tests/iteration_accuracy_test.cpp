// The elastic slab iterations (methods 5, 6, 17, 18) end at the solution of
// the same linear problem that the direct methods (1 on layers, 2 on the
// half-space) solve, within the accuracy asked, on oblong and square cells and
// soft to stiff soils; or they fail and say where.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <iostream>
#include <map>
#include <sstream>
#include <tuple>

#include "files/codecs/pile_files.h"
#include "solver/core/batch_run.h"
#include "solver/core/solver_services.h"
#include "solver/iteration/fixed_point.h"
#include "solver/results/control_step.h"
#include "solver/tests/fixtures/iteration_project.h"

namespace {

using namespace soiltest;

struct Cells {
    const char* name;
    int nx, ny;  // a 6 x 6 m raft
};

class IterationAccuracy : public IterationProject {
protected:
    static Slab raft(const std::string& name, int method, const Cells& c, double E) {
        Slab s;
        s.name = name;
        s.header.MethodNo = method;
        s.net = grid_net::GridNet(c.nx, c.ny, 6.0 / c.nx, 6.0 / c.ny).net();
        s.props.groups = {{0.4f, 3e7f, 0.2f}};
        s.loads.DistLoads = {{20.0f, 0, 0, 6.0f, 6.0f}};
        s.loads.PointLoads = {{1, 400.0f, 2.0f, 3.0f}, {1, 250.0f, 4.5f, 4.0f}};
        if (method == 1 || method == 5 || method == 6) {
            s.boring.Borings = {oneLayerBoring(3, 3, 6, E)};
        } else {
            s.boring.SoilModulus = float(E);
            s.boring.SoilPoisson = 0.3f;
        }
        return s;
    }
};

double maxAbs(const std::vector<double>& v) {
    double m = 0;
    for (double x : v) m = std::max(m, std::fabs(x));
    return m;
}

// Iterates x_k = x* + rho^k c contract geometrically: the error left after
// cycle k is the sum of the changes to come, rho / (1 - rho) |x_k - x_(k-1)|,
// which the estimate gives exactly from the third cycle on, however slowly
// they contract; changes that do not shrink bound nothing, and changes within
// the values' resolution are that resolution.
TEST(ErrorEstimate, GeometricTailOfTheChanges) {
    for (const double rho : {0.1, 0.5, 0.9, 0.99}) {
        SCOPED_TRACE(rho);
        iteration::ErrorEstimate e(iteration::kMemoryResolution);
        const std::vector<double> solution = {0.0, 0.02, -0.01, 0.03};
        for (int k = 0; k < 6; ++k) {
            std::vector<double> x = solution;
            for (size_t i = 1; i < x.size(); ++i) x[i] += std::pow(rho, k) * 1e-3 * double(i);
            const double bound = e.next(x);
            double error = 0;
            for (size_t i = 1; i < x.size(); ++i) error = std::max(error, std::fabs(x[i] - solution[i]));
            if (k < 2) EXPECT_TRUE(std::isinf(bound)) << "cycle " << k;
            else EXPECT_NEAR(bound, error, 1e-9 * error) << "cycle " << k;
        }
    }
    iteration::ErrorEstimate swinging(iteration::kMemoryResolution);
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(std::isinf(swinging.next({0.0, k % 2 ? 0.01 : 0.02})));
    iteration::ErrorEstimate resolved(iteration::kFileResolution);
    resolved.next({0.0, 0.01});
    EXPECT_EQ(resolved.next({0.0, 0.01 + 1e-12}), iteration::kFileResolution * (0.01 + 1e-12));
    EXPECT_TRUE(resolved.beyondReach(1e-12));
    EXPECT_FALSE(resolved.beyondReach(1e-4));
}

struct Case {
    int method;
    Cells cells;
    double E;
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return "method" + std::to_string(info.param.method) + "_" + info.param.cells.name + "_E" +
           std::to_string(static_cast<long>(info.param.E));
}

std::vector<Case> cases() {
    const Cells cells[] = {{"4to1", 6, 24}, {"3to1", 8, 24}, {"1to1", 12, 12}, {"1to4", 24, 6}};
    std::vector<Case> out;
    for (int method : {5, 6, 17, 18})
        for (const Cells& c : cells)
            for (double E : {2e3, 2e4, 1e6}) out.push_back({method, c, E});
    return out;
}

class IterationTable : public IterationAccuracy, public ::testing::WithParamInterface<Case> {};

// A 6 x 6 m raft, 0.4 m thick, under 20 kN/m2 and two columns, on a layer of
// 6 m (method 5, 6 against 1) or on the half-space (17, 18 against 2). The
// iteration's fixed point is the direct method's solution of the same plate
// on the same soil matrices: the settlements end within the accuracy asked of
// it, the contact pressures within 1 % of the largest, and the contact forces
// carry the load within 0.1 % (on stiff soil the corners lift, and both runs
// remove that tension on their own moduli).
TEST_P(IterationTable, EndsWithinItsAccuracyOfTheDirectSolution) {
    const Case& k = GetParam();
    const int direct = k.method == 5 || k.method == 6 ? 1 : 2;
    const Slab d = raft("D", direct, k.cells, k.E), it = raft("I", k.method, k.cells, k.E);
    ASSERT_EQ(calculateAll(d), 0) << log_;
    const auto wd = numbers(path(d.name, ".PH1")), pd = numbers(path(d.name, ".PH2"));
    ASSERT_EQ(calculateAll(it), 0) << log_;
    const BasControl::ControlSums& sums = BasControl::lastControlSums();
    ASSERT_EQ(sums.count(), 1);
    const double load = sums.TotalLoad[1];
    EXPECT_NEAR(sums.TotalContactForce[1], load, 1e-3 * load);
    // What the check allowed the iteration to miss stays a small share of the load.
    EXPECT_LE(sums.IterationMiss[1], 1e-3 * std::max({load, sums.LoadScale[1], sums.ContactScale[1]}) * (1 + 1e-9));
    const auto wi = numbers(path(it.name, ".PH1")), pi = numbers(path(it.name, ".PH2"));
    ASSERT_EQ(wi.size(), wd.size());
    ASSERT_EQ(pi.size(), pd.size());
    const double accuracy = iterationSettings().Accuracy, pMax = maxAbs(pd);
    // ".PH1" holds Singles: their last digit at the largest settlement.
    const double digits = 4 * std::numeric_limits<float>::epsilon() * maxAbs(wd);
    for (size_t i = 0; i < wd.size(); ++i) {
        EXPECT_NEAR(wi[i], wd[i], accuracy + digits) << "settlement of node " << i + 1;
        EXPECT_NEAR(pi[i], pd[i], 0.01 * pMax) << "contact pressure of node " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(MethodsCellsSoils, IterationTable, ::testing::ValuesIn(cases()), caseName);


// The data editor's round raft of 16 m, 36 cells across (18 rings), under
// eight columns on a ring, by method 18 and by 17: both end at the direct
// half-space solution (method 2) within the accuracy asked.
TEST_F(IterationAccuracy, RoundRaftEndsAtTheDirectSolution) {
    auto round = [](int method) {
        Slab s;
        s.name = "ROUND" + std::to_string(method);
        s.header.MethodNo = method;
        s.net = wizardCircleNet(8, 18);
        s.props.groups = {{0.8f, 3e7f, 0.2f}};
        s.boring.SoilModulus = 30000;
        s.boring.SoilPoisson = 0.3f;
        const double pi = std::acos(-1.0);
        for (int k = 0; k < 8; ++k)
            s.loads.PointLoads.push_back({1, 1000.0f, float(8 + 4 * std::cos(k * pi / 4)), float(8 + 4 * std::sin(k * pi / 4))});
        return s;
    };
    const Slab d = round(2);
    ASSERT_EQ(calculateAll(d), 0) << log_;
    const auto wd = numbers(path(d.name, ".PH1")), pd = numbers(path(d.name, ".PH2"));
    for (int method : {18, 17}) {
        SCOPED_TRACE(method);
        const Slab s = round(method);
        ASSERT_EQ(calculateAll(s), 0) << log_;
        const auto w = numbers(path(s.name, ".PH1")), p = numbers(path(s.name, ".PH2"));
        ASSERT_EQ(w.size(), wd.size());
        for (size_t i = 0; i < w.size(); ++i) {
            EXPECT_NEAR(w[i], wd[i], iterationSettings().Accuracy) << "settlement of node " << i + 1;
            EXPECT_NEAR(p[i], pd[i], 0.01 * maxAbs(pd)) << "contact pressure of node " << i + 1;
        }
    }
}

// Two rafts of 6 x 4 m, 1 m apart, on 6 x 16 nets (cells of 1 x 0.25 m) on
// stiff soil (1e6 kN/m2), a system of elastic slabs by method 5 and by 17:
// each raft's contact forces carry its own load, and what the check allows
// the iteration is a small share of it.
TEST_F(IterationAccuracy, RaftsOfASystemOnStiffSoilCarryTheirLoads) {
    for (int method : {5, 17}) {
        SCOPED_TRACE(method);
        for (int k = 1; k <= 2; ++k) {
            Slab s = raft("S" + std::to_string(k), method == 5 ? 5 : 17, {"", 6, 16}, 1e6);
            s.net = grid_net::GridNet(6, 16, 1.0, 0.25).net();
            s.props.Xo = k == 1 ? 0.0f : 7.0f;
            s.loads.DistLoads = {{float(100 + 50 * k), 0, 0, 6.0f, 4.0f}};
            s.loads.PointLoads = {{1, float(200 * k), 3.0f, 2.0f}};
            // The system reads a boring for the half-space too.
            s.boring.Borings = {oneLayerBoring(3, 3, 6, 1e6)};
            writeSlab(s);
        }
        kalfiles::SlabListData list;
        list.systemMethod = 10;
        list.slabs = {"S1", "S2"};
        kalfiles::writeSlabList((dir_ / "SYS.PO2").string(), list);
        std::ostringstream err;
        ASSERT_EQ(solver::runCalculateAll((dir_ / "SYS.PO2").string(), registry_, err), 0) << err.str();
        const BasControl::ControlSums& sums = BasControl::lastControlSums();
        ASSERT_EQ(sums.count(), 2);
        for (int k = 1; k <= 2; ++k) {
            const auto i = size_t(k);
            EXPECT_NEAR(sums.TotalLoad[i], 24 * (100 + 50 * k) + 200 * k, 1e-3);
            EXPECT_NEAR(sums.TotalContactForce[i], sums.TotalLoad[i], 1e-3 * sums.TotalLoad[i]) << "raft " << k;
            EXPECT_LE(sums.IterationMiss[i], 1e-3 * std::max({sums.TotalLoad[i], sums.LoadScale[i], sums.ContactScale[i]}) * (1 + 1e-9))
                << "raft " << k;
        }
    }
}

// The piled raft example by method 5 on a layer with nine piles under a 3 x 3
// grid of its net's nodes calculates, its contact forces and piles carrying
// the load; so does the direct method (1) on the same soil and piles, and
// method 5 ends at its solution: every settlement within the accuracy asked,
// every pile's force within what that changes of it (the pile's F / w).
TEST_F(IterationAccuracy, NinePilesByMethodFiveEndAtTheDirectSolution) {
    std::map<int, std::vector<double>> w, h10;
    for (int method : {1, 5}) {
        SCOPED_TRACE(method);
        const fs::path from = fs::path(VORNA_EXAMPLES_DIR) / "piled_raft";
        const fs::path copy = dir_ / ("piled" + std::to_string(method));
        fs::create_directories(copy);
        for (const auto& f : fs::directory_iterator(from)) fs::copy_file(f.path(), copy / f.path().filename());
        kalfiles::MethodHeaderData header = kalfiles::readMethodHeader((copy / "PILED.PO1").string());
        header.MethodNo = method;
        kalfiles::writeMethodHeader((copy / "PILED.PO1").string(), header);
        kalfiles::BoringData soil = kalfiles::readBoringFile((copy / "PILED.BAU").string()).Data;
        soil.Borings = {oneLayerBoring(3, 3, 6, 60000)};
        kalfiles::writeBoringFile((copy / "PILED.BAU").string(), soil);
        kalfiles::PileData piles = kalfiles::readPiles((copy / "PILED.PIL").string());
        ASSERT_FALSE(piles.piles.empty());
        const int group = piles.piles[0].group;
        piles.piles.clear();
        for (int j : {3, 8, 13})
            for (int i : {3, 12, 21}) piles.piles.push_back({j * 25 + i + 1, group});  // nodes of the 24 x 16 net
        kalfiles::writePiles((copy / "PILED.PIL").string(), piles);
        std::ostringstream err;
        ASSERT_EQ(solver::runCalculateAll((copy / "PILED.PO1").string(), registry_, err), 0) << err.str();
        const BasControl::ControlSums& sums = BasControl::lastControlSums();
        EXPECT_NEAR(sums.TotalContactForce[1], sums.TotalLoad[1], 1e-3 * sums.TotalLoad[1]);
        EXPECT_GT(sums.PileForce[1], 0.2 * sums.TotalLoad[1]);
        w[method] = numbers(copy / "PILED.PH1");
        h10[method] = numbers(copy / "PILED.H10");
    }
    const double accuracy = iterationSettings().Accuracy;
    ASSERT_GT(accuracy, 0);
    ASSERT_EQ(w[1].size(), w[5].size());
    ASSERT_EQ(h10[1].size(), w[1].size());
    ASSERT_EQ(h10[5].size(), w[1].size());
    double stiffness = 0;
    for (size_t n = 0; n < w[1].size(); ++n)
        if (h10[1][n] != 0 && w[1][n] != 0) stiffness = std::max(stiffness, std::fabs(h10[1][n] / w[1][n]));
    ASSERT_GT(stiffness, 0) << "the piles carry";
    for (size_t n = 0; n < w[1].size(); ++n) {
        EXPECT_NEAR(w[5][n], w[1][n], accuracy) << "settlement of node " << n + 1;
        EXPECT_NEAR(h10[5][n], h10[1][n], stiffness * accuracy) << "pile force at node " << n + 1;
    }
}

// Piles under a disc of radius 3 m (triangles round the centre, quadrilaterals
// of no right angle outside) and under the 6 m square raft whose inner nodes
// are pushed along x (skewed quadrilaterals), 0.4 m thick, weightless, under
// two columns of 400 and 250 kN and 20 kN/m2 on the whole square or on the
// disc's inner 3 m x 3 m: every iterated method ends at its direct method's
// solution on the same soil (5 and 6 against 1 on a layer of 6 m, 17 and 18
// against 2 on the half-space), each settlement within the accuracy asked and
// each pile's force within what that changes of it (its F / w), and the
// contact forces and the piles carry the loads: V = 20 kN/m2 x the loaded
// area + 650 kN.
TEST_F(IterationAccuracy, PiledRaftsOnTriangleAndSkewedNetsEndAtTheDirectSolution) {
    const double pi = std::acos(-1.0);
    struct Net {
        const char* name;
        kalfiles::FeNetData net;
        std::vector<int32_t> piles;  // nodes of the net
        float load[4];               // the loaded rectangle x1, y1, x2, y2
    };
    std::vector<Net> nets;
    {
        const int rings = 6, segments = 24;
        Net disc{"DISC", discNet(3, rings, segments), {1}, {1.5f, 1.5f, 4.5f, 4.5f}};
        // Four piles on the fourth ring, a quarter turn apart: node 1 + 3 x 24 + k + 1.
        for (int k : {0, 6, 12, 18}) disc.piles.push_back(1 + 3 * segments + k + 1);
        nets.push_back(std::move(disc));
        Net skew{"SKEW", grid_net::GridNet(12, 12, 0.5, 0.5).net(), {}, {0, 0, 6, 6}};
        for (auto& n : skew.net.nodes) n.X += float(0.4 * std::sin(pi * n.X / 6) * (n.Y - 3) / 3);
        for (int j : {3, 9})
            for (int i : {3, 9}) skew.piles.push_back(j * 13 + i + 1);
        nets.push_back(std::move(skew));
    }
    kalfiles::PileData pileData = kalfiles::readPiles((fs::path(VORNA_EXAMPLES_DIR) / "piled_raft" / "PILED.PIL").string());
    ASSERT_FALSE(pileData.piles.empty());
    const int group = pileData.piles[0].group;
    for (const Net& n : nets)
        for (const std::pair<int, std::vector<int>>& soil : {std::pair<int, std::vector<int>>{1, {5, 6}},
                                                              std::pair<int, std::vector<int>>{2, {17, 18}}}) {
            std::vector<double> w0, h0;
            double stiffness = 0;
            std::vector<int> methods{soil.first};
            methods.insert(methods.end(), soil.second.begin(), soil.second.end());
            for (int method : methods) {
                const std::string name = std::string(n.name) + std::to_string(method);
                SCOPED_TRACE(name);
                Slab s = raft(name, method, {"net", 1, 1}, 2e4);
                s.net = n.net;
                s.loads.DistLoads = {{20.0f, n.load[0], n.load[1], n.load[2], n.load[3]}};
                s.header.flags[kalfiles::FlagPiledRaft] = 1;
                writeSlab(s);
                kalfiles::PileData piles = pileData;
                piles.piles.clear();
                for (int32_t node : n.piles) piles.piles.push_back({node, group});
                kalfiles::writePiles(path(name, ".PIL").string(), piles);
                std::ostringstream err;
                ASSERT_EQ(solver::runCalculateAll(path(name, ".PO1").string(), registry_, err), 0) << err.str();
                const BasControl::ControlSums& sums = BasControl::lastControlSums();
                ASSERT_EQ(sums.count(), 1);
                const double V = 20 * (n.load[2] - n.load[0]) * (n.load[3] - n.load[1]) + 650;
                EXPECT_NEAR(sums.TotalLoad[1], V, 1e-4 * V);
                EXPECT_NEAR(sums.TotalContactForce[1], V, 1e-3 * V);
                EXPECT_GT(sums.PileForce[1], 0);
                const std::vector<double> w = numbers(path(name, ".PH1")), h10 = numbers(path(name, ".H10"));
                ASSERT_EQ(w.size(), n.net.nodes.size());
                ASSERT_EQ(h10.size(), n.net.nodes.size());
                if (method == soil.first) {
                    w0 = w;
                    h0 = h10;
                    for (int32_t node : n.piles) {
                        const auto k = static_cast<size_t>(node - 1);
                        if (w[k] != 0) stiffness = std::max(stiffness, std::fabs(h10[k] / w[k]));
                    }
                    ASSERT_GT(stiffness, 0) << "the piles carry";
                    continue;
                }
                const double accuracy = iterationSettings().Accuracy;
                for (size_t k = 0; k < w.size(); ++k) {
                    EXPECT_NEAR(w[k], w0[k], accuracy) << "settlement of node " << k + 1;
                    EXPECT_NEAR(h10[k], h0[k], stiffness * accuracy) << "pile force at node " << k + 1;
                }
            }
        }
}

// The result step's balance check of an iterated raft on stiff soil (methods
// 5 and 17, 4:1 cells, 1e6 kN/m2): the sound solution passes it; contact
// pressures that carry a tenth less than the load fail it, even beside a
// stored last change of a metre, whose allowance on that soil would otherwise
// exceed the load many times.
TEST_F(IterationAccuracy, TheBalanceCheckRefusesPressuresThatMissTheLoad) {
    for (int method : {5, 17}) {
        SCOPED_TRACE(method);
        const Slab s = raft("B" + std::to_string(method), method, {"4to1", 6, 24}, 1e6);
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        ASSERT_EQ(calculateAll(s), 0) << log_;
        EXPECT_EQ(run(registry_, 21), 4) << "the sound solution";
        writeNumbers(path(s.name, ".PIT"), {1.0});
        std::vector<double> q = numbers(path(s.name, ".PH2"));
        for (double& v : q) v *= 0.9;
        writeNumbers(path(s.name, ".PH2"), q);
        ui_.clear();
        EXPECT_EQ(run(registry_, 21), 3);
        bool told = false;
        for (const auto& m : ui_.messages()) told = told || m.text.find("الحل غير متوازن") != std::string::npos;
        EXPECT_TRUE(told);
        const BasControl::ControlSums& sums = BasControl::lastControlSums();
        EXPECT_LE(sums.IterationMiss[1], 1e-3 * std::max(sums.LoadScale[1], sums.ContactScale[1]) * (1 + 1e-9));
    }
}

// An accuracy finer than the settlements' digits (1e-20 m against settlements
// of 0.3 mm, Doubles of 16 digits) is never reached: calculate-all fails the
// iteration step once the changes have reached those digits, and names the
// slab, the cycle and the last change.
TEST_F(IterationAccuracy, AnAccuracyThatCannotBeReachedFailsTheStep) {
    for (int method : {6, 17}) {
        SCOPED_TRACE(method);
        iterationSettings().Accuracy = 1e-20;
        const Slab s = raft("F" + std::to_string(method), method, {"1to1", 6, 6}, 1e6);
        ui_.clear();
        EXPECT_EQ(calculateAll(s), 1);
        EXPECT_NE(log_.find("فشلت الخطوة 16"), std::string::npos) << log_;
        bool told = false;
        for (const auto& m : ui_.messages())
            told = told || (m.text.find("لم تتقارب العملية التكرارية للبلاطة \"" + s.name + "\"") != std::string::npos &&
                            m.text.find("الدورة ") != std::string::npos && m.text.find("آخر تغير للهبوط") != std::string::npos);
        EXPECT_TRUE(told) << log_;
    }
}

}  // namespace
