#pragma once
// Dense matrix and vector routines, Gauss-Legendre rules and bilinear shape
// functions. Arrays are used from index 1; a recreated output gets 0..N, zeros.
// The products add each row's terms in the order of the columns, each product
// and the sum it joins rounded once (a fused multiply-add), whatever the
// processor: the same bits from the vector kernels and the plain ones.
#include <Eigen/Core>

#include "analysis/fem/fem_array.h"

namespace vorna {

class Math_Class {
public:
    void ProductTwoUnequalMatrices(int L, int M, int N, const Matrix& A, const Matrix& B, Matrix& c);
    void ProductTwoEqualMatrices(int N, const Matrix& A, const Matrix& B, Matrix& c);
    void ProductUnsymmetricalMatrxByVector(int N, int M, const Matrix& A, const Vector& V, Vector& U);
    void ProductMatrxByVector(int N, const Matrix& A, const Vector& V, Vector& U);
    // The same products of a full matrix held column by column, as Eigen keeps
    // it: A(i, j) of the routines is its element (i - 1, j - 1); nothing is copied.
    void ProductUnsymmetricalMatrxByVector(int N, int M, const Eigen::Ref<const Eigen::MatrixXd>& A, const Vector& V,
                                           Vector& U);
    void ProductMatrxByVector(int N, const Eigen::Ref<const Eigen::MatrixXd>& A, const Vector& V, Vector& U);
    // U may be the same array as W or V.
    void AddVectorToVector(int N, const Vector& W, const Vector& V, Vector& U);
    void ProductTwoVectorsByMatrix(int N, Vector& P, const Matrix& A, const Vector& Q1, const Vector& Q2);
    void BestFitting(const int& N, const Vector& X, const Vector& Y, double& C1, double& C2);
    void InverseMatrix(int N, const Matrix& A, Matrix& B);
    bool CheckConvergence(int N, const Vector& E_New, Vector& E_Old, double Tolerance);

    void NodalCoordinatesOverQuadRegion(const Vector& X, const Vector& Y, Matrix& Coord);
    void NodalCoordinatesDoubleIntegration(double x1, double x2, double y1, double y2, Matrix& Coord);
    // Fun(k) and Der(1, k) = dFun/dt, Der(2, k) = dFun/ds at s = Samp(i, 1), t = Samp(J, 1).
    void Bilinear(Matrix& Der, Vector& Fun, const Matrix& Samp, int i, int J);
    // Rules of 1-7, 9, 11, 13 and 15 points; any other count leaves Samp zero.
    void GauseLegendreQuadrature(Matrix& Samp, int Ngp);
};

}  // namespace vorna
