// Records and work data of the mesh library. The work data exist once per
// process and are shared by every class and module of the library.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/services/vorna_enums.h"
#include "common/core/kalder_enums.h"

// One segment of a border, opening or polygon: straight or a circular arc.
struct ArcDataType {
    SinglePoint Pt1;
    SinglePoint Pt2;
    bool ArcType = false;       // true: arc about Center
    SinglePoint Center;
    bool ReverseDirection = false;  // true: counter-clockwise from Pt1 to Pt2
};

namespace vmesh {

class MeshWaitWindow;

// Bad mesh input (open border, crossing pieces ...): the text is the message shown.
class MeshInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using NodePair = std::array<int32_t, 2>;

struct MeshWorkArrays {
    // the work net (entries from 1; entry 0 of XGriD/YGriD holds the point to insert)
    int32_t Nk = 0;
    std::vector<float> XGriD, YGriD;
    int32_t NE = 0;
    std::vector<FElementType> FElement;

    // settings
    MeshGenerationTypes MeshGenerationType = MeshGenerationTypes::GridBased_Rect;
    float MinAngle = 0, CircumRadius = 0, MinCircumRadius = 0;
    bool SmoothMeshFlag = false;
    bool BoundaryFrontPointFlag = false;
    float XRefineMin = 0, YRefineMin = 0, XRefineMax = 0, YRefineMax = 0;
    std::vector<int32_t> NodeChoosenNo;

    // grid lines
    int32_t NxElement = 0, NyElement = 0;
    std::vector<float> XElement, YElement;

    // borders, openings, line and point boundaries (entries from 1)
    int32_t NBorderPoint = 0;
    std::vector<ArcDataType> BorderSegment;
    int32_t NE_Opening = 0;
    std::vector<int32_t> OpeningNBorderPoint;
    std::vector<std::vector<ArcDataType>> OpeningSegment;
    int32_t NLineBoundary = 0;
    std::vector<SinglePoint> lineBoundary1, lineBoundary2;
    int32_t NPointBoundary = 0;
    std::vector<SinglePoint> PointBoundary;

    std::string StrUnit_LengthSymb;
    double dblUnit_LengthFactor = 1.0;
    std::string StrFormatDim;
    int32_t WizardSlabKind = 0;
    float WizardSlabDim1 = 0, WizardSlabDim2 = 0;  // side, length or (outer) diameter; width or inner diameter
    int32_t NCircleDivision = 5;                   // element layers across the radius of a circular net
    int32_t MeshOperationCode = 0;

    // triangulation work lists (entries from 1)
    std::vector<std::array<float, 3>> Circumcircles;      // centre x, y, squared radius per element
    std::vector<std::array<int32_t, 3>> SideNeighbours;   // element across side 1, 2, 3 (0: none)
    std::vector<int32_t> ElementStackData;
    int32_t BoundaryEdgeCount = 0;
    std::vector<NodePair> BoundaryEdges;
    int32_t LineEdgeCount = 0;
    std::vector<NodePair> LineEdges;
    int32_t FixedNodeCount = 0;
    std::vector<int32_t> FixedNodes;

    // run state
    MeshWaitWindow* ActiveWait = nullptr;  // wait window of the running operation
    bool ZeroSideReported = false;         // the zero-length side message of this run
    bool UseLiteralSearch = false;         // reference search of the triangulation (tests, bench)
};

MeshWorkArrays& MeshWork();

// The wait window of the running operation; an idle one (never cancelled) when none runs.
MeshWaitWindow& ActiveWait();

// Orientation of c against the line a->b: > 0 left, < 0 right.
inline double Orient(double ax, double ay, double bx, double by, double cx, double cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// Orientation of element corners (signed double area of a triangle; for a
// quadrilateral the sign shared by all four corner turns, 0 when they differ).
double ElementOrientation(const MeshWorkArrays& w, const FElementType& e);

}  // namespace vmesh
