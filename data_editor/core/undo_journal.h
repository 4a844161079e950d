#pragma once
// The net editor's undo journal: two rings of eleven slots (ten live steps
// each, slot 0 the spare), every slot owning one snapshot file for the run.
//
// Use from an editing handler:
//   BasDoAction::RecordAction(code);   // before the change: saves the parts of `code`
//   ... change the data (the user may cancel) ...
//   BasDoAction::CommitAction();       // the change was made
//   BasDoAction::RollbackAction();     // or: cancelled, the journal is as before
// Undo() and Redo() step back and forth; ClearJournal(project) empties both
// rings and binds them to the project being edited.
//
// Snapshots hold exactly the data parts that an action changes. The parts of
// the project model (net, supports, piles ...) are built in; parts kept by
// other modules (loads, view settings, mouse state) are registered by them
// with RegisterPart. A snapshot that is missing or damaged is reported and the
// data stay as they are: a snapshot is read whole before anything is applied.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat {
class TextFileWriter;
class TextFileReader;
}  // namespace plat

namespace BasDoAction {

struct UndoSlot {
    int32_t ActionCode = 0;  // 0 = no action
    std::string FileName;    // full path of the slot's snapshot file
    std::string Project;     // project the snapshot belongs to
};
using UndoRingType = std::array<UndoSlot, 11>;

// Data parts of a snapshot.
enum class Part {
    Nodes, Elements, RasterLines, SlabBorder, Openings, ReferenceLines, ReferencePoints,
    ElementGroupNumbers, ElementGroupValues, Beams, BeamGroups,
    SlabSprings, FrameSprings, WallSprings, SlabSupports, FrameSupportsAndHinges, WallSupports,
    FrameLoads, WallLoads, AdditionalSettlements, Piles, PileGroups,
    HandTriangles, HandLinearZones, ConstantNodes, ColumnTypes,
    PointLoads, MomentsMx, MomentsMy, LineLoads, LineMoments, LoadPolygons, DistributedLoads,
    PlotFlags, DisplayFlags, Fonts, LineFormats, FillColours, Ordinates, AddedDataSelection,
    PileModuli,            // SngGP, SngEP
    FoundationLevel,       // FoundationLevel
    SlabOrigin,            // Xo; yo; Beta
    FoundationDepth,       // NElementGroup, SngTk, SngTf
    SlabUnitWeight,        // SlabUnitWeight
    MeshGenerationType,    // MeshInput.meshGenerationType
    ZoneMethod,            // BoringZones.ZoneMethod
    LoadDistribution,      // point-load distribution switch (registered by the loads)
    EditorState,           // MouseState, NetExists, NetDrawState (registered by the net editor)
    ViewWindow,            // logical window of the view (registered by the net editor)
    Hinges,                // NHinge, HingeBeam, HingeKind
};

// A part's writer, and its reader, which reads the whole part and returns
// the step that puts the values in place (run only when every part was read).
struct PartCodec {
    std::function<void(plat::TextFileWriter&)> write;
    std::function<std::function<void()>(plat::TextFileReader&)> read;
};
// Replaces the codec of a part (built-in ones too).
void RegisterPart(Part part, PartCodec codec);
bool PartRegistered(Part part);

// The parts of an action code, in file order; empty for codes without data.
const std::vector<Part>& PartsOfAction(int32_t code);

// ---- journal state ----
struct Journal {
    UndoRingType UndoRing, RedoRing;
    int16_t UndoCount = 0, RedoCount = 0;
    int32_t LastAction = 0, LastRedoAction = 0;
    bool JournalOff = false;
    std::string Project;   // project the rings belong to
    bool Recording = false;  // a recorded slot not yet committed or rolled back
    UndoRingType SavedUndoRing;  // ring before the pending record (for RollbackAction)
    int16_t SavedUndoCount = 0;
    int32_t SavedLastAction = 0;
};
Journal& journal();

// Creates the 22 snapshot files in a new per-user temporary folder of this
// process, after removing the folders that ended processes left behind.
// False (reported) when the folder or a file cannot be made: the journal then
// stays without files and the net editor hides Undo and Redo.
bool CreateUndoFiles();
// Removes the files and the folder (at exit); errors are ignored.
void DeleteUndoFiles();
bool UndoFilesReady();
std::string UndoFolder();
// Base folder that holds the per-process folders (per user, mode 0700).
std::string UndoBaseFolder();
void SetUndoBaseFolder(const std::string& folder);  // tests

// ---- the journal's operations ----
void RecordAction(int32_t ActionCode);
void CommitAction();
void RollbackAction();
// One step; false when nothing was done (empty ring, journal off, or a
// snapshot that could not be written or read, which has been reported).
bool Undo();
bool Redo();
// Empties both rings and binds them to `project` (e.g. DataDir + Proda + kind).
void ClearJournal(const std::string& project);
void ClearJournal();  // keeps the project

// Writes and reads one snapshot file of an action code; VbError on failure.
// ReadSnapshot changes nothing unless the whole file was read.
void WriteSnapshot(const std::string& FileName, int32_t ActionCode);
void ReadSnapshot(const std::string& FileName, int32_t ActionCode);

// Menu texts: "ترا&جع" / "إ&عادة", followed by "-" and the action's caption.
std::string UndoMenuCaption();
std::string RedoMenuCaption();
std::string ActionCaption(int32_t ActionCode);

// ---- hooks of the net editor ----
// Caption of one of the editor's menu items by key ("Mnutable(0)"), without
// "&" and "...". Unset: the fixed texts only.
inline std::function<std::string(const std::string& menuKey)> MenuCaptionHook;
// After a snapshot was read back (the program's follow-up of the code: boring
// zones, slab origin, generation type, pens) and after a commit/undo/redo/clear
// (menu states).
inline std::function<void(int32_t ActionCode)> AfterRestoreHook;
inline std::function<void()> MenusChangedHook;

}  // namespace BasDoAction
