#pragma once
// Every pile of a slab as a single pile on its resistance-settlement line.
#include <string>
#include <vector>

class StepContext;

namespace BasPileSettlement {

// Per pile k = 1..NP (entry 0 spare): for the head load PileForce plus the
// pile's own weight the elastic shortening, the settlement of the line and the
// base and skin shares; CurveForce the load of the line at ToeSettlement. kN, m.
// CurveForce may be the PileForce array. The line's load is the pile's whole
// load, its own weight SelfWeight (when given) included. False when ".PIL" is
// missing (the outputs are then unchanged).
bool ComputePileSettlements(const std::string& slab, const std::vector<double>& PileForce,
                            const std::vector<double>& ToeSettlement, std::vector<double>& ElasticShortening,
                            std::vector<double>& CurveSettlement, std::vector<double>& CurveForce,
                            std::vector<double>& BaseForce, std::vector<double>& SkinForce,
                            std::vector<double>* SelfWeight = nullptr);

// ".PEI" of a piled raft that has none yet: every pile under its share of the
// loads on a rigid cap. False when an input is missing.
bool WriteStartingPileResults(const std::string& slab, StepContext* form);

}  // namespace BasPileSettlement
