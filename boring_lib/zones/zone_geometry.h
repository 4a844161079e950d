#pragma once
// Small planar routines shared by the boring-zone assignment, the zone drawing,
// the zone rubber band and the mouse editing of zones. Coordinates are world
// units of the global system; arithmetic is done on float as the zone file keeps it.
#include <array>
#include <cstdint>
#include <string>

#include "boring_lib/zones/boring_zone_state.h"

namespace PeloraLayout {

// Four-point list used from index 1 (index 0 unused).
using PointList = std::array<float, 5>;

// True when (xa, ya) and (xb, yb) lie strictly on opposite sides of the line
// through (x0, y0). twoPoint != 0: (c, d) is a second point on the line;
// otherwise (c, d) is the line's direction. The first test point gets a 1e-6
// tolerance, the second none.
bool IsOnOppositeSides(float x0, float y0, float c, float d, float xa, float ya, float xb, float yb,
                       int32_t twoPoint);

// Sine and cosine of the unit direction from (x1, y1) to (x2, y2). True (and
// the boring coordinates message, outputs untouched) when the points coincide.
bool GetUnitDirection(float x1, float y1, float x2, float y2, float& sine, float& cosine);
// The same from boring a to boring b of `z`; the message names the boring file
// and the two borings.
bool GetUnitDirection(const BoringZonesType& z, int32_t a, int32_t b, float& sine, float& cosine);
void ShowBoringCoordinatesError(const std::string& detail = {});

// The border line through (x0, y0) whose normal is (c, s), ended on the box.
void ClipLineToBox(const BoringZonesType& z, float x0, float y0, float s, float c, PointList& X,
                   PointList& Y);
// The line y = m x + b cut by the box (m != 0); entries not written keep their contents.
void IntersectLineWithBox(const BoringZonesType& z, float b, float m, PointList& X, PointList& Y);

// While a linear zone is drawn between borings j1 and j2: the ends of the two
// border lines on the side of the cursor (hundredths of a world unit), into
// X(1..2), Y(1..2). Writes the zone direction into slot 0 of LinearDirY/X.
// False (outputs untouched) when the borings coincide or are no borings.
bool GetZoneBorderAtCursor(BoringZonesType& z, int32_t j1, int32_t j2, int32_t cursorX, int32_t cursorY,
                           PointList& X, PointList& Y);

// Slab system to the global system of the borings (origin Xo, yo, angle Beta in degrees).
void LocalToGlobal(const SlabPlacement& slab, float xLocal, float yLocal, float& xGlobal, float& yGlobal);

// Inside or on the border of the polygon (x[0..n-1], y[0..n-1]).
bool PointInPolygon(int32_t n, const float* x, const float* y, float px, float py);

}  // namespace PeloraLayout
