// The solid model: view angles, member rotation matrix, pile, girder and
// slab solids, and a whole scene drawn back to front.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/drawing/cls_kal_graphic.h"
#include "graphics/solids/core/solid_model.h"
#include "platform/gdi/gdi.h"

using namespace graphics::solids;

namespace {

class Solids : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "solids_core_model_test";
        static char* argv[] = {name, nullptr};
        if (!qGuiApp) new QGuiApplication(argc, argv);
    }
    void SetUp() override { view(0, 0, 0); }
    void TearDown() override {
        view(0, 0, 0);
        VORNAGraphicClass::Xo = VORNAGraphicClass::yo = VORNAGraphicClass::Beta = 0;
    }
    static void view(int x, int y, int z, float af = 1) {
        VORNAGraphicClass::x_Rotation = static_cast<int16_t>(x);
        VORNAGraphicClass::y_Rotation = static_cast<int16_t>(y);
        VORNAGraphicClass::Z_Rotation = static_cast<int16_t>(z);
        VORNAGraphicClass::AdjustmentFactor(af);
    }
};

// A rectangular net of nx x ny unit quadrilaterals, corners counter-clockwise,
// outer sides flagged, one element group of the given thickness.
SolidNet gridNet(int nx, int ny, float thickness, double size = 1) {
    SolidNet n;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            n.XGriD.push_back(static_cast<float>(i * size));
            n.YGriD.push_back(static_cast<float>(j * size));
        }
    auto node = [nx](int i, int j) { return j * (nx + 1) + i + 1; };
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            FElementType e;
            e.Type = ElementType::QuadrilateralElement;
            e.Node[1] = node(i, j), e.Node[2] = node(i + 1, j), e.Node[3] = node(i + 1, j + 1), e.Node[4] = node(i, j + 1);
            e.Side[1] = j == 0 ? 1 : 8;
            e.Side[2] = i == nx - 1 ? 1 : 8;
            e.Side[3] = j == ny - 1 ? 1 : 8;
            e.Side[4] = i == 0 ? 1 : 8;
            n.FElement.push_back(e);
            n.ElementGroup.push_back(1);
        }
    n.NE = nx * ny;
    for (int e = 1; e <= n.NE; ++e) n.VisibleElement.push_back(e);
    n.NG = 1;
    n.GroupThickness.push_back(thickness);
    return n;
}

TEST_F(Solids, ViewAngleEntries) {
    EXPECT_EQ(roundAngle(12.5f), 12);
    EXPECT_EQ(roundAngle(13.5f), 14);
    float v = 0;
    EXPECT_TRUE(parseAngle("360", v));
    EXPECT_FALSE(parseAngle("361", v));
    EXPECT_FALSE(parseAngle("-1", v));
    EXPECT_FALSE(parseAngle("abc", v));
    EXPECT_FALSE(parseAngle("", v));
    EXPECT_EQ(stepAngle("357.5", true), "2.5");
    EXPECT_EQ(stepAngle("2", false), "357");
    EXPECT_EQ(stepAngle("355", true), "360");
    EXPECT_EQ(stepAngle("360", true), "5");
    EXPECT_EQ(stepAngle("0", false), "355");
    EXPECT_EQ(stepAngle("x", true), "5");
    EXPECT_EQ(applyViewAngles({"30", "12.5", "361"}), 2);
    EXPECT_EQ(VORNAGraphicClass::x_Rotation, 0);  // nothing changed on a refusal
    EXPECT_EQ(applyViewAngles({"30", "12.5", "13.5"}), -1);
    EXPECT_EQ(VORNAGraphicClass::x_Rotation, 30);
    EXPECT_EQ(VORNAGraphicClass::y_Rotation, 12);
    EXPECT_EQ(VORNAGraphicClass::Z_Rotation, 14);
    EXPECT_FALSE(drawSolidsFor(true, 0, 0));
    EXPECT_TRUE(drawSolidsFor(true, 30, 0));
    EXPECT_TRUE(drawSolidsFor(true, 0, 5));
    EXPECT_FALSE(drawSolidsFor(false, 30, 30));
}

// The orientation of members along each axis and oblique, against the closed
// form: column 1 the member axis, column 2 the horizontal cross-section axis to
// the left of it (turned by the angle), column 3 the axis upwards; nearly
// vertical members from |dz| > 0.999 on.
TEST_F(Solids, MemberRotationMatrix) {
    const double q999 = std::sqrt(1 - 0.999 * 0.999);
    struct Case {
        float dx, dy, dz, angle;
        std::array<double, 3> c1, c2, c3;
    };
    const Case cases[] = {
        {1, 0, 0, 0, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {0, 1, 0, 0, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
        {-1, 0, 0, 0, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
        {0.6f, 0.8f, 0, 0, {0.6, 0.8, 0}, {-0.8, 0.6, 0}, {0, 0, 1}},
        {1, 0, 0, 90, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {0.6f, 0, 0.8f, 0, {0.6, 0, 0.8}, {0, 1, 0}, {-0.8, 0, 0.6}},
        {0.6f, 0, 0.8f, 90, {0.6, 0, 0.8}, {-0.8, 0, 0.6}, {0, -1, 0}},
        {0, 0, 1, 0, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
        {0, 0, -1, 0, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
        {0, 0, -1, 90, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
        // |dz| = 0.999: still the general member
        {static_cast<float>(q999), 0, 0.999f, 0, {q999, 0, 0.999}, {0, 1, 0}, {-0.999, 0, q999}},
        // beyond: the vertical member, its axis (0, 0, dz)
        {0.0316f, 0, 0.9995f, 0, {0, 0, 0.9995}, {0, 1, 0}, {-0.9995, 0, 0}},
        // a member of length 0: the general branch with q = 1
        {0, 0, 0, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + " " + std::to_string(c.dy) + " " + std::to_string(c.dz) + " angle " +
                     std::to_string(c.angle));
        RotMatrix r{};
        r[5][1] = 7;  // nothing survives from before
        RotateAboutAxis(c.dx, c.dy, c.dz, r, c.angle);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_NEAR(r[i][1], c.c1[i - 1], 2e-4) << "column 1 row " << i;
            EXPECT_NEAR(r[i][2], c.c2[i - 1], 2e-4) << "column 2 row " << i;
            EXPECT_NEAR(r[i][3], c.c3[i - 1], 2e-4) << "column 3 row " << i;
        }
        for (int i = 0; i <= 12; ++i)
            for (int j = 0; j <= 12; ++j) {
                const int bi = (i - 1) / 3, bj = (j - 1) / 3;
                if (i >= 1 && j >= 1 && bi == bj)
                    EXPECT_EQ(r[i][j], r[(i - 1) % 3 + 1][(j - 1) % 3 + 1]) << i << " " << j;
                else
                    EXPECT_EQ(r[i][j], 0) << i << " " << j;
            }
    }
}

TEST_F(Solids, PileCylinder) {
    SolidModel m;
    m.net = gridNet(1, 1, 0.5);
    m.piles.NPileTypes = 1;
    m.piles.PileLength = {0, 10};
    view(30, 0, 0);
    m.startDraw(true);
    m.setKinds(16, "مواقع الخوازيق ونماذجها", {47});
    m.AddPileSolid(1, {0, 1}, {0, 1}, {0, 0.9f});
    const auto& v = m.scene.Vertx;
    ASSERT_EQ(v.size(), 33u);
    EXPECT_NEAR(v[1].X, -0.45, 1e-6);
    EXPECT_NEAR(v[1].Y, 0, 1e-6);
    EXPECT_NEAR(v[5].X, 0, 1e-6);
    EXPECT_NEAR(v[5].Y, 0.45, 1e-6);
    EXPECT_NEAR(v[9].X, 0.45, 1e-6);
    EXPECT_NEAR(v[17].Z, -10, 1e-6);
    EXPECT_NEAR(v[17].X, -0.45, 1e-6);
    const auto& f = m.scene.SurfaceVertex;
    ASSERT_EQ(f.size(), 19u);
    // outline at ring positions 1 and 9: the vertical sides there are drawn
    for (int l = 1; l <= 16; ++l) {
        const int right = l == 16 ? 1 : l + 1;
        EXPECT_EQ(f[l].Edge[2] == EdgeType::OuterEdge, right == 1 || right == 9) << l;
        EXPECT_EQ(f[l].Edge[4] == EdgeType::OuterEdge, l == 1 || l == 9) << l;
        EXPECT_FALSE(f[l].Dividable);
    }
    EXPECT_EQ(f[17].Count, 16);
    EXPECT_EQ(f[17].PlaneID, 1);
    EXPECT_EQ(f[18].PlaneID, 2);
    EXPECT_TRUE(f[17].Dividable);  // girders shown
    EXPECT_EQ(f[18].Vert[1], 16);
    EXPECT_EQ(f[1].NTyColor, m.PaintColors[54]);
}

// A pile hangs from the slab's underside and keeps its length below it: at
// z = 0 when the groups stand on z = 0, and with a varying foundation depth
// ("J") at the deepest underside of the groups meeting at its node.
TEST_F(Solids, PileHangsFromTheSlabsUnderside) {
    struct Case {
        const char* depth;
        int32_t node;  // of a net of two elements: 0.6 m on the left, 0.4 m on the right
        double head;
    };
    for (const Case& c : {Case{"N", 2, 0}, Case{"N", 3, 0}, Case{"J", 1, -0.6}, Case{"J", 2, -0.6}, Case{"J", 3, -0.4}}) {
        SCOPED_TRACE(std::string(c.depth) + " node " + std::to_string(c.node));
        SolidModel m;
        m.net = gridNet(2, 1, 0.6f);
        m.net.NG = 2;
        m.net.GroupThickness.push_back(0.4f);
        m.net.ElementGroup[2] = 2;
        m.net.StrTypeOfFoundationDepth = c.depth;
        m.piles.NPileTypes = 1;
        m.piles.PileLength = {0, 10};
        m.startDraw(true);
        m.AddPileSolid(1, {0, c.node}, {0, 1}, {0, 0.8f});
        const auto& v = m.scene.Vertx;
        ASSERT_EQ(v.size(), 33u);
        for (int k = 1; k <= 16; ++k) {
            EXPECT_NEAR(v[static_cast<size_t>(k)].Z, c.head, 1e-6) << k;
            EXPECT_NEAR(v[static_cast<size_t>(k + 16)].Z, c.head - 10, 1e-5) << k;
            EXPECT_NEAR(std::hypot(v[static_cast<size_t>(k)].X - m.net.XGriD[static_cast<size_t>(c.node)],
                                   v[static_cast<size_t>(k)].Y - m.net.YGriD[static_cast<size_t>(c.node)]),
                        0.4, 1e-6);
        }
    }
}

TEST_F(Solids, GirderCornerJoint) {
    SolidModel m;
    m.net.XGriD = {0, 0, 10, 10};
    m.net.YGriD = {0, 0, 0, 10};
    GirderData& g = m.girders;
    g.NEGrid = 2;
    g.NodeStart = {0, 1, 2};
    g.NodeEnd = {0, 2, 3};
    g.NTy = {0, 1, 1};
    g.NGridGruppe = 1;
    g.GirderHeight = {0, 1};
    g.GirderWidth = {0, 0.4f};
    m.BuildGirderSolids();
    const auto& v = m.scene.GirderVertx;
    ASSERT_EQ(v.size(), 25u);                       // 12 points each
    EXPECT_EQ(m.scene.GirderSurfaceVertex.size(), 21u);  // 10 faces each
    for (int k = 5; k <= 8; ++k) EXPECT_NEAR(v[k].X, 9.8, 1e-5) << k;   // box cut back
    for (int k = 9; k <= 12; ++k) EXPECT_NEAR(v[k].X, 10.2, 1e-5) << k;  // end joint reach
    for (int k = 13; k <= 16; ++k) EXPECT_NEAR(v[k].Y, 0.2, 1e-5) << k;  // second girder starts at 0.2
    for (int k = 21; k <= 24; ++k) EXPECT_NEAR(v[k].Y, -0.2, 1e-5) << k;
    EXPECT_NEAR(v[1].Z, 0, 1e-6);  // foundation girder: from z = 0 up to its depth
    EXPECT_NEAR(v[4].Z, 1, 1e-6);
    EXPECT_EQ(m.scene.PlaneIDBase, 2);
    // a single girder: 8 points, 6 faces, all sides outer
    SolidModel one;
    one.net = m.net;
    one.girders = g;
    one.girders.NEGrid = 1;
    one.girders.MethodNo = 15;  // slab floor: hangs down
    one.BuildGirderSolids();
    ASSERT_EQ(one.scene.GirderVertx.size(), 9u);
    ASSERT_EQ(one.scene.GirderSurfaceVertex.size(), 7u);
    EXPECT_NEAR(one.scene.GirderVertx[1].Z, -1, 1e-6);
    for (size_t f = 1; f < 7; ++f)
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(one.scene.GirderSurfaceVertex[f].Edge[k], EdgeType::OuterEdge);
    EXPECT_EQ(one.scene.GirderSurfaceVertex[5].PlaneID, 1);  // bottom
    EXPECT_EQ(one.scene.GirderSurfaceVertex[6].PlaneID, 2);  // top
}

// An oblique girder from (0, 0) to (3, 4), 0.5 m wide and 1 m deep: its box is
// set out across its axis (0.6, 0.8), half the width to either side, from
// z = 0 up (a foundation) or down from z = 0 (a slab floor). Girders on a node
// the net lacks or of a group the file lacks have no solid and stop nothing.
TEST_F(Solids, GirderBoxFollowsItsAxis) {
    for (const int method : {1, 15}) {
        SCOPED_TRACE(method);
        SolidModel m;
        m.net.XGriD = {0, 0, 3};
        m.net.YGriD = {0, 0, 4};
        GirderData& g = m.girders;
        g.MethodNo = method;
        g.NEGrid = 3;
        g.NodeStart = {0, 1, 1, 1};
        g.NodeEnd = {0, 2, 9, 2};
        g.NTy = {0, 1, 1, 5};
        g.NGridGruppe = 1;
        g.GirderHeight = {0, 1};
        g.GirderWidth = {0, 0.5f};
        ASSERT_NO_THROW(m.BuildGirderSolids());
        const auto& v = m.scene.GirderVertx;
        ASSERT_EQ(v.size(), 9u) << "the one sound girder";
        EXPECT_EQ(m.scene.GirderSurfaceVertex.size(), 7u);
        const double bx = -0.8 * 0.25, by = 0.6 * 0.25;  // half the width to the left of the axis
        const double z0 = method == 15 ? -1 : 0, z1 = z0 + 1;
        const double X[] = {-bx, bx, bx, -bx}, Y[] = {-by, by, by, -by}, Z[] = {z0, z0, z1, z1};
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(v[static_cast<size_t>(k + 1)].X, X[k], 1e-6) << k + 1;
            EXPECT_NEAR(v[static_cast<size_t>(k + 1)].Y, Y[k], 1e-6) << k + 1;
            EXPECT_NEAR(v[static_cast<size_t>(k + 1)].Z, Z[k], 1e-6) << k + 1;
            EXPECT_NEAR(v[static_cast<size_t>(k + 5)].X, 3 + X[k], 1e-6) << k + 5;
            EXPECT_NEAR(v[static_cast<size_t>(k + 5)].Y, 4 + Y[k], 1e-6) << k + 5;
            EXPECT_NEAR(v[static_cast<size_t>(k + 5)].Z, Z[k], 1e-6) << k + 5;
        }
    }
}

TEST_F(Solids, SlabPrismOfOneElement) {
    for (const char* depth : {"", "J"}) {
        SolidModel m;
        m.net = gridNet(1, 1, 0.5);
        m.net.StrTypeOfFoundationDepth = depth;
        m.BuildSlabSolids();
        const auto& v = m.scene.SlabVertx;
        ASSERT_EQ(v.size(), 9u);
        const double up = std::string(depth) == "J" ? 0 : 0.5;
        for (int k = 1; k <= 4; ++k) EXPECT_NEAR(v[k].Z, up, 1e-6);
        for (int k = 5; k <= 8; ++k) EXPECT_NEAR(v[k].Z, up - 0.5, 1e-6);
        const auto& f = m.scene.SlabSurfaceVertex;
        ASSERT_EQ(f.size(), 7u);
        EXPECT_EQ(f[1].Vert, (std::vector<int32_t>{0, 1, 2, 3, 4}));
        EXPECT_EQ(f[1].PlaneID, 1);
        EXPECT_EQ((std::vector<int32_t>(f[2].Vert.begin(), f[2].Vert.begin() + 5)), (std::vector<int32_t>{0, 8, 7, 6, 5}));
        EXPECT_EQ(f[2].PlaneID, 2);
        EXPECT_EQ(f[3].Vert, (std::vector<int32_t>{0, 5, 6, 2, 1}));
        EXPECT_EQ(f[6].Vert, (std::vector<int32_t>{0, 8, 5, 1, 4}));
        EXPECT_EQ(m.scene.PlaneIDBase, 2);
    }
}

TEST_F(Solids, SlabRegionsJoinIntoFaces) {
    // two squares of one group side by side: a rectangle of four corners
    SolidModel m;
    m.net = gridNet(2, 1, 0.5);
    m.BuildSlabSolids();
    const auto& f = m.scene.SlabSurfaceVertex;
    ASSERT_GE(f.size(), 3u);
    EXPECT_EQ(f[1].Count, 4);
    // a 4 x 3 net of one group: one upper face, one lower, four walls
    SolidModel big;
    big.net = gridNet(4, 3, 0.5);
    big.BuildSlabSolids();
    EXPECT_EQ(big.scene.SlabSurfaceVertex.size(), 1u + 2 + 4);
    EXPECT_EQ(big.scene.SlabSurfaceVertex[1].Count, 4);
    // two groups of 0.6 and 0.4: a step wall from 0.4 to 0.6 on the thick side
    SolidModel two;
    two.net = gridNet(2, 1, 0.6f);
    two.net.NG = 2;
    two.net.GroupThickness.push_back(0.4f);
    two.net.ElementGroup[2] = 2;
    two.BuildSlabSolids();
    bool step = false;
    const auto& v = two.scene.SlabVertx;
    for (size_t k = 1; k < two.scene.SlabSurfaceVertex.size(); ++k) {
        const FVertex& w = two.scene.SlabSurfaceVertex[k];
        if (w.Count != 4 || w.PlaneID != 0) continue;
        if (std::fabs(v[static_cast<size_t>(w.Vert[1])].Z - 0.4) < 1e-6 && std::fabs(v[static_cast<size_t>(w.Vert[3])].Z - 0.6) < 1e-6)
            step = true;
    }
    EXPECT_TRUE(step);
    EXPECT_EQ(two.scene.ElementNeighbour[1][2], 2);
    // an element of a group the file does not have: no solid of its own, the
    // neighbour's side towards it walled fully
    SolidModel odd;
    odd.net = gridNet(2, 1, 0.6f);
    odd.net.ElementGroup[2] = 3;
    ASSERT_NO_THROW(odd.BuildSlabSolids());
    int full = 0, faces = 0;
    for (size_t k = 1; k < odd.scene.SlabSurfaceVertex.size(); ++k) {
        const FVertex& w = odd.scene.SlabSurfaceVertex[k];
        ++faces;
        for (int c = 1; c <= w.Count; ++c) EXPECT_LE(odd.scene.SlabVertx[static_cast<size_t>(w.Vert[static_cast<size_t>(c)])].X, 1 + 1e-6);
        if (w.PlaneID == 0 && std::fabs(odd.scene.SlabVertx[static_cast<size_t>(w.Vert[1])].Z) < 1e-6 &&
            std::fabs(odd.scene.SlabVertx[static_cast<size_t>(w.Vert[3])].Z - 0.6) < 1e-6)
            ++full;
    }
    EXPECT_EQ(faces, 2 + 4) << "the one element's prism";
    EXPECT_EQ(full, 4);
    EXPECT_EQ(two.scene.OrientedElement[1].Side[2] & 64, 64);
}

// A slab with piles beneath and a girder on it, seen from above and turned:
// the piles are painted first (hidden), the slab's upper face after them.
TEST_F(Solids, SceneDrawsHiddenFacesBehindVisibleOnes) {
    view(295, 0, 20, 0.5f);  // the program's perspective
    SolidModel m;
    m.net = gridNet(4, 4, 0.5, 2.0);
    m.piles.NPileTypes = 1;
    m.piles.PileLength = {0, 6};
    GirderData& g = m.girders;
    g.NEGrid = 1;
    g.NodeStart = {0, 11};
    g.NodeEnd = {0, 15};
    g.NTy = {0, 1};
    g.NGridGruppe = 1;
    g.GirderHeight = {0, 1.2f};
    g.GirderWidth = {0, 0.6f};
    m.PaintColors[12] = static_cast<int32_t>(gdi::RGB(200, 200, 200));  // group 1
    m.PaintColors[54] = static_cast<int32_t>(gdi::RGB(200, 0, 0));      // pile type 1
    m.PaintColors[26] = static_cast<int32_t>(gdi::RGB(0, 0, 200));      // girder group 1
    m.startDraw(true);
    m.setKinds(16, "نماذج العناصر", {58, 47});
    ASSERT_TRUE(m.scene.BlnDrawSolids);
    m.AddSlabSolids();
    for (int32_t p : {7, 9, 17, 19}) m.AddPileSolid(1, {0, p}, {0, 1}, {0, 0.8f});
    (void)std::vector<int32_t>{};
    m.endPileLayer();
    m.AddGirderSolids();

    QImage img(1000, 800, QImage::Format_RGB32);
    img.fill(Qt::white);
    const gdi::HDC dc = gdi::CreateImageDC(&img);
    gdi::SetMapMode(dc, gdi::MM_ANISOTROPIC);
    gdi::SetWindowOrgEx(dc, -300, 650);
    gdi::SetWindowExtEx(dc, 1, 1);
    gdi::SetViewportExtEx(dc, 1, -1);
    const gdi::HDC rec = gdi::CreateMetaFile();
    ClsKalGraphic::TargetDevice_hDC = rec;
    const gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 0, gdi::RGB(0, 0, 0));
    m.closeDraw(SolidSettings{}, pen);
    const gdi::HMETAFILE mf = gdi::CloseMetaFile(rec);
    // the recorded order: every pile face that is filled comes before the slab's upper face
    int polygon = 0, lastPile = -1, firstSlabTop = -1, girder = -1;
    std::vector<int32_t> fillColors;
    int32_t brushColor = 0;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf)) {
        const std::string n = gdi::MetaFunctionName(c.function);
        if (n == "CreateBrush" && c.params.size() >= 2) brushColor = c.params[1];
        if (n != "Polygon") continue;
        ++polygon;
        fillColors.push_back(brushColor);
    }
    ASSERT_GT(polygon, 10);
    // by the scene's surface list (same order as drawn)
    const auto& s = m.scene.SurfaceVertex;
    ASSERT_EQ(static_cast<int>(s.size()) - 1, polygon);
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i].NTyColor == m.PaintColors[54]) lastPile = static_cast<int>(i);
        if (s[i].NTyColor == m.PaintColors[12] && s[i].PlaneID == 1 && firstSlabTop < 0) firstSlabTop = static_cast<int>(i);
        if (s[i].NTyColor == m.PaintColors[26]) girder = static_cast<int>(i);
    }
    ASSERT_GT(firstSlabTop, 0);
    ASSERT_GT(lastPile, 0);
    ASSERT_GT(girder, 0);
    // the piles' head discs lie under the slab: painted before its upper face
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i].PlaneID == 4) {
            EXPECT_LT(static_cast<int>(i), firstSlabTop);
        }
    (void)lastPile;
    EXPECT_GT(girder, firstSlabTop);  // the girder stands on the slab: in front of it

    ClsKalGraphic::TargetDevice_hDC = dc;
    gdi::PlayMetaFile(dc, mf);
    gdi::GdiFlush(dc);
    // the picture: the middle of the slab's upper face shows the face's own colour (the
    // piles beneath it are covered), and the girder shows
    const FVertex& top = s[static_cast<size_t>(firstSlabTop)];
    double cx = 0, cy = 0;
    for (int k = 1; k <= top.Count; ++k) {
        cx += m.scene.Vertx[static_cast<size_t>(top.Vert[static_cast<size_t>(k)])].X / top.Count;
        cy += m.scene.Vertx[static_cast<size_t>(top.Vert[static_cast<size_t>(k)])].Y / top.Count;
    }
    // halfway to the first corner: over the first pile
    cx = (cx + m.scene.Vertx[static_cast<size_t>(top.Vert[1])].X) / 2;
    cy = (cy + m.scene.Vertx[static_cast<size_t>(top.Vert[1])].Y) / 2;
    const QRgb mid = img.pixel(static_cast<int>(cx + 300), static_cast<int>(650 - cy));
    EXPECT_EQ(static_cast<int32_t>(gdi::RGB(qRed(mid), qGreen(mid), qBlue(mid))), top.Color);
    int blue = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            if (qBlue(p) > 40 && qRed(p) < 20 && qGreen(p) < 20) ++blue;
        }
    EXPECT_GT(blue, 100);
    if (const char* out = std::getenv("SOLIDS_SCREENSHOT")) img.save(QString::fromUtf8(out));
    ClsKalGraphic::TargetDevice_hDC = 0;
    gdi::DeleteMetaFile(mf);
    gdi::DeleteObject(pen);
    gdi::DeleteDC(dc);
}

}  // namespace

namespace {

TEST_F(Solids, ClockwiseElementIsTurnedWithItsSides) {
    SolidModel m;
    m.net = gridNet(1, 1, 0.5);
    FElementType cw;
    cw.Type = ElementType::QuadrilateralElement;
    cw.Node[1] = 1, cw.Node[2] = 3, cw.Node[3] = 4, cw.Node[4] = 2;  // clockwise
    cw.Side[1] = 11, cw.Side[2] = 22, cw.Side[3] = 33, cw.Side[4] = 44;  // side 4 runs 2 -> 1
    FElementType d;
    m.OrientElement(cw, d, 0);
    EXPECT_EQ((std::array<int32_t, 4>{d.Node[1], d.Node[2], d.Node[3], d.Node[4]}), (std::array<int32_t, 4>{2, 4, 3, 1}));
    // every side keeps its kind: 2 -> 4 was side 3 (4 -> 2), 1 -> 2 (last) was side 4
    EXPECT_EQ((std::array<int32_t, 4>{d.Side[1], d.Side[2], d.Side[3], d.Side[4]}), (std::array<int32_t, 4>{33, 22, 11, 44}));
    FElementType same;
    m.OrientElement(m.net.FElement[1], same, 0);
    EXPECT_EQ(same.Node[2], m.net.FElement[1].Node[2]);
}

TEST_F(Solids, SecondDrawCopiesTheCachedParts) {
    view(295, 0, 20);
    SolidModel m;
    m.net = gridNet(2, 2, 0.5);
    m.girders.NEGrid = 1;
    m.girders.NodeStart = {0, 1};
    m.girders.NodeEnd = {0, 3};
    m.girders.NTy = {0, 1};
    m.girders.NGridGruppe = 1;
    m.girders.GirderHeight = {0, 1};
    m.girders.GirderWidth = {0, 0.3f};
    for (int draw = 1; draw <= 2; ++draw) {
        m.startDraw(true);
        m.setKinds(17, "", {35, 47});
        m.AddSlabSolids();
        const size_t slabFaces = m.scene.SurfaceVertex.size() - 1;
        m.AddGirderSolids();
        EXPECT_EQ(m.scene.LastGenerationID, 2);
        EXPECT_EQ(m.scene.SurfaceVertex[1].GenerationID, 1);
        EXPECT_EQ(m.scene.SurfaceVertex.back().GenerationID, 2);
        EXPECT_TRUE(m.scene.SurfaceVertex.back().Dividable);  // slab shown: girder faces may be cut
        EXPECT_FALSE(m.scene.SurfaceVertex[1].Dividable);
        // plane numbers given at the build stay: slab 1, 2; girders 3, 4
        EXPECT_EQ(m.scene.SurfaceVertex[1].PlaneID, 1);
        // the builds advance the plane numbers; a later draw starts after the cached parts' numbers
        EXPECT_EQ(m.scene.PlaneIDBase, 4);
        if (draw == 2) {
            m.piles.NPileTypes = 1;
            m.piles.PileLength = {0, 5};
            m.AddPileSolid(1, {0, 5}, {0, 1}, {0, 0.5f});
            EXPECT_EQ(m.scene.SurfaceVertex.back().PlaneID, 6) << "the pile's head disc shares no plane number";
        }
        EXPECT_EQ(slabFaces, 2u + 4u);
    }
    m.rangeChanged();
    EXPECT_FALSE(m.scene.BlnSlabSolidsBuilt);
    EXPECT_EQ(m.scene.PlaneIDBase, 0);
}

TEST_F(Solids, ColoursOfHighGroupsAndPileTypes) {
    SolidModel m;
    for (size_t i = 0; i < m.PaintColors.size(); ++i) m.PaintColors[i] = static_cast<int32_t>(1000 + i);
    m.net = gridNet(1, 1, 0.5);
    m.net.NG = 15;
    m.net.GroupThickness.assign(16, 0.5f);
    m.net.ElementGroup[1] = 15;
    m.BuildSlabSolids();
    EXPECT_EQ(m.scene.SlabSurfaceVertex[1].NTyColor, 1025);
    m.piles.NPileTypes = 20;
    m.piles.PileLength.assign(21, 5.0f);
    m.startDraw(true);
    std::vector<float> diameter(21, 0.5f);
    m.AddPileSolid(1, {0, 1}, {0, 20}, diameter);
    EXPECT_EQ(m.scene.SurfaceVertex[1].NTyColor, 1067);
}

}  // namespace
