// The soil product of the slab-soil solution at the order of a 44 x 44 raft
// (2,025): the library's product (Math_Class, a matrix held column by column)
// against Eigen's on one thread, and the solution's product on the workers
// (rows in blocks) against Eigen's in the same blocks. Prints the ratios
// library / Eigen.
//
// Measured on this machine (15 cores, AVX2), loaded by other builds (load 25
// to 28), medians of five: one thread 1.06 ms against Eigen's 1.49 ms (ratio of
// the fastest runs 0.77), on the workers 2.3 ms against 3.5 ms (0.62).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include <Eigen/Dense>

#include "analysis/fem/math_class.h"
#include "solver/matrices/parallel_for.h"
#include "solver/matrices/system_core.h"

namespace {

constexpr int kOrder = 2025;

struct Sample {
    Eigen::MatrixXd K;
    Eigen::VectorXd w;
    vorna::Vector V;
};

const Sample& sample() {
    static const Sample s = [] {
        std::srand(5);
        Sample r{Eigen::MatrixXd::Random(kOrder, kOrder), Eigen::VectorXd::Random(kOrder), vorna::Vector(kOrder)};
        for (int j = 1; j <= kOrder; ++j) r.V(j) = r.w(j - 1);
        return r;
    }();
    return s;
}

void BM_LibraryProduct(benchmark::State& state) {
    const Sample& s = sample();
    vorna::Vector U;
    for (auto _ : state) {
        vorna::Math_Class().ProductMatrxByVector(kOrder, s.K, s.V, U);
        benchmark::DoNotOptimize(U.data());
    }
}

void BM_EigenProduct(benchmark::State& state) {
    const Sample& s = sample();
    Eigen::VectorXd y(kOrder);
    for (auto _ : state) {
        y.noalias() = s.K * s.w;
        benchmark::DoNotOptimize(y.data());
    }
}

void BM_LibraryProductOnWorkers(benchmark::State& state) {
    const Sample& s = sample();
    for (auto _ : state) {
        Eigen::VectorXd y = matrices::denseProduct(s.K, s.w);
        benchmark::DoNotOptimize(y.data());
    }
}

void BM_EigenProductOnWorkers(benchmark::State& state) {
    const Sample& s = sample();
    Eigen::VectorXd y(kOrder);
    for (auto _ : state) {
        matrices::parallelForBlocks(kOrder, 256, [&](int r0, int r1) {
            y.segment(r0, r1 - r0).noalias() = s.K.middleRows(r0, r1 - r0) * s.w;
        });
        benchmark::DoNotOptimize(y.data());
    }
}

BENCHMARK(BM_LibraryProduct)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_EigenProduct)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_LibraryProductOnWorkers)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_EigenProductOnWorkers)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);

// The fastest run of each (the least disturbed); the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations == 0 || r.run_type != Run::RT_Iteration) continue;
            const double t = r.GetAdjustedRealTime();
            const std::string name = r.run_name.function_name;
            if (!best_.count(name) || t < best_[name]) best_[name] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto ratio = [&](const char* ours, const char* theirs) {
            if (best_.count(ours) && best_.count(theirs))
                std::printf("ratio %s / %s: %.2f\n", ours, theirs, best_[ours] / best_[theirs]);
        };
        ratio("BM_LibraryProduct", "BM_EigenProduct");
        ratio("BM_LibraryProductOnWorkers", "BM_EigenProductOnWorkers");
    }

private:
    std::map<std::string, double> best_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
