#pragma once
// Geometry of one contour level or band inside one triangle, in double
// precision and without any device: the level line (linear interpolation on
// the sides), the band polygon and the middle point of a polygon.
#include <array>
#include <vector>

namespace contour {

struct Pt {
    double x = 0, y = 0;
};

struct Corner {
    double x = 0, y = 0, z = 0;
};

using Triangle = std::array<Corner, 3>;

// Centroid of the triangle from two medians; z interpolated in x along one of
// them (the mean of the corner values for a proper triangle). Throws
// plat::VbError 11 when all three x are equal.
Corner triangleMiddlePoint(const Triangle& t);

// Middle point of a polygon: two points their midpoint, three the triangle
// middle, more the middle of the fan triangles' middles, recursively. A
// quadrilateral's value is (2 z1 + z2 + 2 z3 + z4) / 6. Throws for fewer
// than two points.
Corner polygonMiddlePoint(const std::vector<Corner>& pts);

// Intersections of level c with the sides (corner i to i + 1): found sides in
// k[0..count-1], most recent first, and the side points in at[0..2].
struct LevelIntersections {
    std::array<Pt, 3> at{};
    std::array<int, 3> k{};  // side numbers 1..3, 0 unused
    int count = 0;
};
LevelIntersections levelIntersections(const Triangle& t, double c);

// The pieces of the level line in the triangle, in drawing order (a piece may
// have zero length where the level passes through a corner).
std::vector<std::array<Pt, 2>> levelPieces(const Triangle& t, double c);

// The part of the triangle whose values lie in [lo, hi], as the points taken
// side by side round the triangle (two per side that meets the band; corners
// inside the band appear twice). Empty when no side meets the band.
std::vector<Pt> bandPolygon(const Triangle& t, double lo, double hi);

// The working triangles of an element: the element itself when it is a
// triangle, else the fan (middle point, corner k, corner k + 1), k = 1..n.
std::vector<Triangle> elementTriangles(const std::vector<Corner>& element);

// Level line pieces of an element (one level; an element lying wholly on the
// level gives its polygon's sides instead).
std::vector<std::array<Pt, 2>> elementLevelPieces(const std::vector<Corner>& element, double c);

// The band polygons of an element: the whole element when every value lies in
// the band, else the band polygon of each working triangle (empty ones left out).
std::vector<std::vector<Pt>> elementBandPolygons(const std::vector<Corner>& element, double lo, double hi);

// Shoelace area (positive for counterclockwise order).
double signedArea(const std::vector<Pt>& poly);

}  // namespace contour
