#pragma once
// FE net ".PL6" and mesh input ".PL8" (sequential text files, no version line).
// Vectors hold items from index 0 (item 1 of the file is entry 0).
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/services/vorna_enums.h"
#include "common/core/kalder_enums.h"

namespace kalfiles {

// ".PL6": nodes and elements. Element corners stand in Node(1)..Node(Type) and
// Side(1)..Side(Type) as in FElementType.
struct FeNetData {
    std::vector<SinglePoint> nodes;
    std::vector<FElementType> elements;
};

// VbError on a missing or damaged file. Refused as damaged, with an Arabic detail
// naming the element or node: elements beyond the element count, an element
// that names a node twice, has no area, crosses itself or turns against the
// net's first element, two nodes at one place.
FeNetData readFeNet(const std::string& path);
void writeFeNet(const std::string& path, const FeNetData& net);

// One border segment in its file order.
struct MeshSegment {
    bool ArcType = false;
    SinglePoint Pt1, Pt2, Center;
    bool ReverseDirection = false;
};

struct MeshLine {
    SinglePoint start, end;
};

// ".PL8": borders, openings, line and point boundaries, settings and raster.
struct MeshInputData {
    std::vector<MeshSegment> border;
    std::vector<std::vector<MeshSegment>> openings;
    int32_t openingSegmentBound = 0;  // M: upper bound of the segment index of the openings
    std::vector<SinglePoint> points;
    std::vector<MeshLine> lines;
    int32_t meshGenerationType = 0;
    float minAngle = 0, circumRadius = 0, minCircumRadius = 0;
    std::vector<float> xElement;  // raster line positions, NxElement + 1 of them
    std::vector<float> yElement;
};

// A raster of no fields becomes 10 fields with lines at 0, 1, ..., 10.
void applyDefaultRaster(MeshInputData& mesh);

MeshInputData readMeshInput(const std::string& path);
// Writes the raster as applyDefaultRaster gives it and M at least the largest
// opening; the data passed in are not changed.
void writeMeshInput(const std::string& path, const MeshInputData& mesh);

}  // namespace kalfiles
