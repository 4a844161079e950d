// Delaunay net generation inside a border with openings, line and point boundaries.
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "mesh/core/bas_delaunay.h"
#include "mesh/core/mesh_wait.h"
#include "platform/core/vb_error.h"

namespace vmesh::BasDelaunay {

namespace {

const char* const kGenerationText = "يتم الآن توليد شبكة العناصر المحددة!";

// The order of the ends does not matter: sides 7-3 and 3-7 both give 3 in the high half and 7 in
// the low half.
uint64_t sideKey(int32_t a, int32_t b) {
    const uint32_t u = static_cast<uint32_t>(std::min(a, b)), v = static_cast<uint32_t>(std::max(a, b));
    return (uint64_t{u} << 32) | v;
}

// Rounds to the nearest whole number of pieces, at least one: length 10 at spacing 4 gives
// floor(3.0) = 3, length 1 gives floor(0.75) = 0 and so 1.
int32_t piecesOf(double length, float spacing) {
    if (spacing == 0.0f) throw plat::VbError(plat::kErrDivisionByZero, "CircumRadius 0");
    const int32_t n = static_cast<int32_t>(std::floor(length / spacing + 0.5));
    return std::max(n, 1);
}

// The chain points of one border or opening segment; each becomes a node and
// the start of a boundary piece that ends at the next node.
void addChainPoints(MeshWorkArrays& w, const ArcDataType& seg) {
    // The end is provisional: the number the next node gets if it is new. A chain that returns to
    // its first node cannot end on that number, and addClosedChain accepts the chain only when the
    // last end reads as the first node.
    auto addPoint = [&](float x, float y) {
        const int32_t n = FindOrAddNode(x, y, true);
        ++w.BoundaryEdgeCount;
        w.BoundaryEdges.resize(static_cast<size_t>(w.BoundaryEdgeCount) + 1);
        w.BoundaryEdges[w.BoundaryEdgeCount] = {n, w.Nk + 1};
    };
    if (seg.ArcType) {
        std::vector<SinglePoint> pts;
        DivideArc(pts, seg, w.CircumRadius);
        const int32_t n = ClsKalder::UBoundPrivate(pts, 1);
        for (int32_t i = 1; i <= n; ++i) addPoint(pts[i].X, pts[i].Y);
        return;
    }
    const double dx = static_cast<double>(seg.Pt2.X) - seg.Pt1.X, dy = static_cast<double>(seg.Pt2.Y) - seg.Pt1.Y;
    const int32_t n = piecesOf(std::hypot(dx, dy), w.CircumRadius);
    // The end point is left out, as the next segment starts there. From 0 to 10 in 3 pieces the
    // points are 0, 3.33 and 6.67.
    for (int32_t k = 0; k < n; ++k)
        addPoint(static_cast<float>(seg.Pt1.X + dx * k / n), static_cast<float>(seg.Pt1.Y + dy * k / n));
}

// A chain of segments; raises an error when its end does not come back to its start.
void addClosedChain(MeshWorkArrays& w, const ArcDataType* segs, int32_t count, const std::string& openText) {
    // Needs count of at least 1, which both callers check beforehand. The closing point is looked
    // up before the entries are compared.
    const int32_t firstEntry = w.BoundaryEdgeCount + 1;
    for (int32_t i = 0; i < count; ++i) addChainPoints(w, segs[i]);
    const int32_t closing = FindOrAddNode(segs[count - 1].Pt2.X, segs[count - 1].Pt2.Y, true);
    if (w.BoundaryEdgeCount < firstEntry) throw MeshInputError(openText);
    const int32_t first = w.BoundaryEdges[firstEntry][0];
    if (closing != first || w.BoundaryEdges[w.BoundaryEdgeCount][1] != first) throw MeshInputError(openText);
    // Pieces whose two ends are one node enclose nothing, so they do not count towards the three a
    // closed chain needs.
    int32_t distinct = 0;
    for (int32_t i = firstEntry; i <= w.BoundaryEdgeCount; ++i)
        if (w.BoundaryEdges[i][0] != w.BoundaryEdges[i][1]) ++distinct;
    if (distinct < 3) throw MeshInputError(openText);
}

// A size goal that asks for more nodes than a net may have is refused before
// the border is cut (about 1.3 r^2 per triangle, half as many nodes).
void refuseTooSmallSize(const MeshWorkArrays& w) {
    double x0 = w.BorderSegment[1].Pt1.X, x1 = x0, y0 = w.BorderSegment[1].Pt1.Y, y1 = y0;
    for (int32_t i = 1; i <= w.NBorderPoint; ++i) {
        const ArcDataType& s = w.BorderSegment[i];
        double r = 0;
        if (s.ArcType) r = std::hypot(static_cast<double>(s.Pt1.X) - s.Center.X, static_cast<double>(s.Pt1.Y) - s.Center.Y);
        for (const SinglePoint& p : {s.Pt1, s.Pt2}) {
            x0 = std::min<double>(x0, p.X), x1 = std::max<double>(x1, p.X);
            y0 = std::min<double>(y0, p.Y), y1 = std::max<double>(y1, p.Y);
        }
        // An arc counts with its whole circle, so a bulge past its end points is covered without
        // working out which part of the circle is used.
        if (s.ArcType) {
            x0 = std::min(x0, s.Center.X - r), x1 = std::max(x1, s.Center.X + r);
            y0 = std::min(y0, s.Center.Y - r), y1 = std::max(y1, s.Center.Y + r);
        }
    }
    // Set before the early return, so the extent is known even when the radius is not positive. A
    // zero or NaN radius skips the estimate instead of dividing by it.
    SetBorderExtent(static_cast<float>(std::max(x1 - x0, y1 - y0)));
    if (!(w.CircumRadius > 0.0f)) return;
    const double r = w.CircumRadius;
    if ((x1 - x0) * (y1 - y0) / (0.65 * r * r) > kLargestNodeEstimate) throw MeshInputError(kSizeTooSmallText);
}

}  // namespace

// Registers the border, openings, line and point boundaries as nodes, triangulates them within a
// large rectangle, recovers the border pieces as sides, marks the inside, refines it and then
// strips everything outside. The order matters: marking needs the recovered pieces as barriers,
// and the stripping relies on the marks.
void GenerateDelaunayMesh() {
    MeshWorkArrays& w = MeshWork();
    MeshWaitWindow& wait = ActiveWait();
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    // Returns before the guard below exists, so the net already held is left as it is.
    if (w.NBorderPoint < 3) return;  // nothing to generate
    // A generation that ends before its clean-up (cancel or error) leaves no
    // net: its triangles still fill the enclosing rectangle.
    struct Unfinished {
        MeshWorkArrays& w;
        bool finished = false;
        // Runs on every way out, by return or by exception. Only a run that reaches its last line
        // without a cancel sets finished and keeps the net.
        ~Unfinished() {
            if (finished) return;
            w.Nk = 0, w.NE = 0;
            w.XGriD.clear(), w.YGriD.clear(), w.FElement.clear();
            EndTriangulation();
        }
    } unfinished{w};
    CheckRefinementSettings();
    refuseTooSmallSize(w);
    wait.message(kGenerationText);
    if (wait.CancelPressed(false)) return;
    InitTriangulation();
    if (wait.CancelPressed(false)) return;

    // Nodes 1 to 4 are kept for the corners of the enclosing rectangle, so boundary nodes count
    // from 5 on.
    addClosedChain(w, &w.BorderSegment[1], w.NBorderPoint, "حدود البلاطة غير مغلقة!");
    for (int32_t i = 1; i <= w.NE_Opening; ++i) {
        const int32_t n = w.OpeningNBorderPoint[i];
        if (n < 1) continue;
        addClosedChain(w, &w.OpeningSegment[i][1], n,
                       ClsKalder::ResolveString("حدود الفتحة رقم |1 غير مغلقة!", {"|1", std::to_string(i)}));
    }
    // Cut like a straight border segment, but a line need not close, so its end point is
    // registered separately after the last piece.
    for (int32_t i = 1; i <= w.NLineBoundary; ++i) {
        const SinglePoint P1 = w.lineBoundary1[i], P2 = w.lineBoundary2[i];
        const double dx = static_cast<double>(P2.X) - P1.X, dy = static_cast<double>(P2.Y) - P1.Y;
        const int32_t n = piecesOf(std::hypot(dx, dy), w.CircumRadius);
        for (int32_t k = 0; k < n; ++k) {
            const int32_t node =
                FindOrAddNode(static_cast<float>(P1.X + dx * k / n), static_cast<float>(P1.Y + dy * k / n), true);
            ++w.LineEdgeCount;
            w.LineEdges.resize(static_cast<size_t>(w.LineEdgeCount) + 1);
            w.LineEdges[w.LineEdgeCount] = {node, w.Nk + 1};
        }
        FindOrAddNode(P2.X, P2.Y, true);
    }
    for (int32_t i = 1; i <= w.NPointBoundary; ++i) {
        const int32_t node = FindOrAddNode(w.PointBoundary[i].X, w.PointBoundary[i].Y, true);
        ++w.FixedNodeCount;
        w.FixedNodes.resize(static_cast<size_t>(w.FixedNodeCount) + 1);
        w.FixedNodes[w.FixedNodeCount] = node;
    }

    // enclosing rectangle
    float xmin = w.XGriD[5], xmax = xmin, ymin = w.YGriD[5], ymax = ymin;
    for (int32_t n = 6; n <= w.Nk; ++n) {
        xmin = std::min(xmin, w.XGriD[n]), xmax = std::max(xmax, w.XGriD[n]);
        ymin = std::min(ymin, w.YGriD[n]), ymax = std::max(ymax, w.YGriD[n]);
    }
    // The rectangle reaches one full width and height beyond the nodes on all sides: nodes from x
    // = 0 to 10 give corners at -10 and 20. A flat set of nodes would make it degenerate, hence
    // the error; the negated tests also catch NaN.
    const float W = xmax - xmin, H = ymax - ymin;
    if (!(W > 0.0f) || !(H > 0.0f)) throw MeshInputError("حدود البلاطة لا تحيط بمساحة!");
    w.XGriD[1] = xmin - W, w.YGriD[1] = ymin - H;
    w.XGriD[2] = xmax + W, w.YGriD[2] = ymin - H;
    w.XGriD[3] = xmax + W, w.YGriD[3] = ymax + H;
    w.XGriD[4] = xmin - W, w.YGriD[4] = ymax + H;
    // The circumcircles of the two starting triangles can be computed only now that the four
    // corners have their coordinates.
    ComputeCircumcircle(1);
    ComputeCircumcircle(2);
    PrepareLocator();

    // Taken before the insertions, so it covers exactly the boundary nodes, count - 4 of them.
    const int32_t count = w.Nk;
    wait.SetProgressBar(count - 4);
    InsertNodes(5, count, true);
    if (wait.cancelled()) return;
    // border and opening pieces become triangle sides
    RecoverEdges(w.BoundaryEdges, w.BoundaryEdgeCount, true);
    MarkInsideElements();
    if (wait.cancelled()) return;
    RefineBadTriangles(0);
    if (wait.cancelled()) return;
    RecoverLineEdges();
    if (wait.cancelled()) return;

    w.MeshOperationCode = 3;
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    wait.message(kGenerationText);
    wait.SetProgressBar(2 * w.NE);
    if (wait.CancelPressed(false)) return;
    int32_t kept = 0;
    for (int32_t i = 1; i <= w.NE; ++i) {
        // Closes the gaps in place. kept never exceeds i, so an element is written over only after
        // it has been read. Types below 1 were not marked as inside.
        FElementType& e = w.FElement[i];
        if (enumValue(e.Type) < 1) continue;
        e.Type = ElementType::TriangularElement;
        e.Side[1] = e.Side[2] = e.Side[3] = enumValue(FElementSideType::OuterSide);
        w.FElement[++kept] = e;
        if (wait.CancelPressed(true)) return;
    }
    w.NE = kept;
    w.FElement.resize(static_cast<size_t>(w.NE) + 1);
    // The neighbour lists hold element numbers from before the gaps were closed, so they are of no
    // use any more.
    w.SideNeighbours.clear();
    EndTriangulation();
    if (w.NE == 0) throw MeshInputError("لا توجد عناصر داخل حدود البلاطة!");
    MarkBoundaryNodesAndSides();
    if (wait.cancelled()) return;
    // Entry 0 is a placeholder; the rest are the rectangle's corners. They go last, once the
    // outside triangles that had them as corners have been dropped.
    w.NodeChoosenNo = {0, 1, 2, 3, 4};
    RemoveListedNodes();
    w.NodeChoosenNo.assign(1, 0);
    if (!wait.cancelled()) unfinished.finished = true;
}

// Two flood fills over the neighbours. The first starts outside, at a triangle on rectangle corner
// 1, and runs until it meets a boundary piece; the triangle across that piece is inside. The
// second spreads from there without crossing a piece, so openings are not entered. Types end as 3
// inside and -1 outside.
void MarkInsideElements() {
    SyncSideNeighbours();
    MeshWorkArrays& w = MeshWork();
    MeshWaitWindow& wait = ActiveWait();
    std::unordered_set<uint64_t> pieces;
    for (int32_t b = 1; b <= w.BoundaryEdgeCount; ++b)
        if (w.BoundaryEdges[b][0] != w.BoundaryEdges[b][1])
            pieces.insert(sideKey(w.BoundaryEdges[b][0], w.BoundaryEdges[b][1]));
    std::vector<std::array<bool, 3>> barrier(static_cast<size_t>(w.NE) + 1, {false, false, false});
    for (int32_t j = 1; j <= w.NE; ++j) {
        FElementType& e = w.FElement[j];
        e.Type = static_cast<ElementType>(0);
        // barrier[j][s] belongs to the side from corner s + 1 to the next, the same side that
        // SideNeighbours[j][s] looks across.
        for (int s = 0; s < 3; ++s) barrier[j][s] = pieces.count(sideKey(e.Node[s + 1], e.Node[(s + 1) % 3 + 1])) > 0;
        if (wait.CancelPressed(true)) return;
    }
    int32_t start = 0;
    for (int32_t j = 1; j <= w.NE && !start; ++j) {
        const FElementType& e = w.FElement[j];
        if (e.Node[1] == 1 || e.Node[2] == 1 || e.Node[3] == 1) start = j;
    }
    std::vector<bool> taken(static_cast<size_t>(w.NE) + 1, false);
    int32_t inside = 0;
    // As used here, -1 empties the stack, a positive number pushes it and 0 takes the next one,
    // giving 0 when none is left.
    ElementStack(-1);
    if (start) {
        ElementStack(start);
        taken[start] = true;
    }
    while (!inside) {
        const int32_t t = ElementStack(0);
        if (t == 0) break;
        bool hasPiece = false;
        for (int s = 0; s < 3 && !inside; ++s) {
            if (!barrier[t][s]) continue;
            hasPiece = true;
            inside = w.SideNeighbours[t][s];
        }
        // A triangle with a piece on it is not spread from, so the walk stays outside the border.
        if (!hasPiece) {
            for (int s = 0; s < 3; ++s) {
                const int32_t n = w.SideNeighbours[t][s];
                if (n > 0 && !taken[n]) {
                    taken[n] = true;
                    ElementStack(n);
                }
            }
        }
        if (wait.CancelPressed(false)) return;
    }
    // Triangles left over from the first walk lie outside; without emptying the stack the second
    // walk would take and mark them as inside.
    ElementStack(-1);
    int32_t t = inside;
    while (t) {
        w.FElement[t].Type = ElementType::TriangularElement;
        for (int s = 0; s < 3; ++s) {
            const int32_t n = w.SideNeighbours[t][s];
            // Marked when pushed, not when taken, so a triangle enters the stack once at most.
            if (!barrier[t][s] && n > 0 && enumValue(w.FElement[n].Type) != 3) {
                w.FElement[n].Type = ElementType::TriangularElement;
                ElementStack(n);
            }
        }
        t = ElementStack(0);
        if (wait.CancelPressed(false)) return;
    }
    // What the second walk did not reach is outside or in an opening. If no inside triangle was
    // found, this takes in the whole net.
    for (int32_t j = 1; j <= w.NE; ++j)
        if (enumValue(w.FElement[j].Type) == 0) w.FElement[j].Type = static_cast<ElementType>(-1);
    NoteOutsideMarks();
    wait.CancelPressed(false);
}

// The result of the cancel check is dropped here; the caller asks wait.cancelled() afterwards.
void RecoverLineEdges() {
    MeshWorkArrays& w = MeshWork();
    if (w.LineEdgeCount > 0) RecoverEdges(w.LineEdges, w.LineEdgeCount, false);
    ActiveWait().CancelPressed(false);
}

}  // namespace vmesh::BasDelaunay
