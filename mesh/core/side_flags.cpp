// Side flags of the net: outer, inner and repeated sides, point-boundary
// corners and line-boundary sides, carried across a change of the net.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "mesh/core/bas_delaunay.h"
#include "mesh/core/mesh_wait.h"

namespace vmesh {

namespace {

// Bits of FElementType::Side. Side[j] describes the side from corner j to the next corner, except
// kPointNode, which belongs to corner j itself. An outer side on a line boundary holds 1 + 4 = 5.
constexpr int32_t kOuter = 1, kPointNode = 2, kLineSide = 4, kInner = 8, kRepeated = 32;

// Independent of direction, since neighbouring elements usually run along their common side in
// opposite senses: (7, 3) and (3, 7) both put 3 in the upper half and 7 in the lower.
uint64_t sideKey(int32_t a, int32_t b) {
    const uint32_t u = static_cast<uint32_t>(std::min(a, b)), v = static_cast<uint32_t>(std::max(a, b));
    return (uint64_t{u} << 32) | v;
}

// The type's value doubles as its corner count. The clamp keeps the loops within four sides and
// gives none for a value of zero or less.
int cornersOf(const FElementType& e) { return std::clamp(enumValue(e.Type), 0, 4); }

}  // namespace

namespace BasDelaunay {

// Makes every side outer and drops the other four flags, while bits outside these stay: 12 (line
// and inner) becomes 1.
void ResetElementSideFlags() {
    MeshWorkArrays& w = MeshWork();
    for (int32_t i = 1; i <= w.NE; ++i) {
        FElementType& e = w.FElement[i];
        for (int j = 1; j <= cornersOf(e); ++j) e.Side[j] = (e.Side[j] & ~(kPointNode | kLineSide | kInner | kRepeated)) | kOuter;
        if (ActiveWait().CancelPressed(false)) return;
    }
}

// Saves the boundary flags as node numbers, which still mean something after the elements are
// replaced; MarkBoundaryNodesAndSides puts them back. A node or side flagged in several elements
// is listed several times, which the sets there absorb.
void CollectBoundaryNodesAndSides() {
    MeshWorkArrays& w = MeshWork();
    w.FixedNodeCount = 0;
    w.FixedNodes.assign(1, 0);
    w.LineEdgeCount = 0;
    w.LineEdges.assign(1, NodePair{0, 0});
    const int32_t n = ClsKalder::UBoundPrivate(w.FElement, 1);
    for (int32_t i = 1; i <= n; ++i) {
        const FElementType& e = w.FElement[i];
        const int c = cornersOf(e);
        for (int j = 1; j <= c; ++j) {
            if (e.Side[j] & kPointNode) {
                w.FixedNodes.push_back(e.Node[j]);
                ++w.FixedNodeCount;
            }
            if (e.Side[j] & kLineSide) {
                // The modulo wraps the last side to the first corner: side 3 of a triangle runs
                // from Node[3] to Node[1].
                w.LineEdges.push_back({e.Node[j], e.Node[j % c + 1]});
                ++w.LineEdgeCount;
            }
        }
        if (ActiveWait().CancelPressed(true)) return;
    }
}

// Relies on node numbers keeping their meaning since the lists were collected. A divided line side
// is recognised only if LineEdges holds its pieces. Flags are only added here, never cleared.
void MarkBoundaryNodesAndSides() {
    MeshWorkArrays& w = MeshWork();
    std::unordered_set<int32_t> points(w.FixedNodes.begin() + 1, w.FixedNodes.begin() + 1 + w.FixedNodeCount);
    std::unordered_set<uint64_t> lines;
    for (int32_t k = 1; k <= w.LineEdgeCount; ++k) lines.insert(sideKey(w.LineEdges[k][0], w.LineEdges[k][1]));
    const int32_t n = ClsKalder::UBoundPrivate(w.FElement, 1);
    for (int32_t i = 1; i <= n; ++i) {
        FElementType& e = w.FElement[i];
        const int c = cornersOf(e);
        for (int j = 1; j <= c; ++j) {
            if (points.count(e.Node[j])) e.Side[j] |= kPointNode;
            if (lines.count(sideKey(e.Node[j], e.Node[j % c + 1]))) e.Side[j] |= kLineSide;
        }
        if (ActiveWait().CancelPressed(true)) return;
    }
    // The lists are used up by a complete run, so a second call marks nothing. A cancelled run
    // returns earlier and keeps them.
    w.FixedNodeCount = 0;
    w.FixedNodes.assign(1, 0);
    w.LineEdgeCount = 0;
    w.LineEdges.assign(1, NodePair{0, 0});
}

}  // namespace BasDelaunay

namespace BasFEMesh {

// One nonzero flag anywhere counts as an already classified net and leaves all elements as they
// are.
void ClassifyUnflaggedSides(std::vector<FElementType>& FElement) {
    for (size_t i = 1; i < FElement.size(); ++i)
        for (int j = 1; j <= 4; ++j)
            if (FElement[i].Side[j] != 0) return;
    ClassifyElementSides(FElement, nullptr);
}

// First makes every side outer, then pairs equal sides through a map. For triangles (1, 2, 3) and
// (3, 2, 4), side 2 of the first becomes inner, side 1 of the second repeated, and the other four
// stay outer. Point and line flags survive.
void ClassifyElementSides(std::vector<FElementType>& FElement, MeshWaitWindow* wait) {
    try {
        const int32_t n = ClsKalder::UBoundPrivate(FElement, 1);
        if (n == 0) return;
        if (wait) {
            wait->message("يتم الآن تعريف حدود العناصر!");
            wait->SetProgressBar(n);
        }
        for (int32_t i = 1; i <= n; ++i) {
            FElementType& e = FElement[i];
            for (int j = 1; j <= cornersOf(e); ++j) e.Side[j] = (e.Side[j] & ~(kInner | kRepeated)) | kOuter;
        }
        // the first element of a side keeps it as inner side, every later one as repeated side
        std::unordered_map<uint64_t, std::pair<int32_t, int>> first;
        first.reserve(static_cast<size_t>(n) * 2);
        for (int32_t i = 1; i <= n; ++i) {
            FElementType& e = FElement[i];
            const int c = cornersOf(e);
            for (int l = 1; l <= c; ++l) {
                // try_emplace never overwrites, so a third element on the same side is still
                // matched with the first one.
                const auto [it, fresh] = first.try_emplace(sideKey(e.Node[l], e.Node[l % c + 1]), i, l);
                // A side met twice within one element, as with corners 5, 6, 5, is not a shared
                // side.
                if (fresh || it->second.first == i) continue;
                int32_t& own = e.Side[l];
                own = (own & ~kOuter) | kRepeated;
                int32_t& other = FElement[it->second.first].Side[it->second.second];
                other = (other & ~kOuter) | kInner;
            }
            if (VORNAClass::ActivateDoEvents()) {
                VORNAClass::Exitcontrol = SolvingState::StartSolving;
                // Lets the caller tell this early end from a finished run; GenerateCircularNet
                // tests cancelled() right after the call.
                if (wait) wait->markCancelled();
                return;
            }
            if (wait && wait->CancelPressed(true)) return;
        }
    } catch (...) {
        BasGlobal::HandleError();
    }
}

}  // namespace BasFEMesh

}  // namespace vmesh
