#pragma once
// Flexibility coefficients of the piles of a piled raft: the settlement of one
// pile per unit base load and per unit skin-friction load of another, for
// loading and reloading of the soil, and the settlement and spring stiffness of
// every pile under its loads.
#include <functional>
#include <vector>

#include <Eigen/Dense>

namespace soilanalysis {

// Matrices (NPile + 1) square, used from 1: (evaluated pile, loaded pile).
struct PileMatrices {
    Eigen::MatrixXd baseLoading, baseReloading, skinLoading, skinReloading;
    void resize(int nPile);
};

// Kernel of one pair: evaluated pile k, loaded pile j, case 1 base, 2 skin;
// returns loading and reloading coefficients.
using PilePairKernel = std::function<void(int k, int j, int loadCase, double& c1, double& c2)>;
// Called once per evaluated pile before its row (progress, cancel).
using PileRowHook = std::function<void(int k)>;

// Adds one pass: the evaluated piles at (x, y), the loaded piles at (xl, yl)
// (the piles themselves or a mirror image), all 1-based. A pair counts when the
// piles lie more than 0.1 apart in x or in y and not farther than limitDistance.
void addPilePass(int nPile, const std::vector<double>& x, const std::vector<double>& y,
                 const std::vector<double>& xl, const std::vector<double>& yl, double limitDistance,
                 const PilePairKernel& kernel, const PileRowHook& row, PileMatrices& m);

// The loading and reloading parts of a pile load under the overburden s at the
// pile and the mean contact pressure q (relief = foundation below ground).
struct PileLoadParts {
    double baseLoading = 0, baseReloading = 0, skinLoading = 0, skinReloading = 0;
};
PileLoadParts splitPileLoad(double base, double skin, bool relief, double s, double q);

struct PileResults {
    std::vector<double> sBaseLoading, sBaseReloading, sSkinLoading, sSkinReloading;
    std::vector<double> total, stiffness;
};
// settlement1, settlement2: the two settlement values of each pile's own line.
// VbError 11 for a pile whose total settlement is 0.
PileResults pileSettlements(int nPile, const PileMatrices& m, const std::vector<PileLoadParts>& loads,
                            const std::vector<double>& base, const std::vector<double>& skin,
                            const std::vector<double>& settlement1, const std::vector<double>& settlement2);

}  // namespace soilanalysis
