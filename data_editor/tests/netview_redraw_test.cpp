// The recorded picture of the net editor's view: element edges, node marks,
// support and spring symbols, load arrows, piles, beams, the raster and the
// boundary input, and the picture replayed into a window image.
#include "data_editor/tests/netview_fixture.h"

#include "common/drawing/setting_class.h"
#include "data_editor/core/global_files.h"
#include "data_editor/core/mesh_files.h"
#include "program_common/units/bas_units.h"

namespace {

using namespace Graphik;
using netview_test::ViewFixture;

// Points (logical units, world x 50) that the pen moved to or drew to.
std::vector<std::pair<int, int>> penPoints(const std::vector<std::string>& calls) {
    std::vector<std::pair<int, int>> pts;
    for (const auto& c : calls) {
        std::istringstream s(c);
        std::string name;
        s >> name;
        if (name != "MoveTo" && name != "LineTo") continue;
        int x, y;
        s >> x >> y;
        pts.push_back({x, y});
    }
    return pts;
}
bool hasPoint(const std::vector<std::pair<int, int>>& pts, int x, int y, int tol = 0) {
    for (auto [px, py] : pts)
        if (std::abs(px - x) <= tol && std::abs(py - y) <= tol) return true;
    return false;
}
// The Arc calls with their bounding box only.
std::vector<std::string> stop_arcs(const std::vector<std::string>& calls) {
    std::vector<std::string> out;
    for (const auto& c : calls) {
        if (c.rfind("Arc ", 0) != 0) continue;
        std::istringstream s(c);
        std::string name;
        int l, t, r, b;
        s >> name >> l >> t >> r >> b;
        out.push_back("Arc " + std::to_string(l) + " " + std::to_string(t) + " " + std::to_string(r) + " " +
                      std::to_string(b));
    }
    return out;
}
int count(const std::vector<std::string>& calls, const std::string& prefix) {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
        return c.rfind(prefix, 0) == 0;
    }));
}

class NetviewRedraw : public ViewFixture {
protected:
    // Full redraw of a 2 x 2 net of squares of 2 world units.
    void drawNet(int32_t kind) {
        netview_test::setGridNet(2, 2, 2.0);
        NetPresent = true;
        DataKind = kind;
        RedrawMode = 3;
        DrawData();
    }
    std::vector<std::string> recorded() {
        std::vector<std::string> out;
        for (const auto& c : netview_test::calls(ViewMetafile)) out.push_back(netview_test::callText(c));
        return out;
    }
};

TEST_F(NetviewRedraw, FullRedrawRecordsTheNetAndReplaysItIntoTheWindow) {
    drawNet(FENet);
    ASSERT_NE(ViewMetafile, 0);
    EXPECT_EQ(RedrawMode, 1);
    const auto pts = penPoints(recorded());
    // Inner sides: x = 2 and y = 2 lines between the nodes (logical = world x 50).
    for (auto [x, y] : {std::pair{100, 0}, std::pair{100, 100}, std::pair{100, 200}, std::pair{0, 100},
                        std::pair{200, 100}})
        EXPECT_TRUE(hasPoint(pts, x, y)) << x << "," << y;
    // Pixels on an inner edge carry the net pen's colour (palette item of line 2),
    // pixels inside the elements stay white.
    const QColor pen = QColor::fromRgb(SettingClass::PaletteColor(Settings().LineColor[2]) & 0xFF,
                                       (SettingClass::PaletteColor(Settings().LineColor[2]) >> 8) & 0xFF,
                                       (SettingClass::PaletteColor(Settings().LineColor[2]) >> 16) & 0xFF);
    SetupViewDC();
    const gdi::Point onEdge = WorldToDevice(2, 1), onEdge2 = WorldToDevice(3, 2);
    const gdi::Point inside = WorldToDevice(1, 1), inside2 = WorldToDevice(3, 3);
    ReleaseViewDC();
    EXPECT_EQ(QColor(pixel(onEdge)), pen);
    EXPECT_EQ(QColor(pixel(onEdge2)), pen);
    EXPECT_EQ(QColor(pixel(inside)), QColor(Qt::white));
    EXPECT_EQ(QColor(pixel(inside2)), QColor(Qt::white));
}

TEST_F(NetviewRedraw, ExampleRaftNetRecordsEveryNodeOnItsEdges) {
    GLOBAL::EditDataDir = std::string(VORNA_SOURCE_DIR) + "/examples/raft/";
    GLOBAL::EditProda = "RAFT";
    ASSERT_TRUE(LoadFENet());
    ASSERT_GT(GLOBAL::NE, 0);
    DataKind = FENet;
    RedrawMode = 3;
    DrawData();
    const auto pts = penPoints(recorded());
    int missing = 0;
    for (int32_t i = 1; i <= GLOBAL::Nk; ++i) {
        const int x = static_cast<int>(std::lround(GLOBAL::XGriD[i] * 50)), y = static_cast<int>(std::lround(GLOBAL::YGriD[i] * 50));
        if (!hasPoint(pts, x, y, 1)) ++missing;
    }
    EXPECT_EQ(missing, 0);
    // The view holds the whole net with its margin.
    EXPECT_LT(ViewExtents.Xmin, *std::min_element(GLOBAL::XGriD.begin() + 1, GLOBAL::XGriD.end()));
    EXPECT_GT(ViewExtents.Xmax, *std::max_element(GLOBAL::XGriD.begin() + 1, GLOBAL::XGriD.end()));
}

TEST_F(NetviewRedraw, ExamplePlaneFrameShowsItsSupportsAndBeams) {
    GLOBAL::EditDataDir = std::string(VORNA_SOURCE_DIR) + "/examples/plane_frame/";
    GLOBAL::EditProda = "FRAME";
    GLOBAL::DataDir = GLOBAL::EditDataDir;
    GLOBAL::Proda = "FRAME";
    GLOBAL::MethodNo = 21;
    ASSERT_TRUE(LoadFENet());
    MeshFiles::ReadFrameSupports();
    GLOBAL::ReadBeamElements();
    ASSERT_GT(GLOBAL::SupportData.NSupport, 0);
    ASSERT_GT(GLOBAL::NEGrid, 0);
    AdditionalLayers = {47};  // the beams as a layer
    DataKind = EditFrameSupports;
    RedrawMode = 3;
    DrawData();
    const auto calls = recorded();
    EXPECT_GE(count(calls, "Polygon"), GLOBAL::SupportData.NSupport);  // triangles and beam bands
    EXPECT_EQ(OutOfNetCase, 0);
    // The supports' nodes are tips of the triangles.
    const int32_t n = GLOBAL::SupportData.SupportNode[1];
    const std::string tip = "Polygon " + std::to_string(std::lround(GLOBAL::XGriD[n] * 50)) + " " +
                            std::to_string(std::lround(GLOBAL::YGriD[n] * 50));
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(tip, 0) == 0; }))
        << tip;
}

TEST_F(NetviewRedraw, NodeSelectionMarksTheSelectedNodesWithBoxes) {
    netview_test::setGridNet(2, 2, 1.0);
    NetPresent = true;
    DataKind = EditBoundary;
    RedrawMode = 3;
    DrawData();
    // The window itself recorded: the direct redraw of the node-selection mode.
    const gdi::HDC window = gdi::CreateMetaFile();
    SetViewWindow(window, 800, 600);
    MouseState = kNodeMark;
    SelectedNodes = {0, 5};  // (1, 1)
    RedrawNetEditor();
    const auto hmf = gdi::CloseMetaFile(window);
    SetViewWindow(dc_, 800, 600);
    ClsKalGraphic::TargetDevice_hDC = dc_;
    std::vector<std::string> calls;
    for (const auto& c : netview_test::calls(hmf)) calls.push_back(netview_test::callText(c));
    gdi::DeleteMetaFile(hmf);
    EXPECT_TRUE(has(calls, "SetROP2 6"));  // R2_NOT before the marks
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.rfind("Polygon 45 45 55 45 55 55 45 55", 0) == 0; }));
    MouseState = 0;
}

TEST_F(NetviewRedraw, ZoomReplaysTheSamePictureWithoutRecordingAgain) {
    drawNet(FENet);
    const auto picture = ViewMetafile;
    const int records = gdi::MetaFileRecordCount(picture);
    SetupViewDC();
    const gdi::Point before = WorldToDevice(2, 1);
    ReleaseViewDC();
    ASSERT_TRUE(ZoomBy(0.5));  // twice the size
    EXPECT_EQ(ViewMetafile, picture);
    EXPECT_EQ(gdi::MetaFileRecordCount(picture), records);
    SetupViewDC();
    const gdi::Point after = WorldToDevice(2, 1);
    ReleaseViewDC();
    EXPECT_NE(before.x, after.x);
    EXPECT_EQ(QColor(pixel(after)).blue() > 0 && QColor(pixel(after)) != QColor(Qt::white), true);
}

// The values a data kind draws at the nodes come after the node numbers: the
// numbers' boxes do not cover them.
TEST_F(NetviewRedraw, DataValuesAreDrawnOverTheNodeNumbers) {
    PlotFlags.ShowNodeNumbers = true;
    DrawSlabLoadsHook = [] {
        VORNAGraphicClass g;
        g.PlotText("1600", 2, 2, 0, false, true);
    };
    drawNet(Loads);
    DrawSlabLoadsHook = nullptr;
    const auto calls = recorded();
    const auto value = std::find(calls.begin(), calls.end(), "TextOut 100 100 \"1600\"");
    const auto number = std::find(calls.begin(), calls.end(), "TextOut 100 100 \"5\"");
    ASSERT_NE(value, calls.end()) << testing::PrintToString(calls);
    ASSERT_NE(number, calls.end());
    EXPECT_LT(number - calls.begin(), value - calls.begin());
}

TEST_F(NetviewRedraw, NodeNumbersAndElementGroupFillsFollowThePlotFlags) {
    PlotFlags.ShowNodeNumbers = true;
    drawNet(FENet);
    auto calls = recorded();
    EXPECT_EQ(count(calls, "TextOut"), 9);
    EXPECT_TRUE(has(calls, "TextOut 100 100 \"5\""));

    // Element groups: the fills come before the net so the sides stay visible.
    PlotFlags.ShowNodeNumbers = false;
    GLOBAL::ElementGroupNumber = {0, 1, 2, 14, 1};
    drawNet(Material);
    calls = recorded();
    const auto firstPolygon = std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.rfind("Polygon", 0) == 0; });
    const auto firstLine = std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.rfind("LineTo", 0) == 0; });
    ASSERT_NE(firstPolygon, calls.end());
    EXPECT_LT(firstPolygon - calls.begin(), firstLine - calls.begin());
    EXPECT_EQ(count(calls, "Polygon"), 4);
}

// On a net of 1,189 nodes the labels that would overprint others are left
// out, a node's number and coordinates together; where the net is wide
// enough every label is drawn.
TEST_F(NetviewRedraw, LabelsThatWouldOverprintAreLeftOut) {
    struct Case {
        const char* name;
        double spacing;  // world units between nodes
        bool numbers, coordinates, elements;
        bool every;  // every label drawn
    };
    const Case cases[] = {
        {"dense node numbers", 0.1, true, false, false, false},
        {"dense numbers and coordinates", 0.1, true, true, false, false},
        {"dense node and element numbers", 0.1, true, false, true, false},
        {"wide node and element numbers", 50, true, false, true, true},
        {"wide numbers and coordinates", 50, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlotFlags.ShowNodeNumbers = c.numbers;
        PlotFlags.ShowCoordinates = c.coordinates;
        PlotFlags.ShowElementNumbers = c.elements;
        netview_test::setGridNet(40, 28, c.spacing);
        ASSERT_EQ(GLOBAL::Nk, 1189);
        NetPresent = true;
        DataKind = FENet;
        RedrawMode = 3;
        DrawData();
        struct Label {
            double x, y;
            std::string text;
        };
        std::vector<Label> labels;
        for (const auto& call : netview_test::calls(ViewMetafile, {"TextOut"}))
            labels.push_back({double(call.params.at(0)), double(call.params.at(1)), call.text});
        const size_t perNode = c.coordinates ? 3 : 1;
        const size_t every = GLOBAL::Nk * perNode + (c.elements ? size_t(GLOBAL::NE) : 0);
        if (c.every) {
            EXPECT_EQ(labels.size(), every);
            continue;
        }
        EXPECT_LT(labels.size(), every);
        EXPECT_GT(labels.size(), 20u) << "some labels stay";
        if (c.coordinates) {
            EXPECT_EQ(labels.size() % 3, 0u) << "a node's labels go together";
            continue;
        }
        // the boxes of the drawn texts (logical units, 50 a world unit), centred
        // on their point with the baseline there, overlap nowhere
        const double h = ClsKalGraphic::FontHeight / 100.0 * 50;
        ASSERT_GT(h, 0);
        std::vector<double> w;
        for (const Label& l : labels) w.push_back(ClsKalGraphic::GetTextWidth(l.text) / 100.0 * 50);
        int overprints = 0;
        for (size_t a = 0; a < labels.size(); ++a)
            for (size_t b = a + 1; b < labels.size(); ++b)
                if (std::fabs(labels[a].x - labels[b].x) < (w[a] + w[b]) / 2 * 0.98 &&
                    std::fabs(labels[a].y - labels[b].y) < h * 0.98)
                    ++overprints;
        EXPECT_EQ(overprints, 0);
    }
    PlotFlags.ShowNodeNumbers = PlotFlags.ShowCoordinates = PlotFlags.ShowElementNumbers = false;
}

TEST_F(NetviewRedraw, MissingNetIsReportedAndTheRedrawGoesOn) {
    NetPresent = true;
    DataKind = EditBoundary;
    RedrawMode = 3;
    DrawData();
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text, "شبكة العناصر المحددة غير متاحة!");
    EXPECT_EQ(ui_.messages()[0].title, "شبكة العناصر المحددة");
    EXPECT_TRUE(ui_.messages()[0].rightToLeft());
    EXPECT_EQ(RedrawMode, 1);
    // The net editor makes the net: its drawing says nothing (its outline is drawn without one).
    ui_.clear();
    DataKind = FENet;
    RedrawMode = 3;
    DrawData();
    EXPECT_TRUE(ui_.messages().empty());
    // Slab loads need no net.
    ui_.clear();
    DataKind = Loads;
    RedrawMode = 3;
    DrawData();
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(NetviewRedraw, SlabSupportSymbolsFixedAndWithAValue) {
    netview_test::setGridNet(2, 2, 2.0);
    Settings().OrdinateValues[2] = 4;   // s = 0.4
    Settings().OrdinateValues[1] = 10;  // r = 1
    auto& d = GLOBAL::SupportData;
    d.NSupport = 2;
    d.SupportNode = {0, 1, 9};
    d.SupportW = {"", "0", "0.5"};
    d.SupportThetaX = {"", "F", "0"};
    d.SupportThetaY = {"", "f", "F"};
    CreatePensAndBrushes();
    record();
    DrawBoundaryCondition();
    const auto calls = stop();
    // Node 1 (0, 0): a filled square (one polygon) with its diagonals.
    const auto pts = penPoints(calls);
    EXPECT_EQ(count(calls, "Polygon"), 1);
    EXPECT_TRUE(hasPoint(pts, -10, -10));
    EXPECT_TRUE(hasPoint(pts, 10, 10));
    // Node 9 (4, 4): a dashed square (no polygon), the cross, and a horizontal
    // mark of length r through the node.
    EXPECT_TRUE(hasPoint(pts, 190, 190));
    EXPECT_TRUE(hasPoint(pts, 210, 210));
    EXPECT_TRUE(hasPoint(pts, 175, 200, 1));
    EXPECT_TRUE(hasPoint(pts, 225, 200, 1));
    EXPECT_EQ(OutOfNetCase, 0);
    // The label of 0.5 at the square's lower right corner, labels on.
    Settings().DisplayFlags[3] = true;
    ClsKalGraphic::FontHeight = 30;
    record();
    DrawBoundaryCondition();
    const auto labelled = stop({"TextOut"});
    ASSERT_EQ(labelled.size(), 1u);
    EXPECT_NE(labelled[0].find("\"0.5\""), std::string::npos) << labelled[0];  // the plain Single text
}

TEST_F(NetviewRedraw, ItemsOutsideTheNetAreSkippedAndRecorded) {
    netview_test::setGridNet(1, 1, 1.0);
    struct Case { std::function<void()> fill; std::function<void()> draw; int32_t outOfNet; };
    const Case cases[] = {
        {[] { GLOBAL::SupportData.NSupport = 1; GLOBAL::SupportData.SupportNode = {0, 7};
              GLOBAL::SupportData.SupportW = {"", "0"}; GLOBAL::SupportData.SupportThetaX = {"", "F"};
              GLOBAL::SupportData.SupportThetaY = {"", "F"}; }, DrawBoundaryCondition, 5},
        {[] { GLOBAL::SpringSupportData.NSpring = 1; GLOBAL::SpringSupportData.SpringNode = {0, 0};
              GLOBAL::SpringSupportData.SpringVertical = {0, 100}; }, DrawSpringSupport, 2},
        {[] { GLOBAL::NAddSettlement = 1; GLOBAL::AddSettlementNode = {0, 5};
              GLOBAL::AddSettlementValue = {0, 1}; }, DrawAddtionalSettlement, 6},
        {[] { GLOBAL::NPile = 1; GLOBAL::NPGTimp = 1; GLOBAL::PileNode = {0, 9};
              GLOBAL::PileGroupNumber = {0, 1}; GLOBAL::DTimp = {0, 0.9f}; }, DrawPiles, 7},
        {[] { GLOBAL::NEGrid = 1; GLOBAL::NodeStart = {0, 1}; GLOBAL::NodeEnd = {0, 8};
              GLOBAL::NTy = {0, 1}; }, DrawBeamElement, 1},
    };
    CreatePensAndBrushes();
    for (const Case& c : cases) {
        OutOfNetCase = 0;
        c.fill();
        record();
        c.draw();
        const auto calls = stop();
        EXPECT_EQ(OutOfNetCase, c.outOfNet);
        EXPECT_EQ(count(calls, "LineTo") + count(calls, "Polygon") + count(calls, "Chord"), 0) << c.outOfNet;
    }
}

TEST_F(NetviewRedraw, PlaneFrameSupportTrianglesAndHingeCircles) {
    netview_test::setGridNet(2, 1, 1.0);  // nodes 1 (0,0), 2 (1,0), 3 (2,0)
    Settings().OrdinateValues[2] = 4;     // s = 0.4
    auto& d = GLOBAL::SupportData;
    d.NSupport = 1;
    d.SupportNode = {0, 2};
    d.SupportU = {"", "0"};
    d.SupportW = {"", "0"};
    d.SupportTheta = {"", "0"};
    d.NHinge = 1;
    d.HingeBeam = {0, 1};
    d.HingeKind = {0, 3};
    GLOBAL::NEGrid = 1;
    GLOBAL::NodeStart = {0, 1};
    GLOBAL::NodeEnd = {0, 3};
    CreatePensAndBrushes();
    record();
    DrawBoundaryFrame();
    const auto calls = stop();
    // Two filled triangles with their tips at the node (1, 0): 50, 0 logical.
    EXPECT_EQ(count(calls, "Polygon"), 2);
    for (const auto& c : calls) {
        if (c.rfind("Polygon", 0) == 0) {
            EXPECT_EQ(c.rfind("Polygon 50 0", 0), 0u) << c;
        }
    }
    // Hinges at both ends: circles of radius s/2 touching nodes 1 and 3 from inside the member.
    EXPECT_TRUE(has(stop_arcs(calls), "Arc 0 10 20 -10"));
    EXPECT_TRUE(has(stop_arcs(calls), "Arc 80 10 100 -10"));
    // Without supports the hinges are still drawn; a hinge end outside the net is recorded.
    d.NSupport = 0;
    GLOBAL::NodeEnd = {0, 7};
    record();
    DrawBoundaryFrame();
    stop();
    EXPECT_EQ(OutOfNetCase, 5);
}

TEST_F(NetviewRedraw, SpringsHangBelowTheirNode) {
    netview_test::setGridNet(1, 1, 2.0);
    Settings().OrdinateValues[4] = 10;  // v = 1
    auto& d = GLOBAL::SpringSupportData;
    d.NSpring = 1;
    d.SpringNode = {0, 4};  // (2, 2)
    d.SpringVertical = {0, 100};
    d.SpringRotationX = {0, 0};
    d.SpringRotationY = {0, 0};
    CreatePensAndBrushes();
    record();
    DrawSpringSupport();
    const auto pts = penPoints(stop());
    ASSERT_FALSE(pts.empty());
    int lowest = 1 << 30;
    for (auto [x, y] : pts) {
        EXPECT_GE(y, 40);       // about 1 world unit below the node
        EXPECT_LE(y, 100 + 1);  // never above the node
        EXPECT_NEAR(x, 100, 25);
        lowest = std::min(lowest, y);
    }
    EXPECT_LE(lowest, 51);  // down to 1 world unit below the node
}

// The spring labels of the three kinds are the constants' plain Single text in
// the unit shown, whatever the stiffness format: 0.05 kN/m is not "0.1", nor
// 1.26 "1.3". Shown values: kN/m times F1/L1, kN.m/rad times F1.L1.
TEST_F(NetviewRedraw, SpringLabelsShowTheStoredConstantInEveryUnit) {
    netview_test::setGridNet(1, 1, 2.0);
    Settings().DisplayFlags[3] = true;
    ClsKalGraphic::FontHeight = 30;
    numberFormats().format[6] = "0.0";
    const UnitSettings saved = unitSettings();
    struct Units {
        const char* name;
        double length, force;
        std::vector<std::string> slab, frame, wall;  // texts in drawing order
    };
    const double ft = 1 / 0.3048, kip = 1 / 4.4482216152605;
    const Units systems[] = {
        {"SI", 1, 1, {"0.05", "1.26"}, {"0.05", "1.26", "0.6"}, {"0.05", "1.26"}},
        {"centimetres", 100, 1, {"0.0005", "126"}, {"0.0005", "0.0126", "60"}, {"0.0005", "0.0126"}},
        // 0.05 x 0.2248089 / 3.280840 = 0.003426088; 1.26 x 0.2248089 x 3.280840 = 0.9293283
        {"ft/kip", ft, kip, {"0.003426088", "0.9293283"}, {"0.003426088", "0.08633742", "0.4425373"},
         {"0.003426088", "0.08633742"}},
    };
    auto& d = GLOBAL::SpringSupportData;
    d.NSpring = 1;
    d.SpringNode = {0, 4};
    d.NSpringColumnType = 0;
    CreatePensAndBrushes();
    const auto texts = [&](void (*draw)()) {
        record();
        draw();
        std::vector<std::string> out;
        for (const std::string& c : stop({"TextOut"})) {
            const size_t a = c.find('"'), b = c.rfind('"');
            out.push_back(c.substr(a + 1, b - a - 1));
        }
        return out;
    };
    for (const Units& u : systems) {
        SCOPED_TRACE(u.name);
        unitSettings().Unit_Length1Factor = u.length;
        unitSettings().Unit_Force1Factor = u.force;
        PlotFlags.ShowColumnType = false;
        d.SpringVertical = {0, 0.05f};
        d.SpringRotationX = {0, 0};
        d.SpringRotationY = {0, 1.26f};
        d.SpringHorizontal = {0, 0};
        EXPECT_EQ(texts(DrawSpringSupport), u.slab);
        d.SpringHorizontal = {0, 0.05f};
        d.SpringVertical = {0, 1.26f};
        d.SpringRotationX = {0, 0.6f};
        d.SpringRotationY = {0, 0};
        EXPECT_EQ(texts(DrawSpringSupportFrame), u.frame);
        EXPECT_EQ(texts(DrawSpringSupportWall), u.wall);
    }
    unitSettings() = saved;
}

TEST_F(NetviewRedraw, PlaneFrameLoadArrowsAndMemberLoads) {
    netview_test::setGridNet(2, 1, 2.0);  // nodes 1 (0,0), 2 (2,0), 3 (4,0), 4 (0,2) ...
    Settings().OrdinateValues[3] = 10;     // L0 = 1
    // the loads as the file reader leaves them: nodes 5 (2, 2) and 6 (4, 2)
    BasLoad::FrameLoads.NodalLoads = {{5, 10, 0, 0}, {6, 0, 5, 0}};
    GLOBAL::NEGrid = 1;
    GLOBAL::NodeStart = {0, 1};
    GLOBAL::NodeEnd = {0, 2};  // member (0, 0) - (2, 0)
    BasLoad::FrameLoads.MemberLoads = {{1, 1, 3}};
    CreatePensAndBrushes();
    record();
    DrawLoadPlaneFrame();
    const auto pts = penPoints(stop());
    // f = 0.1: the vertical arrow from (2, 3) down to the node (2, 2),
    // the horizontal one from (3.5, 2) to (4, 2).
    EXPECT_TRUE(hasPoint(pts, 100, 150));
    EXPECT_TRUE(hasPoint(pts, 100, 100));
    EXPECT_TRUE(hasPoint(pts, 175, 100));
    EXPECT_TRUE(hasPoint(pts, 200, 100));
    // Self weight: nine arrows of 0.25 onto the member at x = 0, 0.25 .. 2 and the tail line.
    for (int k = 0; k <= 8; ++k) EXPECT_TRUE(hasPoint(pts, k * 25 / 2, 0, 1)) << k;
    EXPECT_TRUE(hasPoint(pts, 0, 12, 1));
    EXPECT_TRUE(hasPoint(pts, 100, 12, 1));
    // A member with a node outside the net draws nothing and is recorded.
    GLOBAL::NodeEnd = {0, 0};
    record();
    DrawLoadPlaneFrame();
    stop();
    EXPECT_EQ(OutOfNetCase, 9);
}

TEST_F(NetviewRedraw, PilesAreCirclesOfTheirDiameterAndBeamsJoinTheirNodes) {
    netview_test::setGridNet(2, 2, 2.0);
    GLOBAL::NPile = 1;
    GLOBAL::NPGTimp = 1;
    GLOBAL::PileNode = {0, 5};  // (2, 2)
    GLOBAL::PileGroupNumber = {0, 1};
    GLOBAL::DTimp = {0, 0.8f};
    CreatePensAndBrushes();
    record();
    DrawPiles();
    auto calls = stop({"Chord"});
    ASSERT_EQ(calls.size(), 1u);
    // Bounding square of radius 0.4 about (2, 2): 80 .. 120 logical.
    EXPECT_EQ(calls[0].rfind("Chord 80 120 120 80", 0), 0u) << calls[0];

    GLOBAL::NEGrid = 1;
    GLOBAL::NodeStart = {0, 1};
    GLOBAL::NodeEnd = {0, 9};
    GLOBAL::NTy = {0, 1};
    GLOBAL::GirderWidth = {0, 0.4f};
    PlotFlags.ShowGirderThickness = false;
    record();
    DrawBeamElement();
    auto pts = penPoints(stop());
    EXPECT_TRUE(hasPoint(pts, 0, 0));
    EXPECT_TRUE(hasPoint(pts, 200, 200));
    // As a band of width 0.4: corners 0.2 to either side of the ends.
    PlotFlags.ShowGirderThickness = true;
    record();
    DrawBeamElement();
    calls = stop();
    EXPECT_EQ(count(calls, "Polygon"), 1);
    pts = penPoints(calls);
    const int o = static_cast<int>(std::lround(0.2 / std::sqrt(2.0) * 50));
    EXPECT_TRUE(hasPoint(pts, o, -o, 1) || hasPoint(pts, -o, o, 1));
}

TEST_F(NetviewRedraw, RasterLinesAndTheirContinuationFromZero) {
    SetupViewDC();
    // 0 .. 10 with spacing 1: eleven lines each way from -1 to 11.
    GLOBAL::MeshInput.xElement = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    GLOBAL::MeshInput.yElement = GLOBAL::MeshInput.xElement;
    CreatePensAndBrushes();
    record();
    DrawRaster();
    auto calls = stop({"MoveTo", "LineTo"});
    EXPECT_EQ(calls.size(), 44u);
    EXPECT_TRUE(has(calls, "MoveTo -50 0"));
    EXPECT_TRUE(has(calls, "LineTo 550 0"));

    // Continued over the whole window: the view shows y -3.5 .. 14.2 and x -2 .. 40.
    ViewExtents = {-2, 40, -3.5f, 14.2f, 0, 0, 0, 0};
    SetLogicalExtents();
    ViewExtents.WindowExtX = 2100;  // x limits: 42 world units on 775 pixels
    SetupViewDC();
    PlotFlags.RasterOverEntireArea = true;
    // A raster that does not start at 0: 0.5 .. 10.5.
    for (auto& v : GLOBAL::MeshInput.yElement) v += 0.5f;
    record();
    DrawRaster();
    calls = stop({"MoveTo"});
    const auto pts = penPoints(calls);
    std::vector<int> ys;
    const int left = pts.empty() ? 0 : pts.front().first;
    for (auto [x, y] : pts)
        if (x == left) ys.push_back(y);
    // Below: -1, -2, -3, multiples of the first spacing counted from 0, not from the first line 0.5.
    for (int y : {-50, -100, -150}) EXPECT_TRUE(std::find(ys.begin(), ys.end(), y) != ys.end()) << y;
    EXPECT_TRUE(std::find(ys.begin(), ys.end(), -25) == ys.end());
    // Above the last line 10.5: 11.5, 12.5, 13.5.
    for (int y : {575, 625, 675}) EXPECT_TRUE(std::find(ys.begin(), ys.end(), y) != ys.end()) << y;
    ReleaseViewDC();
}

TEST_F(NetviewRedraw, RasterOfMoreThan250LinesShowsOnly250) {
    SetupViewDC();
    GLOBAL::MeshInput.xElement.clear();
    for (int i = 0; i <= 300; ++i) GLOBAL::MeshInput.xElement.push_back(float(i));
    GLOBAL::MeshInput.yElement = {0, 1};
    CreatePensAndBrushes();
    record();
    DrawRaster();
    EXPECT_EQ(stop({"LineTo"}).size(), 250u + 2u);
    // No raster without an interval in x.
    GLOBAL::MeshInput.xElement = {0};
    record();
    DrawRaster();
    EXPECT_TRUE(stop({"LineTo"}).empty());
}

TEST_F(NetviewRedraw, BoundarySegmentsStraightArcsAndTheirDirection) {
    CreatePensAndBrushes();
    record();
    DrawBoundarySegment({{0, 0}, {2, 0}, true, {1, 20000}, false}, false);  // centre too far
    DrawBoundarySegment({{0, 0}, {2, 0}, true, {1, 0}, false}, false);
    DrawBoundarySegment({{0, 0}, {2, 0}, true, {1, 0}, true}, false);
    DrawBoundarySegment({{0, 0}, {2, 0}, true, {1, 0}, true}, true);
    const auto calls = stop({"MoveTo", "LineTo", "Arc", "Chord"});
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0], "MoveTo 0 0");
    EXPECT_EQ(calls[1], "LineTo 100 0");
    EXPECT_EQ(calls[2], "Arc 0 50 100 -50 100 0 0 0");  // from Pt2 to Pt1
    EXPECT_EQ(calls[3], "Arc 0 50 100 -50 0 0 100 0");  // reversed: from Pt1 to Pt2
    EXPECT_EQ(calls[4], "Chord 0 50 100 -50 0 0 100 0");
}

TEST_F(NetviewRedraw, MeshInputFillsTheSlabAndCutsOpeningsWithArcsOnTheirSide) {
    ViewExtents = {-1, 9, -1, 6, 0, 0, 0, 0};
    SetLogicalExtents();
    SetupViewDC();
    CreatePensAndBrushes();
    auto square = [](bool reverse) {
        return std::vector<kalfiles::MeshSegment>{{false, {0, 0}, {4, 0}, {}, false},
                                                  {true, {4, 0}, {4, 4}, {4, 2}, reverse},
                                                  {false, {4, 4}, {0, 4}, {}, false},
                                                  {false, {0, 4}, {0, 0}, {}, false}};
    };
    const QColor green(0, 255, 0), white(Qt::white);
    // From Pt2 counterclockwise to Pt1 the arc bulges into the slab (through (2, 2)): cut out.
    GLOBAL::MeshInput.border = square(false);
    DrawMeshInput();
    EXPECT_EQ(QColor(pixel(WorldToDevice(3, 2))), white);
    EXPECT_EQ(QColor(pixel(WorldToDevice(5, 2))), white);
    EXPECT_EQ(QColor(pixel(WorldToDevice(1, 3.5))), green);
    // Reversed it bulges outwards (through (6, 2)): filled green; the opening stays white.
    image_.fill(Qt::white);
    GLOBAL::MeshInput.border = square(true);
    GLOBAL::MeshInput.openings = {{{false, {1, 1}, {2, 1}, {}, false}, {false, {2, 1}, {2, 2}, {}, false},
                                   {false, {2, 2}, {1, 1}, {}, false}}};
    DrawMeshInput();
    EXPECT_EQ(QColor(pixel(WorldToDevice(5, 2))), green);
    EXPECT_EQ(QColor(pixel(WorldToDevice(3, 3))), green);
    EXPECT_EQ(QColor(pixel(WorldToDevice(1.8, 1.3))), white);  // inside the opening
    EXPECT_EQ(QColor(pixel(WorldToDevice(7, 2))), white);
    ReleaseViewDC();
}

TEST_F(NetviewRedraw, BoundaryPolylineAndRubberBand) {
    CreatePensAndBrushes();
    NInputPoints = 3;
    InputPoints = {{}, {0, 0}, {2, 0}, {2, 2}};
    InputSegments = {{}, {{0, 0}, {2, 0}, false, {}, false}, {{2, 0}, {2, 2}, false, {}, false}};
    CursorPoint = {0, 300};
    record();
    DrawBoundaryPolyline();
    auto calls = stop({"MoveTo", "LineTo", "Arc"});
    EXPECT_EQ(calls, (std::vector<std::string>{"MoveTo 0 0", "LineTo 100 0", "MoveTo 100 0", "LineTo 100 100",
                                               "MoveTo 100 100", "LineTo 0 150"}));
    // Arc input: the band leaves (2, 2) along +y and bends through the cursor.
    ArcInput = true;
    CursorPoint = {0, 400};
    record();
    DrawBoundaryPolyline();
    calls = stop({"Arc"});
    ASSERT_EQ(calls.size(), 1u);
    // Centre (0, 2), radius 2: the bounding square -2 .. 2 x 0 .. 4.
    EXPECT_EQ(calls[0], "Arc -100 200 100 0 100 100 0 200") << calls[0];
}

TEST_F(NetviewRedraw, RubberBandMovesWithoutAFullRedraw) {
    netview_test::setGridNet(2, 2, 2.0);
    NetPresent = true;
    DataKind = FENet;
    RedrawMode = 3;
    DrawData();
    GLOBAL::MeshInput.xElement = {0, 1, 2, 3, 4};  // the raster lies beneath the band
    GLOBAL::MeshInput.yElement = {0, 1, 2, 3, 4};
    MouseState = kDrawLineBoundary;
    FormTag = "Startpostion";
    StartPoint = {100, 100};
    CursorPoint = {300, 300};
    RedrawNetEditor();
    const auto picture = ViewMetafile;
    MoveRubberBand({50, 350});
    gdi::GdiFlush(dc_);
    const QImage moved = image_.copy();
    EXPECT_EQ(ViewMetafile, picture);
    // The same view drawn afresh with the band at the new cursor.
    RedrawNetEditor();
    gdi::GdiFlush(dc_);
    int diff = 0;
    for (int y = 0; y < moved.height(); ++y)
        for (int x = 0; x < moved.width(); ++x)
            if (moved.pixel(x, y) != image_.pixel(x, y) && diff++ < 5) std::cerr << x << "," << y << "\n";
    EXPECT_EQ(diff, 0);
}

TEST_F(NetviewRedraw, LayersSkipTheirOwnKindAndDisabledMenus) {
    netview_test::setGridNet(1, 1, 2.0);
    GLOBAL::SupportData.NSupport = 1;
    GLOBAL::SupportData.SupportNode = {0, 1};
    GLOBAL::SupportData.SupportW = {"", "0"};
    GLOBAL::SupportData.SupportThetaX = {"", "F"};
    GLOBAL::SupportData.SupportThetaY = {"", "F"};
    GLOBAL::SpringSupportData.NSpring = 1;
    GLOBAL::SpringSupportData.SpringNode = {0, 4};
    GLOBAL::SpringSupportData.SpringVertical = {0, 100};
    std::vector<int32_t> read;
    ReadLayerHook = [&](int32_t code) {
        read.push_back(code);
        return std::function<void()>{};
    };
    int menuChecks = 0;
    MenuCheckHook = [&] { ++menuChecks; };
    CreatePensAndBrushes();
    DataKind = EditBoundary;
    record();
    DrawAddData();  // empty list: nothing
    stop();
    EXPECT_EQ(menuChecks, 0);
    AdditionalLayers = {39, 42};
    GLOBAL::NetChanged = true;
    record();
    DrawAddData();
    auto calls = stop();
    EXPECT_EQ(read, (std::vector<int32_t>{42}));
    EXPECT_EQ(count(calls, "Polygon"), 0);  // no support square
    EXPECT_GT(count(calls, "LineTo"), 0);   // the spring
    EXPECT_TRUE(GLOBAL::NetChanged);
    EXPECT_EQ(DataKind, EditBoundary);
    EXPECT_EQ(menuChecks, 1);
    // A layer whose data menu is disabled for the method is not drawn.
    read.clear();
    DataMenuEnabledHook = [](const std::string& key) { return key != "MnuSpringSupport"; };
    record();
    DrawAddData();
    stop();
    EXPECT_TRUE(read.empty());
}

TEST_F(NetviewRedraw, AFailingDrawerEndsTheRecordingAndShowsThePartialPicture) {
    PlotFlags.ShowColumnType = true;
    GLOBAL::SupportData.NSupport = 1;
    GLOBAL::SupportData.SupportNode = {0, 1};
    GLOBAL::SupportData.SupportW = {"", "0"};
    GLOBAL::SupportData.SupportThetaX = {"", "F"};
    GLOBAL::SupportData.SupportThetaY = {"", "F"};
    GLOBAL::SupportData.SupportColumnType = {0, 3};  // no such column type
    drawNet(EditBoundary);
    EXPECT_FALSE(MetafileRecording);
    EXPECT_EQ(RedrawMode, 1);
    EXPECT_NE(ViewMetafile, 0);
    EXPECT_FALSE(ui_.messages().empty());
    EXPECT_GT(count(recorded(), "LineTo"), 0);  // the net drawn before the failure
}

}  // namespace
