#pragma once
// The data files that the chosen options of a project need, checked before
// calculate-all runs: one message names every missing or refused file and
// where it is entered, before any step runs or any file is written.
#include <array>
#include <string>
#include <vector>

#include "files/codecs/reinforcement_data_file.h"
#include "solver/core/step_registry.h"

namespace solver {

// One file the run needs and cannot use.
struct RunInputFault {
    std::string path;      // full path of the file
    std::string problem;   // what is wrong with it, e.g. "غير موجود"
    std::string entry;     // where the user enters or makes it
    int item = -1;         // the step that reads it
};

// The faults of the data files the offered steps (steps[k]) will read, for
// every slab of the open project; empty when the run can start.
std::vector<RunInputFault> runInputFaults(const std::array<bool, kStepItemCount>& steps);

// Where the data file of the extension (".P23", ".BAU", ...) is entered in the
// data editor, for a slab of the method; empty for a file no dialog writes.
std::string dataEntryText(const std::string& extension, int32_t methodNo);

// What the design step cannot use in reinforcement data: empty when they are
// sound, otherwise the reason (names the line or value).
std::string reinforcementDataFault(const kalfiles::ReinforcementData& data);

// Asks, before calculate-all, for what the chosen options need. steps holds the
// offered steps and loses the ones the user chose to leave out. False when the
// run must not start (the message said why; nothing was written).
bool confirmRunInputs(std::array<bool, kStepItemCount>& steps);

// The box text of an input file found missing while calculate-all runs: the
// file, where it is entered, and that the run ends here.
std::string missingInputText(const std::string& path);

}  // namespace solver
