// The 101 x 101-node slab floor (100 x 100 elements of 0.1 m, simply supported
// edges, uniform load; 30,603 equations) through calculate-all, against
// LAPACK's banded Cholesky dpbsv of the band system that the run assembled
// (same order, same band width). Prints the time ratio. Run single-threaded.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "examples/generator/grid_net.h"
#include "files/boring/boring_file.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/support_files.h"
#include "files/loads/slab_loads.h"
#include "platform/core/interaction.h"
#include "platform/core/text_file.h"
#include "solver/core/batch_run.h"
#include "files/matrix/matrix_files.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/loadvector/register_steps.h"
#include "solver/matrices/register_steps.h"
#include "solver/results/control_step.h"
#include "solver/results/register_steps.h"

// Fortran calling convention: arguments go by address, and the length of the uplo string follows
// as a hidden last argument, passed by value.
extern "C" void dpbsv_(const char* uplo, const int* n, const int* kd, const int* nrhs, double* ab, const int* ldab,
                       double* b, const int* ldb, int* info, size_t uploLen);
// Weak, so the program also links with a BLAS that lacks this function. Its address is then null,
// which main tests before the call.
extern "C" void openblas_set_num_threads(int) __attribute__((weak));

namespace {

namespace fs = std::filesystem;

constexpr int kElements = 100;  // per side
constexpr double kSize = 10.0;  // m

// The folder is made on the first call and its path kept for the process. The process id keeps
// runs at the same time apart, and a leftover folder of the same name is emptied first.
const fs::path& folder() {
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / ("slab_floor_bench_" + std::to_string(::getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// Writes the input files of the floor under one base name, which differ only in their extension,
// and returns the path of the ".PO1" file that starts the calculation. BM_dpbsv relies on the same
// base name "FLOOR" to find the files of the run.
std::string writeFloor() {
    const int n = kElements;
    const double h = kSize / n;
    const grid_net::GridNet grid(n, n, h);
    const kalfiles::FeNetData net = grid.net();
    const fs::path base = folder() / "FLOOR";
    kalfiles::writeFeNet(base.string() + ".PL6", net);
    kalfiles::MethodHeaderData header;
    header.ISymtery = 1;
    header.MethodNo = 15;
    header.flags[kalfiles::FlagSupportsBoundaryConditions] = 1;
    kalfiles::writeMethodHeader(base.string() + ".PO1", header);
    kalfiles::SlabPropertiesData props;
    props.SlabUnitWeight = 0;
    props.StrTypeOfFoundationDepth = "N";
    props.depth = 0;
    props.groups = {{0.2f, 3e7f, 0.2f}};
    // All elements refer to group 1, the single entry of props.groups.
    props.elementGroup.assign(net.elements.size(), 1);
    kalfiles::writeSlabProperties(base.string() + ".P21", props);
    kalfiles::BoringData boring;
    boring.GroundwaterDepth = 50;
    kalfiles::writeBoringFile(base.string() + ".BAU", boring);
    kalfiles::SlabLoads loads;
    loads.DistLoads = {{40, 0, 0, float(kSize), float(kSize)}};
    kalfiles::writeSlabLoads(base.string() + ".PC1", loads);
    kalfiles::SupportFileData supports;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const bool alongX = j == 0 || j == n, alongY = i == 0 || i == n;
            // Inner nodes get no record, which leaves the 400 edge nodes of 10,201.
            if (!alongX && !alongY) continue;
            kalfiles::SupportRecord r;
            r.node = grid.node(i, j);
            r.columnType = 1;
            r.w = "0";
            // An edge along x gets "0" for thetaY and "F" for thetaX, an edge along y the reverse.
            // A corner node lies on both and gets "0" twice.
            r.thetaY = alongX ? "0" : "F";
            r.thetaX = alongY ? "0" : "F";
            supports.supports.push_back(r);
        }
    supports.columnTypes = {{0.3f, 0.3f}};
    kalfiles::writeSupports(base.string() + ".P31", kalfiles::SupportVariant::Slab, supports);
    return base.string() + ".PO1";
}

// Shortest time per benchmark name, shared by the two reporter methods. Both benchmarks report in
// milliseconds, so the times can be divided directly.
std::map<std::string, double>& fastest() {
    static std::map<std::string, double> t;
    return t;
}

// Writing the input and registering the steps stay outside the timed loop. The loop times the
// whole calculation with its file work, and the run leaves the ".PF1" and ".P33" files that
// BM_dpbsv reads.
void BM_CalculateAll(benchmark::State& state) {
    const std::string po1 = writeFloor();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Batch};
    plat::ScopedInteraction scope{ui};
    StepRegistry registry;
    registerLoadvectorSteps(registry);
    registerMatricesSteps(registry);
    registerResultsSteps(registry);
    for (auto _ : state) {
        std::ostringstream err;
        const int rc = solver::runCalculateAll(po1, registry, err);
        if (rc != 0) state.SkipWithError(("calculate-all failed: " + err.str()).c_str());
        ui.clear();
    }
    // The relative difference between contact force and load shows whether the timed run gave a
    // balanced result. Without control sums the counter is left out.
    const BasControl::ControlSums& s = BasControl::lastControlSums();
    if (s.count() >= 1)
        state.counters["imbalance"] = std::fabs(s.TotalContactForce[1] - s.TotalLoad[1]) / s.TotalLoad[1];
}

// Reading the band and applying the supports happen before the loop, so only the LAPACK call is
// timed.
void BM_dpbsv(benchmark::State& state) {
    // The band system of the run (".PF1"): upper band A(i, j) = K(i, i + j - 1).
    const std::string pf1 = (folder() / "FLOOR.PF1").string();
    if (!fs::exists(pf1)) {
        state.SkipWithError("no .PF1: run BM_CalculateAll first");
        return;
    }
    plat::TextFileReader in(pf1);
    matrixfiles::Reader r(in);
    const matrixfiles::BandHeader h = matrixfiles::readBandHeader(r);
    // Nw counts the diagonal, LAPACK's kd only the diagonals beside it: a band of 5 gives kd = 4
    // and ldab = 5.
    const int n = h.rows, kd = h.Nw - 1, ldab = h.Nw, nrhs = 1;
    std::vector<double> ab0(static_cast<size_t>(n) * ldab, 0.0), b0(static_cast<size_t>(n), 0.0);
    for (int i = 0; i < n; ++i) {
        // By symmetry K(i, i + j) = K(i + j, i), so a row of the upper band can be copied
        // unchanged as a column of LAPACK's lower storage. The file gives the right-hand side of
        // an equation directly after its band values, so the reading order matters.
        for (int j = 0; j < h.Nw; ++j) ab0[static_cast<size_t>(i) * ldab + j] = r.value();  // lower storage: (i + j, i)
        b0[static_cast<size_t>(i)] = r.value();
    }
    // The supports (".P33") applied as the solver's boundary routine does: the
    // equation's row and column cleared, 1 on the diagonal.
    {
        plat::TextFileReader p33((folder() / "FLOOR.P33").string());
        int32_t NF = 0;
        std::vector<int32_t> NS;
        std::vector<double> values;
        matrixfiles::readRestraints(p33, NF, NS, values);
        for (int32_t k = 1; k <= NF; ++k) {
            // The restraint list is used from index 1 and holds equation numbers from 1; c counts
            // from 0.
            const int c = NS[static_cast<size_t>(k)] - 1;
            if (c < 0 || c >= n) continue;
            for (int j = 1; j < ldab; ++j) {
                // Only the lower triangle is stored. The part of the column below the diagonal
                // lies in column c itself, while the part of the row left of it is spread over the
                // columns c - j, at offset j. For c = 7, j = 2 these are K(9, 7) and K(7, 5).
                if (c + j < n) ab0[static_cast<size_t>(c) * ldab + j] = 0;
                if (c - j >= 0) ab0[static_cast<size_t>(c - j) * ldab + j] = 0;
            }
            ab0[static_cast<size_t>(c) * ldab] = 1;
            b0[static_cast<size_t>(c)] = values[static_cast<size_t>(k)];
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        // dpbsv overwrites the matrix with its factor and the right-hand side with the solution,
        // so a solve needs fresh copies, made with the clock stopped.
        std::vector<double> ab = ab0, b = b0;
        state.ResumeTiming();
        int info = 0;
        dpbsv_("L", &n, &kd, &nrhs, ab.data(), &ldab, b.data(), &n, &info, 1);
        if (info != 0) state.SkipWithError("dpbsv failed");
        benchmark::DoNotOptimize(b.data());
    }
    state.counters["equations"] = n;
    state.counters["band"] = h.Nw;
}

// The order of registration matters: BM_CalculateAll has to run first, because it produces the
// files that BM_dpbsv opens.
BENCHMARK(BM_CalculateAll)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_dpbsv)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Failed runs and the mean, median and deviation rows of the repetitions are passed over, so
    // that only measured runs compete for the shortest time.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations == 0 || r.run_type != Run::RT_Iteration) continue;
            const std::string name = r.run_name.function_name;
            const double t = r.GetAdjustedRealTime();
            if (!fastest().count(name) || t < fastest()[name]) fastest()[name] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // A name filter or a failed run can leave one side without a time; the ratio is then not
        // printed.
        if (fastest().count("BM_CalculateAll") && fastest().count("BM_dpbsv"))
            std::printf("ratio calculate-all / dpbsv (101 x 101 nodes): %.2f\n",
                        fastest()["BM_CalculateAll"] / fastest()["BM_dpbsv"]);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (openblas_set_num_threads) openblas_set_num_threads(1);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Only after the benchmarks have run, since BM_dpbsv still reads from this folder.
    fs::remove_all(folder());
    return 0;
}
