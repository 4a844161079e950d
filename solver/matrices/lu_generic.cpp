/*
 * Builds the baseline set of LU kernels from the shared body and picks, on the first call of
 * kernels(), the set that later calls return.
 */
#include "solver/matrices/lu_kernels.h"

// The renaming keeps this build's Eigen templates apart from those compiled for wider
// instructions, which the linker could otherwise merge.
#define Eigen EigenLuGeneric
#define LU_KERNELS_NAME genericKernels
#define LU_KERNELS_LABEL "generic"
#include "solver/matrices/lu_kernel_body.inc"
#undef Eigen

namespace matrices::lu {

const Kernels& kernels() {
    static const Kernels chosen = [] {
        __builtin_cpu_init();
        // Widest first, since a processor with AVX-512 passes the AVX2 test too.
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
            __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("fma"))
            return avx512Kernels();
        if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return avx2Kernels();
        return genericKernels();
    }();
    return chosen;
}

}  // namespace matrices::lu
