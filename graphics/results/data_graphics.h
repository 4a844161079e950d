#pragma once
// Drawings of the net itself: node numbers, element numbers, node
// coordinates, element groups and slab thicknesses, and the reading of the
// element groups.
#include <array>
#include <string>

#include "analysis/drawing/vorna_graphic_class.h"
#include "graphics/results/result_state.h"

namespace gres {

// Node numbering (1) and element numbering (2).
struct NumberingOptions {
    bool nodes = true, elements = false;
};

// The data graphic of c.graphic.ResultTitle ("ترقيم الشبكة", "محاور س/ص",
// "نماذج العناصر", "تخانة البلاطة", "نظام كمري"); false for a title drawn
// elsewhere (loads, supports, piles).
bool DrawDataGraphic(ResultContext& c, VORNAGraphicClass& g, const NumberingOptions& numbering);
void DrawNodeLabels(ResultContext& c, VORNAGraphicClass& g);
void DrawElementNumbers(ResultContext& c, VORNAGraphicClass& g);
void DrawElementGroupLabels(ResultContext& c, VORNAGraphicClass& g);
void FillElementGroups(ResultContext& c, VORNAGraphicClass& g);
void DrawElementThickness(ResultContext& c, VORNAGraphicClass& g);
// Reads the groups from ".P21"; false (fields unchanged) when it cannot.
bool ReadElementGroups(ResultContext& c);

}  // namespace gres
