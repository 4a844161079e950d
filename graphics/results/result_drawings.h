#pragma once
// The result drawings over the visible part of the loaded net: isometric
// surfaces, distribution curves and deformed nets, principal bars, the
// deformed soil mesh, values, circle diagrams and reaction arrows, and the
// contour graphic. All draw through the drawing layer into
// ClsKalGraphic::TargetDevice_hDC with the pens and brushes of the context.
#include <array>
#include <functional>
#include <vector>

#include "analysis/drawing/vorna_graphic_class.h"
#include "contour/core/cls_contour.h"
#include "graphics/results/result_state.h"

namespace gres {

void DrawResultIsometric(ResultContext& c, VORNAGraphicClass& g);

// Bars of one node: bar 1 along the first principal direction with length
// s V1, bar 2 perpendicular with length s V2, each centred on the node; the
// ticks at both ends of a bar with a negative value.
struct PrincipalBar {
    std::array<double, 2> from{}, to{};
    bool negative = false;
    std::array<std::array<double, 4>, 2> ticks{};  // x1, y1, x2, y2
};
std::array<PrincipalBar, 2> PrincipalBarGeometry(double x, double y, float A, float B, float C, float V1, float V2,
                                                 double s, bool strain);
// The two bars of a node of the result as they are drawn: the shear taken
// into the drawing's plane with the normal components' sign.
std::array<PrincipalBar, 2> PrincipalBarsOfNode(const ResultContext& c, int32_t node);
// ExtentsOnly: draws nothing and hands every point that would be drawn to extend.
void DrawPrincipalBars(ResultContext& c, VORNAGraphicClass& g, bool ExtentsOnly = false,
                       const std::function<void(double x, double y)>& extend = {});

void DrawDeformedSoilMesh(ResultContext& c, VORNAGraphicClass& g);
// A frame deformed in its plane: each member (entries 1.. of the two node
// lists) from its displaced start node to its displaced end node.
void DrawDeformedMembers(ResultContext& c, VORNAGraphicClass& g, const std::vector<int32_t>& NodeStart,
                         const std::vector<int32_t>& NodeEnd);
void DrawResultValues(ResultContext& c, VORNAGraphicClass& g);

// The levels of a contour picture: level k = SngCmin + SngDv(1) + ... + SngDv(k).
struct ContourLevels {
    float SngCmax = 0, SngCmin = 0, SngDc = 0;
    std::vector<float> SngDv{0.0f};
    int32_t IntNc = 0;
    bool UserLevels = false;  // confirmed in the level dialog: a colour picture keeps them
};
void DrawContourGraphic(ResultContext& c, VORNAGraphicClass& g, ClsContour& contour, const ContourLevels& levels);
// Corner positions in device units and values of one element.
void GetElementVertices(const ResultContext& c, VORNAGraphicClass& g, int32_t element, std::vector<float>& X,
                        std::vector<float>& Y, std::vector<float>& V);

// The sides of the visible elements whose flags contain one of mask.
void DrawNetSides(ResultContext& c, VORNAGraphicClass& g, int32_t mask);
// The outer border of the visible net (pen 26 for beam systems, else 1) and,
// with PlotParameters.ReferenceLines, its reference lines and points (pen 31).
void DrawNetBorder(ResultContext& c, VORNAGraphicClass& g);

}  // namespace gres
