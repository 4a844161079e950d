#pragma once
// The undo journal behind the editing modules' hooks: which action code a
// command's data kinds stand for, and the record / commit / roll-back steps.
#include <cstdint>
#include <string>
#include <vector>

class NetEditorWindow;
namespace Graphik {
struct PlotFlagsType;
}

namespace DataEditorUndo {

// Action code of a command by the data kinds its module passes: an action code
// as text first (editing core), the net editor's file extensions or "view"
// (with the mouse state at the time), the tables' data kinds, the dialogs'
// kinds. 0: the data are not held by the journal (no slot).
int32_t ActionOfKinds(const std::vector<std::string>& kinds, int32_t mouseState = 0);

// Records the slot of `code` before a change (nothing for 0 or while another
// step is open). Always true: a journal that cannot write stays out of the way.
bool Record(int32_t code);
// The change was made.
void Commit();
// The change failed: the data the slot holds are put back and the rings are as
// before the record.
void RollBack();
// Records and commits at once, for modules that report only failures; a later
// RollBack still restores the data and the rings.
bool RecordCommitted(int32_t code);
// What follows a snapshot read back (undo, redo, roll back) for the data that
// other objects hold apart from the project: the slab system of the drawing
// (57), the mesh generator's type (63), the zone of each node (73 to 76), the
// pens and brushes (91, 92).
void AfterRestore(int32_t code);

// The plot parameters: the data editor's (PLOTPAR.DAT) from the net editor's,
// and the net editor's from the data editor's.
void StorePlotFlags(const Graphik::PlotFlagsType& flags);
void TakePlotFlags();

// Editing core, data tables and data dialogs.
void InstallModuleHooks();
// One net editor window (record, commit, roll back, clear, undo, redo).
void InstallOnNetEditor(NetEditorWindow& editor);

}  // namespace DataEditorUndo
