#pragma once
// Rigid motions of a plate net: w = a + b x + c y, the slopes dw/dx = b and
// dw/dy = c being a node's second and third unknowns. A slab solved under a
// self-balanced load (loads less a given contact pressure) may have no support
// against them; these helpers find the motions its restraints leave free, the
// nodes that hold them, the forces those nodes take, and take the motion out
// of a solution again. Vectors are 1-based (entry 0 spare).
#include <cstdint>
#include <functional>
#include <string>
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

// The rigid motions that supports and springs leave free: of those the held
// equations leave (as freeRigidMotions), the ones on which the springs
// (1..3 Nk, the spring stiffness on each unknown: soil, spring supports,
// piles; 0 where none) store no energy. The springs' stiffness against a
// motion, sum k r^2, is compared with zero, never with the plate's stiffness:
// however soft the soil under a stiff plate, it holds every motion that moves
// it. Nodes chosen as freeRigidMotions does.
RigidMotionFix unrestrainedRigidMotions(const PlateNet& net, const std::vector<int32_t>& heldEquations,
                                        const std::vector<double>& springs);

// The connected parts of a slab: its nodes (1..Nk) joined by a coefficient of
// the band (A(i, j) = K(i, i + j - 1)) between unknowns of two nodes, each part
// in node order; a node coupled to no other belongs to none.
std::vector<std::vector<int32_t>> connectedParts(const BandSystem& band);

// The sum of the magnitudes of each row (1..N3) of the whole symmetric matrix
// of a band (A(i, j) = K(i, i + j - 1)).
std::vector<double> bandRowMagnitudes(const BandSystem& band);

// A connected part of a slab in its own numbering (node k of net is the
// slab's node nodes[k - 1]): its restrained equations, its springs, the rigid
// motions its supports leave free and those its supports and springs leave free.
struct SlabPart {
    std::vector<int32_t> nodes;
    PlateNet net;
    std::vector<int32_t> held;
    std::vector<double> springs;  // 1..3 nodes.size()
    RigidMotionFix unsupported, free;
};
// The slab's parts (connectedParts) with what holds them: heldEquations and
// springs (1..3 Nk) of the slab.
std::vector<SlabPart> slabParts(const PlateNet& net, const BandSystem& band, const std::vector<int32_t>& heldEquations,
                                const std::vector<double>& springs);
// The same of the parts connectedParts gave.
std::vector<SlabPart> slabParts(const PlateNet& net, const std::vector<std::vector<int32_t>>& parts,
                                const std::vector<int32_t>& heldEquations, const std::vector<double>& springs);

// Adds to the solution d (1..3 Nk of the slab) the rigid motion of the part,
// among those its supports leave free, that makes its springs balance the loads
// Q (1..3 Nk, before the restraints were applied) along them exactly:
// R' S (d + R a) = R' Q. The plate stores nothing in a rigid motion, so that
// is the part's balance, which the plate's rounding (K r of a rigid motion r
// is only zero to the rounding of its large terms) would otherwise miss.
// rowAbs (1..3 Nk, the sums of the magnitudes of each row of the slab's
// matrix) gives the scale of the matrix's rounding along the motions: the
// result is the largest imbalance along a motion before the correction against
// that scale (without rowAbs, any imbalance counts as 1).
double balanceRigidMotions(const SlabPart& part, const std::vector<double>& Q, std::vector<double>& d,
                           const std::vector<double>& rowAbs = {});

// The rigid motion along which the part's springs alone carry the loads Q
// (1..3 Nk of the slab, before the restraints), among those its supports leave
// free: its largest deflection at a node of the part (m) and its tilt, the
// slope of its plane. A tilt beyond 1 (45 degrees) is no small rotation of a
// slab: springs that soft against the loads' moment leave it practically free.
// 0 where the supports hold every motion.
struct SpringMotion {
    double deflection = 0, tilt = 0;
};
SpringMotion springRigidMotion(const SlabPart& part, const std::vector<double>& Q);

// How far the slab's matrix is from storing no energy in a rigid motion: for
// each of the plate's three motions r, the row (K r - S r) of each unknown
// against the row's terms sum |K_ij r_j| + S_i |r_i| (S: springs, 1..3 Nk, the
// spring stiffness each unknown's diagonal holds), the largest of them over the
// three motions. A sound matrix leaves only its rounding; the largest ratio and
// its equation (1-based).
struct RigidMotionResidual {
    double ratio = 0;
    int32_t equation = 0;
};
RigidMotionResidual rigidMotionResidual(const PlateNet& net, const BandSystem& band, const std::vector<double>& springs);

// The residual (rigidMotionResidual), the parts (connectedParts) and the row
// magnitudes (bandRowMagnitudes) of a slab's band in one pass over it.
struct SlabBandScan {
    RigidMotionResidual residual;
    std::vector<std::vector<int32_t>> parts;
    std::vector<double> rowAbs;
};
SlabBandScan scanSlabBand(const PlateNet& net, const BandSystem& band, const std::vector<double>& springs);

// The largest residual ratio a sound slab matrix leaves: measured at most
// 1.8e-16 on the examples' plates (springs, supports and piles), bounded by
// 2 (Nw + 4) eps, 1e-13 on a net of 70 x 70 elements; a coefficient changed
// by 1e-4 leaves some 1e-5.
constexpr double kRigidMotionResidual = 1e-10;

// Refuses (VbError kErrDamagedFile on the slab's ".PF1") a slab matrix whose
// rigid-motion residual exceeds kRigidMotionResidual, naming the node and,
// when given, the file of the subgrade moduli the springs came from (with the
// nodal areas ".PL4").
void refuseDamagedSlabMatrix(const std::string& slab, const PlateNet& net, const BandSystem& band,
                             const std::vector<double>& springs, const std::vector<int32_t>& NodeOrder,
                             const std::string& springsFile = {});
// The same of the residual measured.
void refuseDamagedSlabMatrix(const std::string& slab, const RigidMotionResidual& residual,
                             const std::vector<int32_t>& NodeOrder, const std::string& springsFile = {});

// The largest tilt of a slab's rigid motion that is still a small rotation.
constexpr double kLargestRigidTilt = 1.0;

// The springs' stiffness against the motions of fix (m x m, w = a + b xi + c eta).
Eigen::MatrixXd springStiffnessOfMotions(const PlateNet& net, const RigidMotionFix& fix,
                                         const std::vector<double>& springs);

// The free motions of fix in the user's words (Arabic): a vertical
// translation, a rotation about the line through two nodes or about one node,
// the nodes in the numbering nodeNumber gives (from the net's own numbers).
std::string freeMotionText(const PlateNet& net, const RigidMotionFix& fix, const std::function<int32_t(int32_t)>& nodeNumber);

// Each element's area shared equally among its corners (1..Nk).
std::vector<double> cornerAreas(const PlateNet& net);

// Takes the free rigid motion out of the solution d (1..3 Nk): afterwards the
// deflections weighted with the areas (1..Nk) do no work on any free motion.
void removeRigidMotion(const PlateNet& net, const RigidMotionFix& fix, const std::vector<double>& area,
                       std::vector<double>& d);

}  // namespace matrices
