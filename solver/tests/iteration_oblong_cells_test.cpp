// Slabs on cells four times longer one way than the other, through
// calculate-all. With point loads between nodes (c(i,j) = 2) the flexibility
// is no soil's (some pressures would settle the slab against themselves) and
// every method that uses it is refused, on whole slabs and on their parts;
// with uniform loads over the nodal areas (c(i,j) = 1) the contact pressures
// run smoothly, the settlements are those of the same slab on a fine square
// net, and the iterated methods end where the direct ones do.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "examples/generator/grid_net.h"
#include "platform/core/interaction.h"
#include "solver/iteration/iteration_process.h"
#include "solver/tests/fixtures/iteration_project.h"

namespace {

using namespace soiltest;

struct Cells {
    const char* name;
    double a, b;  // sides along x and y
};

class OblongCells : public IterationProject {
protected:
    // Calculate-all with every question recorded (answered No: the linear solution stays).
    int run(const Slab& s) {
        writeSlab(s);
        plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Batch};
        plat::ScopedInteraction scope{ui};
        for (int i = 0; i < 20; ++i) ui.expect(plat::vbNo);
        std::ostringstream err;
        const int code = solver::runCalculateAll(path(s.name, ".PO1").string(), registry_, err);
        log_ = err.str();
        for (const auto& m : ui.messages()) log_ += "\n" + m.text;
        questions_ = ui.messages().size();
        return code;
    }
    std::vector<double> result(const Slab& s, const char* ext) { return numbers(path(s.name, ext)); }
    size_t questions_ = 0;
};

// An L x L raft, 0.5 m thick, under 50 kN/m2 over it all, on 6 m of layered
// soil (methods 1, 5, 6) or on the half-space, E = 20 MN/m2, nu = 0.3, with
// c(i,i) = 2.
Slab raft(const std::string& name, int method, double L, const Cells& c, int cij) {
    Slab s;
    s.name = name;
    s.header.MethodNo = method;
    s.net = grid_net::GridNet(int(std::lround(L / c.a)), int(std::lround(L / c.b)), c.a, c.b).net();
    s.props.groups = {{0.5f, 3e7f, 0.2f}};
    s.loads.DistLoads = {{50.0f, 0, 0, float(L), float(L)}};
    s.boring.CiiOption = 2;
    s.boring.CijOption = int16_t(cij);
    if (method == 1 || method == 5 || method == 6) {
        s.boring.Borings = {oneLayerBoring(2, 2, 6, 20000, 0.3)};
    } else {
        s.boring.SoilModulus = 20000;
        s.boring.SoilPoisson = 0.3f;
    }
    return s;
}

struct Field {
    grid_net::GridNet g;
    std::vector<double> v;  // by node, row by row
    double at(double x, double y) const {
        return v.at(size_t(g.node(int(std::lround(x / g.a)), int(std::lround(y / g.b))) - 1));
    }
    // The mean over the slab of the bilinear field of the nodes (trapezoidal rule).
    double mean() const {
        double sum = 0, weights = 0;
        for (int j = 0; j <= g.ny; ++j)
            for (int i = 0; i <= g.nx; ++i) {
                const double w = (i == 0 || i == g.nx ? 0.5 : 1.0) * (j == 0 || j == g.ny ? 0.5 : 1.0);
                sum += w * v.at(size_t(g.node(i, j) - 1));
                weights += w;
            }
        return sum / weights;
    }
    // The largest step of a node that goes against the step before it along a
    // grid line (the smaller of the two): a sign alternating from node to node
    // shows as steps of the pressure's own size.
    double largestReversal() const {
        double most = 0;
        auto P = [&](int i, int j) { return v.at(size_t(g.node(i, j) - 1)); };
        for (int j = 0; j <= g.ny; ++j)
            for (int i = 0; i <= g.nx; ++i) {
                if (i >= 1 && i < g.nx) {
                    const double d0 = P(i, j) - P(i - 1, j), d1 = P(i + 1, j) - P(i, j);
                    if (d0 * d1 < 0) most = std::max(most, std::min(std::fabs(d0), std::fabs(d1)));
                }
                if (j >= 1 && j < g.ny) {
                    const double d0 = P(i, j) - P(i, j - 1), d1 = P(i, j + 1) - P(i, j);
                    if (d0 * d1 < 0) most = std::max(most, std::min(std::fabs(d0), std::fabs(d1)));
                }
            }
        return most;
    }
};

const Cells kOblong[] = {{"4to1", 0.5, 2.0}, {"1to4", 2.0, 0.5}};

// Point loads between nodes on 4:1 and 1:4 cells: the flexibility's symmetric
// part has a negative eigenvalue (measured -2.4 % of the largest on the layer,
// -1.3 % on the half-space; up to 3:1 its lowest stays positive), and the
// linear pressures under a uniform load alternated between -15 and +80 kN/m2
// (-300 to +800 on 5:1 cells). Each method that uses the flexibility is
// refused in its flexibility step, naming the slab, the file, the option and
// the longest element, and leaves no flexibility and no settlements; the same
// for the parts of a symmetric slab. On 3:1 cells the same loads run, with
// positive pressures.
TEST_F(OblongCells, PointLoadsBetweenNodesOnFourToOneCellsAreRefused) {
    auto expectRefused = [&](const Slab& s) {
        EXPECT_NE(run(s), 0) << log_;
        for (const char* part : {"ليست موجبة التحديد", "c(i,j) = 1", "4.0 مثل", ".PD1", ".BAU", ".PL6"})
            EXPECT_NE(log_.find(part), std::string::npos) << part << " in: " << log_;
        EXPECT_NE(log_.find("'" + s.name + "'"), std::string::npos) << log_;
        for (const char* ext : {".PD1", ".PE1", ".PH1", ".PH2"})
            EXPECT_FALSE(std::filesystem::exists(path(s.name, ext))) << ext;
    };
    for (const Cells& c : kOblong) {
        for (int method : {1, 2, 5, 6, 17, 18}) {
            SCOPED_TRACE(std::string(c.name) + " cells, method " + std::to_string(method));
            expectRefused(raft(std::string("R") + c.name + std::to_string(method), method, 6, c, 2));
        }
        // An 8 m raft by its half and its quarter.
        for (int method : {1, 2})
            for (int isym : {2, 4}) {
                SCOPED_TRACE(std::string(c.name) + " cells, method " + std::to_string(method) + ", case " +
                             std::to_string(isym));
                const double L = 8;
                const double px = isym == 4 ? L / 2 : L, py = L / 2;
                Slab s = raft(std::string("S") + c.name + std::to_string(method) + std::to_string(isym), method, L,
                              c, 2);
                s.header.ISymtery = int16_t(isym);
                s.net = grid_net::GridNet(int(std::lround(px / c.a)), int(std::lround(py / c.b)), c.a, c.b).net();
                s.loads.DistLoads = {{50.0f, 0, 0, float(px), float(py)}};
                expectRefused(s);
            }
    }
    for (int method : {1, 2}) {
        SCOPED_TRACE("3:1 cells, method " + std::to_string(method));
        const Cells c{"3to1", 0.5, 1.5};
        const Slab s = raft("T" + std::to_string(method), method, 6, c, 2);
        ASSERT_EQ(run(s), 0) << log_;
        EXPECT_EQ(questions_, 0u) << "no tension to remove";
        const std::vector<double> q = result(s, ".PH2");
        ASSERT_EQ(q.size(), 13u * 5u);
        for (size_t i = 0; i < q.size(); ++i) EXPECT_GT(q[i], 0) << "contact pressure of node " << i + 1;
    }
}

// A 6 m raft of 12 x 3 cells (and 3 x 12). With uniform loads between nodes
// the linear solution's pressures stay positive and smooth
// (largest reversal measured 0.2 to 0.6 kN/m2, about 1 % of the load), no
// tension question is asked, and each iterated method ends within its
// accuracy of its direct method's settlements.
TEST_F(OblongCells, UniformLoadsBetweenNodesKeepThePressuresSmooth) {
    const double L = 6, q = 50;
    for (const Cells& c : kOblong)
        for (const auto& [direct, iterated] : {std::pair{1, 5}, std::pair{1, 6}, std::pair{2, 17}, std::pair{2, 18}}) {
            SCOPED_TRACE(std::string(c.name) + " cells, methods " + std::to_string(direct) + " and " +
                         std::to_string(iterated));
            const grid_net::GridNet g(int(std::lround(L / c.a)), int(std::lround(L / c.b)), c.a, c.b);
            const Slab d = raft(std::string("D") + c.name, direct, L, c, 1);
            ASSERT_EQ(run(d), 0) << log_;
            EXPECT_EQ(questions_, 0u) << "no tension to remove";
            const Field pd{g, result(d, ".PH2")}, wd{g, result(d, ".PH1")};
            ASSERT_EQ(pd.v.size(), size_t(g.nx + 1) * size_t(g.ny + 1));
            for (size_t i = 0; i < pd.v.size(); ++i) EXPECT_GT(pd.v[i], 0) << "contact pressure of node " << i + 1;
            EXPECT_LT(pd.largestReversal(), 0.1 * q);
            // Equilibrium: the mean pressure carries the load.
            EXPECT_NEAR(pd.mean(), q, 0.15 * q);

            const Slab it = raft(std::string("I") + c.name, iterated, L, c, 1);
            ASSERT_EQ(run(it), 0) << log_;
            // (Method 18 may say that its cycles did not reach the accuracy and that it goes on until they do.)
            if (iterated != 18) EXPECT_EQ(questions_, 0u);
            const Field pi{g, result(it, ".PH2")}, wi{g, result(it, ".PH1")};
            ASSERT_EQ(wi.v.size(), wd.v.size());
            for (size_t i = 0; i < wd.v.size(); ++i)
                EXPECT_NEAR(wi.v[i], wd.v[i], IterationSettings{}.Accuracy) << "settlement of node " << i + 1;
            for (size_t i = 0; i < pi.v.size(); ++i) EXPECT_GT(pi.v[i], 0) << "contact pressure of node " << i + 1;
            EXPECT_LT(pi.largestReversal(), 0.1 * q);
        }
}

// A 12 m raft of 24 x 6 cells (and 6 x 24), uniform loads between nodes,
// against the same raft on 48 x 48 squares of 0.25 m with point loads, whose
// net is fine enough to be the reference (its c(i,j) = 1 and 2 differ by
// 0.9 % at the centre): the centre settlement within 3 %, the
// middle of the edge across which the cells are 0.5 m wide within 4 %, the
// mean within 7 % on the layer and 3 % on the half-space. (Measured: centre
// 2.0 % and 0.9 % below, that edge 2.4 % and 0.9 %, the mean 5.8 % below on the
// layer; the corners and the edges across which the cells are 2 m wide, where
// the cells cannot follow the pressure's rise at the edge, up to 15 % below on
// the layer, as with uniform loads between all nodes.)
TEST_F(OblongCells, UniformLoadsBetweenNodesSettleAsAFineSquareNet) {
    const double L = 12;
    for (const auto& [method, meanTolerance] : {std::pair{1, 0.07}, std::pair{2, 0.03}}) {
        SCOPED_TRACE("method " + std::to_string(method));
        const Cells square{"fine", 0.25, 0.25};
        const Slab f = raft("FINE", method, L, square, 2);
        ASSERT_EQ(run(f), 0) << log_;
        const Field fine{grid_net::GridNet(48, 48, 0.25, 0.25), result(f, ".PH1")};
        ASSERT_EQ(fine.v.size(), 49u * 49u);
        for (const Cells& c : kOblong) {
            SCOPED_TRACE(std::string(c.name) + " cells");
            const Slab s = raft(std::string("C") + c.name, method, L, c, 1);
            ASSERT_EQ(run(s), 0) << log_;
            EXPECT_EQ(questions_, 0u);
            const Field w{grid_net::GridNet(int(std::lround(L / c.a)), int(std::lround(L / c.b)), c.a, c.b),
                          result(s, ".PH1")};
            EXPECT_NEAR(w.mean(), fine.mean(), meanTolerance * fine.mean());
            EXPECT_NEAR(w.at(L / 2, L / 2), fine.at(L / 2, L / 2), 0.03 * fine.at(L / 2, L / 2));
            // The middle of the edge across which the cells are 0.5 m wide.
            const double x = c.a < c.b ? 0 : L / 2, y = c.a < c.b ? L / 2 : 0;
            EXPECT_NEAR(w.at(x, y), fine.at(x, y), 0.04 * fine.at(x, y)) << "edge node at " << x << ", " << y;
        }
    }
}

}  // namespace
