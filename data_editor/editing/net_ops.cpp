/*
 * Edits a net of nodes and elements held in 1-based arrays whose slot 0 is unused.
 * RemoveMarkedNodes works directly on the GLOBAL net: it drops elements first, then the nodes
 * nothing refers to, and ends in ClassifySides because side flags depend on which elements remain.
 * The mesh wrappers instead work on the arrays they are given; each copies the net, lets the
 * library edit it and compares the two to report whether anything really changed.
 */
#include "data_editor/editing/net_ops.h"

#include <algorithm>
#include <cmath>

#include "data_editor/core/global_data.h"
#include "mesh/core/bas_delaunay.h"
#include "mesh/lib/clsmeshgeneration.h"

namespace NetOps {

using namespace GLOBAL;

std::vector<int32_t> RemoveMarkedNodes(const std::vector<char>& mark) {
    const int32_t oldNk = Nk;
    // A mark list shorter than the net is allowed: nodes beyond its end count as unmarked.
    std::vector<char> gone(size_t(oldNk) + 1, 0);
    for (int32_t i = 1; i <= oldNk && i < int32_t(mark.size()); ++i) gone[i] = mark[i] != 0;
    int32_t k = 0;
    // Elements are compacted in place. k never passes e, so no element is overwritten before it
    // has been read.
    for (int32_t e = 1; e <= NE; ++e) {
        const FElementType& el = FElement[e];
        bool keep = true;
        for (int c = 1; c <= std::clamp(int(el.Type), 0, 4); ++c)
            if (el.Node[c] < 1 || el.Node[c] > oldNk || gone[el.Node[c]]) keep = false;
        if (keep) FElement[++k] = el;
    }
    NE = k;
    FElement.resize(size_t(NE) + 1);
    // Computed from the surviving elements only, so a node whose last element was just dropped
    // disappears too, even if it was not marked.
    std::vector<char> used(size_t(oldNk) + 1, 0);
    for (int32_t e = 1; e <= NE; ++e)
        for (int c = 1; c <= int(FElement[e].Type); ++c) used[FElement[e].Node[c]] = 1;
    std::vector<int32_t> renumber(size_t(oldNk) + 1, 0);
    int32_t n = 0;
    for (int32_t i = 1; i <= oldNk; ++i) {
        // With five nodes, node 2 marked and node 5 used only by a dropped element, renumber
        // becomes 0, 1, 0, 2, 3, 0.
        if (gone[i] || !used[i]) continue;
        renumber[i] = ++n;
        XGriD[n] = XGriD[i];
        YGriD[n] = YGriD[i];
    }
    Nk = n;
    XGriD.resize(size_t(Nk) + 1);
    YGriD.resize(size_t(Nk) + 1);
    // No corner can become 0 here: the kept elements name only nodes that are in range, not gone
    // and marked as used.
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
    // The test is a square with its edges included, not a circle: with tol 0.1 a node 0.08 away in
    // both x and y is found, although its distance is about 0.11.
    for (int32_t i = 1; i <= Nk && i < int32_t(XGriD.size()); ++i)
        if (std::fabs(XGriD[i] - x) <= tol && std::fabs(YGriD[i] - y) <= tol) return i;
    return 0;
}

namespace {

// The library's answer and the net before and after: a net that is as it was
// (a click outside the slab, nothing to refine) is no change either.
struct NetBefore {
    int32_t nk, ne;
    std::vector<float> x, y;
    std::vector<FElementType> e;
    // Takes full copies, so it must be built before the library call that edits the same arrays.
    NetBefore(int32_t Nk, const std::vector<float>& X, const std::vector<float>& Y, int32_t NE,
              const std::vector<FElementType>& E)
        : nk(Nk), ne(NE), x(X), y(Y), e(E) {}
    MeshEdit outcome(bool notDone, int32_t Nk, const std::vector<float>& X, const std::vector<float>& Y, int32_t NE,
                     const std::vector<FElementType>& E) const {
        if (notDone) return MeshEdit::NotChanged;
        // Coordinates are compared exactly, so the smallest move counts. Equal element array sizes
        // are established here, which makes the indexing below valid.
        if (Nk != nk || NE != ne || X != x || Y != y || E.size() != e.size()) return MeshEdit::Changed;
        for (size_t i = 0; i < E.size(); ++i) {
            if (E[i].Type != e[i].Type) return MeshEdit::Changed;
            // Only the type and the five node slots decide; a difference in other element fields
            // alone is not reported as a change.
            for (int k = 0; k < 5; ++k)
                if (E[i].Node[k] != e[i].Node[k]) return MeshEdit::Changed;
        }
        return MeshEdit::NotChanged;
    }
};

}  // namespace

// The parameters hide the GLOBAL names of the same spelling, so the caller's arrays are edited.
MeshEdit InsertNodeWithElement(float x, float y, int32_t& Nk, std::vector<float>& XGriD, std::vector<float>& YGriD,
                               int32_t& NE, std::vector<FElementType>& FElement) {
    const NetBefore before(Nk, XGriD, YGriD, NE, FElement);
    const bool notDone = Clsmeshgeneration().InsertNodeWithElement(x, y, Nk, XGriD, YGriD, NE, FElement);
    return before.outcome(notDone, Nk, XGriD, YGriD, NE, FElement);
}

MeshEdit RefineMesh(float x1, float y1, float x2, float y2, int32_t& Nk, std::vector<float>& XGriD,
                    std::vector<float>& YGriD, int32_t& NE, std::vector<FElementType>& FElement,
                    const std::string& lengthSymbol, double lengthFactor, const std::string& formatDim) {
    const NetBefore before(Nk, XGriD, YGriD, NE, FElement);
    // the settings dialog opens on the stored triangulation settings, else on those the net wizard presets
    Clsmeshgeneration mesh;
    // A stored value of zero or less counts as not set and gets the preset.
    const auto& m = MeshInput;
    // presets are lengths (metres, as stored), shown in the user's unit
    mesh.MinAngle(m.minAngle > 0 ? m.minAngle : 30.0f);
    mesh.CircumRadius(m.circumRadius > 0 ? m.circumRadius : 1.0f);
    mesh.MinCircumRadius(m.minCircumRadius > 0 ? m.minCircumRadius : 0.25f);
    const bool notDone = mesh.RefineMesh(x1, y1, x2, y2, Nk, XGriD, YGriD, NE, FElement, lengthSymbol,
                                                        lengthFactor, formatDim);
    // Depends on the library's answer, not on the outcome below: confirmed settings are kept even
    // when the refinement left the net as it was.
    if (!notDone) {
        // the settings confirmed in the dialog are the project's from now on: saved in ".PL8", offered next time
        MeshInput.minAngle = mesh.MinAngle();
        MeshInput.circumRadius = mesh.CircumRadius();
        MeshInput.minCircumRadius = mesh.MinCircumRadius();
    }
    return before.outcome(notDone, Nk, XGriD, YGriD, NE, FElement);
}

MeshEdit RemoveChosenNodes(int32_t& Nk, std::vector<float>& XGriD, std::vector<float>& YGriD,
                           std::vector<int32_t>& chosen, int32_t& NE, std::vector<FElementType>& FElement) {
    const NetBefore before(Nk, XGriD, YGriD, NE, FElement);
    const bool notDone = Clsmeshgeneration().RemoveChoosenNode(Nk, XGriD, YGriD, chosen, NE, FElement);
    return before.outcome(notDone, Nk, XGriD, YGriD, NE, FElement);
}

}  // namespace NetOps
