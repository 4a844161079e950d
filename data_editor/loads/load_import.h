#pragma once
// Loads taken over from another project: a slab load file, or the node values
// of a result file (reactions, contact pressures) placed at that project's nodes.
#include <string>
#include <vector>

#include "analysis/services/vorna_enums.h"

namespace BasLoad {

// completeFileName: the chosen file; its folder and name without extension are
// the other project (GLOBAL::EditDataDir, EditProda are set to them while it
// runs and restored after). ".PC1" replaces every slab load; ".PH2" contact
// pressures and ".H10" reactions become point loads, ".H11" moments My, ".H12"
// moments Mx. Every value is taken as stored (a contact pressure
// becomes a point load of the same value, no area factor). A file without a nonzero
// value keeps the loads as they were and says so. True when loads were taken.
bool ImportLoadsFromResults(const std::string& completeFileName);

// Turns nonzero node values into loads at the node positions (index 1..n of v, x, y).
struct NodeLoad {
    double value, x, y;
};
std::vector<NodeLoad> NodeValuesToLoads(const std::vector<double>& v, const std::vector<float>& x,
                                        const std::vector<float>& y);

}  // namespace BasLoad
