// Compiled with -mavx2 -mfma; called only on processors that have them.
#include "solver/matrices/lu_kernels.h"

#define Eigen EigenLuAvx2
#define LU_KERNELS_NAME avx2Kernels
#define LU_KERNELS_LABEL "avx2"
#include "solver/matrices/lu_kernel_body.inc"
