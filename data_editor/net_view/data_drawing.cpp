// Drawers of the node-bound data kinds: supports, springs, plane-frame and
// wall-plate loads, piles, additional settlements and beams.
#include <algorithm>
#include <cmath>
#include <exception>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/core/cls_kalder.h"
#include "common/drawing/cls_kal_graphic.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "data_editor/loads/load_model.h"
#include "data_editor/net_view/net_view.h"
#include "program_common/units/bas_units.h"

namespace Graphik {

namespace {

constexpr double kPi = 3.14159265358979323846;

// An index outside Pens leaves the device on whatever pen was selected before, so the drawing goes
// on in the previous colour instead of failing.
void selectPen(int i) {
    if (i >= 0 && i < static_cast<int>(Pens.size())) gdi::SelectObject(ClsKalGraphic::TargetDevice_hDC, Pens[i]);
}
// An index outside Brushes gives NullBrush, so the shape is drawn without a fill.
gdi::HBRUSH brush(int i) { return i >= 0 && i < static_cast<int>(Brushes.size()) ? Brushes[i] : NullBrush; }
// A missing setting counts as 0. The callers multiply the result by 0.1 before using it as a
// drawing size.
float ord(int i) {
    const auto& o = Settings().OrdinateValues;
    return i < static_cast<int>(o.size()) ? o[i] : 0.f;
}
// A missing flag counts as switched off, so a short settings list hides labels and leaves the
// symbols in place.
bool display(int i) {
    const auto& d = Settings().DisplayFlags;
    return i < static_cast<int>(d.size()) && d[i];
}
float textHeight() { return Settings().FontSize * 0.1f; }
// Node numbers start at 1. The drawers index XGriD and YGriD unchecked after this test, so it has
// to come before each such access.
bool inNet(int32_t n) { return n >= 1 && n <= GLOBAL::Nk; }
// Only the letter F marks a free direction. Any other entry is a restraint and gets a symbol, even
// when its number is 0.
bool isFree(const std::string& s) { return s == "F" || s == "f"; }
float conditionValue(const std::string& s) { return ClsKalder::CSngPrivate(KalderVariant(s)); }
std::string plain(double v) { return BasUnits::FormatValue(v, ""); }
// Labels along a member turn with the slab only where the slab is drawn turned.
double slabAngle() { return GlobalView ? VORNAGraphicClass::Beta : 0; }
// A spring constant as its plain Single text (every stored digit).
std::string stiffness(double v) { return plain(v); }
// Reads a table without throwing: an index outside it gives T{}, which is 0 for numbers. The
// callers rely on this and test the result afterwards, for instance with inNet, which rejects node
// 0.
template <class T>
T at(const std::vector<T>& v, int32_t i) {
    return i >= 0 && i < static_cast<int32_t>(v.size()) ? v[i] : T{};
}
// Converts a point for calls that take no GlobalView argument, such as Circ. The inputs are
// copies, so a caller may pass the same variables as input and output.
void toView(float x, float y, float& vx, float& vy) {
    if (GlobalView) {
        VORNAGraphicClass g;
        g.LocalToGlobal(x, y, vx, vy);
    } else {
        vx = x, vy = y;
    }
}

// Triangle with a hatched base: tip at (X, Y), base centre (bx, by), mark angle.
void triangle(VORNAGraphicClass& g, float X, float Y, float x2, float y2, float x3, float y3, float bx, float by,
              float s, float angle, float v) {
    // Slot 0 is a filler, because the corners are counted from 1 up to the 3 passed to
    // DrawPolygon.
    std::vector<float> xs{0, X, x2, x3}, ys{0, Y, y2, y3};
    g.DrawPolygon(3, xs, ys, true, brush(2), GlobalView, v);
    g.FixedMark(bx, by, 0, SpringAxis::AboutZ_Axis, s, angle, true, GlobalView, 0, v);
}

// Shared by the plane frame and the wall plate. The first pass draws the symbols and the second
// writes the values; only the frame has rotational restraints and hinges.
void frameOrWallSupports(bool frame) {
    using namespace GLOBAL;
    const auto& d = SupportData;
    // A frame without supports still goes on when it has hinges, while a wall needs at least one
    // support.
    if (d.NSupport == 0 && (!frame || d.NHinge == 0)) return;
    selectPen(15);
    const float s = ord(2) * 0.1f, r = ord(1) * 0.1f, h = textHeight();
    // Height and half base of an equilateral triangle with side s. For s = 1 the horizontal
    // support has its tip at the node and its base corners 0.866 to the left, 0.5 up and 0.5 down.
    const float sn = static_cast<float>(std::sin(kPi / 3)), cs = static_cast<float>(std::cos(kPi / 3));
    VORNAGraphicClass g;
    for (int32_t i = 1; i <= d.NSupport; ++i) {
        const int32_t n = at(d.SupportNode, i);
        if (!inNet(n)) {
            // The case is only recorded here and the remaining supports are still drawn. The label
            // pass skips the same node without recording it again.
            OutOfNetCase = OutOfNet::SupportsOutOfNet;
            continue;
        }
        const float X = XGriD[n], Y = YGriD[n];
        const std::string u = at(d.SupportU, i), w = at(d.SupportW, i), t = at(d.SupportTheta, i);
        // The restraint along X puts its triangle to the left of the node, and the one along Y
        // puts it below, so both can be shown at one node without covering each other.
        if (!isFree(u))
            triangle(g, X, Y, X - s * sn, Y + s * cs, X - s * sn, Y - s * cs, X - s * sn, Y, s, -90, conditionValue(u));
        if (!isFree(w))
            triangle(g, X, Y, X - s * cs, Y - s * sn, X + s * cs, Y - s * sn, X, Y - s * sn, s, 0, conditionValue(w));
        if (frame && !isFree(t))
            g.FixedMark(X, Y, 0, SpringAxis::AboutZ_Axis, r, 90, true, GlobalView, 0, conditionValue(t));
    }
    if (frame) {
        for (int32_t k = 1; k <= d.NHinge; ++k) {
            const int32_t j = at(d.HingeBeam, k);
            if (j < 1 || j > NEGrid) continue;
            const int32_t a = at(NodeStart, j), b = at(NodeEnd, j), code = at(d.HingeKind, k);
            if (((code == 1 || code == 3) && !inNet(a)) || ((code == 2 || code == 3) && !inNet(b))) {
                OutOfNetCase = OutOfNet::SupportsOutOfNet;
                continue;
            }
            // Draws a hinge at node p on the member running towards q. Calling it with the ends
            // swapped therefore places the hinge at the other end.
            auto circle = [&](int32_t p, int32_t q) {
                const double dx = XGriD[q] - XGriD[p], dy = YGriD[q] - YGriD[p], L = std::hypot(dx, dy);
                // The direction is found by dividing by the length, so coincident ends stop the
                // drawing here. The exception reaches DrawBoundaryFrame, which reports it, and the
                // labels below are then not written.
                if (L == 0) throw std::runtime_error("عضو بمفصل طوله صفر");
                // The centre lies s/2 from the node along the member, so a circle of radius s/2
                // touches the node. With s = 0.4 and a member from (0, 0) to (3, 4), L is 5 and
                // the centre is (0.12, 0.16).
                float cx = static_cast<float>(XGriD[p] + s / 2 * dx / L), cy = static_cast<float>(YGriD[p] + s / 2 * dy / L);
                // Circ is given no GlobalView here, so the centre must be converted first or the
                // circle would stay behind when the slab is drawn turned.
                toView(cx, cy, cx, cy);
                g.Circ(cx, cy, 0, s / 2, false, 1, true);
            };
            // Code 1 sets a hinge at the start node, 2 at the end node and 3 at both. Other codes
            // draw nothing.
            if (code == 1 || code == 3) circle(a, b);
            if (code == 2 || code == 3) circle(b, a);
        }
    }
    if (!display(2)) return;
    // This factor converts the two displacement values. The rotation value is written as entered.
    const double lf2 = unitSettings().Unit_Length2Factor;
    for (int32_t i = 1; i <= d.NSupport; ++i) {
        const int32_t n = at(d.SupportNode, i);
        if (!inNet(n)) continue;
        const float X = XGriD[n], Y = YGriD[n];
        const std::string u = at(d.SupportU, i), w = at(d.SupportW, i), t = at(d.SupportTheta, i);
        // A value of 0 keeps its symbol but gets no number.
        if (!isFree(u) && conditionValue(u) != 0) {
            // Right alignment makes the text end beside the triangle instead of running across it.
            // The other two labels set alignment 0 again, because the setting stays in force
            // between calls.
            g.TextAtt(static_cast<int32_t>(gdi::TA_RIGHT), 0, false, false);
            g.PlotText(plain(conditionValue(u) * lf2), X - s * sn - 0.2f * h, Y + s * cs + 1.2f * h, 0, GlobalView, true);
        }
        if (!isFree(w) && conditionValue(w) != 0) {
            g.TextAtt(0, 0, false, false);
            g.PlotText(plain(conditionValue(w) * lf2), X + s * cs + 0.2f * h, Y - s * sn - 0.2f * h, 0, GlobalView, true);
        }
        if (frame && !isFree(t) && conditionValue(t) != 0) {
            g.TextAtt(0, 0, false, false);
            g.PlotText(plain(conditionValue(t)), X + r / 2 + 0.2f * h, Y + h, 0, GlobalView, true);
        }
    }
}

}  // namespace

// Draws the slab supports in two passes, symbols first and values second. Each node can show a
// vertical restraint and two rotational ones.
void DrawBoundaryCondition() {
    using namespace GLOBAL;
    try {
        const auto& d = SupportData;
        if (d.NSupport == 0) return;
        selectPen(15);
        const float s = ord(2) * 0.1f, r = ord(1) * 0.1f, h = textHeight();
        VORNAGraphicClass g;
        for (int32_t i = 1; i <= d.NSupport; ++i) {
            const int32_t n = at(d.SupportNode, i);
            if (!inNet(n)) {
                OutOfNetCase = OutOfNet::SupportsOutOfNet;
                continue;
            }
            const float X = XGriD[n], Y = YGriD[n];
            const std::string w = at(d.SupportW, i), tx = at(d.SupportThetaX, i), ty = at(d.SupportThetaY, i);
            if (!isFree(w)) {
                if (PlotFlags.ShowColumnType) {
                    const int32_t t = at(d.SupportColumnType, i);
                    // A column type outside the table ends the whole drawing through the catch
                    // below, unlike a node outside the net, which costs only its own symbol.
                    if (t < 1 || t > d.NSupportColumnType) throw std::out_of_range("support column type");
                    // Types 1 to 13 each have their own brush after ColumnGroupStartNo, and all
                    // higher types share brush 81. Type 13 gives ColumnGroupStartNo + 13, while
                    // type 14 gives 81.
                    const int c = t <= 13 ? ColumnGroupStartNo + t : 81;
                    // The column is drawn with its own dimensions from the type table, so its size
                    // does not follow the symbol size s.
                    g.DrawCenteredBox(X, Y, d.SupportColumnA.at(t), d.SupportColumnB.at(t), false, brush(c), GlobalView);
                } else {
                    // Without column types the support is a square of side s centred on the node.
                    // The four pen calls after it add both diagonals.
                    g.Draw_box(X - s / 2, Y - s / 2, X + s / 2, Y + s / 2, false, brush(2), GlobalView, conditionValue(w));
                    g.MovePen(X - s / 2, Y - s / 2, 0, GlobalView, true);
                    g.plot(X + s / 2, Y + s / 2, 0, GlobalView, true);
                    g.MovePen(X - s / 2, Y + s / 2, 0, GlobalView, true);
                    g.plot(X + s / 2, Y - s / 2, 0, GlobalView, true);
                }
            }
            // The two rotational marks use the same size and differ only in angle, 0 for the X
            // rotation and 90 for the Y rotation, which keeps them apart at one node.
            if (!isFree(tx)) g.FixedMark(X, Y, 0, SpringAxis::AboutZ_Axis, r, 0, true, GlobalView, 0, conditionValue(tx));
            if (!isFree(ty)) g.FixedMark(X, Y, 0, SpringAxis::AboutZ_Axis, r, 90, true, GlobalView, 0, conditionValue(ty));
        }
        if (!display(2)) return;
        g.TextAtt(0, 0, false, false);
        const double lf2 = unitSettings().Unit_Length2Factor;
        for (int32_t i = 1; i <= d.NSupport; ++i) {
            const int32_t n = at(d.SupportNode, i);
            if (!inNet(n)) continue;
            const float X = XGriD[n], Y = YGriD[n];
            const std::string w = at(d.SupportW, i), tx = at(d.SupportThetaX, i), ty = at(d.SupportThetaY, i);
            // The vertical value belongs to the crossed square, so it is left out when the column
            // itself is drawn. The rotation values are written in both cases.
            if (!isFree(w) && conditionValue(w) != 0 && !PlotFlags.ShowColumnType)
                g.PlotText(plain(conditionValue(w) * lf2), X + s / 2 + 0.2f * h, Y - s / 2 - 0.2f * h, 0, GlobalView, true);
            if (!isFree(tx) && conditionValue(tx) != 0)
                g.PlotText(plain(conditionValue(tx)), X + r / 2 + 0.2f * h, Y + h, 0, GlobalView, true);
            if (!isFree(ty) && conditionValue(ty) != 0)
                g.PlotText(plain(conditionValue(ty)), X + r / 4 + 0.2f * h, Y + r / 2 + h, 0, GlobalView, true);
        }
    } catch (const std::exception&) {
        HandleDrawingError("DrawBoundaryCondition");
    }
}

// The catch keeps a drawing error from leaving the function: it is passed on by name to
// HandleDrawingError, and what was drawn up to then stays.
void DrawBoundaryFrame() {
    try {
        frameOrWallSupports(true);
    } catch (const std::exception&) {
        HandleDrawingError("DrawBoundaryFrame");
    }
}

// Passes false, so rotational restraints and hinges are ignored even if the support data contains
// them.
void DrawBoundaryWall() {
    try {
        frameOrWallSupports(false);
    } catch (const std::exception&) {
        HandleDrawingError("DrawBoundaryWall");
    }
}

namespace {

enum class SpringKind { Slab, Frame, Wall };

// Draws the springs of all three kinds from the same table. A slab uses the vertical and both
// rotational constants, a frame the horizontal, the vertical and the X rotation, and a wall only
// the horizontal and the vertical. A constant of 0 means that there is no spring.
void springs(SpringKind kind) {
    using namespace GLOBAL;
    const auto& d = SpringSupportData;
    if (d.NSpring < 1) return;
    selectPen(20);
    const float dd = ord(5) * 0.1f, v = ord(4) * 0.1f, h = textHeight();
    VORNAGraphicClass g;
    // Brush 3 is the plain spring colour. For slabs shown with column types, c takes the column's
    // brush, and the rotational springs drawn after the column use it too.
    int c = 3;
    for (int32_t i = 1; i <= d.NSpring; ++i) {
        const int32_t n = at(d.SpringNode, i);
        if (!inNet(n)) {
            OutOfNetCase = OutOfNet::SpringsOutOfNet;
            continue;
        }
        const float X = XGriD[n], Y = YGriD[n];
        const float kv = at(d.SpringVertical, i), kh = at(d.SpringHorizontal, i);
        const float ktx = at(d.SpringRotationX, i), kty = at(d.SpringRotationY, i);
        if (kind == SpringKind::Slab) {
            if (kv != 0) {
                if (PlotFlags.ShowColumnType) {
                    const int32_t t = at(d.SpringColumnType, i);
                    // The later table access would throw for a type past the end of the vectors
                    // anyway; this test also catches type 0, which at() returns for a missing
                    // entry.
                    if (t < 1 || t > d.NSpringColumnType) throw std::out_of_range("spring column type");
                    c = t <= 13 ? ColumnGroupStartNo + t : 81;
                    g.DrawCenteredBox(X, Y, d.SpringColumnA.at(t), d.SpringColumnB.at(t), false, brush(c), GlobalView);
                } else {
                    // The offset (0, -v) points the spring downwards from the node. The horizontal
                    // spring further down uses (-v, 0) and so extends to the left.
                    g.VerticalSpring(X, Y, 0, 0, -v, 0, true, GlobalView, brush(c));
                }
            }
            if (kty != 0) g.RotationalSpring(X, Y, 0, SpringAxis::AboutZ_Axis, dd, 90, true, GlobalView, brush(c));
            if (ktx != 0) g.RotationalSpring(X, Y, 0, SpringAxis::AboutZ_Axis, dd, 0, true, GlobalView, brush(c));
        } else {
            if (kh != 0) g.VerticalSpring(X, Y, 0, -v, 0, 0, true, GlobalView, brush(3));
            if (kv != 0) g.VerticalSpring(X, Y, 0, 0, -v, 0, true, GlobalView, brush(3));
            if (kind == SpringKind::Frame && ktx != 0)
                g.RotationalSpring(X, Y, 0, SpringAxis::AboutZ_Axis, dd, 0, true, GlobalView, brush(3));
        }
    }
    if (!display(3)) return;
    // Alignment for the slab labels. It stays in force until the next TextAtt call, which is why
    // the branches below switch it and set it again.
    g.TextAtt(PlotFlags.ShowColumnType ? 0 : static_cast<int32_t>(gdi::TA_BASELINE), 0, false, false);
    // Displacement springs are converted as force per length and rotational ones as moment per
    // radian, so the two factors must not be exchanged.
    const double f4 = BasUnits::GetResultUnitFactor(BasUnits::kResultForcePerLength),
                 f9 = BasUnits::GetResultUnitFactor(BasUnits::kResultMomentPerRadian);
    for (int32_t i = 1; i <= d.NSpring; ++i) {
        const int32_t n = at(d.SpringNode, i);
        if (!inNet(n)) continue;
        const float X = XGriD[n], Y = YGriD[n];
        const float kv = at(d.SpringVertical, i), kh = at(d.SpringHorizontal, i);
        const float ktx = at(d.SpringRotationX, i), kty = at(d.SpringRotationY, i);
        if (kind == SpringKind::Slab) {
            if (kv != 0) {
                if (PlotFlags.ShowColumnType) {
                    const int32_t t = at(d.SpringColumnType, i);
                    g.TextAtt(0, 0, false, false);
                    // Half of each column dimension moves the label from the centre to a corner of
                    // the box. A column of 0.4 by 0.6 shifts it by 0.2 in X and by -0.3 in Y.
                    g.PlotText(stiffness(kv * f4), X + at(d.SpringColumnA, t) / 2, Y - at(d.SpringColumnB, t) / 2, 0,
                               GlobalView, true);
                } else {
                    g.PlotText(stiffness(kv * f4), X + 0.25f * h, Y + 0.25f * h, 0, GlobalView, true);
                }
            }
            // The vertical label has just changed the alignment, so it is set back to the baseline
            // for the rotational labels of this node.
            if (PlotFlags.ShowColumnType) g.TextAtt(static_cast<int32_t>(gdi::TA_BASELINE), 0, false, false);
            if (kty != 0) g.PlotText(stiffness(kty * f9), X + 0.6f * dd, Y + 0.6f * dd, 0, GlobalView, true);
            if (ktx != 0) g.PlotText(stiffness(ktx * f9), X + 0.6f * dd, Y + 0.6f * dd, 0, GlobalView, true);
        } else {
            if (kh != 0) {
                // The horizontal spring lies left of the node, so its text must end there. The
                // alignment returns to 0 right after it, because the next label starts at its own
                // point and runs to the right.
                g.TextAtt(static_cast<int32_t>(gdi::TA_RIGHT), 0, false, false);
                g.PlotText(stiffness(kh * f4), X - dd - 0.25f * h, Y + dd / 2 + 0.25f * h, 0, GlobalView, true);
                g.TextAtt(0, 0, false, false);
            }
            if (kv != 0) g.PlotText(stiffness(kv * f4), X + dd / 2, Y - dd - 0.25f * h, 0, GlobalView, true);
            if (kind == SpringKind::Frame && ktx != 0)
                g.PlotText(stiffness(ktx * f9), X + 0.25f * h, Y + 1.5f * dd, 0, GlobalView, true);
        }
    }
}

// Draws nodal loads for frame and wall, and member loads for the frame only. Member values are
// written together with their arrows, whereas nodal values follow in a last loop after all
// symbols.
void frameLoads(bool frame) {
    using namespace GLOBAL;
    const auto& L = BasLoad::FrameLoads;
    // Moments stay out of the maximum because their symbol has a fixed size. Including them would
    // change the length of the force arrows.
    double m = 0;
    for (const auto& l : L.NodalLoads)
        m = std::max({m, std::fabs(static_cast<double>(l.NodalForceV)), std::fabs(static_cast<double>(l.NodalForceH))});
    const float o3 = ord(3);
    // Scales the largest nodal force to the length o3 * 0.1. With o3 = 10 and m = 200, f is 0.005,
    // so a force of 200 is drawn 1.0 long and one of 50 is drawn 0.25 long. Without any force the
    // factor is 1, which avoids dividing by 0.
    const float f = m > 0 ? static_cast<float>(o3 / m * 0.1) : 1.f;
    // L0 is the full arrow length and also sets the size of the moment symbols and member loads. t
    // is the gap between a symbol and its text.
    const float L0 = o3 * 0.1f, t = Settings().FontSize * 0.25f * 0.1f;
    selectPen(14);
    VORNAGraphicClass g;
    auto nodeOk = [](int32_t n) { return inNet(n); };
    for (const auto& l : L.NodalLoads) {
        const int32_t n = l.NodalLoadNode;
        if (!nodeOk(n)) continue;
        const float x = XGriD[n], y = YGriD[n], V = l.NodalForceV, H = l.NodalForceH;
        if (V != 0) g.Arrow(x, y, 0, 0, -V, 0, f, static_cast<int16_t>(ArrowType::SingleArrow), GlobalView, true);
        if (H != 0) g.Arrow(x, y, 0, H, 0, 0, f, static_cast<int16_t>(ArrowType::SingleArrow), GlobalView, true);
        const float M = frame ? l.NodalMoment : 0.f;
        // Only the sign of the moment reaches the symbol, not its amount. All moments are
        // therefore equally large and differ in their direction of turning.
        if (M != 0) g.MomentSymbol((M > 0 ? 1.f : -1.f) * L0 / 6, x, y, 0, GlobalView, true);
    }
    const std::string& fmt = numberFormats().format[0];
    if (frame) {
        for (const auto& ml : L.MemberLoads) {
            // Finds the loaded beam by its number. A load naming a beam outside 1 to NEGrid
            // matches nothing and is passed over without a report, while a beam with nodes outside
            // the net is recorded.
            for (int32_t k = 1; k <= NEGrid; ++k) {
                if (ml.MemberLoadBeam != k) continue;
                const int32_t a = at(NodeStart, k), e = at(NodeEnd, k);
                if (!inNet(a) || !inNet(e)) {
                    OutOfNetCase = OutOfNet::LineLoadsOutOfNet;
                    continue;
                }
                const double dx = XGriD[e] - XGriD[a], dy = YGriD[e] - YGriD[a], len = std::hypot(dx, dy);
                // The steps and directions below divide by the length, so a beam without length is
                // left out.
                if (len == 0) continue;
                // Arrows stand about 0.25 apart with at least two intervals. A length of 1.1 gives
                // 4 intervals of 0.275 and 5 arrows; a length of 0.3 gives 2 intervals of 0.15 and
                // 3 arrows.
                const int32_t nIv = std::max<int32_t>(2, static_cast<int32_t>(len / 0.25));
                const double s = len / nIv, sx = dx / len * s, sy = dy / len * s;
                const double xm = (XGriD[a] + XGriD[e]) / 2, ym = (YGriD[a] + YGriD[e]) / 2;
                // The arctangent stays between -90 and 90 degrees, so the text reads the same way
                // whichever end is the start node. A vertical member is set to 90 directly, since
                // dx is 0 there.
                const double phi = XGriD[a] != XGriD[e] ? std::atan(dy / dx) * 180 / kPi : 90;
                const std::string text = BasUnits::FormatValue(ml.MemberLoadValue * BasUnits::GetUnitFactor(4), fmt);
                const int32_t type = ml.MemberLoadType;
                // Equals the arrow offset 0.25 times its scale L0, so the closing lines drawn at
                // distance h meet the arrow ends. Change both together.
                const double h = 0.25 * L0;
                if (type == 1 || type == 2) {
                    // Type 1 follows the slope of the member. Type 2 places its arrows on a
                    // horizontal line level with the higher end, spread over the horizontal
                    // projection of the member.
                    const double ytop = std::max(YGriD[a], YGriD[e]);
                    for (int32_t p = 0; p <= nIv; ++p) {
                        const double px = XGriD[a] + p * sx, py = type == 1 ? YGriD[a] + p * sy : ytop;
                        g.Arrow(px, py, 0, 0, -0.25, 0, L0, static_cast<int16_t>(ArrowType::SingleArrow), GlobalView, true);
                    }
                    if (type == 1) {
                        g.MovePen(XGriD[a], YGriD[a] + h, 0, GlobalView, true);
                        g.plot(XGriD[e], YGriD[e] + h, 0, GlobalView, true);
                    } else {
                        g.MovePen(XGriD[a], ytop, 0, GlobalView, true);
                        g.plot(XGriD[e], ytop, 0, GlobalView, true);
                        g.MovePen(XGriD[a], ytop + h, 0, GlobalView, true);
                        g.plot(XGriD[e], ytop + h, 0, GlobalView, true);
                    }
                    if (display(1)) {
                        if (type == 1) {
                            // The text is turned with the member, plus the slab's own angle when
                            // the view is turned. For type 2 it stays at angle 0.
                            g.TextAtt(30, slabAngle() + phi, false, false);
                            g.PlotText(text, xm - 0.2 * h, ym + 1.2 * h, 0, GlobalView, true);
                        } else {
                            g.TextAtt(30, 0, false, false);
                            g.PlotText(text, xm, ytop + 1.2 * h, 0, GlobalView, true);
                        }
                    }
                } else if (type == 3) {
                    // Type 3 acts at right angles to the member, since (cb, -ca) is perpendicular
                    // to (dx, dy). For a horizontal member 2 long there are 8 intervals of 0.25,
                    // so with L0 = 2 ca is 0.25 and cb is 0.
                    const double ca = 0.5 * s * dx / len * L0, cb = 0.5 * s * dy / len * L0;
                    for (int32_t p = 0; p <= nIv; ++p)
                        g.Arrow(XGriD[a] + p * sx, YGriD[a] + p * sy, 0, cb, -ca, 0, L0,
                                static_cast<int16_t>(ArrowType::SingleArrow), GlobalView, true);
                    // The arrows are scaled by L0 once more, so the line joining their ends needs
                    // the same factor. With ca = 0.25 and L0 = 2 it runs 0.5 above the horizontal
                    // member.
                    const double pa = ca * L0, pb = cb * L0;
                    g.MovePen(XGriD[a] - pb, YGriD[a] + pa, 0, GlobalView, true);
                    g.plot(XGriD[e] - pb, YGriD[e] + pa, 0, GlobalView, true);
                    if (display(1)) {
                        g.TextAtt(30, slabAngle() + phi, false, false);
                        g.PlotText(text, xm - 1.25 * pb, ym + 1.25 * pa, 0, GlobalView, true);
                    }
                }
            }
        }
    }
    if (!display(1)) return;
    g.TextAtt(0, 0, false, false);
    const double ff = unitSettings().Unit_Force1Factor;
    for (const auto& l : L.NodalLoads) {
        const int32_t n = l.NodalLoadNode;
        if (!nodeOk(n)) continue;
        const float x = XGriD[n], y = YGriD[n], V = l.NodalForceV, H = l.NodalForceH;
        // The text stands at 1.2 times the arrow length, on the side given by the sign of V. A
        // force of 200 with f = 0.005 puts it 1.2 above the node, and -200 puts it 1.2 below.
        if (V != 0) g.PlotText(BasUnits::FormatValue(V * ff, fmt), x + t, y + 1.2 * V * f, 0, GlobalView, true);
        if (H != 0) g.PlotText(BasUnits::FormatValue(H * ff, fmt), x + t, y - t, 0, GlobalView, true);
        const float M = frame ? l.NodalMoment : 0.f;
        if (M != 0) {
            // Repeats the signed size given to MomentSymbol, so the label stays beside the arc.
            // For L0 = 0.6 and a positive moment it is 0.1, which moves the text by 0.038 + t in X
            // and -0.092 in Y; a negative moment reverses both parts except t.
            const double rho = (M > 0 ? 1 : -1) * L0 / 6.0;
            g.PlotText(BasUnits::FormatValue(M * BasUnits::GetUnitFactor(2), fmt), x + rho * std::cos(3 * kPi / 8) + t,
                       y - rho * std::sin(3 * kPi / 8), 0, GlobalView, true);
        }
    }
}

// Takes a centre already converted by toView, which is why its lines are drawn with GlobalView
// false. Converting them again would move the hatching off the pile.
void pileHatching(VORNAGraphicClass& g, float x, float y, float r) {
    constexpr double deg = 0.0174532;
    auto pt = [&](double a) { return std::pair{x + r * std::cos(a * deg), y + r * std::sin(a * deg)}; };
    auto line = [&](double x1, double y1, double x2, double y2) {
        g.MovePen(x1, y1, 0, false, true);
        g.plot(x2, y2, 0, false, true);
    };
    // Seven parallel chords at 45 degrees. Their ends lie symmetrically about the direction of -45
    // degrees: i = 1 joins -22.5 and -67.5 near the rim, and i = 4 joins 45 and -135, which is a
    // full diameter.
    for (int i = 1; i <= 7; ++i) {
        const double a = 22.5 * i;
        auto [x1, y1] = pt(a - 45);
        auto [x2, y2] = pt(-45 - a);
        line(x1, y1, x2, y2);
    }
    // A cross at the centre, followed by the two axes as a short dash and a long one on each side.
    // The long dashes run from 0.7 r to 1.3 r and so project beyond the circle.
    line(x - 0.3 * r, y, x + 0.3 * r, y);
    line(x, y - 0.3 * r, x, y + 0.3 * r);
    line(x + 0.45 * r, y, x + 0.55 * r, y);
    line(x - 0.45 * r, y, x - 0.55 * r, y);
    line(x, y - 0.45 * r, x, y - 0.55 * r);
    line(x, y + 0.45 * r, x, y + 0.55 * r);
    line(x + 0.7 * r, y, x + 1.3 * r, y);
    line(x - 0.7 * r, y, x - 1.3 * r, y);
    line(x, y - 0.7 * r, x, y - 1.3 * r);
    line(x, y + 0.7 * r, x, y + 1.3 * r);
}

}  // namespace

// This and the next four functions only choose the variant and turn an exception into a report
// under their own name.
void DrawSpringSupport() {
    try { springs(SpringKind::Slab); } catch (const std::exception&) { HandleDrawingError("DrawSpringSupport"); }
}
void DrawSpringSupportFrame() {
    try { springs(SpringKind::Frame); } catch (const std::exception&) { HandleDrawingError("DrawSpringSupportFrame"); }
}
void DrawSpringSupportWall() {
    try { springs(SpringKind::Wall); } catch (const std::exception&) { HandleDrawingError("DrawSpringSupportWall"); }
}
void DrawLoadPlaneFrame() {
    try { frameLoads(true); } catch (const std::exception&) { HandleDrawingError("DrawLoadPlaneFrame"); }
}
// Passing false leaves out nodal moments and all member loads, so only the nodal forces of the
// shared load data appear.
void DrawLoadWallPlate() {
    try { frameLoads(false); } catch (const std::exception&) { HandleDrawingError("DrawLoadWallPlate"); }
}

// Shows each settlement as a filled circle scaled by its value, with the value beside it if
// wanted.
void DrawAddtionalSettlement() {
    using namespace GLOBAL;
    try {
        if (NAddSettlement <= 0) return;
        selectPen(30);
        double m = 0;
        for (int32_t i = 1; i <= NAddSettlement; ++i) m = std::max(m, std::fabs(static_cast<double>(at(AddSettlementValue, i))));
        // The largest settlement gets the size ord(9) * 0.1. With ord(9) = 5 and m = 2, f is 0.25,
        // so a settlement of 2 is drawn with radius 0.5 and one of 1 with 0.25. If all values are
        // 0, the factor stays 1.
        const float f = m > 0 ? static_cast<float>(ord(9) / m * 0.1) : 1.f;
        VORNAGraphicClass g;
        if (display(7)) g.TextAtt(0, 0, false, false);
        const double lf2 = unitSettings().Unit_Length2Factor;
        for (int32_t i = 1; i <= NAddSettlement; ++i) {
            const int32_t n = at(AddSettlementNode, i);
            if (!inNet(n)) {
                OutOfNetCase = OutOfNet::SettlementsOutOfNet;
                continue;
            }
            const float s = at(AddSettlementValue, i);
            if (s == 0) continue;
            float x, y;
            // The circle needs converted coordinates, while PlotText below receives the net
            // coordinates together with GlobalView and converts them itself.
            toView(XGriD[n], YGriD[n], x, y);
            g.Circ(x, y, 0, f * s, true, brush(8), true, false);
            if (display(7))
                g.PlotText(BasUnits::FormatValue(s * lf2, numberFormats().format[1]), XGriD[n] + f * s, YGriD[n] - f * s,
                           0, GlobalView, true);
        }
    } catch (const std::exception&) {
        HandleDrawingError("DrawAddtionalSettlement");
    }
}

void DrawPiles() {
    using namespace GLOBAL;
    try {
        if (NPile <= 0) return;
        VORNAGraphicClass g;
        if (display(6)) g.TextAtt(0, 0, false, false);
        for (int32_t i = 1; i <= NPile; ++i) {
            const int32_t n = at(PileNode, i), t = at(PileGroupNumber, i);
            if (!inNet(n)) {
                OutOfNetCase = OutOfNet::PilesOutOfNet;
                continue;
            }
            // A pile with an unknown group has no diameter to draw and is skipped. Unlike a node
            // outside the net, this is not recorded.
            if (t < 1 || t > NPGTimp) continue;
            float x, y;
            toView(XGriD[n], YGriD[n], x, y);
            // Groups 1 to 13 have their own brushes and all higher groups share the one at offset
            // 14, so groups 14 and 20 look alike.
            const int b = t <= 13 ? PileGroupStartNo + t : PileGroupStartNo + 14;
            const float r = at(DTimp, t) / 2;
            // The pen has to be chosen again for each pile, because the hatching of the previous
            // one left pen 29 selected. The filled circle comes first, as it would otherwise cover
            // the hatching.
            selectPen(27);
            g.Circ(x, y, 0, r, true, brush(b), true, false);
            selectPen(29);
            pileHatching(g, x, y, r);
            if (display(6)) g.PlotText(std::to_string(t), XGriD[n] + r, YGriD[n] - r, 0, GlobalView, true);
        }
    } catch (const std::exception&) {
        HandleDrawingError("DrawPiles");
    }
}

// Draws a beam as a rectangle of its real width. The at() calls throw for a node past the end of
// the coordinates, and DrawBeamElement, which checks both nodes beforehand, catches that.
void DrawBeamBand(int32_t a, int32_t e, int32_t group) {
    using namespace GLOBAL;
    const float x1 = XGriD.at(a), y1 = YGriD.at(a), x2 = XGriD.at(e), y2 = YGriD.at(e);
    const float b = at(GirderWidth, group);
    float L = std::hypot(x2 - x1, y2 - y1);
    // With coincident nodes the differences are 0, so a length of 1 gives the direction (0, 0) and
    // avoids the division by 0.
    if (L == 0) L = 1;
    BeamMatrix T{};
    BeamTransformationMatrix((x2 - x1) / L, (y2 - y1) / L, 0, T, 0);
    // The beam's normal in plan: the second axis of its local system.
    const float ox = 0.5f * b * T[1][2], oy = 0.5f * b * T[2][2];
    VORNAGraphicClass g;
    // The corners go round the rectangle: both at the start node, then both at the end node in
    // reverse. A beam from (0, 0) to (4, 0), 0.5 wide with normal (0, 1), gives (0, -0.25), (0,
    // 0.25), (4, 0.25), (4, -0.25). Another order would make the sides cross.
    std::vector<float> xs{0, x1 - ox, x1 + ox, x2 + ox, x2 - ox}, ys{0, y1 - oy, y1 + oy, y2 + oy, y2 - oy};
    for (int k = 1; k <= 4; ++k) {
        // The fourth side returns to corner 1 and closes the outline.
        const int j = k < 4 ? k + 1 : 1;
        g.MovePen(xs[k], ys[k], 0, GlobalView, true);
        g.plot(xs[j], ys[j], 0, GlobalView, true);
    }
    // Groups from 14 upwards share one brush. With colouring off, the band stays unfilled.
    const gdi::HBRUSH fill = PlotFlags.ColourGirders ? brush(GirderGroupStartNo + std::min(group, 14)) : NullBrush;
    g.DrawPolygon(4, xs, ys, true, fill, GlobalView);
}

// Draws each beam as a line or as a band, and writes its group number at the middle if wanted.
void DrawBeamElement() {
    using namespace GLOBAL;
    try {
        selectPen(19);
        VORNAGraphicClass g;
        g.TextAtt(30, 0, false, false);
        for (int32_t i = 1; i <= NEGrid; ++i) {
            const int32_t a = at(NodeStart, i), e = at(NodeEnd, i), grp = at(NTy, i);
            if (!inNet(a) || !inNet(e)) {
                OutOfNetCase = OutOfNet::BeamsOutOfNet;
                continue;
            }
            // A beam whose two ends are the same node has no direction and is left out without a
            // report.
            if (a == e) continue;
            const float x1 = XGriD[a], y1 = YGriD[a], x2 = XGriD[e], y2 = YGriD[e];
            if (PlotFlags.ShowGirderThickness) {
                DrawBeamBand(a, e, grp);
            } else {
                g.MovePen(x1, y1, 0, GlobalView, true);
                g.plot(x2, y2, 0, GlobalView, true);
            }
            if (display(5)) {
                // A vertical beam is set to 90 degrees, because its slope would divide by 0.
                const double phi = x1 != x2 ? std::atan((y2 - y1) / (x2 - x1)) / 0.0174532 : 90;
                g.TextAtt(30, slabAngle() + phi, false, false);
                g.PlotText(std::to_string(grp), (x1 + x2) / 2, (y1 + y2) / 2, 0, GlobalView, true);
            }
        }
    } catch (const std::exception&) {
        HandleDrawingError("DrawBeamElement");
    }
}

// Draws the chosen extra layers over the data being edited, in the order of AdditionalLayers. With
// no layer chosen it returns at once, and the menu hook is not called either.
void DrawAddData() {
    using namespace GLOBAL;
    if (AdditionalLayers.empty()) return;
    // These three values are noted before the first layer and written back after the last, so
    // reading or drawing a layer does not change what the editor thinks it is working on.
    const int32_t kind = DataKind, mode = MouseState;
    const bool changed = NetChanged;
    // Without a hook every menu counts as enabled.
    auto enabled = [](const char* key) { return DataMenuEnabledHook ? DataMenuEnabledHook(key) : true; };
    for (int32_t b : AdditionalLayers) {
        // Runs one layer: it checks the menu, then the kind being edited, then reads the data and
        // draws. Both checks come before the reading, so a skipped layer leaves the data
        // untouched.
        auto layer = [&](const char* menu, std::initializer_list<int32_t> notKinds, auto draw) {
            if (!enabled(menu)) return;
            for (int32_t k : notKinds)
                if (kind == k) return;
            // the layer shows its stored file; the data being edited stays as
            // it is, also when the drawing fails
            struct PutBack {
                std::function<void()> f;
                // Runs when the layer ends, whether by return or by exception. An empty function
                // means that there is nothing to put back.
                ~PutBack() {
                    if (f) f();
                }
            } putBack;
            // The hook loads the layer's data and returns the function that restores the edited
            // data. It must run before draw(), because the drawers read the global tables
            // directly.
            if (ReadLayerHook) putBack.f = ReadLayerHook(b);
            draw();
        };
        // Each code stands for one kind of data. Supports, springs and loads have separate codes
        // for slab, frame and wall; 42, 43 and 44, for example, are the springs in that order.
        switch (b) {
            case 35:
                layer("mnuMatrial", {FENet, Material}, [] {
                    selectPen(0);
                    // Rounds to a whole number, with halves going to the even neighbour in the
                    // default rounding mode: a font size of 0.25 gives 2.5 and becomes 2.
                    ClsKalGraphic::FontHeight = static_cast<int32_t>(std::nearbyint(Settings().FontSize * 10));
                    if (PlotFlags.ColourElementGroups)
                        for (int32_t e = 1; e <= NE; ++e) {
                            const int32_t gno = at(ElementGroupNumber, e);
                            // Groups up to 13 take the colours after MaterialStartNo, and all
                            // higher groups share number 25.
                            FillElement(e, gno <= 13 ? gno + MaterialStartNo : 25);
                        }
                    // the group numbers at the element centres, as the element groups' own drawing writes them
                    const auto& shown = Settings().DisplayFlags;
                    if (shown.size() > 4 && shown[4]) {
                        VORNAGraphicClass v;
                        v.TextAtt(30, 0, false, false);
                        for (int32_t e = 1; e <= NE; ++e) {
                            float x, y;
                            GetElementCentre(e, x, y);
                            v.PlotText(std::to_string(at(ElementGroupNumber, e)), x, y, 0, GlobalView, true);
                        }
                    }
                });
                break;
            // The slab loads and the boring zones are drawn through hooks. If the hook is not set,
            // the layer shows nothing.
            case 37: layer("mnuLoads", {Loads}, [] { if (DrawSlabLoadsHook) DrawSlabLoadsHook(); }); break;
            case 45: layer("mnuLoads", {LoadPlaneFrame}, [] { DrawLoadPlaneFrame(); }); break;
            case 46: layer("mnuLoads", {LoadWallPlate}, [] { DrawLoadWallPlate(); }); break;
            case 47: layer("mnuBeamElement", {FENet, BeamElement}, [] { DrawBeamElement(); }); break;
            case 42: layer("MnuSpringSupport", {FENet, SpringSupport}, [] { DrawSpringSupport(); }); break;
            case 43: layer("MnuSpringSupport", {FENet, SpringSupportFrame}, [] { DrawSpringSupportFrame(); }); break;
            case 44: layer("MnuSpringSupport", {FENet, SpringSupportWall}, [] { DrawSpringSupportWall(); }); break;
            case 39: layer("mnuBoundaryCondition", {FENet, EditBoundary}, [] { DrawBoundaryCondition(); }); break;
            case 40: layer("mnuBoundaryCondition", {FENet, EditFrameSupports}, [] { DrawBoundaryFrame(); }); break;
            case 41: layer("mnuBoundaryCondition", {FENet, EditWallSupports}, [] { DrawBoundaryWall(); }); break;
            case 59: layer("mnuAdditionalSettlement", {FENet, AddtionalSettlement}, [] { DrawAddtionalSettlement(); }); break;
            case 58: layer("mnuPiles", {FENet, EditPiles}, [] { DrawPiles(); }); break;
            case 57: layer("mnuArrangementOfBoring", {Boring}, [] { if (DrawBoringZonesHook) DrawBoringZonesHook(); }); break;
            default: break;
        }
    }
    MouseState = mode;
    DataKind = kind;
    NetChanged = changed;
    // Called after the values are back in place, so the hook sees the kind of data really being
    // edited.
    if (MenuCheckHook) MenuCheckHook();
}

}  // namespace Graphik
