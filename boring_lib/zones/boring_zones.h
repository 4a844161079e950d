#pragma once
// The boring zone of every FE node under the three zone methods at once:
// interpolation zones (triangles, strips, corners), sub-areas and the zones
// drawn by hand. Works on the zone set and the project it is given.
#include <cstdint>

#include "boring_lib/zones/boring_zone_state.h"

namespace PeloraLayout {

// The boring symbol size (tenths of a world unit) that widens the box around
// every boring; the net editor sets it from its drawing settings.
inline float BoringSymbolOrdinate = 10.0f;

// BoringBox: the box around the nodes (global system) widened around every
// boring. False when there is no net.
bool SetBoringBox(BoringZonesType& z, const ZoneProject& project);

// Box around the nodes (global system) widened around every boring, zone
// arrays sized and reset, default method by symmetry, then DefineBoringZones.
// False when there is no net.
bool PrepareBoringZones(BoringZonesType& z, const ZoneProject& project);

// Assigns every node its zone under all three methods. A zone drawn by hand
// that names a boring or node that no longer exists is dropped with a message;
// the other hand-made zones are kept. False when the run did not complete.
bool DefineBoringZones(BoringZonesType& z, const ZoneProject& project);

// Resets the zones drawn by hand to their defaults (every node on boring 1)
// and the method by symmetry.
void ResetHandZones(BoringZonesType& z, const ZoneProject& project);

// Edge directions and outer border ends of the interpolation method from the
// boring positions and the box; false when two successive borings coincide.
bool DeriveBoringBorders(BoringZonesType& z);

// True when the fan of triangles (1, i+1, i+2) tiles the boring polygon
// without overlap (every triangle turns the way the polygon does).
bool FanTriangulationValid(const BoringZonesType& z);

}  // namespace PeloraLayout
