#pragma once
// The result catalogue (titles, files, symbols, units and formats) and the
// reading of one value per node of the current result, with the derived
// principal values, invariants and resultant displacements.
#include <string>
#include <vector>

#include "graphics/results/result_state.h"

namespace gres {

enum class ResultSource { SingleFile, LevelFile, Derived, Girder };
enum class FileRule { Plain, Reaction, LaterProject };
enum class UnitGroup {
    Displacement,    // Unit_Length2, format 2
    Stress,          // kind 0, format 3
    Moment,          // kind 1, format 4
    GirderMoment,    // kind 2, format 4
    Shear,           // kind 4, format 5
    GirderForce,     // Unit_Force1, format 5
    ReactionForce,   // Unit_Force1, format 6
    ReactionMoment,  // kind 2, format 6
    Reinforcement,   // kind 7, format 8
    Subgrade,        // kind 3, format 7
    Strain,          // [-], format 10
};
enum class Derivation {
    None, PrincipalMax, PrincipalMin, PrincipalBoth, MaxShear, Mean, Deviatoric, MaxShearStrain, Volumetric,
    DeviatoricStrain, Resultant
};
enum class Components { None, Moments, StressPlane, StrainPlane, NormalStresses, NormalStrains, SoilDisplacement,
                        FrameDisplacement };

struct CatalogueEntry {
    std::string title;
    ResultSource source = ResultSource::SingleFile;
    std::string ext;  // file of a single-file or level-file result
    bool times100 = false;
    FileRule rule = FileRule::Plain;
    Derivation derivation = Derivation::None;
    Components components = Components::None;
    std::string symbol;
    UnitGroup unit = UnitGroup::Stress;
};

// Every title the result graphics read, in the catalogue's order.
const std::vector<CatalogueEntry>& resultCatalogue();
// The entry of exactly this title; nullptr when none.
const CatalogueEntry* findResult(const std::string& title);
// The four reinforcement titles: x top, x bottom, y top, y bottom.
std::string reinforcementTitle(bool top, bool yDirection);
bool isReactionTitle(const std::string& title);
bool isTwoValuedTitle(const std::string& title);

// Principal values of a plane tensor (A, B normal, C shear; for strains C is
// the engineering shear strain): v1 = m + r, v2 = m - r with m = (A + B) / 2,
// r = sqrt(((A - B) / 2)^2 + S^2), S = C (C / 2 for strains); phi the
// direction of v1 in degrees. The shear is taken with the sign of the slab
// results (mxy = D (1 - nu) w,xy): the normal value along t is
// A cos^2 t + B sin^2 t - 2 S sin t cos t, so tan(2 phi) = -2 S / (A - B);
// equal normal values give -45 degrees (45 for a negative shear).
struct Principal {
    float v1 = 0, v2 = 0;
    double phi = 0;
};
Principal principalValues(float A, float B, float C, bool strain);

// What a reading found.
struct ReadOutcome {
    bool ok = true;
    std::string missingFile;  // the file whose absence refused the result
    std::string message;      // shown to the user when not empty
};

// Fills c.result for c.graphic.ResultTitle over the loaded net. A title not
// in the catalogue gives zeros and opens nothing. A missing file (other than
// the reaction and later-project files of a project after the first) refuses
// the result: every value 0, the components erased, the file named.
// Malformed files throw plat::VbError.
ReadOutcome ReadResultValues(ResultContext& c);

// Symbol, unit text, format and factor of the current title.
void SetResultSymbolAndUnit(ResultContext& c);
// The n-th display number format (1-based; 10 has the default "0.0000").
std::string numberFormat(int n);

}  // namespace gres
