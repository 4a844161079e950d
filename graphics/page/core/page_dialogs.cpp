/*
 * Holds the logic behind the dialogs for scale, drawing range, axes, plot parameters and legend,
 * together with the small solid preview and the mapping of a drawing onto a printed sheet. A
 * dialog model is built from the current settings, turns them into texts in the units on display,
 * and keeps the stored numbers beside those texts. On ok() the boxes are checked, the first
 * refused one is reported, and accepted values go back to the caller's settings; an untouched box
 * gives back its stored number, not the rounded text. The preview works through the shared view
 * angles and adjustment factor of VORNAGraphicClass, so it borrows them and puts them back. For
 * printing, the user's margins are first raised to what the device can reach, then turned into
 * window and viewport values.
 */
#include "graphics/page/core/page_dialogs.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "analysis/drawing/vorna_graphic_class.h"
#include "analysis/three_d/cls3d_graphics.h"
#include "common/drawing/cls_kal_graphic.h"
#include "program_common/units/bas_units.h"

namespace graphics::page {

namespace {

// Serves as "no limit" in the checks. It lies inside the range of a Single (about 3.4E+38), so it
// can still be compared and converted.
constexpr double kBig = 1E+38;

float sng(const KalderTextValue& v) { return ClsKalder::CSngPrivate(KalderVariant(v.text())); }
// Text that cannot be converted counts as 0, so the step buttons work on an empty or unreadable
// box: one step up from there gives 10 for the scale and 1 for the writing factor.
int32_t whole(const KalderTextValue& v) {
    try {
        return ClsKalder::CIntPrivate(KalderVariant(v.text()));
    } catch (const std::exception&) {
        return 0;
    }
}
// True means the input was refused. The maximum is passed before the minimum, here and in direct
// calls of InputType.
bool refusedSingle(KalderTextValue& v, double mx, double mn, const std::string& what) {
    return ClsKalder::InputType(v, InputTypeMode::InputSingle, mx, mn, what);
}
std::string fmt(double v, const std::string& f) { return BasUnits::FormatValue(v, f); }
std::string plain(double v) { return plainNumber(v); }
std::string withLetter(const std::string& t, const char* letter) { return ClsKalder::ResolveString(t, {"|1", letter}); }

// The value of a box: the one shown when its text is untouched, else the number typed.
float boxValue(const kalder::ValueBox& shown, const KalderTextValue& b) {
    // The factor turns stored into shown values, so a typed number is divided by it: 250 typed at
    // a factor of 100 is stored as 2.5. A stored 1.23456 shown as "1.23" comes back as 1.23456
    // while nobody edits it.
    return shown.with(b.text()).edited() ? static_cast<float>(sng(b) / shown.factor) : static_cast<float>(shown.stored);
}

}  // namespace

// Takes a snapshot of the unit settings. A factor of 0 becomes 1 because boxValue() divides by it,
// and an empty number format falls back to two decimals.
DialogUnits DialogUnits::current() {
    DialogUnits u;
    const UnitSettings& s = unitSettings();
    u.length1Factor = s.Unit_Length1Factor == 0 ? 1 : s.Unit_Length1Factor;
    u.length1Symb = s.Unit_Length1Symb;
    u.length2Factor = s.Unit_Length2Factor == 0 ? 1 : s.Unit_Length2Factor;
    u.length2Symb = s.Unit_Length2Symb;
    const std::string& f = numberFormats().format[8];
    u.dimensionFormat = f.empty() ? "0.00" : f;
    return u;
}

// ---------------------------------------------------------------- scale

ScaleDialogModel::ScaleDialogModel(float scaleFactor, bool rot) : rotated(rot) {
    // The box holds the scale as a whole number of thousandths: a factor of 0.05 is shown as 50,
    // and ok() divides by 1000 again.
    txtScale.setText(std::to_string(std::lround(static_cast<double>(scaleFactor) * 1000)));
}
std::string ScaleDialogModel::caption() const { return ClsKalder::ResolveString("م|1قياس الرسم"); }
std::string ScaleDialogModel::frameCaption() const { return rotated ? "معامل مقياس الرسم" : "مقياس الرسم"; }
std::string ScaleDialogModel::customCaption() const { return rotated ? "مخصص" : "مخصص 1:"; }
std::string ScaleDialogModel::presetCaption(int i) const {
    const std::string n = std::to_string(kPresets[i]);
    return rotated ? n : "1:" + n;
}
void ScaleDialogModel::preset(int i) { txtScale.setText(std::to_string(kPresets[i])); }
void ScaleDialogModel::up() { txtScale.setText(std::to_string(whole(txtScale) + 10)); }
// Steps down by 10. Below 10 the box is left alone and false tells the caller that nothing
// changed.
bool ScaleDialogModel::down() {
    const int32_t v = whole(txtScale);
    if (v <= 9) return false;
    txtScale.setText(std::to_string(v - 10));
    return true;
}
bool ScaleDialogModel::validate() {
    return !ClsKalder::InputType(txtScale, InputTypeMode::InputInteger, 32000, 1, "معامل مقياس الرسم");
}
// Takes over the typed scale and stretches the drawing window by new over old factor. Going from
// 0.05 to 0.1 turns an xmax of 12 into 24. The four limits and the factor must belong together on
// entry, as they are scaled by the ratio only.
bool ScaleDialogModel::ok(float& scaleFactor, float& xmin, float& xmax, float& ymin, float& ymax) {
    if (!validate()) return false;
    const double f = whole(txtScale) / 1000.0;
    // An unset factor of 0 would divide by zero below, so 0.1 stands in for it.
    const double g = scaleFactor == 0 ? 0.1 : scaleFactor;
    // Compared as Single, because the double 0.05 differs from the Single 0.05 and an unchanged
    // scale would otherwise count as new.
    if (static_cast<float>(f) != scaleFactor) {
        ymax = static_cast<float>(ymax * f / g);
        ymin = static_cast<float>(ymin * f / g);
        xmax = static_cast<float>(xmax * f / g);
        xmin = static_cast<float>(xmin * f / g);
        scaleFactor = static_cast<float>(f);
        // Uses the new factor, so it has to follow the assignment: 0.1 gives an adjustment factor
        // of 0.5. The minimum of 1 in validate() keeps the divisor above zero.
        VORNAGraphicClass::AdjustmentFactor(0.05f / scaleFactor);
    }
    return true;
}

// ---------------------------------------------------------------- range

RangeDialogModel::RangeDialogModel(const DrawingRangeValues& r, bool soilInDepth, const std::vector<float>& x,
                                   const std::vector<float>& y, float deepestLevel, DialogUnits u)
    : zRows(soilInDepth), units(std::move(u)), xs(x), ys(y) {
    // This order fixes the meaning of the box numbers: even is a start, odd is the end of the same
    // pair, and i / 2 picks the axis. boxLabel(), validate() and ok() rely on it.
    const float v[6] = {r.XStart, r.XEnd, r.YStart, r.YEnd, r.ZStart, r.ZEnd};
    for (int i = 0; i < 6; ++i) {
        const std::string t = fmt(v[i] * units.length1Factor, units.dimensionFormat);
        shown[static_cast<size_t>(i)] = kalder::ValueBox::of(v[i], units.length1Factor, t);
        box[static_cast<size_t>(i)].setText(t);
    }
    // Slot 0 of the node tables is skipped, so at least two entries are needed; with fewer,
    // minmax_element would search an empty range and its result could not be dereferenced.
    if (xs.size() > 1 && ys.size() > 1) {
        // Nodes from index 1.
        auto [x0, x1] = std::minmax_element(xs.begin() + 1, xs.end());
        auto [y0, y1] = std::minmax_element(ys.begin() + 1, ys.end());
        netExtents[0] = fmt(*x0 * units.length1Factor, units.dimensionFormat);
        netExtents[1] = fmt(*x1 * units.length1Factor, units.dimensionFormat);
        netExtents[2] = fmt(*y0 * units.length1Factor, units.dimensionFormat);
        netExtents[3] = fmt(*y1 * units.length1Factor, units.dimensionFormat);
    }
    if (zRows) {
        netExtents[4] = fmt(0, units.dimensionFormat);
        netExtents[5] = fmt(deepestLevel * units.length1Factor, units.dimensionFormat);
    }
}
std::string RangeDialogModel::boxLabel(int i) {
    static const char* letters[3] = {"س", "ص", "ع"};
    return std::string(i % 2 == 0 ? "بداية" : "نهاية") + " المدى في إتجاه-" + letters[i / 2] + " عند مسافة";
}
// Returns the number of the first refused box, or -1 when all pass. The z boxes 4 and 5 count only
// when the z rows are in use. A start is checked before its end, so the end is compared with a
// start that has already been accepted.
int RangeDialogModel::validate() {
    static const char* letters[3] = {"س", "ص", "ع"};
    const int n = zRows ? 6 : 4;
    for (int i = 0; i < n; ++i) {
        KalderTextValue& b = box[static_cast<size_t>(i)];
        const bool start = i % 2 == 0;
        // an end is compared with its start as the Singles they are stored in,
        // so an end equal to its start passes
        const float lo = start ? 0.0f : sng(box[static_cast<size_t>(i - 1)]);
        // The lower limit is set only when the end really lies below its start: start 2 and end 1
        // gives a minimum of 2 and a refusal. Otherwise the limit stays open, so rounding inside
        // the check cannot turn down an equal pair.
        const double mn = start || sng(b) >= lo ? -kBig : lo;
        const std::string what = withLetter(start ? "بداية المدى في اتجاه-|1" : "نهاية المدى في اتجاه-|1", letters[i / 2]);
        if (refusedSingle(b, kBig, mn, what)) return i;
    }
    return -1;
}
// Nothing is written to r or p while a box is refused. p receives the two-dimensional window that
// belongs to the chosen plane.
int RangeDialogModel::ok(DrawingRangeValues& r, PlaneRangeValues& p, int32_t plane) {
    const int bad = validate();
    if (bad >= 0) return bad;
    auto m = [&](int i) { return boxValue(shown[static_cast<size_t>(i)], box[static_cast<size_t>(i)]); };
    // Without z rows the stored depth range stays as it was, and the section planes below still
    // read it.
    if (zRows) r.ZStart = m(4), r.ZEnd = m(5);
    r.XStart = m(0), r.XEnd = m(1), r.YStart = m(2), r.YEnd = m(3);
    // Depth is positive downwards but the section is drawn with y upwards, so the z values change
    // sign and swap places: depths 0 to 10 become a window from -10 to 0, with the lower limit
    // still first.
    if (plane == 3) p = {r.XStart, r.XEnd, -r.ZEnd, -r.ZStart};
    else if (plane == 4) p = {r.YStart, r.YEnd, -r.ZEnd, -r.ZStart};
    else p = {r.XStart, r.XEnd, r.YStart, r.YEnd};
    return -1;
}
bool RangeDialogModel::holdsNode(const DrawingRangeValues& r, int32_t chosenPlane) const {
    // Without a node table there is nothing to compare with, so the range is accepted.
    if (xs.size() < 2 || ys.size() < 2) return true;
    constexpr float tol = 0.0001f;  // as the drawing takes a node into the range
    // The tolerance widens the range at both ends: for 0 to 5, nodes at -0.00005 and at 5.00005
    // still belong to it.
    auto within = [](float v, float a, float b) { return a - tol < v && v <= b + tol; };
    for (size_t k = 1; k < xs.size() && k < ys.size(); ++k) {
        const bool inX = within(xs[k], r.XStart, r.XEnd), inY = within(ys[k], r.YStart, r.YEnd);
        // A section shows one horizontal direction, so plane 3 tests x alone and plane 4 tests y
        // alone; other planes need the same node to lie inside both.
        if (chosenPlane == 3 ? inX : chosenPlane == 4 ? inY : inX && inY) return true;
    }
    return false;
}
// Stricter than holdsNode(): at least one element must have all its nodes in the range. A
// four-node element with one corner outside does not count. The sections 3 and 4 and an empty
// element table are not tested and give true.
bool RangeDialogModel::holdsElement(const DrawingRangeValues& r, int32_t chosenPlane,
                                    const std::vector<std::vector<int32_t>>& elements) const {
    if (chosenPlane == 3 || chosenPlane == 4 || elements.empty()) return true;
    constexpr float tol = 0.0001f;
    auto within = [](float v, float a, float b) { return a - tol < v && v <= b + tol; };
    for (const std::vector<int32_t>& e : elements) {
        // Starts as false for an element without nodes, which would otherwise pass because nothing
        // contradicts it.
        bool all = !e.empty();
        for (const int32_t k : e) {
            const size_t i = static_cast<size_t>(k);
            // The bounds come before the table access and && stops at the first failure, so a node
            // number below 1 or past the tables is not used as an index; it rules out the whole
            // element.
            all = all && k >= 1 && i < xs.size() && i < ys.size() && within(xs[i], r.XStart, r.XEnd) &&
                  within(ys[i], r.YStart, r.YEnd);
        }
        if (all) return true;
    }
    return false;
}
std::string RangeDialogModel::noElementMessage(const DrawingRangeValues& r, const std::string& netFile) const {
    auto length = [&](float v) { return fmt(v * units.length1Factor, units.dimensionFormat) + " " + units.length1Symb; };
    return "المدى المحدد في اتجاه س من " + length(r.XStart) + " إلى " + length(r.XEnd) + " وفي اتجاه ص من " +
           length(r.YStart) + " إلى " + length(r.YEnd) +
           " يحتوي عقدا ولا يحتوي عنصرا كاملا من عناصر الشبكة، فلا يرسم شيء. اختر مدى يحتوي عنصرا واحدا على الأقل." +
           "\r(ملف الشبكة '" + netFile + "')";
}
std::string RangeDialogModel::noNodeMessage(const DrawingRangeValues& r, int32_t chosenPlane,
                                            const std::string& netFile) const {
    auto length = [&](float v) { return fmt(v * units.length1Factor, units.dimensionFormat) + " " + units.length1Symb; };
    auto span = [&](const char* letter, float a, float b) {
        return std::string("في اتجاه ") + letter + " من " + length(a) + " إلى " + length(b);
    };
    std::string range, net;
    // Only the directions that holdsNode() tested are named, and the joining word is added only
    // when the x part is already there. The extents of the net below follow the same pattern.
    if (chosenPlane != 4) range = span("س", r.XStart, r.XEnd);
    if (chosenPlane != 3) range += (range.empty() ? "" : " و") + span("ص", r.YStart, r.YEnd);
    if (xs.size() > 1 && ys.size() > 1) {
        const auto [x0, x1] = std::minmax_element(xs.begin() + 1, xs.end());
        const auto [y0, y1] = std::minmax_element(ys.begin() + 1, ys.end());
        if (chosenPlane != 4) net = span("س", *x0, *x1);
        if (chosenPlane != 3) net += (net.empty() ? "" : " و") + span("ص", *y0, *y1);
    }
    return "المدى المحدد " + range + " لا يحتوي أي عقدة من عقد شبكة العناصر: الشبكة تمتد " + net +
           ". اختر مدى يحتوي جزءا من البلاطة." + "\r(ملف الشبكة '" + netFile + "')";
}
// Box that follows i, or -1 after the last one; without z rows the chain ends at box 3.
int RangeDialogModel::nextFocus(int i) const {
    const int last = zRows ? 5 : 3;
    return i >= last ? -1 : i + 1;
}

// ---------------------------------------------------------------- axes

AxisDialogModel::AxisDialogModel(const Axes& a, bool soilInDepth, DialogUnits u) : zFrame(soilInDepth), units(std::move(u)) {
    // Three boxes per axis: minimum, maximum, interval. z is shown as depth, so its limits are
    // negated and swapped: MinZaxis -10 and MaxZaxis 2 appear as -2 in box 6 and 10 in box 7. ok()
    // reverses this.
    const float v[9] = {a.MinXaxis, a.MaxXaxis, a.DxInt, a.MinYaxis, a.MaxYaxis, a.DyInt,
                        -a.MaxZaxis, -a.MinZaxis, a.DzInt};
    for (int i = 0; i < 9; ++i) {
        const std::string t = fmt(v[i] * units.length1Factor, units.dimensionFormat);
        shown[static_cast<size_t>(i)] = kalder::ValueBox::of(v[i], units.length1Factor, t);
        box[static_cast<size_t>(i)].setText(t);
    }
}
std::string AxisDialogModel::frameCaption(int axis) {
    static const char* letters[3] = {"س", "ص", "ع"};
    return withLetter("مقياس محور-|1", letters[axis]);
}
// Works through the table of steps, not the box order, and returns the number of the refused box
// or -1.
int AxisDialogModel::validate() {
    struct Step {
        int box;
        int lo, hi;  // interval checks: the span of boxes hi - lo; -1 for free values
        const char* what;
        const char* letter;
    };
    // An interval comes after both limits of its axis, because its upper bound is computed from
    // them. The three z steps stand last, so that stopping after six leaves them out.
    static const Step steps[9] = {{1, -1, -1, "الأقصى", "س"}, {4, -1, -1, "الأقصى", "ص"}, {0, -1, -1, "الأدنى", "س"},
                                  {3, -1, -1, "الأدنى", "ص"}, {2, 0, 1, "فترة", "س"},    {5, 3, 4, "فترة", "ص"},
                                  {7, -1, -1, "الأقصى", "ع"}, {6, -1, -1, "الأدنى", "ع"}, {8, 6, 7, "فترة", "ع"}};
    const int n = zFrame ? 9 : 6;
    for (int s = 0; s < n; ++s) {
        const Step& st = steps[s];
        KalderTextValue& b = box[static_cast<size_t>(st.box)];
        const std::string what = std::string(st.what) + " " + st.letter;
        double mn = -kBig, mx = kBig;
        // An interval runs from 0.005 up to the length of its axis, in the units shown: limits 0
        // and 12 allow up to 12. If the maximum is not above the minimum, the bound falls below
        // 0.005 and no interval fits.
        if (st.lo >= 0) {
            mn = 0.005;
            mx = static_cast<double>(sng(box[static_cast<size_t>(st.hi)])) - sng(box[static_cast<size_t>(st.lo)]);
        }
        if (refusedSingle(b, mx, mn, what)) return st.box;
    }
    return -1;
}
int AxisDialogModel::ok(Axes& a) {
    const int bad = validate();
    if (bad >= 0) return bad;
    auto m = [&](int i) { return boxValue(shown[static_cast<size_t>(i)], box[static_cast<size_t>(i)]); };
    // Undoes the sign change and the swap of the constructor: box 7, the greatest depth, becomes
    // the minimum of z. Without the z frame the stored z axis stays untouched.
    if (zFrame) {
        a.DzInt = m(8);
        a.MinZaxis = -m(7);
        a.MaxZaxis = -m(6);
    }
    a.MinXaxis = m(0), a.MaxXaxis = m(1), a.DxInt = m(2);
    a.MinYaxis = m(3), a.MaxYaxis = m(4), a.DyInt = m(5);
    return -1;
}
int AxisDialogModel::nextFocus(int i) const {
    const int last = zFrame ? 8 : 5;
    return i >= last ? -1 : i + 1;
}

// ---------------------------------------------------------------- plot parameters

namespace {

// Ties a check box number to its flag inside p, so that loading and storing share one table. The
// pointer is valid as long as p is, and an unknown number gives nullptr.
bool* plotField(PlotParameters& p, int c) {
    switch (c) {
    case chkGrid: return &p.DrawFENet;
    case chkRand: return &p.SheetWithMargins;
    case chckFarbigeIsolinien: return &p.ColourContours;
    case chckFarbigeKreise: return &p.ColourCircles;
    case chkContourWithConstantInterval: return &p.ContourWithConstantInterval;
    case chkLinienZeichnen: return &p.DrawContourLines;
    case ChkSlabDimension: return &p.SlabDimension;
    case chkFarbigPelora: return &p.ColourBoringAreas;
    case chkZeiPelora: return &p.DrawBoringAreaBorders;
    case chkMarkPelora: return &p.MarkBoringAreas;
    case chkColourElementgrup: return &p.ColourElementgrup;
    case chkAchsenkreuz: return &p.DrawAxes;
    case ChkDrawExtFoundation: return &p.DrawExtFoundation;
    case ChkAxisDirection: return &p.AxisDirection;
    case ChkDrawSolidElements: return &p.DrawSolidElements;
    case ChkDrawElementBorder: return &p.DrawElementBorder;
    case ChkColorSolidElement: return &p.ColorSolidElement;
    case ChkSeparatedElements: return &p.SeparatedElements;
    case ChkDrawGirderThickness: return &p.DrawGirderThickness;
    case ChkColorGirder: return &p.ColorGirder;
    case ChkPunchingShear: return &p.ColorPunchingShear;
    case ChkReferenceLines: return &p.ReferenceLines;
    default: return nullptr;
    }
}

}  // namespace

// Numbers of the boxes that are loaded and stored; 13 and 20 to 22 are left out. Each number
// listed needs a case in plotField(), because the callers dereference its result without a test.
std::vector<int> plotChecks() {
    return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 23, 24, 25, 26};
}

std::string plotCheckCaption(int c) {
    switch (c) {
    case chkGrid: return "إظهار شبكة العناصر المحددة";
    case chkRand: return "صفحة بإطار خارجي";
    case chckFarbigeIsolinien: return "تلوين الكنتور";
    case chckFarbigeKreise: return "تلوين الدوائر";
    case chkContourWithConstantInterval: return "خطوط كنتور بفترات ثابتة";
    case chkLinienZeichnen: return "إظهار الخطوط";
    case ChkSlabDimension: return "إظهار ابعاد البلاطة";
    case chkFarbigPelora: return "تلوين المناطق الجزئية للجسات";
    case chkZeiPelora: return "إظهار حدود المناطق الجزئية للجسات";
    case chkMarkPelora: return "تعليم المناطق الجزئية للجسات";
    case chkColourElementgrup: return "تلوين نماذج العناصر وتخانة البلاطة";
    case chkAchsenkreuz: return "إظهار المحاور";
    case ChkDrawExtFoundation: return "رسم الأساسات المجاورة";
    case ChkAxisDirection: return "إظهار أسهم المحاور";
    case ChkDrawSolidElements: return "رسم العناصر المجسمة";
    case ChkDrawElementBorder: return "رسم حدود العناصر";
    case ChkColorSolidElement: return "تلوين العناصر المجسمة";
    case ChkSeparatedElements: return "إظهار الشبكة في عناصر منفصلة";
    case ChkDrawGirderThickness: return "رسم السمك";
    case ChkColorGirder: return "تلوين الكمرات";
    case ChkPunchingShear: return "تلوين مساحة القص الثاقب";
    case ChkReferenceLines: return "إظهار النقط والخطوط مرجعية";
    default: return {};
    }
}

PlotParDialogModel::PlotParDialogModel(const PlotParameters& p0, DialogUnits u) : units(std::move(u)) {
    // plotField() hands out writable pointers, so it works on a copy of the constant settings.
    PlotParameters p = p0;
    // Everything starts enabled; refreshEnabling() then sets only the boxes that depend on others,
    // and must run after the ticks are loaded because it reads them.
    enabled.fill(true);
    for (int c : plotChecks()) checked[static_cast<size_t>(c)] = *plotField(p, c);
    refreshEnabling();
    // Remembers the state in force, against which ok() later decides whether the neighbouring
    // foundations have changed.
    extFoundationApplied = p.DrawExtFoundation;
    txtWritingFactor.setText(std::to_string(p.WritingFactor));
    const double v[3] = {p.LightVector.X, p.LightVector.Y, p.LightVector.Z};
    for (int i = 0; i < 3; ++i)
        lightShown[static_cast<size_t>(i)] = kalder::showIn(txtLight[static_cast<size_t>(i)], v[i], units.length1Factor,
                                                            fmt(v[i] * units.length1Factor, units.dimensionFormat));
    light = p.LightVector;
}
std::string PlotParDialogModel::caption() { return ClsKalder::ResolveString("إعدادات ال|1رسم"); }
std::string PlotParDialogModel::lightLabel(int i) {
    static const char* letters[3] = {"س", "ص", "ع"};
    return withLetter("موقع الإضاءة في اتجاه-|1", letters[i]);
}
// Derives what can be used from the ticks alone. Disabling does not clear a tick: a greyed box
// keeps its state, and ok() stores it as it is.
void PlotParDialogModel::refreshEnabling() {
    auto on = [&](int c) { return checked[static_cast<size_t>(c)]; };
    enabled[ChkSeparatedElements] = on(chkGrid);
    enabled[ChkColorGirder] = on(ChkDrawGirderThickness);
    enabled[chkLinienZeichnen] = on(chckFarbigeIsolinien);
    // Opposite of the line before: constant intervals are offered only while the contours are not
    // coloured, and showing the lines only while they are.
    enabled[chkContourWithConstantInterval] = !on(chckFarbigeIsolinien);
    enabled[ChkDrawElementBorder] = on(ChkDrawSolidElements);
    enabled[ChkColorSolidElement] = on(ChkDrawSolidElements) && on(ChkDrawElementBorder);
    // The light needs solid elements. With borders drawn it also needs the colour tick; without
    // borders the colour box is disabled and its tick is not asked for.
    lightEnabled = on(ChkDrawSolidElements) && (!on(ChkDrawElementBorder) || on(ChkColorSolidElement));
}
void PlotParDialogModel::setChecked(int c, bool v) {
    checked[static_cast<size_t>(c)] = v;
    refreshEnabling();
}
void PlotParDialogModel::click(int c) { setChecked(c, !checked[static_cast<size_t>(c)]); }
void PlotParDialogModel::writingFactorUp() { txtWritingFactor.setText(std::to_string(whole(txtWritingFactor) + 1)); }
// Stops at 1: a value below 2 is left alone and returns false. A 0 can still be typed, as ok()
// accepts it.
bool PlotParDialogModel::writingFactorDown() {
    const int32_t v = whole(txtWritingFactor);
    if (v < 2) return false;
    txtWritingFactor.setText(std::to_string(v - 1));
    return true;
}
// The step is added to the number as displayed, so it counts in the shown unit and not in the
// stored one.
void PlotParDialogModel::lightStep(int i, int step) {
    KalderTextValue& b = txtLight[static_cast<size_t>(i)];
    b.setText(fmt(static_cast<double>(sng(b)) + step, units.dimensionFormat));
}
// Reads the light for the live preview without the input check of readLightPosition(). An edited
// box without a usable number gives false and leaves out as it was, so the caller can keep its
// last picture.
bool PlotParDialogModel::previewLight(Vec3& out) const {
    double v[3] = {0, 0, 0};
    for (size_t k = 0; k < 3; ++k) {
        const kalder::ValueBox b = lightShown[k].with(txtLight[k].text());
        if (b.edited() && !b.typed()) return false;
        v[k] = b.value();
    }
    out = {v[0], v[1], v[2]};
    return true;
}
// Returns 1 to 3 for a refused light box, since 0 belongs to the writing factor in ok(), and -1 on
// success. The member light is set only after all three boxes pass.
int PlotParDialogModel::readLightPosition() {
    double v[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const size_t k = static_cast<size_t>(i);
        ClsKalder::TextInf = lightLabel(i);
        if (kalder::refusedInput(txtLight[k], lightShown[k], kBig, -kBig, ClsKalder::TextInf)) return i + 1;
        // an untouched box keeps the position as stored, an edited one the number typed
        v[i] = lightShown[k].with(txtLight[k].text()).value();
    }
    light = {v[0], v[1], v[2]};
    return -1;
}
int PlotParDialogModel::ok(PlotParameters& p, bool& neighboursChanged) {
    neighboursChanged = false;
    if (ClsKalder::InputType(txtWritingFactor, InputTypeMode::InputInteger, 32000, 0, "معامل الكتابة")) return 0;
    // The limit of 32000 checked above keeps the value within 16 bits (32767).
    p.WritingFactor = static_cast<int16_t>(whole(txtWritingFactor));
    const int bad = readLightPosition();
    if (bad >= 0) return bad;
    for (int c : plotChecks()) *plotField(p, c) = checked[static_cast<size_t>(c)];
    p.LightVector = light;
    // Has to follow the loop that stores the ticks. The new state then becomes the reference, so a
    // second ok() without a change reports false.
    neighboursChanged = p.DrawExtFoundation != extFoundationApplied;
    extFoundationApplied = p.DrawExtFoundation;
    return -1;
}
// Returns the box codes of ok(), -1 on success, or 100 when writing fails, which cannot be
// mistaken for a box. After a failed write p already holds the new values.
int PlotParDialogModel::save(PlotParameters& p, bool& neighboursChanged, const std::string& path) {
    const int bad = ok(p, neighboursChanged);
    if (bad >= 0) return bad;
    try {
        writePlotParameters(path, p);
    } catch (const std::exception& e) {
        ClsKalder::Prod = path;
        ClsKalder::GetTextInf(path);
        ClsKalder::KalderErrorHandling(e);
        return 100;
    }
    return -1;
}

// ---------------------------------------------------------------- solid preview

namespace {
// The view of the preview; the angles and the factor of the program come back.
struct PreviewView {
    // Member initialisers run before the constructor body, so these catch the caller's angles and
    // factor before the body overwrites them.
    int16_t x = VORNAGraphicClass::x_Rotation, y = VORNAGraphicClass::y_Rotation, z = VORNAGraphicClass::Z_Rotation;
    float af = VORNAGraphicClass::AdjustmentFactor();
    PreviewView() {
        VORNAGraphicClass::AdjustmentFactor(0.1f);
        VORNAGraphicClass::Z_Rotation = 20;
        VORNAGraphicClass::y_Rotation = 0;
        VORNAGraphicClass::x_Rotation = 295;
    }
    // Runs on each way out of the scope, exceptions included, so the main drawing does not inherit
    // the view of the preview.
    ~PreviewView() {
        VORNAGraphicClass::x_Rotation = x, VORNAGraphicClass::y_Rotation = y, VORNAGraphicClass::Z_Rotation = z;
        VORNAGraphicClass::AdjustmentFactor(af);
    }
};
}  // namespace

// Builds a beam 30 long, 20 wide and 10 high, and its extents as seen in the preview view. The
// result depends on the fixed angles of PreviewView, not on the light or the ticks, so one build
// serves later drawings.
void buildPreviewBeam(PreviewBeam& beam) {
    PreviewView view;
    Cls3dGraphics g3;
    beam = PreviewBeam{};
    beam.Vertx.resize(9);
    // Row 0 only fills the unused slot, as corners count from 1. Corners 1 to 4 form the end at x
    // = 0 and 5 to 8 the end at x = 30, in the same order, so k and k + 4 share an edge along the
    // beam.
    const double corners[9][3] = {{0, 0, 0},     {0, -10, -10}, {0, 10, -10}, {0, 10, 0},  {0, -10, 0},
                                  {30, -10, -10}, {30, 10, -10}, {30, 10, 0}, {30, -10, 0}};
    for (size_t k = 1; k <= 8; ++k) g3.SetVec3(beam.Vertx[k], corners[k][0], corners[k][1], corners[k][2]);
    beam.SurfaceVertex.resize(7);
    for (size_t f = 1; f <= 6; ++f) {
        FVertex& s = beam.SurfaceVertex[f];
        s.Count = 4;
        s.NTyColor = 65280;
        s.Vert.assign(5, 0);
        s.Edge.assign(5, EdgeType::OuterEdge);
    }
    int32_t pl = 0;
    // The six faces are the two ends, the sides y = -10 and y = 10, the bottom and the top. Their
    // corners all run counter-clockwise seen from outside; a new or changed face should keep that
    // direction.
    g3.AddSurfaceVertex(pl, 0, beam.SurfaceVertex, 4, 3, 2, 1);
    g3.AddSurfaceVertex(pl, 0, beam.SurfaceVertex, 6, 7, 8, 5);
    g3.AddSurfaceVertex(pl, 0, beam.SurfaceVertex, 4, 1, 5, 8);
    g3.AddSurfaceVertex(pl, 0, beam.SurfaceVertex, 3, 7, 6, 2);
    g3.AddSurfaceVertex(pl, 0, beam.SurfaceVertex, 1, 2, 6, 5);
    g3.AddSurfaceVertex(pl, 0, beam.SurfaceVertex, 4, 8, 7, 3);
    VORNAGraphicClass vg;
    for (size_t k = 1; k <= 8; ++k) {
        double x = beam.Vertx[k].X, y = beam.Vertx[k].Y, z = beam.Vertx[k].Z;
        vg.RotationPt(x, y, z);
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        // The first corner starts the extents; starting from zero would force the origin into the
        // frame.
        if (k == 1) beam.xmin = beam.xmax = fx, beam.ymin = beam.ymax = fy;
        beam.xmin = std::min(beam.xmin, fx), beam.xmax = std::max(beam.xmax, fx);
        beam.ymin = std::min(beam.ymin, fy), beam.ymax = std::max(beam.ymax, fy);
    }
    // Adds a border of about a tenth. The lower limits are moved after the upper ones and use the
    // widened size: for a width of 10, xmax grows by 1 and xmin drops by 1.1.
    beam.xmax += (beam.xmax - beam.xmin) * 0.1f;
    beam.ymax += (beam.ymax - beam.ymin) * 0.1f;
    beam.xmin -= (beam.xmax - beam.xmin) * 0.1f;
    beam.ymin -= (beam.ymax - beam.ymin) * 0.1f;
    // Sorts the faces for the rotated view, so it must run while the angles of PreviewView are in
    // force.
    g3.SortRotatedPolygones(beam.Vertx, beam.SurfaceVertex);
    // Set last, so an exception on the way does not leave a half-built beam marked as finished.
    beam.built = true;
}

void drawSolidPreview(gdi::HDC dc, int cw, int ch, PreviewBeam& beam, bool solids, bool colours, bool edges,
                      const Vec3& light) {
    if (!beam.built) buildPreviewBeam(beam);
    PreviewView view;
    // Logical units per unit of the beam: 100 times the preview's factor of 0.1, about 10. It must
    // be read after PreviewView has set the factor.
    const double f = 100 * VORNAGraphicClass::AdjustmentFactor();
    const int32_t prev = ClsKalGraphic::TargetDevice_hDC;
    // Puts the previous target device back on leaving, even if drawing throws, so that later
    // output does not go to the preview's device context.
    struct Back {
        int32_t t;
        ~Back() { ClsKalGraphic::TargetDevice_hDC = t; }
    } back{prev};
    ClsKalGraphic::TargetDevice_hDC = dc;
    // The mapping mode comes first because the extents take effect only in a scalable mode, and in
    // MM_ISOTROPIC the window extent must be set before the viewport extent. This mode keeps both
    // axes at one scale, so the beam is not distorted.
    gdi::SetMapMode(dc, gdi::MM_ISOTROPIC);
    gdi::SetWindowExtEx(dc, static_cast<int32_t>(std::lround((beam.xmax - beam.xmin) * f)),
                        static_cast<int32_t>(std::lround((beam.ymax - beam.ymin) * f)));
    // The negative height turns y upwards; together with the origin at ch, the lower left corner
    // of the extents lands at the bottom left of the picture.
    gdi::SetViewportExtEx(dc, cw, -ch);
    gdi::SetViewportOrgEx(dc, 0, ch);
    gdi::SetWindowOrgEx(dc, static_cast<int32_t>(std::lround(beam.xmin * f)), static_cast<int32_t>(std::lround(beam.ymin * f)));
    const gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 0, gdi::RGB(0, 0, 0));
    const gdi::HGDIOBJ old = gdi::SelectObject(dc, pen);
    if (solids) {
        bool change = true;
        const ::Vec3 l{light.X, light.Y, light.Z};
        Cls3dGraphics().DrawSurface(colours, edges, change, l, beam.Vertx, beam.SurfaceVertex);
    } else {
        VORNAGraphicClass g;
        g.MovePen(0, 0, 0, false, true);
        g.plot(30, 0, 0, false, true);
    }
    // A pen still selected into a device context must not be deleted, so the old one goes back
    // first.
    gdi::SelectObject(dc, old);
    gdi::DeleteObject(pen);
}

// ---------------------------------------------------------------- legend

LegendDialogModel::LegendDialogModel(const LegendSettings& s, int32_t legendKind, DialogUnits u) : units(std::move(u)) {
    // Key sizes use the second length unit, while the range, axis and light boxes use the first.
    const double f = units.length2Factor;
    for (int k = 1; k <= kLegendKinds; ++k) {
        const double h = s.KeyHeight[static_cast<size_t>(k)], w = s.KeyWidth[static_cast<size_t>(k)];
        height[static_cast<size_t>(k)] = kalder::ValueBox::of(h, f, fmt(h * f, units.dimensionFormat));
        width[static_cast<size_t>(k)] = kalder::ValueBox::of(w, f, fmt(w * f, units.dimensionFormat));
        show[static_cast<size_t>(k)] = s.ShowKey[static_cast<size_t>(k)];
    }
    // A kind outside 1 to kLegendKinds opens the dialog on kind 1, because the number is used as
    // an index.
    choose(legendKind >= 1 && legendKind <= kLegendKinds ? legendKind : 1);
}
std::string LegendDialogModel::caption() { return ClsKalder::ResolveString("|1مفتاح"); }
// Loads both boxes and the tick from the entry of kind k. It does not save what the boxes held, so
// store() must have run before a change of kind or the typed text is lost.
void LegendDialogModel::choose(int k) {
    current = k;
    txtLegende[0].setText(height[static_cast<size_t>(k)].text);
    txtLegende[1].setText(width[static_cast<size_t>(k)].text);
    chkLegend = show[static_cast<size_t>(k)];
}
void LegendDialogModel::setShow(bool on) {
    chkLegend = on;
    if (current > 0) show[static_cast<size_t>(current)] = on;
}
// Keeps the typed text with the current kind, 0 for height and otherwise width. Only the text
// changes; the stored number stays, which lets ok() tell edited sizes from untouched ones.
void LegendDialogModel::store(int i) {
    if (current <= 0) return;
    (i == 0 ? height : width)[static_cast<size_t>(current)].text = txtLegende[static_cast<size_t>(i)].text();
}
// The box's value in the unit shown: an untouched size its stored value, not its rounded text.
float LegendDialogModel::shown(int i) const {
    const KalderTextValue& b = txtLegende[static_cast<size_t>(i)];
    if (current <= 0) return sng(b);
    const kalder::ValueBox v = (i == 0 ? height : width)[static_cast<size_t>(current)].with(b.text());
    return v.edited() ? sng(b) : static_cast<float>(v.shownValue());
}
// Steps from the exact value: a stored 1.234 shown as "1.23" at a factor of 1 is raised from
// 1.234. The new text is stored at once, so it survives a change of kind.
void LegendDialogModel::up(int i) {
    KalderTextValue& b = txtLegende[static_cast<size_t>(i)];
    b.setText(plain(shown(i) + 1.0));
    store(i);
}
// A value of 1 or less is left alone and returns false, so stepping down from 1 cannot reach zero.
bool LegendDialogModel::down(int i) {
    KalderTextValue& b = txtLegende[static_cast<size_t>(i)];
    const float v = shown(i);
    if (v <= 1) return false;
    b.setText(plain(v - 1.0));
    store(i);
    return true;
}
// Checks the two boxes on view and keeps each accepted text in the entry of the current kind; ok()
// reads those entries and not the boxes, so this has to come first.
int LegendDialogModel::validate() {
    for (int i = 0; i < 2; ++i) {
        if (refusedSingle(txtLegende[static_cast<size_t>(i)], kBig, 0, "مقاس المفتاح:")) return i;
        store(i);
    }
    if (current > 0) show[static_cast<size_t>(current)] = chkLegend;
    return -1;
}
int LegendDialogModel::ok(LegendSettings& s) {
    const int bad = validate();
    if (bad >= 0) return bad;
    for (int k = 1; k <= kLegendKinds; ++k) {
        // An untouched size keeps its stored value; an edited one the number typed.
        const size_t i = static_cast<size_t>(k);
        // Goes through the kept texts of each kind, not just the one on view, so edits made before
        // a change of kind are stored too.
        s.KeyHeight[i] = boxValue(height[i], KalderTextValue(height[i].text));
        s.KeyWidth[i] = boxValue(width[i], KalderTextValue(width[i].text));
        s.ShowKey[static_cast<size_t>(k)] = show[static_cast<size_t>(k)];
    }
    return -1;
}
// A refused box returns its number. A failed write returns -1 like a success, so written is what
// tells the two apart; s holds the new sizes in both cases.
int LegendDialogModel::save(LegendSettings& s, const std::string& path, bool& written) {
    written = false;
    const int bad = ok(s);
    if (bad >= 0) return bad;
    try {
        writeLegendSettings(path, s);
        written = true;
    } catch (const std::exception& e) {
        ClsKalder::Prod = path;
        ClsKalder::GetTextInf(path);
        ClsKalder::KalderErrorHandling(e);
    }
    return -1;
}

// ---------------------------------------------------------------- printing

PrintViewport printViewport(PrinterMetrics m, const std::array<float, 5>& margin, const std::array<float, 5>& minMargin,
                            float xmin, float xmax, float ymin, float ymax, double af) {
    // Zero metrics would divide by zero below, so default values step in. m is a copy, and the
    // caller's metrics stay as they are.
    if (m.horzRes == 0) m.horzRes = 10000;
    if (m.vertRes == 0) m.vertRes = 14000;
    if (m.horzSize == 0) m.horzSize = 210;
    if (m.vertSize == 0) m.vertSize = 290;
    // No physical size reported: the printable area stands for the page.
    if (m.physWidth <= 0) m.physWidth = m.horzRes;
    if (m.physHeight <= 0) m.physHeight = m.vertRes;
    // Millimetres per device unit in each direction. Margins are in centimetres, hence the factors
    // of 10; slots 1 to 4 are left, right, top and bottom.
    const double mmx = m.horzSize / m.horzRes, mmy = m.vertSize / m.vertRes;
    const float mv = margin[3] + margin[4], mh = margin[1] + margin[2];
    // Height left between the margins, in device units: a page of 2970 units at 0.1 mm is 297 mm,
    // and margins of 2 cm above and below leave 257 mm, or 2570 units.
    const double h = (m.physHeight * mmy - mv * 10.0) / mmy;
    const double w = (m.physWidth * mmx - mh * 10.0) / mmx;
    // Device coordinates start at the printable area, not at the paper edge, so the unprintable
    // strip is taken off the margin: 2 cm with a strip of 0.5 cm gives 15 mm, or 150 units at 0.1
    // mm.
    const double t = (margin[3] - minMargin[3]) * 10.0 / mmy;
    const double l = (margin[1] - minMargin[1]) * 10.0 / mmx;
    PrintViewport v;
    v.windowExtX = static_cast<int32_t>(std::lround((static_cast<double>(xmax) - xmin) * 100 * af));
    v.windowExtY = static_cast<int32_t>(std::lround((static_cast<double>(ymax) - ymin) * 100 * af));
    v.windowOrgX = static_cast<int32_t>(std::lround(static_cast<double>(xmin) * 100 * af));
    v.windowOrgY = static_cast<int32_t>(std::lround(static_cast<double>(ymin) * 100 * af));
    v.viewportExtX = static_cast<int32_t>(std::lround(w));
    // Negative because y points up in the drawing and down on the device. The origin therefore
    // sits at the bottom of the picture, at t + h: with 150 and 2570 units that is 2720.
    v.viewportExtY = static_cast<int32_t>(std::lround(-h));
    v.viewportOrgX = static_cast<int32_t>(std::lround(l));
    v.viewportOrgY = static_cast<int32_t>(std::lround(t + h));
    return v;
}

// Unprintable strips of the device in centimetres, in the slots printViewport() uses. With
// incomplete metrics they stay zero instead of being guessed.
std::array<float, 5> deviceMinMargins(const PrinterMetrics& m) {
    std::array<float, 5> e{};
    if (m.horzRes <= 0 || m.vertRes <= 0 || m.horzSize <= 0 || m.vertSize <= 0) return e;
    const double mmx = m.horzSize / m.horzRes, mmy = m.vertSize / m.vertRes;
    const double pw = m.physWidth > 0 ? m.physWidth : m.horzRes, ph = m.physHeight > 0 ? m.physHeight : m.vertRes;
    // Negative strips are cut to zero. They arise when no physical size is reported: the page then
    // equals the printable area, and taking off the offset leaves less than nothing.
    auto cm = [](double units, double mm) { return static_cast<float>(std::max(0.0, units) * mm / 10.0); };
    e[1] = cm(m.offsetX, mmx);
    // What remains of the paper after the printable width and the left strip: 2100 - 2000 - 50
    // leaves 50 units, or 0.5 cm at 0.1 mm per unit.
    e[2] = cm(pw - m.horzRes - m.offsetX, mmx);
    e[3] = cm(m.offsetY, mmy);
    e[4] = cm(ph - m.vertRes - m.offsetY, mmy);
    return e;
}

// Raises each margin to at least the device's strip: 0.3 cm against 0.5 cm becomes 0.5 cm. With
// the same strips passed on, the offsets in printViewport() do not turn negative.
std::array<float, 5> printableMargins(const std::array<float, 5>& margin, const std::array<float, 5>& deviceMin) {
    std::array<float, 5> m = margin;
    for (size_t i = 1; i < m.size(); ++i) m[i] = std::max(m[i], deviceMin[i]);
    return m;
}

std::string printDocumentName(const std::string& project, const std::string& resultTitle) {
    return "VORNA-رسومات" + std::string(" (") + project + ") - " + resultTitle;
}

}  // namespace graphics::page
