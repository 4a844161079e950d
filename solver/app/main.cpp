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
#include "solver/gui/frm_solver.h"
#include "solver/gui/solver_server.h"
#include "platform/automation/transport.h"

#ifdef VORNA_HAVE_LOADVECTOR
#include "solver/loadvector/register_steps.h"
#endif
#ifdef VORNA_HAVE_MATRICES
#include "solver/matrices/register_steps.h"
#endif
#ifdef VORNA_HAVE_RESULTS
#include "solver/results/register_steps.h"
#endif
#ifdef VORNA_HAVE_SOILKERNEL
#include "solver/soilkernel/register_steps.h"
#endif
#ifdef VORNA_HAVE_SOILSTEPS
#include "solver/soilsteps/register_steps.h"
#endif
#ifdef VORNA_HAVE_SOILANALYSIS
#include "solver/soilanalysis/register_steps.h"
#endif
#ifdef VORNA_HAVE_DESIGN
#include "solver/design/register_steps.h"
#endif
#ifdef VORNA_HAVE_FRAMES
#include "solver/frames/register_steps.h"
#endif
#ifdef VORNA_HAVE_ITERATION
#include "solver/iteration/register_steps.h"
#endif
#ifdef VORNA_HAVE_RESULTS_GUI
#include "solver/results_gui/frm_control.h"
#include "solver/results_gui/frm_negativ_pressures.h"
#endif
#ifdef VORNA_HAVE_SOILSTEPS_GUI
#include "solver/soilsteps_gui/moduli_tables.h"
#endif
#ifdef VORNA_HAVE_ITERATION_GUI
#include "solver/iteration_gui/frm_iteration.h"
#endif
#ifdef VORNA_HAVE_KALLIB_DIALOGS
#include "analysis/splash/analysis_gui_start.h"
#endif

namespace {

void registerSteps(StepRegistry& registry) {
    (void)registry;
#ifdef VORNA_HAVE_LOADVECTOR
    registerLoadvectorSteps(registry);
#endif
#ifdef VORNA_HAVE_MATRICES
    registerMatricesSteps(registry);
#endif
#ifdef VORNA_HAVE_RESULTS
    registerResultsSteps(registry);
#endif
#ifdef VORNA_HAVE_SOILKERNEL
    registerSoilkernelSteps(registry);
#endif
#ifdef VORNA_HAVE_SOILSTEPS
    registerSoilstepsSteps(registry);
#endif
#ifdef VORNA_HAVE_SOILANALYSIS
    registerSoilanalysisSteps(registry);
#endif
#ifdef VORNA_HAVE_DESIGN
    registerDesignSteps(registry);
#endif
#ifdef VORNA_HAVE_FRAMES
    registerFramesSteps(registry);
#endif
#ifdef VORNA_HAVE_ITERATION
    registerIterationSteps(registry);
#endif
}

// The windows and dialogs of the other modules (never in the batch run,
// which takes the defaults without a display).
void installWindows(frmSolver& window) {
    (void)window;
#ifdef VORNA_HAVE_RESULTS_GUI
    window.setStepWindow(solver::StepWindowKind::Control, showControlWindow);
    installNegativePressureDialog(&window);
#endif
#ifdef VORNA_HAVE_SOILSTEPS_GUI
    soilsteps_gui::installModuliTables();
#endif
#ifdef VORNA_HAVE_ITERATION_GUI
    window.setStepWindow(solver::StepWindowKind::Iteration, showIterationWindow);
#endif
}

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
        registerSteps(registry);
        return solver::runCalculateAll(project, registry, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "vornasolverqe9: " << e.what() << "\n";
        return 2;
    }
}

int runWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(solver::kAppTitle));
#ifdef VORNA_HAVE_KALLIB_DIALOGS
    startAnalysisGui(app);
#endif
    plat::QtSettingsStore::install();
    plat::QtInteraction& ui = plat::QtInteraction::install();
    StepRegistry registry;
    registerSteps(registry);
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
    installWindows(window);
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
