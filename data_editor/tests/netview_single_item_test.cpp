// Single-item input of beams, hinges and member loads; beam end nodes.
#include "data_editor/tests/netview_fixture.h"

namespace {

using namespace Graphik;
using netview_test::ViewFixture;

// The net and the beams live in GLOBAL, so each test puts back the same small grid without beams.
class NetviewSingleItem : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        netview_test::setGridNet(2, 2, 1.0);
        // Beams count from 1: with no beam the lists still hold one unused entry at 0.
        GLOBAL::NEGrid = 0;
        GLOBAL::NodeStart.assign(1, 0), GLOBAL::NodeEnd.assign(1, 0), GLOBAL::NTy.assign(1, 0);
    }
};

TEST_F(NetviewSingleItem, DialogValuesAreTrimmedAndCancelClearsTheElementSelection) {
    std::vector<std::string> seen;
    InputDataDialogHook = [&](int32_t kind, std::vector<std::string>& v) {
        EXPECT_EQ(kind, kElementData);
        seen = v;
        return false;  // cancelled
    };
    MouseState = kElementData;
    // The flag at 0 is set as well, and a cancel has to clear all NE + 1 of them.
    SelectedElements.assign(GLOBAL::NE + 1, true);
    EXPECT_TRUE(ShowInputData(kElementData, {"  3", "x "}));
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "x "}));
    EXPECT_EQ(std::count(SelectedElements.begin(), SelectedElements.end(), true), 0);
    InputDataDialogHook = [](int32_t, std::vector<std::string>& v) {
        v[0] = "2";
        return true;
    };
    GLOBAL::NetChanged = false;
    // The return value tells of a cancel, so false means confirmed: the hook's "2" replaces the
    // "1" passed in and the net counts as changed.
    EXPECT_FALSE(ShowInputData(kElementData, {"1"}));
    EXPECT_EQ(InputDataValues[0], "2");
    EXPECT_TRUE(GLOBAL::NetChanged);
    InputDataDialogHook = nullptr;
}

TEST_F(NetviewSingleItem, BeamsHingesAndMemberLoads) {
    InputDataValues = {"1", "3", "1"};
    SetBeamElement(0, 0);
    InputDataValues = {"4", "6", "2"};
    SetBeamElement(0, 0);
    ASSERT_EQ(GLOBAL::NEGrid, 2);
    EXPECT_EQ(GLOBAL::NodeEnd[2], 6);
    InputDataValues = {"7", "9", "1"};
    // The second argument names the beam to overwrite. The calls above pass 0 and append, so here
    // the count stays 2.
    SetBeamElement(1, 2);
    EXPECT_EQ(GLOBAL::NodeStart[2], 7);
    EXPECT_EQ(GLOBAL::NEGrid, 2);

    auto& d = GLOBAL::SupportData;
    InputDataValues = {"J     مفصلة"};
    SetBeamHinge(2);
    InputDataValues = {"I و J مفصلة"};
    SetBeamHinge(1);
    InputDataValues = {"I     مفصلة"};
    SetBeamHinge(2);  // changes the hinge of beam 2
    ASSERT_EQ(d.NHinge, 2);
    EXPECT_EQ(d.HingeKind[1], 1);
    EXPECT_EQ(d.HingeBeam[2], 1);
    EXPECT_EQ(d.HingeKind[2], 3);
    InputDataValues = {"No Hinge"};
    // Beam 2 holds entry 1. Once it is removed, the hinge of beam 1 moves up from entry 2 to entry
    // 1.
    SetBeamHinge(2);
    ASSERT_EQ(d.NHinge, 1);
    EXPECT_EQ(d.HingeBeam[1], 1);
    InputDataValues = {"something else"};
    SetBeamHinge(1);
    EXPECT_EQ(d.NHinge, 1);

    InputDataValues = {"حمل الرياح", "2.5"};
    SetFrameMemberLoad(2);
    InputDataValues = {"الوزن الذاتي", "1"};
    SetFrameMemberLoad(1);
    // This list counts from 0, unlike the beams and hinges. As a reference it also shows the
    // removal further down.
    const auto& m = BasLoad::FrameLoads.MemberLoads;
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].MemberLoadBeam, 2);
    EXPECT_EQ(m[0].MemberLoadType, 3);
    EXPECT_FLOAT_EQ(m[0].MemberLoadValue, 2.5f);
    InputDataValues = {"الوزن الذاتي", "0"};  // a value of 0 removes the load
    // The load is found by its beam, not by its name: beam 2 holds type 3, entered under the other
    // text, and still loses it.
    SetFrameMemberLoad(2);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].MemberLoadBeam, 1);
}

TEST_F(NetviewSingleItem, BeamEndNodesFilterAndSnap) {
    SelectedNodes = {0, 2, 1, 5, 3};
    FilterSelectedNodes();  // no beams: nothing stays
    EXPECT_EQ(SelectedNodes, (std::vector<int32_t>{0}));
    GLOBAL::NEGrid = 1;
    GLOBAL::NodeStart = {0, 1};
    GLOBAL::NodeEnd = {0, 3};
    SelectedNodes = {0, 2, 3, 5, 1};
    // Beam 1 joins nodes 1 and 3, so 2 and 5 drop out. The rest keeps its order, and the unused 0
    // in front stays.
    FilterSelectedNodes();
    EXPECT_EQ(SelectedNodes, (std::vector<int32_t>{0, 3, 1}));
    // Node 3 lies at (2, 0): 0.05 away in x and y snaps, 0.11 does not.
    int32_t x = 205, y = -5;
    // Positions come in hundredths of a net unit, so 205 is 2.05. Both arguments are overwritten
    // when a node is near enough.
    EXPECT_TRUE(SnapToBeamEndNode(x, y));
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 0);
    x = 211, y = 0;
    EXPECT_FALSE(SnapToBeamEndNode(x, y));
    EXPECT_EQ(x, 211);
}

}  // namespace
