/*
 * Writes the load summary and the warnings about loads off the net as Arabic text with CR LF line
 * ends. A Writer bound to the output string converts each value with its unit factor, formats it
 * and appends it as a line. buildLoadSummary picks its lines by the calculation method and also
 * sets the flags for overburden and uplift. The summary and unplacedLoadsWarning both take their
 * list of unplaced loads from appendUnplaced, so the two agree. The totals must be finished
 * beforehand; nothing here changes them.
 */
#include "solver/loadvector/load_summary.h"

#include <cmath>

#include "analysis/services/vorna_class.h"
#include "platform/core/vb_number.h"

namespace loadvector {

namespace {
constexpr int kTabNode = 45, kTabNo = 8;
const std::string kCrLf = "\r\n";

// Holds references only, so the units and the string must outlive it. Each of the three unit
// callbacks may be left empty: formatting then falls back to vbFormat, the symbol to an empty text
// and the factor to 1.
struct Writer {
    const SummaryUnits& u;
    std::string& text;
    std::string fmt(double v, int format) const {
        // format indexes an array of ten entries without a check, so it must lie in 0..9.
        const std::string& f = u.NumberFormats[format];
        return u.formatValue ? u.formatValue(v, f) : plat::vbFormat(v, f);
    }
    std::string symbol(int kind) const { return u.unitSymbol ? u.unitSymbol(kind) : std::string(); }
    double factor(int kind) const { return u.unitFactor ? u.unitFactor(kind) : 1.0; }
    void line(const std::string& t, const std::string& sym, const std::string& unit, double v, int format) {
        VORNAClass::SetLineList(text, t, sym, unit, fmt(v, format), kTabNode, kTabNo);
    }
    void force(const std::string& t, const std::string& sym, double v) {
        line(t, sym, u.Unit_Force1Symb, v * u.Unit_Force1Factor, 1);
    }
    void kind(const std::string& t, const std::string& sym, int k, double v, int format) {
        line(t, sym, symbol(k), v * factor(k), format);
    }
};

bool anyPartial(const std::vector<UnplacedLoad>& loads) {
    for (const UnplacedLoad& l : loads)
        if (l.partial()) return true;
    return false;
}

void appendUnplaced(Writer& w, const SummaryInput& in) {
    if (!in.unplaced.empty()) {
        // Whenever anything is written, the text opens with a line break; unplacedLoadsWarning
        // relies on that and cuts it off.
        w.text += kCrLf + (anyPartial(in.unplaced) ? "أحمال وأجزاء أحمال خارج الشبكة لم توزع" : "أحمال خارج الشبكة لم توزع") + kCrLf;
        for (const UnplacedLoad& l : in.unplaced) {
            const std::string name = l.partial() ? "جزء من " + l.name : l.name;
            if (l.isMoment) w.kind(name, "M", 2, l.value, 4);
            else w.force(name, "P", l.value);
        }
    }
    if (!in.notes.empty()) {
        w.text += kCrLf;
        for (const std::string& n : in.notes) w.text += n + kCrLf;
    }
}
}  // namespace

// Sizes are compared without sign, so negative loads work as well. With whole = 500 the limit is
// 499.995: a rest of 499.998 is the whole load, 200 a part. Without a known whole the load counts
// as wholly off.
bool UnplacedLoad::partial() const {
    // a rest within the rounding of the load's Single values is the whole load
    return whole != 0 && std::fabs(value) < std::fabs(whole) * (1 - 1e-5);
}

SummaryUnits defaultSummaryUnits() {
    SummaryUnits u;
    u.unitSymbol = [](int kind) -> std::string {
        switch (kind) {
            case 0: return "kN/m2";
            case 2: return "kN.m";
            case 5: return "m4";
            case 6: return "m3";
            case 7: return "m2";
            default: return "";
        }
    };
    u.unitFactor = [](int) { return 1.0; };
    u.NumberFormats.fill("0.00");
    u.NumberFormats[1] = "0.0";
    return u;
}

SummaryOutput buildLoadSummary(const SummaryInput& in, const SummaryUnits& units) {
    SummaryOutput out;
    const LoadTotals& t = in.totals;
    const bool slabFloor = in.MethodNo == 15, gridBeams = in.MethodNo == 16;
    if (!slabFloor && !gridBeams) {
        if (in.LayeredSoilModel) out.overburdenVisible = true;
        // A head of exactly 0 still shows uplift. With a negative head the uplift place is free,
        // and overburden moves there if the soil model is layered.
        if (t.WaterHead >= 0) out.upliftVisible = true;
        if (t.WaterHead < 0 && in.LayeredSoilModel) out.overburdenAtUpliftPlace = true;
    }
    std::string& text = out.LoadSummaryText;
    text = "موجز التحميل" + kCrLf + kCrLf;
    Writer w{units, text};
    if (gridBeams) {
        w.force("وزن الشبكة كمرية", "Pe", t.Pe);
        w.force("الأحمال المؤثرة على الشبكة كمرية", "Pa", t.Pa);
        w.force("الأحمال الكلية (P = Pe + Pa)", "po", t.P);
        appendUnplaced(w, in);
        return out;
    }
    w.force("وزن البلاطة", "Pe", t.Pe);
    w.force("الأحمال المؤثرة على البلاطة", "Pa", t.Pa);
    if (slabFloor) {
        w.force("الأحمال الكلية (P = Pe + Pa)", "Po", t.P);
    } else {
        w.force("قوى المياه الأرضية", "Pw", t.Pw);
        w.force("الأحمال الكلية (P =  Pe + Pa - Pw)", "Po", t.P);
        // computeResultant throws on a zero area, so totals it has filled can be divided by t.A
        // here.
        if (in.TypeOfFoundationDepth == "N") w.kind("ضغط المياه الأرضية على البلاطة", "Qw", 0, t.Pw / t.A, 3);
        w.kind("متوسط ضغط التلامس", "Qo", 0, t.Qo, 3);
    }
    text += kCrLf;
    w.kind("مجموع Mx من الأحمال", "Mx", 2, t.SumMx, 4);
    w.kind("مجموع My من الأحمال", "My", 2, t.SumMy, 4);
    text += kCrLf + (slabFloor ? "خواص البلاطة" : "خصائص الأساسات") + kCrLf;
    if (t.P != 0) {
        text += kCrLf;
        // Moment over force is the eccentricity in metres, times 100 for centimetres: SumMy = 200
        // and P = 1000 give 0.2, shown as 20 with factor 1. ex comes from My because that sum uses
        // the distances in x.
        w.line("انحراف الأحمال في اتجاه-س", "ex", units.Unit_Length2Symb, units.Unit_Length2Factor * 100 * t.SumMy / t.P, 9);
        w.line("انحراف الأحمال في اتجاه-ص", "ey", units.Unit_Length2Symb, units.Unit_Length2Factor * 100 * t.SumMx / t.P, 9);
    }
    text += kCrLf;
    w.kind("عزم مساحة البلاطة حول محور-س", "Ix", 5, t.Ix, 9);
    w.kind("عزم مساحة البلاطة حول محور-ص", "Iy", 5, t.Iy, 9);
    w.kind("مضروب العزوم", "Ixy", 5, t.Ixy, 9);
    w.kind("مساحة البلاطة", "A", 7, t.A, 9);
    w.kind("حجم البلاطة", "V", 6, t.V, 9);
    appendUnplaced(w, in);
    return out;
}

std::string unplacedLoadsWarning(const SummaryInput& in, const SummaryUnits& units) {
    if (in.unplaced.empty() && in.notes.empty()) return {};
    std::string text;
    Writer w{units, text};
    appendUnplaced(w, in);
    return text.substr(kCrLf.size());
}

std::string unplacedLoadsText(const std::vector<UnplacedLoad>& loads, const std::string& loadFile,
                              const SummaryUnits& units, bool question) {
    std::string text;
    Writer w{units, text};
    auto size = [&](const UnplacedLoad& l, double v) {
        if (l.isMoment) return w.fmt(v * w.factor(2), 4) + " " + w.symbol(2);
        return w.fmt(v * units.Unit_Force1Factor, 1) + " " + units.Unit_Force1Symb;
    };
    std::string named;
    for (const UnplacedLoad& l : loads) {
        if (!named.empty()) named += "، ";
        // a part off the net: its size, then the load and its whole size
        if (l.partial()) named += "الجزء " + size(l, l.value) + " من " + l.name + " (" + size(l, l.whole) + ")";
        else named += l.name + " (" + size(l, l.value) + ")";
    }
    // One line names the loads and the file; the next says what follows.
    const bool one = loads.size() == 1;
    std::string where;
    // One partial load in the list switches the whole sentence to the wording for openings and
    // edges; the flag only chooses between singular and plural.
    if (!anyPartial(loads)) where = one ? "يقع خارج شبكة البلاطة فلم يوزع." : "تقع خارج شبكة البلاطة فلم توزع.";
    else where = one ? "يقع فوق فتحة في البلاطة أو خارج حدودها فلم يوزع." : "تقع فوق فتحات في البلاطة أو خارج حدودها فلم توزع.";
    text = named + " من أحمال الملف '" + loadFile + "' " + where + kCrLf + kCrLf;
    if (question)
        text += "لن تحمل البلاطة ذلك. هل تريد متابعة الحساب دون هذه الأحمال؟";
    else
        text += "لا يحسب المشروع دون أحماله كلها: صحح موضع الحمل في الملف '" + loadFile + "' أو احذفه!";
    return text;
}

std::string upliftWarning(const LoadTotals& t, const SummaryUnits& units) {
    std::string text;
    Writer w{units, text};
    // Net mean pressure, downward positive. It is built from the parts and not from t.P, which
    // computeResultant can form without water. Pe = 300, Pa = 200, Pw = 600 and A = 50 give -2.
    // The area must not be 0.
    const double u = (t.Pe + t.Pa - t.Pw) / t.A;
    VORNAClass::SetLineList(text, "ضغط مياه غير واقعي", "Qw ـ", w.symbol(0), w.fmt(u * w.factor(0), 3), 15, 10);
    return text;
}

}  // namespace loadvector
