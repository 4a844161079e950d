// Regular slabs of the wizard: borders of square, rectangle, circle and ring,
// polar nets of circular and ring slabs, refused dimensions.
#include "analysis/services/vorna_class.h"
#include "mesh/core/grid_based.h"
#include "mesh/lib/clsmeshgeneration.h"
#include "mesh/tests/mesh_test_support.h"
#include "platform/core/interaction.h"

namespace {

using meshtest::Net;

// Drives the regular slab generation end to end with a scripted dialog in place of the wizard and
// checks the border, net and messages that come back. A test stores its choices with slab(); run()
// then reaches the installed dialog, which copies them into the shared mesh work arrays before the
// net is made. A Caller holds the in and out arguments and starts with a one-triangle net, so a
// refused run can be told from a successful one by whether that net is still there. Arrays count
// from 1, with slot 0 as filler.
struct Caller {
    int32_t NBorderPoint = 0;
    std::vector<ArcDataType> BorderSegment{ArcDataType{}};
    int32_t Nk = 3;
    // Slot 0 is filler; nodes 1 to 3 lie at (0,0), (1,0) and (0,1). After a refusal these values
    // must still be here.
    std::vector<float> XGriD{0, 0, 1, 0}, YGriD{0, 0, 0, 1};
    int32_t NE = 1;
    std::vector<FElementType> FElement = std::vector<FElementType>(2);
    int32_t NxElement = 0;
    std::vector<float> XElement{0}, YElement{0};
    int32_t NyElement = 0;
    int32_t NE_Opening = 0;
    std::vector<int32_t> OpeningNBorderPoint{0};
    std::vector<std::vector<ArcDataType>> OpeningSegment{std::vector<ArcDataType>(1)};
    int32_t NLineBoundary = 0;
    std::vector<SinglePoint> lineBoundary1{SinglePoint{}}, lineBoundary2{SinglePoint{}};
    int32_t NPointBoundary = 0;
    std::vector<SinglePoint> PointBoundary{SinglePoint{}};

    // Returns 0 when a net was made and -1 when the run was refused or cancelled. The members are
    // both input and output, so a test that needs the earlier state has to copy the Caller first.
    int32_t run(Clsmeshgeneration& g) {
        return g.FENetGenerationForRegularSlab(NBorderPoint, BorderSegment, Nk, XGriD, YGriD, NE, FElement, NxElement,
                                               XElement, NyElement, YElement, NE_Opening, OpeningNBorderPoint,
                                               OpeningSegment, NLineBoundary, lineBoundary1, lineBoundary2,
                                               NPointBoundary, PointBoundary, "[m]", 1.0, "0.00");
    }
    Net net() const { return Net{Nk, XGriD, YGriD, NE, FElement}; }
};

class RegularSlab : public ::testing::Test {
protected:
    void SetUp() override {
        scope_ = std::make_unique<plat::ScopedInteraction>(ui_);
        // The hook is static and the lambda reads the fixture's fields only when the generation
        // calls it, so a later slab() takes effect without installing it again. Returning true
        // stands for a wizard that was finished.
        Clsmeshgeneration::WizardDialog = [this] {
            vmesh::MeshWorkArrays& w = vmesh::MeshWork();
            w.WizardSlabKind = kind_;
            w.WizardSlabDim1 = d1_;
            w.WizardSlabDim2 = d2_;
            w.NCircleDivision = divisions_;
            w.MeshGenerationType = type_;
            // The work arrays are shared between runs, so both flags are set each time and do not
            // depend on what ran before.
            w.SmoothMeshFlag = w.BoundaryFrontPointFlag = false;
            return true;
        };
    }
    // The lambda holds this fixture's address, and each test has its own fixture, so the hook must
    // be emptied before the object goes away.
    void TearDown() override { Clsmeshgeneration::WizardDialog = nullptr; }
    // Only stores the choices; nothing reaches the work arrays until the dialog is called. Leaving
    // out the divisions sets them back to 5.
    void slab(UserBottomType kind, float d1, float d2, MeshGenerationTypes type, int divisions = 5) {
        kind_ = enumValue(kind), d1_ = d1, d2_ = d2, type_ = type, divisions_ = divisions;
    }
    plat::ScriptedInteraction ui_;
    // Declared after ui_ so that it is destroyed first, while the object it refers to still
    // exists.
    std::unique_ptr<plat::ScopedInteraction> scope_;
    Clsmeshgeneration g_;
    int kind_ = 3, divisions_ = 5;
    float d1_ = 10, d2_ = 10;
    MeshGenerationTypes type_ = MeshGenerationTypes::Delaunay;
};

// Sums signed areas, so an element with reversed node order lowers the total and is noticed where
// the result is compared with the slab area.
double area(const Net& n) {
    double a = 0;
    for (int i = 1; i <= n.NE; ++i) a += meshtest::signedArea(n, n.E[i]);
    return a;
}

TEST_F(RegularSlab, BordersOfTheSlabKinds) {
    slab(UserBottomType::RectangularSlab, 20, 14, MeshGenerationTypes::Delaunay);
    Caller c;
    ASSERT_EQ(c.run(g_), 0);
    ASSERT_EQ(c.NBorderPoint, 4);
    const SinglePoint corners[4] = {{0, 0}, {20, 0}, {20, 14}, {0, 14}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.BorderSegment[i + 1].Pt1.X, corners[i].X);
        EXPECT_EQ(c.BorderSegment[i + 1].Pt1.Y, corners[i].Y);
        EXPECT_FALSE(c.BorderSegment[i + 1].ArcType);
    }
    EXPECT_EQ(c.NE_Opening, 0);
    EXPECT_NEAR(area(c.net()), 280.0, 1e-9 * 280);  // L x B
    EXPECT_EQ(meshtest::conformityFaults(c.net()), "");

    slab(UserBottomType::RingSlab, 20, 8, MeshGenerationTypes::Delaunay);
    Caller r;
    ASSERT_EQ(r.run(g_), 0);
    ASSERT_EQ(r.NE_Opening, 1);
    ASSERT_EQ(r.OpeningNBorderPoint[1], 4);
    // Outer diameter 20 puts the centre at (10,10), and inner diameter 8 gives radius 4. The hole
    // is four quarter arcs starting at (14,10) and running counterclockwise.
    const SinglePoint hole[4] = {{14, 10}, {10, 14}, {6, 10}, {10, 6}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r.OpeningSegment[1][i + 1].Pt1.X, hole[i].X);
        EXPECT_EQ(r.OpeningSegment[1][i + 1].Pt1.Y, hole[i].Y);
        EXPECT_TRUE(r.OpeningSegment[1][i + 1].ArcType);
    }
    EXPECT_EQ(r.BorderSegment[1].Pt1.X, 20.0f);
    EXPECT_EQ(meshtest::conformityFaults(r.net()), "");
    // the Delaunay net of the ring lies between its two circles
    for (int p = 1; p <= r.Nk; ++p) {
        const double d = std::hypot(r.XGriD[p] - 10.0, r.YGriD[p] - 10.0);
        EXPECT_GE(d, 4.0 - 1e-3);
        EXPECT_LE(d, 10.0 + 1e-3);
    }
}

TEST_F(RegularSlab, CircularAndRingNets) {
    struct Case {
        UserBottomType kind;
        float d1, d2;
        MeshGenerationTypes type;
        int W, nodes, elements;
    };
    // With W divisions there are 4W sectors. A circle has 4W nodes on each of W rings plus the
    // centre: 20 x 5 + 1 = 101. Split into triangles, its innermost ring keeps 20 elements and the
    // other four give 2 x 20 each: 20 + 160 = 180. A ring slab has W + 1 node circles and no
    // centre node: 20 x 6 = 120, with 100 quadrilaterals or 200 triangles.
    const Case cases[] = {{UserBottomType::circularSlab, 20, 20, MeshGenerationTypes::Circle_Rect, 5, 101, 100},
                          {UserBottomType::circularSlab, 20, 20, MeshGenerationTypes::Circle_Trng, 5, 101, 180},
                          {UserBottomType::circularSlab, 20, 20, MeshGenerationTypes::Circle_Rect, 1, 5, 4},
                          {UserBottomType::RingSlab, 20, 10, MeshGenerationTypes::Circle_Rect, 5, 120, 100},
                          {UserBottomType::RingSlab, 20, 10, MeshGenerationTypes::Circle_Trng, 5, 120, 200},
                          {UserBottomType::RingSlab, 20, 10, MeshGenerationTypes::Circle_Rect, 1, 8, 4}};
    for (const Case& k : cases) {
        slab(k.kind, k.d1, k.d2, k.type, k.W);
        Caller c;
        ASSERT_EQ(c.run(g_), 0);
        EXPECT_EQ(c.Nk, k.nodes);
        EXPECT_EQ(c.NE, k.elements);
        EXPECT_EQ(meshtest::conformityFaults(c.net()), "");
        // The polar type chosen in the dialog does not remain in the generator; after the run it
        // reads Delaunay.
        EXPECT_EQ(g_.MeshGenerationType(), MeshGenerationTypes::Delaunay);
        // the outer circle is a regular 4W-gon of radius R: area 2W R^2 sin(pi / 2W), less the hole's
        const double R = k.d1 / 2.0, r = k.kind == UserBottomType::RingSlab ? k.d2 / 2.0 : 0.0;
        const double polygon = 2.0 * k.W * (R * R - r * r) * std::sin(M_PI / (2.0 * k.W));
        EXPECT_NEAR(area(c.net()), polygon, 1e-4 * polygon);
        // within the discretisation error of pi (R^2 - r^2)
        const double exact = M_PI * (R * R - r * r);
        // The bound is the relative gap between polygon and circle, 1 - sin(x)/x with x = pi / 2W,
        // plus a rounding allowance. It is about 0.016 for W = 5 and 0.363 for W = 1. The factor
        // R^2 - r^2 cancels, so ring and circle share it.
        EXPECT_LT(std::fabs(area(c.net()) - exact) / exact, 1.0 - std::sin(M_PI / (2.0 * k.W)) / (M_PI / (2.0 * k.W)) + 1e-4);
        int onCircle = 0;
        for (const auto& [p, q] : meshtest::outerSides(c.net()))
            for (int n : {p, q}) {
                const double d = std::hypot(c.XGriD[n] - R, c.YGriD[n] - R);
                if (std::fabs(d - R) < 1e-4) ++onCircle;
                else EXPECT_NEAR(d, r, 1e-4);  // a ring's hole
            }
        // Each of the 4W sides on the outer circle counts both its ends, so W = 5 gives 40. Sides
        // around a hole fall into the other branch and are not counted.
        EXPECT_EQ(onCircle, 2 * 4 * k.W);
    }
    // the worked example: D 20, W 2: node 2 at the mean radius of the first ring, node 3 on the border
    slab(UserBottomType::circularSlab, 20, 20, MeshGenerationTypes::Circle_Rect, 2);
    Caller c;
    ASSERT_EQ(c.run(g_), 0);
    // The centre is at x = 10, so node 2 is 7.038 away from it, not the 5 that two rings of equal
    // width would give. Numbering runs outwards along the ray to node 3.
    EXPECT_NEAR(c.XGriD[2], 17.038, 1e-3);
    EXPECT_NEAR(c.XGriD[3], 20.0, 1e-5);
}

TEST_F(RegularSlab, RefusedDimensionsLeaveTheCallerNet) {
    struct Case {
        UserBottomType kind;
        float d1, d2;
        int W;
        const char* message;
    };
    // The inner diameter must be smaller than the outer one, so equal values are refused too.
    // Divisions of 91 and 0 fall outside the range on either side, and both messages must name the
    // limit 90.
    const Case cases[] = {{UserBottomType::RingSlab, 10, 10, 5, "القطر الداخلي"},
                          {UserBottomType::RingSlab, 10, 12, 5, "القطر الداخلي"},
                          {UserBottomType::circularSlab, 10, 10, 91, "90"},
                          {UserBottomType::circularSlab, 10, 10, 0, "90"}};
    for (const Case& k : cases) {
        ui_.clear();
        slab(k.kind, k.d1, k.d2, MeshGenerationTypes::Circle_Rect, k.W);
        Caller c;
        const Caller before = c;
        EXPECT_EQ(c.run(g_), -1);
        EXPECT_EQ(c.Nk, before.Nk);
        EXPECT_EQ(c.XGriD, before.XGriD);
        EXPECT_EQ(c.NE, before.NE);
        ASSERT_EQ(ui_.messages().size(), 1u);
        EXPECT_NE(ui_.messages()[0].text.find(k.message), std::string::npos) << ui_.messages()[0].text;
    }
    // a cancel at each stage of the triangle split leaves the caller's net
    for (int polls = 0; polls < 400; polls = polls ? polls * 2 : 1) {
        slab(UserBottomType::RingSlab, 20, 10, MeshGenerationTypes::Circle_Trng, 5);
        Caller c;
        ui_.cancelWaitAfter(polls);
        const int32_t result = c.run(g_);
        ui_.cancelWaitAfter(-1);
        // Success means the run ended before the cancel was due; larger counts would add nothing.
        if (result == 0) break;
        EXPECT_EQ(result, -1);
        EXPECT_EQ(c.Nk, 3);
        EXPECT_EQ(c.NE, 1);
    }
}


// A square and a rectangle of the wizard on its grid of 1 x 1 intervals: the
// element areas sum to the slab area, every node on a grid point.
TEST_F(RegularSlab, GridNetsOfSquareAndRectangle) {
    for (MeshGenerationTypes type : {MeshGenerationTypes::GridBased_Rect, MeshGenerationTypes::GridBased_I,
                                     MeshGenerationTypes::GridBased_II, MeshGenerationTypes::GridBased_III,
                                     MeshGenerationTypes::GridBased_IV}) {
        slab(UserBottomType::RectangularSlab, 6, 4, type);
        Caller c;
        ASSERT_EQ(c.run(g_), 0) << enumValue(type);
        double total = 0;
        // Absolute areas are summed here, so the total does not depend on the node order of the
        // elements.
        for (int i = 1; i <= c.NE; ++i) total += std::fabs(meshtest::signedArea(c.net(), c.FElement[i]));
        if (type != MeshGenerationTypes::GridBased_IV) {
            EXPECT_NEAR(total, 24.0, 1e-9) << enumValue(type);  // L x B
            EXPECT_EQ(meshtest::conformityFaults(c.net(), true), "") << enumValue(type);
        } else {
            // This type may leave part of the slab uncovered, so its total only has to lie above
            // 18 and not exceed 24, and conformity is not checked.
            EXPECT_GT(total, 0.75 * 24.0);
            EXPECT_LE(total, 24.0 + 1e-9);
        }
        for (int p = 1; p <= c.Nk; ++p) {
            // With intervals of 1 the grid points have whole coordinates, so a node off the grid
            // differs from its rounded value.
            EXPECT_EQ(c.XGriD[p], std::round(c.XGriD[p])) << p;
            EXPECT_EQ(c.YGriD[p], std::round(c.YGriD[p])) << p;
        }
        EXPECT_TRUE(ui_.messages().empty());
    }
}

// A square smaller than one grid interval gives nodes but no element: refused
// with a message, the caller's net kept.
TEST_F(RegularSlab, GridNetWithoutElementsIsRefused) {
    slab(UserBottomType::SquareSlab, 0.2f, 0.2f, MeshGenerationTypes::GridBased_I);
    Caller c;
    const Caller before = c;
    EXPECT_EQ(c.run(g_), -1);
    EXPECT_EQ(c.Nk, before.Nk);
    EXPECT_EQ(c.XGriD, before.XGriD);
    EXPECT_EQ(c.NE, before.NE);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_NE(ui_.messages()[0].text.find("عنصر"), std::string::npos) << ui_.messages()[0].text;
}

}  // namespace

namespace {

// A grid generator that leaves one node outside every element: the net is
// refused with a message naming that node and where it lies, and the caller's
// net stays as it was.
void netWithALooseNode() {
    // The net goes into the shared work arrays, where the generation picks it up. Element 1 uses
    // nodes 1 to 3, leaving node 4 at (7.5, 2.5) loose, though inside the 10 x 8 slab.
    vmesh::MeshWorkArrays& w = vmesh::MeshWork();
    w.Nk = 4;
    w.XGriD = {0, 0, 1, 0, 7.5f};
    w.YGriD = {0, 0, 0, 1, 2.5f};
    w.NE = 1;
    w.FElement.assign(2, FElementType{});
    w.FElement[1].Type = ElementType::TriangularElement;
    w.FElement[1].Node[1] = 1, w.FElement[1].Node[2] = 2, w.FElement[1].Node[3] = 3;
}

TEST_F(RegularSlab, ANodeWithoutAnElementIsRefused) {
    slab(UserBottomType::RectangularSlab, 10, 8, MeshGenerationTypes::GridBased_Rect);
    vmesh::SetGridBasedGenerator(netWithALooseNode);
    Caller c;
    const Caller before = c;
    const int32_t r = c.run(g_);
    // The generator is a global setting, so the real one is put back before any check; a failing
    // ASSERT leaves the test at once and would otherwise hand the replacement to later tests.
    vmesh::SetGridBasedGenerator(vmesh::BasGridBased::GenerateGridBasedMesh);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(c.Nk, before.Nk);
    EXPECT_EQ(c.XGriD, before.XGriD);
    ASSERT_EQ(ui_.messages().size(), 1u);
    const std::string& text = ui_.messages()[0].text;
    EXPECT_NE(text.find("العقدة 4"), std::string::npos) << text;
    // The coordinates appear in short form with an Arabic comma between them, not as the 7.50 that
    // the format "0.00" would suggest.
    EXPECT_NE(text.find("(7.5، 2.5)"), std::string::npos) << text;
    ui_.clear();
    // the real generator makes no such node
    EXPECT_EQ(c.run(g_), 0);
    EXPECT_TRUE(ui_.messages().empty());
}

}  // namespace
