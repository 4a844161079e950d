#include "graphics/core/draw_dispatcher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "common/core/cls_kalder.h"
#include "common/drawing/cls_kal_graphic.h"
#include "common/drawing/init_graphic_state.h"
#include "graphics/core/choice_lists.h"
#include "graphics/core/drawing_settings.h"
#include "graphics/core/graphic_kinds.h"
#include "graphics/page/core/page_settings.h"
#include "platform/core/hook_registry.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"

namespace graphics {

namespace {

std::map<int, GraphicDrawFn>& registry() {
    static std::map<int, GraphicDrawFn> r;
    return r;
}

DrawState& drawState() {
    static DrawState s;
    return s;
}

// Recording of one drawing: the metafile is the drawing target until it is
// closed, also when the drawing throws.
class Recording {
public:
    explicit Recording(ViewState& vs) : vs_(vs), previous_(ClsKalGraphic::TargetDevice_hDC) {
        dc_ = gdi::CreateMetaFile();
        if (!dc_) throw plat::VbError(plat::kErrOutOfMemory, "تعذر تسجيل الرسم");
        vs_.Recording = true;
        ClsKalGraphic::TargetDevice_hDC = dc_;
        gdi::SetBkMode(dc_, gdi::OPAQUE);
    }
    ~Recording() {
        if (dc_) {
            const gdi::HMETAFILE mf = gdi::CloseMetaFile(dc_);
            if (mf) gdi::DeleteMetaFile(mf);
        }
        finish();
    }
    gdi::HDC dc() const { return dc_; }
    gdi::HMETAFILE close() {
        const gdi::HMETAFILE mf = gdi::CloseMetaFile(dc_);
        dc_ = 0;
        finish();
        return mf;
    }
    gdi::HGDIOBJ keep(gdi::HGDIOBJ h) {
        objects_.push_back(h);
        return h;
    }

private:
    void finish() {
        ClsKalGraphic::TargetDevice_hDC = previous_;
        for (gdi::HGDIOBJ h : objects_) gdi::DeleteObject(h);
        objects_.clear();
        vs_.Recording = false;
    }
    ViewState& vs_;
    int32_t previous_;
    gdi::HDC dc_ = 0;
    std::vector<gdi::HGDIOBJ> objects_;
};

// The drawing layer's local system: the slab's place in the system.
void setSlabSystem(const SlabNet& net) {
    VORNAGraphicClass::Xo = net.Xo;
    VORNAGraphicClass::yo = net.yo;
    VORNAGraphicClass::Beta = net.Beta;
}

// Keeps the drawing layer's slab system while another slab's is used for a measurement.
class KeptSlabSystem {
public:
    KeptSlabSystem() : xo_(VORNAGraphicClass::Xo), yo_(VORNAGraphicClass::yo), beta_(VORNAGraphicClass::Beta) {}
    ~KeptSlabSystem() {
        VORNAGraphicClass::Xo = xo_;
        VORNAGraphicClass::yo = yo_;
        VORNAGraphicClass::Beta = beta_;
    }
    KeptSlabSystem(const KeptSlabSystem&) = delete;
    KeptSlabSystem& operator=(const KeptSlabSystem&) = delete;

private:
    float xo_, yo_, beta_;
};

void setView(int kind, int methodNo) {
    if (isPerspectiveKind(kind, methodNo)) {
        VORNAGraphicClass::Z_Rotation = 20;
        VORNAGraphicClass::y_Rotation = 0;
        VORNAGraphicClass::x_Rotation = 295;
    } else {
        VORNAGraphicClass::Z_Rotation = 0;
        VORNAGraphicClass::y_Rotation = 0;
        VORNAGraphicClass::x_Rotation = 0;
    }
}

int legendKindOf(int kind, const std::string& title) {
    if (kind == gt(GraphicType::DataIsometric) || kind == gt(GraphicType::DataPlan)) {
        if (title == "نماذج العناصر" || title == "تخانة البلاطة") return 4;
        if (title == "نظام التحميل") return 5;
        if (title == "شروط حدية") return 6;
        if (title == "ركائز يايات") return 7;
        if (title == "مواقع الخوازيق ونماذجها") return 16;
        if (title == "نماذج الأعمدة") return 17;
        if (title == "نظام كمري") return 18;
        return 0;
    }
    switch (kind) {
    case gt(GraphicType::Peloraprofile): return 8;
    case gt(GraphicType::PunchingShear): return 17;
    case gt(GraphicType::ResultIsometric): case gt(GraphicType::IsoBeamResults): case gt(GraphicType::IsoFrameResults): return 13;
    case gt(GraphicType::ContourLines): return 2;
    case gt(GraphicType::ResultDistribuation): case gt(GraphicType::PlanBeamResults): return 12;
    case gt(GraphicType::CircularDiagramms): return 3;
    case gt(GraphicType::Deformation): return 9;
    case gt(GraphicType::MainMoment): case gt(GraphicType::SoilPrincipalStress): case gt(GraphicType::SoilPrincipalStrain): case gt(GraphicType::WallPrincipalStress):
    case gt(GraphicType::WallPrincipalStrain): return 11;
    case gt(GraphicType::ReactionArrows): return 10;
    case gt(GraphicType::SoilVectorDeformation): return 14;
    case gt(GraphicType::SoilMeshDeformation): return 15;
    default: return 0;
    }
}

}  // namespace

void registerGraphic(int kind, GraphicDrawFn fn) {
    if (fn) registry()[kind] = std::move(fn);
    else registry().erase(kind);
}
void unregisterGraphic(int kind) { registry().erase(kind); }
bool hasRegisteredGraphic(int kind) { return registry().count(kind) != 0; }

GraphicDrawFn registeredGraphic(int kind) {
    const auto at = registry().find(kind);
    return at == registry().end() ? GraphicDrawFn{} : at->second;
}

const DrawState& currentDrawState() { return drawState(); }

void declareDispatcherHooks() {
    plat::HookRegistry& r = plat::hookRegistry();
    std::vector<int> kinds;
    for (int k = 1; k <= 19; ++k)
        if (isDrawMenuKind(k)) kinds.push_back(k);
    for (int k = 23; k <= 29; ++k)
        if (k != 26) kinds.push_back(k);  // 26: the limit-depth section belongs to the boring program
    // the layers the combined display offers
    for (int k = gt(GraphicType::AddData_SlabNumbering); k <= gt(GraphicType::AddData_PunchingShear); ++k)
        if ((k < 40 || k > 46 || k == 42) && k != gt(GraphicType::AddData_AddtionalSettlement)) kinds.push_back(k);
    for (int k : kinds)
        r.declare("graphics::registeredGraphic(" + std::to_string(k) + ")", "vornagraphic_core",
                  [k] { return hasRegisteredGraphic(k); });
}

namespace {
struct Abandoned {
    bool yes = false;
    int16_t controlInitGraphic = 1;
    std::string status;
};
Abandoned& abandoned() {
    static Abandoned a;
    return a;
}
}  // namespace

void abandonDrawing(int16_t controlInitGraphic, const std::string& status) {
    abandoned() = Abandoned{true, controlInitGraphic, status};
}

int resultChoiceIndex(const GraphicProject& p, const GraphicState& s) {
    const ChoiceList c = showOption(s.GraphicType, p.method, s.ChosenPlane);
    for (size_t i = 0; i < c.OptText.size(); ++i)
        if (c.OptText[i] == s.ResultTitle) return static_cast<int>(i) + 1;
    return 0;
}

namespace {
// The extents of the range's corners through the slab's system and the view.
void rangeExtents(const SlabNet& n, const page::DrawingRangeValues& r, float& xmin, float& xmax, float& ymin,
                  float& ymax) {
    if (!(r.XEnd > r.XStart && r.YEnd > r.YStart)) return;
    const KeptSlabSystem kept;
    setSlabSystem(n);
    VORNAGraphicClass g;
    bool first = true;
    for (const float cx : {r.XStart, r.XEnd})
        for (const float cy : {r.YStart, r.YEnd}) {
            float gx, gy;
            g.LocalToGlobal(cx, cy, gx, gy);
            double x = gx, y = gy, z = 0;
            g.RotationPt(x, y, z);
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            if (first) xmin = xmax = fx, ymin = ymax = fy, first = false;
            xmin = std::min(xmin, fx), xmax = std::max(xmax, fx), ymin = std::min(ymin, fy), ymax = std::max(ymax, fy);
        }
}
}  // namespace

bool netExtents(const GraphicProject& p, float& xmin, float& xmax, float& ymin, float& ymax) {
    bool any = false;
    const KeptSlabSystem kept;  // the slab being drawn keeps its place
    VORNAGraphicClass g;
    for (int32_t i = 1; i < static_cast<int32_t>(p.nets.size()); ++i) {
        const SlabNet& n = p.nets[static_cast<size_t>(i)];
        if (!n.NetLoaded) continue;
        setSlabSystem(n);
        for (int32_t k = 1; k <= n.NK; ++k) {
            float gx, gy;
            g.LocalToGlobal(n.XGriD[static_cast<size_t>(k)], n.YGriD[static_cast<size_t>(k)], gx, gy);
            double x = gx, y = gy, z = 0;
            g.RotationPt(x, y, z);
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            if (!any) {
                xmin = xmax = fx, ymin = ymax = fy;
                any = true;
            } else {
                xmin = std::min(xmin, fx), xmax = std::max(xmax, fx);
                ymin = std::min(ymin, fy), ymax = std::max(ymax, fy);
            }
        }
    }
    return any;
}

bool inDrawingRange(const page::DrawingRangeValues& r, float x, float y) {
    constexpr float tol = 0.0001f;
    return r.XStart - tol < x && x <= r.XEnd + tol && r.YStart - tol < y && y <= r.YEnd + tol;
}

namespace {
// A pen of a line item of the drawing settings at the drawing scale, kept for the recording.
int32_t itemPen(Recording& rec, size_t item, float scale) {
    const page::PageDrawingSettings& ds = page::pageDrawingSettings();
    const int w = static_cast<int>(std::lround(ds.lineThickness[item] * scale * 100 * VORNAGraphicClass::AdjustmentFactor()));
    return static_cast<int32_t>(rec.keep(gdi::CreatePen(gdi::PS_SOLID, w, static_cast<gdi::COLORREF>(ds.lineColor[item]))));
}

std::vector<FElementType> visibleElements(const SlabNet& net, const page::DrawingRangeValues* range) {
    std::vector<FElementType> out{FElementType{}};
    for (int32_t e = 1; e <= net.NE; ++e) {
        const FElementType& el = net.FElement[static_cast<size_t>(e)];
        bool inside = true;
        for (int j = 1; range && j <= static_cast<int>(el.Type) && inside; ++j)
            inside = inDrawingRange(*range, net.XGriD[static_cast<size_t>(el.Node[j])],
                                    net.YGriD[static_cast<size_t>(el.Node[j])]);
        if (inside) out.push_back(el);
    }
    return out;
}
// The net's border with its reference lines and points, then its inner sides
// (when the plot parameters have the net drawn), in plan and turned views.
void drawNetBorderAndNet(VORNAGraphicClass& g, Recording& rec, const SlabNet& net, bool beamSystem,
                         const page::DrawingRangeValues* range, float scale, bool borderOnly = false) {
    const std::vector<FElementType> visible = visibleElements(net, range);
    if (visible.size() < 2) return;
    const page::PlotParameters& pp = page::plotParameters();
    const page::PageDrawingSettings& ds = page::pageDrawingSettings();
    g.DrawFEBorder(visible, net.XGriD, net.YGriD, itemPen(rec, beamSystem ? 26 : 1, scale), itemPen(rec, 31, scale),
                   static_cast<int32_t>(gdi::GetStockObject(gdi::NULL_BRUSH)), scale * ds.ordinate[10], true,
                   pp.ReferenceLines && !borderOnly);
    if (!pp.DrawFENet || borderOnly) return;
    gdi::SelectObject(ClsKalGraphic::TargetDevice_hDC, itemPen(rec, beamSystem ? 26 : 2, scale));
    if (pp.SeparatedElements)
        g.DrawSeparatedFENet(visible, net.XGriD, net.YGriD, scale * ds.ordinate[9], true);
    else
        g.DrawFEGrid(visible, net.XGriD, net.YGriD, true);
}
}  // namespace

// The axes of symmetry of a half or quarter net, where the drawn part reaches them.
void drawSymmetryAxes(VORNAGraphicClass& g, Recording& rec, const SlabNet& net, int32_t symmetry, int32_t plane,
                      const page::DrawingRangeValues* range, float scale) {
    if (net.NK < 1 || symmetry < 1 || symmetry > 6) return;
    // The axes lie at the net's far ends; a range cut before them hides them.
    const float axisX = net.Xmax, axisY = net.Ymax;
    const bool cut = range && range->XEnd > range->XStart && range->YEnd > range->YStart;
    const float drawXmax = cut ? range->XEnd : net.Xmax, drawYmax = cut ? range->YEnd : net.Ymax;
    int32_t shown = symmetry;
    if (symmetry >= 2 && symmetry <= 4) {
        const bool alongX = (symmetry == 2 || symmetry == 4) && plane != 3 && plane != 4 && axisY <= drawYmax + 0.0001f;
        const bool alongY = (symmetry == 3 || symmetry == 4) && plane != 4 && axisX <= drawXmax + 0.0001f;
        shown = alongX && alongY ? 4 : alongX ? 2 : alongY ? 3 : 0;
        if (plane == 4) shown = (symmetry == 2 || symmetry == 4) && axisY <= drawXmax + 0.0001f ? 3 : 0;
    }
    if (shown == 0 || shown == 1) return;
    // Extents of the drawn nodes.
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool any = false;
    for (int32_t k = 1; k <= net.NK; ++k) {
        const float x = net.XGriD[static_cast<size_t>(k)], y = net.YGriD[static_cast<size_t>(k)];
        if (cut && !inDrawingRange(*range, x, y)) continue;
        if (!any) x0 = x1 = x, y0 = y1 = y, any = true;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    if (!any) return;
    const page::PageDrawingSettings& ds = page::pageDrawingSettings();
    auto pen = [&](size_t item) { return itemPen(rec, item, scale); };
    const float xEnd = plane == 3 ? axisX : plane == 4 ? axisY : x1;
    g.DrawAxisOfSymmetry(y1, xEnd, x0, y0, static_cast<SymmetricCase>(shown), scale * ds.ordinate[8], pen(21),
                         pen(22), true);
}

namespace {

// Messages and questions of the extents-only pass are kept back: the drawing
// pass that follows asks the same.
class QuietInteraction : public plat::Interaction {
public:
    int message(const plat::MessageRequest& request) override { return request.defaultResult(); }
    bool unattended() const override { return true; }
};

// The drawing font (font item 1, paper millimetres) at the drawing scale,
// with its weight, style and colour; the target writes in its colour.
void setDrawingFont(const ViewState& vs, gdi::HDC target = 0) {
    const DrawingSettings& fonts = drawingSettings();
    if (fonts.FontSize.size() > 1 && fonts.FontSize[1] > 0 && vs.DrawingScale > 0) {
        ClsKalGraphic::FontHeight =
            static_cast<int32_t>(std::max(1.0, std::nearbyint(fonts.FontSize[1] * vs.DrawingScale * 100.0)));
        if (fonts.FontFaceName.size() > 1 && !fonts.FontFaceName[1].empty())
            ClsKalGraphic::FontFaceName = fonts.FontFaceName[1];
    }
    if (fonts.FontWeight.size() > 1 && fonts.FontWeight[1] > 0) ClsKalGraphic::FontWeight = fonts.FontWeight[1];
    if (fonts.FontItalicOut.size() > 1) ClsKalGraphic::FontItalicOut = fonts.FontItalicOut[1];
    if (fonts.FontUnderlineOut.size() > 1) ClsKalGraphic::FontUnderlineOut = fonts.FontUnderlineOut[1];
    if (fonts.FontStrikeOut.size() > 1) ClsKalGraphic::FontStrikeOut = fonts.FontStrikeOut[1];
    if (fonts.FontColor.size() > 1) ClsKalGraphic::Font_Color = fonts.FontColor[1];
    if (target) gdi::SetTextColor(target, static_cast<gdi::COLORREF>(ClsKalGraphic::Font_Color));
}

void startDrawState(DrawRequest& r, bool extentsOnly) {
    DrawState& ds = drawState();
    ds = DrawState{r.project, r.state, r.view, 0, 0, *r.controlInitGraphic};
    ds.extentsOnly = extentsOnly;
    ds.keepDescription = r.keepDescription && *r.controlInitGraphic == InitGraphic::RedrawKeepView;
    for (int32_t i = 1; i <= r.project->list.NProject && ds.firstProject == 0; ++i)
        if (r.project->nets[static_cast<size_t>(i)].NetLoaded) ds.firstProject = i;
    abandoned() = Abandoned{};
}

// The kind under which an added data layer is drawn.
int32_t layerGraphicType(int32_t code, bool rotated, int32_t methodNo, int32_t current) {
    if ((code >= 33 && code <= 39) || code == 42 || code == 47 || code == 58) return rotated ? 16 : 17;
    if (code >= 48 && code <= 50) return !rotated ? 24 : methodNo == 21 ? 27 : 25;
    if (code == 51 && !rotated) return 5;
    if (code >= 51 && code <= 56) return 9;
    if (code == 57) return 19;
    return current;
}

// The pictures of all slabs into the open recording: net, symmetry axes, the
// routine of the kind and the added layers. The extents-only pass leaves the
// level lines to the net they lie in (their level dialog belongs to the drawing).
void drawPictures(DrawRequest& r, Recording& rec, bool vertical, bool extentsOnly, std::vector<std::string>& messages) {
    ViewState& vs = *r.view;
    GraphicState& s = *r.state;
    GraphicProject& p = *r.project;
    DrawState& ds = drawState();
    const gdi::HDC dc = rec.dc();
    const gdi::HPEN netPen = rec.keep(gdi::CreatePen(gdi::PS_SOLID, r.pens.netWidth, r.pens.netColor));
    gdi::SelectObject(dc, gdi::GetStockObject(gdi::NULL_BRUSH));
    VORNAGraphicClass g;
    const int choice = resultChoiceIndex(p, s);
    const bool hasRoutine =
        hasRegisteredGraphic(s.GraphicType) && !(extentsOnly && s.GraphicType == gt(GraphicType::ContourLines));
    const SlabNet* lastSlab = nullptr;
    for (int32_t i = 1; i <= p.list.NProject; ++i) {
        const SlabNet& net = p.nets[static_cast<size_t>(i)];
        if (!net.NetLoaded) continue;
        if (p.list.isNeighbour(i) && lastSlab == nullptr) lastSlab = &p.nets[static_cast<size_t>(i - 1)];
        p.list.CurrentProject = i;
        ds.currentProject = i;
        setSlabSystem(vertical ? SlabNet{} : net);  // the plane's grid is in its own axes
        gdi::SelectObject(dc, netPen);
        if (p.list.isNeighbour(i)) {
            // a neighbouring foundation: its outline at its place, no result, net or layer of it
            if (!vertical) drawNetBorderAndNet(g, rec, net, false, nullptr, vs.DrawingScale, true);
            continue;
        }
        lastSlab = nullptr;
        // contours and the deformed net draw their net themselves
        if (!vertical && (!hasRoutine || (s.GraphicType != gt(GraphicType::ContourLines) &&
                                          s.GraphicType != gt(GraphicType::Deformation) &&
                                          !(PictureDrawsItsNet && PictureDrawsItsNet(s)))))
            drawNetBorderAndNet(g, rec, net, p.method.BeamSystem,
                                s.RangeSet && p.list.IsolatedSlab ? &s.Range : nullptr, vs.DrawingScale);
        if (!vertical)
            drawSymmetryAxes(g, rec, net, p.method.ISymtery, s.ChosenPlane,
                             s.RangeSet && p.list.IsolatedSlab ? &s.Range : nullptr, vs.DrawingScale);
        gdi::SelectObject(dc, netPen);
        const std::string base = p.list.DataDir + p.list.ProjectName[static_cast<size_t>(i)];
        if (s.GraphicType != 0 && hasRoutine) {
            std::string message;
            if (!registry()[s.GraphicType](g, base, choice, message) && message.empty())
                message = "تعذر رسم " + s.ResultTitle;
            if (abandoned().yes) break;
            if (!message.empty() && std::find(messages.begin(), messages.end(), message) == messages.end())
                messages.push_back(message);
        }
        const bool rotated =
            VORNAGraphicClass::x_Rotation != 0 || VORNAGraphicClass::y_Rotation != 0 || VORNAGraphicClass::Z_Rotation != 0;
        for (int32_t layer : s.AddedDataLayers) {
            if (layer == 0 || !hasRegisteredGraphic(layer)) continue;
            // a layer that is the picture itself (its title under its kind) is drawn once, as the picture
            const int32_t kind = layerGraphicType(layer, rotated, p.method.MethodNo, s.GraphicType);
            const auto data = [](int32_t k) { return k == 16 || k == 17; };
            if (dataLayerTitle(layer) == s.ResultTitle && (kind == s.GraphicType || (data(kind) && data(s.GraphicType))))
                continue;
            std::string message;
            registry()[layer](g, base, 0, message);
            // A layer's message (its missing file, no data) goes to the status bar too.
            if (!message.empty() && std::find(messages.begin(), messages.end(), message) == messages.end())
                messages.push_back(message);
        }
    }
    // the page items stand in the slab's system, not in that of a neighbour drawn after it
    if (lastSlab && lastSlab->NetLoaded && !vertical) setSlabSystem(*lastSlab);
}

}  // namespace

namespace {

// The corners of a text's rectangle (logical units, y up as the pictures
// draw): its width and height in the font it is written in, placed by the
// text alignment at its anchor and turned by the font's escapement. False
// when the text cannot be measured (no fonts without a window system).
bool textCorners(gdi::HDC measure, const gdi::LogFont& font, uint32_t align, int32_t x, int32_t y,
                 const std::string& text, std::array<std::pair<double, double>, 4>& corners) {
    const gdi::HFONT f = gdi::CreateFontIndirect(font);
    const gdi::HGDIOBJ old = gdi::SelectObject(measure, f);
    gdi::Size size{};
    const bool measured = gdi::GetTextExtentPoint32(measure, text, &size);
    gdi::SelectObject(measure, old);
    gdi::DeleteObject(f);
    if (!measured) return false;
    const double w = size.cx, h = size.cy;
    const uint32_t across = align & gdi::TA_CENTER, up = align & gdi::TA_BASELINE;
    const double left = across == gdi::TA_CENTER ? -w / 2 : across == gdi::TA_RIGHT ? -w : 0;
    // the text hangs below a top anchor and stands on a bottom one; a baseline
    // anchor has the descent below it
    const double bottom = up == gdi::TA_BOTTOM ? 0 : up == gdi::TA_BASELINE ? -0.25 * h : -h;
    const double a = font.escapement / 10.0 * 3.14159265358979323846 / 180.0, c = std::cos(a), sn = std::sin(a);
    const double u[4] = {left, left + w, left + w, left}, v[4] = {bottom, bottom, bottom + h, bottom + h};
    for (int k = 0; k < 4; ++k) corners[k] = {x + u[k] * c - v[k] * sn, y + u[k] * sn + v[k] * c};
    return true;
}

}  // namespace

bool drawnBox(gdi::HMETAFILE mf, int32_t count, gdi::Rect& box) {
    bool any = false;
    auto add = [&](int32_t x, int32_t y) {
        if (!any) box = gdi::Rect{x, y, x, y}, any = true;
        box.left = std::min(box.left, x), box.right = std::max(box.right, x);
        box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
    };
    // The objects of the picture in their slots, as a replay allocates them
    // (the lowest free one), and the font and alignment its texts are written with.
    std::vector<std::optional<gdi::LogFont>> slots;
    std::vector<bool> used;
    gdi::LogFont font;
    uint32_t align = 0;
    int32_t curX = 0, curY = 0;
    const gdi::HDC measure = gdi::CreateMetaFile();
    int32_t n = 0;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf)) {
        if (count >= 0 && n++ >= count) break;
        const std::string f = gdi::MetaFunctionName(c.function);
        const int32_t p0 = c.params.empty() ? -1 : c.params[0];
        if (f == "CreatePen" || f == "CreateBrush" || f == "CreateFont") {
            size_t s = 0;
            while (s < used.size() && used[s]) ++s;
            if (s == used.size()) used.push_back(false), slots.emplace_back();
            used[s] = true;
            slots[s] = f == "CreateFont" ? std::optional<gdi::LogFont>(c.font) : std::nullopt;
            continue;
        }
        if (f == "DeleteObject") {
            if (p0 >= 0 && p0 < static_cast<int32_t>(used.size())) used[p0] = false, slots[p0].reset();
            continue;
        }
        if (f == "SelectObject") {
            if (p0 >= 0 && p0 < static_cast<int32_t>(slots.size()) && slots[p0]) font = *slots[p0];
            continue;
        }
        if (f == "SetTextAlign") {
            align = static_cast<uint32_t>(p0);
            continue;
        }
        if (f == "TextOut" && c.params.size() >= 2) {
            const int32_t x = (align & gdi::TA_UPDATECP) ? curX : c.params[0];
            const int32_t y = (align & gdi::TA_UPDATECP) ? curY : c.params[1];
            std::array<std::pair<double, double>, 4> corners;
            if (measure && textCorners(measure, font, align, x, y, c.text, corners)) {
                for (const auto& [cx, cy] : corners)
                    add(static_cast<int32_t>(std::floor(cx)), static_cast<int32_t>(std::floor(cy))),
                        add(static_cast<int32_t>(std::ceil(cx)), static_cast<int32_t>(std::ceil(cy)));
            } else {
                add(x, y);  // unmeasured: the anchor stands for the text
            }
            continue;
        }
        size_t take = 0;
        if (f == "MoveTo" || f == "LineTo") take = 2;
        else if (f == "Rectangle" || f == "Ellipse" || f == "Arc" || f == "Chord" || f == "Pie") take = 4;
        else if (f == "Polygon" || f == "Polyline") take = c.params.size();
        take = std::min(take, c.params.size());
        for (size_t i = 0; i + 1 < take; i += 2) add(c.params[i], c.params[i + 1]);
        if ((f == "MoveTo" || f == "LineTo") && c.params.size() >= 2) curX = c.params[0], curY = c.params[1];
    }
    if (measure) {
        if (const gdi::HMETAFILE scratch = gdi::CloseMetaFile(measure)) gdi::DeleteMetaFile(scratch);
    }
    return any;
}

bool measureCurrentGraphic(DrawRequest& r, float& xmin, float& xmax, float& ymin, float& ymax) {
    ViewState& vs = *r.view;
    GraphicProject& p = *r.project;
    if (vs.Recording) return false;
    const bool vertical = drawsVerticalPlane(p, *r.state);
    const float af = VORNAGraphicClass::AdjustmentFactor();
    QuietInteraction quiet;
    plat::ScopedInteraction keepBack(quiet);
    startDrawState(r, true);
    setDrawingFont(vs);
    gdi::HMETAFILE mf = 0;
    try {
        Recording rec(vs);
        std::vector<std::string> ignored;
        drawPictures(r, rec, vertical, true, ignored);
        mf = rec.close();
    } catch (...) {
        mf = 0;  // the drawing pass reports what failed
    }
    abandoned() = Abandoned{};
    drawState().extentsOnly = false;
    p.list.CurrentProject = 1;
    gdi::Rect b;
    const bool any = mf && drawnBox(mf, -1, b);
    if (mf) gdi::DeleteMetaFile(mf);
    if (!any || af <= 0) return false;
    const double f = 100.0 * af;
    xmin = static_cast<float>(b.left / f), xmax = static_cast<float>(b.right / f);
    ymin = static_cast<float>(b.top / f), ymax = static_cast<float>(b.bottom / f);
    return true;
}

DrawOutcome drawCurrentGraphic(DrawRequest& r) {
    DrawOutcome out;
    ViewState& vs = *r.view;
    GraphicState& s = *r.state;
    GraphicProject& p = *r.project;
    int16_t& ci = *r.controlInitGraphic;
    if (vs.Recording) {
        out.refused = true;
        out.status = "رسم آخر قيد التنفيذ؛ لم يبدأ رسم جديد";
        return out;
    }
    // The view of a kind is chosen when the kind is (a redraw keeps the angles
    // the view-angle dialog set).
    applyDrawingSettingsToPage(drawingSettings());
    // 3 and above: a new kind or result (4 and 5 with a level choice).
    if (ci >= 3 || vs.MetafileHandle == 0) setView(s.GraphicType, p.method.MethodNo);
    s.LegendKind = legendKindOf(s.GraphicType, s.ResultTitle);
    const float af = adjustmentFactorFor(vs.DrawingScale);
    VORNAGraphicClass::AdjustmentFactor(af);
    // A vertical soil plane: its grid replaces the slab net and gives the range.
    const bool vertical = drawsVerticalPlane(p, s);
    if (ci > 1 || vs.MetafileHandle == 0) {
        // A new layout: the page is laid out from the measured pictures.
        float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        if (measureCurrentGraphic(r, x0, x1, y0, y1)) {
            setDrawingFont(vs);
            measureAxesSymbols(p, s, vs, x0, x1, y0, y1);
        } else if (vs.MetafileHandle != 0 && vs.PageXmax > vs.PageXmin && vs.PageYmax > vs.PageYmin) {
            // nothing drawn (no node in the range): the previous page extents stay in force
            x0 = vs.PageXmin, x1 = vs.PageXmax, y0 = vs.PageYmin, y1 = vs.PageYmax;
        } else {
            if (vertical) {
                verticalPlaneBox(p, s, x0, x1, y0, y1);
            } else {
                netExtents(p, x0, x1, y0, y1);
                if (s.RangeSet && p.list.IsolatedSlab && p.nets.size() > 1)
                    rangeExtents(p.nets[1], s.Range, x0, x1, y0, y1);
            }
        }
        vs.Xmin = x0, vs.Xmax = x1, vs.Ymin = y0, vs.Ymax = y1;
        layoutPage(vs, r.page, s.ChosenPlane, s.GraphicType);
    }
    const float before[4] = {vs.Xmin, vs.Xmax, vs.Ymin, vs.Ymax};
    const bool newWindow = ci != 2 || vs.ResetView || vs.MetafileHandle == 0;
    if (newWindow) {
        resetReplayWindow(vs, af);
        vs.ResetView = false;
    }
    startDrawState(r, false);
    std::vector<std::string> messages;
    {
        Recording rec(vs);
        setDrawingFont(vs, rec.dc());
        drawPictures(r, rec, vertical, false, messages);
        if (abandoned().yes) {
            // the recording is dropped with the Recording; the previous picture stays
            p.list.CurrentProject = 1;
            ci = vs.MetafileHandle ? abandoned().controlInitGraphic : 0;
            out.status = abandoned().status;
            abandoned() = Abandoned{};
            return out;
        }
        vs.PictureRecords = gdi::RecordedCount(rec.dc());
        const float laid[4] = {vs.Xmin, vs.Xmax, vs.Ymin, vs.Ymax};
        drawPageItems(p, s, vs, r.page);
        const bool grown = laid[0] != vs.Xmin || laid[1] != vs.Xmax || laid[2] != vs.Ymin || laid[3] != vs.Ymax;
        const bool moved = before[0] != vs.Xmin || before[1] != vs.Xmax || before[2] != vs.Ymin || before[3] != vs.Ymax;
        if (grown && (newWindow || moved)) resetReplayWindow(vs, af);  // the sheet grew for the legend
        gdi::SelectObject(rec.dc(), gdi::GetStockObject(gdi::BLACK_PEN));
        if (vs.MetafileHandle) gdi::DeleteMetaFile(vs.MetafileHandle);
        vs.MetafileHandle = rec.close();
    }
    p.list.CurrentProject = 1;
    ci = 1;
    out.drawn = vs.MetafileHandle != 0;
    if (s.GraphicType != 0 && !hasRegisteredGraphic(s.GraphicType)) {
        const std::string what = s.ResultTitle.empty() ? std::string("هذا الرسم") : s.ResultTitle;
        out.status = "شبكة العناصر فقط: رسم " + what + " يأتي في إصدار لاحق";
    } else {
        for (const std::string& m : messages) out.status += (out.status.empty() ? "" : "؛ ") + m;
    }
    return out;
}

}  // namespace graphics
