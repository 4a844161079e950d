#pragma once
// Method header ".PO1" and slab list ".PO2" (sequential text, one value per line).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kalfiles {

// The 13 option flags in file order (1 used, 2 not used).
enum MethodFlag : int {
    FlagExternalSlabs, FlagTemperatureChange, FlagAdditionalSetllement, FlagConcreteDesign,
    FlagSystemWithSprings, FlagSupportsBoundaryConditions, FlagSlabWithGirders, FlagLimitDepth,
    FlagNonlinearSoil, FlagSoilDisplacements, FlagSoilStresses, FlagSoilStrains, FlagPiledRaft,
    kMethodFlagCount
};

struct MethodHeaderData {
    std::string versionLine = "Version 9";
    int32_t ISymtery = 1;
    int32_t MethodNo = 1;
    std::array<int16_t, kMethodFlagCount> flags{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    bool hasCompressState = false;  // line 17 present and readable
    int32_t compressState = 0;
    bool operator==(const MethodHeaderData&) const = default;
};

// Reads the header. An older, shorter header may end after the first three flags:
// the later flags stay 2 (not used). A header that ends earlier, holds a value
// that is not a number, a symmetric case outside 1..6, a method that does not
// exist or a flag other than 1/2 is damaged (VbError kErrDamagedFile).
// A missing or unreadable line 17 gives compressState 0.
MethodHeaderData readMethodHeader(const std::string& path);
// 16 lines; line 17 only when hasCompressState.
void writeMethodHeader(const std::string& path, const MethodHeaderData& header);

bool isValidCalculationMethod(int32_t method);

// Whether a method calculates the antisymmetric halves (symmetric cases 5 and
// 6): not the conventional method (the half's linear pressure is not the whole
// slab's), the rigid slab (7, 19), the moduli derived from the soil (8, 9) and
// the flexible foundation (13, 20: the loads at the cut would be its pressure).
// The method wizard offers those cases and the solver takes them by it.
bool antisymmetricCaseOffered(int32_t method);
// Which methods take piles and beams: one rule for the method wizard, the data
// editor's menus and the solver.
// Piles through the pile flexibility and the nonlinear piled-raft analysis:
// the continuum methods 1, 2, 5, 6, 7, 17, 18, 19.
bool methodAnalysesPiledRaft(int32_t method);
// Piles at all: those methods, and the pile springs of the subgrade methods
// 3, 8, 9 and the conventional method 4 (not the flexible foundations 13, 20,
// nor floors, grids and plane analyses).
bool methodTakesPiles(int32_t method);
// Beams stiffening the slab: 1 to 6, 8, 9, 15, 17, 18 (not the rigid and
// flexible slabs 7, 13, 19, 20 nor the wall plate 22); and the grid 16, whose
// net is its beams.
bool methodTakesGirders(int32_t method);
// Grid 16 and plane frame 21: the members are the structure itself, their
// editor is always there whatever the beam flag says.
bool methodIsMembers(int32_t method);

// The flags the method wizard derives from its 13 option items (item 1..13 at
// index 0..12), the method, the symmetric case and whether the analysis type is
// a slab foundation.
std::array<int16_t, kMethodFlagCount> deriveMethodFlags(const std::array<bool, 13>& items,
                                                        int32_t method, int32_t symmetry,
                                                        bool slabFoundation);

struct SlabListData {
    int32_t systemMethod = 10;  // 10, 11 or 12
    std::vector<std::string> slabs;  // project names, no folder, no extension
    bool operator==(const SlabListData&) const = default;
};

// The slab type of a method in a system of slabs: "مرنة" (elastic, methods 5 and
// 17), "جاسئة" (rigid, 7 and 19) or "طيعة" (flexible, 13 and 20), on layered soil
// or on the half-space; empty for a method that cannot take part in a system.
// The method wizard and the solver judge the slabs of a system by it.
std::string systemSlabType(int32_t method);

// System method of a slab list from the slab types of the wizard's grid: 12 when
// every slab is "طيعة" (flexible), else 10; -1 (refused) when the list is empty
// or a type is none of "طيعة", "جاسئة" and "مرنة".
int32_t slabListSystemMethod(const std::vector<std::string>& slabTypes);

// Slab names must be plain file names (they become paths): VbError kErrUnsafePath.
SlabListData readSlabList(const std::string& path);
void writeSlabList(const std::string& path, const SlabListData& list);

}  // namespace kalfiles
