// The column-type layer, the punching-shear layer and the punching-shear
// summary of the description box.
#include <algorithm>
#include <cmath>

#include "common/core/cls_kalder.h"
#include "common/drawing/cls_kal_graphic.h"
#include "files/codecs/reinforcement_data_file.h"
#include "files/codecs/support_files.h"
#include "files/loads/slab_loads.h"
#include "graphics/layers/layer_frame.h"
#include "graphics/layers/punching_files.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"

namespace graphics::layers {

PunchingSummary readPunchingSummary(const std::string& path) {
    const Graphik::DataFile open(path, FileOpenMode::InputMode);
    plat::TextFileReader in(path);
    PunchingSummary s;
    const int32_t nc = in.inputLong(), nt = in.inputLong();
    // A negative count would make the loops below read nothing and pass as an empty file, so it is
    // reported as damage.
    if (nc < 0 || nt < 0) throw plat::VbError(plat::kErrDamagedFile, "عدد سالب في الملف", path);
    for (int32_t i = 0; i < nc; ++i) {
        PunchingColumn c;
        c.P = in.inputSingle();
        c.X = in.inputSingle();
        c.Y = in.inputSingle();
        c.Type = in.inputLong();
        s.columns.push_back(c);
    }
    for (int32_t t = 0; t < nt; ++t) {
        // Declarators are evaluated from left to right, so a is read before b as the file has
        // them. As two function arguments their order would not be fixed.
        const float a = in.inputSingle(), b = in.inputSingle();
        s.types.push_back({a, b});
    }
    return s;
}

// The file is one stream without markers, so the reading order is its layout: the result values,
// the points, the areas, then the two segment lists. Skipping or swapping a block would shift
// everything after it.
PunchingCheck readPunchingCheck(const std::string& path) {
    const Graphik::DataFile open(path, FileOpenMode::InputMode);
    plat::TextFileReader in(path);
    PunchingCheck k;
    for (float& v : k.values) v = in.inputSingle();
    auto count = [&] {
        const int32_t n = in.inputLong();
        if (n < 0) throw plat::VbError(plat::kErrDamagedFile, "عدد سالب في الملف", path);
        return n;
    };
    const int32_t np = count();
    // Points count from 1 because the areas refer to them by number; index 0 is a placeholder.
    k.X.assign(1, 0.0f), k.Y.assign(1, 0.0f);
    for (int32_t i = 0; i < np; ++i) k.X.push_back(in.inputSingle()), k.Y.push_back(in.inputSingle());
    const int32_t na = count();
    for (int32_t a = 0; a < na; ++a) {
        const int32_t n = count();
        std::vector<int32_t> pts;
        for (int32_t i = 0; i < n; ++i) pts.push_back(in.inputLong());
        k.areas.push_back(pts);
    }
    // The further segments come before the outline in the file, whatever order they are drawn in.
    for (auto* list : {&k.further, &k.outline}) {
        const int32_t n = count();
        for (int32_t i = 0; i < n; ++i) {
            PunchingSegment s;
            // Both x values precede both y values; reading point by point would mix up the
            // coordinates.
            s.x1 = in.inputSingle(), s.x2 = in.inputSingle(), s.y1 = in.inputSingle(), s.y2 = in.inputSingle();
            list->push_back(s);
        }
    }
    return k;
}

namespace {

const std::string& dimensionsFormat() { return numberFormats().format[8]; }

// a x b in the length unit with the area unit of the display (the unit of a
// times b); a round column (b = 0, punching only) by its diameter.
std::string dimensionText(float a, float b, bool round) {
    // Lengths are scaled to the display unit before formatting: with a factor of 100, 0.3 by 0.5
    // shows as 30*50 followed by the area unit. A round column shows its one length with the
    // length unit.
    const double l1 = unitSettings().Unit_Length1Factor;
    if (round && b == 0) return BasUnits::FormatValue(a * l1, dimensionsFormat()) + " " + unitSettings().Unit_Length1Symb;
    return BasUnits::FormatValue(a * l1, dimensionsFormat()) + "*" + BasUnits::FormatValue(b * l1, dimensionsFormat()) +
           " " + BasUnits::GetResultUnitSymbol(kUnitArea);
}

// Common form for point loads, supports and springs, so that checking, drawing and legend need no
// knowledge of the source.
struct Column {
    int32_t type = 0;
    float x = 0, y = 0;
};

// Collects the columns and their types from the chosen source, then either extends the extents or
// draws, and finally fills the legend texts. The legend is filled in both passes.
bool columnTypes(LayerContext& c) {
    const int source = layerSettings().ColumnSource;
    std::vector<Column> cols;
    std::vector<kalfiles::ColumnDimensions> types;
    if (source == 0) {
        const std::string path = c.path(".PC1");
        if (!layerFileExists(c, path, true)) return false;
        const kalfiles::SlabLoads d = readLayerFile(path, [&] { return kalfiles::readSlabLoads(path); });
        for (const auto& p : d.PointLoads) cols.push_back({p.ColumnTypeNo, p.X, p.Y});
        for (const auto& t : d.ColumnTypes) types.push_back({t.A, t.B});
    } else {
        const std::string path = c.path(source == 1 ? ".P31" : ".P35");
        if (!layerFileExists(c, path, true)) return false;
        // Supports and springs name a node instead of a position. The number is checked before it
        // indexes the grid, and a bad one stops the layer with an error naming the file.
        auto node = [&](int32_t n) {
            if (n < 1 || n > c.net.NK)
                throw plat::VbError(plat::kErrSubscriptOutOfRange, "عقدة العمود " + std::to_string(n) + " خارج الشبكة", path);
            return std::pair{c.net.XGriD[static_cast<size_t>(n)], c.net.YGriD[static_cast<size_t>(n)]};
        };
        if (source == 1) {
            const kalfiles::SupportFileData d =
                readLayerFile(path, [&] { return kalfiles::readSupports(path, kalfiles::SupportVariant::Slab); });
            for (const auto& r : d.supports) {
                const auto [x, y] = node(r.node);
                cols.push_back({r.columnType, x, y});
            }
            types = d.columnTypes;
        } else {
            const kalfiles::SpringFileData d =
                readLayerFile(path, [&] { return kalfiles::readSprings(path, kalfiles::SupportVariant::Slab); });
            for (const auto& r : d.springs) {
                const auto [x, y] = node(r.node);
                cols.push_back({r.columnType, x, y});
            }
            types = d.columnTypes;
        }
    }
    const int32_t T = static_cast<int32_t>(types.size());
    // Types count from 1 while the list counts from 0. Without the check, type 0 would turn into a
    // huge unsigned index.
    auto dims = [&](const Column& k) {
        if (k.type < 1 || k.type > T)
            throw plat::VbError(plat::kErrSubscriptOutOfRange, "نوع العمود " + std::to_string(k.type) + " غير موجود", ClsKalder::Prod);
        return types[static_cast<size_t>(k.type - 1)];
    };
    if (cols.empty()) sayNothing(c, "أعمدة");
    DrawingObjects obj;
    VORNAGraphicClass g;
    const bool labels = layerSettings().DisplayVal[DisplayColumnTypeFalg];
    if (!c.ExtentsOnly) {
        obj.select(32);
        if (labels) {
            ensureFontHeight(c);
            g.TextAtt(0, VORNAGraphicClass::Beta, false, false);
        }
    }
    for (const Column& k : cols) {
        // Tested before the dimensions are looked up, so a column outside the visible net cannot
        // raise an error through its type number.
        if (!IsPointInVisibleNet(c, k.x, k.y)) continue;
        const kalfiles::ColumnDimensions d = dims(k);
        if (c.ExtentsOnly) {
            // All four corners count, not just the centre: a 0.4 by 0.6 column at (2, 3) covers x
            // from 1.8 to 2.2 and y from 2.7 to 3.3.
            ExtendDrawingExtents(c, k.x + d.a / 2, k.y - d.b / 2, 0);
            ExtendDrawingExtents(c, k.x - d.a / 2, k.y - d.b / 2, 0);
            ExtendDrawingExtents(c, k.x - d.a / 2, k.y + d.b / 2, 0);
            ExtendDrawingExtents(c, k.x + d.a / 2, k.y + d.b / 2, 0);
            continue;
        }
        g.DrawCenteredBox(k.x, k.y, d.a, d.b, true, obj.brush(columnFillItem(k.type)), true);
        if (labels) plotLabel(g, std::to_string(k.type), k.x + d.a / 2, k.y - d.b / 2, 0, true, true);
    }
    auto& texts = layerState().LegendTexts;
    // Text t belongs to type t and entry 0 stays empty. Assigning anew also drops the texts of an
    // earlier layer.
    texts.assign(static_cast<size_t>(T) + 1, std::string());
    for (int32_t t = 1; t <= T; ++t) {
        const kalfiles::ColumnDimensions& d = types[static_cast<size_t>(t - 1)];
        texts[static_cast<size_t>(t)] = dimensionText(d.a, d.b, false);
    }
    return true;
}

struct Quantity {
    std::string symbol, unit, format;
    double factor = 1;
};

// Gives symbol, unit, format and display factor for one result. The factor is not applied here;
// callers multiply by it or pass it on. Numbers outside 0 to 4 share the last case.
Quantity quantityOf(int q, const std::string& code) {
    const UnitSettings& u = unitSettings();
    const auto& nf = numberFormats().format;
    switch (q) {
        case 0:
            // The first quantity depends on the design code: for ACI it is shown as a force, for
            // the others as a force per area.
            if (code == "ACI") return {"Qp", u.Unit_Force2Symb, nf[0], u.Unit_Force2Factor};
            return {"Qp", BasUnits::GetResultUnitSymbol(kUnitForce2PerArea), "", BasUnits::GetResultUnitFactor(kUnitForce2PerArea)};
        case 1: return {"Qo", BasUnits::GetResultUnitSymbol(kUnitForcePerArea), nf[2], BasUnits::GetResultUnitFactor(kUnitForcePerArea)};
        case 2: return {"PA", BasUnits::GetResultUnitSymbol(kUnitArea), "", BasUnits::GetResultUnitFactor(kUnitArea)};
        case 3: return {"AL", u.Unit_Length1Symb, nf[8], u.Unit_Length1Factor};
        case 4: return {"Dp", u.Unit_Length1Symb, nf[8], u.Unit_Length1Factor};
        default: return {"Rpa", "[%]", "0.0", 1};
    }
}

// The column number goes in front of the extension: column 3 ends in "3.PPU", while plain ".PPU"
// is the summary of all columns.
std::string columnCheckPath(const LayerContext& c, int32_t i) { return c.path(std::to_string(i) + ".PPU"); }

// Draws in two passes: first the areas, segments and values of the visible columns, then the
// columns themselves, so that no area of a neighbour covers a column drawn before it.
bool punching(LayerContext& c) {
    const std::string p23 = c.path(".P23");
    if (!layerFileExists(c, p23, true)) return false;
    const std::string code = kalfiles::readReinforcementData(p23).DesignCode;
    const bool labels = layerSettings().DisplayVal[DisplayPunchingResualtsFalg];
    VORNAGraphicClass g;
    if (labels) {
        ensureFontHeight(c);
        g.TextAtt(0, VORNAGraphicClass::Beta, false, false);
    }
    const std::string ppu = c.path(".PPU");
    if (!layerFileExists(c, ppu, true)) return false;
    const PunchingSummary s = readPunchingSummary(ppu);
    const int32_t NT = static_cast<int32_t>(s.types.size());
    auto& texts = layerState().LegendTexts;
    texts.assign(static_cast<size_t>(NT) + 1, std::string());
    for (int32_t t = 1; t <= NT; ++t) texts[static_cast<size_t>(t)] = dimensionText(s.types[static_cast<size_t>(t - 1)].a, s.types[static_cast<size_t>(t - 1)].b, true);
    if (s.columns.empty()) sayNothing(c, "أعمدة للقص الثاقب");
    auto dims = [&](const PunchingColumn& k) {
        if (k.Type < 1 || k.Type > NT) throw plat::VbError(plat::kErrSubscriptOutOfRange, "نوع العمود " + std::to_string(k.Type) + " غير موجود", ppu);
        return s.types[static_cast<size_t>(k.Type - 1)];
    };
    DrawingObjects obj;
    const Quantity q = quantityOf(layerSettings().PunchingQuantity, code);
    for (size_t i = 0; i < s.columns.size(); ++i) {
        const PunchingColumn& k = s.columns[i];
        if (!IsPointInVisibleNet(c, k.X, k.Y)) continue;
        // The file number is the column's place in the summary, hidden columns included, so i must
        // keep counting over skipped ones. A check file is needed just for visible columns.
        const std::string path = columnCheckPath(c, static_cast<int32_t>(i + 1));
        if (!layerFileExists(c, path, true)) return false;
        const PunchingCheck chk = readPunchingCheck(path);
        obj.select(0);
        const int32_t np = static_cast<int32_t>(chk.X.size()) - 1;
        for (const auto& area : chk.areas) {
            // The polygon gets a placeholder at index 0, whereas the count passed on is the number
            // of real points.
            std::vector<float> px{0.0f}, py{0.0f};
            for (int32_t n : area) {
                if (n < 1 || n > np) throw plat::VbError(plat::kErrSubscriptOutOfRange, "Point " + std::to_string(n), path);
                px.push_back(chk.X[static_cast<size_t>(n)]), py.push_back(chk.Y[static_cast<size_t>(n)]);
            }
            g.DrawPolygon(static_cast<int16_t>(area.size()), px, py, true,
                          layerSettings().ChkPunchingShear ? obj.brush(11) : obj.nullBrush(), true, 0);
        }
        // Selected again for every column, because the areas of the next one switch back to item
        // 0.
        obj.select(34);
        auto segments = [&](const std::vector<PunchingSegment>& list) {
            for (const auto& sg : list) {
                g.MovePen(sg.x1, sg.y1, 0, true, true);
                g.plot(sg.x2, sg.y2, 0, true, true);
            }
        };
        segments(chk.outline);
        // The further segments are read for every code but drawn only for this one.
        if (code == "DIN 1045") segments(chk.further);
        if (labels) {
            const kalfiles::ColumnDimensions d = dims(k);
            // Keeps the index within the six results: a setting of 7 reads value 5, which matches
            // the last case of quantityOf.
            const int qi = std::clamp(layerSettings().PunchingQuantity, 0, 5);
            plotLabel(g, BasUnits::FormatValue(chk.values[static_cast<size_t>(qi)] * q.factor, q.format), k.X + d.a / 2,
                       k.Y - d.b / 2, 0, true, true);
        }
    }
    obj.select(32);
    for (const PunchingColumn& k : s.columns) {
        if (!IsPointInVisibleNet(c, k.X, k.Y)) continue;
        const kalfiles::ColumnDimensions d = dims(k);
        const int32_t brush = obj.brush(columnFillItem(k.Type));
        // A second dimension of 0 marks a round column, whose first one is the diameter; 0.4 gives
        // a circle of radius 0.2.
        if (d.b != 0) g.DrawCenteredBox(k.X, k.Y, d.a, d.b, true, brush, true);
        else g.Circ(k.X, k.Y, 0, d.a / 2, true, brush, true, false);
    }
    return true;
}

}  // namespace

// Exceptions from either layer end here: they are reported, and the caller sees false just as for
// a missing file.
bool DrawColumns(LayerContext& c, bool punchingMode) {
    try {
        return punchingMode ? punching(c) : columnTypes(c);
    } catch (const std::exception& e) {
        reportLayerError(c, e);
        return false;
    }
}

// Finds the largest and smallest value of the chosen quantity over all columns, visible or not.
// The extremes live in the layer state and carry over from project to project, so project 1 has to
// be read first.
bool ReadPunchingShearSummary(LayerContext& c) {
    try {
        LayerState& st = layerState();
        // No column read yet: no extreme (a missing file leaves none).
        if (c.CurrentProject == 1) st.MaxValue = st.MinValue = 0, st.MaxNode = st.MinNode = 0;
        const std::string p23 = c.path(".P23");
        if (!layerFileExists(c, p23, true)) return false;
        const std::string code = kalfiles::readReinforcementData(p23).DesignCode;
        const std::string ppu = c.path(".PPU");
        if (!layerFileExists(c, ppu, true)) return false;
        const PunchingSummary s = readPunchingSummary(ppu);
        const int qi = std::clamp(layerSettings().PunchingQuantity, 0, 5);
        for (size_t i = 0; i < s.columns.size(); ++i) {
            const std::string path = columnCheckPath(c, static_cast<int32_t>(i + 1));
            if (!layerFileExists(c, path, true)) return false;
            const Graphik::DataFile open(path, FileOpenMode::InputMode);
            plat::TextFileReader in(path);
            // Only the six leading results are needed, so the points and segments after them are
            // left unread.
            float v6[6];
            for (float& v : v6) v = in.inputSingle();
            const float v = v6[qi];
            const int32_t col = static_cast<int32_t>(i + 1);
            // The first column of the first project sets both extremes; starting from 0 would hide
            // a minimum above 0. Values 0.8, 1.2, 0.5 end with maximum 1.2 at column 2 and minimum
            // 0.5 at column 3.
            if (i == 0 && c.CurrentProject == 1) {
                st.MaxValue = st.MinValue = v;
                st.MaxNode = st.MinNode = 1;
            } else {
                // Strict comparison keeps the earlier column when values are equal. The number
                // stored is the column's place within its own project.
                if (v > st.MaxValue) st.MaxValue = v, st.MaxNode = col;
                if (v < st.MinValue) st.MinValue = v, st.MinNode = col;
            }
        }
        const Quantity q = quantityOf(qi, code);
        // The extremes stay in file units; the factor is stored beside them for the display.
        st.ResultSymbol = q.symbol, st.UnitText = q.unit, st.NumberFormat = q.format, st.UnitFactor = q.factor;
        return true;
    } catch (const std::exception& e) {
        reportLayerError(c, e);
        return false;
    }
}

}  // namespace graphics::layers
