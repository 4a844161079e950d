// The net editor window: each data kind opens with its menus and bars; the
// file commands with their save prompts; the boundary input by mouse with its
// rubber bands; zoom by replay; mouse events forwarded in world coordinates;
// commands journaled with a roll-back when they fail.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/drawing/cls_kal_graphic.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "data_editor/core/mesh_files.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "examples/generator/grid_net.h"
#include "files/codecs/fe_net_file.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/gdi/gdi_window.h"
#include "platform/ui/kaltbar.h"

namespace {

using namespace Graphik;
namespace fs = std::filesystem;

// Replaces the global net with one from grid_net. The node, element and group arrays are 1-based:
// index 0 holds a dummy, so each has Nk + 1 or NE + 1 entries while Nk and NE count only real
// ones. The arrays must be rebuilt together, since an index into one is used in the others.
void setGridNet(int nx, int ny, double a) {
    const auto d = grid_net::GridNet(nx, ny, a).net();
    GLOBAL::Nk = static_cast<int32_t>(d.nodes.size());
    GLOBAL::NE = static_cast<int32_t>(d.elements.size());
    GLOBAL::XGriD.assign(1, 0.f);
    GLOBAL::YGriD.assign(1, 0.f);
    for (const auto& p : d.nodes) GLOBAL::XGriD.push_back(p.X), GLOBAL::YGriD.push_back(p.Y);
    GLOBAL::FElement.assign(1, FElementType{});
    // Taken by value because d is const and the Side marks are meant for the global copy alone.
    for (auto e : d.elements) {
        for (int j = 1; j <= 4; ++j) e.Side[j] = 8;  // every side drawn
        GLOBAL::FElement.push_back(e);
    }
    // Every element goes into group 1, which fits the single group that SetUp declares in
    // NElementGroup.
    GLOBAL::ElementGroupNumber.assign(GLOBAL::NE + 1, 1);
}

// The editor keeps its data in globals, so each test starts from the state set here. Answers to
// prompts are queued with ui_.expect before the action that asks, and the messages shown are read
// back from ui_.messages().
class NeteditorWindow : public ::testing::Test {
protected:
    // QApplication keeps references to argc and argv for its whole life, so they are static. A
    // process may hold only one application object, hence the qApp check; it is not deleted here.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "neteditor_window_test";
        static char* argv[] = {name, nullptr};
        if (!qApp) new QApplication(argc, argv);
    }
    void SetUp() override {
        // Process number and test name together keep test processes running side by side out of
        // each other's folders.
        dir_ = fs::temp_directory_path() / ("neteditor_" + std::to_string(QCoreApplication::applicationPid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The closing slash matters because folder and project name are joined as plain text: with
        // Proda "P" the support file becomes P.P31 inside dir_.
        GLOBAL::DataDir = dir_.string() + "/";
        GLOBAL::Proda = "P";
        GLOBAL::ProgrDir.clear();
        GLOBAL::CheckedMenus.clear();
        // With both counts zero a test starts without a net; those that need one call setGridNet
        // before opening the window, since opening chooses the mode from what is there.
        GLOBAL::Nk = GLOBAL::NE = 0;
        GLOBAL::XGriD.clear(), GLOBAL::YGriD.clear(), GLOBAL::FElement.clear();
        GLOBAL::MeshInput = {};
        GLOBAL::MethodNo = 1;
        GLOBAL::ISymtery = 1;
        GLOBAL::NElementGroup = 1;
        GLOBAL::SupportData = {};
        GLOBAL::NetChanged = false;
        GLOBAL::NetEditorTag.clear();
        PlotFlags = {};
        PlotFlags.ShowNodeNumbers = false;
        PlotFlags.ShowRaster = false;
        SetDefaultDrawingSettings();
        AdditionalLayers.clear();
        ClsKalGraphic::FontHeight = 0;
    }
    void TearDown() override {
        // The window goes first, while ui_ and scoped_ still exist. Members are destroyed in
        // reverse order of declaration, so left to the fixture's destructor the window would
        // outlive the interaction it talks to.
        w_.reset();
        fs::remove_all(dir_);
    }
    NetEditorWindow& open(int32_t kind) {
        // The new window is built before the assignment destroys the previous one, and any
        // reference returned by an earlier open() dangles from then on.
        w_ = std::make_unique<NetEditorWindow>(kind);
        w_->resize(900, 700);
        w_->show();
        // Lets the show and the first paint happen before menuCheck sets the menu states, so that
        // the tests find a window that has been laid out and drawn.
        QApplication::processEvents();
        w_->menuCheck();
        return *w_;
    }
    // Triggers a menu entry by its key, as a user's choice would. The ASSERT leaves only this
    // helper: after an unknown key the calling test records the failure and goes on.
    void click(const std::string& key) {
        auto* it = w_->item(key);
        ASSERT_NE(it, nullptr) << key;
        it->action()->trigger();
        QApplication::processEvents();
    }
    // Device pixel of a world point in the view.
    QPoint pixel(double x, double y) {
        // WorldToDevice works with the view window set last, so it is set anew from the current
        // size on each call; a pixel kept across a resize or zoom would point elsewhere.
        SetViewWindow(w_->view()->hDC(), w_->view()->width(), w_->view()->height());
        const gdi::Point p = WorldToDevice(x, y);
        return {p.x, p.y};
    }
    fs::path dir_;
    std::unique_ptr<NetEditorWindow> w_;
    // Must be declared before scoped_, which takes a reference to it: it is built first and
    // destroyed last.
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scoped_{ui_};
};

TEST_F(NeteditorWindow, EachDataKindOpensWithItsMenusBarsAndCaption) {
    // A usable key must be shown in the menu model, enabled, and visible as an action; a hidden
    // key is checked against the menu model only.
    struct Case { int32_t kind; const char* title; std::vector<std::string> usable, hidden; };
    const std::vector<Case> cases = {
        {1, "شبكة العناصر المحددة", {"mnuNodeMark", "MnuNewGeneration", "Mnutable(4)"}, {"mnuAddLoad(0)", "MnuAddBeamElement(0)"}},
        {2, "ركائز/ شروط حدية", {"mnuNodeMark", "Mnutable(0)", "Mnutable(1)"}, {"mnuMeshBoundary", "mnuAddLoad(0)"}},
        {5, "كمرات", {"MnuAddBeamElement(1)", "Mnutable(0)"}, {"mnuNodeMark"}},
        {7, "ركائز يايات", {"mnuNodeMark", "Mnutable(1)"}, {"MnuEditHinge"}},
        {9, "الخوازيق", {"mnuNodeMark", "Mnutable(0)"}, {"mnuRemoveFrameDL"}},
        {10, "ركائز/ شروط حدية", {"MnuEditHinge"}, {"MnuEditFrameDL"}},
        {14, "الأحمال", {"MnuEditFrameDL", "Mnutable(1)"}, {"MnuEditHinge"}},
    };
    for (const auto& c : cases) {
        // Net and message list are renewed for each kind, so that one kind's opening cannot
        // influence the next.
        setGridNet(2, 2, 1.0);
        ui_.clear();
        auto& w = open(c.kind);
        EXPECT_EQ(w.windowTitle().toStdString(), c.title) << c.kind;
        for (const auto& k : c.usable) {
            EXPECT_TRUE(w.menuModel().Shown(k) && w.item(k)->Enabled()) << c.kind << " " << k;
            EXPECT_TRUE(w.item(k)->action()->isVisible()) << c.kind << " " << k;
        }
        for (const auto& k : c.hidden) EXPECT_FALSE(w.menuModel().Shown(k)) << c.kind << " " << k;
        // The view was recorded: zoom and the whole-view entry are on.
        EXPECT_TRUE(w.item("MnuZoomIn")->Enabled()) << c.kind;
        EXPECT_TRUE(w.zoomBox()->isEnabled());
        EXPECT_EQ(w.zoomBox()->currentText(), "100");
        // Destroying a widget sends no close event, so no save question comes up here even for
        // kinds that open as changed.
        w_.reset();
    }
}

TEST_F(NeteditorWindow, StandardBarOfTheNetHasTheTablesWithASeparatorBeforeTheFifth) {
    setGridNet(2, 2, 1.0);
    auto& w = open(FENet);
    auto* b = w.bar(1);
    std::vector<std::string> keys;
    // Style 1 marks a separator, which is noted as "-" so that its place can be compared along
    // with the keys.
    for (int i = 0; i < b->ButtonCount(); ++i)
        keys.push_back(b->ButtonStyle(i) == 1 ? "-" : b->ButtonKey(i).toStdString());
    const auto t = std::find(keys.begin(), keys.end(), "Mnutable(0)");
    ASSERT_NE(t, keys.end());
    // Compares the whole tail from the first table button on, so a button added at the end of the
    // bar fails the test as well as a wrong order.
    EXPECT_EQ(std::vector<std::string>(t, keys.end()),
              (std::vector<std::string>{"Mnutable(0)", "Mnutable(1)", "Mnutable(2)", "Mnutable(3)", "-",
                                        "Mnutable(4)", "Mnutable(5)"}));
    EXPECT_EQ(w.bar(0)->ButtonKey(0), "mnuFileNew");
    // A table without the table library installed says so.
    ui_.clear();
    click("Mnutable(4)");
    ASSERT_EQ(ui_.messages().size(), 1u);
    std::string opened;
    // With the hook set the same entry hands its key over; the first click, without a hook, had to
    // end in exactly one message.
    w.ShowDataTableHook = [&](const std::string& key) { opened = key; };
    click("Mnutable(4)");
    EXPECT_EQ(opened, "Mnutable(4)");
}

// Hides a bar, closes, and expects the next window to open with it hidden. The Window bar is
// bar(4); bar(3) serves as the control that stays visible.
TEST_F(NeteditorWindow, BarVisibilityIsKeptPerUser) {
    setGridNet(1, 1, 1.0);
    auto& w = open(EditBoundary);
    EXPECT_TRUE(w.item("MnuVeiwGrToolBar(4)")->Checked());
    click("MnuVeiwGrToolBar(4)");  // hide the Window bar
    EXPECT_FALSE(w.bar(4)->Visible());
    EXPECT_FALSE(w.item("MnuVeiwGrToolBar(4)")->Checked());
    // There is no support file, so the window counts as changed and closing asks. The answer has
    // to be queued before close().
    ui_.expect(plat::vbNo);
    ASSERT_TRUE(w.close());
    auto& again = open(EditBoundary);
    EXPECT_FALSE(again.item("MnuVeiwGrToolBar(4)")->Checked());
    EXPECT_FALSE(again.bar(4)->Visible());
    EXPECT_TRUE(again.bar(3)->Visible());
    // Shows the bar again and closes, so that the stored state returns to visible. The setting
    // outlives the window, and the first expectation of this test relies on the bar being checked
    // at the start.
    click("MnuVeiwGrToolBar(4)");
    ui_.expect(plat::vbNo);
    ASSERT_TRUE(again.close());
}

// The bars sit in four dock containers: without a layout file the menu bar
// and the six bars are in the top container in their order; closing writes
// "SDIData.xml", the next opening restores it; a damaged file gives the
// default layout; the reset brings every bar back to the top.
TEST_F(NeteditorWindow, BarLayoutFileWrittenOnCloseAndRestored) {
    const fs::path settings = dir_ / "settings";
    fs::create_directories(settings);
    // Points the settings at the test's own folder, so the layout file neither comes from the
    // user's settings nor lands there.
    plat::setUserSettingsFolder(settings.string());
    // A destructor undoes the redirection even when an ASSERT leaves the test early. It runs
    // before TearDown deletes the folder.
    struct Restore {
        ~Restore() { plat::setUserSettingsFolder({}); }
    } restore;
    // The menu bar takes index 0, so bar(i) has the key order[i + 1]: bar(3) is "mnuFormat".
    const QStringList order = {"GrMENU", "mnuFile", "mnuStandard", "Mnuoption", "mnuFormat", "MnuWindow", "mnuHelp"};
    setGridNet(1, 1, 1.0);
    {
        auto& w = open(EditBoundary);
        ASSERT_NE(w.barContainers(), nullptr);
        EXPECT_EQ((*w.barContainers())[0].barKeys(), order);
        for (int c = 1; c < 4; ++c) EXPECT_TRUE((*w.barContainers())[c].barKeys().isEmpty()) << c;
        // the Format bar moves to the right edge
        (*w.barContainers())[0].ClearBars();
        auto& top = (*w.barContainers())[0];
        // The containers were just emptied at the top, so the menu bar has to be added again
        // before its window can be attached, followed by the others in their old order.
        top.AddBar("GrMENU", 0, 0, 0, 0, "m", -1);
        top.AttachBarWindow("GrMENU", w.menuBarTool()->hWnd(), 0, true);
        // Index 3 is left out: the Format bar is attached to container 3 instead.
        for (int i : {0, 1, 2, 4, 5}) top.AttachBarWindow(order[i + 1], w.bar(i)->hWnd());
        (*w.barContainers())[3].AttachBarWindow("mnuFormat", w.bar(3)->hWnd());
        ui_.expect(plat::vbNo);
        ASSERT_TRUE(w.close());
    }
    const fs::path file = settings / "SDIData.xml";
    ASSERT_TRUE(fs::exists(file));
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // rfind with start position 0 can match only at the beginning, so this tests for a prefix: a
    // file with anything before the tag gives npos, not 0.
    EXPECT_EQ(text.rfind("<Layout>", 0), 0u);
    EXPECT_NE(text.find("</Layout>"), std::string::npos);
    {
        auto& again = open(EditBoundary);
        // Container 3 was filled by hand in the first window, so finding the bar there shows that
        // the place came from the file.
        EXPECT_EQ(again.barContainers()->containerOf("mnuFormat"), 3);
        EXPECT_EQ(again.barContainers()->containerOf("mnuHelp"), 0);
        EXPECT_EQ(again.barContainers()->containerOf("GrMENU"), 0);
        EXPECT_TRUE(again.bar(3)->Visible());
        // The reset has to restore the order too, not just the container: the Format bar returns
        // to its place between Mnuoption and MnuWindow.
        click("mnuResetToolbar");
        EXPECT_EQ((*again.barContainers())[0].barKeys(), order);
        EXPECT_EQ(again.barContainers()->containerOf("mnuFormat"), 0);
        ui_.expect(plat::vbNo);
        ASSERT_TRUE(again.close());
    }
    {
        // The inner block closes the stream, and so flushes the text, before the third window
        // reads the file.
        std::ofstream bad(file, std::ios::trunc);
        bad << "no layout\n";
    }
    auto& third = open(EditBoundary);
    EXPECT_EQ((*third.barContainers())[0].barKeys(), order);
    ui_.expect(plat::vbNo);
    ASSERT_TRUE(third.close());
}

// Cancel has to keep the window open and leave its question as the only message. No then closes it
// without writing P.P31.
TEST_F(NeteditorWindow, ClosingAsksToSaveNoDiscardsCancelStays) {
    setGridNet(1, 1, 1.0);
    auto& w = open(EditBoundary);  // no support file: opens as changed
    EXPECT_TRUE(GLOBAL::NetChanged);
    ui_.expect(plat::vbCancel);
    // QWidget::close returns false when the close event was ignored, which is how Cancel shows
    // here.
    EXPECT_FALSE(w.close());
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text, "هل تريد حفظ التغييرات التي أجريتها على الشروط الحدية؟");
    EXPECT_EQ(ui_.messages()[0].title, "إغلاق ملف ركائز/ شروط حدية");
    EXPECT_EQ(ui_.messages()[0].buttons(), plat::vbYesNoCancel);
    ui_.expect(plat::vbNo);
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(fs::exists(dir_ / "P.P31"));
    EXPECT_EQ(GLOBAL::SupportData.NSupport, 0);
}

// The answer Yes leads to a write that fails. The window must stay, the change flag must remain
// set, and no file may appear, otherwise the user's data would be lost with the window.
TEST_F(NeteditorWindow, ARefusedWriteKeepsTheWindowOpenAndChanged) {
    setGridNet(1, 1, 1.0);
    auto& w = open(Material);
    GLOBAL::NElementGroup = 4;
    // Five entries stand for the unused index 0 and the groups 1 to 4, so the group tables
    // themselves are complete.
    GLOBAL::GroupThickness.assign(5, 1), GLOBAL::GroupElasticModulus.assign(5, 1), GLOBAL::GroupPoissonRatio.assign(5, 0.2f);
    // Element 1 points to group 5 while only groups 1 to 4 exist; this is what makes the writer
    // refuse.
    GLOBAL::ElementGroupNumber = {0, 5};  // group 5 of 4
    GLOBAL::NetChanged = true;
    ui_.expect(plat::vbYes);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(GLOBAL::NetChanged);
    EXPECT_FALSE(fs::exists(dir_ / "P.P21"));
    EXPECT_TRUE(GLOBAL::NetEditorTag.empty());
}

TEST_F(NeteditorWindow, ClosingABoundaryWithoutNetWithYesSavesBoundaryAndOpenings) {
    auto& w = open(FENet);  // no stored net: boundary drawing
    EXPECT_EQ(MouseState, kDrawMeshBoundary);
    EXPECT_TRUE(w.item("mnuMeshBoundary")->Checked());
    // A closed triangle (0,0), (4,0), (4,3): each segment starts where the one before ends, and
    // the last returns to the first point. Border and openings are 0-based, unlike the node and
    // element arrays.
    GLOBAL::MeshInput.border = {{false, {0, 0}, {4, 0}, {}, false}, {false, {4, 0}, {4, 3}, {}, false},
                                {false, {4, 3}, {0, 0}, {}, false}};
    GLOBAL::MeshInput.openings = {{{false, {1, 0.5f}, {2, 0.5f}, {}, false}, {false, {2, 0.5f}, {2, 1}, {}, false},
                                   {false, {2, 1}, {1, 0.5f}, {}, false}}};
    // The outline was put into the globals directly, past the window's commands, so the change has
    // to be flagged by hand for closing to ask.
    GLOBAL::NetChanged = true;
    ui_.expect(plat::vbYes);
    EXPECT_TRUE(w.close());
    ASSERT_TRUE(fs::exists(dir_ / "P.PL8"));
    const auto mi = kalfiles::readMeshInput((dir_ / "P.PL8").string());
    ASSERT_EQ(mi.border.size(), 3u);
    // Segment 1 runs from (4,0) to (4,3), so its end shows that the coordinates and the order
    // survived the round trip.
    EXPECT_FLOAT_EQ(mi.border[1].Pt2.Y, 3.f);
    ASSERT_EQ(mi.openings.size(), 1u);
    EXPECT_EQ(mi.openings[0].size(), 3u);
}

// The counterpart of the boundary conditions, which open as changed when their file is absent: an
// empty net leaves the flag unset, so no answer is queued here.
TEST_F(NeteditorWindow, ANetEditorWithNothingDrawnClosesWithoutAQuestion) {
    auto& w = open(FENet);  // no stored net, nothing drawn yet: nothing to save
    EXPECT_FALSE(GLOBAL::NetChanged);
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_FALSE(fs::exists(dir_ / "P.PL6"));
}

// Runs four inputs in one window: three ended by Escape, with three, four and two points, and one
// closed by a double click. After each Escape the mode is 0, so the menu entry has to be chosen
// again to draw.
TEST_F(NeteditorWindow, BoundaryInputByMouseRubberBandArcCloseAndCancel) {
    auto& w = open(FENet);
    auto* v = w.view();
    // Straight segments (0,0) - (8,0) - (8,6), then an arc back towards (0, 6).
    QTest::mouseClick(v, Qt::LeftButton, {}, pixel(0, 0));
    QTest::mouseClick(v, Qt::LeftButton, {}, pixel(8, 0));
    QTest::mouseClick(v, Qt::LeftButton, {}, pixel(8, 6));
    EXPECT_EQ(NInputPoints, 3);
    // The rubber band follows the cursor: a pixel on the band to (4, 6) is inverted (dark).
    QTest::mouseMove(v, pixel(4, 6));
    QApplication::processEvents();
    const QImage img = w.viewImage();
    // The band runs from the last corner (8, 6) to the cursor at (4, 6), so (6, 6) is its
    // midpoint, far from both the corner and the cursor.
    const QPoint mid = pixel(6, 6);
    // Below the middle of the 0 to 255 grey range counts as dark.
    EXPECT_LT(qGray(img.pixel(mid)), 128);
    // Escape after two segments makes no outline: back to the idle mode.
    QTest::keyClick(v, Qt::Key_Escape);
    EXPECT_EQ(NInputPoints, 0);
    EXPECT_TRUE(GLOBAL::MeshInput.border.empty());
    EXPECT_EQ(MouseState, 0);
    // Four corners and Escape: the picks are discarded too, no outline is stored.
    click("mnuMeshBoundary");
    for (const auto& [x, y] : {std::pair{0, 0}, {8, 0}, {8, 6}, {4, 6}})
        QTest::mouseClick(v, Qt::LeftButton, {}, pixel(x, y));
    EXPECT_EQ(NInputPoints, 4);
    QTest::keyClick(v, Qt::Key_Escape);
    EXPECT_EQ(NInputPoints, 0);
    EXPECT_TRUE(GLOBAL::MeshInput.border.empty());
    EXPECT_EQ(MouseState, 0);
    // Two corners: Escape ends the input alike.
    click("mnuMeshBoundary");
    QTest::mouseClick(v, Qt::LeftButton, {}, pixel(0, 0));
    QTest::mouseClick(v, Qt::LeftButton, {}, pixel(8, 0));
    QTest::keyClick(v, Qt::Key_Escape);
    EXPECT_EQ(NInputPoints, 0);
    EXPECT_TRUE(GLOBAL::MeshInput.border.empty());

    // Again, with an arc, closed by a double click; the closing alone is one
    // undo step (told by the mouse mode), the start of the border is none.
    int records = 0, commits = 0;
    // The hooks are installed only now, so the counters start after the cancelled inputs and see
    // the final one alone. The net and the boundary are recorded together.
    w.RecordUndoHook = [&](const std::vector<std::string>& kinds) {
        ++records;
        EXPECT_EQ(kinds, (std::vector<std::string>{"PL6", "PL8"}));
        return true;
    };
    w.CommitUndoHook = [&] { ++commits; };
    click("mnuMeshBoundary");
    QTest::mouseClick(v, Qt::LeftButton, {}, pixel(0, 0));
    QTest::mouseClick(v, Qt::LeftButton, {}, pixel(8, 0));
    // Key A turns the next segments into arcs that continue from the last point (8, 0).
    QTest::keyClick(v, Qt::Key_A);
    EXPECT_TRUE(ArcInput);
    QTest::mouseClick(v, Qt::LeftButton, {}, pixel(10, 2));
    // The double click falls on the pixel of the last pick and adds no extra segment: the border
    // gets the line, the arc and the closing arc, three in all.
    QTest::mouseDClick(v, Qt::LeftButton, {}, pixel(10, 2));
    ASSERT_EQ(GLOBAL::MeshInput.border.size(), 3u);
    EXPECT_TRUE(GLOBAL::MeshInput.border[1].ArcType);
    // The centre lies straight above (8, 0) at height r. Equal distance to (10, 2) gives 4 + (2 -
    // r)² = r², so r = 2 and the centre is (8, 2). The tolerance takes up the rounding of the
    // picks to whole pixels.
    EXPECT_NEAR(GLOBAL::MeshInput.border[1].Center.X, 8, 0.05);  // tangent to (0,0)-(8,0) at (8,0)
    EXPECT_NEAR(GLOBAL::MeshInput.border[1].Center.Y, 2, 0.05);
    // the closing segment: with arc input the tangent arc from the last point back to the first
    const auto& closing = GLOBAL::MeshInput.border[2];
    EXPECT_TRUE(closing.ArcType);
    // Equal distances to (10, 2) and (0, 0) put the centre on the bisector of the closing chord.
    // With the condition on the normal checked next, this fixes it near (3.5, 8.5), with a radius
    // of about 9.19. The direction (1, 1) is that of the chord from (8, 0) to (10, 2).
    EXPECT_NEAR(std::hypot(closing.Center.X - 10, closing.Center.Y - 2), std::hypot(closing.Center.X, closing.Center.Y),
                0.05);
    // the centre lies on the normal of the last segment (direction (1, 1)) at (10, 2)
    EXPECT_NEAR((closing.Center.X - 10) + (closing.Center.Y - 2), 0, 0.05);
    // Compared without a pixel tolerance: the outline has to end on its first point, not near it.
    EXPECT_FLOAT_EQ(GLOBAL::MeshInput.border[2].Pt2.X, 0.f);
    EXPECT_EQ(MouseState, kCompleteMeshBoundary);
    EXPECT_EQ(records, 1);
    // Each recorded step must have been committed; a surplus record would leave an open slot in
    // the journal.
    EXPECT_EQ(records, commits);
    EXPECT_TRUE(GLOBAL::NetChanged);
    // An opening's four corners and Escape: no opening, the closed outline as it was.
    click("MnuOpeningBoundary");
    ASSERT_EQ(MouseState, kDrawOpeningBoundary);
    for (const auto& [x, y] : {std::pair{2, 2}, {4, 2}, {4, 4}, {2, 4}})
        QTest::mouseClick(v, Qt::LeftButton, {}, pixel(x, y));
    EXPECT_EQ(NInputPoints, 4);
    QTest::keyClick(v, Qt::Key_Escape);
    EXPECT_EQ(NInputPoints, 0);
    EXPECT_TRUE(GLOBAL::MeshInput.openings.empty());
    // Escape during an opening may drop only the opening's picks, so the outline keeps its three
    // segments.
    EXPECT_EQ(GLOBAL::MeshInput.border.size(), 3u);
}

// Takes one support through opening, a journaled change, saving, undo and saving again, and reads
// the file back after each save.
TEST_F(NeteditorWindow, OpenEditUndoSave) {
    // A project with a net and one support on disk.
    setGridNet(2, 2, 1.0);
    // WriteSupports writes under the Edit folder and project name, so both are set to the test's
    // project to get P.P31 in dir_.
    GLOBAL::EditDataDir = GLOBAL::DataDir;
    GLOBAL::EditProda = GLOBAL::Proda;
    auto& s = GLOBAL::SupportData;
    s.NSupport = 1;
    // The support arrays are 1-based like the net: entry 0 is a filler and support 1 stands at
    // node 1.
    s.SupportNode = {0, 1};
    s.SupportColumnType = {0, 1};
    s.SupportW = {"", "0"};
    s.SupportThetaX = {"", "F"};
    s.SupportThetaY = {"", "F"};
    s.NSupportColumnType = 1;
    s.SupportColumnA = {0, 0.3f};
    s.SupportColumnB = {0, 0.3f};
    MeshFiles::WriteSupports();
    ASSERT_TRUE(fs::exists(dir_ / "P.P31"));
    // Empties the memory, so that the support found after opening can only have come from the
    // file.
    GLOBAL::SupportData = {};
    auto& w = open(EditBoundary);
    ASSERT_EQ(GLOBAL::SupportData.NSupport, 1);
    // With a file present the window opens as unchanged, unlike the same kind without one.
    EXPECT_FALSE(GLOBAL::NetChanged);
    // A journal of one slot: the supports before the change.
    GLOBAL::SupportDataType slot;
    // The hook copies the supports when it is called. Undo gives back one support later only
    // because runDataCommand records before it runs the command.
    w.RecordUndoHook = [&](const std::vector<std::string>&) { slot = GLOBAL::SupportData; return true; };
    w.UndoHook = [&] { GLOBAL::SupportData = slot; };
    ASSERT_TRUE(w.runDataCommand({"P31"}, [] {
        auto& d = GLOBAL::SupportData;
        // The count and the per-support arrays grow together: for NSupport = 2 they need three
        // entries, index 0 included.
        d.NSupport = 2;
        d.SupportNode.push_back(9);
        d.SupportColumnType.push_back(1);
        d.SupportW.push_back("0.5");
        d.SupportThetaX.push_back("F");
        d.SupportThetaY.push_back("0");
        return true;
    }));
    EXPECT_TRUE(GLOBAL::NetChanged);
    click("mnuFileSave");
    // Clears the global data before reading, so nothing left in memory can pass for file content.
    // The global data holds the file's state afterwards.
    auto readBack = [&] {
        GLOBAL::SupportData = {};
        MeshFiles::ReadSupports();
        return GLOBAL::SupportData;
    };
    auto saved = readBack();
    ASSERT_EQ(saved.NSupport, 2);
    EXPECT_EQ(saved.SupportNode[2], 9);
    EXPECT_EQ(saved.SupportW[2], ".5");  // the writer keeps numbers in their shortest form
    EXPECT_EQ(saved.SupportThetaY[2], "0");
    // Undo brings the one support back; saving writes exactly that.
    GLOBAL::SupportData = saved;
    click("mnuUndo");
    EXPECT_EQ(GLOBAL::SupportData.NSupport, 1);
    // Set by hand so that the last expectation shows the save clearing the flag.
    GLOBAL::NetChanged = true;
    click("mnuFileSave");
    saved = readBack();
    EXPECT_EQ(saved.NSupport, 1);
    EXPECT_EQ(saved.SupportNode[1], 1);
    EXPECT_FALSE(GLOBAL::NetChanged);
}

// Opening Q.P31 brings in its supports, but the window still belongs to project P. The data
// therefore counts as unsaved for P, and Save As writes a copy without touching P's own file.
TEST_F(NeteditorWindow, OpenFromAnotherProjectCountsAsUnsavedAndSaveAsKeepsTheProjectFiles) {
    setGridNet(2, 2, 1.0);
    const fs::path other = dir_ / "other";
    fs::create_directories(other);
    // Directs WriteSupports to the other folder, so that it writes Q.P31 there.
    GLOBAL::EditDataDir = other.string() + "/";
    GLOBAL::EditProda = "Q";
    auto& s = GLOBAL::SupportData;
    s.NSupport = 1;
    s.SupportNode = {0, 5};
    s.SupportColumnType = {0, 1};
    s.SupportW = {"", "0"};
    s.SupportThetaX = {"", "0"};
    s.SupportThetaY = {"", "F"};
    s.NSupportColumnType = 1;
    s.SupportColumnA = s.SupportColumnB = {0, 0.3f};
    MeshFiles::WriteSupports();
    GLOBAL::SupportData = {};
    auto& w = open(EditBoundary);
    ui_.expect(plat::vbNo);  // the empty supports opened as changed
    // Stands in for the open dialog. It receives patterns such as "*.P31", while the save hook
    // below receives the bare extension "P31".
    w.ChooseOpenFileHook = [&](const std::vector<std::string>& patterns) {
        EXPECT_EQ(patterns, std::vector<std::string>{"*.P31"});
        return (other / "Q.P31").string();
    };
    ASSERT_TRUE(w.fileOpen());
    EXPECT_EQ(GLOBAL::SupportData.NSupport, 1);
    EXPECT_TRUE(GLOBAL::NetChanged);
    // Folder and name are the project's own, so a later plain save would go to P and not over the
    // file just opened.
    EXPECT_EQ(GLOBAL::EditDataDir, GLOBAL::DataDir);
    EXPECT_EQ(GLOBAL::EditProda, "P");
    w.ChooseSaveFileHook = [&](const std::string& ext) {
        EXPECT_EQ(ext, "P31");
        return (other / "R.P31").string();
    };
    ASSERT_TRUE(w.fileSaveAs());
    EXPECT_TRUE(fs::exists(other / "R.P31"));
    // Save As must not write the project's own file as a side effect.
    EXPECT_FALSE(fs::exists(dir_ / "P.P31"));
    EXPECT_EQ(GLOBAL::EditProda, "P");
    // Save without a net: the message, nothing written.
    GLOBAL::Nk = GLOBAL::NE = 0;
    // Counts and flag are cleared together, so that every sign of a net is gone when the save is
    // tried.
    NetPresent = false;
    ui_.clear();
    EXPECT_FALSE(w.fileSave());
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text, "شبكة العناصر المحددة غير متاحة!");
    EXPECT_FALSE(fs::exists(dir_ / "P.P31"));
}

// Save As shows the real dialog in the project's data folder (not the
// program's working folder), the proposed name and the filter read left to
// right; a cancel writes nothing, a chosen name writes the kind's file there.
TEST_F(NeteditorWindow, SaveAsDialogOpensInTheDataFolder) {
    setGridNet(2, 2, 1.0);
    auto& s = GLOBAL::SupportData;
    s.NSupport = 1;
    s.SupportNode = {0, 5};
    s.SupportColumnType = {0, 1};
    s.SupportW = {"", "0"};
    s.SupportThetaX = {"", "0"};
    s.SupportThetaY = {"", "F"};
    s.NSupportColumnType = 1;
    s.SupportColumnA = s.SupportColumnB = {0, 0.3f};
    MeshFiles::WriteSupports();
    open(EditBoundary);
    ui_.clear();
    // A precondition: if the working folder were the data folder, the folder check below could not
    // tell the two apart.
    ASSERT_NE(fs::canonical(fs::current_path()), fs::canonical(dir_));
    struct Seen {
        QString folder, name, filter;
        // The directions start as right to left, so a child widget that was not found leaves a
        // value that fails the left-to-right checks.
        Qt::LayoutDirection nameDirection = Qt::RightToLeft, filterDirection = Qt::RightToLeft,
                            folderDirection = Qt::RightToLeft;
    };
    // Drives the next modal file dialog: notes what it shows, then chooses `name` or cancels.
    auto drive = [](Seen& seen, const QString& name) {
        // The dialog blocks the click until it is closed, so the timer must be started beforehand;
        // it fires inside the dialog's own event loop. It is made on the heap because it outlives
        // this call, and it refers to seen, which must live until the dialog is done.
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, &seen, name] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // No file dialog is up yet: keep polling every 20 ms.
            if (!d) return;
            // Stopped before the dialog is answered, so that no second tick can act on it.
            poll->stop();
            poll->deleteLater();
            seen.folder = d->directory().absolutePath();
            // These are the object names in Qt's own file dialog. A native system dialog would not
            // have these children.
            auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
            auto* types = d->findChild<QComboBox*>("fileTypeCombo");
            auto* look = d->findChild<QComboBox*>("lookInCombo");
            if (edit) seen.name = edit->text(), seen.nameDirection = edit->layoutDirection();
            if (types) seen.filter = types->currentText(), seen.filterDirection = types->layoutDirection();
            if (look) seen.folderDirection = look->layoutDirection();
            if (name.isEmpty()) {
                d->reject();
            } else {
                if (edit) edit->setText(name);
                // accept() is protected in QFileDialog but public in QDialog. The cast only gets
                // past the access check; the virtual call still runs the override.
                static_cast<QDialog*>(d)->accept();  // QFileDialog::accept takes the typed name
            }
        });
        poll->start(20);
    };
    Seen cancelled;
    // An empty name means cancel.
    drive(cancelled, {});
    click("mnuFileSaveAs");
    // The expected folder is in canonical form, so a temporary folder reached through a link is
    // compared by its real path.
    EXPECT_EQ(cancelled.folder.toStdString(), fs::canonical(dir_).string());
    EXPECT_EQ(cancelled.name.toStdString(), "P.P31");
    EXPECT_EQ(cancelled.filter.toStdString(), "*.P31");
    EXPECT_EQ(cancelled.nameDirection, Qt::LeftToRight);
    EXPECT_EQ(cancelled.filterDirection, Qt::LeftToRight);
    EXPECT_EQ(cancelled.folderDirection, Qt::LeftToRight);
    // P.P31 is already there from the setup, so the cancelled dialog is checked by a name that
    // only the second pass writes.
    EXPECT_FALSE(fs::exists(dir_ / "R.P31"));

    Seen chosen;
    drive(chosen, "R");
    click("mnuFileSaveAs");
    EXPECT_EQ(chosen.folder.toStdString(), fs::canonical(dir_).string());
    EXPECT_TRUE(fs::exists(dir_ / "R.P31")) << "the default extension is added";
    EXPECT_EQ(GLOBAL::EditProda, "P");
    EXPECT_TRUE(ui_.messages().empty());
}

// Generation is tried three times: it returns false, throws, and succeeds. Each time the slot
// opened by "record" must be closed exactly once, by "rollback" for both failures and by "commit"
// for success.
TEST_F(NeteditorWindow, AFailingCommandRollsItsUndoSlotBack) {
    auto& w = open(FENet);
    GLOBAL::MeshInput.border = {{false, {0, 0}, {4, 0}, {}, false}, {false, {4, 0}, {4, 3}, {}, false},
                                {false, {4, 3}, {0, 0}, {}, false}};
    std::vector<std::string> log;
    w.RecordUndoHook = [&](const std::vector<std::string>&) { log.push_back("record"); return true; };
    w.CommitUndoHook = [&] { log.push_back("commit"); };
    w.RollBackUndoHook = [&] { log.push_back("rollback"); };
    w.GenerateNetHook = [] { return false; };  // cancelled or failed
    // With a border present, leaving the mouse mode ends in kCompleteMeshBoundary; with an empty
    // border Escape leads to 0.
    w.cancelMouseMode();  // the boundary is complete: generation is offered
    EXPECT_EQ(MouseState, kCompleteMeshBoundary);
    EXPECT_TRUE(w.item("mnuautoGeneration")->Enabled());
    click("mnuautoGeneration");
    EXPECT_EQ(log, (std::vector<std::string>{"record", "rollback"}));
    log.clear();
    // The return type is spelled out because a body that only throws would be deduced as void.
    w.GenerateNetHook = []() -> bool { throw std::runtime_error("no room"); };
    ui_.clear();
    // The exception has to be caught inside the window: it must neither reach this test nor stop
    // the rollback.
    click("mnuautoGeneration");
    EXPECT_EQ(log, (std::vector<std::string>{"record", "rollback"}));
    EXPECT_FALSE(ui_.messages().empty());  // the error reported
    log.clear();
    w.GenerateNetHook = [] {
        setGridNet(4, 3, 1.0);
        return true;
    };
    click("mnuautoGeneration");
    EXPECT_EQ(log, (std::vector<std::string>{"record", "commit"}));
    EXPECT_TRUE(NetPresent);
    EXPECT_EQ(MouseState, 0);
    EXPECT_TRUE(w.item("mnuNodeMark")->Enabled());
}

TEST_F(NeteditorWindow, ZoomReplaysAndIsJournaledAsAViewAction) {
    setGridNet(4, 2, 1.0);
    auto& w = open(FENet);
    // Kept for comparison: zooming must replay this same recording and not make a new one.
    const auto picture = ViewMetafile;
    std::vector<std::vector<std::string>> recorded;
    w.RecordUndoHook = [&](const std::vector<std::string>& k) { recorded.push_back(k); return true; };
    GLOBAL::NetChanged = false;
    click("MnuZoomAus");  // enlarge: the window x 0.95
    // Shrinking the window to 0.95 enlarges the picture by 1 / 0.95, about 1.053, hence 105
    // percent.
    EXPECT_NEAR(ZoomPercent(), 105, 1);
    EXPECT_EQ(w.zoomBox()->currentText(), QString::number(ZoomPercent()));
    click("MnuZoomIn");   // reduce
    EXPECT_EQ(ViewMetafile, picture);
    ASSERT_EQ(recorded.size(), 2u);
    // each zoom journaled by its own action: 96 enlarge, 97 reduce, 99 whole page
    EXPECT_EQ(recorded[0], std::vector<std::string>{"96"});
    EXPECT_EQ(recorded[1], std::vector<std::string>{"97"});
    // Zooms are recorded under action numbers instead of file kinds and change no data, so closing
    // afterwards must not ask to save.
    EXPECT_FALSE(GLOBAL::NetChanged);
    click("mnuRedraw");
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[2], std::vector<std::string>{"99"});
    EXPECT_EQ(ZoomPercent(), 100);
    EXPECT_EQ(ViewMetafile, picture);
}

TEST_F(NeteditorWindow, MouseEventsReachTheHandlerInWorldCoordinates) {
    setGridNet(4, 2, 1.0);
    auto& w = open(EditBoundary);
    // Notes what the window forwards, for comparison with the world points clicked.
    struct Spy : NetEditorMouseHandler {
        std::vector<LongPoint> presses, moves;
        int doubles = 0;
        bool mousePress(NetEditorWindow&, LongPoint p, int) override { presses.push_back(p); return true; }
        bool mouseMove(NetEditorWindow&, LongPoint p) override { moves.push_back(p); return false; }
        bool mouseDoubleClick(NetEditorWindow&, LongPoint, int) override { ++doubles; return false; }
    };
    auto spy = std::make_unique<Spy>();
    // The window takes over the handler, so this plain pointer is valid only while the window
    // keeps it.
    Spy* s = spy.get();
    w.setMouseHandler(std::move(spy));
    QTest::mouseClick(w.view(), Qt::LeftButton, {}, pixel(2, 1));
    // Checked before the double click, which may deliver presses of its own.
    ASSERT_EQ(s->presses.size(), 1u);
    // The handler gets hundredths of a world unit: (2, 1) arrives as (200, 100). The margin of 3
    // covers the rounding to whole pixels.
    EXPECT_NEAR(s->presses[0].x, 200, 3);
    EXPECT_NEAR(s->presses[0].y, 100, 3);
    QTest::mouseMove(w.view(), pixel(3, 2));
    ASSERT_FALSE(s->moves.empty());
    // One move may arrive as several events, so only the last position is compared.
    EXPECT_NEAR(s->moves.back().x, 300, 3);
    EXPECT_NEAR(s->moves.back().y, 200, 3);
    QTest::mouseDClick(w.view(), Qt::LeftButton, {}, pixel(3, 2));
    EXPECT_EQ(s->doubles, 1);
}

TEST_F(NeteditorWindow, FactoryOpensKindsByNumberOrName) {
    setGridNet(1, 1, 1.0);
    // No parent is given, so the caller owns the widget and the unique_ptr deletes it.
    std::unique_ptr<QWidget> a(createNetEditor("SpringSupport", nullptr));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(static_cast<NetEditorWindow*>(a.get())->dataKind(), SpringSupport);
    a.reset();
    std::unique_ptr<QWidget> b(createNetEditor("11", nullptr));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(static_cast<NetEditorWindow*>(b.get())->dataKind(), EditWallSupports);
    b.reset();
    // Text that names no data kind must give a null pointer, not a window of some default kind.
    EXPECT_EQ(createNetEditor("Terminate", nullptr), nullptr);
    EXPECT_EQ(createNetEditor("../x", nullptr), nullptr);
}

}  // namespace

namespace {

// The window as its user sees it: with VORNA_SCREENSHOT_DIR set, the window
// with a net and supports is written there as PNG.
TEST_F(NeteditorWindow, LooksRightToLeftWithTheNetInView) {
    setGridNet(8, 5, 1.0);
    auto& s = GLOBAL::SupportData;
    s.NSupport = 3;
    // Three supports at nodes 1, 9 and 50 after the filler at index 0. Together they cover the
    // mixes of "0" and "F" in the two rotations and one value other than zero in SupportW.
    s.SupportNode = {0, 1, 9, 50};
    s.SupportW = {"", "0", "0", "0.5"};
    s.SupportThetaX = {"", "0", "F", "F"};
    s.SupportThetaY = {"", "F", "0", "F"};
    // The entry is checked, and node numbers are switched on, before opening, so that the first
    // drawing already includes them.
    GLOBAL::CheckedMenus.insert("mnuBoundaryCondition");
    PlotFlags.ShowNodeNumbers = true;
    auto& w = open(EditBoundary);
    w.resize(1200, 800);
    QApplication::processEvents();
    // The resize changed the view, so the picture is drawn anew for the new size.
    w.redrawWholeView();
    EXPECT_EQ(w.layoutDirection(), Qt::RightToLeft);
    // The first tool bar sits at the right edge in a right-to-left window.
    auto* file = w.bar(0)->hWnd();
    // Maps the bar's right edge into window coordinates: at a width of 1200 it has to lie beyond
    // 1080.
    EXPECT_GT(file->mapTo(&w, QPoint(file->width(), 0)).x(), w.width() * 9 / 10);
    // The View and Help menus have captions even before the main window lends its own.
    EXPECT_FALSE(w.item("MnuVeiw")->Caption().isEmpty());
    EXPECT_FALSE(w.item("mnuHelp")->Caption().isEmpty());
    // Without the variable no picture is written and the test consists of the checks above. With
    // it, the first file shows the whole window and the second only the drawing.
    if (const char* dir = std::getenv("VORNA_SCREENSHOT_DIR")) {
        w.grab().save(QString(dir) + "/net_editor_supports.png");
        w.viewImage().save(QString(dir) + "/net_editor_view.png");
    }
}

}  // namespace
