// Calculate-all of plane frames and wall plates from the data editor's files:
// the examples, a net with free nodes, a mechanism and a missing file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "analysis/services/vorna_class.h"
#include "files/codecs/beam_files.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/support_files.h"
#include "files/loads/frame_loads.h"
#include "platform/core/interaction.h"
#include "solver/core/batch_run.h"
#include "solver/core/solver_state.h"
#include "solver/core/matrix_handover.h"
#include "solver/core/step_dispatcher.h"
#include "solver/core/step_registry.h"
#include "solver/frames/register_steps.h"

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

double sum(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return s;
}

const char* const kFrameResults[] = {".P33", ".PG1", ".PH1", ".U_x", ".THZ", ".H10", ".H11", ".H12", ".GH1"};
const char* const kWallResults[] = {".P33", ".PG1", ".PH1", ".U_x", ".H10", ".H11",
                                    ".S_X", ".S_Y", ".TXY", ".Vax", ".Vay", ".Vxy"};

class PlaneChain : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("frames_chain_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        solverProject() = SolverProjectState{};
        slabOptions() = SlabOptions{};
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        registerFramesSteps(registry_);
    }
    // Steps run by hand are not awaited as a command is: their files written
    // beside the work are finished before the folder goes.
    void TearDown() override {
        matrixhandover::reset();
        fs::remove_all(dir_);
    }

    int calculateAll(const fs::path& po1) {
        std::ostringstream err;
        const int rc = solver::runCalculateAll(po1.string(), registry_, err);
        log_ = err.str();
        return rc;
    }
    fs::path copyExample(const char* folder) {
        for (const auto& f : fs::directory_iterator(fs::path(VORNA_SOURCE_DIR) / "examples" / folder))
            fs::copy_file(f.path(), dir_ / f.path().filename());
        return dir_;
    }
    fs::path file(const std::string& name, const char* ext) const { return dir_ / (name + ext); }

    // ".PL3" is a permutation and ".PL9" lists every node of ".PL6" at its new place.
    void expectConsistentNet(const std::string& name) {
        const kalfiles::FeNetData net = kalfiles::readFeNet(file(name, ".PL6").string());
        const auto order = numbers(file(name, ".PL3"));
        const auto pl9 = numbers(file(name, ".PL9"));
        const size_t Nk = net.nodes.size();
        ASSERT_EQ(order.size(), Nk);
        std::vector<double> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (size_t i = 0; i < Nk; ++i) EXPECT_EQ(sorted[i], double(i + 1));
        ASSERT_EQ(pl9.at(0), double(Nk));
        for (size_t i = 0; i < Nk; ++i) {
            const size_t p = size_t(order[i]);
            EXPECT_FLOAT_EQ(float(pl9.at(2 * p - 1)), net.nodes[i].X) << "node " << i + 1;
            EXPECT_FLOAT_EQ(float(pl9.at(2 * p)), net.nodes[i].Y) << "node " << i + 1;
        }
    }

    fs::path dir_;
    StepRegistry registry_;
    std::string log_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Batch};
    plat::ScopedInteraction scope_{ui_};
};

// A simply supported beam of n members on the lower edge of a net of squares,
// with one node that lies in no element; the ice load q on the beam.
struct BeamProject {
    int n = 4;
    double L = 4, q = 10;
    std::string supportRight = "0";  // v condition at the right end
    std::string uRight = "F";
    std::string uLeft = "0";
    std::string theta = "F";  // rotation condition at both ends
    int16_t hinge = 0;        // hinge code of the beam

    int bottom(int i) const { return i + 1; }
    int top(int i) const { return n + 1 + i + 1; }
    int freeNode() const { return 2 * (n + 1) + 1; }

    fs::path write(const fs::path& dir) const {
        const std::string base = (dir / "BEAM").string();
        kalfiles::FeNetData net;
        const double a = L / n;
        for (int i = 0; i <= n; ++i) net.nodes.push_back({float(i * a), 0});
        for (int i = 0; i <= n; ++i) net.nodes.push_back({float(i * a), float(a)});
        net.nodes.push_back({float(L / 2), 5});  // outside every element
        for (int i = 0; i < n; ++i) {
            FElementType e;
            e.Type = ElementType::QuadrilateralElement;
            e.Node[1] = top(i);  // any corner order
            e.Node[2] = bottom(i);
            e.Node[3] = bottom(i + 1);
            e.Node[4] = top(i + 1);
            net.elements.push_back(e);
        }
        kalfiles::writeFeNet(base + ".PL6", net);
        kalfiles::MethodHeaderData h;
        h.MethodNo = 21;
        h.flags[kalfiles::FlagSupportsBoundaryConditions] = 1;
        kalfiles::writeMethodHeader(base + ".PO1", h);
        kalfiles::BeamFileData beams;
        beams.beams = {{1, bottom(0), bottom(n)}};
        beams.groups = {{2e7f, 8e6f, 1e-3f, 0, 0, 0.4f, 0.3f}};
        kalfiles::writeBeams(base + ".GL1", beams);
        kalfiles::BeamElementFileData members;
        for (int i = 0; i < n; ++i) members.elements.push_back({bottom(i), bottom(i + 1), 0, 1});
        members.groups = beams.groups;
        members.beams = {{1, n}};
        kalfiles::writeBeamElements(base + ".GL2", members);
        kalfiles::FrameLoads loads;
        loads.MemberLoads = {{1, 2, float(q)}};
        kalfiles::writeFrameLoads(base + ".PCF", loads);
        kalfiles::SupportFileData s;
        kalfiles::SupportRecord left, right;
        left.node = bottom(0);
        left.u = uLeft;
        left.w = "0";
        left.theta = theta;
        right.node = bottom(n);
        right.u = uRight;
        right.w = supportRight;
        right.theta = theta;
        s.supports = {left, right};
        if (hinge) s.hinges = {{1, hinge}};
        kalfiles::writeSupports(base + ".P61", kalfiles::SupportVariant::Frame, s);
        return base + ".PO1";
    }
};

}  // namespace

// The portal frame example: 20 kN to the right at the top of the left column,
// 15 kN/m on the 6 m beam.
TEST_F(PlaneChain, PortalFrameExample) {
    copyExample("plane_frame");
    ASSERT_EQ(calculateAll(dir_ / "FRAME.PO1"), 0) << log_;
    expectConsistentNet("FRAME");
    const size_t Nk = 35;
    for (const char* ext : {".PH1", ".U_x", ".THZ", ".H10", ".H11", ".H12"})
        EXPECT_EQ(numbers(file("FRAME", ext)).size(), Nk) << ext;
    EXPECT_EQ(numbers(file("FRAME", ".PG1")).size(), 3 * Nk);
    const auto gh1 = numbers(file("FRAME", ".GH1"));
    ASSERT_EQ(gh1.size(), 1 + 14 * 7u);
    EXPECT_EQ(gh1[0], 14);
    // Reactions against the loads (Single precision files).
    EXPECT_NEAR(sum(numbers(file("FRAME", ".H10"))), -20, 1e-4);
    EXPECT_NEAR(sum(numbers(file("FRAME", ".H11"))), 15 * 6, 1e-4);
    const auto p33 = numbers(file("FRAME", ".P33"));
    ASSERT_EQ(p33.size(), 1 + 2 * 6u);  // both bases fixed in u, v and the rotation
    EXPECT_EQ(p33[0], 6);
    // Both columns sway alike; the top moves to the right.
    const auto u = numbers(file("FRAME", ".U_x"));
    EXPECT_GT(u[28], 0);
    EXPECT_NEAR(u[28], u[34], 5e-2 * u[28]);
}

// The wall plate example: 13 loads of 40 kN downward on a pin and a roller.
TEST_F(PlaneChain, WallPlateExample) {
    copyExample("wall_plate");
    ASSERT_EQ(calculateAll(dir_ / "WALL.PO1"), 0) << log_;
    expectConsistentNet("WALL");
    const size_t Nk = 13 * 7;
    for (const char* ext : kWallResults) {
        if (std::string(ext) == ".P33" || std::string(ext) == ".PG1") continue;
        EXPECT_EQ(numbers(file("WALL", ext)).size(), Nk) << ext;
    }
    EXPECT_EQ(numbers(file("WALL", ".PG1")).size(), 2 * Nk);
    EXPECT_NEAR(sum(numbers(file("WALL", ".H11"))), 13 * 40, 1e-3);
    EXPECT_NEAR(sum(numbers(file("WALL", ".H10"))), 0, 1e-3);
    // By symmetry both supports carry half, pushing up as the frame's supports
    // do; the wall sags: -v > 0 at mid-span.
    const auto h11 = numbers(file("WALL", ".H11"));
    EXPECT_NEAR(h11[0], 260, 1e-3);
    EXPECT_NEAR(h11[12], 260, 1e-3);
    const auto ph1 = numbers(file("WALL", ".PH1"));
    EXPECT_GT(ph1[6], 0);
    // ".PH1" is -v of ".PG1" through the node order.
    const auto pg1 = numbers(file("WALL", ".PG1")), order = numbers(file("WALL", ".PL3"));
    for (size_t i = 0; i < Nk; ++i) EXPECT_FLOAT_EQ(float(ph1[i]), float(-pg1[2 * size_t(order[i]) - 1]));
    // The lower edge at mid-span is in tension along x, the upper edge in compression.
    const auto sx = numbers(file("WALL", ".S_X"));
    EXPECT_GT(sx[6], 0);
    EXPECT_LT(sx[6 * 13 + 6], 0);
}

// One sign for Pv, positive downward, from the load files the data editor
// writes to the stresses: the wall example stores +40; +10 at the top of the
// wall's middle presses it (vertical compression under the load, the wall
// sags) just as +10 at the top of the frame's left column pushes it down.
TEST_F(PlaneChain, DownwardLoadsPressTheWallAndTheFrameAlike) {
    copyExample("wall_plate");
    kalfiles::FrameLoads wall;
    kalfiles::readWallLoads(file("WALL", ".PCW").string(), wall);
    ASSERT_EQ(wall.NodalLoads.size(), 13u);
    for (const kalfiles::NodalLoad& l : wall.NodalLoads) EXPECT_EQ(l.NodalForceV, 40);
    const int16_t top = 6 * 13 + 7;  // the middle of the 13 top nodes
    wall.NodalLoads = {{top, 10, 0, 0}};
    kalfiles::writeWallLoads(file("WALL", ".PCW").string(), wall);
    ASSERT_EQ(calculateAll(dir_ / "WALL.PO1"), 0) << log_;
    EXPECT_LT(numbers(file("WALL", ".S_Y"))[size_t(top - 1)], 0) << "compression under the load";
    EXPECT_GT(numbers(file("WALL", ".PH1"))[size_t(top - 1)], 0) << "-v of the wall: downward";
    EXPECT_NEAR(sum(numbers(file("WALL", ".H11"))), 10, 1e-4);  // the supports push up, as the frame's

    copyExample("plane_frame");
    kalfiles::FrameLoads frame;
    const int16_t columnTop = 4 * 7 + 1;
    frame.NodalLoads = {{columnTop, 10, 0, 0}};
    kalfiles::writeFrameLoads(file("FRAME", ".PCF").string(), frame);
    ASSERT_EQ(calculateAll(dir_ / "FRAME.PO1"), 0) << log_;
    EXPECT_LT(numbers(file("FRAME", ".PH1"))[size_t(columnTop - 1)], 0) << "v of the frame: downward";
    EXPECT_NEAR(sum(numbers(file("FRAME", ".H11"))), 10, 1e-4);  // the bases push up
}

// A free node of the net is numbered last and stays at rest; the beam gives
// M = q L^2 / 8 at mid-span and V = q L / 2 at its ends.
TEST_F(PlaneChain, BeamOnANetWithAFreeNode) {
    BeamProject b;
    ASSERT_EQ(calculateAll(b.write(dir_)), 0) << log_;
    expectConsistentNet("BEAM");
    const auto order = numbers(file("BEAM", ".PL3"));
    EXPECT_EQ(order[size_t(b.freeNode()) - 1], double(b.freeNode()));
    const auto v = numbers(file("BEAM", ".PH1"));
    EXPECT_EQ(v[size_t(b.freeNode()) - 1], 0);
    const double EI = 2e7 * 1e-3;
    EXPECT_NEAR(v[size_t(b.bottom(2)) - 1], -5 * b.q * std::pow(b.L, 4) / (384 * EI), 1e-6);
    const auto gh1 = numbers(file("BEAM", ".GH1"));
    // Member 2 ends at mid-span: N1, M1, M2, V1, V2 after its two nodes.
    const double M2 = gh1[1 + 7 + 4];
    EXPECT_NEAR(M2, b.q * b.L * b.L / 8, 1e-4);
    EXPECT_NEAR(gh1[1 + 5], b.q * b.L / 2, 1e-4);  // V1 of member 1
    EXPECT_NEAR(sum(numbers(file("BEAM", ".H11"))), b.q * b.L, 1e-4);
}

// Clamped ends with hinges at both ends of the beam: the first member gets the
// hinge at its start, the last at its end, so the beam spans simply:
// M = q L^2 / 8 at mid-span, no moment at the supports.
TEST_F(PlaneChain, HingesOfACutBeamStayAtItsEnds) {
    BeamProject b;
    b.theta = "0";
    b.hinge = 3;
    ASSERT_EQ(calculateAll(b.write(dir_)), 0) << log_;
    const auto gh1 = numbers(file("BEAM", ".GH1"));
    EXPECT_NEAR(gh1[1 + 7 + 4], b.q * b.L * b.L / 8, 1e-4);  // M2 of member 2
    EXPECT_NEAR(gh1[1 + 3], 0, 1e-4);                        // M1 of member 1
    const auto m = numbers(file("BEAM", ".H12"));
    EXPECT_NEAR(m[size_t(b.bottom(0)) - 1], 0, 1e-4);
    EXPECT_NEAR(m[size_t(b.bottom(b.n)) - 1], 0, 1e-4);
}

// A clamped beam without load whose right end is lowered by the condition
// "-1.5" (cm: 0.015 m) and turned by "0.001" (a rotation, as given): the
// slope-deflection equations of the clamped beam of EI = 2e4 kN.m2, L = 4 m,
// with the end displacement D = -0.015 m and the end rotation t = 0.001
// (positive clockwise): end moments 6 EI D / L^2 and the shear 12 EI D / L^3
// from the settlement, 2 EI t / L and 4 EI t / L from the rotation.
TEST_F(PlaneChain, PrescribedSupportDisplacementsAreCentimetresAndRotationsAsGiven) {
    BeamProject b;
    b.q = 0;
    b.theta = "0";
    b.supportRight = "-1.5";
    ASSERT_EQ(calculateAll(b.write(dir_)), 0) << log_;
    const double EI = 2e7 * 1e-3, L = b.L, D = -0.015;
    const auto v = numbers(file("BEAM", ".PH1"));
    EXPECT_NEAR(v[size_t(b.bottom(b.n)) - 1], D, 1e-7);
    EXPECT_NEAR(v[size_t(b.bottom(0)) - 1], 0, 1e-9);
    // Mid-span of the antisymmetric deflection: D / 2.
    EXPECT_NEAR(v[size_t(b.bottom(b.n / 2)) - 1], D / 2, 1e-6);
    const auto h11 = numbers(file("BEAM", ".H11")), h12 = numbers(file("BEAM", ".H12"));
    const double V = 12 * EI * std::fabs(D) / (L * L * L), M = 6 * EI * std::fabs(D) / (L * L);
    // The lowered end is pulled down, the other pushed up; equal and opposite.
    EXPECT_NEAR(h11[size_t(b.bottom(b.n)) - 1], -V, 1e-3 * V);
    EXPECT_NEAR(h11[size_t(b.bottom(0)) - 1], V, 1e-3 * V);
    EXPECT_NEAR(std::fabs(h12[size_t(b.bottom(0)) - 1]), M, 1e-3 * M);
    EXPECT_NEAR(std::fabs(h12[size_t(b.bottom(b.n)) - 1]), M, 1e-3 * M);

    // The rotation condition as given, not divided by 100.
    b.supportRight = "0";
    b.write(dir_);
    kalfiles::SupportFileData s = kalfiles::readSupports(file("BEAM", ".P61").string(), kalfiles::SupportVariant::Frame);
    s.supports[1].theta = "0.001";
    kalfiles::writeSupports(file("BEAM", ".P61").string(), kalfiles::SupportVariant::Frame, s);
    ASSERT_EQ(calculateAll(dir_ / "BEAM.PO1"), 0) << log_;
    const auto rot = numbers(file("BEAM", ".THZ"));
    EXPECT_NEAR(rot[size_t(b.bottom(b.n)) - 1], 0.001, 1e-9);
    const auto m = numbers(file("BEAM", ".H12"));
    EXPECT_NEAR(std::fabs(m[size_t(b.bottom(b.n)) - 1]), 4 * EI * 0.001 / L, 1e-3 * 4 * EI * 0.001 / L);
    EXPECT_NEAR(std::fabs(m[size_t(b.bottom(0)) - 1]), 2 * EI * 0.001 / L, 1e-3 * 2 * EI * 0.001 / L);
}

// Nothing holds the beam along its axis ("f" is free as "F" is): the mechanism
// error, no result file.
TEST_F(PlaneChain, MechanismEndsWithTheErrorAndWritesNothing) {
    BeamProject b;
    b.uLeft = "F";
    b.uRight = "f";
    ASSERT_EQ(calculateAll(b.write(dir_)), 1) << log_;
    // The singular-system message of the matrix steps, naming the equation's node.
    bool named = false;
    for (const auto& m : ui_.messages())
        named = named || (m.text.find("منفرد") != std::string::npos && m.text.find("للعقدة") != std::string::npos);
    EXPECT_TRUE(named) << log_;
    for (const char* ext : kFrameResults) EXPECT_FALSE(fs::exists(file("BEAM", ext))) << ext;
}

// A missing load file stops the frame step before anything is written.
TEST_F(PlaneChain, MissingLoadFileStopsTheStep) {
    BeamProject b;
    const fs::path po1 = b.write(dir_);
    fs::remove(file("BEAM", ".PCF"));
    EXPECT_EQ(calculateAll(po1), 1) << log_;
    for (const char* ext : kFrameResults) EXPECT_FALSE(fs::exists(file("BEAM", ext))) << ext;
    EXPECT_TRUE(fs::exists(file("BEAM", ".PL9")));  // the preparing step had run
}

// A cancel during the frame analysis ends the step without any result file.
TEST_F(PlaneChain, CancelDuringTheAnalysisWritesNothing) {
    BeamProject b;
    ASSERT_EQ(calculateAll(b.write(dir_)), 0) << log_;
    for (const char* ext : kFrameResults) fs::remove(file("BEAM", ext));
    StepContext ctx(26, solver::menuStepCaption(26));
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    ui_.cancelWaitAfter(1);
    solver::StepDispatcher::runExecutor(registry_, 26, ctx);
    EXPECT_EQ(VORNAClass::Exitcontrol.state(), SolvingState::ExitWithoutSaving);
    EXPECT_TRUE(ctx.unloaded());
    for (const char* ext : kFrameResults) EXPECT_FALSE(fs::exists(file("BEAM", ext))) << ext;
}

// A wall element whose corners lie on one line is refused by the preparing
// step, naming the element of the net; nothing is written.
TEST_F(PlaneChain, WallElementWithoutAreaIsRefused) {
    copyExample("wall_plate");
    kalfiles::FeNetData net = kalfiles::readFeNet(file("WALL", ".PL6").string());
    net.nodes.push_back({7, 0});
    net.nodes.push_back({8, 0});
    FElementType flat;
    flat.Type = ElementType::TriangularElement;
    flat.Node[1] = 13;  // (6, 0), then (7, 0), (8, 0)
    flat.Node[2] = int32_t(net.nodes.size()) - 1;
    flat.Node[3] = int32_t(net.nodes.size());
    net.elements.push_back(flat);
    // the writer refuses an element without area: written with (8, 1), then the line of its y made 0
    net.nodes.back().Y = 1;
    kalfiles::writeFeNet(file("WALL", ".PL6").string(), net);
    {
        std::ifstream in(file("WALL", ".PL6"), std::ios::binary);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        in.close();
        lines.at(2 * net.nodes.size()) = "0\r";
        std::ofstream out(file("WALL", ".PL6"), std::ios::binary | std::ios::trunc);
        for (const auto& l : lines) out << l << "\n";
    }
    net.nodes.back().Y = 0;
    kalfiles::SlabPropertiesData props =
        kalfiles::readSlabProperties(file("WALL", ".P21").string(), int32_t(net.elements.size()) - 1);
    props.elementGroup.push_back(1);
    kalfiles::writeSlabProperties(file("WALL", ".P21").string(), props);
    EXPECT_EQ(calculateAll(dir_ / "WALL.PO1"), 1);
    bool named = false;
    for (const auto& m : ui_.messages())
        named = named || m.text.find("العنصر " + std::to_string(net.elements.size())) != std::string::npos;
    EXPECT_TRUE(named) << log_;
    EXPECT_FALSE(fs::exists(file("WALL", ".PL9")));
    EXPECT_FALSE(fs::exists(file("WALL", ".PG1")));
}

// The wall example held along its left edge (u = 0, v = 0 at the lower left
// corner) and pulled along its right edge by the consistent nodal forces of a
// uniform stress s: the constant-strain triangles reproduce the closed form
// exactly, sx = s, sy = txy = 0, u = s x / E, v = -nu s y / E, and the
// supports hold the whole pull.
TEST_F(PlaneChain, WallInUniformTensionReproducesTheClosedForm) {
    copyExample("wall_plate");
    const kalfiles::FeNetData net = kalfiles::readFeNet(file("WALL", ".PL6").string());
    const auto props =
        kalfiles::readSlabProperties(file("WALL", ".P21").string(), static_cast<int32_t>(net.elements.size()));
    ASSERT_EQ(props.groups.size(), 1u);
    const double t = props.groups[0].thickness, E = props.groups[0].elasticModulus, nu = props.groups[0].poissonRatio;
    ASSERT_GT(t * E, 0);
    float x0 = net.nodes[0].X, x1 = x0, y0 = net.nodes[0].Y, y1 = y0;
    for (const auto& n : net.nodes) {
        x0 = std::min(x0, n.X), x1 = std::max(x1, n.X);
        y0 = std::min(y0, n.Y), y1 = std::max(y1, n.Y);
    }
    std::vector<int16_t> left, right;
    for (size_t i = 0; i < net.nodes.size(); ++i) {
        if (net.nodes[i].X == x0) left.push_back(int16_t(i + 1));
        if (net.nodes[i].X == x1) right.push_back(int16_t(i + 1));
    }
    ASSERT_GE(right.size(), 3u);
    std::sort(right.begin(), right.end(), [&](int16_t a, int16_t b) { return net.nodes[a - 1].Y < net.nodes[b - 1].Y; });
    const double s = 250;  // kN/m2
    kalfiles::FrameLoads loads;
    for (size_t k = 0; k < right.size(); ++k) {
        const double below = k == 0 ? 0 : net.nodes[right[k] - 1].Y - net.nodes[right[k - 1] - 1].Y;
        const double above = k + 1 == right.size() ? 0 : net.nodes[right[k + 1] - 1].Y - net.nodes[right[k] - 1].Y;
        loads.NodalLoads.push_back({right[k], 0, float(s * t * (below + above) / 2), 0});
    }
    kalfiles::writeWallLoads(file("WALL", ".PCW").string(), loads);
    kalfiles::SupportFileData supports;
    for (int16_t n : left) {
        kalfiles::SupportRecord r;
        r.node = n;
        r.u = "0";
        r.w = net.nodes[n - 1].Y == y0 ? "0" : "F";
        supports.supports.push_back(r);
    }
    kalfiles::writeSupports(file("WALL", ".P71").string(), kalfiles::SupportVariant::Wall, supports);
    ASSERT_EQ(calculateAll(dir_ / "WALL.PO1"), 0) << log_;

    const auto sx = numbers(file("WALL", ".S_X")), sy = numbers(file("WALL", ".S_Y")),
               txy = numbers(file("WALL", ".TXY")), u = numbers(file("WALL", ".U_x")),
               ph1 = numbers(file("WALL", ".PH1")), h10 = numbers(file("WALL", ".H10")),
               h11 = numbers(file("WALL", ".H11"));
    ASSERT_EQ(sx.size(), net.nodes.size());
    // Measured: stresses within 1e-11 of s, displacements within 2e-18 m.
    const double ds = 1e-12 * s, du = 1e-11 * s * (x1 - x0) / E;
    for (size_t i = 0; i < net.nodes.size(); ++i) {
        SCOPED_TRACE("node " + std::to_string(i + 1));
        EXPECT_NEAR(sx[i], s, ds);
        EXPECT_NEAR(sy[i], 0, ds);
        EXPECT_NEAR(txy[i], 0, ds);
        EXPECT_NEAR(u[i], s * (net.nodes[i].X - x0) / E, du);
        EXPECT_NEAR(ph1[i], nu * s * (net.nodes[i].Y - y0) / E, du);  // -v
    }
    EXPECT_NEAR(sum(h10), -s * t * (y1 - y0), 1e-10 * s * t * (y1 - y0));
    EXPECT_NEAR(sum(h11), 0, 1e-10 * s * t * (y1 - y0));
}
