/*
 * Converts page coordinates to logical units with T() and passes them to the gdi calls on the
 * current target device. The scale factor is shared by all instances, and the font state lives in
 * ClsKalGraphic. TextAtt must run before PlotText for a new angle, alignment or height to take
 * effect, since PlotText creates no font itself.
 */
#include "boring_lib/drawing/pelora_graphic_class.h"

#include <cmath>

#include "common/drawing/cls_kal_graphic.h"
#include "platform/gdi/gdi.h"

namespace {

constexpr double kDeg = 0.0174532;  // per degree, as the angle reduction has it

// nearbyint follows the current rounding mode, which by default sends halves to the even number:
// 62.5 becomes 62 and 67.5 becomes 68.
int32_t roundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// Read anew at each use, so a change of the target device takes effect with the next call.
gdi::HDC target() { return ClsKalGraphic::TargetDevice_hDC; }

}  // namespace

float PELORAGraphicClass::AdjustmentFactor() {
    if (factor_ == 0) factor_ = 1;
    return factor_;
}

void PELORAGraphicClass::AdjustmentFactor(float value) { factor_ = value; }

// Uses the stored factor directly, so while it is 0 every finite coordinate becomes 0.
int32_t PELORAGraphicClass::T(double v) { return roundEven(v * 100.0 * static_cast<double>(factor_)); }

void PELORAGraphicClass::MovePen(double X, double Y) { gdi::MoveToEx(target(), T(X), T(Y)); }

void PELORAGraphicClass::plot(double X, double Y) { gdi::LineTo(target(), T(X), T(Y)); }

void PELORAGraphicClass::PlotText(const std::string& text, double X, double Y) {
    if (ClsKalGraphic::FontHeight == 0) return;
    gdi::TextOut(target(), T(X), T(Y), text);
}

void PELORAGraphicClass::Circ(float XC, float YC, float R, int16_t MalControl, int32_t brush) {
    if (MalControl != 0) gdi::SelectObject(target(), brush);
    // The top is YC + R because page Y grows upwards here.
    const int32_t l = T(double(XC) - R), t = T(double(YC) + R), r = T(double(XC) + R), b = T(double(YC) - R);
    // Start and end are the same point, which makes GDI draw the whole circle.
    const int32_t sx = T(XC), sy = T(double(YC) - R);
    if (MalControl != 0)
        gdi::Chord(target(), l, t, r, b, sx, sy, sx, sy);
    else
        gdi::Arc(target(), l, t, r, b, sx, sy, sx, sy);
}

void PELORAGraphicClass::DrawArc(float XL, float YT, float XR, float YB, float XS, float YS, float XE, float YE) {
    gdi::Arc(target(), roundEven(XL), roundEven(YT), roundEven(XR), roundEven(YB), roundEven(XS), roundEven(YS),
             roundEven(XE), roundEven(YE));
}

void PELORAGraphicClass::Draw_box(float X11, float Y11, float X22, float Y22, int32_t brush) {
    const gdi::Point pts[4] = {{T(X11), T(Y11)}, {T(X22), T(Y11)}, {T(X22), T(Y22)}, {T(X11), T(Y22)}};
    gdi::SelectObject(target(), brush);
    gdi::Polygon(target(), pts, 4);
}

void PELORAGraphicClass::DrawPolygon(int16_t n, const std::vector<float>& XP, const std::vector<float>& YP,
                                     int32_t brush) {
    std::vector<gdi::Point> pts;
    // Element 0 is skipped, and the shorter array limits the count when n is too large.
    for (int i = 1; i <= n && i < static_cast<int>(XP.size()) && i < static_cast<int>(YP.size()); ++i)
        pts.push_back({T(XP[i]), T(YP[i])});
    gdi::SelectObject(target(), brush);
    if (!pts.empty()) gdi::Polygon(target(), pts.data(), static_cast<int>(pts.size()));
}

double PELORAGraphicClass::ReducedAngle(double Angle) {
    const double c = std::cos(Angle * kDeg) * 100, s = std::sin(Angle * kDeg) * 100;
    if (c == 0) return 0;
    // atan of the absolute ratio gives 0 to 90 degrees; the signs of sine and cosine then choose
    // the quadrant. For 271 the ratio gives 89 and the result is -89.
    double a = std::atan(std::fabs(s / c)) / kDeg;
    if (s > 0 && c < 0) a = 180 - a;
    else if (s < 0 && c < 0) a = a + 180;
    else if (s < 0 && c > 0) a = -a;
    return a;
}

void PELORAGraphicClass::TextAtt(int32_t AlignFlags, double Angle) {
    // Escapement counts tenths of a degree with the sign turned: 90 degrees gives -900.
    ClsKalGraphic::FontEscapement = roundEven(-ReducedAngle(Angle) * 10);
    const uint32_t align = static_cast<uint32_t>(AlignFlags) | gdi::TA_RTLREADING;
    const int32_t height = roundEven(static_cast<double>(factor_) * ClsKalGraphic::FontHeight);
    const int32_t font = gdi::CreateFont(height, 0, ClsKalGraphic::FontEscapement, 0, ClsKalGraphic::FontWeight,
                                         ClsKalGraphic::FontItalicOut, ClsKalGraphic::FontUnderlineOut,
                                         ClsKalGraphic::FontStrikeOut, 1, 0, 16, 0, 0, ClsKalGraphic::FontFaceName);
    gdi::SetTextAlign(target(), align);
    // Without a new font the old one stays selected and owned, though alignment and FontEscapement
    // have already changed.
    if (font == 0) return;
    // The new font is selected before the old one is deleted, because GDI does not delete an
    // object that is still selected.
    gdi::SelectObject(target(), font);
    gdi::DeleteObject(ClsKalGraphic::Texthand_Object);
    ClsKalGraphic::Texthand_Object = font;
}
