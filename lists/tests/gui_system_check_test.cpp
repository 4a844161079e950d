// A system of slabs (".PO2") opened in the list program, as main starts it,
// is checked for its data files slab by slab, as a slab opened alone: the
// example system with one slab's loads file removed lists the loads data of
// that slab in the project-check dialog, opened from the command line and
// through the open dialog; the complete system shows no check.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysis/splash/frm_project_check.h"
#include "common/core/cls_kalder.h"
#include "lists/gui/frm_list_main.h"
#include "lists/gui/list_start.h"
#include "platform/core/interaction.h"
#include "program_common/shell/program_start.h"
#include "program_common/units/bas_units.h"
#include "testing/action_click.h"
#include "testing/installed_program.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
using lists::FrmListMain;

namespace {

QApplication& app() { return vorna_test::testApplication("vornalistqe9"); }

// Handling one event can post further ones, so the queue is drained five times rather than once.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Text copied out of a check dialog while it is open, so that the assertions need not touch the
// dialog after it has been answered.
struct Shown {
    std::string title, listed;
};

TEST(ListSystemCheck, ASystemOfSlabsIsCheckedSlabBySlab) {
    app();
    struct Case {
        // Labels the case in failure output, and also steers it: a label containing "blanks" makes
        // the path be passed with two spaces on either side.
        const char* road;
        bool commandLine;
        const char* removed;  // "" for the complete system
        const char* slab;
        const char* data;
    };
    const Case cases[] = {
        {"command line, a slab without loads", true, "RAFT2.PC1", "RAFT2", "معطيات الأحمال"},
        {"open dialog, a slab without loads", false, "RAFT2.PC1", "RAFT2", "معطيات الأحمال"},
        {"open dialog, a slab without its description", false, "RAFT1.AUF", "RAFT1", "توصيف المشروع"},
        {"command line, the complete system", true, "", "", ""},
        {"command line with blanks around, the complete system", true, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        vorna_test::ReadOnlyProgramFolder folder("lists_system_check");
        const fs::path dir = folder.root() / "project";
        fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "slab_system", dir);
        // An empty name starts with the terminating null, so the complete-system cases remove
        // nothing.
        if (*c.removed) {
            ASSERT_TRUE(fs::remove(dir / c.removed));
        }
        const std::string system = (dir / "SYSTEM.PO2").string();
        // The timer's lambda holds this and the counter below by reference; both are declared
        // before the timer and so outlive it.
        std::vector<Shown> checks;
        int fileDialogs = 0;
        QTimer timer;
        // A modal dialog runs its own event loop and holds up the call that opened it, so the
        // answer has to come from a timer firing inside that loop.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            // A dialog can still be the active modal one at the next 5 ms tick; the "answered"
            // property keeps it from being recorded or counted twice.
            if (!w || w->property("answered").toBool()) return;
            if (auto* d = qobject_cast<FrmProjectCheck*>(w)) {
                d->setProperty("answered", true);
                checks.push_back({d->windowTitle().toStdString(), d->txtProjectCheck->toPlainText().toStdString()});
                d->CmdOK->click();
            } else if (auto* f = qobject_cast<QFileDialog*>(w)) {
                f->setProperty("answered", true);
                ++fileDialogs;
                // Filled in and accepted only after this tick has returned; with f as context the
                // call is dropped if the dialog is destroyed first.
                QTimer::singleShot(0, f, [f, system] {
                    if (auto* edit = f->findChild<QLineEdit*>("fileNameEdit")) edit->setText(QString::fromStdString(system));
                    // accept() is protected in QFileDialog but public in QDialog; the call is
                    // virtual, so the file dialog's own version still runs.
                    static_cast<QDialog*>(f)->accept();
                });
            }
        });
        // Must run before startProgram, since a path on the command line can bring up the check
        // during startup.
        timer.start(5);
        numberFormats() = NumberFormats::defaults();
        plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
        progshell::ProgramArguments args;
        if (c.commandLine) args.words = {system};
        // as a shell hands on a quoted path with blanks around it
        if (std::string(c.road).find("blanks") != std::string::npos) args.words = {"  " + system + "  "};
        auto started = progshell::startProgram(app(), lists::listProgram(), args);
        ASSERT_FALSE(started.exitCode);
        std::unique_ptr<FrmListMain> w = std::move(started.window);
        ASSERT_TRUE(w);
        w->endHook = [] {};
        plat::setInteraction(&ui);
        settle();
        if (!c.commandLine) {
            EXPECT_TRUE(checks.empty()) << "nothing checked before a project is chosen";
            vorna_test::clickAction(*w, "MnuFileOpen");
            settle();
            EXPECT_EQ(fileDialogs, 1);
        }
        if (*c.removed) {
            // Stops the test here when nothing was recorded, before checks[0] is read. With
            // RAFT2.PC1 removed, exactly one entry is expected, its title naming RAFT2.
            ASSERT_EQ(checks.size(), 1u) << "one slab lacks a file";
            EXPECT_NE(checks[0].listed.find(c.data), std::string::npos) << checks[0].listed;
            EXPECT_NE(checks[0].title.find(c.slab), std::string::npos) << checks[0].title;
        } else {
            EXPECT_TRUE(checks.empty());
        }
        EXPECT_NE(w->project(), nullptr) << "the slabs open after OK";
        timer.stop();
        // The answer is set before the click because the exit action asks its question while the
        // click is being handled.
        ui.expect(plat::vbOK);
        vorna_test::clickAction(*w, "mnuFileExit");
        w.reset();
        settle();
        // ui is local to this pass of the loop, so the global pointer is cleared before it goes
        // out of scope, after the window is gone.
        plat::setInteraction(nullptr);
    }
}

}  // namespace
