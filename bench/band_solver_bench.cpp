// Band solver against LAPACK's banded Cholesky (dpbsv, one thread) on SPD band
// systems; prints the time ratio per size: the one-thread solve and the split
// one on the threads the solver's steps give it (the floor's size among them).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "analysis/fem/fem_class.h"
#include "bench/lapack_reference.h"

extern "C" void dpbsv_(const char* uplo, const int* n, const int* kd, const int* nrhs, double* ab, const int* ldab,
                       double* b, const int* ldb, int* info, size_t uploLen);

namespace {

struct Problem {
    int n, nb;
    vorna::Matrix A;
    vorna::Vector Q;
    std::vector<double> ab, b;  // LAPACK lower band storage (ldab = nb) of the same system
};

const Problem& problem(int n, int nb) {
    static std::map<std::pair<int, int>, Problem> cache;
    auto key = std::make_pair(n, nb);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    Problem p{n, nb, vorna::Matrix(n + nb - 2, nb), vorna::Vector(n + nb - 1), {}, {}};
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> rowSum(static_cast<size_t>(n) + 1, 0.0);
    for (int r = 1; r <= n; ++r)
        for (int c = r + 1; c <= std::min(n, r + nb - 1); ++c) {
            const double v = u(rng);
            p.A(r, c - r + 1) = v;
            rowSum[static_cast<size_t>(r)] += std::fabs(v);
            rowSum[static_cast<size_t>(c)] += std::fabs(v);
        }
    p.ab.assign(static_cast<size_t>(n) * nb, 0.0);
    p.b.resize(static_cast<size_t>(n));
    for (int r = 1; r <= n; ++r) {
        p.A(r, 1) = rowSum[static_cast<size_t>(r)] + 1.0;
        p.Q(r) = u(rng);
        for (int k = 1; k <= nb; ++k) p.ab[static_cast<size_t>(r - 1) * nb + (k - 1)] = p.A(r, k);
        p.b[static_cast<size_t>(r - 1)] = p.Q(r);
    }
    return cache.emplace(key, std::move(p)).first->second;
}

// SolveMatrix of the state's problem, each run on a fresh copy; split: the
// factorisation's body(i), i < count, on as many threads.
void timeSolveMatrix(benchmark::State& state, bool split) {
    const Problem& p = problem(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    vorna::FEM_Class fem;
    fem.hooks().progress = nullptr;
    fem.hooks().cancelRequested = nullptr;
    if (split)
        fem.hooks().parallelFor = [](int count, const std::function<void(int)>& body) {
            std::vector<std::thread> pool;
            for (int i = 1; i < count; ++i) pool.emplace_back(body, i);
            body(0);
            for (std::thread& t : pool) t.join();
        };
    for (auto _ : state) {
        state.PauseTiming();
        vorna::Matrix A = p.A;
        vorna::Vector Q = p.Q;
        state.ResumeTiming();
        fem.SolveMatrix(p.nb, p.n, A, Q);
        benchmark::DoNotOptimize(Q.data());
    }
}

void BM_SolveMatrix(benchmark::State& state) { timeSolveMatrix(state, false); }

// The split factorisation, as the solver's steps run it: body(i) for i < count
// on as many threads.
void BM_SolveMatrixSplit(benchmark::State& state) { timeSolveMatrix(state, true); }

void BM_dpbsv(benchmark::State& state) {
    const Problem& p = problem(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const int kd = p.nb - 1, nrhs = 1, ldab = p.nb, ldb = p.n;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<double> ab = p.ab, b = p.b;
        state.ResumeTiming();
        int info = 0;
        dpbsv_("L", &p.n, &kd, &nrhs, ab.data(), &ldab, b.data(), &ldb, &info, 1);
        if (info != 0) state.SkipWithError("dpbsv failed");
        benchmark::DoNotOptimize(b.data());
    }
}

// Alternating repetitions of both; the ratio uses the fastest run of each (the
// least disturbed by other load on the machine).
BENCHMARK(BM_SolveMatrix)->Args({30000, 300})->Args({3000, 60})->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_SolveMatrixSplit)->Args({30000, 300})->Args({30603, 309})->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_dpbsv)->Args({30000, 300})->Args({30603, 309})->Args({3000, 60})->Unit(benchmark::kMillisecond)->Repetitions(5);

// Keeps the fastest time per benchmark and prints SolveMatrix / dpbsv per size at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations == 0 || r.run_type != Run::RT_Iteration) continue;
            const std::string name = r.run_name.function_name + "/" + r.run_name.args;
            const double t = r.GetAdjustedRealTime();
            if (!times_.count(name) || t < times_[name]) times_[name] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* size : {"30000/300", "30603/309", "3000/60"}) {
            const std::string ours = std::string("BM_SolveMatrix/") + size, ref = std::string("BM_dpbsv/") + size;
            if (times_.count(ours) && times_.count(ref))
                std::printf("ratio SolveMatrix/dpbsv (N/NB = %s): %.3f\n", size, times_[ours] / times_[ref]);
            const std::string split = std::string("BM_SolveMatrixSplit/") + size;
            if (times_.count(split) && times_.count(ref))
                std::printf("ratio split SolveMatrix/dpbsv (N/NB = %s): %.3f\n", size, times_[split] / times_[ref]);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchlapack::printReference();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
