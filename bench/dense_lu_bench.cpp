// Dense LU of order 2,025 (the soil stiffness and the condensed slab-and-soil
// system of a 44 x 44 raft): the plain elimination of the widest kernel build
// against the blocked factorisation on several threads; and the check that a
// soil's flexibility of that order is positive definite (a blocked Cholesky
// factorisation of its symmetric part, with the copy it works on).
#include <benchmark/benchmark.h>

#include <vector>

#include <Eigen/Dense>

#include "solver/matrices/dense_solver.h"
#include "solver/matrices/lu_kernels.h"

namespace {

Eigen::MatrixXd sample(int n) {
    std::srand(3);
    return Eigen::MatrixXd::Random(n, n) + n * Eigen::MatrixXd::Identity(n, n);
}

void BM_DenseLu(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool blocked = state.range(1) != 0;
    const Eigen::MatrixXd a = sample(n);
    std::vector<int> perm(static_cast<size_t>(n));
    for (auto _ : state) {
        state.PauseTiming();
        Eigen::MatrixXd lu = a;
        state.ResumeTiming();
        if (blocked)
            matrices::factorLu(lu.data(), n, perm.data());
        else
            matrices::lu::kernels().factor(lu.data(), n, perm.data());
        benchmark::DoNotOptimize(lu.data());
    }
    state.counters["GFlop/s"] = benchmark::Counter(2.0 / 3.0 * n * n * static_cast<double>(n) / 1e9,
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PositiveDefinite(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Eigen::MatrixXd a = sample(n);
    a = 0.5 * (a + a.transpose()).eval();
    bool sound = true;
    for (auto _ : state) {
        sound = matrices::positiveDefinite(a) && sound;
        benchmark::DoNotOptimize(sound);
    }
    if (!sound) state.SkipWithError("not positive definite");
    state.counters["GFlop/s"] = benchmark::Counter(1.0 / 3.0 * n * n * static_cast<double>(n) / 1e9,
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_PositiveDefinite)->Arg(2025)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DenseLu)->ArgNames({"n", "blocked"})->Args({2025, 0})->Args({2025, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
