// Arcs of borders, openings and polygons: tangent arcs, arcs by radius,
// middle points and points along an arc.
#pragma once

#include <vector>

#include "mesh/core/mesh_types.h"

class ClsArcLib {
public:
    // The arc that leaves SegmentEndpt along the segment and ends at EndPt.
    void GetArcData(const SinglePoint& SegmentStartpt, const SinglePoint& SegmentEndpt, const SinglePoint& EndPt,
                    SinglePoint& ArcCenter, bool& BlnReverseDirection);
    // Centre of the arc of radius |R| through Pt1 and Pt2; the sign of R picks the side.
    void CalculateArcCenter(ArcDataType& ArcSegment, float R);
    void GetPointAtArc(const ArcDataType& ArcSegment, SinglePoint& PointAtArc);
    void ExplodeArcToSegments(std::vector<SinglePoint>& SegmentPt, const ArcDataType& ArcSegment, float SegmentWidth);

    // Switches of GetArcData, one pair per process.
    bool ReverseRotationDirection() const { return reverseRotation_; }
    void ReverseRotationDirection(bool v) { reverseRotation_ = v; }
    bool ReverseRaduis() const { return reverseRadius_; }
    void ReverseRaduis(bool v) { reverseRadius_ = v; }

private:
    static double ArcCosDegrees(double x);
    static inline bool reverseRotation_ = false;
    static inline bool reverseRadius_ = false;
};
