/*
 * Solves a small least-squares problem over the recent cycles to get the next input of an
 * iteration, and bounds its remaining error from how its steps shrink. Each object is fed once per
 * cycle, in order, since a call stores the vectors that the next one subtracts. Entry 0 takes no
 * part in the sums.
 */
#include "solver/iteration/fixed_point.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace iteration {

FixedPointMixing::FixedPointMixing(int32_t depth, std::vector<double> weights)
    : depth_(depth), w_(std::move(weights)) {}

std::vector<double> FixedPointMixing::next(const std::vector<double>& x, const std::vector<double>& g,
                                           const std::vector<double>& change) {
    const size_t n = x.size();
    std::vector<double> f(change.size() == n ? change : std::vector<double>(n, 0.0));
    double norm = 0;
    for (size_t i = 1; i < n; ++i) {
        if (change.size() != n) f[i] = g[i] - x[i];
        norm += (i < w_.size() ? w_[i] : 1.0) * f[i] * f[i];
    }
    norm = std::sqrt(norm);
    if (!lastF_.empty()) {
        std::vector<double> df(n, 0.0), dg(n, 0.0);
        for (size_t i = 1; i < n; ++i) {
            df[i] = f[i] - lastF_[i];
            dg[i] = g[i] - lastG_[i];
        }
        dF_.push_back(std::move(df));
        dG_.push_back(std::move(dg));
        // Trimmed before the history is used, so depth 0 empties it at once and g is returned as
        // it is.
        while (static_cast<int32_t>(dF_.size()) > depth_) {
            dF_.pop_front();
            dG_.pop_front();
        }
    }
    lastF_ = f;
    lastG_ = g;
    combined_ = 0;
    if (dF_.empty() || !(norm > 0)) return g;
    const auto m = static_cast<Eigen::Index>(dF_.size());
    Eigen::MatrixXd F(static_cast<Eigen::Index>(n - 1), m);
    Eigen::VectorXd r(static_cast<Eigen::Index>(n - 1));
    for (size_t i = 1; i < n; ++i) {
        // The root lets the squared residual carry the weight itself: a weight of 4 scales its row
        // by 2.
        const double s = std::sqrt(i < w_.size() ? w_[i] : 1.0);
        r(static_cast<Eigen::Index>(i - 1)) = s * f[i];
        for (Eigen::Index j = 0; j < m; ++j) F(static_cast<Eigen::Index>(i - 1), j) = s * dF_[static_cast<size_t>(j)][i];
    }
    // Differences of successive cycles can become nearly parallel; the rank-revealing solve then
    // picks the smallest gamma instead of a huge one.
    Eigen::CompleteOrthogonalDecomposition<Eigen::MatrixXd> cod(F);
    cod.setThreshold(1e-10);
    const Eigen::VectorXd gamma = cod.solve(r);
    if (!gamma.allFinite()) return g;
    // For G(x) = 3 - 2x started at 0, f is 3, then -6 at x = 3; df = -9 and dg = -6 give gamma =
    // 2/3, and -3 + 4 = 1 is the fixed point.
    std::vector<double> out = g;
    for (Eigen::Index j = 0; j < m; ++j)
        for (size_t i = 1; i < n; ++i) out[i] -= gamma(j) * dG_[static_cast<size_t>(j)][i];
    combined_ = static_cast<int32_t>(m);
    return out;
}

double ErrorEstimate::next(const std::vector<double>& x) {
    constexpr double kInfinite = std::numeric_limits<double>::infinity();
    double largest = 0;
    for (size_t i = 1; i < x.size(); ++i) largest = std::max(largest, std::fabs(x[i]));
    resolution_ = relativeResolution_ * largest;
    const bool first = last_.size() != x.size();
    double change = 0;
    if (!first)
        for (size_t i = 1; i < x.size(); ++i) change = std::max(change, std::fabs(x[i] - last_[i]));
    last_ = x;
    if (first) return kInfinite;
    changes_.push_back(change);
    while (static_cast<int32_t>(changes_.size()) > kRatios + 1) changes_.pop_front();
    // Tested before the ratios, so a change of 0 gives the resolution even when it is the first
    // change known.
    if (change <= resolution_) return resolution_;
    if (changes_.size() < 2) return kInfinite;
    double rho = 0;
    for (size_t k = 1; k < changes_.size(); ++k) {
        if (!(changes_[k - 1] > 0)) return kInfinite;
        rho = std::max(rho, changes_[k] / changes_[k - 1]);
    }
    if (!(rho < 1)) return kInfinite;
    // Changes 8, 4, 3 have the ratios 0.5 and 0.75; the larger one gives 0.75 / 0.25 * 3 = 9.
    return rho / (1 - rho) * change;
}

}  // namespace iteration
