// The load summary: which lines each method shows, unplaced loads, buttons.
#include <gtest/gtest.h>

#include "solver/loadvector/load_summary.h"

using namespace loadvector;

namespace {

// Fixture shared by the tests, with values that agree with each other: P = Pe + Pa - Pw = 100 +
// 300 - 40 = 360. The raft checks rely on them too, since Pw / A = 40 / 20 = 2.00 and 100 * SumMy
// / P = 7200 / 360 = 20.00, so changing one total can break several expectations.
SummaryInput input(int method) {
    SummaryInput in;
    in.MethodNo = method;
    in.TypeOfFoundationDepth = "N";
    in.totals.Pe = 100;
    in.totals.Pa = 300;
    in.totals.Pw = 40;
    in.totals.P = 360;
    in.totals.A = 20;
    in.totals.Qo = 18;
    in.totals.SumMy = 72;
    in.totals.Ix = 1.5;
    in.totals.Iy = 2.5;
    return in;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Counts CRLF pairs, stepping two bytes past each match. Text after the last pair is not counted,
// so every expected line must end in CRLF.
int lineCount(const std::string& text) {
    int n = 0;
    for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) ++n;
    return n;
}

}  // namespace

TEST(LoadVectorSummary, LinesPerMethod) {
    const SummaryUnits u = defaultSummaryUnits();
    const std::string grid = buildLoadSummary(input(16), u).LoadSummaryText;
    // The heading and the blank line each contribute one CRLF, hence the 2 added to the three
    // value lines.
    EXPECT_EQ(lineCount(grid), 2 + 3) << "heading, blank line and three lines";
    EXPECT_TRUE(has(grid, " po "));
    EXPECT_FALSE(has(grid, "Mx"));

    // Method 15 leaves out water and overburden, so the formula printed beside P must drop Pw as
    // well.
    const std::string floor = buildLoadSummary(input(15), u).LoadSummaryText;
    EXPECT_FALSE(has(floor, "Pw"));
    EXPECT_FALSE(has(floor, "Qo"));
    EXPECT_TRUE(has(floor, "(P = Pe + Pa)"));
    EXPECT_TRUE(has(floor, "خواص البلاطة"));

    // The match is exact to the byte: this formula has two spaces after the equals sign, while the
    // one for method 15 has one.
    const std::string raft = buildLoadSummary(input(3), u).LoadSummaryText;
    EXPECT_TRUE(has(raft, "(P =  Pe + Pa - Pw)"));
    EXPECT_TRUE(has(raft, " Qw "));
    EXPECT_TRUE(has(raft, "= 2.00")) << "Qw = Pw / A";
    EXPECT_TRUE(has(raft, "= 20.00")) << "ex = 100 SumMy / P cm";
    EXPECT_TRUE(has(raft, "خصائص الأساسات"));

    // Same method and totals with only the depth type changed from "N" to "J": the Qw line goes
    // and Qo is still shown.
    SummaryInput j = input(3);
    j.TypeOfFoundationDepth = "J";
    const std::string depths = buildLoadSummary(j, u).LoadSummaryText;
    EXPECT_FALSE(has(depths, " Qw "));
    EXPECT_TRUE(has(depths, " Qo "));

    // ex divides by P, so with P = 0 the line has to be left out instead of showing a meaningless
    // number.
    SummaryInput zero = input(3);
    zero.totals.P = 0;
    EXPECT_FALSE(has(buildLoadSummary(zero, u).LoadSummaryText, " ex "));
}

TEST(LoadVectorSummary, UnplacedLoadsAreListed) {
    SummaryInput in = input(3);
    // The flag after the name selects the format: false gives a force with one decimal (30.0),
    // true a moment in kN.m with two (4.50).
    in.unplaced = {{"حمل مركز رقم 2", false, 30}, {"عزم Mx رقم 1", true, 4.5}};
    const SummaryUnits u = defaultSummaryUnits();
    const std::string text = buildLoadSummary(in, u).LoadSummaryText;
    EXPECT_TRUE(has(text, "أحمال خارج الشبكة لم توزع"));
    EXPECT_TRUE(has(text, "حمل مركز رقم 2"));
    EXPECT_TRUE(has(text, "= 30.0"));
    EXPECT_TRUE(has(text, "kN.m = 4.50"));
    EXPECT_TRUE(has(unplacedLoadsWarning(in, u), "عزم Mx رقم 1"));
    // With nothing unplaced the warning is an empty string.
    EXPECT_TRUE(unplacedLoadsWarning(input(3), u).empty());

    // The optional fourth value is the whole load. Here 12.5 of 40 is off the net, so the heading
    // speaks of parts of loads too and the name gets a "part of" prefix.
    in.unplaced = {{"حمل خطي رقم 4", false, 12.5, 40}};
    const std::string part = buildLoadSummary(in, u).LoadSummaryText;
    EXPECT_TRUE(has(part, "أحمال وأجزاء أحمال خارج الشبكة لم توزع"));
    EXPECT_TRUE(has(part, "جزء من حمل خطي رقم 4")) << part;
}

TEST(LoadVectorSummary, ViewerButtonsAndUpliftWarning) {
    SummaryInput in = input(1);
    in.LayeredSoilModel = true;
    // A negative head hides the uplift button, and the overburden button moves into its place. The
    // limit is inclusive: at a head of exactly 0 below, uplift is shown and overburden goes back.
    in.totals.WaterHead = -1;
    SummaryOutput out = buildLoadSummary(in, defaultSummaryUnits());
    EXPECT_FALSE(out.upliftVisible);
    EXPECT_TRUE(out.overburdenVisible);
    EXPECT_TRUE(out.overburdenAtUpliftPlace);
    in.totals.WaterHead = 0;
    out = buildLoadSummary(in, defaultSummaryUnits());
    EXPECT_TRUE(out.upliftVisible);
    EXPECT_FALSE(out.overburdenAtUpliftPlace);
    // Method 15 hides both buttons although the layered soil model and the zero head are still set
    // from the steps above.
    in.MethodNo = 15;
    out = buildLoadSummary(in, defaultSummaryUnits());
    EXPECT_FALSE(out.upliftVisible || out.overburdenVisible);

    // P is not assigned here; the expected pressure follows from the parts: (10 + 20 - 50) / 4 =
    // -5.00.
    LoadTotals t;
    t.Pe = 10;
    t.Pa = 20;
    t.Pw = 50;
    t.A = 4;
    const std::string w = upliftWarning(t, defaultSummaryUnits());
    EXPECT_TRUE(has(w, "ضغط مياه غير واقعي"));
    EXPECT_TRUE(has(w, "= -5.00")) << "(Pe + Pa - Pw) / A";
}

namespace {
// The loads left off the slab: every one named with its value on the line that
// names the load file; the batch text says to correct the file, the window's asks.
TEST(LoadVectorSummary, LoadsOffTheSlabAreNamedWithTheirFile) {
    const SummaryUnits u = defaultSummaryUnits();
    // Each fragment in firstLine must occur before the first CRLF, and the whole text must finish
    // with end, which differs between the batch message and the question.
    struct Case {
        std::vector<UnplacedLoad> loads;
        bool question;
        std::vector<std::string> firstLine;
        std::string end;
    };
    const std::vector<Case> cases = {
        {{{"حمل مركز رقم 3", false, 10}}, false, {"حمل مركز رقم 3 (10.0 kN)", "'/p/S.PC1'", "يقع خارج"}, "أو احذفه!"},
        {{{"حمل مركز رقم 3", false, 10}, {"عزم Mx رقم 1", true, 2.5}},
         true,
         {"حمل مركز رقم 3 (10.0 kN)، عزم Mx رقم 1 (2.50 kN.m)", "'/p/S.PC1'", "تقع خارج"},
         "هل تريد متابعة الحساب دون هذه الأحمال؟"},
        // the whole of a load off the net, its total given: still the load outside
        {{{"حمل خطي رقم 2", false, 40, 40}}, false, {"حمل خطي رقم 2 (40.0 kN)", "يقع خارج شبكة البلاطة"}, "أو احذفه!"},
        // only the part over an opening is off: the part, its size and the load's
        {{{"حمل خطي رقم 2", false, 12.5, 40}},
         true,
         {"الجزء 12.5 kN من حمل خطي رقم 2 (40.0 kN)", "'/p/S.PC1'", "يقع فوق فتحة في البلاطة أو خارج حدودها"},
         "هل تريد متابعة الحساب دون هذه الأحمال؟"},
        {{{"حمل مركز رقم 1", false, 10, 10}, {"مضلع أحمال رقم 3", false, 6, 24}},
         false,
         {"حمل مركز رقم 1 (10.0 kN)، الجزء 6.0 kN من مضلع أحمال رقم 3 (24.0 kN)", "تقع فوق فتحات"},
         "أو احذفه!"},
    };
    for (const Case& c : cases) {
        // The same file name is passed for each case, which is why the quoted path recurs among
        // the expected fragments.
        const std::string text = unplacedLoadsText(c.loads, "/p/S.PC1", u, c.question);
        // If the text has no CRLF, find returns npos and substr yields the whole text, so a
        // one-line message is checked as well.
        const std::string first = text.substr(0, text.find("\r\n"));
        for (const std::string& w : c.firstLine) EXPECT_NE(first.find(w), std::string::npos) << w << " in " << first;
        // Both sizes are in bytes, so the multi-byte Arabic endings line up.
        EXPECT_EQ(text.substr(text.size() - c.end.size()), c.end) << text;
    }
}
}  // namespace
