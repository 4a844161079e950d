// Start of the solver: the main window with the project named on the command
// line, or "--calculate-all PROJECT" without any window.
#include <QApplication>
#include <QCoreApplication>
#include <cstring>
#include <iostream>
#include <string>

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "common/ui/kalder_ui.h"
#include "platform/core/interaction.h"
#include <QMessageBox>
#include <QProgressDialog>
#include <QStatusBar>

#include "platform/qt/qt_interaction.h"
#include "platform/qt/qt_settings_store.h"
#include "program_common/units/bas_units.h"
#include "solver/core/batch_run.h"
#include "solver/core/file_helpers.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/app/program_setup.h"
#include "solver/gui/frm_solver.h"
#include "solver/gui/solver_server.h"
#include "platform/automation/transport.h"


namespace {

void startValues() {
    solver::InitializeSolverProcess();
    BasStart::ReadUnits();
    BasStart::ReadNumberFormats(solverProject().ProgrDir);
}

int calculateAll(int argc, char** argv, const std::string& project) {
    QCoreApplication app(argc, argv);  // no display needed
    QCoreApplication::setApplicationName(QString::fromStdString(solver::kAppTitle));
    plat::ScriptedInteraction batch(plat::ScriptedInteraction::Mode::Batch);
    plat::ScopedInteraction scope(batch);
    plat::QtSettingsStore::install();
    try {
        startValues();
        StepRegistry registry;
        solver::registerProgramSteps(registry);
        return solver::runCalculateAll(project, registry, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "vornasolverqe9: " << e.what() << "\n";
        return 2;
    }
}

int runWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(solver::kAppTitle));
    solver::startSolverGui(app);
    plat::QtInteraction& ui = plat::QtInteraction::install();
    StepRegistry registry;
    solver::registerProgramSteps(registry);
    std::string commandLine;
    for (int i = 1; i < argc; ++i) commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    // "--automation SOCKET": the launcher's server, hidden until MDIShow.
    const std::string automation = plat::automation::automationSocketArgument(argc, argv);
    if (!automation.empty()) solverProject().StartMode = 1;

    if (automation.empty()) VORNAClass::ShowSplash("- حسابات");
    try {
        startValues();
        ClsKalderUi::GetHelpFileName("vorna");
    } catch (...) {
        GLOBAL::HandleStepError();
    }
    // The window restores its place, its bars and their layout when it is made.
    frmSolver window(registry);
    solver::installProgramWindows(window);
    ui.setParentWidget(&window);
    window.setEnabled(false);
    if (automation.empty()) window.show();
    VORNAClass::EndSplash();
    window.setEnabled(true);
    if (!automation.empty()) {
        if (!serveSolverAutomation(window, automation)) return 3;
    } else {
        window.openProjectFile(commandLine);
    }
    const int rc = app.exec();
    plat::automation::stopServing();  // the server object goes before its window
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--calculate-all") != 0) continue;
        if (i + 1 >= argc) {
            std::cerr << "usage: vornasolverqe9 --calculate-all PROJECT.PO1|PROJECT.PO2\n";
            return 2;
        }
        return calculateAll(argc, argv, argv[i + 1]);
    }
    return runWindow(argc, argv);
}
