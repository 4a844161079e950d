#pragma once
// Boring zones ".P41" (random file, 128-byte records, no version record).
// The section starts follow from the node count N and the boring count B of
// the current net and borings, which the file does not hold (record 2 holds
// the boring count at the time of writing and is not used for reading).
// Record numbers are 64-bit: there is no limit at 32767 records.
#include <cstdint>
#include <string>
#include <vector>

namespace kalfiles {

struct SubareaBorder {
    float midX = 0, midY = 0, normalX = 0, normalY = 0;
    bool operator==(const SubareaBorder&) const = default;
};

struct LinearZone {
    int16_t boring1 = 0, boring2 = 0, side = 0;
    float dirY = 0, dirX = 0;
    float end1X = 0, end1Y = 0, end2X = 0, end2Y = 0;  // LinearEnd 2k-1 and 2k
    bool operator==(const LinearZone&) const = default;
};

struct TriangleZone {
    int16_t boring1 = 0, boring2 = 0, boring3 = 0;
    bool operator==(const TriangleZone&) const = default;
};

struct BoringZonesData {
    int16_t ZoneMethod = 1;  // BoringFieldType
    int16_t storedBoringCount = 0;  // record 2

    // Per node (N entries).
    std::vector<int16_t> InterpolationZone;
    std::vector<std::string> InterpolationZoneType;
    std::vector<int16_t> SubareaNo;
    std::vector<int16_t> HandZone;
    std::vector<std::string> HandZoneType;

    // Per boring (B entries), border ends 2B entries.
    std::vector<float> EdgeDirY, EdgeDirX;
    std::vector<float> BorderEndX, BorderEndY;

    // Sub-areas (only when B > 1): row 1 of the list (S entries), S - 1 points, E borders.
    std::vector<int16_t> SubareaList;
    std::vector<float> SubareaPointX, SubareaPointY;
    std::vector<SubareaBorder> SubareaBorders;

    std::vector<TriangleZone> Triangles;
    std::vector<LinearZone> Linears;
    bool operator==(const BoringZonesData&) const = default;
};

// Section starts for N nodes, B borings, S list entries, E borders, L linear zones.
struct BoringZonesLayout {
    int64_t P, Q, R, U, C, G, last;
    BoringZonesLayout(int64_t N, int64_t B, int64_t S, int64_t E, int64_t T, int64_t L);
};

// Reads every section for the given node and boring counts. Counts read from the
// file that are negative or reach beyond its end, a list longer than B + 1 and
// a zone type text longer than its record, and a node without a zone
// (checkBoringZones) give VbError kErrDamagedFile.
BoringZonesData readBoringZones(const std::string& path, int32_t nodeCount, int32_t boringCount);
// Every node lies in a zone (interpolated or by hand; the interpolated ones
// constant, linear or triangle); with fewer than two borings the zones are not
// used, sub-areas are not checked here. VbError kErrDamagedFile
// naming the node and the file.
void checkBoringZones(const std::string& path, const BoringZonesData& data, int32_t boringCount);
// Reads record 1 only.
int16_t readBoringZoneMethod(const std::string& path);
// Writes every section; N and B come from the per-node and per-boring vectors
// (which must agree in size). Records after the last one keep their contents.
// Zones the reader refuses are refused with its message, nothing written.
void writeBoringZones(const std::string& path, const BoringZonesData& data);

}  // namespace kalfiles
