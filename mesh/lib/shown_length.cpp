/*
 * Multiplies a stored length by the unit factor and formats it, using factor 1 and two decimals
 * where neither is set.
 */
#include "mesh/lib/shown_length.h"

#include "mesh/core/mesh_types.h"
#include "program_common/units/bas_units.h"

namespace vmesh {

std::string ShownLength(double stored) {
    const MeshWorkArrays& w = MeshWork();
    const double factor = w.dblUnit_LengthFactor != 0 ? w.dblUnit_LengthFactor : 1.0;
    return BasUnits::FormatValue(stored * factor, w.StrFormatDim.empty() ? "0.00" : w.StrFormatDim);
}

}  // namespace vmesh
