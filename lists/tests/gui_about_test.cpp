// Help > About of the list program, clicked in the program as its main
// starts it: a slab opened with its system of slabs is told it belongs to a
// system; a slab opened alone shows its own calculation method.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <filesystem>

#include "lists/gui/frm_list_main.h"
#include "lists/gui/list_start.h"
#include "platform/core/interaction.h"
#include "program_common/shell/program_start.h"
#include "testing/action_click.h"
#include "testing/modal_dialog.h"
#include "testing/program_start.h"
#include "testing/project_folders.h"

namespace fs = std::filesystem;

namespace {

QApplication& app() { return vorna_test::testApplication("vornalistqe9"); }

// The about box's description for the project given on the command line.
QString aboutFor(const fs::path& project) {
    progshell::ProgramArguments args;
    args.words = {project.string()};
    auto started = progshell::startProgram(app(), lists::listProgram(), args);
    EXPECT_FALSE(started.exitCode);
    // EXPECT_FALSE above does not leave the function, so a start without a window returns here
    // instead of using a null pointer.
    if (!started.window) return {};
    // With an empty endHook the File > Exit clicked below comes back here, and a second project
    // can be opened in the same process.
    started.window->endHook = [] {};
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::setInteraction(&ui);
    EXPECT_NE(started.window->project(), nullptr) << project.string();
    QString description;
    bool common = false;
    // The handler is set before the click because the box is modal: clickMenuItem returns only
    // after d.accept(), and by then common and description are filled.
    vorna_test::whenShown<QDialog>([&](QDialog& d) {
        common = d.objectName() == "frmAbout";
        if (auto* l = d.findChild<QLabel*>("lblDescription")) description = l->text();
        d.accept();
    });
    vorna_test::clickMenuItem(*started.window, "mnuAbout");
    // Also false when no dialog came up.
    EXPECT_TRUE(common);
    // The answer to the question at File > Exit has to be queued before the click that raises it.
    ui.expect(plat::vbOK);
    vorna_test::clickAction(*started.window, "mnuFileExit");
    // The window goes first, then the pointer to ui is withdrawn, since ui is a local that ends
    // with this function.
    started.window.reset();
    plat::setInteraction(nullptr);
    return description;
}

TEST(ListAbout, ASlabOfASystemIsToldItIsPartOfTheSystem) {
    app();
    const fs::path dir = vorna_test::freshDir("gui_about_system");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples/slab_system", dir);
    // Both files lie in the same folder, so the two descriptions differ only by which file the
    // program was started with.
    const QString system = aboutFor(dir / "SYSTEM.PO2");
    EXPECT_TRUE(system.contains(QString::fromUtf8("نظام من البلاطات"))) << system.toStdString();
    const QString alone = aboutFor(dir / "RAFT1.PO1");
    EXPECT_FALSE(alone.contains(QString::fromUtf8("نظام من البلاطات"))) << alone.toStdString();
    EXPECT_TRUE(alone.contains(QString::fromUtf8("طريقة"))) << alone.toStdString();
    fs::remove_all(dir);
}

// Enter on the focused system-information button presses that button (here,
// with no such program installed, its message), and the box stays open.
TEST(ListAbout, EnterOnTheSystemInformationButtonPressesIt) {
    app();
    // With one of these on the PATH the button would start it, and the message counted below would
    // not come.
    for (const char* name : {"hardinfo2", "hardinfo", "kinfocenter"})
        if (!QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty())
            GTEST_SKIP() << "a system information program is installed";
    const fs::path dir = vorna_test::freshDir("gui_about_enter");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples/slab_system", dir);
    progshell::ProgramArguments args;
    args.words = {(dir / "RAFT1.PO1").string()};
    auto started = progshell::startProgram(app(), lists::listProgram(), args);
    ASSERT_FALSE(started.exitCode);
    ASSERT_TRUE(started.window);
    started.window->endHook = [] {};
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::setInteraction(&ui);
    bool openAfterEnter = false;
    vorna_test::whenShown<QDialog>([&](QDialog& d) {
        auto* sysInfo = d.findChild<QPushButton*>("cmdSysInfo");
        ASSERT_NE(sysInfo, nullptr);
        // Enter raises the message within keyClick, so its answer is queued first.
        ui.expect(plat::vbOK);
        // A widget gets the keyboard focus only in an active window.
        d.activateWindow();
        sysInfo->setFocus();
        QTest::keyClick(sysInfo, Qt::Key_Return);
        // Read before accept(), which closes the box in any case.
        openAfterEnter = d.isVisible();
        d.accept();
    });
    vorna_test::clickMenuItem(*started.window, "mnuAbout");
    EXPECT_TRUE(openAfterEnter) << "Enter on the button is no OK";
    // Counted before File > Exit, which adds a message of its own; the check also guards the index
    // below.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "معلومات النظام غير متوفرة الآن.");
    ui.expect(plat::vbOK);
    vorna_test::clickAction(*started.window, "mnuFileExit");
    started.window.reset();
    plat::setInteraction(nullptr);
    fs::remove_all(dir);
}

}  // namespace
