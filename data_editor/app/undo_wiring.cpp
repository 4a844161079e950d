/*
 * Connects the undo journal to the tables, dialogs, load input and net editor through hooks. A
 * command records a step before it changes data, then commits it or rolls it back; one shared
 * OpenStep holds the state in between, and records made inside an open step share its slot.
 * Callers without a commit hook use RecordCommitted, whose step can still be rolled back until the
 * next one begins. The registered parts write editor and drawing state into the snapshots and read
 * it back. AfterRestore then brings dependent state into line with the restored data.
 */
#include "data_editor/app/undo_wiring.h"

#include <QPointer>

#include <cctype>
#include <functional>
#include <map>

#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "data_editor/core/settings_files.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/dialogs/core/dialog_common.h"
#include "data_editor/editing/edit_undo.h"
#include "data_editor/loads/load_input.h"
#include "data_editor/loads/load_model.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/net_view/net_view.h"
#include "data_editor/tables/core/data_table.h"
#include "data_editor/tables/core/data_tables.h"
#include "data_editor/zones/project_zones.h"
#include "analysis/drawing/vorna_graphic_class.h"
#include "mesh/lib/clsmeshgeneration.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"

namespace DataEditorUndo {

// Copies field by field from the drawing layer to the data model; TakePlotFlags is the way back. A
// new flag must be added to both and to the PlotFlags part below.
void StorePlotFlags(const Graphik::PlotFlagsType& f) {
    auto& g = GLOBAL::PlotFlags;
    g.ShowNodeNumbers = f.ShowNodeNumbers, g.ShowCoordinates = f.ShowCoordinates;
    g.ShowElementNumbers = f.ShowElementNumbers, g.ColourElementGroups = f.ColourElementGroups;
    g.ColourBoringAreas = f.ColourBoringAreas, g.ShowBoringAreaBorders = f.ShowBoringAreaBorders;
    g.MarkBoringAreas = f.MarkBoringAreas, g.ShowRaster = f.ShowRaster, g.SnapMode = f.SnapMode;
    g.RasterOverEntireArea = f.RasterOverEntireArea, g.ShowColumnType = f.ShowColumnType;
    g.SeparatedElements = f.SeparatedElements, g.ShowGirderThickness = f.ShowGirderThickness;
    g.ColourGirders = f.ColourGirders;
}

void TakePlotFlags() {
    const auto& g = GLOBAL::PlotFlags;
    auto& f = Graphik::PlotFlags;
    f.ShowNodeNumbers = g.ShowNodeNumbers, f.ShowCoordinates = g.ShowCoordinates;
    f.ShowElementNumbers = g.ShowElementNumbers, f.ColourElementGroups = g.ColourElementGroups;
    f.ColourBoringAreas = g.ColourBoringAreas, f.ShowBoringAreaBorders = g.ShowBoringAreaBorders;
    f.MarkBoringAreas = g.MarkBoringAreas, f.ShowRaster = g.ShowRaster;
    // The range is tested before the cast to 16 bits: 65537 would otherwise turn into 1 and pass
    // as a valid mode. Anything outside 0 to 2 becomes 0.
    f.SnapMode = static_cast<int16_t>(g.SnapMode >= 0 && g.SnapMode <= 2 ? g.SnapMode : 0);
    f.RasterOverEntireArea = g.RasterOverEntireArea, f.ShowColumnType = g.ShowColumnType;
    f.SeparatedElements = g.SeparatedElements, f.ShowGirderThickness = g.ShowGirderThickness;
    f.ColourGirders = g.ColourGirders;
}

namespace {

// The step between Record and Commit / RollBack.
struct OpenStep {
    // Three states are possible. Inactive means nothing to commit or roll back; active without
    // committed means the snapshot lies above the undo count; active with committed means it is
    // already counted but can still be taken back.
    bool active = false;
    bool committed = false;  // recorded and committed at once
    int32_t code = 0;
    int nested = 0;          // records inside the open step (they share its slot)
    // A full copy of the journal from before the record, which RollBack puts back.
    BasDoAction::Journal before;
    bool changedBefore = false;  // the unsaved-changes flag before the step
};
// The hooks of all modules work on this one step, which is how a record made by one module finds
// the open step of another.
OpenStep& open() {
    static OpenStep s;
    return s;
}

// Ends a step that was committed at once (nothing more can roll it back).
void closeCommitted() {
    // An open step that is not yet committed stays untouched, so nested records can still join it.
    OpenStep& s = open();
    if (s.active && s.committed) s = OpenStep{};
}

// Kinds of the data tables, the dialogs and the net editor's files.
const std::map<std::string, int32_t>& kindCodes() {
    using namespace DataTables;
    // Several kinds may share one code, as the beams and GL1 both do with 15. PL6 and PL8 are
    // looked up here only when they are not the first kind; ActionOfKinds handles them earlier
    // when they are.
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
    // A part has a writer and a reader that must agree on the order of the values. The reader does
    // not touch the live state: it parses everything and returns a function that applies it, so
    // damaged input that throws while being read changes nothing of this part.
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
    // the drawing settings of the format commands
    auto floats = [](std::vector<float> Graphik::DrawingSettings::*v) -> BasDoAction::PartCodec {
        // The member pointer v selects which vector of the settings the codec serves, so one
        // lambda covers line thickness and ordinates. The count is written first, because the
        // reader needs it to size its vector.
        return {[v](TextFileWriter& o) {
                    const auto& a = Graphik::Settings().*v;
                    o.writeLong(static_cast<int32_t>(a.size())).endLine();
                    for (float x : a) o.writeSingle(x).endLine();
                },
                [v](TextFileReader& in) -> std::function<void()> {
                    const int32_t n = in.inputLong();
                    // Checked before the allocation, so a damaged count such as -1 cannot become a
                    // huge size.
                    if (n < 0 || n > 1000) throw plat::VbError(plat::kErrDamagedFile, "عدد إعدادات الرسم خارج المدى", in.path());
                    std::vector<float> a(static_cast<size_t>(n));
                    for (float& x : a) x = in.inputSingle();
                    // The values are moved out, so the returned function delivers them on its
                    // first call only.
                    return [v, a = std::move(a)]() mutable { Graphik::Settings().*v = std::move(a); };
                }};
    };
    // Like floats, but for a list of vectors written one after the other, each with its own count.
    // All are read before the first is applied, so an error in the second leaves the first
    // unchanged too.
    auto longs = [](std::vector<std::vector<int32_t> Graphik::DrawingSettings::*> vs) -> BasDoAction::PartCodec {
        return {[vs](TextFileWriter& o) {
                    for (auto v : vs) {
                        const auto& a = Graphik::Settings().*v;
                        o.writeLong(static_cast<int32_t>(a.size())).endLine();
                        for (int32_t x : a) o.writeLong(x).endLine();
                    }
                },
                [vs](TextFileReader& in) -> std::function<void()> {
                    std::vector<std::vector<int32_t>> all;
                    for (size_t k = 0; k < vs.size(); ++k) {
                        const int32_t n = in.inputLong();
                        if (n < 0 || n > 1000) throw plat::VbError(plat::kErrDamagedFile, "عدد إعدادات الرسم خارج المدى", in.path());
                        std::vector<int32_t> a(static_cast<size_t>(n));
                        for (int32_t& x : a) x = in.inputLong();
                        all.push_back(std::move(a));
                    }
                    return [vs, all = std::move(all)]() mutable {
                        for (size_t k = 0; k < vs.size(); ++k) Graphik::Settings().*vs[k] = std::move(all[k]);
                    };
                }};
    };
    BasDoAction::PartCodec lines = longs({&Graphik::DrawingSettings::LineColor, &Graphik::DrawingSettings::LineStyle});
    BasDoAction::PartCodec thickness = floats(&Graphik::DrawingSettings::LineThickness);
    // One part joins two codecs: colours and styles come first, then the thicknesses. The reader
    // must keep that order, as nothing in the data marks where one codec ends.
    BasDoAction::RegisterPart(
        Part::LineFormats,
        {[lines, thickness](TextFileWriter& o) { lines.write(o), thickness.write(o); },
         [lines, thickness](TextFileReader& in) -> std::function<void()> {
             auto a = lines.read(in);
             auto b = thickness.read(in);
             return [a, b] { a(), b(); };
         }});
    BasDoAction::RegisterPart(Part::FillColours, longs({&Graphik::DrawingSettings::PaintColors}));
    BasDoAction::RegisterPart(Part::Ordinates, floats(&Graphik::DrawingSettings::OrdinateValues));
    BasDoAction::RegisterPart(
        Part::DisplayFlags,
        {[](TextFileWriter& o) {
             const auto& a = Graphik::Settings().DisplayFlags;
             o.writeLong(static_cast<int32_t>(a.size())).endLine();
             for (bool x : a) o.writeBoolean(x).endLine();
         },
         [](TextFileReader& in) -> std::function<void()> {
             const int32_t n = in.inputLong();
             if (n < 0 || n > 1000) throw plat::VbError(plat::kErrDamagedFile, "عدد اختيارات العرض خارج المدى", in.path());
             std::vector<bool> a(static_cast<size_t>(n));
             // Filled by index because the elements of a vector of bool cannot be bound to a bool
             // reference.
             for (size_t i = 0; i < a.size(); ++i) a[i] = in.inputBoolean();
             return [a = std::move(a)]() mutable { Graphik::Settings().DisplayFlags = std::move(a); };
         }});
    BasDoAction::RegisterPart(
        Part::Fonts,
        {[](TextFileWriter& o) {
             const auto& st = Graphik::Settings();
             o.writeString(st.FontFace).writeSingle(st.FontSize).writeLong(st.FontColor).writeLong(st.FontEscapement)
                 .writeLong(st.FontWeight).writeBoolean(st.FontItalic).writeBoolean(st.FontUnderline)
                 .writeBoolean(st.FontStrikeOut).endLine();
         },
         [](TextFileReader& in) -> std::function<void()> {
             // A whole DrawingSettings serves as carrier for the font fields. Only these are
             // copied on applying; assigning the whole object would reset colours, line styles and
             // the other settings to their defaults.
             Graphik::DrawingSettings f;
             f.FontFace = in.inputString();
             f.FontSize = in.inputSingle();
             f.FontColor = in.inputLong();
             f.FontEscapement = in.inputLong();
             f.FontWeight = in.inputLong();
             f.FontItalic = in.inputBoolean();
             f.FontUnderline = in.inputBoolean();
             f.FontStrikeOut = in.inputBoolean();
             return [f = std::move(f)] {
                 auto& st = Graphik::Settings();
                 st.FontFace = f.FontFace, st.FontSize = f.FontSize, st.FontColor = f.FontColor;
                 st.FontEscapement = f.FontEscapement, st.FontWeight = f.FontWeight;
                 st.FontItalic = f.FontItalic, st.FontUnderline = f.FontUnderline, st.FontStrikeOut = f.FontStrikeOut;
                 // Called last, when the new font fields are all in place.
                 Graphik::SetDialogFont();
             };
         }});
    BasDoAction::RegisterPart(
        Part::AddedDataSelection,
        {[](TextFileWriter& o) {
             o.writeLong(static_cast<int32_t>(Graphik::AdditionalLayers.size())).endLine();
             for (int32_t c : Graphik::AdditionalLayers) o.writeLong(c).endLine();
         },
         [](TextFileReader& in) -> std::function<void()> {
             const int32_t n = in.inputLong();
             if (n < 0 || n > 100) throw plat::VbError(plat::kErrDamagedFile, "عدد اختيارات العرض خارج المدى", in.path());
             std::vector<int32_t> a(static_cast<size_t>(n));
             for (int32_t& c : a) c = in.inputLong();
             return [a = std::move(a)]() mutable { Graphik::AdditionalLayers = std::move(a); };
         }});
    BasDoAction::RegisterPart(
        Part::PlotFlags,
        {[](TextFileWriter& o) {
             const auto& f = Graphik::PlotFlags;
             // The position of a flag in this list is its index in b below: ShowNodeNumbers is
             // b[0], ColourGirders b[12]. SnapMode follows as a number. A new flag changes this
             // list, the size of b and the assignments together.
             for (bool b : {f.ShowNodeNumbers, f.ShowCoordinates, f.ShowElementNumbers, f.ColourElementGroups,
                            f.ColourBoringAreas, f.ShowBoringAreaBorders, f.MarkBoringAreas, f.ShowRaster,
                            f.RasterOverEntireArea, f.ShowColumnType, f.SeparatedElements, f.ShowGirderThickness,
                            f.ColourGirders})
                 o.writeBoolean(b);
             o.writeLong(f.SnapMode).endLine();
         },
         [](TextFileReader& in) -> std::function<void()> {
             bool b[13];
             for (bool& x : b) x = in.inputBoolean();
             const int32_t snap = in.inputLong();
             Graphik::PlotFlagsType f;
             f.ShowNodeNumbers = b[0], f.ShowCoordinates = b[1], f.ShowElementNumbers = b[2];
             f.ColourElementGroups = b[3], f.ColourBoringAreas = b[4], f.ShowBoringAreaBorders = b[5];
             f.MarkBoringAreas = b[6], f.ShowRaster = b[7], f.RasterOverEntireArea = b[8], f.ShowColumnType = b[9];
             f.SeparatedElements = b[10], f.ShowGirderThickness = b[11], f.ColourGirders = b[12];
             f.SnapMode = static_cast<int16_t>(snap >= 0 && snap <= 2 ? snap : 0);
             // Sets both copies of the flags, as the data model would otherwise keep the values
             // from before the restore.
             return [f] {
                 Graphik::PlotFlags = f;
                 DataEditorUndo::StorePlotFlags(f);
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
    // Called while an exception is being handled. An error thrown by the reporting itself is
    // dropped, so that RollBack can still finish its work.
    try {
        GLOBAL::HandleError();
    } catch (...) {
    }
}

}  // namespace

// Finds the action code for a list of kinds. A first kind of one or two digits is the code itself,
// so "57" gives 57; the length limit also keeps std::stoi within range. Without kinds or a match
// the result is 0, for which Record opens no step.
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
    // The first kind with a known code decides; unknown ones before it are passed over.
    for (const std::string& k : kinds)
        if (auto it = kindCodes().find(k); it != kindCodes().end()) return it->second;
    return 0;
}

// Opens a step, or counts a nested record if one is open. The result is true even when no step
// could be opened, so a command goes ahead without undo. Commit and RollBack then find nothing
// active and do nothing.
bool Record(int32_t code) {
    closeCommitted();
    OpenStep& s = open();
    if (s.active) {
        ++s.nested;
        return true;
    }
    BasDoAction::Journal& j = BasDoAction::journal();
    if (code == 0 || j.JournalOff || !BasDoAction::UndoFilesReady()) return true;
    // Both are taken before RecordAction, so that they hold the state a rollback must return to. j
    // is a reference, hence the copy by value.
    const BasDoAction::Journal before = j;
    const bool changedBefore = GLOBAL::NetChanged;
    BasDoAction::RecordAction(code);
    if (!j.Recording) return true;  // the snapshot could not be written (reported)
    s.active = true;
    s.committed = false;
    s.code = code;
    s.nested = 0;
    s.before = before;
    s.changedBefore = changedBefore;
    return true;
}

// Must be called once for each Record. Inside a nested record it only counts down: after two
// records the first Commit lowers nested from 1 to 0, and the second commits the step.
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

// Restores the data from the step's snapshot and the journal from its copy. A nested call only
// counts down and leaves the data alone, since the slot belongs to the outer step.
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
    // With three steps in the ring an open step lies in slot 4; once committed, the count is 4 and
    // the slot is the same. If the snapshot cannot be read, the error is reported and the journal
    // is still put back.
    try {
        if (slot >= 1 && slot <= 10) BasDoAction::ReadSnapshot(j.UndoRing[slot].FileName, s.code);
    } catch (...) {
        report();
    }
    // Kept aside because s is cleared before the hooks run, so they find no open step.
    const int32_t code = s.code;
    const bool changedBefore = s.changedBefore;
    // Removes the recorded step by bringing back both rings and counts as they were.
    j = s.before;
    s = OpenStep{};
    GLOBAL::SetStatusText("");
    if (BasDoAction::AfterRestoreHook) BasDoAction::AfterRestoreHook(code);
    // a step taken back leaves the data as they were: nothing new to save
    GLOBAL::NetChanged = changedBefore;
    if (BasDoAction::MenusChangedHook) BasDoAction::MenusChangedHook();
}

// Runs after a snapshot is read back, for state held outside the data model. RollBack calls it
// through AfterRestoreHook with the code of the step; codes not listed need nothing here. A
// standard exception is reported and goes no further.
void AfterRestore(int32_t code) {
    try {
        switch (code) {
            case 57:  // the drawing layer holds the slab system it draws in
                VORNAGraphicClass::Xo = GLOBAL::Xo;
                VORNAGraphicClass::yo = GLOBAL::yo;
                VORNAGraphicClass::Beta = GLOBAL::Beta;
                break;
            case 63:
                Clsmeshgeneration().MeshGenerationType(
                    static_cast<MeshGenerationTypes>(GLOBAL::MeshInput.meshGenerationType));
                break;
            case 73: case 74: case 75: case 76:
                PeloraLayout::DefineBoringZones();
                break;
            case 91: case 92:
                Graphik::CreatePensAndBrushes();
                break;
            default: break;
        }
    } catch (const std::exception&) {
        report();
    }
}

// For callers that announce a change but never commit it. The step is committed at once yet stays
// active, so RollBack can still reach it until the next record, undo or redo closes it. If Record
// opened nothing, as for code 0, there is nothing to commit.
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

// The editing and load hooks use Record with a later Commit or RollBack. Tables and dialogs go
// through RecordCommitted, and the dialogs get no rollback hook.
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
        // A code set for the running table command takes precedence over the one found from the
        // kinds.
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
    BasDoAction::AfterRestoreHook = AfterRestore;
}

// The hooks stored in the editor may use it by reference. Those stored in BasDoAction are global,
// so they hold a guarded pointer, and a second call replaces them with ones for the new window.
void InstallOnNetEditor(NetEditorWindow& editor) {
    editor.RecordUndoHook = [](const std::vector<std::string>& kinds) {
        return Record(ActionOfKinds(kinds, Graphik::MouseState));
    };
    editor.CommitUndoHook = [] { Commit(); };
    editor.RollBackUndoHook = [] { RollBack(); };
    editor.ClearUndoHook = [] {
        // The step goes first: a later RollBack would otherwise put its old copy of the journal
        // back over the cleared one.
        open() = OpenStep{};
        BasDoAction::ClearJournal();
    };
    // A slab border drawn by mouse (8) read back from either ring starts the
    // border anew with both rings empty.
    auto restartBorder = [&editor](int32_t code, bool stepped) {
        // Does nothing if no step was taken or the action was another one.
        if (!stepped || code != 8) return;
        BasDoAction::ClearJournal();
        editor.newSlabBoundary();
    };
    editor.UndoHook = [restartBorder] {
        closeCommitted();
        const BasDoAction::Journal& j = BasDoAction::journal();
        // The code is read before Undo runs, because the step leaves the undo ring and the count
        // no longer points to it. The redo hook does the same with its own ring.
        const int32_t code = j.UndoCount > 0 ? j.UndoRing[j.UndoCount].ActionCode : 0;
        restartBorder(code, BasDoAction::Undo());
    };
    editor.RedoHook = [restartBorder] {
        closeCommitted();
        const BasDoAction::Journal& j = BasDoAction::journal();
        const int32_t code = j.RedoCount > 0 ? j.RedoRing[j.RedoCount].ActionCode : 0;
        restartBorder(code, BasDoAction::Redo());
    };
    // The Undo and Redo items follow the journal: captions with the action,
    // enabled only while a step exists.
    editor.UndoStateHook = [] {
        const BasDoAction::Journal& j = BasDoAction::journal();
        NetEditorWindow::UndoMenuState st;
        // Both items are off when the undo files are not ready or the journal is switched off,
        // whatever the counts say.
        const bool files = BasDoAction::UndoFilesReady() && !j.JournalOff;
        st.undo = files && j.UndoCount > 0;
        st.redo = files && j.RedoCount > 0;
        st.undoCaption = BasDoAction::UndoMenuCaption();
        st.redoCaption = BasDoAction::RedoMenuCaption();
        return st;
    };
    // QPointer becomes null when the window is destroyed, so the global hooks below then do
    // nothing or return an empty caption.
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
    // Comes last because the menu state and captions are supplied by the hooks set above.
    editor.updateUndoMenus();
}

}  // namespace DataEditorUndo
