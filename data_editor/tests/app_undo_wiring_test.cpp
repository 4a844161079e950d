// The program's undo journal behind the modules' hooks: a net editor command,
// a table write-back and a dialog OK each record the slot of their action
// code, undo puts the data back, and a failing command leaves the rings as
// they were with the data restored. Then, through the program's start-up on
// the example projects: what follows a step read back (zones, origin, type).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "analysis/drawing/vorna_graphic_class.h"
#include "data_editor/app/undo_wiring.h"
#include "data_editor/app/wiring.h"
#include "data_editor/tests/support/data_editor_start.h"
#include "data_editor/shell/data_shell.h"
#include "data_editor/shell/frm_data.h"
#include "data_editor/tables/gui/frm_input_data.h"
#include "mesh/forms/frm_generation_type.h"
#include "mesh/lib/clsmeshgeneration.h"
#include "platform/core/hook_registry.h"
#include "platform/core/paths.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/dialogs/core/dialog_common.h"
#include "data_editor/dialogs/core/polygon_editors.h"
#include "data_editor/editing/edit_undo.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/net_view/net_view.h"
#include "data_editor/tables/core/data_table.h"
#include "data_editor/tests/support/table_fixture.h"
#include "common/core/cls_kalder.h"
#include "common/dialogs/frm_grid_input.h"
#include "common/drawing/setting_class.h"
#include "common/drawing/setting_dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_window.h"
#include "platform/ui/kaltbar.h"
#include "testing/program_start.h"

namespace {

namespace U = BasDoAction;
using DataTables::Outcome;
using tabletest::G::MeshInput;

// A snapshot of the journal that a test compares whole, so an expectation such as {1, 0, 11, {11}}
// reads: one undo step, no redo step, last action 11, and 11 as the only code in the undo ring.
// Redo steps are only counted; their codes are not part of the comparison. The order of the fields
// matters because the tests fill it by position.
struct RingState {
    int16_t undo, redo;
    int32_t last;
    std::vector<int32_t> codes;
    bool operator==(const RingState&) const = default;
};
// Boundary segments equal in every field.
bool same(const std::vector<kalfiles::MeshSegment>& a, const std::vector<kalfiles::MeshSegment>& b) {
    // The lengths are compared first, so the loop may index b with the positions of a. Two empty
    // boundaries count as equal.
    if (a.size() != b.size()) return false;
    // Coordinates are compared exactly, without a tolerance: a step put back must give the very
    // values that were saved, not recomputed ones close to them.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].ArcType != b[i].ArcType || a[i].Pt1.X != b[i].Pt1.X || a[i].Pt1.Y != b[i].Pt1.Y ||
            a[i].Pt2.X != b[i].Pt2.X || a[i].Pt2.Y != b[i].Pt2.Y || a[i].Center.X != b[i].Center.X ||
            a[i].Center.Y != b[i].Center.Y || a[i].ReverseDirection != b[i].ReverseDirection)
            return false;
    return true;
}

// Copies the state out of the one shared journal, so a RingState taken before a command stays as
// it was while the command changes the journal.
RingState ring() {
    const U::Journal& j = U::journal();
    RingState s{j.UndoCount, j.RedoCount, j.LastAction, {}};
    // The ring is counted from 1 and read up to UndoCount, oldest step first: after the steps 88,
    // 90 and 94 the codes are {88, 90, 94}. Entries beyond UndoCount are not looked at.
    for (int i = 1; i <= j.UndoCount; ++i) s.codes.push_back(j.UndoRing[i].ActionCode);
    return s;
}

// Runs the modules' hooks against a real journal in the test's own folder. The journal, the hooks
// and the net are globals shared by the whole process, so SetUp gives each test fresh ones and
// TearDown takes the hooks out again.
class UndoWiring : public tabletest::TableTest {
protected:
    static void SetUpTestSuite() { vorna_test::testApplication("app_undo_wiring_test"); }
    void SetUp() override {
        TableTest::SetUp();
        // The folder is set before the undo files are created, and the journal object is replaced
        // by an empty one so that counts left by an earlier test do not reach the expectations,
        // which start from zero steps.
        U::SetUndoBaseFolder(dir_ + "undo");
        U::journal() = U::Journal{};
        ASSERT_TRUE(U::CreateUndoFiles());
        U::ClearJournal(dir_ + "P");
        // The tests rely on the values of this net: XGriD is 0, 1, 2, 3 at the places 1 to 4 and
        // NE is 3. The undo expectations further down name these numbers directly.
        tabletest::rowOfSquares();
        // The mouse mode takes part in choosing the action code of a net command, so a mode left
        // over from another test would record a different code.
        Graphik::MouseState = 0;
        DataEditorUndo::InstallModuleHooks();
    }
    void TearDown() override {
        // The window goes first, while the hooks and the fixture's data it was working with are
        // still in place. The hooks follow, and the undo files are deleted before the base fixture
        // ends.
        editor_.reset();
        DataEditing::RecordUndoHook = {};
        DataEditing::CommitUndoHook = {};
        DataEditing::RollBackUndoHook = {};
        dedialogs::recordUndoHook() = {};
        U::MenusChangedHook = {};
        U::MenuCaptionHook = {};
        U::DeleteUndoFiles();
        TableTest::TearDown();
    }
    // Makes a new window on each call and drops the one before, so a reference from an earlier
    // call must not be used afterwards. The window has a fixed size and is shown before the undo
    // wiring is installed, as the tests that click into the view need a real extent to convert
    // coordinates.
    NetEditorWindow& editor() {
        editor_ = std::make_unique<NetEditorWindow>(Graphik::FENet);
        editor_->resize(800, 600);
        editor_->show();
        QApplication::processEvents();
        DataEditorUndo::InstallOnNetEditor(*editor_);
        return *editor_;
    }
    std::unique_ptr<NetEditorWindow> editor_;
};

// The code follows from the kinds of data a command names, and for the net's kinds PL6 and PL8
// also from the mouse mode: the same pair gives 62 with no mode, 8 while a mesh boundary is drawn
// and 64 in automatic generation. A kind that is itself a number is taken as the code.
TEST(UndoActionOfKinds, EachModuleKindNamesItsAction) {
    using Graphik::kAutoGeneration;
    using Graphik::kDrawLineBoundary;
    using Graphik::kDrawMeshBoundary;
    using Graphik::kDrawOpeningBoundary;
    using Graphik::kDrawPointBoundary;
    struct Case {
        // The kinds as a module hands them over, the mouse mode in force at that moment, and the
        // code expected. Code 0 means that no slot is recorded.
        std::vector<std::string> kinds;
        int32_t mouse, code;
    };
    const Case cases[] = {
        {{"62", "Nodes", "Elements"}, 0, 62},  // the editing core passes its code
        {{"7"}, 0, 7},
        {{"PL6", "PL8"}, 0, 62},
        {{"PL6", "PL8"}, kDrawMeshBoundary, 8},
        {{"PL6", "PL8"}, kDrawOpeningBoundary, 9},
        {{"PL6", "PL8"}, kDrawLineBoundary, 10},
        {{"PL6", "PL8"}, kDrawPointBoundary, 11},
        {{"PL6", "PL8"}, kAutoGeneration, 64},
        {{"view"}, 0, 99},
        {{"P41"}, 0, 76},
        {{DataTables::kPilesKind}, 0, 52},
        {{BasLoad::kSlabLoadsKind}, 0, 85},
        {{"boundary"}, 0, 4},
        {{"openings"}, 0, 5},
        {{"loadpolygons"}, 0, 83},
        {{"BAU"}, 0, 0},  // a file the journal does not hold: no slot
        {{}, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataEditorUndo::ActionOfKinds(c.kinds, c.mouse), c.code)
            << (c.kinds.empty() ? std::string() : c.kinds.front()) << " mouse " << c.mouse;
        // Every code named has its parts in the journal.
        if (c.code != 0) {
            // A code without parts would record a step with nothing in it to put back, so the
            // table of codes and the journal's table of parts have to agree.
            EXPECT_FALSE(U::PartsOfAction(c.code).empty()) << c.code;
        }
    }
}

// Follows one command all the way round: the mouse mode picks the code, the command changes the
// data, and the window's own Undo and Redo items lead to the journal rather than to a separate
// list.
TEST_F(UndoWiring, NetEditorCommandRecordsItsSlotAndUndoRedoGoToTheJournal) {
    auto& w = editor();
    // The mode is entered before the command because the code is chosen from it: with the drawing
    // of a point boundary active, PL6 and PL8 give 11 instead of 62.
    w.enterMouseMode(Graphik::kDrawPointBoundary);
    ASSERT_TRUE(w.runDataCommand({"PL6", "PL8"}, [] {
        MeshInput.points.push_back({2.5f, 1.5f});
        return true;
    }));
    EXPECT_EQ(ring(), (RingState{1, 0, 11, {11}}));
    EXPECT_EQ(MeshInput.points.size(), 1u);

    ASSERT_NE(w.item("mnuUndo"), nullptr);
    EXPECT_TRUE(w.item("mnuUndo")->Enabled());
    // Undo moves the step from one ring to the other: the point disappears and one redo step
    // exists. Redo then returns the journal to exactly the state after the command, including the
    // last action.
    w.item("mnuUndo")->action()->trigger();
    EXPECT_TRUE(MeshInput.points.empty());
    EXPECT_EQ(U::journal().RedoCount, 1);
    w.item("mnuRedo")->action()->trigger();
    ASSERT_EQ(MeshInput.points.size(), 1u);
    EXPECT_FLOAT_EQ(MeshInput.points[0].X, 2.5f);
    EXPECT_EQ(ring(), (RingState{1, 0, 11, {11}}));
}

// "New slab boundary" and the new generation are journaled with their own
// codes: undo brings back the boundary with its openings, and the net with
// the mode, and redo clears them again. The Undo and Redo items carry the
// action's caption and are enabled only while a step exists.
TEST_F(UndoWiring, NewBoundaryAndNewGenerationUndoneThroughTheWindow) {
    // A closed square with one corner at the origin, each segment beginning where the one before
    // ends. With 3 it makes the slab, with 0.5 an opening in the slab's corner.
    auto square = [](float a) {
        return std::vector<kalfiles::MeshSegment>{{false, {0, 0}, {a, 0}, {}, false}, {false, {a, 0}, {a, a}, {}, false},
                                                  {false, {a, a}, {0, a}, {}, false}, {false, {0, a}, {0, 0}, {}, false}};
    };
    MeshInput.border = square(3);
    MeshInput.openings = {square(0.5f)};
    Graphik::NetPresent = true;
    // Copies, not references: the commands below empty the border and the openings, and both are
    // needed again for the second half of the test.
    const auto border = MeshInput.border;
    const auto openings = MeshInput.openings;
    const int32_t nodes = tabletest::G::Nk, elements = tabletest::G::NE;
    auto& w = editor();
    auto* undo = w.item("mnuUndo");
    auto* redo = w.item("mnuRedo");
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    EXPECT_FALSE(undo->Enabled());
    EXPECT_FALSE(redo->Enabled());
    EXPECT_EQ(undo->Caption().toStdString(), "ترا&جع");
    EXPECT_EQ(redo->Caption().toStdString(), "إ&عادة");
    const std::string boundaryCaption = w.menuModel()["mnuMeshBoundary"].caption;
    ASSERT_FALSE(boundaryCaption.empty());
    // The undo caption carries the command's name without the accelerator mark and the dots, so
    // "&Name..." would appear as "Name". The inner loop searches again after each erasure until
    // the text holds no further occurrence.
    std::string shown = boundaryCaption;
    for (const char* cut : {"&", "..."})
        for (size_t pos; (pos = shown.find(cut)) != std::string::npos;) shown.erase(pos, std::string(cut).size());

    // starting a border clears the old one and opens no step; the step of the
    // border drawn by mouse is recorded when it is closed
    w.newSlabBoundary();
    EXPECT_TRUE(MeshInput.border.empty());
    EXPECT_TRUE(MeshInput.openings.empty());
    EXPECT_EQ(Graphik::MouseState, Graphik::kDrawMeshBoundary);
    EXPECT_EQ(ring().undo, 0);
    EXPECT_FALSE(undo->Enabled());
    QWidget* v = w.view();
    // The view window is set anew for every point, since WorldToDevice converts with the window
    // set last and drawing between the clicks may have set another one.
    auto pixel = [&](double x, double y) {
        Graphik::SetViewWindow(w.view()->hDC(), v->width(), v->height());
        const gdi::Point p = Graphik::WorldToDevice(x, y);
        return QPoint(p.x, p.y);
    };
    QTest::mouseClick(v, Qt::LeftButton, {}, pixel(0, 0));
    QTest::mouseClick(v, Qt::LeftButton, {}, pixel(2, 0));
    // A double click reaches a widget as press, release, double click, release. The sequence is
    // sent in that order and at one pixel, so that the view sees what a user's double click
    // produces.
    const QPoint last = pixel(2, 2);
    QTest::mousePress(v, Qt::LeftButton, {}, last);
    QTest::mouseRelease(v, Qt::LeftButton, {}, last);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(last), QPointF(v->mapToGlobal(last)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v, &dbl);
    QTest::mouseRelease(v, Qt::LeftButton, {}, last);
    // The corners (0,0), (2,0) and (2,2) give three segments, the third leading back to the start.
    // The double click falls on the third corner and must not add a segment of its own.
    ASSERT_EQ(MeshInput.border.size(), 3u) << "the border closed by the double click";
    EXPECT_EQ(Graphik::MouseState, Graphik::kCompleteMeshBoundary);
    // The whole drawing is one step with code 8. The single corners leave nothing in the ring, so
    // one undo takes back the closed border as a unit.
    EXPECT_EQ(ring().codes, (std::vector<int32_t>{8}));
    EXPECT_EQ(undo->Caption().toStdString(), "ترا&جع-" + shown);

    // undoing the closed border starts it anew with both rings empty
    undo->action()->trigger();
    EXPECT_TRUE(MeshInput.border.empty());
    EXPECT_TRUE(MeshInput.openings.empty());
    EXPECT_EQ(Graphik::MouseState, Graphik::kDrawMeshBoundary);
    EXPECT_EQ(ring().undo, 0);
    // An ordinary undo would leave one redo step here. This one goes back to drawing, where the
    // closed border cannot be redone, so both menu items are disabled.
    EXPECT_EQ(ring().redo, 0);
    EXPECT_FALSE(undo->Enabled());
    EXPECT_FALSE(redo->Enabled());
    QTest::mouseClick(v, Qt::LeftButton, {}, pixel(0, 0));
    QTest::mouseClick(v, Qt::LeftButton, {}, pixel(1, 0));
    // Two clicks leave the border empty because the segments enter it only when the border is
    // closed; the count of 3 above came with the double click.
    EXPECT_EQ(MeshInput.border.size(), 0u) << "drawing goes on in the restarted mode";
    // Drawing is ended before the saved border and openings are put back, so that the new
    // generation starts from a complete boundary with no mode active.
    w.cancelMouseMode();
    MeshInput.border = border;
    MeshInput.openings = openings;

    // a new generation erases the net after the question
    Graphik::MouseState = 0;
    // The answer must be waiting before the command runs, because newGeneration asks its question
    // within the call.
    ui_.expect(plat::vbYes);
    w.newGeneration();
    EXPECT_EQ(tabletest::G::Nk, 0);
    EXPECT_FALSE(Graphik::NetPresent);
    EXPECT_EQ(Graphik::MouseState, Graphik::kCompleteMeshBoundary);
    EXPECT_EQ(ring().last, 65);
    EXPECT_EQ(undo->Caption().toStdString(),
              "ترا&جع-" + [&] {
                  std::string c = w.menuModel()["MnuNewGeneration"].caption;
                  for (const char* cut : {"&", "..."})
                      for (size_t pos; (pos = c.find(cut)) != std::string::npos;) c.erase(pos, std::string(cut).size());
                  return c;
              }());
    undo->action()->trigger();
    EXPECT_EQ(tabletest::G::Nk, nodes);
    EXPECT_EQ(tabletest::G::NE, elements);
    EXPECT_TRUE(Graphik::NetPresent);
    // The mode is part of what the step saved: it was 0 before the command, kCompleteMeshBoundary
    // after it, and undo returns it to 0 together with the net.
    EXPECT_EQ(Graphik::MouseState, 0);
    EXPECT_TRUE(same(MeshInput.border, border)) << "the boundary stays through the generation";
}

// The plot parameters (88), the font (90) and the display choice (94) are
// journaled with their codes, mark no data changed and are undone.
TEST_F(UndoWiring, PlotParametersFontAndDisplayChoiceUndone) {
    auto& w = editor();
    // Set to a known value first, so that both the change made by the hook and its undoing can be
    // seen.
    Graphik::PlotFlags.ShowNodeNumbers = false;
    // Takes the place of the parameter dialog: it changes two flags and returns true as a
    // confirmed dialog does. Both flags have to come back with a single undo.
    w.PlotParametersHook = [] {
        Graphik::PlotFlags.ShowNodeNumbers = true;
        Graphik::PlotFlags.SnapMode = 1;
        return true;
    };
    // Cleared just before the command, so a mark found afterwards could only come from the command
    // itself.
    tabletest::G::NetChanged = false;
    w.item("mnuPlotPar")->action()->trigger();
    EXPECT_TRUE(Graphik::PlotFlags.ShowNodeNumbers);
    EXPECT_EQ(ring(), (RingState{1, 0, 88, {88}}));
    EXPECT_FALSE(tabletest::G::NetChanged) << "a view setting changes no data";

    // Stands in for the font dialog by editing the working copy it is given. The new face and size
    // reach the settings only after the runner has returned true.
    SettingClass::DialogRunner = [](SettingWorkingCopy& c) {
        EXPECT_EQ(c.kind, SettingKind::Font);
        c.face[1] = "Arial";
        c.value[1] = 5;
        return true;
    };
    const std::string face = Graphik::Settings().FontFace;
    const float size = Graphik::Settings().FontSize;
    w.item("mnuFontSizeandName")->action()->trigger();
    // The runner is static and the lambda would otherwise answer later setting dialogs too.
    SettingClass::DialogRunner = {};
    EXPECT_EQ(Graphik::Settings().FontFace, "Arial");
    EXPECT_FLOAT_EQ(Graphik::Settings().FontSize, 5);
    EXPECT_EQ(ring().last, 90);

    // the display choice offers the loads and the borings beside the net; the borings are chosen
    tabletest::G::CheckedMenus = {"mnuLoads", "mnuArrangementOfBoring", "mnuBeamElement"};
    tabletest::G::Xo = tabletest::G::yo = tabletest::G::Beta = 0;
    Graphik::AdditionalLayers.clear();
    std::vector<std::string> offered;
    // The list is built from the checked menus, but not all of them are offered: mnuBeamElement is
    // checked above and does not appear among the entries expected below.
    ClsKalder::ShowGroupListHook = [&](const std::string& caption, const std::string&, std::vector<std::string>& texts,
                                       std::vector<std::string>& chosen) {
        EXPECT_EQ(caption, "عرض تجميعي");
        // as the real list: entries and ticks counted from 1
        offered = texts;
        // Only the unused place 0 is filled, which means that nothing is ticked when the list
        // opens.
        EXPECT_EQ(chosen, std::vector<std::string>{""});
        // Entry 2 of the offered texts is the borings, and it becomes layer 57 in the expectation
        // below. The hook returns false although a choice was made, so false does not stand for a
        // cancelled list here.
        chosen = {"", texts.at(2)};
        return false;
    };
    w.item("mnuAddData")->action()->trigger();
    ClsKalder::ShowGroupListHook = {};
    EXPECT_EQ(offered, (std::vector<std::string>{"", "الأحمال", "مناطق الجسات"}));
    EXPECT_EQ(Graphik::AdditionalLayers, (std::vector<int32_t>{57}));
    EXPECT_EQ(ring(), (RingState{3, 0, 94, {88, 90, 94}}));

    // The steps come back newest first: the display choice (94), then the font (90), then the plot
    // flags (88). Each check looks at the part its own step saved, and the three undone steps are
    // then all available for redo.
    w.item("mnuUndo")->action()->trigger();
    EXPECT_TRUE(Graphik::AdditionalLayers.empty());
    w.item("mnuUndo")->action()->trigger();
    EXPECT_EQ(Graphik::Settings().FontFace, face);
    EXPECT_FLOAT_EQ(Graphik::Settings().FontSize, size);
    w.item("mnuUndo")->action()->trigger();
    EXPECT_FALSE(Graphik::PlotFlags.ShowNodeNumbers);
    EXPECT_EQ(Graphik::PlotFlags.SnapMode, 0);
    EXPECT_EQ(U::journal().RedoCount, 3);
    Graphik::AdditionalLayers.clear();
}

// A command can fail by returning false or by throwing. In both cases its half-made changes must
// vanish and the ring must not gain or lose a step, since otherwise a later undo would restore the
// wrong state.
TEST_F(UndoWiring, FailingNetEditorCommandLeavesTheRingAndPutsTheNetBack) {
    auto& w = editor();
    // Without a mouse mode the kinds PL6 and PL8 give the general net code 62, which the ring is
    // compared with below.
    w.cancelMouseMode();
    ASSERT_TRUE(w.runDataCommand({"PL6", "PL8"}, [] {
        tabletest::G::XGriD[2] = 1.5f;
        return true;
    }));
    const RingState before = ring();
    EXPECT_EQ(before, (RingState{1, 0, 62, {62}}));
    // Fails half way: by result and by exception.
    EXPECT_FALSE(w.runDataCommand({"PL6", "PL8"}, [] {
        // Two separate values are changed before the failure, so that putting back only one of
        // them would be noticed. The value expected afterwards is 1.5 from the successful command,
        // not the 1 of the original net.
        tabletest::G::XGriD[2] = 7.f;
        tabletest::G::NE = 1;
        return false;
    }));
    EXPECT_EQ(ring(), before);
    EXPECT_FLOAT_EQ(tabletest::G::XGriD[2], 1.5f);
    EXPECT_EQ(tabletest::G::NE, 3);
    // Messages so far are dropped, so the check below is about the report of the exception alone.
    ui_.clear();
    // The return type is written out because the body only throws; without it the lambda would
    // return void and not fit a command that reports success as bool.
    EXPECT_FALSE(w.runDataCommand({"PL6", "PL8"}, []() -> bool {
        tabletest::G::XGriD[3] = -4.f;
        throw std::runtime_error("no room");
    }));
    EXPECT_EQ(ring(), before);
    EXPECT_FLOAT_EQ(tabletest::G::XGriD[3], 2.f);
    EXPECT_FALSE(ui_.messages().empty());  // reported
    ui_.clear();
    // The earlier step is still the one undone.
    ASSERT_TRUE(U::Undo());
    // Undo goes from 1.5 to the value before the first command. A slot left behind by either
    // failed command would have restored 1.5 instead.
    EXPECT_FLOAT_EQ(tabletest::G::XGriD[2], 1.f);
}

TEST_F(UndoWiring, TableWriteBackRecordsTheTablesOwnCode) {
    // Row 3, column 1 of the node table is the x coordinate of node 3; rows and columns are
    // counted from 1, so the cell ends up in XGriD[3].
    okWith([](tabletest::Texts& t) { t[3][1] = "2.5"; });
    ASSERT_EQ(DataTables::ShowTableByKey("nodes"), Outcome::Stored);
    EXPECT_EQ(ring(), (RingState{1, 0, 2, {2}}));
    EXPECT_FLOAT_EQ(tabletest::G::XGriD[3], 2.5f);
    // The element table shares the net's data kind but has its own code.
    okWith([](tabletest::Texts&) {});
    ASSERT_EQ(DataTables::ShowTableByKey("elements"), Outcome::Stored);
    // The element table was confirmed without an edit and still counts as a step. Two undos are
    // therefore needed below before the node's 2.5 becomes 2 again.
    EXPECT_EQ(ring(), (RingState{2, 0, 3, {2, 3}}));
    ASSERT_TRUE(U::Undo());
    ASSERT_TRUE(U::Undo());
    EXPECT_FLOAT_EQ(tabletest::G::XGriD[3], 2.f);
    EXPECT_EQ(U::journal().UndoCount, 0);
}

TEST_F(UndoWiring, FailingTableWriteBackPutsTheDataBackAndLeavesTheRing) {
    okWith([](tabletest::Texts& t) { t[3][1] = "2.5"; });
    ASSERT_EQ(DataTables::ShowTableByKey("nodes"), Outcome::Stored);
    const RingState before = ring();
    ASSERT_TRUE(U::Undo());  // one redo step that the failed write must keep
    ASSERT_EQ(U::journal().RedoCount, 1);
    // The state with no undo step and one redo step. A new action normally discards the redo
    // steps, so a failed write has to bring them back as well as the data.
    const RingState withRedo = ring();

    // A table made by hand, whose store can be made to fail. It has two columns and two rows
    // because place 0 is unused in both, which leaves one real cell at [1][1].
    DataTables::Table t;
    t.head = "x";
    t.columns.resize(2);
    t.columns[1].title = "x";
    t.rows.assign(2, DataTables::Row(2));
    t.undoAction = 2;
    t.undoKinds = {DataTables::kNetKind};
    // Changes the net first and throws afterwards, so there is something to roll back: XGriD[1]
    // has to return from 9 to 0.
    t.store = [](const std::vector<DataTables::Row>&) {
        tabletest::G::XGriD[1] = 9.f;
        throw std::runtime_error("disk full");
    };
    okWith([](tabletest::Texts& tx) { tx[1][1] = "1"; });
    ui_.clear();
    EXPECT_EQ(DataTables::run(t), Outcome::Failed);
    EXPECT_EQ(ring(), withRedo);
    EXPECT_EQ(U::journal().RedoCount, 1);
    EXPECT_FLOAT_EQ(tabletest::G::XGriD[1], 0.f);
    ui_.clear();
    // Counts alone would not show whether the redo slot still holds its data, so the step is
    // really done again and must give 2.5.
    ASSERT_TRUE(U::Redo());
    EXPECT_EQ(ring(), before);
    EXPECT_FLOAT_EQ(tabletest::G::XGriD[3], 2.5f);
}

TEST_F(UndoWiring, DialogOkRecordsItsSlotAndUndoRestoresTheBoundary) {
    MeshInput.border = {{false, {0, 0}, {10, 0}, {}, false},
                        {false, {10, 0}, {10, 10}, {}, false},
                        {false, {10, 10}, {0, 0}, {}, false}};
    // With true the editor works on the slab's border, as the check of MeshInput.border shows. The
    // field x2 is the end of the first segment, moved from 10 to 8.
    dedialogs::OpeningEditor e(true);
    e.txtx2.setText("8");  // first corner moved along x
    ASSERT_TRUE(e.ok()) << lastMessage();
    ASSERT_FLOAT_EQ(MeshInput.border[0].Pt2.X, 8.f);
    EXPECT_EQ(ring(), (RingState{1, 0, 4, {4}}));
    ASSERT_TRUE(U::Undo());
    EXPECT_FLOAT_EQ(MeshInput.border[0].Pt2.X, 10.f);
    // A dialog writing a file the journal does not hold records nothing.
    EXPECT_TRUE(dedialogs::recordUndo({"BAU"}));
    EXPECT_EQ(U::journal().UndoCount, 0);
}

TEST_F(UndoWiring, EditingCoreStepRecordsCommitsAndRollsBack) {
    {
        // The step has to be recorded before the data changes, because that is when the old values
        // are saved, and committed after the change has succeeded.
        DataEditing::UndoStep step(2, {"Nodes"});
        step.record();
        tabletest::G::XGriD[4] = 5.f;
        step.commit();
    }
    EXPECT_EQ(ring(), (RingState{1, 0, 2, {2}}));
    const RingState before = ring();
    {
        // Leaving the block without a commit is the failure path: the step's destructor restores
        // the data and the ring. XGriD[4] goes back to 5, the value of the committed step, and the
        // undo below then gives 3.
        DataEditing::UndoStep step(62, {"Nodes", "Elements"});
        step.record();
        tabletest::G::XGriD[4] = 6.f;
        tabletest::G::NE = 0;
    }  // not committed: rolled back
    EXPECT_EQ(ring(), before);
    EXPECT_FLOAT_EQ(tabletest::G::XGriD[4], 5.f);
    EXPECT_EQ(tabletest::G::NE, 3);
    ASSERT_TRUE(U::Undo());
    EXPECT_FLOAT_EQ(tabletest::G::XGriD[4], 3.f);
}

// ---- through the program's start-up ----

// Answers the modal windows as they come: the single-item dialog with the
// values given, the generation type dialog with the type given, every other
// window with No / Cancel.
class Answers {
public:
    // A modal dialog blocks the call that opened it, yet its own event loop still runs timers. The
    // timer can therefore find and answer the dialog from within, and the test goes on when the
    // click returns. The object must exist before the command that opens a dialog.
    Answers() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w->inherits("FrmWaitMessage")) return;  // ends by itself
            // The program's own forms are tested for before the general QMessageBox and QDialog
            // cases, since a form that reached those would be rejected instead of filled in.
            if (auto* f = dynamic_cast<FrmInputData*>(w)) {
                // One position runs through the list box and the text boxes, so the values are
                // given in the order of the visible fields. It starts at 0 for each dialog: the
                // list is not used up, and a second dialog would get the same values.
                size_t k = 0;
                // a numbered first value is chosen from the list
                if (f->CmbInputData->isVisible() && k < values.size())
                    f->CmbInputData->setCurrentIndex(f->CmbInputData->findText(values[k++]));
                // Hidden or disabled boxes are passed over without using up a value, and boxes
                // beyond the last value keep what they show. The values 3, 4, 30 thus go to the
                // first three usable boxes.
                for (QLineEdit* t : f->TxtInputData)
                    if (t && t->isVisible() && t->isEnabled() && k < values.size()) t->setText(values[k++]);
                return f->CmdOK->click();
            }
            if (auto* d = dynamic_cast<frmSetLine*>(w)) {
                // Remembered for the test, which does not know beforehand which line item the
                // dialog opens with.
                lineItem = d->CurrentItem;
                d->ShpLine[static_cast<size_t>(lineColour)]->click();
                return d->CmdOK->click();
            }
            if (auto* g = dynamic_cast<frmGenerationType*>(w)) {
                g->OptElementType[generationType]->click();
                return g->CmdOK->click();
            }
            if (auto* t = dynamic_cast<FrmGridInput*>(w); t && tablesOk) return t->cmdOK->click();
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                // Takes the first of No, Cancel and Ok that the box offers, so a question is
                // declined where possible and a plain message is just acknowledged.
                for (auto b : {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok})
                    if (QAbstractButton* button = box->button(b)) return button->click();
                return box->reject();
            }
            if (auto* d = qobject_cast<QDialog*>(w)) return d->reject();
            w->close();
        });
        timer_.start();
    }
    std::vector<QString> values;
    int generationType = 0;
    bool tablesOk = false;  // a table confirmed as shown, else cancelled
    int lineColour = 0;  // palette index given to the line item shown
    int32_t lineItem = 0;  // the line item it was given to

private:
    QTimer timer_;
};

// Starts the whole program instead of single modules, so the hooks under test are those that
// start-up itself installs. The tests then act through menu items, with Answers handling the
// dialogs.
class UndoThroughStartUp : public ::testing::Test, protected vorna_test::DataEditorStart {
protected:
    static void SetUpTestSuite() { vorna_test::testApplication("app_undo_wiring_test"); }
    void SetUp() override {
        prepareStart("undo_startup");
        startProgram();
    }
    void TearDown() override {
        // The list is a copy, so deleting windows does not disturb the loop. The mark of changed
        // data is cleared before each deletion, and all windows are gone before the program is
        // ended.
        for (QMdiSubWindow* s : window_->mdiArea()->subWindowList()) {
            tabletest::G::NetChanged = false;
            delete s;
        }
        endProgram();
    }
    // Works on a copy, since the commands change project data. The copy does not overwrite
    // existing files, so a given example can be opened only once in a test.
    void open(const std::string& example, const std::string& header) {
        const auto dir = root_ / example;
        std::filesystem::create_directories(dir);
        std::filesystem::copy(std::filesystem::path(VORNA_SOURCE_DIR) / "examples" / example, dir);
        window_->OpenProjectFromCommand((dir / header).string());
    }
    // Returns the first window of the area, so windows of an earlier project must be deleted
    // before another editor is asked for. A missing window is thrown as an exception, because the
    // ASSERT macros cannot be used in a function that returns a value.
    NetEditorWindow& editorOf(const char* item) {
        vorna_test::clickMenuItem(*window_, item);
        QApplication::processEvents();
        const auto subs = window_->mdiArea()->subWindowList();
        if (subs.isEmpty()) throw std::runtime_error(std::string("no editor for ") + item);
        return *qobject_cast<NetEditorWindow*>(subs.front()->widget());
    }
    // Index 0 or less means that the menu has no such key. The failure leaves only this helper, so
    // the tests check the journal's count after the click to see whether the command took effect.
    void click(NetEditorWindow& e, const std::string& key) {
        const int i = e.menu()->MenuItemIndex(QString::fromStdString(key));
        ASSERT_GT(i, 0) << key;
        emit e.menu()->Click(i);
        QApplication::processEvents();
    }
};

TEST_F(UndoThroughStartUp, TheProgramSetsTheFollowUpOfARestoredStep) {
    const auto entries = plat::hookRegistry().entries();
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [](const plat::HookEntry& h) { return h.name == "BasDoAction::AfterRestoreHook"; });
    ASSERT_NE(it, entries.end());
    // There is no default behind this hook, so if start-up did not set it, nothing would follow a
    // restored step and the tests below would fail.
    EXPECT_FALSE(it->hasDefault);
    EXPECT_TRUE(it->isSet());
}

// A node given a boring by hand (zone type III), undone and done again: the
// zone of the node follows the restored list each time.
TEST_F(UndoThroughStartUp, BoringZonesAreDefinedAgainAfterUndoAndRedo) {
    namespace G = tabletest::G;
    Answers answers;
    open("iterated_raft", "ITERATED.PO1");
    NetEditorWindow& e = editorOf("mnuArrangementOfBoring");
    ASSERT_EQ(e.dataKind(), 6);
    auto& z = G::BoringZones;
    ASSERT_GE(z.NB, 2);
    const int32_t node = 5;
    // Copies, while z refers to the live data: the lists have to be kept apart from the undo they
    // are compared with.
    const auto handBefore = z.HandZone;
    const auto typeBefore = z.HandZoneType;
    click(e, "mnuNodeMark");
    // The selection is put in directly instead of by mouse; place 0 is unused, so node 5 is the
    // one selected node.
    Graphik::SelectedNodes = {0, node};
    answers.values = {"2"};
    click(e, "MnuBoringZone(2)");
    ASSERT_EQ(U::journal().UndoCount, 1);
    ASSERT_EQ(z.HandZone.at(node), 2);
    click(e, "mnuUndo");
    EXPECT_EQ(U::journal().UndoCount, 0);
    EXPECT_EQ(z.HandZone, handBefore);
    EXPECT_EQ(z.HandZoneType, typeBefore);
    click(e, "mnuRedo");
    EXPECT_EQ(z.HandZone.at(node), 2);
}

// The slab origin and angle: the drawing layer draws in the restored system.
TEST_F(UndoThroughStartUp, TheDrawingTakesTheRestoredSlabOrigin) {
    namespace G = tabletest::G;
    Answers answers;
    open("iterated_raft", "ITERATED.PO1");
    NetEditorWindow& e = editorOf("mnuMatrial");
    const float xo = G::Xo, yo = G::yo, beta = G::Beta;
    answers.values = {"3", "4", "30"};
    click(e, "MnuFoundation(2)");
    ASSERT_EQ(U::journal().UndoCount, 1);
    // The values are read back rather than compared with 3, 4 and 30. The assertion after it makes
    // sure that something did change, as an undo of no change would prove nothing.
    const float xo1 = G::Xo, yo1 = G::yo, beta1 = G::Beta;
    ASSERT_TRUE(xo1 != xo || yo1 != yo || beta1 != beta);
    click(e, "mnuUndo");
    EXPECT_EQ(G::Xo, xo);
    // The drawing layer keeps its own origin and angle. Restoring the project's values alone would
    // leave it drawing in the old system, so both sets are checked after undo and after redo.
    EXPECT_EQ(VORNAGraphicClass::Xo, xo);
    EXPECT_EQ(VORNAGraphicClass::yo, yo);
    EXPECT_EQ(VORNAGraphicClass::Beta, beta);
    click(e, "mnuRedo");
    EXPECT_EQ(G::Xo, xo1);
    EXPECT_EQ(VORNAGraphicClass::Xo, xo1);
    EXPECT_EQ(VORNAGraphicClass::yo, yo1);
    EXPECT_EQ(VORNAGraphicClass::Beta, beta1);
}

// The generation type: the mesh generator works with the restored type.
TEST_F(UndoThroughStartUp, TheMeshGeneratorTakesTheRestoredType) {
    namespace G = tabletest::G;
    Answers answers;
    open("raft", "RAFT.PO1");
    NetEditorWindow& e = editorOf("mnuNet");
    const int32_t before = G::MeshInput.meshGenerationType;
    // Picks a type that differs from the current one: 3 normally, 1 if the project already has 3.
    answers.generationType = before == 3 ? 1 : 3;
    click(e, "MnuGenerationType");
    ASSERT_EQ(U::journal().UndoCount, 1);
    ASSERT_EQ(G::MeshInput.meshGenerationType, answers.generationType);
    click(e, "mnuUndo");
    EXPECT_EQ(G::MeshInput.meshGenerationType, before);
    // The type is asked of a newly made generator object, so the answer cannot come from one that
    // the editor has kept since before the undo.
    EXPECT_EQ(static_cast<int32_t>(Clsmeshgeneration().MeshGenerationType()), before);
    click(e, "mnuRedo");
    EXPECT_EQ(static_cast<int32_t>(Clsmeshgeneration().MeshGenerationType()), answers.generationType);
}

// A table confirmed with OK is undone under the name of the command that
// opened it: the pile positions, not the pile material; the distributed
// loads on rectangles, not the load polygons; the line moments.
TEST_F(UndoThroughStartUp, TheUndoCaptionNamesTheTableThatWasConfirmed) {
    Answers answers;
    answers.tablesOk = true;
    struct Case {
        const char* example;
        const char* header;
        const char* item;                 // the main menu's data item
        std::vector<const char*> tables;  // the net editor's table entries
    };
    for (const Case& c : {Case{"piled_raft", "PILED.PO1", "mnuPiles", {"Mnutable(1)"}},
                          Case{"raft", "RAFT.PO1", "mnuLoads", {"Mnutable(7)", "Mnutable(5)"}}}) {
        open(c.example, c.header);
        NetEditorWindow& e = editorOf(c.item);
        for (const char* table : c.tables) {
            SCOPED_TRACE(std::string(c.item) + " " + table);
            // The step is counted from the current state, because the second table of a project
            // adds to the step of the first.
            const int before = U::journal().UndoCount;
            click(e, table);
            ASSERT_EQ(U::journal().UndoCount, before + 1) << "the table's OK is one step";
            std::string name = e.menuModel()[table].caption;
            for (const char* cut : {"&", "..."})
                for (size_t pos; (pos = name.find(cut)) != std::string::npos;) name.erase(pos, std::string(cut).size());
            EXPECT_EQ(e.menuModel()["mnuUndo"].caption, "ترا&جع-" + name);
        }
        // The windows are removed before the next project is opened, since editorOf takes the
        // first window it finds.
        for (QMdiSubWindow* sub : window_->mdiArea()->subWindowList()) {
            tabletest::G::NetChanged = false;
            delete sub;
        }
    }
}

// The colour a pen draws with: one line across a small white image.
gdi::COLORREF penColour(gdi::HPEN pen) {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    const gdi::HDC dc = gdi::CreateImageDC(&image);
    gdi::SelectObject(dc, pen);
    gdi::MoveToEx(dc, 0, 10);
    gdi::LineTo(dc, 20, 10);
    // GDI may hold drawing calls back, so they are flushed before the pixel is read. The sample
    // lies in the middle of the line; a pen that drew nothing would give the white of the
    // background.
    gdi::GdiFlush(dc);
    const QRgb c = image.pixel(10, 10);
    gdi::DeleteDC(dc);
    return gdi::RGB(qRed(c), qGreen(c), qBlue(c));
}

// A line format changed, undone and done again: the pens draw in the restored colours.
TEST_F(UndoThroughStartUp, PensAreMadeAgainFromTheRestoredLineFormats) {
    Answers answers;
    open("raft", "RAFT.PO1");
    NetEditorWindow& e = editorOf("mnuNet");
    const auto before = Graphik::Settings().LineColor;
    answers.lineColour = 4;
    click(e, "MnuLineFormat");
    const int32_t item = answers.lineItem;
    ASSERT_GE(item, 1);
    ASSERT_LT(static_cast<size_t>(item), Graphik::Pens.size());
    // If the item already had colour 4, the change would not be visible and the pen checks would
    // pass without showing anything.
    ASSERT_NE(before[static_cast<size_t>(item)], 4) << "pick another colour for the test";
    ASSERT_EQ(Graphik::Settings().LineColor[static_cast<size_t>(item)], 4);
    ASSERT_EQ(U::journal().UndoCount, 1);
    click(e, "mnuUndo");
    EXPECT_EQ(Graphik::Settings().LineColor, before);
    // The pens are objects made from the settings, so restored settings are not enough: the pen
    // itself is drawn with and its colour compared with the palette entry.
    EXPECT_EQ(penColour(Graphik::Pens[static_cast<size_t>(item)]),
              static_cast<gdi::COLORREF>(SettingClass::PaletteColor(before[static_cast<size_t>(item)])));
    click(e, "mnuRedo");
    EXPECT_EQ(penColour(Graphik::Pens[static_cast<size_t>(item)]),
              static_cast<gdi::COLORREF>(SettingClass::PaletteColor(4)));
}

}  // namespace
