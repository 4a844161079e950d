#include "graphics/app/result_wiring.h"

#include <algorithm>
#include <string>
#include <vector>

#include "contour/gui/contour_dialogs.h"
#include "graphics/core/draw_dispatcher.h"
#include "graphics/core/drawing_settings.h"
#include "graphics/layers/layer_frame.h"
#include "graphics/page/core/page_layout.h"
#include "graphics/page/core/page_settings.h"
#include "graphics/results/result_graphics.h"
#include "graphics/results/result_state.h"
#include "graphics/solids/core/solid_model.h"

namespace graphics {

namespace {

// The shell counts the chosen title in its own list; the result library counts in
// the titles the project offers. Both lists name the same results: go by the title.
int resultIndex(int kind, const std::string& base, int shellChoice) {
    const DrawState& d = currentDrawState();
    if (d.state && !d.state->ResultTitle.empty()) {
        const std::vector<std::string> titles =
            kind == gres::DataIsometric || kind == gres::DataPlan ? gres::DataChoices(base)
                                                                  : gres::ResultChoices(kind, base);
        const auto it = std::find(titles.begin(), titles.end(), d.state->ResultTitle);
        if (it != titles.end()) return static_cast<int>(it - titles.begin());
    }
    return shellChoice > 0 ? shellChoice - 1 : 0;
}

// The shell's choices the result drawings take: display switches, the soil
// plane with the levels of the soil net, the numbering options.
void handOverOptions() {
    gres::ResultDrawOptions& o = gres::resultDrawOptions();
    const page::PlotParameters& pp = page::plotParameters();
    o.plot.Grid = pp.DrawFENet;
    o.plot.ColourElementgrup = pp.ColourElementgrup;
    o.plot.FarbigeKreise = pp.ColourCircles;
    o.plot.FarbigeIsolinien = pp.ColourContours;
    o.plot.LinienZeichnen = pp.DrawContourLines;
    o.plot.WritingFactor = pp.WritingFactor;
    o.ContourWithConstantInterval = pp.ContourWithConstantInterval;
    const DrawState& ds = currentDrawState();
    // The window's draw state chooses the levels of the first slab (4 and 5
    // open a level dialog); the further slabs of a system keep them.
    o.ContourDrawState = ds.currentProject == ds.firstProject ? ds.controlInitGraphic : int16_t{2};
    const DrawingSettings& d = drawingSettings();
    if (!d.DisplayVal.empty()) {
        o.DisplayVal = d.DisplayVal;
        if (o.DisplayVal.size() < 20) o.DisplayVal.resize(20, true);
    }
    const DrawState& s = currentDrawState();
    if (!s.state || !s.project) return;
    o.ChosenPlane = s.state->ChosenPlane;
    o.PlaneLevel = s.state->PlaneLevel;
    o.PlaneX = s.state->PlaneX;
    o.PlaneY = s.state->PlaneY;
    o.NumberNodes = s.state->NumberingOptions[0];
    o.NumberElements = s.state->NumberingOptions[1];
    o.ColumnTypeKind = s.state->ColumnTypeKind;
    o.NProject = s.project->list.NProject;
    o.IsolatedSlab = s.project->list.IsolatedSlab;
    o.AnyGirders = s.project->method.AnyGirders;
    o.NBoring = s.project->data.NBoring;
    o.NPileType = s.project->data.NPileType;
    o.PileTypeLength = s.project->data.PileTypeLength;
    o.NZSoilNet = s.project->list.NZSoilNet;
    o.ZSoilNet = s.project->list.ZSoilNet.empty() ? std::vector<float>{0.0f} : s.project->list.ZSoilNet;
    // the grid line of a vertical plane: the slab's extent along it in twenty steps
    if (s.project->nets.size() > 1 && (o.ChosenPlane == 3 || o.ChosenPlane == 4)) {
        const SlabNet& n = s.project->nets[1];
        const float a = o.ChosenPlane == 3 ? n.Xmin : n.Ymin, b = o.ChosenPlane == 3 ? n.Xmax : n.Ymax;
        o.AxisStart = a;
        o.AxisEnd = b;
        o.AxisStep = b > a ? (b - a) / 20 : 1;
    }
}

// A result graphic was drawn in the recording being made.
bool& resultDrawn() {
    static bool drawn = false;
    return drawn;
}

// The page items of the result just drawn: its description lines, unit,
// extremes, value scale and legend texts.
void completePageContent(page::PageContent& pc, page::PageBoxes& b) {
    const bool drawn = resultDrawn();
    resultDrawn() = false;
    if (!drawn) return;
    const gres::ResultContext& r = gres::lastResultContext();
    const gres::GraphicState& gs = r.graphic;
    pc.TitelU1 = gs.TitelU1;
    pc.TitelU2 = gs.TitelU2;
    pc.UnitText = gs.UnitText;
    pc.UnitFactor = gs.UnitFactor;
    pc.ValueFormat = gs.NumberFormat;
    pc.MaxAbsValue = gs.LargestValue;
    pc.ReinforcementResult = gs.ReinforcementResult;
    if (r.view.ValueScale != 0) b.ValueScale = r.view.ValueScale;
    page::LegendSource src;
    if (pc.GraphicType == gres::ContourLines) {
        const gres::ContourLevels& l = gres::lastContourLevels();
        src.SngCmin = l.SngCmin;
        src.SngDv = l.SngDv;
        src.IntNc = l.IntNc;
    }
    src.groupCount = r.net.NElementGroup;
    src.GroupThickness = r.net.GroupThickness;
    src.BoringCount = r.project.NBoring;
    pc.LegendTexts = page::buildLegendTexts(b, pc, src);
}

}  // namespace

void RegisterResultGraphics() {
    installContourDialogs();
    // Piles are solids in a turned view drawn with solid elements, and the
    // pile symbols of the data layer otherwise.
    registerSolidGraphics();
    const GraphicDrawFn solidPiles = registeredGraphic(solids::kPileLayer);
    registerDataLayers();
    const GraphicDrawFn pileSymbols = registeredGraphic(solids::kPileLayer);
    if (solidPiles && pileSymbols)
        registerGraphic(solids::kPileLayer, [solidPiles, pileSymbols](VORNAGraphicClass& g, const std::string& base,
                                                                     int choice, std::string& message) {
            const bool solid = solids::drawSolidsFor(solids::programSolidSettings().DrawSolidElements,
                                                     VORNAGraphicClass::x_Rotation, VORNAGraphicClass::y_Rotation);
            return solid ? solidPiles(g, base, choice, message) : pileSymbols(g, base, choice, message);
        });
    for (int kind : {gres::ResultIsometric, gres::ContourLines, gres::ValueTabulation, gres::ResultDistribuation,
                     gres::CircularDiagramms, gres::Deformation, gres::ReactionArrows, gres::SoilVectorDeformation,
                     gres::SoilMeshDeformation, gres::SoilPrincipalStresses, gres::SoilPrincipalStrains,
                     gres::DataIsometric, gres::DataPlan, gres::PlanBeamResults, gres::IsoBeamResults,
                     gres::PrincipalMoments, gres::IsoFrameResults, gres::WallPrincipalStresses,
                     gres::WallPrincipalStrains}) {
        registerGraphic(kind, [kind](VORNAGraphicClass& g, const std::string& base, int choice, std::string& message) {
            handOverOptions();
            const bool drawn = gres::DrawResultGraphic(kind, g, base, resultIndex(kind, base, choice), message);
            const int16_t state = gres::resultDrawOptions().ContourDrawState;
            if (!drawn && kind == gres::ContourLines && (state == 0 || state == 1) &&
                currentDrawState().controlInitGraphic >= 4)
                abandonDrawing(state, message);  // the level dialog was cancelled
            resultDrawn() = resultDrawn() || drawn;
            return drawn;
        });
    }
    page::pageContentHook() = completePageContent;
}

}  // namespace graphics
