#pragma once
// The 30 items of the Calculations menu, the offer table, and the registry that
// maps an item to the executor that computes it.
//
// How a step module registers its executors:
//   solver/<name>/register_steps.h declares
//       class StepRegistry;
//       void register<Name>Steps(StepRegistry& registry);
//   where <Name> is the folder name with its first letter in capitals
//   (registerLoadvectorSteps, registerMatricesSteps, registerResultsSteps,
//   registerSoilkernelSteps, registerSoilstepsSteps).
//   and its .cpp calls registry.add(item, executor) for each item it computes,
//   e.g. registry.add(13, [](StepContext& ctx) { BasSlabStiffness::AssembleSlabStiffness(ctx); });
//   The program's start-up (solver/app/main.cpp) calls every built module's
//   register function once (compile definition VORNA_HAVE_<NAME>).
//
// Executor contract: it reads solverProject() and slabOptions() (and the slab
// list and headers again through GLOBAL::ReadSlabList / ReadSlabMethod), reports
// progress through the context, and ends with the exit state
//   SolvingState::EndSolving (4)        finished (ctx.computationTime() sets it), or
//   SolvingState::ExitWithoutSaving (3) cancelled, input missing, or failed.
// A VbError or other exception thrown by the executor is reported through
// GLOBAL::HandleStepError and ends the step with 3. An executor that returns
// with the exit state still 0 counts as failed: a step never succeeds silently.
#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct SlabOptions;

namespace solver {

constexpr int kStepItemCount = 30;
constexpr int kSeparatorItem = 28;
constexpr int kCalculateAllItem = 29;

// The stored caption of item 0..29 ("|1" marks the access key).
const std::string& storedStepCaption(int item);
// The stored caption with "|1" replaced by "&" (the menu caption, StepCaption).
std::string menuStepCaption(int item);
// The stored caption with "|1" removed (window titles).
std::string titleStepCaption(int item);
// The item whose menu caption equals caption, or -1.
int stepItemOfCaption(const std::string& caption);

// The window a step item runs in.
enum class StepWindowKind { LoadVector, Calculation, Iteration, Control, None };
StepWindowKind stepWindowKind(int item);

// Which items the open project offers, for the slab options read last.
std::array<bool, kStepItemCount> offeredSteps(const SlabOptions& options, bool isolatedSlab);

}  // namespace solver

// The window a step runs in (its progress reports and its unloading). In batch
// mode the context has no window and reports through plat::interaction().
class StepContext {
public:
    StepContext(int item, std::string caption);
    virtual ~StepContext() = default;

    int item() const { return item_; }
    const std::string& caption() const { return caption_; }  // menu caption, with "&"
    std::string title() const;                               // caption without the marker

    // Progress: first setting (text, maximum), then values, then the end.
    virtual void firstStepSetting(const std::string& text, int maximum);
    virtual void progressBarValue(int value);
    // Lets pending events run and polls for a stop request. True when the exit
    // state is ExitWithoutSaving (a cancel sets it); the window is then unloaded.
    virtual bool activateDoEvents();
    // Ends the step successfully: shows the time taken since start and sets the
    // exit state to EndSolving.
    virtual void computationTime(std::chrono::steady_clock::time_point start);
    // The window closes after the step (a missing input file or a cancel).
    virtual void unload() { unloaded_ = true; }
    // The window's information text (which file is being read or saved).
    virtual void showWaitText(const std::string& text) { waitText_ = text; }
    const std::string& waitText() const { return waitText_; }

    bool unloaded() const { return unloaded_; }
    const std::string& timeText() const { return timeText_; }

protected:
    // "  ن = value من maximum خطوة" in the main window's status bar, cleared at the maximum.
    void showStepCount(int value, int maximum);

    int item_;
    std::string caption_;
    int progressMaximum_ = 0;
    int shownStepCount_ = 0;
    bool unloaded_ = false;
    std::string timeText_;
    std::string waitText_;
};

namespace solver {
// Lets pending events run and answers whether the step is to stop (the exit
// state is ExitWithoutSaving); with a form, the form is then unloaded.
bool activateDoEvents(StepContext* form);
// "ن = value من maximum خطوة": the steps or cycles done of those asked.
std::string stepCountText(int value, int maximum);
}  // namespace solver

using StepExecutor = std::function<void(StepContext&)>;
// Returns NegativePressureRound: not 0 when negative contact pressures were removed.
using NegativePressureRemover = std::function<int(StepContext&)>;

class StepRegistry {
public:
    // Registers the executor of a step item (0..27). A second add replaces the first.
    void add(int item, StepExecutor executor);
    bool has(int item) const;
    const StepExecutor* find(int item) const;
    // The removal of negative contact pressures between rounds of the result step.
    void setNegativePressureRemover(NegativePressureRemover remover) { remover_ = std::move(remover); }
    const NegativePressureRemover& negativePressureRemover() const { return remover_; }

    // A file (slab name + extension) a step reads and earlier steps write: run
    // alone without it, the step is refused, naming the file and the first of
    // its writers the project offers.
    struct Input {
        std::string extension;
        std::vector<int> writers;
    };
    void addInput(int item, Input input) { inputs_[item].push_back(std::move(input)); }
    std::vector<Input> inputs(int item) const {
        auto it = inputs_.find(item);
        return it == inputs_.end() ? std::vector<Input>{} : it->second;
    }

    // Asked before calculate-all runs, with the offered steps (it may leave
    // some out): whether the data files the chosen options need are there.
    // False refuses the run before any step; the program's start-up sets it.
    using RunInputCheck = std::function<bool(std::array<bool, solver::kStepItemCount>&)>;
    void setRunInputCheck(RunInputCheck check) { runInputCheck_ = std::move(check); }
    const RunInputCheck& runInputCheck() const { return runInputCheck_; }

private:
    std::map<int, StepExecutor> executors_;
    std::map<int, std::vector<Input>> inputs_;
    NegativePressureRemover remover_;
    RunInputCheck runInputCheck_;
};
