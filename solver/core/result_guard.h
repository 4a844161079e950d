#pragma once
// The final results a calculation command writes are results only once its
// checks pass. A command that fails after writing some, or whose checks refuse
// the solution, takes every final result file of the project away: the other
// programs then find none and ask for the project to be calculated again,
// instead of showing a refused or half-written solution.
#include <string>
#include <vector>

namespace solver {

// A command starts: nothing written, nothing refused yet.
void beginResultCommand();
// A final result file was written by the running command.
void noteResultWritten();
// A check refused the solution of the running command.
void refuseResults();
// The result checks passed: what was written so far is checked.
void resultsChecked();
// The running command refused its solution, or wrote results not yet checked.
bool resultsToDiscard();

// The final result files of the open project (the project and each of its
// slabs) that are on the disk.
std::vector<std::string> finalResultFiles();
// Removes them; the files that could not be removed.
std::vector<std::string> discardResults();

// The mark a removal of tension leaves beside the slab's files: the moduli,
// pressures and solution on the disk are those of the removal, which the steps
// before it do not make again by themselves.
inline constexpr const char* kTensionRemovalExtension = ".PNR";
// A slab of the open project holds the mark.
bool tensionRemovalRecorded();
// Takes the marks away (a run that computes the removal again).
void clearTensionRemoval();

// The control sums of the solution a calculate-all ends with: each round of
// the result step replaces those of the round before; the batch run prints
// them once, after the command.
void setControlSumsText(std::string text);
std::string takeControlSumsText();

// The batch run's line on discarded results.
std::string discardedResultsText(const std::string& project);

}  // namespace solver
