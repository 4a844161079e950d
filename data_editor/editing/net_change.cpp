/*
 * Moves the data bound to nodes, beams and elements from the net it was stored for to the net now
 * loaded. CorrectDataAfterNetChange compares the two nets and, for the chosen kinds, reads the
 * stored lists, renumbers them and writes them back. Nodes are matched by position. Beams yield an
 * old-to-new number map that hinges and member loads follow, so the beams have to be carried
 * before either. The work is mostly done in place on the shared GLOBAL lists, which count from 1
 * with a filler at index 0. Entries that find no place are counted in a Dropped and reported at
 * the end.
 */
#include "data_editor/editing/net_change.h"

#include <algorithm>
#include <cmath>

#include "common/core/cls_kalder.h"
#include "data_editor/core/global_files.h"
#include "data_editor/core/mesh_files.h"
#include "data_editor/zones/project_zones.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/slab_properties_file.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"

namespace NetChange {

namespace {

using namespace GLOBAL;

constexpr int kRtl = plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;

// An index outside the list gives a zero value instead of a bad read. The number maps rely on
// this: 0 means "no new number", so a beam number beyond the map is treated like a removed beam.
template <class T>
T at(const std::vector<T>& v, int64_t i) {
    return i >= 0 && i < int64_t(v.size()) ? v[size_t(i)] : T{};
}

// The new node of old node n: the coinciding or nearest one, however far; 0 when n is no old node.
int32_t mapOld(const OldNet& old, int32_t n) {
    // The test for an empty new net has to stand here, because GetNewNodeNumber answers 1 even
    // when there are no nodes.
    if (n < 1 || n > old.Nk || Nk < 1) return 0;
    return GetNewNodeNumber(old.X[n], old.Y[n]);
}

// Closes the gaps in parallel lists, keeping the order. The target k never passes i, so an entry
// is read before it can be overwritten. With count 4 and entry 2 not kept, entry 3 moves to 2 and
// entry 4 to 3, count becomes 3 and the lists hold 4 items with the filler. The lists and keep
// must already reach index count; sizeLists sees to that for the lists.
template <class... V>
void keepEntries(const std::vector<char>& keep, int32_t& count, V&... lists) {
    int32_t k = 0;
    for (int32_t i = 1; i <= count; ++i) {
        if (!keep[i]) continue;
        ++k;
        ((lists[k] = lists[i]), ...);
    }
    count = k;
    ((lists.resize(size_t(k) + 1)), ...);
}

// Only lengthens lists, never cuts them. A list shorter than its count is padded with zeros so
// that the loops up to count stay in range; a padded node number 0 is no old node and its entry is
// dropped later.
template <class... V>
void sizeLists(int32_t count, V&... lists) {
    ((lists.size() < size_t(count) + 1 ? lists.resize(size_t(count) + 1) : void()), ...);
}

// Type serves as the number of corners. The clamp keeps it within 0 to 4, the size of the corner
// arrays in insideElement.
int corners(const FElementType& e) { return std::clamp(int(e.Type), 0, 4); }

// The mean of the corner points, not the centroid of the area; an element without corners gives
// (0, 0).
void centreOf(const FElementType& e, const std::vector<float>& X, const std::vector<float>& Y, double& cx,
              double& cy) {
    cx = cy = 0;
    const int n = corners(e);
    for (int k = 1; k <= n; ++k) cx += at(X, e.Node[k]), cy += at(Y, e.Node[k]);
    if (n > 0) cx /= n, cy /= n;
}

// The corner numbers count from 1 while the polygon arrays count from 0, hence the shift by one.
// Fewer than three corners enclose nothing, and the test then ends before the polygon routine is
// called.
bool insideElement(const FElementType& e, const std::vector<float>& X, const std::vector<float>& Y, double px,
                   double py) {
    float x[4], y[4];
    const int n = corners(e);
    for (int k = 0; k < n; ++k) x[k] = at(X, e.Node[k + 1]), y[k] = at(Y, e.Node[k + 1]);
    return n >= 3 && PeloraLayout::PointInPolygon(n, x, y, float(px), float(py));
}

// Runs a reader with the count set to -1: a reader that fails leaves it so,
// and the count and lists are then put back (the file is not rewritten).
template <class F>
bool readWithSentinel(int32_t& count, F read) {
    const int32_t keep = count;
    count = -1;
    read();
    // Zero counts as a successful read, so an empty list is told apart from a failed one, where
    // the count is still -1.
    if (count >= 0) return true;
    count = keep;
    return false;
}

// Carries the beams in memory only; writing them is left to the caller. When the file cannot be
// read, map stays as it was and the result is false.
bool carryBeamFile(const OldNet& old, Dropped& d, std::vector<int32_t>& map) {
    if (!readWithSentinel(NEGrid, [] { ReadBeamElements(); })) return false;
    map = CarryBeams(old, d);
    return true;
}

}  // namespace

// A snapshot by value, so it still describes the present net after the GLOBAL lists are filled
// with another one.
OldNet CurrentNet() {
    OldNet n;
    n.Nk = Nk, n.NE = NE, n.X = XGriD, n.Y = YGriD, n.FElement = FElement;
    return n;
}

// The base name comes without extension. RunFileProcedure returns true on failure, and old is
// changed only after a successful read, so the caller keeps its former contents otherwise.
bool ReadOldNet(const std::string& base, OldNet& old) {
    kalfiles::FeNetData d;
    if (RunFileProcedure(base + ".PL6", FileOpenMode::InputMode, [&] { d = kalfiles::readFeNet(ClsKalder::Prod); }))
        return false;
    old = OldNet{};
    old.Nk = int32_t(d.nodes.size());
    old.NE = int32_t(d.elements.size());
    // One filler node and element go in front so that node and element numbers index the lists
    // directly.
    old.X.assign(1, 0.0f);
    old.Y.assign(1, 0.0f);
    for (const auto& p : d.nodes) old.X.push_back(p.X), old.Y.push_back(p.Y);
    old.FElement.assign(1, FElementType{});
    old.FElement.insert(old.FElement.end(), d.elements.begin(), d.elements.end());
    return true;
}

// The counts are compared first, which keeps the later loops within both nets. Corner numbers must
// match exactly, so the same shape with its elements or nodes numbered differently counts as
// changed. Coordinates may deviate by up to 0.001 in each direction.
bool NetDiffers(const OldNet& old) {
    if (NE != old.NE || Nk != old.Nk) return true;
    for (int32_t i = 1; i <= NE; ++i)
        for (int k = 1; k <= corners(FElement[i]); ++k)
            if (FElement[i].Node[k] != old.FElement[i].Node[k]) return true;
    for (int32_t i = 1; i <= Nk; ++i)
        if (std::fabs(XGriD[i] - old.X[i]) > 0.001f || std::fabs(YGriD[i] - old.Y[i]) > 0.001f) return true;
    return false;
}

// The first node within 0.001 in both directions wins at once; otherwise the nearest one does, and
// a tie goes to the lower number. For an old node at (2.0, 3.0) and new nodes 1 at (1.5, 3.0) and
// 2 at (2.2, 3.0), the distances are 0.5 and 0.2, so the answer is 2. There is no limit on the
// distance.
int32_t GetNewNodeNumber(float xOld, float yOld) {
    int32_t best = 1;
    auto d = [&](int32_t i) {
        const double dx = double(xOld) - XGriD[i], dy = double(yOld) - YGriD[i];
        return float(std::sqrt(dx * dx + dy * dy));
    };
    // Must come before d(1), which reads the coordinates of node 1.
    if (Nk < 1) return 1;
    float bestD = d(1);
    for (int32_t i = 1; i <= Nk; ++i) {
        if (std::fabs(xOld - XGriD[i]) < 0.001f && std::fabs(yOld - YGriD[i]) < 0.001f) return i;
        const float di = d(i);
        if (di < bestD) bestD = di, best = i;
    }
    return best;
}

// An entry is dropped only if its node number is not in the old net or the new net has no nodes;
// distance is no reason. Two supports whose nodes lie nearest to the same new node both stay, each
// as its own entry. The values are not changed, only the node number.
void CarrySupports(const OldNet& old, Dropped& d) {
    auto& s = SupportData;
    sizeLists(s.NSupport, s.SupportNode, s.SupportColumnType, s.SupportW, s.SupportThetaX, s.SupportThetaY,
              s.SupportU, s.SupportTheta);
    std::vector<char> keep(size_t(s.NSupport) + 1, 0);
    for (int32_t i = 1; i <= s.NSupport; ++i) {
        const int32_t n = mapOld(old, s.SupportNode[i]);
        if (n == 0) {
            ++d.supports;
            continue;
        }
        s.SupportNode[i] = n;
        keep[i] = 1;
    }
    keepEntries(keep, s.NSupport, s.SupportNode, s.SupportColumnType, s.SupportW, s.SupportThetaX, s.SupportThetaY,
                s.SupportU, s.SupportTheta);
}

// Works as CarrySupports does, on the spring lists; all lists of the spring data have to be passed
// to both helpers, or values would slip to another spring once an entry is dropped.
void CarrySprings(const OldNet& old, Dropped& d) {
    auto& s = SpringSupportData;
    sizeLists(s.NSpring, s.SpringNode, s.SpringColumnType, s.SpringVertical, s.SpringRotationX, s.SpringRotationY,
              s.SpringHorizontal);
    std::vector<char> keep(size_t(s.NSpring) + 1, 0);
    for (int32_t i = 1; i <= s.NSpring; ++i) {
        const int32_t n = mapOld(old, s.SpringNode[i]);
        if (n == 0) {
            ++d.springs;
            continue;
        }
        s.SpringNode[i] = n;
        keep[i] = 1;
    }
    keepEntries(keep, s.NSpring, s.SpringNode, s.SpringColumnType, s.SpringVertical, s.SpringRotationX,
                s.SpringRotationY, s.SpringHorizontal);
}

// The settlement values stay with their entries while the node numbers change. The count has to be
// the one read from the file, since it sets how far the loop goes.
void CarrySettlements(const OldNet& old, Dropped& d) {
    sizeLists(NAddSettlement, AddSettlementNode, AddSettlementValue);
    std::vector<char> keep(size_t(NAddSettlement) + 1, 0);
    for (int32_t i = 1; i <= NAddSettlement; ++i) {
        const int32_t n = mapOld(old, AddSettlementNode[i]);
        if (n == 0) {
            ++d.settlements;
            continue;
        }
        AddSettlementNode[i] = n;
        keep[i] = 1;
    }
    keepEntries(keep, NAddSettlement, AddSettlementNode, AddSettlementValue);
}

// The group number of a pile moves along with its node, so the groups keep their piles even when
// others are dropped.
void CarryPiles(const OldNet& old, Dropped& d) {
    sizeLists(NPile, PileNode, PileGroupNumber);
    std::vector<char> keep(size_t(NPile) + 1, 0);
    for (int32_t i = 1; i <= NPile; ++i) {
        const int32_t n = mapOld(old, PileNode[i]);
        if (n == 0) {
            ++d.piles;
            continue;
        }
        PileNode[i] = n;
        keep[i] = 1;
    }
    keepEntries(keep, NPile, PileNode, PileGroupNumber);
}

// A beam needs two different new end nodes. In a coarser net both ends of a short beam can fall on
// one node, and the beam is then dropped. The result gives the new number by old number, 0 for a
// dropped beam: if beam 2 of 4 goes, the map reads 1, 0, 2, 3 from index 1 on.
std::vector<int32_t> CarryBeams(const OldNet& old, Dropped& d) {
    sizeLists(NEGrid, NTy, NodeStart, NodeEnd);
    std::vector<int32_t> map(size_t(NEGrid) + 1, 0);
    std::vector<char> keep(size_t(NEGrid) + 1, 0);
    int32_t k = 0;
    for (int32_t i = 1; i <= NEGrid; ++i) {
        const int32_t a = mapOld(old, NodeStart[i]), b = mapOld(old, NodeEnd[i]);
        if (a == 0 || b == 0 || a == b) {
            ++d.beams;
            continue;
        }
        NodeStart[i] = a, NodeEnd[i] = b;
        keep[i] = 1;
        // k counts the kept beams in their order, as keepEntries does below, so the map agrees
        // with the places the beams end up in.
        map[i] = ++k;
    }
    keepEntries(keep, NEGrid, NTy, NodeStart, NodeEnd);
    return map;
}

// beamMap is indexed by the beam numbers the hinges hold now, so this may run only once for each
// map. A hinge on a dropped beam, or on a number the map does not reach, is removed and counted.
void RenumberHinges(const std::vector<int32_t>& beamMap, Dropped& d) {
    auto& s = SupportData;
    sizeLists(s.NHinge, s.HingeBeam, s.HingeKind);
    std::vector<char> keep(size_t(s.NHinge) + 1, 0);
    for (int32_t i = 1; i <= s.NHinge; ++i) {
        const int32_t b = at(beamMap, s.HingeBeam[i]);
        if (b == 0) {
            ++d.hinges;
            continue;
        }
        s.HingeBeam[i] = b;
        keep[i] = 1;
    }
    keepEntries(keep, s.NHinge, s.HingeBeam, s.HingeKind);
}

// Member loads know their place only through the beam number, so they follow the map and not the
// coordinates. The kept ones are copied to a new list in their order, which then replaces the old
// one.
void RenumberMemberLoads(const std::vector<int32_t>& beamMap, kalfiles::FrameLoads& loads, Dropped& d) {
    std::vector<kalfiles::MemberLoad> out;
    for (auto m : loads.MemberLoads) {
        const int32_t b = at(beamMap, m.MemberLoadBeam);
        if (b == 0) {
            ++d.memberLoads;
            continue;
        }
        m.MemberLoadBeam = int16_t(b);
        out.push_back(m);
    }
    loads.MemberLoads = std::move(out);
}

// Nodal loads are placed by position like the supports. Several loads on one node remain separate
// entries; they are not added up.
void CarryNodalLoads(const OldNet& old, kalfiles::FrameLoads& loads, Dropped& d) {
    std::vector<kalfiles::NodalLoad> out;
    for (auto l : loads.NodalLoads) {
        const int32_t n = mapOld(old, l.NodalLoadNode);
        if (n == 0) {
            ++d.nodalLoads;
            continue;
        }
        l.NodalLoadNode = int16_t(n);
        out.push_back(l);
    }
    loads.NodalLoads = std::move(out);
}

// Gives each new element the group of the old element its centre lies in or, when the one tried
// does not contain it, of the old element with the nearest centre. False means cancelled, with
// ElementGroupNumber only partly filled, so the caller has to put its own copy back.
bool CarryElementGroups(const OldNet& old, const std::vector<int16_t>& oldGroups,
                        const std::function<bool()>& cancelled) {
    ElementGroupNumber.assign(size_t(NE) + 1, 0);
    // With a single group there is nothing to look up, and the search over the old net is skipped.
    if (NElementGroup == 1) {
        for (int32_t m = 1; m <= NE; ++m) ElementGroupNumber[m] = 1;
        return true;
    }
    // the old element that gave the previous new element its group (any one for the first)
    int32_t k = old.NE >= 1 ? 1 : 0;
    for (int32_t m = 1; m <= NE; ++m) {
        if (cancelled && cancelled()) return false;
        double cx, cy;
        centreOf(FElement[m], XGriD, YGriD, cx, cy);
        // The last old element found is tried first, which spares the full search while successive
        // new elements lie in the same old one. Otherwise all old elements are gone through, so
        // the time can grow with the product of both element counts; this is why cancelling is
        // asked for at each element.
        if (k == 0 || !insideElement(old.FElement[k], old.X, old.Y, cx, cy)) {
            float best = 0;
            // Zero makes the first old element the best so far without a comparison, so best needs
            // no large start value.
            k = 0;
            for (int32_t e = 1; e <= old.NE; ++e) {
                double ox, oy;
                centreOf(old.FElement[e], old.X, old.Y, ox, oy);
                const float dd = float(std::sqrt((ox - cx) * (ox - cx) + (oy - cy) * (oy - cy)));
                if (k == 0 || dd < best) best = dd, k = e;
            }
        }
        // Without any old element k stays 0 and the element gets group 1.
        ElementGroupNumber[m] = k ? at(oldGroups, k) : int16_t(1);
    }
    return true;
}

// Puts the zones into a plain starting state: n nodes, each a "Constant" zone with boring 1, and
// no triangles, linear zones or subareas. The arrays per boring follow NB, so the borings have to
// be read before this call.
void ResetBoringZonesForNodes(int32_t n) {
    auto& z = BoringZones;
    const size_t N = size_t(std::max(n, 0)) + 1, B = size_t(std::max(z.NB, 0)) + 1;
    z.TriangleCount = 0;
    z.LinearCount = 0;
    z.ConstantNodeCount = std::max(n, 0);
    z.ConstantNode.assign(N, 0);
    z.ConstantBoring.assign(N, 0);
    z.HandZoneType.assign(N, std::string());
    for (int32_t i = 1; i <= n; ++i) {
        z.HandZoneType[i] = "Constant";
        z.ConstantNode[i] = i;
        z.ConstantBoring[i] = 1;
    }
    z.HandZone.assign(N, 0);
    z.InterpolationZone.assign(N, 0);
    z.InterpolationZoneType.assign(N, std::string());
    z.SubareaNo.assign(N, 0);
    z.EdgeDirX.assign(B, 0.0f);
    z.EdgeDirY.assign(B, 0.0f);
    // One filler plus two entries per boring: with 3 borings B is 4 and the list gets 7 items,
    // index 0 to 6.
    z.BorderEndX.assign(2 * B - 1, 0.0f);
    z.BorderEndY.assign(2 * B - 1, 0.0f);
    z.SubareaListCount.assign(B, 0);
    z.SubareaList.clear();
    z.SubareaPointX.clear();
    z.SubareaPointY.clear();
    z.SubareaBorderCount = 0;
    for (auto* v : {&z.SubareaBorderMidX, &z.SubareaBorderMidY, &z.SubareaBorderNormalX, &z.SubareaBorderNormalY})
        v->clear();
    z.ZoneMethod = ISymtery == 1 ? 1 : 3;
}

// Turns the zone data read for the old net into data for the new one. A node that kept both number
// and place keeps its zone; any other node becomes a "Constant" zone with the boring of the
// nearest old node that had a single boring. If old node 1 has boring 3 and new node 2 now stands
// closest to it, node 2 gets boring 3.
void PlaceStoredBoringZones(const OldNet& old) {
    auto& z = BoringZones;
    const size_t N = size_t(std::max(Nk, old.Nk)) + 1;
    // the per-node arrays grow keeping their contents
    if (z.HandZone.size() < N) z.HandZone.resize(N, 0);
    if (z.HandZoneType.size() < N) z.HandZoneType.resize(N);
    if (z.InterpolationZone.size() < N) z.InterpolationZone.resize(N, 0);
    if (z.InterpolationZoneType.size() < N) z.InterpolationZoneType.resize(N);
    if (z.SubareaNo.size() < N) z.SubareaNo.resize(N, 0);
    // the single borings of the old nodes, by old node
    std::vector<int32_t> oldBoring(size_t(std::max(old.Nk, 0)) + 1, 0);
    // Stops at the count or at the end of the list, whichever comes first. If a node is listed
    // twice, the later entry counts.
    for (int32_t h = 1; h <= z.ConstantNodeCount && h < int32_t(z.ConstantNode.size()); ++h) {
        const int32_t n = z.ConstantNode[h];
        if (n >= 1 && n <= old.Nk) oldBoring[n] = at(z.ConstantBoring, h);
    }
    // The new lists are built aside, starting with the filler, and replace the stored ones after
    // the loop.
    std::vector<int32_t> nodes{0}, borings{0};
    for (int32_t j = 1; j <= Nk; ++j) {
        // The number is checked against the old net first, since nodes beyond it have no old
        // coordinates to compare.
        const bool samePlace = j <= old.Nk && std::fabs(XGriD[j] - old.X[j]) <= 0.001f &&
                               std::fabs(YGriD[j] - old.Y[j]) <= 0.001f;
        if (samePlace) {
            // by number; a node in a zone drawn by hand keeps it
            if (oldBoring[j] > 0) nodes.push_back(j), borings.push_back(oldBoring[j]);
            continue;
        }
        // renumbered or new: the single boring of the nearest old node that had one
        int32_t best = 0;
        float bestD = 0;
        for (int32_t o = 1; o <= old.Nk; ++o) {
            if (oldBoring[o] <= 0) continue;
            const double dx = double(old.X[o]) - XGriD[j], dy = double(old.Y[o]) - YGriD[j];
            const float dd = float(std::sqrt(dx * dx + dy * dy));
            if (best == 0 || dd < bestD) best = o, bestD = dd;
        }
        // Boring 1 is the fallback when no old node had a single boring.
        const int32_t b = best ? oldBoring[best] : 1;
        // Overwrites what the arrays hold under this number, which belonged to a node at another
        // place.
        z.HandZone[j] = int16_t(b);
        z.HandZoneType[j] = "Constant";
        nodes.push_back(j), borings.push_back(b);
    }
    z.ConstantNode = std::move(nodes);
    z.ConstantBoring = std::move(borings);
    z.ConstantNodeCount = int32_t(z.ConstantNode.size()) - 1;
}

// For zone data already in memory: it neither reads nor writes a file, and passes on the result of
// the zone definition.
bool CarryBoringZones(const OldNet& old) {
    PlaceStoredBoringZones(old);
    return PeloraLayout::DefineBoringZones();
}

// Shows nothing when no entry was dropped, and otherwise one line for each kind with a count above
// zero.
void ShowDroppedMessage(const Dropped& d) {
    if (d.total() == 0) return;
    std::string text = "لا توجد عقدة في الشبكة الجديدة قريبة من موقع بعض المعطيات، فتم حذفها:";
    auto line = [&](int32_t n, const char* what) {
        if (n > 0) text += std::string("\n") + what + ": " + std::to_string(n);
    };
    line(d.supports, "ركائز/ شروط حدية");
    line(d.springs, "ركائز يايات");
    line(d.beams, "كمرات");
    line(d.hinges, "مفصلات");
    line(d.memberLoads, "أحمال خطية");
    line(d.nodalLoads, "أحمال عقدية");
    line(d.settlements, "هبوط إضافي");
    line(d.piles, "الخوازيق");
    plat::msgBox(text, plat::vbOKOnly | plat::vbExclamation | kRtl, "تصحيح المعطيات");
}

// Later beams move down by one, and hinges and member loads follow. Removing beam 2 of 4 gives the
// map 1, 0, 2, 3, so what hung on beam 2 goes with it. A number out of range changes nothing.
// Without loads, only the beams and hinges are changed.
void RemoveBeam(int32_t beam, kalfiles::FrameLoads* loads) {
    if (beam < 1 || beam > NEGrid) return;
    std::vector<int32_t> map(size_t(NEGrid) + 1, 0);
    // Built before the count is lowered, because it has to cover the old numbers.
    for (int32_t i = 1; i <= NEGrid; ++i) map[i] = i < beam ? i : (i == beam ? 0 : i - 1);
    for (auto* v : {&NTy, &NodeStart, &NodeEnd}) {
        // Brings the list to exactly the count plus filler, so the erase position is valid and no
        // surplus items remain.
        v->resize(size_t(NEGrid) + 1);
        v->erase(v->begin() + beam);
    }
    --NEGrid;
    Dropped d;
    RenumberHinges(map, d);
    if (loads) RenumberMemberLoads(map, *loads, d);
}

// Gives the beam the highest number and moves those after it down by one: beam 2 of 4 becomes 4,
// and the map reads 1, 4, 2, 3. No valid beam maps to 0, so its hinges and loads stay with it.
void MoveBeamToEnd(int32_t beam, kalfiles::FrameLoads* loads) {
    if (beam < 1 || beam > NEGrid) return;
    std::vector<int32_t> map(size_t(NEGrid) + 1, 0);
    for (int32_t i = 1; i <= NEGrid; ++i) map[i] = i < beam ? i : (i == beam ? NEGrid : i - 1);
    for (auto* v : {&NTy, &NodeStart, &NodeEnd}) {
        v->resize(size_t(NEGrid) + 1);
        // Taken out before the erase, which shifts the next beam into this position.
        const int32_t moved = (*v)[beam];
        v->erase(v->begin() + beam);
        v->push_back(moved);
    }
    Dropped d;
    RenumberHinges(map, d);
    if (loads) RenumberMemberLoads(map, *loads, d);
}

namespace {

// The boring zones defined again on the changed net: borings and slab position
// read (a file that cannot be read leaves the zones as they are), the zone data
// made for the larger of the two nets, the stored arrangement read as written
// for the old net and put on the new one, then defined and written (nothing
// when the wait window is cancelled before).
void correctBoringZones(const OldNet& old, plat::Interaction& ui) {
    auto& z = BoringZones;
    if (!readWithSentinel(z.NB, [] { ReadBoringPositions(); })) return;
    if (RunFileProcedure(DataDir + Proda + ".P21", FileOpenMode::GetRandomMode,
                         [] { kalfiles::readSlabOrigin(ClsKalder::Prod, Xo, yo, Beta); }))
        return;
    PeloraLayout::SetBoringBox(z, PeloraLayout::ProjectForZones());
    // Sized for the larger net because the arrays are first filled by old node numbers and then
    // used by new ones.
    ResetBoringZonesForNodes(std::max(Nk, old.Nk));
    const int32_t keepNk = Nk;
    Nk = old.Nk;  // the stored layout follows the node count it was written for
    ReadBoringZones();
    Nk = keepNk;
    PlaceStoredBoringZones(old);
    // Stopping here or after the definition leaves the file as it was, though the zones in memory
    // are already changed.
    if (ui.waitCancelled()) return;
    PeloraLayout::DefineBoringZones();
    if (ui.waitCancelled()) return;
    WriteBoringZones();
}

}  // namespace

// Returns true only when the selection list itself returns true; having nothing to correct,
// choosing nothing and completing the run all give false. The new net must already be in the
// GLOBAL lists, and the old one is read from its stored file.
bool CorrectDataAfterNetChange() {
    if (!CheckedMenus.count("mnuNet")) return false;
    OldNet old;
    const std::string oldNet = plat::settingsFileForRead(plat::fileNameOf(OldNetFileBase()) + ".PL6", ProgrDir);
    // the editor opened without a net: no node-bound data to move
    if (!plat::fileExists(oldNet)) return false;
    // The four characters of ".PL6" are cut off because ReadOldNet appends the extension again.
    if (!ReadOldNet(oldNet.substr(0, oldNet.size() - 4), old)) return false;
    if (!NetDiffers(old)) return false;
    struct Kind {
        const char* menu;
        std::string text;
    };
    const bool frame = MethodNo == 21, wall = MethodNo == 22;
    // The position in this list is the case number in the switch below, so both have to be changed
    // together.
    std::vector<Kind> kinds = {{"mnuBoundaryCondition", "ركائز/ شروط حدية"}, {"MnuSpringSupport", "ركائز يايات"},
                               {"mnuBeamElement", "كمرات"},
                               {"mnuMatrial", MethodNo == 15 ? "خواص البلاطة" : "خصائص الأساسات"},
                               {"mnuArrangementOfBoring", "مناطق الجسات"}, {"mnuAdditionalSettlement", "هبوط إضافي"},
                               {"mnuPiles", "الخوازيق"}, {"mnuLoads", "الأحمال"}};
    // the list names each kind as its menu item reads
    if (DataMenuCaptionHook)
        for (Kind& k : kinds)
            if (std::string c = DataMenuCaptionHook(k.menu); !c.empty()) k.text = c;
    // The group list's entries count from 1.
    std::vector<std::string> offered{std::string()}, chosen;
    // Loads are offered only for methods 21 and 22, the two whose load files case 7 reads and
    // writes.
    for (const auto& k : kinds)
        if (CheckedMenus.count(k.menu) && (std::string(k.menu) != "mnuLoads" || frame || wall))
            offered.push_back(k.text);
    // A size of 1 means only the filler is there, so no kind can be offered.
    if (offered.size() == 1) return false;
    chosen = offered;
    ClsKalder::HelpText = "هذه القائمة تعرض المعطيات التي تقع خارج نطاق شبكة العناصر المحددة. لاختيار المعطيات التي "
                          "يتطلب تصحيحها، علم على الصناديق المقابلة لها.";
    ClsKalder::HelpTitle = "قائمة المعطيات التي تقع خارج نطاق شبكة العناصر المحددة";
    if (ClsKalder::ShowGroupList("قائمة المعطيات التي تقع خارج نطاق شبكة العناصر المحددة", "اختار معطيات للتصحيح:",
                                 offered, chosen))
        return true;
    if (chosen.size() <= 1) return false;
    auto& ui = plat::interaction();
    ui.beginWait("تصحيح المعطيات", "", int(chosen.size()) - 1);
    EditDataDir = DataDir;
    EditProda = Proda;
    Dropped dropped;
    std::vector<int32_t> beamMap;
    // Supports, beams and loads may all need the beam map, but the beams may be carried only once:
    // a second pass could take new node numbers for old ones or count dropped beams twice.
    bool beamsDone = false;
    const std::string loadsExt = frame ? ".PCF" : ".PCW";
    for (const auto& text : chosen) {
        int idx = -1;
        // The list hands back texts, so the kind is found by comparing them with the captions
        // offered; an entry that matches none is skipped.
        for (size_t k = 0; k < kinds.size(); ++k)
            if (kinds[k].text == text) idx = int(k);
        if (idx < 0) continue;
        if (KindCorrectionHook) KindCorrectionHook();
        ui.setWaitProgress(0, text);
        // An exception ends only the kind being worked on; after HandleError the loop goes on with
        // the next one.
        try {
            switch (idx) {
                case 0: {  // supports (the plane-frame file holds the hinges)
                    if (!readWithSentinel(SupportData.NSupport, [&] {
                            if (frame) MeshFiles::ReadFrameSupports();
                            else if (wall) MeshFiles::ReadWallSupports();
                            else MeshFiles::ReadSupports();
                        }))
                        break;
                    CarrySupports(old, dropped);
                    if (frame) {
                        if (!beamsDone) beamsDone = carryBeamFile(old, dropped, beamMap);
                        // Leaves the case before anything is written, so the support file keeps
                        // its old numbers together with its hinges.
                        if (!beamsDone) break;  // hinges need the beams they name
                        RenumberHinges(beamMap, dropped);
                    }
                    if (frame) MeshFiles::WriteFrameSupports();
                    else if (wall) MeshFiles::WriteWallSupports();
                    else MeshFiles::WriteSupports();
                    break;
                }
                case 1:
                    if (!readWithSentinel(SpringSupportData.NSpring, [&] {
                            if (frame) MeshFiles::ReadFrameSprings();
                            else if (wall) MeshFiles::ReadWallSprings();
                            else MeshFiles::ReadSpringSupports();
                        }))
                        break;
                    CarrySprings(old, dropped);
                    if (frame) MeshFiles::WriteFrameSprings();
                    else if (wall) MeshFiles::WriteWallSprings();
                    else MeshFiles::WriteSpringSupports();
                    break;
                case 2:
                    if (!beamsDone) beamsDone = carryBeamFile(old, dropped, beamMap);
                    if (beamsDone) WriteBeamElements();
                    break;
                case 3: {
                    // The stored groups belong to the old elements, so NE is set to the old count
                    // while they are read and put back straight after.
                    const int32_t keepNE = NE;
                    const auto keepGroups = ElementGroupNumber;
                    ElementGroupNumber.clear();
                    NE = old.NE;
                    MeshFiles::ReadElementGroups();
                    NE = keepNE;
                    if (ElementGroupNumber.empty()) {  // not read: the file stays as it is
                        ElementGroupNumber = keepGroups;
                        break;
                    }
                    const auto oldGroups = ElementGroupNumber;
                    if (!CarryElementGroups(old, oldGroups, [&ui] { return ui.waitCancelled(); })) {
                        ElementGroupNumber = keepGroups;  // cancelled: nothing is written
                        break;
                    }
                    MeshFiles::WriteElementGroups();
                    break;
                }
                case 4:
                    correctBoringZones(old, ui);
                    break;
                case 5: {
                    const int32_t keepNk = Nk;
                    // As with the element groups, the file is read under the old node count. Nk is
                    // restored before the result is checked, so a failed read cannot leave the old
                    // count behind.
                    Nk = old.Nk;
                    const bool read = readWithSentinel(NAddSettlement, [] { MeshFiles::ReadAdditionalSettlements(); });
                    Nk = keepNk;
                    if (!read) break;
                    CarrySettlements(old, dropped);
                    MeshFiles::WriteAdditionalSettlements();
                    break;
                }
                case 6:
                    if (!readWithSentinel(NPile, [] { MeshFiles::ReadPiles(); })) break;
                    CarryPiles(old, dropped);
                    MeshFiles::WritePiles();
                    break;
                case 7: {
                    // nodal loads by place, member loads by their beams
                    const std::string path = DataDir + Proda + loadsExt;
                    kalfiles::FrameLoads loads;
                    if (RunFileProcedure(path, FileOpenMode::InputMode, [&] {
                            if (frame) loads = kalfiles::readFrameLoads(path);
                            else kalfiles::readWallLoads(path, loads);
                        }))
                        break;
                    CarryNodalLoads(old, loads, dropped);
                    if (frame) {
                        if (!beamsDone) beamsDone = carryBeamFile(old, dropped, beamMap);
                        // The nodal loads are already renumbered in the local copy, but nothing is
                        // written, so the file stays consistent with itself.
                        if (!beamsDone) break;  // member loads need the beams they name
                        RenumberMemberLoads(beamMap, loads, dropped);
                    }
                    RunFileProcedure(path, FileOpenMode::OutputMode, [&] {
                        if (frame) kalfiles::writeFrameLoads(path, loads);
                        else kalfiles::writeWallLoads(path, loads);
                    });
                    break;
                }
            }
        } catch (...) {
            HandleError();
        }
        // Cancelling skips the remaining kinds; those already written keep their new numbers.
        if (ui.waitCancelled()) break;
    }
    ui.endWait();
    // Comes after the wait window is closed and also after a cancelled run, covering the kinds
    // handled up to then.
    ShowDroppedMessage(dropped);
    return false;
}

}  // namespace NetChange
