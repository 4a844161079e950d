#pragma once
// The loads of the open project in memory: the slab loads and the loads of a
// plane frame or wall plate, and the hooks to the windows that edit them.
#include <cstdint>
#include <functional>
#include <vector>

#include "files/loads/frame_loads.h"
#include "files/loads/slab_loads.h"

namespace BasLoad {

inline kalfiles::SlabLoads SlabLoads;
inline kalfiles::FrameLoads FrameLoads;

// The polygon that the load polygon editor shows alone (0: all of them), and
// whether it asks the loading formula when it opens.
inline int32_t EditPolygonNo = 0;
inline int32_t DistLoadWithFormula = 0;
// The load polygon editor (another window): shows it modally for EditPolygonNo;
// true when it was closed with OK after writing the polygons into SlabLoads.
inline std::function<bool()> LoadPolygonEditorHook;

// The journal of the load input by mouse: record with the action code before a
// change, commit after it, roll back a recorded step that was abandoned.
inline std::function<void(int32_t actionCode)> RecordLoadUndoHook;
inline std::function<void()> CommitLoadUndoHook;
inline std::function<void()> RollBackLoadUndoHook;
// Declares the hooks of the loads in the hook registry.
void declareLoadHooks();

// Undo slot names of the load kinds.
inline constexpr const char* kSlabLoadsKind = "SlabLoads";
inline constexpr const char* kFrameLoadsKind = "FrameLoads";
inline constexpr const char* kWallLoadsKind = "WallLoads";

}  // namespace BasLoad
