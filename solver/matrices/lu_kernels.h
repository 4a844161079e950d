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

struct Kernels {
    FactorFn factor;
    SolveFn solve;
    const char* name;
    ProductFn transposedProduct;
};

Kernels genericKernels();
Kernels avx2Kernels();
Kernels avx512Kernels();
// The widest set the processor supports.
const Kernels& kernels();

}  // namespace matrices::lu
