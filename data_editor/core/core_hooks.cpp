#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "data_editor/core/undo_journal.h"
#include "platform/core/hook_registry.h"

namespace GLOBAL {

void declareDataCoreHooks() {
    plat::HookRegistry& r = plat::hookRegistry();
    const std::string lib = "vornadata_core";
    r.declareHook("GLOBAL::CheckMenuHook", lib, CheckMenuHook);
    r.declareHook("GLOBAL::UncheckMenuHook", lib, UncheckMenuHook);
    // set by the recording that it ends: empty, no recording runs
    r.declareHook("GLOBAL::EndMetafileRecordingHook", lib, EndMetafileRecordingHook, true);
    r.declareHook("GLOBAL::DeriveBoringBordersHook", lib, DeriveBoringBordersHook);
    // the open net editor sets these: with none open, the fixed texts and no menus to refresh
    r.declareHook("BasDoAction::MenuCaptionHook", lib, BasDoAction::MenuCaptionHook, true);
    // set by the program: the follow-up of a restored snapshot
    r.declareHook("BasDoAction::AfterRestoreHook", lib, BasDoAction::AfterRestoreHook);
    r.declareHook("BasDoAction::MenusChangedHook", lib, BasDoAction::MenusChangedHook, true);
}

}  // namespace GLOBAL
