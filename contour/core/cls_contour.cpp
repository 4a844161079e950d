/*
 * Chooses contour levels for a nodal result and draws them element by element with GDI.
 * GetContourInterval scales the caller's values to display units in the one static
 * ContourLevelState, picks the levels there (automatic, thirteen colour bands or a dialog) and
 * writes them back in the caller's units. While a dialog is open, the BasContour accept and cancel
 * functions change that same state and report through ClsKalder::chooseControl, so one selection
 * must finish before another begins. DrawElementContour takes one level or band per call, has the
 * geometry functions cut the element's triangles and rounds the resulting points to whole device
 * coordinates.
 */
#include "contour/core/cls_contour.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

#include "contour/core/contour_geometry.h"
#include "platform/core/hook_registry.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "platform/core/vb_number.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"

namespace {

// Radians per degree; writeLabel divides an arctangent by it.
constexpr double kDeg = 0.0174532;

// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
int32_t roundEven(double v) { return static_cast<int32_t>(plat::vbRoundHalfEven(v)); }

// The level boxes hold the texts of the result's number format, with a
// decimal point under every locale: they are checked the same way.
struct PointDecimals {
    PointDecimals() : kept(std::move(ClsKalder::DecimalSeparatorHook)) {
        ClsKalder::DecimalSeparatorHook = [] { return '.'; };
    }
    ~PointDecimals() { ClsKalder::DecimalSeparatorHook = std::move(kept); }
    // A copy would put the saved hook back at the end of its own life, while the first object
    // still counts on the point being in force.
    PointDecimals(const PointDecimals&) = delete;
    PointDecimals& operator=(const PointDecimals&) = delete;
    std::function<char()> kept;
};

int16_t toInteger(double v) {
    // The test is negated so that NaN, which fails both comparisons, also throws instead of
    // reaching the cast.
    if (!(v >= -32768.0 && v <= 32767.0)) throw plat::VbError(plat::kErrOverflow, "عدد خطوط الكنتور خارج المدى");
    return static_cast<int16_t>(v);
}

// Turns the 1-based coordinate arrays into a 0-based corner list. X0 alone decides the count, so
// Y0 and Z0 may be longer but not shorter; an X0 with nothing beyond its unused element 0 gives an
// empty list.
std::vector<contour::Corner> corners(const std::vector<float>& X0, const std::vector<float>& Y0,
                                     const std::vector<float>& Z0) {
    if (X0.size() < 2) return {};
    const size_t n = X0.size() - 1;
    if (Y0.size() < n + 1 || Z0.size() < n + 1)
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "contour element arrays of unequal length");
    std::vector<contour::Corner> c(n);
    for (size_t i = 0; i < n; ++i) c[i] = {X0[i + 1], Y0[i + 1], Z0[i + 1]};
    return c;
}

void drawPolygon(int32_t hdc, const std::vector<contour::Pt>& pts) {
    // A band that misses or barely touches a triangle can leave fewer than three points, which
    // enclose no area.
    if (pts.size() < 3) return;
    std::vector<gdi::Point> p(pts.size());
    for (size_t k = 0; k < pts.size(); ++k) p[k] = {roundEven(pts[k].x), roundEven(pts[k].y)};
    gdi::Polygon(hdc, p.data(), static_cast<int>(p.size()));
}

// Label candidates of one level in a triangle: the pieces the line routine draws.
std::vector<std::array<contour::Pt, 2>> pieces(const contour::Triangle& t, double level) {
    return contour::levelPieces(t, level);
}

}  // namespace

ContourLevelState& contourLevelState() {
    static ContourLevelState state;
    return state;
}

void declareContourHooks() {
    plat::HookRegistry& r = plat::hookRegistry();
    ContourLevelState& s = contourLevelState();
    r.declareHook("ContourLevelState::ShowConstantIntervalDialog", "contourlibqe9", s.ShowConstantIntervalDialog);
    r.declareHook("ContourLevelState::ShowLevelTableDialog", "contourlibqe9", s.ShowLevelTableDialog);
}

// ---- result range texts ----

std::string ContourResultRange::lblResultTitel1() const {
    // Both extremes go into the precision, here and in lblResultTitel2, so the two labels are
    // worked out from the same pair of values.
    return std::string("أقصى") + " " + "قيمة" + " = " + BasUnits::ShownPrecision::of(ZFormat, std::array<double, 2>{Hmax, Hmin}).text(Hmax) + " " + Unit;
}
std::string ContourResultRange::lblResultTitel2() const {
    return std::string("أدنى") + " " + "قيمة" + " = " + BasUnits::ShownPrecision::of(ZFormat, std::array<double, 2>{Hmax, Hmin}).text(Hmin) + " " + Unit;
}
std::string ContourResultRange::lblResultTitelNode1() const {
    return std::string("أقصى") + " " + "قيمة" + " " + "عند العقدة" + ": " + std::to_string(NodeHmax);
}
std::string ContourResultRange::lblResultTitelNode2() const {
    return std::string("أدنى") + " " + "قيمة" + " " + "عند العقدة" + ": " + std::to_string(NodeHmin);
}

// ---- rounding to the display format ----

namespace BasContour {

// Spaces are dropped and each comma becomes a point, so "1 234,5" reads as 1234.5, while "1,234"
// reads as 1.234 and not as a thousand. Empty or blank text throws the type mismatch, with the
// text as it was entered in the message.
double parseNumber(const std::string& text) {
    std::string s;
    for (char ch : text) {
        if (ch == ' ') continue;
        s += ch == ',' ? '.' : ch;
    }
    double v = 0;
    if (s.empty() || !plat::vbParseNumberTo(s, v)) throw plat::VbError(plat::kErrTypeMismatch, "القيمة '" + text + "' ليست عددا");
    return v;
}

// The rounding is done by the text itself: 3.14159 in a format of two decimals becomes "3.14" and
// is read back as 3.14. A format whose output does not parse as a number makes this throw.
double roundToFormatDouble(double value, const std::string& format) {
    return parseNumber(BasUnits::FormatValue(value, format));
}

float roundToFormat(float value, const std::string& format) {
    return static_cast<float>(roundToFormatDouble(value, format));
}

// Checks all entries before touching the level state, so a rejected entry leaves the previous
// levels as they were. InputType returns true for a rejected entry, hence the inverted returns.
// The interval may run from 0 to the formatted range, and both end levels must lie between the
// formatted extremes.
bool AcceptConstantInterval(KalderInputControl& TxtCmin, KalderInputControl& TxtCmax, KalderInputControl& TxtDc) {
    ContourLevelState& s = contourLevelState();
    const double hi = roundToFormatDouble(s.Hmax, s.ZFormat);
    const double lo = roundToFormatDouble(s.Hmin, s.ZFormat);
    // Holds until the function returns, so the early exits give the old separator back too.
    const PointDecimals point;
    if (ClsKalder::InputType(TxtDc, InputTypeMode::InputSingle, std::fabs(hi - lo), 0, "فترات الكنتور")) return false;
    if (ClsKalder::InputType(TxtCmax, InputTypeMode::InputSingle, hi, lo, "أقصى قيمة كنتور")) return false;
    if (ClsKalder::InputType(TxtCmin, InputTypeMode::InputSingle, hi, lo, "أدنى قيمة كنتور")) return false;
    // An untouched box keeps the level it showed; an edited one the number typed.
    auto take = [](const kalder::ValueBox& shown, const KalderInputControl& box) {
        return shown.with(box.text()).edited() ? static_cast<float>(parseNumber(box.text()))
                                               : static_cast<float>(shown.stored);
    };
    const float cmin = take(s.BoxCmin, TxtCmin), cmax = take(s.BoxCmax, TxtCmax), dc = take(s.BoxDc, TxtDc);
    // One is the count when the interval or the span is zero, where the division below has no
    // useful result.
    int32_t nc = 1;
    const float span = cmax - cmin;
    if (dc != 0 && span != 0) {
        const double q = std::fabs(static_cast<double>(span) / dc);
        // Tested before roundEven, so the quotient is known to be small enough for the count. The
        // message gives the number of lines, one more than the whole intervals.
        if (q > 32767) {
            plat::msgBox("فترات الكنتور: الفترة " + TxtDc.text() + " تعطي " + ClsKalder::NumberText(std::floor(q) + 1) +
                             " خط كنتور، والحد الأقصى 32767 خطا؛ أدخل فترة أكبر.",
                         plat::vbOKOnly | plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                         "فترات الكنتور");
            TxtDc.setFocus();
            return false;  // too many levels for the count
        }
        // Counts the intervals between the two end levels: 0 to 10 by 2.5 gives 4. An interval
        // more than twice the span rounds to 0 and is raised to 1.
        nc = roundEven(q);
        if (nc < 1) nc = 1;
    }
    s.Cmin = cmin;
    s.Cmax = cmax;
    s.Dc = dc;
    s.Nc = nc;
    // Entry 0 is unused, so nc spacings need nc + 1 entries.
    s.Dv.assign(static_cast<size_t>(nc) + 1, dc);
    s.Dv[0] = 0;
    // GetContourInterval reads this flag once the modal dialog has closed; it is set only after
    // the new levels are complete.
    ClsKalder::chooseControl = true;
    return true;
}

// The changed DrawState reaches the caller even though no levels do, because GetContourInterval
// copies it into IntControlInitGraphic before returning false.
void CancelLevelDialog() {
    ContourLevelState& s = contourLevelState();
    ClsKalder::chooseControl = false;
    if (s.DrawState == 4) s.DrawState = 0;
    else if (s.DrawState == 5) s.DrawState = 1;
}

int AcceptLevelTable(std::vector<std::unique_ptr<KalderInputControl>>& cells) {
    ContourLevelState& s = contourLevelState();
    const int rows = static_cast<int>(cells.size()) - 1;
    // The grid settings are read for column 1, the only data column. The fallbacks apply when
    // GetContourInterval has not filled the vectors.
    const int type = s.GridInputType.size() > 1 ? s.GridInputType[1] : 2;
    const double mx = s.GridMax.size() > 1 ? s.GridMax[1] : 1e38;
    const double mn = s.GridMin.size() > 1 ? s.GridMin[1] : -1e38;
    const std::string inf = s.GridTextInf.size() > 1 ? s.GridTextInf[1] : std::string();
    const PointDecimals point;
    for (int r = 1; r <= rows; ++r) {
        if (type != static_cast<int>(InputTypeMode::InputString) && ClsKalder::InputType(*cells[static_cast<size_t>(r)], type, mx, mn, inf))
            return r;
    }
    // Reached only when every row has passed, so a rejected table leaves GridRows and GridData
    // unchanged.
    s.GridRows = rows;
    s.GridData.assign(static_cast<size_t>(rows) + 1, std::vector<std::string>(static_cast<size_t>(s.GridCols) + 1));
    for (int r = 1; r <= rows; ++r) s.GridData[static_cast<size_t>(r)][1] = cells[static_cast<size_t>(r)]->text();
    ClsKalder::chooseControl = true;
    return 0;
}

}  // namespace BasContour

// ---- levels ----

void ClsContour::GetNiceContourInterval() {
    // Works from the formatted extremes, so the levels fit the range the user sees. The interval
    // is a fraction of D, the range cut down to its leading digit, and the levels are the
    // multiples of that interval inside the range. Extremes of 0 and 14 with two decimals give an
    // interval of 1.25 and eleven levels from 1.25 to 13.75.
    ContourLevelState& s = contourLevelState();
    s.Cmax = BasContour::roundToFormat(s.Hmax, s.ZFormat);
    s.Cmin = BasContour::roundToFormat(s.Hmin, s.ZFormat);
    auto single = [&](float v) {
        s.Nc = 1;
        s.Dc = v;
        s.Dv = {0.0f, v};
    };
    // Extremes that differ only beyond the format meet here: 2.001 and 2.004 are both 2.00 with
    // two decimals. Returning now also keeps a zero range out of the logarithm.
    if (s.Cmin == s.Cmax) {
        single(0);
        return;
    }
    const float R = s.Cmax - s.Cmin;
    // p is the decade of the range and m its leading digit: R = 14 gives p = 1, m = 1 and D = 10.
    const int p = static_cast<int>(std::floor(std::log(static_cast<double>(R)) / std::log(10.0)));
    const int m = static_cast<int>(std::floor(R / std::pow(10.0, p)));
    const float D = static_cast<float>(std::pow(10.0, p) * m);
    // The steps refine the interval within one leading digit. With D = 10, a range of 11 takes 1,
    // 14 takes 1.25, 16 takes 1.5 and 18 takes 1.75.
    const float d125 = 1.25f * D, d15 = 1.5f * D, d175 = 1.75f * D;
    float dc = s.Dc;
    if (D <= R && d125 > R) dc = 0.1f * D;
    else if (d125 <= R && d15 > R) dc = 0.125f * D;
    else if (d15 <= R && d175 > R) dc = 0.15f * D;
    else if (d175 <= R) dc = 0.175f * D;
    // a coarse format rounds a small interval to 0: the interval is a quantity, kept as it is
    const float rounded = BasContour::roundToFormat(dc, s.ZFormat);
    // A range of 0.04 shown with two decimals has the interval 0.004, which formats to 0.00, so
    // 0.004 is kept.
    s.Dc = rounded != 0 ? rounded : dc;
    // Keeps a zero interval out of the divisions below.
    if (s.Dc == 0) {
        s.Nc = 1;
        s.Dv = {0.0f, 0.0f};
        return;
    }
    // F is the first multiple strictly above Cmin, so a minimum that is itself a multiple gets no
    // level; H is the last multiple not above Cmax. For 0 to 14 by 1.25 they are 1 and 11. Both
    // must fit 16 bits: a range of 1000000 to 1000010 by 1 ends in the overflow error.
    const int16_t F = toInteger(std::floor(static_cast<double>(s.Cmin) / s.Dc) + 1);
    const int16_t H = toInteger(std::floor(static_cast<double>(s.Cmax) / s.Dc));
    s.Cmin = static_cast<float>(F) * s.Dc;
    s.Cmax = static_cast<float>(H) * s.Dc;
    s.Nc = std::abs(H - F) + 1;
    s.Dv.assign(static_cast<size_t>(s.Nc) + 1, s.Dc);
    s.Dv[0] = 0;
}

// DrawState steers the choice: 2 and 6 keep the caller's levels, other values start from automatic
// ones, and 4 and 5 then open a dialog. ColourContourFlag overrides all of these with equal bands
// and no dialog. On a false return the level outputs are untouched, but IntControlInitGraphic
// already holds the new DrawState.
bool ClsContour::GetContourInterval(int16_t& IntControlInitGraphic, const std::string& Symble, const std::string& Unit,
                                    double DblUnit_Factor, bool ColourContourFlag,
                                    bool BlnContourWithConstantIntervalFlag, float SngHmax, float SngHmin,
                                    const std::string& StrZFormat, const std::string& StrResultTitel,
                                    int32_t NodeHmax, int32_t NodeHmin, float& SngCmax, float& SngCmin, float& SngDc,
                                    std::vector<float>& SngDv, int32_t& IntNc) {
    ContourLevelState& s = contourLevelState();
    const double f = DblUnit_Factor;
    // The outputs are divided by the factor at the end, so zero is refused before the shared state
    // changes.
    if (f == 0) throw plat::VbError(plat::kErrDivisionByZero, "معامل وحدة خطوط الكنتور صفر");
    if (IntNc < 0 || SngDv.size() < static_cast<size_t>(IntNc) + 1)
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "fewer level spacings than levels");
    // 1. inputs, in display units
    s.DrawState = IntControlInitGraphic;
    s.ConstantIntervalFlag = BlnContourWithConstantIntervalFlag;
    s.Hmax = static_cast<float>(SngHmax * f);
    s.Hmin = static_cast<float>(SngHmin * f);
    s.ZFormat = StrZFormat;
    s.Cmax = static_cast<float>(SngCmax * f);
    s.Cmin = static_cast<float>(SngCmin * f);
    s.ResultTitel = StrResultTitel;
    s.Dc = static_cast<float>(SngDc * f);
    s.Nc = IntNc;
    s.Dv.assign(static_cast<size_t>(s.Nc) + 1, 0.0f);
    for (int32_t i = 1; i <= s.Nc; ++i) s.Dv[static_cast<size_t>(i)] = static_cast<float>(SngDv[static_cast<size_t>(i)] * f);
    s.Range = {s.Hmax, s.Hmin, s.ZFormat, NodeHmax, NodeHmin, Symble, Unit};

    // 2. automatic levels
    if (s.DrawState != 2 && s.DrawState != 6) GetNiceContourInterval();

    bool dialogShown = false;
    // The bands replace whatever step 2 left, the caller's own levels in states 2 and 6 included.
    if (ColourContourFlag) {
        // 3. thirteen equal bands
        s.Cmax = BasContour::roundToFormat(s.Hmax, s.ZFormat);
        s.Cmin = BasContour::roundToFormat(s.Hmin, s.ZFormat);
        if (s.Cmin == s.Cmax) {
            s.Nc = 1;
            s.Dv = {0.0f, s.Dc};
        } else {
            // Extremes of 0 and 26 give thirteen bands, each 2 wide.
            s.Nc = 13;
            // the band width is a quantity: only its text takes the format
            s.Dc = (s.Cmax - s.Cmin) / 13.0f;
            s.Dv.assign(14, s.Dc);
            s.Dv[0] = 0;
        }
    } else if (s.DrawState == 4 || s.DrawState == 5) {
        // 5. a level dialog
        dialogShown = true;
        // Cleared first, so a true value afterwards can only come from the dialog run below.
        ClsKalder::chooseControl = false;
        if (s.ConstantIntervalFlag) {
            // every level in the result's number format, as the range above them shows
            auto box = [&](float v, std::string& text, kalder::ValueBox& b) {
                text = BasUnits::FormatValue(v, s.ZFormat);
                b = kalder::ValueBox::of(v, 1, text);
            };
            box(s.Cmax, s.TxtCmax, s.BoxCmax);
            box(s.Cmin, s.TxtCmin, s.BoxCmin);
            box(s.Dc, s.TxtDc, s.BoxDc);
            s.LblNoOfContours = std::to_string(s.Nc + 1);
            // AcceptConstantInterval writes Cmin, Cmax, Dc, Dv and Nc straight into the state, so
            // nothing is read back here; a cancel is caught in step 6.
            if (s.ShowConstantIntervalDialog) s.ShowConstantIntervalDialog();
        } else {
            s.GridTitle = "خطوط الكنتور";
            s.GridRows = s.Nc;
            s.GridCols = 1;
            s.GridData.assign(static_cast<size_t>(s.GridRows) + 1, std::vector<std::string>(2));
            s.GridHead.assign(2, {});
            s.GridTextInf.assign(2, {});
            s.GridInputType.assign(2, 0);
            s.GridMax.assign(2, 0);
            s.GridMin.assign(2, 0);
            s.GridInputType[1] = static_cast<int>(InputTypeMode::InputSingle);
            // The limits are the extremes as formatted, so a user can type exactly the maximum or
            // minimum shown even where rounding moved it past the raw value.
            s.GridMax[1] = BasContour::roundToFormatDouble(s.Hmax, s.ZFormat);
            s.GridMin[1] = BasContour::roundToFormatDouble(s.Hmin, s.ZFormat);
            s.GridTextInf[1] = "قيم الكنتور";
            s.GridHead[0] = std::string("كنتور") + "\n" + "رقم" + "\n" + "I";
            s.GridHead[1] = std::string("قيم الكنتور") + "\n" + Symble + "\n" + Unit;
            s.GridLevels.assign(static_cast<size_t>(s.GridRows) + 1, 0.0f);
            s.GridShown.assign(static_cast<size_t>(s.GridRows) + 1, std::string());
            // Row 1 is Cmin, and each later row adds the spacing stored for the row before it:
            // Cmin 1.25 with spacings of 1.25 lists 1.25, 2.5, 3.75.
            float v = s.Cmin;
            for (int32_t i = 1; i <= s.GridRows; ++i) {
                const size_t r = static_cast<size_t>(i);
                s.GridLevels[r] = v;
                s.GridShown[r] = BasUnits::FormatValue(v, s.ZFormat);
                s.GridData[r][1] = s.GridShown[r];
                v = v + s.Dv[r];
            }
            if (s.ShowLevelTableDialog) s.ShowLevelTableDialog();
            // Copied before the return below, so that a cancel still hands its changed DrawState
            // to the caller.
            IntControlInitGraphic = s.DrawState;
            if (!ClsKalder::chooseControl) return false;
            // the table's levels: a row as shown keeps its level, a typed row is drawn where it was typed
            s.Nc = s.GridRows;
            std::vector<double> level(static_cast<size_t>(s.Nc) + 1, 0.0);
            for (int32_t i = 1; i <= s.Nc; ++i) {
                const size_t r = static_cast<size_t>(i);
                const std::string& text = s.GridData[r][1];
                // The size test sends rows beyond those the table opened with to the parser, as
                // they have no shown text to compare with.
                level[r] = r < s.GridShown.size() && text == s.GridShown[r] ? static_cast<double>(s.GridLevels[r])
                                                                            : BasContour::parseNumber(text);
            }
            // Levels become a start and spacings: rows 1, 2.5 and 6 give Cmin = 1, Dv[1] = 1.5 and
            // Dv[2] = 3.5. The last spacing stays 0, since no row follows it.
            s.Dv.assign(static_cast<size_t>(s.Nc) + 1, 0.0f);
            if (s.Nc >= 1) s.Cmin = static_cast<float>(level[1]);
            for (int32_t i = 2; i <= s.Nc; ++i)
                s.Dv[static_cast<size_t>(i) - 1] = static_cast<float>(level[static_cast<size_t>(i)] - level[static_cast<size_t>(i) - 1]);
            s.GridData.clear();
            s.GridLevels.clear();
            s.GridShown.clear();
        }
    }
    // 6. Only a dialog shown by this call can cancel the drawing; a flag left
    // by an earlier dialog does not.
    IntControlInitGraphic = s.DrawState;
    if (dialogShown && !ClsKalder::chooseControl) return false;
    // 7. outputs, back in the caller's units
    SngCmax = static_cast<float>(s.Cmax / f);
    SngCmin = static_cast<float>(s.Cmin / f);
    SngDc = static_cast<float>(s.Dc / f);
    IntNc = s.Nc;
    // The caller's vector is resized to the new count, so it may grow or shrink.
    SngDv.assign(static_cast<size_t>(s.Nc) + 1, 0.0f);
    for (int32_t i = 1; i <= s.Nc; ++i) SngDv[static_cast<size_t>(i)] = static_cast<float>(s.Dv[static_cast<size_t>(i)] / f);
    return true;
}

// ---- drawing ----

void ClsContour::SetContourFontData(const std::string& StrFontFaceNameNew, int32_t LngFontEscapementNew,
                                    int32_t LngFontWeightNew, bool BlnFontItalicOutNew, bool BlnFontUnderlineOutNew,
                                    bool BlnFontStrikeOutNew, int32_t LngFontHeightNew) {
    // Takes effect with the next label, as writeLabel builds its font from these fields each time.
    LabelFontFaceName = StrFontFaceNameNew;
    LabelFontEscapement = LngFontEscapementNew;
    LabelFontWeight = LngFontWeightNew;
    LabelFontItalic = BlnFontItalicOutNew;
    LabelFontUnderline = BlnFontUnderlineOutNew;
    LabelFontStrikeOut = BlnFontStrikeOutNew;
    LabelFontHeight = LngFontHeightNew;
}

// With no corners the three outputs keep their values; a single corner makes polygonMiddlePoint
// throw.
void ClsContour::GetPolygonMiddlePoint(const std::vector<float>& X0, const std::vector<float>& Y0,
                                       const std::vector<float>& Z0, float& XMidl, float& YMidl, float& ZMidl) {
    const auto c = corners(X0, Y0, Z0);
    if (c.empty()) return;
    const contour::Corner m = contour::polygonMiddlePoint(c);
    XMidl = static_cast<float>(m.x);
    YMidl = static_cast<float>(m.y);
    ZMidl = static_cast<float>(m.z);
}

// Uses the first three corners and ignores further ones. The limits arrive as maximum, minimum,
// but bandPolygon expects the lower one first.
void ClsContour::PaintTriangle(int32_t LnghDC, const std::vector<float>& X0, const std::vector<float>& Y0,
                               const std::vector<float>& Z0, float CIntervalMax, float CIntervalMin) {
    const auto c = corners(X0, Y0, Z0);
    if (c.size() < 3) throw plat::VbError(plat::kErrSubscriptOutOfRange, "triangle of fewer than three corners");
    drawPolygon(LnghDC, contour::bandPolygon({c[0], c[1], c[2]}, CIntervalMin, CIntervalMax));
}

// Thins out the labels with a counter that runs on across elements. As it restarts at 1, a factor
// of 3 writes on calls 3, 5 and 7.
void ClsContour::writeLabel(int32_t hdc, double xa, double ya, double xb, double yb, const std::string& text) {
    ++LabelCounter;
    if (LabelCounter < LabelWritingFactor) return;
    LabelCounter = 1;
    double angle = 0;
    // A piece with no horizontal extent keeps angle 0, which avoids the division. The arctangent
    // stays within a quarter turn either way, so labels are not turned upside down.
    if (static_cast<float>(xb - xa) != 0) angle = std::atan((yb - ya) / (xb - xa)) / kDeg;
    // GDI takes angles in tenths of a degree, not negative here: a piece with dx = 10 and dy = 10
    // has angle 45, so e is -45, then 315, and the font gets 3150.
    int32_t e = roundEven(-angle);
    if (e < 0) e += 360;
    else if (e > 360) e -= 360;
    const int32_t x = roundEven((xa + xb) / 2), y = roundEven((ya + yb) / 2);
    const gdi::HFONT font = gdi::CreateFont(LabelFontHeight, 0, e * 10, e * 10, LabelFontWeight, LabelFontItalic,
                                            LabelFontUnderline, LabelFontStrikeOut, 179, 0, 16, 0, 0,
                                            LabelFontFaceName);
    const gdi::HGDIOBJ old = gdi::SelectObject(hdc, font);
    gdi::TextOut(hdc, x, y, text);
    // GDI cannot properly delete a font still selected into a device context, so the previous one
    // goes back first.
    if (old) gdi::SelectObject(hdc, old);
    gdi::DeleteObject(font);
}

void ClsContour::DrawElementContour(int32_t LnghDC, const std::vector<float>& X0, const std::vector<float>& Y0,
                                    const std::vector<float>& Z0, ContourDrawOrNumbering DrawingCase,
                                    float CIntervalMax, float CIntervalMin, const std::string& sPlotText,
                                    int16_t WritingFactor) {
    // Lines and labels belong to one level, so the band shrinks to CIntervalMax and the caller's
    // CIntervalMin counts only for painting.
    if (DrawingCase != ContourDrawOrNumbering::ContourPainting) CIntervalMin = CIntervalMax;
    const auto c = corners(X0, Y0, Z0);
    const size_t n = c.size();
    if (n == 0) return;
    // The above and below tests are strict, so an element that only touches the level with a
    // corner goes on to be cut.
    bool allAbove = true, allBelow = true, allInside = true;
    for (const auto& p : c) {
        allAbove = allAbove && p.z > CIntervalMax;
        allBelow = allBelow && p.z < CIntervalMin;
        allInside = allInside && p.z >= CIntervalMin && p.z <= CIntervalMax;
    }
    if (allAbove || allBelow) return;
    if (DrawingCase == ContourDrawOrNumbering::ContourNumbering) LabelWritingFactor = WritingFactor;
    // When painting, an element wholly inside the band is one polygon and needs no cutting. For
    // lines and labels the band is a single level, so this means a flat element exactly at that
    // level: its outline is drawn as a polygon, or one label is written on its first side.
    if (allInside) {
        if (DrawingCase == ContourDrawOrNumbering::ContourNumbering) {
            if (n >= 3)
                for (const auto& piece : pieces({c[0], c[1], c[2]}, CIntervalMax))
                    writeLabel(LnghDC, piece[0].x, piece[0].y, piece[1].x, piece[1].y, sPlotText);
        } else {
            std::vector<contour::Pt> poly;
            for (const auto& p : c) poly.push_back({p.x, p.y});
            drawPolygon(LnghDC, poly);
        }
        return;
    }
    // Elements of fewer than three corners give no triangles, so nothing is drawn for them.
    const std::vector<contour::Triangle> triangles = contour::elementTriangles(c);
    for (const auto& t : triangles) {
        switch (DrawingCase) {
            case ContourDrawOrNumbering::ContourDrawing:
                for (const auto& piece : pieces(t, CIntervalMax)) {
                    gdi::MoveToEx(LnghDC, roundEven(piece[0].x), roundEven(piece[0].y));
                    gdi::LineTo(LnghDC, roundEven(piece[1].x), roundEven(piece[1].y));
                }
                break;
            case ContourDrawOrNumbering::ContourNumbering:
                for (const auto& piece : pieces(t, CIntervalMax))
                    writeLabel(LnghDC, piece[0].x, piece[0].y, piece[1].x, piece[1].y, sPlotText);
                break;
            case ContourDrawOrNumbering::ContourPainting:
                drawPolygon(LnghDC, contour::bandPolygon(t, CIntervalMin, CIntervalMax));
                break;
        }
    }
}
