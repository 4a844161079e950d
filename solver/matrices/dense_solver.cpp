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
    lu::kernels().factor(lu_.data(), static_cast<long>(n), perm_.data());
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

// The columns of the inverse in blocks on several threads.
Eigen::MatrixXd DenseLu::inverse() const {
    const Eigen::Index n = size();
    Eigen::MatrixXd x = Eigen::MatrixXd::Zero(n, n);
    for (Eigen::Index i = 0; i < n; ++i) x(i, i) = scale_(i);
    if (n == 0) return x;
    const Eigen::Index block = std::max<Eigen::Index>(64, (n + 4 * workerCount() - 1) / (4 * workerCount()));
    const int blocks = static_cast<int>((n + block - 1) / block);
    Eigen::initParallel();
    parallelFor(blocks, [&](int b) {
        const Eigen::Index c0 = b * block, cols = std::min(block, n - c0);
        lu::kernels().solve(lu_.data(), perm_.data(), static_cast<long>(n), x.data() + c0 * n, static_cast<long>(cols));
    });
    x.array().colwise() *= scale_.array();  // in place: no third matrix of the order
    return x;
}

}  // namespace matrices
