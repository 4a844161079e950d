#pragma once
// Choice of the vector kernels of the band solver (by default the widest the
// processor has); tests pin each one in turn.
namespace vorna {

enum class BandKernel { Auto, Avx512, Avx2, Sse2 };

bool bandKernelSupported(BandKernel kernel);
// An unsupported choice falls back to Auto.
void setBandKernel(BandKernel kernel);

}  // namespace vorna
