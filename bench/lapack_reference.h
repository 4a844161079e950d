#pragma once
// Which LAPACK the benchmarks measure against, pinned to one thread where the
// library allows it. OpenBLAS's banded Cholesky gets slower with threads
// (dpbsv of the floor's band on this machine: 0.13 s on one thread, 0.22 s on
// two, 0.5 to 1 s on four); its SSE kernels take 0.24 to 0.26 s and the
// reference LAPACK and BLAS 1.1 to 1.3 s. A ratio means little without this line.
#include <cstdio>
#include <string>

extern "C" void openblas_set_num_threads(int) __attribute__((weak));
extern "C" int openblas_get_num_threads() __attribute__((weak));
extern "C" char* openblas_get_config() __attribute__((weak));
extern "C" char* openblas_get_corename() __attribute__((weak));

namespace benchlapack {

// Pins the library to one thread (when it is OpenBLAS) and describes it, e.g.
// "OpenBLAS 0.3.21 ... (kernels Zen), 1 thread".
inline std::string pinToOneThread() {
    if (!openblas_set_num_threads || !openblas_get_num_threads)
        return "LAPACK without OpenBLAS's thread control: its own thread count";
    openblas_set_num_threads(1);
    std::string text = openblas_get_config ? openblas_get_config() : "OpenBLAS";
    if (openblas_get_corename) text += std::string(" (kernels ") + openblas_get_corename() + ")";
    const int threads = openblas_get_num_threads();
    return text + ", " + std::to_string(threads) + (threads == 1 ? " thread" : " threads");
}

inline void printReference() { std::printf("LAPACK reference: %s\n", pinToOneThread().c_str()); }

}  // namespace benchlapack
