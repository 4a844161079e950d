/*
 * Separates the soil stiffness into the part inside the slab's band and the rest. plateBandNodes
 * supplies the band in nodes that soilOutsideBand takes as nb, and absoluteRowSums reduces a
 * matrix to one magnitude per row.
 */
#include "solver/matrices/soil_band.h"

#include <algorithm>
#include <cmath>

#include "solver/matrices/matrix_io.h"
#include "solver/matrices/system_core.h"

namespace matrices {

Eigen::MatrixXd soilOutsideBand(const Eigen::MatrixXd& Ks, int32_t nodes, int32_t nb) {
    Eigen::MatrixXd Kr = Ks;
    for (int32_t i = 1; i <= nodes; ++i) {
        // With nb = 2, row 3 keeps Ks(3, 2) - Ks(2, 3) in column 2, gets 0 in columns 3 and 4, and
        // is unchanged elsewhere.
        for (int32_t j = std::max(1, i - nb + 1); j < i; ++j) Kr(i, j) = Ks(i, j) - Ks(j, i);
        for (int32_t j = i; j < i + nb && j <= nodes; ++j) Kr(i, j) = 0;
    }
    return Kr;
}

std::vector<double> absoluteRowSums(const Eigen::MatrixXd& M, int32_t nodes) {
    std::vector<double> s(static_cast<size_t>(nodes) + 1, 0.0);
    for (int32_t i = 1; i <= nodes; ++i)
        for (int32_t j = 1; j <= nodes; ++j) s[static_cast<size_t>(i)] += std::fabs(M(i, j));
    return s;
}

bool plateBandNodes(const std::string& slab, bool girders, int32_t& nb, int kind, StepContext* form) {
    PlateNet net;
    if (!readPlateNet(slab + ".PL9", net, false, kind, form)) return false;
    int32_t Nw = plateBandWidth(net);
    if (girders) {
        int32_t girderNw = 0, rows = 0;
        if (!readBandHeader(slab + ".GF1", girderNw, rows, kind, form)) return false;
        Nw = std::max(Nw, girderNw);
    }
    // Nw counts equations, three per node: 33 gives nb = 11.
    nb = Nw / 3;
    return true;
}

}  // namespace matrices
