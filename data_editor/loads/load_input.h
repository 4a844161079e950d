#pragma once
// Entering new slab loads by mouse in the net editor: point loads and moments
// at a click, line loads and line moments between two clicks, a distributed
// load over a dragged rectangle and a load polygon closed by a double click.
// Each asks its values in the single-item dialog (the polygon in the load
// polygon editor) and is one undo step with its own action code.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/core/kalder_enums.h"

namespace BasLoad {

class LoadInputEditor {
public:
    // The single-item data dialog: input kind and values as texts in internal
    // units (in and out); false when cancelled. Unset: the data editor's dialog.
    std::function<bool(int inputKind, std::vector<std::string>& values)> ShowInputData;

    // A new load of mouse mode `mode` (10..16) at the picked points (world
    // units, already snapped); true when the loads changed. Modes 17 and 18
    // (delete, edit) go to the load mouse editor.
    bool AddLoad(int32_t mode, const std::vector<SinglePoint>& points);

    // Grid-beam projects: the end node of a beam within 0.1 of (x, y), moved
    // onto it; false when there is none.
    static bool SnapToBeamNode(float& x, float& y);

private:
    bool showInput(int kind, std::vector<std::string>& values);
    bool addPointLike(int32_t mode, SinglePoint p);
    bool addLineLike(int32_t mode, SinglePoint a, SinglePoint b);
    bool addDistributed(SinglePoint a, SinglePoint b);
    bool addPolygon(const std::vector<SinglePoint>& corners);
};

// The net editor's load input (modes 10..16); installed by the program.
inline std::function<bool(int32_t mode, const std::vector<SinglePoint>& points)> LoadInputHook;

// Registers the snapshot parts of the slab loads (point loads, moments, line
// loads, line moments, polygons, distributed loads, column types and the
// distribution switch) with the undo journal. Idempotent.
void RegisterUndoParts();

}  // namespace BasLoad
