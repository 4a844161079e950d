// Isometric result surface of a 10,000-element net, recorded into a metafile
// (goal: under 300 ms).
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "bench/result_bench_net.h"
#include "common/drawing/cls_kal_graphic.h"
#include "graphics/results/result_drawings.h"
#include "platform/gdi/gdi.h"

namespace {

void BM_IsometricSurface(benchmark::State& state) {
    gres::ResultContext c = benchNet();
    c.graphic.GraphicType = gres::ResultIsometric;
    c.settings.Pens[3] = gdi::CreatePen(0, 1, 0);
    // The factor and the angles are static, so they are set once before the loop and each pass
    // draws the same view.
    VORNAGraphicClass::AdjustmentFactor(1);
    VORNAGraphicClass::x_Rotation = -60;
    VORNAGraphicClass::Z_Rotation = 30;
    VORNAGraphicClass g;
    for (auto _ : state) {
        const int32_t rec = gdi::CreateMetaFile();
        // The drawing takes its target from this static member, not from an argument, so it must
        // point to the new metafile before each call.
        ClsKalGraphic::TargetDevice_hDC = rec;
        gres::DrawResultIsometric(c, g);
        // Closing and deleting stay outside the timing; only creating and recording count.
        state.PauseTiming();
        gdi::DeleteMetaFile(gdi::CloseMetaFile(rec));
        state.ResumeTiming();
    }
    // The last handle is closed by now, and the static member would keep it beyond this function.
    ClsKalGraphic::TargetDevice_hDC = 0;
}
BENCHMARK(BM_IsometricSurface)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
