#pragma once
// Runs one step item, or all offered items in menu order, through the exit-state
// protocol: every step starts at StartSolving; ExitWithoutSaving ends the whole
// command without a check mark; any other end state checks the item.
#include <array>
#include <map>
#include <functional>
#include <string>
#include <vector>

#include "solver/core/calculation_files.h"
#include "solver/core/step_registry.h"

namespace solver {

struct OpenOutcome;

// What the shell provides: the step windows, the iteration-parameter dialog and
// the launcher. The defaults serve a run without windows.
class StepHost {
public:
    virtual ~StepHost() = default;
    // Runs run(context) for the item, normally inside the item's modal window.
    virtual void runStepWindow(int item, const std::string& caption,
                               const std::function<void(StepContext&)>& run);
    // The iteration-parameter dialog; false when it was cancelled (OptStart 0).
    virtual bool showIterPara();
    virtual void updateFile() {}  // tells the launcher that project files changed
    virtual void statusClear();
};

struct StepCommandResult {
    bool completed = false;  // every step of the command ended successfully
    int failedItem = -1;     // the step that ended the command, or -1
    std::string failedTitle;
    bool cancelledBeforeStart = false;  // the iteration dialog was cancelled, or the run refused
    bool refusedBeforeStart = false;    // data the options need are missing: nothing ran
    bool resultsDiscarded = false;      // the failed command's result files were removed
    bool cancelled = false;             // stopped by the user: the earlier results were kept
    int runFirstItem = -1;              // refused: the step to run before this one
    // A step alone that changed its files: the later steps whose older results were removed.
    std::vector<int> laterResultsRemoved;
};

class StepDispatcher {
public:
    StepDispatcher(const StepRegistry& registry, StepHost& host) : registry_(registry), host_(host) {}

    // Visible items and cleared check marks after an open.
    void applyOpen(const OpenOutcome& outcome);
    void setVisible(const std::array<bool, kStepItemCount>& visible);

    // The click on item n (0..29); 29 is calculate all.
    StepCommandResult RunCalculationStep(int n);

    bool visible(int item) const { return visible_.at(item); }
    bool checked(int item) const { return checked_.at(item); }
    bool menuEnabled() const { return menuEnabled_; }
    int NegativePressureRound = 0;

    // Runs an item's executor inside its window: a missing executor, an escaped
    // error or an executor that did not report its end sets ExitWithoutSaving.
    static void runExecutor(const StepRegistry& registry, int item, StepContext& context);

private:
    StepCommandResult runCommand(int n);
    bool runItem(int item, StepCommandResult& result);  // false ends the command
    // The declared inputs of a step run alone are there; false (after saying
    // which file and which step writes it) when one is missing.
    bool inputsPresent(int n, StepCommandResult& result) const;
    // The calculation files are as the steps left them (or the project keeps
    // no record); false, after naming the changed file, when one is not.
    bool recordedFilesKept(int n, StepCommandResult& result) const;
    // The steps before n ran in order after what they read last changed; false,
    // after naming the step to run first, when one did not.
    bool earlierStepsCurrent(int n, StepCommandResult& result) const;
    bool iterationDialogBeforeAll() const;
    // The iteration-parameter dialog once per command; false when cancelled.
    bool askIterationOnce();
    // A file of the command not complete or not on the disk after its steps
    // ended: the command failed and is not checked.
    void failAfterSteps(int n, StepCommandResult& result);
    // Removes the result files of a failed command that wrote or refused some.
    void discardFailedResults(StepCommandResult& result);
    // After step n alone changed its files, the later steps' older results
    // go, and the status line says which.
    void dropLaterResults(int n, uint64_t stampBefore, StepCommandResult& result, bool failed);
    // Records the calculation files after step item ran (-1: after the writes
    // of the command's steps ended).
    // lookups: the step's, whose data files are recorded with it.
    void recordFiles(int item, bool completed, DataLookups* lookups = nullptr);

    const StepRegistry& registry_;
    StepHost& host_;
    std::array<bool, kStepItemCount> visible_{};
    std::array<bool, kStepItemCount> checked_{};
    bool menuEnabled_ = false;
    bool iterationAsked_ = false;  // within the running command
    CalculationFiles filesBefore_;  // the calculation files before the running step
    // Files whose writes still ran when their step's files were recorded, with the step.
    std::map<std::string, int> lateWriters_;
    int failedAfterChange_ = -1;  // the step of the command that failed after changing its files
};

}  // namespace solver
