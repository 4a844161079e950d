// Every setting of the boring program survives a restart as an ordinary user
// starts the installed program (a program folder that cannot be written):
// set it, end the program, start it again as main does, and find it shown
// and used.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "boring/gui/mdi_graphic.h"
#include "boring/gui/page_dialogs.h"
#include "boring_lib/core/pelora_class.h"
#include "boring_start.h"
#include "common/core/cls_kalder.h"
#include "common/drawing/setting_dialogs.h"
#include "common/ui/program_bars.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"
#include "testing/action_click.h"
#include "testing/installed_program.h"
#include "testing/setting_dialog_rows.h"
#include "testing/restart_table.h"
#include "testing/modal_dialog.h"

namespace fs = std::filesystem;
using vornaboring::MDIGraphic;

namespace {

// Built on the first call and kept until the process ends. QApplication holds on to argc and argv
// by reference, so both are static; locals would be gone while it still uses them.
QApplication& app() {
    static int argc = 1;
    static char name[] = "vornaboringqe9";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Handling one event can post another, so a single pass may leave work behind. The count is fixed
// so that this returns even if events keep coming.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The program as main starts it on the boring file of the layered raft (view
// mode), a new process for what it holds in memory.
std::unique_ptr<MDIGraphic> start(const fs::path& project, plat::ScriptedInteraction& ui) {
    // Both runs happen in one process. Without this reset the second run would still hold what the
    // first one set, and a check would pass although nothing had been read from disk.
    vornaboring::state() = vornaboring::BoringProgramState{};
    vornaboring::shell() = vornaboring::ShellState{};
    // A static member outside the two structs above, so it needs its own reset.
    PELORAClass::DataIsChanged = false;
    auto w = vornaboring::StartBoringProgram(app(), {project.string()});
    // Set after the start, so that this is the handler in force for the steps that follow,
    // whatever the start itself put in place.
    plat::setInteraction(&ui);
    settle();
    return w;
}

// The user's exit: File > Exit, answered OK.
void endProgram(std::unique_ptr<MDIGraphic>& w, plat::ScriptedInteraction& ui) {
    // Just one answer is queued below, for the exit question. The flag is cleared first so that
    // changed data does not raise a question of its own, which would find no answer.
    PELORAClass::DataIsChanged = false;
    ui.expect(plat::vbOK);
    vorna_test::clickAction(*w, "mnuFileExit");
    EXPECT_TRUE(w->exited());
    w.reset();
    settle();
}

// Runs act on the page set-up dialog once it is shown, then presses OK.
void onPageSetup(std::function<void(QPageSetupDialog&)> act) {
    // This only arms the handler and returns; the dialog opens later, when the caller clicks the
    // menu entry. So act is captured by value, while the locals that callers capture by reference
    // stay alive because clickAction runs the dialog within their scope.
    vorna_test::whenShown<QPageSetupDialog>([act](QPageSetupDialog& d) {
        // The unit comes first, since the margin boxes are read and set in it and its default can
        // depend on the locale. The child names are those Qt gives the widgets inside its own
        // dialog.
        if (auto* units = d.findChild<QComboBox*>("unitCombo")) units->setCurrentIndex(0);  // millimetres
        act(d);
        d.accept();
    });
}
double marginBox(QPageSetupDialog& d, const char* name) {
    // A missing box is reported without ending the test, and -1, which is no margin, makes the
    // caller's comparison fail as well.
    auto* box = d.findChild<QDoubleSpinBox*>(name);
    EXPECT_NE(box, nullptr) << name;
    return box ? box->value() : -1;
}

using vorna_test::chooseItem;

// Gathers the distinct values of one parameter over the records of the named function. The
// parameter index at is where that record keeps its colour: callers pass 2 for CreatePen and 1 for
// CreateBrush. Records too short to have it are passed over.
std::set<uint32_t> colours(int32_t mf, const char* function, size_t at) {
    std::set<uint32_t> found;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf))
        if (gdi::MetaFunctionName(c.function) == function && c.params.size() > at)
            found.insert(static_cast<uint32_t>(c.params[at]));
    return found;
}

// The slash is part of the match, so a key does not also fit a bar whose name merely ends in the
// same letters. Gives null if no bar fits; callers assert on that before using it.
QToolBar* barOf(MDIGraphic& w, const QString& key) {
    for (QToolBar* b : w.findChildren<QToolBar*>())
        if (b->objectName().endsWith("/" + key)) return b;
    return nullptr;
}

const uint32_t kMagenta = 0xFF00FF;  // palette colour 13
// Blue 0x12, green 0x34, red 0x56, which is QColor(0x56, 0x34, 0x12) in the fill-colour case; the
// two must change together. The three bytes differ, so red and blue swapped on the way to the file
// or the page would be noticed.
const uint32_t kOwnFill = 0x123456;  // 0x00BBGGRR

// One setting and its two halves: set acts on the window of the first run, check on that of the
// second. They share no variables, so a check can rely only on what the program itself kept.
struct Case {
    const char* setting;
    std::function<void(MDIGraphic&)> set;
    std::function<void(MDIGraphic&)> check;
};

}  // namespace

TEST(BoringSettingsRestart, EverySettingSurvivesARestartWithAProgramFolderThatCannotBeWritten) {
    app();
    // Start-up message boxes (before the scripted interaction takes over) never wait.
    QTimer answer;
    // A modal box runs its own event loop, in which this timer still fires, so the box is closed
    // from inside. Other modal dialogs are left alone, as they belong to the cases.
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(QMessageBox::Ok);
    });
    answer.start(50);
    const std::vector<Case> cases = {
        {"legend sizes",
         [](MDIGraphic& w) {
             // Queued before the click because clickAction does not return while the modal dialog
             // is open. The zero timer fires in the dialog's own loop; queued after the click, it
             // would come too late.
             QTimer::singleShot(0, [] {
                 for (QWidget* top : QApplication::topLevelWidgets())
                     if (auto* d = qobject_cast<vornaboring::FrmLegend*>(top)) {
                         d->CboLegend->setCurrentIndex(0);
                         d->txtHeight->setText("4.5");
                         d->ChkLegend->setChecked(false);
                         d->CmdSave->click();
                         d->CmdOK->click();
                     }
             });
             vorna_test::clickAction(w, "mnuLegendeFormat");
             // Confirms that the value was taken in this run, so a later failure in check points
             // to saving or reading and not to the dialog.
             EXPECT_FLOAT_EQ(vornaboring::shell().Legend[0].KeyHeight, 4.5f);
         },
         [](MDIGraphic& w) {
             // Looked at before the dialog is opened, so the value must come from the start and
             // not from the dialog loading it.
             EXPECT_FLOAT_EQ(vornaboring::shell().Legend[0].KeyHeight, 4.5f) << "read at start";
             EXPECT_FALSE(vornaboring::shell().Legend[0].ShowKey);
             std::string shown;
             QTimer::singleShot(0, [&shown] {
                 for (QWidget* top : QApplication::topLevelWidgets())
                     if (auto* d = qobject_cast<vornaboring::FrmLegend*>(top)) {
                         d->CboLegend->setCurrentIndex(0);
                         shown = d->txtHeight->text().toStdString();
                         d->CmdCancel->click();
                     }
             });
             vorna_test::clickAction(w, "mnuLegendeFormat");
             // A search and not a comparison, so a number format that shows 4.50 passes too. If
             // the dialog never appeared, the text is still empty and this fails.
             EXPECT_NE(shown.find("4.5"), std::string::npos) << "shown in the legend dialog: " << shown;
         }},
        {"plot parameters",
         [](MDIGraphic& w) {
             QTimer::singleShot(0, [] {
                 for (QWidget* top : QApplication::topLevelWidgets())
                     if (auto* d = qobject_cast<vornaboring::FrmPlotPar*>(top)) {
                         d->chkRand->setChecked(true);
                         d->cmdSave->click();
                         d->CmdOK->click();
                     }
             });
             vorna_test::clickAction(w, "mnuPlotParameter");
             EXPECT_TRUE(vornaboring::shell().Plot.SheetWithMargins);
         },
         [](MDIGraphic& w) {
             EXPECT_TRUE(vornaboring::shell().Plot.SheetWithMargins) << "read at start";
             bool shown = false;
             QTimer::singleShot(0, [&shown] {
                 for (QWidget* top : QApplication::topLevelWidgets())
                     if (auto* d = qobject_cast<vornaboring::FrmPlotPar*>(top)) {
                         shown = d->chkRand->isChecked();
                         d->CmdOK->click();
                     }
             });
             vorna_test::clickAction(w, "mnuPlotParameter");
             EXPECT_TRUE(shown) << "shown in the plot-parameter dialog";
         }},
        {"page margins",
         [](MDIGraphic& w) {
             onPageSetup([](QPageSetupDialog& d) {
                 d.findChild<QDoubleSpinBox*>("leftMargin")->setValue(30);
                 d.findChild<QDoubleSpinBox*>("topMargin")->setValue(25);
             });
             vorna_test::clickAction(w, "mnuPrintInstall");
             // The dialog works in millimetres and the program in centimetres: 30 typed gives 3.0
             // here, and 25 gives the 2.5 that the check expects in Margin[3].
             EXPECT_FLOAT_EQ(vornaboring::shell().Margin[1], 3.0f);
         },
         [](MDIGraphic& w) {
             EXPECT_FLOAT_EQ(vornaboring::shell().Margin[1], 3.0f) << "left margin in cm, read at start";
             EXPECT_FLOAT_EQ(vornaboring::shell().Margin[3], 2.5f) << "top margin in cm";
             // Start values that no margin can have, so a dialog that never opens fails the
             // comparisons below.
             double left = -1, top = -1;
             onPageSetup([&](QPageSetupDialog& d) {
                 left = marginBox(d, "leftMargin");
                 top = marginBox(d, "topMargin");
             });
             vorna_test::clickAction(w, "mnuPrintInstall");
             EXPECT_NEAR(left, 30, 1e-6) << "shown in the page set-up";
             EXPECT_NEAR(top, 25, 1e-6);
             EXPECT_FLOAT_EQ(vornaboring::shell().Margin[1], 3.0f) << "OK writes what it showed";
         }},
        {"value boxes by Enter",
         [](MDIGraphic& w) {
             vorna_test::expectValueBoxEnterMovesToOk<frmSetLine>(w, "MnuLineFormat", &frmSetLine::TxtLinewidth);
             vorna_test::expectValueBoxEnterMovesToOk<frmMaxOrdinate>(w, "mnuOrdinate", &frmMaxOrdinate::txtOrdinate);
             vorna_test::expectValueBoxEnterMovesToOk<frmFont>(w, "mnuFontFormat", &frmFont::txtFont);
         },
         [](MDIGraphic& w) {
             // Unlike the other cases, this one checks that something does not come back: 7.25
             // must be absent from all three boxes after the restart.
             vorna_test::whenShown<frmSetLine>([&](const frmSetLine& d) { EXPECT_NE(d.TxtLinewidth->text().toDouble(), 7.25) << "MnuLineFormat: OK alone is not kept"; });
             vorna_test::clickAction(w, "MnuLineFormat");
             vorna_test::whenShown<frmMaxOrdinate>([&](const frmMaxOrdinate& d) { EXPECT_NE(d.txtOrdinate->text().toDouble(), 7.25) << "mnuOrdinate: OK alone is not kept"; });
             vorna_test::clickAction(w, "mnuOrdinate");
             vorna_test::whenShown<frmFont>([&](const frmFont& d) { EXPECT_NE(d.txtFont->text().toDouble(), 7.25) << "mnuFontFormat: OK alone is not kept"; });
             vorna_test::clickAction(w, "mnuFontFormat");
         }},
        {"line format",
         [](MDIGraphic& w) {
             vorna_test::whenShown<frmSetLine>(vorna_test::setEveryLineMagentaAndSave);
             vorna_test::clickAction(w, "MnuLineFormat");
         },
         [](MDIGraphic& w) {
             bool magenta = false;
             QString width;
             vorna_test::whenShown<frmSetLine>([&](frmSetLine& d) {
                 magenta = d.ShpLine[13]->isChecked();
                 width = d.TxtLinewidth->text();
                 d.CmdCancel->click();
             });
             vorna_test::clickAction(w, "MnuLineFormat");
             EXPECT_TRUE(magenta) << "shown in the line dialog";
             EXPECT_EQ(width.toStdString(), "0.9");
             // An ASSERT inside a case leaves just this lambda. The loop below still ends the
             // program and goes on to the next setting.
             ASSERT_NE(vornaboring::shell().PageMetafile, 0) << "the boring page drawn";
             EXPECT_TRUE(colours(vornaboring::shell().PageMetafile, "CreatePen", 2).count(kMagenta)) << "the page's pens";
         }},
        {"fill colours",
         [](MDIGraphic& w) {
             vorna_test::whenShown<frmPaintColors>([](frmPaintColors& d) {
                 // Counts down so that item 0 is handled last. Each CmdSet click opens a new
                 // colour dialog, so its handler is armed again for every item, and the two modal
                 // loops are nested.
                 for (int i = d.CboItem->count() - 1; i >= 0; --i) {
                     chooseItem(d, i);
                     vorna_test::whenShown<QColorDialog>([](QColorDialog& c) {
                         c.setCurrentColor(QColor(0x56, 0x34, 0x12));
                         c.accept();
                     });
                     d.CmdSet->click();
                 }
                 d.CmdSave->click();
                 d.CmdOK->click();
             });
             vorna_test::clickAction(w, "MnuPainFormat");
         },
         [](MDIGraphic& w) {
             QColor shown;
             vorna_test::whenShown<frmPaintColors>([&](frmPaintColors& d) {
                 shown = d.PicPaintColor->palette().color(QPalette::Window);
                 d.CmdCancel->click();
             });
             vorna_test::clickAction(w, "MnuPainFormat");
             EXPECT_EQ(shown, QColor(0x56, 0x34, 0x12)) << "shown in the fill-colour dialog";
             // the foundation drawn in colour: it takes a fill colour
             QTimer::singleShot(0, [] {
                 for (QWidget* top : QApplication::topLevelWidgets())
                     if (auto* d = qobject_cast<vornaboring::FrmPlotPar*>(top)) {
                         d->ChkFoundDraw->setChecked(true);
                         d->ChkFoundColor->setChecked(true);
                         d->CmdOK->click();
                     }
             });
             vorna_test::clickAction(w, "mnuPlotParameter");
             // Without the foundation on the page, a missing brush would say nothing about whether
             // the fill colour was kept.
             ASSERT_TRUE(vornaboring::shell().Plot.DrawFoundation);
             ASSERT_NE(vornaboring::shell().PageMetafile, 0) << "the boring page drawn";
             EXPECT_TRUE(colours(vornaboring::shell().PageMetafile, "CreateBrush", 1).count(kOwnFill)) << "the page's fills";
         }},
        {"font",
         [](MDIGraphic& w) {
             vorna_test::whenShown<frmFont>([](frmFont& d) {
                 chooseItem(d, 0);
                 d.txtFont->setText("3.5");
                 d.CmdSave->click();
                 d.CmdOK->click();
             });
             vorna_test::clickAction(w, "mnuFontFormat");
         },
         [](MDIGraphic& w) {
             QString size;
             vorna_test::whenShown<frmFont>([&](frmFont& d) {
                 size = d.txtFont->text();
                 d.CmdCancel->click();
             });
             vorna_test::clickAction(w, "mnuFontFormat");
             EXPECT_EQ(size.toStdString(), "3.5") << "shown in the font dialog";
             // Item 0 of the dialog is entry 1 of FontSize, so the vector needs at least two
             // entries. It is an ASSERT because the next line would otherwise index past the end.
             ASSERT_GT(vornaboring::shell().FontSize.size(), 1u);
             EXPECT_FLOAT_EQ(vornaboring::shell().FontSize[1], 3.5f) << "the page's first font, read at start";
         }},
        {"tool bars",
         [](MDIGraphic& w) {
             // The menu entry toggles, so the bar has to be showing first; otherwise the click
             // would bring it up instead of hiding it.
             ASSERT_TRUE(w.bars()->barChecked(2));
             vorna_test::clickAction(w, "MnuVeiwToolBar(2)");  // the options bar hidden
             ASSERT_FALSE(w.bars()->barChecked(2));
             QToolBar* format = barOf(w, "mnuFormat");
             ASSERT_NE(format, nullptr);
             // For a bar the window already has, addToolBar moves it to the given area and does
             // not add a second one.
             w.addToolBar(Qt::LeftToolBarArea, format);  // the format bar dragged to the left edge
         },
         [](MDIGraphic& w) {
             EXPECT_FALSE(w.bars()->barChecked(2)) << "the hidden bar's entry stays unchecked";
             QToolBar* options = barOf(w, "Mnuoption");
             ASSERT_NE(options, nullptr);
             EXPECT_FALSE(options->isVisible()) << "and the bar hidden";
             QToolBar* format = barOf(w, "mnuFormat");
             ASSERT_NE(format, nullptr);
             EXPECT_EQ(w.toolBarArea(format), Qt::LeftToolBarArea) << "the moved bar where it was left";
             // A bar also counts as not visible while its window is hidden, so this line gives the
             // check on the options bar its meaning: the window is up, and that bar alone is
             // hidden.
             EXPECT_TRUE(format->isVisible());
         }},
        {"recent files",
         [](MDIGraphic& w) {
             // a second boring file opened after the one of the command line
             const fs::path layered = vornaboring::shell().DataDir + "LAYERED.BAU";
             // Joining the strings relies on DataDir ending in a separator. copy_file throws if
             // the target exists, which cannot happen here because each case has its own fresh
             // project folder.
             fs::copy_file(layered, layered.parent_path() / "OTHER.BAU");
             w.OpenProjectFromCommand((layered.parent_path() / "OTHER.BAU").string());
             ASSERT_NE(w.item("MnuRecentFile(1)"), nullptr);
             ASSERT_TRUE(w.item("MnuRecentFile(1)")->text().contains("OTHER")) << w.item("MnuRecentFile(1)")->text().toStdString();
         },
         [](MDIGraphic& w) {
             // this start's file first, the one of the last run next
             QAction* second = w.item("MnuRecentFile(2)");
             // The first run leaves OTHER, then LAYERED. The restart opens LAYERED again, which
             // moves to the front, so OTHER is now entry 2.
             ASSERT_NE(second, nullptr);
             EXPECT_TRUE(second->isVisible());
             EXPECT_TRUE(second->text().contains("OTHER")) << second->text().toStdString();
             vorna_test::clickAction(w, "MnuRecentFile(2)");
             EXPECT_EQ(vornaboring::shell().Proda, "OTHER") << "opened from the File menu";
         }},
        {"window position and size", [](MDIGraphic& w) { vorna_test::placeWindow(w); },
         [](MDIGraphic& w) { vorna_test::expectPlacedWindow(w); }},
    };
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // The same object serves all cases, so messages from the one before must not be counted
        // against this one.
        ui.clear();
        vorna_test::ReadOnlyProgramFolder folder("boring_restart");
        // If the folder cannot be made read-only, the test has nothing to show. The skip leaves
        // the whole test, not just this setting.
        if (!folder.locked()) GTEST_SKIP() << folder.why();
        const fs::path project = folder.root() / "project";
        // Without the recursive option this copies the files of the example folder but not its
        // subfolders.
        fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "layered_raft", project);
        // Listed before the first start, so that a file added by either run stands out in the
        // comparison at the end.
        const std::vector<std::string> shipped = folder.programFiles();
        std::unique_ptr<MDIGraphic> w = start(project / "LAYERED.BAU", ui);
        ASSERT_TRUE(w);
        c.set(*w);
        endProgram(w, ui);
        w = start(project / "LAYERED.BAU", ui);
        ASSERT_TRUE(w);
        c.check(*w);
        endProgram(w, ui);
        // A failed file access can surface as a message while the program carries on, so the
        // messages of both runs are searched for that error text.
        for (const plat::MessageRequest& m : ui.messages()) EXPECT_EQ(m.text.find("Path/File"), std::string::npos) << m.text;
        vorna_test::expectNothingWrittenToProgramFolder(folder, shipped, ui);
    }
    answer.stop();
    // The platform layer was given the address of ui, which is about to go out of scope.
    plat::setInteraction(nullptr);
}
