#include "data_editor/editing/net_ops.h"

#include <algorithm>
#include <cmath>

#include "data_editor/core/global_data.h"
#include "mesh/core/bas_delaunay.h"

namespace NetOps {

using namespace GLOBAL;

std::vector<int32_t> RemoveMarkedNodes(const std::vector<char>& mark) {
    const int32_t oldNk = Nk;
    std::vector<char> gone(size_t(oldNk) + 1, 0);
    for (int32_t i = 1; i <= oldNk && i < int32_t(mark.size()); ++i) gone[i] = mark[i] != 0;
    int32_t k = 0;
    for (int32_t e = 1; e <= NE; ++e) {
        const FElementType& el = FElement[e];
        bool keep = true;
        for (int c = 1; c <= std::clamp(int(el.Type), 0, 4); ++c)
            if (el.Node[c] < 1 || el.Node[c] > oldNk || gone[el.Node[c]]) keep = false;
        if (keep) FElement[++k] = el;
    }
    NE = k;
    FElement.resize(size_t(NE) + 1);
    std::vector<char> used(size_t(oldNk) + 1, 0);
    for (int32_t e = 1; e <= NE; ++e)
        for (int c = 1; c <= int(FElement[e].Type); ++c) used[FElement[e].Node[c]] = 1;
    std::vector<int32_t> renumber(size_t(oldNk) + 1, 0);
    int32_t n = 0;
    for (int32_t i = 1; i <= oldNk; ++i) {
        if (gone[i] || !used[i]) continue;
        renumber[i] = ++n;
        XGriD[n] = XGriD[i];
        YGriD[n] = YGriD[i];
    }
    Nk = n;
    XGriD.resize(size_t(Nk) + 1);
    YGriD.resize(size_t(Nk) + 1);
    for (int32_t e = 1; e <= NE; ++e)
        for (int c = 1; c <= int(FElement[e].Type); ++c) FElement[e].Node[c] = renumber[FElement[e].Node[c]];
    ClassifySides();
    return renumber;
}

void ClassifySides() {
    if (FElement.size() < size_t(NE) + 1) FElement.resize(size_t(NE) + 1);
    vmesh::BasFEMesh::ClassifyElementSides(FElement, nullptr);
}

int32_t FindNodeAt(float x, float y, float tol) {
    for (int32_t i = 1; i <= Nk && i < int32_t(XGriD.size()); ++i)
        if (std::fabs(XGriD[i] - x) <= tol && std::fabs(YGriD[i] - y) <= tol) return i;
    return 0;
}

}  // namespace NetOps
