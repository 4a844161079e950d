#include "graphics/core/drawing_settings.h"

#include <algorithm>

namespace graphics {

namespace {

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

}  // namespace graphics
