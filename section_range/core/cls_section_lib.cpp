/*
 * Turns a set of section range arguments into the texts and labels of a four-box dialog and turns
 * the edited texts back into coordinates. The caption and the direction select the layout, and
 * both ways use the same box order: two section positions, then the two ends of the range.
 * ShowSectionRang runs the round trip through DialogHook, with dialogData before the hook and
 * applyTexts only after OK. The line settings are read separately, under a temporarily switched
 * process-wide program setting.
 */
#include "section_range/core/cls_section_lib.h"

#include <cstdlib>

#include "common/core/cls_kalder.h"
#include "common/core/value_box.h"
#include "common/drawing/setting_class.h"
#include "platform/core/interaction.h"
#include "program_common/units/bas_units.h"

namespace section_range {

namespace {

const std::string kX = "س", kY = "ص";

// The lead byte of a UTF-8 text tells the length of its first character: "س" starts with 0xD8, and
// 0xD8 >> 5 is 6, so two bytes are kept. An empty text gives a space.
std::string firstChar(const std::string& s) {
    if (s.empty()) return " ";
    const unsigned char c = static_cast<unsigned char>(s[0]);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    return s.substr(0, n);
}

// Reads the number at the start of the text and ignores what follows: "2,5" gives 2.5, and a text
// with no leading number gives 0.
float number(const std::string& t) {
    // Numbers as the dialog validated them: a period or a comma as separator.
    std::string s = t;
    for (char& c : s)
        if (c == ',') c = '.';
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    return end && end != s.c_str() ? static_cast<float>(v) : 0.0f;
}

std::string text(float v, const SectionRangeArgs& a) {
    return BasUnits::FormatValue(v * a.dblUnit_LengthFactor, a.StrFormatDim);
}

// The four boxes: each coordinate and its text in the user's unit and format.
template <class D>
void shown(D& d, std::initializer_list<float> v, const SectionRangeArgs& a) {
    // The list may hold at most four values, the size of stored and texts.
    int i = 0;
    for (float x : v) {
        d.stored[i] = x;
        d.texts[i] = text(x, a);
        ++i;
    }
}

}  // namespace

std::string arbitraryCaption() { return ClsKalder::ResolveString("قطاع |1اعتباطي"); }

// The kind is found by comparing the whole caption with the resolved texts, so caption and
// direction must agree: a caption built for the other direction gives Other.
RangeKind rangeKind(const std::string& caption, const std::string& direction) {
    if (caption == arbitraryCaption()) return RangeKind::Arbitrary;
    const std::string L = firstChar(direction);
    if (caption == ClsKalder::ResolveString("قطاع في اتجاه-|1", {"|1", L})) return RangeKind::Single;
    if (caption == ClsKalder::ResolveString("أقصى/ أدنى قيم في اتجاه-|1", {"|1", L})) return RangeKind::MaxMin;
    if (caption == ClsKalder::ResolveString("تراكب في اتجاه-|1", {"|1", L})) return RangeKind::Overlay;
    return RangeKind::Other;
}

RangeDialogData dialogData(const SectionRangeArgs& a) {
    RangeDialogData d;
    // Only the address is kept, so the arguments must outlive the returned data.
    d.args = &a;
    d.title = a.FormCaption;
    d.unit = a.StrUnit_LengthSymb;
    d.showByMouse = a.ByMouse;
    d.showPreviewAllowed = a.DrawFENetAtForm;
    const std::string L = firstChar(a.direction);
    const RangeKind kind = rangeKind(a.FormCaption, a.direction);
    if (kind == RangeKind::Arbitrary) {
        d.frameSection = "بداية إحداثي القطاع:";
        d.frameRange = "نهاية إحداثي القطاع:";
        d.labels[0] = "إحداثي-س X1", d.labels[1] = "إحداثي-ص Y1";
        d.labels[2] = "إحداثي-س X2", d.labels[3] = "إحداثي-ص Y2";
        shown(d, {a.Xpt_L1, a.Ypt_L1, a.Xpt_L2, a.Ypt_L2}, a);
        return d;
    }
    // P places the sections, L is the direction they run in.
    bool yKind = false;
    // P comes from the letter in the caption, L from the direction argument. A caption matching
    // none of the three texts with ص leaves P as ص.
    for (const char* t : {"قطاع في اتجاه-|1", "أقصى/ أدنى قيم في اتجاه-|1", "تراكب في اتجاه-|1"})
        yKind = yKind || a.FormCaption == ClsKalder::ResolveString(t, {"|1", kY});
    const std::string P = yKind ? kX : kY;
    // Each box named by the coordinate it takes, in the program's letters
    // س/ص, with the Latin name of that coordinate (an x range reads X1, X2).
    const std::string& Q = L;  // the direction of the range
    auto latin = [](const std::string& dir, int i) { return std::string(dir == kY ? "Y" : "X") + std::to_string(i); };
    // The frames name their directions by the Latin letters: the sections' own first.
    d.frameSection = ClsKalder::ResolveString("تحديد المدى في اتجاه-|1", {"|1", P == kY ? "y" : "x"}) + ": ";
    d.frameRange = ClsKalder::ResolveString("تحديد المدى في اتجاه-|1", {"|1", P == kY ? "x" : "y"}) + ": ";
    d.labels[0] = "من إحداثي-" + P + " " + latin(P, 1);
    d.labels[1] = "إلى إحداثي-" + P + " " + latin(P, 2);
    d.labels[2] = "من إحداثي-" + Q + " " + latin(Q, 1);
    d.labels[3] = "إلى إحداثي-" + Q + " " + latin(Q, 2);
    // Same box order as the labels: the two positions across the direction first, then the range
    // along it. applyTexts relies on this order.
    if (L == kX) shown(d, {a.Ypt_x1, a.Ypt_x2, a.Xpt_x1, a.Xpt_x2}, a);
    else shown(d, {a.Xpt_y1, a.Xpt_y2, a.Ypt_y1, a.Ypt_y2}, a);
    if (kind == RangeKind::Single) {
        d.singleSection = true;
        d.labels[0] = "قطاع عند إحداثي-" + P;
    }
    return d;
}

void applyTexts(SectionRangeArgs& a, const std::string (&t)[4]) {
    // A zero factor becomes 1 because typed numbers are divided by it.
    const double f = a.dblUnit_LengthFactor != 0 ? a.dblUnit_LengthFactor : 1;
    // A box left as shown keeps its coordinate; an edited one takes the number typed.
    const RangeDialogData before = dialogData(a);
    // Comparing with the shown text avoids rounding by display: 3.14159 at factor 100 and format
    // "0.00" shows "314.16" and, left alone, stays 3.14159. A typed "250" becomes 2.5.
    auto value = [&](int i) {
        const bool edited = kalder::ValueBox::of(before.stored[i], f, before.texts[i]).with(t[i]).edited();
        return edited ? static_cast<float>(number(t[i]) / f) : before.stored[i];
    };
    // All four values are taken before any field of a is written.
    const float first = value(0), last = value(1), start = value(2), end = value(3);
    const RangeKind kind = rangeKind(a.FormCaption, a.direction);
    if (kind == RangeKind::Arbitrary) {
        // Here the boxes mean X1, Y1, X2, Y2, and the axis limits HMinAxis and HMaxAxis stay
        // unchanged.
        a.Xpt1 = first, a.Ypt1 = last, a.Xpt2 = start, a.Ypt2 = end;
        a.Xpt_L1 = a.Xpt1, a.Ypt_L1 = a.Ypt1, a.Xpt_L2 = a.Xpt2, a.Ypt_L2 = a.Ypt2;
        return;
    }
    if (firstChar(a.direction) == kX) {
        a.Xpt1 = start, a.Ypt1 = first, a.Xpt2 = end, a.Ypt2 = last;
        a.Xpt_x1 = a.Xpt1, a.Xpt_x2 = a.Xpt2, a.Ypt_x1 = a.Ypt1, a.Ypt_x2 = last;
        // A single section ends at the position where it starts, while Ypt_x2 keeps the
        // last-section value. With positions 2 and 5 and range 0 to 10, the line runs from (0, 2)
        // to (10, 2) and Ypt_x2 stays 5.
        if (kind == RangeKind::Single) a.Ypt2 = a.Ypt1;
    } else {
        a.Xpt1 = first, a.Ypt1 = start, a.Xpt2 = last, a.Ypt2 = end;
        a.Xpt_y1 = a.Xpt1, a.Xpt_y2 = last, a.Ypt_y1 = a.Ypt1, a.Ypt_y2 = a.Ypt2;
        if (kind == RangeKind::Single) a.Xpt2 = a.Xpt1;
    }
    // The limits follow the range boxes as entered, without sorting them.
    a.HMinAxis = start, a.HMaxAxis = end;
}

bool ClsSectionLib::ShowSectionRang(SectionRangeArgs& a) {
    try {
        ClsKalder::chooseControl = false;
        if (!DialogHook) return true;
        RangeDialogData d = dialogData(a);
        // The texts start as shown, so a hook that returns 1 without changing them leaves the
        // stored coordinates as they were.
        std::string texts[4] = {d.texts[0], d.texts[1], d.texts[2], d.texts[3]};
        const int r = DialogHook(d, texts);
        // The mouse choice drops the texts and writes no coordinates, yet returns false like OK;
        // callers tell the two apart by ByMouse.
        if (r == 2) {
            ClsKalder::chooseControl = true;
            a.ByMouse = true;
            return false;
        }
        if (r != 1) return true;
        ClsKalder::chooseControl = true;
        applyTexts(a, texts);
        a.ByMouse = false;
        return false;
    } catch (const std::exception& e) {
        ClsKalder::KalderErrorHandling(e);
        return true;
    }
}

void ClsSectionLib::ReadSection_Line_Init_Values(std::vector<int32_t>& Lngcolor_Line, std::vector<int32_t>& LngStyle_Line,
                                                 std::vector<float>& SngThickness_Line,
                                                 std::vector<int32_t>& Lngcolor_Line_FENet,
                                                 std::vector<int32_t>& LngStyle_Line_FENet,
                                                 std::vector<float>& SngThickness_Line_FENet) {
    // VORNAProg is shared by the whole process, so it is restored after the catch block, on
    // success and on a handled failure alike.
    const auto saved = ClsKalder::VORNAProg;
    try {
        SettingClass settings;
        ClsKalder::VORNAProg = VORNAPrograms::VORNAGraphic;
        // Index 31 is read below, so 32 entries are needed. Its values must be copied to index 3
        // before the vectors shrink to indexes 0 to 3.
        Lngcolor_Line_FENet.assign(32, 0);
        LngStyle_Line_FENet.assign(32, 0);
        SngThickness_Line_FENet.assign(32, 0);
        settings.ReadLineSetting(Lngcolor_Line_FENet, LngStyle_Line_FENet, SngThickness_Line_FENet);
        Lngcolor_Line_FENet[3] = Lngcolor_Line_FENet[31];
        LngStyle_Line_FENet[3] = LngStyle_Line_FENet[31];
        SngThickness_Line_FENet[3] = SngThickness_Line_FENet[31];
        Lngcolor_Line_FENet.resize(4);
        LngStyle_Line_FENet.resize(4);
        SngThickness_Line_FENet.resize(4);
        ClsKalder::VORNAProg = VORNAPrograms::VORNASection;
        // Unlike the net's vectors, these go in with the size the caller gave them.
        settings.ReadLineSetting(Lngcolor_Line, LngStyle_Line, SngThickness_Line);
    } catch (const std::exception& e) {
        ClsKalder::KalderErrorHandling(e);
    }
    ClsKalder::VORNAProg = saved;
}

}  // namespace section_range
