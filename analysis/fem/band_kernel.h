#pragma once
// Choice of the vector kernels of the band solver and of the dense products
// (by default the widest the processor has); tests pin each one in turn.
namespace vorna {

enum class BandKernel { Auto, Avx512, Avx2, Sse2 };

bool bandKernelSupported(BandKernel kernel);
// An unsupported choice falls back to Auto.
void setBandKernel(BandKernel kernel);
// The kernel in use (Auto resolved to the processor's widest).
BandKernel activeBandKernel();

// True when FEM_Class::SolveMatrix splits a system of this many equations and
// this band width (diagonal included) over the hook parallelFor (when set);
// the split gives the same factors and solution as the one-thread solve.
bool bandSolveSplits(int equations, int bandWidth);

}  // namespace vorna
