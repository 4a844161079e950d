/*
 * Turns the tag, section definition and project list held in the SectionProgram into sampled
 * values, curves, a value axis, titles and legend texts, and then records the page. For each
 * project, runSections reads the node values chosen by the result caption, finds the element under
 * each sample point, interpolates there, and builds a curve through nodes and side crossings.
 * Maximum/minimum kinds are then reduced to two envelope rows. Node, element, sample and project
 * arrays count from 1, and 99999 of either sign marks a missing value. The value table and its
 * file work from the samples, texts and units that a run leaves behind.
 */
#include "sections/core/section_run.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <optional>
#include <fstream>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/core/cls_kalder.h"
#include "common/core/user_error_detail.h"
#include "common/drawing/cls_kal_graphic.h"
#include "files/codecs/fe_net_file.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"
#include "sections/core/section_project.h"

namespace sections {

namespace {

// Exactly representable as a float, so the equality test in isNoValue is reliable after values
// pass through float arrays.
constexpr float kNoValue = 99999.0f;
constexpr int kMsgStyle = plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;
const std::string kTitle = "VORNA-قطاعات";

// Accepts both signs of the marker. A NaN is not recognised here, which is why the range scan in
// runSections also tests for finite values.
bool isNoValue(double v) { return std::fabs(v) == 99999.0; }

// Follows the current rounding mode, by default halves to even: 2.5 gives 2 and 3.5 gives 4. The
// value must fit 32 bits, so buildSampleGeometry limits its counts before calling this.
int32_t nearest(double v) { return static_cast<int32_t>(std::nearbyint(v)); }  // halves to even

// Used to round a number to the digits its format shows: 12.346 shown as "12.35" comes back as
// 12.35. Text that does not start with a number, or is out of range for a float, yields the
// fallback instead of an exception.
float readBack(const std::string& text, float fallback) {
    try {
        size_t used = 0;
        const float v = std::stof(text, &used);
        return used ? v : fallback;
    } catch (...) {
        return fallback;
    }
}

const std::string kReact = "ردود الأفعال";

// One row of the plane frame and wall plate table. A row with three files must list the two normal
// components first and the shear last, because readResultValues takes them by position.
struct PlaneFile {
    const char* caption;
    std::vector<std::string> files;
    // Makes readResultValues multiply the file's values by 100, and makes selectResultUnit choose
    // the second length unit with the settlement format. It takes effect on values only in rows
    // with a single file.
    bool times100;
    // More than a label: readResultValues and selectResultUnit choose the formula, unit and number
    // format by comparing this text, so a changed symbol changes the calculation.
    const char* symbol;
};

const std::vector<PlaneFile>& planeFiles() {
    static const std::vector<PlaneFile> t = {
        {"ازاحات رأسية w", {".PH1"}, true, "w"},
        {"ازاحات أفقية u", {".U_x"}, true, "u"},
        {"ردود الأفعال Rh", {".H10"}, false, "Rh"},
        {"ردود الأفعال Rv", {".H11"}, false, "Rv"},
        {"ردود الأفعال M", {".H12"}, false, "M"},
        {"الإجهادات في اتجاه س Sigma_x", {".S_X"}, false, "Sigma_x"},
        {"الإجهادات في اتجاه ص Sigma_y", {".S_Y"}, false, "Sigma_y"},
        {"إجهادات القص في اتجاه س-ص Tau_xy", {".TXY"}, false, "Tau_xy"},
        {"إجهادات القص القصوى max_Tau", {".S_X", ".S_Y", ".TXY"}, false, "max_Tau"},
        {"الإجهادات القصوى max_Sigma", {".S_X", ".S_Y", ".TXY"}, false, "max_Sigma"},
        {"الإجهادات الدنيا min_Sigma", {".S_X", ".S_Y", ".TXY"}, false, "min_Sigma"},
        {"الانفعالات في اتجاه س Epsilon_x", {".Vax"}, false, "Epsilon_x"},
        {"الانفعالات في اتجاه ص Epsilon_y", {".Vay"}, false, "Epsilon_y"},
        {"انفعالات القص في اتجاه س-ص Gamma_xy", {".Vxy"}, false, "Gamma_xy"},
        {"انفعالات القص القصوى max_Gamma", {".Vax", ".Vay", ".Vxy"}, false, "max_Gamma"},
        {"الانفعالات القصوى max_Epsilon", {".Vax", ".Vay", ".Vxy"}, false, "max_Epsilon"},
        {"الانفعالات الدنيا min_Epsilon", {".Vax", ".Vay", ".Vxy"}, false, "min_Epsilon"},
    };
    return t;
}

// Returns NK + 1 values, with entry 0 unused, so that a node number is the index. The net must
// therefore be in place first to supply NK. A file with too few numbers fails in the reader and
// leaves as an exception carrying the path.
std::vector<float> readNodeFile(const std::string& path, int32_t NK) {
    ClsKalder::Prod = path;
    if (!plat::fileExists(path))
        throw plat::VbError(plat::kErrFileNotFound, "ملف '" + path + "' غير موجود!", path);
    std::vector<float> v(static_cast<size_t>(NK) + 1, 0.0f);
    plat::TextFileReader f(path);
    try {
        for (int32_t i = 1; i <= NK; ++i) v[static_cast<size_t>(i)] = f.inputSingle();
    } catch (const plat::VbError& e) {
        throw plat::VbError(e.number(), e.detail(), path);  // reported with the file's name and kind
    }
    return v;
}

// The blank after the word belongs to the test. Besides V, Mx and My it also matches the plane
// captions Rh, Rv and M, so the check for all-zero reactions in runSections covers those too.
bool isReactionCaption(const std::string& c) { return c.rfind(kReact + " ", 0) == 0; }

// Builds the text shown to the user. A plain overflow is reworded as a page that cannot be drawn.
// Other VbErrors get their user detail, with the file path put in front only when the detail does
// not already name it.
std::string messageOf(const std::exception& e) {
    if (auto* v = dynamic_cast<const plat::VbError*>(&e)) {
        // The number layers' own English words become the page's reason.
        if (v->number() == plat::kErrOverflow && (v->detail() == "Overflow" || v->detail().empty()))
            return "الصفحة لا يمكن رسمها: قيمة كبيرة جدا في مقاسات المفتاح أو مقياس الرسم أو محاور القطاع!";
        std::string t = ClsKalderText::UserErrorDetail(*v);
        if (!v->path().empty() && t.find(v->path()) == std::string::npos) t = "خطأ بالملف '" + v->path() + "': " + t;
        return t;
    }
    return e.what();
}

// Position along the section of a point of it (the drawing's abscissa).
double positionOf(const SectionDefinition& d, double x, double y) {
    // Along x or y the result is a signed difference from the section's start; on an inclined line
    // it is a distance and never negative.
    if (d.SectionDirection == kDirX) return x - d.Xpt1;
    if (d.SectionDirection == kDirLine) return std::hypot(x - d.Xpt1, y - d.Ypt1);
    return y - d.Ypt1;
}

// The z component of the vector product. It is zero for parallel vectors, and divided by the
// length of one vector it gives the distance of the other's tip from the line along the first.
double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// A point of the curve along one section line: a sample, a node on the line
// or the crossing of an element side (nodes a, b at the fraction w from a).
struct Stop {
    // Fraction of the way from the first sample to the last, 0 at the start and 1 at the end, not
    // a length in metres.
    double t = 0;
    int kind = 0;  // 0 node, 1 sample, 2 side: the lower wins where stops meet
    // For a node or a sample, index is its number and other stays unused. For a side, the two hold
    // the node numbers at its ends, and w runs from index to other.
    int32_t index = 0, other = 0;
    double w = 0;
};

// The curve of section line k (samples X[k], Y[k]) on the net: the samples
// of row r, the nodes on the line with their values, and the crossings of
// element sides with the values between their two nodes.
std::vector<CurvePoint> curveAlong(const SectionProgram& s, const std::vector<float>& value, size_t k, size_t r) {
    // k picks the geometry and r the row of values, which differ when several projects are drawn
    // on one section. s.net, the node values and the samples of row r must all belong to the same
    // project, so this runs after that project has been sampled.
    const SectionSamples& sm = s.samples;
    const SectionNet& net = s.net;
    const size_t P = static_cast<size_t>(sm.PointCount);
    // The line is taken from the first and last sample and not from the definition, so nodes or
    // crossings beyond the last sample do not enter the curve.
    const double x1 = sm.X[k][1], y1 = sm.Y[k][1], dx = sm.X[k][P] - x1, dy = sm.Y[k][P] - y1;
    const double L2 = dx * dx + dy * dy, L = std::sqrt(L2);
    std::vector<Stop> stops;
    for (size_t j = 1; j <= P; ++j) {
        // The sample is projected onto the line to get its fraction. When first and last sample
        // coincide, every sample gets 0 and the net is not searched, which avoids dividing by
        // zero.
        const double t = L2 > 0 ? ((sm.X[k][j] - x1) * dx + (sm.Y[k][j] - y1) * dy) / L2 : 0.0;
        stops.push_back({t, 1, static_cast<int32_t>(j), 0, 0});
    }
    if (L > 0) {
        const double tol = 1e-4;  // metres: a node this near the line lies on it
        for (int32_t n = 1; n <= net.NK; ++n) {
            const double px = net.XGriD[static_cast<size_t>(n)] - x1, py = net.YGriD[static_cast<size_t>(n)] - y1;
            // The cross product divided by L is the node's perpendicular distance from the section
            // line.
            if (std::fabs(cross(dx, dy, px, py)) / L > tol) continue;
            const double t = (px * dx + py * dy) / L2;
            // A node just beyond either end, within the tolerance, is still accepted and then
            // moved onto the end, so the curve never runs past the section.
            if (t >= -tol / L && t <= 1 + tol / L) stops.push_back({std::clamp(t, 0.0, 1.0), 0, n, 0, 0});
        }
        for (int32_t e = 1; e <= net.NE; ++e) {
            const FElementType& el = net.FElement[static_cast<size_t>(e)];
            // The element type doubles as its number of corner nodes, and the corners sit in
            // Node[1] to Node[c].
            const int c = static_cast<int>(el.Type);
            for (int q = 1; q <= c; ++q) {
                // The remainder closes the ring: with four corners, q = 4 gives 4 % 4 + 1 = 1, so
                // the last side runs back to the first corner.
                const int32_t a = el.Node[q], b = el.Node[q % c + 1];
                // Node numbers outside the net are skipped because they would index past the
                // coordinate arrays.
                if (a < 1 || b < 1 || a > net.NK || b > net.NK) continue;
                const double ax = net.XGriD[static_cast<size_t>(a)], ay = net.YGriD[static_cast<size_t>(a)];
                const double ex = net.XGriD[static_cast<size_t>(b)] - ax, ey = net.YGriD[static_cast<size_t>(b)] - ay;
                const double den = cross(dx, dy, ex, ey);
                // The threshold scales with both lengths, so it measures the sine of the angle
                // between side and section and works the same for fine and coarse nets.
                if (std::fabs(den) < 1e-12 * L * std::hypot(ex, ey)) continue;  // along the line: its nodes count
                // Solves start + t * section = a + u * side. For a section from (0,0) to (10,0)
                // and a side from (4,-1) to (4,3), den is 40, t = 16 / 40 = 0.4 and u = 10 / 40 =
                // 0.25: the crossing lies at x = 4, a quarter of the way from a to b.
                const double t = cross(ax - x1, ay - y1, ex, ey) / den, u = cross(ax - x1, ay - y1, dx, dy) / den;
                // The side's end points are left out because the node pass above has already taken
                // nodes on the line. A side shared by two elements still arrives twice and is
                // merged further down.
                if (t < 0 || t > 1 || u <= 0 || u >= 1) continue;
                stops.push_back({t, 2, a, b, u});
            }
        }
    }
    std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.t != b.t ? a.t < b.t : a.kind < b.kind; });
    // Stops closer than a hundredth of a millimetre are one: a node before a
    // sample before a side crossing.
    std::vector<Stop> kept;
    for (const Stop& st : stops) {
        // The difference in t is multiplied by L to compare metres. Since the stops are sorted,
        // comparing with the last kept one is enough. The lower kind replaces it, so an exact node
        // value wins over an interpolated one at the same place.
        if (!kept.empty() && (st.t - kept.back().t) * L < 1e-5) {
            if (st.kind < kept.back().kind) kept.back() = st;
            continue;
        }
        kept.push_back(st);
    }
    // Zero counts as missing only for results where the program says so; elsewhere it is an
    // ordinary value.
    auto valid = [&](float v) { return !isNoValue(v) && !(v == 0 && s.ZeroMeansNoValue); };
    std::vector<CurvePoint> curve;
    curve.reserve(kept.size());
    for (const Stop& st : kept) {
        CurvePoint cp;
        const double px = x1 + st.t * dx, py = y1 + st.t * dy;
        cp.Position = positionOf(s.def, px, py);
        if (st.kind == 1) {
            const size_t j = static_cast<size_t>(st.index);
            // A sample keeps the position of its own coordinates instead of the one rebuilt from
            // t, so curve and sample table agree on the abscissa.
            cp.Position = positionOf(s.def, sm.X[k][j], sm.Y[k][j]);
            cp.Inside = sm.Inside[r][j] != 0;
            cp.Value = sm.Value[r][j];
        } else if (st.kind == 0) {
            cp.Inside = true;
            cp.Value = value[static_cast<size_t>(st.index)];
        } else {
            const float va = value[static_cast<size_t>(st.index)], vb = value[static_cast<size_t>(st.other)];
            cp.Inside = true;
            // Between a node with a value and one where zero means none there is no value.
            const bool withoutValue = s.ZeroMeansNoValue && (va == 0 || vb == 0);
            // With va = 10, vb = 2 and w = 0.25 the crossing gets 10 + 0.25 * (2 - 10) = 8. If
            // just one end holds the 99999 marker, the other end's value is used unchanged; if
            // both do, the crossing has no value.
            cp.Value = withoutValue              ? kNoValue
                       : valid(va) && valid(vb) ? static_cast<float>(va + st.w * (static_cast<double>(vb) - va))
                       : valid(va)              ? va
                       : valid(vb)              ? vb
                                                : kNoValue;
        }
        curve.push_back(cp);
    }
    return curve;
}

// The envelope of curves at every point of any of them: row 1 the minimum,
// row 2 the maximum of the values the curves take there (straight between
// their own points).
void envelopeCurves(const std::vector<std::vector<CurvePoint>>& curves, bool zeroNone, std::vector<CurvePoint>& lo,
                    std::vector<CurvePoint>& hi) {
    // Points outside the net, marked values and zeros that mean nothing are all kept out of the
    // minimum and maximum.
    auto valid = [&](const CurvePoint& p) { return p.Inside && !isNoValue(p.Value) && !(p.Value == 0 && zeroNone); };
    std::vector<double> at;
    for (const auto& c : curves)
        for (const CurvePoint& p : c) at.push_back(p.Position);
    std::sort(at.begin(), at.end());
    // Positions within a hundredth of a millimetre of each other are treated as one, so curves
    // whose points differ only by rounding meet at a single envelope point.
    at.erase(std::unique(at.begin(), at.end(), [](double a, double b) { return std::fabs(a - b) < 1e-5; }), at.end());
    lo.clear();
    hi.clear();
    for (double x : at) {
        bool any = false;
        float mn = 0, mx = 0;
        for (const auto& c : curves) {
            // The search requires each curve to ascend in Position. curveAlong sorts along the
            // line, and runSections turns reversed sections round beforehand, so this holds for
            // the curves passed in.
            auto it = std::lower_bound(c.begin(), c.end(), x - 1e-5,
                                       [](const CurvePoint& p, double v) { return p.Position < v; });
            if (it == c.end()) continue;
            float v = 0;
            if (std::fabs(it->Position - x) < 1e-5) {
                if (!valid(*it)) continue;
                v = it->Value;
            } else {
                // A curve takes no part beyond its own first and last point: nothing is
                // extrapolated.
                if (it == c.begin()) continue;
                const CurvePoint& a = *(it - 1);
                const CurvePoint& b = *it;
                if (!valid(a) || !valid(b)) continue;
                // If one curve runs from 2 at position 0 to 4 at position 1, and another holds 5
                // at 0.5, the first contributes 3 there, and the envelope at 0.5 is 3 and 5. An
                // interval with an invalid end contributes nothing.
                v = static_cast<float>(a.Value + (x - a.Position) / (b.Position - a.Position) * (b.Value - a.Value));
            }
            if (!any) mn = mx = v, any = true;
            mn = std::min(mn, v);
            mx = std::max(mx, v);
        }
        // A position where no curve holds a value is still stored, marked as not inside, so both
        // rows keep the same number of points and the gap stays visible in them.
        lo.push_back({x, any ? mn : kNoValue, any});
        hi.push_back({x, any ? mx : kNoValue, any});
    }
}

}  // namespace

std::vector<std::string> planeResultFiles(const std::string& caption) {
    for (const PlaneFile& p : planeFiles())
        if (caption == p.caption) return p.files;
    return {};
}

bool isReinforcementCaption(const std::string& c) {
    return c == reinforcementCaption(true, false) || c == reinforcementCaption(true, true) ||
           c == reinforcementCaption(false, false) || c == reinforcementCaption(false, true);
}

// These are results where a zero at a node stands for no result there, such as a node without a
// support. The plane frame reactions are not among them, so their zeros take part in the range and
// the curves.
bool zeroMeansNoValue(const std::string& c) {
    return isReinforcementCaption(c) || c == kReact + " V" || c == kReact + " Mx" || c == kReact + " My";
}

// Matches the whole caption text, so the captions here must stay identical to the ones offered to
// the user. A caption found nowhere returns with known false, and callers must test that before
// using the files or symbol.
ResultFileInfo resultFiles(const std::string& c, int32_t m) {
    ResultFileInfo r;
    auto set = [&](const char* sym, std::vector<std::string> files, bool t100) {
        r.known = true;
        r.symbol = sym;
        r.files = std::move(files);
        r.times100 = t100;
    };
    // Only the symbol depends on the method: method 4 shows w where the others show s, from the
    // same file.
    const char* sw = m == 4 ? "w" : "s";
    if (c == "هبوط s" || c == "ازاحات w") set(sw, {".PH1"}, true);
    else if (c == "ضغوط التلامس q") set("q", {".PH2"}, false);
    else if (c == "عزوم mx") set("mx", {".PH3"}, false);
    else if (c == "عزوم my") set("my", {".PH4"}, false);
    else if (c == "عزوم mxy") set("mxy", {".PH5"}, false);
    else if (c == "قوى القص Qx") set("Qx", {".PH6"}, false);
    else if (c == "قوى القص Qy") set("Qy", {".PH7"}, false);
    else if (c == kReact + " V") set("V", {".H10"}, false);
    else if (c == kReact + " My") set("My", {".H11"}, false);
    else if (c == kReact + " Mx") set("Mx", {".H12"}, false);
    else if (c == reinforcementCaption(true, false)) set("As,topx", {".H13"}, false);
    else if (c == reinforcementCaption(false, false)) set("As,botx", {".H14"}, false);
    else if (c == reinforcementCaption(true, true)) set("As,topy", {".H15"}, false);
    else if (c == reinforcementCaption(false, true)) set("As,boty", {".H16"}, false);
    else if (c == "عزوم رئيسية hm1") set("hm1", {".PH3", ".PH4", ".PH5"}, false);
    else if (c == "عزوم رئيسية hm2") set("hm2", {".PH3", ".PH4", ".PH5"}, false);
    else if (c == "ازاحات نتيجة التغير في درجة الحرارة St") set("St", {".PT3"}, true);
    else if (c == "هبوط نتيجةاساسات مجاورة Se") set("Se", {".PP3"}, true);
    else if (c == "هبوط تربة اضافي Ss") set("Ss", {".PV1"}, true);
    else if (c == "قدرة تحمل التربة القصوى qul") set("qul", {".QUN"}, false);
    else if (c == "معامل رد فعل التربة ks") set("ks", {".PW1"}, false);
    else
        for (const PlaneFile& p : planeFiles())
            if (c == p.caption) set(p.symbol, p.files, p.times100);
    return r;
}

// An unknown caption gives NK + 1 zeros without touching a file. A result with one file is read
// directly; one with three files is derived node by node, and all three must be readable or the
// exception passes to the caller.
std::vector<float> readResultValues(const std::string& c, int32_t m, const std::string& base, int32_t NK) {
    const ResultFileInfo info = resultFiles(c, m);
    std::vector<float> v(static_cast<size_t>(NK) + 1, 0.0f);
    if (!info.known) return v;
    if (info.files.size() == 1) {
        v = readNodeFile(base + info.files[0], NK);
        if (info.times100)
            for (int32_t i = 1; i <= NK; ++i) v[static_cast<size_t>(i)] = static_cast<float>(v[static_cast<size_t>(i)] * 100.0);
        return v;
    }
    const std::vector<float> a = readNodeFile(base + info.files[0], NK);
    const std::vector<float> b = readNodeFile(base + info.files[1], NK);
    const std::vector<float> cc = readNodeFile(base + info.files[2], NK);
    const std::string& sym = info.symbol;
    const bool strain = sym.find("Gamma") != std::string::npos || sym.find("Epsilon") != std::string::npos;
    for (int32_t i = 1; i <= NK; ++i) {
        const size_t k = static_cast<size_t>(i);
        // Principal values of the plane tensor: m +- sqrt(((A - B) / 2)^2 + S^2),
        // S the shear (half the engineering shear strain for strains).
        const float mean = static_cast<float>((a[k] + b[k]) / 2.0);
        // With normal components 10 and 4 and a shear of 4, the mean is 7 and the radius is sqrt(3
        // * 3 + 4 * 4) = 5, so the maximum is 12, the minimum 2 and the largest shear 5. For
        // strains a file value of 8 is halved to 4 first, and the largest shear strain becomes 2 *
        // 5 = 10.
        const double shear = strain ? cc[k] / 2.0 : cc[k];
        float radius = static_cast<float>((a[k] - b[k]) / 2.0);
        radius = static_cast<float>(std::sqrt(static_cast<double>(radius) * radius + shear * shear));
        if (sym == "hm1" || sym == "max_Sigma" || sym == "max_Epsilon") v[k] = mean + radius;
        else if (sym == "hm2" || sym == "min_Sigma" || sym == "min_Epsilon") v[k] = mean - radius;
        else v[k] = strain ? 2 * radius : radius;  // largest shear (engineering strain for strains)
    }
    return v;
}

// Sets the unit text, factor and number format together. It must run before buildTitles, which
// prints the unit, and before computeValueAxis, which rounds with the format. For an unknown
// caption the previous three stay in force.
void selectResultUnit(SectionProgram& s) {
    const std::string& c = s.def.ResultCaption;
    const SectionSettings& f = s.settings;
    const UnitSettings& u = unitSettings();
    const ResultFileInfo info = resultFiles(c, s.project.MethodNo);
    if (!info.known) return;
    auto kind = [&](int k, const std::string& fmt) {
        s.ResultUnitText = BasUnits::GetResultUnitSymbol(k);
        s.ResultUnitFactor = BasUnits::GetResultUnitFactor(k);
        s.ResultNumberFormat = fmt;
    };
    const std::string& sym = info.symbol;
    // Tested first because displacements and settlements have many different symbols but share one
    // unit; checked by symbol they would fall through to the strains at the end.
    if (info.times100) {
        s.ResultUnitText = u.Unit_Length2Symb;
        s.ResultUnitFactor = u.Unit_Length2Factor;
        s.ResultNumberFormat = f.FmtSettlement;
    } else if (sym == "q" || sym == "qul" || sym.find("Sigma") != std::string::npos || sym.find("Tau") != std::string::npos) {
        kind(BasUnits::kResultForcePerArea, f.FmtContactPressure);
    } else if (sym == "mx" || sym == "my" || sym == "mxy" || sym == "hm1" || sym == "hm2") {
        kind(BasUnits::kResultMomentPerLength, f.FmtMoment);
    } else if (sym == "Qx" || sym == "Qy") {
        kind(BasUnits::kResultForcePerLength, f.FmtShearForce);
    } else if (sym == "V" || sym == "Rh" || sym == "Rv") {
        s.ResultUnitText = u.Unit_Force1Symb;
        s.ResultUnitFactor = u.Unit_Force1Factor;
        s.ResultNumberFormat = f.FmtReaction;
    } else if (sym == "My" || sym == "Mx" || sym == "M") {
        kind(BasUnits::kResultMoment, f.FmtReaction);
    } else if (sym.rfind("As,", 0) == 0) {
        kind(BasUnits::kResultReinforcement, f.FmtReinforcement);
    } else if (sym == "ks") {
        kind(BasUnits::kResultForcePerVolume, f.FmtSubgradeModulus);
    } else {  // strains
        s.ResultUnitText = "[-]";
        s.ResultUnitFactor = 1;
        s.ResultNumberFormat = f.FmtStrain;
    }
}

// Inside an element the value is the mean of the corner values weighted by one over the distance.
// Corners at distances 1 and 3 with values 10 and 2 give (10 + 0.667) / (1 + 0.333) = 8. When zero
// means no value, a point on a side is handled beforehand from that side's two nodes alone.
float interpolateElementValue(const SectionNet& net, int32_t IEle, float x, float y, const std::vector<float>& value,
                              bool zeroMeansNoValue) {
    const FElementType& e = net.FElement[static_cast<size_t>(IEle)];
    const int c = static_cast<int>(e.Type);
    if (zeroMeansNoValue) {
        // On a side: the value straight between its two nodes, when both hold one.
        auto holds = [&](size_t n) { return value[n] != 0 && !isNoValue(value[n]); };
        for (int k = 1; k <= c; ++k) {
            const size_t a = static_cast<size_t>(e.Node[k]), b = static_cast<size_t>(e.Node[k % c + 1]);
            const double ax = net.XGriD[a], ay = net.YGriD[a], dx = net.XGriD[b] - ax, dy = net.YGriD[b] - ay;
            const double L2 = dx * dx + dy * dy;
            if (L2 <= 0) continue;
            // t is the fraction along the side and off the distance from it. This branch has to
            // come before the corner test below: otherwise a point between two nodes with values
            // would be lost because another corner of the element has none.
            const double t = ((x - ax) * dx + (y - ay) * dy) / L2;
            const double off = std::fabs((x - ax) * dy - (y - ay) * dx) / std::sqrt(L2);
            if (t < 0 || t > 1 || off > 1e-6 * (1 + std::sqrt(L2))) continue;
            // At a corner the node's own value is returned even if it is zero, and the caller
            // filters it. The comparison is on squared lengths, so 1e-16 means 1e-8 in net
            // coordinates.
            if (t * t * L2 < 1e-16) return value[a];
            if ((1 - t) * (1 - t) * L2 < 1e-16) return value[b];
            return holds(a) && holds(b) ? static_cast<float>(value[a] + t * (static_cast<double>(value[b]) - value[a]))
                                        : kNoValue;
        }
    }
    double W = 0, S = 0;
    bool cornerWithout = false;
    for (int k = 1; k <= c; ++k) {
        const size_t n = static_cast<size_t>(e.Node[k]);
        const float d = static_cast<float>(std::hypot(static_cast<double>(x) - net.XGriD[n], static_cast<double>(y) - net.YGriD[n]));
        // Returning the node's value here also prevents a division by a vanishing distance below.
        if (d < 1e-8f) return value[n];
        if (zeroMeansNoValue && value[n] == 0) cornerWithout = true;
        if (isNoValue(value[n])) continue;  // a node without a value takes no part in the mean
        W += 1.0 / d;
        S += value[n] / d;
    }
    // One zero corner is enough to leave the whole interior of the element without a value. A
    // corner with the 99999 marker does not do this; it merely drops out of the mean.
    if (cornerWithout) return kNoValue;
    // W stays zero when every corner was skipped, so the division is avoided and the point has no
    // value.
    return W != 0 ? static_cast<float>(S / W) : kNoValue;
}

// Returns the number of an element that contains the point, counted from 1, or 0 when the point
// lies outside the net or the net is empty.
int32_t locatePoint(const SectionNet& net, float x, float y) {
    if (net.NE < 1) return 0;
    VORNAGraphicClass g;
    int16_t IEle = 0;
    if (net.NE > 32767) {
        // Beyond the 16-bit element numbers of the drawing layer: the same probes here.
        for (int32_t i = 1; i <= net.NE; ++i) {
            // The element is put at place 1 behind an unused entry 0, as the probe expects, so the
            // loop index and not IEle is the element's number in the net.
            std::vector<FElementType> one{FElementType{}, net.FElement[static_cast<size_t>(i)]};
            if (g.PointInsideElement(IEle, x, y, net.XGriD, net.YGriD, one)) return i;
        }
        return 0;
    }
    return g.PointInsideElement(IEle, x, y, net.XGriD, net.YGriD, net.FElement) ? IEle : 0;
}

// Decides how many sections and points there are, dimensions the sample arrays and fills in the
// coordinates. Values and inside marks are reset to zero here, so it must run once, at the first
// project, before sampling. Both intervals must be positive even if the direction uses one of
// them. The limits throw, and runSections shows the message.
void buildSampleGeometry(SectionProgram& s, bool isMaxMin, int32_t projectCount) {
    SectionDefinition& d = s.def;
    SectionSamples& sm = s.samples;
    const SectionKind kind = kindOf(s.Tag);
    const std::string& dir = d.SectionDirection;
    // Written as a negated comparison so that a NaN interval is refused as well; infinity needs
    // the separate test.
    if (!(s.DxInt > 0) || !(s.DyInt > 0) || !std::isfinite(s.DxInt) || !std::isfinite(s.DyInt))
        throw plat::VbError(plat::kErrDivisionByZero, "فترة المحور يجب أن تكون أكبر من الصفر");
    for (float v : {d.Xpt1, d.Ypt1, d.Xpt2, d.Ypt2})
        if (!std::isfinite(v) || std::fabs(v) > 1e7f)
            throw plat::VbError(plat::kErrOverflow, "إحداثيات القطاع غير صحيحة");
    {
        const double dx = std::fabs(static_cast<double>(d.Xpt2) - d.Xpt1), dy = std::fabs(static_cast<double>(d.Ypt2) - d.Ypt1);
        // Counted in double before any conversion to a 32-bit integer, because converting a value
        // that does not fit is undefined. The third entry uses the mean interval that an inclined
        // line takes.
        const double counts[] = {dx / s.DxInt, dy / s.DyInt, std::hypot(dx, dy) / ((s.DxInt + s.DyInt) * 0.5)};
        for (double c : counts)
            if (!std::isfinite(c) || c > 2000000)
                throw plat::VbError(plat::kErrOverflow, "عدد نقاط القطاع كبير جدا: اختر فترات أكبر");
    }
    double L = 0;
    int32_t points = 0, F = 1;
    const bool family = kind == SectionKind::Overlay || kind == SectionKind::MaxMin;
    if (dir == kDirX) {
        L = d.Xpt2 - d.Xpt1;
        // A length of 10.3 with interval 0.5 gives 10.3 / 0.5 + 1 = 21.6, so 22 points; the 22nd
        // would fall at 10.5 and is drawn back to 10.3 by onSection. Across the section, a range
        // from 0 to 6 with interval 2 gives 3 sections, at 0, 2 and 4.
        points = nearest(L / s.DxInt + 1);
        // Sections at Ypt1, Ypt1 + DyInt, ...: none at the far end of the range.
        F = nearest((d.Ypt2 - d.Ypt1) / s.DyInt);
    } else if (dir == kDirLine) {
        L = std::hypot(static_cast<double>(d.Xpt1) - d.Xpt2, static_cast<double>(d.Ypt2) - d.Ypt1);
        points = nearest(L / ((s.DxInt + s.DyInt) * 0.5) + 1);
        F = 1;
    } else {
        L = d.Ypt2 - d.Ypt1;
        points = nearest(L / s.DyInt + 1);
        F = nearest((d.Xpt2 - d.Xpt1) / s.DxInt);
    }
    // Remembered before the count is lifted to three, because the step must then shrink to the
    // section's length.
    const bool raised = points < 3;
    if (points < 3) points = 3;
    if (!family) F = 1;
    if (F < 1) F = 1;
    // The product is formed in 64 bits, since up to two million points times the number of
    // sections would overflow 32 bits.
    if (static_cast<int64_t>(points) * std::max(F, projectCount) > 2000000)
        throw plat::VbError(plat::kErrOverflow, "عدد نقاط القطاع كبير جدا: اختر فترات أكبر");
    d.HMinAxis = 0;
    d.HMaxAxis = static_cast<float>(L);
    sm.PointCount = points;
    // This stays the number of sampled sections while the projects are being worked through.
    // runSections changes it to the number of drawn rows only after the last project.
    sm.SectionCount = F;
    // Several projects need one row of values each, while an envelope needs one row per section.
    // The arrays take the larger count because geometry and values share the same dimensions.
    const int32_t R = (!isMaxMin && projectCount >= 2) ? projectCount : F;
    auto dim = [&](auto& a, auto v) {
        a.assign(static_cast<size_t>(std::max(R, F)) + 1, std::vector<decltype(v)>(static_cast<size_t>(points) + 1, v));
    };
    dim(sm.X, 0.0f);
    dim(sm.Y, 0.0f);
    dim(sm.Value, 0.0f);
    dim(sm.Inside, char(0));
    const float stepX = static_cast<float>((d.Xpt2 - d.Xpt1) / static_cast<double>(points - 1));
    const float stepY = static_cast<float>((d.Ypt2 - d.Ypt1) / static_cast<double>(points - 1));
    // Along x or y the points keep the axis interval within the section: the
    // three points of a section shorter than two intervals share its length,
    // and a last point beyond the end lies on the end.
    const double along = dir == kDirX ? s.DxInt : s.DyInt;
    // For a length of 0.6 and an interval of 0.5 the count is 2, lifted to 3, and the step becomes
    // 0.3: points at 0, 0.3 and 0.6 instead of 0, 0.5 and a clamped 0.6.
    const double alongStep = raised && std::fabs(L) < 2 * along ? L / static_cast<double>(points - 1) : along;
    auto onSection = [&](double start, int32_t j) {
        const double v = start + (j - 1) * alongStep;
        return static_cast<float>(L >= 0 ? std::min(v, start + L) : v);
    };
    for (int32_t k = 1; k <= F; ++k)
        for (int32_t j = 1; j <= points; ++j) {
            float& X = sm.X[static_cast<size_t>(k)][static_cast<size_t>(j)];
            float& Y = sm.Y[static_cast<size_t>(k)][static_cast<size_t>(j)];
            if (dir == kDirX) {
                X = onSection(d.Xpt1, j);
                Y = static_cast<float>(d.Ypt1 + (k - 1) * static_cast<double>(s.DyInt));
            } else if (dir == kDirLine) {
                // The last point takes the end coordinates themselves, so rounding in the step
                // cannot leave the line short of its end.
                X = j == points ? d.Xpt2 : static_cast<float>(d.Xpt1 + (j - 1) * static_cast<double>(stepX));
                Y = j == points ? d.Ypt2 : static_cast<float>(d.Ypt1 + (j - 1) * static_cast<double>(stepY));
            } else {
                X = static_cast<float>(d.Xpt1 + (k - 1) * static_cast<double>(s.DxInt));
                Y = onSection(d.Ypt1, j);
            }
        }
    // Projects are compared on one section, so each row repeats the points of the first.
    if (!isMaxMin && projectCount >= 2)
        for (int32_t i = 2; i <= projectCount; ++i) {
            sm.X[static_cast<size_t>(i)] = sm.X[1];
            sm.Y[static_cast<size_t>(i)] = sm.Y[1];
        }
}

// With recompute the ends and the interval are derived from the node range; without it the ends
// already in the axis are kept, and only Range and Scale follow from them. A range of 3 to 47 has
// r = 44 and b = 40, hence an interval of 4 and an axis from 0 to 48.
void computeValueAxis(SectionProgram& s, float nodeMax, float nodeMin, bool recompute) {
    ValueAxis& a = s.axis;
    const std::string& fmt = s.ResultNumberFormat;
    if (recompute) {
        a.Maximum = readBack(BasUnits::FormatValue(nodeMax, fmt), nodeMax);
        a.Minimum = readBack(BasUnits::FormatValue(nodeMin, fmt), nodeMin);
        // A nearly constant diagram is widened outward on both sides, whatever the sign.
        if (std::fabs(static_cast<float>(nodeMax * 0.1)) > std::fabs(a.Minimum - a.Maximum)) {
            // A constant result of 5 becomes 4.5 to 5.5, and one of -5 becomes -5.5 to -4.5; the
            // absolute value keeps the widening outward for negative numbers.
            a.Maximum = static_cast<float>(nodeMax + std::fabs(nodeMax) * 0.1);
            a.Minimum = static_cast<float>(nodeMin - std::fabs(nodeMin) * 0.1);
        }
        // Catches a result that is zero throughout, where ten per cent adds nothing. Without a
        // positive range the logarithm below would be undefined.
        if (std::fabs(a.Minimum - a.Maximum) < 1e-7f) a.Maximum = a.Minimum + 0.1f;
        if (a.Maximum < a.Minimum) std::swap(a.Maximum, a.Minimum);
        const float r = a.Maximum - a.Minimum;  // > 0 here: the logarithm is defined
        // p is the decimal exponent of the range, m its leading digit and b the range cut to that
        // digit. The ratio r / b lies between 1 and 2, and the steps chosen from it divide the
        // range into about 10 to 12.5 intervals.
        const int32_t p = static_cast<int32_t>(std::floor(std::log(r) / std::log(10.0)));
        const int32_t m = static_cast<int32_t>(std::floor(r / std::pow(10.0, p)));
        const float b = static_cast<float>(m * std::pow(10.0, p));
        if (b <= r && r < 1.25f * b) a.Interval = 0.1f * b;
        else if (1.25f * b <= r && r < 1.5f * b) a.Interval = 0.125f * b;
        else if (1.5f * b <= r && r < 1.75f * b) a.Interval = 0.15f * b;
        else if (1.75f * b <= r) a.Interval = 0.175f * b;
        else a.Interval = 0.1f * r;
        // The interval is rounded to the digits the labels show. If the format is so coarse that
        // it rounds to zero, the unrounded interval stays.
        const float f = readBack(BasUnits::FormatValue(a.Interval, fmt), 0);
        if (f > 1e-7f) a.Interval = f;
        // Keeps the divisions by step below away from zero.
        if (a.Interval < 1e-7f) a.Interval = 1e-6f;
        // Both ends outward to a multiple of the interval, so that the whole
        // curve lies on the axis: the upper end at or above the largest value,
        // the lower end at or below the smallest. An end a float's rounding
        // away from a multiple stays on that multiple.
        const double step = a.Interval;
        // The node range is taken in again because rounding to the format may have moved an end
        // inward: 12.344 shown as 12.34 would leave the top of the curve above the axis.
        const double hi = std::max<double>(a.Maximum, nodeMax), lo = std::min<double>(a.Minimum, nodeMin);
        const double slack = 1e-5;
        // If hi / step comes out as 12.000001 through float rounding, the slack keeps the end at
        // 12 steps; without it the axis would gain an empty 13th interval.
        a.Maximum = static_cast<float>(std::ceil(hi / step - slack) * step);
        a.Minimum = static_cast<float>(std::floor(lo / step + slack) * step);
    }
    a.Range = std::fabs(a.Maximum - a.Minimum);
    // Protects the scale below from a division by zero when the kept ends coincide.
    if (a.Range == 0) a.Range = 1.0f;
    a.Scale = s.settings.OrdinateAxis / a.Range * s.DrawingScale;
}

namespace {

std::string coord(float v) {
    const UnitSettings& u = unitSettings();
    return BasUnits::FormatValue(v * u.Unit_Length1Factor, std::string("0.00"));
}

std::string coordF(const SectionProgram& s, double v) {
    return BasUnits::FormatValue(v * unitSettings().Unit_Length1Factor, s.settings.FmtDimension);
}

}  // namespace

// The first title line holds the result with its unit, the second the place of the section. The
// kind is recognised by comparing Tag with the captions of kindCaption, and a tag matching none
// leaves the second line empty. Coordinates are converted to the chosen length unit.
void buildTitles(SectionProgram& s) {
    const SectionDefinition& d = s.def;
    const std::string U = unitSettings().Unit_Length1Symb;
    auto F = [&](double v) { return coordF(s, v); };
    const std::string& t = s.Tag;
    std::string title;
    if (t == kindCaption(SectionKind::Single, kDirX))
        title = "قطاع افقي  عند إحداثي-ص=" + F(d.Ypt1) + " " + U;
    else if (t == kindCaption(SectionKind::Single, kDirY))
        title = "قطاع رأسي  عند إحداثي-س=" + F(d.Xpt1) + " " + U;
    else if (t == kindCaption(SectionKind::Overlay, kDirX))
        title = "تراكب قطاعات افقية بداية من إحداثي-ص=" + F(d.Ypt1) + " " + U + " الى " + F(d.Ypt2) + " " + U;
    else if (t == kindCaption(SectionKind::Overlay, kDirY))
        title = "تراكب قطاعات رأسية بداية من إحداثي-س=" + F(d.Xpt1) + " " + U + " الى " + F(d.Xpt2) + " " + U;
    else if (t == kindCaption(SectionKind::MaxMin, kDirX))
        title = "أقصى/ أدنى قيم لقطاعات افقية بداية من إحداثي-ص=" + F(d.Ypt1) + " " + U + " الى " + F(d.Ypt2) + " " + U;
    else if (t == kindCaption(SectionKind::MaxMin, kDirY))
        title = "أقصى/ أدنى قيم لقطاعات رأسية بداية من إحداثي-س=" + F(d.Xpt1) + " " + U + " الى " + F(d.Xpt2) + " " + U;
    else if (t == kindCaption(SectionKind::Line, ""))
        title = "قطاع مائل من نقطة (" + F(d.Ypt_L1) + "," + F(d.Xpt_L1) + ") إلى (" + F(d.Ypt_L2) + "," + F(d.Xpt_L2) +
                ")" + " " + U;
    s.TitelU2 = title;
    s.TitelU1 = d.ResultCaption + " " + s.ResultUnitText;
    // SectionFailure must have been settled for all projects before this point, since the
    // explanation of the *** mark is added only here.
    if (s.SectionFailure) s.TitelU1 += "  ( *** = قطاع في حالة انهيار)";
}

// CurveTexts gets one text for each curve and serves the table headings; LegendTexts is the
// shortened list for the page, at most 14 entries. SectionCount must already be the number of
// drawn rows.
void buildLegendTexts(SectionProgram& s, bool isMaxMin) {
    s.LegendTexts.clear();
    s.CurveTexts.clear();
    if (isMaxMin) {
        // Minimum first, in the order of the envelope rows: row 1 holds the minimum, row 2 the
        // maximum.
        s.LegendTexts = {"أدنى" + s.ResultTitle, "أقصى" + s.ResultTitle};
        s.CurveTexts = s.LegendTexts;
        return;
    }
    const int32_t n = s.samples.SectionCount;
    const SectionDefinition& d = s.def;
    const std::string U = unitSettings().Unit_Length1Symb;
    const std::string& t = s.Tag;
    const bool xk = t == kindCaption(SectionKind::Single, kDirX) || t == kindCaption(SectionKind::Overlay, kDirX);
    const bool yk = t == kindCaption(SectionKind::Single, kDirY) || t == kindCaption(SectionKind::Overlay, kDirY);
    auto text = [&](int32_t i) -> std::string {
        // With several projects, the curves differ by project and not by place, so the project
        // descriptions replace the coordinates.
        if (s.cases.ProjectCount >= 2)
            return i <= s.cases.ProjectCount ? s.cases.Description[static_cast<size_t>(i)] : std::string();
        if (xk) return "قطاع افقي  عند إحداثي-ص=" + coordF(s, d.Ypt1 + static_cast<float>(i - 1) * s.DyInt) + " " + U;
        if (yk) return "قطاع رأسي  عند إحداثي-س=" + coordF(s, d.Xpt1 + static_cast<float>(i - 1) * s.DxInt) + " " + U;
        if (t == kindCaption(SectionKind::Line, "")) return t + " " + "رقم" + " " + std::to_string(i);
        return {};
    };
    for (int32_t i = 1; i <= n; ++i) s.CurveTexts.push_back(text(i));
    const int32_t k = std::min(n, 14);
    for (int32_t i = 1; i <= k; ++i) s.LegendTexts.push_back(text(i));
    // Beyond 14 sections the first 13 entries keep their own text and the 14th stands for the
    // rest.
    if (s.cases.ProjectCount == 1 && n > 14) {
        if (xk) s.LegendTexts[13] = "قطاع افقي  عند إحداثي-ص =>" + coordF(s, d.Ypt1 + 12 * s.DyInt) + " " + U;
        else if (yk) s.LegendTexts[13] = "قطاع رأسي  عند إحداثي-س =>" + coordF(s, d.Xpt1 + 12 * s.DxInt) + " " + U;
        else s.LegendTexts[13].clear();
    }
    (void)coord;
}

// Carries out one whole drawing. Errors are shown to the user here and come back as NotDrawn;
// standard exceptions do not leave the try block. Cancelling sets SectionDrawState to 1 and
// returns Cancelled, but leaves the samples partly replaced, so they belong to a finished page
// only after Drawn.
RunResult runSections(SectionProgram& s) {
    if (s.Tag.empty()) {
        s.SectionDrawState = 0;
        return RunResult::NotDrawn;
    }
    plat::Interaction& ui = plat::interaction();
    ui.beginWait(kTitle, "يتم الآن رسم القطاعات!", 0);
    struct EndWait {
        plat::Interaction& ui;
        // Runs on every way out, including early returns and exceptions, so the wait display
        // cannot stay open.
        ~EndWait() { ui.endWait(); }
    } endWait{ui};
    auto refuse = [&](const std::string& text) {
        // Closed before the message box appears. The guard's destructor ends the wait a second
        // time afterwards, so endWait has to tolerate a repeated call.
        ui.endWait();
        plat::msgBox(text, kMsgStyle | plat::vbCritical, s.def.ResultCaption.empty() ? kTitle : s.def.ResultCaption);
        return RunResult::NotDrawn;
    };
    if (ui.waitCancelled()) {
        s.SectionDrawState = 1;
        return RunResult::Cancelled;
    }
    try {
        SectionDefinition& d = s.def;
        // Any direction other than x or line is treated as y, so later code can use y as its final
        // else branch.
        if (d.SectionDirection != kDirX && d.SectionDirection != kDirLine) d.SectionDirection = kDirY;
        // States 2 and 6 redraw with the value axis, titles and failure mark already held in the
        // program; any other state derives them afresh.
        const bool recompute = !(s.SectionDrawState == 2 || s.SectionDrawState == 6);
        if (d.SectionDirection == kDirX) s.DhInt = s.DxInt;
        else if (d.SectionDirection == kDirY) s.DhInt = s.DyInt;
        else s.DhInt = (s.DxInt + s.DyInt) * 0.5f;
        const SectionKind kind = kindOf(s.Tag);
        const bool isMaxMin = kind == SectionKind::MaxMin;
        // A section whose end lies before its start is turned round.
        if (d.SectionDirection != kDirLine) {
            bool turned = false;
            // The x coordinates are swapped for an x section, or for any family, where they span
            // the section or the row of sections. For a single y section only Ypt is turned, since
            // Xpt2 does not affect its position. envelopeCurves and onSection rely on the
            // ascending order.
            if (d.Xpt2 < d.Xpt1 && (d.SectionDirection == kDirX || kind != SectionKind::Single)) {
                std::swap(d.Xpt1, d.Xpt2);
                turned = true;
            }
            if (d.Ypt2 < d.Ypt1 && (d.SectionDirection == kDirY || kind != SectionKind::Single)) {
                std::swap(d.Ypt1, d.Ypt2);
                turned = true;
            }
            if (turned)
                plat::msgBox("نهاية القطاع تقع قبل بدايته: تم عكس اتجاه القطاع.", kMsgStyle | plat::vbInformation, kTitle);
        }
        // Without a combination list the opened project becomes project 1. The loop below reads
        // entry 1, so a fresh list must already carry its unused entry 0.
        if (s.cases.ProjectCount < 1) {
            s.cases = LoadingCaseList{};
            s.cases.ProjectCount = 1;
            s.cases.ProjectFile.push_back(s.project.base());
            s.cases.Description.push_back(s.project.Proda);
        }
        s.ResultTitle = d.ResultCaption;
        const ResultFileInfo info = resultFiles(d.ResultCaption, s.project.MethodNo);
        if (info.known) d.ResultSymbol = info.symbol;
        const bool zeroNone = zeroMeansNoValue(d.ResultCaption);
        float nodeMax = 0, nodeMin = 0;
        bool rangeStarted = false;
        std::vector<char> envStarted;
        std::vector<float> envMin, envMax;
        std::vector<std::vector<CurvePoint>> envCurves;
        const int32_t N = s.cases.ProjectCount;
        for (int32_t pi = 1; pi <= N; ++pi) {
            const std::string base = s.cases.ProjectFile[static_cast<size_t>(pi)];
            if (pi == 1) {
                // The opened project's net is in memory; further projects bring their own from
                // ".PL6". Nets may differ between projects, as each is sampled on its own net at
                // the same points.
                s.net = s.project.net;
            } else {
                ClsKalder::Prod = base + ".PL6";
                kalfiles::FeNetData fn;
                try {
                    fn = kalfiles::readFeNet(plat::resolvePath(base + ".PL6"));
                } catch (const std::exception& e) {
                    return refuse(messageOf(e));
                }
                SectionNet n;
                n.NK = static_cast<int32_t>(fn.nodes.size());
                n.NE = static_cast<int32_t>(fn.elements.size());
                n.XGriD.assign(static_cast<size_t>(n.NK) + 1, 0.0f);
                n.YGriD.assign(static_cast<size_t>(n.NK) + 1, 0.0f);
                for (int32_t i = 1; i <= n.NK; ++i) {
                    // The file's nodes count from 0 and the net's from 1, hence the shift. The
                    // elements get an empty entry in front for the same reason.
                    n.XGriD[static_cast<size_t>(i)] = fn.nodes[static_cast<size_t>(i - 1)].X;
                    n.YGriD[static_cast<size_t>(i)] = fn.nodes[static_cast<size_t>(i - 1)].Y;
                }
                n.FElement.assign(1, FElementType{});
                n.FElement.insert(n.FElement.end(), fn.elements.begin(), fn.elements.end());
                s.net = n;
            }
            std::vector<float> value;
            try {
                value = readResultValues(d.ResultCaption, s.project.MethodNo, base, s.net.NK);
            } catch (const std::exception& e) {
                // the common file report: a missing file by name under its kind, a short one with its kind
                ui.endWait();
                // A missing file gets its own message under the name of its kind; any other read
                // error goes to the common handler.
                const auto* vb = dynamic_cast<const plat::VbError*>(&e);
                if (vb && vb->number() == plat::kErrFileNotFound && !vb->path().empty()) {
                    const std::string kind = BasGlobal::FileKindText(vb->path());
                    BasGlobal::DefaultMousePointer();
                    plat::msgBox("ملف '" + vb->path() + "' غير موجود!", kMsgStyle | plat::vbExclamation,
                                 kind.empty() ? std::string("خطأ") : kind);
                } else {
                    ClsKalder::KalderErrorHandling(e);
                }
                return RunResult::NotDrawn;
            }
            // Entry 0 is a placeholder and is skipped. The check applies to each project, so one
            // project without reactions stops the whole drawing.
            if (isReactionCaption(d.ResultCaption) &&
                std::none_of(value.begin() + 1, value.end(), [](float v) { return v != 0; }))
                return refuse("ردود أفعال الركائز" + d.ResultCaption.substr(kReact.size()) + " غير متاحة!");
            if (recompute) {
                if (pi == 1) {
                    s.SectionFailure = false;
                    // Set before the first curve is built, because curveAlong and the axis scan
                    // must agree on whether a zero counts.
                    s.ZeroMeansNoValue = zeroNone;
                }
                // The value axis spans the result over every node of every project.
                for (int32_t n = 1; n <= s.net.NK && static_cast<size_t>(n) < value.size(); ++n) {
                    const float v = value[static_cast<size_t>(n)];
                    if ((v == 0 && zeroNone) || isNoValue(v) || !std::isfinite(v)) continue;
                    // The range starts from the first valid value and not from 0, so a result
                    // lying wholly between 20 and 30 is not stretched down to zero.
                    if (!rangeStarted) nodeMax = nodeMin = v, rangeStarted = true;
                    nodeMax = std::max(nodeMax, v);
                    nodeMin = std::min(nodeMin, v);
                }
                if (isReinforcementCaption(d.ResultCaption))
                    for (int32_t n = 1; n <= s.net.NK; ++n)
                        if (isNoValue(value[static_cast<size_t>(n)])) {
                            // In reinforcement results the 99999 marker stands for a section in
                            // failure. One such node in any project sets the mark, which stays set
                            // for the rest of the run.
                            s.SectionFailure = true;
                            break;
                        }
            }
            SectionSamples& sm = s.samples;
            if (pi == 1) {
                // Done once: building the geometry again would erase the rows of earlier projects.
                // N reserves a row for each project.
                buildSampleGeometry(s, isMaxMin, N);
                envStarted.assign(static_cast<size_t>(sm.PointCount) + 1, 0);
                envMin.assign(static_cast<size_t>(sm.PointCount) + 1, kNoValue);
                envMax.assign(static_cast<size_t>(sm.PointCount) + 1, kNoValue);
            }
            // Progress counts from the start for each project, with one step per sample point.
            ui.beginWait(kTitle, "يتم الآن رسم القطاعات!", sm.SectionCount * sm.PointCount);
            int step = 0;
            for (int32_t k = 1; k <= sm.SectionCount; ++k)
                for (int32_t j = 1; j <= sm.PointCount; ++j) {
                    ui.setWaitProgress(++step);
                    if (ui.waitCancelled()) {
                        s.SectionDrawState = 1;
                        return RunResult::Cancelled;
                    }
                    const size_t kk = static_cast<size_t>(k), jj = static_cast<size_t>(j);
                    const int32_t e = locatePoint(s.net, sm.X[kk][jj], sm.Y[kk][jj]);
                    // A point outside the net keeps Inside at 0 and Value at 0, so Inside must be
                    // looked at before a zero is taken as a result.
                    if (!e) continue;
                    const size_t r = (!isMaxMin && N >= 2) ? static_cast<size_t>(pi) : kk;
                    sm.Inside[r][jj] = 1;
                    sm.Value[r][jj] = interpolateElementValue(s.net, e, sm.X[kk][jj], sm.Y[kk][jj], value, zeroNone);
                }
            // The drawn curves through the nodes and side crossings of this net.
            if (pi == 1) sm.Curve.assign(static_cast<size_t>(std::max(sm.SectionCount, N)) + 1, {});
            for (int32_t k = 1; k <= sm.SectionCount; ++k) {
                const size_t kk = static_cast<size_t>(k);
                const size_t r = (!isMaxMin && N >= 2) ? static_cast<size_t>(pi) : kk;
                // Called after the sampling loop because the curve takes the samples of row r as
                // its intermediate points.
                std::vector<CurvePoint> c = curveAlong(s, value, kk, r);
                if (isMaxMin) envCurves.push_back(std::move(c));
                else sm.Curve[r] = std::move(c);
            }
            if (isMaxMin)
                for (int32_t k = 1; k <= sm.SectionCount; ++k)
                    for (int32_t j = 1; j <= sm.PointCount; ++j) {
                        const size_t kk = static_cast<size_t>(k), jj = static_cast<size_t>(j);
                        const float v = sm.Value[kk][jj];
                        if (!sm.Inside[kk][jj] || (v == 0 && zeroNone) || isNoValue(v)) continue;
                        // The minimum and maximum start from the first valid value at this point;
                        // points that never get one keep the 99999 marker and are stored as not
                        // inside.
                        if (!envStarted[jj]) {
                            envStarted[jj] = 1;
                            envMin[jj] = envMax[jj] = v;
                        }
                        envMin[jj] = std::min(envMin[jj], v);
                        envMax[jj] = std::max(envMax[jj], v);
                    }
        }
        SectionSamples& sm = s.samples;
        if (isMaxMin) {
            sm.SectionCount = 2;
            if (sm.X.size() < 3) {  // a family of one section: both rows on its points
                sm.X.resize(3, sm.X[1]);
                sm.Y.resize(3, sm.Y[1]);
            }
            // From here the rows no longer mean sections: row 1 becomes the minimum and row 2 the
            // maximum. The per-section samples are discarded, which is possible because the
            // envelope arrays and envCurves already hold what is needed.
            sm.Inside.assign(3, std::vector<char>(static_cast<size_t>(sm.PointCount) + 1, 0));
            sm.Value.assign(3, std::vector<float>(static_cast<size_t>(sm.PointCount) + 1, 0.0f));
            for (int32_t j = 1; j <= sm.PointCount; ++j) {
                const size_t jj = static_cast<size_t>(j);
                sm.Inside[1][jj] = sm.Inside[2][jj] = envStarted[jj];
                sm.Value[1][jj] = envMin[jj];
                sm.Value[2][jj] = envMax[jj];
                // Both rows share the first section's points, since an envelope has a position
                // along the section but none across it.
                sm.X[2][jj] = sm.X[1][jj];
                sm.Y[2][jj] = sm.Y[1][jj];
            }
            sm.Curve.assign(3, {});
            envelopeCurves(envCurves, zeroNone, sm.Curve[1], sm.Curve[2]);
        } else if (N >= 2) {
            sm.SectionCount = N;
        }
        // Copied into the samples so that later users, such as sectionValueTable, apply the same
        // rules to the data as this run did.
        sm.FailureFlag = s.SectionFailure;
        sm.SkipZeroFlag = zeroNone;
        // and every drawn curve (within the nodes' range where it is interpolated)
        if (recompute)
            for (int32_t i = 1; i <= sm.SectionCount; ++i)
                for (const CurvePoint& p : drawnPoints(s, static_cast<size_t>(i))) {
                    if (!p.Inside || isNoValue(p.Value) || (p.Value == 0 && zeroNone)) continue;
                    if (!rangeStarted) nodeMax = nodeMin = p.Value, rangeStarted = true;
                    nodeMax = std::max(nodeMax, p.Value);
                    nodeMin = std::min(nodeMin, p.Value);
                }
        if (sm.pointsInside() == 0)
            return refuse("القطاع يقع خارج شبكة العناصر المحددة: لا توجد قيم على القطاع!");
        // The order matters: the unit feeds the titles, and the number format feeds the axis. Kept
        // titles are left alone when nothing is recomputed.
        selectResultUnit(s);
        if (recompute) buildTitles(s);
        computeValueAxis(s, nodeMax, nodeMin, recompute);
        buildLegendTexts(s, isMaxMin);
        if (ui.waitCancelled()) {
            s.SectionDrawState = 1;
            return RunResult::Cancelled;
        }
        recordSectionPage(s);
        // Later runs therefore derive the axis again unless the state is set to 2 or 6 before
        // them.
        s.SectionDrawState = 1;
        return RunResult::Drawn;
    } catch (const std::exception& e) {
        return refuse(messageOf(e));
    }
}

// The first row holds the headings, the others one position each, with a column for every drawn
// curve. Numbers are converted to the chosen units, and a place without a value is an empty cell,
// not a zero. It needs the samples, texts and unit of a finished run.
std::vector<std::vector<std::string>> sectionValueTable(const SectionProgram& s) {
    std::vector<std::vector<std::string>> t;
    const SectionSamples& sm = s.samples;
    const UnitSettings& u = unitSettings();
    const std::string& dir = s.def.SectionDirection;
    const std::string axis = dir == kDirY ? "y" : dir == kDirLine ? "s" : "x";
    std::vector<std::string> head{axis + " " + u.Unit_Length1Symb};
    // CurveTexts counts from 0 while the curves count from 1. A missing or empty text is replaced
    // by the result title and the curve's number, so each column has a heading.
    for (int32_t i = 1; i <= sm.SectionCount; ++i)
        head.push_back(i <= static_cast<int32_t>(s.CurveTexts.size()) && !s.CurveTexts[static_cast<size_t>(i - 1)].empty()
                           ? s.CurveTexts[static_cast<size_t>(i - 1)]
                           : s.ResultTitle + " " + std::to_string(i));
    t.push_back(head);
    // The sample points and the drawn extremes between them, one precision per column.
    const std::vector<ExportPoint> points = exportedPoints(s);
    const size_t columns = static_cast<size_t>(std::max(sm.SectionCount, 0)) + 1;
    auto valueAt = [&](const ExportPoint& e, size_t i) -> std::optional<double> {
        // A point may carry fewer values than there are columns; those places count as empty
        // instead of being read past the end.
        const float v = i < e.Value.size() ? e.Value[i] : kNoValue;
        const bool none = i >= e.Inside.size() || !e.Inside[i] || isNoValue(v) || (v == 0 && sm.SkipZeroFlag);
        if (none) return std::nullopt;
        return v * s.ResultUnitFactor;
    };
    // The whole table is scanned first because the precision of a column depends on its largest
    // magnitude, and all its cells must share it.
    std::vector<double> largest(columns, 0.0);
    for (const ExportPoint& e : points) {
        largest[0] = BasUnits::ShownPrecision::largerMagnitude(largest[0], e.Position * u.Unit_Length1Factor);
        for (size_t i = 1; i < columns; ++i)
            if (const auto v = valueAt(e, i)) largest[i] = BasUnits::ShownPrecision::largerMagnitude(largest[i], *v);
    }
    std::vector<BasUnits::ShownPrecision> p;
    p.emplace_back(s.settings.FmtDimension, largest[0]);
    for (size_t i = 1; i < columns; ++i) p.emplace_back(s.ResultNumberFormat, largest[i]);
    for (const ExportPoint& e : points) {
        std::vector<std::string> row;
        row.push_back(p[0].text(e.Position * u.Unit_Length1Factor));
        for (size_t i = 1; i < columns; ++i) {
            const auto v = valueAt(e, i);
            row.push_back(v ? p[i].text(*v) : std::string());
        }
        t.push_back(row);
    }
    return t;
}

// Writes the table as comma-separated text to a temporary file beside the target and then renames
// it to path. If the write check or the rename fails, the temporary file is removed and a VbError
// naming path is thrown.
void writeSectionValues(const SectionProgram& s, const std::string& path) {
    const auto table = sectionValueTable(s);
    const std::string tmp = path + ".tmp";
    {
        // Binary mode keeps the line ends written below exactly as they are. The enclosing block
        // closes the stream before the rename, which Windows needs to move the file.
        std::ofstream f(tmp, std::ios::binary);
        for (const auto& row : table) {
            for (size_t i = 0; i < row.size(); ++i) {
                std::string c = row[i];
                // A cell with a comma or a quotation mark is put in quotation marks and its own
                // are doubled: a,"b" becomes "a,""b""". Without this, a description containing a
                // comma would shift the following columns.
                if (c.find_first_of(",\"") != std::string::npos) {
                    std::string q = "\"";
                    for (char ch : c) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
                    c = q + "\"";
                }
                f << (i ? "," : "") << c;
            }
            f << "\r\n";
        }
        if (!f.good()) {
            std::remove(tmp.c_str());
            throw plat::VbError(plat::kErrPathFileAccess, "تعذرت كتابة الملف '" + path + "'", path);
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        throw plat::VbError(plat::kErrPathFileAccess, "تعذرت كتابة الملف '" + path + "'", path);
    }
}

}  // namespace sections
