#pragma once
// The drawing settings of the graphics program, read at start-up and changed
// by the settings commands: line items, fill colours, largest ordinates,
// display switches and text fonts (arrays from index 1, one entry per item),
// the page-number text, and the plane of the soil the results are drawn in.
// One set per process; the result drawings read it before every drawing.
#include <cstdint>
#include <string>
#include <vector>

namespace graphics {

struct DrawingSettings {
    std::vector<int32_t> LineColor, LineStyle;  // palette colour 0..15, pen style + 1
    std::vector<float> LineThickness;           // mm on the paper
    std::vector<int32_t> PaintColor;            // 0x00BBGGRR
    std::vector<float> OrdinateVal;
    std::vector<bool> DisplayVal;
    std::vector<std::string> FontFaceName;
    std::vector<float> FontSize;
    std::vector<int32_t> FontEscapement, FontWeight, FontColor;
    std::vector<bool> FontItalicOut, FontUnderlineOut, FontStrikeOut;
    std::string Seite;  // the page-number text of the title block
};

DrawingSettings& drawingSettings();

// Hands the settings of the Format menu (fonts, line thicknesses and colours,
// largest ordinates, the axis-value switch) to the page items.
void applyDrawingSettingsToPage(const DrawingSettings& d);

// Sizes every array for at least the given item counts (index 0 unused),
// keeping what is there.
void sizeDrawingSettings(DrawingSettings& s, int32_t lines, int32_t paints, int32_t ordinates, int32_t displays,
                         int32_t fonts);

}  // namespace graphics
