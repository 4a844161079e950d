// The table choice of the listing commands over the common choice dialogs,
// and the page model of the listings.
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/core/cls_kalder.h"
#include "lists/core/page_model.h"
#include "lists/core/table_choice.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"

namespace {

// The names start at index 0 here, but the dialogs receive them from index 1: tables(4) gives "T1"
// at [0], which a dialog sees at [1].
std::vector<std::string> tables(int n) {
    std::vector<std::string> t;
    for (int i = 1; i <= n; ++i) t.push_back("T" + std::to_string(i));
    return t;
}

// Stand-ins of the two dialogs: what they were shown, and what they answer.
struct Dialogs {
    std::string title, prompt, preselected;
    std::vector<std::string> shown, marked;
    bool cancel = false;
    std::string pick;                  // the single choice ("" keeps the preselection)
    std::vector<std::string> answer;   // the marked names (from index 1)
    Dialogs() {
        ClsKalder::ShowMenuViewHook = [this](const std::string& t, std::vector<std::string>& opts, std::string& chosen,
                                             const std::string& p, const std::string&) {
            title = t, prompt = p, preselected = chosen, shown = opts;
            // The pick is written even when the answer is cancel. This lets a test prove that the
            // caller ignores the name a cancelled dialog hands back.
            if (!pick.empty()) chosen = pick;
            return cancel;
        };
        ClsKalder::ShowGroupListHook = [this](const std::string& t, const std::string& p,
                                              std::vector<std::string>& opts, std::vector<std::string>& chosen) {
            // The incoming marks are recorded before the next line overwrites them with the
            // answer, as the same argument carries both.
            title = t, prompt = p, shown = opts, marked = chosen;
            chosen = answer;
            return cancel;
        };
    }
    ~Dialogs() {
        ClsKalder::ShowMenuViewHook = nullptr;
        ClsKalder::ShowGroupListHook = nullptr;
    }
};

}  // namespace

TEST(TableChoice, SingleChoiceOfTheViewKinds) {
    Dialogs d;
    lists::ListDocState s;
    s.DocType = 2;
    s.ChosenTable = "T3";
    d.pick = "T2";
    // A return of 0 means a choice was made and stored in the state; -1 means the state keeps its
    // earlier choice.
    ASSERT_EQ(lists::ChooseTables(s, 4, [] { return tables(4); }), 0);
    EXPECT_EQ(s.ChosenTable, "T2");
    EXPECT_EQ(s.TableCount, 4);
    EXPECT_EQ(d.title, "إظهار جداول النتائج");
    EXPECT_EQ(d.prompt, "اختار العنصر الذى يتطلب إظهاره");
    EXPECT_EQ(d.preselected, "T3");  // the table viewed last
    ASSERT_EQ(d.shown.size(), 5u);  // from index 1
    EXPECT_EQ(d.shown[1], "T1");
    EXPECT_EQ(ClsKalder::HelpTitle, "قائمة من النتائج");
    EXPECT_NE(ClsKalder::HelpText.find("هذه النافذة تتيح بإظهار قائمة من النتائج على الشاشة.\r\r"), std::string::npos);

    // Cancelled: the choice stays.
    d.cancel = true;
    d.pick = "T4";
    EXPECT_EQ(lists::ChooseTables(s, 4, [] { return tables(4); }), -1);
    EXPECT_EQ(s.ChosenTable, "T2");
}

TEST(TableChoice, CheckListOfTheListingKinds) {
    Dialogs d;
    lists::ListDocState s;
    s.DocType = 4;
    // Index 0 of the answer is a filler, so the stored choice moves down by one: answer[1] "T2"
    // lands in ChosenTables[0].
    d.answer = {"", "T2", "T5", "T9"};
    ASSERT_EQ(lists::ChooseTables(s, 1, [] { return tables(10); }), 0);
    EXPECT_EQ(s.TableCount, 10);
    EXPECT_EQ(d.title, "طباعة جداول النتائج");
    EXPECT_EQ(d.prompt, "اختار العناصر التي يتطلب طباعتها");
    EXPECT_EQ(d.marked, d.shown);  // every offered table starts marked
    EXPECT_EQ(s.ChosenTables[0], "T2");
    EXPECT_EQ(s.ChosenTables[1], "T5");
    EXPECT_EQ(s.ChosenTables[2], "T9");
    // The places after the last marked name must be empty, or names from an earlier and longer
    // choice would be listed too.
    for (size_t i = 3; i < s.ChosenTables.size(); ++i) EXPECT_EQ(s.ChosenTables[i], "") << i;
    EXPECT_EQ(ClsKalder::HelpTitle, "طبع جداول النتائج");

    // Nothing marked, or cancelled: -1 and the previous choice kept.
    for (bool cancel : {false, true}) {
        d.cancel = cancel;
        d.answer = {""};
        EXPECT_EQ(lists::ChooseTables(s, 1, [] { return tables(10); }), -1) << cancel;
        EXPECT_EQ(s.ChosenTables[1], "T5");
    }
}

TEST(TableChoice, NoProjectOrAFailingCatalogueAsksNothing) {
    Dialogs d;
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    lists::ListDocState s;
    s.DocType = 1;
    bool asked = false;
    // With 0 as second argument the call ends before the catalogue callback runs, which the flag
    // asked records.
    EXPECT_EQ(lists::ChooseTables(s, 0, [&] {
        asked = true;
        return tables(2);
    }), -1);
    EXPECT_FALSE(asked);
    // The error of the catalogue does not leave ChooseTables; the caller sees -1, the same as
    // after a cancel.
    EXPECT_EQ(lists::ChooseTables(s, 4, []() -> std::vector<std::string> {
        throw plat::VbError(plat::kErrFileNotFound, "ملف 'P.BAU' غير موجود!");
    }), -1);
    // Both hooks set the title, so an empty one proves that neither dialog was opened.
    EXPECT_TRUE(d.title.empty());
    EXPECT_EQ(lists::ChooseTables(s, 4, [] { return std::vector<std::string>{}; }), -1);
    EXPECT_TRUE(d.title.empty());
}

// CharsPerLine = W / w - 1 and LinesPerPage = H / h - 1 of whole twips,
// rounded half to even.
TEST(PageModel, PlacesAndLinesOfThePrintableArea) {
    struct Case {
        double W, H, w, h;
        int chars, lines;
    };
    // The last row shows that the sizes are rounded before the division: 11349.5 / 99.5 - 1 would
    // be 113.07 and give 113, while 11350 / 100 - 1 = 112.5 gives 112.
    const Case cases[] = {
        {11339, 16000, 100, 200, 112, 79},    // 112.39 places
        {11350, 16100, 100, 200, 112, 80},    // 112.5 -> 112; 79.5 -> 80
        {11450, 15900, 100, 200, 114, 78},    // 113.5 -> 114; 78.5 -> 78
        {11349.5, 16000, 99.5, 200.5, 112, 79},  // 11350 / 100 - 1 = 112.5; 200.5 -> 200
    };
    for (const Case& c : cases) {
        const lists::PageModel m = lists::pageModel(c.W, c.H, c.w, c.h);
        EXPECT_EQ(m.CharsPerLine, c.chars) << c.W << " / " << c.w;
        EXPECT_EQ(m.LinesPerPage, c.lines) << c.H << " / " << c.h;
    }
    // A character width of 0.4 rounds to 0 whole twips, which cannot divide the page width, so an
    // error is raised instead of a page model.
    EXPECT_THROW(lists::pageModel(11339, 16000, 0.4, 200), plat::VbError);
    lists::ListFont f;
    EXPECT_EQ(f.effectiveSize(), 8.0f);  // unset: 8 points, and it stays set
    // The first call wrote the default back into Size, so code reading the field directly
    // afterwards gets 8 as well.
    EXPECT_EQ(f.Size, 8.0f);
    // Being bold is tied to the weight 700 itself and is not a threshold: 800 is heavier and still
    // does not count.
    for (int w : {400, 600, 800}) {
        f.Weight = w;
        EXPECT_FALSE(f.bold()) << w;
    }
    f.Weight = 700;
    EXPECT_TRUE(f.bold());
}
