#pragma once
// The boring zones of the data editor's project: the zone library run on
// GLOBAL::BoringZones with the project's net, slab origin and symmetry, its
// status texts in the main window and NetChanged set by a completed run.
#include "boring_lib/zones/boring_zones.h"
#include "boring_lib/zones/drawing/zone_drawing.h"
#include "boring_lib/zones/zone_geometry.h"
#include "data_editor/core/global_data.h"

namespace PeloraLayout {

// The project as the zone library takes it.
ZoneProject ProjectForZones();

bool PrepareBoringZones();
bool DefineBoringZones();
void ResetHandZones();
// Slab system to the global system with the project's Xo, yo and Beta.
void LocalToGlobal(float xLocal, float yLocal, float& xGlobal, float& yGlobal);
void DrawBoringZones(const ZoneDrawSettings& s);
void DrawNodeZoneLabels();

// Installs DeriveBoringBorders as the border derivation of the ".P41" reader.
void InstallBoringZoneHooks();

}  // namespace PeloraLayout
