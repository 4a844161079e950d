// The data layers as routines of the draw dispatcher.
#include <algorithm>

#include "analysis/services/vorna_enums.h"
#include "files/codecs/beam_files.h"
#include "graphics/core/draw_dispatcher.h"
#include "graphics/core/drawing_settings.h"
#include "graphics/core/graphic_kinds.h"
#include "graphics/layers/layer_frame.h"
#include "graphics/page/core/page_settings.h"
#include "platform/core/paths.h"

namespace graphics::layers {

namespace {

// The call of a layer for slab `index` of the project.
LayerContext contextOf(const GraphicProject& p, int index, const ViewState* view, const GraphicState* state) {
    // Besides returning a context, this overwrites the shared layerSettings(), so the last call
    // decides what later drawing and measuring see.
    LayerContext c;
    c.DataDir = p.list.DataDir;
    c.ProjectName = p.list.ProjectName;
    // Slabs count from 1, so entry 0 is a placeholder that keeps the list from being empty; an
    // index of 0 or below is drawn as slab 1.
    if (c.ProjectName.empty()) c.ProjectName.assign(1, std::string());
    c.CurrentProject = std::max(1, index);
    c.MethodNo = p.method.MethodNo;
    // The program's Format settings: largest ordinates (symbol sizes) and the value labels.
    const DrawingSettings& d = drawingSettings();
    LayerSettings& ls = layerSettings();
    // A zero or negative ordinate keeps the value the layers already hold, and the shorter of the
    // two arrays ends the loop. The display values below are copied whatever they are.
    for (size_t i = 1; i < ls.OrdinateVal.size() && i < d.OrdinateVal.size(); ++i)
        if (d.OrdinateVal[i] > 0) ls.OrdinateVal[i] = d.OrdinateVal[i];
    for (size_t i = 1; i < ls.DisplayVal.size() && i < d.DisplayVal.size(); ++i) ls.DisplayVal[i] = d.DisplayVal[i];
    // The plot parameters of the punching areas, the boring zones and the net.
    const page::PlotParameters& pp = page::plotParameters();
    ls.ChkPunchingShear = pp.ColorPunchingShear;
    ls.ColourBoringAreas = pp.ColourBoringAreas;
    ls.ShowBoringAreaBorders = pp.DrawBoringAreaBorders;
    ls.MarkBoringAreas = pp.MarkBoringAreas;
    ls.Grid = pp.DrawFENet;
    // Without a state, as when measuring, the column source and punching quantity of the previous
    // call stay in force.
    if (state) {
        layerSettings().ColumnSource = state->ColumnTypeKind;
        layerSettings().PunchingQuantity = state->PunchingShearKind;
    }
    const bool turned = VORNAGraphicClass::x_Rotation != 0 || VORNAGraphicClass::y_Rotation != 0 ||
                        VORNAGraphicClass::Z_Rotation != 0;
    // 17 is the plan view with all three rotations at zero; a single nonzero angle makes it 16.
    c.GraphicType = turned ? 16 : 17;
    if (view && view->DrawingScale > 0) c.DrawingScale = view->DrawingScale;
    // A slab number beyond the list of nets leaves the context with its default net.
    if (static_cast<size_t>(c.CurrentProject) < p.nets.size()) {
        const SlabNet& n = p.nets[static_cast<size_t>(c.CurrentProject)];
        c.net.NK = n.NK;
        c.net.XGriD = n.XGriD;
        c.net.YGriD = n.YGriD;
        c.net.FElement = n.FElement;
        // Nodes and elements count from 1, so an empty array gets an unused entry 0.
        if (c.net.XGriD.empty()) c.net.XGriD.assign(1, 0.0f);
        if (c.net.YGriD.empty()) c.net.YGriD.assign(1, 0.0f);
        if (c.net.FElement.empty()) c.net.FElement.assign(1, FElementType{});
    }
    // Must follow the copying of the net and precede the narrowing below, which then has the last
    // word on the Draw and Vis bounds.
    c.setFullRange();
    // The drawing range of a single slab: only what lies in it is drawn.
    if (state && state->RangeSet && p.list.IsolatedSlab && c.net.NK >= 1) {
        c.net.DrawXmin = state->Range.XStart, c.net.DrawXmax = state->Range.XEnd;
        c.net.DrawYmin = state->Range.YStart, c.net.DrawYmax = state->Range.YEnd;
        bool any = false;
        // The visible box is the box around the accepted nodes, not the range itself: with nodes
        // at x = 0, 1, 2 and a range from 0.5 to 2.5, VisXmin becomes 1 and VisXmax 2.
        for (int32_t k = 1; k <= c.net.NK; ++k) {
            if (!IsNodeInRange(c, k)) continue;
            const float x = c.net.XGriD[static_cast<size_t>(k)], y = c.net.YGriD[static_cast<size_t>(k)];
            // The first accepted node replaces all four bounds. Starting min and max from the full
            // range instead could never shrink the box. If no node is accepted, the full-range
            // values remain.
            if (!any) c.VisXmin = c.VisXmax = x, c.VisYmin = c.VisYmax = y, any = true;
            c.VisXmin = std::min(c.VisXmin, x), c.VisXmax = std::max(c.VisXmax, x);
            c.VisYmin = std::min(c.VisYmin, y), c.VisYmax = std::max(c.VisYmax, y);
        }
    }
    // Only method 21 takes beams from the file. NodeStart and NodeEnd grow together, so one index
    // describes one beam; without a file both lists stay as they are.
    if (c.MethodNo == 21 && static_cast<size_t>(c.CurrentProject) < c.ProjectName.size()) {
        const std::string gl1 = c.path(".GL1");
        if (plat::fileExists(gl1))
            for (const auto& b : kalfiles::readBeams(gl1).beams) {
                c.net.NodeStart.push_back(b.nodeStart);
                c.net.NodeEnd.push_back(b.nodeEnd);
            }
    }
    return c;
}

// The call of a layer for the slab the dispatcher is drawing.
LayerContext contextOfDrawing() {
    const DrawState& ds = currentDrawState();
    // With no project being drawn the layers get a default context, and the shared settings are
    // left alone.
    if (!ds.project) return LayerContext{};
    return contextOf(*ds.project, ds.currentProject, ds.view, ds.state);
}

// The zones span the whole system, so they are drawn once, with slab 1, while the node labels
// follow for each slab. Slab 1 takes two passes: the first only measures, the second draws inside
// the measured box.
bool boringLayer(LayerContext& c, std::string& message) {
    bool ok = true;
    if (c.CurrentProject == 1) {
        // The box of the zones: the nets and everything the boring layer reaches.
        LayerState& st = layerState();
        const DrawState& ds = currentDrawState();
        // Measuring works on a copy so that ExtentsOnly and the collected extents do not leak into
        // the drawing pass.
        LayerContext m = c;
        m.ExtentsOnly = true;
        // The extents start from the nets' box, so the zones cover the nets even where the borings
        // lie closer together.
        if (ds.project && netExtents(*ds.project, m.Xmin, m.Xmax, m.Ymin, m.Ymax)) m.ExtentsStarted = true;
        if (DrawBoringProfiles(m)) {
            // The box goes into the shared layer state before the second pass, which draws the
            // zones on it.
            st.ZoneXmin = m.Xmin, st.ZoneXmax = m.Xmax, st.ZoneYmin = m.Ymin, st.ZoneYmax = m.Ymax;
            st.ZoneBoxSet = true;
            ok = DrawBoringProfiles(c);
        } else {
            // The reason for the failure sits in the copy and would be lost, since the caller's
            // message is taken from c.
            c.message = m.message;
            ok = false;
        }
    }
    if (ok) ok = DrawNodeZoneLabels(c);
    message = c.message;
    return ok;
}

using LayerFn = bool (*)(LayerContext&);

// Draws the layer of a code; false for a code that is no data layer here.
bool runLayer(int code, LayerContext& c, std::string& message) {
    bool ok = false;
    switch (code) {
        case 39: ok = DrawBoundaryConditions(c); break;
        case 37: ok = DrawLoads(c); break;
        case 42: ok = DrawSpringSupports(c); break;
        case 58: ok = DrawPiles(c); break;
        case 38: ok = DrawColumns(c, false); break;
        case 60: ok = DrawColumns(c, true); break;
        case 57: return boringLayer(c, message);
        default: message.clear(); return false;
    }
    message = c.message;
    return ok;
}

// The context is built inside the routine, at each draw, so it follows the slab and view current
// at that moment rather than those at registration.
void add(int code, LayerFn fn) {
    registerGraphic(code, [fn](VORNAGraphicClass&, const std::string&, int, std::string& message) {
        LayerContext c = contextOfDrawing();
        const bool ok = fn(c);
        message = c.message;
        return ok;
    });
}

}  // namespace

}  // namespace graphics::layers

namespace graphics {

int dataLayerCodeOfTitle(const std::string& title) {
    if (title == "شروط حدية") return 39;
    if (title == "نظام التحميل") return 37;
    if (title == "ركائز يايات") return 42;
    if (title == "مواقع الخوازيق ونماذجها") return 58;
    if (title == "نماذج الأعمدة") return 38;
    return 0;
}

// True means that the title names a data layer, not that drawing succeeded; a failure shows only
// in the message.
bool drawDataLayerOfTitle(const std::string& title, std::string& message) {
    const int code = dataLayerCodeOfTitle(title);
    if (code == 0) return false;
    layers::LayerContext c = layers::contextOfDrawing();
    layers::runLayer(code, c, message);
    return true;
}

// The outputs are written only on success. No state is passed, so a chosen drawing range does not
// narrow the measured slab.
bool measureDataLayer(const GraphicProject& p, int project, int code, const ViewState& view, float& xmin, float& xmax,
                      float& ymin, float& ymax) {
    layers::LayerContext c = layers::contextOf(p, project, &view, nullptr);
    // 19 is the boring graphic on its own page; it has the same extents as layer 57.
    if (code == 57 || code == 19) code = 57;
    c.ExtentsOnly = true;
    std::string message;
    bool ok = false;
    switch (code) {
        case 39: ok = layers::DrawBoundaryConditions(c); break;
        case 37: ok = layers::DrawLoads(c); break;
        case 42: ok = layers::DrawSpringSupports(c); break;
        case 58: ok = layers::DrawPiles(c); break;
        case 38: ok = layers::DrawColumns(c, false); break;
        // The borings belong to the whole system and count once, with slab 1.
        case 57: ok = project == 1 && layers::DrawBoringProfiles(c); break;
        default: return false;
    }
    // A layer may succeed without having met anything to measure, and then there is no box to
    // return.
    if (!ok || !c.ExtentsStarted) return false;
    xmin = c.Xmin, xmax = c.Xmax, ymin = c.Ymin, ymax = c.Ymax;
    return true;
}

}  // namespace graphics

namespace graphics {

void registerDataLayers() {
    using namespace graphics::layers;
    add(gt(GraphicType::AddData_BoundaryConditions), DrawBoundaryConditions);
    add(gt(GraphicType::AddData_SystemLoading), DrawLoads);
    add(gt(GraphicType::AddData_SpringSupports), DrawSpringSupports);
    add(gt(GraphicType::AddData_Piles), DrawPiles);
    add(gt(GraphicType::AddData_ColumnType), [](LayerContext& c) { return DrawColumns(c, false); });
    add(gt(GraphicType::AddData_PunchingShear), [](LayerContext& c) { return DrawColumns(c, true); });
    auto borings = [](VORNAGraphicClass&, const std::string&, int, std::string& message) {
        LayerContext c = contextOfDrawing();
        return boringLayer(c, message);
    };
    registerGraphic(gt(GraphicType::AddData_Peloraprofile), borings);
    // The punching-shear and boring-profile graphics are these layers alone.
    if (!hasRegisteredGraphic(gt(GraphicType::Peloraprofile))) {
        registerGraphic(gt(GraphicType::Peloraprofile), [](VORNAGraphicClass&, const std::string&, int, std::string& message) {
            LayerContext c = contextOfDrawing();
            // Replaces the 16 or 17 that contextOf chose from the rotation.
            c.GraphicType = 19;
            return boringLayer(c, message);
        });
    }
    if (!hasRegisteredGraphic(gt(GraphicType::PunchingShear))) {
        registerGraphic(gt(GraphicType::PunchingShear), [](VORNAGraphicClass&, const std::string&, int, std::string& message) {
            LayerContext c = contextOfDrawing();
            c.GraphicType = 23;
            // the extremes of an earlier page never stand for a page whose files are missing
            if (c.CurrentProject <= 1) {
                LayerState& st = layerState();
                st.MaxValue = st.MinValue = 0, st.MaxNode = st.MinNode = 0;
            }
            const bool ok = DrawColumns(c, true);
            // Runs only after the columns were drawn. Its outcome does not alter the returned
            // result, but a message it leaves in c is still passed on.
            if (ok) ReadPunchingShearSummary(c);
            message = c.message;
            return ok;
        });
    }
}

}  // namespace graphics
