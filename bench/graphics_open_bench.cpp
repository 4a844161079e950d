// The graphics program on a 10,100-node slab with its result files: opening
// the project and recording the first graphic (goal under 1 s), and the zoom
// and scroll steps that replay the recorded picture (goal under 50 ms each).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "examples/generator/example_projects.h"
#include "graphics/core/draw_dispatcher.h"
#include "graphics/core/graphic_project.h"
#include "graphics/core/view_state.h"
#include "platform/gdi/gdi.h"

namespace fs = std::filesystem;

namespace {

// A 100 x 100-element slab floor (101 x 101 nodes) and one value per node in
// each of the files the first graphics read.
const fs::path& project() {
    // Built on the first call and cached, so every later call just returns the path. The process
    // id in the name keeps two simultaneous runs apart.
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / ("graphics_open_bench_" + std::to_string(getpid()));
        // A directory left by an earlier process with the same id would otherwise mix its files
        // with the new ones.
        fs::remove_all(d);
        fs::create_directories(d);
        examples::writeSlabFloor(d, "BIG", 100, 100, 0.25);
        for (const char* ext : {".PH1", ".PH2", ".PH3", ".PH4", ".PH5", ".PH6", ".PH7"}) {
            std::ofstream f(d / (std::string("BIG") + ext), std::ios::binary);
            // A sawtooth that repeats every 97 nodes between 0 and 0.096: node 96 gets 0.096, node
            // 97 gets 0 and node 98 gets 0.001. Binary mode keeps the line ends exactly as
            // written.
            for (int i = 1; i <= 101 * 101; ++i) f << 0.001 * (i % 97) << "\r\n";
        }
        return d;
    }();
    return dir;
}

// Has no destructor that frees the recorded picture, so each benchmark deletes the metafile itself
// when it is done.
struct Drawn {
    graphics::GraphicProject p;
    graphics::GraphicState s;
    graphics::ViewState v;
    int16_t ci = 3;
};

// The order matters: the net extents come from the opened project, the scaling works on the
// extents stored in the view, and the drawing comes last. Callers then find the recorded picture
// in the view's MetafileHandle.
void openAndDraw(Drawn& d) {
    d.p = graphics::openGraphicProject((project() / "BIG.PO1").string());
    float x0, x1, y0, y1;
    graphics::netExtents(d.p, x0, x1, y0, y1);
    d.v.Xmin = x0, d.v.Xmax = x1, d.v.Ymin = y0, d.v.Ymax = y1;
    graphics::AxisScaling ax;
    graphics::scaleDetermine(d.v, ax, graphics::PageSettings{});
    d.s.GraphicType = 3;
    d.s.ResultTitle = "ازاحات w";
    d.ci = 3;
    // Holds plain pointers into the caller's object, which must therefore stay alive until the
    // drawing returns.
    graphics::DrawRequest r;
    r.project = &d.p;
    r.state = &d.s;
    r.view = &d.v;
    r.controlInitGraphic = &d.ci;
    graphics::drawCurrentGraphic(r);
}

// Paints the recorded picture without opening or computing anything again. The white fill removes
// the previous step, which would otherwise show through.
void replay(const graphics::ViewState& v, QImage& img) {
    img.fill(Qt::white);
    const gdi::HDC dc = gdi::CreateImageDC(&img);
    graphics::setReplayMapping(dc, v, img.width(), img.height());
    gdi::PlayMetaFile(dc, v.MetafileHandle);
    // Pending drawing has to reach the image before its device context is deleted.
    gdi::GdiFlush(dc);
    gdi::DeleteDC(dc);
}

void BM_OpenAndFirstGraphic(benchmark::State& st) {
    // Writes the project files before the timing starts; otherwise the first pass would include
    // generating them.
    project();
    for (auto _ : st) {
        Drawn d;
        openAndDraw(d);
        benchmark::DoNotOptimize(d.v.MetafileHandle);
        // Without this each pass would leave one more recorded picture in memory.
        gdi::DeleteMetaFile(d.v.MetafileHandle);
    }
    st.counters["nodes"] = 101 * 101;
}
BENCHMARK(BM_OpenAndFirstGraphic)->Unit(benchmark::kMillisecond);

void BM_ZoomStep(benchmark::State& st) {
    Drawn d;
    openAndDraw(d);
    QImage img(1300, 850, QImage::Format_RGB32);
    const float af = 0.05f / d.v.DrawingScale;
    int step = 0;
    for (auto _ : st) {
        // Cycles through eight zoom levels, 100, 125 and so on up to 275 percent, then starts
        // again at 100.
        graphics::applyZoomPercent(d.v, af, 100 + 25 * (step++ % 8));
        replay(d.v, img);
    }
    gdi::DeleteMetaFile(d.v.MetafileHandle);
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond);

void BM_ScrollStep(benchmark::State& st) {
    Drawn d;
    openAndDraw(d);
    QImage img(1300, 850, QImage::Format_RGB32);
    const float af = 0.05f / d.v.DrawingScale;
    // Zoomed once outside the timing, so the loop measures scrolling at a fixed 200 percent.
    graphics::applyZoomPercent(d.v, af, 200);
    int step = 0;
    for (auto _ : st) {
        // Positions run from -500 to 450 in steps of 50 and then jump back: step 10 gives 0, step
        // 20 gives -500 again.
        graphics::scrollHorizontal(d.v, af, (step++ % 20) * 50 - 500);
        replay(d.v, img);
    }
    gdi::DeleteMetaFile(d.v.MetafileHandle);
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before the application object, whose constructor picks the platform plugin;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(project());
    return 0;
}
