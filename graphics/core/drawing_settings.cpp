/*
 * Holds the process-wide drawing settings, sizes their arrays and copies them into the page items.
 * The arrays start empty, and sizing them fills new entries with defaults while keeping existing
 * ones. The copy tests each index against both sides, so a short array leaves the page's own value
 * standing.
 */
#include "graphics/core/drawing_settings.h"

#include <algorithm>

#include "graphics/page/core/page_settings.h"
#include "platform/gdi/gdi.h"

namespace graphics {

namespace {

// Index 0 is unused, so n items need n + 1 entries: n = 3 gives an empty array 4 entries, and a
// later n = 2 leaves all 4. A negative n counts as 0. T is deduced from both arguments, so the
// fill must have exactly the element type (0.f, not 0).
template <typename T>
void grow(std::vector<T>& v, int32_t n, const T& fill) {
    const size_t want = static_cast<size_t>(std::max<int32_t>(n, 0)) + 1;
    if (v.size() < want) v.resize(want, fill);
}

}  // namespace

DrawingSettings& drawingSettings() {
    static DrawingSettings s;
    return s;
}

void sizeDrawingSettings(DrawingSettings& s, int32_t lines, int32_t paints, int32_t ordinates, int32_t displays,
                         int32_t fonts) {
    grow(s.LineColor, lines, 0);
    grow(s.LineStyle, lines, 1);
    // A thickness of 0 means "not set": the copy to the page skips it and the page keeps its own.
    grow(s.LineThickness, lines, 0.f);
    grow(s.PaintColor, paints, 0);
    grow(s.OrdinateVal, ordinates, 1.f);
    grow(s.DisplayVal, displays, true);
    grow(s.FontFaceName, fonts, std::string("Arial"));
    grow(s.FontSize, fonts, 2.5f);
    grow(s.FontEscapement, fonts, 0);
    grow(s.FontWeight, fonts, 400);
    grow(s.FontColor, fonts, 0);
    grow(s.FontItalicOut, fonts, false);
    grow(s.FontUnderlineOut, fonts, false);
    grow(s.FontStrikeOut, fonts, false);
}

void applyDrawingSettingsToPage(const DrawingSettings& d) {
    // The 16 colours of the line items' palette (0x00BBGGRR).
    static const gdi::COLORREF palette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                              0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                              0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    page::PageDrawingSettings& p = page::pageDrawingSettings();
    // Face, size and weight are taken only when set; colour and switches are copied as they are,
    // because 0 and false are valid values there.
    for (size_t i = 1; i < p.fonts.size(); ++i) {
        if (i < d.FontFaceName.size() && !d.FontFaceName[i].empty()) p.fonts[i].face = d.FontFaceName[i];
        if (i < d.FontSize.size() && d.FontSize[i] > 0) p.fonts[i].size = d.FontSize[i];
        if (i < d.FontWeight.size() && d.FontWeight[i] > 0) p.fonts[i].weight = d.FontWeight[i];
        if (i < d.FontColor.size()) p.fonts[i].color = d.FontColor[i];
        if (i < d.FontItalicOut.size()) p.fonts[i].italic = d.FontItalicOut[i];
        if (i < d.FontUnderlineOut.size()) p.fonts[i].underline = d.FontUnderlineOut[i];
        if (i < d.FontStrikeOut.size()) p.fonts[i].strikeOut = d.FontStrikeOut[i];
    }
    for (size_t i = 1; i < p.lineThickness.size(); ++i) {
        if (i < d.LineThickness.size() && d.LineThickness[i] > 0) p.lineThickness[i] = d.LineThickness[i];
        // The mask keeps the index inside the 16 entries: 17 becomes 1, which gives 0x800000.
        if (i < d.LineColor.size()) p.lineColor[i] = static_cast<int32_t>(palette[d.LineColor[i] & 15]);
    }
    for (size_t i = 1; i < p.ordinate.size(); ++i)
        if (i < d.OrdinateVal.size() && d.OrdinateVal[i] > 0) p.ordinate[i] = d.OrdinateVal[i];
    if (d.DisplayVal.size() > 8) p.writeAxisValues = d.DisplayVal[8];
    // the user's fill colours: the data layers and their legend keys draw with them
    for (size_t i = 1; i < p.fillColor.size() && i < d.PaintColor.size(); ++i) p.fillColor[i] = d.PaintColor[i];
}

}  // namespace graphics
