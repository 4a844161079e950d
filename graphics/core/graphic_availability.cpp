/*
 * Decides whether a graphic kind can be drawn for the open project and gives the reason when it
 * can't. The project's method and flags are tested first, then the result files on disk, which are
 * looked up again at each call. The same file test filters a kind's choice list, so a kind and its
 * choices agree. The vertical-plane test stands apart and reads only a slab's net.
 */
#include "graphics/core/graphic_availability.h"

#include <algorithm>

#include "platform/core/paths.h"

namespace graphics {

namespace {

}  // namespace

std::string missingResultText(const std::string& file) {
    return "لا توجد نتائج محسوبة: الملف '" + plat::fileNameOf(file) + "' غير موجود. يجب حساب المشروع من جديد";
}

// Maps the title to a file extension and looks for that file for each slab that isn't a neighbour,
// stopping at the first one missing. A title with no known extension counts as present.
// missingFile may be null and is written only on failure, so pass in an empty string if you test
// it afterwards.
bool resultFilesPresent(const GraphicProject& p, const std::string& title, std::string* missingFile) {
    NodeResultFile f;
    std::string ext;
    if (nodeResultFile(title, f)) ext = f.extension;
    else if (title.rfind("عزوم رئيسية", 0) == 0) ext = ".PH3";
    else return true;
    for (int32_t i = 1; i <= p.list.NProject; ++i) {
        if (p.list.isNeighbour(i)) continue;  // a neighbour shows no result
        const std::string path = p.path(i, ext);
        if (!plat::fileExists(path)) {
            if (missingFile) *missingFile = path;
            return false;
        }
    }
    return true;
}

// Keeps the order of the choices and drops those whose file is missing. Kinds 16 and 17 are
// returned unfiltered. leftOut is appended to, not cleared.
ChoiceList availableChoices(const GraphicProject& p, int kind, int chosenPlane, std::vector<std::string>* leftOut) {
    ChoiceList c = showOption(kind, p.method, chosenPlane);
    if (kind == 16 || kind == 17) return c;
    std::vector<std::string> kept;
    for (const std::string& t : c.OptText) {
        std::string file;
        if (resultFilesPresent(p, t, &file)) kept.push_back(t);
        else if (leftOut) leftOut->push_back(t + ": " + plat::fileNameOf(file));
    }
    c.OptText = kept;
    return c;
}

// Plane 3 is xz and is compared with the nodes' y; any other value is compared with x. The slab is
// met when one element's span contains the position, edges included: corners at y 2.0 and 2.5 meet
// 2.5 but not 2.6. Testing by element keeps a gap in the net from counting as slab.
bool verticalPlaneMeetsSlab(const SlabNet& net, int chosenPlane, float at) {
    const std::vector<float>& across = chosenPlane == 3 ? net.YGriD : net.XGriD;
    const size_t n = std::min(net.FElement.size(), static_cast<size_t>(net.NE) + 1);
    for (size_t i = 1; i < n; ++i) {
        const FElementType& e = net.FElement[i];
        const int corners = e.Type == ElementType::QuadrilateralElement ? 4 : 3;
        float lo = 0, hi = 0;
        bool any = false;
        for (int k = 1; k <= corners; ++k) {
            const int32_t node = e.Node[k];
            // Node numbers outside the coordinate array are skipped. The any flag keeps the
            // starting zeros out of the span; without it an element from 5 to 6 would seem to
            // reach from 0 to 6.
            if (node < 1 || static_cast<size_t>(node) >= across.size()) continue;
            const float v = across[static_cast<size_t>(node)];
            lo = any ? std::min(lo, v) : v;
            hi = any ? std::max(hi, v) : v;
            any = true;
        }
        if (any && lo <= at && at <= hi) return true;
    }
    return false;
}

// The first failing test supplies the reason, so the order of the tests decides which message the
// user sees. Kinds without a case below have no restriction by method and go straight to the file
// tests.
KindAvailability kindAvailability(const GraphicProject& p, int kind) {
    const ProjectMethod& m = p.method;
    KindAvailability a;
    if (m.MethodNo == 0) {
        a.reason = "لا يوجد مشروع مفتوح";
        return a;
    }
    if (p.BoringsOnly) return {false, kNoNetYet};
    const bool wall = m.MethodNo == 22;
    switch (kind) {
    case 1:
    case 7:
        if (wall) return {false, "لا يتاح هذا الرسم للحوائط"};
        // a plane frame shows its deformation in its plane (entries 11 and 12)
        if (m.MethodNo == 21) return {false, "لا يتاح هذا الرسم للإطارات المستوية"};
        break;
    case 8:
        // principal moments: not for a system of rigid slabs, the rigid and
        // flexible methods, beam systems or walls
        if (m.SystemMethod == 11) return {false, "لا يتاح هذا الرسم لنظام البلاطات الجاسئة"};
        if (m.MethodNo == 7 || m.MethodNo == 12 || m.MethodNo == 13 || m.MethodNo == 19 || m.MethodNo == 20)
            return {false, "لا يتاح هذا الرسم لطريقة الحساب هذه"};
        if (m.BeamSystem) return {false, "لا يتاح هذا الرسم لنظام الكمرات"};
        if (wall) return {false, "لا يتاح هذا الرسم للحوائط"};
        break;
    case 9:
        if (!(m.HasReactionV || m.HasReactionMx || m.HasReactionMy || m.HasReactionRh || m.HasReactionRv ||
              m.HasReactionM))
            return {false, "لا توجد ردود أفعال في المشروع"};
        break;
    case 11: case 12:
        if (!(m.PlaneSystem || m.AnySoilDisplacements)) return {false, "لم تحسب الإزاحات في التربة"};
        break;
    case 13:
        // A wall passes without the soil flag, here and for kind 14.
        if (!wall && !m.AnySoilStresses) return {false, "لم تحسب الإجهادات في التربة"};
        break;
    case 14:
        if (!wall && !m.AnySoilStrains) return {false, "لم تحسب الانفعالات في التربة"};
        break;
    case 19:
        if (!(m.MethodNo == 3 || m.HasBorings)) return {false, "لا توجد جسات في المشروع"};
        break;
    case 23:
        if (!m.HasPunchingShear) return {false, "لا يوجد قص ثاقب في المشروع"};
        break;
    case 24: case 25: case 27:
        if (!m.AnyGirders) return {false, "لا توجد كمرات في المشروع"};
        break;
    default:
        break;
    }
    std::string file;
    // Kinds 7 and 8 are each checked through one fixed title, not through a choice list.
    if (kind == 7 && !resultFilesPresent(p, "هبوط s", &file)) return {false, missingResultText(file)};
    if (kind == 8 && !resultFilesPresent(p, "عزوم رئيسية hm1", &file)) return {false, missingResultText(file)};
    if (kind == 1 || (kind >= 2 && kind <= 5) || kind == 9) {
        std::vector<std::string> leftOut;
        const ChoiceList c = availableChoices(p, kind, 1, &leftOut);
        // One remaining choice is enough to enable the kind.
        if (c.OptText.empty()) {
            std::string first;
            // The message needs a file path, so the first title of the unfiltered list is tested
            // again to get it; if no file comes back, the general text is used.
            resultFilesPresent(p, showOption(kind, m, 1).OptText.empty() ? std::string() : showOption(kind, m, 1).OptText[0],
                               &first);
            return {false, first.empty() ? std::string("لا توجد نتائج لهذا الرسم") : missingResultText(first)};
        }
    }
    a.enabled = true;
    return a;
}

}  // namespace graphics
