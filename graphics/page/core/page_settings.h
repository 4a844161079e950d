#pragma once
// The program-wide drawing switches, legend sizes and page drawing settings of
// the result graphics, and their two settings files "PLOTPAR.GRA" and
// "LEGENDE.GRA" (text, one value or one record a line).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace graphics::page {

struct Vec3 {
    double X = 0, Y = 0, Z = 0;
};

struct PlotParameters {
    bool DrawFENet = true;
    bool SheetWithMargins = true;
    bool ColourContours = false;
    bool ColourCircles = true;
    bool ContourWithConstantInterval = true;
    bool DrawContourLines = true;
    bool SlabDimension = true;
    bool ColourBoringAreas = true;
    bool DrawBoringAreaBorders = true;
    bool MarkBoringAreas = true;
    bool ColourElementgrup = true;
    bool DrawAxes = true;
    int16_t WritingFactor = 20;
    bool DrawExtFoundation = true;
    bool AxisDirection = true;
    bool DrawSolidElements = true;
    bool DrawElementBorder = true;
    bool ColorSolidElement = true;
    bool SeparatedElements = false;
    Vec3 LightVector{-10, -10, -10};
    bool DrawGirderThickness = true;
    bool ColorGirder = true;
    bool ColorPunchingShear = true;
    bool ReferenceLines = true;
};
bool operator==(const PlotParameters& a, const PlotParameters& b);

constexpr int kLegendKinds = 18;

struct LegendSettings {
    // Entry 0 unused; centimetres of paper.
    std::array<float, kLegendKinds + 1> KeyHeight{};
    std::array<float, kLegendKinds + 1> KeyWidth{};
    std::array<bool, kLegendKinds + 1> ShowKey{};
    LegendSettings();
};

// The names of the legend kinds 1..18 as the legend dialog lists them (index 0 empty).
const std::vector<std::string>& legendKindNames();

// What the page items take of the program's drawing settings: sizes in
// millimetres of paper, by item number.
struct PageDrawingSettings {
    struct Font {
        std::string face = "Arial";
        float size = 2.5f;  // mm
        int32_t weight = 400;
        int32_t color = 0;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
    };
    // Fonts: 1 data/result, 2 title, 3 title block, 4 legend, 5 axes.
    std::array<Font, 6> fonts;
    // Line thicknesses of items 1..35 (mm) and their colours.
    std::array<float, 36> lineThickness{};
    std::array<int32_t, 36> lineColor{};
    // Maximum ordinates of items 1..20 (mm).
    std::array<float, 21> ordinate{};
    // Fill colours of items 0..81 (0x00BBGGRR), shared by the data layers and their legend keys.
    std::array<int32_t, 82> fillColor{};
    bool writeAxisValues = true;  // display flag 8
    PageDrawingSettings();
};

// Process-wide settings: read at program start, changed by the dialogs.
PlotParameters& plotParameters();
LegendSettings& legendSettings();
PageDrawingSettings& pageDrawingSettings();

// True when the solids are drawn: switched on and the view turned about x or y.
bool drawSolids(const PlotParameters& p, int xRotation, int yRotation);

// File paths in the per-user settings folder (shipped defaults for reading).
std::string plotParameterFileForRead();
std::string plotParameterFileForWrite();
std::string legendFileForRead();
std::string legendFileForWrite();

// Reading: a missing file gives the defaults silently; a damaged or short
// one is reported (file kind "إعدادات الرسم" / "مفتاح") and gives the defaults
// for every item. Returns false when it was reported.
bool readPlotParameters(const std::string& path, PlotParameters& p);
bool readLegendSettings(const std::string& path, LegendSettings& s);
// Writing replaces the file whole; throws plat::VbError on failure (the
// former file then stays).
void writePlotParameters(const std::string& path, const PlotParameters& p);
void writeLegendSettings(const std::string& path, const LegendSettings& s);

// Both files at program start (legend first, as the program does).
void readPageSettingsAtStart();

// The neighbouring projects listed in a ".PP1" file: the count, then one name
// a line. Only plain names are taken (no folder, no ".."); others are left
// out and reported once. Throws plat::VbError when the file cannot be read.
std::vector<std::string> readNeighbourList(const std::string& path);

}  // namespace graphics::page
