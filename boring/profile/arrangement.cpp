// The arrangement of the boring page: where every column stands, the stress
// scale of the limit-depth diagrams and the page extents, from the texts the
// drawing will write (measured, never drawn here); and the limit-depth results.
#include <algorithm>
#include <cmath>

#include "boring/profile/profile_drawing.h"
#include "common/core/cls_kalder.h"
#include "common/drawing/cls_kal_graphic.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"

namespace vornaboring::profile {

namespace {

// Leaves out untouched when the index is past the end. Callers reuse one variable for several
// reads, so they must test the result before looking at the value.
template <typename T>
bool at(const std::vector<T>& v, size_t i, T& out) {
    if (i >= v.size()) return false;
    out = v[i];
    return true;
}

}  // namespace

// Starts from base and replaces a setting when its list has an entry at that index and the value
// passes the range test. Short or empty lists therefore keep the base values. Entry 0 of the lists
// is not read.
ProfileSettings SettingsFromDrawing(const std::vector<std::string>& fontFace, const std::vector<float>& fontSize,
                                    const std::vector<float>& lineThickness, const std::vector<float>& ordinates,
                                    const std::vector<bool>& display, ProfileSettings base) {
    ProfileSettings s = std::move(base);
    std::string face;
    if (at(fontFace, 1, face) && !face.empty()) s.FontFace1 = face;
    float v = 0;
    if (at(fontSize, 1, v) && v > 0) s.FontSize1 = v;
    if (at(fontSize, 2, v) && v > 0) s.FontSizeTitle = v;
    if (at(lineThickness, 4, v) && v >= 0) s.LayerLineThickness = v;
    if (at(lineThickness, 6, v) && v >= 0) s.WaterLineThickness = v;
    // The common defaults leave the box width and the gap to the program; a
    // width of 0 would hide the layers.
    float* items[8] = {nullptr, &s.BoringOrdinate, &s.FoundOrdinate, &s.MeasurBarOrdinate, &s.SeparateDistance,
                       &s.WaterTableOrdinate, &s.LimitDepthOrdinate, nullptr};
    // the water-level mark (item 5) may be 0: its triangle then collapses
    for (size_t i = 1; i <= 6; ++i)
        if (at(ordinates, i, v) && (v > 0 || (i == 5 && v == 0))) *items[i] = v;
    bool f = true;
    // Slot 0 is a placeholder so that the array index equals the index in display; the loop must
    // start at 1 because that slot is null.
    bool* flags[10] = {nullptr,
                       &s.ShowBoringName,
                       &s.ShowLayerText,
                       &s.ShowLayerDepth,
                       &s.ShowLayerSymbol,
                       &s.ShowMeasureBarValues,
                       &s.ShowFoundationLabels,
                       &s.ShowWaterLevel,
                       &s.ShowLimitDepth,
                       &s.ShowStressValues};
    for (size_t i = 1; i <= 9; ++i)
        if (i < display.size()) {
            f = display[i];
            *flags[i] = f;
        }
    // Has to follow the loop, so that it copies the switch after display has been applied.
    s.ShowWaterDepth = s.ShowWaterLevel;  // one switch for both water-level texts
    return s;
}

// Adds no separator: dataDir "D/", proda "P" and k 3 give "D/P3.LD1", so dataDir must bring its
// own trailing slash.
std::string LimitDepthFileName(const std::string& dataDir, const std::string& proda, int k) {
    return dataDir + proda + std::to_string(k) + ".LD1";
}

// Reads the values strictly in sequence: two that are dropped, the count n, n + 1 records of six
// numbers, and one closing depth. depthOffset is added to the record depths, while the closing
// depth is stored as read.
LimitDepthFile ReadLimitDepthResults(const std::string& path, float depthOffset) {
    LimitDepthFile f;
    try {
        plat::TextFileReader in(path);
        // The two dropped reads still have to happen, because they move the reader on to the
        // count.
        in.inputLong();
        in.inputSingle();
        const int32_t n = in.inputLong();
        // Tested before the allocations below, since a negative count cast to size_t would ask for
        // an enormous vector.
        if (n < 0 || n > 1000000) throw plat::VbError(plat::kErrSubscriptOutOfRange, "عدد النقاط غير صالح", path);
        f.PointCount = n;
        // One slot more than the stresses have: for n = 2 the records fill depths 0 to 2 and slot
        // 3 takes the closing limit depth. A count of 0 still means one record.
        f.ResultDepth.assign(static_cast<size_t>(n) + 2, 0.0f);
        for (auto* v : {&f.StressSE, &f.StressSD, &f.StressSum, &f.StressSV}) v->assign(static_cast<size_t>(n) + 1, 0.0f);
        for (int32_t k = 0; k <= n; ++k) {
            const auto i = static_cast<size_t>(k);
            f.ResultDepth[i] = in.inputSingle() + depthOffset;
            f.StressSE[i] = in.inputSingle();
            f.StressSD[i] = in.inputSingle();
            f.StressSum[i] = in.inputSingle();
            f.StressSV[i] = in.inputSingle();
            // One nonzero value is enough; the arrangement then reserves extra width for this
            // stress.
            if (f.StressSD[i] != 0) f.HasStressSD = true;
            in.inputSingle();  // the ratio
        }
        f.ResultDepth[static_cast<size_t>(n) + 1] = in.inputSingle();
    } catch (const plat::VbError& e) {
        // Adds the path to an error that came without one and keeps its number and detail; an
        // error that already names a path passes through unchanged.
        if (e.path().empty()) throw plat::VbError(e.number(), e.detail(), path);
        throw;
    }
    return f;
}

// Works in passes because widths depend on the stress scale: the result files are read once to
// find the common scale and again to place the columns. If a file is missing, it returns early
// with Complete false and a partly filled geometry, so callers must check that flag before using
// the positions.
ProfileGeometry ArrangeProfilePage(const BoringProgramState& s, const DrawingParameters& par,
                                   const ProfileSettings& set, float scale, float previousStressScale) {
    ProfileGeometry g;
    g.DrawingScale = scale;
    // Stays in force if the page has no diagram, or none with a stress above 0.
    g.StressScale = previousStressScale;
    const float h = scale * set.FontSize1, m = scale * set.WaterTableOrdinate;
    const std::string& face = set.FontFace1;
    auto W = [&](const std::string& t) { return t.empty() ? 0.0f : ClsKalGraphic::GetTextWidth(t, h, face); };
    auto lengthText = [&](double v) { return BasUnits::FormatValue(v * set.LengthFactor, set.FormatDim); };
    auto stressText = [&](double v) { return BasUnits::FormatValue(v * set.StressFactor, ""); };
    // Gives null for a number outside 1 to the boring count; deepest then turns null, or a boring
    // without layers, into depth 0.
    auto boring = [&](int16_t b) -> const kalfiles::Boring* {
        return b >= 1 && b <= static_cast<int>(s.Data.Borings.size()) ? &s.Data.Borings[static_cast<size_t>(b - 1)]
                                                                      : nullptr;
    };
    auto deepest = [](const kalfiles::Boring* b) { return b && !b->Layers.empty() ? b->Layers.back().LayerDepth : 0.0f; };
    const size_t n = s.ChosenBorings.size();
    for (auto* v : {&g.ItemStartX, &g.WaterStripLeft, &g.WaterStripRight, &g.ColumnX, &g.TextLineEndX, &g.ItemEndX,
                    &g.ColumnBottom})
        v->assign(n, 0.0f);
    const bool foundation = par.DrawFoundation && s.Foundation.FoundationShown;
    auto kind = [&](size_t i) { return i < s.ChosenBoringKinds.size() ? s.ChosenBoringKinds[i] : 0; };
    // Also leaves the path in the shared ClsKalder::Prod, even when the file turns out to be
    // missing.
    auto readResults = [&](int16_t b, LimitDepthFile& f) {
        const std::string path = LimitDepthFileName(set.DataDir, set.Proda, b);
        ClsKalder::Prod = path;
        if (ClsKalder::FileNotExist(path)) return false;
        f = ReadLimitDepthResults(path, set.LD1DepthOffset);
        return true;
    };

    if (n == 0) {
        // An empty group: a page of one page unit.
        g.Right = g.Left + 1;
        g.Top = g.Bottom + 1;
        return g;
    }
    // A. The steady-state water level, at the first boring of the page.
    const int16_t b1 = s.ChosenBorings[0];
    // The mark is tied to a boring number, not to a column, so a boring shown in several profile
    // columns gets it in each of them.
    g.SteadyStateBoring = b1;
    g.SteadyStateDepth = s.Data.GroundwaterDepth;
    g.SteadyStateShown = par.DrawWaterTable;
    g.SteadyStateDescription = set.ShowWaterLevel ? "GW" : "";
    g.Bottom = -deepest(boring(b1));

    // B. One stress scale for every diagram of the page.
    if (s.LimitDepth.LimitDepthCount > 0) {
        float M = 0;
        for (size_t i = 0; i < n; ++i) {
            if (kind(i) != 1) continue;
            LimitDepthFile f;
            if (!readResults(s.ChosenBorings[i], f)) {
                g.Complete = false;
                return g;
            }
            for (int k = 0; k <= f.PointCount; ++k) {
                const auto j = static_cast<size_t>(k);
                M = std::max({M, f.StressSV[j], f.StressSD[j], f.StressSE[j]});
            }
            g.Bottom = -f.ResultDepth[static_cast<size_t>(f.PointCount)];
        }
        // The largest stress spans exactly the diagram width: with LimitDepthOrdinate 4, M 200 and
        // scale 1 the factor is 0.02. The test also prevents a division by 0.
        if (M > 0) g.StressScale = set.LimitDepthOrdinate / M * scale;
    }

    // C. The columns from left to right.
    for (size_t i = 0; i < n; ++i) {
        const int16_t b = s.ChosenBorings[i];
        const float left = i == 0 ? 0.0f : g.ItemEndX[i - 1] + scale * set.SeparateDistance;
        g.ItemStartX[i] = left;
        // A reference into the geometry, so the assignments to bottom below store the column's
        // result.
        float& bottom = g.ColumnBottom[i];
        if (kind(i) == 0) {
            // D. A profile column.
            const kalfiles::Boring* bor = boring(b);
            float LW = 0, PW = 0, Z1 = 0, Z2 = 0;
            const int c = bor ? static_cast<int>(bor->Layers.size()) : 0;
            const float f = LabelBlockFactor(set, scale * set.LayerLineThickness);
            float y = 0;
            if (bor) {
                const SoilNameTable table = LookUpLayerSoilNames(*bor);
                for (int l = 1; l <= c; ++l) {
                    const auto& layer = bor->Layers[static_cast<size_t>(l - 1)];
                    const std::string label = LayerSoilLabel(table, l);
                    // y is the lower edge of the layer's label block: at the layer bottom, or one
                    // block below the previous one if the layer is too thin. With f * h = 2.5 and
                    // depths 1, 2 and 9, the blocks stand at -2.5, -5 and -9. The hit test in
                    // profileColumn repeats this formula, so change both together.
                    y = std::min(-layer.LayerDepth, y - f * h);
                    if (set.ShowLayerSymbol) LW = std::max(LW, W(label));
                    if (set.ShowLayerDepth) LW = std::max(LW, W(lengthText(layer.LayerDepth)));
                    if (set.ShowLayerText && b - 1 < static_cast<int>(s.LayerTexts.size()) &&
                        l - 1 < static_cast<int>(s.LayerTexts[static_cast<size_t>(b - 1)].size())) {
                        const LayerTextLines& t = s.LayerTexts[static_cast<size_t>(b - 1)][static_cast<size_t>(l - 1)];
                        for (const std::string& line : LayerPropertyLines(t, par.DrawSoilProperties))
                            PW = std::max(PW, W(line));
                    }
                }
            }
            bottom = std::min(-deepest(bor), y);
            // Labels go left of the axis, the box and property lines right of it. With left 0, h
            // 1, LW 3, PW 4 and a box 2 wide, the axis is at 4 and the right edge at 11.
            float right = left + 2 * h + LW + PW + (par.SimplifiedProfiles ? 0.0f : scale * set.BoringOrdinate);
            float axis = left + h + LW;
            if (par.DrawWaterTable && g.SteadyStateShown && b == g.SteadyStateBoring) {
                const float y0 = -g.SteadyStateDepth;
                bottom = std::min({bottom, y0 - m, y0 - 1.1f * h});
                Z1 = std::max(Z1, m / 2 + W(g.SteadyStateDescription));
                const std::string depth = set.ShowWaterLevel ? lengthText(g.SteadyStateDepth) : std::string();
                Z2 = std::max(Z2, 1.5f * m + W(depth));
            }
            // The gap is added just for a column that has the water strip, so the others are not
            // shifted.
            if (Z2 > 0) Z2 += 2 * m + h;
            g.WaterStripLeft[i] = left + Z1;
            g.WaterStripRight[i] = g.WaterStripLeft[i] + Z2;
            // The strip takes its room on the left, so the axis and the right edge both move by Z1
            // + Z2.
            g.ColumnX[i] = axis + Z1 + Z2;
            g.TextLineEndX[i] = right + Z1 + Z2;
            g.ItemEndX[i] = g.TextLineEndX[i];
        } else {
            // F. A limit-depth column.
            LimitDepthFile r;
            if (!readResults(b, r)) {
                g.Complete = false;
                return g;
            }
            const auto np = static_cast<size_t>(r.PointCount);
            // The width of one stress is taken at the first point and that of the other at the
            // last point.
            const float SS = g.StressScale, se = SS * r.StressSE[0], sv = SS * r.StressSV[np];
            bottom = -r.ResultDepth[np] - 1.25f * h;
            const std::string stressSymbol = " " + set.StressSymbol;
            // Reserves the wider of the stress and its caption, so a long caption on a small
            // stress stays clear of the previous column.
            const float axis = left + (set.ShowStressValues ? std::max(sv, W("SV = " + stressText(r.StressSV[np]) + stressSymbol))
                                                            : sv);
            float right = axis + 0.15f * se;
            if (r.HasStressSD) right += SS * r.StressSD[np];
            float R1 = right + se;
            if (set.ShowLimitDepth) {
                const std::string t = std::string("العمق الفعال") + " = " + lengthText(r.ResultDepth[np + 1]) + " " +
                                      set.LengthSymbol;
                const float q = 0.6f * scale * set.FontSizeTitle;
                // If the caption fits inside half of se, the diagram sets the width; otherwise the
                // caption extends it. With se 10 and q 1, a caption of 3 gives right + 10, and one
                // of 6 gives right + 12.
                R1 = 0.5f * se - q > W(t) ? right + se : right + 0.5f * se + q + W(t);
            }
            const float R2 = set.ShowStressValues
                                 ? right + std::max(se, W("SE = " + stressText(r.StressSE[0]) + stressSymbol))
                                 : right + se;
            g.ColumnX[i] = axis;
            g.ItemEndX[i] = std::max(R1, R2);
        }
        g.Bottom = std::min(g.Bottom, bottom);
    }

    // G. The page extents right of the last column and above the ground.
    g.Top = std::max(set.ShowBoringName ? 1.25f * h : 0.0f,
                     foundation ? -(s.Foundation.FoundationDepth - s.Foundation.PlateThickness) : 0.0f);
    // Needs at least one column, which the early return for an empty group ensures.
    g.Right = g.ItemEndX[n - 1];
    if (foundation) {
        const float tf = s.Foundation.FoundationDepth;
        // FindHit repeats these foundation widths to locate the measuring bar, so the two must
        // stay equal.
        g.Right += 1.3f * scale * set.FoundOrdinate;
        if (set.ShowFoundationLabels) {
            const auto labels = FoundationLabels(s.Foundation, set);
            g.Right += std::max(W(labels[0]), W(labels[1])) + h;
        }
        // The page also reaches a foundation deeper than every column.
        g.Bottom = std::min(g.Bottom, -tf);
    }
    if (par.DrawMeasuringBar) g.Right += 3 * scale * set.MeasurBarOrdinate;
    return g;
}

}  // namespace vornaboring::profile
