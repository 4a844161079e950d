// Smoothing: every free node moves to the mean of its side neighbours, pass
// after pass, until the positions settle. A pass never inverts an element:
// the nodes of an element that would turn over keep their old positions.
#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/services/vorna_class.h"
#include "mesh/core/bas_delaunay.h"
#include "mesh/core/mesh_wait.h"

namespace vmesh::BasDelaunay {

namespace {

const char* const kSmoothText = "يتم الآن تنعيم شبكة العناصر المحددة";

// A corner is fixed by the side that starts at it or the side that ends at it. Mask 7 covers the
// outer, point and line flags; mask 5 omits the point flag, which on the previous side belongs to
// the previous corner. Inner and repeated sides fix nothing, so the side flags must be current
// before smoothing.
bool fixedCorner(const FElementType& e, int j) {
    const int n = enumValue(e.Type);
    const int before = j == 1 ? n : j - 1;
    return (e.Side[j] & 7) != 0 || (e.Side[before] & 5) != 0;
}

// Puts back the old position of every node of an element that turned over or
// collapsed; repeats until every element keeps its sense.
void keepOrientation(MeshWorkArrays& w, const std::vector<double>& sense, const std::vector<float>& oldX,
                     const std::vector<float>& oldY) {
    // Putting back one element's nodes can turn over a neighbour checked earlier, hence the
    // repeated rounds. Nodes only ever return to their old positions, so the changes run out.
    for (int round = 0; round < 1000; ++round) {
        bool changed = false;
        for (int32_t i = 1; i <= w.NE; ++i) {
            const FElementType& e = w.FElement[i];
            // An element that was flat at the start has no sense to keep.
            if (sense[i] == 0.0) continue;
            // The product also serves clockwise nets: sense -1 and orientation -0.5 give 0.5,
            // which passes. Zero means collapsed and fails.
            if (ElementOrientation(w, e) * sense[i] > 0.0) continue;
            for (int j = 1; j <= enumValue(e.Type); ++j) {
                const int32_t n = e.Node[j];
                if (w.XGriD[n] != oldX[n] || w.YGriD[n] != oldY[n]) {
                    w.XGriD[n] = oldX[n], w.YGriD[n] = oldY[n];
                    changed = true;
                }
            }
        }
        if (!changed) return;
    }
}

}  // namespace

void SmoothNet() {
    MeshWorkArrays& w = MeshWork();
    MeshWaitWindow& wait = ActiveWait();
    auto stop = [&](bool step) { return wait.StopRequested(step); };
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    wait.message(std::string(kSmoothText) + "!");
    if (wait.CancelPressed(false)) return;

    // neighbour lists in first-found order; fixed nodes have none
    const size_t nodes = static_cast<size_t>(w.Nk) + 1;
    std::vector<std::vector<int32_t>> nb(nodes);
    std::vector<bool> fixed(nodes, false);
    wait.SetProgressBar(w.Nk);
    for (int32_t i = 1; i <= w.NE; ++i) {
        const FElementType& e = w.FElement[i];
        const int n = enumValue(e.Type);
        if (n != 3 && n != 4) continue;
        for (int j = 1; j <= n; ++j) {
            const int32_t k = e.Node[j];
            if (k < 1 || k > w.Nk || fixed[k]) continue;
            if (fixedCorner(e, j)) {
                fixed[k] = true;
                // An earlier element may already have given this node neighbours. The passes
                // recognise a free node by its non-empty list alone, so the list has to be
                // emptied.
                nb[k].clear();
                continue;
            }
            // A neighbour reached through two elements is entered once; a double entry would pull
            // the mean towards it.
            for (int32_t m : {e.Node[j == 1 ? n : j - 1], e.Node[j == n ? 1 : j + 1]})
                if (std::find(nb[k].begin(), nb[k].end(), m) == nb[k].end()) nb[k].push_back(m);
        }
    }
    for (int32_t i = 1; i <= w.Nk; ++i)
        if (stop(true)) return;

    // Recorded before anything moves, so every pass is held to the sense of the initial net.
    std::vector<double> sense(static_cast<size_t>(w.NE) + 1, 0.0);
    for (int32_t i = 1; i <= w.NE; ++i) {
        const double o = ElementOrientation(w, w.FElement[i]);
        sense[i] = o > 0 ? 1.0 : o < 0 ? -1.0 : 0.0;
    }
    std::vector<float> oldX(nodes), oldY(nodes);
    for (int p = 1;; ++p) {
        wait.message(std::string(kSmoothText) + " ( " + std::to_string(p) + " خطوة" + " )!");
        if (stop(false)) return;
        // The product is formed in 64 bits and then capped, so a large node count can't overflow
        // it.
        wait.SetProgressBar(static_cast<int32_t>(std::min<int64_t>(int64_t{3} * w.Nk, INT32_MAX)));
        // The whole pass reads these copies, which makes the result independent of node order, and
        // keepOrientation restores from them.
        for (int32_t i = 1; i <= w.Nk; ++i) {
            oldX[i] = w.XGriD[i], oldY[i] = w.YGriD[i];
            if (stop(true)) return;
        }
        for (int32_t i = 1; i <= w.Nk; ++i) {
            const auto& list = nb[i];
            if (!list.empty()) {
                float sx = 0.0f, sy = 0.0f;
                for (int32_t k : list) sx += oldX[k], sy += oldY[k];
                // Neighbours at x = 0, 2, 4 and 6 place the node at x = 3.
                w.XGriD[i] = sx / static_cast<float>(list.size());
                w.YGriD[i] = sy / static_cast<float>(list.size());
            }
            if (stop(true)) return;
        }
        // Comes before the settling test, so that a node put back counts as unmoved.
        keepOrientation(w, sense, oldX, oldY);
        bool settled = true;
        for (int32_t i = 1; i <= w.Nk; ++i) {
            if (std::fabs(oldX[i] - w.XGriD[i]) > 0.0001f || std::fabs(oldY[i] - w.YGriD[i]) > 0.0001f) {
                settled = false;
                break;
            }
            if (stop(true)) return;
        }
        // Ends after pass 26 at the latest, even if nodes still move by more than 0.0001.
        if (settled || p > 25) return;
    }
}

}  // namespace vmesh::BasDelaunay
