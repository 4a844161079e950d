// The drawing layer: coordinate pipeline, pen, text and shapes.
#include "analysis/drawing/vorna_graphic_class.h"

#include <cmath>
#include <limits>

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "common/drawing/cls_kal_graphic.h"
#include "platform/core/vb_error.h"
#include "platform/gdi/gdi.h"

namespace {

// TextAtt also divides by this factor to get back to degrees, so the rounding in it cancels there.
// Elsewhere it shows slightly: 90 degrees becomes 1.570788, whose cosine is about 8e-6 and not 0.
// Tests for an exact zero after a turn must allow for that.
constexpr double kDeg = 0.0174532;  // the layer's degree factor (not pi / 180)

// Read afresh at each use, so a change of the target device takes effect with the next GDI call;
// nothing here keeps the handle.
int32_t hdc() { return ClsKalGraphic::TargetDevice_hDC; }

// Nearest 32-bit integer, ties to even; out of range is an overflow.
int32_t roundEven(double v) {
    // NaN has to be caught here, because both range comparisons below are false for it and it
    // would reach the integer cast, which is undefined for such a value.
    if (!std::isfinite(v)) throw plat::VbError(plat::kErrOverflow, "Overflow");
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4, unlike std::round.
    const double r = std::nearbyint(v);
    if (r < -2147483648.0 || r > 2147483647.0) throw plat::VbError(plat::kErrOverflow, "Overflow");
    return static_cast<int32_t>(r);
}

// Narrows to float and treats a finite value beyond the float range as an overflow. Infinity and
// NaN pass through unchanged; they are stopped by roundEven once they become a device coordinate.
float toSingle(double v) {
    if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max())
        throw plat::VbError(plat::kErrOverflow, "Overflow");
    return static_cast<float>(v);
}

struct P3 {
    float x = 0, y = 0, z = 0;
};

// A figure point placed in space by the axis of a support symbol.
P3 mapAxis(SpringAxis axis, float xs, float ys, float zs, double x, double y) {
    // The figure is designed flat in the x-y plane, and its offsets from the anchor are then laid
    // into the wanted plane. With anchor (1, 2, 3) and figure point (1.5, 2.25) the offsets are
    // 0.5 and 0.25: AboutX_Axis gives (1, 2.5, 3.25), AboutY_Axis gives (0.75, 2, 3.5), and the
    // default keeps (1.5, 2.25, 3). The anchor itself maps to itself in each case.
    const double dx = x - xs, dy = y - ys;
    switch (axis) {
        case SpringAxis::AboutX_Axis: return {xs, toSingle(ys + dx), toSingle(zs + dy)};
        case SpringAxis::AboutY_Axis: return {toSingle(xs - dy), ys, toSingle(zs + dx)};
        default: return {toSingle(x), toSingle(y), zs};
    }
}

// Returns a reference into the caller's vector, so it holds only while that vector is not resized.
// Index 0 passes the check, though the loops over the net start at 1.
const FElementType& elementAt(const std::vector<FElementType>& e, int32_t i) {
    if (i < 0 || i >= static_cast<int32_t>(e.size()))
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "Subscript out of range");
    return e[i];
}

// The numeric value of Type is the corner count. The upper limit of 4 also protects the local
// arrays of five entries in DrawSeparatedFENet, which are indexed 1 to n.
int cornersOf(const FElementType& e) {
    const int n = static_cast<int>(e.Type);
    if (n < 0 || n > 4) throw plat::VbError(plat::kErrSubscriptOutOfRange, "Subscript out of range");
    return n;
}

// Node numbers come from the element data, so they are checked at each access; the net methods
// catch the exception and pass it to Global::HandleError.
float coord(const std::vector<float>& a, int32_t node) {
    if (node < 0 || node >= static_cast<int32_t>(a.size()))
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "Subscript out of range");
    return a[node];
}

}  // namespace

// ---- state ----

float VORNAGraphicClass::AdjustmentFactor() {
    // Zero counts as unset: the read replaces it by 1 and stores that, so this getter can change
    // state. StoredAdjustmentFactor returns the field untouched for callers that must see the raw
    // value.
    if (adjustmentFactor_ == 0) adjustmentFactor_ = 1;
    return adjustmentFactor_;
}
void VORNAGraphicClass::AdjustmentFactor(float value) { adjustmentFactor_ = value; }
float VORNAGraphicClass::StoredAdjustmentFactor() { return adjustmentFactor_; }

// ---- coordinates ----

void VORNAGraphicClass::LocalToGlobal(float XLocal, float YLocal, float& XGlobal, float& YGlobal) {
    // Turns the local point by Beta and then shifts it by the origin (Xo, yo). With Beta = 90, Xo
    // = 10 and yo = 5, local (2, 0) becomes about (10, 7).
    const double b = Beta * kDeg;
    XGlobal = toSingle(XLocal * std::cos(b) - YLocal * std::sin(b) + Xo);
    YGlobal = toSingle(YLocal * std::cos(b) + XLocal * std::sin(b) + yo);
}

// Exact counterpart of LocalToGlobal: the origin is subtracted and the rest turned by -Beta, with
// the products multiplied out. Using the same numbers, (10, 7) returns to about (2, 0). A change
// to the sign or order in one method must be mirrored in the other.
void VORNAGraphicClass::GlobalToLocal(float XGlobal, float YGlobal, float& XLocal, float& YLocal) {
    const double b = Beta * kDeg;
    const double c = std::cos(b), s = std::sin(b);
    XLocal = toSingle(XGlobal * c + YGlobal * s - Xo * c - yo * s);
    YLocal = toSingle(YGlobal * c - XGlobal * s + Xo * s - yo * c);
}

// Turns a point about the origin, first about the y axis, then z, then x; the coefficients are the
// product of those three matrices. Turns do not commute, so the order is part of the result. With
// x_Rotation = 90 alone, (0, 1, 0) goes to about (0, 0, 1) and (0, 0, 1) to about (0, -1, 0).
void VORNAGraphicClass::RotationPt(double& x1, double& y1, double& z1) {
    const double tx = x_Rotation * kDeg, ty = y_Rotation * kDeg, tz = Z_Rotation * kDeg;
    const double cx = std::cos(tx), sx = std::sin(tx), cy = std::cos(ty), sy = std::sin(ty);
    const double cz = std::cos(tz), sz = std::sin(tz);
    // The inputs are overwritten one after another while each result needs all three old values,
    // hence the copies.
    const double x = x1, y = y1, z = z1;
    x1 = cz * cy * x - sz * y + cz * sy * z;
    y1 = (cx * cy * sz + sx * sy) * x + cx * cz * y + (cx * sy * sz - sx * cy) * z;
    z1 = (sx * cy * sz - cx * sy) * x + sx * cz * y + (cx * cy + sx * sy * sz) * z;
}

// For points in the plane z = 0; the depth that the turn produces is dropped.
void VORNAGraphicClass::RotationPt(double& x1, double& y1) {
    double z = 0;
    RotationPt(x1, y1, z);
}

// Computes in double and narrows only at the end, so a coordinate beyond the float range raises an
// overflow.
void VORNAGraphicClass::RotationPt(float& x1, float& y1, float& z1) {
    double x = x1, y = y1, z = z1;
    RotationPt(x, y, z);
    x1 = toSingle(x), y1 = toSingle(y), z1 = toSingle(z);
}

// Rounds the turned point to whole units again, so callers lose the fraction at this step.
// Draw_box and DrawPolygon depend on this overload.
void VORNAGraphicClass::RotationPt(int32_t& x1, int32_t& y1, int32_t& z1) {
    double x = x1, y = y1, z = z1;
    RotationPt(x, y, z);
    x1 = roundEven(x), y1 = roundEven(y), z1 = roundEven(z);
}

// The common path of MovePen, plot and PlotText: optional local-to-global change, world units to
// hundredths, optional turn, adjustment factor, rounding. Without flags and with a factor of 2, X
// = 1.234 runs 123.4, 246.8, 247. Depth is not part of the result, so the view is a parallel
// projection.
void VORNAGraphicClass::toDevice(double X, double Y, double Z, bool GlobalFlag, bool RotationControl, int32_t& dx,
                                 int32_t& dy) {
    float x, y;
    if (GlobalFlag) {
        float gx, gy;
        LocalToGlobal(toSingle(X), toSingle(Y), gx, gy);
        x = toSingle(gx * 100.0), y = toSingle(gy * 100.0);
    } else {
        x = toSingle(100.0 * X), y = toSingle(100.0 * Y);
    }
    // Z takes no part in the local-to-global change, which acts in the plane only. It can
    // influence dx and dy only through the turn below; without RotationControl it has no effect.
    double z = 100.0 * Z;
    if (RotationControl) {
        double rx = x, ry = y;
        RotationPt(rx, ry, z);
        x = toSingle(rx), y = toSingle(ry);
    }
    // The factor is applied before the only rounding to integers, so fractions of a hundredth
    // still count when the drawing is enlarged.
    const double f = adjustmentFactor_;
    dx = roundEven(f * static_cast<double>(x));
    dy = roundEven(f * static_cast<double>(y));
}

// ---- pen and text ----

void VORNAGraphicClass::MovePen(double X, double Y, double Z, bool GlobalFlag, bool RotationControl) {
    // Sets the device context's current position, from which the next plot draws. That position is
    // state shared by the drawing methods, so a figure must begin with its own MovePen.
    int32_t dx, dy;
    toDevice(X, Y, Z, GlobalFlag, RotationControl, dx, dy);
    gdi::MoveToEx(hdc(), dx, dy);
}

// Draws from the current position with the selected pen and leaves the position at the new point,
// so successive calls form a polyline. LineTo leaves out the last pixel itself.
void VORNAGraphicClass::plot(double X, double Y, double Z, bool GlobalFlag, bool RotationControl) {
    int32_t dx, dy;
    toDevice(X, Y, Z, GlobalFlag, RotationControl, dx, dy);
    gdi::LineTo(hdc(), dx, dy);
}

void VORNAGraphicClass::PlotText(const std::string& sPlotText, double X, double Y, double Z, bool GlobalFlag,
                                 bool RotationControl) {
    // Zero height means no text at all. GDI would take a height of 0 as a request for a default
    // size, not as invisible text.
    if (ClsKalGraphic::FontHeight == 0) return;
    int32_t dx, dy;
    toDevice(X, Y, Z, GlobalFlag, RotationControl, dx, dy);
    gdi::TextOut(hdc(), dx, dy, sPlotText);
}

// Finds the text direction as it appears after the turn: a vector of length 100 at the given angle
// is rotated and its angle is read back from the projection. The resulting font and alignment stay
// in the device context and apply to later PlotText calls, so this has to run first.
void VORNAGraphicClass::TextAtt(int32_t AlignFlags, double Angle, bool RotationControl, bool BlnSymbole) {
    double u = 100 * std::cos(Angle * kDeg), v = 100 * std::sin(Angle * kDeg), w = 0;
    if (RotationControl) RotationPt(u, v, w);
    double a = 0;
    // Guards the division; with u exactly 0 the angle stays 0.
    if (u != 0) {
        // The arctangent of the absolute ratio gives 0 to 90 degrees, and the signs of u and v
        // then choose the quadrant. For 135 degrees, u is about -70.7 and v about 70.7, so 45
        // becomes 180 - 45 = 135.
        a = std::atan(std::fabs(v / u)) / kDeg;
        if (v > 0 && u < 0) a = 180 - a;
        else if (v < 0 && u < 0) a = 180 + a;
        else if (v < 0 && u > 0) a = -a;
    }
    // The sense of rotation is reversed and the angle brought back to a full turn, so 135 becomes
    // -135 and then 225.
    a = -a;
    if (a < 0) a += 360;
    else if (a > 360) a -= 360;
    // GDI counts escapement in tenths of a degree, so 225 degrees is stored as 2250. The value
    // goes to CreateFont twice, for the line of text and for the single characters, so that both
    // tilt together.
    ClsKalGraphic::FontEscapement = roundEven(a * 10);
    const int32_t align = AlignFlags | static_cast<int32_t>(TextAlingment::TA_RTLREADING);
    const int32_t charSet = BlnSymbole ? 0 : 179;
    // The height is scaled by the same factor as the coordinates, which keeps text in proportion
    // to the drawing.
    const int32_t height = roundEven(static_cast<double>(adjustmentFactor_) * ClsKalGraphic::FontHeight);
    const int32_t font = gdi::CreateFont(height, 0, ClsKalGraphic::FontEscapement, ClsKalGraphic::FontEscapement,
                                         ClsKalGraphic::FontWeight, ClsKalGraphic::FontItalicOut,
                                         ClsKalGraphic::FontUnderlineOut, ClsKalGraphic::FontStrikeOut, charSet, 0, 16,
                                         0, 0, ClsKalGraphic::FontFaceName);
    gdi::SetTextAlign(hdc(), static_cast<uint32_t>(align));
    // If no font could be made, the previous one stays selected and stored; only the alignment and
    // the stored escapement have changed by then.
    if (font == 0) return;
    // The order matters: GDI must not delete a font that is still selected, so the new one is
    // selected before the old one is released. The handle is then kept so that the next call can
    // delete it.
    gdi::SelectObject(hdc(), font);
    gdi::DeleteObject(ClsKalGraphic::Texthand_Object);
    ClsKalGraphic::Texthand_Object = font;
}

// ---- arrows and moment symbols ----

void VORNAGraphicClass::arrowHead(float hx, float hy, float hz, float vx, float vy, float vz, bool G, bool R) {
    // Expects the pen to stand at the tip already. The barbs lie 0.2 of the vector behind the tip
    // and 0.035 of its length to each side: tip (0, 0) with vector (10, 0) gives (-2, 0.35) and
    // (-2, -0.35). The head lies in the x-y plane when vz is zero, otherwise in the x-z plane
    // through hy.
    if (vz == 0) {
        plot(toSingle(hx - 0.2 * vx - 0.035 * vy), toSingle(hy - 0.2 * vy + 0.035 * vx), hz, G, R);
        plot(toSingle(hx - 0.2 * vx + 0.035 * vy), toSingle(hy - 0.2 * vy - 0.035 * vx), hz, G, R);
    } else {
        plot(toSingle(hx - 0.2 * vx - 0.035 * vz), hy, toSingle(hz - 0.2 * vz + 0.035 * vx), G, R);
        plot(toSingle(hx - 0.2 * vx + 0.035 * vz), hy, toSingle(hz - 0.2 * vz - 0.035 * vx), G, R);
    }
    // Closes the triangle and puts the pen back on the tip.
    plot(hx, hy, hz, G, R);
}

// Type 1 ends with its tip at the given point; type 2 is centred on the point and carries two
// heads. VF scales the vector, and with it the heads, since their size is a share of the vector.
void VORNAGraphicClass::Arrow(double X, double Y, double Z, double Vx, double Vy, double VZ, float VF,
                              int16_t ArrowType, bool GlobalFlag, bool RotationControl) {
    const float vx = toSingle(VF * Vx), vy = toSingle(VF * Vy), vz = toSingle(VF * VZ);
    const float L = toSingle(std::sqrt(static_cast<double>(vx) * vx + static_cast<double>(vy) * vy +
                                       static_cast<double>(vz) * vz));
    // A zero vector has no direction, so nothing is drawn and the pen does not move.
    if (L == 0) return;
    P3 t, h;
    if (ArrowType == 1) {
        t = {toSingle(X - vx), toSingle(Y - vy), toSingle(Z - vz)};
        h = {toSingle(X), toSingle(Y), toSingle(Z)};
    } else if (ArrowType == 2) {
        t = {toSingle(X - 0.5 * vx), toSingle(Y - 0.5 * vy), toSingle(Z - 0.5 * vz)};
        h = {toSingle(X + 0.5 * vx), toSingle(Y + 0.5 * vy), toSingle(Z + 0.5 * vz)};
    }
    MovePen(t.x, t.y, t.z, GlobalFlag, RotationControl);
    plot(h.x, h.y, h.z, GlobalFlag, RotationControl);
    arrowHead(h.x, h.y, h.z, vx, vy, vz, GlobalFlag, RotationControl);
    if (ArrowType == 1) return;
    // The second tip sits at the base of the first head. For type 2 at X = 0 with vx = 10, the
    // shaft runs from -5 to 5, the first head from 3 to 5 and the second from 1 to 3.
    const P3 h2{toSingle(h.x - 0.2 * vx), toSingle(h.y - 0.2 * vy), toSingle(h.z - 0.2 * vz)};
    MovePen(h2.x, h2.y, h2.z, GlobalFlag, RotationControl);
    arrowHead(h2.x, h2.y, h2.z, vx, vy, vz, GlobalFlag, RotationControl);
}

// Draws an open arc with an arrow head at its start. Sixteen points 22.5 degrees apart are laid
// round the circle, and points 6 to 16 are joined, which covers 225 degrees from -67.5 to 157.5.
void VORNAGraphicClass::MomentSymbol(float Radius, float X, float Y, float Z, bool GlobalFlag,
                                     bool RotationControl) {
    const float pi = static_cast<float>(4 * std::atan(1.0));
    const double a1 = pi / 8.0, a2 = 2 * pi / 8.0, a3 = 3 * pi / 8.0;
    const double R = Radius;
    float vx[17], vy[17];
    // Point 1 is at the left, and the numbering runs through the least y (5), the right (9) and
    // the greatest y (13). Mirrored points reuse computed coordinates, so the symmetric ones match
    // exactly; the assignments therefore depend on their order.
    vx[1] = toSingle(X - R), vy[1] = Y;
    vx[2] = toSingle(X - R * std::cos(a1)), vy[2] = toSingle(Y - R * std::sin(a1));
    vx[3] = toSingle(X - R * std::cos(a2)), vy[3] = toSingle(Y - R * std::sin(a2));
    vx[4] = toSingle(X - R * std::cos(a3)), vy[4] = toSingle(Y - R * std::sin(a3));
    vx[5] = X, vy[5] = toSingle(Y - R);
    vx[6] = toSingle(X + R * std::cos(a3)), vy[6] = vy[4];
    vx[7] = toSingle(X + R * std::cos(a2)), vy[7] = vy[3];
    vx[8] = toSingle(X + R * std::cos(a1)), vy[8] = vy[2];
    vx[9] = toSingle(X + R), vy[9] = vy[1];
    vx[10] = vx[8], vy[10] = toSingle(Y + R * std::sin(a1));
    vx[11] = vx[7], vy[11] = toSingle(Y + R * std::sin(a2));
    vx[12] = vx[6], vy[12] = toSingle(Y + R * std::sin(a3));
    vx[13] = vx[5], vy[13] = toSingle(Y + R);
    vx[14] = vx[4], vy[14] = vy[12];
    vx[15] = vx[3], vy[15] = vy[11];
    vx[16] = vx[2], vy[16] = vy[10];
    MovePen(vx[6], vy[6], Z, GlobalFlag, RotationControl);
    for (int k = 7; k <= 16; ++k) plot(vx[k], vy[k], Z, GlobalFlag, RotationControl);
    MovePen(vx[6], vy[6], Z, GlobalFlag, RotationControl);
    // The head points from point 7 to point 6. Because the vector is five chords long and the
    // barbs sit at 0.2 of it, the base of the head is centred on point 7. Both components are
    // forced negative, which fits that direction for a positive radius.
    const float dx = toSingle(-5.0 * std::fabs(vx[6] - vx[7])), dy = toSingle(-5.0 * std::fabs(vy[6] - vy[7]));
    plot(toSingle(vx[6] - 0.2 * dx - 0.035 * dy), toSingle(vy[6] - 0.2 * dy + 0.035 * dx), Z, GlobalFlag,
         RotationControl);
    plot(toSingle(vx[6] - 0.2 * dx + 0.035 * dy), toSingle(vy[6] - 0.2 * dy - 0.035 * dx), Z, GlobalFlag,
         RotationControl);
    plot(vx[6], vy[6], Z, GlobalFlag, RotationControl);
}

// ---- circles ----

void VORNAGraphicClass::Circ(double X, double Y, double Z, float CircRadius, bool MalControl,
                             int32_t Painthand_ColorPa, bool RotationControl, bool HatchedCircle) {
    // The centre is taken as it is, with no local-to-global change. Callers that work in local
    // coordinates must convert it first, as RotationalSpring and VerticalSpring do.
    const double r = CircRadius;
    const double f = adjustmentFactor_;
    // MalControl selects the given object and also switches from the open Arc to the filled Chord
    // or Pie below.
    if (MalControl) gdi::SelectObject(hdc(), Painthand_ColorPa);
    const bool plane = (x_Rotation == 0 && y_Rotation == 0) || !RotationControl;
    // A turn about x or y alone only squeezes the circle along one device axis. The ellipse stays
    // upright, so turning two corners of its bounding box is enough.
    const bool oneAxis = RotationControl && ((x_Rotation != 0 && y_Rotation == 0 && Z_Rotation == 0) ||
                                             (y_Rotation != 0 && x_Rotation == 0 && Z_Rotation == 0));
    auto dev = [&](double v) { return roundEven(f * v); };
    if (plane || oneAxis) {
        // Two opposite corners of the bounding box, then a point on the circle. That point is
        // passed as both start and end, which makes GDI's Arc draw the complete ellipse.
        double p[3][3] = {{100 * (X - r), 100 * (Y + r), 100 * Z},
                          {100 * (X + r), 100 * (Y - r), 100 * Z},
                          {100 * X, 100 * (Y - r), 100 * Z}};
        if (oneAxis)
            for (auto& q : p) RotationPt(q[0], q[1], q[2]);
        const int32_t l = dev(p[0][0]), t = dev(p[0][1]), rr = dev(p[1][0]), b = dev(p[1][1]);
        const int32_t sx = dev(p[2][0]), sy = dev(p[2][1]);
        if (MalControl)
            gdi::Chord(hdc(), l, t, rr, b, sx, sy, sx, sy);
        else
            gdi::Arc(hdc(), l, t, rr, b, sx, sy, sx, sy);
        if (!HatchedCircle) return;
        // Each chord joins two angles placed evenly about -45 degrees, so all seven are parallel.
        // At i = 4 the angles are 45 and -135, a diameter; i = 8 would shrink to a single point.
        for (int i = 1; i <= 7; ++i) {
            const float a1 = toSingle((-45 + 22.5 * i) * kDeg), a2 = toSingle((-45 - 22.5 * i) * kDeg);
            double x1 = 100 * (X + r * std::cos(a1)), y1 = 100 * (Y + r * std::sin(a1)), z1 = 100 * Z;
            double x2 = 100 * (X + r * std::cos(a2)), y2 = 100 * (Y + r * std::sin(a2)), z2 = 100 * Z;
            RotationPt(x1, y1, z1);
            RotationPt(x2, y2, z2);
            gdi::MoveToEx(hdc(), dev(x1), dev(y1));
            gdi::LineTo(hdc(), dev(x2), dev(y2));
        }
        return;
    }
    // General view: four quarter ellipses through the extremes of the turned circle.
    struct F2 {
        float x, y;
    };
    // Gives the point of the turned circle at angle t in hundredths; the adjustment factor is left
    // to dev.
    auto sample = [&](float t) {
        double x = 100 * (X + r * std::cos(t)), y = 100 * (Y + r * std::sin(t)), z = 100 * Z;
        RotationPt(x, y, z);
        return F2{toSingle(x), toSingle(y)};
    };
    // The sample at angle 0 seeds all four extremes, so each is a real point of the curve before
    // the comparisons begin.
    const F2 first = sample(0);
    F2 A = first, T = first, D = first, B = first;
    // Twenty steps of 18 degrees go once round. The extremes are therefore sampled points, not
    // exact maxima, and on a tie the later sample wins.
    for (int i = 1; i <= 20; ++i) {
        const F2 q = sample(toSingle(-18.0 * i * kDeg));
        if (q.x <= A.x) A = q;
        if (q.y >= T.y) T = q;
        if (q.x >= D.x) D = q;
        if (q.y <= B.y) B = q;
    }
    // Each row holds a bounding box, a start and an end. The box is mirrored so that its ellipse
    // touches both extremes: A = (-10, 2) and B = (1, -6) give x from -10 to 12 and y from -6 to
    // 10, centred on (1, 2). Neighbouring quarters then meet with the same tangent. The rows run
    // A, B, D, T and back to A, and each end must equal the next start.
    const double quarters[4][8] = {
        {A.x, 2.0 * A.y - B.y, 2.0 * B.x - A.x, B.y, A.x, A.y, B.x, B.y},
        {2.0 * B.x - D.x, 2.0 * D.y - B.y, D.x, B.y, B.x, B.y, D.x, D.y},
        {2.0 * T.x - D.x, T.y, D.x, 2.0 * D.y - T.y, D.x, D.y, T.x, T.y},
        {A.x, T.y, 2.0 * T.x - A.x, 2.0 * A.y - T.y, T.x, T.y, A.x, A.y},
    };
    for (const auto& q : quarters) {
        int32_t v[8];
        for (int k = 0; k < 8; ++k) v[k] = dev(static_cast<float>(q[k]));
        if (MalControl)
            gdi::Pie(hdc(), v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        else
            gdi::Arc(hdc(), v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    }
}

// ---- boxes, polygons, dashes ----

void VORNAGraphicClass::Draw_box(double X11, double Y11, double X22, double Y22, bool RotationControl,
                                 int32_t Painthand_ColorPa, bool GlobalFlag, float SngValue) {
    // A nonzero SngValue selects an outline of four dashes per side. Nothing is filled then, and
    // Painthand_ColorPa is not used.
    if (SngValue != 0) {
        DashLine(toSingle(X11), toSingle(Y11), 0, toSingle(X22), toSingle(Y11), 0, 4, GlobalFlag, RotationControl);
        DashLine(toSingle(X22), toSingle(Y22), 0, toSingle(X22), toSingle(Y11), 0, 4, GlobalFlag, RotationControl);
        DashLine(toSingle(X22), toSingle(Y22), 0, toSingle(X11), toSingle(Y22), 0, 4, GlobalFlag, RotationControl);
        DashLine(toSingle(X11), toSingle(Y11), 0, toSingle(X11), toSingle(Y22), 0, 4, GlobalFlag, RotationControl);
        return;
    }
    // The corners follow the perimeter; any other order would make the polygon cross itself.
    const double corners[4][2] = {{X11, Y11}, {X22, Y11}, {X22, Y22}, {X11, Y22}};
    gdi::Point pts[4];
    for (int k = 0; k < 4; ++k) {
        int32_t x, y;
        if (GlobalFlag) {
            float gx, gy;
            LocalToGlobal(toSingle(corners[k][0]), toSingle(corners[k][1]), gx, gy);
            // Corners are rounded to whole hundredths before the turn, and the factor comes last.
            // With a factor of 2, 1.234 gives 123 and then 246, where toDevice gives 247.
            x = roundEven(100.0 * gx), y = roundEven(100.0 * gy);
        } else {
            x = roundEven(100 * corners[k][0]), y = roundEven(100 * corners[k][1]);
        }
        if (RotationControl) {
            int32_t z = 0;
            RotationPt(x, y, z);
        }
        pts[k] = {roundEven(static_cast<double>(adjustmentFactor_) * x),
                  roundEven(static_cast<double>(adjustmentFactor_) * y)};
    }
    // The object stays selected after the call, so later filled shapes use it until another one is
    // selected.
    gdi::SelectObject(hdc(), Painthand_ColorPa);
    gdi::Polygon(hdc(), pts, 4);
}

// Turns centre and size into two opposite corners. The final 0 means the box is always drawn
// solid, never dashed.
void VORNAGraphicClass::DrawCenteredBox(float X, float Y, float BoxWidth, float BoxHeight, bool RotationControl,
                                        int32_t Painthand_ColorPa, bool GlobalFlag) {
    Draw_box(toSingle(X - BoxWidth * 0.5), toSingle(Y - BoxHeight * 0.5), toSingle(X + BoxWidth * 0.5),
             toSingle(Y + BoxHeight * 0.5), RotationControl, Painthand_ColorPa, GlobalFlag, 0);
}

void VORNAGraphicClass::DrawPolygon(int16_t N, const std::vector<float>& XPolygon, const std::vector<float>& YPolygon,
                                    bool RotationControl, int32_t Painthand_ColorPa, bool GlobalFlag, float SngValue) {
    // The polygon arrays count from 1, so N corners need at least N + 1 entries; entry 0 is not
    // used.
    if (N < 1 || static_cast<int>(XPolygon.size()) <= N || static_cast<int>(YPolygon.size()) <= N)
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "Subscript out of range");
    if (SngValue != 0) {
        for (int i = 1; i <= N; ++i) {
            // The side after the last corner returns to the first, so callers need not repeat the
            // starting point.
            const int j = i < N ? i + 1 : 1;
            DashLine(XPolygon[i], YPolygon[i], 0, XPolygon[j], YPolygon[j], 0, 4, GlobalFlag, RotationControl);
        }
        return;
    }
    std::vector<gdi::Point> pts(N);
    const double f = adjustmentFactor_;
    for (int i = 1; i <= N; ++i) {
        float gx = XPolygon[i], gy = YPolygon[i];
        if (GlobalFlag) LocalToGlobal(XPolygon[i], YPolygon[i], gx, gy);
        // Here the factor is applied before the rounding and the turn, unlike in Draw_box. Since
        // the turn is linear about the origin, both orders agree apart from rounding.
        int32_t x = roundEven(gx * 100.0 * f), y = roundEven(gy * 100.0 * f);
        if (RotationControl) {
            int32_t z = 0;
            RotationPt(x, y, z);
        }
        // Shifts from the 1-based input to the 0-based array that GDI reads.
        pts[i - 1] = {x, y};
    }
    gdi::SelectObject(hdc(), Painthand_ColorPa);
    gdi::Polygon(hdc(), pts.data(), N);
}

void VORNAGraphicClass::DashLine(float XStart, float YStart, float ZStart, float XEnd, float YEnd, float ZEnd,
                                 int16_t NSegment, bool GlobalFlag, bool RotationControl) {
    const int n = NSegment;
    // No dashes means no drawing, and the return also keeps the divisor below from being built
    // from a zero or negative count.
    if (n <= 0) return;
    // n dashes with n - 1 equal gaps make 2n - 1 parts, so the line both starts and ends with a
    // dash. With n = 4 a line from 0 to 7 is drawn as 0-1, 2-3, 4-5 and 6-7.
    const int16_t m = static_cast<int16_t>(2 * n - 1);
    const float sx = toSingle((static_cast<double>(XEnd) - XStart) / m);
    const float sy = toSingle((static_cast<double>(YEnd) - YStart) / m);
    const float sz = toSingle((static_cast<double>(ZEnd) - ZStart) / m);
    for (int i = 1; i <= n; ++i) {
        const double a = 2 * i - 2, b = 2 * i - 1;
        MovePen(toSingle(XStart + a * sx), toSingle(YStart + a * sy), toSingle(ZStart + a * sz), GlobalFlag,
                RotationControl);
        plot(toSingle(XStart + b * sx), toSingle(YStart + b * sy), toSingle(ZStart + b * sz), GlobalFlag,
             RotationControl);
    }
}

// ---- supports and springs ----

void VORNAGraphicClass::FixedMark(float XStart, float YStart, float ZStart, SpringAxis MarkDirection,
                                  float MarkLength, float MarkAngle, bool RotationControl, bool GlobalFlag,
                                  float MarkWidth, float SngValue) {
    const double L = MarkLength;
    // A zero or negative length draws nothing; a width that is not positive falls back to a
    // quarter of the length.
    if (L <= 0) return;
    const double W = MarkWidth > 0 ? MarkWidth : 0.25 * L;
    const double a = MarkAngle * kDeg, ex = std::cos(a), ey = std::sin(a);
    // Points are worked out in the plane of the figure and then placed by mapAxis, so the same
    // formulas serve all three directions.
    auto at = [&](double x, double y) { return mapAxis(MarkDirection, XStart, YStart, ZStart, x, y); };
    const P3 A = at(XStart - 0.5 * L * ex, YStart - 0.5 * L * ey);
    const P3 B = at(XStart + 0.5 * L * ex, YStart + 0.5 * L * ey);
    if (SngValue != 0) {
        DashLine(A.x, A.y, A.z, B.x, B.y, B.z, 4, GlobalFlag, RotationControl);
    } else {
        MovePen(A.x, A.y, A.z, GlobalFlag, RotationControl);
        plot(B.x, B.y, B.z, GlobalFlag, RotationControl);
    }
    // Five slanted ticks, each moving 0.1 L along the line and W to its side. For L = 10, angle 0
    // and the default width, the first runs from (-4, 0) to (-3, -2.5) relative to the anchor, and
    // the last ends level with the end of the line.
    for (int k = 1; k <= 5; ++k) {
        const double t = (-0.6 + 0.2 * k) * L, s = (-0.5 + 0.2 * k) * L;
        const P3 p = at(XStart + t * ex, YStart + t * ey);
        const P3 q = at(XStart + s * ex + W * ey, YStart + s * ey - W * ex);
        MovePen(p.x, p.y, p.z, GlobalFlag, RotationControl);
        plot(q.x, q.y, q.z, GlobalFlag, RotationControl);
    }
}

void VORNAGraphicClass::Pyramid(float XStart, float YStart, float ZStart, float ZHeight, float XWidth,
                                float YWidth, bool RotationControl, bool GlobalFlag, float SngValue,
                                AxisDirection PyramidDirection) {
    // The start point is the apex; the base lies ZHeight away from it, against the chosen axis.
    const double H = ZHeight, wx = XWidth / 2.0, wy = YWidth / 2.0;
    double off[4][3];
    // Each table lists the base corners in ring order, so neighbours share an edge. Both the
    // outline and the slanted edges below rely on this order. For the y direction XWidth runs
    // along z and YWidth along x.
    if (PyramidDirection == AxisDirection::XAxis) {
        const double o[4][3] = {{-H, -wx, -wy}, {-H, wx, -wy}, {-H, wx, wy}, {-H, -wx, wy}};
        std::copy(&o[0][0], &o[0][0] + 12, &off[0][0]);
    } else if (PyramidDirection == AxisDirection::YAxis) {
        const double o[4][3] = {{-wy, -H, -wx}, {-wy, -H, wx}, {wy, -H, wx}, {wy, -H, -wx}};
        std::copy(&o[0][0], &o[0][0] + 12, &off[0][0]);
    } else {
        const double o[4][3] = {{-wx, -wy, -H}, {wx, -wy, -H}, {wx, wy, -H}, {-wx, wy, -H}};
        std::copy(&o[0][0], &o[0][0] + 12, &off[0][0]);
    }
    P3 p[4];
    for (int k = 0; k < 4; ++k)
        p[k] = {toSingle(XStart + off[k][0]), toSingle(YStart + off[k][1]), toSingle(ZStart + off[k][2])};
    const bool G = GlobalFlag, R = RotationControl;
    // Only the base outline can be dashed; the edges to the apex are solid in either case.
    if (SngValue != 0) {
        DashLine(p[0].x, p[0].y, p[0].z, p[1].x, p[1].y, p[1].z, 4, G, R);
        DashLine(p[2].x, p[2].y, p[2].z, p[1].x, p[1].y, p[1].z, 4, G, R);
        DashLine(p[2].x, p[2].y, p[2].z, p[3].x, p[3].y, p[3].z, 4, G, R);
        DashLine(p[0].x, p[0].y, p[0].z, p[3].x, p[3].y, p[3].z, 4, G, R);
    } else {
        MovePen(p[0].x, p[0].y, p[0].z, G, R);
        for (int k : {1, 2, 3, 0}) plot(p[k].x, p[k].y, p[k].z, G, R);
    }
    // Two strokes through the apex cover all four slanted edges: corner 0, apex, corner 1, then
    // corner 2, apex, corner 3.
    MovePen(p[0].x, p[0].y, p[0].z, G, R);
    plot(XStart, YStart, ZStart, G, R);
    plot(p[1].x, p[1].y, p[1].z, G, R);
    MovePen(p[2].x, p[2].y, p[2].z, G, R);
    plot(XStart, YStart, ZStart, G, R);
    plot(p[3].x, p[3].y, p[3].z, G, R);
}

void VORNAGraphicClass::RotationalSpring(float XStart, float YStart, float ZStart, SpringAxis SpringDirection,
                                         float SpringRadius, float SpringAngle, bool RotationControl,
                                         bool GlobalFlag, int32_t Painthand_ColorPa) {
    if (SpringRadius <= 0) return;
    // The whole symbol is measured in 32nds of the radius, so it scales as one piece.
    const double u = SpringRadius / 32.0;
    const double a = SpringAngle * kDeg, ex = std::cos(a), ey = std::sin(a);
    const bool G = GlobalFlag, R = RotationControl;
    auto at = [&](double x, double y) { return mapAxis(SpringDirection, XStart, YStart, ZStart, x, y); };
    float cx = XStart, cy = YStart;
    // Circ does no local-to-global change, so its centre is converted here. The other points stay
    // local and pass the flag on to MovePen and plot.
    if (GlobalFlag) LocalToGlobal(XStart, YStart, cx, cy);
    Circ(cx, cy, ZStart, toSingle(2 * u), true, Painthand_ColorPa, RotationControl, false);
    const P3 p0 = at(XStart, YStart);
    MovePen(p0.x, p0.y, p0.z, G, R);
    // Three half circles of radius 4u, 8u and 16u form the spiral. Their centres lie 4u, 0 and 8u
    // along the axis, so the curve crosses it at 0, 8u, -8u and 24u, and each arc starts where the
    // last one ended. Radius, offset and start angle depend on each other; changing one alone
    // would break the joins.
    for (int k = 1; k <= 3; ++k) {
        const double radius = 2 * u * std::pow(2.0, k);
        const double off = 6 * (k - 5.0 / 3.0) * (k - 2) * u;
        const float ccx = toSingle(XStart + off * ex), ccy = toSingle(YStart + off * ey);
        const float phi0 = toSingle(a + (k - 2) * (k - 2) * 180 * kDeg);
        // Ten steps of 18 degrees with falling angle make each half circle.
        for (int n = 1; n <= 10; ++n) {
            const float phi = toSingle(phi0 - n * 18 * kDeg);
            const P3 q = at(ccx + radius * std::cos(phi), ccy + radius * std::sin(phi));
            plot(q.x, q.y, q.z, G, R);
        }
    }
    // The support bar runs from 12u to 34u, so the spiral's end at 24u lies on it.
    const P3 b1 = at(XStart + 12 * u * ex, YStart + 12 * u * ey), b2 = at(XStart + 34 * u * ex, YStart + 34 * u * ey);
    MovePen(b1.x, b1.y, b1.z, G, R);
    plot(b2.x, b2.y, b2.z, G, R);
    // Ticks start at 16u to 32u on the bar and lean back by 3u while going 5u to the side.
    for (int k = 1; k <= 5; ++k) {
        const double t = (4 * k + 12) * u, s = (4 * k + 9) * u;
        const P3 p = at(XStart + t * ex, YStart + t * ey);
        const P3 q = at(XStart + s * ex + 5 * u * ey, YStart + s * ey - 5 * u * ex);
        MovePen(p.x, p.y, p.z, G, R);
        plot(q.x, q.y, q.z, G, R);
    }
}

void VORNAGraphicClass::VerticalSpring(float XStart, float YStart, float ZStart, float VxSpring, float VySpring,
                                       float VzSpring, bool RotationControl, bool GlobalFlag,
                                       int32_t Painthand_ColorPa) {
    const double len = std::sqrt(static_cast<double>(VxSpring) * VxSpring + static_cast<double>(VySpring) * VySpring +
                                 static_cast<double>(VzSpring) * VzSpring);
    // A zero vector gives neither a direction nor a size, so the symbol is left out.
    if (len == 0) return;
    // The vector is cut into 32 parts that serve as the unit of all stations below. The z part
    // changes sign, so a positive VzSpring leads towards smaller z.
    const float vx = VxSpring / 32.0f, vy = VySpring / 32.0f, vz = -VzSpring / 32.0f;
    // The sideways direction for the zigzag. For a spring in the x-y plane it is (-vy, vx), at
    // right angles to the spring; for one along z it becomes (vz, 0), so the symbol still has a
    // width.
    const float wx = vz - vy, wy = vx, wz = 0;
    const bool G = GlobalFlag, R = RotationControl;
    // Station s runs along the spring and l sideways, both in 32nds; s = 32 would be the full
    // length of the vector.
    auto station = [&](double s, double l) {
        return P3{toSingle(XStart + s * vx + l * wx), toSingle(YStart + s * vy + l * wy),
                  toSingle(ZStart + s * vz + l * wz)};
    };
    // The centre is converted for Circ alone; the stations still start from the local point and
    // carry the flag themselves.
    float cx = XStart, cy = YStart;
    if (GlobalFlag) LocalToGlobal(XStart, YStart, cx, cy);
    Circ(cx, cy, ZStart, toSingle(len / 16), true, Painthand_ColorPa, RotationControl, false);
    auto mv = [&](double s, double l) {
        const P3 p = station(s, l);
        MovePen(p.x, p.y, p.z, G, R);
    };
    auto pl = [&](double s, double l) {
        const P3 p = station(s, l);
        plot(p.x, p.y, p.z, G, R);
    };
    mv(0, 0);
    // Seven strokes: a short lead, a zigzag swinging 3 units to each side, and a lead up to the
    // bar at 30.
    for (auto [s, l] : {std::pair{3, 0}, {6, 3}, {12, -3}, {18, 3}, {24, -3}, {27, 0}, {30, 0}}) pl(s, l);
    mv(30, -12);
    pl(30, 12);
    // Ticks behind the bar, from l = 8 down to -8 in steps of 4, each going 5 units further out
    // and 3 sideways.
    for (int k = 1; k <= 5; ++k) {
        mv(30, 12 - 4 * k);
        pl(35, 9 - 4 * k);
    }
}

// ---- the FE net ----

void VORNAGraphicClass::DrawFEGrid(const std::vector<FElementType>& FElement, const std::vector<float>& XGriD,
                                   const std::vector<float>& YGriD, bool GlobalFalg) {
    try {
        const int32_t ne = ClsKalder::UBoundPrivate(FElement);
        // An empty net returns before the background mode is touched, so there is nothing to set
        // back.
        if (ne == 0 || ClsKalder::UBoundPrivate(XGriD) == 0) return;
        // Transparent mode leaves the gaps of a broken pen unpainted; the normal end sets the mode
        // to opaque, whatever it was before.
        gdi::SetBkMode(hdc(), gdi::TRANSPARENT);
        for (int32_t i = 1; i <= ne; ++i) {
            const FElementType& e = elementAt(FElement, i);
            const int n = cornersOf(e);
            for (int j = 1; j <= n; ++j) {
                // Sides that are also flagged as BoundarySide are skipped here; DrawFEBorder draws
                // those with its second pen.
                if (!hasFlag(e.Side[j], FElementSideType::InnerSide) ||
                    hasFlag(e.Side[j], FElementSideType::BoundarySide))
                    continue;
                // Side j joins corner j to the next one, and the last side returns to corner 1.
                const int k = j + 1 > n ? 1 : j + 1;
                MovePen(coord(XGriD, e.Node[j]), coord(YGriD, e.Node[j]), 0, GlobalFalg, true);
                plot(coord(XGriD, e.Node[k]), coord(YGriD, e.Node[k]), 0, GlobalFalg, true);
            }
        }
        gdi::SetBkMode(hdc(), gdi::OPAQUE);
    } catch (...) {
        Global::HandleError();
    }
}

// Draws each element pulled in towards the mean of its corners, so that gaps appear between
// neighbours. An exception ends the whole loop, so elements after the failing one are not drawn.
void VORNAGraphicClass::DrawSeparatedFENet(const std::vector<FElementType>& FElement, const std::vector<float>& XGriD,
                                           const std::vector<float>& YGriD, float SngSeparatedDistance,
                                           bool GlobalFalg) {
    try {
        const int32_t ne = ClsKalder::UBoundPrivate(FElement);
        if (ne == 0 || ClsKalder::UBoundPrivate(XGriD) == 0) return;
        gdi::SetBkMode(hdc(), gdi::TRANSPARENT);
        for (int32_t i = 1; i <= ne; ++i) {
            const FElementType& e = elementAt(FElement, i);
            const int n = cornersOf(e);
            // Checked by hand, because the float divisions below would give infinity or NaN
            // instead of raising an error.
            if (n == 0) throw plat::VbError(plat::kErrDivisionByZero, "Division by zero");
            float xc = coord(XGriD, e.Node[1]), yc = coord(YGriD, e.Node[1]);
            for (int k = 2; k <= n; ++k) {
                xc = xc + coord(XGriD, e.Node[k]);
                yc = yc + coord(YGriD, e.Node[k]);
            }
            xc = xc / static_cast<float>(n);
            yc = yc / static_cast<float>(n);
            float sx[5] = {}, sy[5] = {};
            for (int k = 1; k <= n; ++k) {
                const float X = coord(XGriD, e.Node[k]), Y = coord(YGriD, e.Node[k]);
                const double d = std::sqrt(static_cast<double>(yc - Y) * (yc - Y) + static_cast<double>(xc - X) * (xc - X));
                // A corner lying on the centre has no direction to move in, and the factor below
                // would divide by zero.
                if (d == 0) throw plat::VbError(plat::kErrDivisionByZero, "Division by zero");
                // Brings the corner nearer to the centre by the given distance: at d = 5 and a
                // distance of 1 the factor is 0.8. The lower limit of 0.01 applies when the
                // distance reaches or exceeds d, which would otherwise push the corner through the
                // centre to the other side.
                double f = (d - SngSeparatedDistance) / d;
                if (f < 0.01) f = 0.01;
                sx[k] = toSingle(xc + (X - xc) * f);
                sy[k] = toSingle(yc + (Y - yc) * f);
            }
            // Starting at the last corner lets n strokes close the outline.
            MovePen(sx[n], sy[n], 0, GlobalFalg, true);
            for (int k = 1; k <= n; ++k) plot(sx[k], sy[k], 0, GlobalFalg, true);
        }
        gdi::SetBkMode(hdc(), gdi::OPAQUE);
    } catch (...) {
        Global::HandleError();
    }
}

void VORNAGraphicClass::DrawFEBorder(const std::vector<FElementType>& FElement, const std::vector<float>& XGriD,
                                     const std::vector<float>& YGriD, int32_t Penhand_Object1, int32_t Penhand_Object2,
                                     int32_t Painthand_Null, float BorderOrdinateVal, bool GlobalFalg,
                                     bool BlnReferenceLinesFlag) {
    try {
        const int32_t ne = ClsKalder::UBoundPrivate(FElement);
        if (ne == 0 || ClsKalder::UBoundPrivate(XGriD) == 0) return;
        // Draws side j of an element with n corners, with the same wrap to corner 1 as in
        // DrawFEGrid.
        auto side = [&](const FElementType& e, int j, int n) {
            const int k = j + 1 > n ? 1 : j + 1;
            MovePen(coord(XGriD, e.Node[j]), coord(YGriD, e.Node[j]), 0, GlobalFalg, true);
            plot(coord(XGriD, e.Node[k]), coord(YGriD, e.Node[k]), 0, GlobalFalg, true);
        };
        // The two passes keep pen changes to one per pass, and the second pass paints over the
        // first where sides coincide.
        gdi::SelectObject(hdc(), Penhand_Object1);
        for (int32_t i = 1; i <= ne; ++i) {
            const FElementType& e = elementAt(FElement, i);
            const int n = cornersOf(e);
            for (int j = 1; j <= n; ++j)
                if (hasFlag(e.Side[j], FElementSideType::OuterSide)) side(e, j, n);
        }
        if (!BlnReferenceLinesFlag) return;
        gdi::SelectObject(hdc(), Penhand_Object2);
        for (int32_t i = 1; i <= ne; ++i) {
            const FElementType& e = elementAt(FElement, i);
            const int n = cornersOf(e);
            for (int j = 1; j <= n; ++j) {
                // The two flags are tested independently, so one entry can give a line, a box at
                // its first corner, or both.
                if (hasFlag(e.Side[j], FElementSideType::BoundarySide)) side(e, j, n);
                if (hasFlag(e.Side[j], FElementSideType::BoundaryNode))
                    DrawCenteredBox(coord(XGriD, e.Node[j]), coord(YGriD, e.Node[j]), BorderOrdinateVal,
                                    BorderOrdinateVal, true, Painthand_Null, GlobalFalg);
            }
        }
    } catch (...) {
        Global::HandleError();
    }
}

// The end coordinates come before the start ones, and y before x for the ends. All four are
// floats, so swapped arguments would compile without complaint.
void VORNAGraphicClass::DrawAxisOfSymmetry(float YEndGrid, float XEndGrid, float XStartGrid, float YStartGrid,
                                           SymmetricCase Isym, float SymbolLength, int32_t AxisofSymtPenHand,
                                           int32_t SymbolofSymtPenHand, bool GlobalFalg) {
    try {
        const double L = SymbolLength;
        // The line lies at YEndGrid and overshoots the net by L at the start and 2 L at the end.
        // With x from 0 to 10 and L = 2 it runs from -2 to 14, and the symbol is centred at 13,
        // covering 12 to 14.
        if (Isym == SymmetricCase::X_symmetric || Isym == SymmetricCase::XY_Symmetric) {
            gdi::SelectObject(hdc(), AxisofSymtPenHand);
            MovePen(toSingle(XStartGrid - L), YEndGrid, 0, GlobalFalg, true);
            plot(toSingle(XEndGrid + 2 * L), YEndGrid, 0, GlobalFalg, true);
            gdi::SelectObject(hdc(), SymbolofSymtPenHand);
            DrawSymmetrySymbol(XEndGrid + 1.5 * L, YEndGrid, 2, SymbolLength, GlobalFalg);
        }
        // A separate test, not an else branch, because XY_Symmetric needs both axes. The axis pen
        // is selected again, as the first block leaves the symbol pen in place.
        if (Isym == SymmetricCase::Y_symmetric || Isym == SymmetricCase::XY_Symmetric) {
            gdi::SelectObject(hdc(), AxisofSymtPenHand);
            MovePen(XEndGrid, toSingle(YStartGrid - L), 0, GlobalFalg, true);
            plot(XEndGrid, toSingle(YEndGrid + 2 * L), 0, GlobalFalg, true);
            gdi::SelectObject(hdc(), SymbolofSymtPenHand);
            DrawSymmetrySymbol(XEndGrid, YEndGrid + 1.5 * L, 3, SymbolLength, GlobalFalg);
        }
    } catch (...) {
        Global::HandleError();
    }
}

void VORNAGraphicClass::DrawSymmetrySymbol(double X, double Y, int32_t kind, float SymbolLength, bool G) {
    // h is half the symbol's size, and q marks the inner edge of the small end triangles. For a
    // length of 2 they are 1 and 0.7.
    const double h = 0.5 * SymbolLength, q = 0.35 * SymbolLength;
    MovePen(X + h, Y + h, 0, G, true);
    plot(X - h, Y - h, 0, G, true);
    MovePen(X - h, Y + h, 0, G, true);
    plot(X + h, Y - h, 0, G, true);
    // Kind 2 adds triangles at the two right-hand ends of the cross, kind 3 at the two ends with
    // the greater y. Two strokes suffice for each, because the point at distance q lies on the
    // diagonal, which forms the third side. Any other kind leaves the plain cross.
    if (kind == 2) {
        MovePen(X + h, Y + h, 0, G, true);
        plot(X + q, Y + h, 0, G, true);
        plot(X + q, Y + q, 0, G, true);
        MovePen(X + h, Y - h, 0, G, true);
        plot(X + q, Y - h, 0, G, true);
        plot(X + q, Y - q, 0, G, true);
    } else if (kind == 3) {
        MovePen(X + h, Y + h, 0, G, true);
        plot(X + h, Y + q, 0, G, true);
        plot(X + q, Y + q, 0, G, true);
        MovePen(X - h, Y + h, 0, G, true);
        plot(X - h, Y + q, 0, G, true);
        plot(X - q, Y + q, 0, G, true);
    }
}
