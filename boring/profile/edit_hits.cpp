/*
 * Turns a click point into the first page item whose recomputed area contains it. FindHit tests
 * the page-wide items, then hands profile columns to profileColumn, and tests the measuring bar
 * last; a Hit with target None means the search goes on. Positions come from the stored
 * arrangement plus text widths measured again here, so the offsets must match those used for
 * drawing. Areas are integer rectangles in hundredths of a page unit, except in the title block,
 * which compares doubles.
 */
#include "boring/profile/edit_hits.h"

#include <algorithm>
#include <cmath>

#include "common/core/cls_kalder.h"
#include "common/drawing/cls_kal_graphic.h"
#include "program_common/units/bas_units.h"

namespace vornaboring::edit {

// Accepts the corners in either order. Because y grows upward, Top gets the larger y: (5, 1) and
// (2, 8) give Left 2, Top 8, Right 5, Bottom 1.
HitRect MakeRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return {std::min(x1, x2), std::max(y1, y2), std::max(x1, x2), std::min(y1, y2)};
}

// The half-open edges give a shared border to one rectangle: a click at y = -100 between two
// stacked layers belongs to the lower one. A rectangle without width or height can't be hit.
bool PointInRect(const HitRect& r, int32_t x, int32_t y) {
    return r.Left <= x && x < r.Right && r.Bottom < y && y <= r.Top;
}

HitRect PageRect(float x1, float y1, float x2, float y2) {
    // In the default rounding mode 0.125 becomes 12 and 0.375 becomes 38.
    auto u = [](float v) { return static_cast<int32_t>(std::nearbyint(static_cast<double>(v) * 100.0)); };
    return MakeRect(u(x1), u(y1), u(x2), u(y2));
}

namespace {

// A line without an entry in the list counts as having no thickness.
float thickness(const LAYOUT::PageFurniture& f, size_t i) { return i < f.ThicknessLine.size() ? f.ThicknessLine[i] : 0.0f; }

// Leaves boring, layer, column and index at their defaults; a caller that needs them fills them in
// afterwards.
Hit make(Target t, HitRect r = {}, std::string text = {}) {
    Hit h;
    h.target = t;
    h.rect = r;
    h.text = std::move(text);
    return h;
}

// The title block's five fields (strict on all sides, unrounded).
Hit titleBlock(const PageModel& m, double x, double y) {
    const PageGeometry& page = *m.page;
    const LAYOUT::PageFurniture& f = *m.furniture;
    const float s = page.DrawingScale;
    const LAYOUT::FontSetting& font3 = f.Fonts[LAYOUT::FontSchriftfeld];
    // The left and bottom edges lie inside the frame line, hence the added thickness; the factor
    // 100 brings page units to the units of the click.
    const double L = (page.PageLeft + s * thickness(f, 9)) * 100.0;
    const double B = (page.PageBottom + s * thickness(f, 9)) * 100.0;
    const double R = (page.PageLeft + s * 10 * (*m.legend)[0].KeyWidth) * 100.0;
    const double T = (page.PageBottom + s * 10 * (*m.legend)[0].KeyHeight) * 100.0;
    const double H = T - B;
    auto W = [&](const std::string& t) { return ClsKalGraphic::GetTextWidth(t, s * font3.Size, font3.Face); };
    const float ws = W("مقياس الرسم 1: " + LAYOUT::ScaleNumberText(s));
    const float wf = W(std::string("ملف") + ": " + f.FileName);
    const float wp = W(std::string("رقم الصفحة") + ": " + m.s->Titles.Seite);
    // The widest of the three right-hand lines plus one font size; the description field ends this
    // far left of them.
    const double Wc = (std::max({ws, wf, wp}) + s * font3.Size) * 100.0;
    const double xr = R - 0.5 * s * font3.Size * 100.0;
    auto in = [&](double x1, double x2, double y1, double y2) { return x1 < x && x < x2 && y1 < y && y < y2; };
    // With B = 0 and T = 100 the bands are 60 to 100 for the office, 0 to 55 for the description,
    // and on the right 0 to 15 for the page number, 35 to 55 for the scale and 15 to 35 for the
    // file name. A click between 55 and 60 finds no field.
    if (in(L, R, T - 0.4 * H, T)) return make(Target::OfficeName);
    if (in(L, xr - Wc, B, T - 0.45 * H)) return make(Target::ProjectDescription);
    if (in(xr - wp * 100.0, xr, B, T - 0.85 * H)) return make(Target::PageNumber);
    if (in(xr - ws * 100.0, xr, T - 0.65 * H, T - 0.45 * H)) return make(Target::DrawingScale);
    if (in(xr - wf * 100.0, xr, T - 0.85 * H, T - 0.65 * H)) return make(Target::FileName);
    return {};
}

// The tests of one profile column: layer boxes, the name, the labels and property lines.
Hit profileColumn(const PageModel& m, size_t i, int16_t b, int32_t x, int32_t y) {
    const BoringProgramState& s = *m.s;
    const profile::ProfileSettings& set = *m.set;
    const float scale = m.page->DrawingScale;
    const kalfiles::Boring& bor = s.Data.Borings[static_cast<size_t>(b - 1)];
    const float h = scale * set.FontSize1;
    float xL = m.geo->ColumnX[i], xR = xL + scale * set.BoringOrdinate;
    // Simplified columns have no box, so both edges collapse to its centre line and the texts on
    // either side are placed from there.
    if (m.par->SimplifiedProfiles) xL = xR = (xL + xR) / 2;
    const float xA = xL - h, xB = xR + 1.5f * h, tl = scale * set.LayerLineThickness;
    auto W = [&](const std::string& t) { return ClsKalGraphic::GetTextWidth(t, h, set.FontFace1); };
    const int c = static_cast<int>(bor.Layers.size());
    // Depth 0 is the ground, so the first layer needs no special case when thicknesses are formed.
    auto depth = [&](int k) { return k == 0 ? 0.0f : bor.Layers[static_cast<size_t>(k - 1)].LayerDepth; };
    auto hit = [&](Target t, int k, HitRect r, std::string text = {}) {
        Hit h = make(t, r, std::move(text));
        h.boring = b;
        h.layer = k;
        h.column = i;
        return h;
    };
    if (!m.par->SimplifiedProfiles) {
        float y1 = 0;
        for (int k = 1; k <= c; ++k) {
            const float y2 = y1 - (depth(k) - depth(k - 1));
            const HitRect r = PageRect(xL, y1, xR, y2);
            if (PointInRect(r, x, y)) return hit(Target::LayerSymbols, k, r);
            y1 = y2;
        }
    }
    // The name is centred over the box, from 0.25 to 1.25 text heights above the ground.
    if (set.ShowBoringName) {
        const float xm = (xL + xR) / 2, w = W(bor.BoringName);
        const HitRect r = PageRect(xm - w / 2, 0.25f * h, xm + w / 2, 1.25f * h);
        if (PointInRect(r, x, y)) return hit(Target::BoringName, 0, r, bor.BoringName);
    }
    const float f = profile::LabelBlockFactor(set, tl);
    const profile::SoilNameTable table = profile::LookUpLayerSoilNames(bor);
    float yA = 0;
    for (int k = 1; k <= c; ++k) {
        const std::string label = profile::LayerSoilLabel(table, k);
        yA = std::min(-depth(k), yA - f * h);
        if (set.ShowLayerSymbol) {
            // The soil label sits above the depth text, which takes 0.2 h to 1.2 h; without that
            // text it drops to 0.2 h.
            const float y0 = yA + h * (set.ShowLayerDepth ? 1.7f : 0.2f) + tl;
            const HitRect r = PageRect(xA - W(label), y0, xA, y0 + h);
            if (PointInRect(r, x, y)) return hit(Target::LayerSymbols, k, r);
        }
        if (set.ShowLayerDepth) {
            const std::string t = BasUnits::FormatValue(depth(k) * set.LengthFactor, set.FormatDim);
            const float y0 = yA + 0.2f * h + tl;
            const HitRect r = PageRect(xA - W(t), y0, xA, y0 + h);
            if (PointInRect(r, x, y)) return hit(Target::LayerDepth, k, r);
        }
        if (set.ShowLayerText && b - 1 < static_cast<int>(s.LayerTexts.size()) &&
            k - 1 < static_cast<int>(s.LayerTexts[static_cast<size_t>(b - 1)].size())) {
            const LayerTextLines& t = s.LayerTexts[static_cast<size_t>(b - 1)][static_cast<size_t>(k - 1)];
            // The lines are tested with the properties whatever the drawing shows.
            const auto lines = profile::LayerPropertyLines(t, true);
            // The three lines start 2.55, 1.45 and 0.35 text heights above the block edge, not
            // counting tl, which leaves 0.1 h between them.
            const float yP = yA + 3.7f * h + tl - 1.15f * h;
            for (int j = 0; j < 3; ++j) {
                const float y0 = yP - 1.1f * h * static_cast<float>(j);
                const HitRect r = PageRect(xB, y0, xB + W(lines[static_cast<size_t>(j)]), y0 + h);
                if (PointInRect(r, x, y)) return hit(Target::LayerProperties, k, r);
            }
        }
    }
    // The water-level mark and its depth, at the columns of the page's first boring.
    if (m.par->DrawWaterTable && m.geo->SteadyStateShown && b == m.geo->SteadyStateBoring) {
        // The mark is tested as a square standing on the water level; its depth text begins 1.5
        // mark widths from the strip's left edge, the same distance the arrangement reserves.
        const float mm = scale * set.WaterTableOrdinate, xl = m.geo->WaterStripLeft[i], y0 = -m.geo->SteadyStateDepth;
        HitRect r = PageRect(xl, y0, xl + mm, y0 + mm);
        if (PointInRect(r, x, y)) return hit(Target::Groundwater, 0, r);
        const std::string t = BasUnits::FormatValue(m.geo->SteadyStateDepth * set.LengthFactor, set.FormatDim);
        const float yb = y0 + 0.2f * h + scale * thickness(*m.furniture, 6);
        r = PageRect(xl + 1.5f * mm, yb, xl + 1.5f * mm + W(t), yb + h);
        if (PointInRect(r, x, y)) return hit(Target::Groundwater, 0, r);
    }
    return {};
}

}  // namespace

// The pointers in m are dereferenced without a null check, so the caller must set them. The order
// of the tests decides which item wins where areas overlap.
Hit FindHit(const PageModel& m, int32_t x, int32_t y) {
    const BoringProgramState& s = *m.s;
    const PageGeometry& page = *m.page;
    const LegendSettings& legend = *m.legend;
    const profile::ProfileSettings& set = *m.set;
    const float scale = page.DrawingScale;
    if (legend[0].ShowKey)
        if (Hit h = titleBlock(m, x, y); h.target != Target::None) return h;
    if (legend[1].ShowKey && m.LegendEntryCount > 0) {
        float x0 = 0, y0 = 0;
        LAYOUT::GetKeyOrigin(page, legend, *m.furniture, m.LegendEntryCount, x0, y0);
        const int n = m.LegendEntryCount;
        const float a = legend[1].KeyWidth * 10 * scale, e = legend[1].KeyHeight * 10 * scale;
        // The integer division n / 2 is intended to happen before the cast. For n = 3 the key
        // reaches from 1.75 e above y0 to 1.75 e below it; for n = 2 from 1.75 e above to 0.5 e
        // below.
        const float yT = static_cast<float>(n / 2) * 1.25f * e + y0 + 0.5f * e;
        const float yB = yT - ((static_cast<float>(n) - 1) * 1.25f + 1) * e;
        const HitRect r = PageRect(x0 + 0.25f * a, yT, x0 + 1.25f * a, yB);
        if (PointInRect(r, x, y)) return make(Target::Key, r);
    }
    if (s.Mode != ProgramMode::EditMode) {
        const LAYOUT::FontSetting& title = m.furniture->Fonts[LAYOUT::FontTitle];
        // The line height is rounded to hundredths of a page unit, while the text width below uses
        // the unrounded size.
        const float h = static_cast<float>(std::nearbyint(title.Size * 100 * scale)) / 100;
        const float g = scale * set.FontSize1;
        const std::string* lines[4] = {&s.Titles.TitelUe1, &s.Titles.TitelUe2, &s.Titles.TitelU1, &s.Titles.TitelU2};
        const float tops[4] = {page.DrawingTop + g + 2.2f * h, page.DrawingTop + g + 1.1f * h,
                               page.DrawingBottom - 0.25f * h - g, page.DrawingBottom - 1.35f * h - g};
        for (int j = 0; j < 4; ++j) {
            // An empty line can't be hit, but the other lines keep their places because the tops
            // are fixed.
            if (lines[j]->empty()) continue;
            const float w = ClsKalGraphic::GetTextWidth(*lines[j], scale * title.Size, title.Face);
            const HitRect r = PageRect(0, tops[j], w, tops[j] - h);
            if (PointInRect(r, x, y)) {
                Hit hit = make(Target::Heading, r, *lines[j]);
                hit.index = j + 1;
                return hit;
            }
        }
    }
    // The columns (edit mode), or the depth the measuring bar reaches (view mode).
    float maxDepth = 0;
    // The smaller count keeps the index valid in both lists.
    const size_t n = std::min(s.ChosenBorings.size(), m.geo->ColumnX.size());
    for (size_t i = 0; i < n; ++i) {
        const int16_t b = s.ChosenBorings[i];
        if (b < 1 || b > static_cast<int>(s.Data.Borings.size())) continue;
        const bool limit = i < s.ChosenBoringKinds.size() && s.ChosenBoringKinds[i] != 0;
        const kalfiles::Boring& bor = s.Data.Borings[static_cast<size_t>(b - 1)];
        if (s.Mode == ProgramMode::ViewMode) {
            if (!limit) {
                if (!bor.Layers.empty()) maxDepth = std::max(maxDepth, bor.Layers.back().LayerDepth);
            } else {
                const std::string path = profile::LimitDepthFileName(set.DataDir, set.Proda, b);
                // Ends the search at once, so the measuring bar is not tested when results are
                // missing.
                if (ClsKalder::FileNotExist(path)) return make(Target::MissingResults);
                const profile::LimitDepthFile f = profile::ReadLimitDepthResults(path, set.LD1DepthOffset);
                maxDepth = std::max(maxDepth, f.ResultDepth[static_cast<size_t>(f.PointCount)]);
            }
            // In view mode a column just contributes its depth and takes no clicks itself.
            continue;
        }
        if (limit) continue;
        if (Hit h = profileColumn(m, i, b, x, y); h.target != Target::None) return h;
    }
    // The measuring bar right of the last column and the foundation.
    const DrawingParameters& par = *m.par;
    // Guards the access to the last column's end and the division by the interval.
    if (n > 0 && par.DrawMeasuringBar && par.MeasuringBarInterval != 0) {
        const float h = scale * set.FontSize1;
        auto W = [&](const std::string& t) { return ClsKalGraphic::GetTextWidth(t, h, set.FontFace1); };
        float x0 = m.geo->ItemEndX[n - 1];
        if (par.DrawFoundation && s.Foundation.FoundationShown) {
            x0 += 1.3f * scale * set.FoundOrdinate;
            if (set.ShowFoundationLabels) {
                const auto labels = profile::FoundationLabels(s.Foundation, set);
                x0 += std::max(W(labels[0]), W(labels[1])) + h;
            }
        }
        const float bw = scale * set.MeasurBarOrdinate;
        float xr = x0 + 2.3f * bw;
        if (set.ShowMeasureBarValues)
            xr += 0.2f * std::nearbyint(h * 100) / 100 + W(BasUnits::FormatValue(0, set.FormatDim));
        // Rounds to whole intervals: with an interval of 5, a depth of 12 gives 2 steps down to
        // -10, and 13 gives 3 down to -15. Outside view mode maxDepth is still 0, so the rectangle
        // has no height and takes no click.
        const float q = std::floor(maxDepth / par.MeasuringBarInterval + 0.5f);
        const HitRect r = PageRect(x0 + bw, 0, xr, -q * par.MeasuringBarInterval);
        if (PointInRect(r, x, y)) return make(Target::MeasuringBar, r);
    }
    return {};
}

}  // namespace vornaboring::edit
