/*
 * Turns node values of the loaded net into lines, bars, circles, arrows, painted bands and text on
 * the target device. The drawings walk the 1-based lists of visible elements or nodes in the
 * context's net and look values up by node number; apart from contours, they multiply values by
 * the view's ValueScale to get lengths in the net's units. Pens and brushes are selected on one
 * shared device handle and stay in force until the next selection, so the order of selecting and
 * drawing matters. The net, values, scale and drawing objects must already be in the context when
 * a drawing starts.
 */
#include "graphics/results/result_drawings.h"

#include <algorithm>
#include <cmath>

#include "common/drawing/cls_kal_graphic.h"
#include "graphics/page/core/colour_scale.h"
#include "graphics/results/net_data.h"
#include "graphics/results/result_catalogue.h"
#include "platform/core/vb_number.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"

namespace gres {

namespace {

// Radians per degree. Angles are divided and multiplied by this same constant, so its rounding
// cancels where both steps occur.
constexpr double kDeg = 0.0174532;

// Reads the shared handle at every use, so a drawing follows whatever device is set at that
// moment.
int32_t hdc() { return ClsKalGraphic::TargetDevice_hDC; }
void selectPen(const ResultContext& c, int item) {
    const int32_t pen = c.settings.Pens[static_cast<size_t>(item)];
    // A handle of 0 means there is no such pen; the pen already on the device then stays in use.
    if (pen) gdi::SelectObject(hdc(), pen);
}
// Node numbers are 1-based and index Values directly. A number past the end, or a negative one
// that becomes huge in the cast, reads as 0, so a short result draws as zero instead of failing.
// Two-valued results are read with NK + node for the second value.
float value(const ResultContext& c, int32_t node) {
    const auto& v = c.result.Values;
    return static_cast<size_t>(node) < v.size() ? v[static_cast<size_t>(node)] : 0.0f;
}
// Same rule as value() for the component arrays, which may be empty for results that have no
// components.
float comp(const std::vector<float>& v, int32_t node) {
    return static_cast<size_t>(node) < v.size() ? v[static_cast<size_t>(node)] : 0.0f;
}
// The numeric value of the element type is its corner count, and also its side count.
int corners(const FElementType& e) { return static_cast<int>(e.Type); }

// Calls f with the two end nodes of every side of a visible element that carries one of the mask's
// flags. A side that two elements both flag is handed over twice, once from each element.
template <typename F>
void forDrawnSides(const ResultContext& c, int32_t mask, F f) {
    const LoadedNet& n = c.net;
    for (int32_t i = 1; i <= n.NVisibleElements; ++i) {
        const FElementType& e = n.FElement[static_cast<size_t>(n.VisibleElements[static_cast<size_t>(i)])];
        const int t = corners(e);
        for (int k = 1; k <= t; ++k) {
            if ((e.Side[k] & mask) == 0) continue;
            // Side k runs from corner k to the next one, and the last side closes the outline:
            // with 4 corners, side 4 goes from corner 4 back to corner 1.
            f(e.Node[k], e.Node[k == t ? 1 : k + 1]);
        }
    }
}

}  // namespace

void DrawNetSides(ResultContext& c, VORNAGraphicClass& g, int32_t mask) {
    const LoadedNet& n = c.net;
    forDrawnSides(c, mask, [&](int32_t a, int32_t b) {
        g.MovePen(n.XGriD[static_cast<size_t>(a)], n.YGriD[static_cast<size_t>(a)], 0, true, true);
        g.plot(n.XGriD[static_cast<size_t>(b)], n.YGriD[static_cast<size_t>(b)], 0, true, true);
    });
}

void DrawNetBorder(ResultContext& c, VORNAGraphicClass& g) {
    const LoadedNet& n = c.net;
    const DrawingSettings& s = c.settings;
    g.DrawFEBorder(n.VisibleFElement, n.XGriD, n.YGriD, s.Pens[c.method.BeamSystem ? 26 : 1], s.Pens[31], s.NullBrush,
                   c.view.BorderOrdinate, true, c.plot.ReferenceLines);
}

// ---- isometric surfaces, distribution curves, deformed nets ----

void DrawResultIsometric(ResultContext& c, VORNAGraphicClass& g) {
    const int kind = c.graphic.GraphicType;
    selectPen(c, kind == ResultDistribuation ? 4 : 3);
    const LoadedNet& n = c.net;
    // Ordinate of a node: the scaled value with its sign turned, so a value of 50 at scale 0.02
    // gives -1. Nodes marked as failed lie at 0, because the marker is no real value and must not
    // be scaled into the surface.
    auto h = [&](int32_t node) {
        const float v = value(c, node);
        if (c.result.HasFailedSections && isFailureMarker(v)) return 0.0;
        return -static_cast<double>(c.view.ValueScale) * v;
    };
    forDrawnSides(c, kDrawnSides, [&](int32_t a, int32_t b) {
        const double x1 = n.XGriD[static_cast<size_t>(a)], y1 = n.YGriD[static_cast<size_t>(a)];
        const double x2 = n.XGriD[static_cast<size_t>(b)], y2 = n.YGriD[static_cast<size_t>(b)];
        const double h1 = h(a), h2 = h(b);
        if (kind == ResultIsometric || kind == Deformation) {
            g.MovePen(x1, y1, h1, true, true);
            g.plot(x2, y2, h2, true, true);
        } else if (kind == ResultDistribuation) {
            const double dx = x2 - x1, dy = y2 - y1;
            // The slope dy/dx is the same whichever end comes first, so a side shared by two
            // elements gets one angle. A vertical side has no slope and is set to 90, which also
            // avoids dividing by zero.
            const double ang = dx != 0 ? std::atan(dy / dx) / kDeg : 90;
            double co = std::cos(ang * kDeg), si = std::sin(ang * kDeg);
            // Keeps the curve on a consistent side of steep lines. At -60 degrees the pair (0.5,
            // -0.87) becomes (-0.5, 0.87), the direction of 120 degrees, so the ordinates go the
            // same way as on a vertical side at 90.
            if (ang < -45) co = -co, si = -si;
            // The ordinate is laid off in the plane at right angles to the side, along (-si, co).
            // On a horizontal side with h1 = -1 the curve point lies at (x1, y1 - 1).
            g.MovePen(x1 - h1 * si, y1 + h1 * co, 0, true, true);
            g.plot(x2 - h2 * si, y2 + h2 * co, 0, true, true);
            // Closes the strip between curve and side: first from the curve's end, where the pen
            // still stands, to the second node, then from the first node to the curve's start.
            // Moving the first plot call would break this chain.
            if (c.plot.Grid) {
                g.plot(x2, y2, 0, true, true);
                g.MovePen(x1, y1, 0, true, true);
                g.plot(x1 - h1 * si, y1 + h1 * co, 0, true, true);
            }
        }
    });
    if (kind == Deformation) DrawNetBorder(c, g);
}

// ---- principal bars ----

std::array<PrincipalBar, 2> PrincipalBarGeometry(double x, double y, float A, float B, float C, float V1, float V2,
                                                 double s, bool strain) {
    // The principal angle comes back in degrees and is turned into radians here; the second
    // direction is 90 degrees behind the first.
    const double t1 = principalValues(A, B, C, strain).phi * kDeg;
    const double t2 = t1 - 90 * kDeg;
    std::array<PrincipalBar, 2> bars;
    const double t[2] = {t1, t2};
    const float v[2] = {V1, V2};
    for (int k = 0; k < 2; ++k) {
        // dx and dy keep the sign of the value, so a negative value swaps the bar's two ends. The
        // line drawn is the same and its length is s times the absolute value.
        const double dx = s * v[k] * std::cos(t[k]), dy = s * v[k] * std::sin(t[k]);
        PrincipalBar& b = bars[static_cast<size_t>(k)];
        b.from = {x + 0.5 * dx, y + 0.5 * dy};
        b.to = {x - 0.5 * dx, y - 0.5 * dy};
        b.negative = v[k] < 0;
        const std::array<double, 2> ends[2] = {b.from, b.to};
        // Each tick crosses its bar end at a right angle and reaches 0.15 of the bar length to
        // both sides. With s = 0.1, value -20 and angle 0, dx is -2: the bar runs from x - 1 to x
        // + 1 and the ticks from y - 0.3 to y + 0.3. Ticks are computed for positive bars too, and
        // left undrawn there.
        for (int j = 0; j < 2; ++j)
            b.ticks[static_cast<size_t>(j)] = {ends[j][0] - 0.15 * dy, ends[j][1] + 0.15 * dx, ends[j][0] + 0.15 * dy,
                                               ends[j][1] - 0.15 * dx};
    }
    return bars;
}

std::array<PrincipalBar, 2> PrincipalBarsOfNode(const ResultContext& c, int32_t node) {
    const LoadedNet& n = c.net;
    const ResultValues& r = c.result;
    // The first principal values occupy entries 1 to NK and the second ones the NK entries after
    // them. The shear factor is applied before the angle is worked out, so the angle refers to the
    // drawing's axes.
    return PrincipalBarGeometry(n.XGriD[static_cast<size_t>(node)], n.YGriD[static_cast<size_t>(node)],
                                comp(r.Component1, node), comp(r.Component2, node),
                                r.ShearToDrawing * comp(r.Component3, node), value(c, node), value(c, n.NK + node),
                                c.view.ValueScale, r.ShearIsStrain);
}

void DrawPrincipalBars(ResultContext& c, VORNAGraphicClass& g, bool ExtentsOnly,
                       const std::function<void(double, double)>& extend) {
    const LoadedNet& n = c.net;
    auto barsOf = [&](int32_t node) { return PrincipalBarsOfNode(c, node); };
    auto line = [&](double x1, double y1, double x2, double y2) {
        g.MovePen(x1, y1, 0, true, true);
        g.plot(x2, y2, 0, true, true);
    };
    // The measuring run uses the same bar geometry as the drawing run, so the extents fit what is
    // drawn later. It returns before a pen is selected.
    if (ExtentsOnly) {
        for (int32_t i = 1; i <= n.NVisibleNodes; ++i)
            for (const PrincipalBar& b : barsOf(n.VisibleNodes[static_cast<size_t>(i)])) {
                // An empty std::function throws when it is called, so without a receiver the bars
                // are passed over.
                if (!extend) continue;
                // The ends of a negative bar are the midpoints of its ticks, so the tick ends
                // alone already enclose the whole bar.
                if (b.negative) {
                    for (const auto& t : b.ticks) extend(t[0], t[1]), extend(t[2], t[3]);
                } else {
                    extend(b.from[0], b.from[1]), extend(b.to[0], b.to[1]);
                }
            }
        return;
    }
    // Negative bars go first with pen 12, the others afterwards with pen 11. One pass for each
    // sign means one pen selection per pass, and where bars cross the non-negative ones lie on
    // top.
    for (int pass = 0; pass < 2; ++pass) {
        selectPen(c, pass == 0 ? 12 : 11);
        for (int32_t i = 1; i <= n.NVisibleNodes; ++i)
            for (const PrincipalBar& b : barsOf(n.VisibleNodes[static_cast<size_t>(i)])) {
                if (b.negative != (pass == 0)) continue;
                line(b.from[0], b.from[1], b.to[0], b.to[1]);
                if (b.negative)
                    for (const auto& t : b.ticks) line(t[0], t[1], t[2], t[3]);
            }
    }
}

// ---- deformed soil mesh ----

void DrawDeformedSoilMesh(ResultContext& c, VORNAGraphicClass& g) {
    selectPen(c, 24);
    // In the vertical planes 3 and 4 the second displacement component runs against the drawing's
    // y axis. At scale 100 a component of 0.002 moves the point by -0.2 there and by +0.2 in other
    // planes.
    const double f = c.graphic.ChosenPlane == 3 || c.graphic.ChosenPlane == 4 ? -1 : 1;
    const double s = c.view.ValueScale;
    const LoadedNet& n = c.net;
    const ResultValues& r = c.result;
    // Both ends of a side are moved by their own node's displacement, so neighbouring elements
    // stay joined at shared nodes.
    forDrawnSides(c, kDrawnSides, [&](int32_t a, int32_t b) {
        g.MovePen(n.XGriD[static_cast<size_t>(a)] + s * comp(r.Component1, a),
                  n.YGriD[static_cast<size_t>(a)] + f * s * comp(r.Component2, a), 0, true, true);
        g.plot(n.XGriD[static_cast<size_t>(b)] + s * comp(r.Component1, b),
               n.YGriD[static_cast<size_t>(b)] + f * s * comp(r.Component2, b), 0, true, true);
    });
}

void DrawDeformedMembers(ResultContext& c, VORNAGraphicClass& g, const std::vector<int32_t>& NodeStart,
                         const std::vector<int32_t>& NodeEnd) {
    selectPen(c, 24);
    const double s = c.view.ValueScale;
    const LoadedNet& n = c.net;
    const ResultValues& r = c.result;
    auto at = [&](int32_t k, double& x, double& y) {
        x = n.XGriD[static_cast<size_t>(k)] + s * comp(r.Component1, k);
        y = n.YGriD[static_cast<size_t>(k)] + s * comp(r.Component2, k);
    };
    // Entry 0 of both lists is a filler. If the lists differ in length, the surplus entries are
    // ignored.
    for (size_t i = 1; i < NodeStart.size() && i < NodeEnd.size(); ++i) {
        const int32_t a = NodeStart[i], b = NodeEnd[i];
        // The bounds come first, because the nodes index the net's arrays and short-circuiting
        // keeps a bad number away from IsNodeInRange. A member with equal end nodes has no length
        // and is skipped too.
        if (a < 1 || b < 1 || a > n.NK || b > n.NK || a == b || !IsNodeInRange(n, a) || !IsNodeInRange(n, b)) continue;
        double x1, y1, x2, y2;
        at(a, x1, y1);
        at(b, x2, y2);
        g.MovePen(x1, y1, 0, true, true);
        g.plot(x2, y2, 0, true, true);
    }
}

// ---- values, circle diagrams, reaction arrows ----

void DrawResultValues(ResultContext& c, VORNAGraphicClass& g) {
    GraphicState& gs = c.graphic;
    const int kind = gs.GraphicType;
    // Display is the entry of DisplayVal that switches the written values on for this kind. It
    // stays -1 for the value table, whose values are written regardless of the switches.
    int pen = 0, display = -1;
    switch (kind) {
        case ResultIsometric: pen = 3, display = 11; break;
        case ValueTabulation: pen = 0; break;
        case ResultDistribuation: pen = 4, display = 14; break;
        case CircularDiagramms: pen = 7, display = 13; break;
        case ReactionArrows: pen = 8, display = 9; break;
        case SoilVectorDeformation: pen = 23, display = 15; break;
        case SoilMeshDeformation: pen = 24, display = 16; break;
        default: return;
    }
    // Kinds without a pen of their own get the stock null pen, so no outline is left over from the
    // previous selection.
    gdi::SelectObject(hdc(), pen ? c.settings.Pens[static_cast<size_t>(pen)] : gdi::GetStockObject(gdi::NULL_PEN));
    const bool writing = kind == ValueTabulation ||
                         (display >= 0 && c.settings.DisplayVal[static_cast<size_t>(display)]);
    // Reinforcement and reaction results leave out zero nodes altogether, both the symbol and the
    // text.
    const bool skipZero = gs.ReinforcementResult || isReactionTitle(gs.ResultTitle);
    if (kind != CircularDiagramms) g.TextAtt(24, VORNAGraphicClass::Beta, false, false);
    const double s = c.view.ValueScale;
    // The font height is kept in hundredths of a drawing unit: 35 gives a text height of 0.35. The
    // label offsets below are multiples of it.
    const double h = ClsKalGraphic::FontHeight / 100.0;
    const double sigma = gs.ChosenPlane == 3 || gs.ChosenPlane == 4 ? -1 : 1;
    const LoadedNet& n = c.net;
    ResultValues& r = c.result;
    const std::string& t = gs.ResultTitle;
    const std::string react = "ردود الأفعال";
    // the values written together share one precision
    double largest = 0;
    if (writing)
        for (int32_t k = 1; k <= n.NVisibleNodes; ++k) {
            const float v = value(c, n.VisibleNodes[static_cast<size_t>(k)]);
            // Failure markers are printed as stars, so they must not decide how many decimals the
            // real values get. Values are compared after the unit factor, as they will be printed.
            if (!isFailureMarker(v)) largest = BasUnits::ShownPrecision::largerMagnitude(largest, v * gs.UnitFactor);
        }
    const BasUnits::ShownPrecision shown(gs.NumberFormat, largest);
    for (int32_t k = 1; k <= n.NVisibleNodes; ++k) {
        const int32_t node = n.VisibleNodes[static_cast<size_t>(k)];
        const double X = n.XGriD[static_cast<size_t>(node)], Y = n.YGriD[static_cast<size_t>(node)];
        float v = value(c, node);
        if (v == 0 && skipZero) continue;
        double dx = 0, dy = 0, dz = 0;
        const double A = comp(r.Component1, node), B = comp(r.Component2, node);
        switch (kind) {
            case ResultIsometric:
                // With the grid on, a line ties each surface point to its node in the plane. It
                // uses the same turned sign as DrawResultIsometric, so both meet at the same
                // height.
                if (c.plot.Grid) {
                    g.MovePen(X, Y, -s * v, true, true);
                    g.plot(X, Y, 0, true, true);
                }
                break;
            case CircularDiagramms: {
                // The circle's diameter, not its radius, is the scaled value: -50 at scale 0.02
                // gives radius 0.5. The fabs is needed because the sign shows in the fill instead.
                const double rad = std::fabs(v) * s / 2;
                if (!(r.HasFailedSections && isFailureMarker(v))) {
                    float gx = 0, gy = 0;
                    g.LocalToGlobal(static_cast<float>(X), static_cast<float>(Y), gx, gy);
                    // Without coloured circles, positive and zero values are filled with brush 0
                    // and negative ones stay open through the null brush. With colours, brushes 9
                    // and 10 tell the signs apart.
                    const int32_t brush = v >= 0 ? (c.plot.FarbigeKreise ? c.settings.PaintBrushes[9]
                                                                         : c.settings.PaintBrushes[0])
                                                 : (c.plot.FarbigeKreise ? c.settings.PaintBrushes[10]
                                                                         : c.settings.NullBrush);
                    g.Circ(gx, gy, 0, static_cast<float>(rad), true, brush, true, false);
                }
                // Together with the half text height added when writing, the label starts one text
                // height clear of the circle's bounding square, at X + rad + h and Y - rad - h.
                dx = rad + 0.5 * h;
                dy = -rad - 1.5 * h;
                break;
            }
            case ReactionArrows:
                // The exact title picks the axis and the kind of symbol, with 1 for forces and 2
                // for moments. The label is shifted along the same axis by the scaled value and
                // one text height; for moments half the scaled value is used. A title that matches
                // no branch draws no symbol but can still get its value.
                if (t == react + " V") g.Arrow(X, Y, 0, 0, 0, v, static_cast<float>(s), 1), dz = -s * v - h;
                else if (t == react + " Rv") g.Arrow(X, Y, 0, 0, v, 0, static_cast<float>(s), 1), dy = -s * v - h;
                else if (t == react + " Rh") g.Arrow(X, Y, 0, v, 0, 0, static_cast<float>(s), 1), dx = -s * v - h;
                else if (t == react + " Mx") g.Arrow(X, Y, 0, v, 0, 0, static_cast<float>(s), 2), dx = -s * v / 2 - h;
                else if (t == react + " My") g.Arrow(X, Y, 0, 0, v, 0, static_cast<float>(s), 2), dy = -s * v / 2 - h;
                else if (t == react + " M") {
                    g.MomentSymbol(static_cast<float>(s * v / 2), static_cast<float>(X), static_cast<float>(Y), 0, true, true);
                    // This changes the graphic state of the context, not just the picture, and
                    // stays set after the drawing.
                    gs.LegendKind = 0;
                    dx = dy = -s * v / 2 - h;
                }
                break;
            case SoilVectorDeformation:
                // The arrow is given the displaced position, node plus scaled displacement. A node
                // that does not move gets none, as a zero vector has no direction.
                if (A != 0 || B != 0)
                    g.Arrow(X + s * A, Y + sigma * s * B, 0, A, sigma * B, 0, static_cast<float>(s), 1);
                // A label on the negative side is pushed two text heights further out, to leave
                // room between it and the arrow's end.
                dx = A >= 0 ? s * A : s * A - 2 * h;
                dy = sigma * B >= 0 ? sigma * s * B : sigma * s * B - 2 * h;
                break;
            case SoilMeshDeformation:
                dx = s * A, dy = sigma * s * B;
                break;
            default: break;
        }
        // The symbols above are drawn whether or not values are written; from here on it is only
        // about text.
        if (!writing) continue;
        std::string text;
        if (isFailureMarker(v)) {
            // The marker is replaced in the context itself, so after this the result holds 0 for
            // the node, and a second drawing from the same values no longer finds the failure.
            r.Values[static_cast<size_t>(node)] = 0;
            v = 0;
            text = "***";
        } else {
            text = shown.text(v * gs.UnitFactor);
        }
        // Beam systems write no zeros. In other systems the next test drops zeros from surfaces,
        // distribution curves and circles, but keeps them in tables and displacement pictures.
        if (v == 0 && c.method.BeamSystem) continue;
        if (text == "***" || v != 0 || (kind != ResultIsometric && kind != ResultDistribuation && kind != CircularDiagramms))
            g.PlotText(text, X + dx + 0.5 * h, Y + dy + 0.5 * h, dz, true, true);
    }
}

// ---- contour graphic ----

void GetElementVertices(const ResultContext& c, VORNAGraphicClass& g, int32_t element, std::vector<float>& X,
                        std::vector<float>& Y, std::vector<float>& V) {
    const FElementType& e = c.net.FElement[static_cast<size_t>(element)];
    const int n = corners(e);
    // The arrays are 1-based like the element's corners, with entry 0 left at 0. They are resized
    // on every call, so a caller can reuse the same vectors for triangles and quadrilaterals.
    X.assign(static_cast<size_t>(n) + 1, 0.0f);
    Y = X;
    V = X;
    // Turns global coordinates into device units by way of hundredths, the unit the font height
    // also uses.
    const double f = 100.0 * VORNAGraphicClass::AdjustmentFactor();
    for (int i = 1; i <= n; ++i) {
        const int32_t node = e.Node[i];
        float gx = 0, gy = 0;
        g.LocalToGlobal(c.net.XGriD[static_cast<size_t>(node)], c.net.YGriD[static_cast<size_t>(node)], gx, gy);
        float x = static_cast<float>(gx * f), y = static_cast<float>(gy * f), z = 0;
        V[static_cast<size_t>(i)] = value(c, node);
        // RotationPt changes x, y and z in place, so it must come after the scaling and before the
        // corner is stored.
        g.RotationPt(x, y, z);
        X[static_cast<size_t>(i)] = x;
        Y[static_cast<size_t>(i)] = y;
    }
}

void DrawContourGraphic(ResultContext& c, VORNAGraphicClass& g, ClsContour& contour, const ContourLevels& L) {
    const GraphicState& gs = c.graphic;
    const LoadedNet& n = c.net;
    std::vector<float> X, Y, V;
    // A step beyond the end of the list counts as 0, so the level then simply stays where it is.
    auto dv = [&](int k) { return static_cast<size_t>(k) < L.SngDv.size() ? L.SngDv[static_cast<size_t>(k)] : 0.0f; };
    // the level labels share one precision
    double largest = 0;
    {
        float level = L.SngCmin;
        // Runs through the same sums as levelLines, including level 0. With a minimum of 0 and
        // three steps of 5 the levels are 0, 5, 10 and 15, and 15 sets the precision of all
        // labels.
        for (int k = 0; k <= L.IntNc; ++k) {
            if (k > 0) level += dv(k);
            largest = BasUnits::ShownPrecision::largerMagnitude(largest, level * gs.UnitFactor);
        }
    }
    const BasUnits::ShownPrecision shown(gs.NumberFormat, largest);
    auto allElements = [&](ContourDrawOrNumbering drawing, float U, float Lo) {
        const std::string label = shown.text(U * gs.UnitFactor);
        for (int32_t i = 1; i <= n.NVisibleElements; ++i) {
            // X, Y and V are shared buffers, refilled for each element just before it is drawn.
            GetElementVertices(c, g, n.VisibleElements[static_cast<size_t>(i)], X, Y, V);
            contour.DrawElementContour(hdc(), X, Y, V, drawing, U, Lo, label, c.plot.WritingFactor);
        }
    };
    auto levelLines = [&](ContourDrawOrNumbering drawing) {
        // The numbering run selects no pen and leaves the device with the one already in use.
        if (drawing == ContourDrawOrNumbering::ContourDrawing) selectPen(c, 5);
        float level = L.SngCmin;
        for (int k = 0; k <= L.IntNc; ++k) {
            if (k > 0) level += dv(k);
            // a level that is zero but for the rounding of the levels lies at 0
            const float step = std::fabs(dv(std::max(k, 1)));
            // Adding float steps can miss zero slightly. With steps of 5 the limit is 0.0005, so a
            // level of 0.0002 becomes exactly 0, and the following levels are added up from that
            // clean value.
            if (std::fabs(level) < 1e-4f * step) level = 0;
            allElements(drawing, level, level);
        }
    };
    auto net = [&] {
        DrawNetBorder(c, g);
        selectPen(c, 1);  // the net's own pen
        if (c.plot.Grid) DrawNetSides(c, g, kDrawnSides);
    };
    // Painted bands cover what lies beneath them, so they come first, then the net and last the
    // level lines. Without colour nothing is filled, and the lines can go before the net.
    if (c.plot.FarbigeIsolinien) {
        gdi::SelectObject(hdc(), c.settings.Pens[0] ? c.settings.Pens[0] : gdi::GetStockObject(gdi::NULL_PEN));
        float lo = L.SngCmin;
        // This n is the number of bands and hides the net of the same name inside this block; the
        // lambdas above still refer to the net.
        const int n = graphics::page::contourBandCount(L.SngDv, L.IntNc);
        for (int i = 1; i <= n; ++i) {
            float Lo = lo, U = lo + dv(i);
            lo = U;
            // The outermost bands reach ten steps further, so values just outside the levels are
            // painted as well. With levels 0 to 15 in steps of 5, band 1 covers -50 to 5 and band
            // 3 covers 10 to 65. The running limit was stored before this, so the bands between
            // are not shifted.
            if (i == 1) Lo -= 10 * dv(1);
            if (i == n) U += 10 * dv(n);
            const size_t b = static_cast<size_t>(graphics::page::bandColourIndex(i, n));
            if (c.settings.ScaleBrushes[b]) gdi::SelectObject(hdc(), c.settings.ScaleBrushes[b]);
            allElements(ContourDrawOrNumbering::ContourPainting, U, Lo);
        }
        net();
        if (c.plot.LinienZeichnen) levelLines(ContourDrawOrNumbering::ContourDrawing);
    } else {
        if (c.settings.NullBrush) gdi::SelectObject(hdc(), c.settings.NullBrush);
        levelLines(ContourDrawOrNumbering::ContourDrawing);
        net();
    }
    if (c.settings.DisplayVal[12]) {
        g.TextAtt(30, VORNAGraphicClass::Beta, false, false);
        // Sets the shared font height, which keeps this value after the drawing ends.
        ClsKalGraphic::FontHeight =
            static_cast<int32_t>(plat::vbRoundHalfEven(100.0 * c.settings.FontSize * c.view.DrawingScale));
        // the labels in the drawing font (data and results texts) with its style
        const std::string& face =
            ClsKalGraphic::FontFaceName.empty() ? c.settings.FontFaceName : ClsKalGraphic::FontFaceName;
        const int32_t weight = ClsKalGraphic::FontWeight > 0 ? ClsKalGraphic::FontWeight : c.settings.FontWeight;
        // Passes the label height in device units: hundredths times the adjustment factor,
        // matching the coordinates from GetElementVertices.
        contour.SetContourFontData(face, 0, weight, ClsKalGraphic::FontItalicOut, ClsKalGraphic::FontUnderlineOut,
                                   ClsKalGraphic::FontStrikeOut,
                                   static_cast<int32_t>(plat::vbRoundHalfEven(ClsKalGraphic::FontHeight *
                                                                              VORNAGraphicClass::AdjustmentFactor())));
        levelLines(ContourDrawOrNumbering::ContourNumbering);
    }
    // The stars go on last, on top of bands and lines. They are placed with the same conversion as
    // the element corners, so they sit on their nodes.
    if (c.result.HasFailedSections) {
        g.TextAtt(30, VORNAGraphicClass::Beta, false, false);
        const double f = 100.0 * VORNAGraphicClass::AdjustmentFactor();
        for (int32_t k = 1; k <= n.NVisibleNodes; ++k) {
            const int32_t node = n.VisibleNodes[static_cast<size_t>(k)];
            if (!isFailureMarker(value(c, node))) continue;
            float gx = 0, gy = 0;
            g.LocalToGlobal(n.XGriD[static_cast<size_t>(node)], n.YGriD[static_cast<size_t>(node)], gx, gy);
            float x = static_cast<float>(gx * f), y = static_cast<float>(gy * f), z = 0;
            g.RotationPt(x, y, z);
            gdi::TextOut(hdc(), static_cast<int32_t>(plat::vbRoundHalfEven(x)),
                         static_cast<int32_t>(plat::vbRoundHalfEven(y)), "***");
        }
    }
}

}  // namespace gres
