// Compiled with -mavx512f -mavx512dq -mavx512vl -mfma; called only on processors that have them.
#include "solver/matrices/lu_kernels.h"

#define Eigen EigenLuAvx512
#define LU_KERNELS_NAME avx512Kernels
#define LU_KERNELS_LABEL "avx512"
#include "solver/matrices/lu_kernel_body.inc"
