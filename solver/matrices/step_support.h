#pragma once
// What the matrix steps share: options after a header read, the progress
// hooks of the analysis classes, small vector helpers.
#include <chrono>
#include <string>
#include <vector>

#include "analysis/fem/fem_class.h"

class StepContext;

namespace matrices {

using Clock = std::chrono::steady_clock;

// ReadSlabMethod for slab, then HasAddedSettlements; false on failure or stop.
bool readSlabOptions(const std::string& slab, StepContext& form);
// Ends the step as failed (exit state ExitWithoutSaving).
void endStep();
// Progress of the FEM routines into the step window, stop through its exit state;
// the band solver splits large systems over parallelFor.
void attachProgress(vorna::FEM_Class& fem, StepContext& form);

vorna::Vector toFem(const std::vector<double>& v);
std::vector<double> fromFem(const vorna::Vector& v, int n);

}  // namespace matrices

#include "solver/matrices/matrix_steps.h"

namespace matrices {
const CompressionSettlement& installedCompressionSettlement();

}  // namespace matrices
