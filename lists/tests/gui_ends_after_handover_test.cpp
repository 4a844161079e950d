// The list program, started as its main starts it in a process of its own
// with a project, hands the project's data tables to the text editor
// ("mnuDataTextEditor", every table chosen) and is ended with File > Exit:
// the process ends within seconds and leaves neither the text editor nor a
// zombie behind.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include <cstdio>
#include <filesystem>

#include "lists/gui/frm_list_main.h"
#include "lists/gui/frm_plot_page.h"
#include "lists/gui/list_start.h"
#include "platform/automation/transport.h"
#include "program_common/shell/program_start.h"
#include "testing/action_click.h"
#include "testing/scripted_steps.h"
#include "testing/program_start.h"
#include "testing/project_folders.h"

namespace fs = std::filesystem;

namespace {

// The window is made inside runProgram, so the steps look it up by type each time; the result is
// null before it is shown and after it is closed.
QWidget* mainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<lists::FrmListMain*>(w) && w->isVisible()) return w;
    return nullptr;
}

void clickLater(QWidget* dialog, const char* name) {
    // The click waits for the event loop, so the step returns first and is not held up by a dialog
    // the click opens. Nothing happens when no button has that name.
    if (auto* b = dialog->findChild<QAbstractButton*>(name)) QTimer::singleShot(0, b, &QAbstractButton::click);
}

int listsHandingOver(const std::string& project) {
    plat::automation::ServerRegistry::registerClass("ClsTextExe", KALEDITA8);
    auto& steps = vorna_test::ScriptedSteps::instance();
    steps.add("the main window with the project", [] { return mainWindow() && !QApplication::activeModalWidget(); });
    steps.add("the data through the text editor", [] {
        QTimer::singleShot(0, [] { vorna_test::clickAction(*mainWindow(), "mnuDataTextEditor"); });
        return true;
    });
    steps.add("every table chosen", [] {
        QWidget* d = QApplication::activeModalWidget();
        // false while the list of tables is not up, so the step is not yet done.
        if (!d || d->objectName() != "frmGroupList") return false;
        // click() toggles, so a box already checked is left alone.
        if (auto* all = d->findChild<QCheckBox*>("ChkSelectAll"); all && !all->isChecked()) all->click();
        clickLater(d, "CmdOK");
        return true;
    });
    steps.add("the page settings confirmed", [] {
        lists::FrmPlotPage* d = vorna_test::modal<lists::FrmPlotPage>();
        // The page dialog need not come up: a running text editor counts as this step done.
        if (!d) return vorna_test::childRuns("kaledita8");
        QTimer::singleShot(0, d->CmdOK, &QAbstractButton::click);
        return true;
    });
    steps.add("the text editor running", [] {
        // Exit comes only once the editor runs, since the test is about ending with it alive.
        return vorna_test::childRuns("kaledita8") && !QApplication::activeModalWidget();
    });
    steps.add("File > Exit", [] {
        if (QApplication::activeModalWidget() || !mainWindow()) return false;
        QTimer::singleShot(0, [] { vorna_test::clickAction(*mainWindow(), "mnuFileExit"); });
        return true;
    });
    steps.add("the end confirmed", [] { return vorna_test::acceptMessageBox(); });
    // Has to stand before runProgram, which returns only when the program has ended.
    steps.startWithApplication();
    std::string arg0 = "vornalistqe9", arg1 = project;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    const int rc = progshell::runProgram(2, argv, lists::listProgram());
    // A process left behind decides the result before the program's own return code does.
    if (const int left = vorna_test::childrenLeftCode()) return left;
    // An end at an earlier step is a failure even with return code 0, so 4 is returned and the
    // step named on stderr.
    if (steps.current() != "the end confirmed") {
        std::fprintf(stderr, "ended at the step: %s\n", steps.current().c_str());
        return 4;
    }
    return rc;
}

TEST(ListsEnd, AfterTheDataTablesWereShownInTheTextEditor) {
    const fs::path root = vorna_test::programTestRoot("lists_ends_handover", true);
    // the settings shipped with the programs, as an installation has them
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "resources/defaults", root / "defaults", fs::copy_options::recursive);
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples/raft", root / "raft");
    const std::string project = (root / "raft" / "RAFT.PO1").string();
    // listsHandingOver runs in a child process, so its QApplication and the text editor it starts
    // stay apart from the test's own process.
    const vorna_test::ChildRun r = vorna_test::runChild([&] { return listsHandingOver(project); }, 30000);
    vorna_test::expectEndedCleanly(r, "the list program did not end within two minutes");
    fs::remove_all(root);
}

}  // namespace
