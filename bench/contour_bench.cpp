// Contour graphic of a 10,000-element net with 20 levels, colour bands and
// level lines, recorded into a metafile (goal: under 200 ms).
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "bench/result_bench_net.h"
#include "common/drawing/cls_kal_graphic.h"
#include "graphics/results/result_drawings.h"
#include "platform/gdi/gdi.h"

namespace {

void BM_ContourBandsAndLines(benchmark::State& state) {
    gres::ResultContext c = benchNet();
    c.plot.FarbigeIsolinien = true;
    c.plot.LinienZeichnen = true;
    c.plot.Grid = false;
    c.settings.DisplayVal[12] = false;
    for (int i = 1; i <= 13; ++i) c.settings.ScaleBrushes[static_cast<size_t>(i)] = gdi::CreateSolidBrush(gdi::RGB(20 * i, 0, 0));
    c.settings.Pens[5] = gdi::CreatePen(0, 1, 0);
    gres::ContourLevels L;
    // SngDv gets 21 entries of 1.1, one more than the 20 levels in IntNc.
    L.SngCmin = -10, L.IntNc = 20, L.SngDv.assign(21, 1.1f);
    VORNAGraphicClass::AdjustmentFactor(1);
    VORNAGraphicClass g;
    ClsContour contour;
    for (auto _ : state) {
        // Each pass records into a metafile of its own, so the recording does not grow from one
        // iteration to the next.
        const int32_t rec = gdi::CreateMetaFile();
        ClsKalGraphic::TargetDevice_hDC = rec;
        gres::DrawContourGraphic(c, g, contour, L);
        // Closing and deleting the metafile stays outside the measured time; only creating it and
        // drawing into it count.
        state.PauseTiming();
        gdi::DeleteMetaFile(gdi::CloseMetaFile(rec));
        state.ResumeTiming();
    }
    // The target device is static and would otherwise keep the handle of the last deleted
    // metafile.
    ClsKalGraphic::TargetDevice_hDC = 0;
}
BENCHMARK(BM_ContourBandsAndLines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must precede the QGuiApplication constructor, which picks the platform plugin; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
