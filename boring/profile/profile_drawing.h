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

// Sizes on paper (millimetres) and display switches of the page.
struct ProfileSettings {
    std::string FontFace1 = "Arial";
    float FontSize1 = 2.5f;
    float BoringOrdinate = 20.0f;   // column width
    float FoundOrdinate = 15.0f;    // foundation block width unit
    float WaterTableOrdinate = 5.0f;
    float SeparateDistance = 15.0f;
    float LayerLineThickness = 0.0f;
    bool ShowBoringName = true, ShowLayerText = true, ShowLayerDepth = true, ShowLayerSymbol = true;
    bool ShowWaterLevel = true, ShowWaterDepth = true, ShowFoundationLabels = true;
    std::string FormatDim = "0.00";
    double LengthFactor = 1.0;
    std::string LengthSymbol = "m";
};

// Where each page entry stands, in page units.
struct ProfileGeometry {
    float DrawingScale = 0.1f;  // page units per millimetre of paper
    std::vector<float> ItemStartX, ItemEndX, ColumnX, WaterStripLeft, WaterStripRight, TextLineEndX;
    float Left = 0, Bottom = 0, Top = 0;
};

// Pens 0..9 by line item, brushes 0..15 soil colours, 16 hatch marks, 17..22 fills.
struct PageResources {
    std::array<int32_t, 10> Pens{};
    std::array<int32_t, 23> Brushes{};
    int32_t NullBrush = 0;
    void Make(float drawingScale);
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
};

// Draws the profile columns and the page foot (without key, frame and title block);
// collects the key symbols for LAYOUT::DrawKey.
ProfileResult DrawProfiles(BoringProgramState& s, const DrawingParameters& par, const LegendSettings& legend,
                           const ProfileSettings& set, const ProfileGeometry& geo, const PageResources& res);

// The arrangement of the chosen entries from x = 0 to the right: groundwater strip,
// column, text room; the foot and key room; the scale from the deepest boring.
ProfileGeometry ArrangeProfilePage(const BoringProgramState& s, const DrawingParameters& par,
                                   const ProfileSettings& set, float drawingScale);

}  // namespace vornaboring::profile
