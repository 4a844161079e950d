#pragma once
// The drawing layer of the boring page: lines, texts, circles, boxes and polygons in
// page units onto ClsKalGraphic::TargetDevice_hDC. Logical unit = page unit x 100 x
// AdjustmentFactor, rounded half to even. Pens are the caller's; brushes are passed
// in and stay selected.
#include <cstdint>
#include <string>
#include <vector>

class PELORAGraphicClass {
public:
    // Shared by every instance; a read of a stored 0 stores and returns 1.
    static float AdjustmentFactor();
    static void AdjustmentFactor(float value);
    static float StoredAdjustmentFactor() { return factor_; }

    void MovePen(double XPostion, double YPostion);
    void plot(double XPostion, double YPostion);
    // Nothing when ClsKalGraphic::FontHeight is 0.
    void PlotText(const std::string& sPlotText, double XPostion, double YPostion);
    void Circ(float XCenter, float YCenter, float CircRadius, int16_t MalControl, int32_t Painthand_ColorPa);
    // Logical units, only rounded.
    void DrawArc(float XLeftRect, float YTopRect, float XRightRect, float YBottomRect, float XStartArc,
                 float YStartArc, float XEndArc, float YEndArc);
    void Draw_box(float X11, float Y11, float X22, float Y22, int32_t Painthand_ColorPa);
    // Points 1..NPolygon of the arrays.
    void DrawPolygon(int16_t NPolygon, const std::vector<float>& XPolygon, const std::vector<float>& YPolygon,
                     int32_t Painthand_ColorPa);
    // Alignment (always with right-to-left reading) and a new font from the font state.
    void TextAtt(int32_t AlignFlags, double Angle);

    // The angle of TextAtt reduced to -90..270 degrees.
    static double ReducedAngle(double Angle);
    // T(v): the logical coordinate of a page value with the stored factor.
    static int32_t T(double v);

private:
    static inline float factor_ = 0;
};
