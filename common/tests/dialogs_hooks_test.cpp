// The services objects reach this library's dialogs once its hooks are
// installed, and report "cancelled" without them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include <filesystem>
#include <functional>

#include "common/core/cls_kalder.h"
#include "testing/modal_dialog.h"
#include "common/dialogs/cls_show_dialog.h"
#include "common/dialogs/dialog_hooks.h"
#include "common/dialogs/frm_grid_input.h"
#include "common/dialogs/graphic_dialogs.h"
#include "common/drawing/cls_kal_graphic.h"
#include "common/drawing/instan_graphic.h"
#include "platform/core/interaction.h"

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Checks that calls on the services classes end in real dialogs once the hooks are installed, and
// change nothing but the accept flag without them. The hooks are static members shared by the
// whole process, so the fixture clears them before and after a test, and a test installs the set
// it needs. An action is queued with whenShown, then the blocking call is made; the action finds
// the active dialog, operates it and closes it. Returned values follow one convention: true means
// cancelled, false means accepted.
QApplication& app() {
    static int argc = 1;
    static char name[] = "dialogs_hooks_test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Acts on the modal dialog of type D once it is shown; counts the dialogs seen.
template <typename D>
void whenShown(int& seen, std::function<void(D*)> act) {
    // Captures the counter by reference, so it must outlive the dialog call, and copies the
    // action. Queued before the blocking call, it runs once that dialog processes events.
    QTimer::singleShot(0, [&seen, act] {
        if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) {
            ++seen;
            return act(d);
        }
        ADD_FAILURE() << "dialog not shown";
        // Some other modal dialog may be open instead. It is rejected so that the blocked call
        // returns and the test fails rather than hangs.
        if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) w->reject();
    });
}

// Has to name the hooks that the install functions set: one left in place would carry over into
// the next test and spoil the case that runs without any.
void removeHooks() {
    ClsKalder::ShowGridInputHook = nullptr;
    ClsKalder::ReadGridValuesHook = nullptr;
    ClsKalder::ShowTxtInputBoxHook = nullptr;
    ClsKalder::InputGridCopyHook = nullptr;
    ClsKalder::InputGridDeleteHook = nullptr;
    ClsKalder::InputGridInsertHook = nullptr;
    ClsKalder::InputGridNewHook = nullptr;
    ClsKalGraphic::ShowPageNoHook = nullptr;
    ClsKalGraphic::ShowZoomHook = nullptr;
    ClsKalGraphic::ShowTitelHook = nullptr;
    ClsShowDialog::GetFontStateHook = nullptr;
    ClsShowDialog::SetFontStateHook = nullptr;
    InstanGraphic::SaveFileHook = nullptr;
}

// A table of three rows with one value column.
void fillTable(QTableWidget& t) {
    t.setRowCount(3);
    t.setColumnCount(1);
    // The table takes ownership of the items. Rows count from 0 here, with no heading row among
    // them.
    for (int r = 0; r < 3; ++r) t.setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
}

class DialogHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        removeHooks();
        // Process id and test name make the directory unique, so tests running side by side do not
        // remove each other's files.
        dir_ = fs::temp_directory_path() / ("dialogs_hooks_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ClsKalder::HeadGrid = "جدول";
        ClsKalder::NoColGrid = 1;
        ClsKalder::NoRowGrid = 2;
        kalder_.FixedColWidthGrid = 600;
        kalder_.FixedRowHeightGrid = 500;
        kalder_.ColWidthGrid = 1500;
        title_ = {"No", "L"};
        types_ = {0, static_cast<int>(InputTypeMode::InputSingle)};
        max_ = {0, 100};
        min_ = {0, 0};
        info_ = {"", "Length"};
        // Row 0 and entry 0 of a row are placeholders; the two values stand at [1][1] and [2][1].
        grid_ = {{}, {{}, 1.5}, {{}, 2.5}};
    }
    void TearDown() override {
        removeHooks();
        fs::remove_all(dir_);
    }
    // Goes through the object's own method, and so through the hook, instead of calling the dialog
    // code directly.
    bool showGrid() { return kalder_.ShowGridInput(title_, grid_, types_, max_, min_, info_); }

    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
    fs::path dir_;
    ClsKalder kalder_;
    std::vector<std::string> title_, info_;
    std::vector<std::vector<KalderVariant>> grid_;
    std::vector<int> types_;
    std::vector<double> max_, min_;
};

TEST_F(DialogHooksTest, WithoutTheHooksEveryDialogReportsCancelled) {
    // Set to true first, so that finding it false afterwards proves the call reset it.
    ClsKalder::chooseControl = true;
    EXPECT_TRUE(showGrid());
    EXPECT_FALSE(ClsKalder::chooseControl);
    ASSERT_EQ(grid_.size(), 3u);
    EXPECT_EQ(BasGlobal::VariantText(grid_[2][1]), "2.5");
    EXPECT_EQ(ClsKalder::NoRowGrid, 2);
    EXPECT_EQ(title_.size(), 2u) << "nothing is erased when no dialog ran";

    QTableWidget table;
    fillTable(table);
    QPushButton del;
    QLineEdit box;
    ClsKalder k;
    k.InputGridCopy(&table, &del);
    k.InputGridInsert(&table, &del);
    k.InputGridDelete(&table, &del);
    k.InputGridNew(&table, &del);
    k.ShowTxtInputBox(&box, &table, 13);
    k.ReadGridValues();
    EXPECT_EQ(table.rowCount(), 3);
    EXPECT_TRUE(box.text().isEmpty());

    // Passed by reference, so a call without a dialog must leave them alone. Joined as "4abcd",
    // the five texts are checked at once.
    std::string page = "4", a = "a", b = "b", c = "c", d = "d";
    float zoom = 1.25f;
    EXPECT_TRUE(ClsKalGraphic::ShowPageNo(page));
    EXPECT_TRUE(ClsKalGraphic::ShowZoom(zoom));
    EXPECT_TRUE(ClsKalGraphic::ShowTitel(a, b, c, d, int32_t(1)));
    EXPECT_EQ(page + a + b + c + d, "4abcd");
    EXPECT_FLOAT_EQ(zoom, 1.25f);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DialogHooksTest, TableInputReachesTheDialogWithTheObjectsWidths) {
    installCommonDialogHooks();
    int seen = 0, widthTw = 0;
    QString first;
    whenShown<FrmGridInput>(seen, [&](FrmGridInput* d) {
        // Adds up to 2430 from the 600 and 1500 set on kalder_. Any other object would bring its
        // own widths, so the sum shows that the hook hands over the caller's object.
        widthTw = d->gridWidthTwips();
        first = FlexGrid(d->GrdInput).text(1, 1);
        FlexGrid(d->GrdInput).setText(2, 1, "42");
        d->cmdOK->click();
    });
    EXPECT_FALSE(showGrid());
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(first, "1.5");
    EXPECT_EQ(widthTw, 600 + 15 + 1500 + 15 + 300) << "the widths set on the caller's object";
    ASSERT_EQ(grid_.size(), 3u);
    EXPECT_EQ(BasGlobal::VariantText(grid_[2][1]), "42");
    EXPECT_TRUE(ClsKalder::chooseControl);

    // Cancel leaves the table as it was.
    title_ = {"No", "L"};
    // The accepted run emptied the column arrays, so they are filled again before the second call.
    types_ = {0, static_cast<int>(InputTypeMode::InputSingle)};
    max_ = {0, 100};
    min_ = {0, 0};
    info_ = {"", "Length"};
    whenShown<FrmGridInput>(seen, [](FrmGridInput* d) { d->CmdCancel->click(); });
    EXPECT_TRUE(showGrid());
    EXPECT_EQ(seen, 2);
}

TEST_F(DialogHooksTest, ReadingTheOpenTableThroughTheServicesObject) {
    installGridInputHooks();
    int seen = 0;
    bool accepted = false;
    whenShown<FrmGridInput>(seen, [&](FrmGridInput* d) {
        FlexGrid(d->GrdInput).setText(1, 1, "7");
        ClsKalder other;  // any object: the open dialog is process-wide
        other.ReadGridValues();
        // Read before Cancel is clicked, since cancelling sets the flag back to false.
        accepted = ClsKalder::chooseControl;
        d->CmdCancel->click();
    });
    showGrid();
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(accepted);
}

TEST_F(DialogHooksTest, RowOperationsAndTheEditBoxOfOtherTables) {
    installGridInputHooks();
    QTableWidget table;
    fillTable(table);
    QPushButton del;
    ClsKalder k;
    // The operations act on the current cell, so one is chosen first. The rows then go from 3 to 4
    // by the copy, to 5 by the insert and to 1 by the new table.
    table.setCurrentCell(1, 0);
    k.InputGridCopy(&table, &del);
    EXPECT_EQ(table.rowCount(), 4);
    k.InputGridInsert(&table, &del);
    EXPECT_EQ(table.rowCount(), 5);
    k.InputGridNew(&table, &del);
    EXPECT_EQ(table.rowCount(), 1) << "one empty row";

    QTableWidget grid(3, 2);
    grid.setItem(1, 1, new QTableWidgetItem("9.5"));
    grid.setCurrentCell(1, 1);
    // A child of the table but declared after it, so it is destroyed first and the table does not
    // delete it a second time.
    QLineEdit box(&grid);
    box.hide();
    k.ShowTxtInputBox(&box, &grid, 13);
    // The table itself is not shown, so isVisible() would be false in any case; isHidden() tells
    // whether the box was shown explicitly.
    EXPECT_FALSE(box.isHidden());
    EXPECT_EQ(box.text(), "9.5");
}

TEST_F(DialogHooksTest, PageDialogsOfTheDrawingState) {
    installCommonDialogHooks();
    int seen = 0;
    std::string page = "3";
    whenShown<FrmPageNo>(seen, [](FrmPageNo* d) {
        // Page numbers are text, so a suffix such as the "a" must come back unchanged.
        d->txtPageNo->setText("12a");
        d->CmdOK->click();
    });
    EXPECT_FALSE(ClsKalGraphic::ShowPageNo(page));
    EXPECT_EQ(page, "12a");

    float zoom = 1.0f;
    whenShown<FrmZoom>(seen, [](FrmZoom* d) {
        d->OptZ[2]->click();  // 125 %
        d->cmdOk->click();
    });
    EXPECT_FALSE(ClsKalGraphic::ShowZoom(zoom));
    EXPECT_FLOAT_EQ(zoom, 1.25f);

    std::string ue1 = "u1", ue2 = "u2", u1 = "b1", u2 = "b2";
    whenShown<FrmTitel>(seen, [](FrmTitel* d) {
        d->txtTitelUe1->setText("top");
        d->CmdOK->click();
    });
    // With 0 as the last argument the two lower lines come back empty although "b1" and "b2" went
    // in.
    EXPECT_FALSE(ClsKalGraphic::ShowTitel(ue1, ue2, u1, u2, int32_t(0)));
    EXPECT_EQ(ue1, "top");
    EXPECT_EQ(u1 + u2, "") << "without the draw state the lines below come back empty";
    whenShown<FrmTitel>(seen, [](FrmTitel* d) { d->CmdCancel->click(); });
    EXPECT_TRUE(ClsKalGraphic::ShowTitel(ue1, ue2, u1, u2, int32_t(1)));
    // The page and zoom dialogs once each and the title dialog twice.
    EXPECT_EQ(seen, 4);
}

TEST_F(DialogHooksTest, FontDataGoesToTheDrawingFontState) {
    installDrawingDialogHooks();
    ClsKalGraphic::FontHeight = 12;
    ClsKalGraphic::FontFaceName = "Arial";
    ClsKalGraphic::FontEscapement = 0;
    // Underline is false between two true values, so swapping it with italic or strike-out would
    // show up below.
    ClsShowDialog().SetFontData("Courier New", 900, 700, true, false, true, 0x0000FF);
    EXPECT_EQ(ClsKalGraphic::FontFaceName, "Courier New");
    EXPECT_EQ(ClsKalGraphic::FontEscapement, 900);
    EXPECT_EQ(ClsKalGraphic::FontWeight, 700);
    EXPECT_TRUE(ClsKalGraphic::FontItalicOut);
    EXPECT_FALSE(ClsKalGraphic::FontUnderlineOut);
    EXPECT_TRUE(ClsKalGraphic::FontStrikeOut);
    EXPECT_EQ(ClsKalGraphic::Font_Color, 0x0000FF);
    EXPECT_EQ(ClsKalGraphic::FontHeight, 12) << "the size is not font data";
    ASSERT_TRUE(ClsShowDialog::GetFontStateHook);
    // Changed after the hook was installed: it has to return the state at the time of the call,
    // not a copy taken earlier.
    ClsKalGraphic::FontHeight = 16;
    EXPECT_EQ(ClsShowDialog::GetFontStateHook().FontHeight, 16);
}

TEST_F(DialogHooksTest, ExportAsksForItsFileInTheSaveDialog) {
    installCommonDialogHooks();
    ASSERT_TRUE(InstanGraphic::SaveFileHook);
    int seen = 0;
    QStringList filters;
    // Differs from the proposed name "PLATE", so the returned path can come only from the dialog.
    const std::string chosen = (dir_ / "plan.WMF").string();
    whenShown<QFileDialog>(seen, [&](QFileDialog* d) {
        filters = d->nameFilters();
        vorna_test::typeFileName(*d, QString::fromStdString(chosen));
        // accept() is protected in QFileDialog but public in QDialog. The cast makes the call
        // possible, and being virtual it still runs the file dialog's version.
        static_cast<QDialog*>(d)->accept();
    });
    std::string path = (dir_ / "PLATE.WMF").string();
    EXPECT_FALSE(InstanGraphic::SaveFileHook(nullptr, path, dir_.string() + "/", "PLATE"));
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(path, chosen);
    // Stops the test here if the list is empty, as front() below needs an entry.
    ASSERT_FALSE(filters.isEmpty());
    EXPECT_TRUE(filters.front().contains("*.WMF")) << filters.front().toStdString();

    whenShown<QFileDialog>(seen, [](QFileDialog* d) { d->reject(); });
    std::string kept = "x.WMF";
    // After a rejected dialog the path passed in must stay as it was.
    EXPECT_TRUE(InstanGraphic::SaveFileHook(nullptr, kept, dir_.string() + "/", "x"));
    EXPECT_EQ(kept, "x.WMF");
}

}  // namespace
