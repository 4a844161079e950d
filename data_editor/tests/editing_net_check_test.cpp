// The net check finds each defect of a table of damaged nets, and the
// corrections mend them so that the corrected net passes the check.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/core/cls_kalder.h"
#include "data_editor/core/global_data.h"
#include "data_editor/editing/edit_undo.h"
#include "data_editor/editing/net_check.h"
#include "platform/core/interaction.h"

namespace G = GLOBAL;
namespace NC = NetCheck;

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

// 2 x 2 unit squares: nodes 1..9 row by row from (0, 0), elements counterclockwise.
const std::vector<Pt> kGrid = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
const std::vector<std::vector<int32_t>> kGridElements = {{1, 2, 5, 4}, {2, 3, 6, 5}, {4, 5, 8, 7}, {5, 6, 9, 8}};

std::vector<Pt> plus(std::vector<Pt> a, const std::vector<Pt>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<std::vector<int32_t>> plusE(std::vector<std::vector<int32_t>> a, const std::vector<std::vector<int32_t>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Damage {
    const char* name;
    std::function<void()> build;
    int32_t found;  // defects the check reports
    int32_t nk, ne;  // the corrected net
};

class NetCheckTest : public ::testing::Test {
protected:
    plat::ScriptedInteraction ui_;
    plat::ScopedInteraction guard_{ui_};
    NC::Settings s_;
};

// A node number above Nk is no repeated corner; a correction that leaves
// such an element alone does not write past the node arrays.
TEST_F(NetCheckTest, ANodeAboveNkIsNoRepeatedCornerAndOtherCorrectionsKeepToTheArrays) {
    setNet(plus(kGrid, {{5, 5}}), plusE(kGridElements, {{5, 6, 40}}));
    const int32_t found = NC::CheckNet(s_);
    EXPECT_EQ(found & NC::RepeatedCorner, 0);
    EXPECT_NE(found & NC::MissingNode, 0);
    ASSERT_TRUE(NC::CorrectNet(NC::NodeWithoutElement, s_));
    EXPECT_EQ(G::Nk, 9);
}

TEST_F(NetCheckTest, FindsAndMendsEachDefect) {
    const Damage table[] = {
        {"sound net", [] { setNet(kGrid, kGridElements); }, 0, 9, 4},
        {"net turning clockwise throughout",
         [] { setNet(kGrid, {{1, 4, 5, 2}, {2, 5, 6, 3}, {4, 7, 8, 5}, {5, 8, 9, 6}}); }, 0, 9, 4},
        {"node in no element", [] { setNet(plus(kGrid, {{5, 5}}), kGridElements); }, NC::NodeWithoutElement, 9, 4},
        {"duplicate node",
         [] {
             auto e = kGridElements;
             e[3] = {10, 6, 9, 8};
             setNet(plus(kGrid, {{1, 1}}), e);
         },
         NC::CloseNodes, 9, 4},
        {"seam of duplicate nodes splits the net",
         [] { setNet({{0, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}, {2, 1}, {1, 1}}, {{1, 2, 4, 3}, {5, 6, 7, 8}}); },
         NC::CloseNodes | NC::UnconnectedParts, 6, 2},
        {"inverted element",
         [] {
             auto e = kGridElements;
             e[0] = {1, 4, 5, 2};
             setNet(kGrid, e);
         },
         NC::InvertedElement, 9, 4},
        {"element with a repeated corner",
         [] {
             auto e = kGridElements;
             e[0] = {1, 2, 5, 5};
             setNet(kGrid, e);
         },
         NC::RepeatedCorner, 9, 4},
        {"triangle with a repeated corner",
         [] { setNet(kGrid, plusE(kGridElements, {{1, 2, 2}})); }, NC::RepeatedCorner, 9, 4},
        {"unconnected part",
         [] {
             setNet(plus(kGrid, {{10, 0}, {11, 0}, {11, 1}, {10, 1}}), plusE(kGridElements, {{10, 11, 12, 13}}));
         },
         NC::UnconnectedParts, 9, 4},
        {"node inside an element", [] { setNet(plus(kGrid, {{0.5f, 0.5f}}), kGridElements); },
         NC::NodeInsideElement | NC::NodeWithoutElement, 9, 4},
        {"element repeated exactly", [] { setNet(kGrid, plusE(kGridElements, {{5, 6, 9, 8}})); },
         NC::OverlappingElements, 9, 4},
        {"element crossing another one that shares no node with it",
         [] {
             // a thin strip across the lower row, its corners outside the net
             setNet(plus(kGrid, {{-0.5f, 0.4f}, {2.5f, 0.4f}, {2.5f, 0.6f}, {-0.5f, 0.6f}}),
                    plusE(kGridElements, {{10, 11, 12, 13}}));
         },
         NC::OverlappingElements | NC::UnconnectedParts, 9, 4},
        {"element naming a node above Nk", [] { setNet(kGrid, plusE(kGridElements, {{5, 6, 12}})); },
         NC::MissingNode, 9, 4},
    };
    for (const auto& d : table) {
        SCOPED_TRACE(d.name);
        d.build();
        EXPECT_EQ(NC::CheckNet(s_), d.found);
        ASSERT_TRUE(NC::CorrectNet(d.found, s_));
        EXPECT_EQ(G::Nk, d.nk);
        EXPECT_EQ(G::NE, d.ne);
        EXPECT_EQ(NC::CheckNet(s_), 0);
        // every element refers to existing nodes and all turn the same way
        double first = 0;
        for (int32_t e = 1; e <= G::NE; ++e) {
            const auto& el = G::FElement[e];
            double a = 0;
            for (int k = 1; k <= int(el.Type); ++k) {
                const int32_t p = el.Node[k], q = el.Node[k % int(el.Type) + 1];
                ASSERT_GE(p, 1);
                ASSERT_LE(p, G::Nk);
                a += double(G::XGriD[p]) * G::YGriD[q] - double(G::XGriD[q]) * G::YGriD[p];
            }
            if (e == 1) first = a;
            EXPECT_GT(a * first, 0) << "element " << e;
        }
    }
}

TEST_F(NetCheckTest, MergedNodeTakesNoFurtherNodes) {
    // nodes 2 and 3 lie 0.04 apart, 3 and 4 too; 2 and 4 are 0.08 apart. Node 3
    // goes into node 2; it must not then take node 4, or both would be removed
    // with every element around them.
    setNet({{0, 0}, {1, 0}, {1.04f, 0}, {1.08f, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}},
           {{1, 2, 6, 5}, {3, 7, 8, 6}, {4, 7, 8}});
    s_.CheckElementOverlaps = false;
    ASSERT_TRUE(NC::CorrectNet(NC::CloseNodes, s_));
    EXPECT_EQ(G::NE, 3);
    EXPECT_EQ(G::Nk, 7);  // only node 3 went
    EXPECT_FLOAT_EQ(G::XGriD[2], 1.02f);
}

TEST_F(NetCheckTest, CloseNodesAtTheLimitAreNotClose) {
    setNet({{0, 0}, {0.05f, 0}, {0, 1}}, {{1, 2, 3}});
    s_.MinAngle = 1;
    EXPECT_EQ(NC::CheckNet(s_) & NC::CloseNodes, 0);
    s_.MinNodeDistance = 0.0501f;
    EXPECT_EQ(NC::CheckNet(s_) & NC::CloseNodes, NC::CloseNodes);
}

TEST_F(NetCheckTest, SmallAngleTrianglesSharingTheirLongestSideBecomeOneQuadrilateral) {
    setNet({{0, 0}, {10, 0}, {5, 0.5f}, {5, -0.5f}}, {{1, 2, 3}, {1, 4, 2}});
    EXPECT_EQ(NC::CheckNet(s_) & NC::SmallAngle, NC::SmallAngle);
    ASSERT_TRUE(NC::CorrectNet(NC::SmallAngle, s_));
    ASSERT_EQ(G::NE, 1);
    EXPECT_EQ(int(G::FElement[1].Type), 4);
    EXPECT_EQ(G::Nk, 4);  // the small-angle correction removes no node
    // a small-angle triangle on the border keeps its shape
    setNet({{0, 0}, {10, 0}, {5, 0.5f}}, {{1, 2, 3}});
    ASSERT_TRUE(NC::CorrectNet(NC::SmallAngle, s_));
    EXPECT_EQ(G::NE, 1);
    EXPECT_EQ(int(G::FElement[1].Type), 3);

    double c1, c2, c3;
    int32_t longest;
    NC::CornerAngleCosine(0, 4, 0, 0, 0, 3, c1, c2, c3, longest);  // 3-4-5 triangle
    EXPECT_NEAR(c1, 0.0, 1e-12);
    EXPECT_NEAR(c2, 0.8, 1e-6);
    EXPECT_NEAR(c3, 0.6, 1e-6);
    EXPECT_EQ(longest, 1);
}

TEST_F(NetCheckTest, RunNetCheckAsksAndJournalsOneStep) {
    setNet(plus(kGrid, {{5, 5}}), kGridElements);
    std::vector<std::string> offered;
    ClsKalder::ShowGroupListHook = [&](const std::string&, const std::string&, std::vector<std::string>& opt,
                                       std::vector<std::string>& chosen) {
        // as the real list: entries and ticks counted from 1
        offered = opt;
        chosen = opt;
        return false;
    };
    DataEditing::Journal = {};
    EXPECT_FALSE(NC::RunNetCheck(s_));
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0], "");
    EXPECT_EQ(offered[1], "أحذف العقد التي بدون عناصر");
    EXPECT_EQ(G::Nk, 9);
    EXPECT_EQ(DataEditing::Journal.committed, 1);
    EXPECT_EQ(DataEditing::Journal.lastCode, 62);
    // the check under its title, the choice and the corrections under theirs
    ASSERT_GE(ui_.waitTitles().size(), 2u);
    EXPECT_EQ(ui_.waitTitles().front(), "التأكد من معطيات الشبكة");
    EXPECT_EQ(ui_.waitTitles().back(), "تصحيح معطيات شبكة العناصر");

    // list cancelled: nothing changes, no step
    setNet(plus(kGrid, {{5, 5}}), kGridElements);
    ClsKalder::ShowGroupListHook = [](const std::string&, const std::string&, std::vector<std::string>&,
                                      std::vector<std::string>&) { return true; };
    DataEditing::Journal = {};
    EXPECT_FALSE(NC::RunNetCheck(s_));
    EXPECT_EQ(G::Nk, 10);
    EXPECT_EQ(DataEditing::Journal.recorded, 0);

    // cancelled during the corrections: the editor stays open and the step is rolled back
    ClsKalder::ShowGroupListHook = [](const std::string&, const std::string&, std::vector<std::string>& opt,
                                      std::vector<std::string>& chosen) {
        chosen = opt;
        return false;
    };
    ui_.cancelWaitAfter(40);  // the tests poll fewer times than that
    EXPECT_TRUE(NC::RunNetCheck(s_));
    EXPECT_EQ(DataEditing::Journal.rolledBack, 1);
    EXPECT_EQ(DataEditing::Journal.committed, 0);
    ClsKalder::ShowGroupListHook = {};

    // both preferences off: no check
    s_.CheckElementDimensions = s_.CheckElementOverlaps = false;
    EXPECT_FALSE(NC::RunNetCheck(s_));
}

}  // namespace
