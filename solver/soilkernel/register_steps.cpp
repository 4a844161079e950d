#include "solver/soilkernel/register_steps.h"

#include "solver/matrices/matrix_steps.h"
#include "solver/soilkernel/flexibility_matrix.h"

void installCompressionSettlement() {
    // A failed read is an error of the step; the step reports it.
    matrices::setCompressionSettlement(
        [](const std::string& slab, const std::vector<double>& q, std::vector<double>& s) {
            return BasFlexibilityMatrix::AssembleFlexibilityMatrix(slab, q, s) == 0;
        });
}

void registerSoilkernelSteps(StepRegistry& /*registry*/) { installCompressionSettlement(); }
