#pragma once
// The pen-plotter drawing layer: world points through the local slab system,
// the view rotation and the scale onto the device context of
// ClsKalGraphic::TargetDevice_hDC; pen, text, arrows, circles, boxes,
// polygons, dashes, support and spring symbols, FE net drawings and point
// location. Its state is process-wide: every instance shares it.
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/services/vorna_enums.h"

class VORNAGraphicClass {
public:
    // ---- process-wide drawing state ----
    static inline float Xo = 0;    // origin of the local system (world units)
    static inline float yo = 0;
    static inline float Beta = 0;  // degrees, local x against global x
    static inline int16_t x_Rotation = 0;  // view rotation, degrees
    static inline int16_t y_Rotation = 0;
    static inline int16_t Z_Rotation = 0;
    // Device units per hundredth of a world unit; a read turns a stored 0 into 1.
    static float AdjustmentFactor();
    static void AdjustmentFactor(float value);
    // The stored value, without the read's replacement of 0 (used by the drawing steps).
    static float StoredAdjustmentFactor();

    // ---- pen and text ----
    void MovePen(double XPostion, double YPostion, double ZPostion = 0, bool GlobalFlag = false,
                 bool RotationControl = true);
    void plot(double XPostion, double YPostion, double ZPostion = 0, bool GlobalFlag = false,
              bool RotationControl = true);
    void PlotText(const std::string& sPlotText, double XPostion, double YPostion, double ZPostion = 0,
                  bool GlobalFlag = false, bool RotationControl = true);
    void LocalToGlobal(float XLocal, float YLocal, float& XGlobal, float& YGlobal);
    void GlobalToLocal(float XGlobal, float YGlobal, float& XLocal, float& YLocal);
    void RotationPt(double& x1, double& y1, double& z1);
    void RotationPt(double& x1, double& y1);
    void RotationPt(float& x1, float& y1, float& z1);
    void RotationPt(int32_t& x1, int32_t& y1, int32_t& z1);
    void TextAtt(int32_t AlignFlags = 0, double Angle = 0, bool RotationControl = false, bool BlnSymbole = false);

    // ---- shapes ----
    void Arrow(double X, double Y, double Z, double Vx, double Vy, double VZ, float VF, int16_t ArrowType,
               bool GlobalFlag = true, bool RotationControl = true);
    void MomentSymbol(float Radius, float XPostion, float YPostion, float ZPostion = 0, bool GlobalFlag = false,
                      bool RotationControl = true);
    void Circ(double XCenter, double YCenter, double ZCenter = 0, float CircRadius = 0, bool MalControl = false,
              int32_t Painthand_ColorPa = 1, bool RotationControl = true, bool HatchedCircle = false);
    void Draw_box(double X11, double Y11, double X22, double Y22, bool RotationControl = false,
                  int32_t Painthand_ColorPa = 0, bool GlobalFlag = false, float SngValue = 0);
    void DrawCenteredBox(float XPostion, float YPostion, float BoxWidth, float BoxHeight,
                         bool RotationControl = false, int32_t Painthand_ColorPa = 0, bool GlobalFlag = false);
    // XPolygon, YPolygon: elements 1..NPolygon.
    void DrawPolygon(int16_t NPolygon, const std::vector<float>& XPolygon, const std::vector<float>& YPolygon,
                     bool RotationControl = true, int32_t Painthand_ColorPa = 0, bool GlobalFlag = false,
                     float SngValue = 0);
    void DashLine(float XStart, float YStart, float ZStart = 0, float XEnd = 0, float YEnd = 0, float ZEnd = 0,
                  int16_t NSegment = 4, bool GlobalFlag = false, bool RotationControl = false);

    // ---- support and spring symbols ----
    void FixedMark(float XStart, float YStart, float ZStart, SpringAxis MarkDirection, float MarkLength,
                   float MarkAngle, bool RotationControl = false, bool GlobalFlag = false, float MarkWidth = 0,
                   float SngValue = 0);
    void Pyramid(float XStart, float YStart, float ZStart, float ZHeight, float XWidth, float YWidth,
                 bool RotationControl = false, bool GlobalFlag = false, float SngValue = 0,
                 AxisDirection PyramidDirection = AxisDirection::ZAxis);
    void RotationalSpring(float XStart, float YStart, float ZStart, SpringAxis SpringDirection, float SpringRadius,
                          float SpringAngle, bool RotationControl = false, bool GlobalFlag = false,
                          int32_t Painthand_ColorPa = 1);
    void VerticalSpring(float XStart, float YStart, float ZStart, float VxSpring, float VySpring, float VzSpring,
                        bool RotationControl = false, bool GlobalFlag = false, int32_t Painthand_ColorPa = 1);

    // ---- the FE net (arrays from index 1; errors are reported, not thrown) ----
    void DrawFEGrid(const std::vector<FElementType>& FElement, const std::vector<float>& XGriD,
                    const std::vector<float>& YGriD, bool GlobalFalg = true);
    void DrawSeparatedFENet(const std::vector<FElementType>& FElement, const std::vector<float>& XGriD,
                            const std::vector<float>& YGriD, float SngSeparatedDistance, bool GlobalFalg = true);
    void DrawFEBorder(const std::vector<FElementType>& FElement, const std::vector<float>& XGriD,
                      const std::vector<float>& YGriD, int32_t Penhand_Object1, int32_t Penhand_Object2,
                      int32_t Painthand_Null, float BorderOrdinateVal, bool GlobalFalg = true,
                      bool BlnReferenceLinesFlag = true);
    void DrawAxisOfSymmetry(float YEndGrid, float XEndGrid, float XStartGrid, float YStartGrid, SymmetricCase Isym,
                            float SymbolLength, int32_t AxisofSymtPenHand, int32_t SymbolofSymtPenHand,
                            bool GlobalFalg = true);
    // True when the point lies in an element (IEle is then its index, the
    // lowest that holds any of the four probes 0.01 around the point).
    bool PointInsideElement(int16_t& IEle, float x1, float y1, const std::vector<float>& XGriD,
                            const std::vector<float>& YGriD, const std::vector<FElementType>& FElement);

private:
    void DrawSymmetrySymbol(double X, double Y, int32_t kind, float SymbolLength, bool GlobalFalg);
    void toDevice(double X, double Y, double Z, bool GlobalFlag, bool RotationControl, int32_t& dx, int32_t& dy);
    void arrowHead(float hx, float hy, float hz, float vx, float vy, float vz, bool GlobalFlag, bool RotationControl);
    static inline float adjustmentFactor_ = 0;
};
