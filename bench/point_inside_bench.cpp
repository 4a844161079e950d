// Cost of locating one point in a 10,000-element net (100 x 100 unit squares),
// against the polygon-region test of every element that the layer replaces.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "analysis/drawing/vorna_graphic_class.h"
#include "platform/gdi/gdi.h"

namespace {

// Coordinates and elements are 1-based with a filler in slot 0. The seed is fixed, so both
// benchmarks and the check in main use the same 256 points.
struct Net {
    std::vector<float> x, y;
    std::vector<FElementType> e;
    std::vector<std::pair<float, float>> points;
    Net() {
        const int n = 100;
        x.assign(1, 0), y.assign(1, 0);
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) x.push_back(static_cast<float>(i)), y.push_back(static_cast<float>(j));
        e.resize(1);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                FElementType q;
                q.Type = ElementType::QuadrilateralElement;
                // Lower left node, then counter-clockwise. For i = 0, j = 1 the row above starts
                // at 102 + 101, so the corners are 102, 103, 204, 203.
                const int a = j * (n + 1) + i + 1;
                q.Node[1] = a, q.Node[2] = a + 1, q.Node[3] = a + n + 2, q.Node[4] = a + n + 1;
                e.push_back(q);
            }
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> at(0.0f, 100.0f);
        for (int k = 0; k < 256; ++k) points.emplace_back(at(rng), at(rng));
    }
};

const Net& net() {
    static const Net n;
    return n;
}

// One region per element per call, as the region calls would do it.
bool regionLocate(int16_t& ie, float x1, float y1, const Net& n) {
    // Regions take integer coordinates, so point and corners are scaled by 100 and rounded: 12.346
    // becomes 1235.
    const int cx = static_cast<int>(std::nearbyint(100.0 * x1)), cy = static_cast<int>(std::nearbyint(100.0 * y1));
    // ie is the caller's variable: on a hit it keeps the element number, on a miss it ends at
    // 10,001, one past the last element.
    for (ie = 1; ie < static_cast<int>(n.e.size()); ++ie) {
        const FElementType& el = n.e[ie];
        gdi::Point p[4];
        for (int k = 0; k < 4; ++k)
            p[k] = {static_cast<int32_t>(std::nearbyint(100.0 * n.x[el.Node[k + 1]])),
                    static_cast<int32_t>(std::nearbyint(100.0 * n.y[el.Node[k + 1]]))};
        const int32_t r = gdi::CreatePolygonRgn(p, 4, gdi::ALTERNATE);
        // The four diagonal neighbours are tested instead of the point itself, so a point on a
        // shared side hits the elements on both sides and the lower number wins. At x = 2.00 the
        // tests fall on 199 and 201.
        const bool in = gdi::PtInRegion(r, cx - 1, cy - 1) | gdi::PtInRegion(r, cx + 1, cy - 1) |
                        gdi::PtInRegion(r, cx + 1, cy + 1) | gdi::PtInRegion(r, cx - 1, cy + 1);
        // Deleted before the return, so that a hit does not leave its region behind.
        gdi::DeleteObject(r);
        if (in) return true;
    }
    return false;
}

void BM_PointInsideElement(benchmark::State& state) {
    const Net& n = net();
    VORNAGraphicClass g;
    size_t k = 0;
    for (auto _ : state) {
        const auto& p = n.points[k++ % n.points.size()];
        int16_t ie = 0;
        benchmark::DoNotOptimize(g.PointInsideElement(ie, p.first, p.second, n.x, n.y, n.e));
        benchmark::DoNotOptimize(ie);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RegionPerElement(benchmark::State& state) {
    const Net& n = net();
    size_t k = 0;
    for (auto _ : state) {
        const auto& p = n.points[k++ % n.points.size()];
        int16_t ie = 0;
        benchmark::DoNotOptimize(regionLocate(ie, p.first, p.second, n));
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_PointInsideElement)->Unit(benchmark::kMicrosecond);
// A call may build up to 10,000 regions, so the iterations are fixed at 64. As k starts at 0,
// these are the first 64 of the 256 points.
BENCHMARK(BM_RegionPerElement)->Unit(benchmark::kMicrosecond)->Iterations(64);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Both answer alike on the sample points before they are timed.
    const Net& n = net();
    VORNAGraphicClass g;
    int mismatches = 0;
    for (const auto& p : n.points) {
        int16_t a = 0, b = 0;
        const bool ia = g.PointInsideElement(a, p.first, p.second, n.x, n.y, n.e);
        const bool ib = regionLocate(b, p.first, p.second, n);
        // A point counts once, whether the found flag or the element number differs.
        mismatches += (ia != ib) || (a != b);
    }
    std::printf("answers differing from the region test: %d of %zu\n", mismatches, n.points.size());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
