// Every setting of the boring program survives a restart as an ordinary user
// starts the installed program (a program folder that cannot be written):
// set it, end the program, start it again as main does, and find it shown
// and used.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boring/gui/mdi_graphic.h"
#include "boring/gui/page_dialogs.h"
#include "boring_lib/core/pelora_class.h"
#include "boring_start.h"
#include "platform/core/interaction.h"
#include "testing/installed_program.h"

namespace fs = std::filesystem;
using vornaboring::MDIGraphic;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "vornaboringqe9";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The program as main starts it on the boring file of the layered raft (view
// mode), a new process for what it holds in memory.
std::unique_ptr<MDIGraphic> start(const fs::path& project, plat::ScriptedInteraction& ui) {
    vornaboring::state() = vornaboring::BoringProgramState{};
    vornaboring::shell() = vornaboring::ShellState{};
    PELORAClass::DataIsChanged = false;
    auto w = vornaboring::StartBoringProgram(app(), {project.string()});
    plat::setInteraction(&ui);
    settle();
    return w;
}

// The user's exit: File > Exit, answered OK.
void endProgram(std::unique_ptr<MDIGraphic>& w, plat::ScriptedInteraction& ui) {
    PELORAClass::DataIsChanged = false;
    ui.expect(plat::vbOK);
    w->runCommand("mnuFileExit");
    EXPECT_TRUE(w->exited());
    w.reset();
    settle();
}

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
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(QMessageBox::Ok);
    });
    answer.start(50);
    const std::vector<Case> cases = {
        {"legend sizes",
         [](MDIGraphic& w) {
             QTimer::singleShot(0, [] {
                 for (QWidget* top : QApplication::topLevelWidgets())
                     if (auto* d = qobject_cast<vornaboring::FrmLegend*>(top)) {
                         d->CboLegend->setCurrentIndex(0);
                         d->txtHeight->setText("4.5");
                         d->ChkLegend->setChecked(false);
                         d->cmdSave_Click();
                         d->cmdOK_Click();
                     }
             });
             w.runCommand("mnuLegendeFormat");
             EXPECT_FLOAT_EQ(vornaboring::shell().Legend[0].KeyHeight, 4.5f);
         },
         [](MDIGraphic& w) {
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
             w.runCommand("mnuLegendeFormat");
             EXPECT_NE(shown.find("4.5"), std::string::npos) << "shown in the legend dialog: " << shown;
         }},
        {"plot parameters",
         [](MDIGraphic& w) {
             QTimer::singleShot(0, [] {
                 for (QWidget* top : QApplication::topLevelWidgets())
                     if (auto* d = qobject_cast<vornaboring::FrmPlotPar*>(top)) {
                         d->chkRand->setChecked(true);
                         d->cmdSave_Click();
                         d->cmdOK_Click();
                     }
             });
             w.runCommand("mnuPlotParameter");
             EXPECT_TRUE(vornaboring::shell().Plot.SheetWithMargins);
         },
         [](MDIGraphic& w) {
             EXPECT_TRUE(vornaboring::shell().Plot.SheetWithMargins) << "read at start";
             bool shown = false;
             QTimer::singleShot(0, [&shown] {
                 for (QWidget* top : QApplication::topLevelWidgets())
                     if (auto* d = qobject_cast<vornaboring::FrmPlotPar*>(top)) {
                         shown = d->chkRand->isChecked();
                         d->cmdOK_Click();
                     }
             });
             w.runCommand("mnuPlotParameter");
             EXPECT_TRUE(shown) << "shown in the plot-parameter dialog";
         }},
        {"window position and size",
         [](MDIGraphic& w) {
             w.showNormal();
             settle();
             w.move(98, 120);
             w.resize(800, 600);
             settle();
         },
         [](MDIGraphic& w) {
             EXPECT_FALSE(w.isMaximized()) << "no maximised window over the stored normal state";
             EXPECT_TRUE(w.isVisible());
             EXPECT_EQ(w.x(), 98);
             EXPECT_EQ(w.width(), 800);
             EXPECT_EQ(w.height(), 600);
         }},
    };
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        ui.clear();
        vorna_test::ReadOnlyProgramFolder folder("boring_restart");
        if (!folder.locked()) GTEST_SKIP() << folder.why();
        const fs::path project = folder.root() / "project";
        fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "layered_raft", project);
        const std::vector<std::string> shipped = folder.programFiles();
        std::unique_ptr<MDIGraphic> w = start(project / "LAYERED.BAU", ui);
        ASSERT_TRUE(w);
        c.set(*w);
        endProgram(w, ui);
        w = start(project / "LAYERED.BAU", ui);
        ASSERT_TRUE(w);
        c.check(*w);
        endProgram(w, ui);
        for (const plat::MessageRequest& m : ui.messages()) {
            EXPECT_EQ(m.text.find(folder.program().string()), std::string::npos) << "a write to the program folder: " << m.text;
            EXPECT_EQ(m.text.find("Path/File"), std::string::npos) << m.text;
        }
        EXPECT_EQ(folder.programFiles(), shipped) << "nothing written to the program folder";
    }
    answer.stop();
    plat::setInteraction(nullptr);
}
