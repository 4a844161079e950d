#include "solver/matrices/system_core.h"

#include <algorithm>
#include <cstdlib>

#include "analysis/fem/fem_class.h"
#include "platform/core/vb_error.h"

namespace matrices {

int32_t plateBandWidth(const PlateNet& net) {
    int32_t d = 0;
    for (int32_t e = 1; e <= net.NE; ++e) {
        const int32_t c = net.I_ElementType[e];
        for (int32_t a = 1; a <= c; ++a)
            for (int32_t b = a + 1; b <= c; ++b) d = std::max(d, std::abs(net.I_Corner[e][a] - net.I_Corner[e][b]));
    }
    return 3 * (d + 1);
}

void shareSpringsOutToCorners(const PlateNet& net, int32_t NV, const vorna::IntVector& KV, vorna::Vector& Fk) {
    std::vector<int32_t> corners(static_cast<size_t>(net.Nk) + 1, 0);
    for (int32_t e = 1; e <= net.NE; ++e)
        for (int32_t a = 1; a <= net.I_ElementType[e]; ++a) ++corners[static_cast<size_t>(net.I_Corner[e][a])];
    for (int32_t s = 1; s <= NV; ++s) {
        const int32_t node = KV(s);
        const int32_t c = node >= 1 && node <= net.Nk ? corners[static_cast<size_t>(node)] : 0;
        if (c == 0)
            throw plat::VbError(plat::kErrDivisionByZero,
                                "spring support " + std::to_string(s) + " lies at node " + std::to_string(node) +
                                    ", which belongs to no element");
        for (int32_t k = 0; k < 3; ++k) Fk(3 * s - 2 + k) /= c;
    }
}

bool assembleSlabBand(const SlabAssemblyInput& in, const std::vector<double>& loadVector, BandSystem& band,
                      const ElementTick& tick) {
    const PlateNet& net = *in.net;
    const int32_t N3 = 3 * net.Nk;
    band.resize(std::max(plateBandWidth(net), in.minBandWidth), N3);
    for (int32_t i = 1; i <= N3; ++i) band.Q(i) = loadVector.at(static_cast<size_t>(i));

    vorna::FEM_Class fem;
    vorna::Matrix SK;
    vorna::Vector BE, XE(4), YE(4);
    vorna::IntVector Node(4);
    const bool subgrade = !in.ks.empty();
    const int32_t groups = static_cast<int32_t>(in.T.size()) - 1;
    for (int32_t e = 1; e <= net.NE; ++e) {
        if (tick && tick(e)) return false;
        int NNode = net.I_ElementType[e];
        for (int a = 1; a <= NNode; ++a) {
            Node(a) = net.I_Corner[e][a];
            XE(a) = net.XGriD[static_cast<size_t>(Node(a))];
            YE(a) = net.YGriD[static_cast<size_t>(Node(a))];
        }
        if (in.withoutPlateStiffness) {
            fem.SetElementStiffnessMatrix(SK, 0, 0, 0, NNode, XE, YE);
        } else {
            const int32_t g = net.ElementGroup[e];
            if (g < 1 || g > groups)
                throw plat::VbError(plat::kErrSubscriptOutOfRange,
                                    "element " + std::to_string(e) + " has the group " + std::to_string(g) +
                                        " of " + std::to_string(groups));
            fem.SetElementStiffnessMatrix(SK, in.E[g], in.T[g], in.nu[g], NNode, XE, YE);
        }
        fem.SetElementLoadVector(BE, in.ElementLoad.at(static_cast<size_t>(e)), NNode, XE, YE);
        if (subgrade) {
            const double share = in.ElementArea.at(static_cast<size_t>(e)) / NNode;
            for (int a = 1; a <= NNode; ++a) SK(3 * a - 2, 3 * a - 2) += share * in.ks.at(static_cast<size_t>(Node(a)));
        }
        if (in.NV > 0) fem.AdditionalStiffness(3, NNode, in.NV, in.KV, in.Fk, Node, SK);
        fem.GlobalStiffnessMatrix(band.A, SK, 3, NNode, Node);
        fem.GlobalLoadVector(band.Q, BE, 3, NNode, Node);
    }
    return true;
}

void invertFlexibility(Eigen::MatrixXd& D, bool excludeZeroNodes) {
    const Eigen::Index n = D.rows();
    std::vector<Eigen::Index> kept;
    kept.reserve(static_cast<size_t>(n));
    for (Eigen::Index i = 0; i < n; ++i) {
        const bool zero = excludeZeroNodes && (D.row(i).array() == 0.0).all() && (D.col(i).array() == 0.0).all();
        if (!zero) kept.push_back(i);
    }
    DenseLu lu;
    if (static_cast<Eigen::Index>(kept.size()) == n) {
        lu.factorize(std::move(D), "مصفوفة مرونة التربة");
        D = lu.inverse();
        return;
    }
    const auto m = static_cast<Eigen::Index>(kept.size());
    Eigen::MatrixXd sub(m, m);
    for (Eigen::Index i = 0; i < m; ++i)
        for (Eigen::Index j = 0; j < m; ++j) sub(i, j) = D(kept[i], kept[j]);
    lu.factorize(std::move(sub), "مصفوفة مرونة التربة");
    const Eigen::MatrixXd inv = lu.inverse();
    for (Eigen::Index i = 0; i < m; ++i)
        for (Eigen::Index j = 0; j < m; ++j) D(kept[i], kept[j]) = inv(i, j);
}

void SlabSoilSystem::build(const BandSystem& band, const Eigen::MatrixXd& K, const std::vector<Restraint>& restraints) {
    const int32_t n3 = band.N3;
    const Eigen::Index nn = K.rows();
    if (K.cols() != nn || 3 * nn != n3)
        throw plat::VbError(plat::kErrDamagedFile, "the soil stiffness matrix has " + std::to_string(nn) +
                                                       " nodes, the slab " + std::to_string(n3 / 3));
    n3_ = n3;
    Eigen::MatrixXd A = Eigen::MatrixXd::Zero(n3, n3);
    for (int32_t i = 1; i <= n3; ++i)
        for (int32_t j = 1; j <= band.Nw && i + j - 1 <= n3; ++j) {
            const double v = band.A(i, j);
            A(i - 1, i + j - 2) = v;
            A(i + j - 2, i - 1) = v;
        }
    for (Eigen::Index r = 0; r < nn; ++r)
        for (Eigen::Index c = 0; c < nn; ++c) A(3 * r, 3 * c) += K(r, c);

    restraints_ = restraints;
    restraintColumns_.resize(n3, static_cast<Eigen::Index>(restraints_.size()));
    for (size_t e = 0; e < restraints_.size(); ++e)
        restraintColumns_.col(static_cast<Eigen::Index>(e)) = A.col(restraints_[e].eq - 1);
    for (const Restraint& r : restraints_) {
        A.col(r.eq - 1).setZero();
        A.row(r.eq - 1).setZero();
        A(r.eq - 1, r.eq - 1) = 1.0;
    }
    // An unknown that nothing couples to has the solution 0.
    free_.clear();
    std::vector<char> coupled(static_cast<size_t>(n3), 0);
    for (Eigen::Index j = 0; j < n3; ++j)
        for (Eigen::Index i = 0; i < n3; ++i)
            if (A(i, j) != 0.0) coupled[static_cast<size_t>(i)] = coupled[static_cast<size_t>(j)] = 1;
    for (int32_t k = 0; k < n3; ++k)
        if (!coupled[static_cast<size_t>(k)]) {
            A(k, k) = 1.0;
            free_.push_back(k);
        }
    lu_.factorize(std::move(A), "مصفوفة البلاطة والتربة");
}

Eigen::VectorXd SlabSoilSystem::solve(const Eigen::VectorXd& rhs) const {
    Eigen::VectorXd b = rhs;
    for (size_t e = 0; e < restraints_.size(); ++e)
        b -= restraintColumns_.col(static_cast<Eigen::Index>(e)) * restraints_[e].value;
    for (const Restraint& r : restraints_) b(r.eq - 1) = r.value;
    for (int32_t k : free_) b(k) = 0.0;
    return lu_.solve(b);
}

}  // namespace matrices
