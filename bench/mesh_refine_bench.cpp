// Refinement in a window on existing nets: a coarse Delaunay net of a
// 40 m x 30 m slab refined over the whole slab at an element size of 0.3 m,
// the same over a 6 m x 6 m window, and a 2 m x 2 m window on a grid of
// 1 m quadrilaterals. Each run starts from a copy of the same net; the node
// count reached is reported as a counter.
#include <benchmark/benchmark.h>

#include "mesh/core/bas_delaunay.h"

namespace {

using namespace vmesh;
using namespace vmesh::BasDelaunay;

struct Net {
    int32_t Nk = 0, NE = 0;
    std::vector<float> X, Y;
    std::vector<FElementType> E;
};

ArcDataType line(float x1, float y1, float x2, float y2) {
    ArcDataType a;
    a.Pt1 = {x1, y1}, a.Pt2 = {x2, y2};
    return a;
}

Net coarseSlab() {
    MeshWorkArrays& w = MeshWork();
    w.ActiveWait = nullptr;
    w.BorderSegment = {ArcDataType{}, line(0, 0, 40, 0), line(40, 0, 40, 30), line(40, 30, 0, 30), line(0, 30, 0, 0)};
    w.NBorderPoint = 4;
    w.NE_Opening = 0, w.OpeningNBorderPoint.assign(1, 0), w.OpeningSegment.assign(1, std::vector<ArcDataType>(1));
    w.NLineBoundary = 0, w.lineBoundary1.assign(1, {}), w.lineBoundary2.assign(1, {});
    w.NPointBoundary = 0, w.PointBoundary.assign(1, {});
    w.CircumRadius = 4.0f, w.MinAngle = 30.0f, w.MinCircumRadius = 0.05f;
    GenerateDelaunayMesh();
    return {w.Nk, w.NE, w.XGriD, w.YGriD, w.FElement};
}

Net quadGrid(int nx, int ny) {
    Net n;
    n.X.assign(1, 0), n.Y.assign(1, 0), n.E.assign(1, {});
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) n.X.push_back(static_cast<float>(i)), n.Y.push_back(static_cast<float>(j));
    n.Nk = (nx + 1) * (ny + 1);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            FElementType e;
            e.Type = ElementType::QuadrilateralElement;
            const int a = j * (nx + 1) + i + 1;
            e.Node[1] = a, e.Node[2] = a + 1, e.Node[3] = a + nx + 2, e.Node[4] = a + nx + 1;
            n.E.push_back(e);
        }
    n.NE = nx * ny;
    BasFEMesh::ClassifyElementSides(n.E, nullptr);
    return n;
}

void refine(benchmark::State& state, const Net& start, float x0, float y0, float x1, float y1) {
    MeshWorkArrays& w = MeshWork();
    for (auto _ : state) {
        state.PauseTiming();
        w.ActiveWait = nullptr;
        w.Nk = start.Nk, w.NE = start.NE, w.XGriD = start.X, w.YGriD = start.Y, w.FElement = start.E;
        w.CircumRadius = 0.3f, w.MinAngle = 30.0f, w.MinCircumRadius = 0.05f;
        w.XRefineMin = x0, w.XRefineMax = x1, w.YRefineMin = y0, w.YRefineMax = y1;
        state.ResumeTiming();
        RefineWindow();
        benchmark::DoNotOptimize(w.Nk);
    }
    state.counters["nodes"] = w.Nk;
}

void BM_RefineWholeSlab(benchmark::State& state) {
    static const Net net = coarseSlab();
    refine(state, net, -1, -1, 41, 31);
}
void BM_RefineWindowOfSlab(benchmark::State& state) {
    static const Net net = coarseSlab();
    refine(state, net, 10, 10, 16, 16);
}
void BM_RefineWindowOfQuadGrid(benchmark::State& state) {
    static const Net net = quadGrid(40, 30);
    refine(state, net, 10, 10, 12, 12);
}

BENCHMARK(BM_RefineWholeSlab)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefineWindowOfSlab)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefineWindowOfQuadGrid)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
