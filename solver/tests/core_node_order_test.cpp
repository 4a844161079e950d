#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>

#include "analysis/services/vorna_class.h"
#include "platform/core/atomic_file.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_state.h"

namespace {

using Corners = std::vector<std::vector<int32_t>>;

struct Net {
    int32_t Nk = 0;
    int32_t NE = 0;
    Corners corner{{0, 0, 0, 0, 0}};
    std::vector<int32_t> type{0};
    void add(std::vector<int32_t> nodes) {
        ++NE;
        std::vector<int32_t> row{0};
        row.insert(row.end(), nodes.begin(), nodes.end());
        row.resize(5, 0);
        corner.push_back(row);
        type.push_back(static_cast<int32_t>(nodes.size()));
    }
};

// m quadrilaterals in a row; nodes 1..m+1 along the lower side, m+2..2m+2 along the upper.
Net strip(int m) {
    Net net;
    net.Nk = 2 * m + 2;
    for (int e = 1; e <= m; ++e) net.add({e, e + 1, m + 2 + e, m + 1 + e});
    return net;
}

bool isPermutation(const std::vector<int32_t>& order, int32_t n) {
    std::vector<int32_t> v(order.begin() + 1, order.end());
    std::sort(v.begin(), v.end());
    std::vector<int32_t> expected(n);
    std::iota(expected.begin(), expected.end(), 1);
    return v == expected;
}

class StripRenumbering : public ::testing::TestWithParam<int> {};

TEST_P(StripRenumbering, ReducesTheBandToTwoWithAPermutation) {
    const int m = GetParam();
    Net net = strip(m);
    const Corners before = net.corner;
    ASSERT_EQ(BasBW_Optimization::SideBand(net.NE, net.corner, net.type), m + 1);
    std::vector<int32_t> order;
    ASSERT_TRUE(BasBW_Optimization::OptimizeBandWidth(net.Nk, net.NE, net.corner, net.type, order));
    EXPECT_TRUE(isPermutation(order, net.Nk));
    EXPECT_EQ(BasBW_Optimization::SideBand(net.NE, net.corner, net.type), 2);
    // The element table is the old one in new numbers.
    for (int e = 1; e <= net.NE; ++e)
        for (int c = 1; c <= 4; ++c) EXPECT_EQ(net.corner[e][c], order[before[e][c]]);
}

INSTANTIATE_TEST_SUITE_P(Lengths, StripRenumbering, ::testing::Values(2, 3, 7, 40));

TEST(Renumbering, KeepsNumberingsThatCannotBeImproved) {
    struct Case {
        const char* name;
        Net net;
    };
    Net triangle;
    triangle.Nk = 3;
    triangle.add({1, 2, 3});
    Net twoParts;  // two separate quadrilaterals, numbered badly
    twoParts.Nk = 8;
    twoParts.add({1, 2, 3, 8});
    twoParts.add({4, 5, 6, 7});
    Net ladder;  // already numbered across the strip
    ladder.Nk = 8;
    for (int e = 0; e < 3; ++e) ladder.add({2 * e + 1, 2 * e + 3, 2 * e + 4, 2 * e + 2});
    const Case cases[] = {{"single quad strip", strip(1)}, {"triangle", triangle}, {"two parts", twoParts},
                          {"ladder", ladder}};
    for (const Case& c : cases) {
        Net net = c.net;
        std::vector<int32_t> order;
        EXPECT_FALSE(BasBW_Optimization::OptimizeBandWidth(net.Nk, net.NE, net.corner, net.type, order)) << c.name;
        EXPECT_EQ(net.corner, c.net.corner) << c.name;
        for (int32_t n = 1; n <= net.Nk; ++n) EXPECT_EQ(order[n], n) << c.name;
    }
}

TEST(Renumbering, SingleQuadrilateralGetsTheNarrowerOrder) {
    Net net;
    net.Nk = 4;
    net.add({1, 2, 3, 4});
    std::vector<int32_t> order;
    ASSERT_TRUE(BasBW_Optimization::OptimizeBandWidth(net.Nk, net.NE, net.corner, net.type, order));
    EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 3, 4, 2}));
}

TEST(Renumbering, FaultyNetsAreReportedAndLeftUnchanged) {
    Net isolated = strip(3);
    isolated.Nk += 1;  // node 9 is a corner of no element
    Net outside = strip(2);
    outside.corner[2][3] = 99;
    Net badType = strip(2);
    badType.type[1] = 5;
    for (Net* net : {&isolated, &outside, &badType}) {
        const Corners before = net->corner;
        std::vector<int32_t> order;
        try {
            BasBW_Optimization::OptimizeBandWidth(net->Nk, net->NE, net->corner, net->type, order);
            ADD_FAILURE() << "no error";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::kErrDamagedFile);
        }
        EXPECT_EQ(net->corner, before);
    }
    std::vector<int32_t> order;
    try {
        BasBW_Optimization::OptimizeBandWidth(isolated.Nk, isolated.NE, isolated.corner, isolated.type, order);
    } catch (const plat::VbError& e) {
        EXPECT_NE(std::string(e.what()).find("node 9"), std::string::npos) << e.what();
    }
}

TEST(Renumbering, NetsBeyondTheOldSixteenBitLimitWork) {
    Net net = strip(5600);  // 11202 nodes
    std::vector<int32_t> order;
    ASSERT_TRUE(BasBW_Optimization::OptimizeBandWidth(net.Nk, net.NE, net.corner, net.type, order));
    EXPECT_EQ(BasBW_Optimization::SideBand(net.NE, net.corner, net.type), 2);
    EXPECT_TRUE(isPermutation(order, net.Nk));
}

TEST(NodePermutation, MovesValuesBetweenTheNumberings) {
    const std::vector<int32_t> order{0, 3, 1, 2};
    std::vector<double> v{0, 10, 20, 30};
    BasBW_Optimization::ToSolverOrder(3, v, order);
    EXPECT_EQ(v, (std::vector<double>{0, 20, 30, 10}));
    BasBW_Optimization::ToOriginalOrder(3, v, order);
    EXPECT_EQ(v, (std::vector<double>{0, 10, 20, 30}));

    std::vector<std::string> text{"", "a", "b", "c"};
    BasBW_Optimization::ReorderTextVector(3, text, order);
    EXPECT_EQ(text, (std::vector<std::string>{"", "b", "c", "a"}));
    std::vector<int32_t> ints{0, 1, 2, 3};
    BasBW_Optimization::ReorderIntegerVector(3, ints, order);
    EXPECT_EQ(ints, (std::vector<int32_t>{0, 2, 3, 1}));

    // A node of order 0 goes to the spare position and comes back from it.
    const std::vector<int32_t> withZero{0, 2, 0, 1};
    std::vector<double> w{0, 5, 6, 7};
    BasBW_Optimization::ToSolverOrder(3, w, withZero);
    EXPECT_EQ(w[0], 6);
    BasBW_Optimization::ToOriginalOrder(3, w, withZero);
    EXPECT_EQ(w[2], 6);

    std::vector<double> bad{0, 1, 2};
    EXPECT_THROW(BasBW_Optimization::ToSolverOrder(2, bad, std::vector<int32_t>{0, 5, 1}), plat::VbError);
}

class NodeVectorFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("solvershell_nv_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        solverProject().DataDir = dir_.string() + "/";
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
};

TEST_F(NodeVectorFiles, WriteLeavesTheEditorOrderInFileAndVector) {
    const std::vector<int32_t> order{0, 3, 1, 2};
    std::vector<double> solverOrder{0, 20, 30, 10};
    BasBW_Optimization::WriteNodeVector("S.PH1", 3, solverOrder, order);
    EXPECT_EQ(solverOrder, (std::vector<double>{0, 10, 20, 30}));
    EXPECT_EQ(plat::readWholeFile((dir_ / "S.PH1").string()), "10\r\n20\r\n30\r\n");

    std::vector<double> back;
    ASSERT_EQ(BasBW_Optimization::ReadNodeVector("S.PH1", 3, back, order, 0, nullptr), 0);
    EXPECT_EQ(back, (std::vector<double>{0, 20, 30, 10}));

    std::vector<double> none;
    EXPECT_EQ(BasBW_Optimization::ReadNodeVector("S.PH1", 0, none, order, 0, nullptr), 0);
    EXPECT_EQ(none.size(), 1u);
}

TEST_F(NodeVectorFiles, NodeOrderFileRoundTripAndShortFile) {
    const std::vector<int32_t> order{0, 4, 2, 3, 1};
    BasBW_Optimization::WriteIntegerVector("S.PL3", 4, order);
    std::vector<int32_t> read;
    ASSERT_EQ(BasBW_Optimization::ReadIntegerVector("S.PL3", 4, read, 0, nullptr), 0);
    EXPECT_EQ(read, order);
    try {
        BasBW_Optimization::ReadIntegerVector("S.PL3", 5, read, 0, nullptr);
        ADD_FAILURE() << "a short file must fail";
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), plat::kErrInputPastEndOfFile);
    }
    EXPECT_EQ(BasBW_Optimization::ReadIntegerVector("MISSING.PL3", 4, read, 0, nullptr), -1);
    EXPECT_EQ(VORNAClass::Exitcontrol.state(), SolvingState::StartSolving);
}

}  // namespace
