#pragma once
// Readers and writers the matrix steps share: the renumbered plate net, the
// band matrix files (slab ".PF1", girders ".GF1"), square matrices, the
// restraint list, piles and spring supports. Names are without the data folder.
// Every reader returns false when its file is missing (the missing-file rule of
// the kind passed has then run) or a stop was requested; damaged contents are
// plat::VbError.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "analysis/fem/fem_array.h"
#include "solver/core/matrix_handover.h"

class StepContext;

namespace matrices {

// The renumbered solver net (".PL9"), arrays from 1.
struct PlateNet {
    int32_t Nk = 0;
    std::vector<double> XGriD, YGriD;
    int32_t NE = 0;
    std::vector<int32_t> I_ElementType;
    std::vector<std::array<int32_t, 5>> I_Corner;
    std::vector<int32_t> ElementGroup;
};

// Each corner's share of the area of element e (vorna::plateCornerShares).
std::array<double, 4> cornerShares(const PlateNet& net, int32_t e, double area);

// Only the node part when nodesOnly.
bool readPlateNet(const std::string& name, PlateNet& net, bool nodesOnly, int kind, StepContext* form);

// A band system: A(i, j) = K(i, i + j - 1), rows 1..N3, columns 1..Nw; Q from 1.
// Q keeps room up to N3 + Nw - 1 for the boundary routine.
struct BandSystem {
    int32_t Nw = 0;
    int32_t N3 = 0;
    vorna::Matrix A;
    vorna::Vector Q;
    void resize(int32_t nw, int32_t n3);
};

// The first line of a band file: band width and row count.
bool readBandHeader(const std::string& name, int32_t& Nw, int32_t& rows, int kind, StepContext* form);
// The whole file in one pass; with stopTest a stop is asked after every block of
// rows (matrixfiles::kRowBlock) and after the last.
bool readBandFile(const std::string& name, BandSystem& band, int kind, StepContext* form, bool stopTest);
void writeBandFile(const std::string& name, const BandSystem& band);
// The same, and the band is kept for the next readBandFile of this file in the
// run, which then takes it instead of reading the values back (while the file
// is unchanged).
void writeBandFile(const std::string& name, BandSystem&& band);

// Square matrix files (".PD1", ".PE1"): order, then the rows; 0-based Eigen matrices.
// A stop is asked after every block of rows while reading.
bool readSquare(const std::string& name, Eigen::MatrixXd& m, int kind, StepContext* form);
// The same, shared read-only with the step before (no copy) while it still
// writes the file, or read from the file.
bool readSharedSquare(const std::string& name, matrixhandover::SharedSquare& m, int kind, StepContext* form);
void writeSquare(const std::string& name, const Eigen::MatrixXd& m);
// The same, the matrix taken over (no copy of it for the handover).
void writeSquare(const std::string& name, Eigen::MatrixXd&& m);

// Prescribed degrees of freedom (".P33") of a system of N3 equations: entries
// outside 1..N3 are dropped, and an equation listed more than once keeps its
// last value only (in the position of its first entry).
struct Restraint {
    int32_t eq = 0;
    double value = 0;
};
bool readRestraints(const std::string& slab, int32_t N3, std::vector<Restraint>& out, int kind, StepContext* form);

// Piles of ".PIL": node in solver numbering, spring stiffness of the pile's type.
struct PileNode {
    int32_t node = 0;
    double typeStiffness = 0;
};
bool readPileNodes(const std::string& slab, const std::vector<int32_t>& NodeOrder, std::vector<PileNode>& piles,
                   StepContext* form);

// The piles of a piled raft as the vertical springs of their heads: each
// pile's node (solver numbering) and its stiffness from ".FKP" (kN/m, one per
// pile in the order of ".PIL", read with `kind` and `form`). A stiffness that
// is no spring's (not a number, beyond any spring) or not the one the pile
// results (".PEI") and interaction settlements (".FP6") beside it give is
// refused naming the pile.
struct PileSpring {
    int32_t node = 0;
    double stiffness = 0;
};
bool readPileSprings(const std::string& slab, const std::vector<int32_t>& NodeOrder, std::vector<PileSpring>& piles,
                     int kind, StepContext* form);

// The one version check of a ".P35" before it is read: a file of the old
// layout (no version line) is told as old, in Arabic and naming the file, and
// false returned; it is never read as damaged. (The place where the project
// files' converter of old spring files is called once it exists.)
bool springFileCurrent(const std::string& path);

// Spring supports of ".P35": KV in solver numbering, Fk three constants per spring (from 1).
// An old-layout file: false, told (springFileCurrent).
bool readSpringSupports(const std::string& slab, const std::vector<int32_t>& NodeOrder, int32_t& NV,
                        vorna::IntVector& KV, vorna::Vector& Fk, StepContext* form);

// Embedded: a layered soil and different foundation depths or a depth below ground.
bool readEmbedded(const std::string& slab, bool layeredSoil, bool& embedded, StepContext* form);

// Plain checks.
bool fileExists(const std::string& name, int kind, StepContext* form);
std::string dataPath(const std::string& name);

// Refuse, as a damaged file naming the node, moduli of subgrade reaction
// (solver order, 1..) below zero or beyond any number, read from file.
void refuseNegativeModuli(const std::string& file, const std::vector<double>& ks, const std::vector<int32_t>& NodeOrder);
// Refuse, the same way, a soil flexibility matrix (solver order, 0-based) with
// a settlement of a node under its own load below zero, a value beyond any
// number, or a node lifted by another's load by more than the layered soils'
// rounding gives (a hundredth of the larger own settlement).
void refuseNegativeFlexibility(const std::string& file, const Eigen::Ref<const Eigen::MatrixXd>& f,
                               const std::vector<int32_t>& NodeOrder);

// The data editor's number of the node at the solver's position (NodeOrder of ".PL3").
int32_t netNodeOf(const std::vector<int32_t>& NodeOrder, int32_t position);
// A mechanism of the plate system in the user's words: the slab, the node (the
// data editor's numbering) and the freedom of the solver's equation, what it
// means and where to look.
std::string plateMechanismText(const std::string& slab, int32_t equation, const std::vector<int32_t>& NodeOrder);
// The equation a mechanism report of the band solver names; 0 when none.
int32_t mechanismEquation(const std::string& detail);

}  // namespace matrices
