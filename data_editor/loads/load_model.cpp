/*
 * Enters the load hooks, each under its qualified name and the library name vornadata_loads, in
 * the process-wide hook registry, so the program can install the windows and the journal behind
 * them.
 */
#include "data_editor/loads/load_model.h"

#include "data_editor/loads/load_input.h"
#include "platform/core/hook_registry.h"

namespace BasLoad {

void declareLoadHooks() {
    plat::HookRegistry& r = plat::hookRegistry();
    const std::string lib = "vornadata_loads";
    r.declareHook("BasLoad::LoadPolygonEditorHook", lib, LoadPolygonEditorHook);
    r.declareHook("BasLoad::RecordLoadUndoHook", lib, RecordLoadUndoHook);
    r.declareHook("BasLoad::CommitLoadUndoHook", lib, CommitLoadUndoHook);
    r.declareHook("BasLoad::RollBackLoadUndoHook", lib, RollBackLoadUndoHook);
    r.declareHook("BasLoad::LoadInputHook", lib, LoadInputHook);
}

}  // namespace BasLoad
