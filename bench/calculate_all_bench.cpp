// Calculate-all of large example projects against LAPACK in the same run:
//  - the 20 m x 20 m slab floor on a 100 x 100 net (method 15) against dpbsv
//    (single thread) of a system of its size and band width;
//  - writing and reading its band matrix file ".PF1";
//  - a 22 m x 22 m raft on three layers (method 1, 44 x 44 net, 2,025 nodes),
//    with the solver's peak memory, against dgesv of order 2,025 (one right side).
// The projects come from the example generator; the solver runs as a child
// process (its time and peak resident memory are the whole calculate-all).
//
// The flexibility inverse of the layered raft's order alone (factorisation and
// inverse, as the soil stiffness step makes ".PE1") is timed against the same
// dgesv. Counters ratio_calc_dgesv, ratio_calc_dpbsv and ratio_inverse_dgesv.
//
// The LAPACK references run on one thread, each timed three times (the median
// is taken); the solver uses every processor (at most 32 threads).
//
// Ratios measured on this machine (15 cores, AMD EPYC, AVX2; the root file
// system is ext4 without a journal, about 400 to 700 MB/s with fsync), quiet,
// the solver before and after this round built alike, alternating, medians of
// seven fresh copies:
//  - slab floor 101 x 101 nodes, calculate-all / dpbsv (0.125 s): 3.0 before
//    (0.40 s), 2.2 after (0.27 s). The file digests of the calculation record
//    are taken while the files are written and never read again; the record
//    is written once; the rigid-motion residual, the row magnitudes and the
//    connected parts are one pass over the band on the workers. Left: process
//    start (about 30 ms, the loader), the split band factorisation (about
//    50 ms: it waits at the end of each of its 959 blocks; the split solve
//    alone is 0.5 x dpbsv, band_solver_bench), the renumbering (15 ms) and the
//    401 column files of the last step, whose creation in the folder competes
//    with the background syncs (40 to 70 ms).
//  - layered raft, 2,025 nodes, calculate-all / dgesv(2025) (0.134 s): 6.1
//    before (0.78 s), 3.3 to 3.6 after (0.44 s). The digests were 0.37 s, the
//    record's replacement waited up to 0.16 s behind the large writes; the
//    soil checks run on the workers. Left: the disk. The run writes 275 MB
//    (".PD1", ".PD2", ".PE1" of 17-digit text, the file format), all of it on
//    the disk before the run reports success: at least 0.4 s here.
//  - flexibility inverse of order 2,025 / dgesv: 0.42 to 0.55.
//
// Measured afterwards on a quiet machine of this kind, each in one run beside
// its anchor: slab floor 0.27 to 0.32 s (2.2 to 2.6 x dpbsv), layered raft 0.30
// to 0.32 s against dgesv 0.134 to 0.138 s (2.3 to 2.7); the raft 0.31 s with
// every sync and 0.29 s with none (the disk is not in the way).
//
// The layered raft, the next round, the machine never quiet (load 3 to 45 on
// 15 cores, other builds), Release, the solver before and after alternating:
//  - before, at load 3 to 5: calculate-all 0.45 to 0.50 s, dgesv 0.132 to
//    0.138 s: 3.4 to 3.7. Its steps (run alone with every sync left out):
//    start 10 ms, soil flexibility 45 to 50 ms, soil stiffness 150 ms (LU 75
//    to 80 ms, inverse 70 ms: twice the LU's time alone, the text of ".PD1"
//    and ".PD2" being formatted on the same processors meanwhile), band 14 ms,
//    slab-soil solution 150 to 170 ms (stiffness check 18 to 25 ms, rotation
//    band factor and copy 14 ms, Y 16 ms, Y'Y 29 ms, LU 32 to 45 ms, solve 8
//    ms, balance 12 to 14 ms, freeing the factors 12 to 20 ms), result step 5
//    ms. With every sync the run waits for the disk at the end: 275 MB at the
//    400 to 700 MB/s measured here (dd with fsync: 0.40 to 0.44 s for 275 MB)
//    is about the whole run, and no faster arithmetic moves it.
//  - after: the stiffness check reads each matrix once (alone 25 to 30 ms
//    before, 11 to 18 ms after, same limits); the slab-soil solution's factors
//    are freed on the releasing thread; the soil forces of the solution serve
//    its residual (one product of the soil stiffness fewer); the large
//    matrices (flexibility, its factors, the inverse and its scratch, the
//    condensed system) ask for 2 MB pages: 80,000 to 84,000 page faults a run
//    before, 40,000 to 44,000 after; a file written in the background beside
//    the steps is formatted on 3 threads, not 8 (".PD1" and ".PD2" took 16
//    beside the soil stiffness's LU on every processor). At load 33 the soil
//    stiffness step took 480 to 570 ms (median 547) with 8, 490 to 670 (515)
//    with 3, 420 to 600 (468) with 2; the whole run 1.30 to 1.48 s, 1.32 to
//    1.65 s and 1.18 to 1.62 s: within the scatter. The files are the same
//    bytes as before, in every run.
//  - tried and dropped: LU panels of at most 64 columns (112 at this order):
//    the factorisation alone 0.16 s against 0.18 s (load 52, medians of six),
//    but the deflections of ".PG1" moved by 1.6e-12 of the largest, beyond
//    the bound the results are held to.
//  - left: the disk (above); the soil stiffness's LU, whose panels one after
//    another are its longest path, and its inverse (about three times the work
//    of dgesv), the condensed system's Y'Y and LU, each on every processor;
//    the text of 12.3 million values (shortest digits that read back, and the
//    files' digests: about a tenth of the CPU).
//  - at load 40 to 45 both take 1.3 to 2.1 s (CPU 2.5 to 2.9 s), the wall
//    time set by the other work: no ratio of this round is a quiet machine's.
//
// The soil products of the slab-soil solution by the library's Math_Class
// routines, on this machine loaded by other builds (load 24 to 28 on 15 cores),
// the solver before and after alternating, four runs each, medians: slab floor
// 0.81 s before, 0.77 s after (dpbsv 0.13 s); layered raft 1.46 s and 1.44 s,
// CPU 2.58 s and 2.55 s (dgesv 0.14 s): no cost. Under that load the solver's
// threads get about two cores, so these wall times say little of a quiet
// machine. Where the time goes (perf, samples by 0.1 s of the run):
//  - layered raft: process start; the flexibility's integration (0.1 to 0.3 of
//    the run); ".PD1" written while the flexibility's LU and inverse run (the
//    Eigen GEMM kernels are a quarter of all CPU); the soil-stiffness check;
//    the band solve of the rotations; the condensed system's products and LU;
//    the result text (formatting, digests: about a tenth of the CPU).
//  - slab floor: the renumbering (every start node, 110 ms of CPU), the
//    assembly with the first touches of the band's pages (the kernel zeroing
//    fresh pages), the split band factorisation (about a third of the CPU),
//    the result files and their 401 column files.
//
// The floor's fixed costs, on this machine loaded by other builds (load 35 to
// 75 on 15 cores), Release, each variant alternating with the one before in
// the same minutes:
//  - calculate-all of the floor 0.67 to 0.74 s wall, 0.9 to 1.4 s CPU (dpbsv
//    0.126 to 0.131 s). perf over the run: the band factorisation's kernels a
//    quarter of the CPU and its waits between blocks an eighth; page faults
//    a sixth (the band's 2 MB pages taken and cleared by the kernel during the
//    assembly, then the 4 KB pages of the band file's text held for its
//    background write); the renumbering a tenth; the 430 result files' syncs
//    and renames, and 9,300 stats of files (14 for each column file) between
//    the steps.
//  - the band is mapped fresh and never cleared by the program; without its
//    2 MB pages (madvise refused) the run takes 52,000 page faults instead of
//    15,000 and more CPU (1.37 to 1.54 s against 1.08 to 1.36 s).
//  - the renumbering (BM_Renumbering, second argument the threads): rows 101
//    to 117 ms on one thread (about its CPU), 53 to 63 ms on 4, 51 to 61 ms on
//    8, 65 to 93 ms on the solver's 15 workers; numbered column-wise 120 to
//    146 ms on one thread, 107 to 116 ms on 15. Each trial is given up when
//    its front reaches the band to beat; what is left are the breadth-first
//    steps up to there. Tried and dropped, both slower on one thread:
//    the marks set without branches (147 against 101 to 113 ms), all marks of a
//    row read before any is set (165 to 173 ms); 16-bit marks: no change;
//    the far ends and the nodes of fewest neighbours tried first: 132 to 144
//    ms against 100 to 116 ms on 15 threads (an early start of a large number
//    lets every equal start before it run to its end).
//
// The floor against half of dpbsv, on this machine loaded by the other
// builds (load 33 to 50 on 15 cores), Release, fresh copies of the project,
// the solver before and after alternating: calculate-all 0.65 to 0.93 s,
// dpbsv 0.14 to 0.18 s (4.5 to 6.7). Where the wall time goes (perf, samples
// by 10 ms of one run of 0.36 s): process start 20 ms (15 ms of CPU: the
// loader's 60 libraries), renumbering 35 ms on 15 threads, assembly 35 ms,
// the band file's text 20 ms, the pass over the band 20 ms, the split
// factorisation 75 ms on 8 threads, the result steps 85 ms (one thread at a
// time: back substitution, internal forces, reading the files of the step
// before, the bending design; the punching checks on the workers), the 401
// column files 60 ms and more. Each column file is created (about 180 us),
// renamed (70 us) and stat'ed five times (26 us each: its writer twice, the
// calculation record three times after the step) by the thread of the step;
// creating and renaming in one folder go one at a time in the file system,
// so more threads there would not help. Their syncs ran on four threads and
// left 20 to 150 ms (median 80) of waiting after the last one was renamed;
// on sixteen 20 to 90 ms (median 30), the whole run 0.93 s against 0.99 s
// (medians of six under strace of the renames; without it 0.67 against 0.72
// s in nine runs each, and 0.78 s both in seven more at a higher load). Tried
// and dropped, as the load allowed measuring:
//  - blocks of 64 rows in the band factorisation: one thread 8 % slower (126
//    against 114 ms, dpbsv 116 to 121 ms); split on 8 threads faster at load
//    24 (98 to 137 ms against 182 to 240 ms) and no different at load 35;
//    48, 96 and 128 rows no better;
//  - 11 or 14 workers for the split factorisation instead of 8: no different
//    or slower under this load (the waits between blocks spin and yield);
//  - the same for the whole run (14 workers: median 0.82 s against 0.78 s).
// dpbsv itself (a separate program, same problem): OpenBLAS one thread 0.13
// s; two threads 0.22 s, four 0.47 to 1.06 s, eight 3 to 10 s under this
// load; its SSE kernels (Nehalem, Prescott) 0.24 to 0.26 s, Sandy Bridge's
// 0.17 s; the reference LAPACK with the reference BLAS 1.1 to 1.3 s, with
// OpenBLAS's BLAS 0.13 s. The benchmark pins OpenBLAS to one thread and now
// prints the library, its kernels and its threads.
//
// The layered raft once more, the machine never quiet (load 16 to 28 on 15
// cores: other builds and programs that keep every core busy), Release, the
// solver before and after alternating on fresh copies, each step timed in the
// solver (timers not kept), medians:
//  - load 16 to 19: start to the first step 15 ms (the loader's symbol
//    lookups in 61 libraries), load vector 8 to 12 ms, flexibility 45 to 60,
//    soil stiffness 131 to 158, band 7 to 15, slab-soil solution 107 to 132,
//    result step 8; the steps end at 345 to 390 ms. Then the run waits for
//    the text of ".PE1", still formatted on its three threads (0 to 72 ms,
//    median 19), and for the disk (13 to 84 ms, median 23): 0.40 to 0.55 s
//    in all (medians 0.41 to 0.46 s), against dgesv 0.13 to 0.14 s.
//  - load 22 to 28: flexibility 80 to 145 ms, soil stiffness 300 to 440 (its
//    LU and inverse 290 to 430, against 200 to 240 ms for the same alone in
//    BM_FlexibilityInverse2025 at that load: ".PD1" and ".PD2" are formatted
//    beside it), slab-soil solution 310 to 450 (soil check 24 to 40, rotation
//    factor and copy 15 to 30, Y 40 to 50, Y'Y 73 to 83, LU of the condensed
//    system 143 to 185, solve 26 to 40, balance 26 to 40); the disk 1 to 20
//    ms: 0.83 to 1.16 s in all. Ratios of one run each beside dgesv (0.140 to
//    0.153 s) at load 20: 3.4 to 5.0 (0.49 to 0.71 s) after, 3.7 to 4.5 (0.57
//    to 0.63 s) before.
//  - perf over a run at load 17 (samples by 10 ms): the flexibility on 7 to
//    13 busy threads; the soil stiffness's LU and the condensed system's LU
//    on 6 to 10 of 15 (its panels one after another are the longest path);
//    the inverse and Y'Y on 12 to 15; after the last step 3 threads
//    formatting ".PE1", then the syncs. CPU of the whole run (2.5 to 3.0 s):
//    the dense kernels 35 %, the kernel clearing fresh pages 6 %, the text 8
//    % and the files' digests 5 %, the flexibility's integration 7 %, the
//    rotations' band solve 2.5 %, the soil check 1.4 %.
//  - the flexibility of this raft is not symmetric (largest |D(i, j) - D(j,
//    i)| 3.4e-7 against the largest term 1.1e-4, the nodal areas weighing the
//    influence), so neither its inverse nor the condensed system K + S - Y'Y
//    is: a Cholesky factorisation does not apply to either; both stay LU.
//  - kept: the products of the soil stiffness check run on a thread of their
//    own beside the factorisation of the system (the same bytes; an unsound
//    stiffness is still the error shown): the slab-soil solution 380 to 368 ms
//    (load 22 to 26, twelve runs each) and 132 to 126 ms (load 16, eight);
//    the whole run 0.620 against 0.615 s (twelve each at load 21), within the
//    scatter.
//  - tried and dropped (the same bytes in each): the background text's
//    threads at nice 10, so that the LU's panels go first: at load 27 the
//    others' programs starve them and the run takes 1.68 s against 1.10 s;
//    the text paused during each dense LU: the soil stiffness step 134 to 118
//    ms, but the files are later on the disk (waits for the text 6 to 32 ms,
//    for the syncs 17 to 48): 442 against 409 ms; the text's thread limit
//    lifted while the run waits for its files: the wait for the text 19 to
//    0 ms, for the syncs 23 to 34 ms, 459 against 454 ms (ten each, load 17
//    to 19): the disk takes what is given back; 5 or 8 text threads instead
//    of 3: 412 and 418 against 436 ms (eight each), within the scatter. The
//    syncs left out (a test library in place of fsync): 0.85 to 0.92 s
//    against 0.86 to 1.02 s at load 15.
//  - left: two dense LUs of order 2,025 whose panels run one after another
//    (a narrower panel moves the deflections beyond the bound, above), the
//    inverse (twice the LU's work) and Y'Y, which run on every processor;
//    the flexibility's integration; 275 MB of 17-digit text (the file
//    format), its digests (one chained hash a file, on its writer thread) and
//    the disk, which here takes every millisecond the text is given back;
//    and the process start. Under the loads of this round none of it reaches
//    2 x dgesv; the quiet machine's 2.3 to 2.7 (above) is the nearest.
//
// The slab floor at load 21, each step timed the same way (medians of four):
// start and the run's checks about 35 ms, load vector with the renumbering
// 42 to 50 ms, band assembly 20 to 32, band solution 79 to 83, internal forces
// 24 to 25, design with its 401 column files 68 to 81, syncs 7 to 9: 0.29 to
// 0.30 s against dpbsv 0.13 s; in the benchmark beside dpbsv (0.128 to 0.137
// s) 0.40 to 0.54 s (2.9 to 4.1). Half of dpbsv (65 ms) is less than the band
// solution alone; nothing of the floor was changed this round.
//
// The flexibility step now checks that the soil's flexibility is positive
// definite (a blocked Cholesky factorisation of its symmetric part, 27 ms at
// order 2,025 in dense_lu_bench, against the LU's 25 ms) before it writes
// ".PD1". The layered raft with it, at load 5: 0.45 to 0.48 s against dgesv
// 0.131 to 0.132 s (3.4 to 3.6), within the 3.4 to 3.8 measured before.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "bench/lapack_reference.h"
#include "examples/generator/example_projects.h"
#include "platform/core/text_file.h"
#include "solver/core/file_helpers.h"
#include "solver/core/matrix_handover.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_state.h"
#include "solver/matrices/matrix_io.h"
#include "solver/matrices/system_core.h"

extern "C" void dpbsv_(const char* uplo, const int* n, const int* kd, const int* nrhs, double* ab, const int* ldab,
                       double* b, const int* ldb, int* info, size_t uploLen);
extern "C" void dgesv_(const int* n, const int* nrhs, double* a, const int* lda, int* ipiv, double* b, const int* ldb,
                       int* info);

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// VORNA_BENCH_KEEP=folder keeps the projects there (to profile the solver on them).
const char* keptRoot() { return std::getenv("VORNA_BENCH_KEEP"); }

fs::path scratchRoot() {
    if (keptRoot() && *keptRoot()) return fs::path(keptRoot());
    return fs::temp_directory_path() / ("vorna_bench_" + std::to_string(::getpid()));
}

fs::path scratch(const std::string& name) {
    static const bool cleanUp = [] {
        if (!keptRoot() || !*keptRoot()) std::atexit([] {
            std::error_code ec;
            fs::remove_all(scratchRoot(), ec);
        });
        return true;
    }();
    (void)cleanUp;
    const fs::path p = scratchRoot() / name;
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

struct Run {
    int exitCode = -1;
    double seconds = 0;
    double cpuSeconds = 0;  // user and system time of all its threads
    double peakMB = 0;
};

// vornasolverqe9 --calculate-all project, its wall time and peak resident memory.
// The files written before (the generator's, the last run's) are flushed to the
// disk first: the solver's own syncs then wait for its own files only.
Run calculateAll(const fs::path& project) {
    ::sync();
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stderr);
        ::execl(VORNA_RUN_VORNASOLVERQE9, VORNA_RUN_VORNASOLVERQE9, "--calculate-all", project.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    Run r;
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    r.seconds = seconds(start);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    r.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return r;
}

// dpbsv of a symmetric positive definite band system of order n and band width nw (diagonal included).
double dpbsvSeconds(int n, int nw) {
    const int threads = openblas_get_num_threads ? openblas_get_num_threads() : 1;
    if (openblas_set_num_threads) openblas_set_num_threads(1);
    const int kd = nw - 1, ldab = nw, nrhs = 1;
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<double> ab(static_cast<size_t>(n) * ldab), b(static_cast<size_t>(n), 1.0);
    for (int c = 0; c < n; ++c)
        for (int k = 0; k < ldab; ++k) ab[static_cast<size_t>(c) * ldab + k] = k == kd ? 4.0 * nw : u(rng);
    int info = 0;
    const auto start = Clock::now();
    dpbsv_("U", &n, &kd, &nrhs, ab.data(), &ldab, b.data(), &n, &info, 1);
    const double s = seconds(start);
    if (openblas_set_num_threads) openblas_set_num_threads(threads);
    return info == 0 ? s : -1;
}

// dgesv of a dense system of order n with one right-hand side. Single-threaded,
// as dpbsv: a shared machine gives no steady multi-threaded figure.
double dgesvSeconds(int n) {
    const int threads = openblas_get_num_threads ? openblas_get_num_threads() : 1;
    if (openblas_set_num_threads) openblas_set_num_threads(1);
    Eigen::MatrixXd a = Eigen::MatrixXd::Random(n, n) + n * Eigen::MatrixXd::Identity(n, n);
    Eigen::VectorXd b = Eigen::VectorXd::Ones(n);
    std::vector<int> ipiv(static_cast<size_t>(n));
    const int nrhs = 1;
    int info = 0;
    const auto start = Clock::now();
    dgesv_(&n, &nrhs, a.data(), &n, ipiv.data(), b.data(), &n, &info);
    const double s = seconds(start);
    if (openblas_set_num_threads) openblas_set_num_threads(threads);
    return info == 0 ? s : -1;
}

// The median of three timings of a LAPACK reference: a single one scatters by
// a third on a shared machine.
template <typename Timing>
double medianOfThree(const Timing& time) {
    double t[3] = {time(), time(), time()};
    std::sort(t, t + 3);
    return t[1];
}

const fs::path& slabFloor() {
    static const fs::path folder = [] {
        const fs::path f = scratch("floor");
        examples::writeSlabFloor(f, "FLOOR", 100, 100, 0.2);
        return f;
    }();
    return folder;
}

void BM_CalculateAll_SlabFloor100x100(benchmark::State& state) {
    Run r;
    for (auto _ : state) {
        r = calculateAll(slabFloor() / "FLOOR.PO1");
        state.SetIterationTime(r.seconds);
    }
    if (r.exitCode != 0) state.SkipWithError("calculate-all failed");
    plat::TextFileReader header((slabFloor() / "FLOOR.PF1").string());
    const int nw = header.inputLong(), n3 = header.inputLong();
    const double lapack = medianOfThree([&] { return dpbsvSeconds(n3, nw); });
    state.counters["equations"] = n3;
    state.counters["band"] = nw;
    state.counters["dpbsv_s"] = lapack;
    state.counters["calc_s"] = r.seconds;
    state.counters["calc_cpu_s"] = r.cpuSeconds;
    state.counters["ratio_calc_dpbsv"] = r.seconds / lapack;
    state.counters["peak_MB"] = r.peakMB;
    benchlapack::printReference();
    double load[1] = {0};
    if (::getloadavg(load, 1) == 1) std::printf("machine load %.1f\n", load[0]);
    std::printf("slab floor 100 x 100: %d equations, band %d: calculate-all %.3f s (CPU %.3f s), dpbsv %.3f s, "
                "ratio calculate-all / dpbsv %.2f\n",
                n3, nw, r.seconds, r.cpuSeconds, lapack, r.seconds / lapack);
}

// Writing and reading the floor's band matrix file through the solver's readers and writers.
void BM_BandFile_WriteRead(benchmark::State& state) {
    const fs::path folder = slabFloor();
    if (!fs::exists(folder / "FLOOR.PF1") && calculateAll(folder / "FLOOR.PO1").exitCode != 0)
        return state.SkipWithError("calculate-all failed");
    solverProject().DataDir = folder.string() + "/";
    matrices::BandSystem band;
    if (!matrices::readBandFile("FLOOR.PF1", band, kNoWindow, nullptr, false))
        return state.SkipWithError("no band file");
    double write = 0, read = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        matrices::writeBandFile("COPY.PF1", band);
        write = seconds(start);
        start = Clock::now();
        matrices::BandSystem again;
        matrices::readBandFile("COPY.PF1", again, kNoWindow, nullptr, false);
        read = seconds(start);
        state.SetIterationTime(write + read);
    }
    state.counters["MB"] = static_cast<double>(fs::file_size(folder / "COPY.PF1")) / 1e6;
    state.counters["write_s"] = write;
    state.counters["read_s"] = read;
    std::printf("band file .PF1 of the floor: %.1f MB, write %.3f s, read %.3f s\n",
                static_cast<double>(fs::file_size(folder / "COPY.PF1")) / 1e6, write, read);
}

// The renumbering of the floor's 100 x 100 net (nodes row by row: no start beats it,
// every start is tried) and of the same net numbered column by column from a corner
// node in the middle of the numbering; on the solver's workers (second argument 0)
// or on that many threads (1: the whole search's CPU time).
void BM_Renumbering_SlabFloor100x100(benchmark::State& state) {
    const int nx = 100, ny = 100, Nk = (nx + 1) * (ny + 1), NE = nx * ny;
    std::vector<int32_t> number(static_cast<size_t>(Nk) + 1);
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const int rowWise = j * (nx + 1) + i + 1, columnWise = i * (ny + 1) + j + 1;
            number[static_cast<size_t>(rowWise)] = state.range(0) == 0 ? rowWise : (columnWise * 7919) % Nk + 1;
        }
    std::vector<std::vector<int32_t>> corners(static_cast<size_t>(NE) + 1, std::vector<int32_t>(5, 0));
    std::vector<int32_t> type(static_cast<size_t>(NE) + 1, 4);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int a = j * (nx + 1) + i + 1;
            auto& c = corners[static_cast<size_t>(j * nx + i + 1)];
            c = {0, number[a], number[a + 1], number[a + nx + 2], number[a + nx + 1]};
        }
    std::vector<int32_t> order;
    bool changed = false;
    for (auto _ : state) {
        auto c = corners;
        changed = BasBW_Optimization::OptimizeBandWidth(Nk, NE, c, type, order, static_cast<int>(state.range(1)));
        benchmark::DoNotOptimize(order.data());
    }
    state.counters["renumbered"] = changed;
}

// Writing and reading a square matrix file (".PD1", ".PE1") of order 2,025 of
// full-precision values, as the layered raft's soil steps do.
void BM_SquareFile_WriteRead(benchmark::State& state) {
    const fs::path folder = scratch("square");
    solverProject().DataDir = folder.string() + "/";
    const int n = 2025;
    Eigen::MatrixXd m(n, n);
    std::mt19937 rng(4);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) m(i, j) = u(rng) * std::pow(10.0, static_cast<int>(rng() % 9) - 6);
    double write = 0, read = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        matrices::writeSquare("SOIL.PD1", m);
        write = seconds(start);
        matrixhandover::reset();  // read the file, not the matrix handed over
        start = Clock::now();
        Eigen::MatrixXd again;
        matrices::readSquare("SOIL.PD1", again, kNoWindow, nullptr);
        read = seconds(start);
        if (again != m) state.SkipWithError("read back differs");
        state.SetIterationTime(write + read);
    }
    const double mb = static_cast<double>(fs::file_size(folder / "SOIL.PD1")) / 1e6;
    state.counters["MB"] = mb;
    state.counters["write_s"] = write;
    state.counters["read_s"] = read;
    std::printf("square file .PD1 of order %d: %.1f MB, write %.3f s, read %.3f s\n", n, mb, write, read);
}

void BM_CalculateAll_LayeredRaft2025(benchmark::State& state) {
    const fs::path folder = scratch("layered");
    examples::writeLayeredRaft(folder, "LAYERED", 44, 44, 0.5);
    Run r;
    for (auto _ : state) {
        r = calculateAll(folder / "LAYERED.PO1");
        state.SetIterationTime(r.seconds);
    }
    if (r.exitCode != 0) state.SkipWithError("calculate-all failed");
    const double lapack = medianOfThree([] { return dgesvSeconds(2025); });
    state.counters["calc_s"] = r.seconds;
    state.counters["calc_cpu_s"] = r.cpuSeconds;
    state.counters["dgesv_s"] = lapack;
    state.counters["ratio_calc_dgesv"] = r.seconds / lapack;
    state.counters["peak_MB"] = r.peakMB;
    std::printf("layered raft 2,025 nodes: calculate-all %.3f s (CPU %.3f s), peak %.0f MB, dgesv(2025) %.3f s, "
                "ratio calculate-all / dgesv %.2f\n",
                r.seconds, r.cpuSeconds, r.peakMB, lapack, r.seconds / lapack);
}

// The soil stiffness of the layered raft's order alone: the inverse of an
// unsymmetric flexibility-like matrix (decaying off the diagonal), as the
// soil stiffness step makes it, against dgesv of the same order.
void BM_FlexibilityInverse2025(benchmark::State& state) {
    const int n = 2025;
    Eigen::MatrixXd D(n, n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) D(i, j) = 1.0 / (1.0 + std::abs(i - j) + 0.01 * (i % 7)) * (i == j ? 4.0 : 1.0);
    double s = 0, factor = 0;
    for (auto _ : state) {
        Eigen::MatrixXd K = D;
        auto start = Clock::now();
        matrices::invertFlexibility(K, false);
        s = seconds(start);
        state.SetIterationTime(s);
        benchmark::DoNotOptimize(K.data());
        matrices::DenseLu lu;  // the factorisation alone
        start = Clock::now();
        lu.factorize(D, "bench");
        factor = seconds(start);
    }
    const double lapack = medianOfThree([&] { return dgesvSeconds(n); });
    state.counters["factorize_s"] = factor;
    state.counters["inverse_s"] = s;
    state.counters["dgesv_s"] = lapack;
    state.counters["ratio_inverse_dgesv"] = s / lapack;
}

}  // namespace

BENCHMARK(BM_FlexibilityInverse2025)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);
BENCHMARK(BM_CalculateAll_SlabFloor100x100)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_BandFile_WriteRead)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);
BENCHMARK(BM_SquareFile_WriteRead)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);
BENCHMARK(BM_Renumbering_SlabFloor100x100)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({0, 4})
    ->Args({0, 8})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculateAll_LayeredRaft2025)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
