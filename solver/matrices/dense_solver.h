#pragma once
// Dense unsymmetric systems: LU with partial pivoting on the diagonally scaled
// matrix (scale 1/sqrt|a_ii|), factorised once and reused for further right
// sides. A singular or numerically singular matrix is an error, never a
// replaced pivot.
#include <string>

#include <Eigen/Dense>

namespace matrices {

class DenseLu {
public:
    // Throws plat::VbError 11 naming `what` when the matrix is singular.
    void factorize(const Eigen::MatrixXd& a, const std::string& what);
    Eigen::VectorXd solve(const Eigen::VectorXd& b) const;
    Eigen::MatrixXd inverse() const;
    double rcond() const { return rcond_; }
    Eigen::Index size() const { return scale_.size(); }

private:
    Eigen::PartialPivLU<Eigen::MatrixXd> lu_;
    Eigen::VectorXd scale_;
    double rcond_ = 0;
};

// Reciprocal condition below which a scaled matrix counts as singular.
constexpr double kSingularRcond = 1e-14;

}  // namespace matrices
