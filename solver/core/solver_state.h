#pragma once
// Process-wide state of the solver: the open project's identity, the method and
// options of the slab read last, and the iteration parameters. One instance each.
#include <cstdint>
#include <string>
#include <vector>

struct SolverProjectState {
    std::string ProgrDir;          // program folder, ends with '/'
    std::string DataDir;           // data folder of the project, ends with '/'
    std::string Proda;             // project name without extension
    std::string CompleteFileName;  // path of the opened ".PO1" or ".PO2"
    int32_t CompressFlag = 2;      // CompressFlagTypes bits used when leaving a project

    std::vector<std::string> SlabNames{std::string()};  // 0 to NSlab, used from 1
    int32_t NSlab = 0;
    int32_t ISlab = 0;
    bool IsolatedSlab = false;     // single slab opened from its ".PO1"

    std::string StepCaption;       // caption of the running step, with "&"
    bool CalculateAllRunning = false;
    int32_t StartMode = 0;         // 1 when running as the launcher's server
    bool OpenFromLauncher = false;
};

struct SlabOptions {
    int32_t MethodNo = 0;          // CalculationMethod
    double SystemMethodNo = 0;     // 10, 11, 12 for a system; 0 for a single slab
    int32_t ISymtery = 1;          // SymmetricCase

    // Option flags of the method header: 1 = used, 2 = not used.
    int16_t FlagExternalSlabs = 2;
    int16_t FlagTemperatureChange = 2;
    int16_t FlagAdditionalSetllement = 2;
    int16_t FlagConcreteDesign = 2;
    int16_t FlagSystemWithSprings = 2;
    int16_t FlagSupportsBoundaryConditions = 2;
    int16_t FlagSlabWithGirders = 2;
    int16_t FlagLimitDepth = 2;
    int16_t FlagNonlinearSoil = 2;
    int16_t FlagSoilDisplacements = 2;
    int16_t FlagSoilStresses = 2;
    int16_t FlagSoilStrains = 2;
    int16_t FlagPiledRaft = 2;

    bool BlnExternalSlabs = false;
    bool BlnTemperatureChange = false;
    bool BlnAdditionalSettlement = false;
    bool BlnLimitDepth = false;
    bool BlnConcreteDesign = false;
    bool BlnSystemWithSprings = false;
    bool BlnSupportsBoundaryConditions = false;
    bool BlnSlabWithGirders = false;
    bool BlnNonlinearSoil = false;
    bool BlnSoilDisplacements = false;
    bool BlnSoilStresses = false;
    bool BlnSoilStrains = false;
    bool BlnPiledRaft = false;
    bool BlnPiledRaftNonlinear = false;

    bool SubgradeMethod = false;
    bool IterativeMethod = false;
    bool LayeredSoilModel = false;
    bool HalfSpaceModel = false;
    bool HasAddedSettlements = false;
    bool CompressionIndexSoil = false;

    // The Bln flags from the 13 read flags (and BlnPiledRaftNonlinear from MethodNo).
    void setBlnFromFlags();
    // SubgradeMethod, IterativeMethod, LayeredSoilModel, HalfSpaceModel from the
    // method codes and the project kind.
    void setMethodKinds(bool isolatedSlab);
};

struct IterationSettings {
    double Accuracy = 0.0001;  // default tolerance of the iteration steps
    int32_t INr = 10;          // default number of iteration cycles
    int32_t OptStart = 0;      // 5 by accuracy, 6 by cycle count, 0 dialog cancelled
};

namespace GLOBAL {
// 4 arctan(1) rounded to Single, as the solver's formulas use it.
inline const float Pi = static_cast<float>(4.0 * 0.78539816339744830962);
}  // namespace GLOBAL

SolverProjectState& solverProject();
SlabOptions& slabOptions();
IterationSettings& iterationSettings();

namespace BasStart {
// Clears the derived flags; keeps IsolatedSlab, CompressionIndexSoil and the read flags.
void ResetMethodFlags();
}  // namespace BasStart
