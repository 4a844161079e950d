#pragma once
// Slab load model and the slab load file ".PC1" (random access, 128-byte records).
#include <cstdint>
#include <string>
#include <vector>

namespace kalfiles {

// Line load or line moment from (X1, Y1) with StartValue to (X2, Y2) with EndValue.
struct LineLoad {
    float StartValue = 0, EndValue = 0, X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool operator==(const LineLoad&) const = default;
};

// Uniform load over the axis-parallel rectangle (X1, Y1)-(X2, Y2).
struct DistLoad {
    float P = 0, X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool operator==(const DistLoad&) const = default;
};

struct PointLoad {
    int16_t ColumnTypeNo = 1;
    float P = 0, X = 0, Y = 0;
    bool operator==(const PointLoad&) const = default;
};

// Moment Mx or My at a point.
struct PointMoment {
    float M = 0, X = 0, Y = 0;
    bool operator==(const PointMoment&) const = default;
};

struct ColumnType {
    float A = 0, B = 0;
    bool operator==(const ColumnType&) const = default;
};

struct PolygonPoint {
    float X = 0, Y = 0, Value = 0;
    bool operator==(const PolygonPoint&) const = default;
};

struct LoadPolygon {
    std::vector<PolygonPoint> Points;  // PointCount = Points.size()
    bool operator==(const LoadPolygon&) const = default;
};

struct SlabLoads {
    std::vector<LineLoad> LineLoads;
    std::vector<LineLoad> LineMoments;
    std::vector<DistLoad> DistLoads;
    std::vector<PointLoad> PointLoads;
    std::vector<PointMoment> MomentsX;
    std::vector<PointMoment> MomentsY;
    std::vector<ColumnType> ColumnTypes;
    std::vector<LoadPolygon> LoadPolygons;
    bool BlnDistributingColumnLoad = false;
    int16_t MaxPolygonPoints = 0;  // never below the point count of any polygon
    bool operator==(const SlabLoads&) const = default;
};

inline constexpr const char* kSlabLoadsVersion = "Version 9";
inline constexpr int kSlabLoadsVersionRecord = 9;

// Reads a ".PC1" file. Throws plat::VbError: 53 missing, kErrDamagedFile when the
// counts do not fit the file or the version record is not "Version 9", and
// kErrDamagedFile with an Arabic detail naming the load for values no load can
// have: a value or position not finite or out of all proportion, column sides
// below 0, a distributed column load on a column type that does not exist.
SlabLoads readSlabLoads(const std::string& path);

// Writes the whole model to a temporary file beside the target and renames it over
// the target on success; on failure the old file stays as it was. Counts above
// 32767 (they are stored as Integer) throw VbError 6 before anything is written;
// values the reader refuses are refused the same way before a byte is written.
void writeSlabLoads(const std::string& path, const SlabLoads& loads);

// Empties every list; MaxPolygonPoints becomes 0, BlnDistributingColumnLoad stays.
void clearLoads(SlabLoads& loads);

// Gives an empty column type list one entry of 0.5 x 0.5; a list with entries stays.
void ensureColumnType(std::vector<ColumnType>& types);

// Largest point count of the polygons (0 without polygons).
int largestPolygonPointCount(const SlabLoads& loads);

}  // namespace kalfiles
