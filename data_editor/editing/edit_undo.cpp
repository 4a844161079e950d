#include "data_editor/editing/edit_undo.h"

#include "data_editor/editing/net_change.h"
#include "data_editor/editing/out_of_net.h"

#include <utility>

namespace DataEditing {

UndoStep::UndoStep(int32_t actionCode, std::vector<std::string> parts) {
    kinds_.reserve(parts.size() + 1);
    kinds_.push_back(std::to_string(actionCode));
    for (auto& p : parts) kinds_.push_back(std::move(p));
}

UndoStep::~UndoStep() {
    if (recorded_ && !committed_) {
        ++Journal.rolledBack;
        if (RollBackUndoHook) RollBackUndoHook(kinds_);
    }
}

void UndoStep::record() {
    if (recorded_) return;
    recorded_ = true;
    ++Journal.recorded;
    Journal.lastCode = std::stoi(kinds_.front());
    if (RecordUndoHook) RecordUndoHook(kinds_);
}

void UndoStep::commit() {
    if (!recorded_ || committed_) return;
    committed_ = true;
    ++Journal.committed;
    if (CommitUndoHook) CommitUndoHook(kinds_);
}

}  // namespace DataEditing

#include "platform/core/hook_registry.h"

namespace DataEditing {

void declareEditingHooks() {
    plat::HookRegistry& r = plat::hookRegistry();
    const std::string lib = "vornadata_editing";
    r.declareHook("DataEditing::RecordUndoHook", lib, RecordUndoHook);
    r.declareHook("DataEditing::CommitUndoHook", lib, CommitUndoHook);
    r.declareHook("DataEditing::RollBackUndoHook", lib, RollBackUndoHook);
    r.declareHook("OutOfNet::MessageFormHook", lib, OutOfNet::MessageFormHook, true);
    r.declareHook("NetChange::DataMenuCaptionHook", lib, NetChange::DataMenuCaptionHook, true);
}

}  // namespace DataEditing
