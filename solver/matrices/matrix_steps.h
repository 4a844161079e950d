#pragma once
// The matrix steps of the Calculations menu. Each works on the open project
// (solverProject(), slabOptions()), reports into its step window and ends with
// the exit state EndSolving, or ExitWithoutSaving when an input is missing or
// a stop was asked. They have no error trap: errors are plat::VbError.
#include <functional>
#include <string>
#include <vector>

class StepContext;

namespace BasBeamStifness {
void AssembleBeamStiffness(StepContext& form);  // girders -> ".GF1"
}
namespace BasSlabStiffness {
void AssembleSlabStiffness(StepContext& form);  // ".PF1", ".PF2"
}
namespace BasSoilStiffness {
void AssembleSoilStiffness(StepContext& form);  // ".PD1" -> ".PE1", ".PE2"
}
namespace BasBandMatrix {
void SolveBandSystem(StepContext& form);  // ".PF1" -> ".PG1", ".PH1", ".PH2", ".PW1"
}
namespace BasUnsymMatrix {
void SolveSlabSoilSystem(StepContext& form);  // ".PF1" + ".PE1" -> ".PG1", ".PH1", ".PH2", ".PW1"
}
namespace BasAddedSettlement {
void ComputeSettlementLoads(StepContext& form);  // ".PV2" or ".PT2", ".PT3"
}

namespace matrices {

// The settlement of every node (solver order, 1..Nk) under the contact
// pressures q in the compression-index soil model; false when its inputs could
// not be read. The soil kernel installs it; the slab-and-soil solution of a
// compression-index soil fails with a clear error while none is installed.
using CompressionSettlement =
    std::function<bool(const std::string& slab, const std::vector<double>& q, std::vector<double>& s)>;
void setCompressionSettlement(CompressionSettlement fn);

// Runs a step procedure with the step window's error trap.
void runGuarded(StepContext& form, const std::function<void(StepContext&)>& step);

// Cycle limit of the correction loop of compression-index soil.
constexpr int kCorrectionCycles = 1000;
constexpr double kCorrectionTolerance = 1e-5;

}  // namespace matrices
