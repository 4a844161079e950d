#include "data_editor/editing/mouse_editor.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/core/cls_kalder.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "data_editor/editing/edit_undo.h"
#include "data_editor/editing/net_change.h"
#include "data_editor/editing/net_ops.h"
#include "data_editor/zones/project_zones.h"
#include "files/codecs/fe_net_file.h"
#include "mesh/lib/cls_arc_lib.h"
#include "platform/core/interaction.h"
#include "program_common/units/bas_units.h"

namespace DataEditing {

namespace {

using namespace GLOBAL;

constexpr int32_t kTol = 10;  // hit tolerance in pick units (0.1 world units)
constexpr int kRtl = plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;
const char* const kStart = "Startpostion";
const char* const kFinishedZoom = "FinishedZoom";

int32_t roundPick(double v) { return int32_t(std::nearbyint(v)); }

bool inFive(int32_t m) {
    return m == DistLoadPolygon || m == DrawMeshBoundary || m == DrawOpeningBoundary || m == BoringTriangle ||
           m == BoringLinear;
}

// left <= x < right, bottom < y <= top
bool inRect(PickPoint a, PickPoint b, int32_t x, int32_t y) {
    const int32_t l = std::min(a.x, b.x), r = std::max(a.x, b.x), bo = std::min(a.y, b.y), t = std::max(a.y, b.y);
    return l <= x && x < r && bo < y && y <= t;
}

bool inPolygon(int n, const double* x, const double* y, double px, double py) {
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++)
        if ((y[i] > py) != (y[j] > py) && px < (x[j] - x[i]) * (py - y[i]) / (y[j] - y[i]) + x[i]) inside = !inside;
    return inside;
}

// The message refusing node `node` at (x, y): the net there has a shape its
// file's reader refuses (a folded element, two nodes at one place) that it did
// not have before. Empty when the place is taken.
std::string netFoldAt(int32_t node, float x, float y) {
    kalfiles::FeNetData net;
    for (int32_t i = 1; i <= Nk && i < int32_t(XGriD.size()) && i < int32_t(YGriD.size()); ++i)
        net.nodes.push_back({XGriD[i], YGriD[i]});
    for (int32_t e = 1; e <= NE && e < int32_t(FElement.size()); ++e) net.elements.push_back(FElement[e]);
    if (node < 1 || node > int32_t(net.nodes.size()) || kalfiles::findNetFault(net)) return {};
    net.nodes[size_t(node) - 1] = {x, y};
    const auto fault = kalfiles::findNetFault(net);
    if (!fault) return {};
    return "العقدة " + std::to_string(node) + ": " + fault->text + "." + "\r\r" +
           "لا تقبل شبكة العناصر المحددة هذا الموضع، وبقيت العقدة في مكانها.";
}

MouseResult& merge(MouseResult& a, const MouseResult& b) {
    a.redraw |= b.redraw;
    a.clearBand |= b.clearBand;
    if (!b.band.empty()) a.band = b.band;
    if (b.pointer >= 0) a.pointer = b.pointer;
    if (!b.status.empty()) a.status = b.status;
    if (b.zoom) {
        a.zoom = true;
        a.zoomX1 = b.zoomX1, a.zoomY1 = b.zoomY1, a.zoomX2 = b.zoomX2, a.zoomY2 = b.zoomY2;
    }
    a.popupMenu |= b.popupMenu;
    a.zoomWindowEnabled = b.zoomWindowEnabled;
    return a;
}

}  // namespace

const char* HingeText(int32_t type) {
    switch (type) {
        case 2: return "J     مفصلة";
        case 3: return "I و J مفصلة";
        default: return "I     مفصلة";
    }
}
int32_t HingeTypeOfText(const std::string& t) {
    if (t == "I     مفصلة") return 1;
    if (t == "J     مفصلة") return 2;
    if (t == "I و J مفصلة") return 3;
    return 0;  // "No Hinge"
}
const char* MemberLoadText(int32_t type) {
    switch (type) {
        case 2: return "حمل الجليد";
        case 3: return "حمل الرياح";
        default: return "الوزن الذاتي";
    }
}
int32_t MemberLoadTypeOfText(const std::string& t) {
    if (t == "حمل الجليد") return 2;
    if (t == "حمل الرياح") return 3;
    return 1;
}

MouseEditor::MouseEditor() = default;

PickPoint MouseEditor::toPick(double x, double y) const { return {roundPick(x * 100.0), roundPick(y * 100.0)}; }

void MouseEditor::snap(PickPoint& p) const {
    if (SnapPoint) {
        SnapPoint(p);
        return;
    }
    if (SnapMode == 0) {
        const int32_t n = NetOps::FindNodeAt(float(p.x) / 100.0f, float(p.y) / 100.0f, 0.1f);
        if (n) p = {roundPick(100.0 * nodeViewX(n)), roundPick(100.0 * nodeViewY(n))};
    }
}

float MouseEditor::nodeViewX(int32_t i) const {
    if (!GlobalView) return XGriD[i];
    float gx, gy;
    PeloraLayout::LocalToGlobal(XGriD[i], YGriD[i], gx, gy);
    return gx;
}
float MouseEditor::nodeViewY(int32_t i) const {
    if (!GlobalView) return YGriD[i];
    float gx, gy;
    PeloraLayout::LocalToGlobal(XGriD[i], YGriD[i], gx, gy);
    return gy;
}

bool MouseEditor::nodeHit(int32_t i, PickPoint p) const {
    return std::fabs(p.x - 100.0 * nodeViewX(i)) <= kTol && std::fabs(p.y - 100.0 * nodeViewY(i)) <= kTol;
}

std::string CoordinateReadOut(double x, double y, const std::string& lengthSymbol, double lengthFactor,
                              const std::string& dimensionFormat) {
    auto value = [&](double v) {
        std::string t = BasUnits::FormatValue(v * lengthFactor, dimensionFormat);
        t.erase(0, t.find_first_not_of(' '));
        return t;
    };
    std::string text = "س " + lengthSymbol + " = " + value(x);
    // padded to 18 characters, not bytes: the Arabic letter and a symbol such as "[سم]" take two bytes a letter
    size_t chars = 0;
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
    if (chars < 18) text += std::string(18 - chars, ' ');
    return text + "ص " + lengthSymbol + " = " + value(y);
}

std::string MouseEditor::pickedText(int32_t hundredths, bool x) const {
    return PickedCoordinateText(hundredths / 100.0, x ? XGriD : YGriD, LengthFactor, DimensionFormat);
}

std::string MouseEditor::readOut(PickPoint p) const {
    return CoordinateReadOut(p.x / 100.0, p.y / 100.0, LengthSymbol, LengthFactor, DimensionFormat);
}

bool MouseEditor::ask(const std::string& text, const std::string& title) const {
    return plat::msgBox(text, plat::vbYesNo | plat::vbDefaultButton2 | plat::vbQuestion | kRtl, title) == plat::vbYes;
}

bool MouseEditor::showInput(int32_t kind, std::vector<std::string>& values) {
    if (!ShowInputData) return true;
    const bool cancelled = ShowInputData(kind, values);
    if (!cancelled) NetChanged = true;
    return cancelled;
}

// ---------------------------------------------------------------------------
// Bands

std::vector<WorldLine> MouseEditor::rectangleBand(PickPoint a, PickPoint b) const {
    const float x1 = a.x / 100.0f, y1 = a.y / 100.0f, x2 = b.x / 100.0f, y2 = b.y / 100.0f;
    return {{x1, y1, x1, y2}, {x1, y2, x2, y2}, {x2, y2, x2, y1}, {x2, y1, x1, y1}};
}

std::vector<WorldLine> MouseEditor::moveBand(PickPoint c) const {
    std::vector<WorldLine> out;
    for (int32_t n : MovingNodeNeighbours) out.push_back({c.x / 100.0f, c.y / 100.0f, XGriD[n], YGriD[n]});
    return out;
}

std::vector<WorldLine> MouseEditor::polylineBand(PickPoint c) const {
    std::vector<WorldLine> out;
    for (int32_t k = 1; k < PickCount; ++k)
        out.push_back({PickedPoints[k].X, PickedPoints[k].Y, PickedPoints[k + 1].X, PickedPoints[k + 1].Y});
    if (PickCount >= 1) out.push_back({PickedPoints[PickCount].X, PickedPoints[PickCount].Y, c.x / 100.0f, c.y / 100.0f});
    return out;
}

std::vector<WorldLine> MouseEditor::zoneBand(PickPoint c) const {
    std::vector<WorldLine> out;
    for (int32_t k = 1; k < PickCount; ++k)
        out.push_back({PickedPoints[k].X, PickedPoints[k].Y, PickedPoints[k + 1].X, PickedPoints[k + 1].Y});
    if (PickCount == 0) return out;
    if (MouseState == BoringLinear && PickCount == 2) {
        PeloraLayout::PointList X{}, Y{};
        auto& z = BoringZones;
        if (z.LinearBoring1.empty() || z.LinearBoring2.empty()) return out;
        if (PeloraLayout::GetZoneBorderAtCursor(z, z.LinearBoring1[0], z.LinearBoring2[0], c.x, c.y, X, Y)) {
            out.push_back({PickedPoints[2].X, PickedPoints[2].Y, X[2], Y[2]});
            out.push_back({PickedPoints[1].X, PickedPoints[1].Y, X[1], Y[1]});
        }
        return out;
    }
    out.push_back({PickedPoints[PickCount].X, PickedPoints[PickCount].Y, c.x / 100.0f, c.y / 100.0f});
    // two borings of a triangle: the triangle closes through the cursor
    if (MouseState == BoringTriangle && PickCount == 2)
        out.push_back({c.x / 100.0f, c.y / 100.0f, PickedPoints[1].X, PickedPoints[1].Y});
    return out;
}

// ---------------------------------------------------------------------------
// Modes and commands

void MouseEditor::setMouseState(int32_t mode) {
    MouseState = mode;
    SelectedNodes.assign(1, 0);
    Phase.clear();
    PickCount = 0;
    PickedPoints.assign(1, SinglePoint{});
    PickedSegments.assign(1, ArcDataType{});
    if (mode == ElementData) ElementPicked.assign(size_t(NE) + 1, 0);
    auto& z = BoringZones;
    if (mode == BoringTriangle)
        for (auto* v : {&z.TriangleBoring1, &z.TriangleBoring2, &z.TriangleBoring3}) {
            if (v->empty()) v->assign(1, 0);
            (*v)[0] = 0;
        }
    if (mode == BoringLinear)
        for (auto* v : {&z.LinearBoring1, &z.LinearBoring2, &z.LinearSide}) {
            if (v->empty()) v->assign(1, 0);
            (*v)[0] = 0;
        }
    if (mode == DrawMeshBoundary) {
        // a new slab boundary: the old one and its openings go
        ArcMode = false;
        MeshInput.border.clear();
        MeshInput.openings.clear();
    }
}

void MouseEditor::startZoomWindow() { ZoomWindowState = kZoomWindow; }

MouseResult MouseEditor::cancelMouseMode() {
    MouseResult r;
    if (MouseState >= DrawMeshBoundary && MouseState <= DrawPointBoundary && MeshInput.border.size() > 2)
        MouseState = CompleteMeshBoundary;
    else
        MouseState = NoBottom;
    Phase.clear();
    PickCount = 0;
    PickedPoints.assign(1, SinglePoint{});
    PickedSegments.assign(1, ArcDataType{});
    r.redraw = true;
    r.clearBand = true;
    return r;
}

MouseResult MouseEditor::keyPress(int32_t key) {
    MouseResult r;
    ClsArcLib arcs;
    switch (key) {
        case 27: return cancelMouseMode();
        case 'A': case 'a': ArcMode = !ArcMode; break;
        case 'R': case 'r': arcs.ReverseRaduis(!arcs.ReverseRaduis()); break;
        case 'C': case 'c': arcs.ReverseRotationDirection(!arcs.ReverseRotationDirection()); break;
        default: return r;
    }
    r.redraw = true;
    return r;
}

// ---------------------------------------------------------------------------
// Press, move, release

MouseResult MouseEditor::press(double x, double y, int32_t /*button*/, int32_t /*modifiers*/) {
    MouseResult r;
    pressed_ = true;
    const PickPoint c = toPick(x, y);
    if (ZoomWindowState == kZoomWindow) {
        StartPoint = LastPoint = c;
        Phase = kStart;
        return r;
    }
    if (MouseState == NodeMark || MouseState == DistLoadUniform || MouseState == ElementData || MouseState == Refine) {
        StartPoint = LastPoint = c;
        Phase = kStart;
        if (DataKind == 1) {
            MovingNode = 0;
            int32_t n = 0;
            for (int32_t i = 1; i <= Nk && !n; ++i)
                if (std::fabs(XGriD[i] - c.x / 100.0f) < 0.1f && std::fabs(YGriD[i] - c.y / 100.0f) < 0.1f) n = i;
            if (n && std::find(SelectedNodes.begin() + 1, SelectedNodes.end(), n) != SelectedNodes.end()) {
                MovingNode = n;
                MovingNodeNeighbours.clear();
                auto add = [&](int32_t m) {
                    if (std::find(MovingNodeNeighbours.begin(), MovingNodeNeighbours.end(), m) ==
                        MovingNodeNeighbours.end())
                        MovingNodeNeighbours.push_back(m);
                };
                for (int32_t e = 1; e <= NE; ++e) {
                    const auto& el = FElement[e];
                    const int t = int(el.Type);
                    for (int k = 1; k <= t; ++k)
                        if (el.Node[k] == n) {
                            add(el.Node[k == 1 ? t : k - 1]);
                            add(el.Node[k == t ? 1 : k + 1]);
                        }
                }
                r.band = moveBand(LastPoint);
            }
        }
    }
    return r;
}

MouseResult MouseEditor::move(double x, double y, int32_t buttons, int32_t /*modifiers*/) {
    MouseResult r;
    const PickPoint p = toPick(x, y);
    r.status = readOut(p);
    if (RedrawInProgress) return r;
    const bool open = inFive(MouseState) ? PickCount > 0 || (ZoomWindowState == kZoomWindow && Phase == kStart)
                                         : Phase == kStart;
    if (!open) {
        LastPoint = p;
        if (ZoomWindowState == kZoomWindow) r.pointer = 99;
        if (DataKind == 1 && MouseState == NodeMark) {
            const int32_t n = NetOps::FindNodeAt(p.x / 100.0f, p.y / 100.0f, 0.0999f);
            r.pointer = n && std::find(SelectedNodes.begin() + 1, SelectedNodes.end(), n) != SelectedNodes.end() ? 5 : 2;
        }
        return r;
    }
    if ((buttons & LeftButton) && DataKind == 1 && MouseState == NodeMark && MovingNode) {
        LastPoint = p;
        r.band = moveBand(LastPoint);
        r.pointer = 5;
        return r;
    }
    LastPoint = p;
    if (ZoomWindowState == kZoomWindow) {
        r.band = rectangleBand(StartPoint, LastPoint);
        r.pointer = 99;
        return r;
    }
    switch (MouseState) {
        case NodeMark: case DistLoadUniform: case ElementData: case Refine:
            r.band = rectangleBand(StartPoint, LastPoint);
            break;
        case LineLoad: case LineM: case BeamAdd: case DrawLineBoundary:
            r.band = {{StartPoint.x / 100.0f, StartPoint.y / 100.0f, LastPoint.x / 100.0f, LastPoint.y / 100.0f}};
            break;
        case DistLoadPolygon: case DrawMeshBoundary: case DrawOpeningBoundary:
            r.band = polylineBand(LastPoint);
            break;
        case BoringTriangle: case BoringLinear:
            r.band = zoneBand(LastPoint);
            break;
        default:
            break;
    }
    return r;
}

MouseResult MouseEditor::release(double x, double y, int32_t button, int32_t /*modifiers*/) {
    MouseResult r;
    const bool wasPressed = pressed_;
    pressed_ = false;
    const bool followClick = !afterDoubleClick_ && button == LeftButton && wasPressed;
    afterDoubleClick_ = false;
    auto withClick = [&](MouseResult& res) -> MouseResult {
        if (followClick) merge(res, click(x, y));
        return res;
    };
    if (Phase != kStart && ZoomWindowState != kZoomWindow) {
        if (button == RightButton) r.popupMenu = true;
        return withClick(r);
    }
    if (ZoomWindowState != kZoomWindow &&
        (MouseState == LineLoad || MouseState == LineM || MouseState == BeamAdd || MouseState == DrawLineBoundary))
        return withClick(r);
    PickPoint p = toPick(x, y);
    r.clearBand = true;
    if (button == RightButton) r.popupMenu = true;
    if (std::abs(StartPoint.x - p.x) <= 1 && std::abs(StartPoint.y - p.y) <= 1) {
        Phase.clear();
        if (ZoomWindowState == kZoomWindow) {
            ZoomWindowState = 0;
            r.pointer = 0;
        }
        if (DataKind == 1) {
            MovingNode = 0;
            MovingNodeNeighbours.clear();
        }
        return withClick(r);
    }
    if (ZoomWindowState == kZoomWindow) {
        UndoStep step(98, {"ViewWindow"});
        step.record();
        r.zoom = true;
        r.zoomX1 = std::min(StartPoint.x, p.x) / 100.0f, r.zoomX2 = std::max(StartPoint.x, p.x) / 100.0f;
        r.zoomY1 = std::min(StartPoint.y, p.y) / 100.0f, r.zoomY2 = std::max(StartPoint.y, p.y) / 100.0f;
        Phase = kFinishedZoom;
        ZoomWindowState = 0;
        r.pointer = 0;
        step.commit();
        r.redraw = true;
        return r;  // a window ends with its release, no click follows
    }
    bool window = true;
    switch (MouseState) {
        case Refine: {
            Phase.clear();
            PickPoint a = StartPoint;
            snap(a), snap(p);
            UndoStep step(69, {"Nodes", "Elements"});
            step.record();
            if (NetOps::RefineMesh(a.x / 100.0f, a.y / 100.0f, p.x / 100.0f, p.y / 100.0f, Nk, XGriD, YGriD, NE,
                                   FElement, LengthSymbol, LengthFactor, DimensionFormat) == NetOps::MeshEdit::Changed) {
                step.commit();
                NetChanged = true;
                r.redraw = true;
            }
            r.pointer = 0;
            break;
        }
        case ElementData: {
            Phase.clear();
            if (ElementPicked.size() < size_t(NE) + 1) ElementPicked.resize(size_t(NE) + 1, 0);
            for (int32_t e = 1; e <= NE; ++e) {
                const auto& el = FElement[e];
                bool all = true;
                for (int k = 1; k <= int(el.Type); ++k)
                    all &= inRect(StartPoint, p, roundPick(100.0 * XGriD[el.Node[k]]), roundPick(100.0 * YGriD[el.Node[k]]));
                if (all) ElementPicked[e] = !ElementPicked[e];
            }
            r.pointer = 0;
            r.redraw = true;
            break;
        }
        case NodeMark: {
            Phase.clear();
            if (DataKind == 1 && MovingNode) {
                snap(p);
                // a place that folds the net (or lies on another node) is refused: the node stays
                if (const std::string why = netFoldAt(MovingNode, p.x / 100.0f, p.y / 100.0f); !why.empty()) {
                    plat::msgBox(why, plat::vbOKOnly | plat::vbExclamation | kRtl, "شبكة العناصر المحددة");
                    MovingNode = 0;
                    MovingNodeNeighbours.clear();
                    r.redraw = true;
                    r.pointer = 0;
                    window = false;
                    break;
                }
                UndoStep step(70, {"Nodes"});
                step.record();
                XGriD[MovingNode] = p.x / 100.0f;
                YGriD[MovingNode] = p.y / 100.0f;
                MovingNode = 0;
                step.commit();
                NetChanged = true;
                MovingNodeNeighbours.clear();
                r.redraw = true;
                window = false;
            } else {
                for (int32_t i = 1; i <= Nk; ++i)
                    if (inRect(StartPoint, p, roundPick(100.0 * nodeViewX(i)), roundPick(100.0 * nodeViewY(i)))) {
                        bool removed;
                        toggleSelected(i, removed);
                    }
            }
            r.pointer = 0;
            break;
        }
        case DistLoadUniform: {
            Phase.clear();
            PickPoint a = StartPoint;
            snap(a), snap(p);
            if (LoadInput && LoadInput(DistLoadUniform, {{a.x / 100.0f, a.y / 100.0f}, {p.x / 100.0f, p.y / 100.0f}}))
                r.redraw = true;
            r.pointer = 0;
            break;
        }
        default:
            window = false;
            break;
    }
    return window ? r : withClick(r);
}

void MouseEditor::toggleSelected(int32_t node, bool& removed) {
    auto it = std::find(SelectedNodes.begin() + 1, SelectedNodes.end(), node);
    removed = it != SelectedNodes.end();
    if (removed) SelectedNodes.erase(it);
    else SelectedNodes.push_back(node);
}

// ---------------------------------------------------------------------------
// Clicks

MouseResult MouseEditor::click(double x, double y) {
    MouseResult r;
    if (Phase == kFinishedZoom) {
        Phase.clear();
        return r;
    }
    PickPoint p = toPick(x, y);
    switch (MouseState) {
        case NodeMark: {
            for (int32_t i = 1; i <= Nk; ++i) {
                if (!nodeHit(i, p)) continue;
                bool removed;
                toggleSelected(i, removed);
                if (removed) break;
            }
            r.redraw = true;
            break;
        }
        case InsertNode: {
            UndoStep step(71, {"Nodes", "Elements"});
            step.record();
            if (NetOps::InsertNodeWithElement(p.x / 100.0f, p.y / 100.0f, Nk, XGriD, YGriD, NE, FElement) ==
                NetOps::MeshEdit::Changed) {
                step.commit();
                NetChanged = true;
            }
            r.redraw = true;
            break;
        }
        case PointLoad: case MomentMx: case MomentMy:
            snap(p);
            if (LoadInput && LoadInput(MouseState, {{p.x / 100.0f, p.y / 100.0f}})) r.redraw = true;
            break;
        case LineLoad: case LineM: case DrawLineBoundary: case BeamAdd: {
            if (Phase != kStart) {
                if (MouseState == BeamAdd) {
                    BeamStartNode = 0;
                    for (int32_t i = 1; i <= Nk && !BeamStartNode; ++i)
                        if (std::fabs(p.x - 100.0 * XGriD[i]) <= kTol && std::fabs(p.y - 100.0 * YGriD[i]) <= kTol)
                            BeamStartNode = i;
                    if (!BeamStartNode) break;
                    StartPoint = {roundPick(100.0 * XGriD[BeamStartNode]), roundPick(100.0 * YGriD[BeamStartNode])};
                } else {
                    snap(p);
                    StartPoint = p;
                }
                Phase = kStart;
                r.zoomWindowEnabled = false;
                break;
            }
            if (MouseState == BeamAdd) {
                BeamEndNode = 0;
                for (int32_t i = 1; i <= Nk && !BeamEndNode; ++i)
                    if (std::fabs(p.x - 100.0 * XGriD[i]) <= kTol && std::fabs(p.y - 100.0 * YGriD[i]) <= kTol)
                        BeamEndNode = i;
                if (!BeamEndNode) {
                    r.zoomWindowEnabled = false;
                    break;  // the band stays open
                }
                Phase.clear();
                r.clearBand = true;
                std::vector<std::string> v = {"1", std::to_string(BeamStartNode), std::to_string(BeamEndNode)};
                if (showInput(BeamAdd, v)) break;
                if (ClsKalder::CIntPrivate(v.at(0)) == 0) break;
                UndoStep step(13, {"Beams"});
                step.record();
                setBeamElement(false, 0, v);
                step.commit();
                r.redraw = true;
                break;
            }
            Phase.clear();
            r.clearBand = true;
            snap(p);
            if (MouseState == DrawLineBoundary) {
                std::vector<std::string> v = {pickedText(StartPoint.x, true), pickedText(StartPoint.y, false),
                                              pickedText(p.x, true), pickedText(p.y, false)};
                if (showInput(DrawLineBoundary, v)) break;
                UndoStep step(10, {"ReferenceLines"});
                step.record();
                kalfiles::MeshLine line;
                line.start = {ClsKalder::CSngPrivate(v.at(0)), ClsKalder::CSngPrivate(v.at(1))};
                line.end = {ClsKalder::CSngPrivate(v.at(2)), ClsKalder::CSngPrivate(v.at(3))};
                MeshInput.lines.push_back(line);
                step.commit();
                r.redraw = true;
            } else if (LoadInput &&
                       LoadInput(MouseState, {{StartPoint.x / 100.0f, StartPoint.y / 100.0f}, {p.x / 100.0f, p.y / 100.0f}})) {
                r.redraw = true;
            }
            break;
        }
        case DrawPointBoundary: {
            snap(p);
            std::vector<std::string> v = {pickedText(p.x, true), pickedText(p.y, false)};
            if (showInput(DrawPointBoundary, v)) break;
            UndoStep step(11, {"ReferencePoints"});
            step.record();
            MeshInput.points.push_back({ClsKalder::CSngPrivate(v.at(0)), ClsKalder::CSngPrivate(v.at(1))});
            step.commit();
            r.redraw = true;
            break;
        }
        case DistLoadPolygon: case DrawMeshBoundary: case DrawOpeningBoundary:
            return addPolygonPoint(p);
        case ElementData: {
            if (ZoomWindowState == kZoomWindow) break;
            if (ElementPicked.size() < size_t(NE) + 1) ElementPicked.resize(size_t(NE) + 1, 0);
            for (int32_t e = 1; e <= NE; ++e) {
                const auto& el = FElement[e];
                double ex[4], ey[4];
                const int n = std::clamp(int(el.Type), 0, 4);
                for (int k = 0; k < n; ++k)
                    ex[k] = std::nearbyint(100.0 * XGriD[el.Node[k + 1]]), ey[k] = std::nearbyint(100.0 * YGriD[el.Node[k + 1]]);
                if (n >= 3 && inPolygon(n, ex, ey, p.x, p.y)) {
                    ElementPicked[e] = !ElementPicked[e];
                    break;
                }
            }
            r.redraw = true;
            break;
        }
        case BoringTriangle: case BoringLinear:
            return pickBoring(p);
        default:
            break;
    }
    return r;
}

MouseResult MouseEditor::doubleClick(double x, double y, int32_t /*button*/, int32_t /*modifiers*/) {
    afterDoubleClick_ = true;
    pressed_ = true;
    const PickPoint c = toPick(x, y);
    switch (MouseState) {
        case LoadDelete: case LoadMarking: {
            MouseResult r;
            if (LoadInput && LoadInput(MouseState, {{c.x / 100.0f, c.y / 100.0f}})) r.redraw = true;
            return r;
        }
        case BeamDelete: case BeamMarking: return editBeamAtCursor(c);
        case EditHinge: case RemoveHinge: return editHingeAtCursor(c);
        case EditFrameDL: case RemoveFrameDL: return editFrameDLAtCursor(c);
        case DistLoadPolygon: case DrawMeshBoundary: case DrawOpeningBoundary: return closePolygon();
        default: return {};
    }
}

// ---------------------------------------------------------------------------
// Polygons and arcs

MouseResult MouseEditor::addPolygonPoint(PickPoint p) {
    MouseResult r;
    ++PickCount;
    PickedPoints.resize(size_t(PickCount) + 1);
    PickedSegments.resize(size_t(PickCount) + 1);
    snap(p);
    PickedPoints[PickCount] = {p.x / 100.0f, p.y / 100.0f};
    if (PickCount >= 2) {
        const int32_t k = PickCount - 1;
        auto& s = PickedSegments[k];
        s.Pt1 = PickedPoints[k];
        s.Pt2 = PickedPoints[k + 1];
        s.ArcType = ArcMode;
        if (ArcMode) {
            ClsArcLib arcs;
            arcs.GetArcData(PickedPoints[k == 1 ? 1 : k - 1], PickedPoints[k], PickedPoints[k + 1], s.Center,
                            s.ReverseDirection);
        }
    }
    r.redraw = true;
    return r;
}

MouseResult MouseEditor::closePolygon() {
    MouseResult r;
    const int32_t n = PickCount;
    auto reset = [&] {
        PickCount = 0;
        PickedPoints.assign(1, SinglePoint{});
        PickedSegments.assign(1, ArcDataType{});
        r.clearBand = true;
        r.redraw = true;
    };
    if (n < 3) {
        // fewer than three corners make no area: the picks are dropped
        reset();
        return r;
    }
    PickedSegments.resize(size_t(n) + 1);
    auto& s = PickedSegments[n];
    s.Pt1 = PickedPoints[n];
    s.Pt2 = PickedPoints[1];
    s.ArcType = ArcMode;
    if (ArcMode) {
        ClsArcLib arcs;
        arcs.GetArcData(PickedPoints[n - 1], PickedPoints[n], PickedPoints[1], s.Center, s.ReverseDirection);
    }
    auto segments = [&] {
        std::vector<kalfiles::MeshSegment> out;
        for (int32_t k = 1; k <= n; ++k) {
            const auto& a = PickedSegments[k];
            out.push_back({a.ArcType, a.Pt1, a.Pt2, a.Center, a.ReverseDirection});
        }
        return out;
    };
    if (MouseState == DistLoadPolygon) {
        std::vector<SinglePoint> corners(PickedPoints.begin() + 1, PickedPoints.begin() + 1 + n);
        if (LoadInput) LoadInput(DistLoadPolygon, corners);  // the load polygon editor journals its change
    } else if (MouseState == DrawMeshBoundary) {
        UndoStep step(8, {"SlabBorder"});
        step.record();
        MeshInput.border = segments();
        MouseState = CompleteMeshBoundary;
        step.commit();
    } else {
        UndoStep step(9, {"Openings"});
        step.record();
        MeshInput.openings.push_back(segments());
        MeshInput.openingSegmentBound = std::max(MeshInput.openingSegmentBound, n);
        step.commit();
    }
    NetChanged = true;
    reset();
    return r;
}

// ---------------------------------------------------------------------------
// Boring zones

MouseResult MouseEditor::pickBoring(PickPoint p) {
    MouseResult r;
    r.redraw = true;
    auto& z = BoringZones;
    int32_t b = 0;
    const float h = 0.1f * BoringSymbolOrdinate;
    if (PickCount < 2 || MouseState == BoringTriangle) {
        for (int32_t i = 1; i <= z.NB && !b; ++i) {
            const int32_t l = roundPick(100.0 * (z.BoringX[i] - h)), rr = roundPick(100.0 * (z.BoringX[i] + h));
            const int32_t bo = roundPick(100.0 * (z.BoringY[i] - h)), t = roundPick(100.0 * (z.BoringY[i] + h));
            if (l <= p.x && p.x < rr && bo < p.y && p.y <= t) b = i;
        }
        if (!b) return r;
    }
    auto slot = [](std::vector<int16_t>& v) -> int16_t& {
        if (v.empty()) v.assign(1, 0);
        return v[0];
    };
    if (MouseState == BoringTriangle) {
        for (int32_t k = 1; k <= PickCount; ++k) {
            const int16_t picked = k == 1 ? slot(z.TriangleBoring1) : k == 2 ? slot(z.TriangleBoring2) : slot(z.TriangleBoring3);
            if (picked == b) return r;
        }
        ++PickCount;
        PickedPoints.resize(size_t(PickCount) + 1);
        PickedPoints[PickCount] = {z.BoringX[b], z.BoringY[b]};
        (PickCount == 1 ? slot(z.TriangleBoring1) : PickCount == 2 ? slot(z.TriangleBoring2) : slot(z.TriangleBoring3)) =
            int16_t(b);
    } else if (PickCount < 2) {
        if (PickCount == 1 && slot(z.LinearBoring1) == b) return r;
        ++PickCount;
        PickedPoints.resize(size_t(PickCount) + 1);
        PickedPoints[PickCount] = {z.BoringX[b], z.BoringY[b]};
        (PickCount == 1 ? slot(z.LinearBoring1) : slot(z.LinearBoring2)) = int16_t(b);
    } else {
        // The side code names the corner of the boring box on the side away
        // from the strip, as the zone assignment reads it: the first corner
        // strictly on the other side of the boring line from the click.
        const int32_t b1 = slot(z.LinearBoring1), b2 = slot(z.LinearBoring2);
        float s = 0, c = 0;
        if (PeloraLayout::GetUnitDirection(z, b2, b1, s, c)) return r;
        const float qx = p.x / 100.0f, qy = p.y / 100.0f;
        const float cx[3] = {z.BoringBoxXMax, z.BoringBoxXMin, z.BoringBoxXMax};
        const float cy[3] = {z.BoringBoxYMax, z.BoringBoxYMax, z.BoringBoxYMin};
        int16_t code = 4;
        for (int k = 0; k < 3; ++k)
            if (PeloraLayout::IsOnOppositeSides(z.BoringX[b1], z.BoringY[b1], c, s, cx[k], cy[k], qx, qy, 0)) {
                code = int16_t(k + 1);
                break;
            }
        slot(z.LinearSide) = code;
        PickCount = 3;
    }
    if (PickCount < 3) return r;
    if (MouseState == BoringLinear) {
        UndoStep step(74, {"HandLinearZones"});
        step.record();
        ++z.LinearCount;
        for (auto* v : {&z.LinearBoring1, &z.LinearBoring2, &z.LinearSide}) {
            v->resize(size_t(z.LinearCount) + 1);
            (*v)[z.LinearCount] = (*v)[0];
            (*v)[0] = 0;
        }
        PickCount = 0;
        PeloraLayout::DefineBoringZones();
        step.commit();
    } else {
        UndoStep step(73, {"HandTriangles"});
        step.record();
        ++z.TriangleCount;
        for (auto* v : {&z.TriangleBoring1, &z.TriangleBoring2, &z.TriangleBoring3}) {
            v->resize(size_t(z.TriangleCount) + 1);
            (*v)[z.TriangleCount] = (*v)[0];
            (*v)[0] = 0;
        }
        PickCount = 0;
        PeloraLayout::DefineBoringZones();
        step.commit();
    }
    PickedPoints.assign(1, SinglePoint{});
    r.clearBand = true;
    return r;
}

// ---------------------------------------------------------------------------
// Beams, hinges and member loads

int32_t MouseEditor::beamAt(PickPoint c) const {
    const double px = c.x / 100.0, py = c.y / 100.0;
    for (int32_t i = 1; i <= NEGrid; ++i) {
        const int32_t a = NodeStart.at(i), b = NodeEnd.at(i);
        if (a < 1 || a > Nk || b < 1 || b > Nk) continue;
        const double ax = XGriD[a], ay = YGriD[a], bx = XGriD[b], by = YGriD[b];
        const double L = std::hypot(bx - ax, by - ay);
        double half;
        if (ShowGirderThickness) {
            const int32_t g = NTy.at(i);
            half = 0.5 * (g >= 1 && g < int32_t(GirderWidth.size()) ? GirderWidth[g] : 0.0f);
        } else {
            if (L == 0) continue;  // no band for a beam of no length
            const double s0 = std::max(0.25, double(BeamLineWidth));
            const double n = std::max(2.0, std::floor(L / s0));
            half = 0.6 * (L / n);
        }
        // the band around the axis (a rectangle of the beam's length and width)
        const double Ld = L == 0 ? 1 : L;
        const double ux = (bx - ax) / Ld, uy = (by - ay) / Ld;
        const double t = (px - ax) * ux + (py - ay) * uy;
        const double d = -(px - ax) * uy + (py - ay) * ux;
        if (t >= 0 && t <= L && std::fabs(d) <= half) return i;
    }
    return 0;
}

void MouseEditor::setBeamElement(bool change, int32_t index, const std::vector<std::string>& v) {
    const int32_t g = ClsKalder::CIntPrivate(v.at(0)), a = ClsKalder::CIntPrivate(v.at(1)),
                  b = ClsKalder::CIntPrivate(v.at(2));
    for (auto* l : {&NTy, &NodeStart, &NodeEnd}) l->resize(size_t(NEGrid) + 1);
    if (change) {
        NTy[index] = g, NodeStart[index] = a, NodeEnd[index] = b;
    } else if (g != 0) {
        ++NEGrid;
        NTy.push_back(g), NodeStart.push_back(a), NodeEnd.push_back(b);
    }
    NetChanged = true;
    if (NEGrid == 0) MouseState = BeamAdd;
}

void MouseEditor::setBeamHinge(int32_t beam, const std::vector<std::string>& v) {
    auto& s = SupportData;
    for (auto* l : {&s.HingeBeam}) l->resize(size_t(s.NHinge) + 1);
    s.HingeKind.resize(size_t(s.NHinge) + 1);
    const int32_t type = HingeTypeOfText(v.at(0));
    int32_t j = 0;
    for (int32_t k = 1; k <= s.NHinge && !j; ++k)
        if (s.HingeBeam[k] == beam) j = k;
    if (type == 0) {
        if (j) {
            s.HingeBeam.erase(s.HingeBeam.begin() + j);
            s.HingeKind.erase(s.HingeKind.begin() + j);
            --s.NHinge;
        }
    } else if (j) {
        s.HingeKind[j] = int16_t(type);
    } else {
        ++s.NHinge;
        s.HingeBeam.push_back(beam);
        s.HingeKind.push_back(int16_t(type));
    }
}

void MouseEditor::setFrameMemberLoad(int32_t beam, const std::vector<std::string>& v) {
    if (!FrameLoads) return;
    auto& m = FrameLoads->MemberLoads;
    const float value = ClsKalder::CSngPrivate(v.at(1));
    auto it = std::find_if(m.begin(), m.end(), [&](const kalfiles::MemberLoad& l) { return l.MemberLoadBeam == beam; });
    if (value == 0) {
        if (it != m.end()) m.erase(it);
        return;
    }
    kalfiles::MemberLoad l{int16_t(beam), int16_t(MemberLoadTypeOfText(v.at(0))), value};
    if (it != m.end()) *it = l;
    else m.push_back(l);
}

MouseResult MouseEditor::editBeamAtCursor(PickPoint c) {
    MouseResult r;
    const int32_t i = beamAt(c);
    if (!i) return r;
    std::vector<std::string> v;
    int32_t code;
    if (MouseState == BeamMarking) {
        v = {std::to_string(NTy[i]), std::to_string(NodeStart[i]), std::to_string(NodeEnd[i])};
        if (showInput(BeamMarking, v)) return r;
        code = 14;
    } else {
        if (!ask("هل تريد بالتأكيد حذف هذة الكمرة؟", "حذف كمرة")) return r;
        v = {"0", "", ""};
        code = 12;
    }
    UndoStep step(code, {"Beams", "FrameSupportsAndHinges", "FrameLoads"});
    step.record();
    NetChanged = true;
    if (NodeStart[i] == ClsKalder::CIntPrivate(v.at(1)) && NodeEnd[i] == ClsKalder::CIntPrivate(v.at(2))) {
        setBeamElement(true, i, v);
    } else if (ClsKalder::CIntPrivate(v.at(0)) != 0) {
        // new end nodes: the beam goes to the end of the list, its hinges and loads with it
        NetChange::MoveBeamToEnd(i, FrameLoads);
        setBeamElement(true, NEGrid, v);
    } else {
        // removed: the hinges and member loads of later beams follow their new numbers
        NetChange::RemoveBeam(i, FrameLoads);
        if (NEGrid == 0) MouseState = BeamAdd;
    }
    step.commit();
    r.redraw = true;
    return r;
}

MouseResult MouseEditor::editHingeAtCursor(PickPoint c) {
    MouseResult r;
    const int32_t i = beamAt(c);
    if (!i) return r;
    auto& s = SupportData;
    std::vector<std::string> v;
    int32_t code;
    if (MouseState == EditHinge) {
        std::string text = HingeText(1);
        for (int32_t j = 1; j <= s.NHinge; ++j)
            if (s.HingeBeam.at(j) == i) {
                text = HingeText(s.HingeKind.at(j));
                break;
            }
        v = {text, std::to_string(NodeStart[i]), std::to_string(NodeEnd[i])};
        if (showInput(EditHinge, v)) return r;
        code = 44;
    } else {
        if (!ask("هل تريد بالتأكيد حذف هذة المفصلة؟", "حذف مفصلة")) return r;
        v = {"No Hinge", "", ""};
        code = 43;
    }
    UndoStep step(code, {"FrameSupportsAndHinges"});
    step.record();
    NetChanged = true;
    setBeamHinge(i, v);
    step.commit();
    r.redraw = true;
    return r;
}

MouseResult MouseEditor::editFrameDLAtCursor(PickPoint c) {
    MouseResult r;
    const int32_t i = beamAt(c);
    if (!i) return r;
    std::vector<std::string> v;
    int32_t code;
    if (MouseState == EditFrameDL) {
        std::string type = MemberLoadText(1), value = "0";
        if (FrameLoads)
            for (const auto& l : FrameLoads->MemberLoads)
                if (l.MemberLoadBeam == i) {
                    type = MemberLoadText(l.MemberLoadType);
                    char buf[32];
                    value.assign(buf, std::to_chars(buf, buf + sizeof buf, l.MemberLoadValue).ptr);
                    break;
                }
        v = {type, value, std::to_string(NodeStart[i]), std::to_string(NodeEnd[i])};
        if (showInput(EditFrameDL, v)) return r;
        code = 46;
    } else {
        if (!ask("هل تريد بالتأكيد حذف هذا الحمل الخطي؟", "حذف حمل عقدي")) return r;
        v = {"", "0", "", ""};
        code = 45;
    }
    UndoStep step(code, {"FrameLoads"});
    step.record();
    NetChanged = true;
    setFrameMemberLoad(i, v);
    step.commit();
    r.redraw = true;
    return r;
}

}  // namespace DataEditing
