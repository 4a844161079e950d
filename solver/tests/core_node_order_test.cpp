/*
 * Checks the renumbering of mesh nodes that narrows the band, the moving of node values between
 * the two numberings, and the files that hold such vectors. Nets come from small builders or the
 * wizard's generator as tables counted from 1; OptimizeBandWidth rewrites the corner table and
 * fills order, where order[old] is the new number. Small nets are checked by their band, larger
 * ones against a plain search kept here as the reference, with several thread counts. The
 * functions overwrite their arguments, so tests work on copies. Only the file tests use global
 * state, the data directory and the exit state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <random>
#include <set>
#include <string>

#include "analysis/services/vorna_class.h"
#include "platform/core/atomic_file.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_state.h"
#include "solver/tests/support/wizard_nets.h"

namespace {

using solvertest::generateWizardSlab;
using Corners = std::vector<std::vector<int32_t>>;

// Tables as the solver takes them: entry 0 of corner and type is filler, and so is column 0 of
// each row. type holds the number of corners, 3 or 4 in sound nets.
struct Net {
    int32_t Nk = 0;
    int32_t NE = 0;
    Corners corner{{0, 0, 0, 0, 0}};
    std::vector<int32_t> type{0};
    // Appends an element of three or four nodes. Nk is left alone, so the caller must set it to
    // cover the nodes used.
    void add(std::vector<int32_t> nodes) {
        ++NE;
        std::vector<int32_t> row{0};
        row.insert(row.end(), nodes.begin(), nodes.end());
        // Gives a triangle the width of a quadrilateral: {1, 2, 3} is stored as {0, 1, 2, 3, 0}.
        row.resize(5, 0);
        corner.push_back(row);
        type.push_back(static_cast<int32_t>(nodes.size()));
    }
};

// m quadrilaterals in a row; nodes 1..m+1 along the lower side, m+2..2m+2 along the upper.
Net strip(int m) {
    Net net;
    net.Nk = 2 * m + 2;
    // For m = 2 this gives {1, 2, 5, 4} and {2, 3, 6, 5}: the corners go round the element, so
    // neighbours in a row share a side.
    for (int e = 1; e <= m; ++e) net.add({e, e + 1, m + 2 + e, m + 1 + e});
    return net;
}

// Skips the filler entry 0, then wants each number from 1 to n exactly once. A duplicate, a gap or
// a wrong length makes the comparison fail.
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
    // The band is the largest difference along element sides, diagonals left out. For m = 2 the
    // sides of {1, 2, 5, 4} differ by 1, 3, 1 and 3, which is m + 1, while the diagonal 1 to 5
    // would give 4.
    ASSERT_EQ(BasBW_Optimization::SideBand(net.NE, net.corner, net.type), m + 1);
    std::vector<int32_t> order;
    ASSERT_TRUE(BasBW_Optimization::OptimizeBandWidth(net.Nk, net.NE, net.corner, net.type, order));
    EXPECT_TRUE(isPermutation(order, net.Nk));
    // Two holds for any length: numbered across the strip, the ends of a side differ by 1 or 2.
    EXPECT_EQ(BasBW_Optimization::SideBand(net.NE, net.corner, net.type), 2);
    // The element table is the old one in new numbers.
    for (int e = 1; e <= net.NE; ++e)
        for (int c = 1; c <= 4; ++c) EXPECT_EQ(net.corner[e][c], order[before[e][c]]);
}

// Length 1 is left out because its band is already 2 and the call would return false; the next
// test covers it.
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
    // The side from 8 to 1 gives a band of 7, yet nothing changes: a search from any node reaches
    // only the four nodes of its own part.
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
        // When nothing is gained, order is still filled, with each node keeping its number, so
        // callers can apply it without asking for the result.
        for (int32_t n = 1; n <= net.Nk; ++n) EXPECT_EQ(order[n], n) << c.name;
    }
}

TEST(Renumbering, SingleQuadrilateralGetsTheNarrowerOrder) {
    Net net;
    net.Nk = 4;
    net.add({1, 2, 3, 4});
    std::vector<int32_t> order;
    ASSERT_TRUE(BasBW_Optimization::OptimizeBandWidth(net.Nk, net.NE, net.corner, net.type, order));
    // The search starts at node 1 and takes its neighbour 4 before 2, so 4 becomes 2, 2 becomes 3
    // and 3 becomes 4. The sides then differ by 2, 1, 2 and 1, where the side from 4 to 1 gave 3
    // before.
    EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 3, 4, 2}));
}

TEST(Renumbering, FaultyNetsAreReportedAndLeftUnchanged) {
    Net isolated = strip(3);
    isolated.Nk += 1;  // node 9 is a corner of no element
    Net outside = strip(2);
    // Strip(2) has only 6 nodes, so 99 points outside the net.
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
        // Errors must be raised before the corner table is touched, so a caller can go on using
        // the net it had.
        EXPECT_EQ(net->corner, before);
    }
    std::vector<int32_t> order;
    try {
        // That this call throws was settled by the loop above; here the text is checked, which
        // must name node 9.
        BasBW_Optimization::OptimizeBandWidth(isolated.Nk, isolated.NE, isolated.corner, isolated.type, order);
    } catch (const plat::VbError& e) {
        EXPECT_NE(std::string(e.what()).find(BasBW_Optimization::nodeOfNoElementText(9)), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("العقدة 9 لا تنتمي إلى أي عنصر"), std::string::npos) << e.what();
    }
}

TEST(Renumbering, NetsBeyondTheOldSixteenBitLimitWork) {
    // The starting band is 5601, so nearly all starts have to be given up early for this net to
    // finish quickly.
    Net net = strip(5600);  // 11202 nodes
    std::vector<int32_t> order;
    ASSERT_TRUE(BasBW_Optimization::OptimizeBandWidth(net.Nk, net.NE, net.corner, net.type, order));
    EXPECT_EQ(BasBW_Optimization::SideBand(net.NE, net.corner, net.type), 2);
    EXPECT_TRUE(isPermutation(order, net.Nk));
}

// The renumbering as it was first written: breadth-first from every node, the
// arrays cleared for each start. The fast search must give its order exactly.
bool referenceRenumbering(int32_t Nk, int32_t NE, Corners& I_Corner, const std::vector<int32_t>& I_ElementType,
                          std::vector<int32_t>& NodeOrder) {
    NodeOrder.assign(static_cast<size_t>(Nk) + 1, 0);
    for (int32_t n = 1; n <= Nk; ++n) NodeOrder[n] = n;
    // Neighbours along element sides, in the order in which the elements bring them. This order
    // decides which node gets the next number, so a search with other lists could find the same
    // band and still give another numbering.
    std::vector<std::vector<int32_t>> nb(static_cast<size_t>(Nk) + 1);
    for (int32_t e = 1; e <= NE; ++e) {
        const int32_t corners = I_ElementType[e];
        for (int32_t c = 1; c <= corners; ++c) {
            const int32_t b = I_Corner[e][c];
            // Corners wrap round: the one before the first is the last and the one after the last
            // is the first. Using the element's own corner count keeps the filler 0 of a triangle
            // out of the lists.
            const int32_t prev = I_Corner[e][c == 1 ? corners : c - 1];
            const int32_t next = I_Corner[e][c == corners ? 1 : c + 1];
            std::vector<int32_t>& l = nb[b];
            const bool hasPrev = std::find(l.begin(), l.end(), prev) != l.end();
            const bool hasNext = std::find(l.begin(), l.end(), next) != l.end();
            // The previous corner goes in before the next one, which is part of the order that has
            // to be matched.
            if (!hasPrev) l.push_back(prev);
            if (!hasNext) l.push_back(next);
        }
    }
    int32_t bestBand = 0;
    for (int32_t i = 1; i <= Nk; ++i)
        for (int32_t k : nb[i]) bestBand = std::max(bestBand, std::abs(i - k));
    // Kept to tell at the end whether any start did better than the numbering given.
    const int32_t startBand = bestBand;
    std::vector<int32_t> best(static_cast<size_t>(Nk) + 1, 0), newNumber(best.size()), queue(best.size() + 1);
    // Each node is tried as the start. A start is accepted only if it stays below the best band so
    // far, so bestBand falls from one accepted start to the next.
    for (int32_t s = 1; s <= Nk; ++s) {
        std::fill(newNumber.begin(), newNumber.end(), 0);
        std::fill(queue.begin(), queue.end(), 0);
        queue[1] = s;
        // Zero in newNumber means not yet numbered, and the start gets number 1.
        newNumber[s] = 1;
        // j is the last number given out. Position p in the queue is also the new number of the
        // node standing there.
        int32_t j = 1, trialBand = 0;
        bool abandoned = false, complete = j == Nk;
        for (int32_t p = 1; !abandoned && !complete; ++p) {
            // Reached when the search can no longer reach new nodes, as in a net of two parts: the
            // start is then given up.
            if (p > Nk) {
                abandoned = true;
                break;
            }
            const int32_t h = queue[p];
            // Empty places are passed over, so after the queue has run dry p climbs to Nk + 1 and
            // the loop ends above.
            if (h == 0) continue;
            for (int32_t k : nb[h]) {
                // A neighbour numbered from an earlier position lies nearer to p than to that
                // position, so its difference is already covered by the one recorded then.
                if (newNumber[k] != 0) continue;
                ++j;
                queue[j] = k;
                newNumber[k] = j;
                const int32_t L = j - p;
                // Equality gives up too, so of several starts with the same band the first is
                // kept. In the quadrilateral 1, 2, 3, 4 start 1 reaches band 2; start 2 then stops
                // at its second neighbour, whose difference is 2 as well.
                if (L >= bestBand) {
                    abandoned = true;
                    break;
                }
                trialBand = std::max(trialBand, L);
            }
            if (!abandoned && j == Nk) complete = true;
        }
        // A net of a single node is complete from the outset and has nothing to gain, so it is not
        // taken as an improvement.
        if (complete && !abandoned && Nk > 1) {
            bestBand = trialBand;
            best = newNumber;
        }
    }
    // Accepted starts have a strictly smaller band, so an equal value means that none was
    // accepted. NodeOrder then stays as filled at the top and the corner table is untouched.
    if (bestBand == startBand) return false;
    for (int32_t n = 1; n <= Nk; ++n) NodeOrder[n] = best[n];
    for (int32_t e = 1; e <= NE; ++e)
        for (int32_t c = 1; c <= I_ElementType[e]; ++c) I_Corner[e][c] = NodeOrder[I_Corner[e][c]];
    return true;
}

// A grid of nx by ny cells, numbered by `number` (a permutation of the row-by-row
// numbers), cells split into two triangles where `split` says so, cells left out by `hole`.
template <typename Split, typename Hole>
Net grid(int nx, int ny, const std::vector<int32_t>& number, Split split, Hole hole) {
    Net net;
    // Row j begins after j * (nx + 1) nodes: with nx = 2 the point (1, 1) is entry 4, counted from
    // 0.
    auto id = [&](int i, int j) { return number[static_cast<size_t>(j * (nx + 1) + i)]; };
    std::vector<char> used(static_cast<size_t>((nx + 1) * (ny + 1)) + 1, 0);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            if (hole(i, j)) continue;
            const int32_t a = id(i, j), b = id(i + 1, j), c = id(i + 1, j + 1), d = id(i, j + 1);
            // Both triangles share the diagonal from a to c, which becomes a side and so adds two
            // neighbours that a quadrilateral does not have.
            if (split(i, j)) {
                net.add({a, b, c});
                net.add({a, c, d});
            } else {
                net.add({a, b, c, d});
            }
            for (int32_t n : {a, b, c, d}) used[static_cast<size_t>(n)] = 1;
        }
    // Compact the numbers to the nodes in use, keeping their order.
    std::vector<int32_t> compact(used.size(), 0);
    // Cells left out can leave nodes that belong to no element, which the solver rejects. If 1, 2
    // and 4 are in use they become 1, 2 and 3, and net.Nk ends as their count.
    for (size_t n = 1; n < used.size(); ++n)
        if (used[n]) compact[n] = ++net.Nk;
    for (int32_t e = 1; e <= net.NE; ++e)
        for (int32_t c = 1; c <= net.type[e]; ++c) net.corner[e][c] = compact[net.corner[e][c]];
    return net;
}

TEST(Renumbering, GivesTheOrderOfTheFullSearchOnATableOfNets) {
    // A fixed seed, so a failure shows up again on the next run with the same nets.
    std::mt19937 rng(7);
    auto rowByRow = [](int nx, int ny) {
        std::vector<int32_t> n(static_cast<size_t>((nx + 1) * (ny + 1)));
        std::iota(n.begin(), n.end(), 1);
        return n;
    };
    auto columnByColumn = [](int nx, int ny) {
        std::vector<int32_t> n(static_cast<size_t>((nx + 1) * (ny + 1)));
        // Counts down each column first: with nx = 1 and ny = 2 the point (1, 0) gets number 4.
        // Against the row numbering this changes both the starting band and the order of the
        // starts.
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) n[static_cast<size_t>(j * (nx + 1) + i)] = i * (ny + 1) + j + 1;
        return n;
    };
    auto shuffled = [&](int nx, int ny) {
        std::vector<int32_t> n = rowByRow(nx, ny);
        std::shuffle(n.begin(), n.end(), rng);
        return n;
    };
    auto never = [](int, int) { return false; };
    auto checker = [](int i, int j) { return (i + j) % 3 == 0; };
    // Leaves out the cells beyond the middle in both directions. On the 1x1 and 2x1 grids no cell
    // qualifies and the net stays whole.
    auto lShape = [](int nx, int ny) { return [=](int i, int j) { return i > nx / 2 && j > ny / 2; }; };
    auto innerHole = [](int nx, int ny) {
        return [=](int i, int j) { return i > nx / 3 && i < 2 * nx / 3 && j > ny / 3 && j < 2 * ny / 3; };
    };
    struct Case {
        std::string name;
        Net net;
    };
    std::vector<Case> cases;
    // 51 x 46 nodes and more: the starts are tried on several threads.
    for (auto [nx, ny] : {std::pair{1, 1}, {2, 1}, {5, 3}, {3, 9}, {12, 12}, {30, 7}, {7, 30}, {25, 25}, {50, 45}}) {
        const std::string size = std::to_string(nx) + "x" + std::to_string(ny);
        cases.push_back({size + " rows", grid(nx, ny, rowByRow(nx, ny), never, never)});
        cases.push_back({size + " columns", grid(nx, ny, columnByColumn(nx, ny), never, never)});
        cases.push_back({size + " shuffled", grid(nx, ny, shuffled(nx, ny), never, never)});
        cases.push_back({size + " mixed", grid(nx, ny, shuffled(nx, ny), checker, never)});
        cases.push_back({size + " L", grid(nx, ny, columnByColumn(nx, ny), never, lShape(nx, ny))});
        cases.push_back({size + " hole", grid(nx, ny, shuffled(nx, ny), checker, innerHole(nx, ny))});
    }
    Net twoParts;  // two nets that do not touch: no start reaches every node
    // Leaving out cell 2 of a row of four separates the node columns 0 to 2 from 3 and 4, so both
    // searches must report no change.
    twoParts = grid(4, 1, rowByRow(4, 1), never, [](int i, int) { return i == 2; });
    cases.push_back({"two parts", twoParts});
    cases.push_back({"strip", strip(40)});
    // A node of more than eight neighbours: a fan of triangles on a strip.
    Net fan = strip(30);
    const int32_t centre = ++fan.Nk;
    // The centre is joined to the upper nodes 33 to 45, which gives it 13 neighbours.
    for (int32_t n = 33; n < 45; ++n) fan.add({centre, n + 1, n});
    cases.push_back({"fan", fan});
    for (const Case& c : cases) {
        // Copied because the search rewrites the corner table; c.net must stay as built for the
        // runs below.
        Net reference = c.net;
        std::vector<int32_t> referenceOrder;
        const bool referenceChanged =
            referenceRenumbering(reference.Nk, reference.NE, reference.corner, reference.type, referenceOrder);
        // The solver's own choice of threads, then one, two and eight on every net.
        for (int workers : {0, 1, 2, 8}) {
            Net fast = c.net;
            std::vector<int32_t> fastOrder;
            const bool changed =
                BasBW_Optimization::OptimizeBandWidth(fast.Nk, fast.NE, fast.corner, fast.type, fastOrder, workers);
            EXPECT_EQ(changed, referenceChanged) << c.name << ", " << workers << " workers";
            // The whole order is compared and not only the band: two numberings with equal bands
            // could still differ, and that would change the solver's files.
            EXPECT_EQ(fastOrder, referenceOrder) << c.name << ", " << workers << " workers";
            EXPECT_EQ(fast.corner, reference.corner) << c.name << ", " << workers << " workers";
        }
    }
}

// The starts run on several threads in no fixed order: on symmetric nets many
// starts give the smallest band, and every run must keep the first of them.
TEST(Renumbering, KeepsTheFirstOfEqualStartsOnEveryRun) {
    std::mt19937 rng(21);
    // These have 61 * 61 = 3721 and 81 * 41 = 3321 nodes, enough for the solver's own choice to
    // use its workers.
    for (auto [nx, ny] : {std::pair{60, 60}, std::pair{80, 40}}) {
        std::vector<int32_t> number(static_cast<size_t>((nx + 1) * (ny + 1)));
        std::iota(number.begin(), number.end(), 1);
        std::shuffle(number.begin(), number.end(), rng);
        const Net net = grid(nx, ny, number, [](int, int) { return false; }, [](int, int) { return false; });
        Net reference = net;
        std::vector<int32_t> referenceOrder;
        ASSERT_TRUE(referenceRenumbering(reference.Nk, reference.NE, reference.corner, reference.type, referenceOrder));
        for (int run = 0; run < 6; ++run) {
            // Runs 0 and 1 leave the choice to the solver, 2 and 3 use two workers, 4 and 5 use
            // eight. Repeating each setting gives a different timing of the threads another chance
            // to show.
            const int workers = run < 2 ? 0 : run < 4 ? 2 : 8;
            Net fast = net;
            std::vector<int32_t> order;
            ASSERT_TRUE(BasBW_Optimization::OptimizeBandWidth(fast.Nk, fast.NE, fast.corner, fast.type, order, workers));
            ASSERT_EQ(order, referenceOrder) << nx << "x" << ny << " run " << run << ", " << workers << " workers";
        }
    }
}

TEST(NodePermutation, MovesValuesBetweenTheNumberings) {
    const std::vector<int32_t> order{0, 3, 1, 2};
    std::vector<double> v{0, 10, 20, 30};
    // The value of node i goes to position order[i]: 10 moves to 3, 20 to 1 and 30 to 2.
    // ToOriginalOrder is the inverse and must restore the vector exactly.
    BasBW_Optimization::ToSolverOrder(3, v, order);
    EXPECT_EQ(v, (std::vector<double>{0, 20, 30, 10}));
    BasBW_Optimization::ToOriginalOrder(3, v, order);
    EXPECT_EQ(v, (std::vector<double>{0, 10, 20, 30}));

    std::vector<std::string> text{"", "a", "b", "c"};
    // Text and integers move in the same direction as ToSolverOrder, "a" going to position 3.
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
    // Order 5 lies beyond a vector of two values, so an error must come instead of a write past
    // its end.
    EXPECT_THROW(BasBW_Optimization::ToSolverOrder(2, bad, std::vector<int32_t>{0, 5, 1}), plat::VbError);
}

// Gives each test a directory of its own as DataDir, since the vector files are named without a
// path.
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
    // Changes its argument: the vector goes in by solver numbers and comes out by editor numbers,
    // the same order as the lines of the file. A caller that goes on solving must convert it back.
    BasBW_Optimization::WriteNodeVector("S.PH1", 3, solverOrder, order);
    EXPECT_EQ(solverOrder, (std::vector<double>{0, 10, 20, 30}));
    EXPECT_EQ(plat::readWholeFile((dir_ / "S.PH1").string()), "10\r\n20\r\n30\r\n");

    std::vector<double> back;
    // The reverse on reading: lines in the editor's order arrive in the vector by solver numbers,
    // so writing and reading with one order restores the start.
    ASSERT_EQ(BasBW_Optimization::ReadNodeVector("S.PH1", 3, back, order, 0, nullptr), 0);
    EXPECT_EQ(back, (std::vector<double>{0, 20, 30, 10}));

    std::vector<double> none;
    // A count of 0 succeeds although the file and order hold three entries, and leaves only the
    // filler.
    EXPECT_EQ(BasBW_Optimization::ReadNodeVector("S.PH1", 0, none, order, 0, nullptr), 0);
    EXPECT_EQ(none.size(), 1u);
}

// Several files at once: the bytes of the one-file writers, the vectors in the editor's order.
TEST_F(NodeVectorFiles, SeveralFilesAtOnceAsOneByOne) {
    const std::vector<int32_t> order{0, 3, 1, 2};
    // Picked for their written form: a fraction without an exact binary value, large and small
    // exponents, and a negative zero.
    const std::vector<double> a{0, 0.1, 2.0 / 3, -7e-5}, b{0, 1e10, -0.0, 123.456};
    for (bool singles : {false, true}) {
        // Each writer gets its own copies because it reorders them in place.
        std::vector<double> a1 = a, b1 = b, a2 = a, b2 = b;
        if (singles) {
            BasBW_Optimization::WriteResultNodeVector("A1.X", 3, a1, order);
            BasBW_Optimization::WriteResultNodeVector("B1.X", 3, b1, order);
            BasBW_Optimization::WriteResultNodeVectors({{"A2.X", &a2}, {"B2.X", &b2}}, 3, order);
        } else {
            BasBW_Optimization::WriteNodeVector("A1.X", 3, a1, order);
            BasBW_Optimization::WriteNodeVector("B1.X", 3, b1, order);
            BasBW_Optimization::WriteNodeVectors({{"A2.X", &a2}, {"B2.X", &b2}}, 3, order);
        }
        EXPECT_EQ(a2, a1);
        EXPECT_EQ(b2, b1);
        // Node 1 takes the value at solver position 3, node 2 that at 1 and node 3 that at 2.
        EXPECT_EQ(a2, (std::vector<double>{0, -7e-5, 0.1, 2.0 / 3}));
        for (const char* f : {"A", "B"}) {
            const std::string one = plat::readWholeFile((dir_ / (std::string(f) + "1.X")).string());
            // Without this check two empty files would compare as equal.
            EXPECT_FALSE(one.empty());
            EXPECT_EQ(plat::readWholeFile((dir_ / (std::string(f) + "2.X")).string()), one) << f << singles;
        }
    }
    std::vector<double> shortVector{0, 1};
    // One value where three are needed: the error must come before any file is created, as the
    // next line checks.
    EXPECT_THROW(BasBW_Optimization::WriteNodeVectors({{"C.X", &shortVector}}, 3, order), plat::VbError);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "C.X"));
}

TEST_F(NodeVectorFiles, NodeOrderFileRoundTripAndShortFile) {
    const std::vector<int32_t> order{0, 4, 2, 3, 1};
    BasBW_Optimization::WriteIntegerVector("S.PL3", 4, order);
    std::vector<int32_t> read;
    // The integer files are written as they stand, without reordering, since the vector stored
    // here is itself the order.
    ASSERT_EQ(BasBW_Optimization::ReadIntegerVector("S.PL3", 4, read, 0, nullptr), 0);
    EXPECT_EQ(read, order);
    try {
        // Asks for five values of a file that holds four.
        BasBW_Optimization::ReadIntegerVector("S.PL3", 5, read, 0, nullptr);
        ADD_FAILURE() << "a short file must fail";
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), plat::kErrInputPastEndOfFile);
    }
    // An absent file is no exception: the call returns -1, and without a form the exit state stays
    // as it was.
    EXPECT_EQ(BasBW_Optimization::ReadIntegerVector("MISSING.PL3", 4, read, 0, nullptr), -1);
    EXPECT_EQ(VORNAClass::Exitcontrol.state(), SolvingState::StartSolving);
}

// The net the wizard generates for a slab of the kind given (dimensions in m,
// grid of h x h), in the generator's own numbering.
Net wizardNet(UserBottomType kind, MeshGenerationTypes type, float dim1, float dim2, float h, int32_t circleDivisions) {
    // The generator's arrays are copied into a Net, which the tests can then pass on and change
    // freely.
    const vmesh::MeshWorkArrays& w = generateWizardSlab(kind, type, dim1, dim2, h, circleDivisions);
    Net net;
    net.Nk = w.Nk;
    for (int32_t e = 1; e <= w.NE; ++e) {
        // The numeric value of the element type is its number of corners, which add then stores
        // again.
        const int corners = enumValue(w.FElement[static_cast<size_t>(e)].Type);
        std::vector<int32_t> nodes;
        for (int c = 1; c <= corners; ++c) nodes.push_back(w.FElement[static_cast<size_t>(e)].Node[c]);
        net.add(nodes);
    }
    return net;
}

// The most neighbours of a node along element sides.
int32_t widestNode(const Net& net) {
    // Sets, because a side shared by two elements brings the same neighbour twice.
    std::vector<std::set<int32_t>> around(static_cast<size_t>(net.Nk) + 1);
    for (int32_t e = 1; e <= net.NE; ++e)
        for (int32_t c = 1; c <= net.type[e]; ++c) {
            const int32_t a = net.corner[e][c], b = net.corner[e][c == net.type[e] ? 1 : c + 1];
            around[static_cast<size_t>(a)].insert(b);
            around[static_cast<size_t>(b)].insert(a);
        }
    size_t most = 0;
    for (const auto& s : around) most = std::max(most, s.size());
    return static_cast<int32_t>(most);
}

// The nets of the wizard's generator (rectangles, the triangle patterns, polar
// nets whose centre has more than eight neighbours), small and above 2,000 nodes.
TEST(Renumbering, GeneratedNetsGetTheOrderOfTheFullSearchOnAnyThreads) {
    // large marks nets above 2,000 nodes and wide marks nets with a node of more than eight
    // neighbours.
    struct Case {
        const char* name;
        UserBottomType kind;
        MeshGenerationTypes type;
        float dim1, dim2, h;
        int32_t divisions;
        bool large, wide;
    };
    // Both kinds of polar net have a centre joined to each division, 12 or 24, which makes them
    // wide. The ring has 30 divisions but no centre, so it is large without being wide.
    const Case cases[] = {
        {"rectangles", UserBottomType::RectangularSlab, MeshGenerationTypes::GridBased_Rect, 12, 8, 0.5f, 0, false, false},
        {"type I", UserBottomType::RectangularSlab, MeshGenerationTypes::GridBased_I, 12, 8, 0.5f, 0, false, false},
        {"type II", UserBottomType::RectangularSlab, MeshGenerationTypes::GridBased_II, 12, 8, 0.5f, 0, false, false},
        {"type III", UserBottomType::RectangularSlab, MeshGenerationTypes::GridBased_III, 12, 8, 0.5f, 0, false, false},
        {"type IV", UserBottomType::RectangularSlab, MeshGenerationTypes::GridBased_IV, 12, 8, 0.5f, 0, false, false},
        {"type II fine", UserBottomType::RectangularSlab, MeshGenerationTypes::GridBased_II, 12, 8, 0.2f, 0, true, false},
        {"polar quadrilaterals", UserBottomType::circularSlab, MeshGenerationTypes::Circle_Rect, 10, 0, 0.5f, 12, false, true},
        {"polar triangles", UserBottomType::circularSlab, MeshGenerationTypes::Circle_Trng, 10, 0, 0.5f, 24, true, true},
        {"ring", UserBottomType::RingSlab, MeshGenerationTypes::Circle_Rect, 10, 4, 0.5f, 30, true, false},
    };
    for (const Case& c : cases) {
        const Net net = wizardNet(c.kind, c.type, c.dim1, c.dim2, c.h, c.divisions);
        // Stops at once if the generator produced no usable net, before the comparisons below run
        // on an empty one.
        ASSERT_GT(net.Nk, 3) << c.name;
        // Over 2,000 nodes the solver's own choice is its workers; over eight
        // neighbours a node takes the lists' general path.
        EXPECT_EQ(net.Nk > 2000, c.large) << c.name << ": " << net.Nk << " nodes";
        // The flags are checked against the net itself, so a change in the generator cannot
        // quietly take a case off the path it is there to cover.
        EXPECT_EQ(widestNode(net) > 8, c.wide) << c.name << ": " << widestNode(net) << " neighbours";
        Net reference = net;
        std::vector<int32_t> referenceOrder;
        const bool referenceChanged =
            referenceRenumbering(reference.Nk, reference.NE, reference.corner, reference.type, referenceOrder);
        // Makes sure the comparison means something: if nothing were improved, both orders would
        // merely repeat the old numbers.
        EXPECT_TRUE(referenceChanged) << c.name << ": the generator's numbering is improved";
        for (int workers : {0, 1, 2, 8}) {
            Net fast = net;
            std::vector<int32_t> order;
            const bool changed =
                BasBW_Optimization::OptimizeBandWidth(fast.Nk, fast.NE, fast.corner, fast.type, order, workers);
            EXPECT_EQ(changed, referenceChanged) << c.name << " (" << net.Nk << " nodes), " << workers << " workers";
            EXPECT_EQ(order, referenceOrder) << c.name << ", " << workers << " workers";
            EXPECT_EQ(fast.corner, reference.corner) << c.name << ", " << workers << " workers";
        }
    }
}

}  // namespace
