/*
 * Runs one menu step or the whole sequence and keeps the result files, their record and the check
 * marks consistent with how the run ended. RunCalculationStep brackets the command: it takes a
 * snapshot, lets runCommand do the work, waits for background writes, then restores, discards or
 * trims results. runCommand passes each step to runItem, which runs the executor through the
 * host's window and records the files. Steps report their end through the shared exit state, which
 * has to be StartSolving before each run. filesBefore_, lateWriters_ and failedAfterChange_ carry
 * file knowledge from step to step.
 */
#include "solver/core/step_dispatcher.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>

#include "analysis/services/vorna_class.h"
#include "platform/core/atomic_file.h"
#include "platform/core/file_digest.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/wait_cancel_note.h"
#include "solver/core/calculation_files.h"
#include "solver/core/file_helpers.h"
#include "solver/core/matrix_handover.h"
#include "solver/core/result_guard.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"

namespace solver {
namespace {
constexpr const char* kStepNotAvailable = "هذه الخطوة غير متوفرة في هذه النسخة!";
bool among(int32_t v, std::initializer_list<int32_t> set) {
    for (int32_t s : set)
        if (v == s) return true;
    return false;
}

// A fingerprint (size and hash) of each file of the open project's
// folder that belongs to it: named after the project or one of its slabs, or
// a numbered file of its soil results and neighbours.
std::map<std::string, std::optional<plat::ContentDigest>> projectFingerprints() {
    namespace fs = std::filesystem;
    const SolverProjectState& p = solverProject();
    // Upper-cased like the stems below, so the match ignores ASCII case. Slab names start at index
    // 1, since entry 0 is only a placeholder.
    std::vector<std::string> bases;
    if (!p.CompleteFileName.empty()) bases.push_back(upperAscii(fs::path(p.CompleteFileName).stem().string()));
    if (!p.Proda.empty()) bases.push_back(upperAscii(p.Proda));
    for (size_t i = 1; i < p.SlabNames.size(); ++i)
        if (!p.SlabNames[i].empty()) bases.push_back(upperAscii(p.SlabNames[i]));
    std::map<std::string, std::optional<plat::ContentDigest>> prints;  // nullopt: not readable
    // Errors are not thrown: a folder that cannot be opened gives an empty map, and a failing
    // advance ends the listing with what was found so far.
    std::error_code ec;
    const fs::path dir = p.DataDir.empty() ? fs::path(".") : fs::path(p.DataDir);
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        const std::string stem = upperAscii(it->path().stem().string());
        bool ours = !name.empty() && name[0] >= '0' && name[0] <= '9';
        for (const std::string& b : bases) ours = ours || stem == b;
        // The record says when the steps ran, not what they computed.
        if (!ours || upperAscii(it->path().extension().string()) == kalfiles::kCalculationRecordExtension) continue;
        // Known digests are not read again (files written or read unchanged since).
        prints[name] = plat::digestOfFile(it->path().string());
    }
    return prints;
}

// True when a file that was there before is changed or gone.
bool changedSince(const std::map<std::string, std::optional<plat::ContentDigest>>& before) {
    // Only names from the earlier map are compared, so a file that is new since then does not
    // count as a change. Two nullopt prints are equal: a file unreadable both times counts as
    // unchanged.
    const auto after = projectFingerprints();
    for (const auto& [name, print] : before) {
        const auto it = after.find(name);
        if (it == after.end() || it->second != print) return true;
    }
    return false;
}
}  // namespace

void StepHost::runStepWindow(int item, const std::string& caption,
                             const std::function<void(StepContext&)>& run) {
    // The context lives only for this call, so run must not keep a reference to it.
    StepContext context(item, caption);
    run(context);
}

bool StepHost::showIterPara() {
    IterationSettings& it = iterationSettings();
    // OptStart 0 would be read by askIterationOnce as a cancelled dialog, so a run without windows
    // falls back to ending by accuracy. A choice made earlier is kept.
    if (it.OptStart == 0) it.OptStart = static_cast<int32_t>(SolvingState::EndSolvingByAccuracy);
    return true;
}

void StepHost::statusClear() { solver::statusClear(); }

// There are three outcomes: nothing changed leaves everything alone; a change that disables the
// menu keeps the old items and marks; a change with the menu enabled takes the offered items and
// clears the marks.
void StepDispatcher::applyOpen(const OpenOutcome& outcome) {
    if (!outcome.changed) return;
    menuEnabled_ = outcome.menuEnabled;
    if (!outcome.menuEnabled) return;
    visible_ = outcome.offered;
    checked_.fill(false);
}

void StepDispatcher::setVisible(const std::array<bool, kStepItemCount>& visible) {
    visible_ = visible;
    checked_.fill(false);
    menuEnabled_ = true;
}

void StepDispatcher::runExecutor(const StepRegistry& registry, int item, StepContext& context) {
    try {
        const StepExecutor* exec = registry.find(item);
        if (!exec) {
            plat::msgBox(titleStepCaption(item) + ": " + kStepNotAvailable,
                         plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, kAppTitle);
            setExitState(SolvingState::ExitWithoutSaving);
            context.unload();
            return;
        }
        (*exec)(context);
        // runItem set StartSolving before the window opened, so finding it here means the executor
        // returned without reporting an end. Counting that as success would check a step whose
        // result is unknown.
        if (exitState() == SolvingState::StartSolving) {
            plat::msgBox(titleStepCaption(item) + ": انتهت الخطوة دون أن تبلغ عن نهايتها!",
                         plat::vbCritical | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, kAppTitle);
            setExitState(SolvingState::ExitWithoutSaving);
        }
    } catch (...) {
        GLOBAL::HandleStepError();
        setExitState(SolvingState::ExitWithoutSaving);
        context.unload();
    }
}

// True when the options already show that iteration parameters will be needed, so a calculate-all
// asks before its first step and not in the middle. System 12 alone does not ask: MethodNo 7 in
// system 12, without nonlinear soil or nonlinear piled raft, gives false.
bool StepDispatcher::iterationDialogBeforeAll() const {
    const SolverProjectState& p = solverProject();
    const SlabOptions& o = slabOptions();
    return ((o.SystemMethodNo == 10 || o.SystemMethodNo == 11) && !p.IsolatedSlab) || o.BlnPiledRaftNonlinear ||
           o.BlnNonlinearSoil || among(o.MethodNo, {5, 6, 17, 18});
}

bool StepDispatcher::askIterationOnce() {
    // Set before the dialog opens, so a cancelled dialog counts as asked too.
    iterationAsked_ = true;
    return host_.showIterPara() && iterationSettings().OptStart != 0;
}

// n is the item of the command, not the step at fault. After a calculate-all only its own mark
// goes; the marks of the single steps stay.
void StepDispatcher::failAfterSteps(int n, StepCommandResult& result) {
    result.completed = false;
    if (n >= 0 && n < kStepItemCount) checked_[static_cast<size_t>(n)] = false;
}

StepCommandResult StepDispatcher::RunCalculationStep(int n) {
    // Calculate-all does not wait for the disk after each file: the files are
    // synced in the background, and all of them before the run ends.
    std::optional<plat::DeferredSyncRun> durable;
    if (n == kCalculateAllItem) durable.emplace();
    // The record is written once, when the command ends: its replacement
    // after each step waited behind the disk's writes of the large files.
    std::optional<DeferredRecord> record;
    if (n == kCalculateAllItem) record.emplace();
    beginResultCommand();
    VORNAClass::CancelRequested = false;
    plat::clearWaitCancelNote();
    ResultSnapshot found;
    try {
        // Taken before any step runs, as it is what a cancel goes back to. If it fails, the
        // command ends here with a default result: not completed and no failed item.
        found = takeResultSnapshot();
    } catch (...) {
        GLOBAL::HandleStepError();
        return StepCommandResult{};
    }
    failedAfterChange_ = -1;
    StepCommandResult result = runCommand(n);
    // The files written beside the work are complete when the command ends.
    try {
        // Waiting comes before the last recording and before the sync, so both deal with finished
        // files. An error here turns a completed command into a failed one, which then goes
        // through the discard branch below.
        matrixhandover::awaitWrites();
        // The files that were still being written when their step's were recorded.
        if (!lateWriters_.empty()) recordFiles(-1, true);
    } catch (...) {
        GLOBAL::HandleStepError();
        failAfterSteps(n, result);
    }
    lateWriters_.clear();
    if (durable) {
        try {
            durable->finish();
        } catch (...) {
            GLOBAL::HandleStepError();  // names the file not saved on the disk
            failAfterSteps(n, result);
        }
    }
    matrixhandover::reset();
    // Cancel is tested before failure, because a cancelled command also has completed false and
    // would otherwise lose the earlier results. A cancel that arrives when all steps have
    // completed changes nothing, and a command refused before its start takes neither branch.
    if (!result.completed && !result.cancelledBeforeStart && (VORNAClass::CancelRequested || plat::waitCancelNoted())) {
        // A cancel is no failure: the results of the run before stay as it
        // wrote them, and the command leaves none of its own.
        result.cancelled = true;
        beginResultCommand();
        try {
            restoreResultSnapshot(found);
        } catch (...) {
            GLOBAL::HandleStepError();
        }
    } else if (!result.completed && !result.cancelledBeforeStart && resultsToDiscard()) {
        discardFailedResults(result);
        try {
            // The record has to drop the files just removed; otherwise the next check would
            // compare the project with files that are gone.
            forgetRemovedFiles(calculationFilesNow());
        } catch (...) {
            GLOBAL::HandleStepError();
        }
    }
    // Only for a step run alone, since calculate-all renews the later steps itself. The last
    // argument is true only if n itself failed after changing files: when n is 16 and a repeated
    // step 21 fails, failedAfterChange_ is 21 and the argument is false. Without an earlier log
    // the stamp is 0.
    if (n != kCalculateAllItem && !result.cancelled)
        dropLaterResults(n, found.log ? found.log->lastStamp() : 0, result, !result.completed && failedAfterChange_ == n);
    if (record) {
        try {
            // Finished after the discarding and forgetting above, so the one write holds their
            // effect as well. It also runs for failed and cancelled commands.
            record->finish();
        } catch (...) {
            GLOBAL::HandleStepError();  // names the record not written
            failAfterSteps(n, result);
        }
    }
    // Cleared again at the end so that a late cancel does not linger in the shared flags after the
    // command.
    VORNAClass::CancelRequested = false;
    plat::clearWaitCancelNote();
    return result;
}

void StepDispatcher::dropLaterResults(int n, uint64_t stampBefore, StepCommandResult& result, bool failed) {
    LaterResultsRemoved removed;
    // An error here fails the command, as older results may then still lie beside the new ones.
    // Files that merely could not be deleted are listed in removed.kept and named to the user, and
    // the command keeps its outcome.
    try {
        removed = solver::removeLaterResults(n, visible_, stampBefore, failed);
    } catch (...) {
        GLOBAL::HandleStepError();
        failAfterSteps(n, result);
        return;
    }
    result.laterResultsRemoved = removed.steps;
    if (const std::string text = laterResultsRemovedText(n, removed, failed); !text.empty())
        plat::interaction().setStatusText(text);
    if (removed.kept.empty()) return;
    std::string names;
    for (const std::string& f : removed.kept) names += "\r'" + f + "'";
    plat::msgBox("تعذر حذف ملفات نتائج الخطوات التي بعد الخطوة \"" + titleStepCaption(n) + "\" للمشروع '" +
                     solverProject().DataDir + solverProject().Proda +
                     "'، وهي من حساب سابق، فلا تعتمد عليها ونفذ تلك الخطوات من جديد:" + names,
                 plat::vbCritical | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, kAppTitle);
}

void StepDispatcher::discardFailedResults(StepCommandResult& result) {
    const std::vector<std::string> kept = discardResults();
    // Set even when some files could not be deleted; the message then names those.
    result.resultsDiscarded = true;
    if (kept.empty()) return;
    std::string names;
    for (const std::string& f : kept) names += "\r'" + f + "'";
    plat::msgBox("تعذر حذف ملفات نتائج الحساب المرفوض للمشروع '" + solverProject().DataDir + solverProject().Proda +
                     "'، فلا تعتمد عليها واحسب المشروع من جديد:" + names,
                 plat::vbCritical | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, kAppTitle);
}

// Does the work of one command and returns at the first refusal or failed step, with result
// telling which. An invalid item or the separator gives a default result without touching any
// state.
StepCommandResult StepDispatcher::runCommand(int n) {
    SolverProjectState& p = solverProject();
    StepCommandResult result;
    if (n < 0 || n >= kStepItemCount || n == kSeparatorItem) return result;
    try {
        p.CalculateAllRunning = false;
        iterationAsked_ = false;
        p.StepCaption = menuStepCaption(n);
        // The starting point for recordFiles and for the two record checks below, so it must be
        // read before any step writes.
        filesBefore_ = calculationFilesNow();
        if (n == kCalculateAllItem) {
            p.CalculateAllRunning = true;
            // A copy, so the check and the loop work on the same set while visible_ stays as the
            // menu shows it.
            std::array<bool, kStepItemCount> steps = visible_;
            if (const auto& check = registry_.runInputCheck(); check && !check(steps)) {
                result.cancelledBeforeStart = true;
                result.refusedBeforeStart = true;
                return result;
            }
            // runItem does not ask during a calculate-all, so this is the only place where such a
            // run can be given its parameters or be cancelled by the dialog.
            if (iterationDialogBeforeAll() && !askIterationOnce()) {
                result.cancelledBeforeStart = true;
                return result;
            }
            if (p.StartMode == 1) host_.updateFile();
            clearTensionRemoval();
            // Ascending item order is the order of dependence: later steps read what earlier ones
            // wrote, so the first failure ends the run.
            for (int k = 0; k < kSeparatorItem; ++k) {
                if (!steps[k]) continue;
                p.StepCaption = menuStepCaption(k);
                if (!runItem(k, result)) return result;
            }
            checked_[kCalculateAllItem] = true;
            result.completed = true;
            return result;
        }
        // These three checks come before anything is run or written. Each has already told the
        // user the reason and filled in failedItem when it returns false.
        if (!inputsPresent(n, result)) return result;
        if (!recordedFilesKept(n, result)) return result;
        if (!earlierStepsCurrent(n, result)) return result;
        const bool removal = tensionRemovalRecorded();
        // Reading the whole folder is only worth it when a removal of tension is recorded;
        // otherwise the map stays empty and is not used.
        const auto before = removal ? projectFingerprints() : decltype(projectFingerprints()){};
        if (!runItem(n, result)) return result;
        // After a removal of tension, a step that changed what it found leaves
        // the files of the later steps, and the removal, from another state:
        // they are computed again, as calculate-all computes them.
        if (removal && changedSince(before)) {
            clearTensionRemoval();
            for (int k = n + 1; k < kSeparatorItem; ++k) {
                if (!visible_[k]) continue;
                p.StepCaption = menuStepCaption(k);
                if (!runItem(k, result)) return result;
            }
        }
        if (p.StartMode == 1) host_.updateFile();
        result.completed = true;
    } catch (...) {
        GLOBAL::HandleStepError();
        // An exception may leave any exit state behind, so the shared state goes back to its
        // starting value.
        setExitState(SolvingState::StartSolving);
        result.completed = false;
    }
    return result;
}

bool StepDispatcher::inputsPresent(int n, StepCommandResult& result) const {
    const SolverProjectState& p = solverProject();
    // An isolated slab has just the entry at index 1; a system has NSlab of them.
    const int32_t count = p.IsolatedSlab ? 1 : p.NSlab;
    for (const StepRegistry::Input& input : registry_.inputs(n)) {
        int writer = -1;
        // Looks for a visible step other than n that writes this input. If there is none, the file
        // is not checked, since no step could be named to the user as the one to run first. With
        // writers n and 5 and item 5 hidden, the input is passed over.
        for (int w : input.writers)
            if (w != n && w >= 0 && w < kSeparatorItem && visible_[static_cast<size_t>(w)]) {
                writer = w;
                break;
            }
        if (writer < 0) continue;
        // The second bound guards the names list: with NSlab 3 and only three entries, indexes 1
        // and 2 are checked and 3 is not read.
        for (int32_t i = 1; i <= count && i < static_cast<int32_t>(p.SlabNames.size()); ++i) {
            const std::string file = p.DataDir + p.SlabNames[static_cast<size_t>(i)] + input.extension;
            if (plat::fileExists(file)) continue;
            plat::msgBox("لا يمكن تنفيذ الخطوة \"" + titleStepCaption(n) + "\" وحدها للمشروع '" + p.DataDir + p.Proda +
                             "': الملف '" + file + "' غير موجود، فالخطوات التي تسبقها لم تنفذ بعد.\r\rنفذ الخطوات "
                             "بالترتيب بدءاً من \"" + titleStepCaption(writer) + "\"، أو \"" +
                             titleStepCaption(kCalculateAllItem) + "\".",
                         plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, kAppTitle);
            result.failedItem = n;
            result.failedTitle = titleStepCaption(n);
            return false;
        }
    }
    return true;
}

// An error while finding out counts as a refusal, so the step does not run on an unknown state.
bool StepDispatcher::earlierStepsCurrent(int n, StepCommandResult& result) const {
    const SolverProjectState& p = solverProject();
    StepToRunFirst first;
    try {
        first = stepToRunFirst(n, visible_, filesBefore_);
    } catch (...) {
        GLOBAL::HandleStepError();
        result.failedItem = n;
        result.failedTitle = titleStepCaption(n);
        return false;
    }
    // A negative item means no step has to run first.
    if (first.item < 0) return true;
    const std::string why = first.laterWriter >= 0 ? "، فلو نفذت وحدها لبقيت بجانب ملفاتها نتائج حساب آخر"
                                                   : "، فلا تقرأ الخطوة ملفات حساب المشروع";
    plat::msgBox("لا يمكن تنفيذ الخطوة \"" + titleStepCaption(n) + "\" وحدها للمشروع '" + p.DataDir + p.Proda + "': " +
                     first.reason + why + ". لم يتغير أي ملف.\r\rنفذ الخطوات بالترتيب "
                     "بدءاً من \"" + titleStepCaption(first.item) + "\"، أو \"" + titleStepCaption(kCalculateAllItem) +
                     "\".",
                 plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, kAppTitle);
    result.failedItem = n;
    result.failedTitle = titleStepCaption(n);
    // Lets the caller offer the step to start from, beside the message already shown.
    result.runFirstItem = first.item;
    return false;
}

bool StepDispatcher::recordedFilesKept(int n, StepCommandResult& result) const {
    try {
        // Reports a changed file by throwing, so returning normally means the files agree with the
        // record.
        checkCalculationFiles(filesBefore_);
        return true;
    } catch (...) {
        GLOBAL::HandleStepError();
        result.failedItem = n;
        result.failedTitle = titleStepCaption(n);
        return false;
    }
}

void StepDispatcher::recordFiles(int item, bool completed, DataLookups* lookups) {
    // A write still running belongs to the step that started it: recorded as
    // its file when a later record finds it done.
    const std::map<std::string, int> running = matrixhandover::runningWrites();
    for (const auto& [name, step] : running) lateWriters_[name] = step;
    const CalculationFiles after = calculationFilesNow();
    std::optional<DataReads> reads;
    if (lookups) reads = lookups->finish();
    // recordStepFiles must stay the first operand: it does the recording, and the tests after it
    // only decide whether a failed step is remembered as having changed files.
    if (recordStepFiles(filesBefore_, after, item, completed, lateWriters_, reads ? &*reads : nullptr) && !completed &&
        item >= 0)
        failedAfterChange_ = item;
    // The next step is compared with this state, so each step is credited only with its own
    // changes.
    filesBefore_ = after;
    for (auto it = lateWriters_.begin(); it != lateWriters_.end();)
        it = running.count(it->first) ? std::next(it) : lateWriters_.erase(it);
}

// Runs item k from StartSolving to its end state, records its files and sets its mark. Whatever
// the outcome, the shared exit state is StartSolving again on return, so the next item starts
// cleanly.
bool StepDispatcher::runItem(int k, StepCommandResult& result) {
    SolverProjectState& p = solverProject();
    const SlabOptions& o = slabOptions();
    auto fail = [&] {
        result.failedItem = k;
        result.failedTitle = titleStepCaption(k);
        return false;
    };
    const std::string caption = menuStepCaption(k);
    // Tells a window that closed early from a step that ran, as the host may return without
    // calling run.
    bool ran = false;
    auto run = [this, k, &ran](StepContext& ctx) {
        ran = true;
        // Background writes started by the executor are booked under k. runExecutor catches what
        // the step throws, so the reset to -1 follows a failed step too.
        matrixhandover::setWritingStep(k);
        runExecutor(registry_, k, ctx);
        matrixhandover::setWritingStep(-1);
    };
    setExitState(SolvingState::StartSolving);
    // The data files the step reads, recorded with its run.
    DataLookups lookups;

    if (k >= 16 && k <= 20) {
        bool ask = false;
        // Items 16 to 18 need parameters only for an iterative method outside system 12; items 19
        // and 20 ask whenever they are run alone. iterationAsked_ below keeps one command from
        // asking twice when it goes on to repeat later steps.
        if (k <= 18) ask = !p.CalculateAllRunning && o.IterativeMethod && o.SystemMethodNo != 12;
        else ask = !p.CalculateAllRunning;
        if (ask && !iterationAsked_ && !askIterationOnce()) {
            result.cancelledBeforeStart = true;
            return fail();
        }
        host_.runStepWindow(k, caption, run);
    } else if (k >= 21 && k <= 23) {
        // Solves, lets the remover act on the result, and solves again until the remover returns
        // 0, the step fails, or the method or a system rules removal out. For example, remover
        // results 1, 2, 0 mean three runs of the step.
        NegativePressureRound = 0;
        for (;;) {
            host_.runStepWindow(k, caption, run);
            if (exitState() == SolvingState::ExitWithoutSaving) break;
            if (among(o.MethodNo, {13, 20, 15, 16}) || !p.IsolatedSlab) break;
            const NegativePressureRemover& remover = registry_.negativePressureRemover();
            if (!remover) break;
            StepContext ctx(k, caption);
            NegativePressureRound = remover(ctx);
            if (NegativePressureRound == 0) break;
            // The end state of the last round must not remain, or runExecutor could not tell that
            // the next round failed to report its end.
            setExitState(SolvingState::StartSolving);
        }
    } else {
        host_.runStepWindow(k, caption, run);
    }
    host_.statusClear();
    if (ran) {
        try {
            // A failed step is recorded as well, because it may have changed files before it
            // stopped. Repeated rounds are recorded once, after the last.
            recordFiles(k, exitState() != SolvingState::ExitWithoutSaving, &lookups);
        } catch (...) {
            GLOBAL::HandleStepError();
            // A step whose files could not be recorded counts as failed, since later checks rely
            // on the record.
            setExitState(SolvingState::ExitWithoutSaving);
        }
    }
    // A window that closed before its step ran has computed nothing: the step
    // failed, it is not skipped.
    if (!ran && exitState() != SolvingState::ExitWithoutSaving) {
        plat::msgBox("لم تنفذ الخطوة \"" + titleStepCaption(k) + "\" للمشروع '" + p.DataDir + p.Proda +
                         "': أغلقت نافذتها قبل بدء الحساب!",
                     plat::vbCritical | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, kAppTitle);
        setExitState(SolvingState::ExitWithoutSaving);
    }
    if (exitState() == SolvingState::ExitWithoutSaving) {
        setExitState(SolvingState::StartSolving);
        return fail();
    }
    checked_[k] = true;
    setExitState(SolvingState::StartSolving);
    return true;
}

}  // namespace solver
