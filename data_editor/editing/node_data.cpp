// The data of the picked nodes: assign or delete for every node-bound data kind.
#include <algorithm>
#include <functional>

#include "common/core/cls_kalder.h"
#include "data_editor/core/global_data.h"
#include "data_editor/editing/edit_undo.h"
#include "data_editor/editing/mouse_editor.h"
#include "data_editor/editing/net_ops.h"
#include "platform/core/interaction.h"

namespace DataEditing {

namespace {

using namespace GLOBAL;

constexpr int kRtl = plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;

// One node-bound kind: its fields as texts, read and written per entry.
struct NodeKind {
    // The undo action numbers, one for deleting and one for assigning.
    int32_t deleteCode, assignCode;
    // defaults, clearValues and the texts passed to write share one field order; clearedWhen holds
    // indices into that same order.
    std::vector<std::string> defaults, clearValues;
    std::vector<int> clearedWhen;  // field indices that must hold their clear value
    std::string question, title, doneText;
    std::vector<std::string> parts;
    std::function<int32_t&()> count;
    std::function<int32_t&(int32_t)> node;
    std::function<void(int32_t, const std::vector<std::string>&)> write;
    std::function<void(int32_t)> append;  // a new entry at the end (count already grown)
    std::function<void(int32_t)> remove;
};

// Erases the same entry from parallel arrays so that they stay aligned. i is the 1-based entry
// number, which equals the offset because slot 0 is unused. Each array must already reach index i,
// which is why the kinds call sizeTo first.
template <class... V>
void eraseAt(int32_t i, V&... v) {
    ((v.erase(v.begin() + i)), ...);
}
template <class... V>
void sizeTo(size_t n, V&... v) {
    ((v.resize(n)), ...);
}

const char* kSupportQuestion = "هل تريد بالتأكيد حذف الشروط الحدية؟";
const char* kSupportTitle = "حذف ركائز/ شروط حدية";
const char* kSupportDone = "تم الأنتهاء من تعريف الركائز والشروط الحدية";
const char* kSpringQuestion = "هل تريد بالتأكيد حذف اليايات؟";
const char* kSpringTitle = "حذف يايات";
const char* kSpringDone = "تم الأنتهاء من تعريف اليايات";
const char* kLoadQuestion = "هل تريد بالتأكيد حذف هذه العقدية؟";
const char* kLoadTitle = "حذف أحمال عقدية";
const char* kLoadDone = "تم الأنتهاء من تعريف الأحمال";

float num(const std::string& s) { return ClsKalder::CSngPrivate(s); }
int32_t whole(const std::string& s) { return ClsKalder::CIntPrivate(s); }

// Slab (2), frame (10) and wall (any other value) supports share one set of arrays and differ in
// the fields they show and write.
NodeKind supportKind(int32_t dataKind) {
    auto& s = SupportData;
    NodeKind k;
    k.question = kSupportQuestion, k.title = kSupportTitle, k.doneText = kSupportDone;
    // The lambdas use s without capturing it. That works only because s names an object with
    // static storage, and it keeps them valid after this function returns.
    k.count = []() -> int32_t& { return s.NSupport; };
    k.node = [](int32_t i) -> int32_t& { return s.SupportNode[i]; };
    auto grow = [](int32_t n) {
        sizeTo(size_t(n) + 1, s.SupportNode, s.SupportColumnType, s.SupportW, s.SupportThetaX, s.SupportThetaY,
               s.SupportU, s.SupportTheta);
    };
    // Brings all the arrays to NSupport + 1 slots, so that a later write or erase finds every
    // field of every entry.
    grow(s.NSupport);
    // All five condition fields start as "F" because write fills only those of its own kind. A new
    // wall support, for example, gets U and W from the input and keeps "F" in the other three.
    k.append = [grow](int32_t i) { grow(i); s.SupportW[i] = s.SupportThetaX[i] = s.SupportThetaY[i] = s.SupportU[i] = s.SupportTheta[i] = "F"; };
    k.remove = [](int32_t i) {
        eraseAt(i, s.SupportNode, s.SupportColumnType, s.SupportW, s.SupportThetaX, s.SupportThetaY, s.SupportU,
                s.SupportTheta);
    };
    if (dataKind == 2) {
        k.deleteCode = 30, k.assignCode = 33;
        k.defaults = {"1", "F", "F", "F"};
        k.clearValues = {"", "F", "F", "F"};
        // The column type, field 0, is left out: a slab support with type 1 and three "F"
        // conditions still counts as cleared and is removed.
        k.clearedWhen = {1, 2, 3};
        k.parts = {"SlabSupports"};
        k.write = [](int32_t i, const std::vector<std::string>& v) {
            s.SupportColumnType[i] = whole(v[0]), s.SupportW[i] = v[1], s.SupportThetaX[i] = v[2], s.SupportThetaY[i] = v[3];
        };
    } else if (dataKind == 10) {
        k.deleteCode = 31, k.assignCode = 34;
        k.defaults = k.clearValues = {"F", "F", "F"};
        k.clearedWhen = {0, 1, 2};
        k.parts = {"FrameSupportsAndHinges"};
        // The field order is U, W, Theta; it must match the order in which the input supplies the
        // texts.
        k.write = [](int32_t i, const std::vector<std::string>& v) {
            s.SupportU[i] = v[0], s.SupportW[i] = v[1], s.SupportTheta[i] = v[2];
        };
    } else {
        k.deleteCode = 32, k.assignCode = 35;
        k.defaults = k.clearValues = {"F", "F"};
        k.clearedWhen = {0, 1};
        k.parts = {"WallSupports"};
        k.write = [](int32_t i, const std::vector<std::string>& v) { s.SupportU[i] = v[0], s.SupportW[i] = v[1]; };
    }
    return k;
}

// Built like supportKind, but the springs are numbers, so a spring entry counts as cleared when
// its stiffness fields are all zero.
NodeKind springKind(int32_t dataKind) {
    auto& s = SpringSupportData;
    NodeKind k;
    k.question = kSpringQuestion, k.title = kSpringTitle, k.doneText = kSpringDone;
    k.count = []() -> int32_t& { return s.NSpring; };
    k.node = [](int32_t i) -> int32_t& { return s.SpringNode[i]; };
    auto grow = [](int32_t n) {
        sizeTo(size_t(n) + 1, s.SpringNode, s.SpringColumnType, s.SpringVertical, s.SpringRotationX,
               s.SpringRotationY, s.SpringHorizontal);
    };
    grow(s.NSpring);
    // No start values are needed: resize sets the new numeric slots to zero, so fields that this
    // kind does not write stay zero.
    k.append = grow;
    k.remove = [](int32_t i) {
        eraseAt(i, s.SpringNode, s.SpringColumnType, s.SpringVertical, s.SpringRotationX, s.SpringRotationY,
                s.SpringHorizontal);
    };
    if (dataKind == 7) {
        k.deleteCode = 20, k.assignCode = 17;
        k.defaults = {"1", "0", "0", "0"};
        k.clearValues = {"", "", "", ""};
        k.clearedWhen = {1, 2, 3};
        k.parts = {"SlabSprings"};
        k.write = [](int32_t i, const std::vector<std::string>& v) {
            s.SpringColumnType[i] = whole(v[0]), s.SpringVertical[i] = num(v[1]), s.SpringRotationX[i] = num(v[2]),
            s.SpringRotationY[i] = num(v[3]);
        };
    } else if (dataKind == 12) {
        k.deleteCode = 21, k.assignCode = 18;
        k.defaults = {"0", "0", "0"};
        k.clearValues = {"", "", ""};
        k.clearedWhen = {0, 1, 2};
        k.parts = {"FrameSprings"};
        // A frame has a single rotation, which is stored in SpringRotationX; SpringRotationY is
        // not written.
        k.write = [](int32_t i, const std::vector<std::string>& v) {
            s.SpringHorizontal[i] = num(v[0]), s.SpringVertical[i] = num(v[1]), s.SpringRotationX[i] = num(v[2]);
        };
    } else {
        k.deleteCode = 22, k.assignCode = 19;
        k.defaults = {"0", "0"};
        k.clearValues = {"", ""};
        k.clearedWhen = {0, 1};
        k.parts = {"WallSprings"};
        k.write = [](int32_t i, const std::vector<std::string>& v) {
            s.SpringHorizontal[i] = num(v[0]), s.SpringVertical[i] = num(v[1]);
        };
    }
    return k;
}

NodeKind settlementKind() {
    NodeKind k;
    k.deleteCode = 47, k.assignCode = 48;
    k.defaults = {"0"};
    k.clearValues = {""};
    k.clearedWhen = {0};
    k.question = "هل تريد بالتأكيد حذف هبوط إضافي؟", k.title = "حذف هبوط إضافي";
    k.doneText = "تم الانتهاء من تعريف الهبوط الإضافي";
    k.parts = {"AdditionalSettlements"};
    k.count = []() -> int32_t& { return NAddSettlement; };
    k.node = [](int32_t i) -> int32_t& { return AddSettlementNode[i]; };
    sizeTo(size_t(NAddSettlement) + 1, AddSettlementNode, AddSettlementValue);
    k.append = [](int32_t i) { sizeTo(size_t(i) + 1, AddSettlementNode, AddSettlementValue); };
    k.remove = [](int32_t i) { eraseAt(i, AddSettlementNode, AddSettlementValue); };
    k.write = [](int32_t i, const std::vector<std::string>& v) { AddSettlementValue[i] = num(v[0]); };
    return k;
}

NodeKind pileKind() {
    NodeKind k;
    k.deleteCode = 50, k.assignCode = 51;
    k.defaults = {"1"};
    k.clearValues = {""};
    // Entering group number 0 therefore removes the pile from the node, while group 1 or higher
    // assigns it.
    k.clearedWhen = {0};
    k.question = "هل تريد بالتأكيد حذف الخوازيق؟", k.title = "حذف خوازيق";
    k.doneText = "تم الانتهاء من تعريف الخوازيق";
    k.parts = {"Piles"};
    k.count = []() -> int32_t& { return NPile; };
    k.node = [](int32_t i) -> int32_t& { return PileNode[i]; };
    sizeTo(size_t(NPile) + 1, PileNode, PileGroupNumber);
    k.append = [](int32_t i) { sizeTo(size_t(i) + 1, PileNode, PileGroupNumber); };
    k.remove = [](int32_t i) { eraseAt(i, PileNode, PileGroupNumber); };
    k.write = [](int32_t i, const std::vector<std::string>& v) { PileGroupNumber[i] = whole(v[0]); };
    return k;
}

// Nodal loads of a plane frame (14) or wall plate (15), kept 0-based in FrameLoads.
NodeKind nodalLoadKind(int32_t dataKind, kalfiles::FrameLoads* loads) {
    NodeKind k;
    k.deleteCode = dataKind == 14 ? 38 : 39, k.assignCode = dataKind == 14 ? 36 : 37;
    k.defaults = dataKind == 14 ? std::vector<std::string>{"0", "0", "0"} : std::vector<std::string>{"0", "0"};
    k.clearValues = std::vector<std::string>(k.defaults.size(), "");
    k.clearedWhen = dataKind == 14 ? std::vector<int>{0, 1, 2} : std::vector<int>{0, 1};
    k.question = kLoadQuestion, k.title = kLoadTitle, k.doneText = kLoadDone;
    k.parts = {dataKind == 14 ? "FrameLoads" : "WallLoads"};
    // Static because count and node must return references that outlive this call. One set serves
    // both load kinds, so only the NodeKind built last may be used.
    static int32_t count;
    static int32_t nodeSlot;
    // A copy of the list size taken at creation. The caller has to step it together with each
    // append and remove, or the index checks drift from the list.
    count = loads ? int32_t(loads->NodalLoads.size()) : 0;
    k.count = []() -> int32_t& { return count; };
    k.node = [loads](int32_t i) -> int32_t& {
        // Hands out a copy of the load's node number, as the field is not an int32_t. It is good
        // for comparing only: assigning through the reference does not reach the load.
        nodeSlot = loads->NodalLoads[size_t(i) - 1].NodalLoadNode;
        return nodeSlot;
    };
    k.append = [loads](int32_t) { loads->NodalLoads.push_back({}); };
    // Entry numbers are 1-based for the caller, the list is 0-based, hence i - 1.
    k.remove = [loads](int32_t i) { loads->NodalLoads.erase(loads->NodalLoads.begin() + (i - 1)); };
    k.write = [loads, dataKind](int32_t i, const std::vector<std::string>& v) {
        auto& l = loads->NodalLoads[size_t(i) - 1];
        l.NodalForceV = num(v[0]), l.NodalForceH = num(v[1]);
        // Wall loads supply two texts, so v[2] exists only for a frame.
        if (dataKind == 14) l.NodalMoment = num(v[2]);
    };
    return k;
}

bool isBeamElementNode(int32_t n) {
    for (int32_t i = 1; i <= NM && i < int32_t(Mp1.size()) && i < int32_t(Mp2.size()); ++i)
        if (Mp1[i] == n || Mp2[i] == n) return true;
    return false;
}

// Decides whether an entry with these values is worth keeping. Fields whose clear value is "F" are
// compared as text, the others as numbers: springs "0", "0", "0" are cleared, "0", "250", "0" are
// not. One field that is set is enough to keep the entry.
bool cleared(const NodeKind& k, const std::vector<std::string>& v) {
    for (int f : k.clearedWhen) {
        const std::string& clear = k.clearValues[size_t(f)];
        if (clear == "F" ? v[size_t(f)] != "F" : num(v[size_t(f)]) != 0) return false;
    }
    return true;
}

}  // namespace

// n is 0 to delete and nonzero to assign. For DataKind 1, the nodes themselves, 1 starts inserting
// and other values remove the selection. For the other kinds one NodeKind is chosen and the same
// loop handles supports, springs, settlements, piles and loads.
MouseResult MouseEditor::editSelectedNodes(int32_t n) {
    MouseResult r;
    auto& ui = plat::interaction();
    if (DataKind == 1 && n == 1) {
        setMouseState(InsertNode);
        return r;
    }
    // The first call only switches to marking nodes; the data is edited by a later call, once that
    // state is active.
    if (DataKind != 1 && MouseState != NodeMark) {
        setMouseState(NodeMark);
        r.redraw = true;
        return r;
    }
    // These kinds apply to beam nodes only. With nodes 4 and 9 selected and a beam from 4 to 5,
    // the selection shrinks to node 4. The leading 0 keeps the list 1-based.
    if (((DataKind == 2 || DataKind == 7) && MethodNo == 16) || DataKind == 10 || DataKind == 12 || DataKind == 14) {
        std::vector<int32_t> kept{0};
        for (size_t i = 1; i < SelectedNodes.size(); ++i)
            if (isBeamElementNode(SelectedNodes[i])) kept.push_back(SelectedNodes[i]);
        SelectedNodes = kept;
    }
    // Size 1 is the unused slot 0 alone, so nothing is selected, possibly because the filter above
    // dropped every node.
    if (SelectedNodes.size() <= 1) {
        if (ClsKalder::DefaultPointerHook) ClsKalder::DefaultPointerHook();
        plat::msgBox("لا توجد عقد تم تحديدها!", plat::vbOKOnly | plat::vbExclamation | kRtl, DataKindTitle);
        return r;
    }
    if (DataKind == 1) {
        ui.setStatusText("من فضلك انتظر!");
        UndoStep step(72, {"Nodes", "Elements"});
        step.record();
        // Only a real change commits the step and empties the selection; after a cancelled removal
        // the user still has the same nodes selected.
        if (NetOps::RemoveChosenNodes(Nk, XGriD, YGriD, SelectedNodes, NE, FElement) == NetOps::MeshEdit::Changed) {
            SelectedNodes.assign(1, 0);
            step.commit();
            NetChanged = true;
        }
        ui.setStatusText("");
        r.redraw = true;
        return r;
    }
    NodeKind k;
    switch (DataKind) {
        case 2: case 10: case 11: k = supportKind(DataKind); break;
        case 7: case 12: case 13: k = springKind(DataKind); break;
        case 8: k = settlementKind(); break;
        case 9: k = pileKind(); break;
        case 14: case 15:
            // Must come before the kind is built, since its lambdas dereference this pointer.
            if (!FrameLoads) return r;
            k = nodalLoadKind(DataKind, FrameLoads);
            break;
        default:
            ui.setStatusText("");
            r.redraw = true;
            return r;
    }
    std::vector<std::string> values;
    int32_t code;
    if (n == 0) {
        if (plat::msgBox(k.question, plat::vbYesNo | plat::vbDefaultButton2 | plat::vbQuestion | kRtl, k.title) !=
            plat::vbYes)
            return r;
        values = k.clearValues;
        ClsKalder::chooseControl = true;
        code = k.deleteCode;
    } else {
        // The default column type is 1, so at least that type has to exist before the input opens.
        // It is created as 0.5 by 0.5, with slot 0 unused.
        if (DataKind == 2 && SupportData.NSupportColumnType == 0) {
            SupportData.NSupportColumnType = 1;
            SupportData.SupportColumnA = {0, 0.5f};
            SupportData.SupportColumnB = {0, 0.5f};
        }
        if (DataKind == 7 && SpringSupportData.NSpringColumnType == 0) {
            SpringSupportData.NSpringColumnType = 1;
            SpringSupportData.SpringColumnA = {0, 0.5f};
            SpringSupportData.SpringColumnB = {0, 0.5f};
        }
        values = k.defaults;
        // Leaves before an undo step exists, so a cancelled input changes no node data.
        if (showInput(MouseState, values)) return r;
        // write indexes every field of its kind, so the list must have exactly that length
        // whatever the input returned.
        values.resize(k.defaults.size());
        code = k.assignCode;
    }
    UndoStep step(code, k.parts);
    step.record();
    ui.setStatusText("من فضلك انتظر!");
    // Also true for an assignment whose values are all clear: entering only "F" for a wall support
    // deletes it just as n = 0 does.
    const bool clear = cleared(k, values);
    for (size_t v = 1; v < SelectedNodes.size(); ++v) {
        const int32_t node = SelectedNodes[v];
        int32_t found = 0;
        // Stops at the first entry of this node, so an existing entry is overwritten rather than a
        // second one added.
        for (int32_t i = 1; i <= k.count() && !found; ++i)
            if (k.node(i) == node) found = i;
        if (found) {
            k.write(found, values);
            // remove and the count go together; the loop above trusts count for its next search.
            if (clear) {
                k.remove(found);
                --k.count();
            }
        } else if (!clear) {
            // The count grows first because append expects the new entry number. A selected node
            // without an entry is simply skipped when the values are clear.
            const int32_t i = ++k.count();
            k.append(i);
            // Nodal loads are set directly, because k.node returns only a copy for them.
            if (DataKind == 14 || DataKind == 15) FrameLoads->NodalLoads.back().NodalLoadNode = int16_t(node);
            else k.node(i) = node;
            k.write(i, values);
        }
    }
    // Keeps slot 0, so the selection is empty in the form the size test above expects.
    SelectedNodes.assign(1, 0);
    step.commit();
    NetChanged = true;
    ui.setStatusText(k.doneText);
    r.status = k.doneText;
    r.redraw = true;
    return r;
}

}  // namespace DataEditing
