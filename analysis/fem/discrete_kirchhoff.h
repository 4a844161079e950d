#pragma once
// Discrete Kirchhoff plate triangle (DKT) and quadrilateral (DKQ) with the
// corner freedoms w, dw/dx, dw/dy. The slopes are a field of their own
// (quadratic on six points, serendipity on eight), fixed at the corners by the
// corner slopes and at the middle of each side by the cubic w of that side
// (slope along it) and the mean of its corners' slopes across it. Their
// curvatures are exact for every quadratic w on any shape, which makes both
// elements pass the constant-curvature patch test.
#include <array>

#include <Eigen/Dense>

namespace vorna {

// Rows: w_xx, w_yy, 2 w_xy; columns: (w, dw/dx, dw/dy) per corner.
using TriangleCurvature = Eigen::Matrix<double, 3, 9>;
using QuadCurvature = Eigen::Matrix<double, 3, 12>;

// Corners at x[0..2], y[0..2], either way round; (l2, l3) the area
// coordinates of corners 2 and 3 at the point. Collinear corners: VbError 11.
TriangleCurvature dktCurvature(const double x[3], const double y[3], double l2, double l3);
// Corners at x[0..3] in order round the element; (xi, eta) in [-1, 1]^2 with
// corner 1 at (-1, -1), 2 at (1, -1), 3 at (1, 1), 4 at (-1, 1).
QuadCurvature dkqCurvature(const double x[4], const double y[4], double xi, double eta);

// Stiffness matrices for the flexural rigidity D: the integral of
// B' Db B, Db = D [1 nu 0; nu 1 0; 0 0 (1 - nu)/2], exact for the triangle
// (three side midpoints, B being linear), 2 x 2 Gauss points for the
// quadrilateral. A quadrilateral that is not convex is VbError 5.
Eigen::Matrix<double, 9, 9> dktStiffness(const double x[3], const double y[3], double D, double nu);
Eigen::Matrix<double, 12, 12> dkqStiffness(const double x[4], const double y[4], double D, double nu);

// 1 for a convex quadrilateral whose corners run counter-clockwise, -1
// clockwise; one that is not strictly convex (a corner of 180 degrees or more,
// or sides that cross) is VbError 5.
double quadOrientation(const double x[4], const double y[4]);
// The nine functions of a triangle's load vector at the point of area
// coordinates (l2, l3): the cubic deflection of the corner values (L1, L2, L3
// and Li^2 Lj + L1 L2 L3 / 2 fitted to w and its slopes at the corners), the
// slope functions turned to x and y. Their integrals over the triangle are
// its load vector per unit load, (8, 1, 1, 8, -2, 1, 8, 1, -2) F / 48 before
// the turn; a load on part of it goes to the corners by them.
std::array<double, 9> triangleLoadFunctions(const double x[3], const double y[3], double l2, double l3);
// Twice the signed area of a triangle (positive counter-clockwise).
double triangleDoubleArea(const double x[3], const double y[3]);
// Each corner's share of a quadrilateral's area: the integral of its bilinear
// corner function, so that the shares hold the area's first moments too.
std::array<double, 4> quadCornerAreas(const double x[4], const double y[4]);
// The bilinear corner functions of a convex quadrilateral at the point
// (px, py): the map's (xi, eta) there found by Newton's method.
std::array<double, 4> quadCornerWeights(const double x[4], const double y[4], double px, double py);
// Each corner's share of the area `area` of a plate element of `corners`
// corners: equal shares of a triangle or a rectangle, the bilinear shares of
// any other quadrilateral (scaled to that area). Loads, springs and nodal
// areas share an element alike, so that a uniform load on uniform springs
// does not bend the plate.
std::array<double, 4> plateCornerShares(int corners, const double x[], const double y[], double area);

}  // namespace vorna
