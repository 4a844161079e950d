#include "data_editor/app/undo_wiring.h"

#include <QPointer>

#include <cctype>
#include <functional>
#include <map>

#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/dialogs/core/dialog_common.h"
#include "data_editor/editing/edit_undo.h"
#include "data_editor/loads/load_input.h"
#include "data_editor/loads/load_model.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/net_view/net_view.h"
#include "data_editor/tables/core/data_table.h"
#include "data_editor/tables/core/data_tables.h"
#include "platform/core/text_file.h"

namespace DataEditorUndo {

namespace {

// The step between Record and Commit / RollBack.
struct OpenStep {
    bool active = false;
    bool committed = false;  // recorded and committed at once
    int32_t code = 0;
    int nested = 0;          // records inside the open step (they share its slot)
    BasDoAction::Journal before;
};
OpenStep& open() {
    static OpenStep s;
    return s;
}

// Ends a step that was committed at once (nothing more can roll it back).
void closeCommitted() {
    OpenStep& s = open();
    if (s.active && s.committed) s = OpenStep{};
}

// Kinds of the data tables, the dialogs and the net editor's files.
const std::map<std::string, int32_t>& kindCodes() {
    using namespace DataTables;
    static const std::map<std::string, int32_t> codes = {
        {kNetKind, 62},           {kSupportsKind, 26},        {kSpringsKind, 23},
        {kSettlementsKind, 49},   {kElementGroupsKind, 61},   {kBeamsKind, 15},
        {kPilesKind, 52},         {kFrameSupportsKind, 27},   {kWallSupportsKind, 29},
        {kFrameSpringsKind, 24},  {kWallSpringsKind, 25},     {BasLoad::kSlabLoadsKind, 85},
        {BasLoad::kFrameLoadsKind, 36}, {BasLoad::kWallLoadsKind, 37},
        // dialogs
        {"loadpolygons", 83},     {"boundary", 4},            {"openings", 5},
        // net editor
        {"view", 99},             {"P41", 76},                {"PL6", 62},
        {"PL8", 62},              {"GL1", 15},                {"GL2", 15},
    };
    return codes;
}

// The net editor's parts of the snapshots: the mouse mode with the net and
// view states (the new slab boundary, a new generation), and the logical
// window of the view (zoom, scroll).
void registerEditorParts() {
    using BasDoAction::Part;
    using plat::TextFileReader;
    using plat::TextFileWriter;
    BasDoAction::RegisterPart(
        Part::EditorState,
        {[](TextFileWriter& o) {
             o.writeLong(Graphik::MouseState).writeBoolean(Graphik::NetPresent).writeLong(Graphik::RedrawMode).endLine();
         },
         [](TextFileReader& in) -> std::function<void()> {
             const int32_t mode = in.inputLong();
             const bool net = in.inputBoolean();
             const int32_t draw = in.inputLong();
             return [mode, net, draw] {
                 Graphik::MouseState = mode;
                 Graphik::NetPresent = net;
                 Graphik::RedrawMode = static_cast<int16_t>(draw);
             };
         }});
    BasDoAction::RegisterPart(
        Part::ViewWindow,
        {[](TextFileWriter& o) {
             const auto& v = Graphik::ViewExtents;
             o.writeLong(v.WindowExtX).writeLong(v.WindowExtY).writeLong(v.WindowOrgX).writeLong(v.WindowOrgY).endLine();
         },
         [](TextFileReader& in) -> std::function<void()> {
             int32_t w[4];
             for (int32_t& x : w) x = in.inputLong();
             return [w0 = w[0], w1 = w[1], w2 = w[2], w3 = w[3]] {
                 auto& v = Graphik::ViewExtents;
                 v.WindowExtX = w0, v.WindowExtY = w1, v.WindowOrgX = w2, v.WindowOrgY = w3;
             };
         }});
}

void report() {
    try {
        GLOBAL::HandleError();
    } catch (...) {
    }
}

}  // namespace

int32_t ActionOfKinds(const std::vector<std::string>& kinds, int32_t mouseState) {
    if (kinds.empty()) return 0;
    const std::string& first = kinds.front();
    if (!first.empty() && first.find_first_not_of("0123456789") == std::string::npos && first.size() <= 2)
        return std::stoi(first);
    // The net file: the slot follows what the mouse is drawing.
    if (first == "PL6" || first == "PL8") {
        switch (mouseState) {
            case Graphik::kDrawMeshBoundary: return 8;
            case Graphik::kDrawOpeningBoundary: return 9;
            case Graphik::kDrawLineBoundary: return 10;
            case Graphik::kDrawPointBoundary: return 11;
            case Graphik::kAutoGeneration: return 64;
            default: return 62;
        }
    }
    for (const std::string& k : kinds)
        if (auto it = kindCodes().find(k); it != kindCodes().end()) return it->second;
    return 0;
}

bool Record(int32_t code) {
    closeCommitted();
    OpenStep& s = open();
    if (s.active) {
        ++s.nested;
        return true;
    }
    BasDoAction::Journal& j = BasDoAction::journal();
    if (code == 0 || j.JournalOff || !BasDoAction::UndoFilesReady()) return true;
    const BasDoAction::Journal before = j;
    BasDoAction::RecordAction(code);
    if (!j.Recording) return true;  // the snapshot could not be written (reported)
    s.active = true;
    s.committed = false;
    s.code = code;
    s.nested = 0;
    s.before = before;
    return true;
}

void Commit() {
    OpenStep& s = open();
    if (s.nested > 0) {
        --s.nested;
        return;
    }
    if (!s.active) return;
    if (!s.committed) BasDoAction::CommitAction();
    s = OpenStep{};
}

void RollBack() {
    OpenStep& s = open();
    if (s.nested > 0) {
        --s.nested;
        return;
    }
    if (!s.active) return;
    BasDoAction::Journal& j = BasDoAction::journal();
    // The recorded slot: above the count while open, the newest once committed.
    const int slot = s.committed ? j.UndoCount : j.UndoCount + 1;
    try {
        if (slot >= 1 && slot <= 10) BasDoAction::ReadSnapshot(j.UndoRing[slot].FileName, s.code);
    } catch (...) {
        report();
    }
    j = s.before;
    s = OpenStep{};
    GLOBAL::SetStatusText("");
    if (BasDoAction::AfterRestoreHook) BasDoAction::AfterRestoreHook(0);
    if (BasDoAction::MenusChangedHook) BasDoAction::MenusChangedHook();
}

bool RecordCommitted(int32_t code) {
    closeCommitted();
    OpenStep& s = open();
    if (s.active) return true;  // inside another command: its slot holds the step
    Record(code);
    if (s.active) {
        BasDoAction::CommitAction();
        s.committed = true;
    }
    return true;
}

void InstallModuleHooks() {
    DataEditing::RecordUndoHook = [](const std::vector<std::string>& kinds) { return Record(ActionOfKinds(kinds)); };
    DataEditing::CommitUndoHook = [](const std::vector<std::string>&) {
        Commit();
        return true;
    };
    DataEditing::RollBackUndoHook = [](const std::vector<std::string>&) {
        RollBack();
        return true;
    };
    DataTables::RecordUndoHook = [](const std::vector<std::string>& kinds) {
        const int32_t code = DataTables::UndoActionInRun != 0 ? DataTables::UndoActionInRun : ActionOfKinds(kinds);
        return RecordCommitted(code);
    };
    DataTables::RollBackUndoHook = [] { RollBack(); };
    dedialogs::recordUndoHook() = [](const std::vector<std::string>& kinds) {
        return RecordCommitted(ActionOfKinds(kinds));
    };
    // The load input by mouse: an open step, so that the load polygon editor's
    // own record inside it shares its slot.
    BasLoad::RegisterUndoParts();
    registerEditorParts();
    BasLoad::RecordLoadUndoHook = [](int32_t code) { Record(code); };
    BasLoad::CommitLoadUndoHook = [] { Commit(); };
    BasLoad::RollBackLoadUndoHook = [] { RollBack(); };
}

void InstallOnNetEditor(NetEditorWindow& editor) {
    editor.RecordUndoHook = [](const std::vector<std::string>& kinds) {
        return Record(ActionOfKinds(kinds, Graphik::MouseState));
    };
    editor.CommitUndoHook = [] { Commit(); };
    editor.RollBackUndoHook = [] { RollBack(); };
    editor.ClearUndoHook = [] {
        open() = OpenStep{};
        BasDoAction::ClearJournal();
    };
    editor.UndoHook = [] {
        closeCommitted();
        BasDoAction::Undo();
    };
    editor.RedoHook = [] {
        closeCommitted();
        BasDoAction::Redo();
    };
    // The Undo and Redo items follow the journal: captions with the action,
    // enabled only while a step exists.
    editor.UndoStateHook = [] {
        const BasDoAction::Journal& j = BasDoAction::journal();
        NetEditorWindow::UndoMenuState st;
        const bool files = BasDoAction::UndoFilesReady() && !j.JournalOff;
        st.undo = files && j.UndoCount > 0;
        st.redo = files && j.RedoCount > 0;
        st.undoCaption = BasDoAction::UndoMenuCaption();
        st.redoCaption = BasDoAction::RedoMenuCaption();
        return st;
    };
    QPointer<NetEditorWindow> window(&editor);
    BasDoAction::MenusChangedHook = [window] {
        if (window) window->updateUndoMenus();
    };
    // Action captions from the editor's items, whatever the case of the key.
    BasDoAction::MenuCaptionHook = [window](const std::string& key) -> std::string {
        if (!window) return {};
        auto lower = [](std::string s) {
            for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return s;
        };
        const std::string k = lower(key);
        for (const auto& [name, st] : window->menuModel().items())
            if (lower(name) == k) return st.caption;
        return {};
    };
    editor.updateUndoMenus();
}

}  // namespace DataEditorUndo
