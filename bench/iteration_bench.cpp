// One cycle of the nonlinear soil analysis against one band solution of the
// same net: a raft of 45 x 45 = 2,025 nodes (0.5 m elements) on springs of
// 20 MN/m3 under 60 kN/m2, ultimate bearing capacity 150 kN/m2, 10 cycles.
// A cycle reads the settlements, writes the secant moduli and solves the plate
// again (assembly from the files, band solution, result files); the band
// solution is the solver's band-solution step on the assembled slab matrix.
// Prints the cost of a cycle in band solutions, in processor time of the
// process (a shared machine's load stretches the wall times). Run single-threaded.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "analysis/services/vorna_class.h"
#include "examples/generator/grid_net.h"
#include "files/boring/boring_file.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/loads/slab_loads.h"
#include "platform/core/interaction.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_dispatcher.h"
#include "solver/core/step_registry.h"
#include "solver/iteration/register_steps.h"
#include "solver/loadvector/register_steps.h"
#include "solver/matrices/register_steps.h"
#include "solver/results/plate_solutions.h"
#include "solver/results/register_steps.h"
#include "solver/soilanalysis/register_steps.h"
#include "solver/soilkernel/register_steps.h"
#include "solver/soilsteps/register_steps.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSide = 44;  // elements per edge: 45 x 45 nodes
constexpr int kCycles = 10;

struct Project {
    fs::path dir;
    StepRegistry registry;
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Batch};
    plat::ScopedInteraction scope{ui};

    Project() {
        dir = fs::temp_directory_path() / ("iteration_bench_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const double h = 0.5;
        const kalfiles::FeNetData net = grid_net::GridNet(kSide, kSide, h).net();
        const std::string base = (dir / "RAFT").string();
        kalfiles::writeFeNet(base + ".PL6", net);
        kalfiles::MethodHeaderData header;
        header.ISymtery = 1;
        header.MethodNo = 3;
        header.flags[kalfiles::FlagNonlinearSoil] = 1;
        kalfiles::writeMethodHeader(base + ".PO1", header);
        kalfiles::SlabPropertiesData props;
        props.SlabUnitWeight = 0;
        props.StrTypeOfFoundationDepth = "N";
        props.depth = 0;
        props.groups = {{0.6f, 3.3e7f, 0.2f}};
        props.elementGroup.assign(net.elements.size(), 1);
        kalfiles::writeSlabProperties(base + ".P21", props);
        kalfiles::BoringData soil;
        soil.GroundwaterDepth = 10;
        kalfiles::Boring b;
        b.BoringX = 11;
        b.BoringY = 11;
        soil.Borings = {b};
        soil.BoringKs = {20000};
        soil.BoringQult = {150};
        kalfiles::writeBoringFile(base + ".BAU", soil);
        kalfiles::SlabLoads loads;
        loads.DistLoads = {{60, 0, 0, float(kSide * h), float(kSide * h)}};
        loads.PointLoads = {{1, 800, 5.5f, 5.5f}, {1, 800, 16.5f, 16.5f}};
        loads.ColumnTypes = {{0.4f, 0.4f}};
        kalfiles::writeSlabLoads(base + ".PC1", loads);

        registerLoadvectorSteps(registry);
        registerSoilkernelSteps(registry);
        registerSoilstepsSteps(registry);
        registerSoilanalysisSteps(registry);
        registerMatricesSteps(registry);
        registerResultsSteps(registry);
        registerIterationSteps(registry);
        SolverProjectState& p = solverProject();
        p.DataDir = dir.string() + "/";
        p.Proda = "RAFT";
        p.IsolatedSlab = true;
        p.NSlab = 1;
        p.SlabNames = {"", "RAFT"};
        SlabOptions& o = slabOptions();
        o.MethodNo = 3;
        o.FlagNonlinearSoil = 1;
        o.setBlnFromFlags();
        o.setMethodKinds(true);
        for (int item : {0, 2, 4, 13}) run(item);
    }
    ~Project() { fs::remove_all(dir); }

    int run(int item) {
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        StepContext ctx(item, solver::menuStepCaption(item));
        solver::StepDispatcher::runExecutor(registry, item, ctx);
        const int state = VORNAClass::Exitcontrol.value();
        if (state == 3) std::fprintf(stderr, "item %d failed\n", item);
        return state;
    }
};

Project& project() {
    static Project p;
    return p;
}

double bandSeconds = 0, cycleSeconds = 0, resolveSeconds = 0;

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

void report() {
    if (bandSeconds > 0 && cycleSeconds > 0)
        std::printf("one cycle = %.2f band solutions (plate re-solution alone %.2f)\n", cycleSeconds / bandSeconds,
                    resolveSeconds / bandSeconds);
}

// The band-solution step (item 15) on the assembled slab matrix of the net.
void BM_BandSolution(benchmark::State& state) {
    Project& p = project();
    for (auto _ : state) benchmark::DoNotOptimize(p.run(15));
    const double t0 = cpuSeconds();
    for (int k = 0; k < 3; ++k) p.run(15);
    bandSeconds = (cpuSeconds() - t0) / 3;
    report();
}
BENCHMARK(BM_BandSolution)->Unit(benchmark::kMillisecond)->Iterations(3);

// The plate solution again from the files, as each cycle does it.
void BM_PlateResolution(benchmark::State& state) {
    Project& p = project();
    p.run(15);
    for (auto _ : state) benchmark::DoNotOptimize(BasPlateBending::SolvePlateBending());
    const double t0 = cpuSeconds();
    for (int k = 0; k < 3; ++k) BasPlateBending::SolvePlateBending();
    resolveSeconds = (cpuSeconds() - t0) / 3;
    report();
}
BENCHMARK(BM_PlateResolution)->Unit(benchmark::kMillisecond)->Iterations(3);

// Ten cycles of the nonlinear soil analysis from the linear solution; the
// time per cycle.
void BM_NonlinearSoilTenCycles(benchmark::State& state) {
    Project& p = project();
    IterationSettings& it = iterationSettings();
    it.OptStart = 6;
    it.INr = kCycles;
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.run(15);  // back to the linear solution
        for (const char* ext : {".PK0", ".PK1"}) fs::remove(p.dir / (std::string("RAFT") + ext));
        state.ResumeTiming();
        const double t0 = cpuSeconds();
        p.run(19);
        total += cpuSeconds() - t0;
        ++runs;
    }
    // INr cycles make INr - 1 plate solutions: the last one only tests the end.
    cycleSeconds = total / runs / (kCycles - 1);
    state.counters["cycle_ms"] = cycleSeconds * 1e3;
    report();
}
BENCHMARK(BM_NonlinearSoilTenCycles)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
