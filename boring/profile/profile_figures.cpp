// Small figures of the boring page: the level mark, the foundation block,
// the measuring bar, and the limit-depth diagram of a page entry.
#include <cmath>

#include "boring/profile/profile_drawing.h"
#include "boring_lib/drawing/pelora_graphic_class.h"
#include "common/drawing/cls_kal_graphic.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"

namespace vornaboring::profile {

namespace {

// A zero handle selects nothing, so the pen chosen before stays in use.
void selectPen(int32_t pen) {
    if (pen) gdi::SelectObject(ClsKalGraphic::TargetDevice_hDC, pen);
}

// ClsKalGraphic::FontHeight is read afresh on each call and divided by 100, so positions derived
// from it follow whatever value is current at that moment.
float fontHeight() { return static_cast<float>(ClsKalGraphic::FontHeight) / 100.0f; }

}  // namespace

// The triangle stands on its tip, with its base r above y. Entry 0 of the coordinate lists is a
// filler, as the points count from 1. With a text height of 0.4, r is 0.2 and the level line runs
// 0.22 to each side of x.
void DrawLevelMark(float x, float y, int32_t brush) {
    PELORAGraphicClass g;
    const float r = 0.5f * fontHeight();
    g.DrawPolygon(3, {0, x, x - r, x + r}, {0, y, y + r, y + r}, brush);
    g.MovePen(x - 1.1f * r, y);
    g.plot(x + 1.1f * r, y);
}

void DrawFoundationBlock(const BoringProgramState& s, const DrawingParameters& par, const ProfileSettings& set,
                         const PageResources& res, float x, float w) {
    PELORAGraphicClass g;
    const float tf = s.Foundation.FoundationDepth, d = s.Foundation.PlateThickness;
    selectPen(res.Pens[7]);
    // With y upward and ground at 0, a depth of 1.5 and a thickness of 0.5 give a block from -1.5
    // to -1.0.
    g.Draw_box(x + 0.1f * w, -tf, x + 1.1f * w, d - tf, par.ColourFoundation ? res.Brushes[18] : res.NullBrush);
    // The block is already drawn here; a zero depth or thickness suppresses only the marks and
    // labels.
    if (tf == 0 || d == 0 || !set.ShowFoundationLabels) return;
    selectPen(res.Pens[8]);
    g.TextAtt(0, 0);
    const float xm = x + 1.3f * w, FH = fontHeight();
    const auto labels = FoundationLabels(s.Foundation, set);
    DrawLevelMark(xm, -tf, res.Brushes[19]);
    g.PlotText(labels[0], xm + 0.75f * FH, -tf + FH);
    DrawLevelMark(xm, d - tf, res.Brushes[19]);
    g.PlotText(labels[1], xm + 0.75f * FH, d - tf + FH);
}

void DrawMeasuringBar(const DrawingParameters& par, const ProfileSettings& set, const PageResources& res, float x,
                      float w, float depth) {
    const float h = par.MeasuringBarInterval;
    // The interval is the divisor of the segment count below, so zero must leave first.
    if (h == 0) return;
    PELORAGraphicClass g;
    // Rounds to whole segments, so the bar may end up to half an interval above or below depth: at
    // interval 1, 10.4 gives 10 segments and 10.5 gives 11.
    const int n = static_cast<int>(std::floor(depth / h + 0.5f));
    g.TextAtt(0, 0);
    selectPen(res.Pens[8]);
    const float FH = fontHeight();
    for (int i = 1; i <= n; ++i) {
        // Odd segments are filled, so the one touching the ground always is; the value written
        // beside a segment belongs to its lower end.
        g.Draw_box(x + w, -(i - 1) * h, x + 2 * w, -i * h, i % 2 == 1 ? res.Brushes[18] : res.NullBrush);
        if (set.ShowMeasureBarValues)
            g.PlotText(BasUnits::FormatValue(i * set.LengthFactor * h, set.FormatDim), x + 2.3f * w + 0.2f * FH,
                       -i * h + FH);
    }
}

// The caller must pass an i valid for the column positions of geo, and stress lists filled for
// points 0..n, with ResultDepth one entry longer. Soil weight is drawn to the left of the column
// axis, foundation stress to the right of a shifted baseline xE.
void DrawLimitDepthDiagram(const BoringProgramState& s, const DrawingParameters& par, const ProfileSettings& set,
                           const ProfileGeometry& geo, const PageResources& res, size_t i, const LimitDepthFile& f,
                           ProfileResult& out) {
    PELORAGraphicClass g;
    const float ss = geo.StressScale;
    const int n = f.PointCount;
    const auto N = static_cast<size_t>(n);
    const float h = geo.DrawingScale * set.FontSize1;
    const std::string stressUnit = " " + set.StressSymbol;
    auto stressText = [&](double v) { return BasUnits::FormatValue(v * set.StressFactor, "") + stressUnit; };
    // Points count from 1 and the largest polygon has n + 3 of them, hence N + 4 entries with
    // entry 0 unused.
    std::vector<float> X(N + 4, 0.0f), Y(N + 4, 0.0f);
    selectPen(res.Pens[9]);
    const float xA = geo.ItemStartX[i], xB = geo.ItemEndX[i], x0 = geo.ColumnX[i];
    // The flags are only ever set here, so they add up over the columns sharing one result.
    out.SeenStressSE = out.SeenStressSV = true;
    auto brush = [&](int k) { return par.ColourLimitDepth ? res.Brushes[static_cast<size_t>(k)] : res.NullBrush; };
    auto polygon = [&](int count, int k) {
        g.DrawPolygon(static_cast<int16_t>(count), std::vector<float>(X.begin(), X.begin() + count + 1),
                      std::vector<float>(Y.begin(), Y.begin() + count + 1), brush(k));
    };
    // Soil weight, from the ground.
    X[1] = x0;
    // The outline starts at zero stress on the ground; point 0 of the file is not used for this
    // polygon.
    Y[1] = 0;
    for (int k = 1; k <= n; ++k) {
        X[static_cast<size_t>(k) + 1] = x0 - ss * f.StressSV[static_cast<size_t>(k)];
        Y[static_cast<size_t>(k) + 1] = -f.ResultDepth[static_cast<size_t>(k)];
    }
    X[N + 2] = x0;
    Y[N + 2] = -f.ResultDepth[N];
    // Start point, points 1..n and the return to the axis: n = 3 gives 5 corners.
    polygon(n + 2, 22);
    if (set.ShowStressValues) {
        g.TextAtt(2, 0);
        g.PlotText("SV = " + stressText(f.StressSV[N]), x0, -f.ResultDepth[N] - 0.25f * fontHeight());
    }
    // Boring numbers count from 1; 0 stands for no entry and leaves the name out.
    const int16_t b = i < s.ChosenBorings.size() ? s.ChosenBorings[i] : 0;
    if (set.ShowBoringName && b >= 1 && b <= static_cast<int>(s.Data.Borings.size())) {
        g.TextAtt(30, 0);
        g.PlotText(s.Data.Borings[static_cast<size_t>(b - 1)].BoringName, x0, 0.25f * fontHeight());
    }
    // The baseline moves right to make room for the SD figure, which extends left from it. With a
    // scale of 0.01, SE 200 at the first point and SD 50 at the last, xE is x0 + 0.3 + 0.5, and
    // the SD edge at the last point stays 0.3 clear of the axis.
    float xE = x0 + 0.15f * ss * f.StressSE[0];
    if (f.HasStressSD) xE += ss * f.StressSD[N];
    g.MovePen(xA, 0);
    g.plot(xB, 0);
    if (set.ShowLimitDepth) {
        g.TextAtt(0, 0);
        // Entry n + 1 is the limit depth itself, not a point of the curves.
        const float xM = xE + 0.5f * ss * f.StressSE[0], z = f.ResultDepth[N + 1];
        DrawLevelMark(xM, -z, res.Brushes[0]);
        g.PlotText(std::string("العمق الفعال") + " = " + BasUnits::FormatValue(z * set.LengthFactor, set.FormatDim) +
                       " " + set.LengthSymbol,
                   xM + 0.6f * fontHeight(), -z + fontHeight());
    }
    // Stress from the foundation, hanging from the foundation level.
    X[1] = xE;
    Y[1] = -f.ResultDepth[0];
    for (int k = 0; k <= n; ++k) {
        X[static_cast<size_t>(k) + 2] = xE + ss * f.StressSE[static_cast<size_t>(k)];
        Y[static_cast<size_t>(k) + 2] = -f.ResultDepth[static_cast<size_t>(k)];
    }
    X[N + 3] = xE;
    Y[N + 3] = -f.ResultDepth[N];
    // All n + 1 points plus one baseline corner at each end.
    polygon(n + 3, 20);
    if (set.ShowStressValues) {
        g.TextAtt(0, 0);
        g.PlotText("SE = " + stressText(f.StressSE[0]), xE, -f.ResultDepth[0] + 1.25f * h);
    }
    if (!f.HasStressSD) return;
    out.SeenStressSD = true;
    // Only the stress corners change: the depths in Y and the start corner X[1] are reused from
    // the SE polygon, so this must follow it.
    for (int k = 0; k <= n; ++k) X[static_cast<size_t>(k) + 2] = xE - ss * f.StressSD[static_cast<size_t>(k)];
    X[N + 3] = xE;
    polygon(n + 3, 21);
    if (set.ShowStressValues) {
        g.TextAtt(0, 0);
        // X[N + 2] still holds the SD edge at the deepest point, where the label starts.
        g.PlotText("SD = " + stressText(f.StressSD[N]), X[N + 2], -f.ResultDepth[N] - 0.25f * fontHeight());
    }
}

}  // namespace vornaboring::profile
