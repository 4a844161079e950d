/*
 * Draws the pictures of the finite element net itself: node numbers, coordinates, element numbers,
 * element groups and slab thicknesses. DrawDataGraphic picks the drawing from the Arabic title in
 * ResultTitle and hands the girder title on to the girder functions. The drawings walk the visible
 * node and element lists, so the net must be loaded and selected beforehand. For groups and
 * thicknesses, ReadElementGroups first fills the group arrays of the net, which the fill, label
 * and ordinate functions then look up. Net arrays count from 1 with a filler at index 0, and pens
 * are selected on one shared device context, so the order of the drawing steps matters.
 */
#include "graphics/results/data_graphics.h"

#include <algorithm>
#include <cmath>

#include "graphics/core/data_file.h"
#include "common/core/cls_kalder.h"
#include "common/drawing/cls_kal_graphic.h"
#include "files/codecs/slab_properties_file.h"
#include "graphics/results/girders.h"
#include "graphics/results/net_data.h"
#include "graphics/results/result_catalogue.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"

namespace gres {

namespace {

const std::string kNumbering = "ترقيم الشبكة", kAxes = "محاور س/ص", kGroups = "نماذج العناصر",
                  kThickness = "تخانة البلاطة", kGirders = "نظام كمري";

// Label offsets are multiples of this unit, so they grow and shrink with the font height: a
// FontHeight of 50 gives 0.5.
double fontUnit() { return ClsKalGraphic::FontHeight / 100.0; }
// Element numbers beyond the loaded list give group 0. A negative number becomes a huge size_t in
// the cast and ends there too.
int32_t groupOf(const LoadedNet& n, int32_t e) {
    return static_cast<size_t>(e) < n.ElementGroup.size() ? n.ElementGroup[static_cast<size_t>(e)] : 0;
}
// Group 0 and groups without an entry count as thickness 0, so elements without a group draw flat
// instead of reading outside the array.
float thicknessOf(const LoadedNet& n, int32_t group) {
    return group >= 1 && static_cast<size_t>(group) < n.GroupThickness.size() ? n.GroupThickness[static_cast<size_t>(group)]
                                                                             : 0.0f;
}
void nullPen() { gdi::SelectObject(ClsKalGraphic::TargetDevice_hDC, gdi::GetStockObject(gdi::NULL_PEN)); }

}  // namespace

// With one project the groups are read once and kept. With several, each call reads again, because
// the net then changes from slab to slab. The net is written to only after the whole file has been
// decoded.
bool ReadElementGroups(ResultContext& c) {
    LoadedNet& n = c.net;
    if (c.project.NProject == 1 && n.ElementGroupsRead) return true;
    const std::string path = c.project.base() + ".P21";
    if (!plat::fileExists(path)) return false;
    kalfiles::SlabPropertiesData d;
    try {
        const graphics::Graphik::DataFile open(path, FileOpenMode::GetRandomMode);
        d = kalfiles::readSlabProperties(path, n.NE);
    } catch (const plat::VbError& e) {
        // Told to the user with what is wrong, as every program tells it.
        ClsKalder::KalderErrorHandling(e);
        return false;
    }
    n.NElementGroup = static_cast<int32_t>(d.groups.size());
    n.MaxNElementGroup = std::max(n.MaxNElementGroup, n.NElementGroup);
    // For the slab floor method the net keeps the value it already had.
    if (c.method.MethodNo != kMethodSlabFloor) n.TypeOfFoundationDepth = d.StrTypeOfFoundationDepth;
    // A leading 0 lets group numbers index the list directly: the first group of the file lands at
    // index 1.
    n.GroupThickness.assign(1, 0.0f);
    for (const auto& gr : d.groups) n.GroupThickness.push_back(gr.thickness);
    n.ElementGroup.assign(1, 0);
    // The file's list counts elements from 0 and the net's from 1, so entry 0 of the file becomes
    // ElementGroup[1]. Elements missing from a short list get group 0, which keeps the array at NE
    // + 1 entries.
    for (int32_t e = 0; e < n.NE; ++e)
        n.ElementGroup.push_back(static_cast<size_t>(e) < d.elementGroup.size() ? d.elementGroup[static_cast<size_t>(e)] : 0);
    n.ElementGroupsRead = true;
    return true;
}

void DrawNodeLabels(ResultContext& c, VORNAGraphicClass& g) {
    nullPen();
    g.TextAtt(24, VORNAGraphicClass::Beta, false, false);
    const LoadedNet& n = c.net;
    const double f = fontUnit();
    const std::string& t = c.graphic.ResultTitle;
    const double l1 = unitSettings().Unit_Length1Factor;
    for (int32_t k = 1; k <= n.NVisibleNodes; ++k) {
        const int32_t node = n.VisibleNodes[static_cast<size_t>(k)];
        const double x = n.XGriD[static_cast<size_t>(node)], y = n.YGriD[static_cast<size_t>(node)];
        if (t == kAxes) {
            float X = 0, Y = 0;
            g.LocalToGlobal(static_cast<float>(x), static_cast<float>(y), X, Y);
            // On planes 3 and 4 the second coordinate is a soil level, written without its sign:
            // -2.5 appears as 2.5.
            if (c.graphic.ChosenPlane == 3 || c.graphic.ChosenPlane == 4) Y = std::fabs(Y);
            // The two coordinates stand one above the other at the node, offset by -0.75 and +0.25
            // font units so that they do not overlap.
            g.PlotText(BasUnits::FormatValue(Y * l1, numberFormat(9)), x, y - 0.75 * f, 0, true, true);
            g.PlotText(BasUnits::FormatValue(X * l1, numberFormat(9)), x, y + 0.25 * f, 0, true, true);
        } else if (t == kNumbering) {
            g.PlotText(std::to_string(node), x + 0.1 * f, y + 0.15 * f, 0, true, true);
        }
    }
}

void DrawElementNumbers(ResultContext& c, VORNAGraphicClass& g) {
    g.TextAtt(30, VORNAGraphicClass::Beta, false, false);
    // Planes 3 and 4 turn the vertical text offset round; the horizontal offset stays the same.
    const double a = c.graphic.ChosenPlane == 3 || c.graphic.ChosenPlane == 4 ? -1 : 1;
    const double f = fontUnit();
    for (int32_t k = 1; k <= c.net.NVisibleElements; ++k) {
        const int32_t e = c.net.VisibleElements[static_cast<size_t>(k)];
        float cx = 0, cy = 0;
        GetElementCentre(c.net, e, cx, cy);
        g.PlotText("(" + std::to_string(e) + ")", cx - 0.1 * f, cy - 0.25 * a * f, 0, true, true);
    }
}

void DrawElementGroupLabels(ResultContext& c, VORNAGraphicClass& g) {
    g.TextAtt(24, VORNAGraphicClass::Beta, false, false);
    const double f = fontUnit();
    const bool thickness = c.graphic.ResultTitle == kThickness;
    for (int32_t k = 1; k <= c.net.NVisibleElements; ++k) {
        const int32_t e = c.net.VisibleElements[static_cast<size_t>(k)];
        float cx = 0, cy = 0;
        GetElementCentre(c.net, e, cx, cy);
        const int32_t grp = groupOf(c.net, e);
        const std::string text =
            thickness ? BasUnits::FormatValue(thicknessOf(c.net, grp) * unitSettings().Unit_Length1Factor, numberFormat(9))
                      : std::to_string(grp);
        g.PlotText(text, cx, cy - 0.25 * f, 0, true, true);
    }
}

void FillElementGroups(ResultContext& c, VORNAGraphicClass& g) {
    nullPen();
    const LoadedNet& n = c.net;
    for (int32_t k = 1; k <= n.NVisibleElements; ++k) {
        const int32_t e = n.VisibleElements[static_cast<size_t>(k)];
        const FElementType& el = n.FElement[static_cast<size_t>(e)];
        const int t = static_cast<int>(el.Type);
        // DrawPolygon gets corner lists that start with a filler, matching the corner numbering 1
        // to t in el.Node.
        std::vector<float> X{0.0f}, Y{0.0f};
        for (int i = 1; i <= t; ++i) {
            X.push_back(n.XGriD[static_cast<size_t>(el.Node[i])]);
            Y.push_back(n.YGriD[static_cast<size_t>(el.Node[i])]);
        }
        const int32_t grp = groupOf(n, e);
        // Groups 0 to 13 take brushes 11 to 24, so group 3 takes brush 14. Negative groups share
        // brush 11 with group 0, and groups from 14 upwards share brush 25.
        const size_t brush = grp <= 13 ? static_cast<size_t>(std::max(grp, 0) + 11) : 25;
        const int32_t b = brush < c.settings.PaintBrushes.size() ? c.settings.PaintBrushes[brush] : 0;
        g.DrawPolygon(static_cast<int16_t>(t), X, Y, true, b, true, 0);
    }
}

void DrawElementThickness(ResultContext& c, VORNAGraphicClass& g) {
    const int32_t pen = c.settings.Pens[17];
    if (pen) gdi::SelectObject(ClsKalGraphic::TargetDevice_hDC, pen);
    const LoadedNet& n = c.net;
    // The largest thickness is drawn with the ordinate length of the thickness.
    if (c.view.OrdinateLength > 0 && !c.method.BeamSystem) {
        // The search starts from group 1, not from 0, and skips the filler at index 0.
        float m = 0;
        for (int32_t i = 1; i <= n.NElementGroup && static_cast<size_t>(i) < n.GroupThickness.size(); ++i)
            if (i == 1 || n.GroupThickness[static_cast<size_t>(i)] > m) m = n.GroupThickness[static_cast<size_t>(i)];
        // With an ordinate length of 3 and a largest thickness of 0.6 the scale is 5, so a 0.4
        // thick element rises by 2. The 1 for a zero maximum avoids a division by zero.
        c.view.ValueScale = c.view.OrdinateLength / (m == 0 ? 1.0f : std::fabs(m));
    }
    for (int32_t k = 1; k <= n.NVisibleElements; ++k) {
        const int32_t e = n.VisibleElements[static_cast<size_t>(k)];
        const FElementType& el = n.FElement[static_cast<size_t>(e)];
        const int t = static_cast<int>(el.Type);
        double h = c.view.ValueScale * thicknessOf(n, groupOf(n, e));
        // This type turns the ordinates to the other side of the net plane.
        if (n.TypeOfFoundationDepth == "J") h = -h;
        auto X = [&](int i) { return n.XGriD[static_cast<size_t>(el.Node[i])]; };
        auto Y = [&](int i) { return n.YGriD[static_cast<size_t>(el.Node[i])]; };
        for (int i = 1; i <= t; ++i) {
            g.MovePen(X(i), Y(i), 0, true, true);
            g.plot(X(i), Y(i), h, true, true);
        }
        // The pen still stands at the raised last corner after the verticals, so running from
        // corner 1 to t closes the raised outline without a MovePen.
        for (int i = 1; i <= t; ++i) g.plot(X(i), Y(i), h, true, true);
    }
}

bool DrawDataGraphic(ResultContext& c, VORNAGraphicClass& g, const NumberingOptions& numbering) {
    const std::string& t = c.graphic.ResultTitle;
    if (t == kGirders) {
        DrawGirderSystem(c, g, ReadGirderSystem(c.project.base()), c.plot.GirderBands);
        return true;
    }
    if (t == kNumbering) {
        if (numbering.nodes) DrawNodeLabels(c, g);
        if (numbering.elements) {
            // With one project SelectElementsInRange returns early while this flag is set.
            // Clearing it makes the visible list follow the present drawing range.
            c.net.ElementsSelected = false;
            SelectElementsInRange(c);
            DrawElementNumbers(c, g);
        }
        return true;
    }
    if (t == kGroups || t == kThickness) {
        ReadElementGroups(c);
        if (c.plot.ColourElementgrup && !c.plot.SolidView) {
            FillElementGroups(c, g);
            // FillElementGroups leaves the null pen selected. Without this step, lines drawn
            // afterwards would stay invisible whenever pen 17 is 0.
            if (c.settings.Pens[1]) gdi::SelectObject(ClsKalGraphic::TargetDevice_hDC, c.settings.Pens[1]);
        }
        if (c.graphic.GraphicType == 16 && !c.plot.SolidView) DrawElementThickness(c, g);
        // Labels come last so that neither the fill nor the thickness ordinates cover them. Each
        // title has its own display switch.
        if ((t == kThickness && c.settings.DisplayVal[10]) || (t == kGroups && c.settings.DisplayVal[4]))
            DrawElementGroupLabels(c, g);
        return true;
    }
    if (t == kAxes) {
        DrawNodeLabels(c, g);
        return true;
    }
    return false;
}

}  // namespace gres
