/*
 * Builds the pile-to-pile flexibility matrices and turns them into settlements and spring
 * stiffnesses. The caller sizes the matrices once, then runs one pass for the real piles and one
 * more for each mirror image, and every pass adds to the same four matrices. The pile loads are
 * split separately into loading and reloading parts, and the last function multiplies matrices and
 * parts and adds the settlements of each pile's own line.
 */
#include "solver/soilanalysis/pile_flexibility.h"

#include <cmath>

#include "analysis/soil/checked_math.h"

namespace soilanalysis {

// Row and column 0 stay zero so that pile numbers index directly. Call it before the first pass,
// not between passes: addPilePass only adds, and a second resize would wipe the sums.
void PileMatrices::resize(int n) {
    const int s = n + 1;
    baseLoading = Eigen::MatrixXd::Zero(s, s);
    baseReloading = Eigen::MatrixXd::Zero(s, s);
    skinLoading = Eigen::MatrixXd::Zero(s, s);
    skinReloading = Eigen::MatrixXd::Zero(s, s);
}

void addPilePass(int nPile, const std::vector<double>& x, const std::vector<double>& y,
                 const std::vector<double>& xl, const std::vector<double>& yl, double limitDistance,
                 const PilePairKernel& kernel, const PileRowHook& row, PileMatrices& m) {
    for (int k = 1; k <= nPile; ++k) {
        if (row) row(k);
        for (int j = 1; j <= nPile; ++j) {
            const double dx = xl[j] - x[k], dy = yl[j] - y[k];
            const float r = static_cast<float>(std::sqrt(dx * dx + dy * dy));
            // In the pass of the real piles dx and dy are 0 for k = j, so the diagonal gets
            // nothing there. In an image pass k and j may be equal and still count, because a pile
            // can lie away from its own image.
            const bool apart = std::fabs(static_cast<float>(dx)) > 0.1f || std::fabs(static_cast<float>(dy)) > 0.1f;
            if (!apart || r > limitDistance) continue;
            double c1 = 0, c2 = 0;
            kernel(k, j, 1, c1, c2);
            m.baseLoading(k, j) += c1;
            m.baseReloading(k, j) += c2;
            kernel(k, j, 2, c1, c2);
            m.skinLoading(k, j) += c1;
            m.skinReloading(k, j) += c2;
        }
    }
}

PileLoadParts splitPileLoad(double base, double skin, bool relief, double s, double q) {
    PileLoadParts p;
    if (!relief) {
        p.baseLoading = base;
        p.skinLoading = skin;
        return p;
    }
    // With q = 200 and s = 50 the shares are 150/200 and 50/200, so a base load of 800 gives 600
    // loading and 200 reloading. With s = 250 the loading share is 0 and the whole load is
    // reloading. The two shares add up to q in both cases.
    const double loading = s >= q ? 0.0 : q - s;
    const double reloading = s >= q ? q : s;
    const double inv = vorna::soil::checkedDiv(1.0, q, "متوسط ضغط التلامس للبشة على الخوازيق");
    p.baseLoading = loading * base * inv;
    p.baseReloading = reloading * base * inv;
    p.skinLoading = loading * skin * inv;
    p.skinReloading = reloading * skin * inv;
    return p;
}

PileResults pileSettlements(int n, const PileMatrices& m, const std::vector<PileLoadParts>& loads,
                            const std::vector<double>& base, const std::vector<double>& skin,
                            const std::vector<double>& s1, const std::vector<double>& s2) {
    PileResults r;
    const size_t sz = static_cast<size_t>(n) + 1;
    for (auto* v : {&r.sBaseLoading, &r.sBaseReloading, &r.sSkinLoading, &r.sSkinReloading, &r.total, &r.stiffness})
        v->assign(sz, 0.0);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            r.sBaseLoading[i] += m.baseLoading(i, j) * loads[j].baseLoading;
            r.sBaseReloading[i] += m.baseReloading(i, j) * loads[j].baseReloading;
            r.sSkinLoading[i] += m.skinLoading(i, j) * loads[j].skinLoading;
            r.sSkinReloading[i] += m.skinReloading(i, j) * loads[j].skinReloading;
        }
    }
    for (int k = 1; k <= n; ++k) {
        // s1 and s2 bring in the pile's own part, which the matrices leave out for the real piles.
        r.total[k] = s1[k] + s2[k] + r.sBaseLoading[k] + r.sBaseReloading[k] + r.sSkinLoading[k] + r.sSkinReloading[k];
        r.stiffness[k] = vorna::soil::checkedDiv(base[k] + skin[k], r.total[k], "هبوط الخازوق");
    }
    return r;
}

}  // namespace soilanalysis
