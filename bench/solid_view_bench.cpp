// The solid view of a 2,000-element slab (50 x 40 quadrilaterals of 0.5 m,
// two element groups) with 20 piles and a grid of girders: build, sort and
// draw into a recording, as one draw of the graphics program does.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/drawing/cls_kal_graphic.h"
#include "graphics/solids/core/solid_model.h"
#include "platform/gdi/gdi.h"

using namespace graphics::solids;

namespace {

constexpr int kNx = 50, kNy = 40;
constexpr double kH = 0.5;

// Numbers start at 1 and run row by row with 51 nodes per row: node(0, 1) is 52 and the last,
// node(50, 40), is 2091.
int node(int i, int j) { return j * (kNx + 1) + i + 1; }

SolidModel makeModel() {
    SolidModel m;
    SolidNet& n = m.net;
    for (int j = 0; j <= kNy; ++j)
        for (int i = 0; i <= kNx; ++i) {
            n.XGriD.push_back(static_cast<float>(i * kH));
            n.YGriD.push_back(static_cast<float>(j * kH));
        }
    for (int j = 0; j < kNy; ++j)
        for (int i = 0; i < kNx; ++i) {
            FElementType e;
            e.Type = ElementType::QuadrilateralElement;
            e.Node[1] = node(i, j), e.Node[2] = node(i + 1, j), e.Node[3] = node(i + 1, j + 1), e.Node[4] = node(i, j + 1);
            // Side k starts at corner k, so side 1 is the lower edge and side 2 the right one.
            // Sides on the outline of the slab get 1, sides between two elements 8.
            e.Side[1] = j == 0 ? 1 : 8;
            e.Side[2] = i == kNx - 1 ? 1 : 8;
            e.Side[3] = j == kNy - 1 ? 1 : 8;
            e.Side[4] = i == 0 ? 1 : 8;
            n.FElement.push_back(e);
            // Columns 20 to 29 form the band, from x = 10 m to 15 m: 400 of the 2,000 elements.
            n.ElementGroup.push_back(i >= 20 && i < 30 ? 2 : 1);  // a thicker band across the slab
        }
    n.NE = kNx * kNy;
    for (int e = 1; e <= n.NE; ++e) n.VisibleElement.push_back(e);
    n.NG = 2;
    // Indexed by group number, with slot 0 as filler: group 1 is 0.6 thick, group 2 is 0.9.
    n.GroupThickness = {0, 0.6f, 0.9f};
    m.piles.NPileTypes = 1;
    m.piles.PileLength = {0, 12};
    GirderData& g = m.girders;
    g.NGridGruppe = 1;
    g.GirderHeight = {0, 1.2f};
    g.GirderWidth = {0, 0.5f};
    // Node rows 10 and 30 lie at y = 5 m and 15 m and give 50 pieces each; the line along y adds
    // 40.
    for (int j : {10, 30}) {  // two girder lines along x, one along y, element by element
        for (int i = 0; i < kNx; ++i) {
            g.NodeStart.push_back(node(i, j));
            g.NodeEnd.push_back(node(i + 1, j));
            g.NTy.push_back(1);
        }
    }
    for (int j = 0; j < kNy; ++j) {
        g.NodeStart.push_back(node(25, j));
        g.NodeEnd.push_back(node(25, j + 1));
        g.NTy.push_back(1);
    }
    // Slot 0 of the array is not a girder piece and is taken off.
    g.NEGrid = static_cast<int32_t>(g.NodeStart.size()) - 1;
    return m;
}

void drawSolidView(benchmark::State& state) {
    // QGuiApplication keeps references to argc and argv, so they must outlive this call. The
    // application is created once and reused when the benchmark function is called again.
    static int argc = 1;
    static char name[] = "solid_view_bench";
    static char* argv[] = {name, nullptr};
    if (!qGuiApp) new QGuiApplication(argc, argv);
    VORNAGraphicClass::x_Rotation = 295;
    VORNAGraphicClass::y_Rotation = 0;
    VORNAGraphicClass::Z_Rotation = 20;
    VORNAGraphicClass::AdjustmentFactor(0.25f);
    // Slot 0 is filler, and the loop that adds the piles starts at 1.
    std::vector<int32_t> pileNode{0}, pileType{0};
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 5; ++i) {
            pileNode.push_back(node(5 + 10 * i, 5 + 10 * j));
            pileType.push_back(1);
        }
    int64_t faces = 0;
    for (auto _ : state) {
        SolidModel m = makeModel();  // nothing cached: the first draw after opening
        m.startDraw(true);
        m.setKinds(16, "نماذج العناصر", {58, 47});
        m.AddSlabSolids();
        for (size_t p = 1; p < pileNode.size(); ++p) m.AddPileSolid(static_cast<int32_t>(p), pileNode, pileType, {0, 0.8f});
        m.endPileLayer();
        m.AddGirderSolids();
        const gdi::HDC dc = gdi::CreateMetaFile();
        // Must be set before closeDraw, which draws into this device.
        ClsKalGraphic::TargetDevice_hDC = dc;
        m.closeDraw(SolidSettings{}, 0);
        // Closing turns the recording into a metafile handle, which is then freed; otherwise one
        // recording would pile up per pass.
        gdi::DeleteMetaFile(gdi::CloseMetaFile(dc));
        ClsKalGraphic::TargetDevice_hDC = 0;
        // Read inside the loop because the model ends with the pass. Slot 0 is not counted.
        faces = static_cast<int64_t>(m.scene.SurfaceVertex.size()) - 1;
        state.counters["groups"] = m.renderer().lastSortStats().groups;
        state.counters["largest_group"] = m.renderer().lastSortStats().largestGroup;
        state.counters["region_tests"] = static_cast<double>(m.renderer().lastSortStats().regionTests);
    }
    state.counters["faces_drawn"] = static_cast<double>(faces);
}
BENCHMARK(drawSolidView)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
