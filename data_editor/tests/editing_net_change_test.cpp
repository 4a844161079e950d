// Data that follow a changed net: after nodes were inserted, removed and
// renumbered, every item refers to the same place as before (checked by
// coordinates); an item whose place the new net no longer has is dropped.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data_editor/core/global_data.h"
#include "data_editor/editing/net_change.h"
#include "data_editor/zones/project_zones.h"
#include "platform/core/interaction.h"

namespace G = GLOBAL;
namespace NCh = NetChange;

namespace {

struct Pt {
    float x, y;
};

void setNet(const std::vector<Pt>& nodes, const std::vector<std::vector<int32_t>>& elements) {
    G::Nk = int32_t(nodes.size());
    G::XGriD.assign(1, 0.0f);
    G::YGriD.assign(1, 0.0f);
    for (auto p : nodes) G::XGriD.push_back(p.x), G::YGriD.push_back(p.y);
    G::NE = int32_t(elements.size());
    G::FElement.assign(1, FElementType{});
    for (const auto& e : elements) {
        FElementType el;
        el.Type = e.size() == 3 ? ElementType::TriangularElement : ElementType::QuadrilateralElement;
        for (size_t k = 0; k < e.size(); ++k) el.Node[k + 1] = e[k];
        G::FElement.push_back(el);
    }
}

Pt node(int32_t n) { return {G::XGriD.at(n), G::YGriD.at(n)}; }

class NetChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // old net: 3 x 3 nodes, 2 x 2 unit squares with groups 1..4
        setNet({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}},
               {{1, 2, 5, 4}, {2, 3, 6, 5}, {4, 5, 8, 7}, {5, 6, 9, 8}});
        old_ = NCh::CurrentNet();
        // new net: a node added at (0.5, 0.5), the corner (0, 2) gone, the corner
        // (2, 2) moved by 0.05, the rest numbered backwards
        setNet({{0.5f, 0.5f}, {2.05f, 2}, {1, 2}, {2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}, {0, 0}},
               {{5, 4, 2, 3}, {6, 5, 3}, {8, 7, 4, 5}, {9, 8, 5, 6}});
    }
    Pt oldNode(int32_t n) const { return {old_.X[n], old_.Y[n]}; }
    void expectSamePlace(int32_t newNode, int32_t oldNode_) const {
        const Pt a = node(newNode), b = oldNode(oldNode_);
        EXPECT_LE(std::hypot(a.x - b.x, a.y - b.y), 0.1f) << "new " << newNode << " old " << oldNode_;
    }
    NCh::OldNet old_;
    plat::ScriptedInteraction ui_;
    plat::ScopedInteraction guard_{ui_};
};

TEST_F(NetChangeTest, DetectsAChangedNet) {
    NCh::OldNet same = NCh::CurrentNet();
    EXPECT_FALSE(NCh::NetDiffers(same));
    G::XGriD[3] += 0.0009f;
    EXPECT_FALSE(NCh::NetDiffers(same));
    G::XGriD[3] += 0.002f;
    EXPECT_TRUE(NCh::NetDiffers(same));
    G::XGriD[3] = same.X[3];
    std::swap(G::FElement[1].Node[1], G::FElement[1].Node[2]);  // renumbering alone
    EXPECT_TRUE(NCh::NetDiffers(same));
    EXPECT_TRUE(NCh::NetDiffers(old_));
}

TEST_F(NetChangeTest, NewNodeNumberIsTheCoincidingOrTheNearestNode) {
    EXPECT_EQ(NCh::GetNewNodeNumber(0, 0), 9);
    EXPECT_EQ(NCh::GetNewNodeNumber(2, 2), 2);  // nearest
    EXPECT_EQ(NCh::GetNewNodeNumber(0.25f, 0.25f), 1);
    EXPECT_EQ(NCh::GetNewNodeNumber(0, 2), 3);  // far away, still never 0
}

TEST_F(NetChangeTest, NodeDataFollowTheirPlaces) {
    auto& s = G::SupportData;
    s = {};
    s.NSupport = 3;
    s.SupportNode = {0, 1, 7, 9};
    s.SupportW = {"", "0", "F", "5"};
    s.SupportThetaX = s.SupportThetaY = s.SupportU = s.SupportTheta = {"", "F", "F", "F"};
    s.SupportColumnType = {0, 1, 1, 2};
    auto& sp = G::SpringSupportData;
    sp = {};
    sp.NSpring = 1;
    sp.SpringNode = {0, 5};
    sp.SpringVertical = {0, 1000};
    G::NAddSettlement = 1;
    G::AddSettlementNode = {0, 3};
    G::AddSettlementValue = {0, 2.5f};
    G::NPile = 2;
    G::PileNode = {0, 7, 2};
    G::PileGroupNumber = {0, 1, 2};

    NCh::Dropped d;
    NCh::CarrySupports(old_, d);
    NCh::CarrySprings(old_, d);
    NCh::CarrySettlements(old_, d);
    NCh::CarryPiles(old_, d);
    // nothing is dropped: the entries of the removed corner (0, 2) go to its nearest node, (1, 2)
    const int32_t nearest = NCh::GetNewNodeNumber(0, 2);
    ASSERT_EQ(nearest, 3);
    ASSERT_EQ(s.NSupport, 3);
    expectSamePlace(s.SupportNode[1], 1);
    EXPECT_EQ(s.SupportNode[2], nearest);
    expectSamePlace(s.SupportNode[3], 9);
    EXPECT_EQ(s.SupportW[3], "5");  // the fields travel with their entry
    EXPECT_EQ(s.SupportColumnType[3], 2);
    ASSERT_EQ(sp.NSpring, 1);
    expectSamePlace(sp.SpringNode[1], 5);
    ASSERT_EQ(G::NAddSettlement, 1);
    expectSamePlace(G::AddSettlementNode[1], 3);
    ASSERT_EQ(G::NPile, 2);
    EXPECT_EQ(G::PileNode[1], nearest);
    EXPECT_EQ(G::PileGroupNumber[1], 1);
    expectSamePlace(G::PileNode[2], 2);
    EXPECT_EQ(G::PileGroupNumber[2], 2);
    EXPECT_EQ(d.total(), 0);
    NCh::ShowDroppedMessage(d);
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(NetChangeTest, BeamsHingesAndFrameLoadsFollow) {
    G::NEGrid = 3;
    G::NTy = {0, 1, 2, 3};
    G::NodeStart = {0, 1, 4, 8};
    G::NodeEnd = {0, 2, 7, 9};
    auto& s = G::SupportData;
    s = {};
    s.NHinge = 3;
    s.HingeBeam = {0, 1, 2, 3};
    s.HingeKind = {0, 1, 2, 3};
    kalfiles::FrameLoads loads;
    loads.NodalLoads = {{6, 10, 0, 0}, {7, 20, 0, 0}};
    loads.MemberLoads = {{3, 1, 4.5f}, {2, 2, 1.0f}};

    NCh::Dropped d;
    const auto map = NCh::CarryBeams(old_, d);
    NCh::RenumberHinges(map, d);
    NCh::RenumberMemberLoads(map, loads, d);
    NCh::CarryNodalLoads(old_, loads, d);
    // the beam to the removed corner (0, 2) ends at its nearest node (1, 2); a beam goes
    // only when both its ends reach one node
    ASSERT_EQ(G::NEGrid, 3);
    expectSamePlace(G::NodeStart[1], 1); expectSamePlace(G::NodeEnd[1], 2);
    expectSamePlace(G::NodeStart[2], 4); EXPECT_EQ(G::NodeEnd[2], NCh::GetNewNodeNumber(0, 2));
    expectSamePlace(G::NodeStart[3], 8); expectSamePlace(G::NodeEnd[3], 9);
    EXPECT_EQ(G::NTy[3], 3);
    ASSERT_EQ(s.NHinge, 3);
    EXPECT_EQ(s.HingeBeam[3], 3); EXPECT_EQ(s.HingeKind[3], 3);
    ASSERT_EQ(loads.MemberLoads.size(), 2u);
    EXPECT_EQ(loads.MemberLoads[0].MemberLoadBeam, 3);
    EXPECT_FLOAT_EQ(loads.MemberLoads[0].MemberLoadValue, 4.5f);
    ASSERT_EQ(loads.NodalLoads.size(), 2u);
    expectSamePlace(loads.NodalLoads[0].NodalLoadNode, 6);
    EXPECT_EQ(loads.NodalLoads[1].NodalLoadNode, NCh::GetNewNodeNumber(0, 2));
    EXPECT_EQ(d.total(), 0);

    // both ends on one node: the beam goes with its hinge and load
    G::NEGrid = 1;
    G::NTy = {0, 1};
    G::NodeStart = {0, 7};
    G::NodeEnd = {0, 8};
    s.NHinge = 1;
    s.HingeBeam = {0, 1};
    s.HingeKind = {0, 1};
    loads.MemberLoads = {{1, 1, 2.0f}};
    setNet({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 2}}, {{1, 2, 3, 4}});
    NCh::Dropped d2;
    const auto map2 = NCh::CarryBeams(old_, d2);
    NCh::RenumberHinges(map2, d2);
    NCh::RenumberMemberLoads(map2, loads, d2);
    EXPECT_EQ(G::NEGrid, 0);
    EXPECT_EQ(d2.beams, 1); EXPECT_EQ(d2.hinges, 1); EXPECT_EQ(d2.memberLoads, 1);
}

TEST_F(NetChangeTest, DeletingABeamRenumbersItsFollowers) {
    G::NEGrid = 3;
    G::NTy = {0, 1, 2, 3};
    G::NodeStart = {0, 1, 2, 3};
    G::NodeEnd = {0, 2, 3, 4};
    auto& s = G::SupportData;
    s = {};
    s.NHinge = 3;
    s.HingeBeam = {0, 1, 2, 3};
    s.HingeKind = {0, 1, 2, 3};
    kalfiles::FrameLoads loads;
    loads.MemberLoads = {{2, 1, 1.0f}, {3, 1, 3.0f}};
    NCh::RemoveBeam(2, &loads);
    ASSERT_EQ(G::NEGrid, 2);
    EXPECT_EQ(G::NodeStart[2], 3);
    ASSERT_EQ(s.NHinge, 2);
    EXPECT_EQ(s.HingeBeam[2], 2); EXPECT_EQ(s.HingeKind[2], 3);
    ASSERT_EQ(loads.MemberLoads.size(), 1u);
    EXPECT_EQ(loads.MemberLoads[0].MemberLoadBeam, 2);
    EXPECT_FLOAT_EQ(loads.MemberLoads[0].MemberLoadValue, 3.0f);

    NCh::MoveBeamToEnd(1, &loads);  // a beam whose end nodes changed goes to the end of the list
    EXPECT_EQ(G::NodeStart[2], 1);
    EXPECT_EQ(s.HingeBeam[1], 2);  // the hinge of old beam 1 is now on beam 2
    EXPECT_EQ(s.HingeBeam[2], 1);
    EXPECT_EQ(loads.MemberLoads[0].MemberLoadBeam, 1);
}

TEST_F(NetChangeTest, ElementGroupsAndSingleBoringsFollowTheirAreas) {
    G::NElementGroup = 4;
    NCh::CarryElementGroups(old_, {0, 1, 2, 3, 4});
    EXPECT_EQ(G::ElementGroupNumber, (std::vector<int16_t>{0, 4, 3, 2, 1}));

    // two borings; by hand every old node had boring 1 except the nodes of the
    // right column (x = 2), given boring 2
    auto& z = G::BoringZones;
    z = {};
    G::Xo = G::yo = G::Beta = 0;
    z.NB = 2;
    z.BoringX = {0, -10, 10};
    z.BoringY = {0, 0, 0};
    z.BoringName = {"", "B1", "B2"};
    z.ZoneMethod = 3;
    z.BoringBoxXMin = -11, z.BoringBoxXMax = 11, z.BoringBoxYMin = -1, z.BoringBoxYMax = 3;
    z.ConstantNodeCount = 9;
    z.ConstantNode = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    z.ConstantBoring = {0, 1, 1, 2, 1, 1, 2, 1, 1, 2};
    ASSERT_TRUE(NCh::CarryBoringZones(old_));
    for (int32_t j = 1; j <= G::Nk; ++j) {
        const int want = G::XGriD[j] >= 1.9f ? 2 : 1;
        EXPECT_EQ(z.HandZone[j], want) << "node " << j;
        EXPECT_EQ(z.HandZoneType[j], "Constant");
    }
}

}  // namespace

namespace {

// A new net of small squares (half-width 0.05) around the given centres, in order.
void squaresAround(const std::vector<Pt>& centres) {
    std::vector<Pt> nodes;
    std::vector<std::vector<int32_t>> elements;
    for (const Pt& c : centres) {
        const int32_t n = int32_t(nodes.size());
        for (Pt d : {Pt{-0.05f, -0.05f}, Pt{0.05f, -0.05f}, Pt{0.05f, 0.05f}, Pt{-0.05f, 0.05f}})
            nodes.push_back({c.x + d.x, c.y + d.y});
        elements.push_back({n + 1, n + 2, n + 3, n + 4});
    }
    setNet(nodes, elements);
}

}  // namespace

// The group of every new element: the old element that gave the previous new
// element its group keeps giving it while the centre lies inside it (even when
// another old element has a nearer centre); otherwise the old element with the
// nearest centre, the lower number on equal distances; one group gives group 1.
TEST(NetChangeGroups, GroupOfTheOldElementUnderOrNearestTheCentre) {
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction guard{ui};
    struct Case {
        const char* name;
        std::vector<Pt> oldNodes;
        std::vector<std::vector<int32_t>> oldElements;
        std::vector<int16_t> oldGroups;  // from index 1
        int32_t groupCount;
        std::vector<Pt> newCentres;
        std::vector<int16_t> want;
    };
    // a long element 1 (0..4 by 0..1, centre (2, 0.5)) in group 5 and a short one 2 (4..5, centre (4.5, 0.5)) in group 7
    const std::vector<Pt> longShort{{0, 0}, {4, 0}, {5, 0}, {5, 1}, {4, 1}, {0, 1}};
    const std::vector<std::vector<int32_t>> longShortElements{{1, 2, 5, 6}, {2, 3, 4, 5}};
    // two unit squares side by side, centres (0.5, 0.5) and (1.5, 0.5), groups 3 and 2
    const std::vector<Pt> twoSquares{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    const std::vector<std::vector<int32_t>> twoSquareElements{{1, 2, 5, 4}, {2, 3, 6, 5}};
    const std::vector<Case> cases = {
        // (3.9, 0.5) lies in element 1, which gave the previous element its group: no search,
        // although the centre of element 2 is nearer (0.6 against 1.9)
        {"inside the previous old element", longShort, longShortElements, {0, 5, 7}, 2, {{2, 0.5f}, {3.9f, 0.5f}}, {5, 5}},
        // the same centre after an element of old element 2: outside it, the nearest centre is element 2's
        {"after a search the nearest centre", longShort, longShortElements, {0, 5, 7}, 2, {{4.5f, 0.5f}, {3.9f, 0.5f}}, {7, 7}},
        // centres outside the old net: the nearest old centre
        {"outside the old net", longShort, longShortElements, {0, 5, 7}, 2, {{7, 0.5f}, {-3, 0.5f}, {4.6f, 3}}, {7, 5, 7}},
        // (1, 3) is 2.55 from both centres: the lower number
        {"equal distances", twoSquares, twoSquareElements, {0, 3, 2}, 3, {{1, 3}, {1.5f, 0.5f}, {1, -3}}, {3, 2, 3}},
        // one group: every element in group 1, the old groups not used
        {"one group", twoSquares, twoSquareElements, {}, 1, {{1.5f, 0.5f}, {9, 9}}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setNet(c.oldNodes, c.oldElements);
        const NCh::OldNet old = NCh::CurrentNet();
        squaresAround(c.newCentres);
        G::NElementGroup = c.groupCount;
        ASSERT_TRUE(NCh::CarryElementGroups(old, c.oldGroups));
        std::vector<int16_t> want{0};
        want.insert(want.end(), c.want.begin(), c.want.end());
        EXPECT_EQ(G::ElementGroupNumber, want);
    }
    // asked before every element: a cancel ends it
    setNet(twoSquares, twoSquareElements);
    const NCh::OldNet old = NCh::CurrentNet();
    squaresAround({{0.5f, 0.5f}, {1.5f, 0.5f}, {1.5f, 0.5f}});
    G::NElementGroup = 3;
    int asked = 0;
    EXPECT_FALSE(NCh::CarryElementGroups(old, {0, 3, 2}, [&asked] { return ++asked == 2; }));
    EXPECT_EQ(asked, 2);
}
