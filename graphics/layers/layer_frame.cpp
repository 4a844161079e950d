/*
 * Gives the drawing layers their common groundwork: settings and state kept for the whole program,
 * range tests, extent measuring, error reports and the GDI objects of one call. A call's own data
 * travels in a LayerContext, whose visible ranges have to be set, as setFullRange does from the
 * net, before the visibility tests mean anything. Local points go through ExtendDrawingExtents
 * into ExtendGlobal, which rotates them and widens the context's box. Pens and brushes are cached
 * in a DrawingObjects and go to the device in ClsKalGraphic::TargetDevice_hDC.
 */
#include "graphics/layers/layer_frame.h"
#include "graphics/page/core/page_settings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/core/cls_kalder.h"
#include "common/core/user_error_detail.h"
#include "common/drawing/cls_kal_graphic.h"
#include "graphics/core/draw_dispatcher.h"
#include "platform/core/bidi.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"
#include "platform/gdi/gdi.h"

namespace graphics::layers {

LayerSettings::LayerSettings() {
    // Fills first and overrides afterwards, so an item not named below keeps 10 mm: LoadOrdinate
    // (3) stays 10 while LoadCircDiameter (6) becomes 2. Slot 0 belongs to no item.
    OrdinateVal.fill(10.0f);
    OrdinateVal[0] = 0;
    for (int i : {14, 6, 2, 9}) OrdinateVal[static_cast<size_t>(i)] = 2;
    OrdinateVal[7] = 4;
    OrdinateVal[5] = OrdinateVal[4] = 5;
    OrdinateVal[10] = 3;
    DisplayVal.fill(true);
    DisplayVal[0] = false;
}

LayerSettings& layerSettings() {
    static LayerSettings s;
    return s;
}

LayerState& layerState() {
    static LayerState s;
    return s;
}

void clearLegendFlags() { layerState().LegendEntryFlags.fill(false); }

void LayerContext::setFullRange() {
    // Without nodes the earlier ranges stay as they are. Node numbers start at 1, so the search is
    // seeded from X[1]; slot 0 is a placeholder and could drag the range to the origin.
    if (net.NK < 1) return;
    const auto& X = net.XGriD;
    const auto& Y = net.YGriD;
    net.DrawXmin = net.DrawXmax = X[1];
    net.DrawYmin = net.DrawYmax = Y[1];
    for (int32_t k = 2; k <= net.NK; ++k) {
        net.DrawXmin = std::min(net.DrawXmin, X[static_cast<size_t>(k)]);
        net.DrawXmax = std::max(net.DrawXmax, X[static_cast<size_t>(k)]);
        net.DrawYmin = std::min(net.DrawYmin, Y[static_cast<size_t>(k)]);
        net.DrawYmax = std::max(net.DrawYmax, Y[static_cast<size_t>(k)]);
    }
    VisXmin = net.DrawXmin, VisXmax = net.DrawXmax, VisYmin = net.DrawYmin, VisYmax = net.DrawYmax;
}

// Measures how long an axis vector of the given length appears in the rotated view and returns
// length / apparent length. A vector of 10 that appears as 5 gets the factor 2, so a symbol
// multiplied by it keeps its size on paper.
void GetSymbolSizeFactors(const LayerContext& c, float length, float& fz, float& fx, float& fy) {
    fz = fx = fy = 1;
    if (c.GraphicType != 16) return;
    VORNAGraphicClass g;
    auto image = [&](float lx, float ly, float lz, float& px, float& py) {
        float gx = 0, gy = 0;
        g.LocalToGlobal(lx, ly, gx, gy);
        double x = gx, y = gy, z = lz;
        g.RotationPt(x, y, z);
        px = static_cast<float>(x), py = static_cast<float>(y);
    };
    float ox = 0, oy = 0;
    image(0, 0, 0, ox, oy);
    auto factor = [&](float lx, float ly, float lz) {
        float px = 0, py = 0;
        image(lx, ly, lz, px, py);
        const double d = std::hypot(px - ox, py - oy);
        // An axis seen end-on shrinks to a point; factor 1 avoids dividing by nearly zero.
        return d > 0.00001 ? static_cast<float>(length / d) : 1.0f;
    };
    fz = factor(0, 0, length);
    fx = factor(length, 0, 0);
    fy = factor(0, length, 0);
}

bool IsPointInVisibleNet(const LayerContext& c, float x, float y) {
    return c.VisXmin <= x && x <= c.VisXmax && c.VisYmin <= y && y <= c.VisYmax;
}

bool IsSegmentInVisibleNet(const LayerContext& c, float x1, float y1, float x2, float y2) {
    return (x1 < c.VisXmax || x2 < c.VisXmax) && (x1 > c.VisXmin || x2 > c.VisXmin) &&
           (y1 > c.VisYmin || y2 > c.VisYmin) && (y1 < c.VisYmax || y2 < c.VisYmax);
}

// Tests against the drawing range with a tolerance of 0.0001, so rounding does not drop border
// nodes. The number is checked first because it indexes the coordinate arrays.
bool IsNodeInRange(const LayerContext& c, int32_t node) {
    if (node < 1 || node > c.net.NK)
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "العقدة " + std::to_string(node) + " ليست في الشبكة",
                            ClsKalder::Prod);
    const float x = c.net.XGriD[static_cast<size_t>(node)], y = c.net.YGriD[static_cast<size_t>(node)];
    return c.net.DrawXmin - 0.0001f < x && x <= c.net.DrawXmax + 0.0001f && c.net.DrawYmin - 0.0001f < y &&
           y <= c.net.DrawYmax + 0.0001f;
}

void ExtendGlobal(LayerContext& c, float x, float y, float z) {
    VORNAGraphicClass g;
    double rx = x, ry = y, rz = z;
    g.RotationPt(rx, ry, rz);
    const float px = static_cast<float>(rx), py = static_cast<float>(ry);
    // The first point sets both ends of the box. Without the flag, the zero starting values would
    // pull the origin into the measured extents.
    if (!c.ExtentsStarted) {
        c.Xmin = c.Xmax = px, c.Ymin = c.Ymax = py;
        c.ExtentsStarted = true;
        return;
    }
    c.Xmin = std::min(c.Xmin, px), c.Xmax = std::max(c.Xmax, px);
    c.Ymin = std::min(c.Ymin, py), c.Ymax = std::max(c.Ymax, py);
}

void ExtendDrawingExtents(LayerContext& c, float x, float y, float z) {
    VORNAGraphicClass g;
    float gx = 0, gy = 0;
    g.LocalToGlobal(x, y, gx, gy);
    ExtendGlobal(c, gx, gy, z);
}

bool layerFileExists(LayerContext& c, const std::string& path, bool warnAlways) {
    // Recorded even when the file exists: IsNodeInRange passes this path on with its error.
    ClsKalder::Prod = path;
    if (plat::fileExists(path)) return true;
    if (warnAlways || c.CurrentProject <= 1) {
        ClsKalder::GetTextInf(path);  // the warning's title is this file's kind
        ClsKalder::FileNotExist(path, false);
        c.message = "ملف '" + path + "' غير موجود!";
    }
    return false;
}

void sayNothing(LayerContext& c, const std::string& what) {
    if (c.message.empty()) c.message = "لا توجد " + what + " في المشروع " + c.ProjectName.at(static_cast<size_t>(c.CurrentProject));
}

void reportLayerError(LayerContext& c, const std::exception& e) {
    ClsKalder::KalderErrorHandling(e);
    const auto* vb = dynamic_cast<const plat::VbError*>(&e);
    c.message = !vb ? std::string(e.what())
                    : (vb->path().empty() ? std::string() : "خطأ بالملف '" + vb->path() + "': ") +
                          ClsKalderText::UserErrorDetail(*vb);
}

namespace {

// The pen of a line item as the line settings give it: the user's colour and
// width (millimetres of paper at the drawing scale), as the legend keys draw it.
int32_t makePen(int item) {
    const page::PageDrawingSettings& ds = page::pageDrawingSettings();
    const size_t i = static_cast<size_t>(std::clamp(item, 1, static_cast<int>(ds.lineColor.size()) - 1));
    const DrawState& state = currentDrawState();
    const double scale = state.view && state.view->DrawingScale > 0 ? state.view->DrawingScale : 0.0;
    // Paper width becomes device width through the drawing scale. With no view, or a scale of 0 or
    // less, the result is width 0, which GDI draws one pixel wide. The upper bound keeps the
    // rounded value within int.
    const double w = ds.lineThickness[i] * scale * 100 * VORNAGraphicClass::AdjustmentFactor();
    const int width = w > 0 && w < 1e6 ? static_cast<int>(std::lround(w)) : 0;
    return gdi::CreatePen(gdi::PS_SOLID, width, static_cast<gdi::COLORREF>(ds.lineColor[i]));
}

gdi::COLORREF fillColour(int item) {
    const auto& fill = page::pageDrawingSettings().fillColor;
    return static_cast<gdi::COLORREF>(fill.at(static_cast<size_t>(std::clamp(item, 0, static_cast<int>(fill.size()) - 1))));
}

}  // namespace

DrawingObjects::DrawingObjects() {
    if (ClsKalGraphic::TargetDevice_hDC) gdi::SetBkMode(ClsKalGraphic::TargetDevice_hDC, gdi::TRANSPARENT);
}

DrawingObjects::~DrawingObjects() {
    const int32_t dc = ClsKalGraphic::TargetDevice_hDC;
    if (dc) {
        // GDI does not delete a pen while it is selected into a device context, so stock objects
        // are selected first; otherwise the handles would leak.
        gdi::SelectObject(dc, gdi::GetStockObject(gdi::BLACK_PEN));
        gdi::SelectObject(dc, gdi::GetStockObject(gdi::NULL_BRUSH));
    }
    for (int32_t p : pens_)
        if (p) gdi::DeleteObject(p);
    for (int32_t b : brushes_)
        if (b) gdi::DeleteObject(b);
}

// Pens and brushes are made when first asked for: a layer records only those it uses.
int32_t DrawingObjects::pen(int item) const {
    if (item == 0) return gdi::GetStockObject(gdi::NULL_PEN);
    // at() throws for an item outside 0..35. A zero slot means not yet created, and the cache is
    // mutable so that const callers can fill it.
    int32_t& p = pens_.at(static_cast<size_t>(item));
    if (!p) p = makePen(item);
    return p;
}
int32_t DrawingObjects::brush(int item) const {
    int32_t& b = brushes_.at(static_cast<size_t>(item));
    if (!b) b = gdi::CreateSolidBrush(fillColour(item));
    return b;
}
int32_t DrawingObjects::nullBrush() const { return gdi::GetStockObject(gdi::NULL_BRUSH); }
void DrawingObjects::select(int lineItem) const {
    if (ClsKalGraphic::TargetDevice_hDC) gdi::SelectObject(ClsKalGraphic::TargetDevice_hDC, pen(lineItem));
}

// Negative types count as type 0. Type 13 gives 80, and 81 is the last brush slot.
int columnFillItem(int32_t t) { return t <= 13 ? 67 + std::max(t, 0) : 81; }
int pileFillItem(int32_t t) { return t <= 13 ? 53 + std::max(t, 0) : 67; }

void plotLabel(VORNAGraphicClass& g, const std::string& text, double x, double y, double z, bool globalFlag,
               bool rotationControl) {
    g.PlotText(plat::isolateLtr(text), x, y, z, globalFlag, rotationControl);
}

void ensureFontHeight(const LayerContext& c) {
    // A height already set is left alone. A 2.5 mm font at scale 0.1 gives 2.5 * 100 * 0.1 = 25;
    // the floor of 1 matters because 0 would read as not set.
    if (ClsKalGraphic::FontHeight == 0)
        ClsKalGraphic::FontHeight =
            std::max(1, static_cast<int32_t>(std::lround(layerSettings().FontSize * 100.0 * c.DrawingScale)));
    if (ClsKalGraphic::FontFaceName.empty()) ClsKalGraphic::FontFaceName = "Arial";
}

}  // namespace graphics::layers
