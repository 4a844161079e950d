// The mouse modes of the net editor through the event sequences a window
// sends (press, move, release, double click, keys), in world coordinates.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "data_editor/core/global_data.h"
#include "data_editor/editing/edit_undo.h"
#include "data_editor/editing/mouse_editor.h"
#include "data_editor/zones/project_zones.h"
#include "platform/core/interaction.h"

namespace G = GLOBAL;
using namespace DataEditing;

namespace {

void gridNet() {
    G::Nk = 9;
    G::XGriD = {0, 0, 1, 2, 0, 1, 2, 0, 1, 2};
    G::YGriD = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2};
    G::NE = 4;
    G::FElement.assign(5, FElementType{});
    const int32_t e[4][4] = {{1, 2, 5, 4}, {2, 3, 6, 5}, {4, 5, 8, 7}, {5, 6, 9, 8}};
    for (int i = 0; i < 4; ++i) {
        G::FElement[i + 1].Type = ElementType::QuadrilateralElement;
        for (int k = 0; k < 4; ++k) G::FElement[i + 1].Node[k + 1] = e[i][k];
    }
    G::Xo = G::yo = G::Beta = 0;
}

class MouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        gridNet();
        G::MeshInput = {};
        G::NEGrid = 0;
        G::NTy = G::NodeStart = G::NodeEnd = {0};
        G::SupportData = {};
        G::SpringSupportData = {};
        G::MethodNo = 1;
        Journal = {};
        ed.ShowInputData = [this](int32_t kind, std::vector<std::string>& v) {
            dialogKinds.push_back(kind);
            if (answers.empty()) return true;
            auto a = answers.front();
            answers.erase(answers.begin());
            if (a.empty()) return true;  // cancelled
            for (size_t i = 0; i < a.size() && i < v.size(); ++i)
                if (!a[i].empty()) v[i] = a[i];
            return false;
        };
    }
    // a click as the window reports it: press, release (the click follows)
    MouseResult clickAt(double x, double y) {
        ed.press(x, y, LeftButton);
        return ed.release(x, y, LeftButton);
    }
    MouseResult dragFromTo(double x1, double y1, double x2, double y2) {
        ed.press(x1, y1, LeftButton);
        ed.move((x1 + x2) / 2, (y1 + y2) / 2, LeftButton);
        ed.move(x2, y2, LeftButton);
        return ed.release(x2, y2, LeftButton);
    }
    MouseResult doubleClickAt(double x, double y) {
        clickAt(x, y);
        auto r = ed.doubleClick(x, y, LeftButton);
        ed.release(x, y, LeftButton);
        return r;
    }
    std::vector<int32_t> selected() const { return {ed.SelectedNodes.begin() + 1, ed.SelectedNodes.end()}; }

    MouseEditor ed;
    std::vector<std::vector<std::string>> answers;  // per dialog: texts to enter ("" keeps), empty = cancel
    std::vector<int32_t> dialogKinds;
    plat::ScriptedInteraction ui_;
    plat::ScopedInteraction guard_{ui_};
};

TEST_F(MouseTest, NodeMarkTogglesNodesWithinTheTolerance) {
    ed.setMouseState(NodeMark);
    clickAt(1.10, 0.9);  // 10 pick units off in x and y: a hit
    EXPECT_EQ(selected(), std::vector<int32_t>{5});
    clickAt(1.11, 1.0);  // 11 off: a miss
    EXPECT_EQ(selected(), std::vector<int32_t>{5});
    clickAt(1.0, 1.0);  // on a selected node: deselects it
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(Journal.recorded, 0);  // picking is not journaled

    // two nodes within one square: both selected, then only the lower one deselected
    G::XGriD[6] = 1.05f;
    G::YGriD[6] = 1.0f;
    clickAt(1.02, 1.0);
    EXPECT_EQ(selected(), (std::vector<int32_t>{5, 6}));
    clickAt(1.02, 1.0);
    EXPECT_EQ(selected(), std::vector<int32_t>{6});
}

TEST_F(MouseTest, RectangleTogglesNodesAndMovesASelectedNode) {
    ed.DataKind = 3;  // no node dragging outside the FE net
    ed.setMouseState(NodeMark);
    auto r = dragFromTo(-0.5, -0.5, 1.5, 0.5);  // nodes 1 and 2
    EXPECT_EQ(selected(), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(r.clearBand);
    dragFromTo(0.5, -0.5, 2.5, 0.5);  // 2 goes, 3 comes
    EXPECT_EQ(selected(), (std::vector<int32_t>{1, 3}));

    // the rubber band follows the cursor
    ed.press(0, 0, LeftButton);
    r = ed.move(0.5, 0.5, LeftButton);
    ASSERT_EQ(r.band.size(), 4u);
    EXPECT_FLOAT_EQ(r.band[1].x2, 0.5f);
    ed.release(0, 0, LeftButton);

    // FE net: press on a selected node drags it
    ed.DataKind = 1;
    ed.setMouseState(NodeMark);
    clickAt(1, 1);
    ASSERT_EQ(selected(), std::vector<int32_t>{5});
    ed.press(1, 1, LeftButton);
    EXPECT_EQ(ed.MovingNode, 5);
    EXPECT_EQ(ed.MovingNodeNeighbours.size(), 4u);  // 2, 4, 6, 8
    r = ed.move(1.2, 1.3, LeftButton);
    EXPECT_EQ(r.band.size(), 4u);
    EXPECT_EQ(r.pointer, 5);
    ed.release(1.25, 1.3, LeftButton);
    EXPECT_FLOAT_EQ(G::XGriD[5], 1.25f);
    EXPECT_FLOAT_EQ(G::YGriD[5], 1.3f);
    EXPECT_EQ(Journal.committed, 1);
    EXPECT_EQ(Journal.lastCode, 70);
    EXPECT_TRUE(selected().empty());  // the click after the drag found the node and deselected it
}

TEST_F(MouseTest, ElementDataTogglesTheElementUnderTheClick) {
    ed.setMouseState(ElementData);
    clickAt(0.5, 0.5);
    EXPECT_TRUE(ed.ElementPicked[1]);
    clickAt(1.5, 1.5);
    EXPECT_TRUE(ed.ElementPicked[4]);
    clickAt(0.5, 0.5);
    EXPECT_FALSE(ed.ElementPicked[1]);
    // a rectangle toggles only elements wholly inside it (release point off the net)
    dragFromTo(-0.5, -0.5, 2.5, 1.5);
    EXPECT_TRUE(ed.ElementPicked[1]);
    EXPECT_TRUE(ed.ElementPicked[2]);
    EXPECT_FALSE(ed.ElementPicked[3]);
}

// A selection window picks what lies wholly inside it and nothing else: the
// element or node under its release point is not picked by a following click.
TEST_F(MouseTest, SelectionWindowPicksNothingUnderItsReleasePoint) {
    struct Case {
        const char* name;
        int32_t mode;
        double x1, y1, x2, y2;
        std::vector<char> elements;    // ElementData: picked elements 1..4
        std::vector<int32_t> nodes;    // NodeMark: selected nodes
    };
    const Case cases[] = {
        // release inside element 4, the window holds element 1 only
        {"elements, release in an element", ElementData, -0.5, -0.5, 1.5, 1.2, {0, 1, 0, 0, 0}, {}},
        // release inside element 2, the window holds none
        {"elements, none inside", ElementData, 0.2, 0.2, 1.5, 0.5, {0, 0, 0, 0, 0}, {}},
        // release beside node 5: the window holds 1, 2, 4, 5
        {"nodes, release at a node", NodeMark, -0.5, -0.5, 1.05, 1.05, {}, {1, 2, 4, 5}},
        // release beside node 6, outside the window's nodes 2, 3
        {"nodes, release near another", NodeMark, 0.5, -0.5, 2.5, 0.95, {}, {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ed.setMouseState(c.mode);  // the picks emptied
        dragFromTo(c.x1, c.y1, c.x2, c.y2);
        if (c.mode == ElementData) {
            ed.ElementPicked.resize(5, 0);
            EXPECT_EQ(ed.ElementPicked, c.elements);
        } else {
            std::vector<int32_t> got = selected();
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, c.nodes);
        }
    }
}

TEST_F(MouseTest, InsertNodeAddsANodeAtEveryClick) {
    ed.setMouseState(InsertNode);
    clickAt(0.5, 0.5);
    EXPECT_EQ(G::Nk, 10);
    EXPECT_FLOAT_EQ(G::XGriD[10], 0.5f);
    EXPECT_EQ(Journal.lastCode, 71);
    EXPECT_EQ(ed.MouseState, InsertNode);
}

TEST_F(MouseTest, SlabBoundaryOpeningAndArcs) {
    ed.setMouseState(DrawMeshBoundary);
    clickAt(0, 0);
    clickAt(10, 0);
    clickAt(10, 10);
    auto band = ed.move(5, 12, 0);
    EXPECT_EQ(band.band.size(), 3u);  // two sides and the side to the cursor
    doubleClickAt(0, 10);
    ASSERT_EQ(G::MeshInput.border.size(), 4u);
    EXPECT_FLOAT_EQ(G::MeshInput.border[3].Pt1.X, 0);
    EXPECT_FLOAT_EQ(G::MeshInput.border[3].Pt2.Y, 0);  // closes to the first point
    EXPECT_FALSE(G::MeshInput.border[3].ArcType);
    EXPECT_EQ(ed.MouseState, CompleteMeshBoundary);
    EXPECT_EQ(Journal.lastCode, 8);

    ed.setMouseState(DrawOpeningBoundary);
    ed.keyPress('a');
    EXPECT_TRUE(ed.ArcMode);
    clickAt(2, 2);
    clickAt(4, 2);
    doubleClickAt(4, 4);
    ASSERT_EQ(G::MeshInput.openings.size(), 1u);
    ASSERT_EQ(G::MeshInput.openings[0].size(), 3u);
    EXPECT_TRUE(G::MeshInput.openings[0][2].ArcType);  // the closing arc too
    EXPECT_EQ(ed.MouseState, DrawOpeningBoundary);   // stays for the next opening

    // two points make no opening
    clickAt(6, 6);
    doubleClickAt(7, 6);
    EXPECT_EQ(G::MeshInput.openings.size(), 1u);
    EXPECT_EQ(ed.PickCount, 0);

    ed.keyPress(27);
    EXPECT_EQ(ed.MouseState, CompleteMeshBoundary);  // Esc with a slab boundary of more than 2 segments
}

TEST_F(MouseTest, ZoomWindowAndTheClickAfterIt) {
    ed.setMouseState(NodeMark);
    ed.startZoomWindow();
    ed.press(2, 2, LeftButton);
    ed.move(1, 1, LeftButton);
    auto r = ed.release(0.5, 0.25, LeftButton);  // dragged from right to left
    ASSERT_TRUE(r.zoom);
    EXPECT_FLOAT_EQ(r.zoomX1, 0.5f);
    EXPECT_FLOAT_EQ(r.zoomY1, 0.25f);
    EXPECT_FLOAT_EQ(r.zoomX2, 2);
    EXPECT_FLOAT_EQ(r.zoomY2, 2);
    EXPECT_EQ(ed.ZoomWindowState, 0);
    EXPECT_TRUE(selected().empty());  // the click of the release was swallowed
    clickAt(0, 0);
    EXPECT_EQ(selected(), std::vector<int32_t>{1});

    // a press and release on one spot abandons the zoom window
    ed.startZoomWindow();
    ed.press(1, 1, LeftButton);
    r = ed.release(1.005, 1.0, LeftButton);
    EXPECT_FALSE(r.zoom);
    EXPECT_EQ(ed.ZoomWindowState, 0);
}

TEST_F(MouseTest, BeamsByMouse) {
    G::NGridGruppe = 2;
    G::GirderWidth = {0, 0.4f, 0.4f};
    ed.setMouseState(BeamAdd);
    clickAt(0, 0);  // start node 1
    EXPECT_EQ(ed.BeamStartNode, 1);
    clickAt(0.5, 0.5);  // no node: the band stays open
    EXPECT_EQ(ed.Phase, "Startpostion");
    answers = {{"2", "", ""}};
    clickAt(1, 0);  // end node 2
    ASSERT_EQ(G::NEGrid, 1);
    EXPECT_EQ(G::NTy[1], 2);
    EXPECT_EQ(G::NodeStart[1], 1);
    EXPECT_EQ(G::NodeEnd[1], 2);
    EXPECT_EQ(Journal.lastCode, 13);
    answers = {{"1"}};
    clickAt(1, 0); clickAt(2, 0);  // beam 2: nodes 2-3
    answers = {{"1"}};
    clickAt(0, 0); clickAt(0, 1);  // beam 3: nodes 1-4
    ASSERT_EQ(G::NEGrid, 3);

    // hinges on beams 2 and 3, member loads on 2 and 3
    kalfiles::FrameLoads loads;
    ed.FrameLoads = &loads;
    ed.setMouseState(EditHinge);
    answers = {{"J     مفصلة"}};
    doubleClickAt(1.5, 0.05);
    answers = {{"I و J مفصلة"}};
    doubleClickAt(0.05, 0.5);
    ASSERT_EQ(G::SupportData.NHinge, 2);
    EXPECT_EQ(G::SupportData.HingeBeam[1], 2);
    EXPECT_EQ(G::SupportData.HingeKind[2], 3);
    ed.setMouseState(EditFrameDL);
    answers = {{"حمل الرياح", "2.5"}};
    doubleClickAt(1.5, 0);
    answers = {{"", "1.5"}};
    doubleClickAt(0, 0.5);
    ASSERT_EQ(loads.MemberLoads.size(), 2u);
    EXPECT_EQ(loads.MemberLoads[0].MemberLoadType, 3);

    // double click beside every beam: nothing
    const auto before = Journal.recorded;
    doubleClickAt(1.5, 1.5);
    EXPECT_EQ(Journal.recorded, before);

    // delete beam 1: the hinges and loads of beams 2 and 3 follow to 1 and 2
    ed.setMouseState(BeamDelete);
    ui_.expect(plat::vbYes);
    doubleClickAt(0.5, 0.1);
    ASSERT_EQ(G::NEGrid, 2);
    EXPECT_EQ(G::NodeStart[1], 2);
    EXPECT_EQ(G::SupportData.HingeBeam[1], 1);
    EXPECT_EQ(G::SupportData.HingeBeam[2], 2);
    EXPECT_EQ(loads.MemberLoads[0].MemberLoadBeam, 1);
    EXPECT_EQ(loads.MemberLoads[1].MemberLoadBeam, 2);
    EXPECT_EQ(Journal.lastCode, 12);

    // a beam whose end node changed goes to the end with its hinge and load
    ed.setMouseState(BeamMarking);
    answers = {{"", "", "6"}};
    doubleClickAt(1.5, 0.0);
    ASSERT_EQ(G::NEGrid, 2);
    EXPECT_EQ(G::NodeStart[2], 2);
    EXPECT_EQ(G::NodeEnd[2], 6);
    EXPECT_EQ(G::SupportData.HingeBeam[1], 2);
    EXPECT_EQ(G::SupportData.HingeKind[1], 2);
    EXPECT_EQ(loads.MemberLoads[0].MemberLoadBeam, 2);

    // member load value 0 removes it; hinge removal asks and removes
    ed.setMouseState(EditFrameDL);
    answers = {{"", "0"}};
    doubleClickAt(0, 0.5);
    EXPECT_EQ(loads.MemberLoads.size(), 1u);
    ed.setMouseState(RemoveHinge);
    ui_.expect(plat::vbYes);
    doubleClickAt(0, 0.5);
    EXPECT_EQ(G::SupportData.NHinge, 1);
    ed.setMouseState(RemoveHinge);
    ui_.expect(plat::vbNo);
    doubleClickAt(1.5, 0.5);
    EXPECT_EQ(G::SupportData.NHinge, 1);

    // removing every beam leaves the editor adding beams
    ed.setMouseState(BeamDelete);
    ui_.expect(plat::vbYes);
    doubleClickAt(0, 0.5);
    ui_.expect(plat::vbYes);
    doubleClickAt(1.5, 0.5);
    EXPECT_EQ(G::NEGrid, 0);
    EXPECT_EQ(ed.MouseState, BeamAdd);
    EXPECT_EQ(G::SupportData.NHinge, 0);
    EXPECT_TRUE(loads.MemberLoads.empty());
}

TEST_F(MouseTest, BoringZonesByMouse) {
    auto& z = G::BoringZones;
    z = {};
    z.NB = 3;
    z.BoringX = {0, -1, 3, -1};
    z.BoringY = {0, -1, -1, 3};
    z.BoringName = {"", "B1", "B2", "B3"};
    G::ISymtery = 2;
    ASSERT_TRUE(PeloraLayout::PrepareBoringZones());
    EXPECT_EQ(z.ZoneMethod, 3);
    ed.GlobalView = true;
    ed.setMouseState(BoringTriangle);
    clickAt(-1, -1);
    clickAt(-1, -1);  // already picked: ignored
    EXPECT_EQ(ed.PickCount, 1);
    clickAt(5, 5);  // beside every boring
    EXPECT_EQ(ed.PickCount, 1);
    clickAt(3.05, -1);
    clickAt(-1, 3);
    EXPECT_EQ(z.TriangleCount, 1);
    EXPECT_EQ(z.TriangleBoring2[1], 2);
    EXPECT_EQ(z.HandZoneType[1], "Triangle");  // node (0, 0) lies in it
    EXPECT_EQ(Journal.lastCode, 73);

    // a strip on borings 1 and 2, on the side of the click (below their line)
    ed.setMouseState(BoringLinear);
    clickAt(-1, -1);
    clickAt(3, -1);
    auto band = ed.move(1, -3, 0);
    EXPECT_FALSE(band.band.empty());
    clickAt(1, -3);  // the side needs no boring
    ASSERT_EQ(z.LinearCount, 1);
    EXPECT_EQ(z.LinearSide[1], 1);  // the corner (Xmax, Ymax) lies away from the strip
    EXPECT_LT(z.LinearEndY[1], -1);
    EXPECT_EQ(Journal.lastCode, 74);
}

TEST_F(MouseTest, DataOfSelectedNodes) {
    ed.DataKind = 2;
    ed.DataKindTitle = "ركائز";
    ed.editSelectedNodes(1);  // outside the pick mode: enters it
    EXPECT_EQ(ed.MouseState, NodeMark);
    ed.editSelectedNodes(1);  // nothing picked
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text, "لا توجد عقد تم تحديدها!");
    clickAt(0, 0); clickAt(1, 0);
    answers = {{"", "0", "F", "F"}};
    ed.editSelectedNodes(1);
    ASSERT_EQ(G::SupportData.NSupport, 2);
    EXPECT_EQ(G::SupportData.SupportNode[2], 2);
    EXPECT_EQ(G::SupportData.SupportW[1], "0");
    EXPECT_EQ(G::SupportData.NSupportColumnType, 1);  // made before the dialog
    EXPECT_EQ(Journal.lastCode, 33);
    EXPECT_TRUE(ed.SelectedNodes.size() == 1);
    // free conditions remove the support
    clickAt(0, 0);
    answers = {{"", "F", "F", "F"}};
    ed.editSelectedNodes(1);
    ASSERT_EQ(G::SupportData.NSupport, 1);
    EXPECT_EQ(G::SupportData.SupportNode[1], 2);
    // delete after the question
    clickAt(1, 0);
    ui_.expect(plat::vbYes);
    ed.editSelectedNodes(0);
    EXPECT_EQ(G::SupportData.NSupport, 0);
    EXPECT_EQ(Journal.lastCode, 30);

    // springs: the second and third fields go to the rotations x and y
    ed.DataKind = 7;
    ed.setMouseState(NodeMark);
    clickAt(2, 2);
    answers = {{"", "100", "20", "30"}};
    ed.editSelectedNodes(1);
    ASSERT_EQ(G::SpringSupportData.NSpring, 1);
    EXPECT_FLOAT_EQ(G::SpringSupportData.SpringRotationX[1], 20);
    EXPECT_FLOAT_EQ(G::SpringSupportData.SpringRotationY[1], 30);

    // nodal loads of a plane frame sit on beam nodes only
    kalfiles::FrameLoads loads;
    ed.FrameLoads = &loads;
    G::NM = 1;
    G::Mp1 = {0, 1};
    G::Mp2 = {0, 2};
    ed.DataKind = 14;
    ed.setMouseState(NodeMark);
    clickAt(0, 0); clickAt(2, 2);
    answers = {{"10", "5", "0"}};
    ed.editSelectedNodes(1);
    ASSERT_EQ(loads.NodalLoads.size(), 1u);
    EXPECT_EQ(loads.NodalLoads[0].NodalLoadNode, 1);
    EXPECT_FLOAT_EQ(loads.NodalLoads[0].NodalForceV, 10);
}

}  // namespace
