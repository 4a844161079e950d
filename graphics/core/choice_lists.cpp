/*
 * Builds the ordered Arabic titles a graphic kind offers and turns a chosen title back into a
 * code, a kind or a result file. The project's method number and flags decide which titles enter a
 * list. From then on the title text itself is the key: the lookups compare whole strings, so a
 * title must be spelled the same in the list that offers it and in the table that resolves it.
 * Apart from one constant table of titles, the functions keep no state and rebuild their lists and
 * tables on each call, so they can be called in any order.
 */
#include "graphics/core/choice_lists.h"

#include <cctype>

#include "common/core/cls_kalder.h"
#include "graphics/core/graphic_kinds.h"

namespace graphics {

namespace {

// The condition travels with the title, so a list reads as one row per entry and the order of the
// calls is the order the user sees.
void add(std::vector<std::string>& v, const std::string& s, bool when = true) {
    if (when) v.push_back(s);
}

// These constants serve both the lists and the lookup tables further down, so a change of wording
// here reaches both. Titles written as literals, such as the moments and shear forces, are
// repeated by hand and have to be changed in each place.
const std::string kSettlement = "هبوط s";
const std::string kDisplacementW = "ازاحات w";
const std::string kVerticalW = "ازاحات رأسية w";
const std::string kHorizontalU = "ازاحات أفقية u";
const std::string kContact = "ضغوط التلامس q";
const std::string kKs = "معامل رد فعل التربة ks";
const std::string kSt = "ازاحات نتيجة التغير في درجة الحرارة St";
const std::string kSe = "هبوط نتيجةأساسات مجاورة Se";
const std::string kSs = "هبوط تربة إضافي Ss";
const std::string kQul = "قدرة تحمل التربة القصوى qul";
// A stem and not a full title: a space and a component are appended, as in " V" or " Rh". The data
// layer table spells the joined text out, so both forms must stay equal for a layer to be
// recognised as the current result.
const std::string kReaction = "ردود الأفعال";

// The titles of the three soil lists have no row in sectionResultCode or nodeResultFile, so both
// answer false for them. The w title here also differs in wording from kDisplacementW and does not
// match it.
std::vector<std::string> soilDisplacements() {
    return {"الإزاحات في اتجاه س u", "الإزاحات في اتجاه ص v", "الإزاحات في اتجاه ع w"};
}
std::vector<std::string> soilStresses() {
    return {"الإجهادات في اتجاه س Sigma_x", "الإجهادات في اتجاه ص Sigma_y", "الإجهادات في اتجاه ع Sigma_z",
            "إجهادات القص في اتجاه س-ص Tau_xy", "إجهادات القص في اتجاه س-ع Tau_xz",
            "إجهادات القص في اتجاه ص-ع Tau_yz", "إجهادات القص القصوى max_Tau", "الإجهادات القصوى max_Sigma",
            "الإجهادات الدنيا min_Sigma", "الإجهادات المتوسطة p", "الإجهادات الانحرافية q"};
}
std::vector<std::string> soilStrains() {
    return {"الانفعالات في اتجاه س Epsilon_x", "الانفعالات في اتجاه ص Epsilon_y", "الانفعالات في اتجاه ع Epsilon_z",
            "انفعالات القص في اتجاه س-ص Gamma_xy", "انفعالات القص في اتجاه س-ع Gamma_xz",
            "انفعالات القص في اتجاه ص-ع Gamma_yz", "انفعالات القص القصوى max_Gamma",
            "الانفعالات القصوى max_Epsilon", "الانفعالات الدنيا min_Epsilon", "الانفعالات الحجمية Epsilon_p",
            "الانفعالات الانحرافية Epsilon_q"};
}

void addReinforcement(std::vector<std::string>& v, bool when) {
    for (const std::string& t : reinforcementTitles()) add(v, t, when);
}

// The first branch that applies returns its list, so the order of the tests is a rule of
// precedence. System 11 with method 15, for example, ends in the short settlement list and never
// reaches the branch of method 15.
std::vector<std::string> resultList(const ProjectMethod& m, int plane) {
    std::vector<std::string> v;
    const int mn = m.MethodNo, sm = m.SystemMethod;
    // Another plane alone is not enough: without any soil result the foundation lists below still
    // apply. Plane 2 with stresses as the only soil result gives exactly the 11 stress titles.
    if (plane != 1 && (m.AnySoilDisplacements || m.AnySoilStresses || m.AnySoilStrains)) {
        if (m.AnySoilDisplacements) for (auto& t : soilDisplacements()) v.push_back(t);
        if (m.AnySoilStresses) for (auto& t : soilStresses()) v.push_back(t);
        if (m.AnySoilStrains) for (auto& t : soilStrains()) v.push_back(t);
        return v;
    }
    // No internal forces, support reactions or reinforcement are offered here. The list has three
    // titles at least and six when all three flags are 1.
    if (sm == 11 || sm == 12 || mn == 7 || mn == 19 || mn == 13 || mn == 20) {
        add(v, kSettlement);
        add(v, kContact);
        add(v, kKs);
        add(v, kSe, m.FlagExternalSlabs == 1);
        add(v, kSs, m.FlagAdditionalSetllement == 1);
        add(v, kQul, m.FlagNonlinearSoil == 1);
        return v;
    }
    // The stress and strain titles are those of the soil lists without the ones naming z, p or q,
    // so their spelling has to follow soilStresses and soilStrains. Reaction M is not offered, in
    // line with kind 9 in showOption.
    if (mn == 22) {
        add(v, kVerticalW);
        add(v, kHorizontalU);
        add(v, kReaction + " Rh", m.HasReactionRh);
        add(v, kReaction + " Rv", m.HasReactionRv);
        for (const char* t : {"الإجهادات في اتجاه س Sigma_x", "الإجهادات في اتجاه ص Sigma_y",
                              "إجهادات القص في اتجاه س-ص Tau_xy", "إجهادات القص القصوى max_Tau",
                              "الإجهادات القصوى max_Sigma", "الإجهادات الدنيا min_Sigma",
                              "الانفعالات في اتجاه س Epsilon_x", "الانفعالات في اتجاه ص Epsilon_y",
                              "انفعالات القص في اتجاه س-ص Gamma_xy", "انفعالات القص القصوى max_Gamma",
                              "الانفعالات القصوى max_Epsilon", "الانفعالات الدنيا min_Epsilon"})
            v.push_back(t);
        return v;
    }
    // Both lambdas append to v at the moment they are called, so the place of the call fixes where
    // the group stands in the list.
    auto forces = [&] {
        for (const char* t : {"عزوم mx", "عزوم my", "عزوم mxy", "قوى القص Qx", "قوى القص Qy"}) v.push_back(t);
    };
    auto slabReactions = [&] {
        add(v, kReaction + " V", m.HasReactionV);
        add(v, kReaction + " Mx", m.HasReactionMx);
        add(v, kReaction + " My", m.HasReactionMy);
    };
    if (mn == 15) {
        add(v, kDisplacementW);
        forces();
        slabReactions();
        addReinforcement(v, m.AnyConcreteDesign);
        add(v, "عزوم رئيسية hm1");
        add(v, "عزوم رئيسية hm2");
        return v;
    }
    if (mn == 21) {
        add(v, kVerticalW);
        add(v, kHorizontalU);
        add(v, kReaction + " Rh", m.HasReactionRh);
        add(v, kReaction + " Rv", m.HasReactionRv);
        add(v, kReaction + " M", m.HasReactionM);
        return v;
    }
    if (mn == 16) {
        add(v, kDisplacementW);
        slabReactions();
        return v;
    }
    // Method 4 gets the w title in place of settlement. Both lead to section code 0 and to the
    // file .PH1; the symbol, w or s, is what differs.
    add(v, mn == 4 ? kDisplacementW : kSettlement);
    // Contact pressure is dropped only when method 4 and piles come together; either one alone
    // keeps it.
    add(v, kContact, !(mn == 4 && m.AnyPiledRaft));
    forces();
    slabReactions();
    addReinforcement(v, m.AnyConcreteDesign);
    add(v, kKs);
    // The flags are compared with 1, so any other nonzero value leaves the title out.
    add(v, kSt, m.FlagTemperatureChange == 1);
    add(v, kSe, m.FlagExternalSlabs == 1);
    add(v, kSs, m.FlagAdditionalSetllement == 1);
    add(v, kQul, m.FlagNonlinearSoil == 1);
    add(v, "عزوم رئيسية hm1");
    add(v, "عزوم رئيسية hm2");
    return v;
}

std::string withoutMarker(const std::string& s) { return ClsKalder::ResolveString(s); }

}  // namespace

int kindFromTag(const std::string& tag) {
    // Four digits at most keep the number within 9999, so std::stoi cannot overflow or throw.
    // "0012" gives 12, while "12345", "-1" and "1 " give 0.
    if (tag.empty() || tag.size() > 4) return 0;
    // std::isdigit is undefined for negative arguments, and bytes of non-ASCII text can be
    // negative as plain char; the cast prevents that.
    for (char c : tag)
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    return std::stoi(tag);
}

// The position in this list carries meaning: sectionResultCode and nodeResultFile pick the titles
// as r[0] to r[3]. Reordering them would attach a title to the wrong code and file. The
// replacement list names a placeholder and its text in turn.
std::vector<std::string> reinforcementTitles() {
    const std::string top = "تسليح علوي في الاتجاه-|1 |2", bottom = "تسليح سفلي في الاتجاه-|1 |2";
    return {ClsKalder::ResolveString(top, {"|1", "س", "|2", "As,topx"}),
            ClsKalder::ResolveString(top, {"|1", "ص", "|2", "As,topy"}),
            ClsKalder::ResolveString(bottom, {"|1", "س", "|2", "As,botx"}),
            ClsKalder::ResolveString(bottom, {"|1", "ص", "|2", "As,boty"})};
}

bool isReinforcementTitle(const std::string& title) {
    for (const std::string& t : reinforcementTitles())
        if (t == title) return true;
    return false;
}

// Caption and titles are chosen separately. A kind unknown to the switch, 0 included, gets the
// general caption and still receives the result list of the method and plane.
ChoiceList showOption(int kind, const ProjectMethod& m, int chosenPlane) {
    ChoiceList c;
    const std::string& pt = m.PlaneText;
    switch (kind) {
    case 1: c.FormCaption = "النتائج في رسم مجسم منظوري"; break;
    case 2: c.FormCaption = "النتائج على هيئة خطوط كنتور"; break;
    case 3: c.FormCaption = "قيم النتائج" + pt; break;
    case 4: c.FormCaption = "منحنيات توزيع النتائج" + pt; break;
    case 5: c.FormCaption = "النتائج على هيئة ديجرامات الدوائر"; break;
    case 9: c.FormCaption = "ردود الأفعال على هيئة اسهم"; break;
    case 11: c.FormCaption = withoutMarker("الت|1شوه في التربة على هيئة متجهات"); break;
    case 12: c.FormCaption = withoutMarker("ال|1تشوه في التربة على هيئة شبكة مشوهة"); break;
    case 13: c.FormCaption = withoutMarker("الإ|1جهادات الرئيسية في التربة على هيئة عيدان"); break;
    case 14: c.FormCaption = withoutMarker("الا|1نفعالات الرئيسية في التربة على هيئة عيدان"); break;
    case 16: c.FormCaption = "المعطيات في رسم مجسم منظوري"; break;
    case 17: c.FormCaption = "المعطيات" + pt; break;
    case 23: c.FormCaption = "القص الثاقب"; break;
    case 24: c.FormCaption = "توزيعات القوى الداخلية" + pt; break;
    case 25: case 27: c.FormCaption = "القوى الداخلية في رسم مجسم منظوري"; break;
    case 28: c.FormCaption = withoutMarker("الإ|1جهادات في الحائط الرئيسية على هيئة عيدان"); break;
    case 29: c.FormCaption = withoutMarker("الا|1نفعالات الرئيسية في الحائط على هيئة عيدان"); break;
    default: c.FormCaption = "عرض رسومي للنتائج"; break;
    }
    std::vector<std::string>& v = c.OptText;
    // Methods 21 and 22 name their reactions Rh and Rv, with M for 21 alone; the others use V, Mx
    // and My. With none of the flags set the list stays empty.
    if (kind == 9) {
        if (m.MethodNo == 21 || m.MethodNo == 22) {
            add(v, kReaction + " Rh", m.HasReactionRh);
            add(v, kReaction + " Rv", m.HasReactionRv);
            add(v, kReaction + " M", m.MethodNo == 21 && m.HasReactionM);
        } else {
            add(v, kReaction + " V", m.HasReactionV);
            add(v, kReaction + " Mx", m.HasReactionMx);
            add(v, kReaction + " My", m.HasReactionMy);
        }
    } else if (kind == 16 || kind == 17) {
        // For kinds 16 and 17 the drawing dispatcher picks the legend by comparing these texts, so
        // rewording one here without changing it there loses its legend.
        add(v, "ترقيم الشبكة");
        add(v, "محاور س/ص");
        add(v, "نماذج العناصر", !m.BeamSystem);
        add(v, "تخانة البلاطة", !m.BeamSystem);
        add(v, "نظام التحميل");
        add(v, "شروط حدية", m.AnySupports);
        add(v, "ركائز يايات", m.AnySprings);
        add(v, "مواقع الخوازيق ونماذجها", m.AnyPiledRaft);
        add(v, "نظام كمري", m.AnyGirders);
        add(v, "نماذج الأعمدة", m.HasColumnTypes);
    } else if (kind == 24 || kind == 25 || kind == 27) {
        // The first beam title depends on the method; offeredDataLayers makes the same choice, and
        // the two must agree for the current result to be left out of the layers.
        add(v, m.MethodNo == 21 ? "القوى العمودية-كمرات N" : "عزوم اللي-كمرات Mt");
        add(v, "عزوم الانحناء-كمرات Mb");
        add(v, "قوى القص-كمرات Qs");
    } else {
        // v refers to c.OptText, so the assignment fills the list that is returned.
        v = resultList(m, chosenPlane);
    }
    return c;
}

std::vector<DataLayerEntry> offeredDataLayers(const ProjectMethod& m, int chosenPlane, const std::string& resultTitle) {
    struct Row {
        const char* text;
        int code;
        bool when;
    };
    // Held in a named local because its table row stores only the c_str() pointer; a temporary
    // would be gone before the rows are read.
    const std::string torsion = m.MethodNo == 21 ? "القوى العمودية-كمرات N" : "عزوم اللي-كمرات Mt";
    // The row order is the order offered, and the first two rows must stay numbering and axes
    // because planes 3 and 4 take just those. The borings row also appears for method 3 without
    // its flag.
    const std::vector<Row> rows = {
        {"ترقيم الشبكة", gt(GraphicType::AddData_SlabNumbering), true},
        {"محاور س/ص", gt(GraphicType::AddData_Coordinate), true},
        {"نماذج العناصر", gt(GraphicType::AddData_ElementGroups), !m.BeamSystem},
        {"تخانة البلاطة", gt(GraphicType::AddData_SlabThickness), !m.BeamSystem},
        {"نظام التحميل", gt(GraphicType::AddData_SystemLoading), true},
        {"شروط حدية", gt(GraphicType::AddData_BoundaryConditions), m.AnySupports},
        {"ركائز يايات", gt(GraphicType::AddData_SpringSupports), m.AnySprings},
        {"نظام كمري", gt(GraphicType::AddData_SystemGirder), m.AnyGirders},
        {torsion.c_str(), gt(GraphicType::AddData_BeamTorsionMoments), m.AnyGirders},
        {"عزوم الانحناء-كمرات Mb", gt(GraphicType::AddData_BeamBendingMomentsMb), m.AnyGirders},
        {"قوى القص-كمرات Qs", gt(GraphicType::AddData_BeamShearForcesQs), m.AnyGirders},
        {"ردود الأفعال V", gt(GraphicType::AddData_ReactionV), m.HasReactionV},
        {"ردود الأفعال Mx", gt(GraphicType::AddData_ReactionMx), m.HasReactionMx},
        {"ردود الأفعال My", gt(GraphicType::AddData_ReactionMy), m.HasReactionMy},
        {"ردود الأفعال Rv", gt(GraphicType::AddData_ReactionRv), m.HasReactionRv},
        {"ردود الأفعال Rh", gt(GraphicType::AddData_ReactionRh), m.HasReactionRh},
        {"ردود الأفعال M", gt(GraphicType::AddData_ReactionMz), m.HasReactionM},
        {"مواقع الجسات", gt(GraphicType::AddData_Peloraprofile), m.HasBorings || m.MethodNo == 3},
        {"مواقع الخوازيق ونماذجها", gt(GraphicType::AddData_Piles), m.AnyPiledRaft},
        {"نماذج الأعمدة", gt(GraphicType::AddData_ColumnType), m.HasColumnTypes},
        {"القص الثاقب", gt(GraphicType::AddData_PunchingShear), m.HasPunchingShear},
    };
    std::vector<DataLayerEntry> out;
    // The conditional applies to the whole "or": planes 3 and 4 give 2 rows, and any other plane,
    // 2 included, gives the full table.
    const size_t n = chosenPlane == 3 || chosenPlane == 4 ? 2 : rows.size();
    for (size_t i = 0; i < n; ++i)
        if (rows[i].when && rows[i].text != resultTitle) out.push_back({rows[i].text, rows[i].code});
    return out;
}

// Looks the code up in the offered layers of a made-up project whose flags let the conditional
// rows through, on plane 1 so that the table is not cut short. A new row with a flag of its own
// needs that flag raised here too, or its code yields no title.
std::string dataLayerTitle(int code) {
    ProjectMethod all;
    all.AnySupports = all.AnySprings = all.AnyGirders = all.AnyPiledRaft = true;
    all.HasReactionV = all.HasReactionMx = all.HasReactionMy = all.HasReactionRv = all.HasReactionRh = true;
    all.HasReactionM = all.HasBorings = all.HasColumnTypes = all.HasPunchingShear = true;
    for (const DataLayerEntry& e : offeredDataLayers(all, 1, {}))
        if (e.code == code) return e.text;
    return {};
}

const std::vector<std::string>& punchingShearTitles() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::vector<std::string> t = {
        "إجهاد القص الثاقب", "الإجهاد على الأعمدة", "مساحة القطاع الحرج في القص الثاقب",
        "محيط القطاع الحرج في القص الثاقب", "العمق الفعال للقطاع في القص الثاقب", "نسبة إجهاد القص الثاقب"};
    return t;
}

// Entries can be missing, so a position in this list is not the kind. With springs alone, the
// spring title stands at position 0 but is kind 2; go through columnTypeKind with the text.
std::vector<std::string> columnTypeChoices(const ProjectMethod& m, const ProjectData& d) {
    std::vector<std::string> v;
    add(v, "نظام التحميل", d.NPointLoads > 0);
    add(v, "شروط حدية", m.AnySupports && m.MethodNo != 7 && m.MethodNo != 19);
    add(v, "ركائز يايات", m.AnySprings);
    return v;
}

int columnTypeKind(const std::string& text) {
    if (text == "نظام التحميل") return 0;
    if (text == "شروط حدية") return 1;
    if (text == "ركائز يايات") return 2;
    return -1;
}

// drawSection is written only on a match; on false it keeps the caller's value. The graphic kind
// is tested before the title, so a title with a code is still refused under an excluded kind.
bool sectionResultCode(bool isolatedSlab, int graphicType, const std::string& title, int& drawSection) {
    if (!isolatedSlab) return false;
    const int g = graphicType;
    // Kinds 15 and 23 lie between the excluded ranges and go on to the title lookup.
    if ((g >= 11 && g <= 14) || (g >= 16 && g <= 19) || g == 22 || (g >= 24 && g <= 29)) return false;
    const std::vector<std::string> r = reinforcementTitles();
    // Settlement and both w titles share code 0, so the code does not tell which of them was
    // chosen. Rows are found by title, so their order is free and the codes need not ascend.
    const std::vector<std::pair<std::string, int>> table = {
        {kSettlement, 0}, {kDisplacementW, 0}, {kVerticalW, 0}, {kHorizontalU, 21},
        {kReaction + " Rv", 22}, {kReaction + " Rh", 23}, {kReaction + " M", 24}, {kContact, 1},
        {"عزوم mx", 2}, {"عزوم my", 3}, {"عزوم mxy", 4}, {"قوى القص Qx", 5}, {"قوى القص Qy", 6},
        {kReaction + " V", 7}, {kReaction + " Mx", 8}, {kReaction + " My", 9},
        {r[0], 10}, {r[1], 11}, {r[2], 12}, {r[3], 13}, {kKs, 14}, {kSt, 15}, {kSe, 16}, {kSs, 17},
        {kQul, 18}, {"عزوم رئيسية hm1", 19}, {"عزوم رئيسية hm2", 20}};
    for (const auto& [t, code] : table)
        if (t == title) {
            drawSection = code;
            return true;
        }
    return false;
}

// As with the section code, out stays untouched when the title is not found.
bool nodeResultFile(const std::string& title, NodeResultFile& out) {
    const std::vector<std::string> r = reinforcementTitles();
    struct Row {
        std::string title;
        NodeResultFile f;
    };
    // The extension alone does not identify a result: .H10 holds V or Rh, .H11 My or Rv, .H12 Mx
    // or M, and the title decides. My comes before Mx here, unlike in the section codes, and the
    // reinforcement files alternate top and bottom for x, then y. With factor 100, a stored 0.0123
    // is shown as 1.23.
    const std::vector<Row> rows = {
        {kSettlement, {".PH1", 100, "s", -1, 2}},
        {kDisplacementW, {".PH1", 100, "w", -1, 2}},
        {kVerticalW, {".PH1", 100, "w", -1, 2}},
        {kHorizontalU, {".U_X", 100, "u", -1, 2}},
        {kContact, {".PH2", 1, "q", 0, 3}},
        {"عزوم mx", {".PH3", 1, "mx", 1, 4}},
        {"عزوم my", {".PH4", 1, "my", 1, 4}},
        {"عزوم mxy", {".PH5", 1, "mxy", 1, 4}},
        {"قوى القص Qx", {".PH6", 1, "Qx", 4, 5}},
        {"قوى القص Qy", {".PH7", 1, "Qy", 4, 5}},
        {kReaction + " V", {".H10", 1, "V", -2, 6}},
        {kReaction + " My", {".H11", 1, "My", 2, 6}},
        {kReaction + " Mx", {".H12", 1, "Mx", 2, 6}},
        {kReaction + " Rh", {".H10", 1, "Rh", -2, 6}},
        {kReaction + " Rv", {".H11", 1, "Rv", -2, 6}},
        {kReaction + " M", {".H12", 1, "M", 2, 6}},
        {r[0], {".H13", 1, "As,topx", 7, 8}},
        {r[2], {".H14", 1, "As,botx", 7, 8}},
        {r[1], {".H15", 1, "As,topy", 7, 8}},
        {r[3], {".H16", 1, "As,boty", 7, 8}},
        {kSt, {".PT3", 100, "St", -1, 2}},
        {kSe, {".PP3", 100, "Se", -1, 2}},
        {kSs, {".PV1", 100, "Ss", -1, 2}},
        {kQul, {".QUN", 1, "qul", 0, 3}},
        {kKs, {".PW1", 1, "ks", 3, 7}},
    };
    for (const Row& row : rows)
        if (row.title == title) {
            out = row.f;
            return true;
        }
    return false;
}

}  // namespace graphics
