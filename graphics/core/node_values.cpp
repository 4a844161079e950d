/*
 * Finds the net node at a point and builds the message with its result value. nodeAt gives a node
 * number, or 0 for none, and nodeValueMessage accepts just numbers within the slab's net, so a
 * miss can be passed on and yields false. The value is read from the slab's result file at each
 * call and converted to the units and number format set at that moment.
 */
#include "graphics/core/node_values.h"

#include <cmath>
#include <optional>

#include "graphics/core/choice_lists.h"
#include "graphics/core/data_file.h"
#include "graphics/core/draw_dispatcher.h"
#include "graphics/core/graphic_kinds.h"
#include "graphics/results/result_state.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"

namespace graphics {

// The tolerance is a square with open borders, tested on each axis apart. The lowest node number
// that fits wins, not the nearest node, so tol should stay below half the node spacing. A null
// range lets all nodes count.
int32_t nodeAt(const SlabNet& net, float x, float y, float tol, const page::DrawingRangeValues* range) {
    for (int32_t n = 1; n <= net.NK; ++n) {
        const float nx = net.XGriD[static_cast<size_t>(n)], ny = net.YGriD[static_cast<size_t>(n)];
        if (range && !inDrawingRange(*range, nx, ny)) continue;
        if (std::abs(x - nx) < tol && std::abs(y - ny) < tol) return n;
    }
    return 0;
}

bool showsNodeValues(int t) {
    switch (t) {
    case 2: case 3: case 4: case 5: case 8: case 11: case 12: case 13: case 14: case 28: case 29: return true;
    default: return false;
    }
}

// One instance for the whole process, made at the first call; callers share and change the same
// object through the reference.
DerivedNodeValue& derivedNodeValue() {
    static DerivedNodeValue f;
    return f;
}

PlaneNodeValue& planeNodeValue() {
    static PlaneNodeValue f;
    return f;
}

bool nodeValueMessage(const GraphicProject& p, int project, int32_t node, const std::string& title,
                      NodeValueMessage& out) {
    NodeResultFile f;
    if (!nodeResultFile(title, f)) return false;
    const SlabNet& net = p.nets.at(static_cast<size_t>(project));
    if (node < 1 || node > net.NK) return false;
    const std::string path = p.path(project, f.extension);
    // Kept in an optional so that it is opened only for an existing file yet lives until the
    // function returns.
    std::optional<Graphik::DataFile> open;
    if (plat::fileExists(path)) open.emplace(path, FileOpenMode::InputMode);
    plat::TextFileReader in(path);  // missing: VbError 53 naming it
    double v = 0;
    try {
        // The file has no index: values stand in node order, so node 3 is reached by reading three
        // and keeping the last.
        for (int32_t i = 1; i <= node; ++i) v = in.inputDouble();
    } catch (const plat::VbError& e) {
        throw plat::VbError(plat::kErrDamagedFile, "ملف النتائج لا يحوي قيمة للعقدة " + std::to_string(node) +
                                                       " (" + e.detail() + ")", path);
    }
    const UnitSettings& u = unitSettings();
    double factor = f.storedFactor;
    std::string unit;
    // Codes below -2 leave the stored factor alone and the unit empty.
    if (f.unitKind == -1) factor *= u.Unit_Length2Factor, unit = u.Unit_Length2Symb;
    else if (f.unitKind == -2) factor *= u.Unit_Force1Factor, unit = u.Unit_Force1Symb;
    else if (f.unitKind >= 0) factor *= BasUnits::GetResultUnitFactor(f.unitKind), unit = BasUnits::GetResultUnitSymbol(f.unitKind);
    const NumberFormats& nf = numberFormats();
    const std::string format =
        f.formatLine >= 1 && f.formatLine <= NumberFormats::kCount ? nf.format[static_cast<size_t>(f.formatLine - 1)]
                                                                   : std::string("0.0000");
    // A section whose design failed holds the marker 99999: "***" as the
    // picture writes it, never the marker converted as if it were an area.
    const bool failed = isReinforcementTitle(title) && gres::isFailureMarker(static_cast<float>(v));
    // out is written only here, so a false return or an exception leaves it unchanged.
    out.title = title;
    out.text = "عقدة رقم:" + std::to_string(node) + "\r\r" + f.symbol + " = " +
               (failed ? std::string("***") : BasUnits::FormatValue(v * factor, format) + " " + unit) + "\r";
    return true;
}

}  // namespace graphics
