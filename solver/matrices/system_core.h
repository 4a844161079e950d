#pragma once
// The computations of the matrix steps, free of files: slab assembly into the
// half band, the soil stiffness from the flexibility matrix, and the full
// slab-and-soil system. Vectors are 1-based (entry 0 spare) unless Eigen.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "analysis/fem/fem_array.h"
#include "solver/matrices/dense_solver.h"
#include "solver/matrices/matrix_io.h"

namespace matrices {

// Called once per element with its number; true stops the assembly.
using ElementTick = std::function<bool(int32_t element)>;

struct SlabAssemblyInput {
    const PlateNet* net = nullptr;
    // Per element group (from 1): thickness, modulus, Poisson's ratio.
    std::vector<double> T, E, nu;
    bool withoutPlateStiffness = false;  // grid beams: the plates carry loads only
    std::vector<double> ElementArea;     // per element
    std::vector<double> ks;              // per node; empty without subgrade springs
    int32_t NV = 0;                      // spring supports, constants already shared out
    vorna::IntVector KV;
    vorna::Vector Fk;
    std::vector<double> ElementLoad;     // per element
    int32_t minBandWidth = 0;            // girder band width, 0 without girders
};

// Band width 3 (d + 1) of the net (d the largest corner-number difference of an element).
int32_t plateBandWidth(const PlateNet& net);

// Divides each spring constant by the number of element corners at its node,
// so that assembling every element adds it once. A spring at a node of no
// element is an error.
void shareSpringsOutToCorners(const PlateNet& net, int32_t NV, const vorna::IntVector& KV, vorna::Vector& Fk);

// Sizes the band, puts loadVector (1..3 Nk) into Q and adds every element.
// False when tick asked to stop. Large nets are assembled on several threads
// (threads 0: as many as suit the net; 1: on this thread only), to the same bits.
bool assembleSlabBand(const SlabAssemblyInput& in, const std::vector<double>& loadVector, BandSystem& band,
                      const ElementTick& tick = {}, int threads = 0);

// Inverse of the flexibility matrix in place. With excludeZeroNodes, the nodes
// whose row and column are all zero (restrained by an antisymmetry) stay zero
// and the rest is inverted, whatever their numbers. Singular: VbError 11.
void invertFlexibility(Eigen::MatrixXd& D, bool excludeZeroNodes);
// The inverse of all of D (no node excluded), D left as it is; the same errors.
Eigen::MatrixXd invertedFlexibility(const Eigen::Ref<const Eigen::MatrixXd>& D);

// The soil stiffness K against the flexibility D it is the inverse of, as the
// soil stiffness step forms it: D with 1 on the diagonal of the pile nodes
// (0-based) inverted, K's diagonal there then 0; with excludeZeroNodes the
// nodes whose row and column of D are zero kept out (zero in K). Measured on a
// few probe vectors x, 0 at those nodes: D K x = x (K the inverse from the
// right) and D' K' x = x (from the left: for a symmetric D, K symmetric), each
// against what the rounding of an inversion leaves, n eps |D| |K| |x| (the
// order, eps, and the condition estimate |D| |K|, infinity norms); and the
// asymmetry of K against what D's own asymmetry and that rounding give it.
struct SoilStiffnessCheck {
    double right = 0, left = 0, residualLimit = 0, leftLimit = 0;  // max |D K x - x| / |x| over the probes
    double asymmetry = 0, asymmetryLimit = 0;                       // max |K(i, j) - K(j, i)|
    bool pileDiagonalsZero = true;
    bool sound() const {
        return right <= residualLimit && left <= leftLimit && asymmetry <= asymmetryLimit && pileDiagonalsZero;
    }
};
SoilStiffnessCheck checkSoilStiffness(const Eigen::Ref<const Eigen::MatrixXd>& D, const Eigen::MatrixXd& K,
                                      const std::vector<Eigen::Index>& piles, bool excludeZeroNodes);

// K w by the library's product (Math_Class), in blocks of rows on several threads;
// the same bits whatever the number of threads.
Eigen::VectorXd denseProduct(const Eigen::Ref<const Eigen::MatrixXd>& K, const Eigen::VectorXd& w);

// The balance the solution x (0-based, N3) of band + soil leaves, measured on
// the solved system: the residual's vertical sum over the free equations, the
// slab's own vertical sum over every deflection (0 but for rounding: a rigid
// translation stores no strain) and the vertical soil forces of the change one
// step of iterative refinement makes. As a share of the vertical loads.
struct MeasuredBalance {
    double residualSum = 0, slabSum = 0, refinementSum = 0, loadScale = 0;
    // Sum over the deflection rows of |band entry| |unknown|.
    double slabTerms = 0;
    double share() const;
};
// The rounding of the slab's vertical sum, in units of eps times its absolute
// terms: each band entry is a sum of a few element terms, each a few products.
constexpr double kSlabSumRounding = 16;
MeasuredBalance measureBalance(const BandSystem& band, const Eigen::MatrixXd& K, const std::vector<Restraint>& restraints,
                               const Eigen::VectorXd& rhs, const Eigen::VectorXd& x, const Eigen::VectorXd& refined);
// The residual rhs - (band + soil) x of the free equations (restrained ones 0).
Eigen::VectorXd systemResidual(const BandSystem& band, const Eigen::MatrixXd& K, const std::vector<Restraint>& restraints,
                               const Eigen::VectorXd& rhs, const Eigen::VectorXd& x);
// The residual with the slab band's product of x it is formed from: one
// residual for the refinement and the balance measured of it.
struct SystemResidual {
    Eigen::VectorXd residual, slab;
};
// soilForces: denseProduct of K with the deflections of x when the caller has it.
SystemResidual systemResidualAndSlab(const BandSystem& band, const Eigen::MatrixXd& K,
                                     const std::vector<Restraint>& restraints, const Eigen::VectorXd& rhs,
                                     const Eigen::VectorXd& x, const Eigen::VectorXd* soilForces = nullptr);
// measureBalance of the residual r of x.
MeasuredBalance measureBalance(const BandSystem& band, const Eigen::MatrixXd& K, const SystemResidual& r,
                               const Eigen::VectorXd& rhs, const Eigen::VectorXd& x, const Eigen::VectorXd& refined);

// The measured balance share of a slab's last solution in this process
// (keyed by its data path); negative when none was measured.
void recordBalanceShare(const std::string& slabPath, double share);
double measuredBalanceShare(const std::string& slabPath);

namespace detail {
// Columns of the rotation block's right side: columns[c][r - start] holds row r
// (r >= firstRow[c]; the rows before are zero and left as they are).
struct BandColumns {
    double* const* columns = nullptr;
    const int32_t* firstRow = nullptr;
    int32_t count = 0, start = 0;
};
// The columns replaced by L^-1 (columns), L of order m the band Cholesky factor
// held by columns (column r at L + r (kb + 1): L(r + k, r), k = 0..kb), rows from
// `from` on. Row by row of L: each column's entry takes the rows' terms in
// their order, a row whose quotient is 0 adds none.
void bandLowerSolveByRows(const double* L, int32_t kb, int32_t m, const BandColumns& y, int32_t from);
// The same four rows of L at a time, each entry getting the same operations in
// the same order.
void bandLowerSolve(const double* L, int32_t kb, int32_t m, const BandColumns& y, int32_t from);
// The band Cholesky factor in place of the band (held as L above), column
// after column; false at a pivot not above kLostPivotRatio times the column's
// diagonal before the factorisation (not positive definite).
bool bandCholesky(double* L, int32_t kb, int32_t m, const double* diagonal);
}  // namespace detail

// The slab's band stiffness with the soil stiffness K (one row and column per
// node) on the deflections, the prescribed degrees of freedom applied;
// factorised once for any number of right sides. The rotations couple only
// through the slab: they are condensed out through its band (a band Cholesky
// factorisation of the rotation block), so that the dense factorisation is of
// the deflections only. A rotation block that is not positive definite is
// solved as the full system instead.
class SlabSoilSystem {
public:
    void build(const BandSystem& band, const Eigen::MatrixXd& K, const std::vector<Restraint>& restraints);
    // The full system of all unknowns factorised densely (the way without condensation).
    void buildFull(const BandSystem& band, const Eigen::MatrixXd& K, const std::vector<Restraint>& restraints);
    // rhs: N3 values (0-based); returns the N3 unknowns.
    Eigen::VectorXd solve(const Eigen::VectorXd& rhs) const;
    int32_t equations() const { return n3_; }
    bool condensed() const { return condensed_; }

private:
    void prepare(const BandSystem& band, const Eigen::MatrixXd& K, const std::vector<Restraint>& restraints);
    bool condense(const BandSystem& band, const Eigen::MatrixXd& K);
    Eigen::VectorXd rightSide(const Eigen::VectorXd& rhs) const;
    int32_t n3_ = 0;
    std::vector<Restraint> restraints_;   // 1-based equation numbers
    Eigen::MatrixXd restraintColumns_;    // the columns of the restrained unknowns before they were removed
    std::vector<int32_t> free_;           // unknowns without any stiffness (solution 0)
    DenseLu lu_;                          // of the deflections when condensed, else of all unknowns
    // Condensation: the rotation block's band Cholesky factor (column c holds L(c + k, c),
    // k = 0..kb), and Y = L^-1 (rotation-deflection block) in panels of deflection columns,
    // panel p holding rows panelStart_[p].. of columns p * kPanel...
    bool condensed_ = false;
    int32_t kb_ = 0;
    std::unique_ptr<double[]> rotationFactor_;
    std::vector<Eigen::MatrixXd> panels_;
    std::vector<int32_t> panelStart_;
};

}  // namespace matrices
