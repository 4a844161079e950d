/*
 * Puts the solver together for the start road. The description from solverProgram() leads either
 * to calculateAll, which runs one project on the console, or to makeSolverWindow, which builds the
 * registry and then the main window on it. Both fill the registry through registerProgramSteps and
 * load process state, units and formats through startValues. Step modules and their dialogs take
 * part only when their VORNA_HAVE_ macro is defined at build time.
 */
#include "solver/app/program_setup.h"

#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <iostream>

#include "common/core/cls_kalder.h"
#include "common/ui/kalder_ui.h"
#include "platform/core/interaction.h"
#include "platform/qt/qt_interaction.h"
#include "program_common/units/bas_units.h"
#include "solver/core/batch_run.h"
#include "solver/core/file_helpers.h"
#include "solver/core/run_inputs.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/gui/frm_solver.h"
#include "solver/gui/solver_server.h"
#ifdef VORNA_HAVE_LOADVECTOR
#include "solver/loadvector/load_vector_step.h"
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

// Window and batch run both come through here, so one build offers the same steps either way. The
// input rules at the end are added whichever modules were built.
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
    // The data files the chosen options need, asked for before calculate-all.
    registry.setRunInputCheck(confirmRunInputs);
    // What the steps read from the steps before them: the nodal areas of the
    // load vector, the subgrade moduli of the linear solution that the
    // nonlinear analyses start from, the moments that the slab design takes
    // from the results, and the net that a frame or a wall analysis takes from
    // its preparing step (the earliest step the project offers that writes
    // them is named).
    for (int item : {2, 4, 5, 6, 7, 8, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25})
        registry.addInput(item, {".PL4", {0}});
    // The first string is the file read, the inner list the items that write it: 19 and 20 read
    // .PW1, which comes from 4, 13, 14 or 15.
    for (int item : {19, 20}) registry.addInput(item, {".PW1", {4, 13, 14, 15}});
    registry.addInput(24, {".PH3", {21, 23}});
    for (int item : {26, 27}) registry.addInput(item, {".PL9", {1}});
}

// Needs the finished window, because the step windows are hooked into it. The cast to void covers
// builds in which no macro leaves a use of the parameter.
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

// Defined here because deleting through the unique_ptr needs the complete frmSolver, which the
// header only declares. Members are destroyed in reverse order, so the window goes before the
// registry it was built on.
SolverProgram::~SolverProgram() = default;

int limitMallocArenas() {
#if defined(__GLIBC__)
    if (mallopt(M_ARENA_MAX, kMallocArenas) == 1) return kMallocArenas;
#endif
    // Reached without glibc, and also when mallopt refuses the cap, since it returns 1 only on
    // success.
    return 0;
}

namespace {

// The arena cap stands first so that it holds before later start work can create threads.
// Exceptions pass to the caller: the batch run ends with 2, the window start hands them to
// HandleStepError.
void startValues() {
    limitMallocArenas();
    solver::InitializeSolverProcess();
    BasStart::ReadUnits();
    BasStart::ReadNumberFormats();
    BasLoadVector::useUserSummaryUnits();
}

// The index of "--calculate-all" among the words, or -1.
int calculateAllIndex(const progshell::ProgramArguments& args) {
    // The position matters, not just the presence, because the project is the word after it: with
    // "--calculate-all A.PO1" the index is 0 and the project is word 1.
    for (size_t i = 0; i < args.words.size(); ++i)
        if (args.words[i] == "--calculate-all") return static_cast<int>(i);
    return -1;
}

bool helpAsked(const progshell::ProgramArguments& args) {
    for (const std::string& w : args.words)
        if (w == "--help" || w == "-h") return true;
    return false;
}

constexpr const char* kUsage = "الاستخدام: vornasolverqe9 --calculate-all PROJECT.PO1|PROJECT.PO2\n";

int calculateAll(const progshell::ProgramArguments& args) {
    if (helpAsked(args)) {
        std::cout << kUsage
                  << "يحسب كل خطوات المشروع بدون نوافذ؛ الرسائل على الخرج القياسي للأخطاء.\n"
                     "رمز الخروج: 0 انتهت كل الخطوات بنجاح، 1 فشلت خطوة، 2 تعذر فتح المشروع.\n"
                     "vornasolverqe9 [PROJECT.PO1]: البرنامج بنافذته.\n";
        return 0;
    }
    // The index cannot be -1 here: claimsBatch lets a run in only with the option or a help word,
    // and help has already returned. Any new way into the batch run must keep this, or the cast
    // would turn -1 into a huge index.
    const size_t i = static_cast<size_t>(calculateAllIndex(args));
    // With "--calculate-all" as the last word, say index 0 of 1 word, 0 + 1 >= 1 holds and the run
    // ends with 2 before anything is set up.
    if (i + 1 >= args.words.size()) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        startValues();
        StepRegistry registry;
        registerProgramSteps(registry);
        return runCalculateAll(args.words[i + 1], registry, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "vornasolverqe9: " << e.what() << "\n";
        return 2;
    }
}

// The registry is filled before the window is constructed on it, and both sit in one heap object,
// so the registry keeps its address when the program is handed on.
std::unique_ptr<SolverProgram> makeSolverWindow(const progshell::ProgramArguments& args) {
    auto program = std::make_unique<SolverProgram>();
    registerProgramSteps(program->registry);
    if (args.server()) solverProject().StartMode = 1;
    // A failure here does not by itself end the start: once HandleStepError returns, the window is
    // still made.
    try {
        startValues();
        ClsKalderUi::GetHelpFileName("vorna");
    } catch (...) {
        GLOBAL::HandleStepError();
    }
    // The window restores its place, its bars and their layout when it is made.
    program->window = std::make_unique<frmSolver>(program->registry);
    frmSolver& window = *program->window;
    installProgramWindows(window);
    // Only a QtInteraction takes a parent window; for another kind of interaction the cast gives
    // null and nothing is set.
    if (auto* ui = dynamic_cast<plat::QtInteraction*>(&plat::interaction())) ui->setParentWidget(&window);
    // Stays disabled until serve or startByUser enables it, so the user cannot work in it while
    // the start is still under way.
    window.setEnabled(false);
    if (!args.server()) window.show();
    return program;
}

}  // namespace

progshell::ProgramDescription<SolverProgram> solverProgram() {
    progshell::ProgramDescription<SolverProgram> d;
    d.title = kAppTitle;
    d.splashText = "- حسابات";
    d.analysisServices = true;
    d.makeWindow = makeSolverWindow;
    d.serve = [](SolverProgram& p, const std::string& socket) {
        p.window->setEnabled(true);
        return serveSolverAutomation(*p.window, socket);
    };
    d.startByUser = [](SolverProgram& p, const progshell::ProgramArguments& args) {
        p.window->setEnabled(true);
        p.window->openProjectFile(args.projectPath());
        return true;
    };
    // Help words are claimed too, so "--help" alone prints the usage without a window being made.
    d.claimsBatch = [](const progshell::ProgramArguments& args) {
        return calculateAllIndex(args) >= 0 || helpAsked(args);
    };
    d.runBatch = calculateAll;
    return d;
}

}  // namespace solver
