#pragma once
// The project's boring file ".BAU": borings with their soil layers, the uniform soil
// and the flexibility options (random access, 128-byte records, end marker "Version 9").
#include <cstdint>
#include "files/codecs/value_ranges.h"
#include <string>
#include <vector>

namespace kalfiles {

struct BoringLayer {
    float LayerDepth = 0;       // lower boundary below ground [m]
    float LayerModulus1 = 0;    // E, Es or Cc by LayerDefinition
    float LayerModulus2 = 0;    // W, Ws or Cr
    float LayerUnitWeight = 0;  // [kN/m3]
    std::string LayerSoilText;  // e.g. "G/ge"
    float LayerFriction = 0;    // [deg]
    float LayerCohesion = 0;    // [kN/m2]
    float LayerPoisson = 0;     // Nue, or eo when LayerDefinition is 3
    int16_t LayerDefinition = 1;
    bool operator==(const BoringLayer&) const = default;
};

struct Boring {
    std::string BoringName;
    float BoringX = 0, BoringY = 0;
    std::vector<BoringLayer> Layers;  // LayerCount = Layers.size(), top down
    bool operator==(const Boring&) const = default;
};

struct BoringData {
    float GroundwaterDepth = 0;
    float SoilPoisson = 0;
    float SettlementReduction = 0;
    float SoilModulus = 0;
    std::vector<Boring> Borings;  // BoringCount = Borings.size()
    // Indexed by boring number, not moved when borings are inserted or deleted;
    // the writer fits them to the boring count (new entries 0).
    std::vector<float> BoringKs;
    std::vector<float> BoringQult;
    float SoilFriction = 0;
    float SoilCohesion = 0;
    float SoilUnitWeight = 0;
    int16_t SoilDefinition = 4;  // 4 E with Nue, 5 Es, 6 Cc with e0
    float LimitDistance = 0;
    int16_t BearingFactorsCode = 1;
    int16_t CiiOption = 2;
    int16_t CijOption = 2;
    bool operator==(const BoringData&) const = default;
};

struct BoringFileContent {
    BoringData Data;
    bool ConvertedFromOldVersion = false;  // the end marker was missing
};

// The values a soil can have, in the file's units (m, kN/m2, kN/m3, degrees):
// the reader refuses a file holding a value outside them and the dialogs a
// typed value, so whatever a dialog stores the reader takes back.
using SoilRange = ValueRange;
namespace soil {
inline constexpr SoilRange LayerDepth = ranges::kLayerDepth;
inline constexpr SoilRange GroundwaterDepth = ranges::kGroundwaterDepth;
inline constexpr SoilRange UnitWeight = ranges::kUnitWeight;
inline constexpr SoilRange Modulus = ranges::kSoilModulus;
inline constexpr SoilRange Cohesion = ranges::kCohesion;
inline constexpr SoilRange Friction = ranges::kFriction;
inline constexpr SoilRange Poisson = ranges::kPoisson;  // 0 to 0.5
inline constexpr SoilRange VoidRatio = ranges::kVoidRatio;
}  // namespace soil

inline constexpr const char* kBoringFileVersion = "Version 9";
inline constexpr int kBoringStringLimit = 126;
inline constexpr int64_t kBoringRecordLimit = 32767;  // the last 16-bit record number  // bytes, so that a string fits its record

// Records of a data set: 14 + 6n + 9L.
int64_t boringFileRecordCount(const BoringData& data);

// Reads a ".BAU" file. A file without the end marker (written before version 9) is
// converted: uniform unit weight 18, every layer's Poisson's ratio the uniform one with
// definition 1, SoilDefinition 4, LimitDistance 100, codes 1, 2, 2.
// A file that reaches the marker's record without the marker there, and holds
// values of this version beyond the uniform cohesion, is a current file that
// lost its marker: refused, never converted.
// Values outside the soil ranges above (and depths rising up a boring) are refused.
// Throws plat::VbError: 53 missing, kErrDamagedFile (with an Arabic detail naming
// the boring and layer for the values) when counts, strings or values do not fit.
BoringFileContent readBoringFile(const std::string& path);

// Writes the data set through a temporary file renamed over the target; a data set
// that cannot be stored (counts or records above 32767, strings over 126 bytes) is refused before
// anything is written, and a failed write leaves the old file as it was.
void writeBoringFile(const std::string& path, const BoringData& data);

// Applies the conversion of files without the end marker.
void convertOldBoringData(BoringData& data);

}  // namespace kalfiles
