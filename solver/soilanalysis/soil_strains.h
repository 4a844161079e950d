#pragma once
// Strains of an isotropic soil from its stresses (Hooke's law), with the part
// of the stresses caused by the reloading pressures strained with the
// reloading modulus, and the equivalent moduli of compression-index soils.
#include <array>
#include <vector>

namespace soilanalysis {

// The six components in the order sx, sy, sz, txy, txz, tyz (stresses) and
// ex, ey, ez, gxy, gxz, gyz (strains); vectors 0..n, used from 1.
using SixVectors = std::array<std::vector<double>, 6>;

// eps_x = (sx - nu (sy + sz)) / E, ..., gamma_xy = 2 (1 + nu) txy / E, ...;
// with reloading stresses the reloading part is strained with W:
// eps += (sxR - nu (syR + szR)) (1/W - 1/E). VbError 11 for a zero modulus.
// E, W, nu per node; reloading may be null.
SixVectors hookeStrains(int n, const std::vector<double>& E, const std::vector<double>& W,
                        const std::vector<double>& nu, const SixVectors& stresses, const SixVectors* reloading);

// Equivalent loading and reloading moduli of a compression-index soil column of
// depth D: s = alpha Cc D / (1 + e0) log10(stress ratio), modulus = increase D / s.
struct CompressionModuli {
    double loading = 0, reloading = 0;
    double dsl = 0, dsr = 0, sl = 0, sr = 0;
};
// q0 = mean contact pressure, qv = overburden at the foundation (relief only).
CompressionModuli convertCompressionIndices(double Cc, double Cr, double e0, double gamma, double D,
                                            double alpha, double q0, bool relief, double qv);

}  // namespace soilanalysis
