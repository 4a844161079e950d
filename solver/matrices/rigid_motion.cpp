#include "solver/matrices/rigid_motion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace matrices {
namespace {

// The deflection of node n under the motions: (1, xi, eta).
Eigen::RowVector3d deflectionRow(const PlateNet& net, const RigidMotionFix& f, int32_t n) {
    const auto k = static_cast<size_t>(n);
    return {1.0, (net.XGriD[k] - f.xc) / f.L, (net.YGriD[k] - f.yc) / f.L};
}

// The unknown eq (1..3 Nk) under the motions; slopes scaled by L.
Eigen::RowVector3d unknownRow(const PlateNet& net, const RigidMotionFix& f, int32_t eq) {
    const int32_t n = (eq + 2) / 3, dof = eq - 3 * (n - 1);
    if (dof == 1) return deflectionRow(net, f, n);
    return dof == 2 ? Eigen::RowVector3d(0, 1, 0) : Eigen::RowVector3d(0, 0, 1);
}

// The outermost nodes in the directions x, y and the two diagonals.
std::vector<int32_t> outermostNodes(const PlateNet& net) {
    const double dir[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    std::vector<int32_t> out;
    for (const auto& d : dir) {
        int32_t lo = 1, hi = 1;
        auto along = [&](int32_t n) {
            return d[0] * net.XGriD[static_cast<size_t>(n)] + d[1] * net.YGriD[static_cast<size_t>(n)];
        };
        for (int32_t n = 2; n <= net.Nk; ++n) {
            if (along(n) < along(lo)) lo = n;
            if (along(n) > along(hi)) hi = n;
        }
        for (int32_t n : {lo, hi})
            if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    }
    return out;
}

}  // namespace

RigidMotionFix freeRigidMotions(const PlateNet& net, const std::vector<int32_t>& heldEquations) {
    RigidMotionFix f;
    if (net.Nk < 1) return f;
    double xmin = net.XGriD[1], xmax = xmin, ymin = net.YGriD[1], ymax = ymin;
    for (int32_t n = 2; n <= net.Nk; ++n) {
        xmin = std::min(xmin, net.XGriD[static_cast<size_t>(n)]);
        xmax = std::max(xmax, net.XGriD[static_cast<size_t>(n)]);
        ymin = std::min(ymin, net.YGriD[static_cast<size_t>(n)]);
        ymax = std::max(ymax, net.YGriD[static_cast<size_t>(n)]);
    }
    f.xc = (xmin + xmax) / 2;
    f.yc = (ymin + ymax) / 2;
    f.L = std::max(xmax - xmin, ymax - ymin);
    if (!(f.L > 0)) f.L = 1;

    std::vector<int32_t> held;
    for (int32_t eq : heldEquations)
        if (eq >= 1 && eq <= 3 * net.Nk) held.push_back(eq);
    if (held.empty()) {
        f.modes = Eigen::Matrix3d::Identity();
    } else {
        Eigen::MatrixXd C(static_cast<Eigen::Index>(held.size()), 3);
        for (size_t r = 0; r < held.size(); ++r) C.row(static_cast<Eigen::Index>(r)) = unknownRow(net, f, held[r]);
        const Eigen::JacobiSVD<Eigen::MatrixXd> svd(C, Eigen::ComputeFullV);
        const Eigen::VectorXd& s = svd.singularValues();
        Eigen::Index rank = 0;
        while (rank < s.size() && s(rank) > 1e-9 * s(0)) ++rank;
        f.modes = svd.matrixV().rightCols(3 - rank);
    }
    const auto m = static_cast<int>(f.modes.cols());
    if (m == 0) return f;

    // The m outermost nodes whose deflections hold the free motions best.
    const std::vector<int32_t> cand = outermostNodes(net);
    const auto nc = static_cast<int>(cand.size());
    double best = 1e-9;
    std::vector<int> idx(static_cast<size_t>(m));
    auto score = [&] {
        Eigen::MatrixXd M(m, m);
        for (int j = 0; j < m; ++j)
            M.row(j) = deflectionRow(net, f, cand[static_cast<size_t>(idx[static_cast<size_t>(j)])]) * f.modes;
        return std::fabs(M.determinant());
    };
    auto search = [&](auto&& self, int depth, int from) -> void {
        if (depth == m) {
            const double v = score();
            if (v > best) {
                best = v;
                f.nodes.clear();
                for (int i : idx) f.nodes.push_back(cand[static_cast<size_t>(i)]);
            }
            return;
        }
        for (int i = from; i < nc; ++i) {
            idx[static_cast<size_t>(depth)] = i;
            self(self, depth + 1, i + 1);
        }
    };
    search(search, 0, 0);
    return f;
}

std::vector<double> rigidMotionReactions(const PlateNet& net, const RigidMotionFix& f, const std::vector<double>& Q) {
    const auto m = static_cast<Eigen::Index>(f.nodes.size());
    if (m == 0 || m != f.modes.cols()) return {};
    // Work of the loads along each free motion; K annihilates the motions, so
    // the reactions R satisfy M^T R = -work, M(j, k) the deflection of node j in motion k.
    Eigen::VectorXd work = Eigen::VectorXd::Zero(m);
    for (int32_t eq = 1; eq <= 3 * net.Nk && eq < static_cast<int32_t>(Q.size()); ++eq)
        work += (unknownRow(net, f, eq) * f.modes).transpose() * Q[static_cast<size_t>(eq)] *
                (eq % 3 == 1 ? 1.0 : 1.0 / f.L);
    Eigen::MatrixXd M(m, m);
    for (Eigen::Index j = 0; j < m; ++j) M.row(j) = deflectionRow(net, f, f.nodes[static_cast<size_t>(j)]) * f.modes;
    const Eigen::VectorXd R = M.transpose().fullPivLu().solve(-work);
    return {R.data(), R.data() + R.size()};
}

double rigidMotionStiffnessShare(const PlateNet& net, const BandSystem& band,
                                 const std::vector<int32_t>& heldEquations) {
    const RigidMotionFix f = freeRigidMotions(net, heldEquations);
    const Eigen::Index m = f.modes.cols();
    const int32_t n3 = std::min(band.N3, 3 * net.Nk);
    if (m == 0 || n3 == 0) return 1.0;
    // The motions as unknown vectors, R (n3 x m).
    Eigen::MatrixXd R(n3, m);
    for (int32_t eq = 1; eq <= n3; ++eq) {
        Eigen::RowVectorXd row = unknownRow(net, f, eq) * f.modes;
        if (eq % 3 != 1) row /= f.L;
        R.row(eq - 1) = row;
    }
    // K R and |K| |R| from the upper band.
    Eigen::MatrixXd KR = Eigen::MatrixXd::Zero(n3, m), KRabs = Eigen::MatrixXd::Zero(n3, m);
    const Eigen::MatrixXd Rabs = R.cwiseAbs();
    for (int32_t i = 1; i <= n3; ++i)
        for (int32_t j = 1; j <= band.Nw && i + j - 1 <= n3; ++j) {
            const double a = band.A(i, j);
            if (a == 0) continue;
            const int32_t c = i + j - 1;
            KR.row(i - 1) += a * R.row(c - 1);
            KRabs.row(i - 1) += std::fabs(a) * Rabs.row(c - 1);
            if (c != i) {
                KR.row(c - 1) += a * R.row(i - 1);
                KRabs.row(c - 1) += std::fabs(a) * Rabs.row(i - 1);
            }
        }
    const Eigen::MatrixXd G = R.transpose() * KR;
    const Eigen::MatrixXd S = Rabs.transpose() * KRabs;
    Eigen::VectorXd d(m);
    for (Eigen::Index k = 0; k < m; ++k) d(k) = S(k, k) > 0 ? 1 / std::sqrt(S(k, k)) : 0.0;
    if (d.isZero()) return 0.0;
    const Eigen::MatrixXd Gn = d.asDiagonal() * (0.5 * (G + G.transpose())) * d.asDiagonal();
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eig(Gn, Eigen::EigenvaluesOnly);
    return eig.eigenvalues().minCoeff();
}

double mechanismShare(const BandSystem& band) {
    // A free plate gives a rigid motion only the rounding of the sums K r: at
    // most 2 Nw products a row, each coefficient a sum of up to four element terms.
    return (2.0 * band.Nw + 8) * std::numeric_limits<double>::epsilon();
}

std::vector<double> cornerAreas(const PlateNet& net) {
    std::vector<double> area(static_cast<size_t>(net.Nk) + 1, 0.0);
    for (int32_t e = 1; e <= net.NE; ++e) {
        const int32_t c = net.I_ElementType[e];
        double twice = 0;
        for (int32_t a = 1; a <= c; ++a) {
            const auto p = static_cast<size_t>(net.I_Corner[e][a]);
            const auto q = static_cast<size_t>(net.I_Corner[e][a % c + 1]);
            twice += net.XGriD[p] * net.YGriD[q] - net.XGriD[q] * net.YGriD[p];
        }
        for (int32_t a = 1; a <= c; ++a) area[static_cast<size_t>(net.I_Corner[e][a])] += std::fabs(twice) / 2 / c;
    }
    return area;
}

void removeRigidMotion(const PlateNet& net, const RigidMotionFix& f, const std::vector<double>& area,
                       std::vector<double>& d) {
    const Eigen::Index m = f.modes.cols();
    if (m == 0) return;
    // Least squares: min sum A_n (w_n - phi_n Z c)^2.
    Eigen::MatrixXd N = Eigen::MatrixXd::Zero(m, m);
    Eigen::VectorXd r = Eigen::VectorXd::Zero(m);
    for (int32_t n = 1; n <= net.Nk; ++n) {
        const auto k = static_cast<size_t>(n);
        const Eigen::RowVectorXd z = deflectionRow(net, f, n) * f.modes;
        N += area[k] * z.transpose() * z;
        r += area[k] * d[3 * k - 2] * z.transpose();
    }
    const Eigen::Vector3d motion = f.modes * N.ldlt().solve(r);
    for (int32_t n = 1; n <= net.Nk; ++n) {
        const auto k = static_cast<size_t>(n);
        d[3 * k - 2] -= deflectionRow(net, f, n) * motion;
        d[3 * k - 1] -= motion(1) / f.L;
        d[3 * k] -= motion(2) / f.L;
    }
}

}  // namespace matrices
