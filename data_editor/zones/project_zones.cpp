/*
 * Binds the zone library to the editor's global project: the zone calls build a new ZoneProject
 * from the current GLOBAL values and pass it to the library overload of the same name, so each
 * call sees the latest net, origin and symmetry.
 */
#include "data_editor/zones/project_zones.h"

#include "data_editor/core/global_files.h"

namespace PeloraLayout {

// The values go in by position. The last two callbacks both take no arguments, so swapping them
// would still compile.
ZoneProject ProjectForZones() {
    return ZoneProject{GLOBAL::Nk,
                       GLOBAL::XGriD,
                       GLOBAL::YGriD,
                       SlabPlacement{GLOBAL::Xo, GLOBAL::yo, GLOBAL::Beta},
                       GLOBAL::ISymtery,
                       [](const std::string& text) { GLOBAL::SetStatusText(text); },
                       [] { GLOBAL::NetChanged = true; },
                       [] { GLOBAL::CloseDataFile(1); }};
}

bool PrepareBoringZones() { return PrepareBoringZones(GLOBAL::BoringZones, ProjectForZones()); }

bool DefineBoringZones() { return DefineBoringZones(GLOBAL::BoringZones, ProjectForZones()); }

void ResetHandZones() { ResetHandZones(GLOBAL::BoringZones, ProjectForZones()); }

void LocalToGlobal(float xLocal, float yLocal, float& xGlobal, float& yGlobal) {
    LocalToGlobal(SlabPlacement{GLOBAL::Xo, GLOBAL::yo, GLOBAL::Beta}, xLocal, yLocal, xGlobal, yGlobal);
}

// The library takes the project by pointer here, so a named local keeps it alive during the call.
void DrawBoringZones(const ZoneDrawSettings& s) {
    const ZoneProject project = ProjectForZones();
    DrawBoringZones(GLOBAL::BoringZones, s, &project);
}

void DrawNodeZoneLabels() { DrawNodeZoneLabels(GLOBAL::BoringZones, ProjectForZones()); }

void InstallBoringZoneHooks() { GLOBAL::DeriveBoringBordersHook = DeriveBoringBorders; }

}  // namespace PeloraLayout
