// Delaunay triangulation of the mesh library against CGAL's on the same
// points (5,000 and 100,000 random points in a 100 m square), the literal
// cavity scan at 5,000 points, and a generation of a 100 x 60 m slab with two
// openings at a fine element size. Before the benchmarks run, the program
// checks that the fast and the literal search give the identical net and
// prints the median of five runs of each, taken in turn, with the user CPU
// time (a shared machine inflates the wall time of both) and the load, the
// ratio of the two, a digest of the net (elements and their corners, in their
// numbering) and one of its set of triangles (whatever their numbering): a
// change for speed keeps the set, and the first too unless it renumbers.
//
// Measured on this machine loaded by other work (load 24 to 45 on 15 cores),
// old and new program in turn: 65 to 70 ms against CGAL's 57 to 59 ms in the
// same runs (1.11 to 1.19, user CPU 1.12 to 1.16), where the kernel before
// took 71 to 73 ms (1.25 to 1.26); CGAL inserting in the input order 1.0 to
// 2.2 s. The gain, 6 to 8 ms, is that of four changes together (one alone
// is within the noise of this machine): the boundary sides of the cavity are
// written without a branch per side (one in two is inner, so that branch was
// mispredicted), a cavity of up to eight triangles is sorted by rank without
// branches, a triangle record (40 bytes) is fetched ahead with both cache
// lines it may straddle, and a new triangle notes its fine start cell only.
// Taken out again, as they did not pay: a cavity search without a branch on
// the circle test (slower: the branch lets the processor run ahead into the
// next triangles), the outer neighbour's link without a branch, sixteen rows
// for the vector search of the fan's links, a sparser node table, the start
// cell's centroid by a product instead of a division (within the noise), finer or
// coarser start cells, and no start cells for the new triangles (longer
// walks). Where the time goes now (perf, 100,000 points): the insertion
// itself (walk, cavity search, fan, all inlined) 69 %, the boundary sides
// 9 %, the node lookup 8 %, the look-ahead of the starts 4 %, the copy to the
// work arrays at the end 3 %, sorting the cavity 2 %; within the insertion no
// line takes more than 5 %: the circle tests, the orientation filters, the
// fan's circles and links and the loads of the neighbours' records share it
// (an insertion makes 3 walk steps, a cavity of 4 triangles, 6 rejected
// neighbours and 6 new triangles on average). The cavity's tolerance makes
// the net depend on the insertion order, so the spatial order that CGAL uses
// would need the node order's choice kept at nearly cocircular points: a
// spatial order (random rounds of doubling size, each along the Hilbert
// curve, with that choice kept) was built earlier and gave the node order's
// triangles, but did not pay: its insertions took 68 ms against 72 ms in node
// order, and the sort took 5 ms and the noting of near-cocircular pairs 10 ms
// more; even points given in that order, their node numbers following their
// places, went in in 64 to 69 ms against 69 to 72 ms at random. The points are
// inserted in their order.
//
// The next round (load 14 to 22 on 15 cores, old and new program in turn,
// four runs each): 1.14 to 1.20 before, 1.16 to 1.19 after (63 to 70 ms
// against CGAL's 56 to 59 ms). The node table now takes the room of the node
// arrays at once (bounded by its nodes) instead of doubling from 1,024 slots,
// and keeps its storage between runs: the node lookup 5.2 to 5.5 ms before,
// 4.2 to 4.7 ms after, a gain within the noise of the whole. Measured and
// dropped: the boundary sides' orientation filter two at a time and the
// walk's three sides at once (no gain with the library's flags), a 64-byte
// triangle record on one cache line (2 to 6 ms slower: more memory), the work
// elements appended once at the end instead of sized and then filled (the
// copy took 5 % instead of 2 %). A spatial order with an order-free rule at
// ties cannot keep the set of triangles: with the exact in-circle test alone
// (no tolerance) the node order already gives another set for these points
// (digest 03e7ba67628daeb4), so the cavity's tolerance decides some of the
// triangles and the net is not the Delaunay triangulation of a perturbation
// that any order could rebuild. The orders' own gain is small here: random
// rounds along the Hilbert curve 57.7 to 58.2 ms of insertions against 59.1 to
// 60.0 ms in node order, before their sort; one pass along the curve 88 ms
// (the long triangles of the front). Where the time goes now (perf, 100,000
// points, the library's flags): the insertion (walk, seeds, cavity search,
// fan, links) 71 %, the boundary sides 10 %, the node lookup 7 %, the
// look-ahead of the starts 5 %, the copy at the end 2 %, sorting the cavity
// 2 %, the odd rows' circles 2 %; within the insertion no line above 4.5 %,
// the largest the first load of a neighbour's record in the cavity search
// and its circle test (the misses of a random order), then the orientation
// filters and the fan's circles.
#include <benchmark/benchmark.h>

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "mesh/core/bas_delaunay.h"

namespace {

using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using CgalDelaunay = CGAL::Delaunay_triangulation_2<K>;

std::vector<SinglePoint> randomPoints(int n) {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> u(0.0f, 100.0f);
    std::vector<SinglePoint> pts(static_cast<size_t>(n));
    for (auto& p : pts) p = {u(rng), u(rng)};
    return pts;
}

// The generator's steps: nodes, enclosing rectangle, insertion in input order.
void triangulate(const std::vector<SinglePoint>& pts, bool literal) {
    using namespace vmesh;
    using namespace vmesh::BasDelaunay;
    MeshWorkArrays& w = MeshWork();
    w.ActiveWait = nullptr;
    w.UseLiteralSearch = literal;
    InitTriangulation();
    w.XGriD.reserve(pts.size() + 5);
    w.YGriD.reserve(pts.size() + 5);
    for (const SinglePoint& p : pts) FindOrAddNode(p.X, p.Y, true);
    float x0 = w.XGriD[5], x1 = x0, y0 = w.YGriD[5], y1 = y0;
    for (int n = 6; n <= w.Nk; ++n) {
        x0 = std::min(x0, w.XGriD[n]), x1 = std::max(x1, w.XGriD[n]);
        y0 = std::min(y0, w.YGriD[n]), y1 = std::max(y1, w.YGriD[n]);
    }
    const float W = x1 - x0, H = y1 - y0;
    w.XGriD[1] = x0 - W, w.YGriD[1] = y0 - H, w.XGriD[2] = x1 + W, w.YGriD[2] = y0 - H;
    w.XGriD[3] = x1 + W, w.YGriD[3] = y1 + H, w.XGriD[4] = x0 - W, w.YGriD[4] = y1 + H;
    ComputeCircumcircle(1);
    ComputeCircumcircle(2);
    PrepareLocator();
    const int32_t count = w.Nk;
    InsertNodes(5, count, true);
    w.UseLiteralSearch = false;
}

std::vector<K::Point_2> cgalPoints(const std::vector<SinglePoint>& pts) {
    std::vector<K::Point_2> out;
    out.reserve(pts.size());
    for (const SinglePoint& p : pts) out.emplace_back(p.X, p.Y);
    return out;
}

size_t cgalRange(const std::vector<K::Point_2>& pts) {
    CgalDelaunay dt;
    dt.insert(pts.begin(), pts.end());
    return dt.number_of_faces();
}

size_t cgalInOrder(const std::vector<K::Point_2>& pts) {
    CgalDelaunay dt;
    CgalDelaunay::Face_handle hint;
    for (const auto& p : pts) hint = dt.insert(p, hint)->face();
    return dt.number_of_faces();
}

ArcDataType line(float x1, float y1, float x2, float y2) {
    ArcDataType s;
    s.Pt1 = {x1, y1};
    s.Pt2 = {x2, y2};
    return s;
}

std::vector<ArcDataType> rectangle(float x1, float y1, float x2, float y2) {
    return {ArcDataType{}, line(x1, y1, x2, y1), line(x2, y1, x2, y2), line(x2, y2, x1, y2), line(x1, y2, x1, y1)};
}

// A 100 x 60 m slab with two openings, element size h.
void generateSlab(float h) {
    using namespace vmesh;
    MeshWorkArrays& w = MeshWork();
    w.ActiveWait = nullptr;
    w.BorderSegment = rectangle(0, 0, 100, 60);
    w.NBorderPoint = 4;
    w.NE_Opening = 2;
    w.OpeningNBorderPoint = {0, 4, 4};
    w.OpeningSegment = {std::vector<ArcDataType>(5), rectangle(20, 15, 35, 30), rectangle(60, 25, 80, 45)};
    w.NLineBoundary = 0;
    w.NPointBoundary = 0;
    w.CircumRadius = h;
    w.MinAngle = 25;
    w.MinCircumRadius = h / 10;
    BasDelaunay::GenerateDelaunayMesh();
}

template <typename F>
double bestSeconds(int runs, F f) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

double userSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec) + 1e-6 * static_cast<double>(u.ru_utime.tv_usec);
}

struct Timing {
    double wall = 0, user = 0;  // seconds
};

template <typename F>
Timing timeOnce(F f) {
    const double u0 = userSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), userSeconds() - u0};
}

Timing median(std::vector<Timing> t) {
    const size_t m = t.size() / 2;
    std::nth_element(t.begin(), t.begin() + m, t.end(), [](const Timing& a, const Timing& b) { return a.wall < b.wall; });
    const double wall = t[m].wall;
    std::nth_element(t.begin(), t.begin() + m, t.end(), [](const Timing& a, const Timing& b) { return a.user < b.user; });
    return {wall, t[m].user};
}

std::string loadAverage() {
    std::ifstream f("/proc/loadavg");
    std::string a, b, c;
    if (!(f >> a >> b >> c)) return "unknown";
    return a + " " + b + " " + c;
}

void BM_MeshDelaunay(benchmark::State& state) {
    const auto pts = randomPoints(static_cast<int>(state.range(0)));
    for (auto _ : state) triangulate(pts, false);
    state.counters["elements"] = vmesh::MeshWork().NE;
}
BENCHMARK(BM_MeshDelaunay)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_MeshDelaunayLiteral(benchmark::State& state) {
    const auto pts = randomPoints(static_cast<int>(state.range(0)));
    for (auto _ : state) triangulate(pts, true);
}
BENCHMARK(BM_MeshDelaunayLiteral)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_CgalDelaunay(benchmark::State& state) {
    const auto pts = cgalPoints(randomPoints(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(cgalRange(pts));
}
BENCHMARK(BM_CgalDelaunay)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CgalDelaunayInInputOrder(benchmark::State& state) {
    const auto pts = cgalPoints(randomPoints(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(cgalInOrder(pts));
}
BENCHMARK(BM_CgalDelaunayInInputOrder)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SlabGeneration(benchmark::State& state) {
    const float h = static_cast<float>(state.range(0)) / 100.0f;
    for (auto _ : state) generateSlab(h);
    state.counters["nodes"] = vmesh::MeshWork().Nk;
    state.counters["elements"] = vmesh::MeshWork().NE;
}
BENCHMARK(BM_SlabGeneration)->Arg(50)->Arg(25)->Unit(benchmark::kMillisecond);

// Fast and literal search on the same points: the identical net.
bool identicalAt5000() {
    const auto pts = randomPoints(5000);
    triangulate(pts, false);
    const auto fast = vmesh::MeshWork().FElement;
    const int32_t ne = vmesh::MeshWork().NE;
    triangulate(pts, true);
    const auto& literal = vmesh::MeshWork().FElement;
    if (ne != vmesh::MeshWork().NE) return false;
    for (int32_t i = 1; i <= ne; ++i)
        if (std::memcmp(fast[i].Node, literal[i].Node, sizeof fast[i].Node) != 0) return false;
    return true;
}

// FNV-1a over the element count and every element's type and corners.
uint64_t netDigest() {
    const vmesh::MeshWorkArrays& w = vmesh::MeshWork();
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](int32_t v) {
        for (int b = 0; b < 4; ++b) h = (h ^ ((static_cast<uint32_t>(v) >> (8 * b)) & 0xffu)) * 1099511628211ull;
    };
    mix(w.Nk), mix(w.NE);
    for (int32_t i = 1; i <= w.NE; ++i) {
        mix(static_cast<int32_t>(w.FElement[i].Type));
        for (int c = 1; c <= 3; ++c) mix(w.FElement[i].Node[c]);
    }
    return h;
}

// FNV-1a over the node and element counts and the triangles as sorted corner
// triples, in increasing order.
uint64_t triangleSetDigest() {
    const vmesh::MeshWorkArrays& w = vmesh::MeshWork();
    std::vector<std::array<int32_t, 3>> set;
    for (int32_t i = 1; i <= w.NE; ++i) {
        std::array<int32_t, 3> t{w.FElement[i].Node[1], w.FElement[i].Node[2], w.FElement[i].Node[3]};
        std::sort(t.begin(), t.end());
        set.push_back(t);
    }
    std::sort(set.begin(), set.end());
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](int32_t v) {
        for (int b = 0; b < 4; ++b) h = (h ^ ((static_cast<uint32_t>(v) >> (8 * b)) & 0xffu)) * 1099511628211ull;
    };
    mix(w.Nk), mix(w.NE);
    for (const auto& t : set)
        for (int32_t v : t) mix(v);
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    std::printf("fast and literal search at 5,000 points: %s net\n", identicalAt5000() ? "identical" : "DIFFERENT");
    const auto pts = randomPoints(100000);
    const auto cpts = cgalPoints(pts);
    const double nodesOnly = bestSeconds(3, [&] {
        vmesh::BasDelaunay::InitTriangulation();
        for (const SinglePoint& p : pts) vmesh::BasDelaunay::FindOrAddNode(p.X, p.Y, true);
    });
    std::printf("of which the node lookup: %.1f ms\n", nodesOnly * 1e3);
    // ours and CGAL's in turn, so that both see the same load
    std::printf("load average before: %s\n", loadAverage().c_str());
    std::vector<Timing> ours, cgal;
    for (int i = 0; i < 5; ++i) {
        ours.push_back(timeOnce([&] { triangulate(pts, false); }));
        cgal.push_back(timeOnce([&] { cgalRange(cpts); }));
    }
    const Timing o = median(ours), c = median(cgal);
    std::printf("Delaunay net of 100,000 points, median of 5: mesh library %.1f ms (user CPU %.1f ms), CGAL %.1f ms "
                "(user CPU %.1f ms), ratio mesh library / CGAL %.2f (user CPU %.2f), net digest %016llx, "
                "triangle set digest %016llx\n",
                o.wall * 1e3, o.user * 1e3, c.wall * 1e3, c.user * 1e3, o.wall / c.wall, o.user / c.user,
                static_cast<unsigned long long>(netDigest()), static_cast<unsigned long long>(triangleSetDigest()));
    const double cgalOrdered = bestSeconds(1, [&] { cgalInOrder(cpts); });
    std::printf("CGAL in input order %.1f ms (ratio %.2f); load average after: %s\n", cgalOrdered * 1e3,
                o.wall / cgalOrdered, loadAverage().c_str());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
