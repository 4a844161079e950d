// The balance of loads against contact forces and reactions through
// calculate-all: sound solutions of rafts over a table of thicknesses, nets,
// loads and methods pass; a damaged coefficient file between two steps fails.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <sstream>

#include "solver/core/batch_run.h"
#include "solver/loadvector/register_steps.h"
#include "solver/soilsteps/register_steps.h"
#include "solver/tests/fixtures/soil_project.h"
#ifdef VORNA_HAVE_CHAIN
#include "solver/matrices/register_steps.h"
#include "solver/core/file_helpers.h"
#include "solver/matrices/matrix_io.h"
#include "solver/results/control_step.h"
#include "solver/results/register_steps.h"
#endif

namespace {

using namespace soiltest;

class Balance : public SoilProject {
protected:
    void SetUp() override {
        SoilProject::SetUp();
#ifndef VORNA_HAVE_CHAIN
        GTEST_SKIP() << "the matrix and result steps are not built";
#endif
    }
    int calculateAll(const Slab& s) {
        writeSlab(s);
        StepRegistry r;
        registerLoadvectorSteps(r);
        registerSoilstepsSteps(r);
#ifdef VORNA_HAVE_CHAIN
        registerMatricesSteps(r);
        registerResultsSteps(r);
#endif
        std::ostringstream err;
        ui_.clear();
        // A tension under a thin slab keeps its linear solution (No).
        for (int i = 0; i < 4; ++i) ui_.expect(plat::vbNo);
        const int code = solver::runCalculateAll(path(s.name, ".PO1").string(), r, err);
        log_ = err.str();
        return code;
    }
    std::string shown() const {
        std::string all;
        for (const auto& m : ui_.messages()) all += m.text + "\n";
        return all;
    }
    const StepRegistry& registry() {
        if (registry_.find(21) == nullptr) {
            registerLoadvectorSteps(registry_);
            registerSoilstepsSteps(registry_);
#ifdef VORNA_HAVE_CHAIN
            registerMatricesSteps(registry_);
            registerResultsSteps(registry_);
#endif
        }
        return registry_;
    }
    // The big matrix files go as soon as a case is done.
    void removeSlabFiles(const Slab& s) {
        if (std::getenv("SOILSTEPS_KEEP")) return;
        for (const auto& f : fs::directory_iterator(dir_))
            if (f.path().stem() == s.name) fs::remove(f.path());
    }
    StepRegistry registry_;
    std::string log_;
};

// A 10 x 10 m raft on one layer of 20 m (E 2e4, nu 0.3).
Slab raft(int method, int n, double t) {
    Slab s;
    s.header.MethodNo = method;
    s.grid = {n, n, 10.0 / n};
    s.props.groups = {{float(t), 3e7f, 0.2f}};
    kalfiles::Boring b;
    b.BoringX = 5;
    b.BoringY = 5;
    kalfiles::BoringLayer l;
    l.LayerDepth = 20;
    l.LayerModulus1 = 2e4f;
    l.LayerModulus2 = 6e4f;
    l.LayerUnitWeight = 18;
    l.LayerPoisson = 0.3f;
    l.LayerDefinition = 1;
    b.Layers = {l};
    s.boring.Borings = {b};
    s.boring.SoilModulus = 2e4f;
    s.boring.SoilPoisson = 0.3f;
    s.boring.BoringKs = {5000};
    return s;
}

struct Case {
    int method, n;
    double t;
    bool area;
};

// Sound solutions over slab thickness 0.2 to 2.0 m, nets 10 x 10 to 30 x 30,
// point and area loads of 8000 kN in all, methods 1, 2 and 3: none is refused,
// and each keeps V and both moments (the loads are symmetric about the centre:
// the moments of the loads are 0 and the contact's are rounding).
TEST_F(Balance, SoundSolutionsOfEveryKindPass) {
    std::vector<Case> cases;
    for (int method : {1, 2, 3})
        for (double t : {0.2, 0.5, 1.0, 2.0})
            for (bool area : {false, true}) cases.push_back({method, t == 1.0 ? 20 : 10, t, area});
    // The finer nets, fewer: each stands for its method.
    for (int method : {1, 2, 3}) cases.push_back({method, 30, 1.5, true});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << " net " << c.n << " t " << c.t
                                        << (c.area ? " area loads" : " point loads"));
        Slab s = raft(c.method, c.n, c.t);
        s.name = "R" + std::to_string(c.method) + "_" + std::to_string(c.n) + "_" + std::to_string(int(c.t * 10)) +
                 (c.area ? "A" : "P");
        for (float x : {2.5f, 7.5f})
            for (float y : {2.5f, 7.5f}) {
                if (c.area) s.loads.DistLoads.push_back({8000, x - 0.25f, y - 0.25f, x + 0.25f, y + 0.25f});
                else s.loads.PointLoads.push_back({1, 2000, x, y});
            }
        ASSERT_EQ(calculateAll(s), 0) << log_ << shown();
        EXPECT_EQ(shown().find("غير متوازن"), std::string::npos) << shown();
        const BasControl::ControlSums& sums = BasControl::lastControlSums();
        EXPECT_NEAR(sums.TotalLoad[1], 8000, 1e-9 * 8000);
        EXPECT_EQ(sums.Balances[1], BasControl::kAllBalances);
        removeSlabFiles(s);
    }
}

// The same raft with one coefficient of a solver file changed between two
// steps, the solution run again alone: the band no longer stores nothing in
// a rigid motion, and the solution is refused before the result step, naming
// the file, the node and its unknown.
TEST_F(Balance, ADamagedCoefficientBetweenStepsIsRefused) {
    struct Damage {
        const char* what;
        const char* file;
        int row, column;
        double factor;
        const char* named;
    } damages[] = {
        {"deflection of the band", ".PF1", 1, 1, 1.001, "العقدة 1 (الهبوط الرأسي w)"},
        {"rotation of the band", ".PF1", 2, 1, 10, "العقدة 1 (الدوران dw/dx)"},
        {"coupling of the band", ".PF1", 1, 2, 1.01, "العقدة 1 ("},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        Slab s = raft(1, 10, 0.5);
        s.name = std::string("DAMAGED") + d.file[2] + (d.row == 2 ? "R" : d.column == 2 ? "C" : "W");
        s.loads.PointLoads = {{1, 3000, 3.0f, 4.0f}, {1, 1000, 7.5f, 6.0f}};
        ASSERT_EQ(calculateAll(s), 0) << log_ << shown();
        const std::string file = s.name + d.file;  // in the project folder
        if (std::string(d.file) == ".PF1") {
            matrices::BandSystem band;
            ASSERT_TRUE(matrices::readBandFile(file, band, kNoWindow, nullptr, false));
            band.A(d.row, d.column) *= d.factor;
            matrices::writeBandFile(file, band);
        } else {
            Eigen::MatrixXd K;
            ASSERT_TRUE(matrices::readSquare(file, K, kNoWindow, nullptr));
            K(d.row - 1, d.column - 1) *= d.factor;
            matrices::writeSquare(file, K);
        }
        openSingle(s);
        plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Batch};
        plat::ScopedInteraction scope{ui};
        EXPECT_EQ(run(registry(), 14), 3) << "the solution of the damaged system is refused";
        std::string text;
        for (const auto& m : ui.messages()) text += m.text + "\n";
        EXPECT_NE(text.find("مصفوفة الصلابة تالفة"), std::string::npos) << text;
        EXPECT_NE(text.find(file), std::string::npos) << text;
        EXPECT_NE(text.find(d.named), std::string::npos) << text;
        VORNAClass::Exitcontrol = SolvingState::StartSolving;  // the refused step ended its run
        removeSlabFiles(s);
    }
}

}  // namespace
