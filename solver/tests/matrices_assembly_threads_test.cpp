// The slab band assembled on several threads against the one assembled element
// after element on one thread: the same bits in every entry, on regular and
// irregular nets, with triangles, openings, subgrade springs and spring
// supports; the ticks, a stop and element errors in the order of the elements.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/vb_error.h"
#include "solver/matrices/system_core.h"

namespace {

using matrices::BandSystem;
using matrices::PlateNet;

struct NetShape {
    int nx = 0, ny = 0;
    bool irregular = false;  // shifted nodes, some squares as two triangles, an opening
};

// Nodes row by row on 0.5 m; with irregular, the inner nodes shifted a little,
// every seventh square cut into two triangles and a block of squares left out.
PlateNet makeNet(const NetShape& s) {
    PlateNet n;
    n.Nk = (s.nx + 1) * (s.ny + 1);
    n.XGriD.assign(static_cast<size_t>(n.Nk) + 1, 0.0);
    n.YGriD.assign(static_cast<size_t>(n.Nk) + 1, 0.0);
    for (int j = 0; j <= s.ny; ++j)
        for (int i = 0; i <= s.nx; ++i) {
            const size_t k = static_cast<size_t>(j * (s.nx + 1) + i + 1);
            n.XGriD[k] = 0.5 * i + (s.irregular ? 0.03 * std::sin(1.3 * i + 0.7 * j) : 0.0);
            n.YGriD[k] = 0.5 * j + (s.irregular ? 0.02 * std::cos(0.9 * i - 1.1 * j) : 0.0);
        }
    n.I_ElementType = {0};
    n.I_Corner = {{}};
    n.ElementGroup = {0};
    for (int j = 0; j < s.ny; ++j)
        for (int i = 0; i < s.nx; ++i) {
            if (s.irregular && i >= s.nx / 3 && i < s.nx / 2 && j >= s.ny / 4 && j < s.ny / 2) continue;  // opening
            const int ll = j * (s.nx + 1) + i + 1, lr = ll + 1, ur = ll + s.nx + 2, ul = ll + s.nx + 1;
            const int group = 1 + (i / 8 + j / 5) % 2;
            if (s.irregular && (i + 3 * j) % 7 == 0) {
                n.I_ElementType.push_back(3);
                n.I_Corner.push_back({0, ll, lr, ur, 0});
                n.ElementGroup.push_back(group);
                n.I_ElementType.push_back(3);
                n.I_Corner.push_back({0, ll, ur, ul, 0});
                n.ElementGroup.push_back(group);
            } else {
                // Rectangles take their sides from corners 1, 2 and 4.
                n.I_ElementType.push_back(4);
                n.I_Corner.push_back({0, ll, lr, ur, ul});
                n.ElementGroup.push_back(group);
            }
        }
    n.NE = static_cast<int32_t>(n.I_ElementType.size()) - 1;
    return n;
}

// Two groups, element loads, subgrade springs and three spring supports.
matrices::SlabAssemblyInput inputOf(const PlateNet& n, bool withoutPlateStiffness) {
    matrices::SlabAssemblyInput in;
    in.net = &n;
    in.T = {0, 0.45, 0.3};
    in.E = {0, 3.1e7, 2.6e7};
    in.nu = {0, 0.2, 0.17};
    in.withoutPlateStiffness = withoutPlateStiffness;
    in.ElementArea.assign(static_cast<size_t>(n.NE) + 1, 0.0);
    in.ElementLoad.assign(static_cast<size_t>(n.NE) + 1, 0.0);
    for (int32_t e = 1; e <= n.NE; ++e) {
        in.ElementArea[static_cast<size_t>(e)] = n.I_ElementType[e] == 3 ? 0.125 : 0.25;
        in.ElementLoad[static_cast<size_t>(e)] = 10.0 + (e % 13) * 0.37;
    }
    in.ks.assign(static_cast<size_t>(n.Nk) + 1, 0.0);
    for (int32_t k = 1; k <= n.Nk; ++k) in.ks[static_cast<size_t>(k)] = 1.7e4 + 31.0 * (k % 17);
    in.NV = 3;
    in.KV = vorna::IntVector{1, n.Nk / 2, n.Nk};
    in.Fk = vorna::Vector{400, 80, 120, 7e3, 1.5, 0, 33, 0, 0.25};
    matrices::shareSpringsOutToCorners(n, in.NV, in.KV, in.Fk);
    return in;
}

std::vector<double> loadsOf(const PlateNet& n) {
    std::vector<double> loads(3 * static_cast<size_t>(n.Nk) + 1, 0.0);
    for (size_t i = 1; i < loads.size(); i += 7) loads[i] = 0.1 * static_cast<double>(i % 23);
    return loads;
}

// Every entry of the band and the right side to the bit.
void expectSameBits(const BandSystem& a, const BandSystem& b, const std::string& what) {
    ASSERT_EQ(a.Nw, b.Nw) << what;
    ASSERT_EQ(a.N3, b.N3) << what;
    const size_t n = (static_cast<size_t>(a.A.rows()) + 1) * a.A.stride();
    ASSERT_EQ(std::memcmp(a.A.data(), b.A.data(), n * sizeof(double)), 0) << what;
    ASSERT_EQ(a.Q.ubound(), b.Q.ubound()) << what;
    ASSERT_EQ(std::memcmp(a.Q.data(), b.Q.data(), (static_cast<size_t>(a.Q.ubound()) + 1) * sizeof(double)), 0) << what;
}

TEST(SlabAssemblyOnThreads, EveryEntryHasTheBitsOfTheAssemblyInElementOrder) {
    // 95 x 90: 8,550 elements, two chunks; 70 x 70 irregular: one.
    for (const NetShape shape : {NetShape{95, 90, false}, NetShape{70, 70, true}, NetShape{9, 6, true}}) {
        const PlateNet net = makeNet(shape);
        for (const bool loose : {false, true}) {
            const matrices::SlabAssemblyInput in = inputOf(net, loose);
            const std::vector<double> loads = loadsOf(net);
            BandSystem one;
            ASSERT_TRUE(matrices::assembleSlabBand(in, loads, one, {}, 1));
            for (const int threads : {0, 2, 3, 8}) {
                BandSystem many;
                ASSERT_TRUE(matrices::assembleSlabBand(in, loads, many, {}, threads));
                expectSameBits(one, many,
                               std::to_string(shape.nx) + " x " + std::to_string(shape.ny) + ", " +
                                   std::to_string(threads) + " threads" + (loose ? ", no plate stiffness" : ""));
            }
        }
    }
}

// What an assembly did: its ticks, whether it ended, its error.
struct Outcome {
    std::vector<int32_t> ticks;
    bool completed = false;
    std::string error;
};

Outcome assemble(const matrices::SlabAssemblyInput& in, int threads, int32_t stopAt) {
    Outcome o;
    BandSystem band;
    try {
        o.completed = matrices::assembleSlabBand(in, loadsOf(*in.net), band, [&](int32_t e) {
            o.ticks.push_back(e);
            return e == stopAt;
        }, threads);
    } catch (const plat::VbError& e) {
        o.error = std::to_string(e.number()) + " " + e.what();
    }
    return o;
}

TEST(SlabAssemblyOnThreads, StopsAndErrorsComeAsInElementOrder) {
    PlateNet net = makeNet({95, 90, true});
    ASSERT_GT(net.NE, 8400);  // two chunks
    net.ElementGroup[8400] = 7;  // no such group
    const matrices::SlabAssemblyInput in = inputOf(net, false);
    struct Case {
        int32_t stopAt;  // the tick that asks to stop, 0 for none
        bool completed;
        bool failed;
    };
    for (const Case c : {Case{0, false, true}, Case{8300, false, false}, Case{8400, false, false},
                         Case{8500, false, true}, Case{1, false, false}, Case{4100, false, false}}) {
        const Outcome one = assemble(in, 1, c.stopAt);
        EXPECT_EQ(one.completed, c.completed) << c.stopAt;
        EXPECT_EQ(!one.error.empty(), c.failed) << c.stopAt;
        for (const int threads : {2, 8}) {
            const Outcome many = assemble(in, threads, c.stopAt);
            EXPECT_EQ(many.completed, one.completed) << c.stopAt << ", " << threads;
            EXPECT_EQ(many.error, one.error) << c.stopAt << ", " << threads;
            // Every tick of the element order up to the stop or the error (on threads
            // the rest of the failing element's chunk may be ticked too).
            ASSERT_GE(many.ticks.size(), one.ticks.size()) << c.stopAt << ", " << threads;
            EXPECT_TRUE(std::equal(one.ticks.begin(), one.ticks.end(), many.ticks.begin())) << c.stopAt;
            for (size_t k = 0; k < many.ticks.size(); ++k) ASSERT_EQ(many.ticks[k], static_cast<int32_t>(k) + 1);
            if (!one.completed && one.error.empty()) {
                EXPECT_EQ(many.ticks, one.ticks) << c.stopAt;
            }
        }
    }
    // Without the bad group every element is ticked once, in order.
    net.ElementGroup[8400] = 1;
    const Outcome all = assemble(inputOf(net, false), 8, 0);
    EXPECT_TRUE(all.completed);
    ASSERT_EQ(all.ticks.size(), static_cast<size_t>(net.NE));
    EXPECT_EQ(all.ticks.back(), net.NE);
}

}  // namespace
