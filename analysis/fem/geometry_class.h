#pragma once
// Plane-geometry routines: section values of polygons, point in polygon, point
// lists, segment intersections, triangle parameters and beam element sorting.
// A point list is a count and two arrays X(1..count), Y(1..count).
#include "analysis/fem/fem_array.h"

namespace vorna {

class Geometry_Class {
public:
    // Reorders the points counterclockwise (arrays grown to 0..N+1, point 1
    // repeated at N+1) and gives area, centroid and centroidal second moments.
    void Querschnittswerte(int N, Vector& X, Vector& Y, double& A, double* Xs = nullptr, double* Ys = nullptr,
                           double* Ix = nullptr, double* Iy = nullptr, double* Ixy = nullptr);
    // Convex polygon in counterclockwise order; points on an edge are inside.
    bool PointInPolygon(int NS, const Vector& X, const Vector& Y, double XI, double Yi);
    int RepeatedNode(int& NN, Vector& XL, Vector& YL, double X, double Y);
    void SortingPolygonPoints(int N, Vector& X, Vector& Y, IntVector& Node);
    void SortingLine(int& NL, Vector& XL, Vector& YL, double Xs, double Ys, double XE, double YE);
    void DefiningPoint(double XsL1, double YsL1, double XeL1, double YeL1, double XsL2, double YsL2, double XeL2,
                       double YeL2, int& N, Vector& XL, Vector& YL);
    void DeletingDuplicatePoints(int& N, Vector& XL, Vector& YL);
    void TriangularGeometry(double XI, double Yi, double Xj, double Yj, double XK, double YK, double& Dt, double& ET,
                            double& FT, double* Theta = nullptr, int* Jsign = nullptr);
    void Sortingbeamelements(int& NME, IntVector& IME, IntVector& KME, Array2<int>& LT1, Array2<int>& LT2, int Nk,
                             const Vector& XGriD, const Vector& YGriD, int NE, int NT, const IntVector& Np1,
                             const IntVector& Np2, const IntVector& NTy, int& NM, IntVector& Mp1, IntVector& Mp2,
                             IntVector& MTy);
};

}  // namespace vorna
