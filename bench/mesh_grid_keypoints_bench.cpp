// Grid-based generation of a slab whose border is a polygon of many short
// sides (a circle of 40 m diameter in 4,000 and 16,000 sides) on a 1 m grid,
// so few grid points and many key points: the key points found by cells
// against the scan over every key point (the literal search). The node count
// is reported as a counter.
#include <benchmark/benchmark.h>

#include <cmath>

#include "mesh/core/bas_delaunay.h"
#include "mesh/core/grid_based.h"

namespace {

using namespace vmesh;

void setInput(int sides) {
    MeshWorkArrays& w = MeshWork();
    w.ActiveWait = nullptr;
    w.BorderSegment.assign(1, ArcDataType{});
    for (int i = 0; i < sides; ++i) {
        const double a0 = 2 * M_PI * i / sides, a1 = 2 * M_PI * (i + 1) / sides;
        ArcDataType s;
        s.Pt1 = {static_cast<float>(20 + 20 * std::cos(a0)), static_cast<float>(20 + 20 * std::sin(a0))};
        s.Pt2 = {static_cast<float>(20 + 20 * std::cos(a1)), static_cast<float>(20 + 20 * std::sin(a1))};
        w.BorderSegment.push_back(s);
    }
    w.BorderSegment.back().Pt2 = w.BorderSegment[1].Pt1;
    w.NBorderPoint = sides;
    w.NE_Opening = 0, w.OpeningNBorderPoint.assign(1, 0), w.OpeningSegment.assign(1, std::vector<ArcDataType>(1));
    w.NLineBoundary = 0, w.lineBoundary1.assign(1, {}), w.lineBoundary2.assign(1, {});
    w.NPointBoundary = 0, w.PointBoundary.assign(1, {});
    w.NxElement = w.NyElement = 42;
    w.XElement.assign(1, 0.0f);
    for (int i = 0; i <= 42; ++i) w.XElement.push_back(-1.0f + 1.0f * static_cast<float>(i));
    w.YElement = w.XElement;
    w.MeshGenerationType = MeshGenerationTypes::GridBased_Rect;
}

void generate(benchmark::State& state, bool literal) {
    MeshWorkArrays& w = MeshWork();
    for (auto _ : state) {
        state.PauseTiming();
        setInput(static_cast<int>(state.range(0)));
        w.UseLiteralSearch = literal;
        state.ResumeTiming();
        BasGridBased::GenerateGridBasedMesh();
        benchmark::DoNotOptimize(w.Nk);
    }
    w.UseLiteralSearch = false;
    state.counters["nodes"] = w.Nk;
}

void BM_GridKeyPointsByCells(benchmark::State& state) { generate(state, false); }
void BM_GridKeyPointsLiteralScan(benchmark::State& state) { generate(state, true); }

BENCHMARK(BM_GridKeyPointsByCells)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridKeyPointsLiteralScan)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
