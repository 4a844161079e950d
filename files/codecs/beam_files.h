#pragma once
// Beams and beam groups ".GL1" ("Version 9" first line) and the derived beam
// element list ".GL2" (no version line). Sequential text files.
#include <cstdint>
#include <string>
#include <vector>

namespace kalfiles {

struct BeamRecord {
    int32_t type = 0;       // NTy: beam group
    int32_t nodeStart = 0;  // I
    int32_t nodeEnd = 0;    // J
    bool operator==(const BeamRecord&) const = default;
};

struct BeamGroupRecord {
    float Em = 0, Gm = 0, Inertia = 0, Torsion = 0;
    float Weight = 0;  // ".GL1" only
    float Height = 0, Width = 0;
    bool operator==(const BeamGroupRecord&) const = default;
};

struct BeamFileData {
    std::vector<BeamRecord> beams;
    std::vector<BeamGroupRecord> groups;
    bool rectangular = false;  // GirderRectangular
    bool operator==(const BeamFileData&) const = default;
};

struct BeamElementRecord {
    int32_t node1 = 0, node2 = 0;  // Mp1, Mp2
    float QL = 0;
    int32_t type = 0;  // MTy
    bool operator==(const BeamElementRecord&) const = default;
};

struct BeamElementCount {
    int32_t beam = 0;      // IME
    int32_t elements = 0;  // KME
    bool operator==(const BeamElementCount&) const = default;
};

struct BeamElementFileData {
    std::vector<BeamElementRecord> elements;
    std::vector<BeamGroupRecord> groups;  // Weight not stored here
    std::vector<BeamElementCount> beams;  // NME entries
    bool operator==(const BeamElementFileData&) const = default;
};

BeamFileData readBeams(const std::string& path);
void writeBeams(const std::string& path, const BeamFileData& data);

// How much of ".GL2" a reader takes: the element list only, the list and the
// four group values (E, G, I, J), or everything.
enum class BeamElementExtent { Elements, ElementsAndGroups, All };
BeamElementFileData readBeamElements(const std::string& path, BeamElementExtent extent);
void writeBeamElements(const std::string& path, const BeamElementFileData& data);

}  // namespace kalfiles
