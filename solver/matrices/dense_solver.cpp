#include "solver/matrices/dense_solver.h"

#include <cmath>

#include "platform/core/vb_error.h"
#include "solver/matrices/lu_kernels.h"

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

Eigen::MatrixXd DenseLu::inverse() const {
    Eigen::MatrixXd x = scale_.asDiagonal() * Eigen::MatrixXd::Identity(size(), size());
    solveInPlace(x);
    return scale_.asDiagonal() * x;
}

}  // namespace matrices
