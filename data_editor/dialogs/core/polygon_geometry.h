#pragma once
// Closed polygons of straight and circular-arc segments: the arc centre from a
// signed radius, the arc's middle point, the outline as points, the enclosed
// area and the test that an opening lies inside the slab boundary.
// x to the right, y upwards; angles in degrees.
#include <vector>

namespace dedialogs {

struct Pt {
    double x = 0, y = 0;
};

// One segment: an arc runs clockwise about `center` from p1 to p2, or
// anticlockwise when `reverse` is set.
struct ArcSegment {
    Pt p1, p2;
    bool arc = false;
    Pt center;
    bool reverse = false;
};

// Direction angle 0 <= a < 360 of the vector a -> b; equal x gives 90 (b higher) or 270.
double segmentAngle(Pt a, Pt b);
// Centre of the arc of radius |R| through p1 and p2: right of p1 -> p2 for R > 0,
// left for R < 0; a radius below half the chord counts as half the chord.
Pt arcCenter(Pt p1, Pt p2, double R);
// The point halfway along the arc.
Pt arcMidPoint(const ArcSegment& s);
// Signed sweep of the arc in radians (anticlockwise positive).
double arcSweep(const ArcSegment& s);
// True when the centre lies left of the direction p1 -> p2.
bool centerLeftOfChord(Pt p1, Pt p2, Pt c);

// The outline: the start point of every segment and, along arcs, points at
// most `maxStepDegrees` apart (the closing point is not repeated).
std::vector<Pt> polygonOutline(const std::vector<ArcSegment>& segments, double maxStepDegrees = 5);
// Signed area enclosed by the segments (anticlockwise positive), arcs exact.
double polygonArea(const std::vector<ArcSegment>& segments);

bool pointInPolygon(Pt p, const std::vector<Pt>& polygon);
// True when the two outlines have crossing or touching edges.
bool outlinesCross(const std::vector<Pt>& a, const std::vector<Pt>& b);
// An opening lies inside the boundary: no edge crosses it and its points are inside.
bool openingInsideBoundary(const std::vector<ArcSegment>& opening, const std::vector<ArcSegment>& boundary);

}  // namespace dedialogs
