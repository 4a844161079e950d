#pragma once
// Rigid motions of a plate net: w = a + b x + c y, the slopes dw/dx = b and
// dw/dy = c being a node's second and third unknowns. A slab solved under a
// self-balanced load (loads less a given contact pressure) may have no support
// against them; these helpers find the motions its restraints leave free, the
// nodes that hold them, the forces those nodes take, and take the motion out
// of a solution again. Vectors are 1-based (entry 0 spare).
#include <cstdint>
#include <vector>

#include <Eigen/Dense>

#include "solver/matrices/matrix_io.h"

namespace matrices {

// Share of the load above which the reactions of the holding nodes show that
// the load is not balanced.
constexpr double kImbalanceShare = 5e-3;

struct RigidMotionFix {
    // Coordinates of the motions: xi = (x - xc) / L, eta = (y - yc) / L; a
    // motion (a, b, c) is w = a + b xi + c eta.
    double xc = 0, yc = 0, L = 1;
    Eigen::MatrixXd modes;        // 3 x m, orthonormal: the free motions
    std::vector<int32_t> nodes;   // m nodes whose w = 0 holds them (empty when none does)
    bool free() const { return modes.cols() > 0; }
};

// The motions that the held equations (restrained unknowns and unknowns with a
// spring, 1..3 Nk) leave free, and the nodes among the net's outermost ones
// whose deflections hold them best (for three free motions: the largest
// triangle). Entries outside the net are ignored.
RigidMotionFix freeRigidMotions(const PlateNet& net, const std::vector<int32_t>& heldEquations);

// The forces (K d - Q at their deflections) that fix.nodes take under the loads
// Q (1..3 Nk) by equilibrium along the free motions; all 0 when Q does no work
// on them. In the order of fix.nodes.
std::vector<double> rigidMotionReactions(const PlateNet& net, const RigidMotionFix& fix, const std::vector<double>& Q);

// The smallest stiffness that the band system (A(i, j) = K(i, i + j - 1),
// before its restraints are applied) gives a rigid motion that heldEquations
// leave free, as a share of what the magnitudes of its coefficients could give
// it: near the rounding of a double when nothing but the plate acts on the
// motion (a mechanism), 1 when the restraints hold every motion.
double rigidMotionStiffnessShare(const PlateNet& net, const BandSystem& band,
                                 const std::vector<int32_t>& heldEquations);
// At or below this share a free rigid motion is a mechanism: the plate alone
// gives it no more than the rounding of the sums over the band; supports,
// springs and soil, however soft against a stiff plate, give it more.
double mechanismShare(const BandSystem& band);

// Each element's area shared equally among its corners (1..Nk).
std::vector<double> cornerAreas(const PlateNet& net);

// Takes the free rigid motion out of the solution d (1..3 Nk): afterwards the
// deflections weighted with the areas (1..Nk) do no work on any free motion.
void removeRigidMotion(const PlateNet& net, const RigidMotionFix& fix, const std::vector<double>& area,
                       std::vector<double>& d);

}  // namespace matrices
