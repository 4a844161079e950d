#pragma once
// Shared readers of the method header ".PO1", the FE net ".PL6" and the girder
// list ".GL2". Arrays are filled from index 1 (index 0 unused); each reader
// returns true when it failed, and then leaves the caller's values unchanged.
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/services/vorna_class.h"
#include "analysis/services/vorna_enums.h"
#include "files/codecs/method_files.h"

class ClsReadFiles {
public:
    // Reads the ".PO1" named by ClsKalder::Prod after its version check.
    static bool ReadMethod(int32_t& ISymtery, int32_t& MethodNo, int16_t& FlagExternalSlabs,
                           int16_t& FlagTemperatureChange, int16_t& FlagAdditionalSetllement,
                           int16_t& FlagConcreteDesign, int16_t& FlagSystemWithSprings,
                           int16_t& FlagSupportsBoundaryConditions, int16_t& FlagSlabWithGirders,
                           int16_t& FlagLimitDepth, int16_t& FlagNonlinearSoil, int16_t& FlagSoilDisplacements,
                           int16_t& FlagSoilStresses, int16_t& FlagSoilStrains, int16_t& FlagPiledRaft,
                           int16_t& ContinueMeassage);
    // The same into one record.
    static bool ReadMethod(kalfiles::MethodHeaderData& header);

    // FENetFileName: the net's path without extension.
    static bool ReadFENet(const std::string& FENetFileName, int32_t& NE, std::vector<FElementType>& FElement,
                          int32_t& NK, std::vector<float>& XGriD, std::vector<float>& YGriD,
                          int32_t DisplyNameMode = 0, const WindowCloser& FrmShow = {});

    static bool ReadGrid(const std::string& FENetFileName, int32_t& NEGrid, std::vector<int32_t>& NodeStart,
                         std::vector<int32_t>& NodeEnd, std::vector<float>& QL, std::vector<int32_t>& NTy,
                         int32_t& NGridGruppe, std::vector<float>& EmGirder, std::vector<float>& GmGirder,
                         std::vector<float>& GirderInertia, std::vector<float>& GirderTorsion,
                         int32_t DisplyNameMode = 0, const WindowCloser& FrmShow = {});
};
