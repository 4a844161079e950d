#pragma once
// The tables of the net editor's data kinds (its table menu) and the hooks to
// the dialogs and services that some of them use.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data_editor/tables/core/data_table.h"

namespace DataTables {

// Undo slot names of the data kinds (one file group each).
inline constexpr const char* kNetKind = "FENet";
inline constexpr const char* kMeshInputKind = "MeshInput";
inline constexpr const char* kSupportsKind = "Supports";
inline constexpr const char* kSpringsKind = "Springs";
inline constexpr const char* kSettlementsKind = "Settlements";
inline constexpr const char* kElementGroupsKind = "ElementGroups";
inline constexpr const char* kBeamsKind = "Beams";
inline constexpr const char* kBoringZonesKind = "BoringZones";
inline constexpr const char* kPilesKind = "Piles";
inline constexpr const char* kFrameSupportsKind = "FrameSupports";
inline constexpr const char* kWallSupportsKind = "WallSupports";
inline constexpr const char* kFrameSpringsKind = "FrameSprings";
inline constexpr const char* kWallSpringsKind = "WallSprings";

// The table of data kind `dataKind` (a MeshDataType value) and table-menu
// entry `entry`; nothing when that entry opens no table (or another window).
std::optional<Table> MakeTable(int dataKind, int entry);

// The table menu of the net editor: opens what (data kind, entry) opens (a
// table, the column types, the load polygon editor or a dialog). Nothing is
// opened for an entry without a table (Outcome::Cancelled).
Outcome MnutableClick(int dataKind, int entry);

// The same by name: "nodes", "elements", "referencePoints", "referenceLines",
// "supportColumnTypes", "supports", "elementGroups", "groupOfElement",
// "loadColumnTypes", "pointLoads", "momentsX", "momentsY", "lineLoads",
// "lineMoments", "loadPolygons", "distributedLoads", "beamGroups", "beams",
// "zonesI", "zonesII", "zonesIII", "springColumnTypes", "springs",
// "settlements", "pileTypes", "piles", "pileMaterial", "frameSupports",
// "hinges", "wallSupports", "frameSprings", "wallSprings", "frameNodalLoads",
// "frameMemberLoads", "wallNodalLoads". False for an unknown key.
bool KeyToEntry(const std::string& key, int& dataKind, int& entry);
Outcome ShowTableByKey(const std::string& key);

// ---- hooks to other parts of the data editor (unset: the step is skipped) ----
// Determines the boring zone of every node after a zone table.
inline std::function<void()> DefineBoringZonesHook;
// The loading formula dialog: factors and deltas; true when cancelled.
inline std::function<bool(float& factorLoad, float& factorCoord, float& deltaLoad, float& deltaX, float& deltaY,
                          const std::string& head, const std::string& unitText)>
    LoadingFormulaHook;
// The T/L section dialog: J, I, h and web width b_w in metres; true when cancelled.
inline std::function<bool(float& J, float& I, float& h, float& bw)> TeeSectionHook;
// Pile material and pile groups dialogs of the data dialogs library; true when cancelled.
inline std::function<bool()> PileMaterialHook;
inline std::function<bool(int32_t maxPileTypeUsed)> PileGroupsHook;
// Declares the hooks of the tables in the hook registry.
void declareTableHooks();
// Method of the open structure (MethodNo 21: plane frame).
inline constexpr int32_t kMethodPlaneFrame = 21;

// Load tables with the formula option (the net editor's "with formula" menu).
Outcome ShowLoadTable(int entry, bool withFormula);

}  // namespace DataTables
