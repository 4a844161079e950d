// The net editor's menu as data: the entries each data kind shows and
// enables, the states after a mode change, the run-time captions and the
// heading texts of the pile-groups chart.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "data_editor/net_view/menu_model.h"
#include "platform/core/interaction.h"

namespace {

using NetMenu::MenuInputs;
using NetMenu::Model;

// Runs the three steps of opening the editor in order: captions, the entries of the data kind,
// then the states of the mode. The inputs are passed by reference because opening can change them:
// a symmetric boring project comes back with boringMethod 3 instead of 1.
Model opened(MenuInputs& in, int32_t mode = 0) {
    Model m;
    m.SetNetEditorCaptions(in);
    m.ApplyKindMenuSet(in);
    m.MnuCheck(mode, in);
    return m;
}

// Kind-dependent entries usable (shown and enabled) right after opening.
std::set<std::string> usable(const Model& m) {
    // Built once and shared by later calls. Indexed entries get their keys from NetMenu::Key, for
    // example "mnuEditNode(0)" and "mnuEditNode(1)". An entry missing from this list is not
    // noticed by the comparison below, so a new kind-dependent command has to be added here too.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k = {"mnuNodeMark", "mnuElmentMark", "mnuElementData", "mnuRemoveHinge",
                                      "MnuEditHinge", "mnuRemoveFrameDL", "MnuEditFrameDL", "mnuMeshBoundary",
                                      "MnuOpeningBoundary", "MnuNodeBoundary", "MnuLineBoundary",
                                      "mnuautoGeneration", "MnuGenerationType", "MnuNewGeneration", "MnuRefine",
                                      "MnuSmoothNode", "MnuBoundaryFrontPoint", "mnuDistributingLoad"};
        for (int i = 0; i < 2; ++i) k.push_back(NetMenu::Key("mnuEditNode", i));
        for (int i = 0; i < 9; ++i) k.push_back(NetMenu::Key("mnuAddLoad", i));
        for (int i = 0; i < 3; ++i) k.push_back(NetMenu::Key("MnuAddBeamElement", i));
        for (int i = 0; i < 3; ++i) k.push_back(NetMenu::Key("MnuBoringZone", i));
        for (int i = 0; i < 8; ++i) k.push_back(NetMenu::Key("Mnutable", i));
        return k;
    }();
    std::set<std::string> out;
    // An entry counts only if it is both shown and enabled; a greyed entry and an enabled but
    // hidden one are equally useless to the user.
    for (const auto& k : keys)
        if (m.Shown(k) && m.at(k).enabled) out.insert(k);
    return out;
}

// Compares whole sets, so an entry that is usable by mistake fails the test just as a missing one
// does.
TEST(NetviewMenu, EachDataKindOpensWithItsUsableCommands) {
    struct Case {
        int32_t kind;
        bool net;
        std::set<std::string> expected;
    };
    // Kind 1 appears twice because the net decides its commands: with a net, refining and
    // smoothing are offered, without one, drawing boundaries and generating. The two sets have no
    // entry in common.
    const std::vector<Case> cases = {
        {1, true, {"mnuNodeMark", "mnuEditNode(1)", "MnuNewGeneration", "MnuRefine", "MnuSmoothNode",
                   "MnuBoundaryFrontPoint", "Mnutable(4)", "Mnutable(5)"}},
        {1, false, {"mnuMeshBoundary", "MnuOpeningBoundary", "MnuNodeBoundary", "MnuLineBoundary",
                    "mnuautoGeneration", "MnuGenerationType", "Mnutable(0)", "Mnutable(1)", "Mnutable(2)",
                    "Mnutable(3)"}},
        {2, true, {"mnuNodeMark", "Mnutable(0)", "Mnutable(1)"}},
        {3, true, {"Mnutable(0)"}},
        {4, false, {"mnuDistributingLoad", "mnuAddLoad(0)", "mnuAddLoad(1)", "mnuAddLoad(2)", "mnuAddLoad(3)",
                    "mnuAddLoad(4)", "mnuAddLoad(5)", "mnuAddLoad(6)", "mnuAddLoad(7)", "mnuAddLoad(8)",
                    "Mnutable(0)", "Mnutable(1)", "Mnutable(2)", "Mnutable(3)", "Mnutable(4)", "Mnutable(5)",
                    "Mnutable(6)", "Mnutable(7)"}},
        {5, true, {"MnuAddBeamElement(1)", "Mnutable(0)"}},
        {6, true, {"mnuNodeMark"}},
        {7, true, {"mnuNodeMark", "Mnutable(0)", "Mnutable(1)"}},
        {8, true, {"mnuNodeMark", "Mnutable(0)"}},
        {9, true, {"mnuNodeMark", "Mnutable(0)", "Mnutable(1)"}},
        {10, true, {"mnuNodeMark", "MnuEditHinge", "Mnutable(0)", "Mnutable(1)"}},
        {11, true, {"mnuNodeMark", "Mnutable(0)"}},
        {12, true, {"mnuNodeMark", "Mnutable(0)"}},
        {13, true, {"mnuNodeMark", "Mnutable(0)"}},
        {14, true, {"mnuNodeMark", "MnuEditFrameDL", "Mnutable(0)", "Mnutable(1)"}},
        {15, true, {"mnuNodeMark", "Mnutable(0)"}},
    };
    for (const auto& c : cases) {
        MenuInputs in;
        in.dataKind = c.kind;
        in.netPresent = c.net;
        const Model m = opened(in);
        EXPECT_EQ(usable(m), c.expected) << "kind " << c.kind;
        // Node selection checked exactly in mode 8 for the node-bound kinds.
        if (c.kind >= 7 || c.kind == 2) {
            // A copy, since opening may write to its inputs. In mode 8 mnuEditNode(0) becomes
            // enabled, an entry that none of the expected sets above contains for mode 0.
            MenuInputs in8 = in;
            const Model m8 = opened(in8, 8);
            EXPECT_TRUE(m8.at("mnuNodeMark").checked) << c.kind;
            EXPECT_TRUE(m8.at("mnuEditNode(0)").enabled) << c.kind;
        }
    }
}

// Walks through the rules that depend on more than the data kind: the mode, the method and the
// counts of items present. Each block builds its own inputs, and each opening starts from a new
// Model, so no state carries over from one rule to the next.
TEST(NetviewMenu, ModeRulesOfTheNetAndTheOtherKinds) {
    MenuInputs in;
    in.dataKind = 1;
    // A new project without a net drawing its boundary (mode 44).
    Model m = opened(in, 44);
    // While the outer boundary is being drawn its entry is checked and generation is locked, but
    // openings can already be chosen.
    EXPECT_TRUE(m.at("mnuMeshBoundary").checked);
    EXPECT_FALSE(m.at("mnuautoGeneration").enabled);
    EXPECT_TRUE(m.at("MnuOpeningBoundary").enabled);
    EXPECT_FALSE(m.at("mnuNodeMark").enabled);
    // Mode 42: generation needs three boundary segments; drawing a new boundary is off.
    in.nBorderPoint = 2;
    m = opened(in, 42);
    EXPECT_FALSE(m.at("mnuautoGeneration").enabled);
    EXPECT_FALSE(m.at("mnuMeshBoundary").enabled);
    // The limit is tested from both sides: 2 keeps generation off, 3 turns it on.
    in.nBorderPoint = 3;
    m = opened(in, 42);
    EXPECT_TRUE(m.at("mnuautoGeneration").enabled);
    // Grid beams and plane frames never select nodes of the net.
    for (int32_t method : {16, 21}) {
        // A net is present here, so only the method can be what disables the node commands.
        MenuInputs g;
        g.dataKind = 1;
        g.netPresent = true;
        g.methodNo = method;
        m = opened(g);
        EXPECT_FALSE(m.at("mnuNodeMark").enabled) << method;
        EXPECT_FALSE(m.at("mnuEditNode(1)").enabled) << method;
    }
    // Element groups: more than one group enables marking; mode 30 the assignment.
    MenuInputs e;
    e.dataKind = 3;
    // Two is the smallest number of groups that enables marking.
    e.nElementGroup = 2;
    m = opened(e, 30);
    EXPECT_TRUE(m.at("mnuElmentMark").enabled && m.at("mnuElmentMark").checked);
    EXPECT_TRUE(m.at("mnuElementData").enabled);
    EXPECT_FALSE(m.at("MnuFoundation(2)").visible);
    EXPECT_TRUE(m.at("MnuFoundation(1)").visible);
    // The method alone hides this entry: the kind and the group count are the same as in the check
    // before it, which found it visible.
    e.methodNo = 15;
    EXPECT_FALSE(opened(e).at("MnuFoundation(1)").visible);
    // Loads: exactly the tool of the mode is checked; grid beams lose polygons and rectangles.
    MenuInputs l;
    l.dataKind = 4;
    l.methodNo = 16;
    m = opened(l, 13);
    // The flags are added up as 0 or 1. A sum of 1 together with the check of mnuAddLoad(3) below
    // proves that mode 13 leaves the other eight tools unchecked.
    int checked = 0;
    for (int i = 0; i < 9; ++i) checked += m.at(NetMenu::Key("mnuAddLoad", i)).checked;
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(m.at("mnuAddLoad(3)").checked);
    // These entries stay visible and are only greyed, so both flags are tested; hiding them would
    // fail as well.
    for (const char* k : {"mnuAddLoad(5)", "mnuAddLoad(6)", "Mnutable(6)", "Mnutable(7)", "MnuLoadWithFormula(5)"})
        EXPECT_TRUE(m.at(k).visible && !m.at(k).enabled) << k;
    // Beams: deleting and editing need a beam.
    MenuInputs b;
    b.dataKind = 5;
    // One beam is enough to enable mnuAddBeamElement(0), while mode 21 checks entry 1, the tool in
    // use.
    b.nEGrid = 1;
    m = opened(b, 21);
    EXPECT_TRUE(m.at("MnuAddBeamElement(0)").enabled && m.at("MnuAddBeamElement(1)").checked);
    // Borings: a symmetric project works by hand; two borings allow zone type II only.
    MenuInputs z;
    z.dataKind = 6;
    z.iSymtery = 2;
    z.boringMethod = 1;
    z.nB = 5;
    m = opened(z);
    // The change is written back to the inputs, not only shown in the menu. The method counts from
    // 1 and the entries from 0, so method 3 is mnuBoringField(2).
    EXPECT_EQ(z.boringMethod, 3);
    EXPECT_TRUE(m.at("mnuBoringField(2)").checked);
    // Five borings are present, so it is not their number that locks these zone types but the
    // method forced by the symmetry.
    EXPECT_FALSE(m.at("MnuBoringZone(0)").enabled || m.at("MnuBoringZone(1)").enabled);
    MenuInputs z2;
    z2.dataKind = 6;
    z2.nB = 2;
    m = opened(z2);
    EXPECT_FALSE(m.at("MnuBoringZone(0)").enabled);
    EXPECT_TRUE(m.at("MnuBoringZone(1)").enabled);
    // Piles under methods 3 and 4 have no pile-material table.
    MenuInputs p;
    p.dataKind = 9;
    p.methodNo = 3;
    EXPECT_FALSE(opened(p).at("Mnutable(2)").visible);
    p.methodNo = 5;
    p.nPileType = 1;
    EXPECT_TRUE(opened(p).at("Mnutable(2)").visible && opened(p).at("Mnutable(2)").enabled);
    // Kind 0 changes nothing.
    MenuInputs none;
    none.dataKind = 0;
    // Not opened through the helper: only MnuCheck is run, so a difference could come from nowhere
    // else. Mode 8 is used because it checks mnuNodeMark for the node-bound kinds.
    Model before;
    Model after = before;
    after.MnuCheck(8, none);
    EXPECT_EQ(after.at("mnuNodeMark").checked, before.at("mnuNodeMark").checked);
}

// SetNetEditorCaptions returns the plain name of the data kind and also builds it into the menu
// captions. The & in a caption marks the access key, so it belongs to the expected texts of the
// entries but not to the returned name.
TEST(NetviewMenu, CaptionsNameTheDataKind) {
    MenuInputs in;
    in.dataKind = 12;
    Model m;
    EXPECT_EQ(m.SetNetEditorCaptions(in), "ركائز يايات");
    EXPECT_EQ(m.at("mnuFileNew").caption, "&ملف ركائز يايات جديد");
    EXPECT_EQ(m.at("mnuEditNode(1)").caption, "&إضافة ركائز يايات...");
    EXPECT_EQ(m.at("mnuFileExit").caption, "إ&غلاق ملف ركائز يايات");
    in.dataKind = 3;
    // The caption of the main menu carries a marker "|1" after its first letter, which must be
    // gone from the returned name.
    in.materialMenuCaption = "خ|1صائص الأساسات";
    Model g;
    g.SetNetEditorCaptions(in);  // node commands keep their captions
    // The second call on the same model must give the same name, so setting captions can be
    // repeated.
    EXPECT_EQ(g.SetNetEditorCaptions(in), "خصائص الأساسات");
    EXPECT_TRUE(g.at("mnuEditNode(1)").caption.empty());
    in.dataKind = 1;
    Model n;
    n.SetNetEditorCaptions(in);
    EXPECT_EQ(n.at("mnuEditNode(0)").caption, "&حذف عقد");
    EXPECT_EQ(n.at("MnuZoom").caption, "&تخصيص %...");
    EXPECT_EQ(n.at("mnuAddLoad(6)").caption, "أحمال موزعة (م&ستطيل) ...");
    in.dataKind = 9;
    // Here the source caption has an access key and a trailing "..."; both are removed from the
    // name.
    in.pilesMenuCaption = "ال&خوازيق...";
    EXPECT_EQ(Model().SetNetEditorCaptions(in), "الخوازيق");
    EXPECT_EQ(NetMenu::SaveQuestion(7), "هل تريد حفظ التغييرات التي أجريتها على ركائز اليايات؟");
    EXPECT_EQ(NetMenu::HelpTopic(9), "5_20");
    // A kind without a help topic gives an empty string.
    EXPECT_EQ(NetMenu::HelpTopic(12), "");
}

TEST(NetviewMenu, TreeKeysAreUniqueAndTheStandardBarFollowsTheKind) {
    std::set<std::string> keys;
    // insert reports false for a key already in the set, so a duplicate fails here with its name.
    // Entries are looked up by key, and two with the same key could not be told apart.
    for (const auto& e : NetMenu::MenuTree()) EXPECT_TRUE(keys.insert(e.key).second) << e.key;
    // The "-" stands between two groups of buttons and is no menu key. The bar need not be
    // continuous: for kind 9 it goes from Mnutable(0) straight to Mnutable(2).
    EXPECT_EQ(NetMenu::StandardBarKeys(1), (std::vector<std::string>{"Mnutable(0)", "Mnutable(1)", "Mnutable(2)",
                                                                     "Mnutable(3)", "-", "Mnutable(4)", "Mnutable(5)"}));
    EXPECT_EQ(NetMenu::StandardBarKeys(9), (std::vector<std::string>{"Mnutable(0)", "Mnutable(2)"}));
    EXPECT_EQ(NetMenu::StandardBarKeys(4), (std::vector<std::string>{"mnuDistributingLoad", "Mnutable(0)"}));
    Model m;
    // The same key has a different icon for each of these kinds. The last two checks keep 0 and -1
    // apart as separate answers, so a caller must not treat them as one.
    EXPECT_EQ(m.KindIcon("Mnutable(0)", 4), 71);
    EXPECT_EQ(m.KindIcon("Mnutable(0)", 8), 74);
    EXPECT_EQ(m.KindIcon("mnuFileNew", 8), 0);
    EXPECT_EQ(m.KindIcon("Mnutable(3)", 2), -1);
}

// The first heading text follows from the method together with its second argument, the second
// from the method, and the page text from the .AUF file. The three strings are reused between
// calls, so each call also has to overwrite what the previous one left.
TEST(NetviewMenu, HeadingTextsOfThePileChart) {
    plat::ScriptedInteraction ui(plat::ScriptedInteraction::Mode::Batch);
    plat::ScopedInteraction scoped(ui);
    const auto dir = std::filesystem::temp_directory_path() / "netview_heading";
    std::filesystem::create_directories(dir);
    const std::string auf = (dir / "P.AUF").string();
    // A file left by an interrupted run would fill the page text, which the first calls expect to
    // be empty because the file does not exist.
    std::filesystem::remove(auf);
    std::string t1, t2, p;
    // For method 3 the second argument selects the number in the text: 1 gives (2) and 3 gives
    // (3). Method 4 gives (1).
    NetMenu::GetHeadingTexts(3, 1, auf, "P", t1, t2, p);
    EXPECT_EQ(t1, "طريقة (2)");
    NetMenu::GetHeadingTexts(3, 3, auf, "P", t1, t2, p);
    EXPECT_EQ(t1, "طريقة (3)");
    NetMenu::GetHeadingTexts(4, 0, auf, "P", t1, t2, p);
    EXPECT_EQ(t1, "طريقة (1)");
    EXPECT_EQ(t2, "ضغط التلامس الخطي (الطريقة التقليدية)");
    EXPECT_EQ(p, "");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read. Its first three lines become title, date and project and the fourth is not used;
    // the file name comes from the argument "Proj". The lines end in \r\n, yet no \r may show up
    // in the result.
    std::ofstream(auf) << "Title\r\n2026-12-19\r\nRaft\r\nmore\r\n";
    NetMenu::GetHeadingTexts(21, 0, auf, "Proj", t1, t2, p);
    // The text of the call before must be cleared, as method 21 has no first heading.
    EXPECT_EQ(t1, "");
    EXPECT_EQ(t2, "تحليل إطار مستوى");
    EXPECT_EQ(p, "العنوان: Title\nالتاريخ: 2026-12-19\nالمشروع: Raft\nملف: Proj\nرقم الصفحة: 1");
    // Opening the stream again truncates the file, leaving one line where three are needed.
    std::ofstream(auf) << "Title\r\n";
    // Earlier messages are dropped so that the check below can only be met by this call. The page
    // text still holds the full heading from before and must become empty instead of keeping it or
    // part of it.
    ui.clear();
    NetMenu::GetHeadingTexts(4, 0, auf, "P", t1, t2, p);
    EXPECT_EQ(p, "");
    EXPECT_FALSE(ui.messages().empty());
    // Also reached after a failed EXPECT, which does not end the test.
    std::filesystem::remove_all(dir);
}

}  // namespace

// The display choice: the other data kinds with their codes; never the kind
// being edited, at most 7, the borings only in the global system, the codes
// of plane frames and wall plates; chosen texts back to codes in their order.
TEST(NetMenuDisplayChoice, OffersByKindAndMethod) {
    using NetMenu::DisplayOffers;
    // Accepts every item, so the cases show only what kind, method and origin leave out.
    const auto all = [](const std::string&) { return true; };
    // Keeps the order of the offers, so the comparison checks their sequence as well as their
    // content.
    auto codes = [](const std::vector<NetMenu::DisplayOffer>& offers) {
        std::vector<int32_t> out;
        for (const auto& o : offers) out.push_back(o.code);
        return out;
    };
    struct Case {
        int32_t kind, method;
        bool atOrigin;
        std::vector<int32_t> codes;
    };
    // The two rows for kind 2 differ only in atOrigin, and only 57 disappears. Against the row for
    // kind 7, the rows with methods 21 and 22 have 45 and 46 in the place of 37, and 40 and 41 in
    // the place of 39.
    const Case cases[] = {
        {1, 1, true, {37, 57}},                        // the net: loads and borings only
        {4, 1, true, {42, 39, 59, 58, 35, 47, 57}},    // loads: seven others
        {2, 1, true, {42, 59, 58, 35, 37, 47, 57}},    // supports left out
        {2, 1, false, {42, 59, 58, 35, 37, 47}},       // borings need the global system
        {12, 21, true, {40, 59, 58, 35, 45, 47, 57}},  // frame springs: no springs; frame codes
        {13, 22, true, {41, 59, 58, 35, 46, 47, 57}},
        {7, 1, true, {39, 59, 58, 35, 37, 47, 57}},
        {6, 1, true, {42, 39, 59, 58, 35, 37, 47}},    // borings edited: not offered
    };
    for (const Case& c : cases)
        EXPECT_EQ(codes(DisplayOffers(c.kind, c.method, c.atOrigin, all, nullptr)), c.codes)
            << "kind " << c.kind << " method " << c.method;
    // only the items with data, with the main window's captions (marker and "..." removed)
    const auto some = DisplayOffers(
        3, 1, true, [](const std::string& k) { return k == "mnuPiles" || k == "mnuLoads"; },
        [](const std::string& k) { return k == "mnuPiles" ? std::string("ال|1خوازيق...") : std::string(); });
    // ASSERT ends the test here if the count is wrong, before the two elements are accessed. The
    // second caption function returns an empty string for the loads, and the offer then falls back
    // to its built-in caption.
    ASSERT_EQ(some.size(), 2u);
    EXPECT_EQ(some[0].caption, "الخوازيق");
    EXPECT_EQ(some[1].caption, "الأحمال");
    // The codes follow the order of the given texts, 37 before 58, although the offers list 58
    // first. The unknown text in the middle is skipped without leaving a gap.
    EXPECT_EQ(NetMenu::DisplayCodesOf({"الأحمال", "غير معروف", "الخوازيق"}, 1, nullptr), (std::vector<int32_t>{37, 58}));
    // The reverse direction depends on the method too: 45 under method 21 gives the same text that
    // stands for 37 under method 1.
    EXPECT_EQ(NetMenu::DisplayTextsOf({58, 45}, 21, nullptr), (std::vector<std::string>{"الخوازيق", "الأحمال"}));
}
