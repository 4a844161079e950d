// The graphics program as its main starts it, on a 10,201-node slab with its
// result files: opening the project in the shown window and drawing the first
// contour picture (goal under 0.5 s after the window is shown).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

#include "examples/generator/example_projects.h"
#include "graphics/app/graphic_start.h"
#include "graphics/gui/mdi_graphic.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"

namespace fs = std::filesystem;

namespace {

// A 100 x 100-element slab floor (101 x 101 nodes) and one value per node in
// each of the files the first graphics read.
const fs::path& project() {
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / ("graphics_window_bench_" + std::to_string(getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        examples::writeSlabFloor(d, "BIG", 100, 100, 0.25);
        for (const char* ext : {".PH1", ".PH2", ".PH3", ".PH4", ".PH5", ".PH6", ".PH7"}) {
            std::ofstream f(d / (std::string("BIG") + ext), std::ios::binary);
            for (int i = 1; i <= 101 * 101; ++i) f << 0.001 * ((i * 37) % 997) << "\r\n";
        }
        return d;
    }();
    return dir;
}

// User and system CPU time of this thread in ms: on a shared machine the
// user time shows the work apart from waiting for the processor.
struct CpuTimes {
    double user = 0, sys = 0;
    static CpuTimes now() {
        rusage u{};
        getrusage(RUSAGE_THREAD, &u);
        auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
        return {ms(u.ru_utime), ms(u.ru_stime)};
    }
};

// Per-iteration user and system time as counters.
void countCpu(benchmark::State& st, const CpuTimes& start) {
    const CpuTimes end = CpuTimes::now();
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, st.iterations()));
    st.counters["user_ms"] = (end.user - start.user) / n;
    st.counters["sys_ms"] = (end.sys - start.sys) / n;
}

// The main window as main makes it, shown.
struct ShownWindow {
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    graphics::MDIGraphic w;
    const std::string path = (project() / "BIG.PO1").string();
    ShownWindow() {
        graphics::installGraphicWindow(w);
        w.resize(1400, 900);
        w.show();
        QApplication::processEvents();
    }
    void contour() {
        w.state.GraphicType = 2;
        w.state.ResultTitle = "عزوم mx";
        w.ControlInitGraphic = 3;
        w.DrawCurrentGraphic();
    }
};

void BM_WindowOpenAndFirstContour(benchmark::State& st) {
    ShownWindow s;
    graphics::MDIGraphic& w = s.w;
    const CpuTimes start = CpuTimes::now();
    for (auto _ : st) {
        w.openProject(s.path);
        s.contour();
        QApplication::processEvents();
        benchmark::DoNotOptimize(w.view.MetafileHandle);
    }
    countCpu(st, start);
    st.counters["nodes"] = 101 * 101;
    st.counters["records"] = gdi::MetaFileRecordCount(w.view.MetafileHandle);
}
BENCHMARK(BM_WindowOpenAndFirstContour)->Unit(benchmark::kMillisecond);

// The two steps apart: the opening with its first graphic, the contour picture.
void BM_WindowStep(benchmark::State& st) {
    ShownWindow s;
    graphics::MDIGraphic& w = s.w;
    w.openProject(s.path);
    const CpuTimes start = CpuTimes::now();
    for (auto _ : st) {
        if (st.range(0) == 0) w.openProject(s.path);
        else s.contour();
        QApplication::processEvents();
    }
    countCpu(st, start);
    st.counters["records"] = gdi::MetaFileRecordCount(w.view.MetafileHandle);
}
BENCHMARK(BM_WindowStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    graphics::startGraphicProgram(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(project());
    return 0;
}
