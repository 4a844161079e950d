/*
 * Calculates all steps of one project without a window and turns the outcome into an exit code.
 * The project is opened into the shared solverProject() state, and a StepDispatcher then takes
 * over the opening's outcome and runs the calculate-all item. Bad input or a refused start gives
 * 2, success 0, a failed step 1 and a cancelled run 3.
 */
#include "solver/core/batch_run.h"

#include <iostream>

#include "files/readers/cls_data_version.h"
#include "platform/core/paths.h"
#include "solver/core/result_guard.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_dispatcher.h"

namespace solver {

int runCalculateAll(const std::string& projectFile, const StepRegistry& registry, std::ostream& err) {
    OpenHost openHost;
    SolverProjectState& p = solverProject();
    p.OpenFromLauncher = true;  // no completeness dialog in a batch run
    const ProjectSnapshot before = ProjectSnapshot::take();
    // The name is static and outlives a run, so one left from before would end this run as
    // damaged.
    BasDataVersion::DamagedFile.clear();
    // A file found damaged by the version check ends the run as bad input.
    auto damaged = [&] {
        if (BasDataVersion::DamagedFile.empty()) return false;
        err << "vornasolverqe9: الملف \"" << BasDataVersion::DamagedFile
            << "\" تالف: ليس من هذا الإصدار ولا ملفاً كاملاً من إصدار قديم، ولم يتغير شيء\n";
        return true;
    };
    if (!VORNAFile(projectFile)) {
        err << "vornasolverqe9: \"" << projectFile << "\" ليس ملف مشروع موجوداً من نوع .PO1 أو .PO2\n";
        return 2;
    }
    const OpenOutcome opened = OpenProject(openHost, before);
    p.OpenFromLauncher = false;
    // Asked before opened.changed, so that a damaged file gets its own message and not the general
    // one about reading.
    if (damaged()) return 2;
    if (!opened.changed) {
        err << "vornasolverqe9: تعذرت قراءة المشروع \"" << projectFile << "\"\n";
        return 2;
    }
    if (!opened.menuEnabled) {
        err << "vornasolverqe9: لا يمكن حساب المشروع \"" << projectFile << "\"\n";
        return 2;
    }
    // A slab of a system calculated alone would overwrite its system results.
    if (p.IsolatedSlab) {
        // An empty name means the slab belongs to no system, and the run goes on.
        if (const std::string system = systemOfSlab(p.DataDir, p.Proda); !system.empty()) {
            err << "vornasolverqe9: " << aloneInSystemRefusal(p.Proda, system) << "\n";
            return 2;
        }
    }
    StepHost host;
    StepDispatcher dispatcher(registry, host);
    dispatcher.applyOpen(opened);
    const StepCommandResult result = dispatcher.RunCalculationStep(kCalculateAllItem);
    // The control sums of the final solution, once.
    if (const std::string sums = takeControlSumsText(); !sums.empty()) std::cerr << sums;
    // Asked again because the steps read files too; damage found there gives 2 even if the result
    // says completed.
    if (damaged()) return 2;
    if (result.refusedBeforeStart) {
        err << "vornasolverqe9: لم يبدأ حساب \"" << p.Proda << "\": معطيات ناقصة، ولم يتغير أي ملف\n";
        return 2;
    }
    if (result.completed) {
        err << "vornasolverqe9: انتهت كل خطوات \"" << p.Proda << "\" بنجاح\n";
        return 0;
    }
    // Handled before the failure messages, since a cancelled run can also carry a failedItem. A
    // negative item means no step is named.
    if (result.cancelled) {
        err << "vornasolverqe9: أوقف المستخدم حساب \"" << p.Proda << "\"";
        if (result.failedItem >= 0) err << " في الخطوة " << result.failedItem << " \"" << result.failedTitle << "\"";
        err << "، وبقيت ملفات الحساب السابق كما كانت\n";
        return 3;
    }
    if (result.resultsDiscarded) err << "vornasolverqe9: " << discardedResultsText(p.DataDir + p.Proda) << "\n";
    if (result.failedItem >= 0)
        err << "vornasolverqe9: فشلت الخطوة " << result.failedItem << " \"" << result.failedTitle << "\"\n";
    else
        err << "vornasolverqe9: لم يكتمل حساب الكل\n";
    return 1;
}

}  // namespace solver
