// Node insertion, node removal and refinement in a window on an existing net.
#include <algorithm>
#include <cmath>

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "mesh/core/bas_delaunay.h"
#include "mesh/core/mesh_wait.h"

namespace vmesh::BasDelaunay {

namespace {

// The order is reset, mark, classify. A cancel ends it between two steps, so callers test
// cancelled() before relying on the flags.
void rebuildFlags(MeshWorkArrays& w) {
    MeshWaitWindow& wait = ActiveWait();
    ResetElementSideFlags();
    if (wait.cancelled()) return;
    MarkBoundaryNodesAndSides();
    if (wait.cancelled()) return;
    BasFEMesh::ClassifyElementSides(w.FElement, &wait);
}

// One removal pass for the marked nodes; false when it was cancelled.
bool removalPass(MeshWorkArrays& w, const std::vector<bool>& marked) {
    MeshWaitWindow& wait = ActiveWait();
    wait.SetProgressBar(w.Nk);
    // new number of every node: its number less the marked nodes below it
    std::vector<int32_t> renumber(static_cast<size_t>(w.Nk) + 1, 0);
    int32_t next = 0;
    // With nodes 2 and 4 of five marked, the numbers become 1, -1, 2, -1, 3, and next ends at 3.
    // marked needs Nk + 1 entries.
    for (int32_t a = 1; a <= w.Nk; ++a) renumber[a] = marked[a] ? -1 : ++next;
    // Numbers outside 1..Nk, such as an unused 0, pass through unchanged.
    auto mapped = [&](int32_t n) { return n >= 1 && n <= w.Nk ? renumber[n] : n; };
    int32_t kept = 0;
    for (int32_t i = 1; i <= w.NE; ++i) {
        FElementType e = w.FElement[i];
        const int c = std::clamp(enumValue(e.Type), 0, 4);
        bool drop = false;
        for (int j = 1; j <= c; ++j) drop = drop || (e.Node[j] >= 1 && e.Node[j] <= w.Nk && marked[e.Node[j]]);
        if (drop) continue;
        for (int j = 1; j <= c; ++j) e.Node[j] = mapped(e.Node[j]);
        // Compacts in place: kept never passes i, so only elements already read are overwritten.
        w.FElement[++kept] = e;
    }
    w.NE = kept;
    w.FElement.resize(static_cast<size_t>(w.NE) + 1);
    // An entry that names a removed node becomes -1; the list keeps its length.
    for (int32_t k = 1; k <= w.FixedNodeCount; ++k) w.FixedNodes[k] = mapped(w.FixedNodes[k]);
    for (int32_t k = 1; k <= w.LineEdgeCount; ++k)
        for (int32_t& n : w.LineEdges[k]) n = mapped(n);
    // coordinates
    std::vector<float> x(1, 0.0f), y(1, 0.0f);
    for (int32_t j = 1; j <= w.Nk; ++j)
        if (!marked[j]) x.push_back(w.XGriD[j]), y.push_back(w.YGriD[j]);
    // Nk may change only now, because mapped and the coordinate loop both still need the old
    // count.
    w.Nk = next;
    w.XGriD.swap(x);
    w.YGriD.swap(y);
    // The list holds old numbers, which mean other nodes after the renumbering.
    w.NodeChoosenNo.assign(1, 0);
    // Elements, lists and coordinates already agree here, so a cancel skips the rebuilding of the
    // flags but leaves no half-renumbered net.
    if (wait.CancelPressed(true)) return false;
    rebuildFlags(w);
    if (wait.cancelled()) return false;
    wait.message("يتم الآن حذف العقد لشبكة العناصر المحددة!");
    return !wait.CancelPressed(false);
}

}  // namespace

// Takes the new node's coordinates from slot 0 of the grid arrays and appends it as node Nk, since
// InsertNodeInNet works on the last node and takes it off again when it cannot be placed.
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
    // One circle slot for each element, slot 0 included; the circles are needed for the insertion
    // alone and are cleared after it.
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
    // Marking by flag makes duplicate entries harmless, and numbers outside 1..Nk are passed over.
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
    // Slot 0 is no node; left true, it would make the search below find an orphan every time.
    orphan[0] = false;
    for (int32_t i = 1; i <= w.NE; ++i) {
        const FElementType& e = w.FElement[i];
        for (int j = 1; j <= std::clamp(enumValue(e.Type), 0, 4); ++j)
            if (e.Node[j] >= 1 && e.Node[j] <= w.Nk) orphan[e.Node[j]] = false;
    }
    if (done) wait.CancelPressed(true);
    if (std::find(orphan.begin(), orphan.end(), true) == orphan.end()) return;
    if (!wait.cancelled()) CollectBoundaryNodesAndSides();
    // No element uses an orphan, so this pass drops no elements and just closes the gaps in the
    // numbering. It does so after a cancel too, because removalPass renumbers before it polls the
    // window.
    removalPass(w, orphan);
}

// Checks the settings first, so a minimum angle that is too large throws before the net is
// touched. Each later stage starts only if the one before it was not cancelled, and the sides are
// classified last, from the refined elements.
void RefineWindow() {
    MeshWorkArrays& w = MeshWork();
    MeshWaitWindow& wait = ActiveWait();
    CheckRefinementSettings();
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    wait.message("يتم الآن تدقيق شبكة العناصر المحددة!");
    wait.SetProgressBar(2 * w.NE);
    if (wait.CancelPressed(false)) return;
    // Each entry holds the centre's x and y and the squared radius.
    w.Circumcircles.assign(static_cast<size_t>(w.NE) + 1, {0.0f, 0.0f, 0.0f});
    CollectBoundaryNodesAndSides();
    if (wait.cancelled()) return;
    ResetElementSideFlags();
    if (wait.cancelled()) return;
    if (!RefineWindowNet() || wait.cancelled()) return;
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    wait.message("يتم الآن توليد شبكة العناصر المحددة!");
    if (wait.CancelPressed(false)) return;
    MarkBoundaryNodesAndSides();
    if (wait.cancelled()) return;
    BasFEMesh::ClassifyElementSides(w.FElement, &wait);
}

}  // namespace vmesh::BasDelaunay
