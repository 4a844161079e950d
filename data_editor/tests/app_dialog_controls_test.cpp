// Controls of the data editor's dialogs used as a user uses them, through the
// program's own start-up and menus: the method wizard keeps one size on every
// page and a double click toggles an option; a plane frame is saved with its
// members' flag; a double click on the fill-colour preview opens the colour
// dialog; a grid without beams says once that its beam file is missing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QStackedWidget>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/dialogs/frm_grid_input.h"
#include "common/drawing/setting_dialogs.h"
#include "data_dialogs/forms/cls_data_lib.h"
#include "data_editor/core/global_data.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/net_view/net_view.h"
#include "data_editor/shell/data_shell.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "data_editor/tests/support/unit_systems.h"
#include "files/codecs/method_files.h"
#include "platform/core/vb_number.h"
#include "program_common/units/bas_units.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_dialog_controls_test"); }

using User = vorna_test::ScriptedUser;

class DialogControls : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        startShown("app_dialog_controls", user_);
    }
    void TearDown() override {
        endShown(user_);
        unitSettings() = ClsKalder::DefaultUnits();
        numberFormats() = NumberFormats::defaults();
    }
    std::unique_ptr<User> user_;
};

// The wizard from the Data menu: the window, its pages and its buttons keep
// their size and place on every page, also after the subgrade method shows
// its three sources; a double click on an enabled option toggles it, on a
// dimmed one changes nothing; Save writes what was toggled.
TEST_F(DialogControls, MethodWizardKeepsItsSizeAndADoubleClickTogglesAnOption) {
    const fs::path header = copyExample("raft", "RAFT.PO1", "wizard_size");
    open(header);
    ASSERT_FALSE(G::Proda.empty());
    bool shown = false;
    user_->then("frmWizard", [&](QWidget* w) {
        auto* d = dynamic_cast<datalib::FrmWizard*>(w);
        ASSERT_NE(d, nullptr);
        shown = true;
        auto* next = d->findChild<QPushButton*>("cmdNext");
        auto* pages = d->findChild<QStackedWidget*>();
        const QSize size = d->size(), pagesSize = pages->size();
        const QPoint place = next->mapTo(d, QPoint(0, 0));
        auto same = [&](const char* where) {
            settle();
            EXPECT_EQ(d->size(), size) << where;
            EXPECT_EQ(pages->size(), pagesSize) << where;
            EXPECT_EQ(next->mapTo(d, QPoint(0, 0)), place) << where;
        };
        next->click();
        same("method page");
        d->findChild<QRadioButton*>("optMethod1")->click();
        d->findChild<QRadioButton*>("optSource0")->click();
        EXPECT_TRUE(d->findChild<QRadioButton*>("optSource2")->isVisible());
        same("three sources");
        d->findChild<QRadioButton*>("optMethod0")->click();
        same("method 4 again");
        next->click();
        same("symmetry page");
        next->click();
        same("option page");
        ASSERT_EQ(pages->currentIndex(), 3);
        auto* list = d->findChild<QListWidget*>("lstOptions");
        auto doubleClick = [&](int row) {
            QListWidgetItem* item = list->item(row);
            list->scrollToItem(item);
            const QRect r = list->visualItemRect(item);
            // on the text, away from the check box
            const QPoint at(r.left() + r.width() / 2, r.center().y());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            settle();
            return item->checkState();
        };
        const Qt::CheckState springs = list->item(1)->checkState();
        EXPECT_NE(doubleClick(1), springs) << "springs toggled";
        EXPECT_EQ(doubleClick(1), springs) << "springs toggled back";
        EXPECT_EQ(doubleClick(1), springs == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        ASSERT_FALSE(list->item(4)->flags() & Qt::ItemIsEnabled);  // the limit depth is off for method 4
        EXPECT_EQ(doubleClick(4), Qt::Unchecked) << "a dimmed option stays as it is";
        same("after the double clicks");
        d->findChild<QPushButton*>("cmdSave")->click();
    });
    const int16_t before = kalfiles::readMethodHeader(header.string()).flags[kalfiles::FlagSystemWithSprings];
    vorna_test::clickMenuItem(*window_, "mnuMethod");
    settle();
    EXPECT_TRUE(shown) << user_->all();
    EXPECT_TRUE(user_->script.empty()) << user_->all();
    const kalfiles::MethodHeaderData after = kalfiles::readMethodHeader(header.string());
    EXPECT_EQ(after.MethodNo, 4);
    EXPECT_EQ(after.flags[kalfiles::FlagSystemWithSprings], before == 1 ? 2 : 1);
    EXPECT_EQ(after.flags[kalfiles::FlagLimitDepth], 2);
    window_->CloseProject(false);
    settle();
}

// A plane frame saved by the wizard carries the beam flag 1 (its members),
// whatever the header read said; the other lines are kept.
TEST_F(DialogControls, PlaneFrameIsSavedWithItsMembersFlag) {
    const fs::path header = copyExample("plane_frame", "FRAME.PO1", "frame_flag");
    const kalfiles::MethodHeaderData read = kalfiles::readMethodHeader(header.string());
    ASSERT_EQ(read.MethodNo, 21);
    ASSERT_EQ(read.flags[kalfiles::FlagSlabWithGirders], 2) << "the example is read with the flag off";
    open(header);
    user_->then("frmWizard", [](QWidget* w) {
        auto* list = w->findChild<QListWidget*>("lstOptions");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->item(0)->checkState(), Qt::Checked) << "the members' item is shown checked";
        w->findChild<QPushButton*>("cmdSave")->click();
    });
    vorna_test::clickMenuItem(*window_, "mnuMethod");
    settle();
    EXPECT_TRUE(user_->script.empty()) << user_->all();
    kalfiles::MethodHeaderData expected = read;
    expected.flags[kalfiles::FlagSlabWithGirders] = 1;
    const kalfiles::MethodHeaderData saved = kalfiles::readMethodHeader(header.string());
    EXPECT_EQ(saved.MethodNo, 21);
    EXPECT_EQ(saved.ISymtery, read.ISymtery);
    EXPECT_EQ(saved.flags, expected.flags);
    // opened again, the frame's members are in reach
    window_->CloseProject(false);
    settle();
    open(header);
    EXPECT_TRUE(window_->item("mnuBeamElement")->isEnabled());
    window_->CloseProject(false);
    settle();
}

// The fill-colour dialog of the net editor: a double click on the preview
// opens the colour dialog on the preview's colour; the colour confirmed there
// is shown and, after OK, used and offered again.
TEST_F(DialogControls, DoubleClickOnTheColourPreviewOpensTheColourDialog) {
    open(copyExample("raft", "RAFT.PO1", "paint_preview"));
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    const QColor chosen(0x12, 0x34, 0x56);
    QColor offered, shown;
    bool colourDialog = false;
    user_->then("QColorDialog", [&](QWidget* w) {
        auto* c = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(c, nullptr);
        colourDialog = true;
        offered = c->currentColor();
        c->setCurrentColor(chosen);
        c->accept();
    });
    QColor before;
    auto paintDialog = [](QWidget* w) { return dynamic_cast<frmPaintColors*>(w) != nullptr; };
    user_->script.push_back({paintDialog, [&](QWidget* w) {
        auto* d = dynamic_cast<frmPaintColors*>(w);
        ASSERT_NE(d, nullptr);
        before = d->PicPaintColor->palette().color(QPalette::Window);
        QTest::mouseDClick(d->PicPaintColor, Qt::LeftButton, {}, d->PicPaintColor->rect().center());
        settle();
        shown = d->PicPaintColor->palette().color(QPalette::Window);
        d->CmdOK->click();
    }});
    const int item = 1;
    click(*e, "MnuPainFormat");
    EXPECT_TRUE(user_->script.empty()) << user_->all();
    EXPECT_TRUE(colourDialog) << user_->all();
    EXPECT_EQ(offered, before) << "the colour dialog starts from the preview's colour";
    EXPECT_EQ(shown, chosen);
    ASSERT_GT(Graphik::Settings().PaintColors.size(), size_t(item));
    EXPECT_EQ(Graphik::Settings().PaintColors[item], 0x563412) << "0x00BBGGRR of the chosen colour";

    // offered again when the dialog opens anew
    QColor again;
    user_->script.push_back({paintDialog, [&](QWidget* w) {
        auto* d = dynamic_cast<frmPaintColors*>(w);
        ASSERT_NE(d, nullptr);
        again = d->PicPaintColor->palette().color(QPalette::Window);
        d->CmdCancel->click();
    }});
    click(*e, "MnuPainFormat");
    EXPECT_TRUE(user_->script.empty()) << user_->all();
    EXPECT_EQ(again, chosen);
    closeEditors();
    window_->CloseProject(false);
    settle();
}

// A grid (method 16) whose beams were never entered: the loads editor says
// once that "….GL1" is missing, not again at each drawing.
TEST_F(DialogControls, GridWithoutBeamsSaysOnceThatItsBeamFileIsMissing) {
    const fs::path header = copyExample("raft", "RAFT.PO1", "grid_no_beams");
    kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(header.string());
    h.MethodNo = 16;
    h.flags.fill(2);
    h.flags[kalfiles::FlagSlabWithGirders] = 1;
    kalfiles::writeMethodHeader(header.string(), h);
    for (const char* ext : {".GL1", ".GL2"}) fs::remove(header.parent_path() / (std::string("RAFT") + ext));
    open(header);
    ASSERT_FALSE(G::Proda.empty()) << user_->all();
    auto missingSaid = [&] {
        int n = 0;
        for (const std::string& t : user_->texts)
            if (t.find("RAFT.GL1") != std::string::npos) ++n;
        return n;
    };
    user_->texts.clear();
    NetEditorWindow* e = openEditor("mnuLoads");
    ASSERT_NE(e, nullptr) << user_->all();
    EXPECT_EQ(missingSaid(), 1) << user_->all();
    click(*e, "mnuRedraw");
    e->resize(e->width() - 40, e->height() - 30);
    settle();
    click(*e, "mnuRedraw");
    EXPECT_EQ(missingSaid(), 1) << user_->all();
    closeEditors();
    window_->CloseProject(false);
    settle();
}

// The load tables of the loads editor: a table window made larger gives its
// table the room (more rows and columns in view, the buttons beside it); the
// columns scrolled into view stay there when a row is copied, inserted or
// deleted.
TEST_F(DialogControls, LoadTablesGrowWithTheirWindowAndKeepTheColumnsInView) {
    open(copyExample("raft", "RAFT.PO1", "load_tables"));
    NetEditorWindow* e = openEditor("mnuLoads");
    ASSERT_NE(e, nullptr) << user_->all();
    int scrolled = 0;
    std::vector<std::string> titles;
    for (const char* entry : {"Mnutable(1)", "Mnutable(4)", "Mnutable(5)"}) {
        SCOPED_TRACE(entry);
        bool shown = false;
        user_->then("FrmGridInput", [&](QWidget* w) {
            auto* d = qobject_cast<FrmGridInput*>(w);
            ASSERT_NE(d, nullptr);
            shown = true;
            titles.push_back(vorna_test::plain(d->windowTitle()));
            QTableWidget* t = d->GrdInput;
            // rows enough to scroll
            while (t->rowCount() < 30) {
                t->setCurrentCell(0, 0);
                d->cmdCopy->click();
            }
            settle();
            const QSize table = t->size(), window = d->size();
            const int rowsInView = t->rowAt(t->viewport()->height() - 1);
            const QPoint ok = d->cmdOK->pos();
            d->resize(window.width() + 400, window.height() + 300);
            settle();
            // (twips of the layout round to a pixel)
            EXPECT_NEAR(t->width(), table.width() + 400, 1);
            EXPECT_NEAR(t->height(), table.height() + 300, 1);
            EXPECT_GT(t->rowAt(t->viewport()->height() - 1), rowsInView + 5) << "more rows in view";
            EXPECT_EQ(d->cmdOK->pos(), ok) << "the buttons keep their place";
            EXPECT_FALSE(d->cmdOK->geometry().intersects(t->geometry()));
            // a value being typed when the window is made smaller goes into its cell
            // (the first key opens the cell's edit box)
            t->setCurrentCell(0, 0);
            QTest::keyClick(t, '7');
            settle();
            ASSERT_TRUE(d->txtInput->isVisible());
            d->resize(window);
            settle();
            EXPECT_FALSE(d->txtInput->isVisible());
            EXPECT_EQ(vorna_test::plain(t->item(0, 0)->text()), "7");
            // back at its first size: the columns beyond the window need the bar
            EXPECT_NEAR(t->width(), table.width(), 1);
            EXPECT_NEAR(t->height(), table.height(), 1);
            QScrollBar* bar = t->horizontalScrollBar();
            if (bar->maximum() > 0) {
                ++scrolled;
                bar->setValue(bar->maximum());
                const int value = bar->value();
                t->setCurrentCell(3, t->columnCount() - 1);
                d->cmdCopy->click();
                settle();
                EXPECT_EQ(bar->value(), value) << "after a copy";
                d->cmdInsert->click();
                settle();
                EXPECT_EQ(bar->value(), value) << "after an insert";
            }
            d->CmdCancel->click();
        });
        click(*e, entry);
        EXPECT_TRUE(shown) << user_->all();
        EXPECT_TRUE(user_->script.empty()) << user_->all();
        user_->script.clear();
    }
    EXPECT_GE(scrolled, 1) << "a table wider than its window";
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_EQ(titles[0], "أحمال مركزة");
    EXPECT_NE(titles[1].find("خطية"), std::string::npos) << titles[1];
    closeEditors();
    window_->CloseProject(false);
    settle();
}

// Every number format reaches the boxes of the beam groups and spring tables:
// with every format "0" the frame's modulus E and the slab springs' kz show
// whole numbers of the shown unit (the stored value to half a unit); with the
// stress and stiffness formats "0.000" three decimals; in every unit system.
TEST_F(DialogControls, BeamGroupAndSpringTablesTakeTheirNumberFormats) {
    auto firstRow = [&](NetEditorWindow& e, const char* entry, int column) {
        std::string text;
        // the section kind as stored
        if (std::string(entry) == "Mnutable(0)")
            user_->then("frmMnuView", [](QWidget* w) { w->findChild<QPushButton*>("CmdOK")->click(); });
        user_->then("FrmGridInput", [&](QWidget* w) {
            auto* d = qobject_cast<FrmGridInput*>(w);
            ASSERT_NE(d, nullptr);
            FlexGrid g(d->GrdInput);
            if (g.rows() > 1 && column < g.cols()) text = vorna_test::plain(g.text(1, column));
            d->CmdCancel->click();
        });
        click(e, entry);
        EXPECT_TRUE(user_->script.empty()) << entry << "\n" << user_->all();
        user_->script.clear();
        return text;
    };
    auto decimals = [](const std::string& t) {
        const size_t dot = t.find('.');
        return dot == std::string::npos ? 0 : int(t.size() - dot - 1);
    };
    for (const vorna_test::UnitSystem& u : vorna_test::unitSystems()) {
        SCOPED_TRACE(u.name);
        vorna_test::chooseUnits(*window_, u);
        const double stress = u.force1PerKilonewton / (u.length1PerMetre * u.length1PerMetre);
        const double perLength = u.force1PerKilonewton / u.length1PerMetre;
        for (const char* fmt : {"0", "0.000"}) {
            SCOPED_TRACE(fmt);
            std::vector<std::pair<int, std::string>> formats;
            for (int entry = 0; entry < 16; ++entry) formats.emplace_back(entry, "0");
            formats[2].second = fmt;  // stresses
            formats[6].second = fmt;  // stiffnesses
            vorna_test::chooseNumberFormats(*window_, formats);
            const int want = std::string(fmt) == "0" ? 0 : 3;

            open(copyExample("plane_frame", "FRAME.PO1", std::string("formats_frame_") + u.name + fmt));
            NetEditorWindow* e = openEditor("mnuBeamElement");
            ASSERT_NE(e, nullptr) << user_->all();
            ASSERT_GE(G::NGridGruppe, 1);
            const std::string shownE = firstRow(*e, "Mnutable(0)", 1);
            ASSERT_GE(G::EmGirder.size(), 2u);
            const auto readE = plat::vbParseNumber(shownE);
            ASSERT_TRUE(readE) << shownE;
            const double E = G::EmGirder[1] * stress;
            EXPECT_NEAR(*readE, E, want == 0 ? 0.5 : 0.0005 + E * 1e-6) << shownE;
            if (std::fabs(E) >= 1) {
                EXPECT_EQ(decimals(shownE), want) << shownE;
            }
            closeEditors();
            window_->CloseProject(false);
            settle();

            open(copyExample("sprung_raft", "SPRUNG.PO1", std::string("formats_springs_") + u.name + fmt));
            e = openEditor("MnuSpringSupport");
            ASSERT_NE(e, nullptr) << user_->all();
            const std::string shownKz = firstRow(*e, "Mnutable(1)", 3);
            const auto kz = plat::vbParseNumber(shownKz);
            ASSERT_TRUE(kz) << shownKz;
            EXPECT_NEAR(*kz, 50000 * perLength, want == 0 ? 0.5 : 0.0005 + 50000 * perLength * 1e-6) << shownKz;
            EXPECT_EQ(decimals(shownKz), want) << shownKz;
            closeEditors();
            window_->CloseProject(false);
            settle();
        }
    }
}

// Shows of the wait windows and the titles they are given.
class WaitWatch : public QObject {
public:
    WaitWatch() { qApp->installEventFilter(this); }
    ~WaitWatch() override { qApp->removeEventFilter(this); }
    int waitMessages = 0, progressDialogs = 0;
    std::vector<std::string> titles;
    std::string pleaseWait;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (e->type() == QEvent::Show && qobject_cast<QProgressDialog*>(w)) ++progressDialogs;
        if (!w->inherits("FrmWaitMessage")) return false;
        if (e->type() == QEvent::Show) {
            ++waitMessages;
            if (auto* l = w->findChild<QLabel*>("lblPlaeseWaite")) pleaseWait = vorna_test::plain(l->text());
        }
        if (e->type() == QEvent::WindowTitleChange && !w->windowTitle().isEmpty())
            titles.push_back(vorna_test::plain(w->windowTitle()));
        return false;
    }
};

// The net check when a changed net is left runs under the program's wait
// window: titled by the job, "من فضلك انتظر!", and no other progress window.
TEST_F(DialogControls, NetCheckRunsUnderTheWaitWindow) {
    open(copyExample("piled_raft", "PILED.PO1", "net_check_wait"));
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    const int32_t nodes = G::Nk;
    click(*e, "mnuEditNode(1)");
    mouse(*e, 11.7, 7.7);
    ASSERT_EQ(G::Nk, nodes + 1) << user_->all();
    ASSERT_TRUE(G::NetChanged);
    WaitWatch watch;
    user_->order = {QMessageBox::No, QMessageBox::Ok};  // the change is not saved
    closeEditors();
    EXPECT_EQ(watch.waitMessages, 1) << user_->all();
    EXPECT_EQ(watch.progressDialogs, 0);
    EXPECT_EQ(watch.pleaseWait, "من فضلك انتظر!");
    ASSERT_FALSE(watch.titles.empty());
    EXPECT_EQ(watch.titles.front(), "التأكد من معطيات الشبكة");
    EXPECT_EQ(editor(), nullptr) << "the editor left after the check\n" << user_->all();
    window_->CloseProject(false);
    settle();
}

// While the boring program edits the soil of a layered project, the data
// editor waits under the same window: titled "خواص التربة", with its
// please-wait line, and no other progress window.
TEST_F(DialogControls, BoringProgramRunsUnderTheWaitWindow) {
    const fs::path header = copyExample("layered_raft", "LAYERED.PO1", "boring_wait");
    open(header);
    ASSERT_EQ(G::Proda, "LAYERED") << user_->all();
    const fs::path script = header.parent_path() / "boring.sh";
    std::ofstream(script) << "#!/bin/sh\nsleep 1\n";
    fs::permissions(script, fs::perms::owner_all);
    DataShell::BoringProgramOverride = script.string();
    WaitWatch watch;
    vorna_test::clickMenuItem(*window_, "mnuSoil");
    settle();
    DataShell::BoringProgramOverride.clear();
    EXPECT_EQ(watch.waitMessages, 1) << user_->all();
    EXPECT_EQ(watch.progressDialogs, 0);
    EXPECT_EQ(watch.pleaseWait, "من فضلك انتظر!");
    ASSERT_FALSE(watch.titles.empty());
    EXPECT_EQ(watch.titles.front(), "خواص التربة");
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->inherits("FrmWaitMessage") && w->isVisible());
    window_->CloseProject(false);
    settle();
}

}  // namespace
