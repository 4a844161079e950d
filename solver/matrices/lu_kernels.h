#pragma once
// Dense LU with partial pivoting built once per instruction set (generic,
// AVX2, AVX-512) and chosen by the processor at run time.
namespace matrices::lu {

// a: n x n column-major, replaced by L\U with P a = L U (L unit lower);
// perm: the indices of P.
using FactorFn = void (*)(double* a, long n, int* perm);
// b: n x nrhs column-major, replaced by the solution of a x = b.
using SolveFn = void (*)(const double* lu, const int* perm, long n, double* b, long nrhs);

// g (m x n, column-major) = a' b with a: k x m (leading dimension lda), b: k x n (ldb).
using ProductFn = void (*)(const double* a, long lda, const double* b, long ldb, long k, long m, long n, double* g);

// Pieces of the blocked factorisation (column-major, leading dimensions given):
// panel: the m x k panel a factorised in place with row pivoting inside the
// panel only, piv[j] the panel row taken as pivot j (zero pivots left as they are);
using PanelFn = void (*)(double* a, long lda, long m, long k, int* piv);
// lowerSolve: b (k x n) replaced by L^-1 b, L the unit lower triangle of l (k x k);
using LowerSolveFn = void (*)(const double* l, long ldl, double* b, long ldb, long k, long n);
// upperSolve: b (k x n) replaced by U^-1 b, U the upper triangle of u (k x k);
using UpperSolveFn = void (*)(const double* u, long ldu, double* b, long ldb, long k, long n);
// update: c (m x n) -= a (m x k) b (k x n).
using UpdateFn = void (*)(const double* a, long lda, const double* b, long ldb, double* c, long ldc, long m, long n,
                          long k);

// Runs piece(pieceContext, i) for i in [0, count), the pieces independent
// (on several threads when the caller's run does so).
struct Runner {
    void (*run)(void* context, int count, void (*piece)(void* pieceContext, int i), void* pieceContext);
    void* context;
};
// As SolveFn, with the update of the rows beside each block of the triangles
// split into pieces over run: the same bits as solve.
using SplitSolveFn = void (*)(const double* lu, const int* perm, long n, double* b, long nrhs, const Runner& run);

struct Kernels {
    FactorFn factor;
    SolveFn solve;
    const char* name;
    ProductFn transposedProduct;
    PanelFn panel;
    LowerSolveFn lowerSolve;
    UpdateFn update;
    UpperSolveFn upperSolve;
    SplitSolveFn splitSolve;
};

Kernels genericKernels();
Kernels avx2Kernels();
Kernels avx512Kernels();
// The widest set the processor supports.
const Kernels& kernels();

}  // namespace matrices::lu
