#pragma once
// Section values of the solver elements and of the whole slab, and nodal areas.
#include <vector>

#include "solver/loadvector/solver_net.h"

namespace loadvector {

struct ElementSections {  // 1..NE
    std::vector<double> ElementArea, ElementXs, ElementYs, ElementIx, ElementIy, ElementIxy;
};

struct SlabSection {
    double A = 0, X0 = 0, Y0 = 0, Ix = 0, Iy = 0, Ixy = 0;
};

ElementSections computeElementSections(const SolverNet& net);

// Sums of the element values with the parallel-axis terms about the slab centroid.
// A slab of zero area: VbError 11.
SlabSection computeSlabSection(const ElementSections& s, int NE);

// Each element gives its area in equal parts to its corners (1..Nk).
std::vector<double> computeNodalAreas(const SolverNet& net, const ElementSections& s);

}  // namespace loadvector
