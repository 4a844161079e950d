// Band solver: LDL^T factorisation of the symmetric half band without pivoting,
// blocked so that most of the work is a cache-resident rank-nb update.
//
// Storage: K(r, c) (c >= r) is A(r, c - r + 1). With the row stride s of A,
// K(r, c) lies at data + r*(s-1) + c + 1, so any block of the upper band is an
// ordinary strided matrix with leading dimension s - 1.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "analysis/fem/band_kernel.h"
#include "analysis/fem/fem_class.h"

namespace vorna {
namespace {

constexpr int kBlock = 32;  // rows per block: depth of the rank update

// Split factorisation.
constexpr int kStripColumns = 32;  // columns per panel task
constexpr int kRowGroup = 12;      // rows per group of the trailing update a worker owns
constexpr int kMaxWorkers = 8;
constexpr int kStealSpins = 64;    // waits before a worker takes another one's task
constexpr int kYieldSpins = 2048;  // waits before it yields its core

struct Band {
    double* base;  // K(r, c) = base[r*ld + c]
    size_t ld;
    double& k(int r, int c) const { return base[static_cast<size_t>(r) * ld + static_cast<size_t>(c)]; }
    double* row(int r, int c) const { return base + static_cast<size_t>(r) * ld + static_cast<size_t>(c); }
};

// C(i, j) -= sum_p Y(p, i) * U(p, j) for ia <= i < ib, max(i, ja) <= j < jb
// (jb <= m). Y and U are kb x ldp row-major panels padded with zeros up to a
// whole tile. Tile by tile of rows, along the rows of C (contiguous in the band);
// each entry gets the same sum whichever ranges split the update.
#define VORNA_TRAILING_BODY(VW, MR, NV)                                                           \
    typedef double V __attribute__((vector_size((VW) * 8)));                          \
    constexpr int NR = (VW) * (NV);                                                                \
    for (int i0 = ia; i0 < ib; i0 += (MR)) {                                                       \
        for (int j0 = std::max(i0, ja) / NR * NR; j0 < jb; j0 += NR) {                             \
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
            const bool full = j0 >= i0 + (MR) - 1 && j0 >= ja && j0 + NR <= jb && i0 + (MR) <= ib; \
            for (int r = 0; r < (MR); ++r) {                                                       \
                const int i = i0 + r;                                                              \
                if (i >= ib) break;                                                                \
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
                        if (j >= i && j >= ja && j < jb) crow[j] -= t[c];                          \
                    }                                                                              \
                }                                                                                  \
            }                                                                                      \
        }                                                                                          \
    }

using TrailingFn = void (*)(int kb, const double* Y, const double* U, size_t ldp, double* C, size_t ldc, int ia,
                            int ib, int ja, int jb);

__attribute__((target("avx512f,avx512dq,avx512vl,avx2,fma"))) void trailing512(
    int kb, const double* Y, const double* U, size_t ldp, double* C, size_t ldc, int ia, int ib, int ja, int jb) {
    VORNA_TRAILING_BODY(8, 8, 2)
}
__attribute__((target("avx2,fma"))) void trailing256(int kb, const double* Y, const double* U, size_t ldp, double* C,
                                                      size_t ldc, int ia, int ib, int ja, int jb) {
    VORNA_TRAILING_BODY(4, 6, 2)
}
void trailing128(int kb, const double* Y, const double* U, size_t ldp, double* C, size_t ldc, int ia, int ib, int ja,
                 int jb) {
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
// columns stays in registers across the whole solve. With WIDE, two strips side
// by side where both lie within the columns (ceil(m / 16) strips): the same
// operations on each column, two chains of them at a time.
#define VORNA_PANEL_STRIPS(VW, COLS, J0, JEND)                                                    \
    for (; J0 + (COLS) <= (JEND); J0 += (COLS)) {                                                 \
        constexpr int NV = (COLS) / (VW);                                                          \
        for (int p = 0; p < kb; ++p) {                                                             \
            V acc[NV];                                                                             \
            double* yp = Y + static_cast<size_t>(p) * ldp + J0;                                    \
            for (int v = 0; v < NV; ++v) std::memcpy(&acc[v], yp + v * (VW), sizeof(V));           \
            const double* lrow = Lt + static_cast<size_t>(p) * kb;                                 \
            const double* yq = Y + J0;                                                             \
            for (int q = 0; q < p; ++q, yq += ldp) {                                               \
                const double l = lrow[q];                                                          \
                for (int v = 0; v < NV; ++v) {                                                     \
                    V t;                                                                           \
                    std::memcpy(&t, yq + v * (VW), sizeof(V));                                     \
                    acc[v] -= l * t;                                                               \
                }                                                                                  \
            }                                                                                      \
            double* up = U + static_cast<size_t>(p) * ldp + J0;                                    \
            const double f = inv[p];                                                               \
            for (int v = 0; v < NV; ++v) {                                                         \
                V u = acc[v] * f;                                                                  \
                std::memcpy(yp + v * (VW), &acc[v], sizeof(V));                                    \
                std::memcpy(up + v * (VW), &u, sizeof(V));                                         \
            }                                                                                      \
        }                                                                                          \
    }
#define VORNA_PANEL_BODY(VW, WIDE)                                                                \
    typedef double V __attribute__((vector_size((VW) * 8)));                                      \
    const int strips = (m + 15) / 16 * 16;                                                         \
    int j0 = 0;                                                                                    \
    if (WIDE) VORNA_PANEL_STRIPS(VW, 32, j0, strips)                                               \
    VORNA_PANEL_STRIPS(VW, 16, j0, strips)

using PanelFn = void (*)(const double* Lt, const double* inv, int kb, double* Y, double* U, size_t ldp, int m);

__attribute__((target("avx512f,avx512dq,avx512vl,avx2,fma"))) void panel512(const double* Lt, const double* inv,
                                                                              int kb, double* Y, double* U,
                                                                              size_t ldp, int m) {
    VORNA_PANEL_BODY(8, false)
}
__attribute__((target("avx2,fma"))) void panel256(const double* Lt, const double* inv, int kb, double* Y, double* U,
                                                   size_t ldp, int m) {
    VORNA_PANEL_BODY(4, true)
}
void panel128(const double* Lt, const double* inv, int kb, double* Y, double* U, size_t ldp, int m) {
    VORNA_PANEL_BODY(2, false)
}
#undef VORNA_PANEL_BODY
#undef VORNA_PANEL_STRIPS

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

BandKernel activeBandKernel() { return chosen == BandKernel::Auto ? autoKernel() : chosen; }

bool bandSolveSplits(int equations, int bandWidth) {
    const int w = std::min(bandWidth, equations);
    return w >= 96 && equations >= 4 * w;
}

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
        if (!(std::fabs(d) > mechanismRatio_ * scale))
            throw plat::VbError(plat::kErrDivisionByZero,
                                "نظام المعادلات منفرد: المعادلة " + std::to_string(p) + " لم تبق لها جساءة (آلية)");
        return d;
    };

    // Diagonal block of rows k..k+kb-1, unblocked; its unit lower factor is kept transposed.
    auto factorDiagonal = [&](int k, int kb, double* lt, double* invs) {
        for (int p = k; p < k + kb; ++p) {
            const double d = pivotOf(p);
            for (int c = p + 1; c < k + kb; ++c) {
                const double l = band.k(p, c) / d;
                if (l != 0.0) axpy(band.row(c, c), band.row(p, c), l, k + kb - c);
            }
            const double f = 1.0 / d;
            invs[p - k] = f;
            for (int c = p + 1; c < k + kb; ++c) {
                band.k(p, c) *= f;
                lt[static_cast<size_t>(c - k) * static_cast<size_t>(kb) + static_cast<size_t>(p - k)] = band.k(p, c);
            }
        }
    };
    // Forward pass of the load on the finished rows k..k+kb-1.
    auto forwardRows = [&](int k, int kb) {
        for (int r = k; r < k + kb; ++r) {
            const int len = std::min(w - 1, n - r);
            if (q[r] != 0.0 && len > 0) axpy(q + r + 1, band.row(r, r + 1), q[r], len);
            q[r] /= band.k(r, r);
        }
    };
    auto paddedWidth = [](int m) { return ((m + kTileMax - 1) / kTileMax) * kTileMax + kRowMax; };

    if (hooks_.parallelFor && bandSolveSplits(n, w)) {
        // The same blocks, right-looking, as tasks in phases, one phase per block
        // b: the forward pass of block b - 1, the update by block b - 1 of the
        // rows of block b + 1 (one task per worker over the rows it owns), the
        // panel of block b in column strips (each first updated by block b - 1),
        // the diagonal block of b + 1 (its update by block b and its factorisation,
        // as soon as the first strip and those rows are done) and the rest of the
        // update by block b - 1 (per worker again). A phase starts when the
        // previous one is done. Each task has an owning worker, so that rows stay
        // in the cache of one core; a worker that waits takes the tasks no one has
        // begun, so any count of threads finishes. Each entry gets the same sums
        // in the same order as above.
        struct Block {
            int k, kb, c0, m;
        };
        const int blocks = (n + nbMax - 1) / nbMax;
        auto blockAt = [&](int b) {
            Block g{1 + b * nbMax, 0, 0, 0};
            g.kb = std::min(nbMax, n - g.k + 1);
            g.c0 = g.k + g.kb;
            g.m = std::max(0, std::min(n, g.k + g.kb - 1 + w - 1) - g.c0 + 1);
            return g;
        };
        const unsigned hw = std::thread::hardware_concurrency();
        const int workers = std::clamp(static_cast<int>(hw), 1, kMaxWorkers);
        // Rows go to the workers in groups, 0, 1, .., W-1, W-1, .., 0, 0, 1, ..:
        // the work of a row grows along the trailing triangle, so the back and
        // forth evens it out.
        auto ownerOfRow = [&](int r) {
            const int group = (r - 1) / kRowGroup % (2 * workers);
            return group < workers ? group : 2 * workers - 1 - group;
        };
        enum class Kind { Diagonal, Forward, Strip, Rest };
        struct Task {
            Kind kind;
            int b, from, to, owner;
            int depFrom = 0, depCount = 0;  // tasks of the same phase waited for (in deps)
        };
        std::vector<Task> tasks;
        std::vector<int> deps, phaseStart, phaseBlock;
        // Rest tasks of block b over the rows [from, to) of the previous block's
        // triangle, one per worker that owns any of them; their indexes into deps.
        auto addRest = [&](int b, int from, int to, bool asDeps) {
            const Block p = blockAt(b - 1);
            for (int o = 0; o < workers; ++o)
                for (int i = from; i < to; i += kRowGroup - (p.c0 + i - 1) % kRowGroup)
                    if (ownerOfRow(p.c0 + i) == o) {
                        if (asDeps) deps.push_back(static_cast<int>(tasks.size()));
                        tasks.push_back({Kind::Rest, b, from, to, o});
                        break;
                    }
        };
        phaseStart.push_back(0);
        phaseBlock.push_back(0);
        tasks.push_back({Kind::Diagonal, 0, 0, 0, 0});
        for (int b = 0; b <= blocks; ++b) {
            phaseStart.push_back(static_cast<int>(tasks.size()));
            phaseBlock.push_back(b);
            const int depFrom = static_cast<int>(deps.size());
            if (b > 0) {
                deps.push_back(static_cast<int>(tasks.size()));
                tasks.push_back({Kind::Forward, b - 1, 0, 0, ownerOfRow(blockAt(b - 1).k)});
            }
            if (b == blocks) break;
            const Block g = blockAt(b);
            const Block p = b > 0 ? blockAt(b - 1) : Block{};
            const int a = std::min(g.kb, p.m);
            const int top = b + 1 < blocks ? std::min(p.m, a + blockAt(b + 1).kb) : a;
            if (b > 0) addRest(b, a, top, true);
            // Strip i of block b reads the panel strip i + 1 of block b - 1 (the
            // blocks are one strip wide): both go to the same worker.
            for (int s0 = 0, i = 0; s0 < g.m; s0 += kStripColumns, ++i) {
                if (i == 0) deps.push_back(static_cast<int>(tasks.size()));
                tasks.push_back({Kind::Strip, b, s0, std::min(g.m, s0 + kStripColumns), (i + b) % workers});
            }
            if (b + 1 < blocks)
                tasks.push_back({Kind::Diagonal, b + 1, 0, 0, b % workers, depFrom,
                                 static_cast<int>(deps.size()) - depFrom});
            if (b > 0) addRest(b, top, p.m, false);
        }
        phaseStart.push_back(static_cast<int>(tasks.size()));
        const int phases = static_cast<int>(phaseStart.size()) - 1;

        // Two panel buffers (block b writes one while the update by block b - 1 reads
        // the other), on cache-line boundaries, with kBlock columns in front for
        // the update of a strip by block b - 1.
        constexpr size_t line = 8;  // doubles per cache line
        const size_t slotSize = static_cast<size_t>(nbMax) * ldp + kBlock + line;
        std::vector<double> panels(4 * slotSize + line, 0.0);
        auto slotAt = [&](size_t i) {
            const auto at = reinterpret_cast<uintptr_t>(panels.data() + i * slotSize + kBlock);
            return reinterpret_cast<double*>((at + 63) / 64 * 64);
        };
        double* const Ys[2] = {slotAt(0), slotAt(1)};
        double* const Us[2] = {slotAt(2), slotAt(3)};
        // The diagonal factors of block b + 1 are made while block b's are in use.
        std::vector<double> Lts[2] = {Lt, Lt}, invs[2] = {inv, inv};
        struct alignas(64) Count {
            std::atomic<int> v{0};
        };
        std::unique_ptr<Count[]> counts(new Count[static_cast<size_t>(phases)]);
        std::unique_ptr<std::atomic<bool>[]> taken(new std::atomic<bool>[tasks.size()]);
        std::unique_ptr<std::atomic<bool>[]> finished(new std::atomic<bool>[tasks.size()]);
        for (size_t i = 0; i < tasks.size(); ++i) {
            taken[i].store(false, std::memory_order_relaxed);
            finished[i].store(false, std::memory_order_relaxed);
        }
        std::atomic<bool> stop{false};
        bool cancelled = false;  // written by the calling thread only
        int shown = -1;          // block whose progress the calling thread showed last
        const std::thread::id caller = std::this_thread::get_id();

        // The update of block b's rows [ia, ib) and columns [ja, jb) (within the
        // previous block's trailing triangle) by block b - 1.
        auto previousUpdate = [&](int b, int ia, int ib, int ja, int jb) {
            const Block p = blockAt(b - 1);
            ib = std::min(ib, p.m);
            jb = std::min(jb, p.m);
            if (ia >= ib || ja >= jb) return;
            const auto slot = static_cast<size_t>((b - 1) & 1);
            trailing(p.kb, Ys[slot], Us[slot], ldp, band.row(p.c0, p.c0), band.ld, ia, ib, ja, jb);
        };
        auto run = [&](const Task& t) {
            switch (t.kind) {
            case Kind::Diagonal: {
                const Block g = blockAt(t.b);
                if (t.b > 0) previousUpdate(t.b, 0, g.kb, 0, g.kb);
                const auto slot = static_cast<size_t>(t.b & 1);
                factorDiagonal(g.k, g.kb, Lts[slot].data(), invs[slot].data());
                break;
            }
            case Kind::Forward: {
                const Block g = blockAt(t.b);
                forwardRows(g.k, g.kb);
                break;
            }
            case Kind::Strip: {
                // In the panel buffer (whole cache lines per strip, no line shared
                // with another strip): the rows of block b, their update by block
                // b - 1, the panel solve; then the strip back into the band.
                const Block g = blockAt(t.b);
                const auto slot = static_cast<size_t>(t.b & 1);
                double* y = Ys[slot];
                double* u = Us[slot];
                const bool last = t.to == g.m;
                const int end = last ? paddedWidth(g.m) : t.to;
                for (int p = 0; p < g.kb; ++p) {
                    double* yp = y + static_cast<size_t>(p) * ldp;
                    const int inBand = std::clamp(g.k + p + w - 1 - g.c0 + 1, t.from, t.to);
                    if (inBand > t.from)
                        std::memcpy(yp + t.from, band.row(g.k + p, g.c0 + t.from),
                                    sizeof(double) * static_cast<size_t>(inBand - t.from));
                    std::fill(yp + inBand, yp + end, 0.0);
                    if (last) std::fill(u + static_cast<size_t>(p) * ldp + g.m, u + static_cast<size_t>(p) * ldp + end, 0.0);
                }
                if (t.b > 0) {
                    // Column j of the previous trailing triangle is column j - kb of the panel.
                    const Block p = blockAt(t.b - 1);
                    const int ib = std::min(g.kb, p.m), ja = g.kb + t.from, jb = std::min(p.m, g.kb + t.to);
                    const auto prev = static_cast<size_t>((t.b - 1) & 1);
                    if (ib > 0 && ja < jb) trailing(p.kb, Ys[prev], Us[prev], ldp, y - g.kb, ldp, 0, ib, ja, jb);
                }
                panelSolve(Lts[slot].data(), invs[slot].data(), g.kb, y + t.from, u + t.from, ldp, t.to - t.from);
                for (int p = 0; p < g.kb; ++p) {
                    const int inBand = std::clamp(g.k + p + w - 1 - g.c0 + 1, t.from, t.to);
                    if (inBand > t.from)
                        std::memcpy(band.row(g.k + p, g.c0 + t.from), u + static_cast<size_t>(p) * ldp + t.from,
                                    sizeof(double) * static_cast<size_t>(inBand - t.from));
                }
                break;
            }
            case Kind::Rest: {
                // Rows [from, to) of the previous block's update that this worker owns.
                const Block p = blockAt(t.b - 1);
                for (int i = t.from; i < t.to;) {
                    const int r = p.c0 + i;
                    const int end = std::min(t.to, i + kRowGroup - (r - 1) % kRowGroup);
                    if (ownerOfRow(r) == t.owner) previousUpdate(t.b, i, end, 0, n);
                    i = end;
                }
                break;
            }
            }
        };
        auto claim = [&](int i) { return !taken[static_cast<size_t>(i)].exchange(true, std::memory_order_relaxed); };
        auto pause = [](int spin) {
            if (spin < kYieldSpins) {
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#endif
            } else {
                std::this_thread::yield();
            }
        };
        // Runs task i of phase, first waiting for the tasks it needs (taking those
        // no one has begun; they need none); false when stopped.
        auto runTask = [&](int phase, int i) {
            const Task& t = tasks[static_cast<size_t>(i)];
            for (int d = t.depFrom; d < t.depFrom + t.depCount; ++d) {
                const int j = deps[static_cast<size_t>(d)];
                for (int spin = 0; !finished[static_cast<size_t>(j)].load(std::memory_order_acquire); ++spin) {
                    if (stop.load(std::memory_order_relaxed)) return false;
                    if (!taken[static_cast<size_t>(j)].load(std::memory_order_relaxed) && claim(j)) {
                        run(tasks[static_cast<size_t>(j)]);
                        finished[static_cast<size_t>(j)].store(true, std::memory_order_release);
                        counts[static_cast<size_t>(phase)].v.fetch_add(1, std::memory_order_release);
                    } else {
                        pause(spin);
                    }
                }
            }
            run(t);
            finished[static_cast<size_t>(i)].store(true, std::memory_order_release);
            counts[static_cast<size_t>(phase)].v.fetch_add(1, std::memory_order_release);
            return true;
        };
        // Waits until phase is done, taking its tasks no one has begun (from the
        // back, after a short wait for their owners); false when stopped.
        auto finish = [&](int phase) {
            const int size = phaseStart[static_cast<size_t>(phase) + 1] - phaseStart[static_cast<size_t>(phase)];
            for (int spin = 0; counts[static_cast<size_t>(phase)].v.load(std::memory_order_acquire) < size; ++spin) {
                if (stop.load(std::memory_order_relaxed)) return false;
                if (spin >= kStealSpins) {
                    bool ran = false;
                    for (int i = phaseStart[static_cast<size_t>(phase) + 1] - 1;
                         !ran && i >= phaseStart[static_cast<size_t>(phase)]; --i)
                        if (!taken[static_cast<size_t>(i)].load(std::memory_order_relaxed) && claim(i)) {
                            if (!runTask(phase, i)) return false;
                            ran = true;
                        }
                    if (ran) continue;
                }
                pause(spin);
            }
            return true;
        };
        auto worker = [&](int index) {
            const int me = index % workers;
            try {
                for (int phase = 0; phase < phases; ++phase) {
                    if (phase > 0 && !finish(phase - 1)) return;
                    const int from = phaseStart[static_cast<size_t>(phase)];
                    const int b = phaseBlock[static_cast<size_t>(phase)];
                    if (std::this_thread::get_id() == caller && b > shown && b < blocks) {
                        shown = b;
                        if (PrograssBarMode) {
                            int v = blockAt(b).k;
                            ProgressBarValue(v);
                        }
                        if (cancelTest()) {
                            cancelled = true;
                            stop.store(true);
                            return;
                        }
                    }
                    for (int i = from; i < phaseStart[static_cast<size_t>(phase) + 1]; ++i)
                        if (tasks[static_cast<size_t>(i)].owner == me && claim(i) && !runTask(phase, i)) return;
                }
                finish(phases - 1);
            } catch (...) {
                stop.store(true);
                throw;
            }
        };
        hooks_.parallelFor(workers, worker);
        if (cancelled) return true;
    } else {
        for (int k = 1; k <= n; k += nbMax) {
            const int kb = std::min(nbMax, n - k + 1);
            if (PrograssBarMode) {
                int v = k;
                ProgressBarValue(v);
            }
            if (cancelTest()) return true;

            // 1. Diagonal block.
            factorDiagonal(k, kb, Lt.data(), inv.data());

            // 2. Off-diagonal block K12 into the panel; Y = U11^-T K12 and U12 = D^-1 Y.
            const int c0 = k + kb;
            const int m = std::max(0, std::min(n, k + kb - 1 + w - 1) - c0 + 1);
            if (m > 0) {
                const auto padded = static_cast<size_t>(paddedWidth(m));
                for (int p = 0; p < kb; ++p) {
                    double* yp = Y.data() + static_cast<size_t>(p) * ldp;
                    const int inBand = std::min(m, k + p + w - 1 - c0 + 1);  // columns within the band
                    if (inBand > 0)
                        std::memcpy(yp, band.row(k + p, c0), sizeof(double) * static_cast<size_t>(inBand));
                    std::fill(yp + std::max(inBand, 0), yp + padded, 0.0);
                    std::fill(U.data() + static_cast<size_t>(p) * ldp + m,
                              U.data() + static_cast<size_t>(p) * ldp + padded, 0.0);
                }
                panelSolve(Lt.data(), inv.data(), kb, Y.data(), U.data(), ldp, m);
                for (int p = 0; p < kb; ++p) {
                    const int inBand = std::min(m, k + p + w - 1 - c0 + 1);
                    if (inBand > 0)
                        std::memcpy(band.row(k + p, c0), U.data() + static_cast<size_t>(p) * ldp,
                                    sizeof(double) * static_cast<size_t>(inBand));
                }
                // 3. K22 -= Y^T U12 on the upper band.
                trailing(kb, Y.data(), U.data(), ldp, band.row(c0, c0), band.ld, 0, m, 0, m);
            }

            // 4. Forward pass of the load on the finished rows, while they are in cache.
            forwardRows(k, kb);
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
