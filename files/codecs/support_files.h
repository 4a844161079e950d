#pragma once
// Supports ".P31" (slab), ".P61" (plane frame, with beam hinges), ".P71" (wall
// plate) and spring supports ".P35", ".P81", ".P91" (sequential text files,
// "Version 9" first line).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/codecs/value_ranges.h"

namespace kalfiles {

enum class SupportVariant { Slab, Frame, Wall };

struct ColumnDimensions {
    float a = 0, b = 0;
    bool operator==(const ColumnDimensions&) const = default;
};

// A condition is "F"/"f" (free) or a number (prescribed value, "0" rigid).
struct SupportRecord {
    int32_t node = 0;
    int32_t columnType = 0;  // slab
    std::string w;           // all
    std::string thetaX, thetaY;  // slab
    std::string u;           // frame, wall
    std::string theta;       // frame
    bool operator==(const SupportRecord&) const = default;
};

struct HingeRecord {
    int32_t beam = 0;
    int16_t kind = 0;  // 1 at I, 2 at J, 3 at both
    bool operator==(const HingeRecord&) const = default;
};

struct SupportFileData {
    std::string versionLine = "Version 9";  // the first line as read
    std::vector<SupportRecord> supports;
    std::vector<ColumnDimensions> columnTypes;  // slab
    std::vector<HingeRecord> hinges;            // frame
    bool operator==(const SupportFileData&) const = default;
};

struct SpringRecord {
    int32_t node = 0;
    int32_t columnType = 0;   // slab
    float vertical = 0;       // kz / kv
    float rotationX = 0;      // ktx / kt (slab, frame)
    float rotationY = 0;      // kty (slab)
    float horizontal = 0;     // kh (frame, wall)
    bool operator==(const SpringRecord&) const = default;
};

struct SpringFileData {
    std::string versionLine = "Version 9";
    std::vector<SpringRecord> springs;
    std::vector<ColumnDimensions> columnTypes;  // slab
    bool operator==(const SpringFileData&) const = default;
};

// The file form of a condition: empty becomes "F", "F"/"f" stay, a number
// becomes the shortest form of its Single with the decimal point ("0.0" -> "0",
// "1e3" -> "1000", "1,5" is not a number). nullopt for a text that is not a number.
std::optional<std::string> normalizeSupportCondition(const std::string& text);

// Whether a condition as stored may stand for a quantity of `range`
// (ranges::kPrescribedDisplacement or kPrescribedRotation): free ("F"/"f",
// empty) or a number within the range (a text that is no number is refused
// where it is read as a number).
bool supportConditionHolds(const std::string& text, const ValueRange& range);

// Refused as kErrDamagedFile with an Arabic detail: a prescribed value that is
// not a finite number or outside its range (displacements w, u in metres,
// rotations in radians), column dimensions below 0 or not finite, and with the
// net's `nodeCount` (0: no net) a support on no node of the net.
SupportFileData readSupports(const std::string& path, SupportVariant variant, int32_t nodeCount = 0);
// Writes the conditions normalised; a condition that is not a number refuses the
// write with VbError 13, what the reader refuses is refused as it does, and
// the former file stays.
void writeSupports(const std::string& path, SupportVariant variant, const SupportFileData& data);

// Refused likewise: a spring constant below 0 or not finite, column dimensions
// below 0, and with `nodeCount` a spring on no node of the net.
SpringFileData readSprings(const std::string& path, SupportVariant variant, int32_t nodeCount = 0);
// Refuses what readSprings refuses (without the node count) before a byte is written.
void writeSprings(const std::string& path, SupportVariant variant, const SpringFileData& data);

}  // namespace kalfiles
