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
// moments Mx. A contact pressure is multiplied by its node's share of the net
// area, so the point loads carry the pressure's force. A file without a nonzero
// value keeps the loads as they were and says so. True when loads were taken.
bool ImportLoadsFromResults(const std::string& completeFileName);

// The share of the area of the net that each node carries: every element's area
// split equally among its corners (index 0 unused).
std::vector<double> NodalAreas(int nk, const std::vector<float>& x, const std::vector<float>& y, int ne,
                               const std::vector<struct FElementType>& elements);

// Turns nonzero node values into loads at the node positions (index 1..n of v, x, y).
struct NodeLoad {
    double value, x, y;
};
std::vector<NodeLoad> NodeValuesToLoads(const std::vector<double>& v, const std::vector<float>& x,
                                        const std::vector<float>& y);

}  // namespace BasLoad
