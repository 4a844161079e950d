// Every setting of the list program survives a restart as an ordinary user
// starts the installed program (a program folder that cannot be written):
// set it, end the program, start it again as main does, and find it shown
// and used; a project named on the command line is checked for its data files.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QFileDialog>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "analysis/splash/frm_project_check.h"
#include "common/core/cls_kalder.h"
#include "common/drawing/setting_dialogs.h"
#include "common/ui/program_bars.h"
#include "common/ui/kalder_ui.h"
#include "lists/core/page_model.h"
#include "lists/core/table_catalogue.h"
#include "lists/gui/frm_list_main.h"
#include "lists/gui/frm_plot_page.h"
#include "lists/gui/frm_vi_list.h"
#include "lists/listing/listing_page.h"
#include "lists/gui/list_start.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "program_common/shell/program_start.h"
#include "program_common/units/bas_units.h"
#include "testing/action_click.h"
#include "testing/installed_program.h"
#include "testing/restart_table.h"
#include "testing/setting_dialog_rows.h"
#include "testing/modal_dialog.h"
#include "testing/project_folders.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
using lists::FrmListMain;

namespace {

// One QApplication serves all tests here, because Qt allows a single instance per process. The
// tests call this first, since no widget can be built before it exists.
QApplication& app() { return vorna_test::testApplication("vornalistqe9"); }

// Runs the event loop by hand. Handling one event can post another, such as a layout request after
// a resize, so a single pass could leave work waiting; five passes is a fixed bound, not a wait
// for idle.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// What a new process starts with: nothing of the run before in memory.
void forgetProcessState() {
    // The restart happens inside one test process, so globals would otherwise keep the values of
    // the run before, and a check could pass without the setting having been read back from its
    // file.
    numberFormats() = NumberFormats::defaults();
    ClsKalder::AppHelpFile.clear();
    lists::listFont() = lists::ListFont{};
}

// Starts the program through the shared start-up and hands the window to the caller, who owns it.
// The result can be null, because a failed start is reported with EXPECT and does not end the
// test; callers that use the window directly assert it first.
std::unique_ptr<FrmListMain> start(plat::ScriptedInteraction& ui, const progshell::ProgramArguments& args = {}) {
    // Has to come before startProgram: clearing afterwards would wipe whatever the start-up had
    // just loaded.
    forgetProcessState();
    auto started = progshell::startProgram(app(), lists::listProgram(), args);
    EXPECT_FALSE(started.exitCode);
    if (started.window) started.window->endHook = [] {};
    // Installed after the start-up, so from here on the program's questions go to ui. The pointer
    // is kept beyond this function, so ui must outlive the window; the tests reset it to null at
    // their end.
    plat::setInteraction(&ui);
    settle();
    return std::move(started.window);
}

// The user's exit: File > Exit, answered OK.
void endProgram(std::unique_ptr<FrmListMain>& w, plat::ScriptedInteraction& ui) {
    // The answer is queued before the click, because the exit question is asked while the click is
    // still being handled.
    ui.expect(plat::vbOK);
    vorna_test::clickAction(*w, "mnuFileExit");
    // Takes the caller's pointer by reference and leaves it null, so the same variable can receive
    // the window of the next start.
    w.reset();
    settle();
}

// The calculated raft on layered soil, copied once.
const std::string& raftProject() {
    // The static is filled by the first call, so the calculation runs once and all later callers
    // get the same path. The folder is shared between tests, which therefore must not damage the
    // project.
    static const std::string po1 = [] {
        const fs::path dir = vorna_test::calculatedExample("layered_raft", "LAYERED");
        // An empty path from the helper becomes an empty string, and the tests assert against that
        // before they open anything.
        return dir.empty() ? std::string() : (dir / "LAYERED.PO1").string();
    }();
    return po1;
}

// The settlements' table of the raft as the viewer shows it: its cells.
std::vector<std::string> settlementCells(FrmListMain& w) {
    // Returns an empty list when the project does not open, the viewer is missing or the table is
    // shown as text instead of a grid, so the caller has one condition to assert.
    std::vector<std::string> cells;
    // A project that is already open is used as it stands; the raft is opened just when there is
    // none.
    if (!w.project() && !w.openProject(raftProject())) return cells;
    lists::FrmViList* v = w.viewResultTable(lists::resultTable(1));
    if (!v || !v->isGrid()) return cells;
    const QAbstractItemModel* m = v->grid()->model();
    // Cells are gathered row by row, so cells[0] is the first column of the first row.
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) cells.push_back(m->index(r, c).data().toString().toStdString());
    return cells;
}
// True when at least one cell is a plain number with exactly the given count of decimals. With 4,
// " 2.9741 " matches, while "2.974", "2.97412" and "3" do not.
bool anyWithDecimals(const std::vector<std::string>& cells, int decimals) {
    // The anchors make the whole cell count, apart from blanks around it; without them a number
    // with more decimals would match on its first digits.
    const std::regex number("^ *-?[0-9]+\\.[0-9]{" + std::to_string(decimals) + "} *$");
    for (const std::string& c : cells)
        if (std::regex_match(c, number)) return true;
    return false;
}

// The set step writes this folder into the settings and the check step compares with it after the
// restart, so the static must give both the same path.
const fs::path& dataFolder() {
    static const fs::path dir = vorna_test::freshDir("lists_restart_data");
    return dir;
}

// Finds a bar by the last part of its object name. The slash before the key keeps a longer name
// that merely ends in the same letters from matching. Null when there is no such bar.
QToolBar* barOf(FrmListMain& w, const QString& key) {
    for (QToolBar* b : w.findChildren<QToolBar*>())
        if (b->objectName().endsWith("/" + key)) return b;
    return nullptr;
}

// Used twice: as the relative path of the page put into the program folder, and as the text the
// opened address must contain.
const std::string kHelpPage = "help/vorna_en/vorna_list/vorna_list_Titel.htm";

// Answers the dialogs of a print command: the table choice takes `table`, the
// print options go to `options`, a message is confirmed.
class PrintDialogs : public QObject {
public:
    // Must be built before the click that prints, because that click does not return until its
    // dialogs are closed. The polling ends when the object goes out of scope.
    PrintDialogs(std::string table, std::function<void(lists::FrmPlotPage&)> options)
        : table_(std::move(table)), options_(std::move(options)) {
        // The timer still fires while a modal dialog runs its own event loop, which is what lets
        // the test answer from inside the blocked click.
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start(5);
    }

private:
    // Handles the one dialog that is modal at this tick; the dialogs of a print command come one
    // after another and are met by later ticks. With none visible it simply waits.
    void poll() {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible()) return;
        if (auto* p = qobject_cast<lists::FrmPlotPage*>(m)) {
            options_(*p);
            // If the callback did not close the options, they are cancelled here, as the print
            // command would otherwise stay blocked and the test would hang.
            if (p->isVisible()) p->reject();
        } else if (m->objectName() == "frmGroupList") {
            // Every entry is set, checked or unchecked, so a choice remembered from earlier cannot
            // stay on beside the wanted table. The entry's text must equal the table name exactly.
            auto* list = m->findChild<QListWidget*>("LstGroup");
            for (int i = 0; list && i < list->count(); ++i)
                list->item(i)->setCheckState(list->item(i)->text().toStdString() == table_ ? Qt::Checked : Qt::Unchecked);
            m->findChild<QPushButton*>("CmdOK")->click();
        } else if (auto* b = qobject_cast<QMessageBox*>(m)) {
            b->done(QMessageBox::Ok);
        }
    }
    std::string table_;
    std::function<void(lists::FrmPlotPage&)> options_;
    QTimer timer_;
};

// One row of the restart table: set acts in one run, check looks in the run after it. Both get the
// window as an argument and share no variables, so a value can reach check just through what the
// program or the row stored. They return void, because an ASSERT inside leaves the lambda, not the
// test.
struct Case {
    const char* setting;
    std::function<void(FrmListMain&, plat::ScriptedInteraction&)> set;
    std::function<void(FrmListMain&, plat::ScriptedInteraction&)> check;
};

}  // namespace

TEST(ListSettingsRestart, EverySettingSurvivesARestartWithAProgramFolderThatCannotBeWritten) {
    app();
    ASSERT_FALSE(raftProject().empty()) << "the raft example calculated";
    const std::vector<Case> cases = {
        {"number formats",
         [](FrmListMain&, plat::ScriptedInteraction&) {
             // as the data editor's number-format dialog writes it, one a line
             std::ofstream f(plat::settingsFileForWrite("NOFORMAT"), std::ios::binary);
             // The position of a line is its index in numberFormats().format: the second line,
             // "0.0000", is read as format[1] and the fourth, "0.000", as format[3]. Binary mode
             // keeps the written "\r\n" as it is on any platform.
             for (const char* line : {"0.0", "0.0000", "0.0", "0.000", "0.0", "0.0", "0.0", "0.00", "0.00", "0.0000",
                                      "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"})
                 f << line << "\r\n";
         },
         [](FrmListMain&, plat::ScriptedInteraction&) {
             EXPECT_EQ(numberFormats().format[1], "0.0000") << "settlements";
             EXPECT_EQ(numberFormats().format[3], "0.000") << "moments";
             // Shows the format in use as well as stored: 2.97412 with four decimals gives 2.9741.
             EXPECT_EQ(BasUnits::FormatValue(2.97412, numberFormats().format[1]), "2.9741");
         }},
        {"number formats in a table",
         [](FrmListMain&, plat::ScriptedInteraction&) {
             std::ofstream f(plat::settingsFileForWrite("NOFORMAT"), std::ios::binary);
             // The same formats as in the row before, this time followed into the viewer: four
             // decimals for settlements must appear in the cells of the table.
             for (const char* line : {"0.0", "0.0000", "0.0", "0.000", "0.0", "0.0", "0.0", "0.00", "0.00", "0.0000",
                                      "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"})
                 f << line << "\r\n";
         },
         [](FrmListMain& w, plat::ScriptedInteraction&) {
             const std::vector<std::string> cells = settlementCells(w);
             ASSERT_FALSE(cells.empty()) << "the settlements viewed";
             EXPECT_TRUE(anyWithDecimals(cells, 4)) << "a settlement of four decimals in the table: " << cells[0];
         }},
        {"page format",
         [](FrmListMain& w, plat::ScriptedInteraction&) {
             // The answer is registered before the menu click, since the dialog runs within that
             // click.
             vorna_test::whenShown<lists::FrmPageForm>([](lists::FrmPageForm& d) {
                 d.TxtLR->setText("9");
                 d.TxtRo->setText("4");
                 d.TxtRu->setText("3");
                 d.cmdSave->click();
                 d.CmdOK->click();
             });
             vorna_test::clickAction(w, "mnuPageFormat");
         },
         [](FrmListMain& w, plat::ScriptedInteraction&) {
             QString side, top, bottom;
             vorna_test::whenShown<lists::FrmPageForm>([&](lists::FrmPageForm& d) {
                 // The boxes are read while the dialog exists, then it is cancelled so that the
                 // check itself changes no setting. The values are compared after the click has
                 // returned.
                 side = d.TxtLR->text(), top = d.TxtRo->text(), bottom = d.TxtRu->text();
                 d.CmdCancel->click();
             });
             vorna_test::clickAction(w, "mnuPageFormat");
             EXPECT_EQ(side.toStdString() + " " + top.toStdString() + " " + bottom.toStdString(), "9 4 3")
                 << "shown in the page format";
             // Reads the stored layout without the dialog, so a dialog that merely remembers its
             // own boxes would not be enough.
             EXPECT_EQ(lists::readPageLayout(w.programFolder), (lists::PageLayout{9, 4, 3})) << "read from the user's folder";
         }},
        {"print options",
         [](FrmListMain& w, plat::ScriptedInteraction&) {
             ASSERT_TRUE(w.openProject(raftProject()));
             bool shown = false;
             // The object lives until the end of the lambda and so covers the whole print command:
             // table choice, options and messages.
             PrintDialogs answer("إحداثيات العقد", [&](lists::FrmPlotPage& d) {
                 shown = true;
                 d.ChkFirma->setChecked(false);
                 d.ChkAuftragsdaten->setChecked(false);
                 d.OptPageNo1->setChecked(true);
                 d.CmdOK->click();
             });
             vorna_test::clickMenuItem(w, "mnuPrintData");
             ASSERT_TRUE(shown) << "the print options showed";
         },
         [](FrmListMain& w, plat::ScriptedInteraction&) {
             ASSERT_TRUE(w.openProject(raftProject()));
             // The flags start at the opposite of what is expected, so an option that was not read
             // from the dialog fails instead of passing by chance.
             bool shown = false, firma = true, auftrag = true, none = false, enabled = true;
             QString start;
             PrintDialogs answer("إحداثيات العقد", [&](lists::FrmPlotPage& d) {
                 shown = true;
                 firma = d.ChkFirma->isChecked(), auftrag = d.ChkAuftragsdaten->isChecked();
                 none = d.OptPageNo1->isChecked(), enabled = d.TxtPageNo->isEnabled(), start = d.TxtPageNo->text();
                 d.CmdCancel->click();
             });
             vorna_test::clickMenuItem(w, "mnuPrintData");
             ASSERT_TRUE(shown) << "the print options showed";
             EXPECT_FALSE(firma) << "page headings left off";
             EXPECT_FALSE(auftrag) << "project description left off";
             EXPECT_TRUE(none) << "no page numbers";
             EXPECT_FALSE(enabled) << "the start number box disabled with no page numbers";
             // The box is disabled but must still hold a usable start number rather than be empty.
             EXPECT_EQ(start.toStdString(), "1") << "the start number shown as 1";
         }},
        {"font box by Enter",
         [](FrmListMain& w, plat::ScriptedInteraction&) {
             vorna_test::expectValueBoxEnterMovesToOk<frmFont>(w, "mnuFontFormat", &frmFont::txtFont);
         },
         [](FrmListMain& w, plat::ScriptedInteraction&) {
             // The reverse of the other rows: a size confirmed without Save applies to that run
             // alone, so 7.25 must not come back after the restart.
             vorna_test::whenShown<frmFont>([&](const frmFont& d) { EXPECT_NE(d.txtFont->text().toDouble(), 7.25) << "OK alone is not kept"; });
             vorna_test::clickAction(w, "mnuFontFormat");
         }},
        {"font",
         [](FrmListMain& w, plat::ScriptedInteraction&) {
             vorna_test::whenShown<frmFont>([](frmFont& d) {
                 d.txtFont->setText("11");
                 // Save is what keeps the size for the next start; OK then closes the dialog.
                 d.CmdSave->click();
                 d.CmdOK->click();
             });
             vorna_test::clickAction(w, "mnuFontFormat");
         },
         [](FrmListMain& w, plat::ScriptedInteraction&) {
             QString size;
             vorna_test::whenShown<frmFont>([&](frmFont& d) {
                 size = d.txtFont->text();
                 d.CmdCancel->click();
             });
             vorna_test::clickAction(w, "mnuFontFormat");
             EXPECT_EQ(size.toStdString(), "11") << "shown in the font dialog";
             // start() has reset listFont() to its default, so 11 here must come from the stored
             // setting.
             EXPECT_FLOAT_EQ(lists::listFont().effectiveSize(), 11.0f) << "the printed listing's font";
         }},
        {"tool bars",
         [](FrmListMain& w, plat::ScriptedInteraction&) {
             // The menu entry is a toggle, so the bar has to be shown first; otherwise the click
             // would show it instead of hiding it.
             ASSERT_TRUE(w.bars().barChecked(1));
             vorna_test::clickAction(w, "MnuVeiwToolBar(1)");  // the list bar hidden
             ASSERT_FALSE(w.bars().barChecked(1));
             QToolBar* format = barOf(w, "mnuFormat");
             ASSERT_NE(format, nullptr);
             // For a bar that already belongs to the window, addToolBar moves it to the new area,
             // with the same result as dragging it.
             w.addToolBar(Qt::LeftToolBarArea, format);  // the format bar dragged to the left edge
         },
         [](FrmListMain& w, plat::ScriptedInteraction&) {
             EXPECT_FALSE(w.bars().barChecked(1)) << "the hidden bar's entry stays unchecked";
             QToolBar* list = barOf(w, "mnuListe");
             ASSERT_NE(list, nullptr);
             // The menu mark and the bar are checked separately, because one could be restored
             // without the other.
             EXPECT_FALSE(list->isVisible()) << "and the bar hidden";
             QToolBar* format = barOf(w, "mnuFormat");
             ASSERT_NE(format, nullptr);
             EXPECT_EQ(w.toolBarArea(format), Qt::LeftToolBarArea) << "the moved bar where it was left";
             EXPECT_TRUE(format->isVisible());
         }},
        {"recent files",
         [](FrmListMain& w, plat::ScriptedInteraction&) { ASSERT_TRUE(w.openProject(raftProject())); },
         [](FrmListMain& w, plat::ScriptedInteraction&) {
             EXPECT_TRUE(w.itemVisible("MnuRecentFile(1)"));
             // The entry was made by opening the project in the run before; this run has not
             // opened anything yet.
             EXPECT_NE(w.itemCaption("MnuRecentFile(1)").find("LAYERED"), std::string::npos) << w.itemCaption("MnuRecentFile(1)");
             vorna_test::clickAction(w, "MnuRecentFile(1)");
             ASSERT_NE(w.project(), nullptr) << "opened from the File menu";
             EXPECT_EQ(w.project()->Proda, "LAYERED");
         }},
        {"data folder",
         [](FrmListMain&, plat::ScriptedInteraction&) {
             // as the data editor writes it: the folder, the packing bits
             std::ofstream(plat::settingsFileForWrite("STEU"), std::ios::binary) << dataFolder().string() << "/\r\n2\r\n";
         },
         [](FrmListMain& w, plat::ScriptedInteraction&) {
             std::string shown;
             vorna_test::whenShown<QFileDialog>([&](QFileDialog& d) {
                 // The dialog is rejected after its folder is read, so no project is opened.
                 // absolutePath() has no trailing slash, although the settings file holds the
                 // folder with one.
                 shown = d.directory().absolutePath().toStdString();
                 d.reject();
             });
             vorna_test::clickAction(w, "MnuFileOpen");
             EXPECT_EQ(shown, dataFolder().string()) << "File > Open starts in the data folder";
         }},
        {"viewer position and size",
         [](FrmListMain& w, plat::ScriptedInteraction&) {
             ASSERT_TRUE(w.openProject(raftProject()));
             lists::FrmViList* v = w.viewResultTable(lists::resultTable(1));
             ASSERT_NE(v, nullptr);
             // Position and size belong to the frame around the viewer, so the parent is moved and
             // not the viewer itself.
             QWidget* frame = v->parentWidget();
             ASSERT_NE(frame, nullptr);
             frame->setGeometry(31, 23, 517, 333);  // moved and sized by the user
             // Lets the move and resize events arrive before the program is ended.
             settle();
         },
         [](FrmListMain& w, plat::ScriptedInteraction&) {
             ASSERT_TRUE(w.openProject(raftProject()));
             // A different table from the one in the set step, which shows that the place is kept
             // for viewers in general and not for a single table.
             lists::FrmViList* v = w.viewResultTable(lists::resultTable(3));
             ASSERT_NE(v, nullptr);
             settle();
             EXPECT_EQ(v->parentWidget()->geometry(), QRect(31, 23, 517, 333)) << "a viewer opens where the last closed";
         }},
        {"viewer icons",
         [](FrmListMain&, plat::ScriptedInteraction&) {},
         [](FrmListMain& w, plat::ScriptedInteraction&) {
             ASSERT_TRUE(w.openProject(raftProject()));
             // the grid and the text viewer, each with its installed icon
             for (const auto& [table, icon] : {std::pair<std::string, const char*>{lists::resultTable(1), "Table.ico"},
                                               {"إحداثيات العقد", "VORNAText.ico"}}) {
                 lists::FrmViList* v = w.viewResultTable(table);
                 ASSERT_NE(v, nullptr) << table;
                 const QIcon shown = v->parentWidget()->windowIcon();
                 // The icon name is appended directly, so programFolder must end with a separator.
                 const QIcon installed(QString::fromStdString(w.programFolder + icon));
                 ASSERT_FALSE(installed.isNull()) << icon;
                 // QIcon has no comparison of its own, so both icons are drawn at 16 by 16 and the
                 // images compared.
                 EXPECT_EQ(shown.pixmap(16, 16).toImage(), installed.pixmap(16, 16).toImage()) << table << " " << icon;
             }
         }},
        {"window position and size", [](FrmListMain& w, plat::ScriptedInteraction&) { vorna_test::placeWindow(w); },
         [](FrmListMain& w, plat::ScriptedInteraction&) { vorna_test::expectPlacedWindow(w); }},
        {"help language",
         [](FrmListMain&, plat::ScriptedInteraction&) {
             vorna_test::whenShown<QDialog>([](QDialog& d) {
                 // The controls are found by their object names, because the dialog is handled
                 // here as a plain QDialog.
                 d.findChild<QComboBox*>("CmbLanguage")->setCurrentText(QString::fromUtf8("الإنجليزية"));
                 d.findChild<QPushButton*>("cmdSave")->click();
             });
             ClsKalderUi::ShowLanguageSetting("vorna");
         },
         [](FrmListMain& w, plat::ScriptedInteraction& ui) {
             EXPECT_NE(ClsKalder::AppHelpFile.find("vorna_en.chm"), std::string::npos) << ClsKalder::AppHelpFile;
             // ui serves all rows and may already hold messages, so the count before the click is
             // compared instead of expecting none.
             const size_t before = ui.messages().size();
             const QUrl opened = vorna_test::helpPageOpenedBy([&] { vorna_test::clickAction(w, "mnuHelpContents"); });
             EXPECT_EQ(ui.messages().size(), before) << (ui.messages().empty() ? "" : ui.messages().back().text);
             // The setting names a .chm file, while the page that opens must be the local .htm
             // file under help/vorna_en.
             EXPECT_NE(opened.toLocalFile().toStdString().find(kHelpPage), std::string::npos)
                 << opened.toString().toStdString();
         }},
    };
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    // Reads a staged file whole. A file that cannot be opened gives an empty string, which the
    // assertion below turns into a clear failure.
    auto installed = [](const char* name) {
        std::ifstream f(fs::path(VORNA_PROGRAM_FOLDER_STAGE) / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), {});
    };
    ASSERT_FALSE(installed("Table.ico").empty()) << "the viewers' icons are staged";
    // Runs the rows with the listed files, given as name and content. start is wrapped in a lambda
    // because its default argument is not available through a function pointer.
    vorna_test::runRestartRows("lists_restart",
                               {{kHelpPage, "<html>Titel</html>"},
                                {"Table.ico", installed("Table.ico")},
                                {"VORNAText.ico", installed("VORNAText.ico")}},
                               cases, ui,
                               [](plat::ScriptedInteraction& u) { return start(u); }, endProgram);
    // ui is a local variable, so the global pointer to it is cleared before it goes.
    plat::setInteraction(nullptr);
}

// The program started with a project path relative to the folder it was
// started in: the project is opened by its absolute path, the recent-files
// list keeps that path, and the entry opens the project after a restart in
// another folder; the listing printed goes beside the project.
TEST(ListSettingsRestart, ARelativeProjectPathIsKeptAbsolute) {
    app();
    ASSERT_FALSE(raftProject().empty()) << "the raft example calculated";
    const fs::path po1 = raftProject();
    // The current folder belongs to the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    const fs::path before = fs::current_path();
    // Two levels up from the project file, so the relative path consists of the project's folder
    // and its file name, such as "folder/LAYERED.PO1".
    fs::current_path(po1.parent_path().parent_path());
    const std::string relative = (po1.parent_path().filename() / po1.filename()).string();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    progshell::ProgramArguments args;
    args.words = {relative};
    std::unique_ptr<FrmListMain> w = start(ui, args);
    ASSERT_TRUE(w);
    ASSERT_NE(w->project(), nullptr) << relative;
    EXPECT_EQ(w->project()->CompleteFileName, po1.string());
    EXPECT_EQ(w->project()->DataDir, po1.parent_path().string() + "/");
    EXPECT_TRUE(w->itemVisible("MnuRecentFile(1)"));
    EXPECT_NE(w->itemCaption("MnuRecentFile(1)").find(po1.string()), std::string::npos) << w->itemCaption("MnuRecentFile(1)");
    // The output file is compared just when the printer writes PDF, as a real printer has no such
    // file name.
    if (w->printer()->outputFormat() == QPrinter::PdfFormat) {
        EXPECT_EQ(w->printer()->outputFileName().toStdString(), (po1.parent_path() / "LAYERED_data.pdf").string());
    }
    endProgram(w, ui);
    // From the root folder the relative path no longer leads to the project, so an entry stored
    // that way could not open it below.
    fs::current_path("/");
    // Started without arguments: the path can now come from the stored recent files alone.
    w = start(ui);
    ASSERT_TRUE(w);
    EXPECT_NE(w->itemCaption("MnuRecentFile(1)").find(po1.string()), std::string::npos) << w->itemCaption("MnuRecentFile(1)");
    // Entries that are not visible are unused and skipped. A caption such as "1
    // /tmp/a/LAYERED.PO1" passes through its " /", while "1 a/LAYERED.PO1" has neither pattern and
    // fails.
    for (int n = 1; n <= 4; ++n) {
        const std::string key = "MnuRecentFile(" + std::to_string(n) + ")";
        if (!w->itemVisible(key)) continue;
        const std::string caption = w->itemCaption(key);
        // an absolute path, or a long one shortened in front of its last parts
        EXPECT_TRUE(caption.find(" /") != std::string::npos || caption.find(" .../") != std::string::npos)
            << "a relative entry: " << caption;
        // The first entry is the project itself; finding its path again further down would mean
        // that one file was entered twice.
        if (n > 1) EXPECT_EQ(caption.find(po1.string()), std::string::npos) << "the project twice: " << caption;
    }
    // Cleared so that a message printed on failure belongs to this click and not to something
    // earlier.
    ui.clear();
    vorna_test::clickAction(*w, "MnuRecentFile(1)");
    ASSERT_NE(w->project(), nullptr) << (ui.messages().empty() ? "" : ui.messages().back().text);
    EXPECT_EQ(w->project()->CompleteFileName, po1.string());
    endProgram(w, ui);
    fs::current_path(before);
    plat::setInteraction(nullptr);
}

// The piled raft without its piles file, named on the command line: the
// project-check dialog lists the piles data, and the project opens after OK.
TEST(ListSettingsRestart, TheCommandLineProjectIsCheckedForItsDataFiles) {
    app();
    vorna_test::ReadOnlyProgramFolder folder("lists_check");
    const fs::path dir = folder.root() / "project";
    // The example is copied because a file is deleted from it next; the source folder stays whole.
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "piled_raft", dir);
    // remove() returns false when there was nothing to delete, so a renamed example fails here
    // instead of making the check below meaningless.
    ASSERT_TRUE(fs::remove(dir / "PILED.PIL"));
    std::string listed;
    int dialogs = 0;
    QTimer timer;
    // The check dialog appears while start() is still running, so it must be answered from a timer
    // that is already active.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* d = qobject_cast<FrmProjectCheck*>(QApplication::activeModalWidget());
        // The property marks a dialog that has been answered, so a further tick before it closes
        // does not count it again. A second dialog would carry no mark, and dialogs would become
        // 2.
        if (!d || d->property("answered").toBool()) return;
        d->setProperty("answered", true);
        ++dialogs;
        // The text is copied before OK is clicked, while the dialog surely still exists.
        listed = d->txtProjectCheck->toPlainText().toStdString();
        d->CmdOK->click();
    });
    timer.start(5);
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    progshell::ProgramArguments args;
    args.words = {(dir / "PILED.PO1").string()};
    std::unique_ptr<FrmListMain> w = start(ui, args);
    ASSERT_TRUE(w);
    EXPECT_EQ(dialogs, 1);
    EXPECT_NE(listed.find("معطيات الخوازيق"), std::string::npos) << listed;
    // Missing data is reported but does not block: after OK the project must be open.
    ASSERT_NE(w->project(), nullptr) << "opened after OK";
    endProgram(w, ui);
    plat::setInteraction(nullptr);
}
