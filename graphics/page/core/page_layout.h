#pragma once
// The page around a recorded graphic: value scale, the sheet widened from the
// measured picture, legend box and value-scale bar, heading lines, sheet frame
// and title block, scaled axes, slab dimensions and the coordinate-axes
// symbol. Lengths in metres of the drawing (sheet coordinates); sizes of the
// settings in millimetres (fonts, lines, ordinates) or centimetres (legend
// keys) of paper: p mm of paper are p x ScaleFactor metres.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/page/core/page_settings.h"

namespace graphics::page {

struct Axes {
    float DxInt = 1, DyInt = 1, DzInt = 1;
    float MinXaxis = 0, MaxXaxis = 0, MinYaxis = 0, MaxYaxis = 0, MinZaxis = 0, MaxZaxis = 0;
};

// The boxes of one layout.
struct PageBoxes {
    float Xmin = 0, Xmax = 0, Ymin = 0, Ymax = 0;              // sheet (after widening)
    float PageXmin = 0, PageXmax = 0, PageYmin = 0, PageYmax = 0;  // the picture
    float ScaleFactor = 0.1f;
    float ValueScale = 0.0001f;
};

// Net extents of one project in its local system.
struct NetBox {
    float NetXmin = 0, NetXmax = 0, NetYmin = 0, NetYmax = 0;
    bool valid = false;
};

// What the page items of one graphic need to know.
struct PageContent {
    int32_t GraphicType = 0;
    std::string DataTitle;
    int32_t LegendKind = 0;
    int32_t ChosenPlane = 1;
    float MaxAbsValue = 0;
    bool ReinforcementResult = false;
    std::string UnitText;      // "[kN/m2]"
    std::string ResultSymbol;  // "As,topx"; empty for the data pictures
    double UnitFactor = 1;
    std::string ValueFormat;   // of the result
    std::vector<std::string> LegendTexts;  // 1-based; entry 0 unused
    // Entries 1..7 of the support, load and spring legends that the picture drew.
    std::array<bool, 8> LegendEntryShown{};
    int32_t MethodNo = 0;      // 21 plane frame and 22 wall plate have their own entries
    std::string TitelUe1, TitelUe2, TitelU1, TitelU2;
    std::string Firma1, Firma2, Auftr, Datum, Proj, Proda, Seite;
    std::vector<NetBox> nets;  // per drawn project
    Axes axes;
    bool rotated = false;      // any view angle not 0
    bool drawSolids = false;
    double unitLength1Factor = 1;
    std::string unitLength1Symb = "[m]";
    std::string dimensionFormat = "0.00";
    int32_t zoneMethod = 0;    // the boring picture's key: 1 or 3 zone types, 2 sub-areas
};

// What a double click on the sheet hits (x, y in drawing units, hundredths of
// a metre). Bounds are strict: a point on a border belongs to no field.
enum class TitleBlockField { None, OfficeName, ProjectDescription, PageNumber, DrawingScale, File };
TitleBlockField titleBlockFieldAt(const PageBoxes& b, const PageContent& c, double x, double y);
bool legendBoxAt(const PageBoxes& b, const PageContent& c, double x, double y);
bool headingAt(const PageBoxes& b, const PageContent& c, double x, double y);

// The boxes and content of the page drawn last, for the hit tests above.
struct DrawnPage {
    bool valid = false;
    PageBoxes boxes;
    PageContent content;
};
DrawnPage& lastDrawnPage();

// Widens a box by a point (strict comparisons).
void extendBox(PageBoxes& b, float x, float y);

// Metres of drawing per unit of value for the graphic kind; unchanged for a
// kind without an ordinate, never 0. verticalScale: the sheet height of a
// vertical unit line through the view rotation (1 without rotation).
float valueScaleFor(int32_t graphicType, const std::string& dataTitle, float maxAbs, float scaleFactor,
                    float current, const PageDrawingSettings& ds, double verticalScale = 1);

// Widens the measured picture (PageXmin.., as in Xmin..) to the sheet:
// headings, dimension lines, legend strip and description box, then to the
// paper (mm, printable) at ScaleFactor. Legend width in metres (0 without).
void widenToSheet(PageBoxes& b, const PageContent& c, float paperWidthMm, float paperHeightMm, float legendWidth);

// False when the picture has no legend: line contours, element groups or
// boring areas not in colour, girders not in colour with their thickness.
bool legendApplies(const PageContent& c);

// The width of the legend strip for the content's legend texts (metres), 0
// when the legend of the kind is not shown; the support, load and spring
// legends are measured with every entry they can list.
float legendStripWidth(const PageBoxes& b, const PageContent& c);

struct LegendBox {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
LegendBox getLegendBox(const PageBoxes& b, int32_t legendKind);

// The value-scale bar: lines and texts; ValueScale of b is not changed (a
// vertical bar works with its own plain scale).
void drawValueScaleBar(const PageBoxes& b, const PageContent& c, float x, float y, bool vertical);

// The page items, drawn onto ClsKalGraphic::TargetDevice_hDC with the view
// angles set to 0 where the items are in sheet coordinates.
void drawLegend(const PageBoxes& b, const PageContent& c);
void drawGraphicHeadings(const PageBoxes& b, const PageContent& c);
void drawTitleBlock(const PageBoxes& b, const PageContent& c);
void drawScaledAxes(const PageBoxes& b, const PageContent& c);
// Widens ext by the scaled axes as drawn: box, ticks and the labels' text boxes.
void measureScaledAxes(const PageBoxes& b, const PageContent& c, PageBoxes& ext);
// Widens ext by the box of a text at (x, y) with the alignment flags of the
// drawing layer, the font height (metres) and the run direction (ux, uy).
void extendByText(PageBoxes& ext, const std::string& text, double x, double y, int32_t align, double fontHeight,
                  const std::string& face, double ux, double uy);
void drawSlabDimensions(const PageBoxes& b, const PageContent& c, const NetBox& n);
// With extents set it measures the symbol into ext instead of drawing it.
void drawCoordinateAxes(const PageBoxes& b, const PageContent& c, const NetBox& n, PageBoxes* ext = nullptr);

// What the legend texts are built from besides the content.
struct LegendSource {
    float SngCmin = 0;           // lowest contour level
    std::vector<float> SngDv;    // band intervals from 1
    int32_t IntNc = 0;           // number of bands
    int32_t groupCount = 0;      // element groups, pile types or girder groups
    std::vector<float> GroupThickness;  // from 1
    int32_t zoneMethod = 0;      // 1 or 3 zone types, 2 sub-areas
    int32_t BoringCount = 0;
};
// The entry texts of the legend (from 1) for the graphic kind; for the
// supports, loads and springs one text per entry the picture drew.
std::vector<std::string> buildLegendTexts(const PageBoxes& b, const PageContent& c, const LegendSource& src);

// Lets the result and data graphics complete the page content of the graphic
// just drawn (largest value, value scale, legend texts) before the page items.
using PageContentHook = std::function<void(PageContent& c, PageBoxes& b)>;
PageContentHook& pageContentHook();
// The pile symbol of the data layers (centre and radius in metres, view
// rotation applied), drawn over the pile keys of a plan picture.
using PileSymbolHook = std::function<void(float x, float y, float z, float r)>;
PileSymbolHook& pileSymbolHook();
// Declares the page library's hooks in the hook registry.
void declarePageHooks();

// All page items in the drawing order: per project the slab dimensions and
// the axes symbol, then legend, headings, scaled axes and title block.
void drawPageItems(const PageBoxes& b, const PageContent& c);

// A 32-bit value as plain text: shortest form, leading zero, point ("0.5", "100").
std::string plainNumber(double v);

// The scale text of the title block ("مقياس الرسم 1: 100").
std::string scaleText(float scaleFactor, bool rotated);

}  // namespace graphics::page
