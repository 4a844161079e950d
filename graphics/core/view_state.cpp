/*
 * Works out which part of the drawing is shown and at what scale, from the extents in metres
 * through the paper sheet to the pixels of the window. scaleDetermine picks the axes and scale,
 * layoutPage widens the limits to the sheet, and drawPageItems widens them again if a legend needs
 * a strip. The replay window is a second rectangle, in hundredths of a metre times af, that
 * zooming and scrolling change without touching the drawing limits. The axes from axisScaling()
 * and the slab origin, angle and view rotation in VORNAGraphicClass are shared state, so these
 * functions depend on what was set last.
 */
#include "graphics/core/view_state.h"

#include <algorithm>
#include <cmath>

#include "analysis/drawing/vorna_graphic_class.h"
#include "graphics/core/draw_dispatcher.h"
#include "graphics/core/graphic_project.h"
#include "graphics/core/plane_choice.h"
#include "platform/core/paths.h"
#include "program_common/units/bas_units.h"

namespace graphics {

namespace {

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t roundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// The centre stays in place: 0..10 with factor 1.5 becomes -2.5..12.5. Centre and half width are
// both taken before lo is overwritten.
void growAbout(float& lo, float& hi, double factor) {
    const double c = (static_cast<double>(lo) + hi) / 2, half = (static_cast<double>(hi) - lo) / 2 * factor;
    lo = static_cast<float>(c - half);
    hi = static_cast<float>(c + half);
}

// True when the title block beside the drawing leaves it more room than below.
bool boxBeside(float f, float H, float V, float besideWidth, float belowWidth, float belowHeight) {
    // A and B are the paper areas a drawing of height/width ratio f can fill in each layout. If
    // the height limits it, the area is V * V / f, otherwise f * width * width. With f = 0.5, 200
    // x 200 beside gives 20000 and 280 x 150 below gives 39200, so the box goes below.
    const double A = f * besideWidth >= V ? static_cast<double>(V) * V / f : f * besideWidth * besideWidth;
    const double B = f * belowWidth >= belowHeight ? static_cast<double>(belowHeight) * belowHeight / f
                                                    : f * belowWidth * belowWidth;
    (void)H;
    return A > B;
}

// The smaller-ratio direction grows to the paper ratio; gives max(rx, ry).
double fitToPaper(ViewState& vs, float H, float V) {
    // Metres times 1000 over paper millimetres is a scale denominator: 20 m on 200 mm gives 100.
    // If the other side is 10 m on 200 mm its ratio is 50, and it doubles to 20 m so that both
    // sides have the same scale.
    const double rx = (static_cast<double>(vs.Xmax) - vs.Xmin) * 1000 / H;
    const double ry = (static_cast<double>(vs.Ymax) - vs.Ymin) * 1000 / V;
    if (rx <= 0 && ry <= 0) return 0;
    if (ry > rx) {
        // A side without extent cannot be multiplied up, so it is opened by half the needed length
        // each way.
        if (rx > 0) growAbout(vs.Xmin, vs.Xmax, ry / rx);
        else { vs.Xmin -= static_cast<float>(ry * H / 2000); vs.Xmax += static_cast<float>(ry * H / 2000); }
        return ry;
    }
    if (ry > 0) growAbout(vs.Ymin, vs.Ymax, rx / ry);
    else { vs.Ymin -= static_cast<float>(rx * V / 2000); vs.Ymax += static_cast<float>(rx * V / 2000); }
    return rx;
}

}  // namespace

// One set serves the whole program: scaleDetermine and fitScaleToRange write it, while layoutPage,
// setAxesContent and verticalPlaneBox read it.
AxisScaling& axisScaling() {
    static AxisScaling a;
    return a;
}

float axisInterval(float span) {
    if (span <= 10) return 1;
    if (span <= 30) return 2;
    if (span <= 50) return 5;
    return 10;
}

// A scale of 0.1 (1:100) gives 0.5 and 0.05 gives 1; an unset scale of 0 counts as 0.1, which
// avoids a division by zero.
float adjustmentFactorFor(float drawingScale) { return 0.05f / (drawingScale == 0 ? 0.1f : drawingScale); }

void scaleDetermine(ViewState& vs, AxisScaling& ax, const PageSettings& page, float soilDepth) {
    const float dx = vs.Xmax - vs.Xmin, dy = vs.Ymax - vs.Ymin;
    // The intervals follow the length in metres in every unit: the marks are
    // the same points of the net, their labels in the unit shown.
    auto interval = [](float span) { return axisInterval(span); };
    ax.DxInt = interval(dx);
    ax.DyInt = interval(dy);
    // The limit is rounded to the nearest mark and moved two intervals outwards. With x from 0 to
    // 23.4 the interval is 2, so the axis runs from -4 to 24 + 4 = 28.
    ax.MaxXaxis = std::floor(vs.Xmax / ax.DxInt + 0.5f) * ax.DxInt + 2 * ax.DxInt;
    ax.MinXaxis = std::floor(vs.Xmin / ax.DxInt + 0.5f) * ax.DxInt - 2 * ax.DxInt;
    ax.MaxYaxis = std::floor(vs.Ymax / ax.DyInt + 0.5f) * ax.DyInt + 2 * ax.DyInt;
    ax.MinYaxis = std::floor(vs.Ymin / ax.DyInt + 0.5f) * ax.DyInt - 2 * ax.DyInt;
    // Without a soil depth the z fields of ax stay as the caller passed them. A depth of 12 gives
    // interval 2 and an axis from -16 to 0.
    if (soilDepth > 0) {
        ax.DzInt = interval(soilDepth);
        // levels below the slab are negative: the axis runs from the deepest down to the slab
        ax.MinZaxis = -(std::floor(soilDepth / ax.DzInt + 0.5f) * ax.DzInt + 2 * ax.DzInt);
        ax.MaxZaxis = 0;
    }
    // The window takes the axes' limits before the paper fit, so the scale found below leaves room
    // for them.
    if (page.ScaledAxes) {
        vs.Xmax = ax.MaxXaxis, vs.Xmin = ax.MinXaxis, vs.Ymax = ax.MaxYaxis, vs.Ymin = ax.MinYaxis;
    }
    float V = page.PaperHeight, H = page.PaperWidth;
    if (page.ShowDescriptionBox && vs.Xmax != vs.Xmin) {
        const float f = std::abs(vs.Ymax - vs.Ymin) / std::abs(vs.Xmax - vs.Xmin);
        const float bw = H - page.KeyWidth1 * 10, bh = V - page.KeyHeight1 * 10;
        if (boxBeside(f, H, V, bw, H, bh)) H = bw;
        else V = bh;
    }
    V -= page.HeadingFontSize * 2 * 1.15f;
    const double r = fitToPaper(vs, H, V);
    // A net smaller than 1:5 would round to a scale of 0: keep 1:5.
    const double denominator = std::max(5.0, std::floor(r * 1.3 / 5) * 5);
    vs.DrawingScale = static_cast<float>(denominator / 1000);
    // The fit was made at ratio r; stretching both directions by k makes the window match the
    // rounded scale. With r = 0 there is no extent to stretch.
    if (r > 0) {
        const double k = vs.DrawingScale * 1000 / r;
        growAbout(vs.Xmin, vs.Xmax, k);
        growAbout(vs.Ymin, vs.Ymax, k);
    }
    // A caller with its own AxisScaling, such as fitScaleToRange, still replaces the shared axes
    // here.
    if (&ax != &axisScaling()) axisScaling() = ax;
}

bool rangeNodeExtents(const GraphicProject& p, const GraphicState& s, float& xmin, float& xmax, float& ymin,
                      float& ymax) {
    if (!s.RangeSet || !p.list.IsolatedSlab || p.nets.size() < 2 || !p.nets[1].NetLoaded) return false;
    const SlabNet& n = p.nets[1];
    // The slab's origin and angle stay set in the drawing layer after the return; nothing here
    // restores them.
    VORNAGraphicClass::Xo = n.Xo, VORNAGraphicClass::yo = n.yo, VORNAGraphicClass::Beta = n.Beta;
    VORNAGraphicClass g;
    bool any = false;
    for (int32_t k = 1; k <= n.NK; ++k) {
        const float x = n.XGriD[static_cast<size_t>(k)], y = n.YGriD[static_cast<size_t>(k)];
        // The range is tested in the slab's local axes, but the extents are collected in global
        // ones, where a turned slab covers a different box.
        if (!inDrawingRange(s.Range, x, y)) continue;
        float gx = 0, gy = 0;
        g.LocalToGlobal(x, y, gx, gy);
        if (!any) xmin = xmax = gx, ymin = ymax = gy, any = true;
        xmin = std::min(xmin, gx), xmax = std::max(xmax, gx), ymin = std::min(ymin, gy), ymax = std::max(ymax, gy);
    }
    // A single node, or several at one point, has no extent to scale to and counts as failure,
    // although the outputs have been written by then.
    return any && (xmax > xmin || ymax > ymin);
}

bool fitScaleToRange(ViewState& vs, const GraphicProject& p, const GraphicState& s, const PageSettings& page,
                     float soilDepth, bool keepScale) {
    ViewState fit;
    if (!rangeNodeExtents(p, s, fit.Xmin, fit.Xmax, fit.Ymin, fit.Ymax)) return false;
    // scaleDetermine widens fit to the paper, so the nodes' own extents are saved first for the
    // axes below.
    const float x0 = fit.Xmin, x1 = fit.Xmax, y0 = fit.Ymin, y1 = fit.Ymax;
    AxisScaling axes;
    scaleDetermine(fit, axes, page, soilDepth);
    // Only the scale reaches vs; its limits stay as they are. With keepScale the call still renews
    // the shared axes.
    if (!keepScale) vs.DrawingScale = fit.DrawingScale;
    // Part of the net: the axes end at the range's nodes, rounded out to their interval.
    const SlabNet& n = p.nets[1];
    bool whole = true;
    for (int32_t k = 1; k <= n.NK && whole; ++k)
        whole = inDrawingRange(s.Range, n.XGriD[static_cast<size_t>(k)], n.YGriD[static_cast<size_t>(k)]);
    // This has to follow scaleDetermine, which would overwrite the shared limits. If the range
    // holds every node, the wider axes found there remain.
    if (!whole) {
        auto span = [](float lo, float hi, float step, float& a0, float& a1) {
            // With step 1, nodes from 2.3 to 7.9 give an axis from 2 to 8. The small tolerance
            // stops float noise from adding an interval: 3.00001 still ends at 3. A range lying on
            // one mark gets an interval on each side.
            a0 = std::floor(lo / step + 1e-4f) * step;
            a1 = std::ceil(hi / step - 1e-4f) * step;
            if (!(a1 > a0)) a0 -= step, a1 += step;
        };
        AxisScaling& a = axisScaling();
        span(x0, x1, a.DxInt, a.MinXaxis, a.MaxXaxis);
        span(y0, y1, a.DyInt, a.MinYaxis, a.MaxYaxis);
    }
    return true;
}

namespace {
// What the scaled axes of the page are drawn from.
void setAxesContent(page::PageContent& c, int32_t chosenPlane, int32_t graphicType) {
    c.GraphicType = graphicType;
    c.ChosenPlane = chosenPlane;
    // The shared axes are taken as they stand now, so the scale must be determined before this
    // call. An unset unit factor counts as 1, and an empty number format leaves the page's own.
    c.axes = axisScaling();
    const UnitSettings& u = unitSettings();
    c.unitLength1Factor = u.Unit_Length1Factor == 0 ? 1 : u.Unit_Length1Factor;
    c.unitLength1Symb = u.Unit_Length1Symb;
    if (!numberFormats().format[8].empty()) c.dimensionFormat = numberFormats().format[8];
}
}  // namespace

void layoutPage(ViewState& vs, const PageSettings& page, int32_t chosenPlane, int32_t graphicType) {
    // Stored back in vs, because the sheet below is computed from this scale and later calls read
    // it again.
    if (vs.DrawingScale == 0) vs.DrawingScale = 0.1f;
    const page::PlotParameters& pp = page::plotParameters();
    if (pp.DrawAxes) {
        const AxisScaling& a = axisScaling();
        if (chosenPlane == 3 || chosenPlane == 4) {
            // a vertical soil plane: the axis along its line across, the depth axis up the sheet
            const float h0 = chosenPlane == 3 ? a.MinXaxis : a.MinYaxis, h1 = chosenPlane == 3 ? a.MaxXaxis : a.MaxYaxis;
            if (h1 > h0 && a.MaxZaxis > a.MinZaxis) {
                // In a vertical plane the drawing's y is the depth, so the z axis widens Ymin and
                // Ymax. The limits only ever grow here.
                vs.Xmin = std::min(vs.Xmin, h0), vs.Xmax = std::max(vs.Xmax, h1);
                vs.Ymin = std::min(vs.Ymin, a.MinZaxis), vs.Ymax = std::max(vs.Ymax, a.MaxZaxis);
            }
        } else if (a.MaxXaxis > a.MinXaxis && a.MaxYaxis > a.MinYaxis) {
            // The axes' box as the view shows it: its corners through the view angles.
            VORNAGraphicClass g;
            // Under a turned view any corner can be the outermost, so all four are rotated and
            // compared.
            for (const float x : {a.MinXaxis, a.MaxXaxis})
                for (const float y : {a.MinYaxis, a.MaxYaxis})
                    for (const float z : {0.0f}) {
                        double px = x, py = y, pz = z;
                        g.RotationPt(px, py, pz);
                        vs.Xmin = std::min(vs.Xmin, static_cast<float>(px));
                        vs.Xmax = std::max(vs.Xmax, static_cast<float>(px));
                        vs.Ymin = std::min(vs.Ymin, static_cast<float>(py));
                        vs.Ymax = std::max(vs.Ymax, static_cast<float>(py));
                    }
        }
    }
    // Gives the sheet at least one metre each way; a drawing 0.4 m wide grows at its upper limit
    // only.
    if (std::abs(vs.Xmax - vs.Xmin) < 1) vs.Xmax = vs.Xmin + 1;
    if (std::abs(vs.Ymax - vs.Ymin) < 1) vs.Ymax = vs.Ymin + 1;
    // Keeps the picture's limits before the sheet is added around them. drawPageItems starts from
    // these when it makes room for a legend, so the copy must come before widenToSheet.
    vs.PageXmin = vs.Xmin, vs.PageXmax = vs.Xmax, vs.PageYmin = vs.Ymin, vs.PageYmax = vs.Ymax;
    page::PageBoxes b;
    b.Xmin = vs.Xmin, b.Xmax = vs.Xmax, b.Ymin = vs.Ymin, b.Ymax = vs.Ymax;
    b.ScaleFactor = vs.DrawingScale;
    page::PageContent axes;
    setAxesContent(axes, chosenPlane, graphicType);
    // The strip width is 0 because the legend is not yet known; drawPageItems repeats the step
    // with the real width.
    page::widenToSheet(b, axes, page.PaperWidth, page.PaperHeight, 0);
    vs.Xmin = b.Xmin, vs.Xmax = b.Xmax, vs.Ymin = b.Ymin, vs.Ymax = b.Ymax;
}

namespace {
// The net boxes the page items stand at: the vertical plane's grid, or each
// slab's net (in the system's axes when no slab is turned; unturned is then set).
void pageNets(const GraphicProject& p, const GraphicState& s, page::PageContent& c, bool& unturned) {
    page::NetBox plane;
    // When a vertical plane is drawn its grid is the only box, and the loop over the slabs does
    // not run.
    if (verticalPlaneBox(p, s, plane.NetXmin, plane.NetXmax, plane.NetYmin, plane.NetYmax)) {
        plane.valid = true;  // the plane's grid stands for the net: its dimensions and axes
        c.nets.push_back(plane);
    }
    for (int32_t i = 1; i < static_cast<int32_t>(p.nets.size()) && i <= p.list.NProject && !plane.valid; ++i) {
        const SlabNet& n = p.nets[static_cast<size_t>(i)];
        if (!n.NetLoaded || n.NK < 1 || p.list.isNeighbour(i)) continue;  // a neighbour has no dimensions
        // the nodes drawn: those in the drawing range of a single slab
        const bool ranged = s.RangeSet && p.list.IsolatedSlab;
        page::NetBox nb;
        for (int32_t k = 1; k <= n.NK; ++k) {
            const float x = n.XGriD[static_cast<size_t>(k)], y = n.YGriD[static_cast<size_t>(k)];
            if (ranged && !inDrawingRange(s.Range, x, y)) continue;
            if (!nb.valid) nb.NetXmin = nb.NetXmax = x, nb.NetYmin = nb.NetYmax = y, nb.valid = true;
            nb.NetXmin = std::min(nb.NetXmin, x), nb.NetXmax = std::max(nb.NetXmax, x);
            nb.NetYmin = std::min(nb.NetYmin, y), nb.NetYmax = std::max(nb.NetYmax, y);
        }
        // Pushed even if no node lies in the range, so that there is one entry for each slab that
        // passed the test above. The shifting loop below pairs boxes and slabs by counting with
        // that same test.
        c.nets.push_back(nb);
    }
    // Slabs of a system lie at their origins: unturned ones get their boxes in
    // the system's axes, so each slab's dimensions and axes stand at that slab.
    unturned = !plane.valid && c.nets.size() > 1;
    for (int32_t i = 1; unturned && i < static_cast<int32_t>(p.nets.size()) && i <= p.list.NProject; ++i)
        unturned = p.list.isNeighbour(i) || !p.nets[static_cast<size_t>(i)].NetLoaded ||
                   p.nets[static_cast<size_t>(i)].Beta == 0;
    if (unturned) {
        size_t k = 0;
        for (int32_t i = 1; i < static_cast<int32_t>(p.nets.size()) && i <= p.list.NProject; ++i) {
            const SlabNet& n = p.nets[static_cast<size_t>(i)];
            if (!n.NetLoaded || n.NK < 1 || p.list.isNeighbour(i) || k >= c.nets.size()) continue;
            page::NetBox& nb = c.nets[k++];
            // The origin is now part of the box, so callers must zero the drawing layer's origin
            // through SlabSystem, or it would be added twice.
            nb.NetXmin += n.Xo, nb.NetXmax += n.Xo, nb.NetYmin += n.yo, nb.NetYmax += n.yo;
        }
    }
}

// The slab system of the drawing layer, reset for the page items of unturned slabs.
struct SlabSystem {
    // Member initialisers run before the constructor body, so the old values are saved before they
    // are zeroed.
    float xo = VORNAGraphicClass::Xo, yo = VORNAGraphicClass::yo, beta = VORNAGraphicClass::Beta;
    bool reset;
    explicit SlabSystem(bool r) : reset(r) {
        if (reset) VORNAGraphicClass::Xo = VORNAGraphicClass::yo = VORNAGraphicClass::Beta = 0;
    }
    // Restores the slab system when the scope ends, also when drawing throws. The object therefore
    // has to outlive the calls that draw.
    ~SlabSystem() {
        if (reset) VORNAGraphicClass::Xo = xo, VORNAGraphicClass::yo = yo, VORNAGraphicClass::Beta = beta;
    }
};
}  // namespace

void measureAxesSymbols(const GraphicProject& p, const GraphicState& s, const ViewState& vs, float& xmin, float& xmax,
                        float& ymin, float& ymax) {
    if (!page::plotParameters().AxisDirection) return;
    page::PageContent c;
    setAxesContent(c, s.ChosenPlane, s.GraphicType);
    bool unturned = false;
    pageNets(p, s, c, unturned);
    const SlabSystem system(unturned);
    page::PageBoxes b, ext;
    b.ScaleFactor = vs.DrawingScale == 0 ? 0.1f : vs.DrawingScale;
    // ext starts from the caller's limits and is handed to every axes call, so the result covers
    // the picture and the symbols of all nets. If AxisDirection is off, the caller's limits stay
    // untouched.
    ext.Xmin = xmin, ext.Xmax = xmax, ext.Ymin = ymin, ext.Ymax = ymax;
    for (const page::NetBox& n : c.nets) page::drawCoordinateAxes(b, c, n, &ext);
    xmin = ext.Xmin, xmax = ext.Xmax, ymin = ext.Ymin, ymax = ext.Ymax;
}

void drawPageItems(const GraphicProject& p, const GraphicState& s, ViewState& vs, const PageSettings& paper) {
    page::PageBoxes b;
    b.Xmin = vs.Xmin, b.Xmax = vs.Xmax, b.Ymin = vs.Ymin, b.Ymax = vs.Ymax;
    b.PageXmin = vs.PageXmin, b.PageXmax = vs.PageXmax, b.PageYmin = vs.PageYmin, b.PageYmax = vs.PageYmax;
    b.ScaleFactor = vs.DrawingScale == 0 ? 0.1f : vs.DrawingScale;
    b.ValueScale = vs.ValueScale;
    page::PageContent c;
    setAxesContent(c, s.ChosenPlane, s.GraphicType);
    c.DataTitle = s.ResultTitle;
    c.LegendKind = s.LegendKind;
    c.ReinforcementResult = s.ReinforcementResult;
    c.UnitText = s.UnitText;
    c.UnitFactor = s.UnitFactor;
    c.ValueFormat = s.NumberFormat;
    c.TitelUe1 = s.TitelUe1, c.TitelUe2 = s.TitelUe2, c.TitelU1 = s.TitelU1, c.TitelU2 = s.TitelU2;
    // The office lines; no "Firma" file leaves them empty, without a message at every draw.
    try {
        if (plat::fileExists(plat::settingsFileForRead("Firma"))) ClsKalder::ReadFirma(c.Firma1, c.Firma2);
    } catch (...) {
    }
    c.Auftr = p.list.Auftr, c.Datum = p.list.Datum, c.Proj = p.list.Proj, c.Proda = p.list.Proda;
    c.rotated = VORNAGraphicClass::x_Rotation != 0 || VORNAGraphicClass::y_Rotation != 0 ||
                VORNAGraphicClass::Z_Rotation != 0;
    c.drawSolids = page::drawSolids(page::plotParameters(), VORNAGraphicClass::x_Rotation, VORNAGraphicClass::y_Rotation);
    bool unturned = false;
    pageNets(p, s, c, unturned);
    const SlabSystem system(unturned);
    // The hook gets the content and boxes before the legend is measured, and ValueScale is read
    // back right after it.
    if (page::pageContentHook()) page::pageContentHook()(c, b);
    vs.ValueScale = b.ValueScale;  // the graphic's own, not that of a layer drawn over it
    // The measured picture, then the sheet around it with the legend's strip.
    if (const float legend = page::legendStripWidth(b, c); legend > 0) {
        page::PageBoxes sheet = b;
        // The sheet is rebuilt from the picture's limits, not from the already widened ones, so
        // the margins are not added a second time.
        sheet.Xmin = b.PageXmin, sheet.Xmax = b.PageXmax, sheet.Ymin = b.PageYmin, sheet.Ymax = b.PageYmax;
        page::widenToSheet(sheet, c, paper.PaperWidth, paper.PaperHeight, legend);
        b.Xmin = sheet.Xmin, b.Xmax = sheet.Xmax, b.Ymin = sheet.Ymin, b.Ymax = sheet.Ymax;
        // vs takes the new limits too, because zooming, scrolling and the replay window are
        // computed from them.
        vs.Xmin = b.Xmin, vs.Xmax = b.Xmax, vs.Ymin = b.Ymin, vs.Ymax = b.Ymax;
    }
    page::lastDrawnPage() = page::DrawnPage{true, b, c};
    page::drawPageItems(b, c);
}

// Needs a single slab with a loaded net, some soil result and at least one soil layer, as well as
// a plane and kind that allow it. The size test stands before nets[1] is touched.
bool drawsVerticalPlane(const GraphicProject& p, const GraphicState& s) {
    const ProjectMethod& m = p.method;
    return (s.ChosenPlane == 3 || s.ChosenPlane == 4) && p.list.IsolatedSlab && m.MethodNo != 22 &&
           (m.AnySoilDisplacements || m.AnySoilStresses || m.AnySoilStrains) && offersPlaneChoice(s.GraphicType) &&
           p.nets.size() > 1 && p.nets[1].NetLoaded && p.list.NZSoilNet >= 1;
}

bool verticalPlaneBox(const GraphicProject& p, const GraphicState& s, float& x0, float& x1, float& z0, float& z1) {
    if (!drawsVerticalPlane(p, s)) return false;
    const SlabNet& n = p.nets[1];
    x0 = s.ChosenPlane == 3 ? n.Xmin : n.Ymin;
    x1 = s.ChosenPlane == 3 ? n.Xmax : n.Ymax;
    // Starting at 0 makes the box reach the slab's level whatever the list holds: levels -2 and -5
    // give z0 = -5 and z1 = 0.
    z0 = z1 = 0;
    for (int32_t k = 1; k <= p.list.NZSoilNet + 1 && static_cast<size_t>(k) < p.list.ZSoilNet.size(); ++k) {
        z0 = std::min(z0, p.list.ZSoilNet[static_cast<size_t>(k)]);
        z1 = std::max(z1, p.list.ZSoilNet[static_cast<size_t>(k)]);
    }
    // A drawing range: the plane's grid points in it, along the line and in depth.
    const page::DrawingRangeValues& r = s.Range;
    // A range without extent in x or y is ignored, and the box stays that of the whole net.
    if (s.RangeSet && r.XEnd > r.XStart && r.YEnd > r.YStart) {
        constexpr float tol = 0.0001f;  // as the drawing takes a point into the range
        const float from = std::max(x0, s.ChosenPlane == 3 ? r.XStart : r.YStart) - tol;
        const float to = std::min(x1, s.ChosenPlane == 3 ? r.XEnd : r.YEnd) + tol;
        const AxisScaling& a = axisScaling();
        const float start = s.ChosenPlane == 3 ? a.MinXaxis : a.MinYaxis, end = s.ChosenPlane == 3 ? a.MaxXaxis : a.MaxYaxis;
        const float step = s.ChosenPlane == 3 ? a.DxInt : a.DyInt;
        bool any = false;
        if (step > 0 && end >= start)
            for (int j = 0; start + j * static_cast<double>(step) <= end + tol; ++j) {
                // Each point is computed from the start in double, so rounding errors do not add
                // up. With marks every metre, a range of 1.5..4.2 inside the net gives a box from
                // 2 to 4.
                const float t = static_cast<float>(start + j * static_cast<double>(step));
                if (t < from || t > to) continue;
                if (!any) x0 = x1 = t, any = true;
                x0 = std::min(x0, t), x1 = std::max(x1, t);
            }
        if (!any) x0 = from + tol, x1 = to - tol;  // no grid known: the range itself
        if (r.ZEnd > r.ZStart) {
            bool level = false;
            for (int32_t k = 1; k <= p.list.NZSoilNet + 1 && static_cast<size_t>(k) < p.list.ZSoilNet.size(); ++k) {
                const float z = p.list.ZSoilNet[static_cast<size_t>(k)];
                // The range gives depths as positive numbers while levels are negative, hence the
                // signs. For depths 1 to 4, levels 0, -2, -3 and -5 leave -3 to -2. If no level
                // fits, the full depth remains.
                if (z < -r.ZEnd - tol || z > -r.ZStart + tol) continue;
                if (!level) z0 = z1 = z, level = true;
                z0 = std::min(z0, z), z1 = std::max(z1, z);
            }
        }
    }
    // A box reduced to one grid line or one level returns false, and pageNets then falls back to
    // the slabs' own nets.
    return x1 > x0 && z1 > z0;
}

void resetReplayWindow(ViewState& vs, float af) {
    vs.ViewWidth = roundEven((static_cast<double>(vs.Xmax) - vs.Xmin) * 100 * af);
    vs.ViewHeight = roundEven((static_cast<double>(vs.Ymax) - vs.Ymin) * 100 * af);
    vs.ViewOriginX = roundEven(static_cast<double>(vs.Xmin) * 100 * af);
    vs.ViewOriginY = roundEven(static_cast<double>(vs.Ymin) * 100 * af);
}

// Only the width counts: a replay window half as wide as the drawing reads 200. A width of 0 gives
// 0 instead of a division by zero.
int zoomPercent(const ViewState& vs, float af) {
    if (vs.ViewWidth == 0) return 0;
    const double z = (static_cast<double>(vs.Xmax) - vs.Xmin) * 100 * af / vs.ViewWidth;
    return static_cast<int>(std::floor(z * 100 + 0.5));
}

bool applyZoomPercent(ViewState& vs, float af, double p) {
    // Written as a negated range so that a NaN is refused too; the view is then unchanged.
    if (!(p >= 0.1 && p <= 32000)) return false;
    const double d = static_cast<float>(p * 0.01);
    // Measured from the full limits, so repeated calls do not add up. The origin stays, which
    // keeps the lower left corner in place.
    vs.ViewWidth = roundEven((static_cast<double>(vs.Xmax) - vs.Xmin) * 100 / d * af);
    vs.ViewHeight = roundEven((static_cast<double>(vs.Ymax) - vs.Ymin) * 100 / d * af);
    return true;
}

// Relative to the present window: a factor of 2 shows twice the length and halves the zoom.
void scaleReplayWindow(ViewState& vs, double factor) {
    vs.ViewWidth = roundEven(vs.ViewWidth * factor);
    vs.ViewHeight = roundEven(vs.ViewHeight * factor);
}

void scrollHorizontal(ViewState& vs, float af, int v) {
    // v counts thousandths of the drawing's width: 500 on a 20 m drawing starting at 0 moves the
    // origin to 10 m, before af.
    vs.ViewOriginX = roundEven((v / 10.0 * (static_cast<double>(vs.Xmax) - vs.Xmin) + vs.Xmin * 100.0) * af);
}

void scrollVertical(ViewState& vs, float af, int v) {
    // The sign is reversed because scroll values grow downwards and the drawing's y upwards: -500
    // on a height of 10 m moves the view up by 5 m.
    vs.ViewOriginY = roundEven((vs.Ymin * 100.0 - v / 10.0 * (static_cast<double>(vs.Ymax) - vs.Ymin)) * af);
}

bool zoomToRectangle(ViewState& vs, float af, gdi::Point a, gdi::Point b, int32_t& horz, int32_t& vert) {
    // A pick of at most one unit both ways is taken as a click; the view and the scroll values
    // stay unchanged.
    if (std::abs(b.y - a.y) <= 1 && std::abs(b.x - a.x) <= 1) return false;
    vs.ViewWidth = roundEven(af * std::abs(b.x - a.x));
    vs.ViewHeight = roundEven(af * std::abs(b.y - a.y));
    vs.ViewOriginX = roundEven(af * std::min(a.x, b.x));
    vs.ViewOriginY = roundEven(af * std::min(a.y, b.y));
    const double wx = static_cast<double>(vs.Xmax) - vs.Xmin, wy = static_cast<double>(vs.Ymax) - vs.Ymin;
    // The inverse of scrollHorizontal and scrollVertical, so the scroll bars can be set to the new
    // origin. An origin of 10 m in a 20 m drawing starting at 0 gives 500.
    horz = wx == 0 ? 0 : roundEven((vs.ViewOriginX / af - vs.Xmin * 100.0) * 10 / wx);
    vert = wy == 0 ? 0 : roundEven((vs.Ymin * 100.0 - vs.ViewOriginY / af) * 10 / wy);
    return true;
}

void setReplayMapping(gdi::HDC dc, const ViewState& vs, int w, int h) {
    gdi::SetMapMode(dc, gdi::MM_ISOTROPIC);
    // In isotropic mode the window extent must be set before the viewport extent, because GDI then
    // shrinks the viewport to keep both scales equal. The extents are held at 1 or more, since a
    // zero extent has no scale.
    gdi::SetWindowExtEx(dc, std::max(1, vs.ViewWidth), std::max(1, vs.ViewHeight));
    // The negative height makes y grow upwards from an origin 5 pixels from the left and 20 above
    // the bottom; it stays negative even in a tiny window.
    gdi::SetViewportExtEx(dc, std::max(1, w - 25), std::min(-1, 25 - h));
    gdi::SetViewportOrgEx(dc, 5, h - 20);
    gdi::SetWindowOrgEx(dc, vs.ViewOriginX, vs.ViewOriginY);
}

gdi::Point pixelToDrawing(const ViewState& vs, float af, int w, int h, int px, int py) {
    // Isotropic: the smaller of the two scales holds for both axes.
    const double ww = std::max(1, vs.ViewWidth), wh = std::max(1, vs.ViewHeight);
    const double vx = std::max(1, w - 25), vy = std::max(1, h - 25);
    // Inverts setReplayMapping, so its offsets 25, 5 and 20 must change in both places. With
    // origin 0, a 2000 x 1000 view in 1025 x 525 pixels gives s = 0.5; px = 105 is then 200 units,
    // and with af = 0.5 that is 400 hundredths, or 4 m.
    const double s = std::min(vx / ww, vy / wh);  // pixels per logical unit
    const double lx = vs.ViewOriginX + (px - 5) / s;
    const double ly = vs.ViewOriginY + ((h - 20) - py) / s;
    return {roundEven(lx / af), roundEven(ly / af)};
}

std::string cursorPositionText(const gdi::Point& drawing, int32_t chosenPlane) {
    // Under a rotated view a drawing point no longer gives plan coordinates, so no text is shown.
    if (VORNAGraphicClass::x_Rotation != 0 || VORNAGraphicClass::y_Rotation != 0 || VORNAGraphicClass::Z_Rotation != 0)
        return {};
    const UnitSettings& u = unitSettings();
    const double f = u.Unit_Length1Factor > 0 ? u.Unit_Length1Factor : 1.0;
    const std::string& dim = numberFormats().format[8].empty() ? std::string("0.00") : numberFormats().format[8];
    auto coordinate = [&](const char* letter, double metres) {
        return std::string(letter) + " = " + BasUnits::FormatValue(metres * f, dim) + " " + u.Unit_Length1Symb;
    };
    const double x = drawing.x / 100.0, y = drawing.y / 100.0;
    // In a vertical plane the across letter follows the plane's line and the up value is the
    // depth; otherwise the two are x and y. A drawing value of 250 is shown as 2.5 m times the
    // unit factor.
    const char* across = chosenPlane == 3 ? "س" : chosenPlane == 4 ? "ص" : "س";
    const char* up = chosenPlane == 3 || chosenPlane == 4 ? "ع" : "ص";
    return coordinate(across, x) + "   " + coordinate(up, y);
}

}  // namespace graphics
