#pragma once
// The split of the soil stiffness at the plate's band that the stiffness-matrix
// iteration (methods 5, 17) uses, for the iteration and for the result step
// that measures what it may miss.
#include <cstdint>
#include <string>
#include <vector>

#include <Eigen/Dense>

class StepContext;

namespace matrices {

// Ks = Kb + Kr at a band of nb nodes: Kb is the upper band with the diagonal,
// mirrored onto the lower band as the band solver stores it; Kr keeps the
// rest, the lower-band differences Ks(i, j) - Ks(j, i) and every entry
// outside the band. Matrices from 1.
Eigen::MatrixXd soilOutsideBand(const Eigen::MatrixXd& Ks, int32_t nodes, int32_t nb);

// sum_j |M(i, j)| per row i (from 1).
std::vector<double> absoluteRowSums(const Eigen::MatrixXd& M, int32_t nodes);

// The band of the slab's plate in nodes: that of its net (".PL9"), or its
// girders' (".GF1") where wider. False when a file could not be read.
bool plateBandNodes(const std::string& slab, bool girders, int32_t& nb, int kind, StepContext* form);

}  // namespace matrices
