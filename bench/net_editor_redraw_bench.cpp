// Net editor redraw of a 10,000-element net with supports, springs and
// frame loads: the full redraw recorded as a metafile, its replay into the
// window (repaint, zoom, scroll), and both together (goal: under 100 ms).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/drawing/cls_kal_graphic.h"
#include "data_editor/core/global_data.h"
#include "data_editor/loads/load_model.h"
#include "data_editor/net_view/net_view.h"
#include "examples/generator/grid_net.h"
#include "platform/core/interaction.h"

namespace {

// Holds the window the benchmarks draw into; the net and the editor state themselves go into the
// GLOBAL and Graphik globals. image is a member, so it is still alive when the destructor body
// deletes the dc that draws into it.
struct Scene {
    QImage image{1600, 1000, QImage::Format_RGB32};
    gdi::HDC dc = 0;

    Scene() {
        // QGuiApplication keeps referring to argc and argv as long as it lives, so both are
        // static; the application is never deleted here and outlasts the Scene.
        static int argc = 1;
        static char name[] = "net_editor_redraw_bench";
        static char* argv[] = {name, nullptr};
        if (!qGuiApp) new QGuiApplication(argc, argv);
        image.fill(Qt::white);
        dc = gdi::CreateImageDC(&image);
        const auto d = grid_net::GridNet(100, 100, 0.5).net();  // 10,000 elements, 10,201 nodes
        GLOBAL::Nk = static_cast<int32_t>(d.nodes.size());
        GLOBAL::NE = static_cast<int32_t>(d.elements.size());
        // Nodes and elements are numbered from 1, so slot 0 is a filler. The support and spring
        // lists below have one too, hence their counts are size minus 1.
        GLOBAL::XGriD.assign(1, 0.f);
        GLOBAL::YGriD.assign(1, 0.f);
        for (const auto& p : d.nodes) GLOBAL::XGriD.push_back(p.X), GLOBAL::YGriD.push_back(p.Y);
        GLOBAL::FElement.assign(1, FElementType{});
        for (auto e : d.elements) {
            // right and upper sides inner (drawn once), the outer ones by the border
            for (int j = 1; j <= 4; ++j) e.Side[j] = 8;
            GLOBAL::FElement.push_back(e);
        }
        // A support at every tenth node of the edges, springs inside, loads on a frame of beams.
        auto& s = GLOBAL::SupportData;
        s.SupportNode.assign(1, 0);
        s.SupportW.assign(1, ""), s.SupportThetaX.assign(1, ""), s.SupportThetaY.assign(1, "");
        // Nodes 1, 11, 21 up to 10,201 give 1,021 supports, SupportW being "0" at 1, 21, 41 and
        // "1000" at 11, 31. Springs start at 5 and loads at 3 with the same step, so no node
        // carries two of the three.
        for (int i = 1; i <= GLOBAL::Nk; i += 10) {
            s.SupportNode.push_back(i);
            s.SupportW.push_back(i % 20 == 1 ? "0" : "1000");
            s.SupportThetaX.push_back("0");
            s.SupportThetaY.push_back("F");
        }
        s.NSupport = static_cast<int32_t>(s.SupportNode.size()) - 1;
        auto& k = GLOBAL::SpringSupportData;
        k.SpringNode.assign(1, 0), k.SpringVertical.assign(1, 0), k.SpringRotationX.assign(1, 0), k.SpringRotationY.assign(1, 0);
        for (int i = 5; i <= GLOBAL::Nk; i += 10) {
            k.SpringNode.push_back(i);
            k.SpringVertical.push_back(500);
            k.SpringRotationX.push_back(i % 20 == 5 ? 100.f : 0.f);
            k.SpringRotationY.push_back(0);
        }
        k.NSpring = static_cast<int32_t>(k.SpringNode.size()) - 1;
        auto& L = BasLoad::FrameLoads;
        L.NodalLoads.clear();
        // This list has no filler in slot 0. The node number is narrowed to int16_t, which ends at
        // 32,767; the highest one here is 10,193.
        for (int i = 3; i <= GLOBAL::Nk; i += 10)
            L.NodalLoads.push_back({static_cast<int16_t>(i), 10.f, i % 20 == 3 ? 5.f : 0.f, 0.f});
        Graphik::PlotFlags.ShowNodeNumbers = false;
        Graphik::SetViewWindow(dc, image.width(), image.height());
        Graphik::AdditionalLayers = {39, 42, 45};  // supports, springs and loads over the net
        Graphik::DataKind = Graphik::FENet;
        Graphik::NetPresent = true;
    }
    ~Scene() {
        Graphik::ClearRecording();
        Graphik::SetViewWindow(0, 0, 0);
        gdi::DeleteDC(dc);
    }
    void record() {
        Graphik::RedrawMode = 3;
        Graphik::DrawData();  // records and replays once at its end
    }
};

// Built at the first call, which the benchmarks make ahead of their timed loops; later calls share
// the same Scene.
Scene& scene() {
    static Scene s;
    return s;
}

plat::ScriptedInteraction quiet(plat::ScriptedInteraction::Mode::Batch);

void BM_RecordAndReplay(benchmark::State& state) {
    plat::ScopedInteraction scoped(quiet);
    Scene& s = scene();
    for (auto _ : state) {
        s.record();
        gdi::GdiFlush(s.dc);
    }
    state.counters["records"] = gdi::MetaFileRecordCount(Graphik::ViewMetafile);
}
BENCHMARK(BM_RecordAndReplay)->Unit(benchmark::kMillisecond);

void BM_ReplayForZoom(benchmark::State& state) {
    plat::ScopedInteraction scoped(quiet);
    Scene& s = scene();
    s.record();
    bool in = true;
    for (auto _ : state) {
        // Zooming in and out by turns brings the view back after two iterations; 0.95 each time
        // would multiply up to about 0.006 after 100.
        Graphik::ZoomBy(in ? 0.95 : 1 / 0.95);
        in = !in;
        gdi::GdiFlush(s.dc);
    }
}
BENCHMARK(BM_ReplayForZoom)->Unit(benchmark::kMillisecond);

void BM_RubberBandMove(benchmark::State& state) {
    plat::ScopedInteraction scoped(quiet);
    Scene& s = scene();
    s.record();
    Graphik::MouseState = Graphik::kDrawLineBoundary;
    Graphik::FormTag = "Startpostion";
    Graphik::StartPoint = {0, 0};
    Graphik::CursorPoint = {1000, 1000};
    Graphik::RedrawNetEditor();
    int32_t x = 1000;
    for (auto _ : state) {
        // The first move goes to 2000, the next back to 1000, so successive moves never name the
        // same point.
        x = x == 1000 ? 2000 : 1000;
        Graphik::MoveRubberBand({x, 1500});
        gdi::GdiFlush(s.dc);
    }
    // Graphik's state is global and the library may call this function several times, so the drag
    // state is cleared for the runs that follow.
    Graphik::MouseState = 0;
    Graphik::FormTag.clear();
}
BENCHMARK(BM_RubberBandMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
