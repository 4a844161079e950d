#pragma once
// The boring zones of a project in plan and the project they are worked out on.
// Arrays are used from index 1; index 0 holds nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace PeloraLayout {

struct BoringZonesType {
    int16_t ZoneMethod = 1;
    int32_t NB = 0;
    std::vector<float> BoringX, BoringY;
    std::vector<std::string> BoringName;
    std::string BoringFile;  // the file the borings were read from, named by messages
    float BoringBoxXMin = 0, BoringBoxXMax = 0, BoringBoxYMin = 0, BoringBoxYMax = 0;
    std::vector<int16_t> InterpolationZone;
    std::vector<std::string> InterpolationZoneType;
    std::vector<float> EdgeDirY, EdgeDirX, BorderEndX, BorderEndY;
    std::vector<int16_t> SubareaNo;
    std::vector<int16_t> SubareaListCount;                // 1..NB
    std::vector<std::vector<int16_t>> SubareaList;        // 0..NB + 1 by 0..NB + 1
    std::vector<float> SubareaPointX, SubareaPointY;
    int32_t SubareaBorderCount = 0;
    std::vector<float> SubareaBorderMidX, SubareaBorderMidY, SubareaBorderNormalX, SubareaBorderNormalY;
    int32_t TriangleCount = 0;
    std::vector<int16_t> TriangleBoring1, TriangleBoring2, TriangleBoring3;
    int32_t LinearCount = 0;
    std::vector<int16_t> LinearBoring1, LinearBoring2, LinearSide;
    std::vector<float> LinearDirY, LinearDirX, LinearEndX, LinearEndY;
    std::vector<int16_t> HandZone;
    std::vector<std::string> HandZoneType;
    int32_t ConstantNodeCount = 0;
    std::vector<int32_t> ConstantNode, ConstantBoring;
};

// The slab system in the global system of the borings: origin and angle in degrees.
struct SlabPlacement {
    float Xo = 0, yo = 0, Beta = 0;
};

// The project the zones are worked out on: its FE nodes in the slab system
// (from index 1), the slab's placement, its symmetry (the default zone method),
// and what the program does when a run shows a status text, has assigned every
// node its zone, or fails (close its data file).
struct ZoneProject {
    int32_t Nk = 0;
    const std::vector<float>& XGriD;
    const std::vector<float>& YGriD;
    SlabPlacement Slab;
    int32_t ISymtery = 1;  // SymmetricCase
    std::function<void(const std::string&)> StatusText;
    std::function<void()> ZonesChanged;
    std::function<void()> CloseDataFile;
};

}  // namespace PeloraLayout
