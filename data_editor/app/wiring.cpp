/*
 * Connects the data editor's modules by filling their hooks with functions and lambdas that reach
 * the dialogs, tables, net editor, boring zones and file readers. Install declares the hooks and
 * sets the program-wide ones, InstallOnMainWindow adds those that need the main window, and
 * openNetEditor prepares the project data, creates a net editor and sets that window's own hooks.
 * Menu keys of a net editor go through NetEditorCommand, whose edits mostly run inside journaled,
 * so that a cancelled or failing step is rolled back. Most state is shared through the GLOBAL,
 * Graphik and BasLoad variables, which is why the order of reading, resetting and restoring them
 * matters.
 */
#include "data_editor/app/wiring.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "analysis/drawing/vorna_graphic_class.h"
#include "analysis/progress/cls_wait_message.h"
#include "analysis/services/vorna_class.h"
#include "data_dialogs/forms/cls_data_lib.h"
#include "data_editor/app/net_generation.h"
#include "data_editor/app/undo_wiring.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "data_editor/core/mesh_files.h"
#include "data_editor/core/settings_files.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/dialogs/core/dialog_common.h"
#include "data_editor/dialogs/gui/data_dialog_forms.h"
#include "data_editor/editing/edit_undo.h"
#include "data_editor/editing/net_change.h"
#include "data_editor/editing/net_check.h"
#include "data_editor/editing/out_of_net.h"
#include "data_editor/loads/load_input.h"
#include "data_editor/loads/load_model.h"
#include "data_editor/net_editor/editing_mouse_handler.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/net_view/menu_model.h"
#include "data_editor/net_view/net_view.h"
#include "data_editor/shell/data_server.h"
#include "data_editor/shell/data_shell.h"
#include "program_common/units/bas_units.h"
#include "data_editor/shell/data_start.h"
#include "data_editor/shell/frm_data.h"
#include "data_editor/shell/frm_out_of_data_msg.h"
#include "data_editor/shell/settings_dialogs.h"
#include "data_editor/tables/core/data_tables.h"
#include "data_editor/tables/core/input_data.h"
#include "data_editor/tables/gui/frm_input_data.h"
#include "data_editor/tables/gui/show_data_table.h"
#include "data_editor/zones/project_zones.h"
#include "files/convert/old_project_files.h"
#include "files/loads/frame_loads.h"
#include "mesh/forms/frm_generation.h"
#include "platform/automation/auto_value.h"
#include "platform/core/hook_registry.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/qt/qt_interaction.h"
#include "program_common/units/bas_units.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/ui/kaltbar.h"

namespace DataEditorWiring {

namespace {

namespace G = GLOBAL;

// Not owned. InstallOnMainWindow sets it and the window's destroyed signal sets it back to null,
// so hooks that can outlive the window test it on every call instead of keeping a copy.
DataShell::FrmData* mainWindow = nullptr;

// Menu keys of the main window's data menu and the dialogs they open.
const std::map<std::string, std::string>& dialogKeys() {
    // A key that is not listed here makes ShowDataDialogHook return false, so a new menu item with
    // a data dialog needs its entry in this map.
    static const std::map<std::string, std::string> keys = {
        {"mnuSoil", "soil"},
        {"mnuAuftrag", "description"},
        {"MnuRft", "reinforcement"},
        {"MnuRftParameter", "rftparameters"},
        {"mnuExternalFoundation", "neighbours"},
        {"mnuTemperatureChange", "temperature"},
        {"mnuSoilNet", "soilnet"},
        {"mnuLimitDepth", "limitdepth"},
    };
    return keys;
}

// Reads the control array index out of a menu key: "MnuBoringZone(2)" gives 2, while a key without
// parentheses or with "()" gives -1. Callers treat -1 as no index and let it fall through their
// range checks.
int indexOf(const std::string& key) {
    const size_t open = key.find('('), close = key.find(')');
    if (open == std::string::npos || close == std::string::npos || close <= open + 1) return -1;
    try {
        return std::stoi(key.substr(open + 1, close - open - 1));
    } catch (...) {
        // std::stoi throws for text that does not begin with a number and for one too large for
        // int; both count as no index.
        return -1;
    }
}

// rfind with position 0 can match only at the start, so the rest of the string is not searched.
bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// Makes the symbol of the fourth power of a length for second moments of area. The 4 goes inside
// the last bracket, so "[m]" becomes "[m4]"; a symbol without a bracket simply gets it appended,
// "m" becoming "m4".
std::string m4Symbol() {
    std::string s = dedialogs::lengthSymbol();
    const size_t close = s.rfind(']');
    return close == std::string::npos ? s + "4" : s.insert(close, "4");
}

// Runs one edit as one undo step. The body returns true only if data were changed and are to be
// kept; false puts back what the slot of the code holds. Dialogs that return true for a cancel
// must therefore be negated in the body.
void journaled(int32_t code, const std::function<bool()>& body) {
    DataEditorUndo::Record(code);
    bool ok = false;
    try {
        ok = body();
    } catch (...) {
        // The data are restored before the exception goes on, so the caller's handler sees the
        // state from before the edit and no step stays open.
        DataEditorUndo::RollBack();
        throw;
    }
    if (ok) {
        DataEditorUndo::Commit();
        // Set only for a kept change, so a cancelled dialog does not mark the project as needing a
        // save.
        G::NetChanged = true;
    } else {
        DataEditorUndo::RollBack();
    }
}

// The pile groups dialog over the pile arrays of the data store.
bool editPileGroups(int32_t maxUsed) {
    // The dialog works on this copy, not on the data store. A true result means cancelled and
    // leaves the store as it was; false means the copy has been written back. The hook's caller
    // gets the same sense of the result.
    datalib::PileGroupArrays a;
    a.NPG = G::NPGTimp;
    a.Nz.assign(G::NzTimp.begin(), G::NzTimp.end());
    a.CalculationAccording.assign(G::CalculationAccordingTimp.begin(), G::CalculationAccordingTimp.end());
    for (const auto& row : G::SkinFrictionInputTimp) a.SkinFrictionInput.emplace_back(row.begin(), row.end());
    a.Pz = G::PzTimp;
    a.D = G::DTimp, a.Df = G::DfTimp, a.QSSU = G::QSSUTimp, a.CUU = G::CUUTimp;
    a.SIG = G::SIGTimp, a.SIG1 = G::SIG1Timp, a.SIGGR = G::SIGGRTimp;
    a.L1 = G::L1Timp, a.Tau = G::TauTimp, a.Qss = G::QssTimp, a.Cu = G::CuTimp;
    datalib::PileUnits u;
    u.Length1Symb = dedialogs::lengthSymbol(), u.Length1Factor = dedialogs::lengthFactor();
    u.Length2Symb = dedialogs::length2Symbol(), u.Length2Factor = dedialogs::length2Factor();
    u.FormatDim = dedialogs::dimensionFormat();
    // stresses in the first force per area, as the units dialog gives them (stored in MN/m2)
    u.MNm2Symb = dedialogs::unitText(0), u.MNm2Factor = 1000 * dedialogs::unitFactor(0);
    u.FormatStress = numberFormats()[NumberFormats::ContactPressures];
    u.Format = [](double v, const std::string& format) { return dedialogs::formatValue(v, format); };
    // Forces are stored in MN, hence the 1000 in front of the factor, the same step as for the
    // stresses above.
    u.ForceSymb = dedialogs::forceSymbol(), u.ForceFactor = 1000 * dedialogs::forceFactor();  // from MN
    // ProjectBase stays at its default while no project is named, since the directory alone would
    // not give a file name.
    if (!G::EditProda.empty()) u.ProjectBase = G::EditDataDir + G::EditProda;  // the curve's workbook beside the project
    // the chart's headings: the method, its soil model and the project lines of the description
    std::string method, soilModel, projectLines;
    NetMenu::GetHeadingTexts(G::MethodNo, G::BoringZones.NB, G::EditDataDir + G::EditProda + ".AUF", G::Proda, method,
                             soilModel, projectLines);
    // Leaves before any assignment, so a cancel cannot leave the pile arrays half replaced.
    if (datalib::ClsDataLib().GetPileGroups(method, soilModel, projectLines, maxUsed, a, u)) return true;
    G::NPGTimp = a.NPG;
    G::NzTimp.assign(a.Nz.begin(), a.Nz.end());
    G::CalculationAccordingTimp.assign(a.CalculationAccording.begin(), a.CalculationAccording.end());
    // The rows are appended one by one below, so the old rows have to go first or the table would
    // grow with each confirmed dialog.
    G::SkinFrictionInputTimp.clear();
    for (const auto& row : a.SkinFrictionInput) G::SkinFrictionInputTimp.emplace_back(row.begin(), row.end());
    G::PzTimp = a.Pz;
    G::DTimp = a.D, G::DfTimp = a.Df, G::QSSUTimp = a.QSSU, G::CUUTimp = a.CUU;
    G::SIGTimp = a.SIG, G::SIG1Timp = a.SIG1, G::SIGGRTimp = a.SIGGR;
    G::L1Timp = a.L1, G::TauTimp = a.Tau, G::QssTimp = a.Qss, G::CuTimp = a.Cu;
    return false;
}

// Gathers pens, brushes, plot flags and number format into one settings object, because the zone
// drawing takes them as values and callbacks. It runs as DrawBoringZonesHook of the net view.
void drawBoringZones() {
    PeloraLayout::ZoneDrawSettings s;
    const auto& st = Graphik::Settings();
    // A shorter list of ordinates leaves the default of the settings object in place.
    if (st.OrdinateValues.size() > 7) s.BoringSymbolOrdinate = st.OrdinateValues[7];
    // the plot parameters of the boring areas
    s.ColourBoringAreas = GLOBAL::PlotFlags.ColourBoringAreas;
    s.ShowBoringAreaBorders = GLOBAL::PlotFlags.ShowBoringAreaBorders;
    s.MarkBoringAreas = GLOBAL::PlotFlags.MarkBoringAreas;
    s.LengthFactor = dedialogs::lengthFactor();
    const std::string& df = dedialogs::dimensionFormat();
    const size_t dot = df.find('.');
    // Counts the characters behind the point of the format: "0.00" has size 4 and its point at 1,
    // so 4 - 1 - 1 = 2 decimals. A format without a point gives 0.
    s.Decimals = dot == std::string::npos ? 0 : static_cast<int32_t>(df.size() - dot - 1);
    // The format text is captured by value, so the callback does not depend on the string behind
    // the reference staying unchanged.
    s.FormatLength = [df](double v) { return BasUnits::FormatValue(v, df); };
    // An index beyond the loaded pens gives 0 instead of reading outside the list; the brush
    // lookup below does the same.
    auto pen = [](size_t i) { return i < Graphik::Pens.size() ? Graphik::Pens[i] : 0; };
    auto brush = [](size_t i) { return i < Graphik::Brushes.size() ? Graphik::Brushes[i] : 0; };
    s.BoringPen = pen(16);
    s.NullBrush = brush(0);
    // Items below 21 use the brush of the same index. From 21 on they map to 39 and up, capped at
    // 53: item 21 takes brush 39, item 30 takes 48, and items from 35 on all share 53. A negative
    // item turns into a huge index and gets 0 from the range check.
    s.Brush = [brush](int32_t item) { return brush(static_cast<size_t>(item >= 21 ? std::min(39 + item - 21, 53) : item)); };
    PeloraLayout::DrawBoringZones(s);
}

// Widens the drawing's extents so that loads outside the net are still in view. Line and area
// loads count with both of their stored points, polygons with every corner.
void addLoadsToExtents() {
    const auto& L = BasLoad::SlabLoads;
    for (const auto& p : L.PointLoads) Graphik::ExtendExtents(p.X, p.Y);
    for (const auto& p : L.MomentsX) Graphik::ExtendExtents(p.X, p.Y);
    for (const auto& p : L.MomentsY) Graphik::ExtendExtents(p.X, p.Y);
    // Line loads and line moments are held in lists of the same type, so one loop over two
    // pointers serves both without copying them.
    for (const auto* lines : {&L.LineLoads, &L.LineMoments})
        for (const auto& l : *lines) Graphik::ExtendExtents(l.X1, l.Y1), Graphik::ExtendExtents(l.X2, l.Y2);
    for (const auto& d : L.DistLoads) Graphik::ExtendExtents(d.X1, d.Y1), Graphik::ExtendExtents(d.X2, d.Y2);
    for (const auto& poly : L.LoadPolygons)
        for (const auto& p : poly.Points) Graphik::ExtendExtents(p.X, p.Y);
}

// The loads of a plane frame (".PCF") or wall plate (".PCW") read and written.
void installFrameLoadFiles(NetEditorWindow& w) {
    // False means that there is no file, and the loads are then empty because they are reset
    // before the test. An error in a reader is not caught here but passes to the caller;
    // openNetEditor handles it when it opens the window.
    w.ReadLoadsHook = [](const std::string& ext) {
        const std::string path = G::EditDataDir + G::EditProda + "." + ext;
        BasLoad::FrameLoads = {};
        if (!std::filesystem::exists(path)) return false;
        if (ext == "PCF") BasLoad::FrameLoads = kalfiles::readFrameLoads(path);
        else kalfiles::readWallLoads(path, BasLoad::FrameLoads);
        return true;
    };
    // Unlike reading, writing catches its own errors: the user is told through HandleError and the
    // caller gets false.
    w.WriteLoadsHook = [](const std::string& ext) {
        try {
            const std::string path = G::EditDataDir + G::EditProda + "." + ext;
            if (ext == "PCF") kalfiles::writeFrameLoads(path, BasLoad::FrameLoads);
            else kalfiles::writeWallLoads(path, BasLoad::FrameLoads);
            return true;
        } catch (const std::exception&) {
            G::HandleError();
            return false;
        }
    };
}

// The beams of a plane frame with the hinges and member loads stored with
// them: read when the beams are opened, so that deleting or moving a beam
// renumbers them, and written back with the beams.
void installBeamCompanions(NetEditorWindow& w) {
    // NetChanged doubles as the success signal of the support reader and writer below, so its real
    // value is kept here and put back once the files are read.
    const bool changed = G::NetChanged;
    const std::string base = G::EditDataDir + G::EditProda;
    bool supports = plat::fileExists(base + ".P61");
    bool loads = plat::fileExists(base + ".PCF");
    if (supports) {
        G::NetChanged = true;  // the reader clears it when it has read the file
        MeshFiles::ReadFrameSupports();
        supports = !G::NetChanged;  // never written back over a file it could not read
    }
    // Emptied even when there is no load file, so that loads of a project opened earlier are not
    // taken for this one's.
    BasLoad::FrameLoads = {};
    if (loads) {
        try {
            BasLoad::FrameLoads = kalfiles::readFrameLoads(base + ".PCF");
        } catch (const std::exception&) {
            G::HandleError();
            loads = false;  // never written back over the file it could not read
        }
    }
    // Opening the companions is not an edit, whatever the reader left in the flag.
    G::NetChanged = changed;
    // The two flags are captured by value as they stood after reading, so only files that were
    // present and readable at opening are written back. A project without supports or loads gets
    // no new file from a save of its beams.
    w.WriteBeamCompanionsHook = [supports, loads] {
        if (supports) {
            G::NetChanged = true;  // the writer clears it when it has written
            MeshFiles::WriteFrameSupports();
            // Stops before the loads are written, so a failure with the supports leaves the load
            // file as it is and the save is reported as failed.
            if (G::NetChanged) return false;
        }
        if (loads) {
            try {
                kalfiles::writeFrameLoads(G::EditDataDir + G::EditProda + ".PCF", BasLoad::FrameLoads);
            } catch (const std::exception&) {
                G::HandleError();
                return false;
            }
        }
        // Also the answer when neither companion exists: nothing to write counts as success.
        return true;
    };
}

// A job of the data editor under its wait window: the job's wait calls
// (title, message line, progress, cancel) reach the window, everything else
// the user sees goes on as before.
class DataWaitMessage : public plat::Interaction {
public:
    // Takes the interaction that is current at this moment as the one to forward to. The object
    // must therefore be constructed before it is installed itself, or it would forward its calls
    // to itself.
    explicit DataWaitMessage(ClsWaitMessage& wait) : wait_(wait), inner_(plat::interaction()) {}
    int message(const plat::MessageRequest& request) override { return inner_.message(request); }
    void setStatusText(const std::string& text) override { inner_.setStatusText(text); }
    void processEvents() override { inner_.processEvents(); }
    bool unattended() const override { return inner_.unattended(); }
    void beginWait(const std::string& title, const std::string& text, int maximum) override {
        wait_.Caption(title);
        wait_.message(text);
        // A job that does not know its number of steps passes 0 or less, which reaches the window
        // as -1.
        wait_.SetProgressBar(maximum > 0 ? maximum : -1);
    }
    void setWaitProgress(int value, const std::string& text) override {
        // An empty text means that only the progress changes; the message already shown stays.
        if (!text.empty()) wait_.message(text);
        // The bar moves only while it is visible and has a real maximum. The value is clamped, so
        // a job that reports 12 of 10 shows a full bar.
        if (FrmWaitMessage* w = wait_.window(); w && w->PrB->isVisible() && w->PrB->maximum() > 0)
            w->PrB->setValue(std::clamp(value, 0, w->PrB->maximum()));
        // Lets the window repaint and take clicks on its cancel button while the job holds the
        // thread.
        inner_.processEvents();
    }
    void setWaitTitle(const std::string& title) override { wait_.Caption(title); }
    bool waitCancelled() override { return wait_.CancelPressed(false); }
    // Empty on purpose of the routing: a job may begin and end several waits, while the one window
    // stays up until underWaitMessage ends it.
    void endWait() override {}

private:
    ClsWaitMessage& wait_;
    plat::Interaction& inner_;
};

// Runs the job from the window's RunWaitMessage signal and returns its result once
// StartWaitMessage comes back. The result is false if the job never ran. The lambda refers to
// locals of this function, so the job has to be over before the function returns.
bool underWaitMessage(const std::function<bool()>& job) {
    ClsWaitMessage wait(mainWindow);
    bool result = false;
    QObject::connect(&wait, &ClsWaitMessage::RunWaitMessage, &wait, [&] {
        {
            // The inner block ends the routing before the window is ended, so later messages go to
            // the former interaction again and not to a window that is closing.
            DataWaitMessage route(wait);
            plat::ScopedInteraction scoped(route);
            result = job();
        }
        wait.EndWaitMessage();
    });
    wait.StartWaitMessage();
    return result;
}

// The net check before a changed FE net is left, with the preferences and the
// smallest angle of the mesh settings.
bool runNetCheck() {
    // Returns the result of the check, or false without opening a wait window when both kinds of
    // check are switched off.
    NetCheck::Settings s;
    s.CheckElementOverlaps = G::Preferences.CheckElementOverlaps;
    s.CheckElementDimensions = G::Preferences.CheckElementDimensions;
    s.MinNodeDistance = G::Preferences.MinNodeDistance;
    // An angle of 0 or less counts as not set and leaves the default of the check's settings.
    if (G::MeshInput.minAngle > 0) s.MinAngle = G::MeshInput.minAngle;
    // Stored before the early return, so other users of NetCheck::Preferences see the current
    // settings even if no check runs now.
    NetCheck::Preferences = s;
    if (!s.CheckElementDimensions && !s.CheckElementOverlaps) return false;
    return underWaitMessage([&s] { return NetCheck::RunNetCheck(s); });
}

// Data the drawing found at nodes outside the net: the message, and Fix opens the kind's table.
void showOutOfNet(NetEditorWindow& editor) {
    // The drawing leaves its finding in Graphik::OutOfNetCase. It is moved to the message's own
    // variable and cleared before the message opens, so one finding is told once, even if a redraw
    // or a second call follows.
    if (Graphik::OutOfNetCase == OutOfNet::NoCase) return;
    OutOfNet::OutOfNetCase = Graphik::OutOfNetCase;
    Graphik::OutOfNetCase = OutOfNet::NoCase;
    OutOfNet::ShowMessage(editor.dataKind(), editor.title(), [&editor](int32_t table) {
        DataTables::showDataTable(editor.dataKind(), table, &editor);
    });
}

// The boring zones after the slab origin or angle changed in the element-group editor.
void updateBoringZonesAfterOriginChange(NetEditorWindow& editor, float xo, float yo, float beta) {
    // The three values are the origin and angle from before the change, as the hook captured them
    // when the editor was opened. Zones are rebuilt only if the project has a boring arrangement,
    // the method is none of those excluded below, and at least one of the values differs.
    try {
        if (!G::CheckedMenus.count("mnuArrangementOfBoring")) return;
        if (isSlabFloorMethod(G::MethodNo) || isGridBeamMethod(G::MethodNo) || G::MethodNo == 21) return;
        if (G::Xo == xo && G::yo == yo && G::Beta == beta) return;
        OutOfNet::OutOfNetCase = OutOfNet::OriginChanged;
        // If the message is declined, the stored zones stay untouched.
        if (!OutOfNet::ShowMessage(editor.dataKind(), editor.title())) return;
        if (mainWindow) mainWindow->DataSaved("");
        // a boring file that cannot be read ends it (the zones stay as stored)
        const int32_t keepNB = G::BoringZones.NB;
        // Minus one serves as a marker: a successful read replaces it with the real count. If it
        // is still negative afterwards the read failed, and the old count is put back before
        // leaving.
        G::BoringZones.NB = -1;
        G::ReadBoringPositions();
        if (G::BoringZones.NB < 0) {
            G::BoringZones.NB = keepNB;
            return;
        }
        // The order matters: the zones are prepared from the borings just read, the stored zone
        // data are read in, then the zones are defined for the moved slab, and only that result is
        // written.
        PeloraLayout::PrepareBoringZones();
        G::ReadBoringZones();
        PeloraLayout::DefineBoringZones();
        G::WriteBoringZones();
    } catch (const std::exception&) {
        G::HandleError();
    }
}

// After a table or an edit: drawn again; data outside the net are told only
// after the editor opened and after File Open.
void refresh(NetEditorWindow& editor) { editor.redrawFromData(); }

// Edits one foundation value, chosen by the menu index. The result says that the index was known,
// not that something changed, so a cancelled dialog also leads to a redraw; an unknown index such
// as -1 gives false.
bool editFoundationProperty(NetEditorWindow& editor, int n) {
    const int32_t mode = Graphik::MouseState;
    datalib::ClsDataLib lib;
    bool done = false;
    switch (n) {
    case 0:
        // confirmed unchanged, nothing is marked to save
        journaled(59, [&, before = G::SlabUnitWeight] {
            // The dialog returns true for a cancel. Comparing with the value captured before makes
            // an OK without a change roll back too.
            return !lib.GetUnitWeight(ClsKalder::ResolveString(isSlabFloorMethod(G::MethodNo) ? "وزن وحدة الحجوم لمادة البلاطة"
                                                                                  : "وزن وحدة الحجوم لمادة الأساس"),
                                      G::SlabUnitWeight, dedialogs::unitText(3), dedialogs::unitFactor(3)) &&
                   G::SlabUnitWeight != before;
        });
        done = true;
        break;
    case 1:
        // The captures hold the two numbers and the type as they were before the dialog writes
        // into the globals; a difference in one of them is enough to keep the step.
        journaled(58, [&, tk = G::SngTk, tf = G::SngTf, kind = G::StrTypeOfFoundationDepth] {
            return !lib.GetFoundationDepth(G::NElementGroup, G::SngTk, G::SngTf, G::StrTypeOfFoundationDepth,
                                           dedialogs::lengthSymbol(), dedialogs::lengthFactor(),
                                           dedialogs::dimensionFormat()) &&
                   (G::SngTk != tk || G::SngTf != tf || G::StrTypeOfFoundationDepth != kind);
        });
        done = true;
        break;
    case 2:
    case 3: {
        // The input dialog is selected through the mouse state, so it is changed for the call and
        // restored at the end of the function. Index 2 edits origin and angle, index 3 the
        // foundation level.
        Graphik::MouseState = n == 2 ? 478 : 477;
        // texts that read back as the stored Singles: left as shown, they come back exactly
        const auto exact = [](float x) { return kalder::shortestSingleText(x); };
        std::vector<std::string> v = n == 2 ? std::vector<std::string>{exact(G::Xo), exact(G::yo), exact(G::Beta)}
                                            : std::vector<std::string>{exact(G::FoundationLevel)};
        const int32_t kind = Graphik::MouseState;
        journaled(n == 2 ? 57 : 56, [&] {
            if (Graphik::ShowInputData(kind, v)) return false;
            const auto& in = Graphik::InputDataValues;
            // A value missing from the dialog's answer is taken as 0 instead of reading beyond the
            // list.
            auto val = [&](size_t i) { return i < in.size() ? ClsKalder::CSngPrivate(KalderVariant(in[i])) : 0.0f; };
            if (n == 2) G::Xo = val(0), G::yo = val(1), G::Beta = val(2);
            else G::FoundationLevel = val(0);
            return true;
        });
        done = true;
        break;
    }
    default: break;
    }
    // Gives the editor back the mouse mode the user was in before the command.
    Graphik::MouseState = mode;
    if (done) editor.menuCheck();
    return done;
}

// Indices 0 and 1 only switch to a mouse mode, and the edit then follows by mouse. Index 2 assigns
// one boring number to all picked nodes in a single undo step. The result tells whether the key
// belongs to this function.
bool editBoringZone(NetEditorWindow& editor, int n) {
    auto& z = G::BoringZones;
    if (n == 0 || n == 1) {
        Graphik::FormTag.clear();
        editor.enterMouseMode(n == 0 ? 50 : 51);
        return true;
    }
    // Index 2 outside the node marking mode is taken as handled but does nothing; any other index
    // is not handled here.
    if (n != 2 || Graphik::MouseState != Graphik::kNodeMark) return n == 2;
    // Position 0 of the selection is only a placeholder and entries of 0 are empty, so neither
    // gets into the list.
    std::vector<int32_t> nodes;
    for (size_t i = 1; i < Graphik::SelectedNodes.size(); ++i)
        if (Graphik::SelectedNodes[i] > 0) nodes.push_back(Graphik::SelectedNodes[i]);
    if (nodes.empty()) {
        // the warning of every command on the picked nodes
        if (ClsKalder::DefaultPointerHook) ClsKalder::DefaultPointerHook();
        plat::msgBox("لا توجد عقد تم تحديدها!",
                     plat::vbOKOnly | plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                     editor.title());
        return true;
    }
    std::vector<std::string> v{"1"};
    // A cancel leaves the nodes selected, so the command can be repeated without picking them
    // again.
    if (Graphik::ShowInputData(8, v)) return true;
    const int32_t boring = ClsKalder::CIntPrivate(KalderVariant(Graphik::InputDataValues.empty() ? std::string("1")
                                                                                                 : Graphik::InputDataValues[0]));
    journaled(75, [&] {
        for (int32_t node : nodes) {
            bool found = false;
            // The lists count from 1. The second limit keeps the loop inside the array if the
            // count is larger than the list that was read.
            for (int32_t i = 1; i <= z.ConstantNodeCount && i < static_cast<int32_t>(z.ConstantNode.size()); ++i)
                if (z.ConstantNode[i] == node) z.ConstantBoring[i] = boring, found = true;
            // A node already in the list has had its boring number replaced, so it does not appear
            // twice.
            if (found) continue;
            ++z.ConstantNodeCount;
            // One place more than the count, since position 0 is unused: going from 2 to 3 nodes
            // gives size 4 and the new node stands at 3.
            z.ConstantNode.resize(z.ConstantNodeCount + 1), z.ConstantBoring.resize(z.ConstantNodeCount + 1);
            z.ConstantNode[z.ConstantNodeCount] = node, z.ConstantBoring[z.ConstantNodeCount] = boring;
        }
        // Keeps only the placeholder at position 0, which means an empty selection.
        Graphik::SelectedNodes.assign(1, 0);
        PeloraLayout::DefineBoringZones();
        return true;
    });
    refresh(editor);
    return true;
}

// Gives the picked elements a group number. The selection is cleared only after a confirmed input.
bool elementData(NetEditorWindow& editor) {
    std::vector<std::string> v{"1"};
    if (Graphik::ShowInputData(30, v)) {
        refresh(editor);  // the picks are dropped: so are their marks
        return true;
    }
    const int32_t group =
        ClsKalder::CIntPrivate(KalderVariant(Graphik::InputDataValues.empty() ? std::string("1") : Graphik::InputDataValues[0]));
    journaled(55, [&] {
        // A list that is too short is extended with group 1, so elements without a number so far
        // get a defined one. Index 0 is unused, hence NE + 1.
        if (G::ElementGroupNumber.size() < static_cast<size_t>(G::NE + 1)) G::ElementGroupNumber.resize(G::NE + 1, 1);
        for (int32_t i = 1; i <= G::NE && i < static_cast<int32_t>(Graphik::SelectedElements.size()); ++i)
            if (Graphik::SelectedElements[i]) G::ElementGroupNumber[i] = static_cast<int16_t>(group);
        return true;
    });
    // Resets the marks to the current element count before the redraw, so the picked elements are
    // drawn unmarked.
    Graphik::SelectedElements.assign(G::NE + 1, false);
    refresh(editor);
    return true;
}

// The slab boundary or the openings of the FE net, segment by segment in their polygon dialog.
void editNetPolygons(NetEditorWindow& editor, bool boundary) {
    // Kept outside the body because journaled returns nothing, and the steps after it must run
    // only for a confirmed dialog.
    bool confirmed = false;
    journaled(boundary ? 4 : 5, [&] {
        confirmed = dedialogs::showDataDialog(boundary ? "boundary" : "openings", &editor);
        return confirmed;
    });
    if (!confirmed) return;
    // a closed boundary is edited on by mouse; the view takes in the new polygons
    if (boundary && G::MeshInput.border.size() > 2) Graphik::MouseState = Graphik::kCompleteMeshBoundary;
    editor.redrawFromData();
}

}  // namespace

// Returns true when the key is dealt with here, even if the user cancelled or nothing was to be
// done. On false, the window's ShowDataTableHook passes the key on to the data tables.
bool NetEditorCommand(NetEditorWindow& editor, const std::string& key) {
    const int n = indexOf(key);
    // Has to come before the general table branch: in the FE net the first two indices open
    // polygon dialogs, while other data kinds show a table for them.
    if (startsWith(key, "Mnutable") && editor.dataKind() == Graphik::FENet && (n == 0 || n == 1)) {
        editNetPolygons(editor, n == 0);
        return true;
    }
    if (startsWith(key, "Mnutable")) {
        // Not wrapped in journaled; the result is used only to decide on the mouse state, and the
        // redraw follows in either case.
        const bool written = DataTables::showDataTable(editor.dataKind(), n, &editor);
        // after the reference points or lines a closed boundary is edited on by mouse
        if (written && (n == 2 || n == 3) && editor.dataKind() == Graphik::FENet &&
            Graphik::MouseState != Graphik::kDrawMeshBoundary && G::MeshInput.border.size() > 2)
            Graphik::MouseState = Graphik::kCompleteMeshBoundary;
        refresh(editor);
        return true;
    }
    if (startsWith(key, "mnuEditNode")) {
        auto* h = dynamic_cast<EditingMouseHandler*>(editor.mouseHandler());
        // Only the editing mouse handler can move or change nodes. With another handler, or an
        // index other than 0 and 1, the key counts as not handled.
        if (!h || n < 0 || n > 1) return false;
        h->editor().DataKind = editor.dataKind();
        h->editor().DataKindTitle = editor.title();  // the title of its messages, as by mouse
        // The handler's editor works on its own copies of mouse state and selection, so they are
        // brought up to date before the menu command uses them.
        h->editor().MouseState = Graphik::MouseState;
        h->editor().SelectedNodes = Graphik::SelectedNodes;
        const DataEditing::MouseResult r = h->editor().editSelectedNodes(n);
        if (h->apply(editor, r)) editor.redrawFromData();
        // the done text after the redraw, which empties the status bar
        if (!r.status.empty()) GLOBAL::SetStatusText(r.status);
        editor.menuCheck();
        return true;
    }
    if (startsWith(key, "MnuFoundation")) {
        if (editFoundationProperty(editor, n)) editor.redrawFromData();
        return true;
    }
    if (startsWith(key, "MnuLoadWithFormula")) {
        // An index outside 0 to 6 is swallowed, so it does not go on to the general tables.
        if (n < 0 || n > 6) return true;
        // The menu counts from 0 and the load tables from 1: index 0 opens table 1 and index 6
        // table 7.
        DataTables::ShowLoadTable(n + 1, true);
        refresh(editor);
        return true;
    }
    if (startsWith(key, "MnuBoringZone")) return editBoringZone(editor, n);
    if (key == "MnuGenerationType" || key == "MnuGridBased") {
        // The two commands share a branch but not their slots: 63 for the generation type and 66
        // for the grid. The key is tested twice so that each code goes with its own function.
        journaled(key == "MnuGenerationType" ? 63 : 66,
                  key == "MnuGenerationType" ? DataEditorNet::RunGenerationType : DataEditorNet::RunGridBased);
        refresh(editor);
        return true;
    }
    if (key == "MnuSmoothNode" || key == "MnuBoundaryFrontPoint") {
        const bool smooth = key == "MnuSmoothNode";
        journaled(smooth ? 67 : 68, [smooth] { return DataEditorNet::RunNetOperation(smooth); });
        refresh(editor);
        return true;
    }
    if (key == "mnuDistributingLoad") {
        // The negation turns the dialog's true for cancel into no change. A confirmed dialog
        // counts as a change even if the setting is the same as before.
        journaled(77, [] { return !datalib::ClsDataLib().GetDistributingColumnLoad(BasLoad::SlabLoads.BlnDistributingColumnLoad); });
        return true;
    }
    if (key == "mnuElementData") return elementData(editor);
    return false;
}

// Opens an editor for one data kind, as an MDI child if the parent is an MDI area and else as a
// window of its own. Returns null if no editor can be created. The data have to be read before
// createNetEditor, and the hooks set before the captions and the wizard are asked for.
QWidget* openNetEditor(const std::string& kind, QWidget* mdiParent) {
    auto* area = qobject_cast<QMdiArea*>(mdiParent);
    DataEditorUndo::TakePlotFlags();  // the user's plot parameters
    // the readers below work on the project the editor opens
    G::EditDataDir = G::DataDir;
    G::EditProda = G::Proda;
    if (kind == "Boring") {
        // the zones of the stored ".P41", else defined afresh on the net
        G::ReadBoringPositions();
        G::ReadSlabOrigin();
        PeloraLayout::PrepareBoringZones();
        if (G::CheckedMenus.count("mnuArrangementOfBoring")) {
            // a file its reader refused: kept from a save without an edit
            const std::string path = G::EditDataDir + G::EditProda + ".P41";
            // The reader is called first in any case; only its failure on a file that exists
            // counts as refused. A project without the file is therefore not noted.
            MeshFiles::NoteRefusedFile(path, !G::ReadBoringZones() && plat::fileExists(path));
        } else {
            PeloraLayout::DefineBoringZones();
        }
    }
    const bool frameKind = kind == "LoadPlaneFrame" || kind == "EditFrameSupports" || kind == "SpringSupportFrame";
    // a plane frame's kinds pick its members: the beams in memory
    if (frameKind && plat::fileExists(G::DataDir + G::Proda + ".GL1")) G::ReadBeamElements();
    // node data of a plane frame or a grid of beams lie at the beams' end nodes: the derived beam list
    if (frameKind || (isGridBeamMethod(G::MethodNo) && (kind == "EditBoundary" || kind == "Loads" || kind == "SpringSupport"))) {
        // Emptied down to the unused position 0 first, so that without a beam list file no beams
        // of an earlier project remain.
        G::NM = 0;
        G::Mp1.assign(1, 0);
        G::Mp2.assign(1, 0);
        if (plat::fileExists(G::DataDir + G::Proda + ".GL2")) MeshFiles::ReadDerivedBeamList();
    }
    // In an MDI area the widget is created without a parent, because addSubWindow takes it over
    // below.
    QWidget* w = createNetEditor(kind, area ? nullptr : mdiParent);
    if (!w) return nullptr;
    // A widget of another type gets none of these hooks and is only shown.
    if (auto* editor = qobject_cast<NetEditorWindow*>(w)) {
        // The commands of this file come first; a key they do not handle is taken as a data table.
        editor->ShowDataTableHook = [editor](const std::string& key) {
            if (NetEditorCommand(*editor, key)) return;
            DataTables::showDataTable(key, editor);
        };
        DataEditorUndo::InstallOnNetEditor(*editor);
        // the window cleared its journal before it had the hook: the steps of an earlier editor are not this one's
        editor->ClearUndoHook();
        // the plot parameters of the data editor, edited in its dialog
        editor->PlotParametersHook = [editor] {
            // Hands the window's current flags to the data editor, so that the dialog starts from
            // what is on the screen. After a confirmation TakePlotFlags brings the result back.
            DataEditorUndo::StorePlotFlags(Graphik::PlotFlags);
            const KalTBar::MenuItem* grid = editor->item("MnuGridBased");
            DataShell::FrmPlotPar dialog(editor, grid ? grid->Caption().toStdString() : DataShell::FrmPlotPar::kGridCommand);
            // The dialog reports its confirmation through this shared flag, which may still be set
            // from an earlier dialog, so it is cleared before exec.
            ClsKalder::chooseControl = false;
            dialog.exec();
            if (!ClsKalder::chooseControl) return false;
            DataEditorUndo::TakePlotFlags();
            return true;
        };
        editor->NetWizardHook = DataEditorNet::RunNetWizard;
        editor->GenerateNetHook = DataEditorNet::RunAutoGeneration;
        editor->NetVersionProblemHook = DataEditorNet::NetVersionProblem;
        // Tells the main window which menu item the saved kind belongs to: the three load kinds
        // share one item, the FE net has its own, and other kinds pass an empty name.
        editor->SavedHook = [editor] {
            if (!mainWindow) return;
            const int32_t k = editor->dataKind();
            const std::string item = k == Graphik::Loads || k == Graphik::LoadPlaneFrame || k == Graphik::LoadWallPlate
                                         ? "mnuLoads"
                                         : k == Graphik::FENet ? "mnuNet" : "";
            mainWindow->DataSaved(item);
        };
        editor->NetCheckHook = runNetCheck;
        editor->IsolatedSlabHook = [] { return DataShell::project().IsolatedSlab; };
        editor->FileOpenedHook = [editor] { showOutOfNet(*editor); };
        // Origin and angle are captured by value now, while the window opens, so that a later
        // change can be compared with them.
        editor->OriginChangedHook = [editor, xo = G::Xo, yo = G::yo,
                                     beta = G::Beta] {
            updateBoringZonesAfterOriginChange(*editor, xo, yo, beta);
        };
        editor->CorrectDataAfterNetChangeHook = [] {
            return underWaitMessage([] { return NetChange::CorrectDataAfterNetChange(); });
        };
        editor->DataMenuCaptionHook = [](const std::string& item) {
            const QAction* a = mainWindow ? mainWindow->item(item) : nullptr;
            return a ? ClsKalder::TextFromMenu(a->text().toStdString()) : std::string();
        };
        if (editor->dataKind() == Graphik::LoadPlaneFrame || editor->dataKind() == Graphik::LoadWallPlate) {
            installFrameLoadFiles(*editor);
            const std::string ext = editor->dataKind() == Graphik::LoadPlaneFrame ? "PCF" : "PCW";
            bool read = false;
            try {
                // Calls the hook just installed, so opening the window and a later read use the
                // same code.
                read = editor->ReadLoadsHook(ext);
            } catch (const std::exception&) {
                G::HandleError();
            }
            // a file its reader refused opens unchanged and is kept from a save without an edit
            const std::string path = G::EditDataDir + G::EditProda + "." + ext;
            const bool refused = !read && plat::fileExists(path);
            MeshFiles::NoteRefusedFile(path, refused);
            // Opening is not an edit. If there was no file at all, the flag is left as it stands.
            if (read || refused) G::NetChanged = false;
        } else if (!editor->ReadLoadsHook) {
            // Fallback only for kinds whose read hook is still empty, so that a call finds a
            // target; false says that no loads were read or written.
            editor->ReadLoadsHook = [](const std::string&) { return false; };
            editor->WriteLoadsHook = [](const std::string&) { return false; };
        }
        // Only the beams of method 21 have supports and member loads that must be renumbered
        // together with them.
        if (editor->dataKind() == Graphik::BeamElement && G::MethodNo == 21) installBeamCompanions(*editor);
        if (auto* h = dynamic_cast<EditingMouseHandler*>(editor->mouseHandler())) {
            // A pointer to the shared loads, so edits by mouse and the load files work on the same
            // object.
            h->editor().FrameLoads = &BasLoad::FrameLoads;
            h->PopupMenuHook = [](NetEditorWindow& win) {
                if (!win.menu()) return;
                // The menu is placed relative to the editor window, while the cursor position is
                // in screen coordinates.
                const QPoint p = win.mapFromGlobal(QCursor::pos());
                win.menu()->ShowMenuPopup(p.x(), p.y(), win.menu()->MenuItemIndex("mnuGraphicEdit"));
            };
            plat::hookRegistry().declareHook("EditingMouseHandler::PopupMenuHook", "NetEditorWindow", h->PopupMenuHook);
        }
        editor->MainWindowCaptionHook = [](const std::string& key) {
            const QAction* a = mainWindow ? mainWindow->item(key) : nullptr;
            return a ? a->text().toStdString() : std::string();
        };
        editor->MaterialCaptionHook = [] { return DataShell::project().MaterialMenuCaption; };
        editor->ResetMainBarsHook = [] {
            if (!mainWindow) return;
            mainWindow->ResetToolBars();
            mainWindow->setMainBarsShown(false);  // this window's bars stand in for them
        };
        // The window was created before it had its caption hooks, so the captions are fetched
        // again now that they can answer.
        editor->retakeCaptions();
        editor->declareHooks("NetEditorWindow");
        // Comes after NetWizardHook is set, since an offered wizard needs it.
        editor->offerPendingWizard();
    }
    if (area) {
        QMdiSubWindow* sub = area->addSubWindow(w);
        // Deleting the frame on close is what makes the destroyed signal below fire, which gives
        // the main window its shortcuts and bars back.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
        // the editor's File shortcuts, not the main window's same keys
        // and its bars in place of the main window's
        if (mainWindow) {
            mainWindow->setOwnShortcutsActive(false);
            mainWindow->setMainBarsShown(false);
            QObject::connect(sub, &QObject::destroyed, [] {
                // The frame can also be destroyed while the main window itself goes away, when
                // there are no bars to restore.
                if (!mainWindow) return;
                mainWindow->setOwnShortcutsActive(true);
                mainWindow->setMainBarsShown(true);
            });
        }
    } else {
        w->show();
    }
    // the first picture was drawn at the window's first size: drawn again at its shown size
    QApplication::processEvents();
    if (auto* editor = qobject_cast<NetEditorWindow*>(w)) editor->redrawFromData();
    // Last, so that the message on data outside the net appears over the finished picture and uses
    // the finding of the latest drawing.
    if (auto* editor = qobject_cast<NetEditorWindow*>(w)) showOutOfNet(*editor);
    return w;
}

// Declares the hooks of the modules first and then fills them. Nothing here needs a window:
// lambdas that use the main window look it up when they are called.
void Install() {
    GLOBAL::declareDataCoreHooks();
    Graphik::declareNetViewHooks();
    DataEditing::declareEditingHooks();
    BasLoad::declareLoadHooks();
    DataTables::declareTableHooks();
    DataShell::declareShellHooks();
    dedialogs::declareDialogHooks();

    PeloraLayout::InstallBoringZoneHooks();
    installNetEditorServices();
    InstallMeshGenerationDialogs();
    InputData::InstallInputDataDialog();
    DataEditorUndo::InstallModuleHooks();
    // files of an older version are converted when they are read
    kalfiles::convert::InstallConverters();
    // Slab loads entered by mouse, and the load polygon editor they and the tables open.
    BasLoad::LoadInputHook = [](int32_t mode, const std::vector<SinglePoint>& points) {
        BasLoad::LoadInputEditor input;
        return input.AddLoad(mode, points);
    };
    BasLoad::LoadPolygonEditorHook = [] {
        // The editor changes a copy, so a cancelled dialog leaves the slab loads as they were.
        auto polygons = BasLoad::SlabLoads.LoadPolygons;
        // Every caller has recorded the step before: the editor's own record would be a second one.
        auto own = std::move(dedialogs::recordUndoHook());
        // While the polygon editor is open its record request is answered with true and nothing is
        // recorded, so the whole edit remains the one step of its caller.
        dedialogs::recordUndoHook() = [](const std::vector<std::string>&) { return true; };
        // Puts the former record hook back on every way out, the early return and an exception
        // included. It refers to own, which is declared before it and so still exists when the
        // destructor runs.
        struct Back {
            decltype(own)& hook;
            ~Back() { dedialogs::recordUndoHook() = std::move(hook); }
        } back{own};
        if (!dedialogs::showLoadPolygonEditor(polygons, BasLoad::EditPolygonNo, BasLoad::DistLoadWithFormula != 0,
                                              QApplication::activeWindow()))
            return false;
        BasLoad::SlabLoads.LoadPolygons = std::move(polygons);
        // The stored maximum can grow but not shrink: with 6 stored, a largest polygon of 4 points
        // keeps 6 and one of 8 raises it to 8.
        BasLoad::SlabLoads.MaxPolygonPoints = static_cast<int16_t>(
            std::max<int>(BasLoad::SlabLoads.MaxPolygonPoints, kalfiles::largestPolygonPointCount(BasLoad::SlabLoads)));
        return true;
    };
    OutOfNet::MessageFormHook = [](int32_t kind, const std::string& title, const std::function<void(int32_t)>& table) {
        return FrmOutofDataMsg::Show(kind, title, table);
    };
    DataTables::DataChangedHook = [] { G::NetChanged = true; };
    // the launcher hears of every data kind that follows a changed net
    NetChange::KindCorrectionHook = [] {
        DataShell::ProjectState& p = DataShell::project();
        // Only in start mode 1, and only if there is a launcher object to call.
        if (p.StartMode == 1 && p.VORNAGroup) p.VORNAGroup->call("Update_File", {1});
    };
    NetChange::DataMenuCaptionHook = [](const std::string& key) {
        const QAction* a = mainWindow ? mainWindow->item(key) : nullptr;
        return a ? ClsKalder::TextFromMenu(a->text().toStdString()) : std::string();
    };
    DataTables::DefineBoringZonesHook = [] { PeloraLayout::DefineBoringZones(); };
    DataTables::LoadingFormulaHook = [](float& fl, float& fc, float& dl, float& dx, float& dy, const std::string& head,
                                        const std::string& unitText) {
        return datalib::ClsDataLib().LoadingFormula(fl, fc, dl, dx, dy, head, dedialogs::lengthSymbol(), unitText);
    };
    DataTables::TeeSectionHook = [](float& J, float& I, float& h, float& bw) {
        // The dialog shows lengths and a second moment of area, so it needs the length factor and
        // its fourth power: a factor of 100 gives 100000000.
        const double f = dedialogs::lengthFactor();
        return datalib::ClsDataLib().AddTorLSection(J, I, h, bw, dedialogs::lengthSymbol(), f,
                                                    dedialogs::dimensionFormat(), m4Symbol(), f * f * f * f);
    };
    DataTables::PileMaterialHook = [] {
        return datalib::ClsDataLib().GetPileMaterial(G::SngGP, G::SngEP, dedialogs::unitText(3),
                                                     dedialogs::unitFactor(3), dedialogs::unitText(0),
                                                     dedialogs::unitFactor(0));
    };
    DataTables::PileGroupsHook = editPileGroups;
    Graphik::InputDataDialogHook = [](int32_t kind, std::vector<std::string>& values) {
        // Without an installed input dialog the answer is false instead of a call to an empty
        // function.
        return InputData::ShowInputDataHook && InputData::ShowInputDataHook(kind, values);
    };
    Graphik::DrawBoringZonesHook = drawBoringZones;
    Graphik::AddLoadsToExtentsHook = addLoadsToExtents;
    DataShell::OpenNetEditorHook = openNetEditor;
    DataShell::ShowDataDialogHook = [](const std::string& key, QWidget* parent) {
        const auto it = dialogKeys().find(key);
        if (it == dialogKeys().end()) return false;
        dedialogs::showDataDialog(it->second, parent);
        return true;  // shown; a cancelled dialog is no failure
    };
}

// Has to run before the window is started, because the project's menu state reaches it through the
// check hooks set here. The hooks are global, so a later window replaces the earlier one as their
// target.
void InstallOnMainWindow(DataShell::FrmData& window) {
    mainWindow = &window;
    QObject::connect(&window, &QObject::destroyed, [] { mainWindow = nullptr; });
    // the additional layers of a project: none, the beams under every kind of a grid or plane frame
    QObject::connect(&window, &DataShell::FrmData::dataMenuStateSet, [] {
        // Cleared each time, so that layer 47 does not stay on after changing from a grid or plane
        // frame to another method.
        Graphik::AdditionalLayers.clear();
        if (isGridBeamMethod(G::MethodNo) || G::MethodNo == 21) Graphik::AdditionalLayers = {47};
    });
    G::CheckMenuHook = [](const std::string& item) {
        if (mainWindow) mainWindow->setChecked(item, true);
    };
    G::UncheckMenuHook = [](const std::string& item) {
        if (mainWindow) mainWindow->setChecked(item, false);
    };
    Graphik::DataMenuEnabledHook = [](const std::string& key) {
        const QAction* a = mainWindow ? mainWindow->item(key) : nullptr;
        // Without a main window, or for a key it does not have, the item counts as enabled, so a
        // missing menu item blocks nothing.
        return !a || a->isEnabled();
    };
    // Closes all editor windows before another one opens or the project changes hands. False means
    // that one window refused to close; those closed before it are already gone.
    DataShell::CloseNetEditorHook = [] {
        if (!mainWindow) return true;
        for (QMdiSubWindow* sub : mainWindow->mdiArea()->subWindowList()) {
            // close may delete the frame at once or leave it for the event loop. The guarded
            // pointer turns null in the first case, and deleting null does nothing.
            QPointer<QMdiSubWindow> frame = sub;
            if (!frame->close()) return false;
            // gone now, not after a next editor has set up the view state they share
            delete frame.data();
        }
        QApplication::processEvents();
        return true;
    };
}

namespace {

// The settings are read before the window is built, and the window's hooks are set before
// StartMainWindow uses them. The caller owns the window returned.
std::unique_ptr<DataShell::FrmData> makeDataWindow(int startMode) {
    DataShell::ReadStartupSettings();
    Graphik::ReadDrawingSettings();
    auto window = std::make_unique<DataShell::FrmData>();
    // Messages get the new window as their parent, but only if the current interaction is the Qt
    // one.
    if (auto* ui = dynamic_cast<plat::QtInteraction*>(&plat::interaction())) ui->setParentWidget(window.get());
    InstallOnMainWindow(*window);
    DataShell::StartMainWindow(*window, startMode);
    return window;
}

}  // namespace

// Describes the program to the shared start code: what to install, how to make the window, and
// what to do when it is served or started by a user. The lambdas capture nothing, so the
// description can be copied and kept.
progshell::ProgramDescription<DataShell::FrmData> dataEditorProgram() {
    progshell::ProgramDescription<DataShell::FrmData> d;
    d.title = DataShell::kAppTitle;
    d.splashText = "- معطيات";
    d.analysisServices = true;
    d.declareHooks = {Install};
    d.makeWindow = [](const progshell::ProgramArguments& args) { return makeDataWindow(args.startMode()); };
    d.serve = [](DataShell::FrmData& window, const std::string& socket) {
        return DataShell::serveDataAutomation(window, socket);
    };
    d.startByUser = [](DataShell::FrmData& window, const progshell::ProgramArguments& args) {
        window.OpenProjectFromCommand(args.projectPath());
        return true;
    };
    return d;
}

// Mode 1 only prepares the program and returns the window, without the user start. Other modes go
// through the shared start, which builds its own window, and only that window is taken from its
// result.
std::unique_ptr<DataShell::FrmData> StartProgram(QApplication& app, int startMode) {
    if (startMode == 1) {  // the server's window, served by the caller
        progshell::prepareProgram(app, dataEditorProgram());
        return makeDataWindow(startMode);
    }
    return std::move(progshell::startProgram(app, dataEditorProgram(), {}).window);
}

}  // namespace DataEditorWiring
