// The main window under the offscreen platform: menus and bars, right to
// left, the bar layout written and restored, projects opened from paths with
// blanks, quotes and Arabic letters, save as all or nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

#include <filesystem>
#include <fstream>

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/shell/data_shell.h"
#include "data_editor/shell/data_start.h"
#include "data_editor/shell/frm_data.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/qt/qt_program_start.h"
#include "platform/ui/kaltbar.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;
using DataShell::FrmData;

namespace {

// Qt allows one QApplication in a process, so the first call makes it and every test shares it. It
// keeps references to argc and argv for its whole life, which is why these are static and not
// local. It is not deleted.
QApplication& app() {
    static int argc = 1;
    static char arg0[] = "shell_main_window_test";
    static char* argv[] = {arg0, nullptr};
    static QApplication* a = [] {
        auto* q = new QApplication(argc, argv);
        plat::startGuiProgram(*q);  // as the program starts: right to left
        return q;
    }();
    return *a;
}

// The project, the hooks and the settings folders are global to the process, so each test sets
// them anew. Dialogs are answered by hooks, and messages are collected in ui_, which must be
// declared before scope_.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        char tmpl[] = "/tmp/shell_main_window_XXXXXX";
        root_ = mkdtemp(tmpl);
        fs::create_directories(root_ / "user");
        plat::setUserSettingsFolder((root_ / "user").string() + "/");
        // This folder is not created, so the first start of each test finds neither a user's
        // settings nor shipped ones.
        plat::setShippedDefaultsFolder((root_ / "defaults").string() + "/");
        BasDoAction::SetUndoBaseFolder((root_ / "tmp").string());
        VORNAClass::ProjectCheckDialogHook = [](const ProjectCheckRequest&) { return true; };
        ClsKalder::ExitMessageHook = [](int& cancel, int&) {
            cancel = -1;
            return true;
        };
        // The project of the test before must be gone before the start-up settings are read and a
        // window is made.
        DataShell::project() = DataShell::ProjectState{};
        G::Proda.clear();
        G::CheckedMenus.clear();
        DataShell::ReadStartupSettings();
    }
    void TearDown() override {
        // The undo files lie below root_, so they are deleted while that folder still exists. The
        // hooks are static and would otherwise reach into the next test.
        BasDoAction::DeleteUndoFiles();
        VORNAClass::ProjectCheckDialogHook = {};
        ClsKalder::ExitMessageHook = {};
        DataShell::SaveFileHook = {};
        fs::remove_all(root_);
    }
    // A copy of the example raft in a folder of the given name.
    fs::path projectIn(const std::string& folder) {
        const fs::path dir = root_ / folder;
        fs::create_directories(dir);
        // Without options fs::copy takes the files directly in the folder and leaves out
        // subfolders.
        fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples/raft", dir);
        return dir / "RAFT.PO1";
    }
    fs::path root_;
    plat::ScriptedInteraction ui_;
    plat::ScopedInteraction scope_{ui_};
};

QStringList barKeys(const FrmData& w, int container) { return (*w.toolbarContainers())[container].barKeys(); }

TEST_F(MainWindowTest, MenusAndBarsPresentAndMirrored) {
    FrmData w;
    DataShell::StartMainWindow(w, 0);
    EXPECT_EQ(w.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(w.windowTitle().toStdString(), "VORNA-معطيات - [بدون عنوان]");
    for (const char* key : {"mnuNewProject", "mnuOpenProject", "mnuSaveProjectAs", "mnuFileList", "mnuFileExit",
                            "mnuMethod", "mnuNet", "mnuLoads", "mnuSoil", "mnuAdditionalSettlement", "MnuStatusBar",
                            "mnuResetToolbar", "mnuFirmaData", "mnuDirOfData", "mnuPreferences", "mnuUnits",
                            "mnuNoFormat", "MnuRftParameter", "mnuHelpContents", "mnuAbout"})
        EXPECT_NE(w.item(key), nullptr) << key;
    EXPECT_EQ(w.item("mnuNewProject")->text().toStdString(), "مشروع &جديد...");
    EXPECT_EQ(w.item("mnuBeamElement")->text().toStdString(), "&كمرات...");
    EXPECT_EQ(w.item("mnuMatrial")->text().toStdString(), "خواص البلاطة");
    // No project is open yet, so there is nothing to copy and no data to edit.
    EXPECT_FALSE(w.item("mnuSaveProjectAs")->isEnabled());
    EXPECT_FALSE(w.item("mnuData")->isEnabled());
    // Every bar in the top container; alone, the program bar stays hidden.
    EXPECT_EQ(barKeys(w, 0), (QStringList{"MENU", "mnuFile", "mnuData", "mnuFormat", "mnuHelp", "MENUProgram"}));
    // The key list above names hidden bars too, so whether a bar can be seen has to be asked
    // separately.
    EXPECT_FALSE((*w.toolbarContainers())[0].BarShown("MENUProgram"));
    EXPECT_TRUE((*w.toolbarContainers())[0].BarShown("mnuData"));
    EXPECT_TRUE(w.isChecked("MnuVeiwToolBar(1)"));
    EXPECT_FALSE(w.item("mnuPrjLink(1)")->isVisible());
    w.resize(1200, 700);
    // The picture is for looking at only; no check depends on it.
    w.grab().save(QString::fromStdString((fs::temp_directory_path() / "frmData.png").string()));
    // The menu bar's drop-downs read right to left.
    QMenu* file = w.mainMenu()->submenu(w.mainMenu()->MenuItemIndex("mnuFile"));
    // The menu is used in the next line, so a null pointer has to end the test here.
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->layoutDirection(), Qt::RightToLeft);
}

TEST_F(MainWindowTest, ServerModeShowsFourProgramButtons) {
    FrmData w;
    // With 1 in place of 0 the window stays hidden and the program bar is shown. Of its buttons 2
    // to 5 can be seen, while button 1 stays out of sight in both modes.
    DataShell::StartMainWindow(w, 1);
    EXPECT_TRUE(w.isHidden());
    EXPECT_TRUE((*w.toolbarContainers())[0].BarShown("MENUProgram"));
    EXPECT_FALSE(w.item("mnuPrjLink(1)")->isVisible());
    for (int n = 2; n <= 5; ++n) EXPECT_TRUE(w.item("mnuPrjLink(" + std::to_string(n) + ")")->isVisible()) << n;
}

TEST_F(MainWindowTest, BarLayoutWrittenAndRestored) {
    {
        // The first window lives only in this block. It is gone before the second is made, so the
        // layout has to travel through the file.
        FrmData w;
        DataShell::StartMainWindow(w, 0);
        w.ToggleToolbarMenu(1);  // hide the Data bar
        vorna_test::clickMenuItem(w, "MnuStatusBar");
        EXPECT_FALSE((*w.toolbarContainers())[0].BarShown("mnuData"));
        w.SaveTBar();
    }
    const std::string layout = plat::settingsFileForRead("MDIData.xml");
    ASSERT_TRUE(plat::fileExists(layout));
    std::ifstream in(layout);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // first characters: nothing may stand before the Layout tag.
    EXPECT_EQ(text.rfind("<Layout>", 0), 0u);
    EXPECT_NE(text.find("</Layout>"), std::string::npos);
    FrmData again;
    DataShell::StartMainWindow(again, 0);
    // Both changes must return, the hidden Data bar and the cleared status bar mark, while the
    // File bar, which was not touched, stays shown.
    EXPECT_FALSE(again.isChecked("MnuVeiwToolBar(1)"));
    EXPECT_FALSE((*again.toolbarContainers())[0].BarShown("mnuData"));
    EXPECT_TRUE((*again.toolbarContainers())[0].BarShown("mnuFile"));
    EXPECT_FALSE(again.isChecked("MnuStatusBar"));
    // A reset brings every bar back, shown, in the top container.
    again.ResetToolBars();
    EXPECT_TRUE(again.isChecked("MnuVeiwToolBar(1)"));
    EXPECT_TRUE((*again.toolbarContainers())[0].BarShown("mnuData"));
}

TEST_F(MainWindowTest, ProjectPathsWithBlanksQuotesAndArabicOpenWhole) {
    for (const std::string folder : {"with blanks", "quote \"q\" 'a'", "مشروع الأساس"}) {
        SCOPED_TRACE(folder);
        const fs::path header = projectIn(folder);
        FrmData w;
        DataShell::StartMainWindow(w, 0);
        // The path is handed over as it is. Blanks must not split it, and the quotes in the second
        // folder name are part of that name.
        w.OpenProjectFromCommand(header.string());
        EXPECT_EQ(G::Proda, "RAFT");
        // The path is taken apart into the folder with its closing slash and the project name
        // without the extension.
        EXPECT_EQ(G::DataDir, header.parent_path().string() + "/");
        EXPECT_EQ(w.windowTitle().toStdString(), "VORNA-معطيات - [RAFT]");
        EXPECT_TRUE(w.isChecked("mnuNet"));
        EXPECT_TRUE(w.isChecked("mnuLoads"));
        EXPECT_TRUE(w.item("mnuSaveProjectAs")->isEnabled());
        EXPECT_TRUE(DataShell::project().FENetLoaded);
        EXPECT_GT(G::Nk, 0);
    }
    // The arguments are one path: the lists are joined, never unquoted.
    char a0[] = "vornadataqe9", a1[] = "\"/x/P.PO1\"";
    char* argv[] = {a0, a1, nullptr};
    EXPECT_EQ(DataShell::CommandLineProject(2, argv), "\"/x/P.PO1\"");
    FrmData w;
    // The loop above leaves RAFT here, which would hide whether the next call opened anything.
    G::Proda.clear();
    // The added quotes count as characters of the path, so no such file exists and the project
    // name stays empty.
    w.OpenProjectFromCommand("\"" + projectIn("q2").string() + "\"");
    EXPECT_TRUE(G::Proda.empty());
}

TEST_F(MainWindowTest, SaveAsCopiesTheCheckedDataOrNothing) {
    const fs::path header = projectIn("src");
    FrmData w;
    DataShell::StartMainWindow(w, 0);
    w.OpenProjectFromCommand(header.string());
    ASSERT_EQ(G::Proda, "RAFT");

    // A target that cannot be written: the copy fails, nothing is left behind,
    // the project keeps its old name, the file is reported.
    const fs::path locked = root_ / "locked";
    fs::create_directories(locked);
    // A file of the same name from an earlier project: a failed copy must neither remove nor
    // change it.
    std::ofstream(locked / "NEW.PL6") << "old";
    // Without the write right no file can be created in the folder or removed from it, while its
    // content can still be read.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    // Stands in for the file dialog and returns the path the user would have picked.
    DataShell::SaveFileHook = [&](const std::string&, const std::string&, const std::string&) {
        return std::optional<std::string>((locked / "NEW.PO1").string());
    };
    ui_.clear();
    vorna_test::clickMenuItem(w, "mnuSaveProjectAs");
    // The rights come back at once and not at the end, because a failing ASSERT below leaves the
    // test and TearDown could then not empty the folder.
    fs::permissions(locked, fs::perms::owner_all);
    // The rights of a folder do not hold back root, so for root the copy would succeed and these
    // checks would not apply.
    if (::geteuid() != 0) {
        EXPECT_EQ(G::Proda, "RAFT");
        EXPECT_EQ(G::DataDir, header.parent_path().string() + "/");
        ASSERT_EQ(ui_.messages().size(), 1u);
        EXPECT_NE(ui_.messages()[0].text.find(locked.string()), std::string::npos);
        EXPECT_FALSE(fs::exists(locked / "NEW.PO1"));
        std::ifstream old(locked / "NEW.PL6");
        std::string oldText;
        old >> oldText;
        EXPECT_EQ(oldText, "old");
    }

    // A writable target: the checked groups are copied, the project is the copy.
    const fs::path target = root_ / "copy";
    fs::create_directories(target);
    DataShell::SaveFileHook = [&](const std::string&, const std::string&, const std::string&) {
        return std::optional<std::string>((target / "NEW.PO1").string());
    };
    vorna_test::clickMenuItem(w, "mnuSaveProjectAs");
    // After a successful copy the name, the folder and the title all point to the new files, so
    // further work goes into the copy and not into the old project.
    EXPECT_EQ(G::Proda, "NEW");
    EXPECT_EQ(G::DataDir, target.string() + "/");
    for (const char* ext : {"PO1", "PL6", "PC1", "P21"}) EXPECT_TRUE(fs::exists(target / ("NEW." + std::string(ext)))) << ext;
    EXPECT_EQ(w.windowTitle().toStdString(), "VORNA-معطيات - [NEW]");
}

TEST_F(MainWindowTest, CommandsOfOtherModulesSayTheyAreNotAvailable) {
    const fs::path header = projectIn("p");
    FrmData w;
    DataShell::StartMainWindow(w, 0);
    w.OpenProjectFromCommand(header.string());
    // With both hooks empty there is no editor or dialog to open, and each command must say so in
    // exactly one message instead of doing nothing.
    DataShell::OpenNetEditorHook = {};
    DataShell::ShowDataDialogHook = {};
    for (const char* key : {"mnuNet", "mnuAuftrag"}) {
        ui_.clear();
        vorna_test::clickMenuItem(w, key);
        ASSERT_EQ(ui_.messages().size(), 1u) << key;
        EXPECT_NE(ui_.messages()[0].text.find("غير متاح"), std::string::npos) << key;
    }
    std::string opened;
    DataShell::OpenNetEditorHook = [&](const std::string& kind, QWidget*) -> QWidget* {
        opened = kind;
        return reinterpret_cast<QWidget*>(&opened);  // any non-null window
    };
    ui_.clear();
    vorna_test::clickMenuItem(w, "mnuLoads");
    EXPECT_EQ(opened, "Loads");
    EXPECT_TRUE(ui_.messages().empty());
    // The hook holds a reference to the local text above, and TearDown does not clear this one, so
    // it has to go before the test ends.
    DataShell::OpenNetEditorHook = {};
}

// Soil data of layered soil: the boring program gets the ".BAU" as one
// argument after its marker; the window serves its events meanwhile and
// refuses to close until the program has ended.
TEST_F(MainWindowTest, BoringProgramStartedWithOneArgumentAndWaitedFor) {
    const fs::path header = projectIn("بئر 1");
    FrmData w;
    DataShell::StartMainWindow(w, 0);
    w.OpenProjectFromCommand(header.string());
    G::MethodNo = 1;
    // Points to a file that does not exist: the command has to report this in one message.
    DataShell::BoringProgramOverride = (root_ / "missing").string();
    ui_.clear();
    vorna_test::clickMenuItem(w, "mnuSoil");
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_NE(ui_.messages()[0].text.find("غير متاح"), std::string::npos);

    const fs::path script = root_ / "boring.sh";
    const fs::path log = root_ / "args.log";
    // The script writes the number of its arguments and the first of them on two lines, then stays
    // alive for one second, so that the timer below can fire while it runs.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << log.string() << "'\nsleep 1\n";
    fs::permissions(script, fs::perms::owner_all);
    DataShell::BoringProgramOverride = script.string();
    bool refused = false;
    // The timer must be set before the click, because the click returns only after the script has
    // ended. It can fire at 300 ms only if the command serves events while it waits; otherwise
    // refused stays false.
    QTimer::singleShot(300, [&] {
        EXPECT_TRUE(w.boringProgramRunning());
        ui_.clear();
        w.close();
        // Refused means both: the window is still open and exactly one message tells why.
        refused = w.isVisible() && ui_.messages().size() == 1u;
    });
    // The check inside the timer asks whether the window is visible, so it has to be shown first.
    w.show();
    vorna_test::clickMenuItem(w, "mnuSoil");
    EXPECT_TRUE(refused);
    EXPECT_FALSE(w.boringProgramRunning());
    std::ifstream in(log);
    std::string count, arg;
    std::getline(in, count);
    // The folder name holds a blank, so the whole line is read; reading word by word would cut the
    // path.
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, "/vorna.exe/" + (header.parent_path() / "RAFT.BAU").string());
    EXPECT_TRUE(w.isChecked("mnuSoil"));
    // The override is static and TearDown leaves it alone, so it is reset here for later tests.
    DataShell::BoringProgramOverride.clear();
}

}  // namespace
