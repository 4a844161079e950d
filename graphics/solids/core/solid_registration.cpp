// The solid layers of the graphics program: element groups and slab
// thickness, girders and piles. While the view is turned about x or y and
// solids are on, each layer adds its solids to the one scene of the draw;
// the last solid layer of the last slab sorts and draws the scene.
#include <algorithm>
#include <string>

#include "files/codecs/beam_files.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/slab_properties_file.h"
#include "graphics/core/draw_dispatcher.h"
#include "graphics/solids/core/solid_model.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "common/core/user_error_detail.h"
#include "platform/core/vb_error.h"

namespace graphics {

namespace solids {

SolidModel& programSolidModel() {
    static SolidModel model;
    return model;
}

SolidSettings& programSolidSettings() {
    static SolidSettings s;
    return s;
}

namespace {

constexpr int kSolidLayers[] = {35, 36, 47, 58};

// The layers registered here (a layer another library draws stays its own).
std::vector<int32_t>& ownLayers() {
    static std::vector<int32_t> v;
    return v;
}
bool isSolidLayer(int32_t l) { return std::find(ownLayers().begin(), ownLayers().end(), l) != ownLayers().end(); }

struct DrawTrack {
    std::string projectKey;  // the project the caches belong to
    std::string netBase;     // the slab whose net and files are loaded
    std::string rangeKey;    // the drawing range the caches were built for
};
DrawTrack& track() {
    static DrawTrack t;
    return t;
}

// Net, element groups, girders and piles of one slab into the model; with a
// drawing range only the elements whose nodes all lie in it are visible.
void loadSlab(SolidModel& m, const SlabNet& sn, const std::string& base, int32_t methodNo,
              const page::DrawingRangeValues* range) {
    SolidNet n;
    n.NE = sn.NE;
    n.XGriD = sn.XGriD;
    n.YGriD = sn.YGriD;
    n.FElement = sn.FElement;
    if (range) {
        const page::DrawingRangeValues r = *range;
        const std::vector<float> X = sn.XGriD, Y = sn.YGriD;
        n.IsNodeInRange = [r, X, Y](int32_t k) {
            return k >= 1 && static_cast<size_t>(k) < X.size() && static_cast<size_t>(k) < Y.size() &&
                   inDrawingRange(r, X[static_cast<size_t>(k)], Y[static_cast<size_t>(k)]);
        };
    }
    n.VisibleElement.assign(1, 0);
    for (int32_t e = 1; e <= sn.NE; ++e) {
        const FElementType& el = sn.FElement[static_cast<size_t>(e)];
        bool inside = true;
        for (int j = 1; range && inside && j <= static_cast<int>(el.Type); ++j) inside = n.IsNodeInRange(el.Node[j]);
        if (inside) n.VisibleElement.push_back(e);
    }
    n.ElementGroup.assign(static_cast<size_t>(sn.NE) + 1, 1);
    n.NG = 0;
    if (plat::fileExists(base + ".P21")) {
        const kalfiles::SlabPropertiesData d = kalfiles::readSlabProperties(base + ".P21", sn.NE);
        n.NG = static_cast<int32_t>(d.groups.size());
        for (const auto& g : d.groups) n.GroupThickness.push_back(g.thickness);
        for (int32_t e = 1; e <= sn.NE; ++e)
            n.ElementGroup[static_cast<size_t>(e)] =
                static_cast<size_t>(e - 1) < d.elementGroup.size() ? d.elementGroup[static_cast<size_t>(e - 1)] : 0;
        if (methodNo != 15) n.StrTypeOfFoundationDepth = d.StrTypeOfFoundationDepth;
    }
    m.net = std::move(n);
    m.netLoaded();

    GirderData g;
    g.MethodNo = methodNo;
    g.BeamSystem = methodNo == 16 || methodNo == 21;
    if (plat::fileExists(base + ".GL1")) {
        const kalfiles::BeamFileData d = kalfiles::readBeams(base + ".GL1");
        for (const auto& b : d.beams) {
            g.NodeStart.push_back(b.nodeStart);
            g.NodeEnd.push_back(b.nodeEnd);
            g.NTy.push_back(b.type);
        }
        for (const auto& gr : d.groups) {
            g.GirderHeight.push_back(gr.Height);
            g.GirderWidth.push_back(gr.Width);
        }
        g.NEGrid = static_cast<int32_t>(d.beams.size());
        g.NGridGruppe = static_cast<int32_t>(d.groups.size());
    }
    m.girders = std::move(g);
}

bool nodeOk(const SolidModel& m, int32_t node) {
    return node >= 1 && static_cast<size_t>(node) < m.net.XGriD.size() && static_cast<size_t>(node) < m.net.YGriD.size();
}

void addPiles(SolidModel& m, const std::string& base) {
    if (!plat::fileExists(base + ".PIL")) return;
    const kalfiles::PileData d = kalfiles::readPiles(base + ".PIL");
    m.piles.NPileTypes = static_cast<int32_t>(d.groups.size());
    m.piles.PileLength.assign(1, 0.0f);
    std::vector<float> diameter{0.0f};
    for (const auto& gr : d.groups) {
        float l = 0;
        for (const auto& layer : gr.layers) l += layer.L1;
        m.piles.PileLength.push_back(l);
        diameter.push_back(gr.D);
    }
    std::vector<int32_t> node{0}, type{0};
    for (const auto& p : d.piles) {
        node.push_back(p.node);
        type.push_back(p.group);
    }
    for (size_t i = 1; i < node.size(); ++i) {
        if (!nodeOk(m, node[i]) || type[i] < 1 || type[i] > m.piles.NPileTypes) continue;  // damaged entry: skipped
        if (m.net.IsNodeInRange && !m.net.IsNodeInRange(node[i])) continue;  // outside the drawing range
        m.AddPileSolid(static_cast<int32_t>(i), node, type, diameter);
    }
    m.endPileLayer();
}

// The dispatcher keeps no message of a layer: the failure is told here.
void fail(std::string& message, const std::exception& e) {
    const auto* vb = dynamic_cast<const plat::VbError*>(&e);
    message = std::string("تعذر رسم المجسمات: ") +
              (!vb ? std::string(e.what())
                   : (vb->path().empty() ? std::string() : "'" + vb->path() + "': ") + ClsKalderText::UserErrorDetail(*vb));
    plat::msgBox(message, plat::vbOKOnly | plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading);
}

bool drawLayer(int32_t layer, const std::string& base, std::string& message) {
    const DrawState& ds = currentDrawState();
    if (!ds.project || !ds.state) return true;
    const GraphicProject& p = *ds.project;
    const GraphicState& s = *ds.state;
    SolidModel& m = programSolidModel();
    std::vector<int32_t> mine;
    // The graphic's own slab solid comes first, before the layers added to it.
    if (const int32_t own = graphicSolidLayer(s.GraphicType, s.ResultTitle)) mine.push_back(own);
    for (int32_t l : s.AddedDataLayers)
        if (isSolidLayer(l) && std::find(mine.begin(), mine.end(), l) == mine.end())
            mine.push_back(l);
    int32_t first = 0, last = 0, loaded = 0;
    for (int32_t i = 1; i <= p.list.NProject && static_cast<size_t>(i) < p.nets.size(); ++i)
        if (p.nets[static_cast<size_t>(i)].NetLoaded && !p.list.isNeighbour(i)) {
            if (first == 0) first = i;
            last = i;
            ++loaded;
        }
    if (mine.empty() || ds.currentProject < 1) return true;
    const bool firstCall = ds.currentProject == first && layer == mine.front();
    const bool lastCall = ds.currentProject == last && layer == mine.back();
    if (firstCall) {
        // every opening, also of the same project with its files changed meanwhile
        const std::string key = std::to_string(p.Opening) + "|" + p.list.DataDir + "|" + p.list.CompleteFileName;
        if (key != track().projectKey) {
            m.projectOpened();
            track() = DrawTrack{key, {}, {}};
        }
        // A new drawing range: the cached parts are built again from the range's elements.
        const bool ranged = s.RangeSet && p.list.IsolatedSlab;
        const std::string rangeKey =
            ranged ? std::to_string(s.Range.XStart) + "|" + std::to_string(s.Range.XEnd) + "|" +
                         std::to_string(s.Range.YStart) + "|" + std::to_string(s.Range.YEnd)
                   : std::string();
        if (rangeKey != track().rangeKey) {
            m.rangeChanged();
            track().rangeKey = rangeKey;
            track().netBase.clear();
        }
        m.projectsDrawn = loaded;
        m.startDraw(programSolidSettings().DrawSolidElements);
        m.setKinds(s.GraphicType, s.ResultTitle, s.AddedDataLayers);
    }
    if (!m.scene.BlnDrawSolids) return true;
    bool ok = true;
    try {
        if (track().netBase != base || loaded > 1) {
            loadSlab(m, p.nets[static_cast<size_t>(ds.currentProject)], base, p.method.MethodNo,
                     s.RangeSet && p.list.IsolatedSlab ? &s.Range : nullptr);
            if (loaded > 1 || !track().netBase.empty()) m.scene.BlnGirderSolidsBuilt = false;
            track().netBase = base;
        }
        const bool slab = layer == 35 || (layer == 36 && std::find(mine.begin(), mine.end(), 35) == mine.end());
        if (slab) m.AddSlabSolids();
        if (layer == 47) m.AddGirderSolids();
        if (layer == 58) addPiles(m, base);
    } catch (const std::exception& e) {
        fail(message, e);
        ok = false;
    }
    if (lastCall) {
        const gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 0, gdi::RGB(0, 0, 0));
        try {
            m.closeDraw(programSolidSettings(), pen);
        } catch (const std::exception& e) {
            fail(message, e);
            ok = false;
        }
        gdi::DeleteObject(pen);
    }
    return ok;
}

}  // namespace

int32_t graphicSolidLayer(int32_t graphicType, const std::string& resultTitle) {
    if (graphicType != 16) return 0;  // the data graphic in a turned view
    if (resultTitle == "نماذج العناصر") return 35;
    if (resultTitle == "تخانة البلاطة") return 36;
    if (resultTitle == "نظام كمري") return 47;
    if (resultTitle == "مواقع الخوازيق ونماذجها") return kPileLayer;
    return 0;
}

bool drawSolidGraphic(const std::string& base, std::string& message) {
    const DrawState& ds = currentDrawState();
    if (!ds.state) return true;
    const int32_t own = graphicSolidLayer(ds.state->GraphicType, ds.state->ResultTitle);
    return own == 0 || drawLayer(own, base, message);
}

}  // namespace solids

void registerSolidGraphics() {
    for (int layer : solids::kSolidLayers) {
        if (solids::isSolidLayer(layer) || hasRegisteredGraphic(layer)) continue;  // a plan drawing keeps its place
        solids::ownLayers().push_back(layer);
        registerGraphic(layer, [layer](VORNAGraphicClass&, const std::string& base, int, std::string& message) {
            return solids::drawLayer(layer, base, message);
        });
    }
}

}  // namespace graphics
