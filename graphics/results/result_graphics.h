#pragma once
// Entry points of the result graphics for the graphics program's draw
// dispatcher. Each draws one graphic kind of one result of a calculated
// project into the device context ClsKalGraphic::TargetDevice_hDC (the
// recording metafile the dispatcher has opened), through the drawing layer
// and its process-wide state (Xo, yo, Beta, rotations, AdjustmentFactor).
//
//   bool fn(VORNAGraphicClass& g, const std::string& projectBase, int resultChoice, std::string& message)
//
// projectBase: the project's path without extension ("/data/RAFT").
// resultChoice: index (0 first) into ResultChoices(kind, projectBase).
// Returns false with message set (Arabic, for a message box) when nothing
// could be drawn: the net or a result file missing, an unknown choice, the
// level dialog cancelled. Run-time errors of damaged files come back the
// same way, never as exceptions.
#include <string>
#include <vector>

#include "analysis/drawing/vorna_graphic_class.h"
#include "graphics/results/result_drawings.h"
#include "graphics/results/result_state.h"

namespace gres {

// Settings the dispatcher hands over before a drawing (kept per process).
struct ResultDrawOptions {
    PlotParameters plot;
    std::vector<bool> DisplayVal = std::vector<bool>(19, true);  // 1..18
    // The line items 1..35 (colour 0x00BBGGRR, pen style, width in logical units)
    // and the fill colours 1..n of the program's settings; empty: built-in pens.
    std::vector<int32_t> PenColour, PenStyle, PenWidth;
    std::vector<int32_t> PaintColour;
    int ChosenPlane = 1;
    int PlaneLevel = 0;
    float PlaneX = 0, PlaneY = 0;
    int NZSoilNet = 0;
    std::vector<float> ZSoilNet{0.0f};
    // The grid line of a vertical soil plane (start, end, step along it).
    float AxisStart = 0, AxisEnd = 0, AxisStep = 1;
    // The contour level choice: the drawing state handed to GetContourInterval
    // (4 or 5 open a level dialog) and its constant-interval flag.
    int16_t ContourDrawState = 1;
    bool ContourWithConstantInterval = true;
    // A system of slabs has one scale: the levels are chosen from the
    // extremes over every slab when UseSystemExtremes is set.
    bool UseSystemExtremes = false;
    int SystemKind = 0;
    std::string SystemTitle;  // the extremes hold for this kind and title only
    float SystemMax = 0, SystemMin = 0;
    int32_t SystemMaxNode = 0, SystemMinNode = 0;
    // Reads the net and the result and builds the description lines only.
    bool MeasureOnly = false;
    // The drawing range of a single slab (local metres); the whole net without it.
    bool UseRange = false;
    float RangeXStart = 0, RangeXEnd = 0, RangeYStart = 0, RangeYEnd = 0;
    float RangeZStart = 0, RangeZEnd = 0;  // depths (positive down) of a soil plane in depth
    // Drawn length of the largest value as a fraction of the net's larger
    // extent (0: keep ValueScale as given).
    double ValueScaleFraction = 0.15;
    float ValueScale = 1;
    // Drawn length (metres) of the largest value from the largest-ordinate
    // setting of the kind; 0: ValueScaleFraction.
    float OrdinateLength = 0;
    // The side of a reference point's box in drawn metres (ordinate item 10 at the drawing scale).
    float BorderOrdinate = 0;
    // Text height as a fraction of the net's larger extent when
    // ClsKalGraphic::FontHeight is 0.
    double TextFraction = 0.025;
    // Net numbering: node numbers, element numbers; the column-type choice.
    bool NumberNodes = true, NumberElements = false;
    int ColumnTypeKind = 0;
    // The drawn projects as the shell opened them: how many slabs, whether
    // any has girders, the single slab alone; boring and pile-type counts.
    int NProject = 1;
    bool AnyGirders = false;
    bool IsolatedSlab = true;
    int32_t NBoring = 0;
    int32_t NPileType = 0;
    std::vector<float> PileTypeLength{0.0f};
};
ResultDrawOptions& resultDrawOptions();

// The context of the last drawing (net, values, extremes, description lines).
const ResultContext& lastResultContext();
// The levels of the last contour picture.
const ContourLevels& lastContourLevels();

// The titles offered for a graphic kind of the project (files present).
std::vector<std::string> ResultChoices(int graphicKind, const std::string& projectBase);

// The data titles of the net offered for the data plan (17) and data
// isometric (16) kinds: numbering, axes, element groups and slab thickness
// (with ".P21"), girder system (with ".GL1").
std::vector<std::string> DataChoices(const std::string& projectBase);

// One function for every kind; the named ones below call it.
bool DrawResultGraphic(int graphicKind, VORNAGraphicClass& g, const std::string& projectBase, int resultChoice,
                       std::string& message);

bool DrawIsometricGraphic(VORNAGraphicClass& g, const std::string& projectBase, int resultChoice, std::string& message);
bool DrawContourResultGraphic(VORNAGraphicClass& g, const std::string& projectBase, int resultChoice,
                              std::string& message);
bool DrawValueGraphic(VORNAGraphicClass& g, const std::string& projectBase, int resultChoice, std::string& message);
bool DrawDistributionGraphic(VORNAGraphicClass& g, const std::string& projectBase, int resultChoice,
                             std::string& message);
bool DrawCircleGraphic(VORNAGraphicClass& g, const std::string& projectBase, int resultChoice, std::string& message);
bool DrawDeformedNetGraphic(VORNAGraphicClass& g, const std::string& projectBase, int resultChoice,
                            std::string& message);
bool DrawReactionGraphic(VORNAGraphicClass& g, const std::string& projectBase, int resultChoice, std::string& message);
bool DrawPrincipalBarGraphic(VORNAGraphicClass& g, const std::string& projectBase, int resultChoice,
                             std::string& message);
// Data of the net in plan (resultChoice indexes DataChoices).
bool DrawNetDataGraphic(VORNAGraphicClass& g, const std::string& projectBase, int resultChoice, std::string& message);
// Girder forces beside the girders (kind 24; 25 and 27 through DrawResultGraphic).
bool DrawGirderForceGraphic(VORNAGraphicClass& g, const std::string& projectBase, int resultChoice,
                            std::string& message);

// The girders of the project's ".GL1" over the current graphic (the added
// layer of the girder system): lines, or bands of their width when bands is
// set. Leaves the last result context as it was.
bool DrawGirderSystemLayer(VORNAGraphicClass& g, const std::string& projectBase, bool bands, std::string& message);

// The extremes, the largest value and the two description lines of the
// current result of c (its values already read). extremesKnown: the caller
// has set MaxValue, MinValue and their nodes (girder forces, punching).
// The data graphics and the boring positions have no extremes; their second
// line counts nodes, elements, element groups, pile types or borings.
void BuildDescriptionLines(ResultContext& c, bool extremesKnown = false);

}  // namespace gres
