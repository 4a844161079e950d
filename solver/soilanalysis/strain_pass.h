#pragma once
// The strain pass of the soil results: at one level the stress files of the
// same run are read back and turned into strains with the soil's moduli at
// the level's depth under every node; the six strain files are written.
#include <string>

#include "solver/soilkernel/soil_kernel_state.h"

class StepContext;

namespace soilanalysis {

// The compression indices of the soil as read, so that every level converts
// from the same input (the pass overwrites the moduli fields).
struct CompressionCopies {
    vorna::Array2<double> layerCc, layerCr, layerE0;
    double soilCc = 0, soilE0 = 0;
};

// Level `level` of slab at depth s.ZPoint. False ends the step: a stress file
// could not be read (the file routine has set the exit state) or a stop was
// asked. A zero modulus at a node is VbError 11.
bool computeStrainsAtLevel(BasFlexibilityMatrix::SoilKernelState& s, const CompressionCopies& copies,
                           const std::string& slab, int level, StepContext& form);

}  // namespace soilanalysis
