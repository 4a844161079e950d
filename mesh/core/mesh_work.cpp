/*
 * Holds the one set of work arrays that the mesh routines share and hands out the wait window set
 * in it, or the idle one when none is set. It also rates the turning sense of an element from the
 * shared coordinates.
 */
#include <cmath>

#include "common/core/cls_kalder.h"
#include "mesh/core/bas_delaunay.h"
#include "mesh/core/mesh_wait.h"

namespace vmesh {

MeshWorkArrays& MeshWork() {
    static MeshWorkArrays w;
    return w;
}

MeshWaitWindow& ActiveWait() {
    MeshWaitWindow* w = MeshWork().ActiveWait;
    return w ? *w : MeshWaitWindow::idle();
}

double ElementOrientation(const MeshWorkArrays& w, const FElementType& e) {
    const int n = enumValue(e.Type);
    if (n == 3) {
        const int a = e.Node[1], b = e.Node[2], c = e.Node[3];
        return Orient(w.XGriD[a], w.YGriD[a], w.XGriD[b], w.YGriD[b], w.XGriD[c], w.YGriD[c]);
    }
    if (n != 4) return 0.0;
    double sign = 0.0, area = 0.0;
    for (int j = 1; j <= 4; ++j) {
        // Previous corner, corner, next corner: j = 1 takes nodes 4, 1, 2. A zero or mixed turn
        // gives 0, so concave and degenerate quadrilaterals count as invalid.
        const int a = e.Node[(j + 2) % 4 + 1], b = e.Node[j], c = e.Node[j % 4 + 1];
        const double t = Orient(w.XGriD[a], w.YGriD[a], w.XGriD[b], w.YGriD[b], w.XGriD[c], w.YGriD[c]);
        if (t == 0.0) return 0.0;
        if (sign == 0.0) sign = t > 0 ? 1.0 : -1.0;
        else if ((t > 0) != (sign > 0)) return 0.0;
        area += std::abs(t);
    }
    // The four corner triangles cover a convex quadrilateral twice; halving brings the sum to the
    // scale of a triangle's Orient.
    return sign * area / 2.0;
}

namespace BasGlobal {

void HandleError() {
    ClsKalder::KalderErrorHandling();
}

}  // namespace BasGlobal

}  // namespace vmesh
