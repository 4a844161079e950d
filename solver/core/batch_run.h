#pragma once
// Calculate-all without windows, for scripts and continuous integration.
#include <ostream>
#include <string>

class StepRegistry;

namespace solver {

// Opens projectFile as the command line does and runs every offered step in
// menu order, taking the default answer of every question. Returns 0 when
// every step ended successfully; 1 when a step failed (named on err); 2 when
// the project could not be opened or calculated, or a data file its options
// need is missing or refused (nothing is written then); 3 when the user cancelled a
// step (named on err; the files of the run before stay).
int runCalculateAll(const std::string& projectFile, const StepRegistry& registry, std::ostream& err);

}  // namespace solver
