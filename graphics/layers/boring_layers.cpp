// The boring layer (borings with their zones in plan) and the zone label of
// every node. The zones are drawn by the data editor's zone drawing on its
// zone geometry, run on the graphics program's box.
#include <algorithm>
#include <cmath>

#include "common/core/cls_kalder.h"
#include "common/drawing/cls_kal_graphic.h"
#include "data_editor/core/global_data.h"
#include "data_editor/zones/boring_zones.h"
#include "data_editor/zones/drawing/zone_drawing.h"
#include "data_editor/zones/zone_geometry.h"
#include "files/boring/boring_file.h"
#include "files/codecs/boring_zones_file.h"
#include "graphics/layers/layer_frame.h"
#include "platform/core/vb_error.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"

namespace graphics::layers {

namespace {

// Swaps a zone set into the data editor's global zone state for one drawing.
class ZoneSwap {
public:
    explicit ZoneSwap(GLOBAL::BoringZonesType& z) : z_(z) { std::swap(GLOBAL::BoringZones, z_); }
    ~ZoneSwap() { std::swap(GLOBAL::BoringZones, z_); }
    ZoneSwap(const ZoneSwap&) = delete;
    ZoneSwap& operator=(const ZoneSwap&) = delete;
private:
    GLOBAL::BoringZonesType& z_;
};

template <typename T>
std::vector<T> fromOne(const std::vector<T>& v) {
    std::vector<T> out{T{}};
    out.insert(out.end(), v.begin(), v.end());
    return out;
}

// The hand strips' directions and outer ends against the box (several projects drawn together).
void handBorders(GLOBAL::BoringZonesType& z) {
    float rx = 0, ry = 0;
    for (int32_t i = 1; i <= z.LinearCount; ++i) {
        const int32_t a = z.LinearBoring1[static_cast<size_t>(i)], b = z.LinearBoring2[static_cast<size_t>(i)];
        if (a < 1 || b < 1 || a > z.NB || b > z.NB) continue;
        switch (z.LinearSide[static_cast<size_t>(i)]) {
            case 4: rx = z.BoringBoxXMin, ry = z.BoringBoxYMin; break;
            case 3: rx = z.BoringBoxXMax, ry = z.BoringBoxYMin; break;
            case 2: rx = z.BoringBoxXMin, ry = z.BoringBoxYMax; break;
            case 1: rx = z.BoringBoxXMax, ry = z.BoringBoxYMax; break;
            default: break;
        }
        float& dy = z.LinearDirY[static_cast<size_t>(i)];
        float& dx = z.LinearDirX[static_cast<size_t>(i)];
        const float ax = z.BoringX[static_cast<size_t>(a)], ay = z.BoringY[static_cast<size_t>(a)];
        if (PeloraLayout::GetUnitDirection(ax, ay, z.BoringX[static_cast<size_t>(b)], z.BoringY[static_cast<size_t>(b)], dy, dx))
            return;
        for (int end = 0; end < 2; ++end) {
            const int32_t k = end == 0 ? a : b;
            const float kx = z.BoringX[static_cast<size_t>(k)], ky = z.BoringY[static_cast<size_t>(k)];
            PeloraLayout::PointList X{}, Y{};
            PeloraLayout::ClipLineToBox(z, kx, ky, dy, dx, X, Y);
            const bool first = PeloraLayout::IsOnOppositeSides(kx, ky, dx, dy, X[1], Y[1], rx, ry, 0);
            z.LinearEndX[static_cast<size_t>(2 * i - 1 + end)] = first ? X[1] : X[2];
            z.LinearEndY[static_cast<size_t>(2 * i - 1 + end)] = first ? Y[1] : Y[2];
        }
    }
}

struct BoringSet {
    GLOBAL::BoringZonesType z;
    kalfiles::BoringZonesData file;
    bool zonesRead = false;
};

// Reads ".BAU" and, for more than one boring, ".P41". False when a file is missing.
bool readBorings(LayerContext& c, BoringSet& s) {
    const std::string bau = c.path(".BAU");
    if (!layerFileExists(c, bau, true)) return false;
    const kalfiles::BoringData b = kalfiles::readBoringFile(bau).Data;
    auto& z = s.z;
    z.NB = static_cast<int32_t>(b.Borings.size());
    z.BoringX.assign(1, 0.0f), z.BoringY.assign(1, 0.0f), z.BoringName.assign(1, std::string());
    for (const auto& r : b.Borings) z.BoringX.push_back(r.BoringX), z.BoringY.push_back(r.BoringY), z.BoringName.push_back(r.BoringName);
    z.ZoneMethod = 3;
    if (z.NB == 1) return true;
    const std::string p41 = c.path(".P41");
    if (!layerFileExists(c, p41, true)) return false;
    s.file = kalfiles::readBoringZones(p41, c.net.NK, z.NB);
    s.zonesRead = true;
    const auto& d = s.file;
    z.ZoneMethod = d.ZoneMethod;
    z.EdgeDirY = fromOne(d.EdgeDirY), z.EdgeDirX = fromOne(d.EdgeDirX);
    z.BorderEndX = fromOne(d.BorderEndX), z.BorderEndY = fromOne(d.BorderEndY);
    z.TriangleCount = static_cast<int32_t>(d.Triangles.size());
    z.TriangleBoring1.assign(1, 0), z.TriangleBoring2.assign(1, 0), z.TriangleBoring3.assign(1, 0);
    for (const auto& t : d.Triangles)
        z.TriangleBoring1.push_back(t.boring1), z.TriangleBoring2.push_back(t.boring2), z.TriangleBoring3.push_back(t.boring3);
    z.LinearCount = static_cast<int32_t>(d.Linears.size());
    z.LinearBoring1.assign(1, 0), z.LinearBoring2.assign(1, 0), z.LinearSide.assign(1, 0);
    z.LinearDirY.assign(1, 0.0f), z.LinearDirX.assign(1, 0.0f), z.LinearEndX.assign(1, 0.0f), z.LinearEndY.assign(1, 0.0f);
    for (const auto& l : d.Linears) {
        z.LinearBoring1.push_back(l.boring1), z.LinearBoring2.push_back(l.boring2), z.LinearSide.push_back(l.side);
        z.LinearDirY.push_back(l.dirY), z.LinearDirX.push_back(l.dirX);
        z.LinearEndX.push_back(l.end1X), z.LinearEndY.push_back(l.end1Y);
        z.LinearEndX.push_back(l.end2X), z.LinearEndY.push_back(l.end2Y);
    }
    z.SubareaBorderCount = static_cast<int32_t>(d.SubareaBorders.size());
    z.SubareaBorderMidX.assign(1, 0.0f), z.SubareaBorderMidY.assign(1, 0.0f);
    z.SubareaBorderNormalX.assign(1, 0.0f), z.SubareaBorderNormalY.assign(1, 0.0f);
    for (const auto& e : d.SubareaBorders) {
        z.SubareaBorderMidX.push_back(e.midX), z.SubareaBorderMidY.push_back(e.midY);
        z.SubareaBorderNormalX.push_back(e.normalX), z.SubareaBorderNormalY.push_back(e.normalY);
    }
    return true;
}

}  // namespace

bool DrawBoringProfiles(LayerContext& c) {
    try {
        BoringSet s;
        if (!readBorings(c, s)) return false;
        auto& z = s.z;
        LayerState& st = layerState();
        st.BoringCount = z.NB;
        const float r = c.DrawingScale * layerSettings().OrdinateVal[PeloraCircDiameter];
        if (c.ExtentsOnly) {
            for (int32_t i = 1; i <= z.NB; ++i)
                for (float sx : {-1.0f, 1.0f})
                    for (float sy : {-1.0f, 1.0f})
                        ExtendGlobal(c, z.BoringX[static_cast<size_t>(i)] + sx * r, z.BoringY[static_cast<size_t>(i)] + sy * r, 0);
            if (z.ZoneMethod == 1)
                for (size_t j = 1; j < z.BorderEndX.size(); ++j) ExtendGlobal(c, z.BorderEndX[j], z.BorderEndY[j], 0);
            if (z.ZoneMethod == 2)
                for (int32_t k = 1; k <= z.SubareaBorderCount; ++k)
                    ExtendGlobal(c, z.SubareaBorderMidX[static_cast<size_t>(k)], z.SubareaBorderMidY[static_cast<size_t>(k)], 0);
            if (z.ZoneMethod == 3)
                for (size_t j = 1; j < z.LinearEndX.size(); ++j) ExtendGlobal(c, z.LinearEndX[j], z.LinearEndY[j], 0);
            return true;
        }
        if (z.NB == 0) sayNothing(c, "جسات");
        z.BoringBoxXMin = st.ZoneXmin, z.BoringBoxXMax = st.ZoneXmax;
        z.BoringBoxYMin = st.ZoneYmin, z.BoringBoxYMax = st.ZoneYmax;
        if (c.ProjectCount() > 1) {
            // Several slabs: the stored border ends belong to one slab's box; run them out to this box.
            if (z.ZoneMethod == 1 && z.NB >= 3) PeloraLayout::DeriveBoringBorders(z);
            if (z.ZoneMethod == 3) handBorders(z);
        }
        DrawingObjects obj;
        obj.select(16);
        const LayerSettings& ls = layerSettings();
        PeloraLayout::ZoneDrawSettings zs;
        zs.ColourBoringAreas = ls.ColourBoringAreas && z.ZoneMethod != 2;
        zs.ShowBoringAreaBorders = ls.ShowBoringAreaBorders && z.ZoneMethod != 2;
        zs.MarkBoringAreas = false;
        zs.BoringSymbolOrdinate = r * 10;
        zs.LengthFactor = unitSettings().Unit_Length1Factor;
        const std::string& df = numberFormats().format[8];
        const size_t dot = df.find('.');
        zs.Decimals = dot == std::string::npos ? 0 : static_cast<int32_t>(df.size() - dot - 1);
        zs.BoringPen = obj.pen(16);
        zs.NullBrush = obj.nullBrush();
        zs.Brush = [&obj](int32_t item) { return obj.brush(item >= 21 ? std::min(39 + item - 21, 53) : item); };
        ensureFontHeight(c);
        VORNAGraphicClass g;
        if (z.ZoneMethod == 2 && z.NB >= 2 && (ls.ColourBoringAreas || ls.ShowBoringAreaBorders)) {
            // Sub-areas: their border lines, run out to the box, and the boring polygon as an outline.
            for (int32_t k = 1; k <= z.SubareaBorderCount; ++k) {
                PeloraLayout::PointList X{}, Y{};
                PeloraLayout::ClipLineToBox(z, z.SubareaBorderMidX[static_cast<size_t>(k)], z.SubareaBorderMidY[static_cast<size_t>(k)],
                                            z.SubareaBorderNormalY[static_cast<size_t>(k)], z.SubareaBorderNormalX[static_cast<size_t>(k)], X, Y);
                g.MovePen(X[1], Y[1], 0, false, true);
                g.plot(X[2], Y[2], 0, false, true);
            }
            std::vector<float> px(z.BoringX.begin(), z.BoringX.end()), py(z.BoringY.begin(), z.BoringY.end());
            g.DrawPolygon(static_cast<int16_t>(z.NB), px, py, true, obj.nullBrush(), false, 0);
        }
        {
            ZoneSwap swap(z);
            PeloraLayout::DrawBoringZones(zs);
        }
        // The nets over the zones.
        gdi::SelectObject(ClsKalGraphic::TargetDevice_hDC, obj.pen(2));
        if (ls.Grid)
            for (int32_t e = 1; e < static_cast<int32_t>(c.net.FElement.size()); ++e) {
                const FElementType& el = c.net.FElement[static_cast<size_t>(e)];
                const int n = static_cast<int>(el.Type);
                for (int j = 1; j <= n; ++j) {
                    const int32_t a = el.Node[j], b = el.Node[j == n ? 1 : j + 1];
                    if (a < 1 || b < 1 || a > c.net.NK || b > c.net.NK) continue;
                    g.MovePen(c.net.XGriD[static_cast<size_t>(a)], c.net.YGriD[static_cast<size_t>(a)], 0, true, true);
                    g.plot(c.net.XGriD[static_cast<size_t>(b)], c.net.YGriD[static_cast<size_t>(b)], 0, true, true);
                }
            }
        return true;
    } catch (const std::exception& e) {
        reportLayerError(c, e);
        return false;
    }
}

bool DrawNodeZoneLabels(LayerContext& c) {
    try {
        // Every slab counts its own borings: its zone file was written for them.
        const std::string bau = c.path(".BAU");
        if (!layerFileExists(c, bau, true)) return false;
        const int32_t NB = static_cast<int32_t>(kalfiles::readBoringFile(bau).Data.Borings.size());
        const int32_t NK = c.net.NK;
        std::vector<std::string> label(static_cast<size_t>(NK) + 1);
        if (NB == 1) {
            for (int32_t k = 1; k <= NK; ++k) label[static_cast<size_t>(k)] = "1C";
        } else {
            const std::string p41 = c.path(".P41");
            if (!layerFileExists(c, p41, true)) return false;
            const kalfiles::BoringZonesData d = kalfiles::readBoringZones(p41, NK, NB);
            auto first = [](const std::string& t) {
                const size_t p = t.find_first_not_of(' ');
                return p == std::string::npos ? std::string() : t.substr(p, 1);
            };
            for (int32_t k = 1; k <= NK; ++k) {
                const size_t i = static_cast<size_t>(k - 1);
                switch (d.ZoneMethod) {
                    case 1: label[i + 1] = std::to_string(d.InterpolationZone.at(i)) + first(d.InterpolationZoneType.at(i)); break;
                    case 2: label[i + 1] = std::to_string(d.SubareaNo.at(i)); break;
                    case 3: label[i + 1] = std::to_string(d.HandZone.at(i)) + first(d.HandZoneType.at(i)); break;
                    default: break;
                }
            }
        }
        if (!layerSettings().MarkBoringAreas) return true;
        ensureFontHeight(c);
        VORNAGraphicClass g;
        g.TextAtt(24, VORNAGraphicClass::Beta, false, false);
        for (int32_t k = 1; k <= NK; ++k) {
            if (label[static_cast<size_t>(k)].empty() || !IsNodeInRange(c, k)) continue;
            plotLabel(g, label[static_cast<size_t>(k)], c.net.XGriD[static_cast<size_t>(k)], c.net.YGriD[static_cast<size_t>(k)], 0,
                       true, true);
        }
        return true;
    } catch (const std::exception& e) {
        reportLayerError(c, e);
        return false;
    }
}

}  // namespace graphics::layers
