#pragma once
// The boring-zone layer of a plan view: the zones of the project's zone method
// as filled areas and/or border lines, the boring polygon, a symbol and a
// label at every boring and, on request, the zone label of every node. Draws
// through VORNAGraphicClass into ClsKalGraphic::TargetDevice_hDC.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "boring_lib/zones/boring_zone_state.h"

namespace PeloraLayout {

struct ZoneDrawSettings {
    bool ColourBoringAreas = true;
    bool ShowBoringAreaBorders = false;
    bool MarkBoringAreas = false;
    float BoringSymbolOrdinate = 10;  // tenths of a world unit
    double LengthFactor = 1;          // display factor of lengths for the labels
    int32_t Decimals = 2;             // of the dimensions format
    // A length in the unit shown as the dimension format writes it; unset:
    // fixed with Decimals, the same under every locale.
    std::function<std::string(double)> FormatLength;
    int32_t BoringPen = 0;            // the pen of every line of the layer
    int32_t NullBrush = 0;
    // The brush of a fill item (4 triangles, 5 strips, 6 constant zones,
    // 7 boring symbol, 21 + k sub-area k).
    std::function<int32_t(int32_t item)> Brush;
};

// The zone labels are drawn at the nodes of labelNet (the slab system) when
// MarkBoringAreas is set; without a net there are none.
void DrawBoringZones(const BoringZonesType& z, const ZoneDrawSettings& s, const ZoneProject* labelNet = nullptr);
void DrawNodeZoneLabels(const BoringZonesType& z, const ZoneProject& net);

}  // namespace PeloraLayout
