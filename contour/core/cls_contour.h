#pragma once
// The contour line library: choice of the contour levels of a nodal result
// and the drawing of level lines, value labels and colour bands element by
// element into the caller's device context. Arrays are indexed from 1 (index
// 0 unused); an element's corner count is size() - 1.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/core/cls_kalder.h"
#include "common/core/value_box.h"

enum class ContourDrawOrNumbering : int32_t { ContourDrawing = 0, ContourNumbering = 1, ContourPainting = 2 };

// What the level dialogs show of the result.
struct ContourResultRange {
    float Hmax = 0, Hmin = 0;
    std::string ZFormat;
    int32_t NodeHmax = 0, NodeHmin = 0;
    std::string Symble, Unit;
    // The four labels of the result range.
    std::string lblResultTitel1() const;
    std::string lblResultTitel2() const;
    std::string lblResultTitelNode1() const;
    std::string lblResultTitelNode2() const;
};

// The process-wide level state shared by every ClsContour and both dialogs
// (display units).
struct ContourLevelState {
    int16_t DrawState = 0;
    bool ConstantIntervalFlag = false;
    float Hmax = 0, Hmin = 0;
    std::string ZFormat;
    std::string ResultTitel;
    float Cmax = 0, Cmin = 0, Dc = 0;
    std::vector<float> Dv;  // 1..Nc
    int32_t Nc = 0;
    // Level table (one data column).
    int32_t GridRows = 0;
    int32_t GridCols = 1;
    std::vector<std::string> GridHead;  // 0..GridCols
    std::string GridTitle;
    std::vector<std::vector<std::string>> GridData;  // 0..GridRows x 0..GridCols
    std::vector<int> GridInputType;
    std::vector<double> GridMax, GridMin;
    std::vector<std::string> GridTextInf;
    // Each row's level and text as the table opens: a row left as shown
    // gives back its level exactly, a typed row its typed number.
    std::vector<float> GridLevels;
    std::vector<std::string> GridShown;
    ContourResultRange Range;
    // Texts of the constant-interval dialog as it opens: each level in the
    // result's format; a box left untouched gives back its level exactly.
    std::string TxtCmax, TxtCmin, TxtDc, LblNoOfContours;
    kalder::ValueBox BoxCmax, BoxCmin, BoxDc;

    // The dialogs, installed by the GUI part; modal. Each sets
    // ClsKalder::chooseControl (True on OK). Without one installed the
    // dialog counts as cancelled.
    std::function<void()> ShowConstantIntervalDialog;
    std::function<void()> ShowLevelTableDialog;
};
ContourLevelState& contourLevelState();
// Declares the level dialogs of the level state in the hook registry.
void declareContourHooks();

namespace BasContour {
// A value through its display format and back (the user's decimal separator
// either way).
float roundToFormat(float value, const std::string& format);
double roundToFormatDouble(double value, const std::string& format);
double parseNumber(const std::string& text);  // VbError 13 when not a number

// OK of the constant-interval dialog: validates the three entries (the
// common input check tells the user and focuses the box) and sets Cmin, Cmax,
// Dc, Dv, Nc. False when an entry was rejected.
bool AcceptConstantInterval(KalderInputControl& TxtCmin, KalderInputControl& TxtCmax, KalderInputControl& TxtDc);
// Cancel of either dialog: 4 becomes 0 and 5 becomes 1.
void CancelLevelDialog();
// OK of the level table: cells[r] is the text of data row r (1..rows, [0]
// unused). Validates each cell; on a rejected row returns its number, else 0
// after taking the rows into GridRows and GridData.
int AcceptLevelTable(std::vector<std::unique_ptr<KalderInputControl>>& cells);
}  // namespace BasContour

class ClsContour {
public:
    void PaintTriangle(int32_t LnghDC, const std::vector<float>& X0, const std::vector<float>& Y0,
                       const std::vector<float>& Z0, float CIntervalMax, float CIntervalMin);
    void GetPolygonMiddlePoint(const std::vector<float>& X0, const std::vector<float>& Y0, const std::vector<float>& Z0,
                               float& XMidl, float& YMidl, float& ZMidl);
    void SetContourFontData(const std::string& StrFontFaceNameNew, int32_t LngFontEscapementNew,
                            int32_t LngFontWeightNew, bool BlnFontItalicOutNew, bool BlnFontUnderlineOutNew,
                            bool BlnFontStrikeOutNew, int32_t LngFontHeightNew);
    // Chooses the levels; True when new levels were written into the outputs.
    bool GetContourInterval(int16_t& IntControlInitGraphic, const std::string& Symble, const std::string& Unit,
                            double DblUnit_Factor, bool ColourContourFlag, bool BlnContourWithConstantIntervalFlag,
                            float SngHmax, float SngHmin, const std::string& StrZFormat,
                            const std::string& StrResultTitel, int32_t NodeHmax, int32_t NodeHmin, float& SngCmax,
                            float& SngCmin, float& SngDc, std::vector<float>& SngDv, int32_t& IntNc);
    void DrawElementContour(int32_t LnghDC, const std::vector<float>& X0, const std::vector<float>& Y0,
                            const std::vector<float>& Z0, ContourDrawOrNumbering DrawingCase, float CIntervalMax,
                            float CIntervalMin, const std::string& sPlotText, int16_t WritingFactor);

    // The automatic levels from Hmax, Hmin and ZFormat of the level state.
    static void GetNiceContourInterval();

    int16_t LabelWritingFactor = 0;
    std::string LabelFontFaceName;
    int32_t LabelFontEscapement = 0;
    int32_t LabelFontWeight = 0;
    bool LabelFontItalic = false;
    bool LabelFontUnderline = false;
    bool LabelFontStrikeOut = false;
    int32_t LabelFontHeight = 0;
    int32_t LabelCounter = 0;

private:
    void writeLabel(int32_t hdc, double xa, double ya, double xb, double yb, const std::string& text);
};
