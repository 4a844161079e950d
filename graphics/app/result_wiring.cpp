#include "graphics/app/result_wiring.h"

#include <algorithm>
#include <string>
#include <vector>

#include "contour/gui/contour_dialogs.h"
#include "graphics/core/draw_dispatcher.h"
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
            return gres::DrawResultGraphic(kind, g, base, resultIndex(kind, base, choice), message);
        });
    }
}

}  // namespace graphics
