// The section program started on the start road as its main starts it: the
// analysis services' hooks declared, no hook left empty, and the project
// opened in one run is on the recent-file list of the next run.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sections/gui/mdi_section.h"
#include "sections/gui/section_start.h"
#include "sections/tests/section_test_support.h"
#include "platform/core/hook_registry.h"
#include "platform/core/interaction.h"
#include "platform/core/settings_store.h"
#include "platform/ui/kaltbar.h"
#include "program_common/shell/program_start.h"
#include "testing/action_click.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;

namespace {

using vorna_test::hookInstalled;
using vorna_test::joined;

QString recentCaption(sections::MDISection& window, int n) { return vorna_test::recentFileCaption(*window.menu(), n); }

// A run of its own: a fresh settings folder and the application of the program.
struct FreshRun {
    QTemporaryDir dir;
    const bool settings = qputenv("VORNA_SETTINGS_DIR", dir.filePath("settings").toUtf8());
    int argc = 1;
    char name[16] = "vornasectionqe9";
    char* argv[2] = {name, nullptr};
    QApplication app{argc, argv};
};

TEST(SectionRestart, TheRoadInstallsTheAnalysisHooksAndTheRecentFilesOutliveTheProgram) {
    FreshRun run;
    QTemporaryDir& dir = run.dir;
    QApplication& app = run.app;
    const fs::path folder = fs::path(dir.path().toStdString()) / "project";
    fs::create_directories(folder);
    const std::string po1 = sections_test::writeGridProject(folder, "P", 4, 2, 1, 15);
    vorna_test::MessageBoxesAnsweredOk answer;
    {
        auto started = progshell::startProgram(app, sections::sectionProgram(), {});
        ASSERT_FALSE(started.exitCode);
        sections::MDISection& window = *started.window;
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.StartMode, 0);
        EXPECT_TRUE(plat::MissingHooks().empty()) << joined(plat::MissingHooks());
        for (const std::string& hook : vorna_test::kAnalysisStartHooks) EXPECT_TRUE(hookInstalled(hook)) << hook;
        plat::ScriptedInteraction ui;
        plat::ScopedInteraction scope(ui);
        ASSERT_TRUE(window.openProject(po1));
        EXPECT_TRUE(recentCaption(window, 1).contains("P.PO1")) << recentCaption(window, 1).toStdString();
    }
    // A new process: nothing of the first run is left in memory.
    plat::MemorySettingsStore fresh;
    plat::setSettingsStore(&fresh);
    {
        auto again = progshell::startProgram(app, sections::sectionProgram(), {});
        ASSERT_FALSE(again.exitCode);
        EXPECT_TRUE(recentCaption(*again.window, 1).contains("P.PO1"))
            << recentCaption(*again.window, 1).toStdString();
        EXPECT_TRUE(plat::MissingHooks().empty()) << joined(plat::MissingHooks());
    }
    plat::setSettingsStore(nullptr);
}


// A project without its description, opened from the command line and from
// the recent-file list: the message that says so (the missing file, or the
// list of missing data files) shows under the title of the project being
// opened, never "بدون عنوان"; a project that cannot be read leaves the title.
TEST(SectionRestart, TheMessagesOfAnOpeningShowUnderTheProjectsTitle) {
    FreshRun run;
    QTemporaryDir& dir = run.dir;
    QApplication& app = run.app;
    const fs::path folder = fs::path(dir.path().toStdString()) / "project";
    fs::create_directories(folder);
    const std::string bare = sections_test::writeGridProject(folder, "BARE", 4, 2, 1, 15);
    const std::string other = sections_test::writeGridProject(folder, "OTHER", 4, 2, 1, 15);
    fs::remove(folder / "BARE.AUF");
    // Every modal window answered as a user does, with the main window's title it showed under.
    struct Seen {
        std::string text, title;
    };
    std::vector<Seen> seen;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->property("answered").toBool()) return;
        w->setProperty("answered", true);
        std::string title;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<sections::MDISection*>(top)) title = m->windowTitle().toStdString();
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            seen.push_back({box->text().toStdString(), title});
            box->done(QMessageBox::Ok);
        } else if (w->objectName() == "frmProjectCheck") {
            auto* list = w->findChild<QPlainTextEdit*>();
            seen.push_back({list ? list->toPlainText().toStdString() : std::string(), title});
            if (auto* ok = w->findChild<QPushButton*>("CmdOK")) ok->click();
        }
    });
    timer.start(20);
    const std::string titled = "VORNA-قطاعات - [BARE]";
    {
        progshell::ProgramArguments args;
        args.words = {bare};
        auto started = progshell::startProgram(app, sections::sectionProgram(), args);
        ASSERT_FALSE(started.exitCode);
        sections::MDISection& window = *started.window;
        ASSERT_EQ(window.state.project.CompleteFileName, bare);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_NE(seen[0].text.find("BARE.AUF"), std::string::npos) << seen[0].text;
        EXPECT_EQ(seen[0].title, titled);
        EXPECT_EQ(window.windowTitle().toStdString(), titled);

        // Another project, then the first again from the recent files: the list
        // of its missing files shows under its own title.
        ASSERT_TRUE(window.openProject(other));
        ASSERT_TRUE(window.action("MnuRecentFile(2)"));
        seen.clear();
        window.action("MnuRecentFile(2)")->trigger();
        ASSERT_EQ(window.state.project.CompleteFileName, bare);
        ASSERT_FALSE(seen.empty());
        for (const Seen& s : seen) EXPECT_EQ(s.title, titled) << s.text;

        // A header that cannot be read: said, and the title stays the one before.
        std::ofstream(folder / "BROKEN.PO1", std::ios::binary) << "no header";
        seen.clear();
        EXPECT_FALSE(window.openProject((folder / "BROKEN.PO1").string()));
        EXPECT_FALSE(seen.empty());
        EXPECT_EQ(window.windowTitle().toStdString(), titled);
        EXPECT_EQ(window.state.project.CompleteFileName, bare);
    }
}


// Ended as a user ends it while its settings file cannot be written: the
// program says so once, naming the file, and ends.
TEST(SectionRestart, AnExitThatCannotSaveItsSettingsSaysWhichFile) {
    FreshRun run;
    QTemporaryDir& dir = run.dir;
    QApplication& app = run.app;
    auto started = progshell::startProgram(app, sections::sectionProgram(), {});
    ASSERT_FALSE(started.exitCode);
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    // the file's place taken by a folder: not writable, whoever runs the test
    const std::string ini = QDir(dir.filePath("settings")).filePath(QString::fromStdString(sections::MDISection::kTitle) + ".ini").toStdString();
    fs::remove(ini);
    ASSERT_TRUE(fs::create_directories(ini));
    ui.expect(plat::vbOK);  // the exit question
    vorna_test::clickAction(*started.window, "mnuFileExit");
    int told = 0;
    for (const plat::MessageRequest& m : ui.messages())
        told += m.text.find("تعذر حفظ الإعدادات") != std::string::npos && m.text.find(ini) != std::string::npos;
    EXPECT_EQ(told, 1) << [&] {
        std::string all;
        for (const plat::MessageRequest& m : ui.messages()) all += m.text + "\n";
        return all;
    }();
    EXPECT_FALSE(started.window->isVisible());
    started.window.reset();
    fs::remove_all(ini);
}

}  // namespace
