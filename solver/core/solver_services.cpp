#include "solver/core/solver_services.h"

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "files/codecs/method_files.h"
#include "platform/core/vb_error.h"
#include "solver/core/solver_state.h"

namespace solver {
SolvingState exitState() { return VORNAClass::Exitcontrol.state(); }
void setExitState(SolvingState state) { VORNAClass::Exitcontrol = state; }

void setProd(const std::string& path) { ClsKalder::Prod = path; }
std::string prod() { return ClsKalder::Prod; }

void reportError(const std::exception& error) { ClsKalder::KalderErrorHandling(error); }

void reportMissingFile(const std::string& path) {
    ClsKalder::GetTextInf(path);
    ClsKalder::FileNotExist(path, false);
}

void statusWait(FileOpenMode mode) { ClsKalder::StatusWait(static_cast<int>(mode)); }
void statusClear() { ClsKalder::StatusClear(); }

bool readMethodHeader(const std::string& path, SlabOptions& o) {
    ClsKalder::Prod = path;
    ClsKalder::GetTextInf(path);
    if (ClsKalder::FileNotExist(path, false)) return true;
    const kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(path);
    o.ISymtery = h.ISymtery;
    o.MethodNo = h.MethodNo;
    o.FlagExternalSlabs = h.flags[kalfiles::FlagExternalSlabs];
    o.FlagTemperatureChange = h.flags[kalfiles::FlagTemperatureChange];
    o.FlagAdditionalSetllement = h.flags[kalfiles::FlagAdditionalSetllement];
    o.FlagConcreteDesign = h.flags[kalfiles::FlagConcreteDesign];
    o.FlagSystemWithSprings = h.flags[kalfiles::FlagSystemWithSprings];
    o.FlagSupportsBoundaryConditions = h.flags[kalfiles::FlagSupportsBoundaryConditions];
    o.FlagSlabWithGirders = h.flags[kalfiles::FlagSlabWithGirders];
    o.FlagLimitDepth = h.flags[kalfiles::FlagLimitDepth];
    o.FlagNonlinearSoil = h.flags[kalfiles::FlagNonlinearSoil];
    o.FlagSoilDisplacements = h.flags[kalfiles::FlagSoilDisplacements];
    o.FlagSoilStresses = h.flags[kalfiles::FlagSoilStresses];
    o.FlagSoilStrains = h.flags[kalfiles::FlagSoilStrains];
    o.FlagPiledRaft = h.flags[kalfiles::FlagPiledRaft];
    return false;
}

}  // namespace solver
