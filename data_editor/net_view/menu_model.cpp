// The net editor's menu tree, captions, menu sets and menu states.
#include "data_editor/net_view/menu_model.h"

#include <fstream>
#include <stdexcept>

#include "common/core/cls_kalder.h"
#include "platform/core/vb_error.h"
#include "data_editor/core/global_files.h"
#include "files/codecs/dialog_data_files.h"
#include "platform/core/paths.h"

namespace NetMenu {

namespace {

// Holds the editor's menu as a fixed tree of string keys plus one changeable state per key, and
// fits those states to the data kind being edited, a number from 1 to 15. The Model constructor
// creates a state for each key in the tree. After that SetNetEditorCaptions, ApplyKindMenuSet and
// MnuCheck build on one another in that order: the second copies captions the first wrote and
// disables table items that the third may enable again. Shown and KindIcon combine these states
// with the tree's parent links and the icon table. The free functions near the end map a kind to
// toolbar keys, file patterns and texts without touching a Model, and GetHeadingTexts also reads a
// project file.
const std::vector<std::pair<std::string, int>> kArrays = {
    {"MnuVeiwGrToolBar", 6}, {"mnuEditNode", 2},   {"mnuAddLoad", 9},     {"MnuAddBeamElement", 3},
    {"MnuBoringZone", 3},    {"Mnutable", 8},      {"MnuFoundation", 4},  {"mnuBoringField", 3},
    {"MnuLoadWithFormula", 7}};

// Builds a flat list in which the parent key alone expresses nesting. A parent is entered before
// its children, and siblings stand in menu order, so a new entry belongs at the place where it
// should appear. The key strings are repeated literally throughout the Model methods, so renaming
// one here means renaming it there too.
std::vector<TreeEntry> buildTree() {
    std::vector<TreeEntry> t;
    // An icon of -1 means the entry has no picture of its own; the last field marks separators and
    // is false here.
    auto add = [&](const std::string& key, const std::string& parent, int icon = -1, const std::string& sc = {}) {
        t.push_back({key, parent, icon, sc, false});
    };
    // Separators get real keys, so they can be hidden like other items, as ApplyKindMenuSet does
    // with mnuDashTable.
    auto sep = [&](const std::string& key, const std::string& parent) { t.push_back({key, parent, -1, {}, true}); };
    // Expands a control array into one entry per index: arr("MnuFoundation", 4, ...) adds
    // MnuFoundation(0) to MnuFoundation(3).
    auto arr = [&](const std::string& name, int n, const std::string& parent) {
        for (int i = 0; i < n; ++i) add(Key(name, i), parent);
    };
    // The root is the one entry with an empty parent, which is what ends the upward walk in
    // Model::Shown.
    const std::string R = "GrMENUBAR";
    add(R, "");
    add("mnuFile", R);
    add("mnuFileNew", "mnuFile", 0, "Ctrl+N");
    add("mnuFileOpen", "mnuFile", 1, "Ctrl+O");
    add("mnuFileSave", "mnuFile", 2);
    add("mnuFileSaveAs", "mnuFile");
    sep("mnuFileDash", "mnuFile");
    add("mnuFileExit", "mnuFile", 3, "Ctrl+Q");
    add("MnuVeiw", R);
    add("mnu_Toolbar", "MnuVeiw");
    arr("MnuVeiwGrToolBar", 6, "mnu_Toolbar");
    sep("MnuVeiwDashRestToolBar", "mnu_Toolbar");
    add("mnuResetToolbar", "mnu_Toolbar");
    const std::string E = "mnuGraphicEdit";
    add(E, R);
    add("mnuUndo", E, 4, "Ctrl+Z");
    add("mnuRedo", E, 5, "Ctrl+Y");
    sep("MnuDoDash", E);
    add("mnuElmentMark", E);
    add("mnuElementData", E);
    add("mnuNodeMark", E);
    // The two node commands are added singly instead of through arr because only the first carries
    // a shortcut.
    add("mnuEditNode(0)", E, -1, "Ctrl+X");
    add("mnuEditNode(1)", E);
    add("mnuRemoveHinge", E);
    add("MnuEditHinge", E);
    add("mnuRemoveFrameDL", E);
    add("MnuEditFrameDL", E);
    arr("mnuAddLoad", 9, E);
    arr("MnuAddBeamElement", 3, E);
    arr("MnuBoringZone", 3, E);
    sep("mnuDashMeshBoundary", E);
    add("mnuMeshBoundary", E);
    add("MnuOpeningBoundary", E);
    add("MnuNodeBoundary", E);
    add("MnuLineBoundary", E);
    sep("MnuDashGridBased", E);
    add("MnuGridBased", E, 6);
    add("MnuFENetGeneration", R);
    add("MnuGenerationType", "MnuFENetGeneration");
    add("MnuNewGeneration", "MnuFENetGeneration");
    add("mnuautoGeneration", "MnuFENetGeneration");
    sep("MnuDashGeneration", "MnuFENetGeneration");
    add("MnuSmoothNode", "MnuFENetGeneration");
    add("MnuBoundaryFrontPoint", "MnuFENetGeneration");
    add("MnuRefine", "MnuFENetGeneration");
    add("mnuMaintable", R);
    add("mnuDistributingLoad", "mnuMaintable", 7);
    // The eight table items are split four and four so that the separator can fall between index 3
    // and index 4.
    arr("Mnutable", 4, "mnuMaintable");
    sep("mnuDashTable", "mnuMaintable");  // before the node coordinates of the FE net
    for (int i = 4; i < 8; ++i) add(Key("Mnutable", i), "mnuMaintable");
    add("MnuFoundationProp", R);
    arr("MnuFoundation", 4, "MnuFoundationProp");
    add("mnuBorField", R);
    arr("mnuBoringField", 3, "mnuBorField");
    add("MnuFormula", R);
    arr("MnuLoadWithFormula", 7, "MnuFormula");
    add("Mnuoption", R);
    add("mnuPlotPar", "Mnuoption", 8);
    add("mnuBeschriftung", "Mnuoption", 9);
    sep("Mnudashoption", "Mnuoption");
    add("mnuAddData", "Mnuoption", 10);
    add("mnuFormat", R);
    add("MnuLineFormat", "mnuFormat", 11);
    add("MnuPainFormat", "mnuFormat", 12);
    add("mnuOrdinate", "mnuFormat", 13);
    sep("MnudashFormat", "mnuFormat");
    add("mnuFontSizeandName", "mnuFormat", 14);
    add("MnuWindow", R);
    add("MnuZoomIn", "MnuWindow", 15);
    add("MnuZoomAus", "MnuWindow", 16);
    add("MnuZoomWindow", "MnuWindow", 17);
    add("MnuZoom", "MnuWindow", 17);
    sep("MnudashWindow", "MnuWindow");
    add("mnuRedraw", "MnuWindow", 18);
    add("mnuHelp", R);
    add("mnuHelpContents", "mnuHelp", 19);
    add("mnuShortDescription", "mnuHelp", 20);
    add("mnuNewVersion", "mnuHelp", 21);
    sep("mnuHelpDash", "mnuHelp");
    add("mnuAbout", "mnuHelp", 22);
    return t;
}

// Pictures that replace an item's default one while a given kind is edited. The map is built on
// the first call and then shared, and a kind without an entry simply falls back to the tree's
// icons in KindIcon.
const std::map<int32_t, std::vector<std::pair<std::string, int>>>& kindIcons() {
    static const std::map<int32_t, std::vector<std::pair<std::string, int>>> m = [] {
        std::map<int32_t, std::vector<std::pair<std::string, int>>> k;
        k[1] = {{"mnuNodeMark", 23}, {"mnuEditNode(0)", 24}, {"mnuEditNode(1)", 25}, {"mnuMeshBoundary", 26},
                {"MnuOpeningBoundary", 27}, {"MnuNodeBoundary", 28}, {"MnuLineBoundary", 29}};
        // Consecutive pictures follow the index: Mnutable(0) gets 30 and Mnutable(5) gets 35.
        for (int i = 0; i <= 5; ++i) k[1].push_back({Key("Mnutable", i), 30 + i});
        k[2] = {{"mnuNodeMark", 23}, {"mnuEditNode(0)", 43}, {"mnuEditNode(1)", 44}, {"Mnutable(1)", 45}, {"Mnutable(0)", 71}};
        k[3] = {{"mnuElmentMark", 55}, {"mnuElementData", 56}, {"Mnutable(0)", 56}, {"Mnutable(1)", 57}};
        for (int i = 0; i <= 3; ++i) k[3].push_back({Key("MnuFoundation", i), 58 + i});
        k[4] = {{"mnuAddLoad(7)", 62}, {"mnuAddLoad(8)", 63}, {"Mnutable(0)", 71}};
        for (int i = 0; i <= 6; ++i) k[4].push_back({Key("mnuAddLoad", i), 64 + i});
        k[5] = {{"Mnutable(1)", 39}};
        for (int i = 0; i <= 2; ++i) k[5].push_back({Key("MnuAddBeamElement", i), 36 + i});
        k[6] = {{"mnuNodeMark", 23}};
        // Three parallel blocks of three pictures: index 1 gives 47 for the zone command, 50 for
        // the boring field and 53 for the table.
        for (int i = 0; i <= 2; ++i) {
            k[6].push_back({Key("MnuBoringZone", i), 46 + i});
            k[6].push_back({Key("mnuBoringField", i), 49 + i});
            k[6].push_back({Key("Mnutable", i), 52 + i});
        }
        k[7] = {{"mnuNodeMark", 23}, {"mnuEditNode(0)", 40}, {"mnuEditNode(1)", 41}, {"Mnutable(1)", 42}, {"Mnutable(0)", 71}};
        k[8] = {{"mnuNodeMark", 23}, {"mnuEditNode(0)", 72}, {"mnuEditNode(1)", 73}, {"Mnutable(0)", 74}};
        k[9] = {{"mnuNodeMark", 23}, {"mnuEditNode(0)", 75}, {"mnuEditNode(1)", 76}, {"Mnutable(0)", 77}};
        k[10] = {{"mnuNodeMark", 23}, {"mnuEditNode(0)", 43}, {"mnuEditNode(1)", 44}, {"Mnutable(0)", 45},
                 {"mnuRemoveHinge", 78}, {"MnuEditHinge", 79}, {"Mnutable(1)", 80}};
        k[11] = {{"mnuNodeMark", 23}, {"mnuEditNode(0)", 43}, {"mnuEditNode(1)", 44}, {"Mnutable(0)", 45}};
        k[12] = {{"mnuNodeMark", 23}, {"mnuEditNode(0)", 40}, {"mnuEditNode(1)", 41}, {"Mnutable(0)", 42}};
        // Copies the finished list, so it has to stay below the assignment of kind 12; later edits
        // to one would not reach the other.
        k[13] = k[12];
        k[14] = {{"mnuNodeMark", 23}, {"mnuEditNode(0)", 81}, {"mnuEditNode(1)", 82}, {"mnuRemoveFrameDL", 83},
                 {"MnuEditFrameDL", 84}, {"Mnutable(0)", 85}, {"Mnutable(1)", 86}};
        k[15] = {{"mnuNodeMark", 23}, {"mnuEditNode(0)", 87}, {"mnuEditNode(1)", 88}, {"Mnutable(0)", 89}};
        return k;
    }();
    return m;
}

// Changes the first occurrence only and returns the text untouched when the pattern is absent, so
// captions without a marker pass through unharmed.
std::string replaceFirst(std::string s, const std::string& from, const std::string& to) {
    const auto p = s.find(from);
    if (p != std::string::npos) s.replace(p, from.size(), to);
    return s;
}

}  // namespace

// The one place that forms indexed keys, such as Key("Mnutable", 4) giving "Mnutable(4)". Literal
// keys elsewhere must match this form exactly, without spaces.
std::string Key(const std::string& name, int index) { return name + "(" + std::to_string(index) + ")"; }

// Turns a text into a caption according to a one-letter code. '&' marks the mnemonic letter: A and
// B put it in front, E and F put it where the text has the marker "|1", and C leaves the text's
// own. B, C and E also append "...". With 'E', "ab|1cd" becomes "ab&cd...". D has no case and,
// like other unlisted letters, returns the text unchanged.
std::string Compose(char how, const std::string& t) {
    switch (how) {
        case 'A': return "&" + t;
        case 'B': return "&" + t + "...";
        case 'C': return t + "...";
        case 'E': return replaceFirst(t, "|1", "&") + "...";
        case 'F': return replaceFirst(t, "|1", "&");
        default: return t;
    }
}

// Drops the "|1" marker so that the same source text can serve inside a title, where a mnemonic is
// unwanted.
std::string PlainName(const std::string& marked) { return replaceFirst(marked, "|1", ""); }

// Recovers plain text from a finished caption: "&Piles..." becomes "Piles". Every '&' goes, a
// doubled one included, but only the first "..." is removed.
std::string TextFromMenu(const std::string& caption) {
    std::string s;
    for (char c : caption)
        if (c != '&') s += c;
    const auto p = s.find("...");
    if (p != std::string::npos) s.erase(p, 3);
    return s;
}

// Built on the first call and kept for the life of the program, so callers may hold on to the
// reference. The tree itself never changes; all changes go into Model::items_.
const std::vector<TreeEntry>& MenuTree() {
    static const std::vector<TreeEntry> t = buildTree();
    return t;
}

// Gives each key in the tree a state, with default values for ordinary items. After this, at()
// succeeds for the whole tree.
Model::Model() {
    for (const auto& e : MenuTree())
        if (!e.separator) items_[e.key];
    // A caption of "-" is the usual sign for a separator line; the caption methods below never
    // overwrite it.
    for (const auto& e : MenuTree())
        if (e.separator) items_[e.key].caption = "-";
    items_["GrMENUBAR"].caption = "شريط القوائم";
}

// Strict lookup that throws for an unknown key. The methods that change the model use operator[]
// instead, which would quietly create a new state for a misspelt key, so spelling errors there do
// not show up as exceptions.
const ItemState& Model::at(const std::string& key) const {
    const auto it = items_.find(key);
    if (it == items_.end()) throw std::out_of_range("menu key " + key);
    return it->second;
}

// An item counts as shown only if it and all its ancestors are visible. For Mnutable(0) the walk
// checks Mnutable(0), mnuMaintable and GrMENUBAR. This is why ApplyKindMenuSet can hide MnuFormula
// or mnuBorField without touching their children. A key found in neither the states nor the tree
// gives true.
bool Model::Shown(const std::string& key) const {
    std::string k = key;
    while (!k.empty()) {
        const auto it = items_.find(k);
        if (it != items_.end() && !it->second.visible) return false;
        // Stays empty when the key is not in the tree, which ends the loop just as reaching the
        // root does.
        std::string parent;
        for (const auto& e : MenuTree())
            if (e.key == k) parent = e.parent;
        k = parent;
    }
    return true;
}

// Looks in the kind's own list first, then in the tree. For mnuEditNode(0) kind 8 gives 72, while
// kind 3 has no entry and yields the tree's -1; mnuFileNew gives 0 for every kind.
int Model::KindIcon(const std::string& key, int32_t kind) const {
    const auto k = kindIcons().find(kind);
    if (k != kindIcons().end())
        for (const auto& [name, icon] : k->second)
            if (name == key) return icon;
    // Table items change meaning with the kind, so without a picture for this kind they get none.
    // The test is for a prefix: rfind with position 0 can match only at the start.
    if (key.rfind("Mnutable(", 0) == 0) return -1;
    for (const auto& e : MenuTree())
        if (e.key == key) return e.icon;
    return -1;
}

// Writes the captions and returns the plain title of the kind, which is also built into the file
// commands. It changes neither visibility nor enabling. Run it before ApplyKindMenuSet: it gives
// Mnutable(0) to Mnutable(3) their kind 1 texts, which that method replaces for other kinds, so
// running it afterwards would bring the wrong table captions back.
std::string Model::SetNetEditorCaptions(const MenuInputs& in) {
    auto& m = items_;
    auto set = [&](const std::string& key, char how, const std::string& text) { m[key].caption = Compose(how, text); };
    set("mnuFile", 'A', "ملف");
    // The main window lends these; until it does they keep captions of their own.
    static const std::map<std::string, std::string> lent = {
        {"MnuVeiw", "&عرض"}, {"mnu_Toolbar", "&أشرطة الأدوات"}, {"mnuResetToolbar", "إ&عادة تعيين أشرطة الأدوات"},
        {"mnuHelp", "م&ساعدة"}, {"mnuHelpContents", "&محتويات التعليمات"}, {"mnuShortDescription", "&وصف مختصر"},
        {"mnuNewVersion", "ال&جديد في هذا الإصدار"}, {"mnuAbout", "&حول البرنامج..."}};
    // A caption supplied by the main window wins and is taken as it stands, mnemonic and dots
    // included; the text here is only the fallback.
    for (const auto& [k, own] : lent) {
        const auto it = in.mainWindowCaptions.find(k);
        m[k].caption = it != in.mainWindowCaptions.end() ? it->second : own;
    }
    set("mnuGraphicEdit", 'D', "ر&سومياً");
    set("mnuUndo", 'D', "ترا&جع");
    set("mnuRedo", 'D', "إ&عادة");
    set("mnuElmentMark", 'D', "تح&ديد عناصر");
    set("mnuElementData", 'A', "نماذج العناصر");
    set("mnuNodeMark", 'C', "تح&ديد عقد");
    set("mnuRemoveHinge", 'B', "حذف مفصلة");
    set("MnuEditHinge", 'B', "تحرير المفصلات");
    set("mnuRemoveFrameDL", 'B', "حذف حمل العنصر");
    set("MnuEditFrameDL", 'B', "تحرير حمل العنصر");
    set("mnuAddLoad(0)", 'B', "أحمال مركزة");
    // Joined by hand because the mnemonic belongs on the axis letter, x here and y in the next
    // item, to tell two otherwise equal captions apart. The first operand must be a std::string,
    // since two literals cannot be added.
    m["mnuAddLoad(1)"].caption = std::string("عزوم") + " M&x" + "...";
    m["mnuAddLoad(2)"].caption = std::string("عزوم") + " M&y" + "...";
    set("mnuAddLoad(3)", 'E', "أحمال |1خطية");
    set("mnuAddLoad(4)", 'E', "|1عزوم خطية");
    // Items 5 and 6 share one marked text. Item 5 turns the marker into its mnemonic; item 6
    // strips it and puts the mnemonic in its own suffix, so each caption ends up with exactly one
    // '&'.
    m["mnuAddLoad(5)"].caption = Compose('F', "أحمال |1موزعة") + " (" + "مضلع" + ") " + "...";
    m["mnuAddLoad(6)"].caption = PlainName("أحمال |1موزعة") + " (" + "م&ستطيل" + ") " + "...";
    set("mnuAddLoad(7)", 'C', "&حذف أحمال");
    set("mnuAddLoad(8)", 'C', "&تحرير أحمال");
    set("MnuAddBeamElement(0)", 'C', "&حذف كمرات");
    set("MnuAddBeamElement(1)", 'C', "&إضافة كمرات");
    set("MnuAddBeamElement(2)", 'B', "تحرير كمرات");
    set("MnuBoringZone(0)", 'B', "منطقة النوع I");
    set("MnuBoringZone(1)", 'C', "من&طقة النوع II");
    set("MnuBoringZone(2)", 'C', "منطقة النو&ع III");
    set("mnuMeshBoundary", 'D', "اركان البلاطة بال&فارة");
    set("MnuOpeningBoundary", 'D', "إضافة &فتحة");
    set("MnuNodeBoundary", 'D', "&إضافة نقط مرجعية");
    set("MnuLineBoundary", 'D', "إضافة &خطوط مرجعية");
    set("MnuGridBased", 'B', "المحاور المتعامدة");
    set("MnuFENetGeneration", 'D', "توليد ال&شبكة");
    set("MnuGenerationType", 'B', "نوع التوليد");
    set("MnuNewGeneration", 'D', "توليد &جديد");
    set("mnuautoGeneration", 'C', "توليد &شبكة العناصر المحددة");
    set("MnuSmoothNode", 'A', "تنعيم الشبكة");
    set("MnuBoundaryFrontPoint", 'D', "ت&وجيه العناصر الحدية");
    set("MnuRefine", 'B', "تدقيق الشبكة");
    set("mnuMaintable", 'A', "في جدول");
    set("mnuDistributingLoad", 'C', "&توزيع الأحمال المركزة");
    set("Mnutable(0)", 'B', "اركان البلاطة");
    set("Mnutable(1)", 'C', "اركان ال&فتحات");
    set("Mnutable(2)", 'C', "نقط مرجعية");
    set("Mnutable(3)", 'C', "خطوط مرجعية");
    set("mnuBoringField(0)", 'D', "طريقة الا&ستكمال بين الجسات");
    set("mnuBoringField(1)", 'D', "طريقة تقسيم ال&مساحات");
    set("mnuBoringField(2)", 'D', "&تقسيم-يدوي للجسات مع العقد");
    set("Mnuoption", 'D', "&خيارات");
    set("mnuPlotPar", 'C', "إعدادات ال&رسم");
    set("mnuBeschriftung", 'E', "|1إظهار القيم");
    set("mnuAddData", 'D', "عر&ض تجميعي...");
    set("mnuFormat", 'D', "&تهيئة");
    set("MnuLineFormat", 'E', "|1تهيئة الخطوط");
    set("MnuPainFormat", 'C', "ألوان التعب&ئة");
    set("mnuOrdinate", 'E', "أق|1صى بعد");
    set("mnuFontSizeandName", 'E', "|1خط");
    set("MnuWindow", 'D', "&إطار");
    set("MnuZoomIn", 'D', "ت&صغير");
    set("MnuZoomAus", 'D', "ت&كبير");
    set("MnuZoomWindow", 'C', "تكبير في إ&طار");
    set("MnuZoom", 'E', "|1تخصيص %");
    set("mnuRedraw", 'D', "كامل ال&صفحة");

    // Stays empty for a kind outside 1 to 15; the file captions below are then written without a
    // subject.
    std::string title;
    // Titles must be free of mnemonics because they are set inside captions that bring their own.
    // Kind 3 therefore strips the "|1" marker from its borrowed text, while kind 9 borrows a
    // finished caption and strips '&' and the dots.
    switch (in.dataKind) {
        case 1: title = "شبكة العناصر المحددة"; break;
        case 2: case 10: case 11: title = "ركائز/ شروط حدية"; break;
        case 3: title = PlainName(in.materialMenuCaption); break;
        case 4: case 14: case 15: title = "الأحمال"; break;
        case 5: title = "كمرات"; break;
        case 6:
            title = "مناطق الجسات";
            m["mnuBorField"].caption = "&" + title;
            break;
        case 7: case 12: case 13: title = PlainName("ركائ|1ز يايات"); break;
        case 8: title = PlainName("|1هبوط إضافي"); break;
        case 9: title = TextFromMenu(in.pilesMenuCaption); break;
        default: break;
    }
    // Takes the adding text first and the deleting text second, although index 1 is the adding
    // command and index 0 the deleting one.
    auto nodeCmds = [&](char how, const std::string& add, const std::string& del) {
        set("mnuEditNode(1)", how, add);
        set("mnuEditNode(0)", how, del);
    };
    // Kinds 3, 5 and 6 have no case because ApplyKindMenuSet hides both node commands for them.
    // Kind 4 hides them too and only needs its formula menu named.
    switch (in.dataKind) {
        case 1: nodeCmds('D', "&إضافة عقد", "&حذف عقد"); break;
        case 2: case 10: case 11: nodeCmds('B', "إضافة ركائز/شروط حدية", "حذف ركائز/شروط حدية"); break;
        case 7: case 12: case 13: nodeCmds('B', "إضافة ركائز يايات", "حذف ركائز يايات"); break;
        case 8: nodeCmds('B', "إضافة هبوط إضافي", "حذف هبوط إضافي"); break;
        case 9: nodeCmds('B', "إضافة خوازيق", "حذف خوازيق"); break;
        case 14: case 15: nodeCmds('B', "إضافة أحمال عقدية", "حذف أحمال عقدية"); break;
        case 4: set("MnuFormula", 'D', "استخدام معا&دلة"); break;
        default: break;
    }
    m["mnuFileNew"].caption = "&" + std::string("ملف ") + title + " جديد";
    m["mnuFileOpen"].caption = "&فتح ملف " + title + "...";
    m["mnuFileSave"].caption = "&حفظ ملف " + title;
    m["mnuFileSaveAs"].caption = "حفظ ملف " + title + " &باسم" + "...";
    m["mnuFileExit"].caption = "إ&غلاق ملف " + title;
    return title;
}

// Common part of the kinds whose data sit on nodes. It brings back items that ApplyKindMenuSet has
// just hidden, so it must run after that hiding.
void Model::showNodeDataItems(int32_t kind) {
    auto& m = items_;
    for (const char* k : {"mnuMaintable", "Mnutable(0)", "mnuEditNode(0)", "mnuEditNode(1)", "Mnutable(1)"})
        m[k].visible = true;
    m["Mnutable(0)"].enabled = m["Mnutable(1)"].enabled = true;
    // Kinds 10 and 14 each get one extra pair of commands, for hinges and for member loads.
    if (kind == 10) m["mnuRemoveHinge"].visible = m["MnuEditHinge"].visible = true;
    if (kind == 14) m["mnuRemoveFrameDL"].visible = m["MnuEditFrameDL"].visible = true;
    // These kinds have a single table. The loop above has already shown the second one, so this
    // line must follow it.
    if (kind == 8 || kind == 11 || kind == 12 || kind == 13 || kind == 15) m["Mnutable(1)"].visible = false;
}

// Chooses which items exist for the kind and gives the table items their kind-specific captions.
// It first hides everything that depends on the kind, then shows what the kind needs, so switching
// from one kind to another leaves nothing behind. An unknown kind keeps just the hidden baseline.
// Call MnuCheck afterwards, as several items shown here are still disabled.
void Model::ApplyKindMenuSet(const MenuInputs& in) {
    auto& m = items_;
    auto hide = [&](const std::string& k) { m[k].visible = false; };
    auto show = [&](const std::string& k) { m[k].visible = true; };
    auto enable = [&](const std::string& k) { m[k].enabled = true; };
    for (const char* k : {"mnuMeshBoundary", "MnuOpeningBoundary", "MnuNodeBoundary", "MnuLineBoundary",
                          "mnuDashMeshBoundary", "mnuDashTable", "MnuFENetGeneration", "mnuDistributingLoad", "MnuFoundationProp",
                          "mnuBorField", "mnuRemoveHinge", "MnuEditHinge", "mnuRemoveFrameDL", "MnuEditFrameDL",
                          "mnuElmentMark", "mnuElementData", "MnuNewGeneration", "mnuMaintable", "MnuFormula",
                          "MnuGenerationType", "MnuSmoothNode", "MnuBoundaryFrontPoint", "MnuRefine"})
        hide(k);
    for (int i = 0; i < 9; ++i) hide(Key("mnuAddLoad", i));
    for (int i = 0; i < 3; ++i) hide(Key("MnuBoringZone", i)), hide(Key("MnuAddBeamElement", i));
    for (int i = 0; i < 2; ++i) hide(Key("mnuEditNode", i));
    // Starts at 1 because Mnutable(0) is part of every kind's set and is not hidden here. The
    // others are also disabled, and each kind, or MnuCheck, must enable those it uses.
    for (int i = 1; i < 8; ++i) hide(Key("Mnutable", i)), m[Key("Mnutable", i)].enabled = false;
    // Shown by default; kinds 3, 4 and 5 hide it again.
    show("mnuNodeMark");
    const int32_t k = in.dataKind;
    auto B = [](const std::string& t) { return Compose('B', t); };
    auto E = [](const std::string& t) { return Compose('E', t); };
    switch (k) {
        case 1:
            for (const char* s : {"mnuDashMeshBoundary", "mnuMeshBoundary", "MnuOpeningBoundary", "MnuNodeBoundary",
                                  "MnuLineBoundary", "MnuFENetGeneration", "MnuGenerationType", "mnuEditNode(0)",
                                  "mnuEditNode(1)", "MnuSmoothNode", "MnuBoundaryFrontPoint", "MnuRefine",
                                  "MnuNewGeneration", "mnuMaintable"})
                show(s);
            for (int i = 0; i <= 5; ++i) show(Key("Mnutable", i));
            // The separator is needed only here, where tables stand on both sides of it: 0 to 3
            // above, 4 and 5 below.
            show("mnuDashTable");
            // SetNetEditorCaptions names only tables 0 to 3, so these two get their captions here.
            // Whether they are enabled depends on the net and is settled in MnuCheck.
            m["Mnutable(4)"].caption = B("إحداثيات العقد");
            m["Mnutable(5)"].caption = B("العقد الواصلة");
            break;
        case 2:
            showNodeDataItems(k);
            m["Mnutable(0)"].caption = B("نماذج الأعمدة");
            m["Mnutable(1)"].caption = B("قيود العقد");
            break;
        case 3:
            for (const char* s : {"mnuMaintable", "MnuFoundationProp", "Mnutable(1)", "mnuElementData", "mnuElmentMark"})
                show(s);
            hide("mnuNodeMark");
            hide("MnuFoundation(2)");
            hide("MnuFoundation(3)");
            // Method 15 has no foundation depth item, and its unit weight caption below speaks of
            // the slab's material instead of the foundation's.
            m["MnuFoundation(1)"].visible = in.methodNo != 15;
            for (int i = 1; i <= 3; ++i) enable(Key("MnuFoundation", i));
            enable("Mnutable(0)");
            // Uses the same borrowed text as the title, but here the marker becomes a mnemonic
            // instead of being dropped.
            m["MnuFoundationProp"].caption = Compose('F', in.materialMenuCaption);
            m["Mnutable(0)"].caption = B("نماذج العناصر");
            m["Mnutable(1)"].caption = E("|1مناطق النماذج");
            m["MnuFoundation(0)"].caption =
                B(in.methodNo == 15 ? "وزن وحدة الحجوم لمادة البلاطة" : "وزن وحدة الحجوم لمادة الأساس");
            m["MnuFoundation(1)"].caption = B("عمق التأسيس");
            m["MnuFoundation(2)"].caption = B("إحداثي نقطة الأصل");
            m["MnuFoundation(3)"].caption = B("منسوب التأسيس بالنسبة إلى منسوب إسناد ثابت");
            break;
        case 4:
            for (const char* s : {"mnuDistributingLoad", "mnuMaintable", "MnuFormula"}) show(s);
            for (int i = 0; i < 9; ++i) show(Key("mnuAddLoad", i)), enable(Key("mnuAddLoad", i));
            for (int i = 0; i < 8; ++i) show(Key("Mnutable", i)), enable(Key("Mnutable", i));
            for (int i = 0; i < 7; ++i) show(Key("MnuLoadWithFormula", i)), enable(Key("MnuLoadWithFormula", i));
            hide("mnuNodeMark");
            // Method 16 greys out the last two load commands together with their tables and
            // formula items. Table indexes run one higher because Mnutable(0) is taken, so
            // commands 5 and 6 pair with tables 6 and 7. This has to follow the loops above, which
            // enable everything.
            if (in.methodNo == 16)
                for (const char* s : {"mnuAddLoad(5)", "mnuAddLoad(6)", "Mnutable(6)", "Mnutable(7)",
                                      "MnuLoadWithFormula(5)", "MnuLoadWithFormula(6)"})
                    m[s].enabled = false;
            m["Mnutable(0)"].caption = B("نماذج الأعمدة");
            // Table n repeats the caption of load command n - 1, for example Mnutable(1) that of
            // mnuAddLoad(0). The commands must already have their captions, hence
            // SetNetEditorCaptions first.
            for (int n = 1; n <= 7; ++n) m[Key("Mnutable", n)].caption = m[Key("mnuAddLoad", n - 1)].caption;
            for (int n = 0; n <= 6; ++n) m[Key("MnuLoadWithFormula", n)].caption = m[Key("mnuAddLoad", n)].caption;
            break;
        case 5:
            show("Mnutable(0)"), show("Mnutable(1)"), show("mnuMaintable");
            for (int i = 0; i < 3; ++i) show(Key("MnuAddBeamElement", i));
            hide("mnuNodeMark");
            // Only the first table is enabled outright; the second waits for MnuCheck, which asks
            // for nEGrid above 0.
            enable("Mnutable(0)");
            m["Mnutable(0)"].caption = B("نماذج الكمرات");
            m["Mnutable(1)"].caption = E("ال|1كمرات");
            break;
        case 6:
            show("mnuMaintable"), show("mnuBorField");
            for (int n = 0; n < 3; ++n) {
                show(Key("Mnutable", n)), show(Key("MnuBoringZone", n)), show(Key("mnuBoringField", n));
                // Here the indexes agree, table n with zone command n, and again the source
                // captions must have been written before.
                m[Key("Mnutable", n)].caption = m[Key("MnuBoringZone", n)].caption;
            }
            break;
        case 7:
            showNodeDataItems(k);
            m["Mnutable(0)"].caption = B("نماذج الأعمدة");
            m["Mnutable(1)"].caption = E("ركائ|1ز يايات");
            break;
        case 8:
            showNodeDataItems(k);
            m["Mnutable(0)"].caption = E("|1هبوط إضافي");
            break;
        case 9:
            showNodeDataItems(k);
            show("Mnutable(2)");
            // Methods 3 and 4 do without the third table. Enabling it below does not bring it
            // back, since visibility and enabling are separate flags.
            if (in.methodNo == 3 || in.methodNo == 4) hide("Mnutable(2)");
            enable("Mnutable(2)");
            m["Mnutable(0)"].caption = E("|1نماذج الخوازيق");
            m["Mnutable(1)"].caption = E("|1مواقع الخوازيق ونماذجها");
            m["Mnutable(2)"].caption = E("مادة |1الخازوق");
            break;
        case 10:
            showNodeDataItems(k);
            // Kind 10 moves the node restraints to the first table, where kind 2 has them second,
            // and uses the second for hinges.
            m["Mnutable(0)"].caption = B("قيود العقد");
            m["Mnutable(1)"].caption = B("المفصلات");
            break;
        case 11:
            showNodeDataItems(k);
            m["Mnutable(0)"].caption = B("قيود العقد");
            break;
        case 12: case 13:
            showNodeDataItems(k);
            m["Mnutable(0)"].caption = E("ركائ|1ز يايات");
            break;
        case 14:
            showNodeDataItems(k);
            m["Mnutable(0)"].caption = E("|1أحمال عقدية");
            m["Mnutable(1)"].caption = B("حمل العناصر");
            break;
        case 15:
            showNodeDataItems(k);
            m["Mnutable(0)"].caption = E("|1أحمال عقدية");
            break;
        default: break;
    }
}

// Refreshes check marks and enabling for the current mode and data; it changes no captions and no
// visibility, so it can be repeated after each change of mode. The inputs are not const because
// kind 6 may correct boringMethod in the caller's copy. A kind outside 1 to 15 changes nothing.
void Model::MnuCheck(int32_t mode, MenuInputs& in) {
    auto& m = items_;
    const int32_t k = in.dataKind;
    if (k < 1 || k > 15) return;
    // Shared by the node kinds: mode 8 ticks the node selection, and only then can nodes be added
    // to or deleted from, while selection itself stays available.
    auto nodeSelection = [&] {
        m["mnuNodeMark"].checked = mode == 8;
        m["mnuEditNode(0)"].enabled = m["mnuEditNode(1)"].enabled = mode == 8;
        m["mnuNodeMark"].enabled = true;
    };
    switch (k) {
        case 1: {
            m["mnuNodeMark"].checked = m["mnuEditNode(1)"].checked = false;
            // A present net opens the commands that work on it and its node tables; the next loop
            // does the reverse for the commands and tables that define the slab before generation.
            for (const char* s : {"mnuNodeMark", "MnuRefine", "MnuNewGeneration", "Mnutable(4)", "Mnutable(5)"})
                m[s].enabled = in.netPresent;
            for (const char* s : {"mnuautoGeneration", "MnuGenerationType", "mnuMeshBoundary", "MnuOpeningBoundary",
                                  "MnuNodeBoundary", "MnuLineBoundary", "Mnutable(0)", "Mnutable(1)", "Mnutable(2)",
                                  "Mnutable(3)"})
                m[s].enabled = !in.netPresent;
            m["MnuOpeningBoundary"].checked = mode == 45;
            m["MnuNodeBoundary"].checked = mode == 47;
            m["MnuLineBoundary"].checked = mode == 46;
            m["mnuMeshBoundary"].checked = mode == 44;
            // Baseline for the node commands: deleting is off until mode 8 turns it on, and adding
            // follows the node selection.
            m["mnuEditNode(0)"].enabled = false;
            m["mnuEditNode(1)"].enabled = m["mnuNodeMark"].enabled;
            if (mode == 8) {
                m["mnuNodeMark"].checked = true;
                m["mnuEditNode(0)"].enabled = true;
                m["mnuEditNode(1)"].checked = false;
            } else if (mode == 9) {
                m["mnuNodeMark"].checked = false;
                m["mnuEditNode(0)"].enabled = false;
                m["mnuEditNode(1)"].checked = true;
            } else if (mode == 42 || mode == 45 || mode == 46 || mode == 47) {
                // Fewer than three border points cannot enclose an area, so generation is blocked.
                // With no net, mode 45 and two points, the opening command is ticked while
                // generation and the mesh boundary are greyed out.
                if (in.nBorderPoint < 3) m["mnuautoGeneration"].enabled = false;
                m["mnuMeshBoundary"].enabled = false;
            } else if (mode == 44) {
                m["mnuautoGeneration"].enabled = false;
            }
            // Methods 16 and 21 rule out node selection even when a net is present. The adding
            // command copied the earlier value above, so it is set again on the next line.
            m["mnuNodeMark"].enabled = m["mnuNodeMark"].enabled && in.methodNo != 16 && in.methodNo != 21;
            m["mnuEditNode(1)"].enabled = m["mnuNodeMark"].enabled;
            // Both follow refinement, which was set from netPresent; the method restriction just
            // above does not affect them.
            m["MnuSmoothNode"].enabled = m["MnuBoundaryFrontPoint"].enabled = m["MnuRefine"].enabled;
            m["MnuRefine"].checked = mode == 476;
            break;
        }
        case 2: case 11: case 15:
            nodeSelection();
            m["Mnutable(1)"].enabled = true;
            break;
        case 7: case 8: case 12: case 13: nodeSelection(); break;
        case 3:
            // Selecting elements and the second table are off when there is exactly one element
            // group.
            m["mnuElmentMark"].enabled = m["Mnutable(1)"].enabled = in.nElementGroup != 1;
            m["mnuElmentMark"].checked = mode == 30;
            m["mnuElementData"].enabled = mode == 30;
            break;
        case 4:
            // Modes 10 to 18 map to load commands 0 to 8, so mode 13 ticks mnuAddLoad(3) and
            // clears the rest.
            for (int i = 0; i <= 8; ++i) m[Key("mnuAddLoad", i)].checked = mode == 10 + i;
            break;
        case 5:
            // Deleting, editing and the second table need nEGrid above 0. The adding command,
            // index 1, is left alone so that the first beam can be entered.
            m["Mnutable(1)"].enabled = m["MnuAddBeamElement(0)"].enabled = m["MnuAddBeamElement(2)"].enabled =
                in.nEGrid > 0;
            for (int i = 0; i <= 2; ++i) m[Key("MnuAddBeamElement", i)].checked = mode == 20 + i;
            break;
        case 6: {
            // Any iSymtery other than 1 forces method 3, and the caller sees the change. With
            // iSymtery 2 and boringMethod 1, the method becomes 3 and the third field is ticked,
            // yet both zone commands stay disabled because they also require iSymtery to be 1.
            if (in.iSymtery != 1) in.boringMethod = 3;
            for (int i = 0; i <= 2; ++i) m[Key("mnuBoringField", i)].checked = false;
            // Methods count from 1 and keys from 0, so method 3 ticks mnuBoringField(2). The range
            // test keeps other values from creating a key that does not exist; they leave all
            // three unticked.
            if (in.boringMethod > 0 && in.boringMethod <= 3) m[Key("mnuBoringField", in.boringMethod - 1)].checked = true;
            const bool byHand = in.boringMethod == 3, unsym = in.iSymtery == 1;
            m["mnuNodeMark"].enabled = byHand;
            // With nB equal to 2, method 3 and iSymtery 1, this command is off and the next one is
            // on.
            m["MnuBoringZone(0)"].enabled = in.nB > 2 && byHand && unsym;
            m["MnuBoringZone(1)"].enabled = in.nB > 1 && byHand && unsym;
            m["mnuNodeMark"].checked = mode == 8;
            m["MnuBoringZone(0)"].checked = mode == 50;
            m["MnuBoringZone(1)"].checked = mode == 51;
            // Reads the check mark set three lines earlier, so the order matters: the third zone
            // is available only in mode 8.
            m["MnuBoringZone(2)"].enabled = m["mnuNodeMark"].checked;
            // The tables mirror their zone commands and therefore come after them.
            m["Mnutable(0)"].enabled = m["MnuBoringZone(0)"].enabled;
            m["Mnutable(1)"].enabled = m["MnuBoringZone(1)"].enabled;
            m["Mnutable(2)"].enabled = m["mnuNodeMark"].checked;
            break;
        }
        case 9:
            nodeSelection();
            // Overrides the unconditional enabling in ApplyKindMenuSet: the third table needs at
            // least one pile type.
            m["Mnutable(2)"].enabled = in.nPileType > 0;
            break;
        case 10:
            // Removing needs an existing hinge, while editing and the table are always open so
            // that the first one can be entered.
            m["mnuRemoveHinge"].enabled = in.nHinge > 0;
            m["MnuEditHinge"].enabled = m["Mnutable(1)"].enabled = true;
            m["mnuRemoveHinge"].checked = mode == 36;
            m["MnuEditHinge"].checked = mode == 35;
            nodeSelection();
            break;
        case 14:
            nodeSelection();
            m["Mnutable(1)"].enabled = true;
            // Same rule as for hinges: removal needs at least one member load, editing does not.
            m["mnuRemoveFrameDL"].enabled = in.nMemberLoad > 0;
            m["MnuEditFrameDL"].enabled = true;
            m["mnuRemoveFrameDL"].checked = mode == 38;
            m["MnuEditFrameDL"].checked = mode == 37;
            break;
        default: break;
    }
}

// Lists the keys for the kind's toolbar in display order. The entry "-" stands for a gap and is no
// key of the tree, so passing it to Model::at would throw. The list does not look at menu state:
// kind 2 includes Mnutable(2), which ApplyKindMenuSet hides.
std::vector<std::string> StandardBarKeys(int32_t k) {
    // Both ends are included, so range("Mnutable", 4, 5) gives two keys.
    auto range = [](const std::string& name, int a, int b) {
        std::vector<std::string> v;
        for (int i = a; i <= b; ++i) v.push_back(Key(name, i));
        return v;
    };
    auto cat = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    switch (k) {
        // Seven entries: four tables, the gap and two more tables, matching the separator in the
        // menu.
        case 1: return cat(cat(range("Mnutable", 0, 3), {"-"}), range("Mnutable", 4, 5));
        case 2: case 10: case 11: return range("Mnutable", 0, 2);
        case 3: return cat(range("MnuFoundation", 0, 3), range("Mnutable", 0, 1));
        case 4: return {"mnuDistributingLoad", "Mnutable(0)"};
        case 5: case 7: case 12: case 13: case 14: case 15: return range("Mnutable", 0, 1);
        case 6: return cat(range("mnuBoringField", 0, 2), range("Mnutable", 0, 2));
        case 9: return {"Mnutable(0)", "Mnutable(2)"};
        // Serves kind 8 as well as unknown kinds.
        default: return {"Mnutable(0)"};
    }
}

// Topics exist for kinds 1 to 9; any other kind returns an empty string, which the caller has to
// expect.
std::string HelpTopic(int32_t k) {
    static const std::map<int32_t, std::string> t = {{1, "5_3"}, {2, "5_6"}, {3, "5_13"}, {4, "5_16"}, {5, "5_4"},
                                                     {6, "5_15"}, {7, "5_5"}, {8, "5_19"}, {9, "5_20"}};
    const auto it = t.find(k);
    return it == t.end() ? std::string() : it->second;
}

// Joins a fixed beginning to the name of the data; kinds that share data share the wording. An
// unknown kind returns an empty string instead of half a question.
std::string SaveQuestion(int32_t k) {
    const std::string p = "هل تريد حفظ التغييرات التي أجريتها على ";
    switch (k) {
        case 1: return p + "شبكة العناصر المحددة؟";
        case 2: case 10: case 11: return p + "الشروط الحدية؟";
        case 3: return p + "نماذج العناصر؟";
        case 4: case 14: case 15: return p + "الأحمال؟";
        case 5: return p + "الكمرات؟";
        case 6: return p + "مناطق الجسات؟";
        case 8: return p + "الهبوط الإضافي؟";
        case 9: return p + "معطيات الخوازيق؟";
        case 7: case 12: case 13: return p + "ركائز اليايات؟";
        default: return {};
    }
}

// The table is read by position, with an unused first slot so that kind 1 sits at index 1; kind 14
// gives "PCF". A new kind needs both an entry at its own position and a higher upper bound in the
// test.
std::string KindExtension(int32_t k) {
    static const char* ext[] = {"", "PL6", "P31", "P21", "PC1", "GL1", "P41", "P35", "PV1",
                                "PIL", "P61", "P71", "P81", "P91", "PCF", "PCW"};
    return k >= 1 && k <= 15 ? ext[k] : "";
}

// Kind 4 can be opened from five file types, though KindExtension names just one for it. Other
// kinds get a single pattern, such as "*.PL6" for kind 1, and an unknown kind an empty list
// instead of a bare "*.".
std::vector<std::string> KindOpenPatterns(int32_t k) {
    if (k == 4) return {"*.PC1", "*.PH2", "*.H10", "*.H11", "*.H12"};
    const std::string e = KindExtension(k);
    return e.empty() ? std::vector<std::string>{} : std::vector<std::string>{"*." + e};
}

// Names the menu item that belongs to a kind's data, several kinds sharing one. These keys are not
// in MenuTree, so a Model does not know them.
std::string KindDataItem(int32_t k) {
    switch (k) {
        case 1: return "mnuNet";
        case 2: case 10: case 11: return "mnuBoundaryCondition";
        case 3: return "mnuMatrial";
        case 4: case 14: case 15: return "mnuLoads";
        case 5: return "mnuBeamElement";
        case 6: return "mnuArrangementOfBoring";
        case 7: case 12: case 13: return "MnuSpringSupport";
        case 8: return "mnuAdditionalSettlement";
        case 9: return "mnuPiles";
        default: return {};
    }
}

// Fills the heading texts for a calculation method and the project block. Method 1 gives t1 with "
// (7)" and its name in t2; methods 21 and 22 have a name but no number, so t1 stays empty; method
// 9 has a number but no name. An unknown method leaves both empty.
void GetHeadingTexts(int32_t methodNo, int32_t nB, const std::string& aufPath, const std::string& proda,
                     std::string& t1, std::string& t2, std::string& project) {
    // Clearing first means that each early return below leaves project empty instead of holding
    // the previous text.
    t1.clear(), t2.clear(), project.clear();
    const std::string layered = std::string(" (") + "نموذج تربة طبقي" + ")";
    const std::string halfSpace = std::string(" (") + "نموذج تربة نصف فراغي" + ")";
    std::string num;
    switch (methodNo) {
        case 1: num = " (7)", t2 = "معامل الأنضغاط (حذف)"; break;
        case 2: num = " (5)", t2 = "مرن متجانس وممتد لانهائياً"; break;
        // The number depends on nB as well: 1 gives " (2)", anything else " (3)". Method 9 follows
        // the same rule.
        case 3: num = nB == 1 ? " (2)" : " (3)", t2 = "معامل الياي المتغير للتربة"; break;
        case 4: num = " (1)", t2 = "ضغط التلامس الخطي (الطريقة التقليدية)"; break;
        case 5: num = " (6)", t2 = "معامل الأنضغاط (تكرار)" + layered; break;
        case 6: num = " (4)", t2 = "تحسين معامل الياي المتغير للتربة" + layered; break;
        case 7: num = " (8)", t2 = "معامل الأنضغاط للبلاطات الجاسئة" + layered; break;
        case 8: num = " (2)", t2 = "معامل الياي الثابت للتربة"; break;
        case 9: num = nB == 1 ? " (2)" : " (3)"; break;
        case 13: num = " (9)", t2 = layered; break;
        case 17: num = " (6)", t2 = "معامل الأنضغاط (تكرار)" + halfSpace; break;
        case 18: num = " (4)", t2 = "تحسين معامل الياي المتغير للتربة" + halfSpace; break;
        case 19: num = " (8)", t2 = "معامل الأنضغاط للبلاطات الجاسئة" + halfSpace; break;
        case 20: num = " (9)", t2 = halfSpace; break;
        case 21: t2 = "تحليل إطار مستوى"; break;
        case 22: t2 = "تحليل إجهادات مستوى"; break;
        default: break;
    }
    if (!num.empty()) t1 = "طريقة" + num;
    // Set before the existence check, so this shared static changes even when the file is missing.
    ClsKalder::Prod = aufPath;
    if (!plat::fileExists(aufPath)) return;
    try {
        // A result other than 0 means the file did not open, so the function leaves without
        // closing number 1.
        if (GLOBAL::OpenDataFile(aufPath, 1) != 0) return;
        // the description's own reader: its code page, and a file short of a line told as such
        const kalfiles::ProjectDescription d = kalfiles::readProjectDescription(aufPath);
        GLOBAL::CloseDataFile(1);
        // Assigned only after the description has been read in full, so a failed read leaves
        // project empty. The file line shows proda rather than aufPath, and the page number is
        // always 1.
        project = "العنوان" + std::string(": ") + d.Title + "\n" + "التاريخ" + ": " + d.Date + "\n" + "المشروع" +
                  ": " + d.Project + "\n" + "ملف" + ": " + proda + "\n" + "رقم الصفحة" + ": " + "1";
    } catch (const std::exception& e) {
        // A read error is reported here and goes no further; the caller notices only the empty
        // project text. File number 1 is closed on this path too, so that it does not stay open
        // after a failure.
        ClsKalder::KalderErrorHandling(e);
        GLOBAL::CloseDataFile(1);
    }
}

}  // namespace NetMenu
