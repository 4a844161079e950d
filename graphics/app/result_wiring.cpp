#include "graphics/app/result_wiring.h"

#include <algorithm>
#include <string>
#include <vector>

#include "contour/gui/contour_dialogs.h"
#include "graphics/core/draw_dispatcher.h"
#include "graphics/core/drawing_settings.h"
#include "graphics/layers/layer_frame.h"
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
            return gres::DrawResultGraphic(kind, g, base, resultIndex(kind, base, choice), message);
        });
    }
}

}  // namespace graphics
