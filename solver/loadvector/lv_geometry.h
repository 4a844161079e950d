#pragma once
// Plane geometry of the load distribution: polygons as corner lists in the
// slab's x-y system (x to the right, y upwards).
#include <vector>

namespace loadvector {

struct Pt {
    double x = 0, y = 0;
};

// Twice the signed area: positive for counter-clockwise corners.
double signedArea2(const std::vector<Pt>& poly);

// Area, centroid and second moments about axes through the centroid
// (Ix = integral of y^2, Iy = of x^2, Ixy = of xy), for any simple polygon
// in either orientation. A degenerate polygon gives zeros and the corner mean.
struct PolygonSection {
    double A = 0, Xs = 0, Ys = 0, Ix = 0, Iy = 0, Ixy = 0;
};
PolygonSection polygonSection(const std::vector<Pt>& poly);

// Corners in increasing polar angle about their mean point, starting from +x.
void sortByAngle(std::vector<Pt>& pts, std::vector<int>* nodes = nullptr);

// Inside or on a convex counter-clockwise polygon; a point whose cross product
// with a side is above -tol counts as on it.
bool pointInConvex(const std::vector<Pt>& convex, double x, double y, double tol = 1e-4);

// The part of `subject` (any simple polygon, counter-clockwise) inside the convex
// counter-clockwise `clip`. The result may hold zero-width spurs along the clip
// outline for a concave subject; its area and centroid are still exact.
std::vector<Pt> clipToConvex(const std::vector<Pt>& subject, const std::vector<Pt>& clip);

// Parameter range [t0, t1] of the segment a + t (b - a), t in [0, 1], that lies in
// the convex counter-clockwise polygon; false when the segment misses it.
bool segmentInConvex(const Pt& a, const Pt& b, const std::vector<Pt>& convex, double& t0, double& t1);

}  // namespace loadvector
