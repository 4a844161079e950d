// The launcher's settings survive a restart as an ordinary user starts the
// installed program (a program folder that cannot be written): the help
// language chosen in a program's help-language dialog is the one the
// launcher's help opens after its own start-up, with no "not installed"
// message; the last program shown is the one of the next start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <string>

#include "common/core/cls_kalder.h"
#include "common/ui/kalder_ui.h"
#include "launcher/app/launcher_start.h"
#include "platform/core/interaction.h"
#include "program_common/shell/program_start.h"
#include "testing/installed_program.h"
#include "testing/restart_table.h"

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "vornaqe9";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// The launcher as main starts it; the group's own start (the programs) is not run.
progshell::StartedProgram<launcher::LauncherProgram> start() {
    ClsKalder::AppHelpFile.clear();
    auto started = progshell::startProgram(app(), launcher::launcherProgram(), {});
    EXPECT_FALSE(started.exitCode);
    if (started.window) started.window->groupStart.stop();
    return started;
}

void end(progshell::StartedProgram<launcher::LauncherProgram>& started) {
    started.window->group.EndProcess = [] {};
    started.window->group.CloseGroup();
    started.window.reset();
}

struct Language {
    const char* shown;  // in the help-language dialog
    const char* book;   // the help book's folder
};

}  // namespace

TEST(LauncherSettingsRestart, TheHelpLanguageChosenInAProgramIsTheLaunchersAfterARestart) {
    app();
    const Language languages[] = {{"الإنجليزية", "vorna_en"}, {"الألمانية", "vorna_gr"}, {"العربية", "vorna_ar"}};
    for (const Language& l : languages) {
        SCOPED_TRACE(l.book);
        vorna_test::ReadOnlyProgramFolder folder(
            "launcher_restart", {{"help/vorna_en/vorna_description/short_description.htm", "<html>en</html>"},
                                 {"help/vorna_gr/vorna_description/short_description.htm", "<html>gr</html>"},
                                 {"help/vorna_ar/vorna_description/short_description.htm", "<html>ar</html>"}});
        if (!folder.locked()) GTEST_SKIP() << folder.why();
        const auto shipped = folder.programFiles();
        plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
        plat::setInteraction(&ui);
        {
            auto started = start();
            ASSERT_TRUE(started.window);
            // the common help-language dialog, as every program's command opens it
            QTimer::singleShot(0, [&l] {
                auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(d, nullptr);
                d->findChild<QComboBox*>("CmbLanguage")->setCurrentText(QString::fromUtf8(l.shown));
                d->findChild<QPushButton*>("cmdSave")->click();
            });
            ClsKalderUi::ShowLanguageSetting("vorna");
            started.window->group.CurrentProgram = 2;
            end(started);
        }
        auto started = start();
        ASSERT_TRUE(started.window);
        plat::setInteraction(&ui);
        const std::string book = std::string("/help/") + l.book + ".chm";
        EXPECT_NE(ClsKalder::AppHelpFile.find(book), std::string::npos) << ClsKalder::AppHelpFile;
        const QUrl opened = vorna_test::helpPageOpenedBy([&] { ClsKalder::ShowHelp(); });
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
        EXPECT_NE(opened.toLocalFile().toStdString().find(std::string("/help/") + l.book + "/vorna_description/short_description.htm"),
                  std::string::npos)
            << opened.toString().toStdString();
        EXPECT_EQ(ClsKalder::GetPrivateSettingText(launcher::kAppTitle, "Settings", "Last Program", ""), "2");
        end(started);
        EXPECT_EQ(folder.programFiles(), shipped) << "nothing written to the program folder";
        plat::setInteraction(nullptr);
    }
}
