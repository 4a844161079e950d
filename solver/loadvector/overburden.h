#pragma once
// Overburden pressure of the soil at foundation level: per boring from its
// layers, and at the nodes by the boring zones.
#include <string>
#include <vector>

namespace loadvector {

struct BoringLayers {
    double X = 0, Y = 0;
    std::vector<double> LayerDepth;       // 1..LayerCount: lower boundary below ground
    std::vector<double> LayerUnitWeight;  // 1..LayerCount
    int layerCount() const { return LayerDepth.empty() ? 0 : int(LayerDepth.size()) - 1; }
};

// Weight of the soil column from the ground surface down to Tf. Below the last
// layer the last layer's unit weight continues down to Tf; `belowLastLayer` is
// set when that happened. A boring without layers gives 0.
double boringOverburden(const BoringLayers& b, double Tf, bool* belowLastLayer = nullptr);

struct BoringZones {
    int ZoneMethod = 3;                           // 1 interpolation, 2 sub-areas, 3 by hand
    std::vector<int> ZoneNumber;                  // 1..Nk
    std::vector<std::string> ZoneType;            // 1..Nk
    std::vector<int> NodeSubarea;                 // 1..Nk
    std::vector<double> ZoneBoringX, ZoneBoringY; // per boring (method 1) or pair entry (method 3)
    std::vector<int> TriangleBoring1, TriangleBoring2, TriangleBoring3;
    std::vector<int> ZoneBoringPair1, ZoneBoringPair2;
};

// Overburden at the nodes (1..Nk) from the values at the borings (1..NB, positions
// bx, by). Node coordinates and zones in the same numbering. A boring number that
// does not exist: VbError 9; coinciding line borings or a flat triangle: VbError 11.
std::vector<double> nodalOverburden(const std::vector<double>& x, const std::vector<double>& y, int Nk,
                                    const std::vector<double>& bx, const std::vector<double>& by,
                                    const std::vector<double>& q, BoringZones& zones);

}  // namespace loadvector
