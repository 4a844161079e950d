// Choice lists by graphic kind and method, data layers and section codes.
#include <gtest/gtest.h>

#include "graphics/core/choice_lists.h"

using graphics::ProjectMethod;
using graphics::showOption;

namespace {

// Sets just the number and the plane text; the tests switch on single flags themselves. The text
// begins with a blank because it is appended to captions, as the first check of
// CaptionsAndSpecialKinds shows.
ProjectMethod method(int no) {
    ProjectMethod m;
    m.MethodNo = no;
    m.PlaneText = no == 21 ? " في المستوى" : " في المسقط الأفقي";
    return m;
}

}  // namespace

TEST(GraphicsChoiceLists, ResultListsByMethod) {
    struct Case {
        int method;
        size_t count;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {1, 10, "هبوط s", "ضغوط التلامس q"},    // s, q, 5 forces, ks, hm1, hm2
        {4, 10, "ازاحات w", "ضغوط التلامس q"},
        {15, 8, "ازاحات w", "عزوم mx"},
        {16, 1, "ازاحات w", nullptr},
        {21, 2, "ازاحات رأسية w", "ازاحات أفقية u"},
        {22, 14, "ازاحات رأسية w", "ازاحات أفقية u"},
        {7, 3, "هبوط s", "ضغوط التلامس q"},
    };
    for (const Case& c : cases) {
        const auto list = showOption(3, method(c.method)).OptText;
        // Ends the test on a wrong count, so the entries read below are known to exist.
        ASSERT_EQ(list.size(), c.count) << c.method;
        EXPECT_EQ(list[0], c.first) << c.method;
        // Method 16 offers a single entry, so there is no index 1 to read.
        if (c.second) {
            EXPECT_EQ(list[1], c.second) << c.method;
        }
    }
    // Plain method 4 has the contact pressure at index 1; with piles that entry drops out and the
    // moments mx move up.
    ProjectMethod piled = method(4);
    piled.AnyPiledRaft = true;
    EXPECT_EQ(showOption(3, piled).OptText[1], "عزوم mx") << "no contact pressure for piles";
    // Five entries more than the ten listed for plain method 1 above. V takes index 7, right after
    // s, q and the five forces at 0 to 6, and the reinforcement starts at 8.
    ProjectMethod design = method(1);
    design.AnyConcreteDesign = true;
    design.HasReactionV = true;
    const auto d = showOption(2, design).OptText;
    EXPECT_EQ(d.size(), 15u);
    EXPECT_EQ(d[7], "ردود الأفعال V");
    EXPECT_EQ(d[8], "تسليح علوي في الاتجاه-س As,topx");
    // The method number is still 1, which alone gives ten entries. The system's method 11 takes
    // precedence and gives three, as many as method 7 in the table.
    ProjectMethod rigidSystem = method(1);
    rigidSystem.SystemMethod = 11;
    EXPECT_EQ(showOption(1, rigidSystem).OptText.size(), 3u) << "systems of rigid slabs get the rigid list";
}

TEST(GraphicsChoiceLists, CaptionsAndSpecialKinds) {
    const ProjectMethod m = method(1);
    EXPECT_EQ(showOption(3, m).FormCaption, "قيم النتائج في المسقط الأفقي");
    EXPECT_EQ(showOption(0, m).FormCaption, "عرض رسومي للنتائج");
    EXPECT_EQ(showOption(11, m).FormCaption, "التشوه في التربة على هيئة متجهات");
    // A tag that is a word instead of a number leads to the general caption, the same as kind 0.
    EXPECT_EQ(showOption(graphics::kindFromTag("ZoomWindow"), m).FormCaption, "عرض رسومي للنتائج");
    EXPECT_EQ(graphics::kindFromTag("17"), 17);
    EXPECT_TRUE(showOption(9, m).OptText.empty()) << "no reactions";
    EXPECT_EQ(showOption(25, method(21)).OptText[0], "القوى العمودية-كمرات N");
    EXPECT_EQ(showOption(24, m).OptText[0], "عزوم اللي-كمرات Mt");
    // A copy, so that the data list checked at the end still comes from the method without soil
    // results.
    ProjectMethod soil = m;
    soil.AnySoilDisplacements = soil.AnySoilStresses = soil.AnySoilStrains = true;
    EXPECT_EQ(showOption(3, soil, 2).OptText.size(), 25u);
    EXPECT_EQ(showOption(3, soil, 1).OptText[0], "هبوط s") << "the foundation plane keeps the slab list";
    // Compares the whole vector, so the order and the number of entries are fixed along with the
    // texts.
    const auto data = showOption(17, m).OptText;
    EXPECT_EQ(data, (std::vector<std::string>{"ترقيم الشبكة", "محاور س/ص", "نماذج العناصر", "تخانة البلاطة",
                                              "نظام التحميل"}));
}

TEST(GraphicsChoiceLists, DataLayersOfTheCombinedDisplay) {
    ProjectMethod m = method(1);
    m.HasReactionRv = true;
    // With the reactions Rv switched on, code 54 follows the four codes 33 to 36. Codes are
    // compared in the order offered.
    auto layers = graphics::offeredDataLayers(m, 1, "نظام التحميل");
    std::vector<int> codes;
    for (const auto& e : layers) codes.push_back(e.code);
    EXPECT_EQ(codes, (std::vector<int>{33, 34, 35, 36, 54}));
    EXPECT_EQ(graphics::offeredDataLayers(m, 3, {}).size(), 2u) << "a vertical soil plane";
    EXPECT_EQ(graphics::dataLayerTitle(54), "ردود الأفعال Rv");
    // A code without a title gives an empty string instead of an error.
    EXPECT_EQ(graphics::dataLayerTitle(40), "");
    ProjectMethod frame = method(21);
    frame.BeamSystem = true;
    EXPECT_EQ(graphics::offeredDataLayers(frame, 1, {}).size(), 3u) << "beam system: no element groups";
    // Switched on this late because the exact list of codes compared above does not contain 57.
    // The borings are expected as the last layer.
    m.HasBorings = true;
    EXPECT_EQ(graphics::offeredDataLayers(m, 1, {}).back().code, 57);
}

TEST(GraphicsChoiceLists, SectionCodes) {
    struct Case {
        int kind;
        const char* title;
        bool ok;
        int code;
    };
    // Kind and title must both fit: the settlement is accepted in kind 3 but refused in kind 17,
    // and the loading system is refused even in kind 3 because it is no result.
    const Case cases[] = {
        {3, "هبوط s", true, 0},          {2, "ضغوط التلامس q", true, 1},  {4, "عزوم mxy", true, 4},
        {3, "ردود الأفعال M", true, 24}, {3, "تسليح سفلي في الاتجاه-ص As,boty", true, 13},
        {3, "عزوم رئيسية hm2", true, 20}, {17, "هبوط s", false, 0},        {24, "عزوم اللي-كمرات Mt", false, 0},
        {3, "نظام التحميل", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at -1 because 0 is a valid code, that of the settlement.
        int code = -1;
        EXPECT_EQ(graphics::sectionResultCode(true, c.kind, c.title, code), c.ok) << c.title;
        if (c.ok) {
            EXPECT_EQ(code, c.code) << c.title;
        }
    }
    // The same kind and title gave code 0 in the table. With false as first argument they are
    // refused, and the caller's variable must stay untouched.
    int code = -1;
    EXPECT_FALSE(graphics::sectionResultCode(false, 3, "هبوط s", code));
    EXPECT_EQ(code, -1);
}
