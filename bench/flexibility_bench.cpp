// Flexibility matrix of a 2,025-node raft (44 x 44 elements of 1 m) on a
// 4-layer soil: every pair of nodes, summed over the layers. Arguments: c(i,j)
// option (2 point loads, 1 uniform load on the nodal areas) and thread count.
// Also the compression settlement of a compression-index profile (the
// assembly's self loop over all nodal forces).
#include <benchmark/benchmark.h>

#include <thread>

#include "solver/core/solver_state.h"
#include "solver/soilkernel/flexibility_matrix.h"
#include "solver/tests/fixtures/soilkernel/soil_net.h"

namespace {

namespace bfm = BasFlexibilityMatrix;

// Starts every run from a default-constructed kernel state and default slab options, so nothing
// carries over from the benchmark before. Callers set ThreadCount and KernelComponent after this
// call, because the reset would wipe values set earlier.
void setUp(bool compressionIndex, int cij) {
    bfm::SoilKernelState& s = bfm::soilKernelState();
    s = bfm::SoilKernelState{};
    slabOptions() = SlabOptions{};
    slabOptions().MethodNo = 1;
    slabOptions().LayeredSoilModel = true;
    soiltest::fillState(s, soiltest::Grid{44, 44, 1.0, 1.0});
    using soiltest::layer;
    if (compressionIndex)
        soiltest::fillBoring(s, {layer(2, 3e4, 9e4, 19, 0.3, 1), layer(6, 0.25, 0.05, 18, 0.9, 3),
                                 layer(12, 4e4, 1.2e5, 20, 0.3, 2), layer(20, 0.2, 0.04, 19, 0.8, 3)});
    else
        soiltest::fillBoring(s, {layer(2, 3e4, 9e4, 19, 0.3, 1), layer(6, 1.5e4, 4.5e4, 18, 0.35, 2),
                                 layer(12, 4e4, 1.2e5, 20, 0.3, 1), layer(20, 8e4, 2.4e5, 21, 0.25, 2)});
    s.SettlementReduction = 1;
    s.LimitDistance = 100;
    s.MeanContactPressure = 150;
    s.CiiOption = 2;
    s.CijOption = cij;
    // Half the diagonal of the 44 m x 44 m raft: 0.5 * sqrt(44² + 44²) = 31.1. It has to follow
    // the grid passed to fillState.
    s.HalfDiagonal = 31.1;
    s.FNet.redim(s.Nk);
    s.FOverburden.redim(s.Nk);
    // Nodes count from 1. The factor is the same 150 as MeanContactPressure, so the two belong
    // together when the load changes.
    for (int i = 1; i <= s.Nk; ++i) s.FNet(i) = 150 * s.P(i);
}

void BM_FlexibilityMatrix(benchmark::State& state) {
    setUp(false, static_cast<int>(state.range(0)));
    bfm::SoilKernelState& s = bfm::soilKernelState();
    s.ThreadCount = static_cast<int>(state.range(1));
    s.KernelComponent = 1;
    for (auto _ : state) {
        // One row and column more than there are nodes, since numbering starts at 1: 2,025 nodes
        // give 2,026 x 2,026. Clearing on every pass keeps the results of one pass out of the
        // next, and its cost is part of the measured time.
        s.C1 = Eigen::MatrixXd::Zero(s.Nk + 1, s.Nk + 1);
        s.C2 = s.C1;
        benchmark::DoNotOptimize(bfm::AddMutualInfluence());
    }
    const double n = s.Nk;
    state.counters["nodes"] = n;
    // The count is per pass, here 2,025² = 4,100,625; the library scales it by the passes and
    // divides by the time.
    state.counters["coefficients/s"] = benchmark::Counter(n * n, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_CompressionSettlement(benchmark::State& state) {
    setUp(true, static_cast<int>(state.range(0)));
    bfm::SoilKernelState& s = bfm::soilKernelState();
    s.ThreadCount = static_cast<int>(state.range(1));
    s.KernelComponent = 13;
    for (auto _ : state) {
        s.W1.redim(s.Nk);
        s.W2.redim(s.Nk);
        benchmark::DoNotOptimize(bfm::AddSelfInfluence());
    }
    const double n = s.Nk;
    state.counters["nodes"] = n;
    state.counters["pairs/s"] = benchmark::Counter(n * n, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

// Wall time is needed because the default CPU time covers only the main thread and would miss the
// work of the others. The rate counters then use wall time too.
BENCHMARK(BM_FlexibilityMatrix)
    ->ArgNames({"cij", "threads"})
    ->Args({2, 1})
    ->Args({2, 8})
    ->Args({1, 1})
    ->Args({1, 8})
    ->Args({1, 16})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_CompressionSettlement)
    ->ArgNames({"cij", "threads"})
    ->Args({2, 8})
    ->Args({1, 8})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

BENCHMARK_MAIN();
