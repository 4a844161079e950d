#include "solver/matrices/dense_solver.h"

#include <cmath>

#include "platform/core/vb_error.h"

namespace matrices {

SingularSystem::SingularSystem(const std::string& where, const std::string& detail)
    : StepFailure(plat::kErrDivisionByZero, "نظام المعادلات الخطية منفرد ولا يمكن حله!\r\r" + where,
                  where + ": singular system, " + detail) {}

void DenseLu::factorize(const Eigen::MatrixXd& a, const std::string& what) {
    const Eigen::Index n = a.rows();
    if (a.cols() != n) throw plat::VbError(plat::kErrSubscriptOutOfRange, what + ": matrix not square");
    scale_.resize(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        const double d = std::fabs(a(i, i));
        scale_(i) = d > 0 && std::isfinite(d) ? 1.0 / std::sqrt(d) : 1.0;
    }
    if (n == 0) {
        rcond_ = 1;
        return;
    }
    lu_.compute(scale_.asDiagonal() * a * scale_.asDiagonal());
    const Eigen::VectorXd u = lu_.matrixLU().diagonal();
    Eigen::Index zero = -1;
    for (Eigen::Index i = 0; i < n && zero < 0; ++i)
        if (!(std::fabs(u(i)) > kLostPivotRatio) || !std::isfinite(u(i))) zero = i;
    rcond_ = zero >= 0 ? 0.0 : lu_.rcond();
    if (zero >= 0 || !(rcond_ >= kSingularRcond)) {
        throw SingularSystem(what, zero >= 0 ? "no pivot left in elimination step " + std::to_string(zero + 1)
                                             : "reciprocal condition " + std::to_string(rcond_));
    }
}

Eigen::VectorXd DenseLu::solve(const Eigen::VectorXd& b) const {
    if (scale_.size() == 0) return Eigen::VectorXd();
    const Eigen::VectorXd y = lu_.solve(scale_.cwiseProduct(b));
    return scale_.cwiseProduct(y);
}

Eigen::MatrixXd DenseLu::inverse() const {
    if (scale_.size() == 0) return Eigen::MatrixXd();
    return scale_.asDiagonal() * lu_.inverse() * scale_.asDiagonal();
}

}  // namespace matrices
