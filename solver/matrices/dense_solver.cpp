#include "solver/matrices/dense_solver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/vb_error.h"
#include "solver/matrices/lu_kernels.h"
#include "solver/matrices/parallel_for.h"

namespace matrices {

SingularSystem::SingularSystem(const std::string& where, const std::string& detail)
    : StepFailure(plat::kErrDivisionByZero, "نظام المعادلات الخطية منفرد ولا يمكن حله!\r\r" + where,
                  where + ": singular system, " + detail) {}

namespace {

constexpr long kBlockedFrom = 512;  // smaller orders: the kernel's own factorisation

// Columns per panel, as the plain elimination chooses them: an eighth of the
// order in steps of 16, at most 256.
long panelWidth(long n) { return std::clamp<long>(n / 8 / 16 * 16, 8, 256); }

// Right-looking blocked LU with partial pivoting (the same pivots as the plain
// elimination, the largest in the column): each panel factorised on the calling
// thread, then the row exchanges, the triangular solve of the panel's rows and
// the update of the rest in column blocks on several threads. perm as factor's.
void blockedFactor(double* a, long n, int* perm) {
    const lu::Kernels& k = lu::kernels();
    std::vector<int> piv(static_cast<size_t>(n));
    Eigen::initParallel();
    const long block = panelWidth(n);
    for (long k0 = 0; k0 < n; k0 += block) {
        const long kb = std::min(block, n - k0);
        double* diagonal = a + k0 + k0 * n;
        k.panel(diagonal, n, n - k0, kb, piv.data() + k0);
        for (long j = k0; j < k0 + kb; ++j) piv[static_cast<size_t>(j)] += static_cast<int>(k0);
        // Columns outside the panel in blocks: the exchanges, and right of it the solve and the update.
        const long rest = n - k0 - kb;
        const long width = std::max<long>(32, (n + 4 * workerCount() - 1) / (4 * workerCount()));
        const long leftBlocks = (k0 + width - 1) / width, rightBlocks = (rest + width - 1) / width;
        parallelFor(static_cast<int>(leftBlocks + rightBlocks), [&](int b) {
            const bool left = b < leftBlocks;
            const long c0 = left ? b * width : k0 + kb + (b - leftBlocks) * width;
            const long cols = std::min(width, left ? k0 - c0 : n - c0);
            for (long j = k0; j < k0 + kb; ++j) {
                const long p = piv[static_cast<size_t>(j)];
                if (p == j) continue;
                for (long c = c0; c < c0 + cols; ++c) std::swap(a[j + c * n], a[p + c * n]);
            }
            if (left) return;
            double* top = a + k0 + c0 * n;
            k.lowerSolve(diagonal, n, top, n, kb, cols);
            if (rest > 0) k.update(diagonal + kb, n, top, n, top + kb, n, rest, cols, kb);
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
    if (n < kBlockedFrom) return lu::kernels().factor(a, n, perm);
    blockedFactor(a, n, perm);
}

void DenseLu::factorize(Eigen::MatrixXd a, const std::string& what) {
    const Eigen::Index n = a.rows();
    if (a.cols() != n) throw plat::VbError(plat::kErrSubscriptOutOfRange, what + ": matrix not square");
    scale_.resize(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        const double d = std::fabs(a(i, i));
        scale_(i) = d > 0 && std::isfinite(d) ? 1.0 / std::sqrt(d) : 1.0;
    }
    for (Eigen::Index j = 0; j < n; ++j) a.col(j) = a.col(j).cwiseProduct(scale_) * scale_(j);
    lu_ = std::move(a);
    perm_.assign(static_cast<size_t>(n), 0);
    if (n == 0) return;
    factorLu(lu_.data(), static_cast<long>(n), perm_.data());
    for (Eigen::Index i = 0; i < n; ++i) {
        const double u = lu_(i, i);
        if (!(std::fabs(u) > kLostPivotRatio) || !std::isfinite(u))
            throw SingularSystem(what, "no pivot left in elimination step " + std::to_string(i + 1));
    }
}

void DenseLu::solveInPlace(Eigen::MatrixXd& b) const {
    if (b.rows() == 0) return;
    lu::kernels().solve(lu_.data(), perm_.data(), static_cast<long>(lu_.rows()), b.data(), static_cast<long>(b.cols()));
}

Eigen::VectorXd DenseLu::solve(const Eigen::VectorXd& b) const {
    Eigen::MatrixXd x = scale_.cwiseProduct(b);
    solveInPlace(x);
    return scale_.cwiseProduct(x.col(0));
}

// The inverse as U^-1 L^-1 P (scaled in and out), in blocks of columns on
// several threads. Column c of P is the unit column at row perm[c]: the
// columns taken in the order of that row make P the identity, so that L^-1 of
// a block starting at row j0 has zeros above j0 and only the trailing part of
// L is solved with (a third less work than n full solves). The columns are put
// back in their order in place, one column of scratch.
Eigen::MatrixXd DenseLu::inverse() const {
    const Eigen::Index n = size();
    Eigen::MatrixXd x = Eigen::MatrixXd::Zero(n, n);
    if (n == 0) return x;
    // Column q of x holds the column c of the inverse with perm[c] = q.
    std::vector<Eigen::Index> column(static_cast<size_t>(n));
    for (Eigen::Index c = 0; c < n; ++c) column[static_cast<size_t>(perm_[static_cast<size_t>(c)])] = c;
    for (Eigen::Index q = 0; q < n; ++q) x(q, q) = scale_(column[static_cast<size_t>(q)]);
    const Eigen::Index block = std::clamp<Eigen::Index>((n + 4 * workerCount() - 1) / (4 * workerCount()), 32, 128);
    const int blocks = static_cast<int>((n + block - 1) / block);
    Eigen::initParallel();
    const lu::Kernels& k = lu::kernels();
    const long ld = static_cast<long>(n);
    parallelFor(blocks, [&](int b) {  // the costly blocks (long lower solves) first
        const Eigen::Index c0 = b * block, cols = std::min(block, n - c0);
        double* top = x.data() + c0 * n;
        k.lowerSolve(lu_.data() + c0 + c0 * n, ld, top + c0, ld, static_cast<long>(n - c0), static_cast<long>(cols));
        k.upperSolve(lu_.data(), ld, top, ld, ld, static_cast<long>(cols));
    });
    // x(:, q) belongs at column column[q]: follow each cycle of the permutation.
    std::vector<char> placed(static_cast<size_t>(n), 0);
    std::vector<double> held(static_cast<size_t>(n));
    for (Eigen::Index start = 0; start < n; ++start) {
        if (placed[static_cast<size_t>(start)]) continue;
        // Column start of the result comes from x(:, perm[start]); walk back along the cycle.
        std::copy_n(x.col(start).data(), n, held.data());
        Eigen::Index at = start;
        for (;;) {
            placed[static_cast<size_t>(at)] = 1;
            const Eigen::Index from = perm_[static_cast<size_t>(at)];
            if (from == start) {
                std::copy_n(held.data(), n, x.col(at).data());
                break;
            }
            std::copy_n(x.col(from).data(), n, x.col(at).data());
            at = from;
        }
    }
    x.array().colwise() *= scale_.array();  // in place: no third matrix of the order
    return x;
}

}  // namespace matrices
