#include "solver/matrices/dense_solver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "analysis/fem/fem_array.h"
#include "platform/core/vb_error.h"
#include "solver/matrices/huge_pages.h"
#include "solver/matrices/lu_kernels.h"
#include "solver/matrices/parallel_for.h"

namespace matrices {

SingularSystem::SingularSystem(const std::string& where, const std::string& detail)
    : StepFailure(plat::kErrDivisionByZero, "نظام المعادلات الخطية منفرد ولا يمكن حله!\r\r" + where,
                  detail.empty() ? where : where + ": نظام المعادلات منفرد، " + detail) {}

namespace {

constexpr long kBlockedFrom = 512;  // smaller orders: the kernel's own factorisation

// Columns per panel: narrow enough that factorising one on a single thread
// hides behind the update of the rest.
long panelWidth(long n) { return std::clamp<long>(n / 16 / 16 * 16, 32, 128); }

// Right-looking blocked LU with partial pivoting (the same pivots as the plain
// elimination, the largest in the column) and a look-ahead of one panel: while
// the other threads bring the columns right of the next panel up to date with
// the current one, one thread brings the next panel up to date and factorises
// it. Every column gets the row exchanges, the triangular solve and the update
// of each panel in the order of the panels. perm as factor's.
void blockedFactor(double* a, long n, int* perm) {
    const lu::Kernels& k = lu::kernels();
    std::vector<int> piv(static_cast<size_t>(n));
    Eigen::initParallel();
    const long block = panelWidth(n);
    const int workers = workerCount();
    auto factorPanel = [&](long k0) {
        const long kb = std::min(block, n - k0);
        k.panel(a + k0 + k0 * n, n, n - k0, kb, piv.data() + k0);
        for (long j = k0; j < k0 + kb; ++j) piv[static_cast<size_t>(j)] += static_cast<int>(k0);
    };
    // The exchanges of the panel at k0 (kb wide) on the columns c0..c0 + cols - 1.
    auto exchange = [&](long k0, long kb, long c0, long cols) {
        for (long j = k0; j < k0 + kb; ++j) {
            const long p = piv[static_cast<size_t>(j)];
            if (p == j) continue;
            for (long c = c0; c < c0 + cols; ++c) std::swap(a[j + c * n], a[p + c * n]);
        }
    };
    // The same with the solve and the update of those columns (right of the panel).
    auto apply = [&](long k0, long kb, long c0, long cols) {
        exchange(k0, kb, c0, cols);
        const double* diagonal = a + k0 + k0 * n;
        double* top = a + k0 + c0 * n;
        k.lowerSolve(diagonal, n, top, n, kb, cols);
        if (n - k0 - kb > 0) k.update(diagonal + kb, n, top, n, top + kb, n, n - k0 - kb, cols, kb);
    };
    factorPanel(0);
    for (long k0 = 0; k0 < n; k0 += block) {
        const long kb = std::min(block, n - k0);
        const long next = k0 + kb, nextWidth = std::min(block, n - next);
        const long after = next + nextWidth, rest = n - after;
        // Right of the next panel: a few blocks per other thread.
        constexpr long restShare = 2;
        const long pieces = std::max<long>(1, (workers - 1) * restShare);
        const long width = std::max<long>(32, (rest + pieces - 1) / pieces);
        const long rightBlocks = (rest + width - 1) / width;
        const long leftWidth = std::max<long>(64, (k0 + workers - 1) / workers);
        const long leftBlocks = (k0 + leftWidth - 1) / leftWidth;
        const long first = nextWidth > 0 ? 1 : 0;  // the next panel's task
        parallelFor(static_cast<int>(first + rightBlocks + leftBlocks), [&](int t) {
            if (t < first) {
                apply(k0, kb, next, nextWidth);
                factorPanel(next);
                return;
            }
            const long b = t - first;
            if (b < rightBlocks) {
                const long c0 = after + b * width;
                apply(k0, kb, c0, std::min(width, n - c0));
                return;
            }
            const long c0 = (b - rightBlocks) * leftWidth;
            exchange(k0, kb, c0, std::min(leftWidth, k0 - c0));
        });
    }
    Eigen::Transpositions<Eigen::Dynamic, Eigen::Dynamic, int> exchanges(n);
    for (long i = 0; i < n; ++i) exchanges.indices()(i) = piv[static_cast<size_t>(i)];
    Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, int> P(n);
    P = exchanges;
    for (long i = 0; i < n; ++i) perm[i] = P.indices()(i);
}

}  // namespace

void factorLu(double* a, long n, int* perm) {
    if (n >= kBlockedFrom) return blockedFactor(a, n, perm);
    // The kernel's vector loops begin where the memory allows, and their first
    // elements round otherwise than the rest: factorised on a 64-byte boundary,
    // the same matrix gives the same bits wherever it lies.
    const size_t count = static_cast<size_t>(n) * static_cast<size_t>(n);
    std::vector<double> buffer(count + 8);
    const auto address = reinterpret_cast<std::uintptr_t>(buffer.data());
    double* aligned = buffer.data() + ((64 - address % 64) % 64) / sizeof(double);
    std::copy_n(a, count, aligned);
    lu::kernels().factor(aligned, n, perm);
    std::copy_n(aligned, count, a);
}

bool positiveDefinite(Eigen::MatrixXd a) {
    const long n = a.rows();
    if (a.cols() != n) return false;
    const lu::Kernels& k = lu::kernels();
    constexpr long kBlock = 128, kRows = 256, kColumns = 64;
    Eigen::MatrixXd panel;  // the columns below the diagonal block, transposed
    for (long k0 = 0; k0 < n; k0 += kBlock) {
        const long kb = std::min(kBlock, n - k0), m = n - k0 - kb;
        Eigen::Ref<Eigen::MatrixXd> diagonal = a.block(k0, k0, kb, kb);
        for (long j = 0; j < kb; ++j)
            if (!std::isfinite(diagonal(j, j))) return false;
        Eigen::LLT<Eigen::Ref<Eigen::MatrixXd>> llt(diagonal);
        if (llt.info() != Eigen::Success) return false;
        if (m == 0) break;
        // L21 = A21 L11^-T, blocks of rows on several threads.
        const auto upper = diagonal.transpose().triangularView<Eigen::Upper>();
        parallelFor(static_cast<int>((m + kRows - 1) / kRows), [&](int b) {
            const long r0 = k0 + kb + b * kRows, rows = std::min(kRows, n - r0);
            Eigen::Ref<Eigen::MatrixXd> piece = a.block(r0, k0, rows, kb);
            upper.solveInPlace<Eigen::OnTheRight>(piece);
        });
        panel = a.block(k0 + kb, k0, m, kb).transpose();
        // A22 -= L21 L21', the columns from the diagonal down, blocks of columns on several threads.
        const double* l21 = a.data() + (k0 + kb) + k0 * n;
        double* a22 = a.data() + (k0 + kb) + (k0 + kb) * n;
        parallelFor(static_cast<int>((m + kColumns - 1) / kColumns), [&](int b) {
            const long c0 = b * kColumns, cols = std::min(kColumns, m - c0);
            k.update(l21 + c0, n, panel.data() + c0 * kb, kb, a22 + c0 + c0 * n, n, m - c0, cols, kb);
        });
    }
    return true;
}

namespace {

// 1/sqrt|a_ii| (1 for a zero or not finite diagonal).
Eigen::VectorXd diagonalScale(const Eigen::Ref<const Eigen::MatrixXd>& a) {
    const Eigen::Index n = a.rows();
    Eigen::VectorXd scale(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        const double d = std::fabs(a(i, i));
        scale(i) = d > 0 && std::isfinite(d) ? 1.0 / std::sqrt(d) : 1.0;
    }
    return scale;
}

// to(:, j) = from(:, j) .* scale * scale(j), in column blocks on several threads
// (to and from may be the same matrix).
void scaleInto(const Eigen::Ref<const Eigen::MatrixXd>& from, const Eigen::VectorXd& scale, Eigen::MatrixXd& to) {
    const Eigen::Index n = scale.size();
    constexpr Eigen::Index kColumns = 64;
    parallelFor(static_cast<int>((n + kColumns - 1) / kColumns), [&](int b) {
        const Eigen::Index c0 = b * kColumns, c1 = std::min(n, c0 + kColumns);
        for (Eigen::Index j = c0; j < c1; ++j) to.col(j) = from.col(j).cwiseProduct(scale) * scale(j);
    });
}

}  // namespace

void DenseLu::factorize(Eigen::MatrixXd a, const std::string& what) {
    const Eigen::Index n = a.rows();
    if (a.cols() != n) throw plat::VbError(plat::kErrSubscriptOutOfRange, what + ": المصفوفة ليست مربعة");
    scale_ = diagonalScale(a);
    scaleInto(a, scale_, a);
    lu_ = std::move(a);
    factorizeScaled(what);
}

void DenseLu::factorizeCopy(const Eigen::Ref<const Eigen::MatrixXd>& a, const std::string& what) {
    const Eigen::Index n = a.rows();
    if (a.cols() != n) throw plat::VbError(plat::kErrSubscriptOutOfRange, what + ": المصفوفة ليست مربعة");
    scale_ = diagonalScale(a);
    lu_.resize(n, n);
    preferHugePages(lu_);
    scaleInto(a, scale_, lu_);
    factorizeScaled(what);
}

void DenseLu::factorizeScaled(const std::string& what) {
    const Eigen::Index n = lu_.rows();
    perm_.assign(static_cast<size_t>(n), 0);
    if (n == 0) return;
    factorLu(lu_.data(), static_cast<long>(n), perm_.data());
    for (Eigen::Index i = 0; i < n; ++i) {
        const double u = lu_(i, i);
        if (!(std::fabs(u) > kLostPivotRatio) || !std::isfinite(u))
            throw SingularSystem(what, "لم يبق محور في خطوة الحذف " + std::to_string(i + 1));
    }
}

namespace {
// The solve's pieces on the workers.
void runPieces(void*, int count, void (*piece)(void*, int), void* pieceContext) {
    parallelFor(count, [&](int i) { piece(pieceContext, i); });
}
}  // namespace

void DenseLu::solveInPlace(Eigen::MatrixXd& b) const {
    if (b.rows() == 0) return;
    lu::kernels().splitSolve(lu_.data(), perm_.data(), static_cast<long>(lu_.rows()), b.data(),
                             static_cast<long>(b.cols()), lu::Runner{&runPieces, nullptr});
}

Eigen::VectorXd DenseLu::solve(const Eigen::VectorXd& b) const {
    Eigen::MatrixXd x = scale_.cwiseProduct(b);
    solveInPlace(x);
    return scale_.cwiseProduct(x.col(0));
}

namespace {
// Unmaps the inverse's scratch.
struct ScratchRelease {
    size_t bytes;
    void operator()(double* p) const { vorna::detail::freeArray(p, bytes); }
};
}  // namespace

// The inverse as U^-1 L^-1 P (scaled in and out), in blocks of columns on
// several threads. Column c of P is the unit column at row perm[c]: the
// columns taken in the order of that row make P the identity, so that L^-1 of
// a block starting at row j0 has zeros above j0 and only the trailing part of
// L is solved with (a third less work than n full solves). Each block is
// solved in scratch of its own and put, scaled, into its columns of the result.
// The blocks are as wide as makes their work alike (a block at j0 solves n rows
// of U and n - j0 of L), about two per thread.
Eigen::MatrixXd DenseLu::inverse() const {
    const Eigen::Index n = size();
    Eigen::MatrixXd x(n, n);
    if (n == 0) return x;
    preferHugePages(x);
    // Block column q holds the column c of the inverse with perm[c] = q.
    std::vector<Eigen::Index> column(static_cast<size_t>(n));
    for (Eigen::Index c = 0; c < n; ++c) column[static_cast<size_t>(perm_[static_cast<size_t>(c)])] = c;
    const Eigen::Index pieces = std::max<Eigen::Index>(1, std::min<Eigen::Index>(n / 32, 2 * workerCount()));
    // Work of the columns before q: sum of n^2 + (n - j)^2.
    const double nd = static_cast<double>(n);
    auto work = [&](double q) { return q * nd * nd + (nd * nd * nd - (nd - q) * (nd - q) * (nd - q)) / 3.0; };
    std::vector<Eigen::Index> starts{0};
    for (Eigen::Index p = 1; p < pieces; ++p) {
        const double target = work(nd) * static_cast<double>(p) / static_cast<double>(pieces);
        Eigen::Index lo = starts.back(), hi = n;  // the first q with work(q) >= target
        while (lo < hi) {
            const Eigen::Index mid = (lo + hi) / 2;
            if (work(static_cast<double>(mid)) < target) lo = mid + 1;
            else hi = mid;
        }
        const Eigen::Index q = std::min(n, (lo + 7) / 8 * 8);
        if (q > starts.back() && q < n) starts.push_back(q);
    }
    starts.push_back(n);
    Eigen::initParallel();
    const lu::Kernels& k = lu::kernels();
    const long ld = static_cast<long>(n);
    // The blocks' scratch side by side in one block of fresh pages (zero, and
    // 2 MB ones for a large order): the same place in every run.
    const size_t bytes = static_cast<size_t>(n) * static_cast<size_t>(n) * sizeof(double);
    const std::unique_ptr<double, ScratchRelease> scratch(static_cast<double*>(vorna::detail::allocateArray(bytes)),
                                                          ScratchRelease{bytes});
    const bool zero = vorna::detail::freshZeroArray(bytes);
    parallelFor(static_cast<int>(starts.size() - 1), [&](int b) {  // the widest blocks (short lower solves) last
        const Eigen::Index c0 = starts[static_cast<size_t>(b)], cols = starts[static_cast<size_t>(b) + 1] - c0;
        Eigen::Map<Eigen::MatrixXd> y(scratch.get() + c0 * n, n, cols);
        if (!zero) y.setZero();
        for (Eigen::Index q = 0; q < cols; ++q) y(c0 + q, q) = scale_(column[static_cast<size_t>(c0 + q)]);
        k.lowerSolve(lu_.data() + c0 + c0 * n, ld, y.data() + c0, ld, static_cast<long>(n - c0), static_cast<long>(cols));
        k.upperSolve(lu_.data(), ld, y.data(), ld, ld, static_cast<long>(cols));
        for (Eigen::Index q = 0; q < cols; ++q)
            x.col(column[static_cast<size_t>(c0 + q)]) = y.col(q).cwiseProduct(scale_);
    });
    return x;
}

}  // namespace matrices
