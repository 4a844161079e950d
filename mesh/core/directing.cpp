// Directing of boundary elements: every outer side gets a node at the apex of
// the equilateral triangle on it, by moving the nearest free node there or by
// inserting the apex. A move that would turn an element over is undone and
// the apex inserted instead.
#include <cmath>

#include "analysis/services/vorna_class.h"
#include "mesh/core/bas_delaunay.h"
#include "mesh/core/mesh_wait.h"

namespace vmesh::BasDelaunay {

namespace {

// Sense of rotation of an element's corners: 1 counter-clockwise, -1 clockwise, 0 degenerate.
int orientationOf(const MeshWorkArrays& w, const FElementType& e) {
    // Shoelace sum over the corners; j % n + 1 leads from the last corner back to the first. The
    // sum is twice the area: (0,0), (1,0), (0,1) give 1 and so the result 1, the reverse order
    // gives -1.
    const int n = enumValue(e.Type);
    double area = 0.0;
    for (int j = 1; j <= n; ++j) {
        const int32_t a = e.Node[j], b = e.Node[j % n + 1];
        area += static_cast<double>(w.XGriD[a]) * w.YGriD[b] - static_cast<double>(w.XGriD[b]) * w.YGriD[a];
    }
    if (std::fabs(area) <= 0.000001) return 0;
    return area > 0 ? 1 : -1;
}

}  // namespace

// A first pass over the elements records which nodes must stay put, the elements at every node and
// their sense of rotation; a second pass places the apexes. Insertions wait until the second pass
// ends, so element numbers and the recorded lists stay valid throughout the search.
void DirectBoundaryElements() {
    MeshWorkArrays& w = MeshWork();
    MeshWaitWindow& wait = ActiveWait();
    auto stop = [&](bool step) { return wait.StopRequested(step); };
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    wait.message(std::string("توجيه العناصر الحدية") + "!");
    if (wait.CancelPressed(false)) return;
    CollectBoundaryNodesAndSides();
    if (wait.cancelled()) return;
    w.Circumcircles.resize(static_cast<size_t>(w.NE) + 1);

    // Nodes that may not be moved: fixed nodes, ends of line edges, corners of flagged sides and,
    // later, nodes already moved to an apex.
    std::vector<bool> marked(static_cast<size_t>(w.Nk) + 1, false);
    for (int32_t k = 1; k <= w.FixedNodeCount; ++k)
        if (w.FixedNodes[k] >= 1 && w.FixedNodes[k] <= w.Nk) marked[w.FixedNodes[k]] = true;
    for (int32_t k = 1; k <= w.LineEdgeCount; ++k)
        for (int32_t n : w.LineEdges[k])
            if (n >= 1 && n <= w.Nk) marked[n] = true;
    wait.SetProgressBar(static_cast<int32_t>(std::min<int64_t>(int64_t{2} * w.NE, INT32_MAX)));
    // elements of every node, for the orientation check of a move
    std::vector<std::vector<int32_t>> elementsOf(static_cast<size_t>(w.Nk) + 1);
    std::vector<double> sense(static_cast<size_t>(w.NE) + 1, 0.0);
    for (int32_t e = 1; e <= w.NE; ++e) {
        const FElementType& E = w.FElement[e];
        const int n = enumValue(E.Type);
        for (int j = 1; j <= n; ++j) {
            const int before = j == 1 ? n : j - 1;
            // Side j runs from corner j to the next one, so a corner touches side j and the side
            // before it, which for corner 1 is side n.
            if ((E.Side[j] & 7) || (E.Side[before] & 5)) marked[E.Node[j]] = true;
            elementsOf[E.Node[j]].push_back(e);
        }
        const double o = ElementOrientation(w, E);
        // Recorded before any node moves. A sense of 0 makes the later product test fail, so nodes
        // of a degenerate element are left where they are.
        sense[e] = o > 0 ? 1.0 : o < 0 ? -1.0 : 0.0;
        if (stop(true)) return;
    }
    if (w.MinCircumRadius < 0.0001f) w.MinCircumRadius = 0.0001f;
    const float t = w.MinCircumRadius * 0.5f;

    std::vector<float> newX, newY;
    const double s = std::sqrt(3.0);
    const int32_t count = w.NE;
    for (int32_t e = 1; e <= count; ++e) {
        const FElementType E = w.FElement[e];
        const int n = enumValue(E.Type);
        for (int j = 1; j <= n; ++j) {
            if (!(E.Side[j] & 1)) continue;
            const float x1 = w.XGriD[E.Node[j]], y1 = w.YGriD[E.Node[j]];
            const float x2 = w.XGriD[E.Node[j % n + 1]], y2 = w.YGriD[E.Node[j % n + 1]];
            const double mx = (x1 + x2) / 2.0, my = (y1 + y2) / 2.0;
            // The two candidate apexes, one on either side of the side. For (0,0) to (2,0), a is
            // (1, 1.73) and b is (1, -1.73). A counter-clockwise element lies to the left of its
            // sides, so c is positive there and a is taken; a clockwise one takes b.
            const float ax = static_cast<float>(mx - s / 2 * (y2 - y1)), ay = static_cast<float>(my + s / 2 * (x2 - x1));
            const float bx = static_cast<float>(mx + s / 2 * (y2 - y1)), by = static_cast<float>(my - s / 2 * (x2 - x1));
            const int o = orientationOf(w, E);
            const float c = ((bx - x1) * (y2 - y1) - (by - y1) * (x2 - x1)) * static_cast<float>(o);
            const float px = c < 0 ? bx : ax, py = c < 0 ? by : ay;
            // Square of the search radius: for a side of length 2 it is 4 / 4 * 1.5 = 1.5, a
            // radius of about 0.61 sides. The next line keeps it above the square of t.
            float r2 = ((px - x1) * (px - x1) + (py - y1) * (py - y1)) / 4.0f * 1.5f;
            if (t * t > r2) r2 = t * t + 0.001f;
            int32_t best = 0;
            float bestD2 = r2 + 1.0f;
            for (int32_t k = 1; k <= w.Nk; ++k) {
                const float d2 = (px - w.XGriD[k]) * (px - w.XGriD[k]) + (py - w.YGriD[k]) * (py - w.YGriD[k]);
                if (d2 < r2 && d2 < bestD2 && !marked[k]) best = k, bestD2 = d2;
                if (stop(false)) return;
            }
            bool moved = false;
            if (best) {
                const float oldX = w.XGriD[best], oldY = w.YGriD[best];
                w.XGriD[best] = px, w.YGriD[best] = py;
                moved = true;
                // The move stands if every element at the node keeps its recorded sense.
                for (int32_t m : elementsOf[best])
                    if (!(ElementOrientation(w, w.FElement[m]) * sense[m] > 0.0)) moved = false;
                if (moved) marked[best] = true;
                else w.XGriD[best] = oldX, w.YGriD[best] = oldY;
            }
            // Queued, since inserting here would change the net the loop is reading.
            if (!moved) newX.push_back(px), newY.push_back(py);
        }
        if (stop(true)) return;
    }
    for (size_t i = 0; i < newX.size(); ++i) {
        // InsertNodeInNet takes no argument, so the node has to be counted and its coordinates
        // stored first.
        ++w.Nk;
        w.XGriD.push_back(newX[i]);
        w.YGriD.push_back(newY[i]);
        InsertNodeInNet();
        if (wait.cancelled()) return;
    }
    w.Circumcircles.clear();
    ResetElementSideFlags();
    if (wait.cancelled()) return;
    MarkBoundaryNodesAndSides();
    if (wait.cancelled()) return;
    BasFEMesh::ClassifyElementSides(w.FElement, &wait);
}

}  // namespace vmesh::BasDelaunay
