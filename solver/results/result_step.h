#pragma once
// The result step: per slab the rotations, nodal internal forces, girder
// forces, the reactions of supports, springs and piles, and the control sums
// of loads against contact forces and reactions.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "solver/results/element_forces.h"

struct SlabOptions;

class StepContext;

namespace BasControl {

// The slab in hand (the next slab overwrites it). Lists are indexed from 1.
struct ResultStepState {
    int32_t NodeCount = 0;
    std::vector<double> NodeX, NodeY;
    int32_t ElementCount = 0;
    std::vector<int32_t> ElementCorners;
    std::vector<std::array<int32_t, 5>> ElementNodes;  // corner 1..4
    std::vector<int32_t> ElementGroupOfElement;
    std::vector<int32_t> NodeOrder;
    std::vector<double> DeformationVector;
    std::vector<double> NodeDeflection, NodeRotationY, NodeRotationX;
    std::vector<double> GroupModulus, GroupPoissonRatio, GroupThickness;
    // Per node (solver order); read unless the method has no contact pressures.
    std::vector<double> NodalAreas, ContactPressures;
};
ResultStepState& resultStepState();

// The balances a slab keeps (bits).
enum BalanceKind : int32_t { kBalanceV = 1, kBalanceMx = 2, kBalanceMy = 4, kAllBalances = 7 };

// The balances the part of a symmetric slab keeps: a symmetric cut carries
// its bending moment, which no reaction shows (Mx for the cut y = ymax of cases
// 2 and 4, My for x = xmax of 3 and 4); the antisymmetric cuts (5, 6) hold the
// part by reactions that are counted, so that every balance holds there.
int32_t balancesOfCase(int32_t symmetryCase);

// Per slab 1..NSlab (entry 0 spare), kN and kN.m.
struct ControlSums {
    std::vector<double> TotalLoad, TotalContactForce, MxLoads, MxContact, MyLoads, MyContact;
    // The sums of the absolute terms of each balance, of the loads and of the
    // contact forces with the reactions: what its rounding is measured on, so
    // that loads summing to zero balance as well.
    std::vector<double> LoadScale, ContactScale, MxLoadScale, MxContactScale, MyLoadScale, MyContactScale;
    // The largest distance of a node from the point the moments are taken
    // about (m): the loads' force times it bounds what a moment may miss,
    // however small the loads' own moments are.
    std::vector<double> Extent;
    // The balances the slab must keep (BalanceKind bits).
    std::vector<int32_t> Balances;
    // What an iteration ended by accuracy may miss of each balance (kN, kN.m).
    std::vector<double> IterationMiss, MxIterationMiss, MyIterationMiss;
    // What the last pass of a removal of tension left uncarried (kN, kN.m).
    std::vector<double> RemovalMiss, MxRemovalMiss, MyRemovalMiss;
    // The relative miss of the vertical balance that the rounding of the slab's
    // solution can leave (0 where none is known).
    std::vector<double> RoundingShare;
    // What the piles of a piled raft carry, within TotalContactForce (0 without piles).
    std::vector<double> PileForce;
    // The nonlinear piled raft: the piles' head forces by their own
    // load-settlement curves at their head settlements (".PEI"), 0 otherwise.
    std::vector<double> PileCurveForce;
    // A slab on a soil continuum whose tension was removed: the lifted nodes'
    // moduli are zero and the soil acts by the springs of its nodes (1, else 0).
    std::vector<int32_t> SpringsAfterLiftOff;
    void resize(int32_t nSlab);
    int32_t count() const { return TotalLoad.empty() ? 0 : static_cast<int32_t>(TotalLoad.size()) - 1; }
};

// The share of the load by which a correct solution of a plate on soil may miss
// the balance through rounding: a solution of n unknowns leaves a residual of
// about sqrt(n) eps |K| |u|, and the contact forces lose it where the slab's
// stiffness D / h^2 dwarfs the soil's, k = V / sum |w| per node. 0 without
// plates or contact forces.
double balanceRoundingShare(const ResultStepState& s, double V);

// After a removal of tension a slab on a soil continuum (methods 1, 2, 5, 6,
// 7, 17, 18, 19) is solved on the nodes' own springs, the moduli of ".PW1",
// zero where it lifted: the soil's coupling between the nodes is gone. True
// when ".PW1" holds a zero modulus at a node that settles or lifts.
bool springsAfterLiftOff(const std::string& slab, const ResultStepState& s, StepContext& form);

// The summary's sentence on it.
extern const char* const kSpringsAfterLiftOffText;

// The file beside the iteration's results that keeps the settlements' change
// of its last cycle (m): what a later result step allows the iteration to miss.
inline constexpr const char* kIterationChangeExtension = ".PIT";
void writeIterationChange(const std::string& slab, double change);
// The stored change; -1 without the file. A damaged file is refused.
double readIterationChange(const std::string& slab, StepContext& form);

// Reaction lists of one slab.
struct Reactions {
    int32_t SpringCount = 0;
    std::vector<int32_t> SpringNodes;
    std::vector<double> SpringReactions;  // 1..3 SpringCount
    int32_t PileCount = 0;
    std::vector<int32_t> PileNodes;
    std::vector<double> PileForces;
    double PileCurveForce = 0;  // the sum of the head forces of ".PEI" (nonlinear piled raft)
    int32_t SupportCount = 0;
    std::vector<int32_t> SupportDofs;
    std::vector<double> SupportReactions;
};

// What the piles carry of the vertical balance: their reactions, or, where the
// piles are springs on their nodes' areas, the contact forces of those nodes.
double pileShare(const ResultStepState& s, const Reactions& r, const SlabOptions& o);

// The whole result step over every slab of the project. Failures end it with
// the exit state ExitWithoutSaving (the files of slabs done before stay).
void ComputeResults(ControlSums& sums, StepContext& form);

// Parts of the step, on resultStepState() of the slab in hand.
void ComputeNodalInternalForces(const std::string& slab, StepContext& form);
void ComputeGirderForces(const std::string& slab, StepContext& form);
void ComputeSpringReactions(const std::string& slab, Reactions& r, StepContext& form);
void ComputePileReactions(const std::string& slab, Reactions& r, StepContext& form);
void ComputeSupportReactions(const std::string& slab, Reactions& r, StepContext& form);

// Spring supports of ".P35": nodes in solver order, kz, ktx, kty per spring.
// 0, or -1 when the file could not be opened (the outputs are then unchanged).
int ReadSpringSupports(const std::string& slab, int32_t& SpringCount, std::vector<int32_t>& SpringNodes,
                       std::vector<double>& SpringConstants, const std::vector<int32_t>& NodeOrder,
                       StepContext* form);

// "Preferen.dat" of the user's settings (else one left in the program folder,
// else the shipped default): internal forces at the element corners (true,
// the default) or at the element centres.
bool ReadForcesAtNodesOption();

// Nodal values of the five internal forces (solver order, from 1).
struct NodalForces {
    std::vector<double> mx, my, mxy, Qx, Qy;
};
// The element corner values averaged at the nodes, with the symmetry-line
// corrections of symmetryCase. A node of no element is VbError 11.
NodalForces nodalInternalForces(const ResultStepState& s, bool atCorners, int32_t symmetryCase);

// The slab's control sums from its reactions, contact forces and loads.
struct SlabSums {
    double Vc = 0, Mxc = 0, Myc = 0;
    // The sums of the absolute terms.
    double Vabs = 0, Mxabs = 0, Myabs = 0;
};
// How the contact forces enter the sums.
enum class ContactTerms {
    None,
    Nodal,   // the pressure times the nodal area at each node
    Linear,  // a pressure linear over each element, integrated over it
    ElementMean,  // each element's corner mean over its area, at its centroid
};
// The contact side: contact forces, support, spring and pile forces and their
// moments about the axes through (xc, yc).
SlabSums controlSums(const ResultStepState& s, const Reactions& r, ContactTerms contact, double xc, double yc);

// What an iteration ended by accuracy may miss at each node (solver order,
// from 1; empty where it misses nothing but rounding). Methods 5 and 17 carry
// the soil outside the plate's band, Kr, by springs and loads of the
// settlements of the cycle before, while the contact pressures are the soil's
// Ks (w - b) of the last: with the settlements within Accuracy of each other
// at every node, the two differ at node i by at most 2 Accuracy sum_j
// |Kr(i, j)|. Methods 6 and 18 take the contact pressures of the plate's own
// springs and loads. The settlements' last change is the one the iteration
// stored with its results (else the accuracy of an iteration by accuracy run
// in this session); empty without either.
std::vector<double> iterationNodeMisses(const std::string& slab, const ResultStepState& s, StepContext& form);

// The node misses summed with their lever arms about (xc, yc) (in Vabs,
// Mxabs, Myabs).
SlabSums iterationMisses(const ResultStepState& s, const std::vector<double>& nodeMiss, double xc, double yc);

// The most an iteration's allowance may be of a balance's scale (the sum of
// its absolute terms): 0.1 %. The iteration itself ends only once its contact
// forces miss its plate's soil forces by a tenth of that; a damaged or lossy
// pressure file misses by 0.7 % and more, and a run that stopped short of its
// solution by more still, so neither hides behind a large change on stiff soil.
inline constexpr double kIterationAllowanceShare = 1e-3;
// miss capped at kIterationAllowanceShare of the largest of the scales.
double cappedIterationMiss(double miss, std::initializer_list<double> scales);

// The most the last pass of a removal of tension can leave uncarried (in
// Vabs, Mxabs, Myabs): it cleared the tension of the nodes now at zero
// pressure, less than removalShare of the compression sum q_i A_i (nodal
// areas), without carrying it on. Bounded by that share times the largest
// force (and moment about (xc, yc)) that a pressure at one such node gives in
// the contact terms per unit of its nodal area. 0 without such a node.
SlabSums clearedTensionMiss(const ResultStepState& s, ContactTerms contact, double xc, double yc,
                            double removalShare);

// The load side's absolute terms from the load vector of ".PC5" (3 Nk nodal
// values, then one pressure per element, solver order): forces, and their
// moments about (xc, yc) with the nodal moments.
SlabSums loadScales(const ResultStepState& s, const std::vector<double>& pc5, double xc, double yc);

}  // namespace BasControl
