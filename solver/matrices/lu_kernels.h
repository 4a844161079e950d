#pragma once
// Dense LU with partial pivoting built once per instruction set (generic,
// AVX2, AVX-512) and chosen by the processor at run time.
namespace matrices::lu {

// a: n x n column-major, replaced by L\U with P a = L U (L unit lower);
// perm: the indices of P.
using FactorFn = void (*)(double* a, long n, int* perm);
// b: n x nrhs column-major, replaced by the solution of a x = b.
using SolveFn = void (*)(const double* lu, const int* perm, long n, double* b, long nrhs);

struct Kernels {
    FactorFn factor;
    SolveFn solve;
    const char* name;
};

Kernels genericKernels();
Kernels avx2Kernels();
Kernels avx512Kernels();
// The widest set the processor supports.
const Kernels& kernels();

}  // namespace matrices::lu
