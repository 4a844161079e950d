// Band solver: LDL^T factorisation of the symmetric half band without pivoting,
// blocked so that most of the work is a cache-resident rank-nb update.
//
// Storage: K(r, c) (c >= r) is A(r, c - r + 1). With the row stride s of A,
// K(r, c) lies at data + r*(s-1) + c + 1, so any block of the upper band is an
// ordinary strided matrix with leading dimension s - 1.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "analysis/fem/band_kernel.h"
#include "analysis/fem/fem_class.h"

namespace vorna {
namespace {

constexpr int kBlock = 32;  // rows per block: depth of the rank update

// Relative size below which a pivot of an equation with stiffness marks a mechanism.
constexpr double kMechanismRatio = 1e-12;

struct Band {
    double* base;  // K(r, c) = base[r*ld + c]
    size_t ld;
    double& k(int r, int c) const { return base[static_cast<size_t>(r) * ld + static_cast<size_t>(c)]; }
    double* row(int r, int c) const { return base + static_cast<size_t>(r) * ld + static_cast<size_t>(c); }
};

// C(i, j) -= sum_p Y(p, i) * U(p, j) for 0 <= i <= j < m. Y and U are kb x ldp
// row-major panels padded with zeros up to a whole tile. Tile by tile of rows,
// along the rows of C (contiguous in the band).
#define VORNA_TRAILING_BODY(VW, MR, NV)                                                           \
    typedef double V __attribute__((vector_size((VW) * 8)));                          \
    constexpr int NR = (VW) * (NV);                                                                \
    for (int i0 = 0; i0 < m; i0 += (MR)) {                                                         \
        for (int j0 = i0 / NR * NR; j0 < m; j0 += NR) {                                            \
            V acc[(MR)][(NV)];                                                                     \
            for (int r = 0; r < (MR); ++r)                                                         \
                for (int v = 0; v < (NV); ++v) acc[r][v] = V{} ;                                   \
            const double* yp = Y + i0;                                                             \
            const double* up = U + j0;                                                             \
            for (int p = 0; p < kb; ++p, yp += ldp, up += ldp) {                                   \
                V u[(NV)];                                                                         \
                for (int v = 0; v < (NV); ++v) std::memcpy(&u[v], up + v * (VW), sizeof(V));      \
                for (int r = 0; r < (MR); ++r) {                                                   \
                    const double y = yp[r];                                                        \
                    for (int v = 0; v < (NV); ++v) acc[r][v] += y * u[v];                          \
                }                                                                                  \
            }                                                                                      \
            const bool full = j0 >= i0 + (MR) - 1 && j0 + NR <= m && i0 + (MR) <= m;               \
            for (int r = 0; r < (MR); ++r) {                                                       \
                const int i = i0 + r;                                                              \
                if (i >= m) break;                                                                 \
                double* crow = C + static_cast<size_t>(i) * ldc;                                   \
                if (full) {                                                                        \
                    for (int v = 0; v < (NV); ++v) {                                               \
                        V c;                                                                       \
                        std::memcpy(&c, crow + j0 + v * (VW), sizeof(V));                          \
                        c -= acc[r][v];                                                            \
                        std::memcpy(crow + j0 + v * (VW), &c, sizeof(V));                          \
                    }                                                                              \
                } else {                                                                           \
                    double t[NR];                                                                  \
                    std::memcpy(t, acc[r], sizeof(t));                                             \
                    for (int c = 0; c < NR; ++c) {                                                 \
                        const int j = j0 + c;                                                      \
                        if (j >= i && j < m) crow[j] -= t[c];                                      \
                    }                                                                              \
                }                                                                                  \
            }                                                                                      \
        }                                                                                          \
    }

using TrailingFn = void (*)(int kb, int m, const double* Y, const double* U, size_t ldp, double* C, size_t ldc);

__attribute__((target("avx512f,avx512dq,avx512vl,avx2,fma"))) void trailing512(
    int kb, int m, const double* Y, const double* U, size_t ldp, double* C, size_t ldc) {
    VORNA_TRAILING_BODY(8, 8, 2)
}
__attribute__((target("avx2,fma"))) void trailing256(int kb, int m, const double* Y, const double* U, size_t ldp,
                                                      double* C, size_t ldc) {
    VORNA_TRAILING_BODY(4, 6, 2)
}
void trailing128(int kb, int m, const double* Y, const double* U, size_t ldp, double* C, size_t ldc) {
    VORNA_TRAILING_BODY(2, 4, 2)
}
#undef VORNA_TRAILING_BODY

constexpr int kTileMax = 16;  // widest tile of the kernels above (columns)
constexpr int kRowMax = 8;    // tallest tile (rows)

TrailingFn pickTrailing() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
        __builtin_cpu_supports("avx512vl"))
        return trailing512;
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return trailing256;
    return trailing128;
}

// Y(p) -= sum_{q<p} Lt(p, q) Y(q) (forward solve with the unit lower factor
// Lt = U11^T, kb x kb row-major), then U(p) = Y(p) * inv(p); a strip of 16
// columns stays in registers across the whole solve.
#define VORNA_PANEL_BODY(VW)                                                                      \
    typedef double V __attribute__((vector_size((VW) * 8)));                                      \
    constexpr int NV = 16 / (VW);                                                                  \
    for (int j0 = 0; j0 < m; j0 += 16) {                                                              \
        for (int p = 0; p < kb; ++p) {                                                             \
            V acc[NV];                                                                             \
            double* yp = Y + static_cast<size_t>(p) * ldp + j0;                                    \
            for (int v = 0; v < NV; ++v) std::memcpy(&acc[v], yp + v * (VW), sizeof(V));           \
            const double* lrow = Lt + static_cast<size_t>(p) * kb;                                 \
            const double* yq = Y + j0;                                                             \
            for (int q = 0; q < p; ++q, yq += ldp) {                                               \
                const double l = lrow[q];                                                          \
                for (int v = 0; v < NV; ++v) {                                                     \
                    V t;                                                                           \
                    std::memcpy(&t, yq + v * (VW), sizeof(V));                                     \
                    acc[v] -= l * t;                                                               \
                }                                                                                  \
            }                                                                                      \
            double* up = U + static_cast<size_t>(p) * ldp + j0;                                    \
            const double f = inv[p];                                                               \
            for (int v = 0; v < NV; ++v) {                                                         \
                V u = acc[v] * f;                                                                  \
                std::memcpy(yp + v * (VW), &acc[v], sizeof(V));                                    \
                std::memcpy(up + v * (VW), &u, sizeof(V));                                         \
            }                                                                                      \
        }                                                                                          \
    }

using PanelFn = void (*)(const double* Lt, const double* inv, int kb, double* Y, double* U, size_t ldp, int m);

__attribute__((target("avx512f,avx512dq,avx512vl,avx2,fma"))) void panel512(const double* Lt, const double* inv,
                                                                              int kb, double* Y, double* U,
                                                                              size_t ldp, int m) {
    VORNA_PANEL_BODY(8)
}
__attribute__((target("avx2,fma"))) void panel256(const double* Lt, const double* inv, int kb, double* Y, double* U,
                                                   size_t ldp, int m) {
    VORNA_PANEL_BODY(4)
}
void panel128(const double* Lt, const double* inv, int kb, double* Y, double* U, size_t ldp, int m) {
    VORNA_PANEL_BODY(2)
}
#undef VORNA_PANEL_BODY

PanelFn pickPanel() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
        __builtin_cpu_supports("avx512vl"))
        return panel512;
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return panel256;
    return panel128;
}

__attribute__((target_clones("avx512f", "avx2", "default"))) void axpy(double* x, const double* row, double f,
                                                                        int len) {
    for (int j = 0; j < len; ++j) x[j] -= f * row[j];
}

// Dot product with independent partial sums (the order of a plain loop would
// keep the compiler from vectorising the reduction).
#define VORNA_DOT_BODY(VW)                                                        \
    typedef double V __attribute__((vector_size((VW) * 8)));                      \
    V s0 = V{}, s1 = V{}, s2 = V{}, s3 = V{};                                      \
    int j = 0;                                                                     \
    for (; j + 4 * (VW) <= len; j += 4 * (VW)) {                                   \
        V a0, a1, a2, a3, b0, b1, b2, b3;                                          \
        std::memcpy(&a0, a + j, sizeof(V));                                        \
        std::memcpy(&a1, a + j + (VW), sizeof(V));                                 \
        std::memcpy(&a2, a + j + 2 * (VW), sizeof(V));                             \
        std::memcpy(&a3, a + j + 3 * (VW), sizeof(V));                             \
        std::memcpy(&b0, b + j, sizeof(V));                                        \
        std::memcpy(&b1, b + j + (VW), sizeof(V));                                 \
        std::memcpy(&b2, b + j + 2 * (VW), sizeof(V));                             \
        std::memcpy(&b3, b + j + 3 * (VW), sizeof(V));                             \
        s0 += a0 * b0;                                                             \
        s1 += a1 * b1;                                                             \
        s2 += a2 * b2;                                                             \
        s3 += a3 * b3;                                                             \
    }                                                                              \
    s0 += s1 + s2 + s3;                                                            \
    double t = 0.0;                                                                \
    for (int v = 0; v < (VW); ++v) t += s0[v];                                     \
    for (; j < len; ++j) t += a[j] * b[j];                                         \
    return t;

__attribute__((target("avx512f,avx512dq,avx512vl,avx2,fma"))) double dot512(const double* a, const double* b,
                                                                              int len) {
    VORNA_DOT_BODY(8)
}
__attribute__((target("avx2,fma"))) double dot256(const double* a, const double* b, int len) { VORNA_DOT_BODY(4) }
double dot128(const double* a, const double* b, int len) { VORNA_DOT_BODY(2) }
#undef VORNA_DOT_BODY

using DotFn = double (*)(const double*, const double*, int);



BandKernel chosen = BandKernel::Auto;

TrailingFn trailingFor(BandKernel k) {
    return k == BandKernel::Avx512 ? trailing512 : (k == BandKernel::Avx2 ? trailing256 : trailing128);
}
PanelFn panelFor(BandKernel k) {
    return k == BandKernel::Avx512 ? panel512 : (k == BandKernel::Avx2 ? panel256 : panel128);
}
BandKernel autoKernel() {
    static const BandKernel k = bandKernelSupported(BandKernel::Avx512)
                                    ? BandKernel::Avx512
                                    : (bandKernelSupported(BandKernel::Avx2) ? BandKernel::Avx2 : BandKernel::Sse2);
    return k;
}
DotFn dotFor(BandKernel k) {
    return k == BandKernel::Avx512 ? dot512 : (k == BandKernel::Avx2 ? dot256 : dot128);
}
TrailingFn autoTrailing() {
    static const TrailingFn f = pickTrailing();
    return f;
}
PanelFn autoPanel() {
    static const PanelFn f = pickPanel();
    return f;
}

}  // namespace

bool bandKernelSupported(BandKernel kernel) {
    __builtin_cpu_init();
    switch (kernel) {
    case BandKernel::Avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
               __builtin_cpu_supports("avx512vl");
    case BandKernel::Avx2: return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    default: return true;
    }
}

void setBandKernel(BandKernel kernel) { chosen = bandKernelSupported(kernel) ? kernel : BandKernel::Auto; }

bool FEM_Class::SolveMatrix(int Nw, int N3, Matrix& A, Vector& Q, bool PrograssBarMode) {
    if (N3 <= 0) return cancelTest();
    if (Nw < 1 || A.rows() < N3 || A.cols() < Nw || Q.ubound() < N3)
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "band system smaller than its equations");

    const int n = N3;
    const int w = std::min(Nw, n);  // band width in use, diagonal included
    const Band band{A.data() + 1, A.stride() - 1};
    double* q = Q.data();
    if (PrograssBarMode) progressMax_ = n;

    // The assembled diagonal is the scale of the mechanism test.
    std::vector<double> diag(static_cast<size_t>(n) + 1);
    for (int r = 1; r <= n; ++r) diag[static_cast<size_t>(r)] = std::fabs(band.k(r, r));

    const TrailingFn trailing = chosen == BandKernel::Auto ? autoTrailing() : trailingFor(chosen);
    const PanelFn panelSolve = chosen == BandKernel::Auto ? autoPanel() : panelFor(chosen);
    const DotFn dot = dotFor(chosen == BandKernel::Auto ? autoKernel() : chosen);
    const int nbMax = std::max(1, std::min(kBlock, w));
    const size_t ldp = static_cast<size_t>(((w + kTileMax - 1) / kTileMax + 1) * kTileMax + kRowMax);
    std::vector<double> Y(static_cast<size_t>(nbMax) * ldp), U(static_cast<size_t>(nbMax) * ldp);
    std::vector<double> Lt(static_cast<size_t>(nbMax) * nbMax), inv(static_cast<size_t>(nbMax));


    // An equation that no element touches keeps all its terms exactly zero through
    // the elimination: its displacement is 0. Any other vanishing pivot is a mechanism.
    auto pivotOf = [&](int p) {
        double& d = band.k(p, p);
        const double scale = diag[static_cast<size_t>(p)];
        if (d == 0.0) {
            bool untouched = scale == 0.0;
            for (int c = p + 1; untouched && c <= std::min(n, p + w - 1); ++c) untouched = band.k(p, c) == 0.0;
            if (untouched) {
                d = 1e-10;
                q[p] = 0.0;
                return d;
            }
        }
        if (!(std::fabs(d) > kMechanismRatio * scale))
            throw plat::VbError(plat::kErrDivisionByZero,
                                "singular system: equation " + std::to_string(p) + " has no stiffness left (mechanism)");
        return d;
    };

    for (int k = 1; k <= n; k += nbMax) {
        const int kb = std::min(nbMax, n - k + 1);
        if (PrograssBarMode) {
            int v = k;
            ProgressBarValue(v);
        }
        if (cancelTest()) return true;

        // 1. Diagonal block, unblocked; its unit lower factor is kept transposed.
        for (int p = k; p < k + kb; ++p) {
            const double d = pivotOf(p);
            for (int c = p + 1; c < k + kb; ++c) {
                const double l = band.k(p, c) / d;
                if (l != 0.0) axpy(band.row(c, c), band.row(p, c), l, k + kb - c);
            }
            const double f = 1.0 / d;
            inv[static_cast<size_t>(p - k)] = f;
            for (int c = p + 1; c < k + kb; ++c) {
                band.k(p, c) *= f;
                Lt[static_cast<size_t>(c - k) * kb + (p - k)] = band.k(p, c);
            }
        }

        // 2. Off-diagonal block K12 into the panel; Y = U11^-T K12 and U12 = D^-1 Y.
        const int c0 = k + kb;
        const int m = std::max(0, std::min(n, k + kb - 1 + w - 1) - c0 + 1);
        if (m > 0) {
            const size_t padded = static_cast<size_t>(((m + kTileMax - 1) / kTileMax) * kTileMax + kRowMax);
            for (int p = 0; p < kb; ++p) {
                double* yp = Y.data() + static_cast<size_t>(p) * ldp;
                const int inBand = std::min(m, k + p + w - 1 - c0 + 1);  // columns within the band
                if (inBand > 0) std::memcpy(yp, band.row(k + p, c0), sizeof(double) * static_cast<size_t>(inBand));
                std::fill(yp + std::max(inBand, 0), yp + padded, 0.0);
                std::fill(U.data() + static_cast<size_t>(p) * ldp + m, U.data() + static_cast<size_t>(p) * ldp + padded,
                          0.0);
            }
            panelSolve(Lt.data(), inv.data(), kb, Y.data(), U.data(), ldp, m);
            for (int p = 0; p < kb; ++p) {
                const int inBand = std::min(m, k + p + w - 1 - c0 + 1);
                if (inBand > 0)
                    std::memcpy(band.row(k + p, c0), U.data() + static_cast<size_t>(p) * ldp,
                                sizeof(double) * static_cast<size_t>(inBand));
            }
            // 3. K22 -= Y^T U12 on the upper band.
            trailing(kb, m, Y.data(), U.data(), ldp, band.row(c0, c0), band.ld);
        }

        // 4. Forward pass of the load on the finished rows, while they are in cache.
        for (int r = k; r < k + kb; ++r) {
            const int len = std::min(w - 1, n - r);
            if (q[r] != 0.0 && len > 0) axpy(q + r + 1, band.row(r, r + 1), q[r], len);
            q[r] /= band.k(r, r);
        }
    }
    if (PrograssBarMode) {
        int v = n;
        ProgressBarValue(v);
    }

    // Back substitution: U x = y.
    for (int r = n - 1; r >= 1; --r) {
        if ((n - r) % kBlock == 0 && cancelTest()) return true;
        const int len = std::min(w - 1, n - r);
        q[r] -= dot(band.row(r, r + 1), q + r + 1, len);
    }
    return cancelTest();
}

}  // namespace vorna
