#pragma once
// The projects the graphics program draws together: the opened ".PO1" (one
// slab, with its neighbouring slabs when they are drawn) or ".PO2" (a system
// of slabs), their method headers and the flags derived over all of them,
// the few data-file values read at opening, and the net of every slab.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/services/vorna_enums.h"

namespace graphics {

struct ProjectList {
    std::string ProgrDir, DataDir;  // folders with their trailing separator
    int32_t CompressFlag = 0;
    std::string Proda, CompleteFileName;
    std::vector<std::string> ProjectName;  // 1..NProject (entry 0 unused)
    int32_t NProject = 0;
    int32_t CurrentProject = 0;
    // Projects 1..NSlabProject are the slabs opened; those after them are
    // neighbouring foundations, drawn as their outline only (0: no neighbours).
    int32_t NSlabProject = 0;
    bool isNeighbour(int32_t i) const { return NSlabProject > 0 && i > NSlabProject; }
    bool IsolatedSlab = false;
    bool OpeningFromLauncher = false;
    std::string Auftr, Datum, Proj;
    int32_t NZSoilNet = 0;
    std::vector<float> ZSoilNet;  // 1..NZSoilNet + 1
};

struct ProjectMethod {
    int32_t ISymtery = 0;
    int32_t MethodNo = 0;  // 0: no project open
    int32_t SystemMethod = 0;
    // The 13 option flags of the header read last (1 used, 2 not used).
    int16_t FlagExternalSlabs = 2, FlagTemperatureChange = 2, FlagAdditionalSetllement = 2,
            FlagConcreteDesign = 2, FlagSystemWithSprings = 2, FlagSupportsBoundaryConditions = 2,
            FlagSlabWithGirders = 2, FlagLimitDepth = 2, FlagNonlinearSoil = 2, FlagSoilDisplacements = 2,
            FlagSoilStresses = 2, FlagSoilStrains = 2, FlagPiledRaft = 2;
    // Derived over every project of the list (once true, true).
    bool AnyConcreteDesign = false, AnySprings = false, AnySupports = false, AnyGirders = false,
         AnyPiledRaft = false, AnySoilDisplacements = false, AnySoilStresses = false, AnySoilStrains = false,
         BeamSystem = false, PlaneSystem = false, HasBorings = false, HasColumnTypes = false,
         HasPunchingShear = false;
    bool HasReactionV = false, HasReactionMy = false, HasReactionMx = false, HasReactionRh = false,
         HasReactionRv = false, HasReactionM = false;
    std::string PlaneText;
};

struct ProjectData {
    int32_t NBoring = 0;
    int32_t NPunching = 0;
    int32_t NSupportNodes = 0;
    int32_t NSprings = 0;
    int32_t NPointLoads = 0;
    // Pile types of ".PIL" with the summed lengths of their segments (1..NPileType).
    int32_t NPileType = 0;
    std::vector<float> PileTypeLength{0.0f};
    // Girders of ".GL1": elements (1..NEGrid) and groups (1..NGirderGroup).
    int32_t NEGrid = 0, NGirderGroup = 0;
    std::vector<int32_t> NodeStart{0}, NodeEnd{0}, NGridGruppe{0};
    std::vector<float> GirderDepth{0.0f}, GirderWidth{0.0f};
};

// The FE net of one slab, arrays from index 1 as the drawing layer takes them.
struct SlabNet {
    bool NetLoaded = false;
    int32_t NK = 0, NE = 0;
    std::vector<float> XGriD, YGriD;
    std::vector<FElementType> FElement;
    float Xmin = 0, Xmax = 0, Ymin = 0, Ymax = 0;  // extents of the nodes (local metres)
    // The slab's place in the system (".P21"): origin in global metres and turn in degrees.
    float Xo = 0, yo = 0, Beta = 0;
};

struct GraphicProject {
    ProjectList list;
    ProjectMethod method;
    ProjectData data;
    std::vector<SlabNet> nets;  // 1..NProject
    std::string TitelUe1, TitelUe2;
    // A single slab without its FE net yet, opened for its borings: nothing
    // else can be drawn.
    bool BoringsOnly = false;
    // Counts the openings of the process: a new number at every opening, also
    // of the same project again, so that what was built from its files is built anew.
    uint64_t Opening = 0;
    std::string path(int project, const std::string& ext) const {
        return list.DataDir + list.ProjectName.at(static_cast<size_t>(project)) + ext;
    }
};

// Opens the ".PO1" or ".PO2" at path and reads everything the graphics need
// before the first drawing. A file that cannot be read throws plat::VbError
// naming it (a method header the file manager refused has been reported by
// it already: the error is then kErrAlreadyReported). Nothing of a project
// that fails is kept, so the caller's open project stays as it was.
// drawNeighbours: the neighbouring slabs of ".PP1" are drawn too, as their
// outline; one whose net cannot be read is named in a message and left out,
// and the method, data and results stay those of the slabs opened. A single
// slab whose net is missing opens for its borings alone when it has its
// ".BAU" (BoringsOnly); without borings either, the missing net is the error.
GraphicProject openGraphicProject(const std::string& path, bool drawNeighbours = true, bool fromLauncher = false);

inline constexpr int kErrAlreadyReported = 32755;

// The heading lines of the method (TitelUe1, TitelUe2).
void methodHeadings(const GraphicProject& p, std::string& TitelUe1, std::string& TitelUe2);

// A name read from a project file must be a plain file name in the data folder.
bool isPlainProjectName(const std::string& name);

}  // namespace graphics
