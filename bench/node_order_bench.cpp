// The band-width optimisation (every start of the breadth-first numbering is
// tried) on square nets of quadrilaterals: numbered row by row (as the bench's
// slab floor, where no start beats the given numbering) and numbered at random.
// Process CPU time counts the work of all threads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "solver/core/node_order.h"

namespace {

struct Net {
    int32_t Nk = 0, NE = 0;
    std::vector<std::vector<int32_t>> corners;
    std::vector<int32_t> types;
};

// n x n elements; with shuffled, the node numbers permuted at random.
Net squareNet(int n, bool shuffled) {
    Net net;
    net.Nk = (n + 1) * (n + 1);
    std::vector<int32_t> number(static_cast<size_t>(net.Nk) + 1);
    std::iota(number.begin(), number.end(), 0);
    if (shuffled) std::shuffle(number.begin() + 1, number.end(), std::mt19937(7));
    net.corners.push_back(std::vector<int32_t>(5, 0));
    net.types.push_back(0);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int32_t a = j * (n + 1) + i + 1;
            net.corners.push_back({0, number[a], number[a + 1], number[a + n + 2], number[a + n + 1]});
            net.types.push_back(4);
            ++net.NE;
        }
    return net;
}

void BM_OptimizeBandWidth(benchmark::State& state) {
    const Net net = squareNet(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        std::vector<std::vector<int32_t>> corners = net.corners;
        std::vector<int32_t> order;
        benchmark::DoNotOptimize(BasBW_Optimization::OptimizeBandWidth(net.Nk, net.NE, corners, net.types, order));
    }
}

BENCHMARK(BM_OptimizeBandWidth)
    ->Args({100, 0})
    ->Args({100, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
