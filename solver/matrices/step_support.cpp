/*
 * Gives the matrix steps a common frame. runGuarded starts a step and settles its exit state: it
 * counts as finished only if the state is EndSolving on return, while endStep and exceptions lead
 * to ExitWithoutSaving. Between them the steps use the option reader, the progress hooks and the
 * vector converters.
 */
#include "solver/matrices/step_support.h"

#include "solver/core/file_helpers.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "platform/core/interaction.h"
#include "solver/matrices/dense_solver.h"
#include "solver/matrices/matrix_steps.h"
#include "solver/matrices/parallel_for.h"

namespace matrices {

bool readSlabOptions(const std::string& slab, StepContext& form) {
    // ReadSlabMethod returns true on failure, the reverse of this function. The combined flag is
    // derived after it, from the options just read.
    if (GLOBAL::ReadSlabMethod(slab, 0, &form)) return false;
    SlabOptions& o = slabOptions();
    o.HasAddedSettlements = o.BlnExternalSlabs || o.BlnTemperatureChange || o.BlnAdditionalSettlement;
    return true;
}

void endStep() { solver::setExitState(SolvingState::ExitWithoutSaving); }

void attachProgress(vorna::FEM_Class& fem, StepContext& form) {
    // The hooks keep this pointer, so the form must outlive every use of fem that calls them.
    StepContext* f = &form;
    fem.hooks().progress = [f](int value, int, const std::string&, const std::string&) { f->progressBarValue(value); };
    fem.hooks().cancelRequested = [f] { return solver::activateDoEvents(f); };
    fem.hooks().parallelFor = [](int count, const std::function<void(int)>& body) { parallelFor(count, body); };
}

vorna::Vector toFem(const std::vector<double>& v) {
    // Slot 0 of the input is unused: 4 entries give a vector of length 3, and an empty input gives
    // length 0, not -1.
    vorna::Vector out(std::max<int>(0, static_cast<int>(v.size()) - 1));
    for (size_t i = 1; i < v.size(); ++i) out(static_cast<int>(i)) = v[i];
    return out;
}

std::vector<double> fromFem(const vorna::Vector& v, int n) {
    // Slot 0 stays 0 and v must hold at least n entries.
    std::vector<double> out(static_cast<size_t>(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) out[static_cast<size_t>(i)] = v(i);
    return out;
}

namespace {
CompressionSettlement& compressionSettlement() {
    // Created on first use, so a function can be installed during static initialisation too.
    static CompressionSettlement fn;
    return fn;
}
}  // namespace

void setCompressionSettlement(CompressionSettlement fn) { compressionSettlement() = std::move(fn); }
const CompressionSettlement& installedCompressionSettlement() { return compressionSettlement(); }

void runGuarded(StepContext& form, const std::function<void(StepContext&)>& step) {
    // A Cancel taken while the window started stands: the step does not run.
    if (solver::exitState() == SolvingState::ExitWithoutSaving) {
        form.unload();
        return;
    }
    try {
        // Reset first, so that an EndSolving left by an earlier step cannot pass for the success
        // of this one.
        solver::setExitState(SolvingState::StartSolving);
        step(form);
        if (solver::exitState() != SolvingState::EndSolving) {
            solver::setExitState(SolvingState::ExitWithoutSaving);
            form.unload();
        }
    } catch (const StepFailure& e) {
        GLOBAL::dataFile(1).abandon();
        plat::msgBox(e.text(), plat::vbOKOnly | plat::vbCritical | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                     form.title());
        solver::setExitState(SolvingState::ExitWithoutSaving);
        form.unload();
    } catch (...) {
        GLOBAL::HandleStepError();
        solver::setExitState(SolvingState::ExitWithoutSaving);
        form.unload();
    }
}

}  // namespace matrices
