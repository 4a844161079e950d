#pragma once
// The slab iterations of the contact-pressure steps. Each works on the slab
// solverProject().SlabNames[ISlab] and does one cycle of that slab inside a
// system, or the whole iteration of a single slab.
#include <cstdint>
#include <string>
#include <vector>

#include "solver/core/file_helpers.h"
#include "solver/iteration/fixed_point.h"
#include "solver/iteration/iteration_process.h"

namespace BasIterationProcess {

// The slab in hand (vectors from 1, solver order).
struct SlabState {
    int32_t NodeCount = 0;
    std::vector<int32_t> NodeOrder;
    bool UseDepthSettlements = false;
    Vector1 DepthSettlements, DepthPressures, ExternalSettlements;
};
SlabState& slabState();

std::string currentSlab();

// The layered soil and a foundation depth: the depth settlements apply.
bool readUseDepthSettlements(const std::string& slab, StepContext& ctx);

// Settlements of the slab that its own contact pressures do not cause. False
// when a read failed (the step then fails) or two cross files of the system
// share one name (refused before anything is read).
bool ComputeExternalSettlements(StepContext& ctx);

// The contact pressures a slab's cycle in a system starts from: those kept for
// it in the iteration state, else its ".PH2" (solver order).
bool readCyclePressures(const std::string& slab, int32_t n, Vector1& q, const std::vector<int32_t>& order, int kind,
                        StepContext& ctx);

// The contact pressures of every slab of a system, slab after slab in one
// vector from 1, with the nodal areas, the settlements and each slab's node count.
struct SystemPressures {
    Vector1 p, area, w;  // w: the settlements (".PH1")
    std::vector<int32_t> counts;
};
bool readSystemPressures(SystemPressures& out, StepContext& ctx);
// Keeps p (laid out as `layout`) as the pressures the next cycle starts from.
void keepSystemPressures(const SystemPressures& layout, const Vector1& p);

// The end test of an iteration ended by accuracy: the cycle's change (the
// soil's miss of the plate) and the bound of the settlements' error left
// (iteration::ErrorEstimate) within the accuracy asked, the bound of the
// contact pressures' error within kIterationPressureShare of the largest
// pressure, and the share of the load the contact forces miss
// (IterationState::MissShare) within kIterationMissShare.
bool withinAccuracy(double change, double errorBound, double pressureShare, double missShare, double accuracy);
// The growth of a cycle's change that is no failure to converge: within the
// resolution of the settlements, or to a change still within the accuracy
// (the cycles after it only narrow the error left).
double growthFloor(const iteration::ErrorEstimate& error, double accuracy);
// The pressure bound of `error` on the pressures p as a share of the largest.
double pressureShare(iteration::ErrorEstimate& error, const Vector1& p);

Outcome IterateFlexibleFoundation(StepContext& ctx);
Outcome IterateRigidSlab(StepContext& ctx);
Outcome IterateElasticSlab(StepContext& ctx);

// Ends the step as failed (exit state ExitWithoutSaving, the window unloaded).
Outcome failed(StepContext& ctx);

}  // namespace BasIterationProcess
