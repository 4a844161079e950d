// The page of a section run: extents, curves, grid, markers, value labels,
// axes, headings, legend, section position plan and title block, recorded
// through the drawing layer into a metafile.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "analysis/drawing/vorna_graphic_class.h"
#include "analysis/services/element_sides.h"
#include "common/core/cls_kalder.h"
#include "common/drawing/cls_kal_graphic.h"
#include "platform/core/vb_error.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"
#include "sections/core/section_run.h"

namespace sections {

namespace {

// Both signs of 99999 mark a missing value. The exact comparison works because a float holds 99999
// without rounding, so a sample widened to double still matches.
bool noValue(double v) { return std::fabs(v) == 99999.0; }

// Width of a text in the font of a drawing item (height sizeMm, times F),
// measured with the platform's metrics of its face; where no metrics are at
// hand, the mean advance of 0.55 of the height per character.
double textWidth(const std::string& t, const FontItem& f, float F) {
    // Measuring at a large fixed height keeps the rounding of the integer width small, and the
    // result is then scaled to the item: 2500 units for a size of 3 and F of 0.1 give 2500 / 1000
    // * 3 * 0.1 = 0.75 drawing units.
    constexpr int kHeight = 1000;  // cell height of the measuring font, logical units
    if (const gdi::HDC dc = gdi::CreateMetaFile()) {
        gdi::LogFont lf;
        lf.height = kHeight;
        // The same fallback weight as in Painter::font, so a text is measured with the weight it
        // is drawn in.
        lf.weight = f.weight > 0 ? f.weight : 400;
        lf.italic = f.italic;
        lf.charSet = 179;
        lf.faceName = f.face;
        const gdi::HFONT font = gdi::CreateFontIndirect(lf);
        gdi::SelectObject(dc, font);
        gdi::Size size{};
        const bool measured = gdi::GetTextExtentPoint32(dc, t, &size);
        // The recording serves as a measuring device alone and is thrown away. It is closed before
        // the font is deleted, so the font is no longer selected into an open device by then.
        gdi::DeleteMetaFile(gdi::CloseMetaFile(dc));
        gdi::DeleteObject(font);
        if (measured) return static_cast<double>(size.cx) / kHeight * f.size * F;
    }
    size_t chars = 0;
    // Counts characters, not bytes, by leaving out UTF-8 continuation bytes (10xxxxxx). Three
    // Arabic letters, a colon and a space are 8 bytes but 5 characters, which gives 5 * 0.55 of
    // the height.
    for (unsigned char c : t) chars += (c & 0xC0) != 0x80;
    return static_cast<double>(chars) * 0.55 * f.size * F;
}

// The drawing tools of one recording: the pens and brushes made from the line settings, and
// helpers that take drawing units. Lines and texts go through g, which draws to
// ClsKalGraphic::TargetDevice_hDC, while marks and pen changes go straight to dc, so both must be
// the same device. The destructor deletes the handles, so pass a Painter by reference.
struct Painter {
    SectionProgram& s;
    VORNAGraphicClass g;
    gdi::HDC dc;
    std::vector<gdi::HPEN> pens = std::vector<gdi::HPEN>(23, 0);
    std::vector<gdi::HBRUSH> brushes = std::vector<gdi::HBRUSH>(20, 0);
    int currentPen = 0;
    float F;

    Painter(SectionProgram& st, gdi::HDC d) : s(st), dc(d), F(st.DrawingScale) {
        // The adjustment factor and the drawing scale must be final before a Painter is made,
        // since the pen widths are worked out here once and F is a copy.
        const double af = VORNAGraphicClass::StoredAdjustmentFactor();
        for (int i = 1; i <= 22; ++i) {
            const LineSetting& l = s.settings.lines[static_cast<size_t>(i)];
            const int w = static_cast<int>(std::nearbyint(l.thickness * 100 * F * af));
            // The settings count line styles from 1 and GDI counts from 0: 1 becomes 0 (solid), 5
            // becomes 4 (dash dot dot). Numbers outside that range take the nearest end.
            const int style = std::clamp(l.style - 1, 0, 4);
            pens[static_cast<size_t>(i)] = gdi::CreatePen(style, w, paletteColour(l.colour));
            // Brush i has the colour of pen i, so that a filled mark matches its curve. Slot 0
            // stays an empty handle, and slot 19 is set to white below for the hollow marks.
            if (i <= 18) brushes[static_cast<size_t>(i)] = gdi::CreateSolidBrush(paletteColour(l.colour));
        }
        // A stock object belongs to the system, which is why the destructor starts deleting pens
        // at index 1.
        pens[0] = gdi::GetStockObject(gdi::NULL_PEN);
        brushes[19] = gdi::CreateSolidBrush(gdi::RGB(255, 255, 255));
    }
    // Stock objects are selected first because GDI does not delete a pen or brush that is still
    // selected. For the same reason this has to run while dc is still open.
    ~Painter() {
        gdi::SelectObject(dc, gdi::GetStockObject(gdi::BLACK_PEN));
        gdi::SelectObject(dc, gdi::GetStockObject(gdi::WHITE_BRUSH));
        for (size_t i = 1; i < pens.size(); ++i) gdi::DeleteObject(pens[i]);
        for (gdi::HBRUSH b : brushes) gdi::DeleteObject(b);
    }
    // Selects pen k (0 to 22, not checked) and remembers its number, from which mark() picks the
    // brush of the filled kinds. Selecting a pen directly on the device leaves that number as it
    // was.
    void pen(int k) {
        currentPen = k;
        gdi::SelectObject(dc, pens[static_cast<size_t>(k)]);
    }
    // Moves to the start before each stroke, so a line does not depend on where the previous one
    // ended.
    void line(double x1, double y1, double x2, double y2) {
        g.MovePen(x1, y1, 0, false, true);
        g.plot(x2, y2, 0, false, true);
    }
    // Four separate strokes rather than a GDI rectangle, which would also fill the inside with the
    // current brush and cover what is already drawn there.
    void box(double x1, double y1, double x2, double y2) {
        line(x1, y1, x2, y1);
        line(x2, y1, x2, y2);
        line(x2, y2, x1, y2);
        line(x1, y2, x1, y1);
    }
    // Numbers are written left to right (rtl false): the sign stays in front.
    void font(int item, uint32_t align, bool rtl = true) {
        // The font attributes are static members of ClsKalGraphic and hold until the next call.
        // Callers read FontHeight / 100 afterwards as the text height in drawing units, so they
        // must copy it before choosing another item.
        const FontItem& f = s.settings.fonts[static_cast<size_t>(item)];
        // Height in hundredths of a drawing unit, rounded: size 3 at F = 0.1 gives 30, or 0.3
        // units. planPage and pageFieldAt round the title height in the same way, so that the room
        // they reckon with matches the text.
        ClsKalGraphic::FontHeight = static_cast<int32_t>(std::nearbyint(f.size * 100 * F));
        ClsKalGraphic::FontFaceName = f.face;
        ClsKalGraphic::Font_Color = f.colour;
        ClsKalGraphic::FontWeight = f.weight > 0 ? f.weight : 400;
        ClsKalGraphic::FontItalicOut = f.italic;
        ClsKalGraphic::FontUnderlineOut = f.underline;
        ClsKalGraphic::FontStrikeOut = f.strikeOut;
        g.TextAtt(static_cast<int32_t>(align), 0, false, false);
        // Puts the bare alignment on the device after TextAtt, so that for numbers it is the last
        // one set.
        if (!rtl) gdi::SetTextAlign(dc, align);
        gdi::SetTextColor(dc, static_cast<gdi::COLORREF>(f.colour));
    }
    void text(const std::string& t, double x, double y) { g.PlotText(t, x, y, 0, false, true); }
    // Point mark of a kind (1..13) with half size h.
    void mark(double x, double y, int kind) {
        // Curves ask for kind rowPen - 4, which runs from 2 to 14. From the 13th curve on the kind
        // is 14, so those curves carry no mark.
        if (kind < 1 || kind > 13) return;
        const double h = F * s.settings.OrdinateMarker / 2;
        // Kinds 6 to 8 are strokes without a fill: 6 is a diagonal cross with both axes added, 7
        // an upright cross, 8 a single vertical bar.
        if (kind >= 6 && kind <= 8) {
            if (kind == 6) line(x - h, y - h, x + h, y + h), line(x - h, y + h, x + h, y - h);
            if (kind != 8) line(x + h, y, x - h, y);
            line(x, y + h, x, y - h);
            return;
        }
        // Kinds 9 to 13 are filled with the brush of the current pen, so pen() has to be called
        // first. Kind 3 takes brush 9 and the other low kinds the white brush 19, which hides the
        // curve beneath them. The clamp maps pens 20 to 22 to brush 19.
        const int fill = kind >= 9 ? currentPen : (kind == 3 ? 9 : 19);
        gdi::SelectObject(dc, brushes[static_cast<size_t>(std::clamp(fill, 0, 19))]);
        // The closed shapes bypass g and its conversion, so their corners are turned into logical
        // units here.
        auto P = [&](double px, double py) { return gdi::Point{logicalX(px), logicalY(py)}; };
        // Kinds 9 to 13 reuse shapes 1 to 5: kind 9 is a filled square, 10 a filled circle, 13 the
        // filled form of the default shape.
        switch (kind >= 9 ? kind - 8 : kind) {
            case 1: gdi::Rectangle(dc, logicalX(x - h), logicalY(y - h), logicalX(x + h), logicalY(y + h)); break;
            case 2: gdi::Ellipse(dc, logicalX(x - h), logicalY(y - h), logicalX(x + h), logicalY(y + h)); break;
            case 3: {
                const gdi::Point p[] = {P(x, y + h), P(x - h, y), P(x, y - h)};
                gdi::Polygon(dc, p, 3);
                break;
            }
            case 4: {
                const gdi::Point p[] = {P(x + h, y), P(x, y + h), P(x - h, y), P(x, y - h)};
                gdi::Polygon(dc, p, 4);
                break;
            }
            // Shape 5 is two triangles whose tips meet at the point, one opening towards smaller y
            // and one towards larger y.
            default: {
                const gdi::Point a[] = {P(x, y), P(x - h, y - h), P(x + h, y - h)};
                const gdi::Point b[] = {P(x, y), P(x - h, y + h), P(x + h, y + h)};
                gdi::Polygon(dc, a, 3);
                gdi::Polygon(dc, b, 3);
            }
        }
    }
};

// Distance of sample j of section i from the start of the section, with i and j counted from 1 and
// not checked. Along X or Y it keeps its sign: X = 5.5 with Xpt1 = 2 gives 3.5, and a sample
// before the start is negative. Along a free line it is the straight distance, so (1, 1) to (4, 5)
// gives 5 and no result is negative.
double sectionPosition(const SectionProgram& s, size_t i, size_t j) {
    const SectionDefinition& d = s.def;
    const SectionSamples& sm = s.samples;
    if (d.SectionDirection == kDirX) return static_cast<float>(sm.X[i][j] - static_cast<double>(d.Xpt1));
    if (d.SectionDirection == kDirLine)
        return static_cast<float>(std::hypot(static_cast<double>(d.Xpt1) - sm.X[i][j], static_cast<double>(d.Ypt1) - sm.Y[i][j]));
    return static_cast<float>(sm.Y[i][j] - static_cast<double>(d.Ypt1));
}

// Curve 1 gets pen 6, curve 13 gets pen 18, and all later curves share pen 18. The lower pens
// belong to the grid, border, title block, axes and section line.
int rowPen(int32_t i) { return std::min(i + 5, 18); }

// Page extents around the diagram with room for labels, headings, the
// legend column and the title block, padded to the paper's proportions.
struct Layout {
    // y0 is the edge at the axis Minimum and y1 the one at its Maximum, both already times the
    // axis scale. y grows down the page, so what stands above the frame is placed by subtracting
    // from y0 and what stands below it by adding to y1.
    double x0, x1, y0, y1;  // diagram frame
    double inset = 0;       // width of the page border line
};

// A position through the 7 significant digits of a Single, so that summed steps compare equal.
double norm(double v) {
    // Going through text drops the digits a float does not carry: 0.1 added three times as doubles
    // is 0.30000000000000004, and comes out equal to norm(0.3). Compare a normalised position with
    // another normalised one, not with a raw double.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(static_cast<float>(v)));
    return static_cast<double>(std::strtof(buf, nullptr));
}

// Thickness of the axis pen in drawing units. It is the measure for tick lengths and label gaps in
// planPage, drawAxes, drawHeadings and pageFieldAt, so a thicker axis line moves all of them
// together.
double axisLine(const SectionProgram& s) { return s.DrawingScale * s.settings.lines[4].thickness; }

// At most this many ticks on an axis, and no walk of more steps from zero to
// the first one (an axis far from zero starts near it).
constexpr double kMaxTicks = 10000;

// Steps from zero up to (or down to) the first of [lo, hi] when the walk would be long.
double firstStepIndex(double lo, double hi, double step, bool down) {
    // Written as a negation so that a step that is not a number is caught as well as zero and
    // negative ones.
    if (!(step > 0)) return 0;
    // Stops a step or more short of the range, so rounding cannot skip its first tick. Going down
    // with hi = -250000 and step 10 gives 25000 - 1 = 24999, so the walk starts at -249990. With
    // hi = -500 the count is 49, below the limit, and the walk starts at zero.
    const double k = down ? std::floor(-hi / step) - 1 : std::floor(lo / step) - 1;
    return k > kMaxTicks ? k : 0;
}

// The value labels of the axis: (position, text) at every multiple of the
// interval between the ends. Each label is the text of its value, never
// worked back from its position on the page.
std::vector<std::pair<double, std::string>> valueTicks(const SectionProgram& s) {
    std::vector<std::pair<double, std::string>> out;
    const ValueAxis& a = s.axis;
    // An interval of 0 counts as 1 and a negative one by its size. The ends are sorted next, so an
    // axis with Minimum above Maximum gives its labels too.
    const double step = a.Interval != 0 ? std::fabs(static_cast<double>(a.Interval)) : 1.0;
    const double lo = std::min(a.Minimum, a.Maximum), hi = std::max(a.Minimum, a.Maximum);
    // An end a float's rounding away from a multiple still carries its label.
    const double slack = 1e-5;
    // Numbers of the first and last multiple inside the axis: from -1.5 to 3 with interval 0.5
    // they are -3 and 6, ten labels. A quotient of 2.9999999 still counts as 3 thanks to the
    // slack, where a plain floor would lose the end label.
    const double first = std::ceil(lo / step - slack), last = std::floor(hi / step + slack);
    if (!std::isfinite(first) || !std::isfinite(last)) return out;
    std::vector<double> values;
    // Each value is k times the step and not a running sum, so rounding errors do not build up
    // along a long axis. The count is capped, so a tiny interval cannot fill the page with labels.
    for (double k = first; k <= last && values.size() < kMaxTicks; ++k) values.push_back(k * step + 0.0);  // no "-0"
    // One precision for the axis.
    std::vector<double> shown;
    // All values are converted before the first text is made, because the precision depends on the
    // whole set. The positions stay free of the unit factor: value 2.5 with axis scale 0.04 and
    // factor 1000 stands at 0.1 and is written as 2500.
    for (double v : values) shown.push_back(v * s.ResultUnitFactor);
    const BasUnits::ShownPrecision p = BasUnits::ShownPrecision::of(s.ResultNumberFormat, shown);
    for (size_t i = 0; i < values.size(); ++i) out.emplace_back(norm(values[i] * a.Scale), p.text(shown[i]));
    return out;
}

// Positions of the horizontal axis ticks (zero once).
std::vector<double> lengthTicks(const SectionProgram& s) {
    // Two walks, from zero to the left and then to the right, so the result is not sorted: from -7
    // to 7 with step 2 it is 0, -2, -4, -6, 2, 4, 6. Callers draw each tick on its own and do not
    // depend on the order.
    std::vector<double> out;
    const double h = s.DhInt > 0 ? s.DhInt : 1, lo = s.def.HMinAxis, hi = s.def.HMaxAxis;
    auto inside = [&](double x) { return x - lo >= -0.00001 && x - hi <= 0.00001; };
    // Upper limits for the two walks, with a spare step on the left for rounding. For lo = -7 and
    // h = 2, nLeft is 1 + 4 = 5, and the fifth step, at -8, ends the walk through the break.
    const double nLeft = 1 - std::floor(lo / h), nRight = std::floor(hi / h) + 1;
    bool zero = false;
    double i = firstStepIndex(lo, hi, h, true);
    double x = -i * h;
    for (; i < nLeft && out.size() < kMaxTicks; ++i, x -= h) {
        const double v = norm(x);
        if (v - lo < -0.00001) break;
        // A position right of hi is passed over and does not end the walk, since with a frame
        // wholly left of zero the first steps lie outside and later ones come in.
        if (!inside(v)) continue;
        out.push_back(v);
        zero = zero || v == 0;
    }
    // With a frame wholly right of zero the ticks count from its left edge and not from multiples
    // of the step: from 3 to 10 with step 2 they stand at 3, 5, 7, 9.
    x = lo > 0 ? lo : 0;
    for (i = 0; i < nRight && out.size() < kMaxTicks; ++i, x += h) {
        const double v = norm(x);
        if (v - hi > 0.00001) break;
        if (!inside(v) || (v == 0 && zero)) continue;
        out.push_back(v);
    }
    return out;
}

// The precision of the values written on the curves: one for the page's curves.
BasUnits::ShownPrecision curveLabelPrecision(const SectionProgram& s);

// Works out s.page, s.LegendColumnWidth and s.PageFitScale and returns the diagram frame. It must
// run again after a change of DrawingScale or axis.Scale. F is the length of one paper millimetre
// in drawing units, so 0.1 is a scale of 1:100. The margins repeat the offsets of the drawing
// functions below, so a change there needs the same change here.
Layout planPage(SectionProgram& s) {
    const float F = s.DrawingScale;
    const SectionSettings& st = s.settings;
    const LegendSettings& lg = st.legend;
    const ValueAxis& a = s.axis;
    Layout L{s.def.HMinAxis, s.def.HMaxAxis, a.Minimum * a.Scale, a.Maximum * a.Scale};
    // A frame narrower or flatter than one unit is widened to one, which keeps the page size and
    // its proportions away from zero. pageFieldAt applies the same rule.
    if (std::fabs(static_cast<float>(L.x1 - L.x0)) < 1) L.x1 = L.x0 + 1;
    if (std::fabs(static_cast<float>(L.y1 - L.y0)) < 1) L.y1 = L.y0 + 1;
    L.inset = F * st.lines[2].thickness;
    SectionPage p{static_cast<float>(L.x0), static_cast<float>(L.x1), static_cast<float>(L.y0), static_cast<float>(L.y1)};
    const double T = axisLine(s);
    const double H = std::nearbyint(st.fonts[2].size * 100 * F) / 100;  // title font height
    // Room above the frame for tick labels, gaps, the axis caption and two heading lines. It is
    // the same sum with which drawHeadings finds its first line, so before any padding that line
    // starts at the page's top edge.
    p.Ymin -= static_cast<float>(st.fonts[5].size * 1.1 * F + T * 15 + st.fonts[2].size * 1.1 * F + H * 2.2);
    p.Ymax += static_cast<float>(T * 3 + H * 2.2 + F * st.OrdinateMarker);
    double W = 0;
    for (const auto& [y, t] : valueTicks(s)) W = std::max(W, textWidth(t, st.fonts[5], F));
    // Left of the frame: the gap of 8 axis lines, the widest value label, and 1.5 title heights
    // for the turned caption, as drawAxes places them.
    p.Xmin -= static_cast<float>(T * 8 + W + H * 1.5);
    // On the right: room for the value written after the last point of each curve.
    double right = st.fonts[5].size * 2 * F;
    if (st.plot.LabelLines) {
        const SectionSamples& sm = s.samples;
        const BasUnits::ShownPrecision shown = curveLabelPrecision(s);
        // Row 0 is unused, as the sections count from 1. The width is half a text height, which is
        // the gap drawValueLabels leaves after the point, plus the text itself; the widest curve
        // end decides.
        for (size_t i = 1; i < sm.Value.size(); ++i) {
            if (sm.Value[i].empty()) continue;
            const float v = sm.Value[i].back();
            const std::string text = shown.text(v * s.ResultUnitFactor);
            right = std::max(right, 0.5 * st.fonts[1].size * F + textWidth(text, st.fonts[1], F));
        }
    }
    p.Xmax += static_cast<float>(right);
    // The legend column (cm) at the left.
    double legendCm = 0;
    if (lg.ShowSymbols && !s.LegendTexts.empty()) {
        double widest = 0;
        for (const std::string& t : s.LegendTexts) widest = std::max(widest, textWidth(t, st.fonts[4], 1));
        // Paper centimetres, independent of the scale: the texts are measured with F = 1 in
        // millimetres and divided by 10. The symbol counts 1.25 times, since legendBox starts a
        // quarter symbol in from the edge. A text of 30 mm, size 4 and a symbol of 2 cm give 3.4 +
        // 2.5 = 5.9 cm.
        legendCm = (widest + st.fonts[4].size) / 10 + lg.SymbolsWidth * 1.25;
    }
    if (lg.ShowSectionPosition && legendCm < lg.SectionPositionWidth) legendCm = lg.SectionPositionWidth;
    s.LegendColumnWidth = static_cast<float>(legendCm);
    const double PH = st.PaperWidth, PV = st.PaperHeight;
    if (!lg.ShowTitleBlock) {
        p.Xmin -= static_cast<float>(legendCm * 10 * F);
    } else {
        // The title block beside the diagram (A) or below it (B), whichever leaves the diagram larger.
        const double aspect = std::fabs(p.Ymax - p.Ymin) / std::max(1e-9, static_cast<double>(std::fabs(p.Xmax - p.Xmin)));
        // Area of the largest rectangle with the diagram's proportions that fits into w by h. With
        // aspect 0.5 in 200 by 80 the full width would need a height of 100, so the height
        // decides: 80 * 80 / 0.5 = 12800, which is 160 by 80.
        auto area = [&](double w, double h) { return static_cast<float>(aspect * w) < h ? aspect * w * w : h * h / aspect; };
        // In layout A one column at the left holds both legend and title block, so it needs the
        // wider of the two widths. On a tie layout B is taken.
        const double colA = std::max<double>(legendCm, lg.TitleBlockWidth);
        const double areaA = area(PH - 10 * colA, PV), areaB = area(PH - 10 * legendCm, PV - 10 * lg.TitleBlockHeight);
        if (areaA <= areaB) {
            p.Xmin -= static_cast<float>(legendCm * 10 * F);
            p.Ymax += static_cast<float>(lg.TitleBlockHeight * 10 * F);
        } else {
            p.Xmin -= static_cast<float>(colA * 10 * F);
            s.LegendColumnWidth = static_cast<float>(colA);
        }
    }
    // The paper's proportions, then the chosen scale.
    const double w = p.Xmax - p.Xmin, h = p.Ymax - p.Ymin;
    // The scale denominators at which width and height would each just fill the paper: 24 units on
    // 200 mm give 24 * 1000 / 200 = 120, that is 1:120. The larger one rules, and the other
    // direction is padded evenly on both sides until it has the same denominator.
    const double nx = w * 1000 / PH, ny = h * 1000 / PV;
    double n;
    if (ny > nx) {
        const double dx = ny / nx * w - w;
        p.Xmin -= static_cast<float>(dx / 2), p.Xmax += static_cast<float>(dx / 2);
        n = ny;
    } else {
        const double dy = nx / ny * h - h;
        p.Ymin -= static_cast<float>(dy / 2), p.Ymax += static_cast<float>(dy / 2);
        n = nx;
    }
    s.PageFitScale = n / 1000;  // the scale at which the page just fills the paper
    // Factor from the page that just fits to the paper's size at the chosen scale. With n = 120
    // and F = 0.15 it is 1.25, so a width of 24 becomes 30, which is 200 mm at 1:150. Below 1 the
    // page shrinks and cuts into its margins.
    const double k = F * 1000 / n;
    const double dy = k * (p.Ymax - p.Ymin) - (p.Ymax - p.Ymin), dx = k * (p.Xmax - p.Xmin) - (p.Xmax - p.Xmin);
    if (dx < 0 && (lg.ShowSymbols || lg.ShowSectionPosition)) {
        p.Xmax += static_cast<float>(dx);  // the legend column at the left stays on the page
    } else {
        p.Xmin -= static_cast<float>(dx / 2), p.Xmax += static_cast<float>(dx / 2);
    }
    p.Ymin -= static_cast<float>(dy / 2), p.Ymax += static_cast<float>(dy / 2);
    s.page = p;
    return L;
}

}  // namespace

// The points of curve i as drawn: its own curve points where it has any, otherwise its samples.
// Drawing, labels and export all take their points from here, so they agree. The samples count
// from 1 but the result counts from 0, and a curve number past the samples gives an empty list.
std::vector<CurvePoint> drawnPoints(const SectionProgram& s, size_t i) {
    const SectionSamples& sm = s.samples;
    if (i < sm.Curve.size() && !sm.Curve[i].empty()) return sm.Curve[i];
    std::vector<CurvePoint> c;
    if (i >= sm.Value.size()) return c;
    for (int32_t j = 1; j <= sm.PointCount; ++j) {
        const size_t jj = static_cast<size_t>(j);
        c.push_back({sectionPosition(s, i, jj), sm.Value[i][jj], sm.Inside[i][jj] != 0});
    }
    return c;
}

namespace {

// Draws each pair of neighbouring points as its own line, cut at the ends of the value axis. A
// point that is missing, or outside the net according to its Inside flag, leaves a gap on both of
// its sides.
void drawCurves(Painter& P) {
    SectionProgram& s = P.s;
    const SectionSamples& sm = s.samples;
    const ValueAxis& a = s.axis;
    const double Max = a.Maximum, Min = a.Minimum, Sc = a.Scale;
    for (int32_t i = 1; i <= sm.SectionCount; ++i) {
        P.pen(rowPen(i));
        const std::vector<CurvePoint> c = drawnPoints(s, static_cast<size_t>(i));
        for (size_t j = 0; j + 1 < c.size(); ++j) {
            const double va = c[j].Value, vb = c[j + 1].Value;
            if (s.ZeroMeansNoValue && (va == 0 || vb == 0)) continue;
            if (!c[j].Inside || !c[j + 1].Inside) continue;
            if (noValue(va) || noValue(vb)) continue;
            // Drops a segment that lies wholly above Maximum or wholly below Minimum. What remains
            // has at most one end beyond each limit, so the divisions below never meet two equal
            // values.
            if (!((va <= Max || vb <= Max) && (va >= Min || vb >= Min))) continue;
            // The uncut ends are kept because a segment may be cut at both limits, and each cut
            // has to start from the original line.
            const double sa0 = c[j].Position, sb0 = c[j + 1].Position;
            double sa = sa0, sb = sb0, ya = Sc * va, yb = Sc * vb;
            // Moves the end to where the line crosses the limit. With 12 at position 0, 8 at
            // position 4 and Maximum 10, sa is (0 - 4) * (10 - 8) / (12 - 8) + 4 = 2.
            if (va > Max) ya = Max * Sc, sa = (sa0 - sb0) * (Max - vb) / (va - vb) + sb0;
            if (vb > Max) yb = Max * Sc, sb = (sb0 - sa0) * (Max - va) / (vb - va) + sa0;
            if (va < Min) ya = Min * Sc, sa = (sa0 - sb0) * (Min - vb) / (va - vb) + sb0;
            if (vb < Min) yb = Min * Sc, sb = (sb0 - sa0) * (Min - va) / (vb - va) + sa0;
            P.line(static_cast<float>(sa), static_cast<float>(ya), static_cast<float>(sb), static_cast<float>(yb));
        }
    }
}

void drawGrid(Painter& P, const Layout& L) {
    SectionProgram& s = P.s;
    const ValueAxis& a = s.axis;
    P.pen(1);
    for (double x : lengthTicks(s)) P.line(x, a.Minimum * a.Scale, x, a.Maximum * a.Scale);
    // The frame ends go through norm like the tick positions, so a tick on the frame compares
    // equal to it and gets no grid line. The zero line is left out as well, as drawAxes draws both
    // with the axis pen.
    const double t = norm(a.Minimum * a.Scale), b = norm(a.Maximum * a.Scale);
    for (const auto& [v, text] : valueTicks(s))
        if (v != 0 && t < v && v < b) P.line(L.x0, v, L.x1, v);
}

// Tests a sample by the rules validCurvePoint has for a drawn point, so markers sit on samples
// while labels sit on the drawn curve. A value exactly on an end of the axis is accepted.
bool validPoint(const SectionProgram& s, size_t i, size_t j) {
    const SectionSamples& sm = s.samples;
    const float v = sm.Value[i][j];
    return sm.Inside[i][j] && !(s.ZeroMeansNoValue && v == 0) && !noValue(v) && v <= s.axis.Maximum && v >= s.axis.Minimum;
}

void drawMarkers(Painter& P) {
    SectionProgram& s = P.s;
    gdi::SetBkMode(P.dc, gdi::OPAQUE);
    for (int32_t i = 1; i <= s.samples.SectionCount; ++i) {
        // Row 1 has pen 6 and kind 2, a hollow circle; row 8 has pen 13 and kind 9, a square
        // filled with brush 13. drawLegend derives pen and kind from the row number in the same
        // way, so the two must change together.
        const int k = rowPen(i);
        P.pen(k);
        for (int32_t j = 1; j <= s.samples.PointCount; ++j)
            if (validPoint(s, static_cast<size_t>(i), static_cast<size_t>(j)))
                P.mark(sectionPosition(s, static_cast<size_t>(i), static_cast<size_t>(j)),
                       s.axis.Scale * s.samples.Value[static_cast<size_t>(i)][static_cast<size_t>(j)], k - 4);
    }
}

// A point of a drawn curve that carries a marker or a label.
bool validCurvePoint(const SectionProgram& s, const CurvePoint& p) {
    const float v = p.Value;
    return p.Inside && !(s.ZeroMeansNoValue && v == 0) && !noValue(v) && v <= s.axis.Maximum && v >= s.axis.Minimum;
}

// The strict local extremes of a drawn curve: indices into c, its first and last point never among them.
std::vector<size_t> curveExtremes(const SectionProgram& s, const std::vector<CurvePoint>& c) {
    // Strict on both sides: 1, 3, 2 has an extreme at 3, while the flat top of 1, 3, 3, 1 has
    // none. A point whose neighbour is not Inside is passed over, since it is not known how the
    // curve goes on there.
    std::vector<size_t> out;
    for (size_t j = 1; j + 1 < c.size(); ++j) {
        if (!c[j - 1].Inside || !c[j].Inside || !c[j + 1].Inside) continue;
        const float vp = c[j - 1].Value, v = c[j].Value, vn = c[j + 1].Value;
        const bool isMin = v < vp && v < vn, isMax = v > vp && v > vn;
        if ((isMin || isMax) && validCurvePoint(s, c[j])) out.push_back(j);
    }
    return out;
}

// Looks at exactly the values that drawValueLabels writes, the extremes and the last point of each
// curve. planPage calls it too, so the right margin is measured with the text that is drawn later.
BasUnits::ShownPrecision curveLabelPrecision(const SectionProgram& s) {
    double largest = 0;
    for (int32_t i = 1; i <= s.samples.SectionCount; ++i) {
        const std::vector<CurvePoint> c = drawnPoints(s, static_cast<size_t>(i));
        for (size_t j : curveExtremes(s, c))
            largest = BasUnits::ShownPrecision::largerMagnitude(largest, c[j].Value * s.ResultUnitFactor);
        if (!c.empty() && validCurvePoint(s, c.back()))
            largest = BasUnits::ShownPrecision::largerMagnitude(largest, c.back().Value * s.ResultUnitFactor);
    }
    return BasUnits::ShownPrecision(s.ResultNumberFormat, largest);
}

// Labels at the extremes of each drawn curve (a maximum's text hangs below
// its point), then at the last point of each curve, all with one precision.
void drawValueLabels(Painter& P) {
    SectionProgram& s = P.s;
    const SectionSamples& sm = s.samples;
    P.font(1, gdi::TA_BASELINE, false);
    // Half a text height between point and label. It is read after P.font, which sets FontHeight.
    const double dx = 0.5 * ClsKalGraphic::FontHeight / 100.0;
    const BasUnits::ShownPrecision shown = curveLabelPrecision(s);
    // Larger values lie lower on the page, so a maximum is a low point of the drawn curve. Moving
    // its baseline down by a text height puts the label on the free side, while a minimum's label
    // stands on the point without an offset.
    auto label = [&](const CurvePoint& p, double offset) {
        P.text(shown.text(p.Value * s.ResultUnitFactor), p.Position + dx, s.axis.Scale * p.Value + offset);
    };
    for (int32_t i = 1; i <= sm.SectionCount; ++i) {
        const std::vector<CurvePoint> c = drawnPoints(s, static_cast<size_t>(i));
        for (size_t j : curveExtremes(s, c))
            label(c[j], c[j].Value > c[j - 1].Value ? ClsKalGraphic::FontHeight / 100.0 : 0);
    }
    for (int32_t i = 1; i <= sm.SectionCount; ++i) {
        const std::vector<CurvePoint> c = drawnPoints(s, static_cast<size_t>(i));
        if (!c.empty() && validCurvePoint(s, c.back())) label(c.back(), 0);
    }
}

void drawAxes(Painter& P, const Layout& L) {
    SectionProgram& s = P.s;
    const ValueAxis& av = s.axis;
    const double a = axisLine(s);
    P.font(5, gdi::TA_RIGHT | gdi::TA_BASELINE, false);
    P.pen(4);
    const double t = av.Minimum * av.Scale, b = av.Maximum * av.Scale;
    P.box(s.def.HMinAxis, t, s.def.HMaxAxis, b);
    // The zero line is needed only when zero lies strictly inside the frame; at an edge the frame
    // itself marks it.
    if (t < 0 && b > 0) P.line(s.def.HMinAxis, 0, s.def.HMaxAxis, 0);
    const double x0 = s.def.HMinAxis;
    const double m = av.Interval * av.Scale / 4;
    const double tn = norm(t), bn = norm(b);
    double W = 0;
    // Value axis: labels right-aligned at x0 - 8a, major ticks 6a long, three minor ticks 3a long per step.
    for (const auto& [y, text] : valueTicks(s)) {
        // The widest label is kept because the turned caption at the end is placed to the left of
        // it, with the same sum that planPage reserves.
        W = std::max(W, textWidth(text, s.settings.fonts[5], s.DrawingScale));
        P.text(text, x0 - 8 * a, y);
        P.line(x0 - 6 * a, y, x0, y);
        for (int k = 1; k <= 3; ++k) {
            // Minor ticks go both ways from each label, because the axis may start or end between
            // two multiples. With an axis from 0.3, interval 1 and scale 1, the first label at 1
            // gives ticks at 0.75 and 0.5, and the one at 0.25 falls outside. Between two labels
            // the ticks coincide.
            const double up = norm(y - k * m), dn = norm(y + k * m);
            if (tn <= up && up <= bn) P.line(x0 - 3 * a, up, x0, up);
            if (tn <= dn && dn <= bn) P.line(x0 - 3 * a, dn, x0, dn);
        }
    }
    // Section-length axis along the top edge: labels centred above the ticks.
    P.font(5, gdi::TA_CENTER | gdi::TA_TOP, false);
    // Copied at once, since the call of P.font for the captions replaces FontHeight while this
    // height is still needed.
    const double fh5 = ClsKalGraphic::FontHeight / 100.0;
    const double h = s.DhInt > 0 ? s.DhInt : 1;
    for (double x : lengthTicks(s)) {
        // The text hangs from its top edge, so lifting it by its own height leaves its foot 8 axis
        // lines above the frame, clear of the ticks of 6.
        P.text(BasUnits::FormatValue(x * unitSettings().Unit_Length1Factor, s.settings.FmtDimension), x, t - 8 * a - fh5);
        P.line(x, t - 6 * a, x, t);
        for (int k = 1; k <= 3; ++k) {
            const double l = norm(x - k * h / 4), r = norm(x + k * h / 4);
            if (s.def.HMinAxis <= l && l <= s.def.HMaxAxis) P.line(l, t - 3 * a, l, t);
            if (s.def.HMinAxis <= r && r <= s.def.HMaxAxis) P.line(r, t - 3 * a, r, t);
        }
    }
    // Captions: the direction and length unit above the axis, the result and its unit along the value axis.
    const double cx = (L.x0 + L.x1) / 2, cy = L.y0 - 15 * a - fh5;
    P.font(2, gdi::TA_CENTER | gdi::TA_BASELINE);
    const double fh2 = ClsKalGraphic::FontHeight / 100.0;
    const std::string dir = s.Tag == kindCaption(SectionKind::Line, "") ? kDirLine : s.def.SectionDirection;
    P.text(dir + " " + unitSettings().Unit_Length1Symb, cx, cy);
    // Turns the text but keeps the font chosen above. The caption is centred on the middle of the
    // frame's height.
    P.g.TextAtt(gdi::TA_CENTER | gdi::TA_TOP, -90, false, false);
    P.text(s.ResultTitle + " " + s.ResultUnitText, x0 - 8 * a - W - 1.5 * fh2, (tn + bn) / 2);
}

void drawHeadings(Painter& P, const Layout& L) {
    SectionProgram& s = P.s;
    const float F = s.DrawingScale;
    const double a = axisLine(s);
    P.font(2, gdi::TA_RIGHT | gdi::TA_TOP);
    const double h = ClsKalGraphic::FontHeight / 100.0;
    // Repeats the margin of planPage above the frame, so the two heading lines end where the room
    // for the axis caption begins. The lower headings keep half...
    const double y1 = L.y0 - (1.1 * F * s.settings.fonts[5].size + 15 * a + 1.1 * F * s.settings.fonts[2].size) - 2.2 * h;
    P.text(s.project.TitelUe1, L.x1, y1);
    P.text(s.project.TitelUe2, L.x1, y1 + 1.1 * h);
    const double y3 = L.y1 + 3 * a + F * s.settings.OrdinateMarker;
    P.text(s.TitelU1, L.x1, y3);
    P.text(s.TitelU2, L.x1, y3 + 1.1 * h);
}

// The legend column: x from the page's left edge, y between the top and the
// section position box (or the title block).
void legendBox(const SectionProgram& s, const Layout& L, double& X1, double& Y1, double& X2, double& Y2) {
    const float F = s.DrawingScale;
    const LegendSettings& lg = s.settings.legend;
    const double c = L.inset;
    // A quarter symbol of space before the symbol, the part that planPage adds with its factor
    // 1.25.
    X1 = s.page.Xmin + 2 * c + 10 * F * 0.25 * lg.SymbolsWidth;
    Y1 = s.page.Ymin + 2 * c;
    X2 = s.page.Xmin + 2 * c + 10 * F * s.LegendColumnWidth;
    Y2 = s.page.Ymax - 2 * c;
    if (lg.ShowTitleBlock) Y2 -= 10 * F * lg.TitleBlockHeight;
    // The section position box ends 4 border lines above the page or title block edge, so this
    // leaves the legend 2 border lines clear of its top.
    if (lg.ShowSectionPosition) Y2 -= 10 * F * lg.SectionPositionHeight + 4 * c;
}

void drawLegend(Painter& P, const Layout& L) {
    SectionProgram& s = P.s;
    const float F = s.DrawingScale;
    P.font(4, gdi::TA_LEFT | gdi::TA_TOP);
    double X1, Y1, X2, Y2;
    legendBox(s, L, X1, Y1, X2, Y2);
    const double h = 10 * F * s.settings.legend.SymbolsHeight, w = 10 * F * s.settings.legend.SymbolsWidth;
    const double fh = ClsKalGraphic::FontHeight / 100.0;
    const size_t n = std::min<size_t>(s.LegendTexts.size(), 14);
    // Centres the rows, 1.5 symbol heights apart, between Y1 and Y2. Row 1 is the lowest: with
    // three rows, h = 1 and the middle at 10, y0 is 13 and the rows stand at 11.5, 10 and 8.5.
    // When they would reach below Y2, they are stacked upwards from Y2 instead.
    const double y0 = (Y1 + Y2) / 2 + 0.75 * h + (n / 2.0) * 1.5 * h;
    const double base = y0 - 0.75 * h < Y2 ? y0 : Y2;
    for (size_t i = 1; i <= n; ++i) {
        // The pen is limited to 18 but the mark kind is not, so entry 13 and later ones get no
        // mark, like their curves.
        const int k = static_cast<int>(i) + 5;
        const double y = base - 1.5 * static_cast<double>(i) * h;
        P.pen(std::min(k, 18));
        P.line(X1, y, X1 + w, y);
        if (s.settings.plot.DrawMarkers) P.mark(X1 + w / 2, y, k - 4);
        P.text(s.LegendTexts[i - 1], X1 + w + fh / 2, y - fh / 2);
    }
}

// The elements of the net with side flags (a net read without any gets them).
std::vector<FElementType> flaggedSides(const SectionNet& n) {
    // Works on a copy, since drawing the page must not change the net in the project.
    std::vector<FElementType> el = n.FElement;
    ClassifyUnflaggedSides(el, n.NE);
    return el;
}

void drawSectionPlan(Painter& P, const Layout& L) {
    SectionProgram& s = P.s;
    const float F = s.DrawingScale;
    const SectionNet& n = s.project.net;
    const LegendSettings& lg = s.settings.legend;
    if (n.NK < 1) return;
    const double c = L.inset;
    const double left = s.page.Xmin + 4 * c, right = s.page.Xmin + 10 * F * lg.SectionPositionWidth - 4 * c;
    double bottom = s.page.Ymax - 4 * c;
    if (lg.ShowTitleBlock) bottom -= 10 * F * lg.TitleBlockHeight;
    const double top = bottom - 10 * F * lg.SectionPositionHeight;
    const double sx = n.NetXmax - n.NetXmin, sy = n.NetYmax - n.NetYmin;
    // The smaller of the two fits is taken, so the net keeps its proportions: a box of 8 by 4 and
    // a net of 100 by 80 give 0.08 and 0.05, so 0.05. A net without width is fitted by its height
    // alone, and one without either gets factor 1.
    double k = sx > 0 ? (right - left) / sx : 1e30;
    if (sy > 0 && (bottom - top) / sy < k) k = (bottom - top) / sy;
    if (k >= 1e30) k = 1;
    // North up, anchored at the lower left corner of the box.
    auto X = [&](double x) { return left + (x - n.NetXmin) * k; };
    // The net's y grows upwards and the page's downwards, hence the subtraction from the bottom
    // edge.
    auto Y = [&](double y) { return bottom - (y - n.NetYmin) * k; };
    constexpr int32_t outer = 1, boundaryNode = 2, boundarySide = 4, inner = 8;  // FElementSideType bits
    const std::vector<FElementType> elements = flaggedSides(n);
    // Each side of every element: its flags and its two nodes.
    auto eachSide = [&](auto&& f) {
        for (int32_t e = 1; e <= n.NE && static_cast<size_t>(e) < elements.size(); ++e) {
            const FElementType& el = elements[static_cast<size_t>(e)];
            // The element type serves as its number of corners. The modulo closes the ring: for a
            // triangle, side 3 runs from node 3 back to node 1.
            const int cc = static_cast<int>(el.Type);
            for (int q = 1; q <= cc; ++q) {
                const size_t a = static_cast<size_t>(el.Node[q]), b = static_cast<size_t>(el.Node[q % cc + 1]);
                // Skips a side whose node numbers do not exist. A negative number turns into a
                // huge one in the cast and is caught by the upper check.
                if (a < 1 || b < 1 || a >= n.XGriD.size() || b >= n.XGriD.size()) continue;
                f(el.Side[q], a, b);
            }
        }
    };
    // Inner sides with the elements' pen.
    gdi::SetBkMode(P.dc, gdi::TRANSPARENT);
    P.pen(21);
    eachSide([&](int32_t side, size_t a, size_t b) {
        if ((side & inner) && !(side & boundarySide)) P.line(X(n.XGriD[a]), Y(n.YGriD[a]), X(n.XGriD[b]), Y(n.YGriD[b]));
    });
    // The border: outer sides with the boundary pen, the other boundary sides
    // with the third net pen; a boundary node gets a hollow square of 1 mm.
    gdi::SetBkMode(P.dc, gdi::OPAQUE);
    // The fills and pens are set per side from here on. A side that is both outer and boundary is
    // drawn with the outer pen.
    P.pen(20);
    const gdi::HGDIOBJ nullBrush = gdi::GetStockObject(gdi::NULL_BRUSH);
    eachSide([&](int32_t side, size_t a, size_t b) {
        if (!(side & (outer | boundarySide))) return;
        gdi::SelectObject(P.dc, P.pens[(side & outer) ? 20 : 22]);
        P.line(X(n.XGriD[a]), Y(n.YGriD[a]), X(n.XGriD[b]), Y(n.YGriD[b]));
        // Marks the first node of the side; the second one is left to the side that starts there.
        if (side & boundaryNode) {
            gdi::SelectObject(P.dc, P.pens[22]);
            P.g.DrawCenteredBox(static_cast<float>(X(n.XGriD[a])), static_cast<float>(Y(n.YGriD[a])), F, F, false,
                                static_cast<int32_t>(nullBrush), false);
        }
    });
    P.pen(5);
    const SectionDefinition& d = s.def;
    const std::string& dir = d.SectionDirection;
    if (dir == kDirLine) {
        P.line(X(d.Xpt1), Y(d.Ypt1), X(d.Xpt2), Y(d.Ypt2));
        return;
    }
    // The drawn sections: a single one, or the first and last of a family and the band between hatched.
    const bool family = kindOf(s.Tag) == SectionKind::Overlay || kindOf(s.Tag) == SectionKind::MaxMin;
    if (dir == kDirY) {
        P.line(X(d.Xpt1), Y(d.Ypt1), X(d.Xpt1), Y(d.Ypt2));
        if (!family) return;
        P.line(X(d.Xpt2), Y(d.Ypt1), X(d.Xpt2), Y(d.Ypt2));
        // Ten slanted lines fill the band. Each starts on the second section at one tenth and ends
        // on the first at the next: over a height of 20 the step is 2, and the third line goes
        // from 4 to 6.
        const double step = (Y(d.Ypt2) - Y(d.Ypt1)) / 10;
        for (int v = 1; v <= 10; ++v) P.line(X(d.Xpt2), Y(d.Ypt1) + (v - 1) * step, X(d.Xpt1), Y(d.Ypt1) + v * step);
    } else {
        // The same picture turned for sections along X: the sections lie at Ypt1 and Ypt2, and the
        // slanted lines run from the second to the first.
        P.line(X(d.Xpt1), Y(d.Ypt1), X(d.Xpt2), Y(d.Ypt1));
        if (!family) return;
        P.line(X(d.Xpt1), Y(d.Ypt2), X(d.Xpt2), Y(d.Ypt2));
        const double step = (X(d.Xpt2) - X(d.Xpt1)) / 10;
        for (int v = 1; v <= 10; ++v) P.line(X(d.Xpt1) + (v - 1) * step, Y(d.Ypt2), X(d.Xpt1) + v * step, Y(d.Ypt1));
    }
}

void drawTitleBlock(Painter& P, const Layout& L) {
    SectionProgram& s = P.s;
    const float F = s.DrawingScale;
    const SectionPage& p = s.page;
    const double c = L.inset;
    P.font(3, gdi::TA_RIGHT | gdi::TA_TOP);
    // The border is independent of the title block and is drawn without it too. It lies one line
    // thickness inside the page edge, so the full width of the pen stays on the page.
    if (s.settings.plot.SheetWithBorder) {
        P.pen(2);
        P.box(p.Xmin + c, p.Ymin + c, p.Xmax - c, p.Ymax - c);
    }
    const LegendSettings& lg = s.settings.legend;
    if (!lg.ShowTitleBlock) return;
    const double l = p.Xmin + c, t = p.Ymax - 10 * F * lg.TitleBlockHeight, r = p.Xmin + 10 * F * lg.TitleBlockWidth,
                 b = p.Ymax - c;
    P.pen(3);
    P.box(l, t, r, b);
    // The block is divided by fractions of its height: the upper 0.4 for the two office lines,
    // then three rows at 0.45, 0.65 and 0.85. titleBlockFieldAt repeats these fractions, the texts
    // and the widths, and has to follow a change here.
    const double H = b - t, f = F * s.settings.fonts[3].size;
    const std::string scale = ClsKalder::ResolveString("م|1قياس الرسم") + ": " + "1" + ": " +
                              BasUnits::FormatValue(std::nearbyint(1000.0 * s.DrawingScale), "0");
    const std::string file = "ملف: " + s.project.Proda;
    const std::string page = ClsKalder::ResolveString("رقم الصفح|1ة") + ": " + s.PageNumberText;
    double W = 0;
    for (const std::string* x : {&scale, &file, &page}) W = std::max(W, textWidth(*x, s.settings.fonts[3], F));
    // The right column is as wide as its longest text plus one text height, half of it on each
    // side. The left column's texts end half a text height before the dividing line.
    const double C = W + f;
    P.line(l, t + 0.4 * H, r, t + 0.4 * H);
    P.line(r - C, t + 0.4 * H, r - C, b);
    P.g.TextAtt(gdi::TA_CENTER | gdi::TA_BASELINE, 0, false, false);
    P.text(s.Firma1, (l + r) / 2, t + 0.05 * H + f);
    P.text(s.Firma2, (l + r) / 2, t + 0.05 * H + f + 0.15 * H);
    P.g.TextAtt(gdi::TA_RIGHT | gdi::TA_TOP, 0, false, false);
    const double xr = r - 0.5 * f, xl = r - 0.5 * f - C;
    P.text(scale, xr, t + 0.45 * H);
    P.text("العنوان: " + s.project.Auftr, xl, t + 0.45 * H);
    P.text("التاريخ: " + s.project.Datum, xl, t + 0.65 * H);
    P.text(file, xr, t + 0.65 * H);
    P.text(page, xr, t + 0.85 * H);
    P.text("مشروع: " + s.project.Proj, xl, t + 0.85 * H);
}

}  // namespace

// Finds the title block field at a page position in drawing units by laying the block out again
// from the current settings. Before a page is recorded there is nothing to hit. The comparisons
// are strict, so a point exactly on an edge belongs to no field.
PageField titleBlockFieldAt(const SectionProgram& s, double x, double y) {
    const LegendSettings& lg = s.settings.legend;
    if (!s.MetafileHandle || !lg.ShowTitleBlock) return PageField::None;
    const float F = s.DrawingScale;
    const SectionPage& p = s.page;
    const double c = F * s.settings.lines[2].thickness;
    // The geometry of drawTitleBlock.
    const double l = p.Xmin + c, t = p.Ymax - 10 * F * lg.TitleBlockHeight, r = p.Xmin + 10 * F * lg.TitleBlockWidth,
                 b = p.Ymax - c;
    const double H = b - t, f = F * s.settings.fonts[3].size;
    const std::string scale = ClsKalder::ResolveString("م|1قياس الرسم") + ": " + "1" + ": " +
                              BasUnits::FormatValue(std::nearbyint(1000.0 * s.DrawingScale), "0");
    const std::string file = "ملف: " + s.project.Proda;
    const std::string page = ClsKalder::ResolveString("رقم الصفح|1ة") + ": " + s.PageNumberText;
    auto w = [&](const std::string& text) { return textWidth(text, s.settings.fonts[3], F); };
    // W already includes the margin of one text height, so xr - W is the right end of the left
    // column's texts.
    const double W = std::max({w(scale), w(file), w(page)}) + f, xr = r - 0.5 * f;
    auto in = [&](double x0, double x1, double y0, double y1) { return x > x0 && x < x1 && y > y0 && y < y1; };
    if (in(l, r, t, t + 0.4 * H)) return PageField::OfficeName;
    if (in(l, xr - W, t + 0.4 * H, b)) return PageField::JobDescription;
    if (in(xr - w(page), xr, t + 0.85 * H, b)) return PageField::PageNumber;
    if (in(xr - w(scale), xr, t + 0.45 * H, t + 0.65 * H)) return PageField::Scale;
    if (in(xr - w(file), xr, t + 0.65 * H, t + 0.85 * H)) return PageField::FileName;
    return PageField::None;
}

// Tests the areas in a fixed order and the first hit wins: title block, legend, section position,
// headings, axes. Everywhere else on the page gives None.
PageField pageFieldAt(const SectionProgram& s, double x, double y) {
    if (!s.MetafileHandle) return PageField::None;
    if (const PageField f = titleBlockFieldAt(s, x, y); f != PageField::None) return f;
    auto in = [&](double x0, double x1, double y0, double y1) {
        // The ends are sorted first, so a box whose edges come out reversed, such as a legend box
        // with too little height, can still be hit.
        return x > std::min(x0, x1) && x < std::max(x0, x1) && y > std::min(y0, y1) && y < std::max(y0, y1);
    };
    const float F = s.DrawingScale;
    const SectionSettings& st = s.settings;
    const LegendSettings& lg = st.legend;
    const SectionPage& p = s.page;
    // Rebuilt from the stored state because planPage would write to s. The minimum size of 1 and
    // the border inset must stay as planPage has them.
    Layout L{s.def.HMinAxis, s.def.HMaxAxis, s.axis.Minimum * s.axis.Scale, s.axis.Maximum * s.axis.Scale};
    if (std::fabs(static_cast<float>(L.x1 - L.x0)) < 1) L.x1 = L.x0 + 1;
    if (std::fabs(static_cast<float>(L.y1 - L.y0)) < 1) L.y1 = L.y0 + 1;
    L.inset = F * st.lines[2].thickness;
    const double c = L.inset;
    // The symbols box and the section-position box, as drawLegend and drawSectionPlan place them.
    if (lg.ShowSymbols) {
        double X1, Y1, X2, Y2;
        legendBox(s, L, X1, Y1, X2, Y2);
        if (in(X1, X2, Y1, Y2)) return PageField::Legend;
    }
    if (lg.ShowSectionPosition) {
        double bottom = p.Ymax - 4 * c;
        if (lg.ShowTitleBlock) bottom -= 10 * F * lg.TitleBlockHeight;
        const double top = bottom - 10 * F * lg.SectionPositionHeight;
        if (in(p.Xmin + 4 * c, p.Xmin + 10 * F * lg.SectionPositionWidth - 4 * c, top, bottom)) return PageField::Legend;
    }
    // The heading bands above and below the diagram, two lines of the title font each.
    const double a = axisLine(s);
    const double h2 = std::nearbyint(st.fonts[2].size * 100 * F) / 100;
    // The same sum as the room above the frame in planPage. The band of two heading lines lies
    // above this edge, and the caption and tick labels below it.
    const double above = L.y0 - (1.1 * F * st.fonts[5].size + 15 * a + 1.1 * F * st.fonts[2].size);
    if (in(L.x0, L.x1, above - 2.2 * h2, above)) return PageField::Title;
    const double below = L.y1 + 3 * a + F * st.OrdinateMarker;
    if (in(L.x0, L.x1, below, below + 2.2 * h2)) return PageField::Title;
    // The labels of the value axis left of the frame, of the horizontal axis above it.
    const double h5 = std::nearbyint(st.fonts[5].size * 100 * F) / 100;
    double W = 0;
    for (const auto& [v, text] : valueTicks(s)) W = std::max(W, textWidth(text, st.fonts[5], F));
    const double x0 = s.def.HMinAxis, t = s.axis.Minimum * s.axis.Scale, b = s.axis.Maximum * s.axis.Scale;
    // Without value labels W is 0 and there is no strip to hit.
    if (W > 0 && in(x0 - 8 * a - W, x0 - 8 * a, t, b)) return PageField::Axes;
    if (in(s.def.HMinAxis, s.def.HMaxAxis, t - 8 * a - 1.1 * h5, t - 6 * a)) return PageField::Axes;
    return PageField::None;
}

int32_t logicalX(double x) {
    // Hundredths of a drawing unit times the stored adjustment factor, rounded to a whole unit:
    // 12.345 with a factor of 0.5 gives 617.25, so 617. The result changes with the factor, so
    // positions are comparable only while the factor stays the same.
    return static_cast<int32_t>(std::nearbyint(static_cast<float>(100.0 * x) * static_cast<double>(VORNAGraphicClass::StoredAdjustmentFactor())));
}
int32_t logicalY(double y) { return logicalX(y); }

PageView wholePageView(const SectionProgram& s) {
    PageView v;
    v.orgX = logicalX(s.page.Xmin);
    v.orgY = logicalY(s.page.Ymin);
    // An extent is at least 1, so that a page of no size does not give a view with a zero extent.
    v.extX = std::max(1, logicalX(s.page.Xmax) - v.orgX);
    v.extY = std::max(1, logicalY(s.page.Ymax) - v.orgY);
    return v;
}

// Plans the page, raises an automatic scale until it fits, and records everything into a new
// metafile that then replaces the old one in s. It may change DrawingScale and axis.Scale. The
// origin and rotation it resets are static members shared with other drawings, whose leftovers
// would shift or turn this page.
void recordSectionPage(SectionProgram& s) {
    if (s.DrawingScale <= 0) s.DrawingScale = 0.1f;
    VORNAGraphicClass::AdjustmentFactor(0.05f / s.DrawingScale);
    VORNAGraphicClass::Xo = VORNAGraphicClass::yo = VORNAGraphicClass::Beta = 0;
    VORNAGraphicClass::x_Rotation = VORNAGraphicClass::y_Rotation = VORNAGraphicClass::Z_Rotation = 0;
    Layout L = planPage(s);
    // An automatic scale too large for the page's furniture is raised in steps of 5
    // until the whole page fits on the paper; a scale the user chose is kept.
    for (int i = 0; i < 400 && !s.ScaleFromUser && s.PageFitScale > s.DrawingScale * 1.0001; ++i) {
        // Goes to the next multiple of 5: 1:100 becomes 1:105, and 1:102 also becomes 1:105. The
        // small addend lets a scale that rounding left just below a multiple count as that
        // multiple, so each pass really moves on.
        s.DrawingScale = static_cast<float>((std::floor(s.DrawingScale * 1000 / 5 + 1e-6) + 1) * 5 / 1000);
        // The axis scale follows the drawing scale, so the diagram keeps its height of
        // OrdinateAxis on paper. The adjustment factor and the plan depend on both and are renewed
        // after it.
        s.axis.Scale = s.settings.OrdinateAxis / s.axis.Range * s.DrawingScale;
        VORNAGraphicClass::AdjustmentFactor(0.05f / s.DrawingScale);
        L = planPage(s);
    }
    const gdi::HDC dc = gdi::CreateMetaFile();
    // Thrown before anything is replaced, so the previous page stays in place.
    if (!dc) throw plat::VbError(plat::kErrOutOfMemory, "تعذر تسجيل الصفحة");
    const int32_t previous = ClsKalGraphic::TargetDevice_hDC;
    ClsKalGraphic::TargetDevice_hDC = dc;
    // Puts the shared target device back on every way out, including the rethrow below.
    struct Restore {
        int32_t prev;
        ~Restore() { ClsKalGraphic::TargetDevice_hDC = prev; }
    } restore{previous};
    gdi::HMETAFILE mf = 0;
    try {
        gdi::SetBkMode(dc, gdi::OPAQUE);
        {
            // The inner scope ends the Painter before the recording is closed, since its
            // destructor still selects objects on dc. When a drawing step throws, unwinding does
            // the same before the handler closes the recording.
            Painter P(s, dc);
            // Later parts cover earlier ones, so the order matters: the white and filled marks lie
            // over curves and grid, and the frame and its labels over those.
            drawCurves(P);
            if (s.settings.plot.DrawGrid) drawGrid(P, L);
            if (s.settings.plot.DrawMarkers) drawMarkers(P);
            if (s.settings.plot.LabelLines) drawValueLabels(P);
            drawAxes(P, L);
            drawHeadings(P, L);
            if (s.settings.legend.ShowSymbols) drawLegend(P, L);
            if (s.settings.legend.ShowSectionPosition) drawSectionPlan(P, L);
            drawTitleBlock(P, L);
        }
        mf = gdi::CloseMetaFile(dc);
    } catch (...) {
        mf = gdi::CloseMetaFile(dc);  // the part drawn so far stays the page
        if (s.MetafileHandle) gdi::DeleteMetaFile(s.MetafileHandle);
        s.MetafileHandle = mf;
        throw;
    }
    // The old page is deleted once the new one is complete.
    if (s.MetafileHandle) gdi::DeleteMetaFile(s.MetafileHandle);
    s.MetafileHandle = mf;
}

// One row for each sample, followed by rows for the curve extremes that lie between samples, all
// in the order of the section. Row entries are indexed by curve from 1, with entry 0 unused.
std::vector<ExportPoint> exportedPoints(const SectionProgram& s) {
    const SectionSamples& sm = s.samples;
    const size_t n = static_cast<size_t>(std::max(sm.SectionCount, 0));
    std::vector<ExportPoint> out;
    // Without samples or without section 1, whose positions stand for all curves, there are no
    // rows. The later use of front() and back() relies on this.
    if (sm.PointCount < 1 || sm.X.size() < 2) return out;
    for (int32_t j = 1; j <= sm.PointCount; ++j) {
        const size_t jj = static_cast<size_t>(j);
        ExportPoint e;
        e.Sample = j;
        e.Position = sectionPosition(s, 1, jj);
        e.Value.assign(n + 1, kExportNoValue);
        e.Inside.assign(n + 1, 0);
        // A curve without a row of values keeps the no-value mark set above.
        for (size_t i = 1; i <= n && i < sm.Value.size(); ++i) e.Value[i] = sm.Value[i][jj], e.Inside[i] = sm.Inside[i][jj];
        out.push_back(std::move(e));
    }
    // The extremes the curves pass through between the samples, with every
    // curve's drawn value at their position.
    std::vector<std::vector<CurvePoint>> curves(n + 1);
    for (size_t i = 1; i <= n; ++i) curves[i] = drawnPoints(s, i);
    // Value of a drawn curve at x: the point itself within 1e-6, otherwise a straight line between
    // its neighbours, so 10 at 2 and 20 at 4 give 12.5 at 2.5. The negative product means x lies
    // between the two, whichever way the curve runs. Gaps that drawCurves leaves open, and
    // positions beyond the ends, give no value.
    auto drawnAt = [&](const std::vector<CurvePoint>& c, double x) {
        for (size_t k = 0; k < c.size(); ++k) {
            if (std::fabs(c[k].Position - x) < 1e-6) return c[k].Inside ? c[k].Value : kExportNoValue;
            if (k + 1 < c.size() && (c[k].Position - x) * (c[k + 1].Position - x) < 0) {
                const CurvePoint &a = c[k], &b = c[k + 1];
                if (!a.Inside || !b.Inside || noValue(a.Value) || noValue(b.Value)) return kExportNoValue;
                if (s.ZeroMeansNoValue && (a.Value == 0 || b.Value == 0)) return kExportNoValue;
                return static_cast<float>(a.Value + (x - a.Position) / (b.Position - a.Position) * (b.Value - a.Value));
            }
        }
        return kExportNoValue;
    };
    std::vector<ExportPoint> added;
    for (size_t i = 1; i <= n; ++i)
        for (size_t j : curveExtremes(s, curves[i])) {
            const double x = curves[i][j].Position;
            auto same = [&](const ExportPoint& e) { return std::fabs(e.Position - x) < 1e-6; };
            // An extreme on a sample, or at the place of one already added, gets no second row.
            // The existing row already holds a value for each curve.
            if (std::any_of(out.begin(), out.end(), same) || std::any_of(added.begin(), added.end(), same)) continue;
            ExportPoint e;
            e.Position = x;
            e.Value.assign(n + 1, kExportNoValue);
            e.Inside.assign(n + 1, 0);
            for (size_t r = 1; r <= n; ++r) {
                e.Value[r] = r == i ? curves[i][j].Value : drawnAt(curves[r], x);
                e.Inside[r] = !noValue(e.Value[r]);
            }
            added.push_back(std::move(e));
        }
    // Positions may fall along the section, for instance when it runs against the axis. The sign
    // lets one comparison serve both: in 0, -1, -2 a row at -1.5 goes in before -2, and a row
    // beyond the last one is appended.
    const double way = out.back().Position < out.front().Position ? -1.0 : 1.0;
    for (ExportPoint& e : added) {
        auto at = std::find_if(out.begin(), out.end(), [&](const ExportPoint& o) {
            return way * (o.Position - e.Position) > 0;
        });
        out.insert(at, std::move(e));
    }
    return out;
}

}  // namespace sections
