#pragma once
// The boring profile page without windows: per chosen boring a column of its layers
// with colour fill and DIN 4023 hatching, depths, property texts and the groundwater
// mark, then the page foot (foundation block, ground line) and the soil key. Drawn in
// page units (metres, y upward, ground at 0) through the page drawing layer onto
// ClsKalGraphic::TargetDevice_hDC.
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "boring/core/boring_settings.h"
#include "boring/core/boring_shell.h"

namespace vornaboring::profile {

// The line items 1..9 (palette colour, style, thickness in paper millimetres)
// and fill items 1..6 (colour values) of the drawing settings; empty: the
// built-in pens and fills.
struct PageColours {
    std::vector<int32_t> LineColor, LineStyle, PaintColor;
    std::vector<float> LineThickness;
};

// Sizes on paper (millimetres) and display switches of the page.
struct ProfileSettings {
    std::string FontFace1 = "Arial";  // font item 1: layer texts, depths, values
    float FontSize1 = 2.5f;
    int32_t FontEscapement1 = 0, FontWeight1 = 400, FontColor1 = 0;
    bool FontItalic1 = false, FontUnderline1 = false, FontStrikeOut1 = false;
    float FontSizeTitle = 3.5f;      // font item 2
    float BoringOrdinate = 20.0f;    // 1: width of the layer box
    float FoundOrdinate = 15.0f;     // 2: foundation block width unit
    float MeasurBarOrdinate = 2.0f;  // 3: measuring bar width unit
    float SeparateDistance = 15.0f;  // 4: gap between columns
    float WaterTableOrdinate = 5.0f; // 5: water-level mark
    float LimitDepthOrdinate = 40.0f;  // 6: length of the largest stress
    float LayerLineThickness = 0.0f; // line item 4
    float WaterLineThickness = 0.0f; // line item 6 (groundwater)
    bool ShowBoringName = true, ShowLayerText = true, ShowLayerDepth = true, ShowLayerSymbol = true;
    bool ShowMeasureBarValues = true, ShowFoundationLabels = true;
    bool ShowWaterLevel = true, ShowWaterDepth = true;
    bool ShowLimitDepth = true, ShowStressValues = true;
    std::string FormatDim = "0.00";
    double LengthFactor = 1.0;
    std::string LengthSymbol = "m";
    double StressFactor = 1.0;  // quantity kind 0
    std::string StressSymbol = "[kN/m²]";
    // The project of the limit-depth results, and the depth below ground of
    // the origin of their depths.
    std::string DataDir, Proda;
    float LD1DepthOffset = 0;
    PageColours Colours;
};

// The settings of the boring program's drawing settings (1-based tables:
// fonts, line thicknesses, ordinates 1..7, display flags 1..9). A missing or
// unset ordinate keeps the value of base.
ProfileSettings SettingsFromDrawing(const std::vector<std::string>& fontFace, const std::vector<float>& fontSize,
                                    const std::vector<float>& lineThickness, const std::vector<float>& ordinates,
                                    const std::vector<bool>& display, ProfileSettings base = {});

// The limit-depth results of one boring (".LD1" of the solver).
struct LimitDepthFile {
    int PointCount = 0;                   // n: points 0..n
    std::vector<float> ResultDepth;       // 0..n + 1: depth below ground (shifted); n + 1 the limit depth as stored
    std::vector<float> StressSE, StressSD, StressSum, StressSV;  // 0..n
    bool HasStressSD = false;
};
// The file name of boring k: dataDir + proda + k + ".LD1".
std::string LimitDepthFileName(const std::string& dataDir, const std::string& proda, int k);
// Reads the file; every point depth is shifted by depthOffset. A missing,
// short or damaged file throws plat::VbError naming it.
LimitDepthFile ReadLimitDepthResults(const std::string& path, float depthOffset);

// Where each page entry stands, in page units: per column i (index i - 1)
// its left edge, the start of the water-level mark, the start of the layer
// labels, the layer box (or the stress axis), the end of the property lines
// and the right edge.
struct ProfileGeometry {
    float DrawingScale = 0.1f;  // page units per millimetre of paper
    std::vector<float> ItemStartX;       // ColumnLeft
    std::vector<float> WaterStripLeft;   // ColumnTextLeft
    std::vector<float> WaterStripRight;  // LayerTextLeft
    std::vector<float> ColumnX;          // ColumnAxis
    std::vector<float> TextLineEndX;     // LayerTextRight
    std::vector<float> ItemEndX;         // ColumnRight
    std::vector<float> ColumnBottom;
    float Left = 0, Right = 0, Bottom = 0, Top = 0;
    float StressScale = 0;  // page units per stress unit of the diagrams
    // The steady-state water level of the page (shown at its first boring).
    int16_t SteadyStateBoring = 0;
    bool SteadyStateShown = false;
    float SteadyStateDepth = 0;
    std::string SteadyStateDescription;
    // False when a limit-depth file was missing: the arrangement stopped there.
    bool Complete = true;
};

// Pens 0..9 by line item, brushes 0..15 soil colours, 16 hatch marks, 17..22 fills.
struct PageResources {
    std::array<int32_t, 10> Pens{};
    std::array<int32_t, 23> Brushes{};
    int32_t NullBrush = 0;
    void Make(float drawingScale, const PageColours& colours = {});
    void Free();
};

// The soil colours of brushes 0..15 by colour number.
uint32_t SoilColour(int colourNumber);
// The DIN 4023 colour symbol of a main soil 1 ("-" for none).
std::string Din4023ColourSymbol(const std::string& mainSoil1);

// Cells (part 1..5, layer 1..n) of the soil-list entries of a boring's layers; row
// and column 0 empty, an empty cell where a part names no entry.
using SoilNameTable = std::vector<std::array<std::string, 6>>;  // [layer][part]
SoilNameTable LookUpLayerSoilNames(const kalfiles::Boring& boring);

// What the page writes beside a layer and a foundation, one text for the
// arrangement, the drawing and the double-click editing: the soil label of
// layer k (part 1, then "+" part 2 and "," parts 3 and 4 unless "-"), the three
// property lines (with the properties joined by the Arabic comma), the height
// of a layer's label block in text heights (the line thickness added as it
// is), and the "TF = "/"TK = " texts (empty for a zero depth or thickness).
std::string LayerSoilLabel(const SoilNameTable& table, int layer);
std::array<std::string, 3> LayerPropertyLines(const LayerTextLines& t, bool withProperties);
float LabelBlockFactor(const ProfileSettings& set, float lineThickness);
std::array<std::string, 2> FoundationLabels(const FoundationData& f, const ProfileSettings& set);

// Uniform values in [0, 1) from one generator with a fixed seed at program start.
double NextRandom();
void ResetRandom();

// The hatching of one rectangle (x1, y1 upper left, x2, y2 lower right). layer -1 is a
// key box: symbols[1] (and symbols[5]) given, 2..4 set to "-". brush16 fills the marks.
void DrawLayerHatching(float x1, float y1, float x2, float y2, const SoilNameTable& table, int layer,
                       std::array<std::string, 6>& symbols, int32_t brush16, float fontSize1Mm,
                       float drawingScale);

// Pattern codes one symbol selects (empty for an unmatched one); loamKind > 0, text
// or a special figure end the hatching. For the tests and the key.
struct SymbolSelection {
    std::vector<int> Codes;
    int LoamKind = 0;
    std::string Text;      // "A" or "Mu"
    bool Banded = false;   // "Bt"
    bool Boxes = false;    // "Bk"
    int Arrowhead = 0;
    bool Matched = false;
};
SymbolSelection SelectSymbol(const std::string& symbol);

// Key entries left behind by the last DrawProfiles.
struct ProfileResult {
    std::vector<std::string> KeySymbols;
    float MaxDepth = 0;
    int16_t CurrentBoring = 0;
    bool SeenStressSE = false, SeenStressSV = false, SeenStressSD = false;
    bool Complete = true;  // false when a limit-depth file was missing
};

// Draws the profile columns, the limit-depth diagrams and the page foot
// (without key, frame and title block); collects the key symbols for
// LAYOUT::DrawKey.
ProfileResult DrawProfiles(BoringProgramState& s, const DrawingParameters& par, const LegendSettings& legend,
                           const ProfileSettings& set, const ProfileGeometry& geo, const PageResources& res);

// The arrangement of the chosen entries from x = 0 to the right: per column
// its positions and bottom, the stress scale (previousStressScale kept when
// no positive stress is found), the page extents without the key (Left 0).
// Measures the texts the drawing writes, in the same fonts.
ProfileGeometry ArrangeProfilePage(const BoringProgramState& s, const DrawingParameters& par,
                                   const ProfileSettings& set, float drawingScale, float previousStressScale = 0);

// Figures: the level mark (tip at (x, y)), the foundation block from x + 0.1 w
// to x + 1.1 w with its level labels, the measuring bar from x + w to x + 2 w
// down to depth, and the limit-depth diagram of column i.
void DrawLevelMark(float x, float y, int32_t brush);
void DrawFoundationBlock(const BoringProgramState& s, const DrawingParameters& par, const ProfileSettings& set,
                         const PageResources& res, float x, float w);
void DrawMeasuringBar(const DrawingParameters& par, const ProfileSettings& set, const PageResources& res, float x,
                      float w, float depth);
void DrawLimitDepthDiagram(const BoringProgramState& s, const DrawingParameters& par, const ProfileSettings& set,
                           const ProfileGeometry& geo, const PageResources& res, size_t i, const LimitDepthFile& f,
                           ProfileResult& out);

}  // namespace vornaboring::profile
