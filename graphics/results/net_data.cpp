/*
 * Loads the finite element net of a project, decides which part of it is visible and swaps in a
 * vertical soil section when one is chosen. LoadProjectNet reads net and origin, takes the extent
 * as drawing range and runs the selection. ApplyChosenPlane reads the net again and either
 * restores the slab or has BuildVerticalPlaneGrid replace it by a grid of soil levels. Both end in
 * SelectNodesInRange, which fills the visible lists through SelectElementsInRange. Flags that skip
 * repeated work with a single project have to be cleared whenever net or range changes.
 */
#include "graphics/results/net_data.h"

#include <cmath>
#include <map>

#include "analysis/drawing/vorna_graphic_class.h"
#include "analysis/services/element_sides.h"
#include "common/core/cls_kalder.h"
#include "files/codecs/slab_properties_file.h"
#include "files/readers/cls_read_files.h"
#include "graphics/core/data_file.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"
#include "platform/core/vb_number.h"
#include "program_common/units/bas_units.h"

namespace gres {

namespace {

// The value of the element type is used as its number of corners, so the corners are Node[1] to
// Node[Type].
int cornerCount(const FElementType& e) { return static_cast<int>(e.Type); }

// Starts from node 1, since index 0 is not a node and would pull the range towards its value.
// Without nodes the old range stays.
void resetRange(LoadedNet& n) {
    if (n.NK < 1) return;
    n.RangeXStart = n.RangeXEnd = n.XGriD[1];
    n.RangeYStart = n.RangeYEnd = n.YGriD[1];
    for (int32_t i = 2; i <= n.NK; ++i) {
        if (n.XGriD[i] < n.RangeXStart) n.RangeXStart = n.XGriD[i];
        if (n.XGriD[i] > n.RangeXEnd) n.RangeXEnd = n.XGriD[i];
        if (n.YGriD[i] < n.RangeYStart) n.RangeYStart = n.YGriD[i];
        if (n.YGriD[i] > n.RangeYEnd) n.RangeYEnd = n.YGriD[i];
    }
}

}  // namespace

// The leading :: picks the global function that takes the element list and its count.
void ClassifyUnflaggedSides(LoadedNet& n) { ::ClassifyUnflaggedSides(n.FElement, n.NE); }

// With one project a loaded net is kept; with several, each call loads the current one. Reading
// goes into local variables, so a failed read leaves the old net whole.
bool LoadProjectNet(ResultContext& c) {
    LoadedNet& n = c.net;
    if (c.project.NProject == 1 && n.NetLoaded) return true;
    const std::string base = c.project.base();
    int32_t NE = 0, NK = 0;
    std::vector<FElementType> fe;
    std::vector<float> x, y;
    // ReadFENet returns true on failure.
    if (ClsReadFiles::ReadFENet(base, NE, fe, NK, x, y, 0)) return false;
    n.NE = NE, n.NK = NK;
    n.FElement = std::move(fe);
    n.XGriD = std::move(x);
    n.YGriD = std::move(y);
    n.NKSlab = n.NK;
    ClassifyUnflaggedSides(n);
    if (c.method.MethodNo == kMethodSlabFloor || c.method.MethodNo == kMethodWallPlate || c.method.BeamSystem) {
        // Origin and rotation are static members shared by every drawing, so they are also set to
        // zero here; otherwise values of a slab loaded earlier would carry over.
        VORNAGraphicClass::Xo = VORNAGraphicClass::yo = VORNAGraphicClass::Beta = 0;
    } else {
        float xo = 0, yo = 0, beta = 0;
        // No slab properties: origin and rotation 0.
        const std::string p21 = base + ".P21";
        if (plat::fileExists(p21)) {
            try {
                const graphics::Graphik::DataFile open(p21, FileOpenMode::GetRandomMode);
                kalfiles::readSlabOrigin(p21, xo, yo, beta);
            } catch (const plat::VbError&) {
                // The read may have failed after setting some of the three, so they are reset
                // together.
                xo = yo = beta = 0;
            }
        }
        VORNAGraphicClass::Xo = xo, VORNAGraphicClass::yo = yo, VORNAGraphicClass::Beta = beta;
    }
    resetRange(n);
    n.DrawXmin = n.RangeXStart, n.DrawXmax = n.RangeXEnd;
    n.DrawYmin = n.RangeYStart, n.DrawYmax = n.RangeYEnd;
    n.RangeZStart = 0;
    // The depth range is the last soil level with its sign turned: a level of -10 gives 10. If the
    // level list is too short the range ends at 0.
    n.RangeZEnd = c.project.NZSoilNet >= 1 && c.project.ZSoilNet.size() > static_cast<size_t>(c.project.NZSoilNet + 1)
                      ? -c.project.ZSoilNet[static_cast<size_t>(c.project.NZSoilNet + 1)]
                      : 0;
    // With ISymtery equal to 1 the axes keep the values they already have.
    if (c.method.ISymtery != 1) {
        n.SymmetryAxisX = n.RangeXEnd;
        n.SymmetryAxisY = n.RangeYEnd;
    }
    // SelectNodesInRange would otherwise return at once for a single project and leave the lists
    // of the previous net.
    n.NodesSelected = false;
    SelectNodesInRange(c);
    n.NetLoaded = true;
    return true;
}

// The margin of 0.0001 keeps nodes on the border visible despite rounding: with DrawXmin = 0 a
// node at -0.00005 still counts. The node number is not checked here.
bool IsNodeInRange(const LoadedNet& n, int32_t node) {
    const float x = n.XGriD[static_cast<size_t>(node)], y = n.YGriD[static_cast<size_t>(node)];
    const float x0 = static_cast<float>(n.DrawXmin - 0.0001), x1 = static_cast<float>(n.DrawXmax + 0.0001);
    const float y0 = static_cast<float>(n.DrawYmin - 0.0001), y1 = static_cast<float>(n.DrawYmax + 0.0001);
    return x0 < x && x <= x1 && y0 < y && y <= y1;
}

void SelectNodesInRange(ResultContext& c) {
    LoadedNet& n = c.net;
    if (c.project.NProject == 1 && n.NodesSelected) return;
    // Node and element lists are built together, so the element flag is cleared to make sure the
    // pass below really runs.
    n.ElementsSelected = false;
    SelectElementsInRange(c);
    n.NodesSelected = true;
}

// An element is visible when it has corners and each of them lies in range, so elements cut by the
// border drop out whole. Nodes count as visible through a visible element, not by their own
// position.
void SelectElementsInRange(ResultContext& c) {
    LoadedNet& n = c.net;
    if (c.project.NProject == 1 && n.ElementsSelected) return;
    n.VisibleElements.assign(1, 0);
    n.VisibleFElement.assign(1, FElementType{});
    // Marking the nodes first lists a node shared by several elements once, and in rising order.
    std::vector<bool> marked(static_cast<size_t>(n.NK) + 1, false);
    for (int32_t e = 1; e <= n.NE; ++e) {
        const FElementType& el = n.FElement[static_cast<size_t>(e)];
        bool inside = cornerCount(el) > 0;
        for (int k = 1; k <= cornerCount(el) && inside; ++k) inside = IsNodeInRange(n, el.Node[k]);
        if (!inside) continue;
        n.VisibleElements.push_back(e);
        n.VisibleFElement.push_back(el);
        for (int k = 1; k <= cornerCount(el); ++k) marked[static_cast<size_t>(el.Node[k])] = true;
    }
    n.NVisibleElements = static_cast<int32_t>(n.VisibleElements.size()) - 1;
    n.VisibleNodes.assign(1, 0);
    for (int32_t i = 1; i <= n.NK; ++i)
        if (marked[static_cast<size_t>(i)]) n.VisibleNodes.push_back(i);
    n.NVisibleNodes = static_cast<int32_t>(n.VisibleNodes.size()) - 1;
    n.ElementsSelected = true;
}

// The mean of the corner coordinates. For an element without corners X and Y are not written, so
// callers should set them beforehand.
void GetElementCentre(const LoadedNet& n, int32_t element, float& X, float& Y) {
    const FElementType& el = n.FElement[static_cast<size_t>(element)];
    const int t = cornerCount(el);
    if (t == 0) return;
    double sx = 0, sy = 0;
    for (int k = 1; k <= t; ++k) {
        sx += n.XGriD[static_cast<size_t>(el.Node[k])];
        sy += n.YGriD[static_cast<size_t>(el.Node[k])];
    }
    X = static_cast<float>(sx / t);
    Y = static_cast<float>(sy / t);
}

// Mean of the corner values weighted by 1 / distance. Values 10 and 20 at distances 1 and 3 have
// weights 1 and 1/3 and give 12.5. It measures on the slab coordinates, which ApplyChosenPlane
// fills for planes 3 and 4.
float InterpolateElementValue(const LoadedNet& n, const FElementType& el, float X, float Y,
                              const std::vector<float>& Values) {
    const int t = cornerCount(el);
    if (t <= 0) return 0;
    double sw = 0, sv = 0;
    for (int k = 1; k <= t; ++k) {
        const size_t m = static_cast<size_t>(el.Node[k]);
        const double r = std::hypot(X - n.XGriDSlab[m], Y - n.YGriDSlab[m]);
        // At a corner the weight would be infinite, so the corner's own value is returned.
        if (r < 1e-8) return Values[m];
        sw += 1 / r;
        sv += Values[m] / r;
    }
    return sw == 0 ? 0.0f : static_cast<float>(sv / sw);
}

// Replaces the slab net by a grid along the cut from s to e in steps of d, with one row per soil
// level. The slab coordinates and slab elements must be in place, since they show which columns
// lie under the slab.
void BuildVerticalPlaneGrid(ResultContext& c, float s, float e, float d) {
    LoadedNet& n = c.net;
    SoilPlaneGrid& g = c.plane;
    const int plane = c.graphic.ChosenPlane;
    if (d == 0) throw plat::VbError(plat::kErrDivisionByZero, "شبكة مستوى التربة خطوتها صفر");
    const int levels = c.project.NZSoilNet + 1;
    // From 0 to 10 in steps of 2.5 there are 10 / 2.5 + 1 = 5 points. A reversed range still
    // yields one.
    g.NPoints = static_cast<int>(plat::vbRoundHalfEven((e - s) / d + 1));
    if (g.NPoints < 1) g.NPoints = 1;
    g.ColumnElement.assign(static_cast<size_t>(g.NPoints) + 1, FElementType{});
    // Type 0 marks a column outside the slab until the search finds an element for it.
    for (auto& el : g.ColumnElement) el.Type = static_cast<ElementType>(0);
    // Holds the node number at each level and column; 0 means no node there.
    std::vector<std::vector<int32_t>> grid(static_cast<size_t>(levels) + 2,
                                           std::vector<int32_t>(static_cast<size_t>(g.NPoints) + 2, 0));
    std::vector<float> X{0.0f}, Y{0.0f};
    VORNAGraphicClass layer;
    // The slab's elements with the slab coordinates for the point search.
    for (int i = 1; i <= levels; ++i) {
        const float z = c.project.ZSoilNet.size() > static_cast<size_t>(i) ? c.project.ZSoilNet[static_cast<size_t>(i)] : 0;
        for (int j = 1; j <= g.NPoints; ++j) {
            const float t = static_cast<float>((j - 1) * static_cast<double>(d) + s);
            // The slab is searched once per column, at the first level; deeper levels reuse the
            // result. Plane 3 runs along x at a fixed y, the other along y at a fixed x.
            if (i == 1) {
                int16_t ie = 0;
                const float px = plane == 3 ? t : c.graphic.PlaneX;
                const float py = plane == 3 ? c.graphic.PlaneY : t;
                if (!layer.PointInsideElement(ie, px, py, n.XGriDSlab, n.YGriDSlab, n.FElement) || ie < 1) continue;
                g.ColumnElement[static_cast<size_t>(j)] = n.FElement[static_cast<size_t>(ie)];
            } else if (static_cast<int>(g.ColumnElement[static_cast<size_t>(j)].Type) < 1) {
                continue;
            }
            X.push_back(t);
            Y.push_back(z);
            grid[static_cast<size_t>(i)][static_cast<size_t>(j)] = static_cast<int32_t>(X.size()) - 1;
        }
    }
    // The coordinates can be replaced now, as the point search is over. It also needed the slab's
    // FElement, which is why that is exchanged last.
    n.NK = static_cast<int32_t>(X.size()) - 1;
    n.XGriD = std::move(X);
    n.YGriD = std::move(Y);
    std::vector<FElementType> fe{FElementType{}};
    const int nz = c.project.NZSoilNet;
    for (int i = 1; i <= nz; ++i)
        for (int j = 1; j < g.NPoints; ++j) {
            const int32_t a = grid[i][j], b = grid[i + 1][j], cc = grid[i + 1][j + 1], dd = grid[i][j + 1];
            // A cell needs all four nodes, so columns outside the slab leave a gap in the section.
            if (!a || !b || !cc || !dd) continue;
            FElementType el;
            el.Type = ElementType::QuadrilateralElement;
            el.Node[1] = a, el.Node[2] = b, el.Node[3] = cc, el.Node[4] = dd;
            // Side k runs from corner k to the next, so side 4 lies on the first level, side 2 on
            // the last, and sides 1 and 3 on the first and last column. Sides on that outer frame
            // change from 8 to 1.
            for (int k = 1; k <= 4; ++k) el.Side[k] = 8;
            if (i == 1) el.Side[4] = 1;
            if (i == nz) el.Side[2] = 1;
            if (j == 1) el.Side[1] = 1;
            if (j + 1 == g.NPoints) el.Side[3] = 1;
            fe.push_back(el);
        }
    n.NE = static_cast<int32_t>(fe.size()) - 1;
    n.FElement = std::move(fe);
}

bool ApplyChosenPlane(ResultContext& c, float axisStart, float axisEnd, float axisStep) {
    LoadedNet& n = c.net;
    const int plane = c.graphic.ChosenPlane;
    // Planes 1 and 2 need no second pass when already applied. Planes 3 and 4 are rebuilt each
    // time, because position or step may differ while the plane number is the same.
    if ((plane == 1 || plane == 2) && plane == c.plane.AppliedPlane) return true;
    c.project.CurrentProject = 1;
    int32_t NE = 0, NK = 0;
    std::vector<FElementType> fe;
    std::vector<float> x, y;
    if (ClsReadFiles::ReadFENet(c.project.base(), NE, fe, NK, x, y, 0)) return false;
    n.NE = NE;
    n.FElement = std::move(fe);
    ClassifyUnflaggedSides(n);
    if (plane == 3 || plane == 4) {
        n.NKSlab = NK;
        // Must precede BuildVerticalPlaneGrid, which searches in these coordinates and overwrites
        // XGriD and YGriD.
        n.XGriDSlab = std::move(x);
        n.YGriDSlab = std::move(y);
        BuildVerticalPlaneGrid(c, axisStart, axisEnd, axisStep);
        // The horizontal axis of the section is the slab's x for plane 3 and y for plane 4.
        // Turning the sign of the depth range gives levels again: a range of 0 to 10 is drawn from
        // -10 to 0.
        n.DrawXmin = plane == 3 ? n.RangeXStart : n.RangeYStart;
        n.DrawXmax = plane == 3 ? n.RangeXEnd : n.RangeYEnd;
        n.DrawYmin = -n.RangeZEnd;
        n.DrawYmax = -n.RangeZStart;
    } else {
        n.NK = NK;
        n.NKSlab = NK;
        n.XGriD = std::move(x);
        n.YGriD = std::move(y);
        n.XGriDSlab.clear();
        n.YGriDSlab.clear();
        n.DrawXmin = n.RangeXStart, n.DrawXmax = n.RangeXEnd;
        n.DrawYmin = n.RangeYStart, n.DrawYmax = n.RangeYEnd;
    }
    n.NodesSelected = false;
    // The selection runs with a project count of 1, and the real count is put back afterwards.
    // NodesSelected was cleared just above, so the early return is not taken.
    const int keep = c.project.NProject;
    c.project.NProject = 1;
    SelectNodesInRange(c);
    c.project.NProject = keep;
    // Recorded only after success, so a failed read does not pass for an applied plane.
    c.plane.AppliedPlane = plane;
    return true;
}

std::string PlanePositionText(float position, double lengthFactor, const std::string& format) {
    return BasUnits::FormatValue(position * lengthFactor, format);
}

// The reverse of PlanePositionText: spaces are dropped and a comma becomes a decimal point, so "1
// 234,5" with factor 100 gives 12.345. Empty or unreadable text and a zero factor return false and
// leave position as it was.
bool PlanePositionFromText(const std::string& text, double lengthFactor, float& position) {
    double v = 0;
    std::string t;
    for (char ch : text)
        if (ch != ' ') t += ch == ',' ? '.' : ch;
    if (t.empty() || !plat::vbParseNumberTo(t, v) || lengthFactor == 0) return false;
    position = static_cast<float>(v / lengthFactor);
    return true;
}

}  // namespace gres
