#include "solver/app/program_setup.h"

#include "platform/qt/qt_settings_store.h"
#include "solver/core/step_registry.h"
#include "solver/gui/frm_solver.h"

#ifdef VORNA_HAVE_KALLIB_DIALOGS
#include "analysis/splash/analysis_gui_start.h"
#endif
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

namespace solver {

void registerProgramSteps(StepRegistry& registry) {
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

void installProgramWindows(frmSolver& window) {
    (void)window;
#ifdef VORNA_HAVE_RESULTS_GUI
    window.setStepWindow(StepWindowKind::Control, showControlWindow);
    installNegativePressureDialog(&window);
#endif
#ifdef VORNA_HAVE_SOILSTEPS_GUI
    soilsteps_gui::installModuliTables();
#endif
#ifdef VORNA_HAVE_ITERATION_GUI
    window.setStepWindow(StepWindowKind::Iteration, showIterationWindow);
#endif
}

void startSolverGui(QApplication& app) {
#ifdef VORNA_HAVE_KALLIB_DIALOGS
    startAnalysisGui(app);
#else
    (void)app;
#endif
    plat::QtSettingsStore::install();
}

}  // namespace solver
