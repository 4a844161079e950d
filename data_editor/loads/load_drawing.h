#pragma once
// Drawing of the slab loads on the net editor's view through the drawing layer.
#include <array>
#include <cstdint>

namespace BasLoad {

// The drawing settings and resources the load drawing uses; the net editor
// fills them from its drawing settings before it draws.
struct LoadDrawSettings {
    bool ShowColumnType = false;    // point loads as column boxes
    bool GlobalView = false;        // draw in the global system of the slab
    bool ShowValues = true;         // the load labels
    float LoadOrdinate = 10;        // greatest arrow length of moments (tenths of a world unit)
    float LoadCircDiameter = 10;    // greatest size of point loads in plan (tenths of a world unit)
    float FontSize = 2;             // size of drawing font item 1
    int32_t LoadPen = 0;            // pen item 14
    int32_t ColumnPen = 0;          // pen item 32
    int32_t LoadBrush = 0;          // brush item 1
    std::array<int32_t, 15> ColumnBrushes{};  // brush items 67..81 (index 0 = 67)
};
inline LoadDrawSettings DrawSettings;

// Draws every slab load of SlabLoads into ClsKalGraphic::TargetDevice_hDC. A
// failure ends the drawing through GLOBAL::HandleError.
void DrawLoads();

}  // namespace BasLoad
