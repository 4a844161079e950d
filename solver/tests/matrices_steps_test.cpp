// The matrix steps on small project folders written as the load-vector step
// writes them: plates and grid beams against beam and plate formulas, soil
// stiffness and the full slab-and-soil solution against Winkler and half-space
// results, relative loads, and the failures that must end a step cleanly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>

#include <Eigen/Dense>

#include "analysis/fem/band_kernel.h"
#include "analysis/services/vorna_class.h"
#include "analysis/soil/soil_class.h"
#include "files/boring/boring_file.h"
#include "files/codecs/beam_files.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/value_ranges.h"
#include "files/codecs/support_files.h"
#include "platform/core/interaction.h"
#include "platform/core/text_file.h"
#include "solver/core/matrix_handover.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "files/loads/slab_loads.h"
#include "solver/loadvector/register_steps.h"
#include "solver/loadvector/solver_files.h"
#include "program_common/units/bas_units.h"
#include "solver/matrices/matrix_io.h"
#include "solver/matrices/matrix_steps.h"
#include "solver/matrices/register_steps.h"

namespace fs = std::filesystem;

namespace {

// The slab file as given, also with groups of thickness or modulus 0 that its
// writer refuses (the solver's own refusal is tested, or the group is not
// used): written with 1, the records patched.
void writeSlabPropertiesAsGiven(const std::string& path, kalfiles::SlabPropertiesData sp) {
    std::vector<std::pair<int64_t, float>> patches;  // record, value
    for (size_t g = 0; g < sp.groups.size(); ++g) {
        auto& v = sp.groups[g];
        const int64_t r = 10 + 3 * static_cast<int64_t>(g);
        if (!kalfiles::ranges::kThickness.holds(v.thickness)) patches.push_back({r, v.thickness}), v.thickness = 1;
        if (!kalfiles::ranges::kSlabModulus.holds(v.elasticModulus))
            patches.push_back({r + 1, v.elasticModulus}), v.elasticModulus = 1;
    }
    kalfiles::writeSlabProperties(path, sp);
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    for (const auto& [record, value] : patches) {
        f.seekp(static_cast<std::streamoff>(record - 1) * 128);
        f.write(reinterpret_cast<const char*>(&value), sizeof value);
    }
}

std::vector<double> numbers(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<double> v{0.0};  // 1-based
    std::string l;
    while (std::getline(f, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (!l.empty()) v.push_back(std::stod(l));
    }
    return v;
}

// A net of axis-parallel rectangles on a regular grid; nodes row by row.
struct GridNet {
    int nx = 0, ny = 0;
    double h = 1;
    loadvector::SolverNet net;
    std::vector<double> elementArea{0.0}, nodalArea;

    int node(int i, int j) const { return j * (nx + 1) + i + 1; }

    // keep(i, j): whether the cell with lower left corner (i, j) is an element.
    template <typename Keep>
    static GridNet make(int nx, int ny, double h, double x0, double y0, Keep keep) {
        GridNet g;
        g.nx = nx;
        g.ny = ny;
        g.h = h;
        std::vector<int> number((nx + 1) * (ny + 1) + 1, 0);
        std::vector<std::array<int, 5>> cells;
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                if (keep(i, j)) cells.push_back({0, g.node(i, j), g.node(i + 1, j), g.node(i + 1, j + 1), g.node(i, j + 1)});
        // Compact numbering row by row over the nodes in use.
        for (const auto& c : cells)
            for (int k = 1; k <= 4; ++k) number[c[k]] = -1;
        g.net.XGriD = {0.0};
        g.net.YGriD = {0.0};
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i)
                if (number[g.node(i, j)] == -1) {
                    number[g.node(i, j)] = ++g.net.Nk;
                    g.net.XGriD.push_back(x0 + i * h);
                    g.net.YGriD.push_back(y0 + j * h);
                }
        g.net.I_ElementType = {0};
        g.net.I_Corner = {{}};
        g.net.ElementGroup = {0};
        g.nodalArea.assign(g.net.Nk + 1, 0.0);
        for (auto c : cells) {
            for (int k = 1; k <= 4; ++k) c[k] = number[c[k]];
            ++g.net.NE;
            g.net.I_ElementType.push_back(4);
            g.net.I_Corner.push_back(c);
            g.net.ElementGroup.push_back(1);
            g.elementArea.push_back(h * h);
            for (int k = 1; k <= 4; ++k) g.nodalArea[c[k]] += h * h / 4;
        }
        return g;
    }
    static GridNet rectangle(int nx, int ny, double h) {
        return make(nx, ny, h, 0, 0, [](int, int) { return true; });
    }
    int Nk() const { return net.Nk; }
    // The node at (x, y), or 0.
    int at(double x, double y) const {
        for (int k = 1; k <= net.Nk; ++k)
            if (std::fabs(net.XGriD[k] - x) < 1e-9 && std::fabs(net.YGriD[k] - y) < 1e-9) return k;
        return 0;
    }
};

class MatrixSteps : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("matrices_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        solverProject() = SolverProjectState{};
        slabOptions() = SlabOptions{};
        solverProject().DataDir = dir_.string() + "/";
        solverProject().Proda = "SLAB";
        solverProject().IsolatedSlab = true;
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        registerMatricesSteps(registry_);
    }
    void TearDown() override {
        matrices::setCompressionSettlement({});
        fs::remove_all(dir_);
    }

    std::string path(const char* ext) const { return (dir_ / (slab_ + std::string(ext))).string(); }
    std::string bytes(const std::string& file) const {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const char* ext) const { return fs::exists(path(ext)); }

    // The header and the files the load-vector step leaves for a net.
    void writeProject(const GridNet& g, int method, double E, double t, double nu, double elementLoad,
                      const std::vector<double>& loadVector = {}) {
        header_.MethodNo = method;
        kalfiles::writeMethodHeader(path(".PO1"), header_);
        solverProject().IsolatedSlab = true;
        slabOptions().MethodNo = method;
        loadvector::writeSolverNet(path(".PL9"), g.net);
        std::vector<int32_t> order(g.Nk() + 1);
        for (int k = 0; k <= g.Nk(); ++k) order[k] = k;
        BasBW_Optimization::WriteIntegerVector(slab_ + ".PL3", g.Nk(), order);
        loadvector::writeValues(path(".PL7"), g.elementArea, g.net.NE, false);
        loadvector::writeValues(path(".PL4"), g.nodalArea, g.Nk(), true);
        std::vector<double> lv = loadVector;
        lv.resize(3 * g.Nk() + 1, 0.0);
        std::vector<double> el(g.net.NE + 1, elementLoad);
        loadvector::writeLoadVectorFile(path(".PC5"), lv, g.Nk(), el, g.net.NE);
        kalfiles::SlabPropertiesData sp;
        sp.SlabUnitWeight = 25;
        sp.StrTypeOfFoundationDepth = "N";
        sp.groups = {{float(t), float(E), float(nu)}};
        sp.elementGroup.assign(g.net.NE, 1);
        writeSlabPropertiesAsGiven(path(".P21"), sp);
        kalfiles::writeBoringFile(path(".BAU"), boring_);
        writeRestraints({});
    }
    void writeRestraints(const std::vector<std::pair<int, double>>& entries) {
        loadvector::Restraints r;
        for (const auto& [eq, v] : entries) {
            ++r.NF;
            r.NS.push_back(eq);
            r.AufL.push_back(v);
        }
        loadvector::writeRestraintsFile(path(".P33"), r);
    }
    void writeMatrix(const char* ext, const Eigen::MatrixXd& m) {
        plat::TextFileWriter out(path(ext));
        out.writeLong(int32_t(m.rows())).endLine();
        for (int i = 0; i < m.rows(); ++i)
            for (int j = 0; j < m.cols(); ++j) out.writeSingle(float(m(i, j))).endLine();
        out.commit();
    }
    void writeNodeValues(const char* ext, const std::vector<double>& v) {
        loadvector::writeValues(path(ext), v, int(v.size()) - 1, false);
    }
    // The band file: Nw, N3, then per row the Nw coefficients and the right side.
    struct Band {
        int Nw = 0, N3 = 0;
        std::vector<double> values;  // row-major, Nw + 1 per row
        double k(int r, int c) const {
            const int rr = std::min(r, c), j = std::max(r, c) - rr + 1;
            return j > Nw ? 0.0 : values[size_t(rr - 1) * (Nw + 1) + (j - 1)];
        }
        double q(int r) const { return values[size_t(r - 1) * (Nw + 1) + Nw]; }
    };
    Band readBand(const char* ext) {
        plat::TextFileReader in(path(ext));
        Band b;
        b.Nw = in.inputLong();
        b.N3 = in.inputLong();
        b.values.resize(size_t(b.N3) * (b.Nw + 1));
        for (double& v : b.values) v = in.inputSingle();
        return b;
    }
    Eigen::MatrixXd readMatrix(const char* ext) {
        const std::vector<double> v = numbers(path(ext));
        const int n = int(v.at(1));
        Eigen::MatrixXd m(n, n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) m(i, j) = v.at(2 + i * n + j);
        return m;
    }

    int run(int item) {
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        solverProject().StepCaption = solver::menuStepCaption(item);
        StepContext ctx(item, solver::menuStepCaption(item));
        (*registry_.find(item))(ctx);
        unloaded_ = ctx.unloaded();
        return VORNAClass::Exitcontrol.value();
    }
    bool anyMessageContains(const std::string& text) const {
        for (const auto& m : ui_.messages())
            if (m.text.find(text) != std::string::npos) return true;
        return false;
    }

    fs::path dir_;
    std::string slab_ = "SLAB";  // the slab whose files path() names
    StepRegistry registry_;
    kalfiles::MethodHeaderData header_;
    kalfiles::BoringData boring_;
    bool unloaded_ = false;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Batch};
    plat::ScopedInteraction scope_{ui_};
};

// Square plate of side a on a 16 x 16 net, uniform load q.
// Kirchhoff plate (Timoshenko, Theory of plates and shells, tables 8 and 35):
// centre deflection w = 0.00406 q a^4 / D simply supported, 0.00126 q a^4 / D clamped,
// D = E t^3 / (12 (1 - nu^2)).
TEST_F(MatrixSteps, SquarePlateSlabFloorMatchesPlateTheory) {
    struct Case {
        const char* name;
        bool clamped;
        double coefficient;
    };
    for (const Case& c : {Case{"simply supported", false, 0.00406}, Case{"clamped", true, 0.00126}}) {
        SCOPED_TRACE(c.name);
        const int n = 16;
        const double a = 4, E = 3e7, t = 0.2, nu = 0.2, q = 10;
        const GridNet g = GridNet::rectangle(n, n, a / n);
        writeProject(g, 15, E, t, nu, q);
        std::vector<std::pair<int, double>> r;
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                if (i != 0 && i != n && j != 0 && j != n) continue;
                const int p = g.at(i * a / n, j * a / n);
                r.push_back({3 * p - 2, 0});
                // The slope along the edge vanishes with w; clamped, the normal slope too.
                if (c.clamped || i == 0 || i == n) r.push_back({3 * p, 0});
                if (c.clamped || j == 0 || j == n) r.push_back({3 * p - 1, 0});
            }
        writeRestraints(r);
        ASSERT_EQ(run(13), 4);
        ASSERT_EQ(run(15), 4);
        const std::vector<double> G = numbers(path(".PG1"));
        ASSERT_EQ(G.size(), size_t(3 * g.Nk() + 1));
        const double D = E * t * t * t / (12 * (1 - nu * nu));
        const double expected = c.coefficient * q * std::pow(a, 4) / D;
        EXPECT_NEAR(G[3 * g.at(a / 2, a / 2) - 2], expected, 0.02 * expected);
        // Methods 15 and 16 write settlements but no pressures or moduli.
        EXPECT_TRUE(exists(".PH1"));
        EXPECT_FALSE(exists(".PH2"));
        EXPECT_FALSE(exists(".PW1"));
    }
}

// Grid beam of span L fixed at both ends under the uniform line load q
// (beam tables): end shear qL/2, end moments qL^2/12, midspan deflection qL^4/(384 EI).
TEST_F(MatrixSteps, FixedGridBeamEndForcesMatchBeamTables) {
    const int n = 8;
    const double L = 4, h = L / n, q = 12, E = 2e7, I = 0.01, G = 8e6, J = 0.02;
    const GridNet g = GridNet::rectangle(n, 1, h);
    header_.flags[kalfiles::FlagSlabWithGirders] = 1;
    writeProject(g, 16, 0, 0, 0, 0);
    kalfiles::BeamElementFileData beams;
    for (int i = 0; i < n; ++i) beams.elements.push_back({g.at(i * h, 0), g.at((i + 1) * h, 0), float(q), 1});
    beams.groups.push_back({float(E), float(G), float(I), float(J), 0, 0.5f, 0.3f});
    kalfiles::writeBeamElements(path(".GL2"), beams);
    const int left = g.at(0, 0), right = g.at(L, 0);
    std::vector<std::pair<int, double>> r;
    for (int p : {left, right})
        for (int k = 2; k >= 0; --k) r.push_back({3 * p - k, 0});
    writeRestraints(r);

    ASSERT_EQ(run(12), 4);
    ASSERT_EQ(run(13), 4);
    // The unrestrained system, to form the reactions K u - F from the solution.
    const Band band = readBand(".PF1");
    ASSERT_EQ(run(15), 4);
    const std::vector<double> u = numbers(path(".PG1"));
    ASSERT_EQ(band.N3, 3 * g.Nk());
    auto reaction = [&](int eq) {
        double s = -band.q(eq);
        for (int c = 1; c <= band.N3; ++c) s += band.k(eq, c) * u[c];
        return s;
    };
    EXPECT_NEAR(reaction(3 * left - 2), -q * L / 2, 1e-3 * q * L);
    EXPECT_NEAR(reaction(3 * right - 2), -q * L / 2, 1e-3 * q * L);
    const double M = q * L * L / 12;
    const double mLeft = std::hypot(reaction(3 * left - 1), reaction(3 * left));
    const double mRight = std::hypot(reaction(3 * right - 1), reaction(3 * right));
    EXPECT_NEAR(mLeft, M, 1e-3 * M);
    EXPECT_NEAR(mRight, M, 1e-3 * M);
    const double w = q * std::pow(L, 4) / (384 * E * I);
    EXPECT_NEAR(u[3 * g.at(L / 2, 0) - 2], w, 1e-3 * w);
}

// A soil stiffness that is diagonal, ks times the nodal area, is a Winkler bed:
// the full slab-and-soil solution equals the band solution with the subgrade
// modulus ks.
TEST_F(MatrixSteps, DiagonalSoilStiffnessGivesTheWinklerSolution) {
    const GridNet g = GridNet::rectangle(4, 3, 0.5);
    const double ks = 8000;
    std::vector<double> loads(3 * g.Nk() + 1, 0.0);
    loads[3 * g.at(0.5, 0.5) - 2] = 300;
    loads[3 * g.at(1.5, 1.0) - 1] = 40;
    writeProject(g, 3, 3e7, 0.3, 0.2, 15, loads);
    writeNodeValues(".PW1", std::vector<double>(g.Nk() + 1, ks));
    ASSERT_EQ(run(13), 4);
    ASSERT_EQ(run(15), 4);
    const std::vector<double> winkler = numbers(path(".PG1"));
    const std::vector<double> winklerPressure = numbers(path(".PH2"));
    for (const char* ext : {".PG1", ".PH1", ".PH2", ".PW1", ".PF1"}) fs::remove(path(ext));

    writeProject(g, 2, 3e7, 0.3, 0.2, 15, loads);
    Eigen::MatrixXd D = Eigen::MatrixXd::Zero(g.Nk(), g.Nk());
    for (int k = 1; k <= g.Nk(); ++k) D(k - 1, k - 1) = 1 / (ks * g.nodalArea[k]);
    writeMatrix(".PD1", D);
    ASSERT_EQ(run(8), 4);
    const Eigen::MatrixXd K = readMatrix(".PE1");
    for (int k = 1; k <= g.Nk(); ++k) EXPECT_NEAR(K(k - 1, k - 1), ks * g.nodalArea[k], 1e-3);
    ASSERT_EQ(run(13), 4);
    ASSERT_EQ(run(14), 4);
    const std::vector<double> full = numbers(path(".PG1"));
    ASSERT_EQ(full.size(), winkler.size());
    for (size_t i = 1; i < full.size(); ++i) EXPECT_NEAR(full[i], winkler[i], 1e-5 * std::fabs(winkler[i]) + 1e-12);
    const std::vector<double> pressure = numbers(path(".PH2")), moduli = numbers(path(".PW1"));
    for (int k = 1; k <= g.Nk(); ++k) {
        EXPECT_NEAR(pressure[k], winklerPressure[k], 1e-4 * std::fabs(winklerPressure[k]) + 1e-6);
        EXPECT_NEAR(moduli[k], ks, 1e-3 * ks);
    }
}

// Rigid circular plate of radius a on an elastic half-space under its centre
// load P (Boussinesq): settlement w = P (1 - nu^2) / (2 a E).
TEST_F(MatrixSteps, StiffCircularPlateOnHalfSpaceSettlesAsRigidPunch) {
    const double R = 3, h = 0.5, Es = 1e4, nus = 0.3, P = 100;
    const int cells = int(2 * R / h);
    const GridNet g = GridNet::make(cells, cells, h, -R, -R, [&](int i, int j) {
        const double x = -R + (i + 0.5) * h, y = -R + (j + 0.5) * h;
        return x * x + y * y <= R * R;
    });
    const int centre = g.at(0, 0);
    ASSERT_NE(centre, 0);
    std::vector<double> loads(3 * g.Nk() + 1, 0.0);
    loads[3 * centre - 2] = P;
    writeProject(g, 2, 2.7e7, 1.0, 0.2, 0, loads);

    // Flexibility: Boussinesq point load between nodes, the centre of a uniformly
    // loaded square of the nodal area on the diagonal.
    vorna::soil::Soil_Class soil;
    const int n = g.Nk();
    Eigen::MatrixXd D(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            if (i == j) {
                const double s = std::sqrt(g.nodalArea[i]);
                double w = 0;
                for (int k = 0; k < 4; ++k) w += soil.Co_q_HS(s / 2, s / 2, s / 2, g.nodalArea[i], nus);
                D(i - 1, i - 1) = w / Es;
            } else {
                D(i - 1, j - 1) = soil.Co_P_HS(g.net.XGriD[i], g.net.XGriD[j], g.net.YGriD[i], g.net.YGriD[j], nus) / Es;
            }
        }
    // Centre of a uniformly loaded square of side s (corner formula, four times):
    // w = 2 ln(1 + sqrt 2) * 2 (1 - nu^2) / (pi E s) for the total load 1.
    const double s1 = std::sqrt(g.nodalArea[centre]);
    EXPECT_NEAR(D(centre - 1, centre - 1),
                4 * std::log(1 + std::sqrt(2.0)) * (1 - nus * nus) / (std::numbers::pi * Es * s1), 1e-3 / (Es * s1));
    writeMatrix(".PD1", D);
    ASSERT_EQ(run(8), 4);
    ASSERT_EQ(run(13), 4);
    ASSERT_EQ(run(14), 4);
    const std::vector<double> w = numbers(path(".PH1"));
    double area = 0;
    for (int k = 1; k <= n; ++k) area += g.nodalArea[k];
    const double a = std::sqrt(area / std::numbers::pi);
    const double expected = P * (1 - nus * nus) / (2 * a * Es);
    EXPECT_NEAR(w[centre], expected, 0.05 * expected);
    // Nearly rigid: the edge settles as the centre.
    EXPECT_NEAR(w[g.at(R - h, 0)], w[centre], 0.02 * w[centre]);
    // The contact forces carry the load.
    const std::vector<double> q = numbers(path(".PH2"));
    double total = 0;
    for (int k = 1; k <= n; ++k) total += q[k] * g.nodalArea[k];
    EXPECT_NEAR(total, P, 1e-2 * P);

    // The soil stiffness the solution shares with the writer of ".PE1" (at once
    // and beside the work) is the matrix of the file: the same results as the
    // solution alone, which reads the file.
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background);
        solverProject().CalculateAllRunning = background;
        ASSERT_EQ(run(8), 4);
        ASSERT_EQ(run(13), 4);
        ASSERT_EQ(run(14), 4);
        matrixhandover::awaitWrites();
        solverProject().CalculateAllRunning = false;
        const std::string shared = bytes(path(".PG1"));
        const std::string sharedPressure = bytes(path(".PH2"));
        matrixhandover::reset();
        fs::remove(path(".PG1"));
        ASSERT_EQ(run(14), 4);
        EXPECT_EQ(bytes(path(".PG1")), shared);
        EXPECT_EQ(bytes(path(".PH2")), sharedPressure);
    }
}

// An antisymmetric slab: the nodes on the axis have zero flexibility rows and
// columns; the rest is inverted whatever their numbers, the axis rows stay zero.
TEST_F(MatrixSteps, AntisymmetricSoilStiffnessIsTheInverseWithoutTheAxisNodes) {
    for (int symmetry : {5, 6}) {
        SCOPED_TRACE(symmetry);
        const GridNet g = GridNet::rectangle(2, 1, 1);  // 6 nodes
        header_.ISymtery = symmetry;
        writeProject(g, 2, 3e7, 0.3, 0.2, 0);
        const int n = g.Nk();
        Eigen::MatrixXd D(n, n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) D(i, j) = (i == j ? 4.0 : 1.0 / (1 + std::abs(i - j))) * (1 + 0.1 * i);
        for (int axis : {0, 3}) {  // axis nodes first and in the middle
            D.row(axis).setZero();
            D.col(axis).setZero();
        }
        writeMatrix(".PD1", D);
        ASSERT_EQ(run(8), 4);
        const Eigen::MatrixXd K = readMatrix(".PE1");
        std::vector<int> kept = {1, 2, 4, 5};
        Eigen::MatrixXd sub(4, 4);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) sub(i, j) = float(D(kept[i], kept[j]));
        Eigen::MatrixXd subK(4, 4);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) subK(i, j) = K(kept[i], kept[j]);
        EXPECT_TRUE((sub * subK).isApprox(Eigen::MatrixXd::Identity(4, 4), 1e-5));
        for (int axis : {0, 3}) {
            EXPECT_EQ(K.row(axis).cwiseAbs().sum(), 0.0);
            EXPECT_EQ(K.col(axis).cwiseAbs().sum(), 0.0);
        }
    }
}

// Piles: flexibility 1 on the pile diagonal before the inversion, stiffness 0 after.
TEST_F(MatrixSteps, PileNodesGetNoSoilStiffnessOnTheDiagonal) {
    const GridNet g = GridNet::rectangle(1, 1, 1);
    header_.flags[kalfiles::FlagPiledRaft] = 1;
    writeProject(g, 1, 3e7, 0.3, 0.2, 0);
    kalfiles::PileData piles;
    piles.piles = {{3, 1}};
    piles.groups.resize(1);
    piles.groups[0].PileStiffness = 5e4f;
    kalfiles::writePiles(path(".PIL"), piles);
    Eigen::MatrixXd D = Eigen::MatrixXd::Identity(4, 4) * 2;
    D(2, 2) = 0;  // the pile node
    writeMatrix(".PD1", D);
    ASSERT_EQ(run(8), 4);
    const Eigen::MatrixXd K = readMatrix(".PE1");
    EXPECT_EQ(K(2, 2), 0.0);
    EXPECT_NEAR(K(0, 0), 0.5, 1e-7);
}

// The soil stiffness is the inverse of the flexibility it was formed from: a
// ".PE1" changed after the soil stiffness step (one term, one term of a pair,
// the inverse of another flexibility) is refused before the solution uses it,
// naming both files, and nothing is written; the sound one, also of a piled
// raft and of an antisymmetric slab, is used.
TEST_F(MatrixSteps, ASoilStiffnessThatIsNotTheInverseOfItsFlexibilityIsRefused) {
    const GridNet g = GridNet::rectangle(4, 3, 0.5);  // 20 nodes, the centre 8
    const int n = g.Nk();
    // A half-space's flexibility between node areas, 1 / (pi E r) with r not below the area's radius.
    auto flexibility = [&](double E) {
        Eigen::MatrixXd D(n, n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const double r = std::max(std::hypot(g.net.XGriD[i + 1] - g.net.XGriD[j + 1], g.net.YGriD[i + 1] - g.net.YGriD[j + 1]), 0.2);
                D(i, j) = (1 - 0.09) / (std::numbers::pi * E * r);
            }
        return D;
    };
    struct Case {
        const char* name;
        std::function<void(Eigen::MatrixXd& K)> damage;
    };
    const int centre = g.at(1.0, 0.5) - 1;
    const Case cases[] = {
        {"sound", [](Eigen::MatrixXd&) {}},
        {"the centre term times 10", [&](Eigen::MatrixXd& K) { K(centre, centre) *= 10; }},
        {"K(1, 2) alone", [](Eigen::MatrixXd& K) { K(0, 1) *= 1.5; }},
        {"K(1, 2) alone, a little", [](Eigen::MatrixXd& K) { K(0, 1) *= 1 + 1e-6; }},
        {"the inverse of a stiffer soil", [&](Eigen::MatrixXd& K) { K = flexibility(2.2e4).inverse(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui_.clear();
        for (const char* ext : {".PG1", ".PH1", ".PH2", ".PW1"}) fs::remove(path(ext));
        writeProject(g, 2, 3e7, 0.3, 0.2, 20);
        writeMatrix(".PD1", flexibility(2e4));
        ASSERT_EQ(run(8), 4);
        Eigen::MatrixXd K = readMatrix(".PE1");
        c.damage(K);
        matrices::writeSquare("SLAB.PE1", K);
        ASSERT_EQ(run(13), 4);
        const bool sound = std::string(c.name) == "sound";
        EXPECT_EQ(run(14), sound ? 4 : 3);
        EXPECT_EQ(exists(".PG1"), sound);
        EXPECT_EQ(exists(".PH2"), sound);
        EXPECT_EQ(anyMessageContains("مصفوفة جساءة التربة '" + path(".PE1") + "' ليست معكوس مصفوفة المرونة '" +
                                     path(".PD1") + "'"),
                  !sound);
    }

    // A piled raft: 1 on the pile's diagonal before the inversion, 0 after;
    // a term at the pile but off its diagonal counts.
    for (bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "piled, damaged" : "piled");
        ui_.clear();
        header_.flags[kalfiles::FlagPiledRaft] = 1;
        writeProject(g, 2, 3e7, 0.3, 0.2, 20);
        kalfiles::PileData piles;
        piles.piles = {{centre + 1, 1}};
        piles.groups.resize(1);
        piles.groups[0].PileStiffness = 5e4f;
        kalfiles::writePiles(path(".PIL"), piles);
        // The pile's spring, which carries its node in the slab-and-soil solution.
        std::ofstream(path(".FKP")) << "50000\r\n";
        writeMatrix(".PD1", flexibility(2e4));
        ASSERT_EQ(run(8), 4);
        Eigen::MatrixXd K = readMatrix(".PE1");
        ASSERT_EQ(K(centre, centre), 0.0);
        if (damaged) K(centre, 0) *= 3;
        matrices::writeSquare("SLAB.PE1", K);
        ASSERT_EQ(run(13), 4);
        EXPECT_EQ(run(14), damaged ? 3 : 4) << (ui_.messages().empty() ? "" : ui_.messages().back().text);
        header_.flags[kalfiles::FlagPiledRaft] = 2;
    }

    // An antisymmetric slab: the axis nodes' rows out of the inversion.
    ui_.clear();
    header_.ISymtery = 5;
    writeProject(g, 2, 3e7, 0.3, 0.2, 20);
    Eigen::MatrixXd D = flexibility(2e4);
    for (int k = 1; k <= n; ++k)
        if (g.net.YGriD[k] == 0) {
            D.row(k - 1).setZero();
            D.col(k - 1).setZero();
        }
    writeMatrix(".PD1", D);
    ASSERT_EQ(run(8), 4);
    ASSERT_EQ(run(13), 4);
    EXPECT_EQ(run(14), 4) << (ui_.messages().empty() ? "" : ui_.messages().back().text);
    EXPECT_FALSE(anyMessageContains("ليست معكوس"));
}

TEST_F(MatrixSteps, SingularSystemsEndTheStepWithAClearErrorAndWriteNothing) {
    const GridNet g = GridNet::rectangle(2, 2, 0.5);
    // A floating slab floor without supports: a mechanism.
    writeProject(g, 15, 3e7, 0.2, 0.2, 10);
    ASSERT_EQ(run(13), 4);
    EXPECT_EQ(run(15), 3);
    EXPECT_TRUE(unloaded_);
    EXPECT_FALSE(exists(".PG1"));
    EXPECT_FALSE(exists(".PH1"));
    EXPECT_TRUE(anyMessageContains("منفرد")) << "no error reported";

    // A flexibility matrix with two equal rows.
    ui_.clear();
    writeProject(g, 2, 3e7, 0.2, 0.2, 10);
    Eigen::MatrixXd D = Eigen::MatrixXd::Identity(g.Nk(), g.Nk());
    D.row(1) = D.row(0);
    writeMatrix(".PD1", D);
    EXPECT_EQ(run(8), 3);
    EXPECT_FALSE(exists(".PE1"));
    EXPECT_TRUE(anyMessageContains("منفرد"));

    // A free slab on a soil without stiffness: no inverse of any flexibility,
    // so the soil matrix is refused before the system could be singular.
    ui_.clear();
    writeMatrix(".PE1", Eigen::MatrixXd::Zero(g.Nk(), g.Nk()));
    ASSERT_EQ(run(13), 4);
    EXPECT_EQ(run(14), 3);
    EXPECT_FALSE(exists(".PG1"));
    EXPECT_TRUE(anyMessageContains("مصفوفة جساءة التربة '" + path(".PE1") + "' ليست معكوس مصفوفة المرونة '" +
                                   path(".PD1") + "'"));
    EXPECT_FALSE(anyMessageContains("منفرد")) << "the refusal of the soil matrix is what the user is told";
}

TEST_F(MatrixSteps, MissingInputsEndTheStepWithoutResults) {
    const GridNet g = GridNet::rectangle(2, 2, 0.5);
    writeProject(g, 3, 3e7, 0.2, 0.2, 10);
    EXPECT_EQ(run(13), 3);  // no ".PW1"
    EXPECT_FALSE(exists(".PF1"));
    EXPECT_EQ(run(15), 3);  // no ".PF1"
    EXPECT_FALSE(exists(".PG1"));
    writeProject(g, 2, 3e7, 0.2, 0.2, 10);
    EXPECT_EQ(run(8), 3);  // no ".PD1"
    EXPECT_EQ(run(14), 3);
    EXPECT_FALSE(exists(".PE1"));
    EXPECT_FALSE(exists(".PG1"));
    EXPECT_EQ(run(12), 3);  // no girders
    EXPECT_FALSE(exists(".GF1"));
}

// Prescribed displacements: the solution takes the value, and a repeated entry
// keeps its last value in every equation.
TEST_F(MatrixSteps, PrescribedValuesAreMetExactlyAndTheLastRepeatStands) {
    const GridNet g = GridNet::rectangle(2, 1, 1);
    for (int item : {15, 14}) {
        SCOPED_TRACE(item);
        const int method = item == 15 ? 3 : 2;
        writeProject(g, method, 3e7, 0.2, 0.2, 5);
        writeNodeValues(".PW1", std::vector<double>(g.Nk() + 1, 5000));
        Eigen::MatrixXd D = Eigen::MatrixXd::Zero(g.Nk(), g.Nk());
        for (int k = 1; k <= g.Nk(); ++k) D(k - 1, k - 1) = 1 / (5000 * g.nodalArea[k]);
        writeMatrix(".PD1", D);
        if (item == 14) {
            ASSERT_EQ(run(8), 4);
        }
        ASSERT_EQ(run(13), 4);
        writeRestraints({{1, 0.01}});
        ASSERT_EQ(run(item), 4);
        const std::vector<double> once = numbers(path(".PG1"));
        EXPECT_FLOAT_EQ(once[1], 0.01f);
        // Repeated, and an equation beyond the system: the same solution.
        writeRestraints({{1, 0.5}, {1, 0.01}, {3 * g.Nk() + 7, 3}});
        ASSERT_EQ(run(item), 4);
        EXPECT_EQ(numbers(path(".PG1")), once);
    }
}

// A free slab bent by a temperature difference: the relative loads are the
// soil forces of the bowl w = alpha dT r^2 / (2 t); solved on the soil, the
// contact forces of the temperature change alone balance.
TEST_F(MatrixSteps, TemperatureChangeOnAFreeSlabBalances) {
    const GridNet g = GridNet::rectangle(4, 4, 0.5);
    const double t = 0.4, dT = 10, alpha = 1e-5;
    header_.flags[kalfiles::FlagTemperatureChange] = 1;
    writeProject(g, 2, 3e7, t, 0.2, 0);
    loadvector::LoadTotals totals;
    totals.X0 = 1;
    totals.Y0 = 1;
    loadvector::writeSlabValuesFile(path(".PC8"), totals);
    loadvector::writeValues(path(".PT1"), {0, dT, alpha}, 2, false);
    vorna::soil::Soil_Class soil;
    const int n = g.Nk();
    Eigen::MatrixXd D(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            D(i - 1, j - 1) = i == j ? 1.2 / (1e4 * std::sqrt(g.nodalArea[i]))
                                     : soil.Co_P_HS(g.net.XGriD[i], g.net.XGriD[j], g.net.YGriD[i], g.net.YGriD[j], 0.3) / 1e4;
    writeMatrix(".PD1", D);
    ASSERT_EQ(run(8), 4);
    ASSERT_EQ(run(10), 4);
    const std::vector<double> bowl = numbers(path(".PT3")), L = numbers(path(".PT2"));
    EXPECT_EQ(bowl[g.at(1, 1)], 0.0);
    EXPECT_NEAR(bowl[g.at(0, 0)], alpha * dT * 2 / (2 * t), 1e-9);
    EXPECT_FALSE(exists(".PV2"));
    const Eigen::MatrixXd K = readMatrix(".PE1");
    double sumL = 0;
    for (int i = 1; i <= n; ++i) {
        double f = 0;
        for (int j = 1; j <= n; ++j) f += K(i - 1, j - 1) * bowl[j];
        EXPECT_NEAR(L[i], f, 1e-4 * std::fabs(f) + 1e-9);
        sumL += std::fabs(L[i]);
    }
    ASSERT_EQ(run(13), 4);
    EXPECT_TRUE(exists(".PF2"));
    ASSERT_EQ(run(14), 4);
    const std::vector<double> q = numbers(path(".PH2"));
    double net = 0;
    for (int k = 1; k <= n; ++k) net += q[k] * g.nodalArea[k];
    EXPECT_NEAR(net, 0.0, 2e-3 * sumL);
}

// The bowl of the temperature step, w = alpha dT r^2 / (2 t), takes t as the
// plain mean of the group thicknesses, whatever share of the slab each group
// covers; a group without thickness ends the step naming the groups file and
// the group, and writes no loads.
TEST_F(MatrixSteps, TemperatureBowlUsesTheMeanGroupThicknessAndRefusesNone) {
    const GridNet g = GridNet::rectangle(2, 2, 0.5);
    const double dT = 10, alpha = 1e-5;
    struct Case {
        std::vector<float> thickness;
        int elementsOfFirstGroup;
        double mean;  // 0: refused
    };
    const Case cases[] = {{{0.5f, 1.0f}, 1, 0.75}, {{0.5f, 1.0f}, 3, 0.75}, {{0.4f}, 4, 0.4}, {{0.5f, 0.0f}, 2, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.thickness.size() << " groups, first on " << k.elementsOfFirstGroup);
        header_.flags[kalfiles::FlagTemperatureChange] = 1;
        writeProject(g, 3, 3e7, 0.3, 0.2, 0);
        kalfiles::SlabPropertiesData sp;
        sp.SlabUnitWeight = 25;
        sp.StrTypeOfFoundationDepth = "N";
        for (float t : k.thickness) sp.groups.push_back({t, 3e7f, 0.2f});
        sp.elementGroup.assign(g.net.NE, 1);
        for (int e = k.elementsOfFirstGroup; e < g.net.NE; ++e) sp.elementGroup[e] = int(k.thickness.size());
        writeSlabPropertiesAsGiven(path(".P21"), sp);
        writeNodeValues(".PW1", std::vector<double>(g.Nk() + 1, 5000));
        loadvector::LoadTotals totals;  // centroid at the origin, a corner of the net
        loadvector::writeSlabValuesFile(path(".PC8"), totals);
        loadvector::writeValues(path(".PT1"), {0, dT, alpha}, 2, false);
        fs::remove(path(".PT2"));
        fs::remove(path(".PT3"));
        ui_.clear();
        if (k.mean == 0) {
            EXPECT_EQ(run(10), 3);
            EXPECT_FALSE(exists(".PT2"));
            EXPECT_FALSE(exists(".PT3"));
            EXPECT_TRUE(anyMessageContains(path(".P21")));
            EXPECT_TRUE(anyMessageContains("مجموعة العناصر 2"));
            continue;
        }
        ASSERT_EQ(run(10), 4);
        const std::vector<double> bowl = numbers(path(".PT3"));
        const double r2 = 1.0 * 1.0 + 1.0 * 1.0;  // far corner (1, 1)
        EXPECT_NEAR(bowl[g.at(1, 1)], alpha * dT * r2 / (2 * k.mean), 1e-6 * alpha * dT * r2 / k.mean);
        EXPECT_EQ(bowl[g.at(0, 0)], 0.0);
    }
}

// A refused modulus of subgrade reaction or soil settlement is shown in the
// user's units, with their unit text: m and kN, cm and kN, ft and kip.
TEST_F(MatrixSteps, RefusedModulusAndSettlementAreShownInTheUsersUnits) {
    const GridNet g = GridNet::rectangle(2, 1, 1);
    struct Family {
        const char *length, *force;
        double lengthFactor, forceFactor;
    };
    const Family families[] = {{"[م]", "[كن]", 1, 1}, {"[سم]", "[كن]", 100, 1}, {"[قدم]", "[ك رطل]", 1 / 0.3048, 1 / 4.4482216152605}};
    const UnitSettings saved = unitSettings();
    for (const Family& f : families) {
        SCOPED_TRACE(f.length);
        unitSettings().Unit_Length1Symb = f.length;
        unitSettings().Unit_Length1Factor = f.lengthFactor;
        unitSettings().Unit_Force1Symb = f.force;
        unitSettings().Unit_Force1Factor = f.forceFactor;
        const std::string L = std::string(f.length).substr(1, std::strlen(f.length) - 2),
                          F = std::string(f.force).substr(1, std::strlen(f.force) - 2);
        auto shown = [&](const std::string& lead, const std::string& unit) {
            for (const auto& m : ui_.messages())
                if (const size_t at = m.text.find(lead); at != std::string::npos) {
                    const size_t from = at + lead.size(), end = m.text.find(' ', from);
                    EXPECT_EQ(m.text.substr(end + 1, unit.size()), unit) << m.text;
                    return std::stod(m.text.substr(from, end - from));
                }
            ADD_FAILURE() << "no message with " << lead;
            return 0.0;
        };
        // ks = -5000 kN/m3 at the second node.
        writeProject(g, 3, 3e7, 0.2, 0.2, 5);
        std::vector<double> ks(g.Nk() + 1, 5000);
        ks[2] = -5000;
        writeNodeValues(".PW1", ks);
        ui_.clear();
        EXPECT_EQ(run(13), 3);
        const double perVolume = f.forceFactor / std::pow(f.lengthFactor, 3);
        EXPECT_NEAR(shown("معامل رد فعل التربة للعقدة 2 يساوي ", "[" + F + "/" + L + "3]"), -5000 * perVolume,
                    1e-5 * 5000 * perVolume);
        // A node's own settlement of -1e-4 m/kN.
        writeProject(g, 2, 3e7, 0.2, 0.2, 5);
        Eigen::MatrixXd D = Eigen::MatrixXd::Identity(g.Nk(), g.Nk()) * 1e-4;
        D(1, 1) = -1e-4;
        writeMatrix(".PD1", D);
        ui_.clear();
        EXPECT_EQ(run(8), 3);
        const double perForce = f.lengthFactor / f.forceFactor;
        EXPECT_NEAR(shown("تحت حملها يساوي ", "[" + L + "/" + F + "]"), -1e-4 * perForce, 1e-9 * perForce);
    }
    unitSettings() = saved;
}

// Additional settlement under the Winkler bed: L = ks w A at every node.
TEST_F(MatrixSteps, AdditionalSettlementLoadsOnSubgradeModuli) {
    const GridNet g = GridNet::rectangle(2, 1, 1);
    header_.flags[kalfiles::FlagAdditionalSetllement] = 1;
    writeProject(g, 3, 3e7, 0.3, 0.2, 0);
    std::vector<double> ks(g.Nk() + 1), s(g.Nk() + 1);
    for (int k = 1; k <= g.Nk(); ++k) {
        ks[k] = 1000.0 * k;
        s[k] = 0.001 * k;
    }
    writeNodeValues(".PW1", ks);
    writeNodeValues(".PV1", s);
    ASSERT_EQ(run(11), 4);
    const std::vector<double> L = numbers(path(".PV2"));
    for (int k = 1; k <= g.Nk(); ++k) EXPECT_NEAR(L[k], ks[k] * s[k] * g.nodalArea[k], 1e-6);
    EXPECT_FALSE(exists(".PT2"));
}

// One girder between solver nodes 5 and 7: band width 3 (2 + 1) = 9 and
// 1 + N3 (9 + 1) lines; a girder without its own load adds no load.
TEST_F(MatrixSteps, GirderMatrixBandWidthAndLayout) {
    const GridNet g = GridNet::rectangle(2, 2, 1);  // nodes 5 and 7 share no element side
    header_.flags[kalfiles::FlagSlabWithGirders] = 1;
    writeProject(g, 16, 0, 0, 0, 0);
    kalfiles::BeamElementFileData beams;
    beams.elements.push_back({5, 7, 0.0f, 1});
    beams.groups.push_back({2e7f, 8e6f, 0.01f, 0.02f, 0, 0.5f, 0.3f});
    kalfiles::writeBeamElements(path(".GL2"), beams);
    ASSERT_EQ(run(12), 4);
    const Band b = readBand(".GF1");
    EXPECT_EQ(b.Nw, 9);
    EXPECT_EQ(b.N3, 27);
    std::ifstream f(path(".GF1"));
    int lines = 0;
    for (std::string l; std::getline(f, l);) ++lines;
    EXPECT_EQ(lines, 1 + 27 * 10);
    for (int i = 1; i <= 27; ++i) EXPECT_EQ(b.q(i), 0.0);
    EXPECT_GT(b.k(13, 13), 0.0);
    EXPECT_NE(b.k(13, 19), 0.0);  // w of node 5 with w of node 7
}

// Conventional method: element loads less the mean linear contact pressure of
// their corners; a node that does not settle gets the modulus q / 1E-20.
TEST_F(MatrixSteps, ConventionalMethodModuliFromTheLinearPressure) {
    const GridNet g = GridNet::rectangle(2, 1, 1);
    writeProject(g, 4, 3e7, 0.3, 0.2, 60);
    loadvector::writeContactPressureFile(path(".PC6"), std::vector<double>(g.Nk() + 1, 50.0), g.net, 1, 0.5);
    writeRestraints({{1, 0}, {2, 0}, {3, 0}});  // a cantilever from node 1
    ASSERT_EQ(run(13), 4);
    const Band b = readBand(".PF1");
    double vertical = 0;
    for (int k = 1; k <= g.Nk(); ++k) vertical += b.q(3 * k - 2);
    EXPECT_NEAR(vertical, (60 - 50) * 2.0, 1e-4);  // (p - mean pressure) * area
    ASSERT_EQ(run(15), 4);
    const std::vector<double> ks = numbers(path(".PW1")), w = numbers(path(".PH1"));
    EXPECT_EQ(w[1], 0.0);
    EXPECT_FLOAT_EQ(float(ks[1]), 5e21f);
    for (int k = 2; k <= g.Nk(); ++k) EXPECT_NEAR(ks[k], 50 / w[k], 1e-3 * std::fabs(50 / w[k]));
    EXPECT_FALSE(exists(".PH2"));
}

// A free slab under the conventional method is held at three nodes; loads that
// the pressure does not balance (10 kN/m2 over 2 m2 here) are carried there:
// that is no solution, and the step fails, telling their value and their share
// of the 100 kN of contact force. Springs at three corners hold the slab
// themselves: nothing is reported.
TEST_F(MatrixSteps, ConventionalMethodHoldsAFreeSlabAndReportsUnbalancedLoads) {
    const GridNet g = GridNet::rectangle(2, 1, 1);
    for (bool springs : {false, true}) {
        SCOPED_TRACE(springs);
        ui_.clear();
        header_.flags[kalfiles::FlagSystemWithSprings] = springs ? 1 : 2;
        writeProject(g, 4, 3e7, 0.3, 0.2, 60);
        slabOptions().BlnSystemWithSprings = springs;
        if (springs) {
            kalfiles::SpringFileData sp;
            for (int n : {1, 3, 6}) sp.springs.push_back({n, 1, 1e5f, 0, 0, 0});
            sp.columnTypes = {{0.3f, 0.3f}};
            kalfiles::writeSprings(path(".P35"), kalfiles::SupportVariant::Slab, sp);
        }
        loadvector::writeContactPressureFile(path(".PC6"), std::vector<double>(g.Nk() + 1, 50.0), g.net, 1, 0.5);
        ASSERT_EQ(run(13), 4);
        ASSERT_EQ(run(15), springs ? 4 : 3);
        int reports = 0;
        for (const auto& m : ui_.messages())
            if (m.text.find("غير متوازنة") != std::string::npos) {
                ++reports;
                EXPECT_NE(m.text.find(" 20 "), std::string::npos) << m.text;
                EXPECT_NE(m.text.find("(20 %"), std::string::npos) << m.text;
            }
        EXPECT_EQ(reports, springs ? 0 : 1);
        if (!springs) {
            EXPECT_FALSE(exists(".PH1")) << "no deflections of a slab that is not in balance";
            continue;
        }
        const std::vector<double> w = numbers(path(".PH1"));
        // Statically determinate: the springs at (0, 0), (2, 0), (2, 1) take
        // 10, 0 and 10 kN of the 20 kN at (1, 0.5), w = F / 1e5.
        EXPECT_NEAR(w[1], 1e-4, 1e-8);
        EXPECT_NEAR(w[3], 0, 1e-8);
        EXPECT_NEAR(w[6], 1e-4, 1e-8);
    }
}

// A pile under a subgrade method replaces the node's modulus by its stiffness
// over the nodal area; ".PW1" keeps the new modulus and the pile node carries
// no contact pressure.
TEST_F(MatrixSteps, PileSpringsReplaceTheSubgradeModulus) {
    const GridNet g = GridNet::rectangle(2, 1, 1);
    header_.flags[kalfiles::FlagPiledRaft] = 1;
    writeProject(g, 3, 3e7, 0.3, 0.2, 20);
    writeNodeValues(".PW1", std::vector<double>(g.Nk() + 1, 3000));
    kalfiles::PileData piles;
    piles.piles = {{2, 1}};
    piles.groups.resize(1);
    piles.groups[0].PileStiffness = 5e4f;
    kalfiles::writePiles(path(".PIL"), piles);
    ASSERT_EQ(run(13), 4);
    const std::vector<double> ks = numbers(path(".PW1"));
    EXPECT_NEAR(ks[2], 5e4 / g.nodalArea[2], 1e-2);
    EXPECT_EQ(ks[1], 3000);
    ASSERT_EQ(run(15), 4);
    const std::vector<double> q = numbers(path(".PH2")), w = numbers(path(".PH1"));
    EXPECT_EQ(q[2], 0.0);
    EXPECT_NEAR(q[1], 3000 * w[1], 1e-6);
}

// A stop request ends the step without writing; results of an earlier run stay.
TEST_F(MatrixSteps, AStopKeepsTheFilesOfTheEarlierRun) {
    const GridNet g = GridNet::rectangle(2, 2, 0.5);
    writeProject(g, 3, 3e7, 0.3, 0.2, 20);
    writeNodeValues(".PW1", std::vector<double>(g.Nk() + 1, 3000));
    ASSERT_EQ(run(13), 4);
    ASSERT_EQ(run(15), 4);
    const std::vector<double> before = numbers(path(".PG1"));
    writeProject(g, 3, 3e7, 0.3, 0.2, 40);
    for (int item : {13, 15}) {
        SCOPED_TRACE(item);
        ui_.cancelWaitAfter(0);
        EXPECT_EQ(run(item), 3);
        ui_.cancelWaitAfter(-1);
    }
    EXPECT_EQ(numbers(path(".PG1")), before);
}

// A system of slabs: every slab gets its own soil stiffness, a flexible
// foundation (method 13) is passed over.
TEST_F(MatrixSteps, SoilStiffnessOfEverySlabOfASystem) {
    const GridNet g = GridNet::rectangle(1, 1, 1);
    solverProject().Proda = "SYS";
    kalfiles::SlabListData list;
    list.systemMethod = 10;
    list.slabs = {"A", "B", "C"};
    kalfiles::writeSlabList((dir_ / "SYS.PO2").string(), list);
    const int methods[] = {5, 13, 5};
    for (int i = 0; i < 3; ++i) {
        slab_ = list.slabs[i];
        writeProject(g, methods[i], 3e7, 0.3, 0.2, 0);
        writeMatrix(".PD1", Eigen::MatrixXd::Identity(4, 4) * (i + 1));
    }
    solverProject().IsolatedSlab = false;
    ASSERT_EQ(run(8), 4);
    slab_ = "A";
    EXPECT_NEAR(readMatrix(".PE1")(0, 0), 1.0, 1e-7);
    slab_ = "B";
    EXPECT_FALSE(exists(".PE1"));
    slab_ = "C";
    EXPECT_NEAR(readMatrix(".PE1")(3, 3), 1.0 / 3, 1e-7);
}

// From the data editor's files through the load-vector step: a weightless
// raft on a uniform Winkler bed under a uniform load p. Vertical equilibrium:
// the area-weighted mean settlement is p / ks and the contact forces carry p
// times the area; the plate bends only slightly (the consistent edge moments
// of the load against springs on the deflections alone).
TEST_F(MatrixSteps, RaftFromTheLoadVectorStepSinksUniformly) {
    // 4 x 4 cells solve on one thread; 40 x 40 (band 126 of 5043 equations) on
    // several. The wide plate bends near its edges over about (D / ks)^(1/4) =
    // 2.8 m: its edge nodes stay up to 1.8 % (measured) below p / ks.
    struct Case {
        int n;
        double share;
    };
    for (const auto [n, share] : {Case{4, 0.01}, Case{40, 0.02}}) {
        SCOPED_TRACE(n);
        kalfiles::FeNetData fe;
        for (int j = 0; j <= n; ++j)  // numbered column by column: the step renumbers
            for (int i = 0; i <= n; ++i) fe.nodes.push_back({float(j), float(i)});
        auto node = [&, n = n](int x, int y) { return x * (n + 1) + y + 1; };
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                FElementType e;
                e.Type = ElementType::QuadrilateralElement;
                e.Node[1] = node(i, j);
                e.Node[2] = node(i + 1, j);
                e.Node[3] = node(i + 1, j + 1);
                e.Node[4] = node(i, j + 1);
                fe.elements.push_back(e);
            }
        kalfiles::writeFeNet(path(".PL6"), fe);
        header_.MethodNo = 3;
        kalfiles::writeMethodHeader(path(".PO1"), header_);
        kalfiles::SlabPropertiesData sp;
        sp.SlabUnitWeight = 0;
        sp.StrTypeOfFoundationDepth = "N";
        sp.groups = {{0.5f, 3e7f, 0.2f}};
        sp.elementGroup.assign(n * n, 1);
        writeSlabPropertiesAsGiven(path(".P21"), sp);
        boring_.GroundwaterDepth = 50;
        kalfiles::writeBoringFile(path(".BAU"), boring_);
        kalfiles::SlabLoads loads;
        const double p = 20, ks = 5000;
        loads.DistLoads = {{float(p), 0, 0, float(n), float(n)}};
        kalfiles::writeSlabLoads(path(".PC1"), loads);
        registerLoadvectorSteps(registry_);
        ASSERT_EQ(run(0), 4);
        writeNodeValues(".PW1", std::vector<double>((n + 1) * (n + 1) + 1, ks));
        ASSERT_EQ(run(13), 4);
        const Band band = readBand(".PF1");
        EXPECT_EQ(vorna::bandSolveSplits(band.N3, band.Nw), n == 40);
        ASSERT_EQ(run(15), 4);
        const std::vector<double> w = numbers(path(".PH1")), q = numbers(path(".PH2"));
        const std::vector<double> order = numbers(path(".PL3")), areas = numbers(path(".PL4"));  // areas after the count
        ASSERT_EQ(w.size(), size_t((n + 1) * (n + 1) + 1));
        double meanW = 0, force = 0;
        for (size_t k = 1; k < w.size(); ++k) {
            const double area = areas.at(1 + size_t(order.at(k)));
            meanW += w[k] * area / (n * n);
            force += q[k] * area;
            EXPECT_NEAR(w[k], p / ks, share * p / ks) << k;
        }
        // The band file holds Singles: the plate's rigid-body property survives to about 1e-3 of the bed.
        EXPECT_NEAR(meanW, p / ks, 2e-3 * p / ks);
        EXPECT_NEAR(force, p * n * n, 2e-3 * p * n * n);
    }
}

class CompressionIndexSoil : public MatrixSteps {
protected:
    // A Winkler-like soil given as a diagonal flexibility, with compression-index layers.
    void SetUp() override {
        MatrixSteps::SetUp();
        boring_.SoilDefinition = 6;
        g_ = GridNet::rectangle(2, 2, 0.5);
        std::vector<double> loads(3 * g_.Nk() + 1, 0.0);
        loads[3 * g_.at(0.5, 0.5) - 2] = 100;
        writeProject(g_, 2, 3e7, 0.3, 0.2, 10, loads);
        D_ = Eigen::MatrixXd::Zero(g_.Nk(), g_.Nk());
        for (int k = 1; k <= g_.Nk(); ++k) D_(k - 1, k - 1) = 1 / (4000 * g_.nodalArea[k]);
        writeMatrix(".PD1", D_);
        ASSERT_EQ(run(8), 4);
        ASSERT_EQ(run(13), 4);
    }
    std::vector<double> linear(const std::vector<double>& q) const {
        std::vector<double> s(q.size(), 0.0);
        for (int k = 1; k <= g_.Nk(); ++k) s[k] = D_(k - 1, k - 1) * float(q[k]) * g_.nodalArea[k];
        return s;
    }
    GridNet g_;
    Eigen::MatrixXd D_;
};

TEST_F(CompressionIndexSoil, WithoutASoilKernelTheStepFails) {
    EXPECT_EQ(run(14), 3);
    EXPECT_FALSE(exists(".PG1"));
    EXPECT_TRUE(anyMessageContains("معامل الانضغاط"));
}

TEST_F(CompressionIndexSoil, AFailedSoilComputationFailsTheStep) {
    matrices::setCompressionSettlement([](const std::string&, const std::vector<double>&, std::vector<double>&) {
        return false;
    });
    EXPECT_EQ(run(14), 3);
    EXPECT_FALSE(exists(".PG1"));
    EXPECT_TRUE(anyMessageContains("دورة التصحيح 1"));
}

// A soil 20 % softer than the linear one: the corrections reach the settlement
// of the softer Winkler bed (ks 4000 / 1.2), where the load is carried in total.
TEST_F(CompressionIndexSoil, CorrectionsConvergeToTheNonlinearSoil) {
    int calls = 0;
    matrices::setCompressionSettlement([&](const std::string& slab, const std::vector<double>& q, std::vector<double>& s) {
        EXPECT_EQ(slab, "SLAB");
        ++calls;
        s = linear(q);
        for (double& v : s) v *= 1.2;
        return true;
    });
    ASSERT_EQ(run(14), 4);
    EXPECT_GT(calls, 2);
    EXPECT_FALSE(anyMessageContains("1000"));
    const std::vector<double> q = numbers(path(".PH2")), w = numbers(path(".PH1"));
    double total = 0;
    for (int k = 1; k <= g_.Nk(); ++k) {
        total += q[k] * g_.nodalArea[k];
        EXPECT_NEAR(1.2 * q[k] / 4000, w[k], 2e-5) << k;
    }
    EXPECT_NEAR(total, 100 + 10 * 1.0, 0.5);
}

TEST_F(CompressionIndexSoil, NoConvergenceWithinTheCycleLimitIsAWarningWithTheAccuracy) {
    int calls = 0;
    matrices::setCompressionSettlement([&](const std::string&, const std::vector<double>& q, std::vector<double>& s) {
        s = linear(q);
        const double sign = (++calls % 2) ? 1 : -1;
        for (double& v : s) v += sign * 0.01;
        return true;
    });
    ASSERT_EQ(run(14), 4);
    EXPECT_EQ(calls, matrices::kCorrectionCycles + 1);
    ASSERT_FALSE(ui_.messages().empty());
    EXPECT_NE(ui_.messages().back().text.find("1000"), std::string::npos);
    EXPECT_TRUE(exists(".PG1"));
}

}  // namespace
