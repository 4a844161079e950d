/*
 * Finds out which kind of data points at nodes outside the current net and tells the user about
 * it, offering a repair where one applies. FindCase scans the node lists and returns a case
 * number, and ShowMessage works on the pending number in OutOfNetCase. That number indexes one
 * table holding the message text, the data kind in which Fix is offered and the table to open.
 * ShowMessage sets the pending case back to NoCase once it has been answered, so a case is
 * reported once.
 */
#include "data_editor/editing/out_of_net.h"

#include <vector>

#include "common/core/cls_kalder.h"
#include "data_editor/core/global_data.h"
#include "platform/core/interaction.h"

namespace OutOfNet {

namespace {

struct Case {
    std::string text;
    int32_t dataKind;  // 0: always
    int32_t table;
};

// The position in this list is the case number, so the order must match the case constants; an
// entry inserted in the middle would shift the text, kind and table of those after it. Entry 0 is
// the empty one for no case. The list is static, which keeps the reference returned by CaseText
// valid.
const std::vector<Case>& cases() {
    static const std::vector<Case> c = {
        {"", 0, 0},
        {"كمرة أو أكثر تم تعيينها خارج حدود شبكة العناصر المحددة. اختر زر التصحيح لتعديل موقع الكمرات كما يجب.", 5, 1},
        {"ياي أو أكثر تم تعيينه خارج حدود شبكة العناصر المحددة. اختر زر التصحيح لتعديل موقع اليايات كما يجب.", 7, 1},
        {"نموذج عناصر أو أكثر تم تعيينه خارج حدود شبكة العناصر المحددة. اختر زر التصحيح لتعديل موقع نماذج العناصر كما يجب.", 3, 1},
        {"لقد تم تغيير نقطة إحداثيات الأصل. اختر زر التصحيح لتعديل مناطق الجسات كما يجب.", 0, 0},
        {"شرط حدي أو أكثر تم تعيينه خارج حدود شبكة العناصر المحددة. اختر زر التصحيح لتعديل موقع الشروط الحدية كما يجب.", 2, 1},
        {"هبوط إضافي أو أكثر تم تعيينه خارج حدود شبكة العناصر المحددة. اختر زر التصحيح لتعديل موقع الهبوط الإضافي كما يجب.", 8, 0},
        {"خازوق أو أكثر تم تعيينه خارج حدود شبكة العناصر المحددة. اختر زر التصحيح لتعديل موقع الخوازيق كما يجب.", 9, 1},
        {"لقد تم تغيير معطيات التربة. اختر زر التصحيح لتعديل العمق الفعال كما يجب.", 0, 0},
        {"حمل خطي أو أكثر تم تعيينه خارج حدود شبكة العناصر المحددة. اختر زر التصحيح لتعديل موقع الحمل الخطي كما يجب.", 14, 1},
    };
    return c;
}

// Nodes count from 1 to Nk inclusive: with Nk = 100, nodes 0 and 101 are outside and node 100 is
// inside.
bool outside(int32_t node) { return node < 1 || node > GLOBAL::Nk; }

}  // namespace

const std::string& CaseText(int32_t c) { return cases().at(c >= BeamsOutOfNet && c <= LastCase ? size_t(c) : 0).text; }

// Beams belong to kind 5, so FixAvailable(1, 5) is true and FixAvailable(1, 7) is false; case 4
// has kind 0 and is true for any kind.
bool FixAvailable(int32_t c, int32_t dataKind) {
    if (c < BeamsOutOfNet || c > LastCase) return false;
    const auto& k = cases()[size_t(c)];
    return k.dataKind == 0 || k.dataKind == dataKind;
}

int32_t FindCase(const kalfiles::FrameLoads* loads) {
    using namespace GLOBAL;
    int32_t found = NoCase;
    // Slot 0 of these lists is skipped, and the size checks keep a count larger than its list from
    // reading past the end. A later loop overwrites an earlier find: a bad beam and a bad pile
    // together give PilesOutOfNet.
    for (int32_t i = 1; i <= NEGrid && i < int32_t(NodeStart.size()) && i < int32_t(NodeEnd.size()); ++i)
        if (outside(NodeStart[i]) || outside(NodeEnd[i])) found = BeamsOutOfNet;
    for (int32_t i = 1; i <= SpringSupportData.NSpring && i < int32_t(SpringSupportData.SpringNode.size()); ++i)
        if (outside(SpringSupportData.SpringNode[i])) found = SpringsOutOfNet;
    for (int32_t i = 1; i <= SupportData.NSupport && i < int32_t(SupportData.SupportNode.size()); ++i)
        if (outside(SupportData.SupportNode[i])) found = SupportsOutOfNet;
    for (int32_t i = 1; i <= NAddSettlement && i < int32_t(AddSettlementNode.size()); ++i)
        if (outside(AddSettlementNode[i])) found = SettlementsOutOfNet;
    for (int32_t i = 1; i <= NPile && i < int32_t(PileNode.size()); ++i)
        if (outside(PileNode[i])) found = PilesOutOfNet;
    if (loads)
        for (const auto& m : loads->MemberLoads) {
            const int32_t b = m.MemberLoadBeam;
            // The beam number is tested before it is used as an index; the order of these
            // conditions matters. A load on a beam that does not exist counts as outside, as does
            // one whose beam has an end outside the net.
            if (b < 1 || b > NEGrid || b >= int32_t(NodeStart.size()) || outside(NodeStart[b]) || outside(NodeEnd[b]))
                found = LineLoadsOutOfNet;
        }
    return found;
}

int32_t TableIndex(int32_t c) { return c >= BeamsOutOfNet && c <= LastCase ? cases()[size_t(c)].table : 0; }

bool ShowMessage(int32_t dataKind, const std::string& title, const std::function<void(int32_t)>& openTable) {
    const int32_t c = OutOfNetCase;
    if (c < BeamsOutOfNet || c > LastCase) return false;
    // The form takes over the whole dialogue, including the call of openTable. The case is cleared
    // after it returns, so the form can still read OutOfNetCase.
    if (MessageFormHook) {
        const bool fixed = MessageFormHook(dataKind, title, openTable);
        OutOfNetCase = OutOfNet::NoCase;
        return fixed;
    }
    const bool fix = FixAvailable(c, dataKind);
    bool fixed = false;
    if (fix) {
        // Yes: "تصحيح" (Fix), No: "تجاهل" (Ignore)
        const int answer = plat::msgBox(CaseText(c),
                                        plat::vbYesNo | plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                                        title);
        fixed = answer == plat::vbYes;
    } else {
        plat::msgBox(CaseText(c), plat::vbOKOnly | plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                     title);
    }
    ClsKalder::chooseControl = fixed;
    // Origin and soil changes have no table to open; for them the caller learns of the choice only
    // from the return value.
    if (fixed && c != OriginChanged && c != SoilDataChanged && openTable) openTable(cases()[size_t(c)].table);
    OutOfNetCase = OutOfNet::NoCase;
    return fixed;
}

}  // namespace OutOfNet
