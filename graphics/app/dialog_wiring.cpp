/*
 * Connects the page dialogs and the rotation preview to one graphics window. Each page dialog gets
 * a shared context that is filled from the window just before it opens, partly as pointers through
 * which it can change the view and state directly, partly as copies. The preview asks for its nets
 * through a callback instead. Both capture the window by reference, so they must be unregistered
 * before it is gone.
 */
#include "graphics/app/dialog_wiring.h"

#include <algorithm>

#include <utility>

#include "graphics/core/draw_dispatcher.h"
#include "graphics/gui/graphic_dialog_hooks.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/page/core/page_settings.h"
#include "graphics/page/gui/page_windows.h"
#include "graphics/solids/gui/frm_rotation.h"

namespace graphics {

namespace {

// One plane range for the whole process, so its values outlast the dialog and do not belong to a
// window.
page::PlaneRangeValues& planeRange() {
    static page::PlaneRangeValues r;
    return r;
}

void fillContext(MDIGraphic& w) {
    page::PageDialogContext& c = page::pageDialogContext();
    // These are pointers into the window, not copies: what is written through them takes effect in
    // the view at once, and they are valid only while the window lives.
    c.scaleFactor = &w.view.DrawingScale;
    c.xmin = &w.view.Xmin;
    c.xmax = &w.view.Xmax;
    c.ymin = &w.view.Ymin;
    c.ymax = &w.view.Ymax;
    c.legendKind = &w.state.LegendKind;
    c.neighboursChanged = [&w](bool on) { w.neighboursSwitched(on); };
    // The range of the project drawn: the whole net and the whole depth of
    // its soil net until the dialog sets one.
    if (!w.state.RangeSet) {
        w.state.Range = page::DrawingRangeValues{};
        // Nets count from 1, so the first slab is nets[1] and a list of size 1 holds none.
        if (const GraphicProject* p = w.project(); p && p->nets.size() > 1 && p->nets[1].NetLoaded) {
            const SlabNet& n = p->nets[1];
            w.state.Range.XStart = n.Xmin, w.state.Range.XEnd = n.Xmax;
            w.state.Range.YStart = n.Ymin, w.state.Range.YEnd = n.Ymax;
            // The levels also count from 1, with one more level than layers: for NZSoilNet = 2 the
            // deepest is ZSoilNet[3], which needs at least four entries. Levels below ground are
            // negative, so the depth is the negated level.
            const size_t deepest = static_cast<size_t>(p->list.NZSoilNet) + 1;
            if (p->list.NZSoilNet >= 1 && deepest < p->list.ZSoilNet.size())
                w.state.Range.ZEnd = -p->list.ZSoilNet[deepest];
        }
    }
    c.range = &w.state.Range;
    c.plane = &planeRange();
    c.chosenPlane = w.state.ChosenPlane;
    c.axes = &axisScaling();
    c.metafile = w.view.MetafileHandle;
    c.resultTitle = w.state.ResultTitle;
    c.printer = w.printer.get();
    for (size_t i = 1; i < c.margin.size() && i < w.Margin.size(); ++i) c.margin[i] = w.Margin[i];
    for (size_t i = 1; i < c.minMargin.size() && i < w.MinMargin.size(); ++i) c.minMargin[i] = w.MinMargin[i];
    // Entry 0 is a placeholder that keeps node numbers equal to indices.
    c.xs.assign(1, 0.0f);
    c.ys.assign(1, 0.0f);
    c.projectName.clear();
    c.pdfFolder.clear();
    c.netFile.clear();
    c.soilInDepth = false;
    if (const GraphicProject* p = w.project()) {
        // soil results in depth: the z rows of the range and the z frame of the axes
        c.soilInDepth = p->method.AnySoilDisplacements || p->method.AnySoilStresses || p->method.AnySoilStrains;
        c.deepestLevel = 0;
        // Starting from 0, levels of 0, -1 and -2.5 give 2.5; levels above zero never count.
        for (const float z : p->list.ZSoilNet) c.deepestLevel = std::max(c.deepestLevel, -z);
        c.projectName = p->list.Proda;
        c.pdfFolder = p->list.DataDir;
        if (p->list.IsolatedSlab) c.netFile = p->list.DataDir + p->list.Proda + ".PL6";
        c.elements.clear();
        for (const SlabNet& n : p->nets) {
            if (!n.NetLoaded) continue;
            // With 16 nodes already stored, xs has 17 entries and first is 16, so the next net's
            // node 1 becomes 17. It must be taken before this net's nodes are added.
            const int32_t first = static_cast<int32_t>(c.xs.size()) - 1;  // the net's nodes follow the ones before
            for (size_t k = 1; k < n.XGriD.size() && k < n.YGriD.size(); ++k) {
                c.xs.push_back(n.XGriD[k]);
                c.ys.push_back(n.YGriD[k]);
            }
            for (size_t e = 1; e < n.FElement.size(); ++e) {
                std::vector<int32_t> corners;
                // The value of Type serves as the number of corners.
                for (int j = 1; j <= static_cast<int>(n.FElement[e].Type); ++j) corners.push_back(first + n.FElement[e].Node[j]);
                c.elements.push_back(std::move(corners));
            }
        }
    }
}

}  // namespace

void InstallGraphicDialogs(MDIGraphic& w) {
    page::readPageSettingsAtStart();
    const std::pair<const char*, bool (*)(QWidget*)> forms[] = {
        {"frmPlotPar", page::showFrmPlotPar}, {"frmLegend", page::showFrmLegend},
        {"frmSendPage", page::showFrmSendPage}, {"frmScale", page::showFrmScale},
        {"frmBereiche", page::showFrmBereiche}, {"frmAxis", page::showFrmAxis}};
    for (const auto& [name, show] : forms)
        setGraphicDialog(name, [&w, show = show, range = std::string(name) == "frmBereiche"](QWidget* parent) {
            // Filled anew at each opening, since the project, range or printer may have changed
            // since the last one.
            fillContext(w);
            const bool ok = show(parent);
            // Only an accepted range dialog sets this; from then on fillContext stops resetting
            // the range to the whole net.
            if (ok && range) w.state.RangeSet = true;
            return ok;
        });
    setGraphicDialog("FrmRotation", [](QWidget* parent) { return showFrmRotation(parent); });
    setRotationPreviewSource([&w] {
        // every loaded slab at its place in the system, its nodes in the drawing range
        std::vector<RotationPreviewNet> nets;
        const GraphicProject* p = w.project();
        if (!p) return nets;
        // A range applies to a slab drawn alone; in a system of slabs all nodes stay visible.
        const bool ranged = w.state.RangeSet && p->list.IsolatedSlab;
        for (const SlabNet& n : p->nets) {
            if (!n.NetLoaded) continue;
            RotationPreviewNet r{n.XGriD, n.YGriD, n.FElement, n.Xo, n.yo, n.Beta};
            r.netLines = page::plotParameters().DrawFENet;
            if (ranged) {
                // Left empty when no range is set. Entry 0 stays false, as nodes count from 1.
                r.visible.assign(n.XGriD.size(), false);
                for (size_t k = 1; k < n.XGriD.size() && k < n.YGriD.size(); ++k)
                    r.visible[k] = inDrawingRange(w.state.Range, n.XGriD[k], n.YGriD[k]);
            }
            nets.push_back(std::move(r));
        }
        return nets;
    });
}

}  // namespace graphics
