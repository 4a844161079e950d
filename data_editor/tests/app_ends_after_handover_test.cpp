// The data editor, started as its main starts it in a process of its own,
// hands the project list to the text editor ("&إظهار في KALDER-نصوص" of the
// project browser's print choice) and is ended with File > Exit: the process
// ends within seconds and leaves neither the text editor nor a zombie behind.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>
#include <filesystem>

#include "data_editor/app/wiring.h"
#include "data_editor/shell/frm_data.h"
#include "files/browser_gui/frm_file_list.h"
#include "platform/automation/transport.h"
#include "program_common/shell/program_start.h"
#include "testing/action_click.h"
#include "testing/scripted_steps.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;

namespace {

QWidget* mainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<DataShell::FrmData*>(w) && w->isVisible()) return w;
    return nullptr;
}

QAbstractButton* buttonWithText(QWidget* w, const QString& text) {
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// The program's own start-up and event loop, the steps of a user on its windows.
int dataEditorHandingOver() {
    plat::automation::ServerRegistry::registerClass("ClsTextExe", KALEDITA8);
    auto& steps = vorna_test::ScriptedSteps::instance();
    steps.add("the main window", [] { return mainWindow() && !QApplication::activeModalWidget(); });
    steps.add("the project browser", [] {
        QTimer::singleShot(0, [] { vorna_test::clickAction(*mainWindow(), "mnuFileList"); });
        return true;
    });
    steps.add("its print choice", [] {
        QWidget* browser = vorna_test::modal<FrmFileList>();
        if (!browser) return false;
        QAbstractButton* print = buttonWithText(browser, QString::fromUtf8("...&طباعة قائمة الملفات"));
        if (!print) return false;
        QTimer::singleShot(0, print, &QAbstractButton::click);
        return true;
    });
    steps.add("the text editor chosen", [] {
        QWidget* choice = vorna_test::modal<FrmPrintFileList>();
        if (!choice) return false;
        QAbstractButton* editor = buttonWithText(choice, QString::fromUtf8("&إظهار في KALDER-نصوص"));
        QAbstractButton* ok = buttonWithText(choice, QString::fromUtf8("&نعم"));
        if (!editor || !ok) return false;
        editor->click();
        QTimer::singleShot(0, ok, &QAbstractButton::click);
        return true;
    });
    steps.add("the text editor running", [] {
        return vorna_test::childRuns("kaledita8") && vorna_test::modal<FrmFileList>();
    });
    steps.add("the browser closed", [] {
        QWidget* browser = vorna_test::modal<FrmFileList>();
        if (!browser) return false;
        if (QAbstractButton* close = buttonWithText(browser, QString::fromUtf8("إ&غلاق")))
            QTimer::singleShot(0, close, &QAbstractButton::click);
        return true;
    });
    steps.add("File > Exit", [] {
        if (QApplication::activeModalWidget() || !mainWindow()) return false;
        QTimer::singleShot(0, [] { vorna_test::clickAction(*mainWindow(), "mnuFileExit"); });
        return true;
    });
    steps.add("the end confirmed", [] { return vorna_test::acceptMessageBox(); });
    steps.startWithApplication();
    char name[] = "vornadataqe9";
    char* argv[] = {name, nullptr};
    const int rc = progshell::runProgram(1, argv, DataEditorWiring::dataEditorProgram());
    // Every process the program started has ended and been waited for.
    if (const int left = vorna_test::childrenLeftCode()) return left;
    if (!steps.current().empty() && steps.current() != "the end confirmed") {
        std::fprintf(stderr, "ended at the step: %s\n", steps.current().c_str());
        return 4;
    }
    return rc;
}

TEST(DataEditorEnds, AfterTheProjectListWasShownInTheTextEditor) {
    const fs::path root = vorna_test::programTestRoot("data_ends_handover", true);
    // the settings shipped with the programs, as an installation has them
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "resources/defaults", root / "defaults", fs::copy_options::recursive);
    const vorna_test::ChildRun r = vorna_test::runChild(dataEditorHandingOver, 120000);
    vorna_test::expectEndedCleanly(r, "the data editor did not end within two minutes");
    fs::remove_all(root);
}

}  // namespace
