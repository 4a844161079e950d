// The page of a section run: extents, curves, grid, markers, value labels,
// axes, headings, legend, section position plan and title block, recorded
// through the drawing layer into a metafile.
#include <algorithm>
#include <cmath>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/drawing/cls_kal_graphic.h"
#include "platform/core/vb_error.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"
#include "sections/core/section_run.h"

namespace sections {

namespace {

bool noValue(double v) { return std::fabs(v) == 99999.0; }

double textWidth(const std::string& t, float sizeMm, float F) {
    // Mean advance of the drawing fonts: 0.55 of the height per character.
    size_t chars = 0;
    for (unsigned char c : t) chars += (c & 0xC0) != 0x80;
    return static_cast<double>(chars) * 0.55 * sizeMm * F;
}

struct Painter {
    SectionProgram& s;
    VORNAGraphicClass g;
    gdi::HDC dc;
    std::vector<gdi::HPEN> pens = std::vector<gdi::HPEN>(23, 0);
    std::vector<gdi::HBRUSH> brushes = std::vector<gdi::HBRUSH>(20, 0);
    int currentPen = 0;
    float F;

    Painter(SectionProgram& st, gdi::HDC d) : s(st), dc(d), F(st.DrawingScale) {
        const double af = VORNAGraphicClass::StoredAdjustmentFactor();
        for (int i = 1; i <= 22; ++i) {
            const LineSetting& l = s.settings.lines[static_cast<size_t>(i)];
            const int w = static_cast<int>(std::nearbyint(l.thickness * 100 * F * af));
            const int style = std::clamp(l.style - 1, 0, 4);
            pens[static_cast<size_t>(i)] = gdi::CreatePen(style, w, paletteColour(l.colour));
            if (i <= 18) brushes[static_cast<size_t>(i)] = gdi::CreateSolidBrush(paletteColour(l.colour));
        }
        pens[0] = gdi::GetStockObject(gdi::NULL_PEN);
        brushes[19] = gdi::CreateSolidBrush(gdi::RGB(255, 255, 255));
    }
    ~Painter() {
        gdi::SelectObject(dc, gdi::GetStockObject(gdi::BLACK_PEN));
        gdi::SelectObject(dc, gdi::GetStockObject(gdi::WHITE_BRUSH));
        for (size_t i = 1; i < pens.size(); ++i) gdi::DeleteObject(pens[i]);
        for (gdi::HBRUSH b : brushes) gdi::DeleteObject(b);
    }
    void pen(int k) {
        currentPen = k;
        gdi::SelectObject(dc, pens[static_cast<size_t>(k)]);
    }
    void line(double x1, double y1, double x2, double y2) {
        g.MovePen(x1, y1, 0, false, true);
        g.plot(x2, y2, 0, false, true);
    }
    void box(double x1, double y1, double x2, double y2) {
        line(x1, y1, x2, y1);
        line(x2, y1, x2, y2);
        line(x2, y2, x1, y2);
        line(x1, y2, x1, y1);
    }
    // Numbers are written left to right (rtl false): the sign stays in front.
    void font(int item, uint32_t align, bool rtl = true) {
        const FontItem& f = s.settings.fonts[static_cast<size_t>(item)];
        ClsKalGraphic::FontHeight = static_cast<int32_t>(std::nearbyint(f.size * 100 * F));
        ClsKalGraphic::FontFaceName = f.face;
        ClsKalGraphic::Font_Color = f.colour;
        ClsKalGraphic::FontWeight = 400;
        ClsKalGraphic::FontItalicOut = ClsKalGraphic::FontUnderlineOut = ClsKalGraphic::FontStrikeOut = false;
        g.TextAtt(static_cast<int32_t>(align), 0, false, false);
        if (!rtl) gdi::SetTextAlign(dc, align);
        gdi::SetTextColor(dc, static_cast<gdi::COLORREF>(f.colour));
    }
    void text(const std::string& t, double x, double y) { g.PlotText(t, x, y, 0, false, true); }
    // Point mark of a kind (1..13) with half size h.
    void mark(double x, double y, int kind) {
        if (kind < 1 || kind > 13) return;
        const double h = F * s.settings.OrdinateMarker / 2;
        if (kind >= 6 && kind <= 8) {
            if (kind == 6) line(x - h, y - h, x + h, y + h), line(x - h, y + h, x + h, y - h);
            if (kind != 8) line(x + h, y, x - h, y);
            line(x, y + h, x, y - h);
            return;
        }
        const int fill = kind >= 9 ? currentPen : (kind == 3 ? 9 : 19);
        gdi::SelectObject(dc, brushes[static_cast<size_t>(std::clamp(fill, 0, 19))]);
        auto P = [&](double px, double py) { return gdi::Point{logicalX(px), logicalY(py)}; };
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
            default: {
                const gdi::Point a[] = {P(x, y), P(x - h, y - h), P(x + h, y - h)};
                const gdi::Point b[] = {P(x, y), P(x - h, y + h), P(x + h, y + h)};
                gdi::Polygon(dc, a, 3);
                gdi::Polygon(dc, b, 3);
            }
        }
    }
};

double sectionPosition(const SectionProgram& s, size_t i, size_t j) {
    const SectionDefinition& d = s.def;
    const SectionSamples& sm = s.samples;
    if (d.SectionDirection == kDirX) return static_cast<float>(sm.X[i][j] - static_cast<double>(d.Xpt1));
    if (d.SectionDirection == kDirLine)
        return static_cast<float>(std::hypot(static_cast<double>(d.Xpt1) - sm.X[i][j], static_cast<double>(d.Ypt1) - sm.Y[i][j]));
    return static_cast<float>(sm.Y[i][j] - static_cast<double>(d.Ypt1));
}

int rowPen(int32_t i) { return std::min(i + 5, 18); }

// Page extents around the diagram with room for labels, headings, the
// legend column and the title block, padded to the paper's proportions.
struct Layout {
    double x0, x1, y0, y1;       // diagram box
    double legendLeft = 0, legendRight = 0;  // legend column
    double titleTop = 0;         // top of the title block
};

Layout planPage(SectionProgram& s) {
    const float F = s.DrawingScale;
    const SectionSettings& st = s.settings;
    const ValueAxis& a = s.axis;
    Layout L{s.def.HMinAxis, s.def.HMaxAxis, a.Minimum * a.Scale, a.Maximum * a.Scale};
    if (L.x1 - L.x0 < 1e-6) L.x1 = L.x0 + 1;
    if (L.y1 - L.y0 < 1e-6) L.y1 = L.y0 + 1;
    SectionPage p{static_cast<float>(L.x0), static_cast<float>(L.x1), static_cast<float>(L.y0), static_cast<float>(L.y1)};
    double W = 0;
    for (double v = std::ceil(a.Minimum / a.Interval - 1e-6) * a.Interval; v <= a.Maximum + a.Interval * 1e-6; v += a.Interval)
        W = std::max(W, textWidth(BasUnits::FormatValue(v * s.ResultUnitFactor, s.ResultNumberFormat), st.fonts[5].size, F));
    const double T = st.lines[4].thickness * F;
    p.Ymin -= static_cast<float>(st.fonts[2].size * 1.6 * 2 * F + st.fonts[5].size * 2.0 * F + 15 * T);
    p.Ymax += static_cast<float>(st.fonts[5].size * 2.2 * F + st.fonts[2].size * 1.6 * 2 * F + 3 * T + F * st.OrdinateMarker);
    p.Xmin -= static_cast<float>(8 * T + W + st.fonts[5].size * F);
    p.Xmax += static_cast<float>(st.fonts[5].size * 4 * F);
    double legendCm = 0;
    if (st.legend.ShowSymbols && !s.LegendTexts.empty()) {
        double widest = 0;
        for (const std::string& t : s.LegendTexts) widest = std::max(widest, textWidth(t, st.fonts[4].size, 1));
        legendCm = (widest + st.fonts[4].size) / 10 + st.legend.SymbolsWidth * 1.25;
    }
    if (st.legend.ShowSectionPosition) legendCm = std::max<double>(legendCm, st.legend.SectionPositionWidth);
    L.legendRight = p.Xmin;
    p.Xmin -= static_cast<float>(legendCm * 10 * F);
    L.legendLeft = p.Xmin;
    if (st.legend.ShowTitleBlock) {
        L.titleTop = p.Ymax;
        p.Ymax += static_cast<float>(st.legend.TitleBlockHeight * 10 * F);
    }
    // A small margin, then the paper's proportions.
    p.Xmin -= 3 * F, p.Xmax += 3 * F, p.Ymin -= 3 * F, p.Ymax += 3 * F;
    const double w = p.Xmax - p.Xmin, h = p.Ymax - p.Ymin;
    const double nx = w * 1000 / st.PaperWidth, ny = h * 1000 / st.PaperHeight;
    if (ny > nx) {
        p.Xmax += static_cast<float>(ny / nx * w - w);  // the legend column stays at the left edge
    } else {
        const double dy = nx / ny * h - h;
        p.Ymin -= static_cast<float>(dy / 2), p.Ymax += static_cast<float>(dy / 2);
        if (st.legend.ShowTitleBlock) L.titleTop += dy / 2;
    }
    s.page = p;
    return L;
}

void drawCurves(Painter& P) {
    SectionProgram& s = P.s;
    const SectionSamples& sm = s.samples;
    const ValueAxis& a = s.axis;
    const double Max = a.Maximum, Min = a.Minimum, Sc = a.Scale;
    for (int32_t i = 1; i <= sm.SectionCount; ++i) {
        P.pen(rowPen(i));
        const size_t ii = static_cast<size_t>(i);
        for (int32_t j = 1; j < sm.PointCount; ++j) {
            const size_t j0 = static_cast<size_t>(j), j1 = j0 + 1;
            const double va = sm.Value[ii][j0], vb = sm.Value[ii][j1];
            if (s.ZeroMeansNoValue && (va == 0 || vb == 0)) continue;
            if (!sm.Inside[ii][j0] || !sm.Inside[ii][j1]) continue;
            if (noValue(va) || noValue(vb)) continue;
            if (!((va <= Max || vb <= Max) && (va >= Min || vb >= Min))) continue;
            const double sa0 = sectionPosition(s, ii, j0), sb0 = sectionPosition(s, ii, j1);
            double sa = sa0, sb = sb0, ya = Sc * va, yb = Sc * vb;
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
    const double dh = s.DhInt > 0 ? s.DhInt : 1;
    for (double x = std::ceil(L.x0 / dh - 1e-6) * dh; x <= L.x1 + 1e-5; x += dh) P.line(x, L.y0, x, L.y1);
    const double step = a.Interval * a.Scale;
    if (step > 0)
        for (double v = std::ceil(a.Minimum / a.Interval + 1e-6) * a.Interval; v < a.Maximum - a.Interval * 1e-6; v += a.Interval)
            if (std::fabs(v) > a.Interval * 1e-6) P.line(L.x0, v * a.Scale, L.x1, v * a.Scale);
}

bool validPoint(const SectionProgram& s, size_t i, size_t j) {
    const SectionSamples& sm = s.samples;
    const float v = sm.Value[i][j];
    return sm.Inside[i][j] && !(s.ZeroMeansNoValue && v == 0) && !noValue(v) && v <= s.axis.Maximum && v >= s.axis.Minimum;
}

void drawMarkers(Painter& P) {
    SectionProgram& s = P.s;
    gdi::SetBkMode(P.dc, gdi::OPAQUE);
    for (int32_t i = 1; i <= s.samples.SectionCount; ++i) {
        const int k = rowPen(i);
        P.pen(k);
        for (int32_t j = 1; j <= s.samples.PointCount; ++j)
            if (validPoint(s, static_cast<size_t>(i), static_cast<size_t>(j)))
                P.mark(sectionPosition(s, static_cast<size_t>(i), static_cast<size_t>(j)),
                       s.axis.Scale * s.samples.Value[static_cast<size_t>(i)][static_cast<size_t>(j)], k - 4);
    }
}

void drawValueLabels(Painter& P) {
    SectionProgram& s = P.s;
    const SectionSamples& sm = s.samples;
    P.font(1, gdi::TA_BASELINE, false);
    const double dx = 0.5 * ClsKalGraphic::FontHeight / 100.0;
    auto label = [&](size_t i, size_t j, double offset) {
        const double v = sm.Value[i][j];
        P.text(BasUnits::FormatValue(v * s.ResultUnitFactor, s.ResultNumberFormat), sectionPosition(s, i, j) + dx,
               s.axis.Scale * v + offset);
    };
    for (int32_t i = 1; i <= sm.SectionCount; ++i)
        for (int32_t j = 2; j < sm.PointCount; ++j) {
            const size_t ii = static_cast<size_t>(i), jj = static_cast<size_t>(j);
            if (!sm.Inside[ii][jj - 1] || !sm.Inside[ii][jj] || !sm.Inside[ii][jj + 1]) continue;
            const float vp = sm.Value[ii][jj - 1], v = sm.Value[ii][jj], vn = sm.Value[ii][jj + 1];
            const bool isMin = v < vp && v < vn, isMax = v > vp && v > vn;
            if (!(isMin || isMax) || !validPoint(s, ii, jj)) continue;
            label(ii, jj, isMax ? ClsKalGraphic::FontHeight / 100.0 : 0);
        }
    for (int32_t i = 1; i <= sm.SectionCount; ++i) {
        const size_t ii = static_cast<size_t>(i), jj = static_cast<size_t>(sm.PointCount);
        if (validPoint(s, ii, jj)) label(ii, jj, 0);
    }
}

void drawAxes(Painter& P, const Layout& L) {
    SectionProgram& s = P.s;
    const ValueAxis& a = s.axis;
    const float F = s.DrawingScale;
    P.pen(4);
    P.box(L.x0, L.y0, L.x1, L.y1);
    if (a.Minimum < 0 && a.Maximum > 0) P.line(L.x0, 0, L.x1, 0);
    const double tick = 2 * F, minor = F;
    // Value axis: labels at every interval left of the frame, three minor marks between.
    P.font(5, gdi::TA_RIGHT | gdi::TA_BASELINE, false);
    const double fh = ClsKalGraphic::FontHeight / 100.0;
    for (double v = std::ceil(a.Minimum / a.Interval - 1e-6) * a.Interval; v <= a.Maximum + a.Interval * 1e-6; v += a.Interval) {
        const double y = (std::fabs(v) < a.Interval * 1e-6 ? 0 : v) * a.Scale;
        P.line(L.x0 - tick, y, L.x0, y);
        for (int m = 1; m <= 3 && v + a.Interval * m / 4 <= a.Maximum + 1e-9; ++m)
            P.line(L.x0 - minor, y + a.Interval * a.Scale * m / 4, L.x0, y + a.Interval * a.Scale * m / 4);
        P.text(BasUnits::FormatValue((std::fabs(v) < a.Interval * 1e-6 ? 0 : v) * s.ResultUnitFactor, s.ResultNumberFormat),
               L.x0 - tick - F, y + fh * 0.35);
    }
    // Section-length axis along the lower edge.
    P.font(5, gdi::TA_CENTER | gdi::TA_TOP, false);
    const double dh = s.DhInt > 0 ? s.DhInt : 1;
    for (double x = std::ceil(L.x0 / dh - 1e-6) * dh; x <= L.x1 + 1e-5; x += dh) {
        P.line(x, L.y1, x, L.y1 + tick);
        for (int m = 1; m <= 3 && x + dh * m / 4 <= L.x1 + 1e-9; ++m) P.line(x + dh * m / 4, L.y1, x + dh * m / 4, L.y1 + minor);
        P.text(BasUnits::FormatValue(x * unitSettings().Unit_Length1Factor, s.settings.FmtDimension), x, L.y1 + tick + F * 0.5);
    }
    // Captions: value axis above the frame at its left, length unit at the right end.
    P.font(5, gdi::TA_LEFT | gdi::TA_BOTTOM);
    P.text(s.ResultTitle + " " + s.ResultUnitText, L.x0, L.y0 - tick);
    P.font(5, gdi::TA_LEFT | gdi::TA_TOP);
    P.text(unitSettings().Unit_Length1Symb, L.x1 + F * 2, L.y1 + tick + F * 0.5);
}

void drawHeadings(Painter& P, const Layout& L) {
    SectionProgram& s = P.s;
    const float F = s.DrawingScale;
    P.font(2, gdi::TA_RIGHT | gdi::TA_BASELINE);
    const double fh = ClsKalGraphic::FontHeight / 100.0;
    const double top = L.y0 - s.settings.fonts[5].size * 2.0 * F;
    P.text(s.project.TitelUe2, L.x1, top);
    P.text(s.project.TitelUe1, L.x1, top - fh * 1.6);
    const double below = L.y1 + s.settings.fonts[5].size * 2.2 * F + fh * 1.2;
    P.text(s.TitelU1, L.x1, below);
    P.text(s.TitelU2, L.x1, below + fh * 1.6);
}

void drawLegend(Painter& P, const Layout& L) {
    SectionProgram& s = P.s;
    const float F = s.DrawingScale;
    P.font(4, gdi::TA_LEFT | gdi::TA_BASELINE);
    const double fh = ClsKalGraphic::FontHeight / 100.0;
    const double x0 = L.legendLeft + 3 * F, len = s.settings.legend.SymbolsWidth * 10 * F;
    double y = L.y0 + fh;
    for (size_t i = 0; i < s.LegendTexts.size() && i < 14; ++i, y += fh * 1.8) {
        const int k = static_cast<int>(i) + 6;
        P.pen(std::min(k, 22));
        P.line(x0, y - fh * 0.3, x0 + len, y - fh * 0.3);
        if (s.settings.plot.DrawMarkers) P.mark(x0 + len / 2, y - fh * 0.3, static_cast<int>(i) + 2);
        P.text(s.LegendTexts[i], x0 + len + F * 2, y);
    }
}

void drawSectionPlan(Painter& P, const Layout& L) {
    SectionProgram& s = P.s;
    const float F = s.DrawingScale;
    const SectionNet& n = s.project.net;
    if (n.NK < 1) return;
    const double bw = s.settings.legend.SectionPositionWidth * 10 * F, bh = s.settings.legend.SectionPositionHeight * 10 * F;
    const double bx = L.legendLeft + 2 * F, by = L.y1 - bh;
    const double sx = n.NetXmax - n.NetXmin, sy = n.NetYmax - n.NetYmin;
    const double k = std::min(sx > 0 ? (bw - 2 * F) / sx : 1e9, sy > 0 ? (bh - 2 * F) / sy : 1e9);
    const double scale = k < 1e9 ? k : 1;
    // Plan with y up inside the box.
    const double ox = (bw - sx * scale) / 2, oy = (bh - sy * scale) / 2;
    auto X = [&](double x) { return bx + ox + (x - n.NetXmin) * scale; };
    auto Y = [&](double y) { return by + bh - oy - (y - n.NetYmin) * scale; };
    P.pen(20);
    for (int32_t e = 1; e <= n.NE; ++e) {
        const FElementType& el = n.FElement[static_cast<size_t>(e)];
        const int c = static_cast<int>(el.Type);
        for (int q = 1; q <= c; ++q) {
            const size_t a = static_cast<size_t>(el.Node[q]), b = static_cast<size_t>(el.Node[q % c + 1]);
            P.line(X(n.XGriD[a]), Y(n.YGriD[a]), X(n.XGriD[b]), Y(n.YGriD[b]));
        }
    }
    P.pen(5);
    const SectionSamples& sm = s.samples;
    const int32_t rows = kindOf(s.Tag) == SectionKind::MaxMin ? static_cast<int32_t>(sm.X.size()) - 1
                         : s.cases.ProjectCount >= 2              ? 1
                                                                  : sm.SectionCount;
    for (int32_t i = 1; i <= rows; ++i) {
        const size_t ii = static_cast<size_t>(i), last = static_cast<size_t>(sm.PointCount);
        P.line(X(sm.X[ii][1]), Y(sm.Y[ii][1]), X(sm.X[ii][last]), Y(sm.Y[ii][last]));
    }
    P.pen(4);
    P.box(bx, by, bx + bw, by + bh);
    gdi::SetBkMode(P.dc, gdi::OPAQUE);
}

void drawTitleBlock(Painter& P, const Layout& L) {
    SectionProgram& s = P.s;
    const float F = s.DrawingScale;
    const SectionPage& p = s.page;
    if (s.settings.plot.SheetWithBorder) {
        P.pen(2);
        P.box(p.Xmin + F, p.Ymin + F, p.Xmax - F, p.Ymax - F);
    }
    if (!s.settings.legend.ShowTitleBlock) return;
    const double bw = s.settings.legend.TitleBlockWidth * 10 * F, bh = s.settings.legend.TitleBlockHeight * 10 * F;
    const double x1 = p.Xmax - 2 * F, x0 = x1 - bw, y0 = L.titleTop, y1 = y0 + bh;
    P.pen(3);
    P.box(x0, y0, x1, y1);
    P.font(3, gdi::TA_RIGHT | gdi::TA_BASELINE);
    const double fh = ClsKalGraphic::FontHeight / 100.0;
    const std::string lines[] = {
        "مقياس الرسم 1 : " + BasUnits::FormatValue(std::nearbyint(s.DrawingScale * 1000.0), "0"),
        "ملف: " + s.project.Proda + (s.PageNumberText.empty() ? "" : "   صفحة: " + s.PageNumberText),
        s.project.Auftr, s.project.Datum, s.project.Proj};
    double y = y0 + fh * 1.4;
    for (const std::string& t : lines) {
        if (y > y1) break;
        if (!t.empty()) P.text(t, x1 - F * 2, y);
        y += fh * 1.4;
    }
}

}  // namespace

int32_t logicalX(double x) {
    return static_cast<int32_t>(std::nearbyint(static_cast<float>(100.0 * x) * static_cast<double>(VORNAGraphicClass::StoredAdjustmentFactor())));
}
int32_t logicalY(double y) { return logicalX(y); }

PageView wholePageView(const SectionProgram& s) {
    PageView v;
    v.orgX = logicalX(s.page.Xmin);
    v.orgY = logicalY(s.page.Ymin);
    v.extX = std::max(1, logicalX(s.page.Xmax) - v.orgX);
    v.extY = std::max(1, logicalY(s.page.Ymax) - v.orgY);
    return v;
}

void recordSectionPage(SectionProgram& s) {
    if (s.DrawingScale <= 0) s.DrawingScale = 0.1f;
    VORNAGraphicClass::AdjustmentFactor(0.05f / s.DrawingScale);
    VORNAGraphicClass::Xo = VORNAGraphicClass::yo = VORNAGraphicClass::Beta = 0;
    VORNAGraphicClass::x_Rotation = VORNAGraphicClass::y_Rotation = VORNAGraphicClass::Z_Rotation = 0;
    const Layout L = planPage(s);
    const gdi::HDC dc = gdi::CreateMetaFile();
    if (!dc) throw plat::VbError(plat::kErrOutOfMemory, "the page could not be recorded");
    const int32_t previous = ClsKalGraphic::TargetDevice_hDC;
    ClsKalGraphic::TargetDevice_hDC = dc;
    struct Restore {
        int32_t prev;
        ~Restore() { ClsKalGraphic::TargetDevice_hDC = prev; }
    } restore{previous};
    gdi::HMETAFILE mf = 0;
    try {
        gdi::SetBkMode(dc, gdi::OPAQUE);
        {
            Painter P(s, dc);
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
    if (s.MetafileHandle) gdi::DeleteMetaFile(s.MetafileHandle);
    s.MetafileHandle = mf;
}

}  // namespace sections
