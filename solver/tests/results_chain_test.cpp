// The whole calculation of small projects, from the data editor's files
// through calculate-all (load vector, matrices, result step) to the result
// files, checked against plate, beam and foundation formulas.
#include <gtest/gtest.h>

#include "program_common/units/bas_units.h"
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <Eigen/Dense>

#include "analysis/services/vorna_class.h"
#include "examples/generator/grid_net.h"
#include "files/boring/boring_file.h"
#include "files/codecs/beam_files.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/support_files.h"
#include "files/loads/slab_loads.h"
#include "platform/core/interaction.h"
#include "solver/core/batch_run.h"
#include "solver/core/matrix_handover.h"
#include "solver/core/step_dispatcher.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/loadvector/register_steps.h"
#include "solver/matrices/matrix_io.h"
#include "solver/matrices/register_steps.h"
#include "solver/results/control_step.h"
#include "solver/results/negative_pressure.h"
#include "solver/results/plate_solutions.h"
#include "solver/results/register_steps.h"
#ifdef VORNA_HAVE_DESIGN
#include "solver/design/register_steps.h"
#endif

namespace fs = std::filesystem;

namespace {

std::vector<double> numbers(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<double> v;
    std::string l;
    while (std::getline(f, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (!l.empty()) v.push_back(std::stod(l));
    }
    return v;
}

// A project of one slab on a regular grid of square elements; nodes row by
// row from the lower left corner, numbered 1.. in the data editor's numbering.
class Project {
public:
    Project(const fs::path& dir, int nx, int ny, double h) : dir_(dir), nx_(nx), ny_(ny), h_(h) {
        header_.ISymtery = 1;
        props_.SlabUnitWeight = 0;
        props_.StrTypeOfFoundationDepth = "N";
        props_.depth = 0;
        boring_.GroundwaterDepth = 50;
    }
    int node(int i, int j) const { return j * (nx_ + 1) + i + 1; }
    int nodeCount() const { return (nx_ + 1) * (ny_ + 1); }
    double x(int n) const { return ((n - 1) % (nx_ + 1)) * h_; }
    double y(int n) const { return ((n - 1) / (nx_ + 1)) * h_; }
    fs::path file(const char* ext) const { return dir_ / ("SLAB" + std::string(ext)); }

    kalfiles::MethodHeaderData header_;
    kalfiles::SlabPropertiesData props_;
    kalfiles::SlabLoads loads_;
    kalfiles::BoringData boring_;
    kalfiles::SupportFileData supports_;
    kalfiles::BeamElementFileData girders_;

    void support(int n, const char* w, const char* thetaY, const char* thetaX) {
        kalfiles::SupportRecord r;
        r.node = n;
        r.columnType = 1;
        r.w = w;
        r.thetaY = thetaY;
        r.thetaX = thetaX;
        supports_.supports.push_back(r);
    }
    // Edges of the net: simply supported (w and the slope along the edge 0) or clamped.
    void supportEdges(bool clamped) {
        for (int n = 1; n <= nodeCount(); ++n) {
            const bool left = x(n) == 0, right = x(n) == nx_ * h_, bottom = y(n) == 0, top = y(n) == ny_ * h_;
            if (!(left || right || bottom || top)) continue;
            const bool alongY = left || right, alongX = bottom || top;  // edge directions through the node
            support(n, "0", clamped || alongX ? "0" : "F", clamped || alongY ? "0" : "F");
        }
    }

    // The net turned by `degrees` about its centre and moved by (x0, y0).
    double turnDegrees = 0, x0 = 0, y0 = 0;
    std::pair<double, double> turned(double x, double y) const {
        const double t = turnDegrees * std::acos(-1.0) / 180, c = std::cos(t), s = std::sin(t);
        const double xc = nx_ * h_ / 2, yc = ny_ * h_ / 2;
        return {x0 + xc + c * (x - xc) - s * (y - yc), y0 + yc + s * (x - xc) + c * (y - yc)};
    }

    std::string write(int method, float thickness, float E, float nu) {
        kalfiles::FeNetData net = grid_net::GridNet(nx_, ny_, h_).net();
        if (turnDegrees != 0 || x0 != 0 || y0 != 0)
            for (auto& node : net.nodes) {
                const auto [x, y] = turned(node.X, node.Y);
                node.X = float(x);
                node.Y = float(y);
            }
        kalfiles::writeFeNet(file(".PL6").string(), net);
        header_.MethodNo = method;
        if (!supports_.supports.empty()) header_.flags[kalfiles::FlagSupportsBoundaryConditions] = 1;
        if (!girders_.elements.empty()) header_.flags[kalfiles::FlagSlabWithGirders] = 1;
        kalfiles::writeMethodHeader(file(".PO1").string(), header_);
        props_.groups = {{thickness, E, nu}};
        props_.elementGroup.assign(net.elements.size(), 1);
        kalfiles::writeSlabProperties(file(".P21").string(), props_);
        kalfiles::writeBoringFile(file(".BAU").string(), boring_);
        kalfiles::writeSlabLoads(file(".PC1").string(), loads_);
        if (!supports_.supports.empty()) {
            supports_.columnTypes = {{0.3f, 0.3f}};
            kalfiles::writeSupports(file(".P31").string(), kalfiles::SupportVariant::Slab, supports_);
        }
        if (!girders_.elements.empty()) kalfiles::writeBeamElements(file(".GL2").string(), girders_);
        return file(".PO1").string();
    }

private:
    fs::path dir_;
    int nx_, ny_;
    double h_;
};

class ResultChain : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("results_chain_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        solverProject() = SolverProjectState{};
        slabOptions() = SlabOptions{};
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        registerLoadvectorSteps(registry_);
        registerMatricesSteps(registry_);
        registerResultsSteps(registry_);
#ifdef VORNA_HAVE_DESIGN
        registerDesignSteps(registry_);  // the example projects are designed
#endif
    }
    // Steps run by hand are not awaited as a command is: their files written
    // beside the work are finished before the folder goes.
    void TearDown() override {
        matrixhandover::reset();
        fs::remove_all(dir_);
    }

    // calculate-all; the exit code of the batch run (0 every step succeeded).
    int calculateAll(const std::string& po1) {
        std::ostringstream err;
        const int rc = solver::runCalculateAll(po1, registry_, err);
        log_ = err.str();
        return rc;
    }

    fs::path dir_;
    StepRegistry registry_;
    std::string log_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Batch};
    plat::ScopedInteraction scope_{ui_};
};

constexpr double kA = 4, kQ = 10, kT = 0.2, kE = 3e7, kNu = 0.3;
const double kD = kE * kT * kT * kT / (12 * (1 - kNu * kNu));

struct PlateResult {
    double wCentre, mxCentre, myCentre;
};

}  // namespace

class PlateFloor : public ResultChain {
protected:
    PlateResult solve(int n, bool clamped) {
        const fs::path sub = dir_ / (std::to_string(n) + (clamped ? "c" : "s"));
        fs::create_directories(sub);
        Project p(sub, n, n, kA / n);
        p.supportEdges(clamped);
        p.loads_.DistLoads = {{float(kQ), 0, 0, float(kA), float(kA)}};
        const std::string po1 = p.write(15, float(kT), float(kE), float(kNu));
        EXPECT_EQ(calculateAll(po1), 0) << log_;
        const int centre = p.node(n / 2, n / 2);
        const auto w = numbers(p.file(".PH1")), mx = numbers(p.file(".PH3")), my = numbers(p.file(".PH4"));
        EXPECT_EQ(int(w.size()), p.nodeCount());
        EXPECT_EQ(int(mx.size()), p.nodeCount());
        for (const char* ext : {".PH5", ".PH6", ".PH7", ".THX", ".THY", ".H10", ".H11", ".H12"})
            EXPECT_EQ(int(numbers(p.file(ext)).size()), p.nodeCount()) << ext;
        // The supports carry the whole load: control sums of the step. The
        // reactions are P - K d with d read back with every digit, so they
        // balance to rounding.
        const BasControl::ControlSums& s = BasControl::lastControlSums();
        EXPECT_NEAR(s.TotalLoad[1], kQ * kA * kA, 1e-3);
        EXPECT_NEAR(s.TotalContactForce[1], s.TotalLoad[1], 1e-9 * s.TotalLoad[1]);
        const auto rv = numbers(p.file(".H10"));
        double sum = 0;
        for (double v : rv) sum += v;
        EXPECT_NEAR(sum, kQ * kA * kA, 2e-3 * kQ * kA * kA) << "vertical reactions in .H10";
        return {w[centre - 1], mx[centre - 1], my[centre - 1]};
    }
};

// Simply supported square plate under q (nu = 0.3): w = 0.00406 q a^4 / D and
// mx = my = 0.0479 q a^2 at the centre (Timoshenko and Woinowsky-Krieger, table 8).
TEST_F(PlateFloor, SimplySupportedSquarePlateConverges) {
    const double w = 0.00406 * kQ * std::pow(kA, 4) / kD, m = 0.0479 * kQ * kA * kA;
    const PlateResult coarse = solve(8, false), fine = solve(16, false);
    EXPECT_NEAR(fine.wCentre, w, 0.02 * w);
    EXPECT_NEAR(fine.mxCentre, m, 0.02 * m);
    EXPECT_NEAR(fine.myCentre, m, 0.02 * m);
    EXPECT_LT(std::fabs(fine.wCentre - w), std::fabs(coarse.wCentre - w)) << "deflection converges";
    EXPECT_LT(std::fabs(fine.mxCentre - m), std::fabs(coarse.mxCentre - m) + 1e-9) << "moment converges";
}

// The slab floor's net turned by each angle (about its centre, moved clear of
// the axes) against the same net unturned, under its own weight and a column
// load at one node, on supports holding w at the edges: deflections equal at
// every node, moments equal turned, mx = c^2 mx0 + 2 c s mxy0 + s^2 my0,
// my = s^2 mx0 - 2 c s mxy0 + c^2 my0, mxy = (c^2 - s^2) mxy0 - c s (mx0 - my0)
// (the plate's moment tensor turned with it, mxy of the sign of D (1 - nu) w_xy).
TEST_F(PlateFloor, ATurnedNetGivesTheUnturnedResultTurned) {
    const int nx = 8, ny = 6;
    const double h = 0.5;
    struct Result {
        std::vector<double> w, mx, my, mxy;
    };
    auto solveTurned = [&](double degrees, double x0, double y0) {
        const fs::path sub = dir_ / ("turn" + std::to_string(int(degrees)) + (x0 > 0 ? "m" : ""));
        fs::create_directories(sub);
        Project p(sub, nx, ny, h);
        p.turnDegrees = degrees;
        p.x0 = x0;
        p.y0 = y0;
        for (int n = 1; n <= p.nodeCount(); ++n) {
            const bool edge = p.x(n) == 0 || p.x(n) == nx * h || p.y(n) == 0 || p.y(n) == ny * h;
            if (edge) p.support(n, "0", "F", "F");
        }
        p.props_.SlabUnitWeight = 25;
        const auto [px, py] = p.turned(1.5, 1.0);
        p.loads_.PointLoads = {{1, 50.0f, float(px), float(py)}};
        p.loads_.ColumnTypes = {{0.3f, 0.3f}};
        const std::string po1 = p.write(15, float(kT), float(kE), float(kNu));
        EXPECT_EQ(calculateAll(po1), 0) << log_;
        return Result{numbers(p.file(".PH1")), numbers(p.file(".PH3")), numbers(p.file(".PH4")), numbers(p.file(".PH5"))};
    };
    const Result flat = solveTurned(0, 0, 0);
    ASSERT_EQ(int(flat.w.size()), (nx + 1) * (ny + 1));
    double wMax = 0, mMax = 0;
    for (size_t i = 0; i < flat.w.size(); ++i) {
        wMax = std::max(wMax, std::fabs(flat.w[i]));
        mMax = std::max({mMax, std::fabs(flat.mx[i]), std::fabs(flat.my[i]), std::fabs(flat.mxy[i])});
    }
    ASSERT_GT(wMax, 0);
    for (const double degrees : {0.0, 30.0, 45.0, 90.0, 137.0}) {
        SCOPED_TRACE(std::to_string(degrees) + " degrees");
        const Result r = solveTurned(degrees, 10, 10);
        ASSERT_EQ(r.w.size(), flat.w.size());
        const double t = degrees * std::acos(-1.0) / 180, c = std::cos(t), s = std::sin(t);
        // Corners kept as Singles and results written as Singles (measured:
        // deflections within 1e-5 of the largest, moments within 6e-5).
        for (size_t i = 0; i < flat.w.size(); ++i) {
            SCOPED_TRACE("node " + std::to_string(i + 1));
            const double mx0 = flat.mx[i], my0 = flat.my[i], mxy0 = flat.mxy[i];
            EXPECT_NEAR(r.w[i], flat.w[i], 1e-5 * wMax);
            EXPECT_NEAR(r.mx[i], c * c * mx0 + 2 * c * s * mxy0 + s * s * my0, 2e-4 * mMax);
            EXPECT_NEAR(r.my[i], s * s * mx0 - 2 * c * s * mxy0 + c * c * my0, 2e-4 * mMax);
            EXPECT_NEAR(r.mxy[i], (c * c - s * s) * mxy0 - c * s * (mx0 - my0), 2e-4 * mMax);
        }
    }
}

// Clamped square plate under q: w = 0.00126 q a^4 / D at the centre (same table source, table 35).
TEST_F(PlateFloor, ClampedSquarePlate) {
    const double w = 0.00126 * kQ * std::pow(kA, 4) / kD;
    const PlateResult r = solve(16, true);
    EXPECT_NEAR(r.wCentre, w, 0.02 * w);
}

// Conventional method: a 12 m x 8 m raft under eight column loads placed off
// the centre. The contact pressure is the linear distribution
// q = P/A + My x/Iy + Mx y/Ix about the centroid (A = 96 m2, Ix = 12 8^3/12,
// Iy = 8 12^3/12), and the control sums balance. The raft has no supports: the
// loads less the pressure are balanced, and the plate bends about its mean
// plane. The same raft on three point supports (statically determinate) bends
// alike: equal moments, deflections that differ by a plane, supports that
// carry next to nothing.
class ConventionalRaft : public ResultChain {
protected:
    struct Run {
        std::vector<double> w, mx, my, reactions;
        int warnings = 0;
    };
    Run solve(bool supported) {
        const fs::path sub = dir_ / (supported ? "supported" : "free");
        fs::create_directories(sub);
        Project p(sub, 12, 8, 1);
        p.props_.SlabUnitWeight = 25;
        if (supported) {
            p.support(p.node(0, 0), "0", "F", "F");
            p.support(p.node(12, 0), "0", "F", "F");
            p.support(p.node(0, 8), "0", "F", "F");
        }
        for (const auto& c : columns_) p.loads_.PointLoads.push_back({1, c[0], c[1], c[2]});
        p.loads_.ColumnTypes = {{0.4f, 0.4f}};
        ui_.clear();
        EXPECT_EQ(calculateAll(p.write(4, 0.6f, 3.3e7f, 0.2f)), 0) << log_;
        Run r;
        for (const auto& m : ui_.messages()) r.warnings += m.text.find("غير متوازنة") != std::string::npos;
        r.w = numbers(p.file(".PH1"));
        r.mx = numbers(p.file(".PH3"));
        r.my = numbers(p.file(".PH4"));
        r.reactions = numbers(p.file(".H10"));
        checkPressureAndSums(p);
        if (!supported) checkMeanPlane(p, r.w);
        return r;
    }
    void checkPressureAndSums(const Project& p) {
        double P = 25 * 0.6 * 96, Mx = 0, My = 0;  // slab weight at the centroid (6, 4)
        for (const auto& c : columns_) {
            P += c[0];
            Mx += c[0] * (c[2] - 4);
            My += c[0] * (c[1] - 6);
        }
        const double A = 96, Ix = 12 * 512 / 12.0, Iy = 8 * 1728 / 12.0;
        const auto q = numbers(p.file(".PH2"));
        ASSERT_EQ(int(q.size()), p.nodeCount());
        for (int n = 1; n <= p.nodeCount(); ++n) {
            const double expected = P / A + My * (p.x(n) - 6) / Iy + Mx * (p.y(n) - 4) / Ix;
            EXPECT_NEAR(q[n - 1], expected, 1e-4 * P / A) << "node " << n;
        }
        const BasControl::ControlSums& s = BasControl::lastControlSums();
        ASSERT_EQ(s.count(), 1);
        EXPECT_NEAR(s.TotalLoad[1], P, 1e-6 * P);
        // Applied load = contact force (sum of q A over the nodal areas of ".PL4").
        const auto A4 = numbers(p.file(".PL4"));
        const auto order = numbers(p.file(".PL3"));
        double contact = 0;
        for (int n = 1; n <= p.nodeCount(); ++n) contact += q[n - 1] * A4[int(order[n - 1])];
        EXPECT_NEAR(contact, P, 1e-6 * P) << "load = contact force";
        // With the reactions of any supports, formed as P - K d from the
        // deformations stored with every digit.
        EXPECT_NEAR(s.TotalContactForce[1], s.TotalLoad[1], 1e-9 * P) << "load = contact force + reactions";
        // Nodal forces q A have the moments of the trapezoidal rule, which exceed
        // those of the linear pressure by some h^2/L^2 of them.
        EXPECT_NEAR(s.MxContact[1], s.MxLoads[1], 0.06 * std::fabs(Mx) + 1e-5 * P);
        EXPECT_NEAR(s.MyContact[1], s.MyLoads[1], 0.03 * std::fabs(My) + 1e-5 * P);
        EXPECT_EQ(int(numbers(p.file(".THY")).size()), p.nodeCount());
    }
    // sum A w = sum A w x = sum A w y = 0 over the nodal areas.
    void checkMeanPlane(const Project& p, const std::vector<double>& w) {
        const auto A4 = numbers(p.file(".PL4"));
        const auto order = numbers(p.file(".PL3"));
        double m0 = 0, mx = 0, my = 0, scale = 0;
        for (int n = 1; n <= p.nodeCount(); ++n) {
            const double a = A4[int(order[n - 1])];
            m0 += a * w[n - 1];
            mx += a * w[n - 1] * (p.x(n) - 6);
            my += a * w[n - 1] * (p.y(n) - 4);
            scale += a * std::fabs(w[n - 1]);
        }
        EXPECT_GT(scale, 0);
        EXPECT_NEAR(m0, 0, 1e-5 * scale);
        EXPECT_NEAR(mx, 0, 1e-5 * 6 * scale);
        EXPECT_NEAR(my, 0, 1e-5 * 4 * scale);
    }
    static double sumAbs(const std::vector<double>& v) {
        double s = 0;
        for (double x : v) s += std::fabs(x);
        return s;
    }
    // Moments equal to moment share of the largest; w_free - w_held = a + b x + c y
    // (least squares on the 13 x 9 nodes) to deflection share of the largest w.
    static void compare(const Run& free, const Run& held, double moment, double deflection) {
        ASSERT_EQ(free.mx.size(), held.mx.size());
        ASSERT_EQ(free.w.size(), size_t(13 * 9));
        double largest = 0;
        for (double v : held.mx) largest = std::max(largest, std::fabs(v));
        for (double v : held.my) largest = std::max(largest, std::fabs(v));
        EXPECT_GT(largest, 10.0) << "the plate bends";
        for (size_t i = 0; i < held.mx.size(); ++i) {
            EXPECT_NEAR(free.mx[i], held.mx[i], moment * largest) << i;
            EXPECT_NEAR(free.my[i], held.my[i], moment * largest) << i;
        }
        Eigen::Matrix3d N = Eigen::Matrix3d::Zero();
        Eigen::Vector3d r = Eigen::Vector3d::Zero();
        double wmax = 0;
        for (int n = 0; n < 13 * 9; ++n) {
            const Eigen::Vector3d phi(1, n % 13, n / 13);
            N += phi * phi.transpose();
            r += (free.w[size_t(n)] - held.w[size_t(n)]) * phi;
            wmax = std::max(wmax, std::fabs(held.w[size_t(n)]));
        }
        const Eigen::Vector3d plane = N.ldlt().solve(r);
        EXPECT_GT(wmax, 0);
        for (int n = 0; n < 13 * 9; ++n)
            EXPECT_NEAR(free.w[size_t(n)] - held.w[size_t(n)], plane(0) + plane(1) * (n % 13) + plane(2) * (n / 13),
                        deflection * wmax)
                << n;
    }
    std::vector<std::array<float, 3>> columns_{{900, 2, 2}, {1200, 6, 2}, {900, 10, 2}, {1500, 10, 4},
                                                     {700, 2, 6}, {1000, 6, 6}, {1400, 10, 6}, {800, 2, 4}};
};

TEST_F(ConventionalRaft, FreeRaftUnderEccentricLoadsSolves) {
    const Run free = solve(false), held = solve(true);
    EXPECT_EQ(free.warnings, 0) << "balanced loads";
    EXPECT_EQ(held.warnings, 0);
    for (double v : free.reactions) EXPECT_EQ(v, 0) << "no supports, no reactions";
    const double P = 25 * 0.6 * 96 + 8400;
    EXPECT_LT(sumAbs(held.reactions), 1e-3 * P) << "the three supports carry next to nothing";
    // The few kN the discretised load leaves over twist the plate between
    // the nodes that hold it: equal moments, deflections a plane apart to 2 %.
    compare(free, held, 1e-3, 0.02);
}

// Loads symmetric about the centre: the pressure is uniform and the discrete
// load balances exactly, so the free raft and the raft on three supports
// differ by a rigid motion only.
TEST_F(ConventionalRaft, BalancedFreeRaftBendsAsOnThreeSupports) {
    columns_ = {{1000, 2, 2}, {1000, 10, 2}, {1000, 2, 6}, {1000, 10, 6}, {1600, 6, 4}, {700, 6, 2}, {700, 6, 6}};
    const Run free = solve(false), held = solve(true);
    EXPECT_EQ(free.warnings, 0);
    EXPECT_LT(sumAbs(held.reactions), 1e-4 * (25 * 0.6 * 96 + 6000)) << "Single precision of the deformations";
    compare(free, held, 1e-4, 1e-4);
}

// Grid beams: one girder of 4 m in eight elements along the lower edge of a
// strip, both ends clamped, under q. Fixed-end beam: M = -qL^2/12 at the
// supports, +qL^2/24 at midspan, shear +-qL/2 at the ends, reactions qL/2.
TEST_F(ResultChain, ClampedGridBeamUnderUniformLoad) {
    const int n = 8;
    const double L = 4, q = 15;
    Project p(dir_, n, 1, L / n);
    for (int i = 0; i < n; ++i) p.girders_.elements.push_back({p.node(i, 0), p.node(i + 1, 0), float(q), 1});
    p.girders_.groups = {{3e7f, 1.25e7f, 0.002f, 0.001f}};
    p.girders_.beams = {{1, n}};
    p.support(p.node(0, 0), "0", "0", "0");
    p.support(p.node(n, 0), "0", "0", "0");
    ASSERT_EQ(calculateAll(p.write(16, 0.2f, 3e7f, 0.2f)), 0) << log_;

    const auto gh1 = numbers(p.file(".GH1"));
    ASSERT_EQ(int(gh1.size()), 1 + 7 * n);
    ASSERT_EQ(gh1[0], n);
    auto field = [&](int element, int k) { return gh1[1 + 7 * (element - 1) + k]; };
    EXPECT_EQ(field(1, 0), p.node(0, 0));
    EXPECT_EQ(field(1, 1), p.node(1, 0));
    const double M = q * L * L / 12;
    EXPECT_NEAR(field(1, 3), -M, 1e-3 * M) << "Mb at the first support";
    EXPECT_NEAR(field(n, 4), -M, 1e-3 * M) << "Mb at the second support";
    EXPECT_NEAR(field(n / 2, 4), q * L * L / 24, 1e-3 * M) << "Mb at midspan";
    EXPECT_NEAR(field(1, 5), q * L / 2, 1e-3 * q * L) << "Qs at the first support";
    EXPECT_NEAR(field(n, 6), -q * L / 2, 1e-3 * q * L) << "Qs at the second support";
    for (int e = 1; e <= n; ++e) EXPECT_NEAR(field(e, 2), 0, 1e-6) << "no torsion";

    const auto rv = numbers(p.file(".H10")), rmy = numbers(p.file(".H11"));
    EXPECT_NEAR(rv[p.node(0, 0) - 1], q * L / 2, 1e-3 * q * L);
    EXPECT_NEAR(rv[p.node(n, 0) - 1], q * L / 2, 1e-3 * q * L);
    EXPECT_NEAR(std::fabs(rmy[p.node(0, 0) - 1]), M, 1e-3 * M);
    const BasControl::ControlSums& s = BasControl::lastControlSums();
    EXPECT_NEAR(s.TotalLoad[1], q * L, 1e-4 * q * L);
    EXPECT_NEAR(s.TotalContactForce[1], s.TotalLoad[1], 1e-9 * q * L);
    for (double m : numbers(p.file(".PH3"))) EXPECT_EQ(m, 0) << "the plates of grid beams carry no moments";
}

namespace {
// A raft loaded far off its centre (e = 2.95 m > B/6 = 2 m): the linear
// pressure has tension along x = 0. The raft is free: nothing but the
// pressure holds it.
Project& tensileRaft(Project& p) {
    p.props_.SlabUnitWeight = 25;
    p.loads_.PointLoads = {{1, 4000, 11, 4}, {1, 500, 1, 4}};
    p.loads_.ColumnTypes = {{0.4f, 0.4f}};
    return p;
}

// The contact pressures of ".PH2" on the nodal areas of ".PL4" of a raft from
// x = 0 to B loaded on its centre line in y.
struct Contact {
    double force = 0, moment = 0;  // moment about x = B / 2
    double length = 0;             // from x = B to the zero of the pressure line
    double minimum = 0;
};
Contact contact(const Project& p, double B) {
    const auto q = numbers(p.file(".PH2")), A = numbers(p.file(".PL4")), order = numbers(p.file(".PL3"));
    Contact c;
    double peak = 0;
    for (double v : q) peak = std::max(peak, v);
    double sx = 0, sq = 0, sxx = 0, sxq = 0;
    int m = 0;
    c.minimum = *std::min_element(q.begin(), q.end());
    for (int n = 1; n <= p.nodeCount(); ++n) {
        const double qn = q[size_t(n - 1)], f = qn * A[size_t(order[size_t(n - 1)])];
        c.force += f;
        c.moment += f * (p.x(n) - B / 2);
        if (qn > 1e-6 * peak) {
            sx += p.x(n), sq += qn, sxx += p.x(n) * p.x(n), sxq += p.x(n) * qn;
            ++m;
        }
    }
    const double slope = (m * sxq - sx * sq) / (m * sxx - sx * sx), icpt = (sq - slope * sx) / m;
    c.length = B + icpt / slope;
    return c;
}
}  // namespace

// In a run without windows the question takes its default (Yes): the tension
// is redistributed, the plate solved again and the result step repeated until
// no tension is left; the total force stays.
TEST_F(ResultChain, TensionUnderTheConventionalRaftIsRemovedInABatchRun) {
    Project p(dir_, 12, 8, 1);
    const double P = 25 * 0.6 * 96 + 4500;
    ASSERT_EQ(calculateAll(tensileRaft(p).write(4, 0.6f, 3.3e7f, 0.2f)), 0) << log_;
    int questions = 0;
    for (const auto& m : ui_.messages()) questions += m.buttons() == plat::vbYesNo;
    EXPECT_EQ(questions, 1) << "asked once; the second round found no tension";
    const Contact c = contact(p, 12);
    EXPECT_GE(c.minimum, 0);
    EXPECT_NEAR(c.force, P, 1e-3 * P);
    // The moment of the loads about the centre, P e, to the trapezoidal rule of
    // the nodal areas (some h^2/L^2 of it).
    const double Pe = 4000 * 5 - 500 * 5, e = Pe / P;
    EXPECT_NEAR(c.moment, Pe, 0.02 * Pe);
    EXPECT_NEAR(c.length, 3 * (12.0 / 2 - e), 0.02 * 3 * (12.0 / 2 - e)) << "the no-tension contact length";
    EXPECT_EQ(BasNegativePressur::negativePressureSums().NegativePressureCycles, 0);
    const BasControl::ControlSums& s = BasControl::lastControlSums();
    EXPECT_NEAR(s.TotalContactForce[1], P, 1e-3 * P) << "the second round's control sums";
}

// A free strip raft, B = 12 m, with e = 12500 / 3860 = 3.24 m > B/6: calculate-all
// runs the load vector, the slab matrix, the band solution and the result step
// with its removal rounds, and ends with a triangle of pressure over the
// contact length 3 (B/2 - e), the force and moment of the loads, no
// reactions, and settlements about the mean plane.
TEST_F(ResultChain, FreeRaftFarOffItsCentreEndsWithoutTension) {
    std::vector<int> ran, rounds;
    for (int item = 0; item < solver::kSeparatorItem; ++item)
        if (const StepExecutor* found = registry_.find(item)) {
            StepExecutor step = *found;
            registry_.add(item, [step, item, &ran](StepContext& c) {
                ran.push_back(item);
                step(c);
            });
        }
    NegativePressureRemover remover = registry_.negativePressureRemover();
    registry_.setNegativePressureRemover([remover, &rounds](StepContext& c) {
        rounds.push_back(remover(c));
        return rounds.back();
    });

    const double B = 12, h = 0.5, P = 25 * 0.6 * B * 2 + 3500, Pe = 3000 * 5 - 500 * 5, e = Pe / P;
    ASSERT_GT(e, B / 6);
    Project p(dir_, int(B / h), int(2 / h), h);
    p.props_.SlabUnitWeight = 25;
    p.loads_.PointLoads = {{1, 3000, 11, 1}, {1, 500, 1, 1}};
    p.loads_.ColumnTypes = {{0.4f, 0.4f}};
    ASSERT_EQ(calculateAll(p.write(4, 0.6f, 3.3e7f, 0.2f)), 0) << log_;
    EXPECT_NE(log_.find("بنجاح"), std::string::npos) << log_;

    std::vector<int> main;
    for (int item : ran)
        if (item == 0 || item == 13 || item == 15 || item == 21) main.push_back(item);
    EXPECT_EQ(rounds, (std::vector<int>{1, 0})) << "a removal, then a check that finds no tension";
    EXPECT_EQ(main, (std::vector<int>{0, 13, 15, 21, 21})) << "in menu order; the result step once a round";

    const Contact c = contact(p, B);
    EXPECT_GE(c.minimum, 0) << "no tension left";
    EXPECT_NEAR(c.force, P, 1e-3 * P);
    EXPECT_NEAR(c.moment, Pe, 5e-3 * Pe);
    EXPECT_NEAR(c.length, 3 * (B / 2 - e), 0.02 * 3 * (B / 2 - e));
    for (double r : numbers(p.file(".H10"))) EXPECT_EQ(r, 0) << "no supports, no reactions";

    // sum A w = sum A w x = sum A w y = 0.
    const auto w = numbers(p.file(".PH1")), A = numbers(p.file(".PL4")), order = numbers(p.file(".PL3"));
    ASSERT_EQ(int(w.size()), p.nodeCount());
    double m0 = 0, mx = 0, my = 0, scale = 0;
    for (int n = 1; n <= p.nodeCount(); ++n) {
        const double a = A[size_t(order[size_t(n - 1)])] * w[size_t(n - 1)];
        m0 += a, mx += a * (p.x(n) - B / 2), my += a * (p.y(n) - 1), scale += std::fabs(a);
    }
    EXPECT_GT(scale, 0);
    EXPECT_NEAR(m0, 0, 1e-5 * scale);
    EXPECT_NEAR(mx, 0, 1e-5 * B / 2 * scale);
    EXPECT_NEAR(my, 0, 1e-5 * scale);
}

// A trace of tension: one column on the edge of the kern (e just over B/6),
// the linear pressure just below zero along x = 0, less than 0.01 % of the
// compression. The removal clears it without carrying it on; the run ends with
// exit 0, and the result step run alone on its files again, both balanced to
// what the cleared tension can weigh, which covers the moment the tension had
// at the edge. By statics the contact force and its moment about the centre
// equal the loads' to that tension.
TEST_F(ResultChain, ATraceOfTensionIsClearedAndTheRaftBalances) {
    // e = 5 F / (F + 1440) over B / 6 = 2 by 0.19 %, 0.22 % and 0.23 %.
    for (const float F : {963.0f, 963.5f, 963.7f}) {
        SCOPED_TRACE(F);
        const fs::path sub = dir_ / std::to_string(int(F * 10));
        fs::create_directories(sub);
        Project p(sub, 12, 8, 1);
        p.props_.SlabUnitWeight = 25;
        p.loads_.PointLoads = {{1, F, 11, 4}};
        p.loads_.ColumnTypes = {{0.4f, 0.4f}};
        const double P = 25 * 0.6 * 96 + F, Pe = F * 5.0;
        ASSERT_GT(Pe / P, 2.0);
        ui_.clear();
        ASSERT_EQ(calculateAll(p.write(4, 0.6f, 3.3e7f, 0.2f)), 0) << log_;
        int questions = 0;
        for (const auto& m : ui_.messages()) questions += m.buttons() == plat::vbYesNo;
        EXPECT_EQ(questions, 1) << "the trace was asked about";
        const Contact c = contact(p, 12);
        EXPECT_GE(c.minimum, 0) << "no tension left";
        // The tension cleared: below 0.01 % of the force, at a lever of 6 m at most.
        EXPECT_NEAR(c.force, P, 1e-4 * P + 1e-6 * P);
        EXPECT_NEAR(c.moment, Pe, 6 * 1e-4 * P + 0.02 * Pe);
        const BasControl::ControlSums s = BasControl::lastControlSums();
        ASSERT_EQ(s.count(), 1);
        EXPECT_GT(s.MyRemovalMiss[1], 0);
        EXPECT_LE(s.MyRemovalMiss[1], 6 * 1.5e-4 * P) << "at most the whole share at the edge";
        EXPECT_NEAR(s.MyContact[1], s.MyLoads[1], s.MyRemovalMiss[1] + 1e-6 * s.MyLoadScale[1]);
        EXPECT_NEAR(s.TotalContactForce[1], P, s.RemovalMiss[1] + 1e-6 * P);

        // The result step alone on the files calculate-all left.
        solverProject().CalculateAllRunning = false;
        StepContext ctx(21, solver::menuStepCaption(21));
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        solver::StepDispatcher::runExecutor(registry_, 21, ctx);
        EXPECT_EQ(VORNAClass::Exitcontrol, SolvingState::EndSolving) << (ui_.messages().empty() ? std::string() : ui_.messages().back().text);
        for (const auto& m : ui_.messages()) EXPECT_EQ(m.text.find("غير متوازن"), std::string::npos) << m.text;
    }
}

TEST_F(ResultChain, AnsweringNoKeepsTheTension) {
    Project p(dir_, 12, 8, 1);
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    ui.expect(plat::vbNo);
    ASSERT_EQ(calculateAll(tensileRaft(p).write(4, 0.6f, 3.3e7f, 0.2f)), 0) << log_;
    EXPECT_EQ(ui.pendingAnswers(), 0u);
    EXPECT_LT(contact(p, 12).minimum, 0);
    EXPECT_EQ(BasNegativePressur::negativePressureSums().NegativePressureCycles, 0);
    EXPECT_GT(BasNegativePressur::negativePressureSums().SumPositiveForces, 0);
}

// The re-solution of the plate gives the band solution's deflections again
// (to the Single precision of the band matrix file the band solution reads).
TEST_F(PlateFloor, PlateBendingResolutionMatchesTheBandSolution) {
    const fs::path sub = dir_ / "again";
    fs::create_directories(sub);
    Project p(sub, 8, 8, kA / 8);
    p.supportEdges(false);
    p.loads_.DistLoads = {{float(kQ), 0, 0, float(kA), float(kA)}};
    ASSERT_EQ(calculateAll(p.write(15, float(kT), float(kE), float(kNu))), 0) << log_;
    const auto first = numbers(p.file(".PH1"));
    {
        std::ofstream pw1(p.file(".PW1"));
        for (int n = 0; n < p.nodeCount(); ++n) pw1 << "0\r\n";
    }
    fs::remove(p.file(".PH1"));
    ASSERT_TRUE(BasPlateBending::SolvePlateBending());
    const auto again = numbers(p.file(".PH1"));
    ASSERT_EQ(again.size(), first.size());
    double wmax = 0;
    for (double w : first) wmax = std::max(wmax, std::fabs(w));
    for (size_t i = 0; i < first.size(); ++i) EXPECT_NEAR(again[i], first[i], 1e-4 * wmax) << i;
    // A missing input writes nothing.
    fs::remove(p.file(".PH1"));
    fs::remove(p.file(".PL7"));
    EXPECT_FALSE(BasPlateBending::SolvePlateBending());
    EXPECT_FALSE(fs::exists(p.file(".PH1")));
}

// The example projects balance to rounding: the slab floor's supports and the
// conventional raft's linear pressure carry the loads to 1e-9.
TEST_F(ResultChain, ExampleProjectsBalanceToRounding) {
    for (const char* name : {"slab_floor/FLOOR", "raft/RAFT"}) {
        const fs::path src = fs::path(VORNA_SOURCE_DIR) / "examples" / name;
        const fs::path sub = dir_ / src.parent_path().filename();
        fs::create_directories(sub);
        for (const auto& f : fs::directory_iterator(src.parent_path())) fs::copy_file(f.path(), sub / f.path().filename());
        ASSERT_EQ(calculateAll((sub / (src.filename().string() + ".PO1")).string()), 0) << name << log_;
        const BasControl::ControlSums& s = BasControl::lastControlSums();
        ASSERT_EQ(s.count(), 1);
        EXPECT_GT(s.TotalLoad[1], 0) << name;
        EXPECT_NEAR(s.TotalContactForce[1], s.TotalLoad[1], 1e-9 * s.TotalLoad[1]) << name;
    }
}

namespace {

fs::path copyExample(const fs::path& dir, const char* folder) {
    const fs::path src = fs::path(VORNA_SOURCE_DIR) / "examples" / folder;
    const fs::path sub = dir / folder;
    fs::create_directories(sub);
    for (const auto& f : fs::directory_iterator(src)) fs::copy_file(f.path(), sub / f.path().filename());
    return sub;
}

// The raft example (conventional method) made a piled raft on the given pile nodes.
std::string piledRaft(const fs::path& sub, const std::vector<int>& nodes) {
    const std::string po1 = (sub / "RAFT.PO1").string();
    kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(po1);
    h.flags[kalfiles::FlagPiledRaft] = 1;
    kalfiles::writeMethodHeader(po1, h);
    kalfiles::PileData piles =
        kalfiles::readPiles((fs::path(VORNA_SOURCE_DIR) / "examples" / "piled_raft" / "PILED.PIL").string());
    const int group = piles.piles.at(0).group;
    piles.piles.clear();
    for (int n : nodes) piles.piles.push_back({n, group});
    kalfiles::writePiles((sub / "RAFT.PIL").string(), piles);
    return po1;
}

bool toldContaining(const plat::ScriptedInteraction& ui, const std::string& a, const std::string& b) {
    for (const auto& m : ui.messages())
        if (m.text.find(a) != std::string::npos && m.text.find(b) != std::string::npos) return true;
    return false;
}

}  // namespace

// Two piles in one row (nodes 85 and 91, y = 1.5 m) under the raft example
// carry no moment about their line; the conventional method's plate would rest
// on its fixing points. The load-vector step fails and says why, naming the
// pile file; nothing is designed from such moments.
TEST_F(ResultChain, PilesOnOneLineThatCannotCarryTheMomentFailTheRun) {
    const fs::path sub = copyExample(dir_, "raft");
    const std::string po1 = piledRaft(sub, {85, 91});
    ui_.clear();
    EXPECT_EQ(calculateAll(po1), 1) << log_;
    EXPECT_TRUE(toldContaining(ui_, "على خط واحد لا تحمل عزم الأحمال", (sub / "RAFT.PIL").string())) << log_;
    EXPECT_FALSE(fs::exists(sub / "RAFT.QPF"));
    EXPECT_FALSE(fs::exists(sub / "RAFT.PH3")) << "no moments from a result that is none";

    // The moment left uncarried in the user's units and format of moments:
    // as text, and its number.
    auto momentText = [&](const std::string& unit) -> std::string {
        for (const auto& m : ui_.messages())
            if (const size_t at = m.text.find(" " + unit + " بلا حامل"); at != std::string::npos) {
                const size_t from = m.text.rfind(' ', at - 1) + 1;
                return m.text.substr(from, at - from);
            }
        return "";
    };
    const UnitSettings saved = unitSettings();
    const NumberFormats savedFormats = numberFormats();
    numberFormats().format[NumberFormats::Moments] = "0.0000";
    ui_.clear();
    EXPECT_EQ(calculateAll(po1), 1) << log_;
    const std::string siText = momentText(BasUnits::GetUnitSymbol(2));
    ASSERT_FALSE(siText.empty()) << ui_.messages().front().text;
    const double si = std::stod(siText);
    EXPECT_GT(si, 0);
    struct Family {
        const char* name;
        const char* force;
        double perKn;
        const char* length;
        double perMetre;
        const char* moment;  // the unit text of a moment
    };
    // the symbols as the program shows them (Arabic)
    const Family families[] = {{"si", "[كن]", 1, "[م]", 1, "[كن.م]"},
                               {"si_cm", "[كن]", 1, "[سم]", 100, "[كن.سم]"},
                               {"ft_kip", "[ك رطل]", 0.224809, "[قدم]", 3.28084, "[ك رطل.قدم]"}};
    for (const Family& fam : families)
        for (const char* format : {"0.0", "0.00", "0"}) {
            SCOPED_TRACE(std::string(fam.name) + " " + format);
            UnitSettings& u = unitSettings();
            u = saved;
            u.Unit_Force1Symb = fam.force;
            u.Unit_Force1Factor = fam.perKn;
            u.Unit_Length1Symb = fam.length;
            u.Unit_Length1Factor = fam.perMetre;
            numberFormats().format[NumberFormats::Moments] = format;
            ui_.clear();
            EXPECT_EQ(calculateAll(po1), 1) << log_;
            EXPECT_EQ(BasUnits::GetUnitSymbol(2), fam.moment);
            const std::string text = momentText(fam.moment);
            ASSERT_FALSE(text.empty()) << (ui_.messages().empty() ? log_ : ui_.messages().front().text);
            const size_t point = text.find('.');
            const size_t decimals = std::string(format).size() > 1 ? std::string(format).size() - 2 : 0;
            EXPECT_EQ(point == std::string::npos ? 0 : text.size() - point - 1, decimals) << text;
            EXPECT_EQ(text.find_first_not_of("-0123456789."), std::string::npos) << text;
            const double expected = si * fam.perKn * fam.perMetre;
            EXPECT_NEAR(std::stod(text), expected,
                        0.5 * std::pow(10.0, -static_cast<double>(decimals)) + 5e-5 * fam.perKn * fam.perMetre)
                << text;
        }
    unitSettings() = saved;
    numberFormats() = savedFormats;
}

// Four piles in two rows carry the load and its moments as a rigid cap: the
// fixing points of the free plate carry next to nothing and the run succeeds,
// the control sums naming what the piles carry.
TEST_F(ResultChain, PilesInTwoRowsCarryTheLoadOfTheConventionalRaft) {
    const fs::path sub = copyExample(dir_, "raft");
    const std::string po1 = piledRaft(sub, {85, 91, 335, 341});
    ui_.clear();
    ASSERT_EQ(calculateAll(po1), 0) << log_;
    const BasControl::ControlSums& s = BasControl::lastControlSums();
    ASSERT_EQ(s.count(), 1);
    EXPECT_NEAR(s.TotalContactForce[1], s.TotalLoad[1], 1e-6 * s.TotalLoad[1]);
    const auto f = numbers(sub / "RAFT.QPF");
    ASSERT_EQ(f.size(), 4u);
    EXPECT_NEAR(f[0] + f[1] + f[2] + f[3], s.TotalLoad[1], 1e-5 * s.TotalLoad[1]);
    ASSERT_EQ(s.PileForce.size(), 2u);
    EXPECT_NEAR(s.PileForce[1], f[0] + f[1] + f[2] + f[3], 1e-5 * s.TotalLoad[1]) << "the piles' share shown";
}

// A given contact pressure that does not balance the loads (".PC6" scaled by
// 0.9 after a sound run) leaves a tenth of the load on the fixing points of
// the free plate: the band solution fails, naming the pressure file, where it
// only warned before (and the run went on to design from its moments).
TEST_F(ResultChain, FixingPointsCarryingTheLoadFailTheStep) {
    const fs::path sub = copyExample(dir_, "raft");
    ASSERT_EQ(calculateAll((sub / "RAFT.PO1").string()), 0) << log_;
    std::vector<double> q = numbers(sub / "RAFT.PC6");
    ASSERT_FALSE(q.empty());
    {
        std::ofstream out(sub / "RAFT.PC6", std::ios::binary);
        for (double v : q) out << 0.9 * v << "\r\n";
    }
    ui_.clear();
    // The slab matrix again with that pressure, then its solution.
    StepContext assembly(13, "assembly");
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    solver::StepDispatcher::runExecutor(registry_, 13, assembly);
    ASSERT_EQ(VORNAClass::Exitcontrol, SolvingState::EndSolving);
    StepContext ctx(15, "band");
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    solver::StepDispatcher::runExecutor(registry_, 15, ctx);
    EXPECT_EQ(VORNAClass::Exitcontrol, SolvingState::ExitWithoutSaving);
    EXPECT_TRUE(toldContaining(ui_, "نقاط تثبيت البلاطة الحرة تحمل", (sub / "RAFT.PC6").string()));

    // The force carried in the user's unit, with its unit text: kN, then kip.
    auto carried = [&](const std::string& unit) {
        const std::string lead = "نقاط تثبيت البلاطة الحرة تحمل ";
        for (const auto& m : ui_.messages())
            if (const size_t at = m.text.find(lead); at != std::string::npos) {
                const size_t from = at + lead.size(), end = m.text.find(' ', from);
                if (m.text.compare(end + 1, unit.size(), unit) != 0) return -1.0;
                return std::stod(m.text.substr(from, end - from));
            }
        return -2.0;
    };
    const double kN = carried(unitSettings().Unit_Force1Symb);
    EXPECT_GT(kN, 0) << ui_.messages().front().text;
    const UnitSettings saved = unitSettings();
    unitSettings().Unit_Force1Symb = "[kip]";
    unitSettings().Unit_Force1Factor = 0.224809;
    ui_.clear();
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    solver::StepDispatcher::runExecutor(registry_, 15, ctx);
    unitSettings() = saved;
    // Four digits are shown.
    EXPECT_NEAR(carried("[kip]"), kN * 0.224809, 1e-3 * kN * 0.224809) << ui_.messages().front().text;
}

// A spring file of the old layout (its count first, no version line) is told
// as old, naming it, and left as it is: never read as damaged.
TEST_F(ResultChain, AnOldSpringFileIsToldAsOldNotDamaged) {
    const fs::path sub = copyExample(dir_, "raft");
    ASSERT_EQ(calculateAll((sub / "RAFT.PO1").string()), 0) << log_;
    const std::string old = "1\r\n30,1000,0,0\r\n";
    {
        std::ofstream out(sub / "RAFT.P35", std::ios::binary);
        out << old;
    }
    ui_.clear();
    std::vector<int32_t> order(13 * 9 + 1);
    for (size_t i = 0; i < order.size(); ++i) order[i] = int32_t(i);
    int32_t n = 0;
    vorna::IntVector nodes;
    vorna::Vector k;
    EXPECT_FALSE(matrices::readSpringSupports("RAFT", order, n, nodes, k, nullptr));
    EXPECT_TRUE(toldContaining(ui_, "من إصدار قديم، وليس تالفاً", (sub / "RAFT.P35").string()));
    std::ifstream in(sub / "RAFT.P35", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
}

// A net (".PL6") with a node that is a corner of no element: calculate-all
// fails, the message names the net file and the node, in Arabic.
TEST_F(ResultChain, ANodeOfNoElementNamesTheNetFile) {
    Project p(dir_, 2, 2, 1);
    p.support(p.node(0, 0), "0", "F", "F");
    p.loads_.PointLoads = {{1, 10.0f, 1.0f, 1.0f}};
    p.loads_.ColumnTypes = {{0.2f, 0.2f}};
    const std::string po1 = p.write(15, 0.2f, 3e7f, 0.2f);
    kalfiles::FeNetData net = kalfiles::readFeNet(p.file(".PL6").string());
    net.nodes.push_back({5.0f, 5.0f});  // node 10, in no element
    kalfiles::writeFeNet(p.file(".PL6").string(), net);
    ui_.clear();
    EXPECT_NE(calculateAll(po1), 0) << log_;
    EXPECT_TRUE(toldContaining(ui_, "العقدة 10 لا تنتمي إلى أي عنصر", p.file(".PL6").string())) << [&] {
        std::string all;
        for (const auto& m : ui_.messages()) all += m.text + "\n";
        return all;
    }();
}
