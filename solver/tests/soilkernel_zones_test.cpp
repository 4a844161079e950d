// Values between borings (line and plane zones with hand values), the boring
// zone and limit-depth readers, and the equivalent modulus of a half-space
// given by a compression index, which belongs to the point in hand.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "analysis/services/vorna_class.h"
#include "files/codecs/boring_zones_file.h"
#include "platform/core/interaction.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "solver/core/file_helpers.h"
#include "solver/core/solver_state.h"
#include "solver/soilkernel/flexibility_matrix.h"
#include "solver/soilkernel/soil_kernel.h"
#include "solver/tests/fixtures/soilkernel/soil_net.h"

namespace fs = std::filesystem;

namespace {

namespace bfm = BasFlexibilityMatrix;
using soiltest::Grid;
using soiltest::layer;
using vorna::Vector;

// Every test works on the one state object returned by soilKernelState() and on the global
// slabOptions(), so SetUp has to rebuild both. Anything a test changes there would otherwise reach
// the next one.
class SoilKernelZones : public ::testing::Test {
protected:
    void SetUp() override {
        // s is a reference, so this assignment overwrites the shared state in place. The kernel
        // functions that take no state argument, such as InterpolateBoringValue, therefore see the
        // same values.
        s = bfm::SoilKernelState{};
        slabOptions() = SlabOptions{};
        slabOptions().MethodNo = 1;
        slabOptions().LayeredSoilModel = true;
        // Nodes on a 10 m grid; borings 1 (0,0), 2 (10,0), 3 (10,10).
        threeBorings(Grid{2, 2, 5.0, 5.0});
    }
    // The nodes of g over one boring, then the borings 1 (0,0), 2 (10,0), 3 (10,10).
    void threeBorings(const Grid& g) {
        // The order matters: fillBoring is given a single boring's layer, and NB and the
        // coordinates are then overwritten for three. The layer tables are not widened here, so a
        // test that evaluates layered coefficients sizes and fills them itself, one column per
        // boring.
        soiltest::fillState(s, g);
        soiltest::fillBoring(s, {layer(4, 1e4, 1e4, 18, 0.3, 1)});
        s.NB = 3;
        s.BoringX = Vector{0, 10, 10};
        s.BoringY = Vector{0, 0, 10};
        s.BoringMethod = 1;
        // Unit vectors from each boring to the next, the last one closing the ring: 1 to 2 is (1,
        // 0), 2 to 3 is (0, 1), and 3 back to 1 is (-0.707, -0.707). They must agree with BoringX
        // and BoringY above.
        s.XLineDir = Vector{1, 0, -std::sqrt(0.5)};
        s.YLineDir = Vector{0, 1, -std::sqrt(0.5)};
    }
    // Puts a node into a zone. Node numbers start at 1, and ZoneType is indexed by the node number
    // itself, so its element 0 stays unused.
    void zone(int node, int no, const char* type) {
        s.ZoneNo(node) = no;
        s.ZoneType[static_cast<size_t>(node)] = type;
    }
    bfm::SoilKernelState& s = bfm::soilKernelState();
    // One value per boring, read from index 1: V(1) = 1, V(2) = 2, V(3) = 4. The steps of 1 and 2
    // differ, so mixing up two borings changes the result.
    const Vector V{1, 2, 4};
};

// Sets one node's zone per case and compares the interpolated value with a hand value. In a line
// zone the node is projected onto the line: node (5,5) on the line from boring 2 to boring 3 lies
// 5 of 10 m along it, which gives 2 + 0.5 * (4 - 2) = 3.
TEST_F(SoilKernelZones, InterpolationBetweenBoringsByHand) {
    const Grid g{2, 2, 5.0, 5.0};
    struct Case {
        int method, i, j, zoneNo;
        const char* type;
        double expected;
    };
    // Plane through (0,0,1), (10,0,2), (10,10,4): v = 1 + 0.1 x + 0.2 y.
    const Case cases[] = {
        {1, 0, 0, 1, "Linear", 1.0},     // at boring 1
        {1, 1, 0, 1, "linear", 1.5},     // half-way to boring 2, lower-case letter
        {1, 2, 0, 1, "L", 2.0},          // at boring 2
        {1, 1, 1, 3, "Linear", 2.5},     // last boring's line runs back to boring 1
        {1, 1, 1, 1, "Triangle", 2.5},   // fan around boring 1: borings 1, 2, 3
        {1, 2, 1, 1, "t", 3.0},
        {1, 0, 2, 2, "Constant", 2.0},
        {3, 1, 0, 1, "Triangle", 1.5},   // hand zone: triangle 1 of the zone table
        {3, 1, 1, 1, "Linear", 3.0},     // hand zone: line 1 runs from boring 2 to boring 3
        {1, 0, 1, 1, "X", 0.0},          // unknown zone letter
    };
    s.TriangleBoring1 = vorna::IntVector{1};
    s.TriangleBoring2 = vorna::IntVector{2};
    s.TriangleBoring3 = vorna::IntVector{3};
    s.LineBoring1 = vorna::IntVector{2};
    s.LineBoring2 = vorna::IntVector{3};
    for (const Case& k : cases) {
        s.BoringMethod = k.method;
        // The directions belong to the lines of the method in use. Method 3 has the single drawn
        // line, pointing along y; method 1 needs the ring of three. Both branches are needed
        // because the last case returns to method 1 after two cases of method 3.
        if (k.method == 3) {
            s.XLineDir = Vector{0};
            s.YLineDir = Vector{1};
        } else {
            s.XLineDir = Vector{1, 0, -std::sqrt(0.5)};
            s.YLineDir = Vector{0, 1, -std::sqrt(0.5)};
        }
        const int n = g.node(k.i, k.j);
        zone(n, k.zoneNo, k.type);
        EXPECT_NEAR(bfm::InterpolateBoringValue(V, n), k.expected, 1e-12) << k.type << " at " << k.i << "," << k.j;
    }
    // Sub-areas: the node's own boring.
    s.BoringMethod = 2;
    // Node 4 is assigned to boring 3, so the result is V(3) = 4 with no interpolation, hence the
    // exact comparison.
    s.SubArea(4) = 3;
    EXPECT_EQ(bfm::InterpolateBoringValue(V, 4), 4.0);
}

// Takes the coefficient of each point twice with a single boring through method 2, then once
// through the line zone of method 1, and checks that the third is the weighted mean of the first
// two.
TEST_F(SoilKernelZones, CoefficientOfALineZoneMixesTheBoringsLinearly) {
    // Same layer, moduli 1e4 and 4e4: the coefficient scales with 1 / E per
    // boring, and half-way it is the mean of the two.
    s.NB = 2;
    s.LayerCount = vorna::IntVector{1, 1};
    // Rows are layers and columns are borings, both counted from 1. Only row 1 is filled, in
    // keeping with the LayerCount of 1 for both borings.
    s.LayerDepth.redim(2, 2);
    s.LayerModulus1.redim(2, 2);
    s.LayerModulus2.redim(2, 2);
    s.LayerPoisson.redim(2, 2);
    s.LayerUnitWeight.redim(2, 2);
    s.LayerDefinition.redim(2, 2);
    for (int b = 1; b <= 2; ++b) {
        s.LayerDepth(1, b) = 4;
        s.LayerModulus1(1, b) = s.LayerModulus2(1, b) = b == 1 ? 1e4 : 4e4;
        s.LayerPoisson(1, b) = 0.3;
        s.LayerDefinition(1, b) = 1;
    }
    s.QvBoring = Vector{0, 0};
    s.MeanContactPressure = 100;
    s.SettlementReduction = 1;
    s.CiiOption = 1;
    s.CijOption = 2;
    // Well above the largest distance on this net, the 14.1 m diagonal, so no pair of nodes lies
    // beyond the limit.
    s.LimitDistance = 100;
    bfm::prepareKernelGeometry(s);
    // Coefficient of the load on node 9 at the given point, together with the boring number left
    // in the cursor. The caller chooses between single boring and line zone by setting
    // s.BoringMethod before the call. A new cursor each time keeps the calls independent.
    auto at = [&](int point) {
        zone(point, 1, "L");
        bfm::KernelCursor c;
        c.KernelComponent = 1;
        c.IPoint = point;
        c.XPoint = s.XPoints(point);
        c.YPoint = s.YPoints(point);
        c.IArea = 9;
        c.XArea = s.XAreas(9);
        c.YArea = s.YAreas(9);
        double r1 = 0, r2 = 0;
        bfm::NodalAreaCoefficient(s, c, r1, r2);
        return std::make_pair(r1, c.PointBoring);
    };
    // Nodes 1 (0,0), 2 (5,0), 3 (10,0) see node 9 (10,10) at different distances,
    // so compare each with its own single-boring values.
    for (int point : {1, 2, 3}) {
        // Gives 0, 0.5 and 1 for points 1, 2 and 3: both ends of the line and its middle.
        const double t = (s.XPoints(point) - 0) / 10;  // position along the line
        s.BoringMethod = 2;
        s.SubArea(point) = 1;
        const double soft = at(point).first;
        s.SubArea(point) = 2;
        const double stiff = at(point).first;
        // The boring with a quarter of the modulus settles four times as much, which confirms that
        // method 2 really switched borings before the two values are used as references.
        EXPECT_NEAR(soft, 4 * stiff, 1e-15);
        s.BoringMethod = 1;
        const auto mixed = at(point);
        // It is the coefficients that are mixed, not the moduli. With stiff = q and soft = 4q the
        // middle point must give 2.5q; a mean modulus of 2.5e4 would give only 1.6q.
        EXPECT_NEAR(mixed.first, soft + (stiff - soft) * t, 1e-15) << point;
        // Holds at all three points, including point 1, where boring 2 has weight 0: the second
        // boring is visited even when it contributes nothing.
        EXPECT_EQ(mixed.second, 2);  // the last boring used
    }
}

// The influence loop takes the coefficients of pairs the same distance apart
// from those met before; in line and plane zones between borings of their own
// depths and moduli every entry is still the kernel's value for its pair alone.
TEST_F(SoilKernelZones, InfluenceLoopGivesEveryPairOfALineOrPlaneZoneItsOwnValue) {
    // 25 nodes over the same 10 m square, so the borings still fall on corner nodes, while the
    // regular spacing yields many pairs with equal distances.
    const Grid g{4, 4, 2.5, 2.5};
    threeBorings(g);
    s.LayerCount = vorna::IntVector{1, 1, 1};
    for (auto* a : {&s.LayerDepth, &s.LayerModulus1, &s.LayerModulus2, &s.LayerUnitWeight, &s.LayerPoisson})
        a->redim(2, 3);
    s.LayerDefinition.redim(2, 3);
    for (int b = 1; b <= 3; ++b) {
        // Depths of 4, 5 and 6 m with moduli of 1e4, 2e4 and 3e4 make the borings differ in both
        // respects. Two pairs at equal distance then generally need different coefficients when
        // their points lie at different places between the borings.
        s.LayerDepth(1, b) = 3 + b;
        s.LayerModulus1(1, b) = 1e4 * b;
        s.LayerModulus2(1, b) = 5e4;
        s.LayerPoisson(1, b) = 0.3;
        s.LayerUnitWeight(1, b) = 18;
        s.LayerDefinition(1, b) = 1;
    }
    s.QvBoring = Vector{0, 0, 0};
    s.MeanContactPressure = 100;
    s.SettlementReduction = 1;
    s.CiiOption = 1;
    s.CijOption = 2;
    s.LimitDistance = 100;
    s.KernelComponent = 1;
    // The 15 nodes on or below the diagonal x = y get the line from boring 1 to boring 2, the 10
    // above it the plane through all three borings. Those 10 lie outside the triangle of the
    // borings.
    for (int n = 1; n <= s.Nk; ++n) zone(n, 1, s.XGriD(n) >= s.YGriD(n) ? "L" : "T");
    for (int threads : {1, 3}) {
        s.ThreadCount = threads;
        // Indices start at 1, so row 0 and column 0 are spare. The matrices are new for each
        // thread count, so entries from the run with one thread cannot stand in for those of the
        // run with three.
        s.C1 = Eigen::MatrixXd::Zero(s.NPoints + 1, s.NAreas + 1);
        s.C2 = s.C1;
        ASSERT_EQ(bfm::AddMutualInfluence(), 0);
        int mixed = 0;
        for (int32_t i = 1; i <= s.NPoints; ++i)
            for (int32_t j = 1; j <= s.NAreas; ++j) {
                // A new cursor for each pair makes the reference value independent of the pairs
                // evaluated before it, unlike a coefficient the loop takes over from an earlier
                // pair.
                bfm::KernelCursor c;
                c.KernelComponent = 1;
                c.IPoint = i;
                c.XPoint = s.XPoints(i);
                c.YPoint = s.YPoints(i);
                c.PointLevel = s.PointLevels(i);
                c.IArea = j;
                c.XArea = s.XAreas(j);
                c.YArea = s.YAreas(j);
                c.AreaLevel = s.AreaLevels(j);
                double c1 = 0, c2 = 0;
                bfm::NodalAreaCoefficient(s, c, c1, c2);
                // Exact equality on purpose: a reused coefficient must be the very number the
                // kernel computes for this pair, whatever the number of threads.
                ASSERT_EQ(s.C1(i, j), s.InfluenceFactor * c1) << threads << ": " << i << ", " << j;
                ASSERT_EQ(s.C2(i, j), s.InfluenceFactor * c2) << threads << ": " << i << ", " << j;
                if (c1 != 0) ++mixed;
            }
        // The counter holds the pairs with a nonzero coefficient, 25 * 25 = 625 here. It rules out
        // that the comparisons above merely matched zeros with zeros.
        EXPECT_EQ(mixed, s.Nk * s.Nk);
    }
}

// Evaluates the pair of point 9 and area 5 with three cursors of different history and expects the
// same bits each time, so a modulus kept in the cursor must not outlive the point it was computed
// for.
TEST_F(SoilKernelZones, HalfSpaceEquivalentModulusBelongsToThePointInHand) {
    // Half-space by compression index, horizontal displacement: the modulus is
    // computed for the evaluation point whatever was evaluated before.
    slabOptions() = SlabOptions{};
    slabOptions().MethodNo = 2;
    slabOptions().HalfSpaceModel = true;
    s.SoilDefinition = 6;
    s.SoilModulus = 0.25;  // Cc
    s.SoilPoisson = 0.8;   // e0
    s.SoilUnitWeight = 18;
    s.SettlementReduction = 1;
    s.LimitDistance = 100;
    s.HalfDiagonal = 7.07;
    s.CiiOption = 1;
    s.CijOption = 1;
    s.FNet.redim(s.Nk);
    s.FOverburden.redim(s.Nk);
    // Points 1 and 9 are opposite corners of the net and would be alike under an even load. The
    // factor i loads them differently, so a modulus carried over from point 1 would show at point
    // 9.
    for (int i = 1; i <= s.Nk; ++i) s.FNet(i) = 100 * s.P(i) * i;  // uneven forces
    bfm::prepareKernelGeometry(s);
    // The cursor comes in by reference and keeps its contents between calls; only the fields set
    // here are renewed. That carried-over content is what the test examines.
    auto evaluate = [&](bfm::KernelCursor& c, int point, int area) {
        c.KernelComponent = 2;
        c.ZPoint = 1.5;
        c.IPoint = point;
        c.XPoint = s.XPoints(point);
        c.YPoint = s.YPoints(point);
        c.IArea = area;
        c.XArea = s.XAreas(area);
        c.YArea = s.YAreas(area);
        double r1 = 0, r2 = 0;
        bfm::NodalAreaCoefficient(s, c, r1, r2);
        return r1;
    };
    // fresh sees only the pair in question, afterOther has evaluated another point before it, and
    // inOrder the same point with another area.
    bfm::KernelCursor fresh, afterOther, inOrder;
    const double own = evaluate(fresh, 9, 5);
    evaluate(afterOther, 1, 5);
    const double afterAnother = evaluate(afterOther, 9, 5);
    evaluate(inOrder, 9, 1);
    const double afterFirst = evaluate(inOrder, 9, 5);
    // Without this, the two equalities below would also pass if every value were zero.
    EXPECT_NE(own, 0.0);
    EXPECT_EQ(afterAnother, own);
    EXPECT_EQ(afterFirst, own);
    // Shows that the cursor did hold an equivalent modulus, so the equalities above were tested
    // with a stored value present.
    EXPECT_NE(afterOther.EquivalentModulus, 0.0);
}

// Writes a small project of two borings and four nodes into a folder of its own and lets the
// readers load it into the global state. Tests then replace or delete single files before calling
// a reader again.
class SoilKernelReaders : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the folder name, so tests of this fixture do not
        // share files. Removing the folder first clears what an interrupted run may have left
        // behind.
        dir_ = fs::temp_directory_path() /
               ("soilzones_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        solverProject() = SolverProjectState{};
        solverProject().DataDir = dir_.string() + "/";
        slabOptions() = SlabOptions{};
        slabOptions().MethodNo = 1;
        slabOptions().LayeredSoilModel = true;
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        bfm::soilKernelState() = bfm::SoilKernelState{};
        for (int k = 0; k < 2; ++k) {
            kalfiles::Boring b;
            b.BoringName = "B" + std::to_string(k + 1);
            b.BoringX = 10.0f * k;
            // Both borings have layers down to 2 m and 6 m. The second layer has definition 3,
            // which takes compression indices in place of moduli; ReadSoilData is expected to
            // raise CompressionIndexSoil because of it.
            b.Layers = {layer(2, 1e4, 2e4, 18, 0.3, 1), layer(6, 0.2, 0.04, 19, 0.8, 3)};
            soil_.Borings.push_back(b);
        }
        soil_.LimitDistance = 100;
        // The last argument, 50, is the pressure that ReadSoilData later returns as
        // MeanContactPressure.
        soiltest::writeSlabFiles(solverProject().DataDir, "SLAB", grid_, soil_, 50);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
    Grid grid_{1, 1, 10.0, 10.0};
    kalfiles::BoringData soil_;
    // Must be declared before scope_, which is constructed from it and, by the reverse order of
    // destruction, is gone before ui_ is. Both exist before SetUp runs.
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Batch};
    plat::ScopedInteraction scope_{ui_};
};

TEST_F(SoilKernelReaders, ZonesComeInSolverNumberingAndLimitDepthsCutTheLayers) {
    kalfiles::BoringZonesData z;
    z.ZoneMethod = 1;
    // One entry per editor node. The 0 marks a node without a zone, so node 3 may carry the type
    // Triangle although the project has only two borings.
    z.InterpolationZone = {1, 2, 0, 2};  // (a triangle zone needs three borings: none here)
    z.InterpolationZoneType = {"Constant", "Linear", "Triangle", "Constant"};
    z.SubareaNo = z.HandZone = {0, 0, 0, 0};
    z.HandZoneType = {"", "", "", ""};
    z.EdgeDirY = {0.0f, 0.0f};
    z.EdgeDirX = {1.0f, -1.0f};
    z.BorderEndX = z.BorderEndY = {0, 0, 0, 0};
    kalfiles::writeBoringZones(file("SLAB.P41"), z);
    {
        plat::TextFileWriter out(file("SLAB.LDH"));
        out.writeSingle(0.5f).endLine().writeSingle(0.2f).endLine();
        out.print("N").printLine();
        out.print("J").printLine();
        out.print("CharacteristicPoint").printLine();
        out.commit();
        // Only boring 2 gets a limit-depth file, its number being part of the file name. Boring 1
        // has none and must keep its layers unchanged.
        plat::TextFileWriter ld(file("SLAB2.LD1"));
        ld.writeLong(2).endLine().writeSingle(4.5f).endLine();
        ld.commit();
    }
    bfm::SoilKernelState& s = bfm::soilKernelState();
    ASSERT_EQ(bfm::ReadOptimisedNet("SLAB", 0, nullptr), 0);
    // Set after the net is read, so that it replaces the order the reader left, and before
    // ReadSoilData, which uses it. Element 0 is unused. Editor node 1 becomes solver node 4, so
    // its zone 1 of type Constant is expected at ZoneNo(4) and ZoneType[4].
    s.NodeOrder = {0, 4, 3, 2, 1};  // editor node k is solver node NodeOrder(k)
    ASSERT_EQ(bfm::ReadSoilData("SLAB", 0, nullptr), 0);
    EXPECT_EQ(s.BoringMethod, 1);
    EXPECT_EQ(s.ZoneNo(4), 1);
    EXPECT_EQ(s.ZoneType[4], "Constant");
    EXPECT_EQ(s.ZoneType[3], "Linear");
    EXPECT_EQ(bfm::zoneLetter(s, 2), 'T');
    EXPECT_EQ(s.XLineDir(2), -1.0);
    EXPECT_EQ(s.MeanContactPressure, 50.0);
    EXPECT_TRUE(slabOptions().CompressionIndexSoil);
    EXPECT_EQ(s.LayerDepth(2, 2), 6.0);

    ASSERT_EQ(bfm::ReadLimitDepths("SLAB", 0, nullptr), 0);
    EXPECT_EQ(s.LayerCount(1), 2);
    EXPECT_EQ(s.LayerDepth(2, 1), 6.0);
    EXPECT_EQ(s.LayerCount(2), 2);
    // The limit of 4.5 m falls inside the second layer, between 2 and 6 m, so the layer stays but
    // ends at 4.5 instead of 6. A limit does not drop a layer it cuts through.
    EXPECT_FLOAT_EQ(static_cast<float>(s.LayerDepth(2, 2)), 4.5f);

    // A zone file that is missing fails the reader; the given-subgrade method
    // does not read the load summary.
    fs::remove(file("SLAB.P41"));
    EXPECT_EQ(bfm::ReadSoilData("SLAB", 0, nullptr), -1);
    kalfiles::writeBoringZones(file("SLAB.P41"), z);
    fs::remove(file("SLAB.PC7"));
    slabOptions().MethodNo = 3;
    EXPECT_EQ(bfm::ReadSoilData("SLAB", 0, nullptr), 0);
    // The half-space model reads the boring file only.
    fs::remove(file("SLAB.P41"));
    // MethodNo is still 3 and SLAB.PC7 is still deleted at this point, so the call succeeds with
    // both the zone file and the load summary absent.
    slabOptions().HalfSpaceModel = true;
    EXPECT_EQ(bfm::ReadSoilData("SLAB", 0, nullptr), 0);
}

// Writes the neighbour list with a sound or damaged count and checks either the names read or the
// error's text and path.
TEST_F(SoilKernelReaders, NeighbourProjectsAndTheirDamagedCount) {
    struct Case {
        const char* count;
        std::vector<std::string> names;  // read back when the count is sound
        const char* fault;               // text of the damaged-file error, else null
    };
    const Case cases[] = {
        {"2", {"NORTH", "EAST 2"}, nullptr},
        {"0", {}, nullptr},
        {"-1", {}, "عدد المشاريع المجاورة سالب"},
        {"1.5", {}, "عدد المشاريع المجاورة ليس عددا صحيحا"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.count);
        {
            plat::TextFileWriter out(file("SLAB.PP1"));
            out.print(k.count).printLine();
            for (const std::string& n : k.names) out.print(n).printLine();
            // A name follows the damaged count as well, so the error has to come from the count
            // itself and not from a file that ends too early.
            if (k.fault) out.print("NORTH").printLine();
            out.commit();
        }
        // A start value no sound file can produce, so in the case "0" the reader must really have
        // stored its count.
        int32_t count = -7;
        std::vector<std::string> names;
        if (!k.fault) {
            ASSERT_EQ(bfm::ReadNeighbourProjects("SLAB", count, names, 0, nullptr), 0);
            EXPECT_EQ(count, static_cast<int32_t>(k.names.size()));
            // The names are numbered from 1 with an unused element 0, hence one element more than
            // the count: two neighbours give a size of 3.
            ASSERT_EQ(names.size(), k.names.size() + 1);
            for (size_t i = 0; i < k.names.size(); ++i) EXPECT_EQ(names[i + 1], k.names[i]);
            continue;
        }
        try {
            bfm::ReadNeighbourProjects("SLAB", count, names, 0, nullptr);
            ADD_FAILURE() << "no error";
        } catch (const plat::VbError& e) {
            EXPECT_NE(e.detail().find(k.fault), std::string::npos) << e.detail();
            EXPECT_EQ(e.path(), file("SLAB.PP1"));
        }
        // Reached only by the damaged cases, since sound ones continue above. The error cut the
        // reader short, so data file 1 is closed before the next case writes SLAB.PP1 again.
        GLOBAL::CloseDataFile(1);
    }
}

TEST_F(SoilKernelReaders, ZonesNamingBoringsThatAreNoneAreADamagedFile) {
    // Two borings; the zones name borings by number: every number must be one
    // of them (0: a node without zone). Nodes in the data editor's numbering.
    auto zones = [](int16_t method) {
        kalfiles::BoringZonesData z;
        z.ZoneMethod = method;
        z.InterpolationZone = {1, 2, 1, 2};
        z.InterpolationZoneType = {"C", "L", "C", "C"};
        z.SubareaNo = {1, 2, 2, 0};
        // What a hand zone number refers to depends on the type beside it: for C it is a boring
        // (nodes 1 and 3), for L an entry of Linears (node 2), for T an entry of Triangles (node
        // 4).
        z.HandZone = {1, 1, 2, 1};
        z.HandZoneType = {"C", "L", "C", "T"};
        z.EdgeDirY = {0.0f, 0.0f};
        z.EdgeDirX = {1.0f, -1.0f};
        z.BorderEndX = z.BorderEndY = {0, 0, 0, 0};
        z.SubareaList = {1};  // the data editor's list of one sub-area, no borders
        kalfiles::LinearZone l;
        l.boring1 = 1;
        l.boring2 = 2;
        l.dirX = 1;
        z.Linears = {l};
        kalfiles::TriangleZone t;
        t.boring1 = 1;
        t.boring2 = 2;
        // Boring 2 appears twice because there are only two borings. The sound case of method 3
        // accepts this: the numbers are checked for existence, not for being different.
        t.boring3 = 2;
        z.Triangles = {t};
        return z;
    };
    struct Case {
        int16_t method;
        void (*spoil)(kalfiles::BoringZonesData&);
        const char* fault;  // null: the zones are sound
    };
    // The arrays count from 0 and the messages from 1, so spoiling SubareaNo[2] is reported for
    // node 3. In the Triangle case zone 1 needs borings 1, 2 and 3, and the missing boring 3 is
    // reported, not the zone number 1. Texts are matched as substrings, so some are shortened.
    const Case cases[] = {
        {1, [](kalfiles::BoringZonesData&) {}, nullptr},
        {2, [](kalfiles::BoringZonesData&) {}, nullptr},
        {3, [](kalfiles::BoringZonesData&) {}, nullptr},
        {2, [](kalfiles::BoringZonesData& z) { z.SubareaNo[2] = 3; }, "الجسة رقم 3 في منطقة العقدة 3 ليست من جسات المشروع (1 إلى 2)"},
        {1, [](kalfiles::BoringZonesData& z) { z.InterpolationZone[0] = 5; }, "الجسة رقم 5 في منطقة العقدة 1"},
        // a triangle zone k takes the borings 1, k + 1 and k + 2
        {1, [](kalfiles::BoringZonesData& z) { z.InterpolationZoneType[3] = "Triangle"; z.InterpolationZone[3] = 1; },
         "الجسة رقم 3 في منطقة العقدة 4"},
        {3, [](kalfiles::BoringZonesData& z) { z.HandZone[0] = -1; }, "الجسة رقم -1 في منطقة العقدة 1"},
        {3, [](kalfiles::BoringZonesData& z) { z.HandZone[1] = 2; }, "المنطقة رقم 2 في منطقة العقدة 2 ليست من المناطق الخطية المرسومة (1)"},
        {3, [](kalfiles::BoringZonesData& z) { z.Triangles[0].boring3 = 4; }, "الجسة رقم 4 في المنطقة المثلثية 1"},
        {3, [](kalfiles::BoringZonesData& z) { z.Linears[0].boring1 = 3; }, "الجسة رقم 3 في المنطقة الخطية 1"},
    };
    bfm::SoilKernelState& s = bfm::soilKernelState();
    ASSERT_EQ(bfm::ReadOptimisedNet("SLAB", 0, nullptr), 0);
    // Editor and solver numbering coincide here, so the node number in a message can be read
    // straight off the spoiled array element.
    s.NodeOrder = {0, 1, 2, 3, 4};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "method " << k.method << " " << (k.fault ? k.fault : "sound"));
        kalfiles::BoringZonesData z = zones(k.method);
        k.spoil(z);
        kalfiles::writeBoringZones(file("SLAB.P41"), z);
        if (!k.fault) {
            // Starts at the failure code, so if the reader throws, the check after it fails too
            // instead of passing on an untouched value.
            int read = -1;
            EXPECT_NO_THROW(read = bfm::ReadSoilData("SLAB", 0, nullptr));
            EXPECT_EQ(read, 0);
            EXPECT_EQ(s.BoringMethod, k.method);
            continue;
        }
        try {
            bfm::ReadSoilData("SLAB", 0, nullptr);
            ADD_FAILURE() << "no error";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::kErrDamagedFile);
            EXPECT_NE(e.detail().find(k.fault), std::string::npos) << e.detail();
            // The error must name the zone file, although the boring count it is checked against
            // comes from the project's boring data.
            EXPECT_EQ(e.path(), file("SLAB.P41"));
        }
    }
}

}  // namespace
