// System matrices of a raft against LAPACK in the same run:
//  - slab stiffness assembly plus band solution of a 10,000-node raft on a
//    Winkler bed, against the same assembly plus LAPACK's banded Cholesky dpbsv;
//  - the inversion of a half-space flexibility matrix (1,000 and 2,000 nodes),
//    against dgetrf + dgetrs on the identity;
//  - the full slab-and-soil system (3 equations per node) factorised and solved,
//    against dgetrf + dgetrs.
// Prints the time ratio per case. Run single-threaded.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "analysis/fem/fem_class.h"
#include "solver/matrices/system_core.h"

// The trailing size_t is the hidden length of the uplo string in the Fortran convention.
extern "C" void dpbsv_(const char* uplo, const int* n, const int* kd, const int* nrhs, double* ab, const int* ldab,
                       double* b, const int* ldb, int* info, size_t uploLen);
extern "C" void dgetrf_(const int* m, const int* n, double* a, const int* lda, int* ipiv, int* info);
extern "C" void dgetrs_(const char* trans, const int* n, const int* nrhs, const double* a, const int* lda,
                        const int* ipiv, double* b, const int* ldb, int* info, size_t transLen);
// Null when the linked BLAS does not define it, hence the test in main.
extern "C" void openblas_set_num_threads(int) __attribute__((weak));

namespace {

using matrices::BandSystem;
using matrices::PlateNet;

// A square raft of side nodes per edge, 0.5 m elements, on a Winkler bed.
struct Raft {
    // The pointer in.net refers to this member. A plain copy of a Raft therefore still points to
    // the net of its source until the pointer is set again, as slabSoil does.
    PlateNet net;
    matrices::SlabAssemblyInput in;
    std::vector<double> loads;
};

// Rafts are built once per side length and kept. A std::map does not move its entries when others
// are added, so the returned reference and the pointer in.net stay valid.
const Raft& raft(int side) {
    static std::map<int, Raft> cache;
    if (auto it = cache.find(side); it != cache.end()) return it->second;
    Raft& r = cache[side];
    const double h = 0.5;
    PlateNet& n = r.net;
    n.Nk = side * side;
    // One slot more than there are nodes, because node numbers start at 1 and slot 0 stays unused.
    // The element arrays below follow the same rule.
    n.XGriD.assign(n.Nk + 1, 0.0);
    n.YGriD.assign(n.Nk + 1, 0.0);
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            n.XGriD[j * side + i + 1] = i * h;
            n.YGriD[j * side + i + 1] = j * h;
        }
    n.NE = (side - 1) * (side - 1);
    n.I_ElementType.assign(n.NE + 1, 4);
    n.I_Corner.assign(n.NE + 1, {});
    n.ElementGroup.assign(n.NE + 1, 1);
    int e = 0;
    for (int j = 0; j + 1 < side; ++j)
        for (int i = 0; i + 1 < side; ++i) {
            const int ll = j * side + i + 1;
            // Slot 0 is filler, then the corners run round the square: with side = 100 the first
            // element gets 1, 2, 102, 101.
            n.I_Corner[++e] = {0, ll, ll + 1, ll + side + 1, ll + side};
        }
    r.in.net = &r.net;
    // These lists are indexed by element group. All elements are in group 1, so entry 0 is filler.
    r.in.T = {0, 0.6};
    r.in.E = {0, 3e7};
    r.in.nu = {0, 0.2};
    r.in.ElementArea.assign(n.NE + 1, h * h);
    r.in.ks.assign(n.Nk + 1, 2e4);
    r.in.ElementLoad.assign(n.NE + 1, 50.0);
    // Three entries per node, all zero: the load comes from ElementLoad alone.
    r.loads.assign(3 * n.Nk + 1, 0.0);
    return r;
}

// Assembly and solution are timed together, since the band is built anew in each pass. The raft
// itself is made before the loop.
void BM_AssembleSolveBand(benchmark::State& state) {
    const Raft& r = raft(static_cast<int>(state.range(0)));
    vorna::FEM_Class fem;
    fem.hooks().progress = nullptr;
    fem.hooks().cancelRequested = nullptr;
    for (auto _ : state) {
        BandSystem band;
        matrices::assembleSlabBand(r.in, r.loads, band);
        fem.SolveMatrix(band.Nw, band.N3, band.A, band.Q);
        benchmark::DoNotOptimize(band.Q.data());
    }
}

// The timed part covers the same assembly, the copying into LAPACK's layout and the dpbsv call.
void BM_AssembleSolveBand_dpbsv(benchmark::State& state) {
    const Raft& r = raft(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        BandSystem band;
        matrices::assembleSlabBand(r.in, r.loads, band);
        const int n = band.N3, nb = band.Nw, kd = nb - 1, nrhs = 1, ldab = nb;
        // Upper band storage of column c: ab(kd + r - c, c) = K(r, c), r <= c.
        std::vector<double> ab(static_cast<size_t>(n) * nb, 0.0), b(static_cast<size_t>(n));
        for (int i = 1; i <= n; ++i) {
            b[i - 1] = band.Q(i);
            // The second condition cuts off the band places that reach past the last equation: in
            // row n only j = 1, the diagonal, is left.
            for (int j = 1; j <= nb && i + j - 1 <= n; ++j) {
                const int c = i + j - 1;
                // The diagonal lands in the last place of its column. With nb = 5 (kd = 4), A(2,
                // 3) is K(2, 4): column c = 4, row 4 + 2 - 4 = 2, index 3 * 5 + 2 = 17.
                ab[static_cast<size_t>(c - 1) * nb + (kd + i - c)] = band.A(i, j);
            }
        }
        int info = 0;
        dpbsv_("U", &n, &kd, &nrhs, ab.data(), &ldab, b.data(), &n, &info, 1);
        if (info != 0) state.SkipWithError("dpbsv failed");
        benchmark::DoNotOptimize(b.data());
    }
}

// The assembly alone, a fresh band each time: on one thread (second argument 1)
// and on as many as suit the net (0).
void BM_AssembleSlabBand(benchmark::State& state) {
    const Raft& r = raft(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        BandSystem band;
        matrices::assembleSlabBand(r.in, r.loads, band, {}, static_cast<int>(state.range(1)));
        benchmark::DoNotOptimize(band.A.data());
    }
}

// Half-space flexibility of n nodes on a square grid of 0.5 m: 1 / (pi E r)
// between nodes, the centre of the loaded square on the diagonal.
const Eigen::MatrixXd& flexibility(int n) {
    static std::map<int, Eigen::MatrixXd> cache;
    if (auto it = cache.find(n); it != cache.end()) return it->second;
    // Rounded up, so the last row of the grid may be partly filled: n = 1000 gives side = 32, with
    // 31 full rows and 8 nodes in the last.
    const int side = static_cast<int>(std::ceil(std::sqrt(n)));
    const double h = 0.5, c = (1 - 0.09) / (3.14159265358979 * 1e4);
    Eigen::MatrixXd D(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // Remainder and integer quotient give the grid column and row of a node: with side =
            // 32, node 33 lies in column 1, row 1.
            const double dx = h * (i % side - j % side), dy = h * (i / side - j / side);
            // The diagonal needs its own value because the distance there is zero. Direct
            // neighbours, 0.5 m apart, get c / h, so the diagonal is 3.53 times as large.
            D(i, j) = i == j ? 3.53 * c / h : c / std::sqrt(dx * dx + dy * dy);
        }
    // The matrix is moved into the map, and the reference stays valid when other sizes are added.
    return cache.emplace(n, std::move(D)).first->second;
}

void BM_InvertFlexibility(benchmark::State& state) {
    const Eigen::MatrixXd& D = flexibility(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // The inversion works on the matrix it is given, so it gets a fresh copy of the cached
        // one, made outside the timing.
        Eigen::MatrixXd m = D;
        state.ResumeTiming();
        matrices::invertFlexibility(m, false);
        benchmark::DoNotOptimize(m.data());
    }
}

void BM_InvertFlexibility_dgetrf(benchmark::State& state) {
    const Eigen::MatrixXd& D = flexibility(static_cast<int>(state.range(0)));
    const int n = static_cast<int>(D.rows());
    std::vector<int> ipiv(n);
    for (auto _ : state) {
        state.PauseTiming();
        Eigen::MatrixXd a = D;
        state.ResumeTiming();
        // dgetrs replaces the right-hand sides by the solution, so the identity turns into the
        // inverse. Setting it up counts in the time.
        Eigen::MatrixXd inv = Eigen::MatrixXd::Identity(n, n);
        int info = 0;
        dgetrf_(&n, &n, a.data(), &n, ipiv.data(), &info);
        dgetrs_("N", &n, &n, a.data(), &n, ipiv.data(), inv.data(), &n, &info, 1);
        if (info != 0) state.SkipWithError("dgetrf failed");
        benchmark::DoNotOptimize(inv.data());
    }
}

// The slab-and-soil system of a raft of nodes nodes: band, soil stiffness, one corner restrained.
struct SlabSoil {
    BandSystem band;
    Eigen::MatrixXd K;
    std::vector<matrices::Restraint> restraints;
    Eigen::VectorXd rhs;
    Eigen::MatrixXd dense;  // the same system, for LAPACK
};

// Prepares the same system in two forms: band plus soil stiffness for SlabSoilSystem, and one full
// matrix for LAPACK. Both benchmarks call it before their loops, so neither the inversion nor the
// filling is timed.
const SlabSoil& slabSoil(int nodes) {
    static std::map<int, SlabSoil> cache;
    if (auto it = cache.find(nodes); it != cache.end()) return it->second;
    SlabSoil& s = cache[nodes];
    // The node count has to be a square number, as the raft gets side * side nodes: 1024 gives 32
    // and 2025 gives 45, which means 6,075 equations.
    const int side = static_cast<int>(std::lround(std::sqrt(nodes)));
    // A copy, because the bed is removed below and the cached raft must keep it for the band
    // benchmarks.
    Raft r = raft(side);
    // The copied pointer still refers to the net of the cached raft.
    r.in.net = &r.net;
    // The soil enters through the stiffness matrix K here, in place of the bed values per node.
    r.in.ks.clear();
    matrices::assembleSlabBand(r.in, r.loads, s.band);
    s.K = flexibility(r.net.Nk).inverse();
    const int n3 = s.band.N3;
    s.rhs.resize(n3);
    for (int i = 1; i <= n3; ++i) s.rhs(i - 1) = s.band.Q(i);
    s.dense = Eigen::MatrixXd::Zero(n3, n3);
    // Band place (i, j), counted from 1, is row i and column i + j - 1 of the matrix. Eigen counts
    // from 0, hence i + j - 2. The value is written on both sides of the diagonal because dgetrf
    // expects the full matrix.
    for (int i = 1; i <= n3; ++i)
        for (int j = 1; j <= s.band.Nw && i + j - 1 <= n3; ++j)
            s.dense(i - 1, i + j - 2) = s.dense(i + j - 2, i - 1) = s.band.A(i, j);
    // Of the three equations of a node the soil acts on the first only, so nodes a and b meet at
    // (3a, 3b). For a = 1, b = 2 that is row 3, column 6.
    for (int a = 0; a < r.net.Nk; ++a)
        for (int b = 0; b < r.net.Nk; ++b) s.dense(3 * a, 3 * b) += s.K(a, b);
    return s;
}

// Building the system and solving it are both timed, to match dgetrf plus dgetrs on the other
// side.
void BM_SolveSlabSoil(benchmark::State& state) {
    const SlabSoil& s = slabSoil(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        matrices::SlabSoilSystem system;
        system.build(s.band, s.K, s.restraints);
        Eigen::VectorXd x = system.solve(s.rhs);
        benchmark::DoNotOptimize(x.data());
    }
}

void BM_SolveSlabSoil_dgetrf(benchmark::State& state) {
    const SlabSoil& s = slabSoil(static_cast<int>(state.range(0)));
    const int n = static_cast<int>(s.dense.rows()), one = 1;
    std::vector<int> ipiv(n);
    for (auto _ : state) {
        state.PauseTiming();
        // dgetrf overwrites the matrix with its factors and dgetrs the right-hand side with the
        // solution, so both are copied while the clock is stopped.
        Eigen::MatrixXd a = s.dense;
        Eigen::VectorXd b = s.rhs;
        state.ResumeTiming();
        int info = 0;
        dgetrf_(&n, &n, a.data(), &n, ipiv.data(), &info);
        dgetrs_("N", &n, &one, a.data(), &n, ipiv.data(), b.data(), &n, &info, 1);
        if (info != 0) state.SkipWithError("dgetrf failed");
        benchmark::DoNotOptimize(b.data());
    }
}

BENCHMARK(BM_AssembleSlabBand)->Args({100, 1})->Args({100, 0})->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_AssembleSolveBand)->Arg(100)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_AssembleSolveBand_dpbsv)->Arg(100)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_InvertFlexibility)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_InvertFlexibility_dgetrf)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_SolveSlabSoil)->Arg(1024)->Arg(2025)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(BM_SolveSlabSoil_dgetrf)->Arg(1024)->Arg(2025)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);

// Keeps the fastest run per benchmark and prints ours / LAPACK per case.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations == 0 || r.run_type != Run::RT_Iteration) continue;
            // The argument is part of the key, since one function runs at several sizes:
            // "BM_SolveSlabSoil/1024" and "BM_SolveSlabSoil/2025" keep separate times.
            const std::string name = r.run_name.function_name + "/" + r.run_name.args;
            const double t = r.GetAdjustedRealTime();
            if (!times_.count(name) || t < times_[name]) times_[name] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // The names must equal the keys built in ReportRuns. If a benchmark is renamed or its
        // argument changed here or there alone, its ratio line disappears without a message.
        // BM_AssembleSlabBand has no partner and appears only in the normal table.
        const struct {
            const char *ours, *ref, *label;
        } pairs[] = {
            {"BM_AssembleSolveBand/100", "BM_AssembleSolveBand_dpbsv/100", "assembly + band solve, 10000 nodes (dpbsv)"},
            {"BM_InvertFlexibility/1000", "BM_InvertFlexibility_dgetrf/1000", "soil inversion, 1000 nodes (dgetrf/dgetrs)"},
            {"BM_InvertFlexibility/2000", "BM_InvertFlexibility_dgetrf/2000", "soil inversion, 2000 nodes (dgetrf/dgetrs)"},
            {"BM_SolveSlabSoil/1024", "BM_SolveSlabSoil_dgetrf/1024", "slab-and-soil solve, 1024 nodes (dgetrf/dgetrs)"},
            {"BM_SolveSlabSoil/2025", "BM_SolveSlabSoil_dgetrf/2025", "slab-and-soil solve, 2025 nodes (dgetrf/dgetrs)"},
        };
        for (const auto& p : pairs)
            if (times_.count(p.ours) && times_.count(p.ref))
                std::printf("ratio ours/LAPACK, %s: %.3f\n", p.label, times_[p.ours] / times_[p.ref]);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    // Limits the threads of OpenBLAS only; those of assembleSlabBand are governed by its own
    // argument.
    if (openblas_set_num_threads) openblas_set_num_threads(1);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
