#pragma once
// Dense unsymmetric systems: LU with partial pivoting on the diagonally scaled
// matrix (scale 1/sqrt|a_ii|), factorised once and reused for further right
// sides. A singular or numerically singular matrix is an error, never a
// replaced pivot.
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "platform/core/vb_error.h"

namespace matrices {

// A failure of a step with its own message to the user (text).
class StepFailure : public plat::VbError {
public:
    StepFailure(int number, const std::string& text, const std::string& detail)
        : plat::VbError(number, detail), text_(text) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// A system without a unique solution (VbError 11).
class SingularSystem : public StepFailure {
public:
    SingularSystem(const std::string& where, const std::string& detail);
};

// a: n x n column-major, replaced by L\U with P a = L U (as lu::Kernels::factor);
// large orders blocked, on several threads.
void factorLu(double* a, long n, int* perm);

class DenseLu {
public:
    // Throws plat::VbError 11 naming `what` when the matrix is singular.
    // a is taken over (pass an rvalue to spare the copy).
    void factorize(Eigen::MatrixXd a, const std::string& what);
    // The same for a matrix that stays as it is: scaled into a matrix of its own.
    void factorizeCopy(const Eigen::Ref<const Eigen::MatrixXd>& a, const std::string& what);
    Eigen::VectorXd solve(const Eigen::VectorXd& b) const;
    Eigen::MatrixXd inverse() const;
    Eigen::Index size() const { return scale_.size(); }

private:
    void solveInPlace(Eigen::MatrixXd& b) const;  // b scaled in and out
    void factorizeScaled(const std::string& what);  // lu_ and scale_ set
    Eigen::MatrixXd lu_;
    std::vector<int> perm_;
    Eigen::VectorXd scale_;
};
// True when the symmetric matrix a (its lower triangle read) is positive
// definite: a blocked Cholesky factorisation on several threads that stops at
// the first pivot that is not positive. a is taken over.
bool positiveDefinite(Eigen::MatrixXd a);

// A pivot below this share of its equation's diagonal (1 after the scaling)
// is what rounding leaves of a singular system; a well-posed net, however stiff
// its plate against its springs, keeps pivots far above it.
constexpr double kLostPivotRatio = 1e-11;

}  // namespace matrices
