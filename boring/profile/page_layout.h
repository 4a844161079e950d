#pragma once
// The fixed furniture of the boring page: heading lines above and below the
// drawing, the sheet frame, the title block in the lower-left corner, and the
// two measures of the boring-section key (its origin and its text width). Page
// units (metres, y upward); paper millimetres times the drawing scale give page
// units, centimetres ten times that.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "boring/core/boring_settings.h"
#include "boring/core/boring_shell.h"
#include "boring/profile/profile_drawing.h"

namespace vornaboring::LAYOUT {

// Font kinds of the boring program's font settings.
inline constexpr int FontDataResult = 1, FontTitle = 2, FontSchriftfeld = 3, FontLegend = 4;

struct FontSetting {
    std::string Face = "Arial";
    float Size = 2.5f;  // text height, paper millimetres
    int32_t Escapement = 0, Weight = 400, Color = 0;
    bool Italic = false, Underline = false, StrikeOut = false;
};

// What the page items need of the program's settings and project.
struct PageFurniture {
    std::array<FontSetting, 5> Fonts;         // 1..4 by font kind
    std::array<float, 10> ThicknessLine{};    // 1..9, paper millimetres
    std::string Firma1, Firma2;               // the office name
    std::string FileName;                     // boring file without folder and extension
    std::string DataDir, Proda;               // project of the limit-depth results
    float PaperWidthMm = 210, PaperHeightMm = 290;  // printable area of the paper
};

// Makes font kind f the current font: height in drawing units, face and style.
void UseFont(const PageFurniture& furniture, int f, float drawingScale);
// The same for one font setting.
void UseFontSetting(const FontSetting& fs, float drawingScale);

// The four heading lines at x = 0, two above DrawingTop and two below DrawingBottom.
void DrawGraphicHeadings(const TitleTexts& titles, const PageGeometry& page, const PageFurniture& furniture);

// The sheet frame (when SheetWithMargins) inset by one thickness of line 2, and the
// title block (when its legend entry is shown) with the office name, the scale, the
// file, the page number and the project description.
void DrawTitleBlock(const TitleTexts& titles, const PageGeometry& page, const DrawingParameters& plot,
                    const LegendSettings& legend, const PageFurniture& furniture, int32_t pen1, int32_t pen2,
                    int32_t nullBrush);

// The drawing-scale text of the title block: "1: n" with n = DrawingScale x 1000.
std::string ScaleNumberText(float drawingScale);

// Centre (x, y) of a stack of n key rows in the free column at the page's left edge,
// raised so that its bottom clears the lower limit (the title block when shown).
void GetKeyOrigin(const PageGeometry& page, const LegendSettings& legend, const PageFurniture& furniture, int n,
                  float& x, float& y);

// Width of the widest text of the boring-section key, 0 when the key is not shown.
// Limit-depth columns need DataDir + Proda + boring + ".LD1"; a missing one is
// reported and adds nothing. Leaves CurrentBoring at the last column's boring.
float MeasureKeyTextWidth(const BoringProgramState& s, const DrawingParameters& plot, const LegendSettings& legend,
                          const PageFurniture& furniture, const PageGeometry& page, const std::string& dataDir,
                          const std::string& proda);

// Widens the arranged page by the heading room (not in edit mode), the key column and
// the title block (beside or below the drawing, whichever leaves the larger drawing),
// then makes it the printable paper at the drawing scale, about its centre.
// A drawing larger than the paper at its scale is cut there: `need` (when
// given) holds the printable paper the drawing needs at its scale.
struct PaperNeed {
    float WidthMm = 0, HeightMm = 0;
    // True when a printable area of width x height millimetres cuts the drawing.
    bool cutBy(float width, float height) const {
        return WidthMm > width * (1 + 1e-4f) || HeightMm > height * (1 + 1e-4f);
    }
};
void FitPageToPaper(PageGeometry& page, ProgramMode mode, const DrawingParameters& plot,
                    const LegendSettings& legend, const PageFurniture& furniture, PaperNeed* need = nullptr);

// The boring-section key: one box per soil symbol with its hatching (and DIN 4023
// colour) and the main-soil entry beside it, stacked about GetKeyOrigin. Returns the
// number of entries drawn. With the limit depth coloured, one entry follows per kind
// of stress curve drawn in the effective-depth diagrams ([SE], [SD], [SV]).
struct StressKeyEntries {
    bool SE = false, SD = false, SV = false;
};
int DrawKey(const std::vector<std::string>& keySymbols, const PageGeometry& page, const DrawingParameters& plot,
            const LegendSettings& legend, const PageFurniture& furniture, const profile::PageResources& res,
            StressKeyEntries stress = {});

}  // namespace vornaboring::LAYOUT
