#pragma once
// Plate internal forces at the corners of one element and the end forces of
// one girder, from the element's nodal deformations. Pure numerics.
#include <array>
#include <vector>

namespace BasControl {

// Per corner (index 0..3): moments and shear forces per unit width.
struct CornerForces {
    std::array<double, 4> mx{}, my{}, mxy{}, Qx{}, Qy{};
};

// One corner of an element: coordinates, deflection and the two slopes
// (thetaX = dw/dx, the node's second degree of freedom; thetaY = dw/dy, its third).
struct CornerState {
    double x = 0, y = 0, w = 0, thetaX = 0, thetaY = 0;
};

// D = E d^3 / (12 (1 - nu^2)).
double plateRigidity(double d, double E, double nu);

// Discrete Kirchhoff triangle (nine degrees of freedom): the moments of its
// curvatures at the corners, the shear forces constant. A degenerate triangle
// (collinear corners) is VbError 11.
CornerForces TriangleInternalForces(double d, double E, double nu, const std::array<CornerState, 3>& c);
// Four-corner element, corners in the element's order (2 beside 1, 3 opposite
// 1, 4 beside 1): a rectangle (twelve degrees of freedom) in its own axes, the
// forces turned back to x and y; any other quadrilateral as the discrete
// Kirchhoff quadrilateral. A side of length 0 is VbError 11.
CornerForces RectangleInternalForces(double d, double E, double nu, const std::array<CornerState, 4>& c);

// The moments (mx, my, mxy) at a node (x0, y0) from their values at sample
// points around it: the value at the node of the quadratic field that fits
// them by least squares (exact for every quadratic field, however the element
// corners meet there). False, out untouched, when the points fix no quadratic.
bool quadraticPatchValue(double x0, double y0, const std::vector<std::array<double, 2>>& points,
                         const std::vector<std::array<double, 3>>& values, std::array<double, 3>& out);

struct GirderForces {
    double Mt = 0, MbStart = 0, MbEnd = 0, QsStart = 0, QsEnd = 0;
};
// u: w, dw/dx, dw/dy at the start node, then at the end node; q the line load.
// A girder of length 0 is VbError 11.
GirderForces girderEndForces(double EI, double GJ, double xs, double ys, double xe, double ye,
                             const std::array<double, 6>& u, double q);

}  // namespace BasControl
