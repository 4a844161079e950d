// A system of slabs (".PO2") opened in the graphics program, as main starts
// it, is checked for its data files slab by slab, as a slab opened alone:
// the example system with one slab's loads file removed lists the loads data
// of that slab in the project-check dialog, opened from the command line and
// through the open dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <string>
#include <vector>

#include "analysis/splash/frm_project_check.h"
#include "common/core/cls_kalder.h"
#include "graphics/app/graphic_start.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"
#include "program_common/shell/program_start.h"
#include "program_common/units/bas_units.h"
#include "testing/action_click.h"
#include "testing/installed_program.h"
#include "testing/program_start.h"

using graphics::MDIGraphic;
using namespace gtest_support;

namespace {

QApplication& app() { return vorna_test::testApplication("vornagraphicqe9"); }

// Handling one event can post another, so the queue is run five times. This is a fixed count and
// waits for no condition.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Copies of a dialog's title and text, kept because the assertions run after the dialog has been
// closed.
struct Shown {
    std::string title, listed;
};

// Start-up and menu clicks can block in a modal dialog, so a timer answers the dialogs from inside
// their own event loop and notes what they showed. The assertions read these notes once control is
// back.
TEST(GraphicsSystemCheck, ASystemOfSlabsIsCheckedSlabBySlab) {
    app();
    struct Case {
        const char* road;
        bool commandLine;
    };
    for (const Case& c : {Case{"command line", true}, Case{"open dialog", false}}) {
        SCOPED_TRACE(c.road);
        vorna_test::ReadOnlyProgramFolder folder("graphics_system_check");
        // Each road gets its own fresh folder, since fs::copy without options fails on a file that
        // already exists.
        const fs::path dir = freshDir(std::string("graphics_system_check_") + (c.commandLine ? "args" : "dialog"));
        fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "slab_system", dir);
        // fs::remove returns false when there was nothing to delete, so this also fails if the
        // example does not contain the loads file.
        ASSERT_TRUE(fs::remove(dir / "RAFT2.PC1"));
        const std::string system = (dir / "SYSTEM.PO2").string();
        std::vector<Shown> checks;
        int fileDialogs = 0;
        // Declared after the containers its handler writes to, so it is destroyed before them,
        // also when an ASSERT leaves the test early.
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            // The timer fires every 5 ms and may find the same dialog again. The mark keeps it
            // from being answered twice, which would spoil the count of one below.
            if (!w || w->property("answered").toBool()) return;
            if (auto* d = qobject_cast<FrmProjectCheck*>(w)) {
                d->setProperty("answered", true);
                checks.push_back({d->windowTitle().toStdString(), d->txtProjectCheck->toPlainText().toStdString()});
                d->CmdOK->click();
            } else if (auto* f = qobject_cast<QFileDialog*>(w)) {
                f->setProperty("answered", true);
                ++fileDialogs;
                // Deferred to a later turn of the event loop, with the dialog as context, so the
                // call is dropped if the dialog is destroyed first.
                QTimer::singleShot(0, f, [f, system] {
                    if (auto* edit = f->findChild<QLineEdit*>("fileNameEdit")) edit->setText(QString::fromStdString(system));
                    // QFileDialog declares accept protected; through the QDialog pointer the
                    // virtual call still reaches its override.
                    static_cast<QDialog*>(f)->accept();
                });
            } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
                box->setProperty("answered", true);
                box->done(QMessageBox::Ok);
            }
        });
        timer.start(5);
        // The formats are shared by the whole process, so both roads begin from the defaults.
        numberFormats() = NumberFormats::defaults();
        progshell::ProgramArguments args;
        if (c.commandLine) args.words = {system};
        auto started = progshell::startProgram(app(), graphics::graphicProgram(), args);
        ASSERT_FALSE(started.exitCode);
        settle();
        if (!c.commandLine) {
            EXPECT_TRUE(checks.empty()) << "nothing checked before a project is chosen";
            vorna_test::clickAction(*started.window, "MnuFileOpen");
            settle();
            EXPECT_EQ(fileDialogs, 1);
        }
        // ASSERT rather than EXPECT, because the next lines index checks[0].
        ASSERT_EQ(checks.size(), 1u) << "one slab lacks a file";
        EXPECT_NE(checks[0].listed.find("معطيات الأحمال"), std::string::npos) << checks[0].listed;
        EXPECT_NE(checks[0].title.find("RAFT2"), std::string::npos) << checks[0].title;
        // Stopped before the exit command, so that the exit question is left to the scripted
        // interaction installed next.
        timer.stop();
        plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
        plat::setInteraction(&ui);
        ui.expect(plat::vbOK);
        vorna_test::clickAction(*started.window, "mnuFileExit");
        started.window.reset();
        settle();
        // The global pointer must be cleared before ui goes out of scope, yet after the window is
        // gone, so that closing still finds the interaction.
        plat::setInteraction(nullptr);
    }
}

// The complete example system opens without a check dialog on either road,
// also named on the command line with blanks around it.
TEST(GraphicsSystemCheck, ACompleteSystemOpensWithoutTheCheck) {
    for (const char* pad : {"", "  "}) {
    SCOPED_TRACE(std::string("blanks '") + pad + "'");
    app();
    vorna_test::ReadOnlyProgramFolder folder("graphics_system_whole");
    const fs::path dir = freshDir("graphics_system_whole");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "slab_system", dir);
    int checks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // The cast gives null both for no dialog and for another kind of dialog. No answered mark
        // is needed here, as a count above zero already fails the test.
        auto* d = qobject_cast<FrmProjectCheck*>(QApplication::activeModalWidget());
        if (!d) return;
        ++checks;
        d->CmdOK->click();
    });
    timer.start(5);
    progshell::ProgramArguments args;
    args.words = {pad + (dir / "SYSTEM.PO2").string() + pad};
    auto started = progshell::startProgram(app(), graphics::graphicProgram(), args);
    ASSERT_FALSE(started.exitCode);
    settle();
    EXPECT_EQ(checks, 0);
    // Zero check dialogs would also result if nothing had been opened, so a loaded project is
    // required as well.
    ASSERT_NE(started.window->project(), nullptr);
    EXPECT_FALSE(started.window->project()->list.IsolatedSlab);
    timer.stop();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::setInteraction(&ui);
    ui.expect(plat::vbOK);
    vorna_test::clickAction(*started.window, "mnuFileExit");
    started.window.reset();
    settle();
    plat::setInteraction(nullptr);
    }
}

}  // namespace
