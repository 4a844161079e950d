// The iteration steps from the project files through calculate-all or the
// step executors: rigid, flexible and elastic slabs against closed forms and
// the direct slab-and-soil solution, the settlements from the other slab of a
// system, the nonlinear soil against its hyperbola, the pile results files,
// stop and cancel through the scripted window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <sstream>
#include <thread>
#include <tuple>

#include "analysis/fem/math_class.h"
#include "files/boring/boring_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/pile_results_file.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"
#include "solver/core/batch_run.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_services.h"
#include "solver/core/step_dispatcher.h"
#include "solver/iteration/iteration_process.h"
#include "solver/iteration/iteration_texts.h"
#include "solver/iteration/nonlinear_law.h"
#include "solver/iteration/pile_settlement.h"
#include "solver/iteration/register_steps.h"
#include "solver/iteration/slab_files.h"
#include "solver/iteration/slab_iterations.h"
#include "solver/matrices/register_steps.h"
#include "solver/results/control_step.h"
#include "solver/results/register_steps.h"
#include "solver/soilkernel/register_steps.h"
#include "solver/soilsteps/register_steps.h"
#include "solver/tests/fixtures/iteration_project.h"

namespace {

using namespace soiltest;


// A window of the iteration steps driven by the test: it records the grid rows
// and runs a hook at every message poll.
class ScriptedWindow : public StepContext, public iteration::IterationView {
public:
    explicit ScriptedWindow(int item) : StepContext(item, solver::menuStepCaption(item)) {}
    bool interactive() const override { return true; }
    void processEvents(bool wait) override {
        if (onPoll) onPoll(wait);
    }
    void showCycle(int cycle, double delta, const std::string&, int) override { rows.push_back({cycle, delta}); }
    void showNoConvergence(const std::string&, const std::string&) override { ++noConvergence; }
    void endLayout(iteration::EndLayout, bool c, const std::string&) override {
        ended = true;
        converged = c;
    }
    std::function<void(bool wait)> onPoll;
    std::vector<std::pair<int, double>> rows;
    int noConvergence = 0;
    bool ended = false, converged = false;
};

class IterationSteps : public IterationProject {
protected:
    std::vector<double> result(const Slab& s, const char* ext) { return numbers(path(s.name, ext)); }
    // The most a settlement error of `accuracy` at every node can change a
    // contact pressure: max_i sum_j |Ks(i, j)| accuracy / A_i, with the soil
    // stiffness ".PE1" and the nodal areas ".PL4" of the slab (solver order).
    double pressureOfAccuracy(const Slab& s, double accuracy) {
        Matrix1 K;
        int32_t order = 0;
        if (GLOBAL::ReadSquareMatrix(s.name + ".PE1", order, K, kNoWindow, nullptr) != 0) return 0;
        const std::vector<double> areas = result(s, ".PL4");  // the count first
        double most = 0;
        for (int32_t i = 1; i <= order && static_cast<size_t>(i) < areas.size(); ++i) {
            double sum = 0;
            for (int32_t j = 1; j <= order; ++j) sum += std::fabs(K(i, j));
            most = std::max(most, sum / areas[static_cast<size_t>(i)]);
        }
        return most * accuracy;
    }
    // ".PS1": w0, ax, ay on one line.
    std::vector<double> planeOf(const Slab& s) {
        std::vector<double> v;
        for (const std::string& line : lines(path(s.name, ".PS1"))) {
            std::stringstream in(line);
            std::string field;
            while (std::getline(in, field, ',')) v.push_back(std::stod(field));
        }
        return v;
    }
    static Slab square(int method, int n, double B, double thickness, double slabE) {
        Slab s;
        s.header.MethodNo = method;
        s.grid = {n, n, B / n};
        s.props.groups = {{float(thickness), float(slabE), 0.2f}};
        return s;
    }
    static void halfSpace(Slab& s, double E, double nu) {
        s.boring.SoilModulus = float(E);
        s.boring.SoilPoisson = float(nu);
    }
    static void layer(Slab& s, double H, double E, double nu = 0) { s.boring.Borings = {oneLayerBoring(2, 2, H, E, nu)}; }
    // Runs one item in the scripted window; the exit state after it.
    int runIn(ScriptedWindow& w, int item) {
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        solver::StepDispatcher::runExecutor(registry_, item, w);
        return VORNAClass::Exitcontrol.value();
    }
    // The project folder in memory where there is one (many cycles or large matrix files).
    void projectInMemory() {
        if (!fs::is_directory("/dev/shm")) return;
        fs::remove_all(dir_);
        dir_ = fs::path("/dev/shm") / dir_.filename();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        solverProject().DataDir = dir_.string() + "/";
    }
};

double maxAbs(const std::vector<double>& v) {
    double m = 0;
    for (double x : v) m = std::max(m, std::abs(x));
    return m;
}

// A rigid square plate B on the half-space under a central force settles by
// s = 0.88 q B (1 - nu^2) / E, q = P / B^2. The nodal areas stiffen the edge
// of a coarse net, so the settlement of the net of spacing h grows as
// s_h = s - c h: the extrapolation 2 s_(h/2) - s_h of two nets is compared.
TEST_F(IterationSteps, RigidSquareOnTheHalfSpaceSettlesAsBoussinesq) {
    const double B = 4, E = 20000, nu = 0.3, P = 1600;
    const double expected = 0.88 * P / (B * B) * B * (1 - nu * nu) / E;
    double settled[2] = {};
    for (int n : {12, 24}) {
        Slab s = square(19, n, B, 0.5, 3e7);
        s.name = "RIGID" + std::to_string(n);
        s.loads.PointLoads = {{1, float(P), float(B / 2), float(B / 2)}};
        halfSpace(s, E, nu);
        ASSERT_EQ(calculateAll(s), 0) << log_;
        const std::vector<double> w = result(s, ".PH1");
        ASSERT_EQ(w.size(), size_t((n + 1) * (n + 1)));
        for (double v : w) EXPECT_NEAR(v, w[0], 1e-4 * w[0]) << "a rigid plate settles evenly";
        settled[n == 24] = w[0];
        // The plane and the deformation vector of the rigid slab.
        const std::vector<double> plane = planeOf(s);
        ASSERT_EQ(plane.size(), 3u);
        EXPECT_NEAR(plane[0], w[0], 1e-4 * w[0]);
        const std::vector<double> d = result(s, ".PG1");
        ASSERT_EQ(d.size(), 3 * w.size());
        EXPECT_NEAR(d[3 * 5], w[5], 1e-7);
        EXPECT_NEAR(d[3 * 5 + 1], 0, 1e-6);
        // The contact forces carry the load.
        const std::vector<double> p = result(s, ".PH2"), A = numbers(path(s.name, ".PL4"));
        double sum = 0;
        for (size_t i = 0; i < p.size(); ++i) sum += p[i] * A[i + 1];
        EXPECT_NEAR(sum, P, 1e-4 * P);
    }
    EXPECT_LT(settled[0], settled[1]);
    EXPECT_NEAR(2 * settled[1] - settled[0], expected, 0.03 * expected);
}

// A rigid circular plate of radius a under a force P at the eccentricity e
// tilts by theta = 3 M (1 - nu^2) / (4 E a^3), M = P e, and settles at its
// centre by P (1 - nu^2) / (2 E a) (Boussinesq's rigid punch); extrapolated
// from two nets of rings as the square above.
TEST_F(IterationSteps, EccentricLoadTiltsARigidDisc) {
    const double a = 2, E = 20000, nu = 0.3, P = 1000, e = 0.4;
    double tilt[2] = {}, centre[2] = {};
    for (int rings : {6, 12}) {
        Slab s;
        s.name = "DISC" + std::to_string(rings);
        s.header.MethodNo = 19;
        s.net = discNet(a, rings, 4 * rings);
        halfSpace(s, E, nu);
        s.loads.PointLoads = {{1, float(P), float(a + e), float(a)}};
        ASSERT_EQ(calculateAll(s), 0) << log_;
        const std::vector<double> plane = planeOf(s);
        ASSERT_EQ(plane.size(), 3u);
        EXPECT_NEAR(plane[1], 0, 0.02 * plane[2]) << "no tilt about x";
        tilt[rings == 12] = std::atan(plane[2]);
        centre[rings == 12] = plane[0];
    }
    const double theta = 3 * P * e * (1 - nu * nu) / (4 * E * a * a * a);
    EXPECT_NEAR(2 * tilt[1] - tilt[0], theta, 0.05 * theta);
    const double w0 = P * (1 - nu * nu) / (2 * E * a);
    EXPECT_NEAR(2 * centre[1] - centre[0], w0, 0.03 * w0);
}

// A rigid round raft of 16 m on the half-space on the data editor's circle
// net, under eight equal column loads on a ring (8-fold symmetric, no moment):
// no tension anywhere, no tilt, and the nodes of each ring press alike (the
// net's trapezoids split alike in every sector); the raft settles as the rigid
// punch, w = P (1 - nu^2) / (2 a E), and its pressure follows
// p = P / (2 pi a sqrt(a^2 - r^2)) inside the outer ring. Rigid (19) and a
// plate stiff against the soil (2, 18).
TEST_F(IterationSteps, RigidRoundRaftPressesAsTheRigidPunch) {
    const double a = 8, E = 30000, nu = 0.3, column = 1000;
    const int W = 5;
    for (const int method : {19, 2, 18}) {
        SCOPED_TRACE("method " + std::to_string(method));
        Slab s;
        s.name = "ROUND" + std::to_string(method);
        s.header.MethodNo = method;
        s.net = wizardCircleNet(a, W);
        s.props.groups = {{method == 19 ? 1.0f : 4.0f, 3e7f, 0.2f}};
        halfSpace(s, E, nu);
        const double pi = std::acos(-1.0);
        for (int k = 0; k < 8; ++k)
            s.loads.PointLoads.push_back({1, float(column), float(a + 4 * std::cos(k * pi / 4)),
                                          float(a + 4 * std::sin(k * pi / 4))});
        ASSERT_EQ(calculateAll(s), 0) << log_;
        const auto w = result(s, ".PH1"), p = result(s, ".PH2");
        const auto order = result(s, ".PL3"), areas = result(s, ".PL4");  // areas: solver order, count first
        ASSERT_EQ(w.size(), s.net.nodes.size());
        const double P = 8 * column;
        double wMean = 0;
        for (double v : w) wMean += v / double(w.size());
        // The punch settles by P (1 - nu^2) / (2 a E); the net of five rings,
        // whose nodal areas stiffen its edge, 2.5 % less (measured).
        EXPECT_NEAR(wMean, P * (1 - nu * nu) / (2 * a * E), 0.035 * P * (1 - nu * nu) / (2 * a * E));
        for (size_t n = 0; n < p.size(); ++n) EXPECT_GE(p[n], 0) << "tension at node " << n + 1;
        double inside = p[0] * areas.at(size_t(order.at(0))), previous = 0;
        for (int l = 1; l <= W; ++l) {
            double lo = 1e300, hi = -1e300, wl = 1e300, wh = -1e300, r = 0;
            for (int ray = 0; ray < 4 * W; ++ray) {
                const size_t n = size_t(ray * W + l);  // node 1 + ray W + l, from 0
                lo = std::min(lo, p[n]);
                hi = std::max(hi, p[n]);
                wl = std::min(wl, w[n]);
                wh = std::max(wh, w[n]);
                inside += p[n] * areas.at(size_t(order.at(n)));
                r = std::hypot(s.net.nodes[n].X - a, s.net.nodes[n].Y - a);
            }
            SCOPED_TRACE("ring " + std::to_string(l));
            // Every node of a ring alike (measured: 6e-4 of the ring's pressure,
            // 3e-5 of the settlement): no tilt, no scatter along the ring.
            EXPECT_LE(hi - lo, 2e-3 * hi);
            EXPECT_LE(wh - wl, 1e-4 * wMean);
            if (l <= 3) {
                // Inside, the pressure grows outwards as the punch's; the coarse
                // net's edge ring takes more of the load's singular share, the
                // inner rings 9 to 14 % less than the punch (measured).
                const double punch = P / (2 * pi * a * std::sqrt(a * a - r * r));
                EXPECT_NEAR(hi, punch, 0.16 * punch);
                EXPECT_GT(hi, previous);
                previous = hi;
            }
        }
        EXPECT_NEAR(inside, P, 1e-3 * P) << "the contact forces carry the load";
    }
}

// A flexible square keeps the applied pressure as contact pressure and its
// centre settles by s = 1.12 q B (1 - nu^2) / E.
TEST_F(IterationSteps, FlexibleSquareSettlesAtTheCentreAsTheLoad) {
    const double B = 4, E = 20000, nu = 0.3, q = 20;
    Slab s = square(20, 8, B, 0.3, 3e7);
    s.loads.DistLoads = {{float(q), 0, 0, float(B), float(B)}};
    halfSpace(s, E, nu);
    ASSERT_EQ(calculateAll(s), 0) << log_;
    for (double v : result(s, ".PH2")) EXPECT_NEAR(v, q, 1e-4 * q);
    const std::vector<double> w = result(s, ".PH1");
    ASSERT_EQ(w.size(), 81u);
    const double expected = 1.12 * q * B * (1 - nu * nu) / E;
    EXPECT_NEAR(w[40], expected, 0.03 * expected);
    const std::vector<double> ks = result(s, ".PW1");
    EXPECT_NEAR(ks[40], q / w[40], 1e-4 * ks[40]);
}

// Both iteration schemes converge to the direct solution of the slab on the
// same soil: method 1 against 5 and 6 on a layer, 2 against 17 and 18 on the half-space.
TEST_F(IterationSteps, ElasticSlabIterationsConvergeToTheDirectSolution) {
    iterationSettings().Accuracy = 1e-8;
    const double B = 4, q = 20;
    auto raft = [&](int method) {
        Slab s = square(method, 6, B, 0.25, 3e7);
        s.name = "R" + std::to_string(method);
        s.loads.DistLoads = {{float(q), 0, 0, float(B), float(B)}};
        s.loads.PointLoads = {{1, 300.0f, 1.0f, 2.0f}};
        if (method == 1 || method == 5 || method == 6) layer(s, 3, 20000);
        else halfSpace(s, 20000, 0.3);
        return s;
    };
    for (const auto& [direct, iterated] : {std::pair{1, 5}, std::pair{1, 6}, std::pair{2, 17}, std::pair{2, 18}}) {
        SCOPED_TRACE("methods " + std::to_string(direct) + " and " + std::to_string(iterated));
        const Slab d = raft(direct), it = raft(iterated);
        ASSERT_EQ(calculateAll(d), 0) << log_;
        ASSERT_EQ(calculateAll(it), 0) << log_;
        const auto wd = result(d, ".PH1"), wi = result(it, ".PH1"), pd = result(d, ".PH2"), pi = result(it, ".PH2");
        ASSERT_EQ(wd.size(), wi.size());
        ASSERT_EQ(pd.size(), pi.size());
        const double wMax = maxAbs(wd), pMax = maxAbs(pd);
        for (size_t i = 0; i < wd.size(); ++i) {
            EXPECT_NEAR(wi[i], wd[i], 0.01 * wMax) << "settlement of node " << i + 1;
            EXPECT_NEAR(pi[i], pd[i], 0.01 * pMax) << "contact pressure of node " << i + 1;
        }
        EXPECT_EQ(result(it, ".PG1").size(), 3 * wd.size());
    }
}

// On stiff soil (E = 1e6 kN/m2) the raft above settles by about 1e-4 m, the
// default accuracy: the iteration ends at the accuracy asked, the default one
// and a coarser one, and the result is as near the direct methods' as that
// accuracy allows: settlements within it, contact pressures within what a
// settlement error of that size can change (the soil's stiffness times it).
TEST_F(IterationSteps, TheAccuracyAskedBoundsTheResultOnStiffSoil) {
    const double B = 4, q = 20;
    auto raft = [&](int method, double E) {
        Slab s = square(method, 6, B, 0.25, 3e7);
        s.name = "S" + std::to_string(method);
        s.loads.DistLoads = {{float(q), 0, 0, float(B), float(B)}};
        s.loads.PointLoads = {{1, 300.0f, 1.0f, 2.0f}};
        if (method == 1 || method == 5 || method == 6) layer(s, 3, E);
        else halfSpace(s, E, 0.3);
        return s;
    };
    for (const double accuracy : {IterationSettings{}.Accuracy, 1e-3}) {
        for (const auto& [direct, iterated] : {std::pair{1, 5}, std::pair{1, 6}, std::pair{2, 17}, std::pair{2, 18}}) {
            SCOPED_TRACE("methods " + std::to_string(direct) + " and " + std::to_string(iterated) + ", accuracy " +
                         std::to_string(accuracy));
            iterationSettings().Accuracy = accuracy;
            const Slab d = raft(direct, 1e6), it = raft(iterated, 1e6);
            ASSERT_EQ(calculateAll(d), 0) << log_;
            ASSERT_EQ(calculateAll(it), 0) << log_;
            if (iterated == 5 || iterated == 17) {
                // The check line says what the accuracy allows the balance to miss.
                const std::string line = BasControl::controlSumsText(BasControl::lastControlSums());
                char typed[32];
                std::snprintf(typed, sizeof typed, "%.6g", accuracy);
                EXPECT_NE(line.find(std::string("يسمح التكرار بدقة ") + typed), std::string::npos) << line;
            }
            const auto wd = result(d, ".PH1"), wi = result(it, ".PH1"), pd = result(d, ".PH2"), pi = result(it, ".PH2");
            ASSERT_EQ(wd.size(), wi.size());
            ASSERT_EQ(pd.size(), pi.size());
            const double wMax = maxAbs(wd);
            ASSERT_LT(wMax, 3 * IterationSettings{}.Accuracy) << "settlements of the order of the default accuracy";
            const double pTolerance = pressureOfAccuracy(d, accuracy);
            ASSERT_GT(pTolerance, 0);
            for (size_t i = 0; i < wd.size(); ++i) {
                EXPECT_NEAR(wi[i], wd[i], accuracy) << "settlement of node " << i + 1;
                EXPECT_NEAR(pi[i], pd[i], pTolerance) << "contact pressure of node " << i + 1;
            }
        }
    }
}

// The cycles of a single elastic slab end once the change is within the
// accuracy asked and so is the error the changes still leave, estimated from
// how they shrink (with the contact pressures' error and the contact forces'
// miss within their small shares): the last cycle's change is within the
// accuracy, the run ends converged, and a coarser accuracy never takes more
// cycles than a finer one (0.5 cm is of the settlements' size). Methods 5, 6
// on layers and 17, 18 on the half-space, the iteration step clicked alone
// after calculate-all.
TEST_F(IterationSteps, TheCyclesEndOnceTheErrorLeftIsWithinTheAccuracyAsked) {
    const double B = 4;
    for (const int method : {5, 6, 17, 18}) {
        Slab s = square(method, 6, B, 0.25, 3e7);
        s.name = "E" + std::to_string(method);
        s.loads.DistLoads = {{20.0f, 0, 0, float(B), float(B)}};
        s.loads.PointLoads = {{1, 300.0f, 1.0f, 2.0f}};
        if (method == 5 || method == 6) layer(s, 3, 20000);
        else halfSpace(s, 20000, 0.3);
        ASSERT_EQ(calculateAll(s), 0) << log_;
        size_t cycles = 0;
        for (const double accuracy : {5e-3, 1e-4, 1e-6}) {
            SCOPED_TRACE("method " + std::to_string(method) + ", accuracy " + std::to_string(accuracy));
            openSingle(s);
            iterationSettings().Accuracy = accuracy;
            ScriptedWindow w(16);
            ASSERT_EQ(runIn(w, 16), 4);
            ASSERT_FALSE(w.rows.empty());
            EXPECT_LE(float(w.rows.back().second), float(accuracy)) << "cycle " << w.rows.back().first;
            EXPECT_GE(w.rows.size(), cycles);
            cycles = w.rows.size();
            EXPECT_TRUE(w.ended);
            EXPECT_TRUE(w.converged);
        }
    }
}

// Where the plate's band leaves strongly coupled soil nodes out (cells four
// times longer in x than in y: a 12 x 9 m raft of 12 x 36 cells of 1 x 0.25 m)
// and on stiff soils, each cycle's own pressures used to swing up from cycle to
// cycle. Every iteration method calculates these rafts, balanced (exit 0), and
// ends at the direct solution of the same slab on the same soil: settlements
// within the end bound of its accuracy, and at a fine accuracy settlements and
// contact pressures as the direct method's.
TEST_F(IterationSteps, OblongCellsAndStiffSoilsEndAtTheDirectSolution) {
    struct Raft {
        const char* name;
        bool oblong;
        double E;
    };
    const Raft rafts[] = {{"oblong", true, 20000}, {"oblong1e6", true, 1e6}, {"stiff2e5", false, 2e5},
                          {"stiff6e5", false, 6e5}, {"stiff1e6", false, 1e6}};
    auto slab = [](const Raft& r, int method) {
        Slab s;
        s.name = std::string("R") + std::to_string(method) + "_" + r.name;
        s.header.MethodNo = method;
        if (r.oblong) {
            s.net = grid_net::GridNet(12, 36, 1.0, 0.25).net();
            s.props.groups = {{0.5f, 3e7f, 0.2f}};
            s.loads.DistLoads = {{20.0f, 0, 0, 12.0f, 9.0f}};
            s.loads.PointLoads = {{1, 500.0f, 3.0f, 3.0f}, {1, 800.0f, 9.0f, 6.0f}};
        } else {
            s = square(method, 6, 4, 0.25, 3e7);
            s.name = std::string("R") + std::to_string(method) + "_" + r.name;
            s.loads.DistLoads = {{20.0f, 0, 0, 4.0f, 4.0f}};
            s.loads.PointLoads = {{1, 300.0f, 1.0f, 2.0f}};
        }
        if (method == 1 || method == 5 || method == 6) layer(s, r.oblong ? 6 : 3, r.E);
        else halfSpace(s, r.E, 0.3);
        return s;
    };
    for (const Raft& r : rafts) {
        for (const auto& [direct, iterated] : {std::pair{1, 5}, std::pair{1, 6}, std::pair{2, 17}, std::pair{2, 18}}) {
            SCOPED_TRACE(std::string(r.name) + ", methods " + std::to_string(direct) + " and " +
                         std::to_string(iterated));
            const Slab d = slab(r, direct), it = slab(r, iterated);
            ASSERT_EQ(calculateAll(d), 0) << log_;
            const auto wd = result(d, ".PH1"), pd = result(d, ".PH2");
            const double wMax = maxAbs(wd), pMax = maxAbs(pd);
            for (const double accuracy : {IterationSettings{}.Accuracy, 1e-7}) {
                SCOPED_TRACE("accuracy " + std::to_string(accuracy));
                iterationSettings().Accuracy = accuracy;
                ASSERT_EQ(calculateAll(it), 0) << log_;
                const auto wi = result(it, ".PH1"), pi = result(it, ".PH2");
                ASSERT_EQ(wi.size(), wd.size());
                ASSERT_EQ(pi.size(), pd.size());
                const bool fine = accuracy < IterationSettings{}.Accuracy;
                // At the default accuracy the settlements end within it (measured:
                // 0.52 of it at most) and the contact pressures within what a
                // settlement error of that size can change. The fine runs end within
                // 1.3e-3 of the largest settlement and 3.8e-3 of the largest pressure
                // (measured; the stiffest rafts lift at their corners, and each
                // method's removal of that tension re-solves on its own moduli).
                const double wTolerance = fine ? 2e-3 * wMax : accuracy;
                const double pTolerance = fine ? 5e-3 * pMax : pressureOfAccuracy(d, accuracy);
                for (size_t i = 0; i < wd.size(); ++i) {
                    EXPECT_NEAR(wi[i], wd[i], wTolerance) << "settlement of node " << i + 1;
                    EXPECT_NEAR(pi[i], pd[i], pTolerance) << "contact pressure of node " << i + 1;
                }
            }
        }
    }
}

// Two rafts of a system (elastic slabs, system 10, on layers and on the
// half-space) on cells four times longer
// in x than in y and on stiff soils end where one slab whose net is both nets
// side by side, unconnected, ends by the direct method on the same soil: the
// system's fixed point is that slab's solution (w = D q + C q' on each net, each
// plate in equilibrium), so settlements and contact pressures of every node
// agree. The loads leave no tension (whose removal re-solves on springs).
// Rigid slabs (system 11) are compared with plates whose stiffness against the
// soil's, t^3 E_plate / E_soil, is kept: they miss a rigid one by 4e-4 of the
// largest settlement and 6.5e-4 of the largest pressure on every soil (measured).
TEST_F(IterationSteps, SystemsOnOblongCellsAndStiffSoilsEndAtTheDirectSolution) {
    projectInMemory();
    const double gap = 1.0, width = 6.0;
    auto raft = [&](int method, int k, double E) {
        Slab s;
        s.name = "S" + std::to_string(k);
        s.header.MethodNo = method;
        s.net = grid_net::GridNet(6, 16, 1.0, 0.25).net();
        s.props.groups = {{0.4f, 3e7f, 0.2f}};
        s.props.Xo = k == 1 ? 0.0f : float(width + gap);
        s.loads.DistLoads = {{float(10 + 10 * k), 0, 0, 6.0f, 4.0f}};
        s.loads.PointLoads = {{1, float(100 * k), 3.0f, 2.0f}};
        // The system reads a boring for the half-space too.
        layer(s, 6, E);
        if (method == 2 || method == 17) halfSpace(s, E, 0.3);
        return s;
    };
    // Both nets in one slab, the second moved by its origin.
    auto joined = [&](int method, double E, bool rigid) {
        Slab d = raft(method, 1, E), second = raft(method, 2, E);
        d.name = "JOINED";
        if (rigid) d.props.groups = {{float(3 * std::cbrt(E / 2e4)), 3e7f, 0.2f}};
        const auto n1 = int32_t(d.net.nodes.size());
        for (const auto& node : second.net.nodes) d.net.nodes.push_back({node.X + second.props.Xo, node.Y});
        for (FElementType e : second.net.elements) {
            for (int a = 1; a <= 4; ++a)
                if (e.Node[a] > 0) e.Node[a] += n1;
            d.net.elements.push_back(e);
        }
        for (auto l : second.loads.DistLoads) {
            l.X1 += second.props.Xo;
            l.X2 += second.props.Xo;
            d.loads.DistLoads.push_back(l);
        }
        for (auto l : second.loads.PointLoads) {
            l.X += second.props.Xo;
            d.loads.PointLoads.push_back(l);
        }
        return d;
    };
    for (const double E : {2e4, 2e5, 6e5, 1e6}) {
        for (const auto& [direct, iterated, system] :
             {std::tuple{1, 5, 10}, std::tuple{1, 7, 11}, std::tuple{2, 17, 10}}) {
            SCOPED_TRACE("E " + std::to_string(E) + ", methods " + std::to_string(direct) + " and " +
                         std::to_string(iterated));
            fs::remove_all(dir_);
            fs::create_directories(dir_);
            const Slab d = joined(direct, E, system == 11);
            ASSERT_EQ(calculateAll(d), 0) << log_;
            const auto wd = result(d, ".PH1"), pd = result(d, ".PH2");
            const double wMax = maxAbs(wd), pMax = maxAbs(pd);
            for (const double accuracy : {IterationSettings{}.Accuracy, 1e-7}) {
                SCOPED_TRACE("accuracy " + std::to_string(accuracy));
                iterationSettings().Accuracy = accuracy;
                for (int k = 1; k <= 2; ++k) writeSlab(raft(iterated, k, E));
                kalfiles::SlabListData list;
                list.systemMethod = system;
                list.slabs = {"S1", "S2"};
                kalfiles::writeSlabList((dir_ / "SYS.PO2").string(), list);
                std::ostringstream err;
                ASSERT_EQ(solver::runCalculateAll((dir_ / "SYS.PO2").string(), registry_, err), 0) << err.str();
                std::vector<double> wi = result(raft(iterated, 1, E), ".PH1"), pi = result(raft(iterated, 1, E), ".PH2");
                for (double v : result(raft(iterated, 2, E), ".PH1")) wi.push_back(v);
                for (double v : result(raft(iterated, 2, E), ".PH2")) pi.push_back(v);
                ASSERT_EQ(wi.size(), wd.size());
                ASSERT_EQ(pi.size(), pd.size());
                const bool fine = accuracy < IterationSettings{}.Accuracy;
                // At the default accuracy the settlements end within it (measured:
                // 0.11 of it at most) and the contact pressures within what a
                // settlement error of that size can change; the fine runs within
                // 2e-3 of the largest of each (measured: 4e-4, the rigid slabs
                // against thick plates).
                const double wTolerance = fine ? 2e-3 * wMax : accuracy;
                const double pTolerance = fine ? 2e-3 * pMax : pressureOfAccuracy(d, accuracy);
                for (size_t i = 0; i < wd.size(); ++i) {
                    EXPECT_NEAR(wi[i], wd[i], wTolerance) << "settlement of node " << i + 1;
                    EXPECT_NEAR(pi[i], pd[i], pTolerance) << "contact pressure of node " << i + 1;
                }
            }
        }
    }
}

// A slab on springs ks = k0 under a uniform q, with the hyperbolic law of
// ultimate pressure qult, settles by w = q / (k0 (1 - q / qult)).
TEST_F(IterationSteps, NonlinearSoilFollowsTheHyperbola) {
    const double k0 = 5000, q = 20, qult = 40;
    Slab s = square(3, 6, 3.0, 0.3, 3e7);
    s.header.flags[kalfiles::FlagNonlinearSoil] = 1;
    s.loads.DistLoads = {{float(q), 0, 0, 3, 3}};
    kalfiles::Boring b;
    b.BoringX = 1.5f;
    b.BoringY = 1.5f;
    s.boring.Borings = {b};
    s.boring.BoringKs = {float(k0)};
    openSingle(s);
    slabOptions().FlagNonlinearSoil = 1;
    slabOptions().setBlnFromFlags();
    for (int item : {0, 4, 13, 15}) ASSERT_EQ(run(registry_, item), 4) << "item " << item;
    writeNumbers(path(s.name, ".QUN"), std::vector<double>(49, qult));
    iterationSettings().Accuracy = 1e-6;
    ScriptedWindow window(19);
    ASSERT_EQ(runIn(window, 19), 4);
    EXPECT_TRUE(window.ended);
    EXPECT_TRUE(window.converged);
    EXPECT_LT(window.rows.size(), 20u) << "the secant iteration halves the error in every cycle";
    const double expected = q / (k0 * (1 - q / qult));
    for (double w : result(s, ".PH1")) EXPECT_NEAR(w, expected, 0.01 * expected);
    for (double p : result(s, ".PH2")) EXPECT_NEAR(p, q, 0.01 * q);

    // A second run starts from the linear moduli again, not from the secant
    // moduli the first left in ".PW1", and ends where the first ended.
    ScriptedWindow again(19);
    ASSERT_EQ(runIn(again, 19), 4);
    for (double w : result(s, ".PH1")) EXPECT_NEAR(w, expected, 0.01 * expected);

    // A load at the bearing capacity has no solution: a clear failure, files kept.
    writeNumbers(path(s.name, ".QUN"), std::vector<double>(49, 0.5 * q));
    const std::vector<double> before = result(s, ".PW1");
    ui_.clear();
    ScriptedWindow over(19);
    EXPECT_EQ(runIn(over, 19), 3);
    ASSERT_FALSE(ui_.messages().empty());
    EXPECT_NE(ui_.messages().back().text.find("يبلغ قدرة التحمل القصوى للتربة"), std::string::npos);
    EXPECT_NE(ui_.messages().back().text.find(path(s.name, ".QUN").string()), std::string::npos)
        << ui_.messages().back().text;
    EXPECT_EQ(result(s, ".PW1"), before);
}

// Near the bearing capacity each secant cycle closes only 1 - q / qult of the
// gap: the run must stop on the error left, not on the last change. A 10 x 10 m
// slab, t 0.5, ks 20 000 kN/m3, qult 50 kN/m2 under a uniform q settles by the
// hyperbolic law w = q / (ks (1 - q / qult)) at 0.9 and 0.99 of qult; at qult
// the load is refused in Arabic.
TEST_F(IterationSteps, NonlinearSoilNearCapacityEndsOnTheLaw) {
    const double k0 = 20000, qult = 50;
    // Some 800 cycles at 0.99, each writing its files.
    projectInMemory();
    for (const double share : {0.9, 0.99, 0.999, 1.0}) {
        SCOPED_TRACE(share);
        const double q = share * qult;
        Slab s = square(3, 5, 10.0, 0.5, 3e7);
        s.name = "NEAR" + std::to_string(int(std::lround(share * 1000)));
        s.header.flags[kalfiles::FlagNonlinearSoil] = 1;
        s.loads.DistLoads = {{float(q), 0, 0, 10, 10}};
        kalfiles::Boring b;
        b.BoringX = 5;
        b.BoringY = 5;
        s.boring.Borings = {b};
        s.boring.BoringKs = {float(k0)};
        openSingle(s);
        slabOptions().FlagNonlinearSoil = 1;
        slabOptions().setBlnFromFlags();
        iterationSettings() = IterationSettings{};  // the tolerance 0.0001 m by accuracy
        iterationSettings().OptStart = 5;
        for (int item : {0, 4, 13, 15}) ASSERT_EQ(run(registry_, item), 4) << "item " << item;
        writeNumbers(path(s.name, ".QUN"), std::vector<double>(36, qult));
        ui_.clear();
        ScriptedWindow window(19);
        // A hold (the no-convergence pause) ends the run instead of waiting.
        window.onPoll = [](bool wait) {
            if (wait) VORNAClass::Exitcontrol = SolvingState::ExitWithoutSaving;
        };
        if (share >= 1) {
            EXPECT_EQ(runIn(window, 19), 3);
            ASSERT_FALSE(ui_.messages().empty());
            EXPECT_NE(ui_.messages().back().text.find("يبلغ قدرة التحمل القصوى للتربة"), std::string::npos);
            continue;
        }
        ASSERT_EQ(runIn(window, 19), 4);
        EXPECT_EQ(window.noConvergence, 0);
        // The accuracy the run claims: the one asked for when it converged,
        // else the one it says it reached where the file's digits end.
        double claimed = iterationSettings().Accuracy;
        const std::string reachedText = "الدقة التي بلغها الحساب ";
        bool reached = false;
        for (const auto& m : ui_.messages())
            if (const size_t at = m.text.find(reachedText); at != std::string::npos) {
                reached = true;
                claimed = std::stod(m.text.substr(at + reachedText.size()));
                EXPECT_NE(m.text.find(s.name), std::string::npos) << m.text;
            }
        if (share < 0.995) {
            EXPECT_TRUE(window.converged) << "the file's rounding is no failure to converge";
            EXPECT_FALSE(reached);
        } else {
            EXPECT_TRUE(window.converged != reached) << "converged, or says which accuracy it reached";
        }
        // The plate spreads the load a little unevenly (some 0.2 % about q),
        // which the law near capacity turns into some 2 % of settlement: each
        // node is checked at its own pressure, w = p / (ks (1 - p / qult)).
        const std::vector<double> w = result(s, ".PH1"), p = result(s, ".PH2");
        ASSERT_EQ(w.size(), p.size());
        double mean = 0;
        for (size_t i = 0; i < w.size(); ++i) {
            const double law = p[i] / (k0 * (1 - p[i] / qult));
            EXPECT_NEAR(w[i], law, 0.01 * law) << "node " << i + 1;
            // Within the accuracy claimed, and the Singles of both files: dw/dp
            // = 1 / (k0 (1 - p / qult)^2) carries the rounding of p.
            const double eps = std::numeric_limits<float>::epsilon();
            const double rounding = eps * p[i] / (k0 * (1 - p[i] / qult) * (1 - p[i] / qult)) + eps * std::fabs(w[i]);
            EXPECT_NEAR(w[i], law, claimed + rounding) << "node " << i + 1 << ", claimed " << claimed;
            mean += p[i] / double(p.size());
        }
        EXPECT_NEAR(mean, q, 0.005 * q);
    }
}

// Without a window the one-time no-convergence pause is answered as the
// window's Continue answers it: told once on the message channel, in the
// user's length unit, and the run goes on; a later growth is not told again.
TEST_F(IterationSteps, NoConvergenceWithoutAWindowGoesOnAsContinueAndSaysSo) {
    const UnitSettings saved = unitSettings();
    for (auto [symbol, factor, shownChange] :
         {std::tuple{"[م]", 1.0, "0.006 [م]"}, std::tuple{"[سم]", 100.0, "0.6 [سم]"}, std::tuple{"[قدم]", 3.28084, "0.01969 [قدم]"}}) {
        SCOPED_TRACE(symbol);
        unitSettings().Unit_Length1Symb = symbol;
        unitSettings().Unit_Length1Factor = factor;
        iterationSettings().OptStart = 5;
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        StepContext ctx(16, solver::menuStepCaption(16));
        BasIterationProcess::iterationState() = {};
        bool shown = false;
        const auto start = BasIterationProcess::Clock::now();
        EXPECT_FALSE(BasIterationProcess::EndCycle(ctx, 1, 0.01, shown, start, false));
        EXPECT_FALSE(BasIterationProcess::EndCycle(ctx, 2, 0.005, shown, start, false)) << "converging";
        ui_.clear();
        EXPECT_FALSE(BasIterationProcess::EndCycle(ctx, 3, 0.006, shown, start, false)) << "the run goes on";
        EXPECT_TRUE(shown);
        ASSERT_EQ(ui_.messages().size(), 1u);
        EXPECT_NE(ui_.messages()[0].text.find(std::string("الدورة 3، آخر تغير للهبوط ") + shownChange),
                  std::string::npos)
            << ui_.messages()[0].text;
        EXPECT_EQ(ui_.messages()[0].title, "اختبار التقارب");
        EXPECT_NE(VORNAClass::Exitcontrol, SolvingState::ExitWithoutSaving) << "the step goes on";
        EXPECT_FALSE(BasIterationProcess::EndCycle(ctx, 4, 0.003, shown, start, false));
        EXPECT_FALSE(BasIterationProcess::EndCycle(ctx, 5, 0.004, shown, start, false)) << "grew again";
        EXPECT_EQ(ui_.messages().size(), 1u) << "told once";
        // A change that no longer falls below its smallest (0.003 m at cycle 4)
        // ends the run, saying so.
        int ended = 0;
        for (int c = 6; c < 200 && !ended; ++c)
            if (BasIterationProcess::EndCycle(ctx, c, 0.0035, shown, start, false)) ended = c;
        EXPECT_EQ(ended, 4 + BasIterationProcess::kBatchStallCycles);
        EXPECT_EQ(VORNAClass::Exitcontrol, SolvingState::ExitWithoutSaving);
        ASSERT_EQ(ui_.messages().size(), 2u);
        EXPECT_NE(ui_.messages()[1].text.find("الدورة 54، آخر تغير للهبوط"), std::string::npos) << ui_.messages()[1].text;
        EXPECT_NE(ui_.messages()[1].text.find("فشلت الخطوة"), std::string::npos) << ui_.messages()[1].text;
    }
    unitSettings() = saved;
    StepContext ctx(16, solver::menuStepCaption(16));
    const auto start = BasIterationProcess::Clock::now();
    // By cycle count there is no such test.
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    iterationSettings().OptStart = 6;
    bool again = false;
    EXPECT_FALSE(BasIterationProcess::EndCycle(ctx, 4, 0.1, again, start, false));
    EXPECT_FALSE(again);
}

// The computation time stands still while a pause holds the run: the start
// time moves on by the length of the hold.
TEST_F(IterationSteps, PauseHoldsTheComputationTime) {
    ScriptedWindow w(16);
    BasIterationProcess::iterationState() = {};
    const auto start = BasIterationProcess::Clock::now() - std::chrono::seconds(5);
    BasIterationProcess::iterationState().StartTime = start;
    w.onPoll = [](bool wait) {
        if (!wait) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        VORNAClass::Exitcontrol = SolvingState::MakePause;  // "continue"
    };
    VORNAClass::Exitcontrol = SolvingState::MakePause;
    EXPECT_FALSE(BasIterationProcess::HandlePause(w));
    EXPECT_EQ(VORNAClass::Exitcontrol, SolvingState::StartSolving);
    const auto moved = BasIterationProcess::iterationState().StartTime - start;
    EXPECT_GE(moved, std::chrono::milliseconds(1200));
    EXPECT_LT(moved, std::chrono::milliseconds(3000));
    EXPECT_EQ(BasIterationProcess::texts::elapsed(BasIterationProcess::iterationState().StartTime), "00:00:05");
}

// One spring k0 under a pressure q with the hyperbola of asymptote qult: the
// secant cycles w' = q / k(w) tend to w* = q / (k0 (1 - q / qult)), and after
// every cycle the error left is (w - w_prev) c / (1 - c), c = q / qult, however
// near q comes to qult; the estimate grows by the resolution given.
TEST(NonlinearLaw, ErrorLeftAgainstTheLawHoldsNearCapacity) {
    const double k0 = 20000, qult = 50;
    for (const double share : {0.5, 0.9, 0.99, 0.999, 0.9999}) {
        SCOPED_TRACE(share);
        const double q = share * qult, exact = q / (k0 * (1 - share));
        double w = q / k0, previous = 0;
        for (int cycle = 1; cycle <= 50; ++cycle) {
            previous = w;
            w = q / iteration::secantModulus(k0, qult, previous);
            const double left = iteration::lawError(w, previous, q, qult, 0);
            EXPECT_NEAR(left, exact - w, 1e-9 * exact) << "cycle " << cycle;
            EXPECT_NEAR(iteration::lawError(w, previous, q, qult, 1e-7) - left, 1e-7 * share / (1 - share),
                        1e-9 * exact);
        }
    }
    EXPECT_TRUE(std::isinf(iteration::lawError(0.2, 0.1, 50, 50, 0))) << "at the capacity nothing contracts";
}

TEST(NonlinearLaw, SecantModulusOfTheHyperbola) {
    // p = w / (1 / k0 + w / qult); k = p / w.
    EXPECT_DOUBLE_EQ(iteration::secantModulus(5000, 40, 0.004), 0.004 / (1 / 5000.0 + 0.004 / 40) / 0.004);
    EXPECT_EQ(iteration::secantModulus(0, 40, 0.01), 0) << "no soil spring: no division by zero";
    EXPECT_EQ(iteration::secantModulus(5000, 40, 0), 9e8);
    EXPECT_EQ(iteration::secantModulus(5000, 0, 0.01), 0) << "no capacity";
}

// Stop after the second cycle, confirmed in the question: the results of that
// cycle, the end layout. Cancel in the third cycle: no result files at all.
TEST_F(IterationSteps, StopKeepsTheLastCycleAndCancelWritesNothing) {
    Slab s = square(18, 4, 4.0, 0.2, 3e7);
    s.loads.DistLoads = {{20, 0, 0, 4, 4}};
    halfSpace(s, 20000, 0.3);
    openSingle(s);
    for (int item : {0, 6}) ASSERT_EQ(run(registry_, item), 4) << "item " << item;
    iterationSettings().Accuracy = 1e-12;

    ScriptedWindow stop(16);
    stop.onPoll = [&](bool) {
        if (stop.rows.size() == 2 && VORNAClass::Exitcontrol == SolvingState::StartSolving)
            VORNAClass::Exitcontrol = SolvingState::StopAndSaveResults;
    };
    ui_.expect(plat::vbOK);
    ASSERT_EQ(runIn(stop, 16), 4);
    EXPECT_EQ(stop.rows.size(), 2u);
    EXPECT_TRUE(stop.ended);
    EXPECT_FALSE(stop.converged);
    EXPECT_EQ(result(s, ".PH1").size(), 25u);
    EXPECT_EQ(result(s, ".PG1").size(), 75u);

    for (const char* ext : {".PH1", ".PH2", ".PW1", ".PG1"}) fs::remove(path(s.name, ext));
    ScriptedWindow cancel(16);
    cancel.onPoll = [&](bool) {
        if (cancel.rows.size() == 2) VORNAClass::Exitcontrol = SolvingState::ExitWithoutSaving;
    };
    EXPECT_EQ(runIn(cancel, 16), 3);
    EXPECT_TRUE(cancel.unloaded());
    EXPECT_FALSE(cancel.ended);
    for (const char* ext : {".PH1", ".PH2", ".PW1", ".PG1"}) EXPECT_FALSE(fs::exists(path(s.name, ext))) << ext;
}

// In cycle 1 the other slab acts with its mean contact pressure over its
// nodal areas; from cycle 2 on with the pressures it wrote last.
TEST_F(IterationSteps, OtherSlabOfASystemAddsItsCrossSettlements) {
    SolverProjectState& p = solverProject();
    p.Proda = "SYS";
    p.NSlab = 2;
    p.SlabNames = {"", "S1", "S2"};
    p.ISlab = 1;
    p.IsolatedSlab = false;
    slabOptions() = SlabOptions{};
    writeNumbers(path("S2", ".PL4"), {3, 1.0, 2.0, 0.5});
    writeNumbers(path("S2", ".PC7"), {10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // 2 nodes of S1 x 3 nodes of S2, row by row.
    const std::vector<double> c = {1e-4, 2e-4, 3e-4, 4e-4, 5e-4, 6e-4};
    writeNumbers(path("SYS12", ".PD3"), c);
    BasIterationProcess::SlabState& st = BasIterationProcess::slabState();
    st = {};
    st.NodeCount = 2;
    st.NodeOrder = {0, 1, 2};
    BasIterationProcess::iterationState() = {};
    BasIterationProcess::iterationState().Iter = 1;
    StepContext ctx(16, solver::menuStepCaption(16));
    ASSERT_TRUE(BasIterationProcess::ComputeExternalSettlements(ctx));
    const double A[3] = {1.0, 2.0, 0.5};
    for (int j = 0; j < 2; ++j) {
        double expected = 0;
        for (int k = 0; k < 3; ++k) expected += c[size_t(3 * j + k)] * 10 * A[k];
        EXPECT_NEAR(st.ExternalSettlements[size_t(j + 1)], expected, 1e-7 * expected);
    }
    // Cycle 2: S2's own pressures (its node order reverses the file's).
    writeNumbers(path("S2", ".PL3"), {3, 2, 1});
    writeNumbers(path("S2", ".PH2"), {30, 20, 10});  // data editor order: node 1 is solver node 3
    BasIterationProcess::iterationState().Iter = 2;
    ASSERT_TRUE(BasIterationProcess::ComputeExternalSettlements(ctx));
    const double q[3] = {10, 20, 30};
    for (int j = 0; j < 2; ++j) {
        double expected = 0;
        for (int k = 0; k < 3; ++k) expected += c[size_t(3 * j + k)] * q[k] * A[k];
        EXPECT_NEAR(st.ExternalSettlements[size_t(j + 1)], expected, 1e-7 * expected);
    }
}

// From eleven slabs on two pairs share one cross file name: refused before anything is read.
TEST_F(IterationSteps, ClashingCrossFileNamesAreRefused) {
    SolverProjectState& p = solverProject();
    p.Proda = "SYS";
    p.NSlab = 12;
    p.SlabNames.assign(13, "S");
    p.ISlab = 1;
    p.IsolatedSlab = false;
    BasIterationProcess::slabState() = {};
    BasIterationProcess::slabState().NodeCount = 1;
    BasIterationProcess::slabState().NodeOrder = {0, 1};
    BasIterationProcess::iterationState() = {};
    BasIterationProcess::iterationState().Iter = 1;
    StepContext ctx(16, solver::menuStepCaption(16));
    ui_.clear();
    EXPECT_FALSE(BasIterationProcess::ComputeExternalSettlements(ctx));
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_NE(ui_.messages()[0].text.find("لهما الاسم نفسه"), std::string::npos);
}

TEST_F(IterationSteps, PileResultsFilesRoundTripAndRefuseShortFiles) {
    std::vector<kalfiles::PileResult> r = {{100, 0.01, 0.012, 40, 60, 0.002, 0.01}, {200, 0.02, 0.025, 80, 120, 0.005, 0.02}};
    const std::string pei = path("P", ".PEI").string();
    kalfiles::writePileResults(pei, r);
    const std::vector<double> v = numbers(pei);
    ASSERT_EQ(v.size(), 14u);
    EXPECT_EQ(v[3], 40);  // the base force is the fourth of the five values of a pile
    EXPECT_EQ(v[10], 0.002);
    const std::vector<kalfiles::PileResult> back = kalfiles::readPileResults(pei, 2);
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_DOUBLE_EQ(back[k].baseForce, r[k].baseForce);
        EXPECT_DOUBLE_EQ(back[k].curveSettlement, r[k].curveSettlement);
    }
    EXPECT_THROW(kalfiles::readPileResults(pei, 3), plat::VbError);
    const std::string fp5 = path("P", ".FP5").string();
    kalfiles::writePileModuli(fp5, {1.5e5, 2.5e5});
    EXPECT_EQ(kalfiles::readPileModuli(fp5, 2), (std::vector<double>{1.5e5, 2.5e5}));
    kalfiles::writePileModuli(fp5, {1.0 / 3});
    EXPECT_NEAR(kalfiles::readPileModuli(fp5, 1)[0], 1.0 / 3, 1e-14) << "a Double keeps its digits";
    EXPECT_THROW(kalfiles::readPileModuli(fp5, 5), plat::VbError);
}

// The single pile: self weight W = pi D^2 / 4 L gamma, elastic shortening
// (F + W) L / (A Ep), base plus skin share = F + W, and the settlement on the
// pile's line: the line of the worked example (D = 1 m, one layer of 10 m,
// tau = 0.05 MN/m2) starts through 2.100810 MN at 1.285398 cm.
TEST_F(IterationSteps, SinglePileSettlementOfItsLoadAndWeight) {
    kalfiles::PileData d;
    d.SngGP = 25;
    d.SngEP = 3e7f;
    kalfiles::PileGroup g;
    g.CalculationAccording = 1;
    g.D = 1;
    g.Df = 1;
    g.QSSU = 15;
    g.Pz = "P100";
    kalfiles::PileLayer l;
    l.L1 = 10;
    l.Tau = 0.05f;
    g.layers = {l};
    d.groups = {g};
    d.piles = {{1, 1}, {2, 1}};
    kalfiles::writePiles(path("PILE", ".PIL").string(), d);
    solverProject().Proda = "PILE";
    const double A = GLOBAL::Pi * 1.0 * 1.0 / 4, L = 10, W = A * L * 25;
    const std::vector<double> F = {0, 0, 1000 - W}, toe = {0, 0.005, 0.01};
    std::vector<double> elastic, curve, force, base, skin;
    ASSERT_TRUE(BasPileSettlement::ComputePileSettlements("PILE", F, toe, elastic, curve, force, base, skin));
    EXPECT_NEAR(elastic[1], W * L / (A * 3e7), 1e-9);
    EXPECT_NEAR(elastic[2], 1000 * L / (A * 3e7), 1e-9);
    EXPECT_NEAR(base[1] + skin[1], W, 1e-3);
    EXPECT_NEAR(base[2] + skin[2], 1000, 1e-3);
    const double slope = 2.100810 / 1.285398;  // MN per cm on the first segment
    EXPECT_NEAR(curve[2], 1.0 / slope / 100, 1e-6) << "1 MN on the line";
    EXPECT_NEAR(force[1], 0.5 * slope * 1000, 0.5) << "the load at a toe settlement of 0.5 cm";
    EXPECT_FALSE(BasPileSettlement::ComputePileSettlements("NONE", F, toe, elastic, curve, force, base, skin));
}

// Systems of two elastic (method 5), rigid (7) or flexible (13) slabs on one
// layer, 2 m apart: the run ends when every slab's settlement is its own soil
// settlement plus the settlement that the other slab's contact pressures cause
// through the cross coefficients of the system flexibility step:
// w1 = D11 (q1 A1) + C12 (q2 A2).
TEST_F(IterationSteps, SystemsOfTwoSlabsSettleUnderEachOther) {
  for (const auto& [system, method] : {std::pair{10, 5}, std::pair{11, 7}, std::pair{12, 13}, std::pair{10, 17},
                                        std::pair{11, 19}, std::pair{12, 20}}) {
    SCOPED_TRACE("system " + std::to_string(system) + ", method " + std::to_string(method));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    iterationSettings().Accuracy = 1e-9;
    kalfiles::Boring b;
    b.BoringX = 4;
    b.BoringY = 1.5f;
    kalfiles::BoringLayer l;
    l.LayerDepth = 10;
    l.LayerModulus1 = 20000;
    l.LayerModulus2 = 60000;
    l.LayerUnitWeight = 18;
    l.LayerDefinition = 1;
    b.Layers = {l};
    for (int k = 1; k <= 2; ++k) {
        Slab s = square(method, 3, 3.0, 0.3, 3e7);
        s.name = "S" + std::to_string(k);
        s.props.Xo = k == 1 ? 0.0f : 5.0f;
        s.boring.Borings = {b};
        if (method >= 17) halfSpace(s, 20000, 0.3);  // the half-space variants of the three slab types
        s.boring.CijOption = 2;
        s.loads.DistLoads = {{float(10 * k), 0, 0, 3, 3}};
        writeSlab(s);
    }
    kalfiles::SlabListData list;
    list.systemMethod = system;
    list.slabs = {"S1", "S2"};
    kalfiles::writeSlabList((dir_ / "SYS.PO2").string(), list);
    std::ostringstream err;
    ASSERT_EQ(solver::runCalculateAll((dir_ / "SYS.PO2").string(), registry_, err), 0) << err.str();
    // Node vectors in the solver's order.
    auto solverOrder = [&](const std::string& slab, const char* ext) {
        const auto v = numbers(path(slab, ext)), order = numbers(path(slab, ".PL3"));
        std::vector<double> out(v.size());
        for (size_t i = 0; i < v.size(); ++i) out[size_t(order[i]) - 1] = v[i];
        return out;
    };
    const auto D = numbers(path("S1", ".PD1")), C = numbers(path("SYS12", ".PD3"));
    const auto A1 = numbers(path("S1", ".PL4")), A2 = numbers(path("S2", ".PL4"));
    const auto w1 = solverOrder("S1", ".PH1"), q1 = solverOrder("S1", ".PH2"), q2 = solverOrder("S2", ".PH2");
    const size_t n = w1.size();
    ASSERT_EQ(D.size(), 1 + n * n);
    ASSERT_EQ(C.size(), n * n);
    double own = 0, other = 0;
    for (size_t i = 0; i < n; ++i) {
        double s = 0, c = 0;
        for (size_t j = 0; j < n; ++j) {
            s += D[1 + i * n + j] * q1[j] * A1[j + 1];
            c += C[i * n + j] * q2[j] * A2[j + 1];
        }
        EXPECT_NEAR(w1[i], s + c, 0.01 * w1[i]) << "node " << i + 1;
        own += s;
        other += c;
    }
    EXPECT_GT(other, 0.05 * own) << "the other slab adds to the settlements";
  }
}

// Systems of slabs of different kinds and on the half-space alone (no boring
// in the soil file) calculate: a raft of method 5 or 7 beside a flexible one
// (13) in either order, two rafts of 17 and two rigid ones of 19 on the
// half-space. Each ends balanced (the result step's check) with every slab's
// settlements, the slabs settling under each other's loads.
TEST_F(IterationSteps, SystemsOfMixedSlabsAndOnTheHalfSpaceCalculate) {
    struct Case {
        int system, first, second;
        bool halfSpaceOnly;
    };
    for (const Case& c : {Case{10, 5, 13, false}, Case{11, 7, 13, false}, Case{10, 13, 5, false},
                          Case{10, 17, 17, true}, Case{11, 19, 19, true}}) {
        SCOPED_TRACE("system " + std::to_string(c.system) + ", methods " + std::to_string(c.first) + " and " +
                     std::to_string(c.second));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (int k = 1; k <= 2; ++k) {
            Slab s = square(k == 1 ? c.first : c.second, 4, 4.0, 0.3, 3e7);
            s.name = "RAFT" + std::to_string(k);
            s.props.Xo = k == 1 ? 0.0f : 5.0f;
            if (c.halfSpaceOnly) halfSpace(s, 20000, 0.3);
            else layer(s, 8, 20000, 0.3);
            s.loads.DistLoads = {{float(10 * k), 0, 0, 4, 4}};
            writeSlab(s);
        }
        kalfiles::SlabListData list;
        list.systemMethod = c.system;
        list.slabs = {"RAFT1", "RAFT2"};
        kalfiles::writeSlabList((dir_ / "SYS.PO2").string(), list);
        ui_.clear();
        std::ostringstream err;
        const int code = solver::runCalculateAll((dir_ / "SYS.PO2").string(), registry_, err);
        std::string told = err.str();
        for (const auto& m : ui_.messages()) told += m.text + "\n";
        ASSERT_EQ(code, 0) << told;
        const BasControl::ControlSums& sums = BasControl::lastControlSums();
        ASSERT_EQ(sums.count(), 2);
        for (int k = 1; k <= 2; ++k) {
            EXPECT_NEAR(sums.TotalLoad[size_t(k)], 10 * k * 16.0, 1e-3);
            const auto w = numbers(path("RAFT" + std::to_string(k), ".PH1"));
            ASSERT_EQ(w.size(), 25u);
            for (double v : w) EXPECT_GT(v, 0);
        }
    }
}

// The example projects of the iteration steps calculate from end to end; the
// piled raft carries its load by its piles and its contact pressures.
TEST_F(IterationSteps, ExampleProjectsCalculate) {
    const fs::path examples = VORNA_EXAMPLES_DIR;
    for (const char* project : {"iterated_raft/ITERATED", "rigid_raft/RIGID", "flexible_tank/TANK",
                                "nonlinear_raft/NONLINEAR", "piled_raft/PILED"}) {
        SCOPED_TRACE(project);
        const fs::path po1 = examples / (std::string(project) + ".PO1");
        const fs::path copy = dir_ / po1.parent_path().filename();
        fs::create_directories(copy);
        for (const auto& f : fs::directory_iterator(po1.parent_path())) fs::copy_file(f.path(), copy / f.path().filename());
        std::ostringstream err;
        EXPECT_EQ(solver::runCalculateAll((copy / po1.filename()).string(), registry_, err), 0) << err.str();
    }
    const fs::path piled = dir_ / "piled_raft";
    const auto w = numbers(piled / "PILED.PH1"), q = numbers(piled / "PILED.PH2"), A = numbers(piled / "PILED.PL4");
    const auto moduli = numbers(piled / "PILED.FP5"), pc7 = numbers(piled / "PILED.PC7");
    const auto order = numbers(piled / "PILED.PL3");  // solver number of each node; ".PL4" is in that order
    auto area = [&](size_t n) { return A[size_t(order[n - 1])]; };
    ASSERT_EQ(moduli.size(), 2u);
    ASSERT_EQ(numbers(piled / "PILED.PEI").size(), 2u * 7);
    const kalfiles::PileData piles = kalfiles::readPiles((piled / "PILED.PIL").string());
    std::vector<bool> pileNode(w.size() + 1, false);
    double pileForces = 0, contact = 0;
    for (size_t k = 0; k < piles.piles.size(); ++k) {
        const auto n = size_t(piles.piles[k].node);
        pileNode[n] = true;
        // The pile's modulus on its node's area is the pile's spring.
        pileForces += moduli[k] * w[n - 1] * area(n);
    }
    for (size_t n = 1; n <= w.size(); ++n)
        if (!pileNode[n]) contact += q[n - 1] * area(n);
    EXPECT_GT(pileForces, 0.2 * pc7[1]);
    EXPECT_NEAR(pileForces + contact, pc7[1], 0.005 * pc7[1]);
    // The solution check names what the piles carry of its sum.
    const BasControl::ControlSums& sums = BasControl::lastControlSums();
    ASSERT_EQ(sums.count(), 1);
    EXPECT_NEAR(sums.PileForce[1], pileForces, 0.005 * pc7[1]);

    // The contact pressure (".PH2") is the soil's: nothing at a pile node,
    // whose spring is the pile's. What each spring carries on the slab is its
    // modulus (".PW1") times the slab's settlement and the node's area: the
    // reactions (".H10") hold it and the check's share of the piles sums it.
    // The piles' own curves (".PEI") give their head forces at their head
    // settlements, which the iteration brought to the slab's: the same forces
    // to the accuracy asked, and the summary gives the one sum.
    const std::vector<kalfiles::PileResult> pei =
        kalfiles::readPileResults((piled / "PILED.PEI").string(), static_cast<int32_t>(piles.piles.size()));
    const auto pw1 = numbers(piled / "PILED.PW1"), h10 = numbers(piled / "PILED.H10");
    double springs = 0, curves = 0, rounding = 0;
    for (size_t k = 0; k < piles.piles.size(); ++k) {
        const auto n = size_t(piles.piles[k].node);
        const double spring = pw1[n - 1] * w[n - 1] * area(n);
        // ".PW1", ".PH1" and ".H10" hold Singles (measured: 5.3 of their epsilon).
        const double r = 8 * std::numeric_limits<float>::epsilon() * std::fabs(spring);
        EXPECT_NEAR(h10[n - 1], spring, r) << "pile " << k + 1;
        EXPECT_EQ(q[n - 1], 0) << "pile " << k + 1;
        // The spring's force F w / s at the slab's settlement w, the curve's F at the head's s.
        const double accuracy = iterationSettings().Accuracy;
        EXPECT_NEAR(pei[k].headSettlement, w[n - 1], accuracy) << "pile " << k + 1;
        EXPECT_NEAR(pei[k].headForce, spring, pei[k].headForce * accuracy / pei[k].headSettlement + r) << "pile " << k + 1;
        springs += spring;
        curves += pei[k].headForce;
        rounding += r;
    }
    EXPECT_NEAR(sums.PileForce[1], springs, rounding);
    EXPECT_DOUBLE_EQ(sums.PileCurveForce[1], curves);
    const std::string summary = BasControl::controlSumsText(sums);
    EXPECT_EQ(summary.find(".PEI"), std::string::npos) << summary;
}

// The system example (two elastic rafts on the half-space) calculates; each
// raft carries its own load and leans towards the other: the inner edges, near
// the other raft, settle more than the outer ones.
TEST_F(IterationSteps, SlabSystemExampleCalculates) {
    const fs::path from = fs::path(VORNA_EXAMPLES_DIR) / "slab_system";
    for (const auto& f : fs::directory_iterator(from)) fs::copy_file(f.path(), dir_ / f.path().filename());
    std::ostringstream err;
    ASSERT_EQ(solver::runCalculateAll((dir_ / "SYSTEM.PO2").string(), registry_, err), 0) << err.str();
    const double load[2] = {4 * 900 + 6 * 4 * 0.5 * 25, 4 * 600 + 6 * 4 * 0.5 * 25};
    for (int k = 1; k <= 2; ++k) {
        const std::string slab = "RAFT" + std::to_string(k);
        SCOPED_TRACE(slab);
        const auto q = numbers(path(slab, ".PH2")), A = numbers(path(slab, ".PL4"));
        const auto order = numbers(path(slab, ".PL3")), settle = numbers(path(slab, ".PH1"));
        ASSERT_EQ(settle.size(), 13u * 9);
        double carried = 0;
        for (size_t n = 0; n < q.size(); ++n) carried += q[n] * A[size_t(order[n])];
        EXPECT_NEAR(carried, load[k - 1], 0.005 * load[k - 1]);
        // Mid-height of the short edges: x = 0 (node 4 * 13 + 1) and x = 6 m (node 4 * 13 + 13).
        const double left = settle[4 * 13], right = settle[4 * 13 + 12];
        if (k == 1) EXPECT_GT(right, left);
        else EXPECT_GT(left, right);
    }
}

// The piled-raft example on soft soil with a pile under each of its eight
// columns: the lagged pile update swings there unless it is damped. Calculate-all
// ends successfully only when the run converged (the piles all in compression,
// carrying with the contact pressures the whole load); otherwise step 20 fails
// and says at which cycle. At 30 MN/m2 the damped run converges.
TEST_F(IterationSteps, PiledRaftUnderEveryColumnConvergesOrFails) {
    // 30 MN/m2: the case that swung without the damping; 8 MN/m2: softer still.
    for (const float E : {30000.0f, 8000.0f}) {
        SCOPED_TRACE(E);
        const fs::path from = fs::path(VORNA_EXAMPLES_DIR) / "piled_raft";
        const fs::path copy = dir_ / ("piled_" + std::to_string(int(E)));
        fs::create_directories(copy);
        for (const auto& f : fs::directory_iterator(from)) fs::copy_file(f.path(), copy / f.path().filename());
        kalfiles::BoringData soil = kalfiles::readBoringFile((copy / "PILED.BAU").string()).Data;
        soil.SoilModulus = E;
        kalfiles::writeBoringFile((copy / "PILED.BAU").string(), soil);
        kalfiles::PileData piles = kalfiles::readPiles((copy / "PILED.PIL").string());
        ASSERT_FALSE(piles.piles.empty());
        const int group = piles.piles[0].group;
        piles.piles.clear();
        for (int j : {3, 13})
            for (int i : {3, 9, 15, 21}) piles.piles.push_back({j * 25 + i + 1, group});  // the column nodes of the 24 x 16 net
        kalfiles::writePiles((copy / "PILED.PIL").string(), piles);

        ui_.clear();
        std::ostringstream err;
        const int code = solver::runCalculateAll((copy / "PILED.PO1").string(), registry_, err);
        if (E == 30000.0f) {
            ASSERT_EQ(code, 0) << err.str();
        }
        if (code != 0) {
            // Not converged: a failed step that says where it stopped.
            EXPECT_EQ(code, 1);
            EXPECT_NE(err.str().find("فشلت الخطوة 20"), std::string::npos) << err.str();
            // The slab and the file of its settlements named.
            const std::string says = "لم تتقارب العملية التكرارية للبلاطة \"PILED\" (ملف الهبوط '" +
                                     (copy / "PILED.PH1").string() + "'): الدورة ";
            bool told = false;
            for (const auto& m : ui_.messages()) told = told || m.text.find(says) != std::string::npos;
            EXPECT_TRUE(told);
            EXPECT_FALSE(fs::exists(copy / "PILED.FP5"));
            continue;
        }
        // Converged: the piles all in compression, carrying with the contact
        // pressures the whole load.
        const auto moduli = numbers(copy / "PILED.FP5");
        ASSERT_EQ(moduli.size(), 8u);
        for (const kalfiles::PileResult& r : kalfiles::readPileResults((copy / "PILED.PEI").string(), 8))
            EXPECT_GT(r.headForce, 0) << "a pile in tension";
        const auto w = numbers(copy / "PILED.PH1"), q = numbers(copy / "PILED.PH2"), A = numbers(copy / "PILED.PL4");
        const auto order = numbers(copy / "PILED.PL3"), pc7 = numbers(copy / "PILED.PC7");
        std::vector<bool> pileNode(w.size() + 1, false);
        double carried = 0;
        for (size_t k = 0; k < piles.piles.size(); ++k) {
            const auto n = size_t(piles.piles[k].node);
            pileNode[n] = true;
            carried += moduli[k] * w[n - 1] * A[size_t(order[n - 1])];
        }
        for (size_t n = 1; n <= w.size(); ++n)
            if (!pileNode[n]) carried += q[n - 1] * A[size_t(order[n - 1])];
        EXPECT_NEAR(carried, pc7[1], 0.005 * pc7[1]);
    }
}

// A piled raft of 18 x 12 m on the half-space with 16 piles on a 3 m grid, run
// without a window: where the change of a cycle first grows, the run goes on
// as Continue in the window goes on, and ends converged and balanced: the
// piles and the contact pressures carry the whole load.
TEST_F(IterationSteps, SixteenPilesOnAThreeMetreGridConvergeWithoutAWindow) {
    const fs::path from = fs::path(VORNA_EXAMPLES_DIR) / "piled_raft";
    const fs::path copy = dir_ / "grid16";
    fs::create_directories(copy);
    for (const auto& f : fs::directory_iterator(from)) fs::copy_file(f.path(), copy / f.path().filename());
    // The net of 24 x 16 cells stretched from 0.5 m to 0.75 m cells.
    {
        std::ifstream in(copy / "PILED.PL6", std::ios::binary);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.find('\r')));
        const int nodes = std::stoi(lines.at(0));
        ASSERT_EQ(nodes, 25 * 17);
        for (int k = 1; k <= 2 * nodes; ++k) {
            char t[32];
            std::snprintf(t, sizeof t, "%.9g", std::stod(lines.at(size_t(k))) * 1.5);
            lines.at(size_t(k)) = t;
        }
        std::ofstream out(copy / "PILED.PL6", std::ios::binary | std::ios::trunc);
        for (const std::string& l : lines) out << l << "\r\n";
    }
    kalfiles::MethodHeaderData header = kalfiles::readMethodHeader((copy / "PILED.PO1").string());
    header.MethodNo = 2;
    kalfiles::writeMethodHeader((copy / "PILED.PO1").string(), header);
    kalfiles::PileData piles = kalfiles::readPiles((copy / "PILED.PIL").string());
    ASSERT_FALSE(piles.piles.empty());
    const int group = piles.piles[0].group;
    piles.piles.clear();
    for (int j : {2, 6, 10, 14})
        for (int i : {6, 10, 14, 18}) piles.piles.push_back({j * 25 + i + 1, group});  // x 4.5 .. 13.5, y 1.5 .. 10.5 m
    kalfiles::writePiles((copy / "PILED.PIL").string(), piles);
    ui_.clear();
    std::ostringstream err;
    ASSERT_EQ(solver::runCalculateAll((copy / "PILED.PO1").string(), registry_, err), 0) << err.str();
    bool grew = false;
    for (const auto& m : ui_.messages()) grew = grew || m.text.find("يستمر التكرار كما يستمر بزر المتابعة") != std::string::npos;
    std::cout << (grew ? "the change grew once and the run went on\n" : "the change never grew\n");
    const BasControl::ControlSums& sums = BasControl::lastControlSums();
    ASSERT_EQ(sums.count(), 1);
    EXPECT_NEAR(sums.TotalContactForce[1], sums.TotalLoad[1], 1e-3 * sums.TotalLoad[1]);
    EXPECT_GT(sums.PileForce[1], 0);
}

// A thick square slab on the half-space (method 2) under a uniform load,
// meshed at 0.5 m and at 0.05 m: the fine net's nodes lie closer than 0.1 m,
// and each must still be its own point of the soil. Both nets settle as the
// rigid square, s = 0.88 q B (1 - nu^2) / E, the fine one nearer to it, the
// four corners alike (no tilt), and no contact pressure pulls.
TEST_F(IterationSteps, FineNetsSettleAsCoarseOnes) {
    const double B = 2, E = 20000, nu = 0.3, q = 100;
    const double rigid = 0.88 * q * B * (1 - nu * nu) / E;
    std::vector<double> centre;
    for (int n : {4, 40}) {
        SCOPED_TRACE(n);
        Slab s = square(2, n, B, 1.5, 3e7);
        s.name = "FINE" + std::to_string(n);
        s.loads.DistLoads = {{float(q), 0, 0, float(B), float(B)}};
        halfSpace(s, E, nu);
        s.boring.CiiOption = 2;  // the soil file's defaults: the characteristic point,
        s.boring.CijOption = 2;  // and point loads between nodes
        ASSERT_EQ(calculateAll(s), 0) << log_;
        const std::vector<double> w = result(s, ".PH1"), p = result(s, ".PH2");
        ASSERT_EQ(w.size(), size_t((n + 1) * (n + 1)));
        const double mid = w[size_t(n / 2 * (n + 1) + n / 2)];
        centre.push_back(mid);
        for (size_t corner : {size_t(0), size_t(n), size_t(n * (n + 1)), size_t((n + 1) * (n + 1) - 1)})
            EXPECT_NEAR(w[corner], w[0], 1e-4 * std::abs(w[0])) << "tilted";
        for (double v : p) EXPECT_GT(v, 0) << "tension";
        EXPECT_NEAR(mid, rigid, (n == 4 ? 0.15 : 0.04) * rigid);
    }
    // The coarse net's edge nodal areas stiffen it: s_h = s - c h, so the two
    // nets extrapolate to s = (0.5 s_0.05 - 0.05 s_0.5) / 0.45.
    EXPECT_GT(centre[1], centre[0]);
    EXPECT_NEAR((0.5 * centre[1] - 0.05 * centre[0]) / 0.45, rigid, 0.03 * rigid);
}

// Thick slabs on fine nets are well conditioned; their solutions balance the
// load to the rounding of the slab matrix, which grows with the stiffness
// contrast of slab and soil, and must pass the control.
TEST_F(IterationSteps, ThickSlabsOnFineNetsBalance) {
    for (double t : {2.0, 5.0}) {
        SCOPED_TRACE(t);
        Slab s = square(2, 40, 4, t, 3e7);
        s.name = "THICK" + std::to_string(int(t));
        s.loads.DistLoads = {{50.0f, 0, 0, 4, 4}};
        s.loads.PointLoads = {{1, 2000, 1.0f, 1.0f}};
        s.loads.ColumnTypes = {{0.4f, 0.4f}};
        halfSpace(s, 20000, 0.3);
        EXPECT_EQ(calculateAll(s), 0) << log_;
    }
}

// A stiff raft on a fine net: 10 x 10 m, t 1.5 m, on one soil layer (method 1)
// under four 0.5 x 0.5 m area loads of 8000 kN/m2 on a 60 x 60 net. Its sound
// solution balances to the rounding measured on the solved system and passes;
// the same loads as point loads give the same moments.
TEST_F(IterationSteps, StiffRaftOnAFineNetBalancesToItsMeasuredRounding) {
    projectInMemory();  // soil matrices of 3,721 nodes
    Slab s = square(1, 60, 10, 1.5, 3e7);
    s.name = "STIFF";
    for (float x : {2.25f, 7.25f})
        for (float y : {2.25f, 7.25f}) s.loads.DistLoads.push_back({8000.0f, x, y, x + 0.5f, y + 0.5f});
    layer(s, 30, 3000);
    ASSERT_EQ(calculateAll(s), 0) << log_;
}

// The same stiff raft on the soils such rafts stand on: one layer of E_s
// 10 000 and 50 000 kN/m2, nu 0.3, 10 and 20 m deep. Calculate-all ends with
// every check held: the loads are the 4 x 0.25 m2 x 8000 kN/m2 = 8000 kN of
// the area loads, and the contact forces carry them to within the control's
// largest share (1e-3). The contact pressure file that lost 0.7 % after this
// sound solution still fails the control.
TEST_F(IterationSteps, StiffRaftOnStatedSoilsBalancesAndALossyFileStillFails) {
    projectInMemory();  // soil matrices of 3,721 nodes
    const struct {
        double E, H;
    } soils[] = {{10000, 10}, {50000, 20}};
    for (const auto& soil : soils) {
        SCOPED_TRACE(soil.E);
        Slab s = square(1, 60, 10, 1.5, 3e7);
        s.name = "STIFF" + std::to_string(int(soil.E / 1000));
        for (float x : {2.25f, 7.25f})
            for (float y : {2.25f, 7.25f}) s.loads.DistLoads.push_back({8000.0f, x, y, x + 0.5f, y + 0.5f});
        layer(s, soil.H, soil.E, 0.3);
        ui_.clear();
        ASSERT_EQ(calculateAll(s), 0) << log_ << (ui_.messages().empty() ? "" : ui_.messages().front().text);
        for (const auto& m : ui_.messages()) EXPECT_EQ(m.text.find("الحل غير متوازن"), std::string::npos) << m.text;
        const BasControl::ControlSums& sums = BasControl::lastControlSums();
        ASSERT_EQ(sums.count(), 1);
        const double V = sums.TotalLoad[1], R = sums.TotalContactForce[1];
        EXPECT_NEAR(V, 4 * 0.25 * 8000, 8000 * 1e-6);  // the four area loads (the fixture's slab has no weight)
        EXPECT_NEAR(R, V, BasControl::kControlToleranceLimit * V);

        std::vector<double> q = result(s, ".PH2");
        for (double& v : q) v *= 0.993;
        writeNumbers(path(s.name, ".PH2"), q);
        ui_.clear();
        ScriptedWindow window(21);
        EXPECT_EQ(runIn(window, 21), 3);
        bool told = false;
        for (const auto& m : ui_.messages()) told = told || m.text.find("الحل غير متوازن") != std::string::npos;
        EXPECT_TRUE(told);
        VORNAClass::Exitcontrol = SolvingState::StartSolving;  // the failed step ended its run
    }
}

// The tolerance measured on the solved system is that of rounding: contact
// pressures that lost 0.7 % in their file after a sound solution still fail
// the control, naming both sums in Arabic.
TEST_F(IterationSteps, ALossyPressureFileFailsTheMeasuredControl) {
    Slab s = square(1, 8, 4, 0.4, 3e7);
    s.name = "LOSSY";
    s.loads.DistLoads = {{20.0f, 0, 0, 4, 4}};
    layer(s, 3, 20000);
    ASSERT_EQ(calculateAll(s), 0) << log_;
    std::vector<double> q = result(s, ".PH2");
    for (double& v : q) v *= 0.993;
    writeNumbers(path(s.name, ".PH2"), q);
    ui_.clear();
    ScriptedWindow window(21);
    EXPECT_EQ(runIn(window, 21), 3);
    bool told = false;
    for (const auto& m : ui_.messages())
        told = told || m.text.find("الحل غير متوازن") != std::string::npos;
    EXPECT_TRUE(told);
}

// The soil matrices of calculate-all go from step to step in memory and their
// files are written beside the work: the files are those a step run alone
// writes, and a step run alone later reads them to the same results.
TEST_F(IterationSteps, SoilMatricesHandedOverGiveTheFilesAndResultsOfStepsRunAlone) {
    Slab s = square(1, 8, 4, 0.4, 3e7);
    s.name = "HANDED";
    s.loads.DistLoads = {{20.0f, 0, 0, 4, 4}};
    s.loads.PointLoads = {{1, 300.0f, 1.0f, 2.0f}};
    layer(s, 3, 20000);
    ASSERT_EQ(calculateAll(s), 0) << log_;
    auto bytes = [&](const char* ext) {
        std::ifstream in(path(s.name, ext), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string pd1 = bytes(".PD1"), pe1 = bytes(".PE1"), ph1 = bytes(".PH1"), ph2 = bytes(".PH2");
    ASSERT_GT(pe1.size(), 1000u);
    // The steps alone, each a command of its own, in the order of calculate-all.
    solver::OpenHost openHost;
    solverProject().OpenFromLauncher = true;
    ASSERT_TRUE(solver::VORNAFile(path(s.name, ".PO1").string()));
    const solver::OpenOutcome opened = solver::OpenProject(openHost, solver::ProjectSnapshot::take());
    ASSERT_TRUE(opened.menuEnabled);
    solver::StepHost host;
    solver::StepDispatcher dispatcher(registry_, host);
    dispatcher.applyOpen(opened);
    for (int k = 0; k < solver::kSeparatorItem; ++k) {
        if (!opened.offered[size_t(k)]) continue;
        SCOPED_TRACE(k);
        ASSERT_TRUE(dispatcher.RunCalculationStep(k).completed);
    }
    EXPECT_EQ(bytes(".PD1"), pd1);
    EXPECT_EQ(bytes(".PE1"), pe1);
    EXPECT_EQ(bytes(".PH1"), ph1);
    EXPECT_EQ(bytes(".PH2"), ph2);
}

}  // namespace

// The iterations' products, in-place sum and convergence test are the
// library's: on the solver's arrays they give what the library's routines give
// on the same numbers, and what the solver's own dense products give.
TEST(IterationLibraryRoutines, ProductsSumAndConvergenceAreTheLibrarys) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-2, 2);
    for (const int32_t n : {1, 3, 17, 64}) {
        SCOPED_TRACE(n);
        Matrix1 M = Matrix1::Zero(n + 1, n + 1);
        Vector1 v(static_cast<size_t>(n) + 1, 0.0), a = v;
        vorna::Matrix LM(n, n);
        vorna::Vector Lv(n), La(n);
        for (int32_t i = 1; i <= n; ++i) {
            v[static_cast<size_t>(i)] = Lv(i) = u(rng);
            a[static_cast<size_t>(i)] = La(i) = 0.5 + std::fabs(u(rng));
            for (int32_t j = 1; j <= n; ++j) M(i, j) = LM(i, j) = u(rng);
        }
        vorna::Math_Class math;
        vorna::Vector product, two;
        math.ProductMatrxByVector(n, LM, Lv, product);
        math.ProductTwoVectorsByMatrix(n, two, LM, Lv, La);
        const Vector1 p = iteration::libraryProduct(M, v, n), t = iteration::libraryProductTwoVectors(M, v, a, n);
        const Vector1 own = iteration::productMatrixByVector(M, v, n), ownTwo = iteration::productTwoVectorsByMatrix(M, v, a, n);
        for (int32_t i = 1; i <= n; ++i) {
            EXPECT_EQ(p[static_cast<size_t>(i)], product(i));
            EXPECT_EQ(t[static_cast<size_t>(i)], two(i));
            EXPECT_NEAR(p[static_cast<size_t>(i)], own[static_cast<size_t>(i)], 1e-12 * n * 4);
            EXPECT_NEAR(t[static_cast<size_t>(i)], ownTwo[static_cast<size_t>(i)], 1e-12 * n * 8);
        }
        Vector1 sum = v;
        iteration::libraryAddInPlace(sum, a, n);
        vorna::Vector Ls = Lv;
        math.AddVectorToVector(n, Ls, La, Ls);
        for (int32_t i = 1; i <= n; ++i) EXPECT_EQ(sum[static_cast<size_t>(i)], Ls(i));
        // The settlements of two cycles 1e-5 apart converge, 2e-5 apart do not.
        vorna::Vector before = iteration::libraryVector(v, n), now = before;
        now(n) += 0.5e-5;
        EXPECT_TRUE(math.CheckConvergence(n, now, before, 1e-5));
        now(n) += 2e-5;
        EXPECT_FALSE(math.CheckConvergence(n, now, before, 1e-5));
    }
    EXPECT_THROW(iteration::libraryProduct(Matrix1::Zero(3, 3), Vector1(5, 1.0), 4), plat::VbError);
}

