#pragma once
// Influence coefficients of single nodal areas summed into results for a whole
// slab: the settlement of every node under given contact pressures, and the
// accumulation of the coefficients of the current point sets into W1/W2 and
// C1/C2. The loops run on worker threads over blocks of evaluation points;
// the calling thread only waits, moves the progress bar and polls for a stop.
// The results do not depend on the number of threads.
#include <string>
#include <vector>

#include "solver/soilkernel/soil_kernel_state.h"

class StepContext;

namespace BasFlexibilityMatrix {

// Reads the slab's net, node order, nodal areas, slab data and (unless the
// method takes them from the caller) soil data into soilKernelState(), forms
// the nodal forces from the contact pressures q (1..Nk, solver order) and puts
// the settlement of every node (KernelComponent 13) into w (1..Nk; w is sized
// to Nk + 1 when it is shorter). Returns 0.
// A failed read throws plat::VbError (53 for a missing file, with its path;
// kErrDamagedFile for a damaged one; kErrInvalidCall when a stop was asked
// during the reads); w is then left unchanged, and the caller's step fails.
int AssembleFlexibilityMatrix(const std::string& slab, const std::vector<double>& q, std::vector<double>& w);

// W1(IPoint) += InfluenceFactor * first result, W2 likewise, for every
// evaluation point. Always 0.
int AddSelfInfluence();
// C1(IPoint, IArea) and C2 for every pair no farther apart than LimitDistance.
// 0, or -1 when a stop was asked (the coefficients of the finished blocks stay).
// form: the step window for the progress bar and the stop question (may be null).
int AddMutualInfluence(StepContext* form = nullptr);

}  // namespace BasFlexibilityMatrix
