// Single-item input of beams, hinges and member loads, and the beam end nodes.
#include <algorithm>
#include <cmath>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/core/cls_kalder.h"
#include "data_editor/core/global_data.h"
#include "data_editor/net_view/net_view.h"
#include "data_editor/loads/load_model.h"

namespace Graphik {

namespace {

std::string ltrim(const std::string& s) {
    const auto p = s.find_first_not_of(' ');
    return p == std::string::npos ? std::string() : s.substr(p);
}
// Reads a dialog answer by its zero-based position. A position past the end gives an empty string,
// so the setters below need no length check of their own.
std::string value(size_t i) { return i < InputDataValues.size() ? InputDataValues[i] : std::string(); }
int32_t toInt(const std::string& s) { return ClsKalder::CIntPrivate(KalderVariant(s)); }
float toSingle(const std::string& s) { return ClsKalder::CSngPrivate(KalderVariant(s)); }

template <class T>
void eraseAt(std::vector<T>& v, size_t i) {
    // The bound check comes first because erasing at or past the end is undefined; such an index
    // leaves the list as it is.
    if (i < v.size()) v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

// Returns true when the input was not confirmed, which includes the case where no dialog hook is
// set. The hook gets InputDataValues itself, and the setters below read their answers from that
// same list, so call them only after a false result.
bool ShowInputData(int32_t kind, const std::vector<std::string>& values) {
    InputDataValues.clear();
    for (const auto& v : values) InputDataValues.push_back(ltrim(v));
    InputKind = kind;
    const bool confirmed = InputDataDialogHook && InputDataDialogHook(kind, InputDataValues);
    if (confirmed) {
        GLOBAL::NetChanged = true;
        return false;
    }
    // Slot 0 is unused, so NE + 1 flags are needed for elements 1 to NE.
    if (MouseState == kElementData) SelectedElements.assign(GLOBAL::NE + 1, false);
    return true;
}

// With change non-zero, beam n is overwritten; with 0, n is ignored and a beam is appended. A
// start node of 0 stores nothing.
void SetBeamElement(int32_t change, int32_t n) {
    using namespace GLOBAL;
    const int32_t s = toInt(value(0)), e = toInt(value(1)), g = toInt(value(2));
    if (s != 0) {
        if (change != 0) {
            NodeStart.at(n) = s, NodeEnd.at(n) = e, NTy.at(n) = g;
        } else {
            ++NEGrid;
            NodeStart.resize(NEGrid + 1), NodeEnd.resize(NEGrid + 1), NTy.resize(NEGrid + 1);
            NodeStart[NEGrid] = s, NodeEnd[NEGrid] = e, NTy[NEGrid] = g;
        }
    } else if (NEGrid == 0) {
        MouseState = kBeamAdd;
    }
    if (MenuCheckHook) MenuCheckHook();
    RedrawNetEditor();
}

// k is the 1-based slot of the beam's hinge entry, and 0 means it has none, so a beam keeps at
// most one entry here. Text that matches none of the four choices changes nothing.
void SetBeamHinge(int32_t n) {
    auto& d = GLOBAL::SupportData;
    size_t k = 0;
    for (int32_t i = 1; i <= d.NHinge; ++i)
        if (d.HingeBeam.at(i) == n) {
            k = static_cast<size_t>(i);
            break;
        }
    const std::string t = value(0);
    int16_t code = 0;
    if (t == "I     مفصلة") code = 1;
    else if (t == "J     مفصلة") code = 2;
    else if (t == "I و J مفصلة") code = 3;
    if (code != 0) {
        if (k == 0) {
            ++d.NHinge;
            d.HingeBeam.resize(d.NHinge + 1), d.HingeKind.resize(d.NHinge + 1);
            k = static_cast<size_t>(d.NHinge);
        }
        d.HingeBeam[k] = n;
        d.HingeKind[k] = code;
    } else if (t == "No Hinge" && k > 0) {
        // HingeBeam and HingeKind are parallel lists, so the same slot must leave both, and NHinge
        // must drop with them.
        eraseAt(d.HingeBeam, k), eraseAt(d.HingeKind, k);
        --d.NHinge;
    }
    if (MenuCheckHook) MenuCheckHook();
    RedrawNetEditor();
}

// The value decides: non-zero creates or updates the beam's load, zero deletes it. An unmatched
// type text leaves MemberLoadType as it was.
void SetFrameMemberLoad(int32_t n) {
    auto& m = BasLoad::FrameLoads.MemberLoads;
    auto it = std::find_if(m.begin(), m.end(), [n](const kalfiles::MemberLoad& l) { return l.MemberLoadBeam == n; });
    const float v = toSingle(value(1));
    if (v != 0) {
        // Inserting may reallocate the vector, so the iterator is taken from the insert result.
        if (it == m.end()) it = m.insert(m.end(), kalfiles::MemberLoad{});
        it->MemberLoadBeam = static_cast<int16_t>(n);
        const std::string t = value(0);
        if (t == "الوزن الذاتي") it->MemberLoadType = 1;
        else if (t == "حمل الجليد") it->MemberLoadType = 2;
        else if (t == "حمل الرياح") it->MemberLoadType = 3;
        it->MemberLoadValue = v;
    } else if (it != m.end()) {
        m.erase(it);
    }
    if (MenuCheckHook) MenuCheckHook();
    RedrawNetEditor();
}

bool IsBeamEndNode(int32_t node) {
    using namespace GLOBAL;
    for (int32_t i = 1; i <= NEGrid; ++i)
        if (NodeStart.at(i) == node || NodeEnd.at(i) == node) return true;
    return false;
}

void FilterSelectedNodes() {
    // Index 0 is a placeholder; real entries start at 1, so the filtered list must keep it.
    std::vector<int32_t> kept{0};
    for (size_t i = 1; i < SelectedNodes.size(); ++i)
        if (IsBeamEndNode(SelectedNodes[i])) kept.push_back(SelectedNodes[i]);
    SelectedNodes = kept;
}

// x and y are hundredths of a world unit in view coordinates. A node at X = 2.5 catches x from 240
// to 260 and sets it to 250; the first hit in beam order wins.
bool SnapToBeamEndNode(int32_t& x, int32_t& y) {
    using namespace GLOBAL;
    VORNAGraphicClass g;
    for (int32_t i = 1; i <= NEGrid; ++i) {
        for (int32_t node : {NodeStart.at(i), NodeEnd.at(i)}) {
            // A beam may name a node outside the net, and the unchecked indexing below relies on
            // this test.
            if (node < 1 || node > Nk) continue;
            float X = XGriD[node], Y = YGriD[node];
            if (GlobalView) g.LocalToGlobal(XGriD[node], YGriD[node], X, Y);
            if (std::fabs(x - 100.f * X) <= 10.f && std::fabs(y - 100.f * Y) <= 10.f) {
                x = static_cast<int32_t>(std::nearbyint(100.0 * X));
                y = static_cast<int32_t>(std::nearbyint(100.0 * Y));
                return true;
            }
        }
    }
    return false;
}

}  // namespace Graphik
