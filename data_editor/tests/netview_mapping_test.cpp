// View extents, the logical window, world <-> device mapping, snapping, node
// search and line hit regions of the net editor's view.
#include "data_editor/tests/netview_fixture.h"

namespace {

using namespace Graphik;
using netview_test::ViewFixture;

class NetviewMapping : public ViewFixture {};

TEST_F(NetviewMapping, ExtentsWithoutNetOrRasterAreTheStartViewWithItsMargin) {
    ComputeViewExtents();
    AddViewMargin();
    // Upper margins 5 % of the span, lower ones 5 % of the widened span.
    EXPECT_FLOAT_EQ(ViewExtents.Xmax, 21.f);
    EXPECT_FLOAT_EQ(ViewExtents.Xmin, -1.05f);
    EXPECT_FLOAT_EQ(ViewExtents.Ymax, 10.5f);
    EXPECT_FLOAT_EQ(ViewExtents.Ymin, -0.525f);
}

TEST_F(NetviewMapping, ExtentsFollowNetRasterBoundaryAndSymmetry) {
    // A raster 2..6 x 1..4 gives the view while no net exists.
    GLOBAL::MeshInput.xElement = {2, 3, 4, 5, 6};
    GLOBAL::MeshInput.yElement = {1, 2, 3, 4};
    ComputeViewExtents();
    EXPECT_FLOAT_EQ(ViewExtents.Xmin, 2.f);
    EXPECT_FLOAT_EQ(ViewExtents.Xmax, 6.f);
    EXPECT_FLOAT_EQ(ViewExtents.Ymax, 4.f);

    // Nodes on one vertical line: the x span becomes exactly 1.
    netview_test::setGridNet(0, 3, 1.0);
    GLOBAL::Nk = 4;  // the column of nodes x = 0, y = 0..3
    GLOBAL::NE = 0;
    for (int i = 1; i <= 4; ++i) GLOBAL::XGriD[i] = 3, GLOBAL::YGriD[i] = float(i - 1);
    ComputeViewExtents();
    EXPECT_FLOAT_EQ(ViewExtents.Xmin, 3.f);
    EXPECT_FLOAT_EQ(ViewExtents.Xmax, 4.f);
    EXPECT_FLOAT_EQ(ViewExtents.Ymax, 3.f);

    // Symmetric in x and y with a symbol length s = 0.5.
    netview_test::setGridNet(4, 2, 1.0);
    Settings().OrdinateValues[8] = 5;
    GLOBAL::ISymtery = 4;
    ComputeViewExtents();
    EXPECT_FLOAT_EQ(ViewExtents.Xmin, -0.5f);
    EXPECT_FLOAT_EQ(ViewExtents.Xmax, 5.f);
    EXPECT_FLOAT_EQ(ViewExtents.Ymin, -0.5f);
    EXPECT_FLOAT_EQ(ViewExtents.Ymax, 3.f);

    // Boundary modes take the boundary's corners.
    GLOBAL::ISymtery = 1;
    GLOBAL::MeshInput.border = {{false, {10, 10}, {14, 10}, {}, false}, {false, {14, 10}, {14, 13}, {}, false},
                                {false, {14, 13}, {10, 10}, {}, false}};
    MouseState = kCompleteMeshBoundary;
    ComputeViewExtents();
    EXPECT_FLOAT_EQ(ViewExtents.Xmin, 10.f);
    EXPECT_FLOAT_EQ(ViewExtents.Xmax, 14.f);
    EXPECT_FLOAT_EQ(ViewExtents.Ymax, 13.f);
}

TEST_F(NetviewMapping, BoringMarginIsAtLeastOneWorldUnit) {
    struct Case { float ordinate, margin; };
    for (const Case c : {Case{5, 1}, Case{20, 2}}) {
        netview_test::resetState();
        DataKind = Boring;
        Settings().OrdinateValues[7] = c.ordinate;
        GLOBAL::BoringZones.NB = 1;
        GLOBAL::BoringZones.BoringX = {0, 30};
        GLOBAL::BoringZones.BoringY = {0, 40};
        ComputeViewExtents();
        EXPECT_FLOAT_EQ(ViewExtents.Xmax, 30 + c.margin) << c.ordinate;
        EXPECT_FLOAT_EQ(ViewExtents.Ymax, 40 + c.margin) << c.ordinate;
    }
}

TEST_F(NetviewMapping, LogicalWindowIsFiftyLogicalUnitsPerWorldUnit) {
    ViewExtents.Xmin = -1.5f;
    ViewExtents.Xmax = 10.25f;
    ViewExtents.Ymin = -2;
    ViewExtents.Ymax = 3.125f;
    SetLogicalExtents();
    EXPECT_EQ(ViewExtents.WindowOrgX, -75);
    EXPECT_EQ(ViewExtents.WindowOrgY, -100);
    EXPECT_EQ(ViewExtents.WindowExtX, 588);  // 587.5 to the even neighbour
    EXPECT_EQ(ViewExtents.WindowExtY, 256);  // 256.25
    EXPECT_EQ(ZoomPercent(), 100);
    ViewExtents.WindowExtX = 0;
    EXPECT_EQ(ZoomPercent(), 0);
}

// World (Xmin, Ymin) sits 5 pixels from the left and 20 above the bottom;
// the limiting direction fills r - 25 pixels (x) or b - 25 pixels (y).
TEST_F(NetviewMapping, WorldToDeviceAndBackAtSeveralZoomsAndExtents) {
    struct Case { float xmin, xmax, ymin, ymax; double zoom; };
    const Case cases[] = {{0, 20, 0, 10, 1}, {-5, 15, -2, 8, 1}, {0, 100, 0, 100, 1}, {0, 20, 0, 10, 2},
                          {10, 30, 5, 15, 0.5}, {0, 7, 0, 3, 4}};
    for (const Case& c : cases) {
        ViewExtents = {c.xmin, c.xmax, c.ymin, c.ymax, 0, 0, 0, 0};
        SetLogicalExtents();
        ViewExtents.WindowExtX = static_cast<int32_t>(std::lround(ViewExtents.WindowExtX / c.zoom));
        ViewExtents.WindowExtY = static_cast<int32_t>(std::lround(ViewExtents.WindowExtY / c.zoom));
        SetupViewDC();
        const auto o = WorldToDevice(c.xmin, c.ymin);
        EXPECT_EQ(o.x, 5);
        EXPECT_EQ(o.y, 600 - 20);
        // Isotropic: pixels per world unit from the limiting direction.
        const double sx = 775.0 / (ViewExtents.WindowExtX / 50.0), sy = 575.0 / (ViewExtents.WindowExtY / 50.0);
        const double s = std::min(sx, sy);
        const auto p = WorldToDevice(c.xmin + 2, c.ymin + 1);
        EXPECT_NEAR(p.x, 5 + 2 * s, 1.0) << c.xmax << " zoom " << c.zoom;
        EXPECT_NEAR(p.y, 580 - 1 * s, 1.0);
        // A device pixel to world and back: the same pixel within the size of
        // one logical unit (1/50 world unit) on the screen.
        const double tol = s / 100 + 1;
        for (gdi::Point d : {gdi::Point{5, 580}, gdi::Point{400, 300}, gdi::Point{777, 12}, gdi::Point{123, 456}}) {
            const LongPoint w = DeviceToWorld(d.x, d.y);
            const auto back = WorldToDevice(w.x / 100.0, w.y / 100.0);
            EXPECT_NEAR(back.x, d.x, tol) << d.x << "," << d.y;
            EXPECT_NEAR(back.y, d.y, tol);
        }
        ReleaseViewDC();
    }
}

TEST_F(NetviewMapping, ZoomAndScrollChangeOnlyTheLogicalWindowAndNeedARecording) {
    EXPECT_FALSE(ZoomBy(0.95));  // nothing recorded yet
    ViewExtents = {0, 20, 0, 10, 0, 0, 0, 0};
    SetLogicalExtents();
    RedrawMode = 1;
    ASSERT_TRUE(ZoomBy(0.95));
    EXPECT_EQ(ViewExtents.WindowExtX, 950);
    EXPECT_EQ(ViewExtents.WindowExtY, 475);
    EXPECT_EQ(ZoomPercent(), 105);
    ASSERT_TRUE(ZoomTo(2.0));
    EXPECT_EQ(ViewExtents.WindowExtX, 500);
    EXPECT_EQ(ZoomPercent(), 200);
    EXPECT_EQ(ViewExtents.WindowOrgX, 0);
    ScrollTo(1000, 500);  // value 1000 puts the left edge at Xmax
    EXPECT_EQ(ViewExtents.WindowOrgX, 1000);
    EXPECT_EQ(ViewExtents.WindowOrgY, 250);
    ASSERT_TRUE(RedrawWholeView());
    EXPECT_EQ(ViewExtents.WindowExtX, 1000);
    EXPECT_EQ(ViewExtents.WindowOrgX, 0);
}

TEST_F(NetviewMapping, RectanglesHoldLeftAndTopEdgesOnly) {
    const LongRect r = MakeRect(100, -50, 0, 50);
    EXPECT_EQ(r, (LongRect{0, 50, 100, -50}));
    EXPECT_TRUE(PointInRect(r, {0, 0}));     // left edge
    EXPECT_TRUE(PointInRect(r, {50, 50}));   // top edge
    EXPECT_FALSE(PointInRect(r, {100, 0}));  // right edge
    EXPECT_FALSE(PointInRect(r, {50, -50})); // bottom edge
}

TEST_F(NetviewMapping, SnapToRasterTakesTheNearestLineAndContinuesOutside) {
    GLOBAL::MeshInput.xElement = {0, 1, 2, 3};
    GLOBAL::MeshInput.yElement = {0, 1, 2, 3};
    PlotFlags.SnapMode = 1;
    struct Case { int32_t in, out; };
    for (const Case c : {Case{140, 100}, Case{150, 200}, Case{-30, 0}, Case{-60, -100}, Case{420, 400},
                         Case{249, 200}, Case{300, 300}}) {
        int32_t x = c.in, y = c.in;
        SnapPoint(x, y);
        EXPECT_EQ(x, c.out) << c.in;
        EXPECT_EQ(y, c.out) << c.in;
    }
    // One interval in x but none in y: no snapping at all.
    GLOBAL::MeshInput.yElement = {0};
    int32_t x = 140, y = 140;
    SnapPoint(x, y);
    EXPECT_EQ(x, 140);
    // Mode 0 keeps points as picked.
    GLOBAL::MeshInput.yElement = {0, 1};
    PlotFlags.SnapMode = 0;
    SnapPoint(x, y);
    EXPECT_EQ(x, 140);
}

TEST_F(NetviewMapping, SnapToNodesWithinATenthLowestNumberFirst) {
    netview_test::setGridNet(2, 1, 1.0);
    GLOBAL::XGriD[2] = 1.05f;  // nodes 2 (1.05, 0) and 3 (2, 0); node 2 near 1.0 as well
    PlotFlags.SnapMode = 2;
    int32_t x = 100, y = 5;
    SnapPoint(x, y);
    EXPECT_EQ(x, 105);
    EXPECT_EQ(y, 0);
    x = 211, y = 0;  // 0.11 away from node 3
    SnapPoint(x, y);
    EXPECT_EQ(x, 211);
    // Rotated slab in the global view: the node's global position.
    GlobalView = true;
    VORNAGraphicClass::Xo = 10;
    VORNAGraphicClass::Beta = 90;
    x = 1000, y = 200;  // node 3 (2, 0) lies at (10, 2)
    SnapPoint(x, y);
    EXPECT_EQ(x, 1000);
    EXPECT_EQ(y, 200);
    x = 995, y = 205;
    SnapPoint(x, y);
    EXPECT_EQ(x, 1000);
    EXPECT_EQ(y, 200);
}

TEST_F(NetviewMapping, NodeSearchUsesAnOpenSquareOfSide02) {
    netview_test::setGridNet(2, 2, 1.0);
    int32_t n = -1;
    EXPECT_TRUE(FindNodeAtPoint(1.05f, 0.95f, n));
    EXPECT_EQ(n, 5);  // (1, 1)
    EXPECT_FALSE(FindNodeAtPoint(1.11f, 1.0f, n));
    EXPECT_EQ(n, 0);
}

TEST_F(NetviewMapping, LineRegionIsTheBandAroundTheSegment) {
    const gdi::HRGN r = CreateLineRegion(0, 0, 10, 0, 0, 0.5f);
    gdi::Rect box;
    ASSERT_NE(gdi::GetRgnBox(r, &box), gdi::RGN_ERROR);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 1000);
    EXPECT_EQ(box.top, -50);
    EXPECT_EQ(box.bottom, 50);
    EXPECT_TRUE(gdi::PtInRegion(r, 500, 40));
    EXPECT_FALSE(gdi::PtInRegion(r, 500, 60));
    gdi::DeleteObject(r);
    // A diagonal band of half-width 0.1: dx = h (y2 - y1) / L, dy = h (x2 - x1) / L.
    const float h = 0.1f, L = std::sqrt(2.f);
    const gdi::HRGN d = CreateLineRegion(0, 0, 1, 1, h / L, h / L);
    EXPECT_TRUE(gdi::PtInRegion(d, 50, 55));
    EXPECT_FALSE(gdi::PtInRegion(d, 50, 70));
    gdi::DeleteObject(d);
}

TEST_F(NetviewMapping, ArcThroughCursorLeavesTheLastSegmentTangentially) {
    // Tangent (1, 0) at b = (1, 0) and through c = (2, 1): centre (1, 1), turning left.
    SinglePoint m;
    bool ccw = false;
    ASSERT_TRUE(GetArcData({0, 0}, {1, 0}, {2, 1}, m, ccw));
    EXPECT_NEAR(m.X, 1, 1e-6);
    EXPECT_NEAR(m.Y, 1, 1e-6);
    EXPECT_TRUE(ccw);
    ASSERT_TRUE(GetArcData({0, 0}, {1, 0}, {2, -1}, m, ccw));
    EXPECT_NEAR(m.Y, -1, 1e-6);
    EXPECT_FALSE(ccw);
    // The cursor straight ahead: no circle.
    EXPECT_FALSE(GetArcData({0, 0}, {1, 0}, {3, 0}, m, ccw));
}

}  // namespace
