#pragma once
// FE net ".PL6" and mesh input ".PL8" (sequential text files, no version line).
// Vectors hold items from index 0 (item 1 of the file is entry 0).
#include <cstdint>
#include <optional>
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
// The first thing of a net that the reader refuses: the element (index from 0,
// -1 none) or node (index from 0, -1 none) and the Arabic text naming it.
struct NetFault {
    int32_t element = -1;
    int32_t node = -1;
    std::string text;
};
std::optional<NetFault> findNetFault(const FeNetData& net);
// The reader's check of a net in memory: VbError kErrDamagedFile naming the
// element or node at fault (and the file `path`).
void checkFeNet(const std::string& path, const FeNetData& net);
// A project's net has nodes and elements: VbError kErrDamagedFile with
// "شبكة العناصر المحددة غير متاحة!" otherwise (files of nodes only serve
// as node lists, which the reader takes).
void checkNetPresent(const std::string& path, const FeNetData& net);
// Refuses (nothing written) every net the reader would refuse, with the
// reader's message.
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
// The reader's check of a mesh input in memory (points beyond any slab, a
// border or opening that does not close): VbError kErrDamagedFile.
void checkMeshInput(const std::string& path, const MeshInputData& mesh);
// Writes the raster as applyDefaultRaster gives it and M at least the largest
// opening; the data passed in are not changed. What the reader would refuse is
// refused with its message and nothing is written.
void writeMeshInput(const std::string& path, const MeshInputData& mesh);

}  // namespace kalfiles
