/*
 * Keeps the solver's shared records as function-local statics and derives the option and method
 * flags in SlabOptions from its stored numbers. The accessors hand out references to single
 * objects, so a change made by one caller is seen by the others. The derived flags don't follow
 * their sources: after MethodNo, SystemMethodNo or a Flag field changes, setBlnFromFlags and
 * setMethodKinds have to run again.
 */
#include "solver/core/solver_state.h"

#include <initializer_list>

#include "files/codecs/method_files.h"

namespace {
bool among(int32_t v, std::initializer_list<int32_t> set) {
    for (int32_t s : set)
        if (v == s) return true;
    return false;
}
}  // namespace

SolverProjectState& solverProject() {
    static SolverProjectState state;
    return state;
}

SlabOptions& slabOptions() {
    static SlabOptions options;
    return options;
}

IterationSettings& iterationSettings() {
    static IterationSettings settings;
    return settings;
}

// Only the value 1 switches an option on; 2 and other numbers give false. MethodNo must already be
// set, because the last line reads it.
void SlabOptions::setBlnFromFlags() {
    BlnExternalSlabs = FlagExternalSlabs == 1;
    BlnTemperatureChange = FlagTemperatureChange == 1;
    BlnAdditionalSettlement = FlagAdditionalSetllement == 1;
    BlnConcreteDesign = FlagConcreteDesign == 1;
    BlnSystemWithSprings = FlagSystemWithSprings == 1;
    BlnSupportsBoundaryConditions = FlagSupportsBoundaryConditions == 1;
    BlnSlabWithGirders = FlagSlabWithGirders == 1;
    BlnLimitDepth = FlagLimitDepth == 1;
    BlnNonlinearSoil = FlagNonlinearSoil == 1;
    BlnSoilDisplacements = FlagSoilDisplacements == 1;
    BlnSoilStresses = FlagSoilStresses == 1;
    BlnSoilStrains = FlagSoilStrains == 1;
    BlnPiledRaft = FlagPiledRaft == 1;
    BlnPiledRaftNonlinear = BlnPiledRaft && kalfiles::methodAnalysesPiledRaft(MethodNo);
}

void SlabOptions::setMethodKinds(bool isolatedSlab) {
    SubgradeMethod = among(MethodNo, {3, 8, 9});
    // A slab of a system counts as iterative whatever its method: MethodNo 7 gives false for an
    // isolated slab and true within a system.
    IterativeMethod = among(MethodNo, {5, 6, 17, 18}) || !isolatedSlab;
    // The comparison below with the truncated value rejects fractions: 10.5 becomes 10, differs,
    // and does not count as system 10.
    const int32_t system = static_cast<int32_t>(SystemMethodNo);
    HalfSpaceModel = among(MethodNo, {2, 8, 17, 18, 19, 20});
    // A slab of a system is on layers unless its method is one of the
    // half-space: the half-space's slabs read no boring, and a layered kernel
    // without layers gives a flexibility of zeros.
    LayeredSoilModel = (SystemMethodNo == system && among(system, {10, 11, 12}) && !HalfSpaceModel) ||
                       among(MethodNo, {1, 5, 6, 7, 9, 13});
}

namespace BasStart {
// The Flag numbers stay, so setBlnFromFlags can rebuild the Bln flags.
void ResetMethodFlags() {
    SlabOptions& o = slabOptions();
    o.HasAddedSettlements = false;
    o.SubgradeMethod = false;
    o.IterativeMethod = false;
    o.LayeredSoilModel = false;
    o.HalfSpaceModel = false;
    o.BlnExternalSlabs = o.BlnTemperatureChange = o.BlnAdditionalSettlement = false;
    o.BlnLimitDepth = o.BlnConcreteDesign = o.BlnSystemWithSprings = false;
    o.BlnSupportsBoundaryConditions = o.BlnSlabWithGirders = o.BlnNonlinearSoil = false;
    o.BlnSoilDisplacements = o.BlnSoilStresses = o.BlnSoilStrains = false;
    o.BlnPiledRaft = o.BlnPiledRaftNonlinear = false;
}
}  // namespace BasStart
