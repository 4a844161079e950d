// Node insertion, node removal and refinement in a window on an existing net.
#include <algorithm>
#include <cmath>

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "mesh/core/bas_delaunay.h"
#include "mesh/core/mesh_wait.h"

namespace vmesh::BasDelaunay {

namespace {

void rebuildFlags(MeshWorkArrays& w) {
    MeshWaitWindow& wait = ActiveWait();
    ResetElementSideFlags();
    if (wait.cancelled()) return;
    MarkBoundaryNodesAndSides();
    if (wait.cancelled()) return;
    BasFEMesh::ClassifyElementSides(w.FElement, &wait);
}

bool inWindow(const MeshWorkArrays& w, float x, float y) {
    return w.XRefineMin <= x && x < w.XRefineMax && w.YRefineMin < y && y <= w.YRefineMax;
}

// One removal pass for the marked nodes; false when it was cancelled.
bool removalPass(MeshWorkArrays& w, const std::vector<bool>& marked) {
    MeshWaitWindow& wait = ActiveWait();
    wait.SetProgressBar(w.Nk);
    // new number of every node: its number less the marked nodes below it
    std::vector<int32_t> renumber(static_cast<size_t>(w.Nk) + 1, 0);
    int32_t next = 0;
    for (int32_t a = 1; a <= w.Nk; ++a) renumber[a] = marked[a] ? -1 : ++next;
    auto mapped = [&](int32_t n) { return n >= 1 && n <= w.Nk ? renumber[n] : n; };
    int32_t kept = 0;
    for (int32_t i = 1; i <= w.NE; ++i) {
        FElementType e = w.FElement[i];
        const int c = std::clamp(enumValue(e.Type), 0, 4);
        bool drop = false;
        for (int j = 1; j <= c; ++j) drop = drop || (e.Node[j] >= 1 && e.Node[j] <= w.Nk && marked[e.Node[j]]);
        if (drop) continue;
        for (int j = 1; j <= c; ++j) e.Node[j] = mapped(e.Node[j]);
        w.FElement[++kept] = e;
    }
    w.NE = kept;
    w.FElement.resize(static_cast<size_t>(w.NE) + 1);
    for (int32_t k = 1; k <= w.FixedNodeCount; ++k) w.FixedNodes[k] = mapped(w.FixedNodes[k]);
    for (int32_t k = 1; k <= w.LineEdgeCount; ++k)
        for (int32_t& n : w.LineEdges[k]) n = mapped(n);
    // coordinates
    std::vector<float> x(1, 0.0f), y(1, 0.0f);
    for (int32_t j = 1; j <= w.Nk; ++j)
        if (!marked[j]) x.push_back(w.XGriD[j]), y.push_back(w.YGriD[j]);
    w.Nk = next;
    w.XGriD.swap(x);
    w.YGriD.swap(y);
    w.NodeChoosenNo.assign(1, 0);
    if (wait.CancelPressed(true)) return false;
    rebuildFlags(w);
    if (wait.cancelled()) return false;
    wait.message("يتم الآن حذف العقد لشبكة العناصر المحددة!");
    return !wait.CancelPressed(false);
}

}  // namespace

void AddNodeToNet() {
    MeshWorkArrays& w = MeshWork();
    MeshWaitWindow& wait = ActiveWait();
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    wait.message("يتم الآن إضافة عقدة لشبكة العناصر المحددة!");
    if (wait.CancelPressed(false)) return;
    CollectBoundaryNodesAndSides();
    if (wait.cancelled()) return;
    ++w.Nk;
    w.XGriD.resize(static_cast<size_t>(w.Nk) + 1);
    w.YGriD.resize(static_cast<size_t>(w.Nk) + 1);
    w.XGriD[w.Nk] = w.XGriD[0];
    w.YGriD[w.Nk] = w.YGriD[0];
    w.Circumcircles.resize(static_cast<size_t>(w.NE) + 1);
    InsertNodeInNet();
    w.Circumcircles.clear();
    if (wait.cancelled()) return;
    rebuildFlags(w);
}

void RemoveListedNodes() {
    MeshWorkArrays& w = MeshWork();
    MeshWaitWindow& wait = ActiveWait();
    if (w.MeshOperationCode == 2) {
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        wait.message("يتم الآن حذف العقد لشبكة العناصر المحددة!");
        if (wait.CancelPressed(false)) return;
    }
    std::vector<bool> marked(static_cast<size_t>(w.Nk) + 1, false);
    const int32_t n = ClsKalder::UBoundPrivate(w.NodeChoosenNo, 1);
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t a = w.NodeChoosenNo[i];
        if (a >= 1 && a <= w.Nk) marked[a] = true;
    }
    CollectBoundaryNodesAndSides();
    if (wait.cancelled()) return;
    const bool done = removalPass(w, marked);
    // nodes left without an element go too, also after a cancel: no node of
    // the net handed back stands without element
    std::vector<bool> orphan(static_cast<size_t>(w.Nk) + 1, true);
    orphan[0] = false;
    for (int32_t i = 1; i <= w.NE; ++i) {
        const FElementType& e = w.FElement[i];
        for (int j = 1; j <= std::clamp(enumValue(e.Type), 0, 4); ++j)
            if (e.Node[j] >= 1 && e.Node[j] <= w.Nk) orphan[e.Node[j]] = false;
    }
    if (done) wait.CancelPressed(true);
    if (std::find(orphan.begin(), orphan.end(), true) == orphan.end()) return;
    if (!wait.cancelled()) CollectBoundaryNodesAndSides();
    removalPass(w, orphan);
}

void RefineWindow() {
    MeshWorkArrays& w = MeshWork();
    MeshWaitWindow& wait = ActiveWait();
    CheckRefinementSettings();
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    wait.message("يتم الآن تدقيق شبكة العناصر المحددة!");
    wait.SetProgressBar(2 * w.NE);
    if (wait.CancelPressed(false)) return;
    w.Circumcircles.assign(static_cast<size_t>(w.NE) + 1, {0.0f, 0.0f, 0.0f});
    CollectBoundaryNodesAndSides();
    if (wait.cancelled()) return;
    const int32_t pieces = w.LineEdgeCount;
    for (int32_t i = 1; i <= pieces; ++i) {
        const int32_t n1 = w.LineEdges[i][0], n2 = w.LineEdges[i][1];
        const float x1 = w.XGriD[n1], y1 = w.YGriD[n1], x2 = w.XGriD[n2], y2 = w.YGriD[n2];
        if (!inWindow(w, x1, y1) && !inWindow(w, x2, y2)) continue;
        const double L = std::hypot(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1);
        const int32_t n = std::max<int32_t>(1, static_cast<int32_t>(std::floor(L / w.CircumRadius + 0.5)));
        int32_t current = i;
        for (int32_t k = 1; k < n; ++k) {
            const float qx = static_cast<float>(x1 + k * (static_cast<double>(x2) - x1) / n);
            const float qy = static_cast<float>(y1 + k * (static_cast<double>(y2) - y1) / n);
            if (!inWindow(w, qx, qy)) continue;
            ++w.Nk;
            w.XGriD.push_back(qx);
            w.YGriD.push_back(qy);
            const int32_t node = InsertNodeInNet();
            if (wait.cancelled()) return;
            if (node <= 0) continue;
            // the piece is split at the node standing there
            ++w.LineEdgeCount;
            w.LineEdges.push_back({node, w.LineEdges[current][1]});
            w.LineEdges[current][1] = node;
            current = w.LineEdgeCount;
        }
    }
    ResetElementSideFlags();
    if (wait.cancelled()) return;
    const int32_t count = w.NE;
    for (int32_t e = 1; e <= count; ++e) {
        FElementType& E = w.FElement[e];
        if (E.Type == ElementType::TriangularElement) {
            ComputeCircumcircle(e);
        } else if (E.Type == ElementType::QuadrilateralElement) {
            bool any = false;
            for (int j = 1; j <= 4 && !any; ++j) any = inWindow(w, w.XGriD[E.Node[j]], w.YGriD[E.Node[j]]);
            if (any) {
                FElementType t = E;
                t.Type = ElementType::TriangularElement;
                t.Node[1] = E.Node[1], t.Node[2] = E.Node[3], t.Node[3] = E.Node[4];
                t.Node[4] = 0;
                ++w.NE;
                w.FElement.push_back(t);
                w.Circumcircles.resize(static_cast<size_t>(w.NE) + 1);
                ComputeCircumcircle(w.NE);
                FElementType& F = w.FElement[e];
                F.Type = ElementType::TriangularElement;
                F.Node[4] = 0;
                ComputeCircumcircle(e);
            }
        }
        if (wait.CancelPressed(true)) return;
    }
    RefineBadTriangles(-1);
    if (wait.cancelled()) return;
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    wait.message("يتم الآن توليد شبكة العناصر المحددة!");
    if (wait.CancelPressed(false)) return;
    MarkBoundaryNodesAndSides();
    if (wait.cancelled()) return;
    BasFEMesh::ClassifyElementSides(w.FElement, &wait);
}

}  // namespace vmesh::BasDelaunay
