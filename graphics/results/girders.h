#pragma once
// Girder (beam) elements: their forces from the girder-force file drawn as
// diagrams beside the girders or as ordinates in the isometric view, and the
// girder system as lines or bands with their group numbers.
#include <array>
#include <string>
#include <vector>

#include "analysis/drawing/vorna_graphic_class.h"
#include "graphics/results/result_state.h"

namespace gres {

struct BeamForces {
    int32_t NBeam = 0;
    std::vector<int32_t> NodeI{0}, NodeJ{0};
    // rows 0..NBeam + 1 (0 and NBeam + 1 stay zero), columns 1 start, 2 end
    std::vector<std::array<float, 3>> Force{std::array<float, 3>{}, std::array<float, 3>{}};
    float start(int32_t i) const { return Force[static_cast<size_t>(i)][1]; }
    float end(int32_t i) const { return Force[static_cast<size_t>(i)][2]; }
};

bool isGirderTitle(const std::string& title);

// The slab check of a drawing of several slabs: the current slab has girders
// when its own method header says so. A single project is not checked.
bool SlabHasGirders(const ResultContext& c);

// Forces of the kind of c.graphic.ResultTitle from the project's ".GH1";
// empty when the file is missing or the slab has no girders. Malformed
// files throw plat::VbError.
BeamForces ReadBeamForces(const ResultContext& c);

// Girder lines and the diagrams of graphic kinds 24, 27 (plan) and 25
// (isometric ordinates), with the values the rules choose.
void DrawBeamForces(ResultContext& c, VORNAGraphicClass& g, const BeamForces& f);

// The girders of ".GL1" as lines (or bands of their group width) with their
// group numbers.
struct GirderSystem {
    std::vector<int32_t> NodeStart{0}, NodeEnd{0}, Group{0};
    std::vector<float> GirderWidth{0.0f};  // per group
};
GirderSystem ReadGirderSystem(const std::string& projectBase);
void DrawGirderSystem(ResultContext& c, VORNAGraphicClass& g, const GirderSystem& s, bool bands);

}  // namespace gres
