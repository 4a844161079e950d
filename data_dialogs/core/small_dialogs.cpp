/*
 * Holds the input checks and the arithmetic of several small dialogs, apart from any window. A
 * caller-facing function builds a model from the caller's values, passes it to the runner it was
 * given and writes the results back only when the runner returns true. It returns true for a
 * cancelled dialog, and an empty runner counts as cancelled. During the run, the model's confirm()
 * or compute() tests the box texts in order, stops at the first refusal and converts and stores
 * values only once its tests have passed.
 */
#include "data_dialogs/core/small_dialogs.h"

#include <algorithm>
#include <cmath>

#include "platform/core/interaction.h"
#include "platform/core/vb_number.h"

namespace datalib {

namespace {

// Stays below the largest float, about 3.4e38, so a value accepted under this limit can be
// narrowed to float without overflowing.
constexpr double kMax = 1e38;
constexpr auto kSingle = InputTypeMode::InputSingle;

// True when the box is refused (the user has been told).
bool refused(KalderTextValue& box, double min, const std::string& description) {
    return ClsKalder::InputType(box, kSingle, kMax, min, description);
}

// Called only on boxes that refused() has already accepted, so the text was checked before it is
// converted.
double boxValue(const KalderTextValue& box) { return ClsKalder::CSngPrivate(KalderVariant(box.text())); }

// A web without width or height gives no replacement rectangle: refused with
// the range message, the box focused with its text selected.
bool refusedAsZero(KalderTextValue& box, const std::string& description) {
    // Negative input was already turned away by the minimum of 0 in compute(), so in practice this
    // catches an entry of exactly 0.
    if (boxValue(box) > 0) return false;
    plat::msgBox("مدخلات المعطيات لا تقع داخل المدى: " + description + " يجب أن يكون أكبر من 0 ('" + box.text() +
                     "' غير صالح)",
                 plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, description);
    // The focus mark is also a signal to the window: its accept handler looks for the focused
    // value to learn which box was refused.
    box.setFocus();
    box.select(0, static_cast<int>(box.text().size()));
    return true;
}

std::string trim(const std::string& s) {
    // Strips blanks only, not tabs. For "  1.5 " the first hit is 2 and the last 4, giving three
    // characters, "1.5"; a text of blanks alone gives an empty string.
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The value as the display format shows it.
std::string formatted(double v, const std::string& format) {
    return trim(plat::vbFormat(v, format, plat::VbNumKind::Single));
}

}  // namespace

bool refusedBox(kalder::ValueBox& box, double max, double min, const std::string& description) {
    // The check works on a copy, and its text goes back only into an edited box, so a box left
    // untouched keeps the text it was shown with.
    KalderTextValue v(box.checkedText());
    const bool bad = ClsKalder::InputType(v, kSingle, max, min, description);
    if (box.edited()) box.text = v.text();
    return bad;
}

bool refusedRange(const kalder::ValueBox& box, const kalfiles::ValueRange& range, const std::string& description,
                  const std::string& unit) {
    // Compared as a float because the callers keep floats; the limit is thus applied to the number
    // that will really be stored. The message then gives the range in the unit shown, using the
    // box's factor.
    if (range.holds(static_cast<float>(box.value()))) return false;
    plat::msgBox("'" + box.text + "' " + description + ": القيمة يجب أن تكون " + range.text(box.factor, unit),
                 plat::vbOKOnly | plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, description);
    return true;
}

// ---- T/L girder ----

std::string girderSpanSymbol(int sectionLocation) {
    return sectionLocation == 3 ? "l_2" : sectionLocation == 4 ? "l_3" : "l_1";
}

double torsionCoefficient(double r) {
    // For a square, r = 1, this gives 0.710899 / 5.053953, about 0.141; for a very long side it
    // approaches 2.370592 / 7.111777, about 0.333.
    return (2.370592 * r * r - 2.486211 * r + 0.826518) / (7.111777 * r * r - 3.057824 * r + 1);
}

// Finds the rectangle of web width whose inertia equals that of the whole section less the slab's
// own share. With the default input, l_o = 5 gives two flanges of 0.5 and b_eff = 1.5; then A = 1,
// S = 0.375, I_pb = 0.0677, I_Ers = 0.0521 and h_Ers = cbrt(1.25) = 1.077.
GirderResult computeReplacementGirder(const GirderInput& in) {
    GirderResult r;
    float beff1 = in.flangesGiven ? in.b_eff1 : 0.0f;
    float beff2 = in.flangesGiven && in.innerGirderT ? in.b_eff2 : 0.0f;
    if (!in.flangesGiven) {
        const float s1 = in.span1, s2 = in.sectionLocation == 2 ? in.span2 : 0.0f;
        switch (in.sectionLocation) {
            case 0: r.l_o = s1; break;
            case 1: r.l_o = static_cast<float>(0.85 * s1); break;
            case 2: r.l_o = static_cast<float>(0.15 * (static_cast<double>(s1) + s2)); break;
            case 3: r.l_o = static_cast<float>(0.7 * s1); break;
            default: r.l_o = static_cast<float>(2.0 * s1); break;
        }
        // Each flange takes a tenth of the effective span. Location 2 with two spans of 5 gives
        // l_o = 0.15 * 10 = 1.5, so 0.15 per flange.
        beff1 = beff2 = r.l_o / 10.0f;
        r.spanComputed = true;
    }
    // The computed branch fills both widths, so the second must be cleared here for an edge
    // girder.
    if (!in.innerGirderT) beff2 = 0.0f;
    r.b_eff1 = beff1;
    r.b_eff2 = beff2;
    r.b_eff = in.innerGirderT ? in.b_w + beff1 + beff2 : in.b_w + beff1;
    // The inverted T: slab at the bottom, web standing on it (x across, y up).
    const double hf = in.h_f, hw = in.h_w, bw = in.b_w, b1 = beff1, be = r.b_eff;
    // The corners run counter-clockwise, which makes the area positive, and the first is repeated
    // at the end so that edge i to i + 1 closes the outline without a wrap. For an edge girder b1
    // + bw equals be, so the web stands flush with the slab's end.
    const double xs[] = {0, be, be, b1 + bw, b1 + bw, b1, b1, 0, 0};
    const double ys[] = {0, 0, hf, hf, hf + hw, hf + hw, hf, hf, 0};
    float A = 0, S = 0, I = 0;
    for (int i = 0; i < 8; ++i) {
        const double a = (xs[i] * ys[i + 1] - xs[i + 1] * ys[i]) / 2;
        A = static_cast<float>(A + a);
        S = static_cast<float>(S + (ys[i] + ys[i + 1]) * a / 3);
        I = static_cast<float>(I + a * (ys[i] * ys[i] + ys[i] * ys[i + 1] + ys[i + 1] * ys[i + 1]) / 6);
    }
    r.A = A;
    // Moves the inertia from the underside to the centroid, at height S / A; an empty section
    // would divide by zero and gives 0 instead.
    r.I_pb = A != 0 ? static_cast<float>(I - A * std::pow(static_cast<double>(S) / A, 2)) : 0.0f;
    r.I_Ers = static_cast<float>(r.I_pb - hf * hf * hf * be / 12);
    r.b_w = in.b_w;
    // Solves b_w * h^3 / 12 = I_Ers for h. Without a positive width and inertia the height stays 0
    // and hasRectangle stays false.
    r.h_Ers = in.b_w > 0 && r.I_Ers > 0 ? static_cast<float>(std::cbrt(12.0 * r.I_Ers / in.b_w)) : 0.0f;
    if (in.b_w > 0 && r.h_Ers > 0) {
        double ratio = static_cast<double>(r.h_Ers) / in.b_w, t = in.b_w;
        // The coefficient expects long side over short side, so a rectangle wider than high is
        // turned round and t becomes its height.
        if (!(ratio > 1)) {
            ratio = static_cast<double>(in.b_w) / r.h_Ers;
            t = r.h_Ers;
        }
        r.ratio = static_cast<float>(ratio);
        r.eta = static_cast<float>(torsionCoefficient(ratio));
        // With the default input the ratio is 2.154, eta 0.236 and t 0.5, so J_Ers = 0.236 * 1.077
        // * 0.5 * 0.25, about 0.0318.
        r.J_Ers = static_cast<float>(static_cast<double>(r.eta) * r.h_Ers * in.b_w * t * t);
        r.hasRectangle = true;
    }
    return r;
}

namespace {
// A length in metres as the shortest text in the unit shown that fits a box of 7.
std::string girderDefault(double metres, double lengthFactor) {
    kalder::ValueBox box = kalder::ValueBox::plain(metres, lengthFactor);
    box.fitTo(7);
    return box.text;
}
}  // namespace

GirderDialog::GirderDialog(double lengthFactor)
    : h_w(girderDefault(0.5, lengthFactor)), h_f(girderDefault(0.5, lengthFactor)),
      b_w(girderDefault(0.5, lengthFactor)), b_eff1("0"), b_eff2("0"), span1(girderDefault(5, lengthFactor)),
      span2(girderDefault(5, lengthFactor)) {}

bool GirderDialog::compute() {
    if (refused(h_w, 0, "ارتفاع العصب الصافي")) return false;
    if (refused(b_w, 0, "عرض العصب")) return false;
    if (refused(h_f, 0, "تخانة البلاطة")) return false;
    if (beff1Enabled() && refused(b_eff1, 0, "عرض الشفة الفعال 1")) return false;
    if (beff2Enabled() && refused(b_eff2, 0, "عرض الشفة الفعال 2")) return false;
    if (span1Enabled() && refused(span1, 0, "بحر الكمرة")) return false;
    if (span2Enabled() && refused(span2, 0, "بحر الكمرة")) return false;
    // Only the web sizes must be above 0; a slab thickness of 0 passes. Boxes that are switched
    // off are not tested and enter the input as 0.
    if (refusedAsZero(h_w, "ارتفاع العصب الصافي") || refusedAsZero(b_w, "عرض العصب")) return false;
    GirderInput in;
    in.innerGirderT = innerGirderT;
    in.flangesGiven = flangesGiven;
    in.sectionLocation = sectionLocation;
    in.h_w = static_cast<float>(boxValue(h_w));
    in.b_w = static_cast<float>(boxValue(b_w));
    in.h_f = static_cast<float>(boxValue(h_f));
    in.b_eff1 = beff1Enabled() ? static_cast<float>(boxValue(b_eff1)) : 0.0f;
    in.b_eff2 = beff2Enabled() ? static_cast<float>(boxValue(b_eff2)) : 0.0f;
    in.span1 = span1Enabled() ? static_cast<float>(boxValue(span1)) : 0.0f;
    in.span2 = span2Enabled() ? static_cast<float>(boxValue(span2)) : 0.0f;
    // The texts are in the unit shown, so the result is too; AddTorLSection divides by the unit
    // factors when handing it on.
    result = computeReplacementGirder(in);
    return true;
}

bool AddTorLSection(float& SngJ_Ers, float& SngI_Ers, float& Sngh_Ers, float& Sngb_w, double lengthFactor,
                    double m4Factor, const DialogRunner<GirderDialog>& run) {
    GirderDialog d(lengthFactor);
    if (!run || !run(d)) return true;
    // With centimetres shown, lengthFactor is 100 and m4Factor 1e8, so an inertia of 5e6 cm4 goes
    // back as 0.05 m4.
    SngJ_Ers = static_cast<float>(d.result.J_Ers / m4Factor);
    SngI_Ers = static_cast<float>(d.result.I_Ers / m4Factor);
    Sngh_Ers = static_cast<float>(d.result.h_Ers / lengthFactor);
    Sngb_w = static_cast<float>(d.result.b_w / lengthFactor);
    return false;
}

// ---- loading formula ----

std::string loadSymbol(const std::string& title) {
    if (title == ClsKalder::ResolveString("أحمال |1خطية")) return "pl";
    if (title == "عزوم خطية") return "Ml";
    if (title == ClsKalder::ResolveString("أحمال |1موزعة")) return "p";
    if (title == "عزوم My") return "My";
    if (title == "عزوم Mx") return "Mx";
    // Any title that matches none of the texts above exactly ends up here.
    return "P";
}

LoadingFormulaDialog::LoadingFormulaDialog(std::string title) {
    symbol = loadSymbol(title);
    formulaCaption = symbol + " (جديد) = معامل × " + symbol + " (قديم) + " + "التغير" + " " + symbol;
    deltaCaption = "التغير " + symbol;
    frameCaption = "تغيير " + title + ":";
}

bool LoadingFormulaDialog::confirm() {
    constexpr double kMin = -1e38;
    // The five boxes are tested before the first value is stored, so a refusal leaves the earlier
    // numbers as they were.
    if (refused(factorLoad, kMin, "معامل")) return false;
    if (refused(factorCoord, kMin, "معامل")) return false;
    if (refused(deltaLoad, kMin, deltaCaption)) return false;
    if (refused(deltaX, kMin, "ازاحة س")) return false;
    if (refused(deltaY, kMin, "ازاحة ص")) return false;
    FactorLoad = static_cast<float>(boxValue(factorLoad));
    FactorCoord = static_cast<float>(boxValue(factorCoord));
    DeltaLoad = static_cast<float>(boxValue(deltaLoad));
    DeltaX = static_cast<float>(boxValue(deltaX));
    DeltaY = static_cast<float>(boxValue(deltaY));
    return true;
}

bool LoadingFormula(float& fl, float& fc, float& dl, float& dx, float& dy, const std::string& title,
                    const DialogRunner<LoadingFormulaDialog>& run) {
    LoadingFormulaDialog d(title);
    if (!run || !run(d)) return true;
    fl = d.FactorLoad;
    fc = d.FactorCoord;
    dl = d.DeltaLoad;
    dx = d.DeltaX;
    dy = d.DeltaY;
    return false;
}

void applyLoadingFormula(std::vector<FormulaLoad>& loads, double fl, double fc, double dl, double dx, double dy) {
    // Both coordinates share one factor but have their own shifts. With fl = 1.5 and dl = 10 a
    // load of 100 becomes 160; with fc = 2 and dx = 1 an x of 2 becomes 5.
    for (auto& l : loads) {
        l.p = fl * l.p + dl;
        l.x = fc * l.x + dx;
        l.y = fc * l.y + dy;
    }
}

// ---- foundation depth ----

FoundationDepthDialog::FoundationDepthDialog(int NG, double inTk, double inTf, const std::string& flag, double factor,
                                             std::string format)
    : Tk(inTk), Tf(inTf) {
    // With a single element group the flag "J" is ignored and the dialog starts with one constant
    // depth.
    varyingAllowed = NG != 1;
    varying = varyingAllowed && flag == "J";
    // the case not chosen shows an empty box: checked later it starts from 0
    tk = varying ? kalder::ValueBox::of(inTk, factor, formatted(inTk * factor, format))
                 : kalder::ValueBox::of(0, factor, "");
    tf = varying ? kalder::ValueBox::of(0, factor, "")
                 : kalder::ValueBox::of(inTf, factor, formatted(inTf * factor, format));
}

void FoundationDepthDialog::setVarying(bool on) { varying = on && varyingAllowed; }

bool FoundationDepthDialog::confirm() {
    if (varying) {
        const std::string what = "عمق سطح الأساس اسفل سطح الأرض";
        if (refusedBox(tk, kMax, -1e38, what) || refusedRange(tk, kalfiles::ranges::kDepth, what, unit)) return false;
        Tk = tk.value();
    } else {
        const std::string what = "عمق التأسيس اسفل سطح الأرض";
        // below 0 is refused first: the range told is the one applied
        const kalfiles::ValueRange applied{std::max(0.0, kalfiles::ranges::kDepth.low), kalfiles::ranges::kDepth.high};
        // Only the box of the chosen case is tested and stored; the other depth is handed back as
        // it came in.
        if (refusedBox(tf, kMax, 0, what) || refusedRange(tf, applied, what, unit)) return false;
        Tf = tf.value();
    }
    return true;
}

bool GetFoundationDepth(int NG, float& SngTk, float& SngTf, std::string& flag, double factor,
                        const std::string& format, const DialogRunner<FoundationDepthDialog>& run) {
    // Any flag other than "J" is read as "N", so after a confirmed dialog the caller holds one of
    // these two.
    FoundationDepthDialog d(NG, SngTk, SngTf, flag == "J" ? "J" : "N", factor, format);
    if (!run || !run(d)) return true;
    SngTk = static_cast<float>(d.Tk);
    SngTf = static_cast<float>(d.Tf);
    flag = d.flag();
    return false;
}

// ---- unit weight, pile material, column load ----

UnitWeightDialog::UnitWeightDialog(std::string name, double value, double factor)
    : material(std::move(name)), gb(kalder::ValueBox::plain(value, factor)), Gb(value) {}

bool UnitWeightDialog::confirm() {
    if (refusedBox(gb, kMax, -1e38, material) || refusedRange(gb, kalfiles::ranges::kUnitWeight, material, unit))
        return false;
    Gb = gb.value();
    return true;
}

bool GetUnitWeight(const std::string& material, float& SngGB, double factor,
                   const DialogRunner<UnitWeightDialog>& run) {
    UnitWeightDialog d(material, SngGB, factor);
    if (!run || !run(d)) return true;
    SngGB = static_cast<float>(d.Gb);
    return false;
}

PileMaterialDialog::PileMaterialDialog(double g, double e, double gf, double ef)
    : gp(kalder::ValueBox::plain(g, gf)), ep(kalder::ValueBox::plain(e, ef)), Gp(g), Ep(e) {}

bool PileMaterialDialog::confirm() {
    const std::string gpText = "وحدة الحجوم لخرسانة الخازوق", epText = "معامل المرونة للخازوق";
    if (refusedBox(gp, kMax, 0, gpText) || refusedRange(gp, kalfiles::ranges::kUnitWeight, gpText, gpUnit))
        return false;
    if (refusedBox(ep, kMax, 0, epText) || refusedRange(ep, kalfiles::ranges::kPileModulus, epText, epUnit))
        return false;
    // Stored only after both boxes have passed, so a refused modulus does not leave a new unit
    // weight behind.
    Gp = gp.value();
    Ep = ep.value();
    return true;
}

bool GetPileMaterial(float& SngGP, float& SngEP, double f3, double f2, const DialogRunner<PileMaterialDialog>& run) {
    PileMaterialDialog d(SngGP, SngEP, f3, f2);
    if (!run || !run(d)) return true;
    SngGP = static_cast<float>(d.Gp);
    SngEP = static_cast<float>(d.Ep);
    return false;
}

bool GetDistributingColumnLoad(bool& value, const DialogRunner<ColumnLoadDialog>& run) {
    ColumnLoadDialog d{value};
    if (!run || !run(d)) return true;
    value = d.distribute;
    return false;
}

}  // namespace datalib
