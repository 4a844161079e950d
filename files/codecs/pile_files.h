#pragma once
// Piles ".PIL" and additional settlements ".PV1" (sequential text, no version line).
#include <cstdint>
#include <string>
#include <vector>

namespace kalfiles {

struct PileLayer {
    float L1 = 0, Qss = 0, Cu = 0, Tau = 0;  // L1Timp, QssTimp, CuTimp, TauTimp
    int16_t SkinFrictionInput = 0;           // SkinFrictionInputTimp
    bool operator==(const PileLayer&) const = default;
};

struct PileGroup {
    int16_t CalculationAccording = 1;  // PileCalculationAccording
    float D = 0, Df = 0, QSSU = 0, CUU = 0, SIG = 0, SIG1 = 0, SIGGR = 0;
    std::string Pz;  // description, one whole line in the file
    float PileStiffness = 0;
    std::vector<PileLayer> layers;  // NzTimp = layers.size()
    bool operator==(const PileGroup&) const = default;
};

struct PileEntry {
    int32_t node = 0;
    int32_t group = 0;
    bool operator==(const PileEntry&) const = default;
};

struct PileData {
    float SngGP = 0, SngEP = 0;
    std::vector<PileEntry> piles;
    std::vector<PileGroup> groups;
    bool operator==(const PileData&) const = default;
};

// Values no pile can have (negative or not finite diameters, thicknesses, unit
// weight or modulus, stresses out of their range, two piles on one node) are refused as kErrDamagedFile with an Arabic detail. With
// the net's `nodeCount` (0: no net) also a pile on no node or of no pile type.
PileData readPiles(const std::string& path, int32_t nodeCount = 0);
// For the pile settlement and stiffness: every pile of an existing pile type
// with a diameter, a base diameter and a length above 0 and a calculation kind
// of 1 or 2, and a pile modulus above 0; refused as kErrDamagedFile naming the
// pile type.
void checkPileTypesInUse(const std::string& path, const PileData& data);
// Refuses line breaks in Pz, and what readPiles refuses (without the net's node
// count), before a byte is written.
void writePiles(const std::string& path, const PileData& data);

// ".PV1": one value per node in metres. Reading never fails once the file is
// open: unreadable values and missing lines give 0; the result has `nodeCount` entries.
std::vector<float> readNodeValues(const std::string& path, int32_t nodeCount);
void writeNodeValues(const std::string& path, const std::vector<float>& values);

}  // namespace kalfiles
