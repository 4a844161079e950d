// The drawing switches and legend sizes: defaults, their two settings files
// written and read back, damaged files, the solids switch and the neighbour list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "graphics/page/core/page_settings.h"
#include "platform/core/interaction.h"

namespace fs = std::filesystem;
using namespace graphics::page;

namespace {

// Gives each test a folder of its own, named after the process and the test, so that parallel runs
// do not touch each other's files, and collects the messages raised meanwhile in ui.
class PageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("page_settings_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const std::string& n) const { return (dir / n).string(); }
    static std::string slurp(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The temporary stream is closed at the end of the statement, so the text is written out
    // before a reader opens the file.
    static void put(const std::string& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    fs::path dir;
    plat::ScriptedInteraction ui;
    // Declared after ui because it refers to it: members are destroyed in reverse order, so guard
    // is gone before ui.
    plat::ScopedInteraction guard{ui};
};

}  // namespace

TEST_F(PageFiles, MissingFilesGiveTheDefaultsSilently) {
    PlotParameters p;
    // Set off its default first, to show that a missing file overwrites the caller's value and
    // does not just leave it.
    p.DrawAxes = false;
    EXPECT_TRUE(readPlotParameters(file("PLOTPAR.GRA"), p));
    EXPECT_TRUE(p == PlotParameters{});
    EXPECT_TRUE(p.DrawFENet && p.SheetWithMargins && !p.ColourContours && !p.SeparatedElements && p.ReferenceLines);
    EXPECT_EQ(p.WritingFactor, 20);
    EXPECT_EQ(p.LightVector.X, -10);
    LegendSettings s;
    s.KeyHeight[1] = 9;
    EXPECT_TRUE(readLegendSettings(file("LEGENDE.GRA"), s));
    EXPECT_FLOAT_EQ(s.KeyHeight[1], 3);
    EXPECT_FLOAT_EQ(s.KeyWidth[1], 7);
    // Kinds count from 1, and only kind 1 has a 3 by 7 key; the others start at 1 by 1.
    for (int k = 2; k <= kLegendKinds; ++k) {
        EXPECT_FLOAT_EQ(s.KeyHeight[k], 1);
        EXPECT_FLOAT_EQ(s.KeyWidth[k], 1);
        EXPECT_TRUE(s.ShowKey[k]);
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PageFiles, DefaultPlotParametersAreWrittenAsTwentySixLines) {
    writePlotParameters(file("PLOTPAR.GRA"), PlotParameters{});
    const std::string T = "#TRUE#\r\n", F = "#FALSE#\r\n";
    // Line count: 3 + 9 + 1 + 5 + 4 + 4 = 26, that is 22 switches, the writing factor and three
    // light components.
    std::string expected = T + T + F;
    for (int i = 0; i < 9; ++i) expected += T;
    expected += "20\r\n";
    for (int i = 0; i < 5; ++i) expected += T;
    expected += F + "-10\r\n-10\r\n-10\r\n" + T + T + T + T;
    EXPECT_EQ(slurp(file("PLOTPAR.GRA")), expected);
}

TEST_F(PageFiles, EveryToggledSwitchIsSavedAndRestored) {
    // Each switch on its own off its default: the file brings back that one change.
    const PlotParameters d;
    for (int field = 0; field < 26; ++field) {
        PlotParameters p;
        // The pointers lead into this pass's p, so the array is built anew with it. Fields 0 to 21
        // are switches, 22 is the writing factor, 23 to 25 the light vector.
        bool* flags[] = {&p.DrawFENet, &p.SheetWithMargins, &p.ColourContours, &p.ColourCircles,
                         &p.ContourWithConstantInterval, &p.DrawContourLines, &p.SlabDimension,
                         &p.ColourBoringAreas, &p.DrawBoringAreaBorders, &p.MarkBoringAreas, &p.ColourElementgrup,
                         &p.DrawAxes, &p.DrawExtFoundation, &p.AxisDirection, &p.DrawSolidElements,
                         &p.DrawElementBorder, &p.ColorSolidElement, &p.SeparatedElements, &p.DrawGirderThickness,
                         &p.ColorGirder, &p.ColorPunchingShear, &p.ReferenceLines};
        if (field < 22) *flags[field] = !*flags[field];
        else if (field == 22) p.WritingFactor = 32000;
        else if (field == 23) p.LightVector.X = 2.5;
        else if (field == 24) p.LightVector.Y = 0;
        else p.LightVector.Z = 1e-5;
        // 1e-5 must survive as text: written with two or three decimals it would come back as 0.
        writePlotParameters(file("PLOTPAR.GRA"), p);
        PlotParameters back;
        ASSERT_TRUE(readPlotParameters(file("PLOTPAR.GRA"), back)) << field;
        EXPECT_TRUE(back == p) << "field " << field;
        // Backs up the check above: if the comparison ignored a field, back == p would hold even
        // when the file lost the change.
        EXPECT_FALSE(back == d) << "field " << field;
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PageFiles, DamagedPlotParameterFilesAreReportedAndGiveAllDefaults) {
    PlotParameters start;
    start.DrawFENet = false;
    writePlotParameters(file("full"), start);
    std::string text = slurp(file("full"));
    // 25 lines: one short.
    const std::string shortText = text.substr(0, text.rfind("#TRUE#"));
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {{"short", shortText},
                 {"word", "#FALSE#\r\nyes\r\n" + text.substr(text.find("\r\n", 10) + 2)},
                 {"factor", std::string(text).replace(text.find("20\r\n"), 2, "99999")}};
    for (const Case& c : cases) {
        ui.clear();
        put(file("PLOTPAR.GRA"), c.text);
        PlotParameters p;
        EXPECT_FALSE(readPlotParameters(file("PLOTPAR.GRA"), p)) << c.name;
        EXPECT_TRUE(p == PlotParameters{}) << c.name << ": the values read before the fault are dropped too";
        ASSERT_EQ(ui.messages().size(), 1u) << c.name;
        EXPECT_NE(ui.messages()[0].text.find("PLOTPAR.GRA"), std::string::npos) << ui.messages()[0].text;
    }
    // A negative writing factor becomes 20, the rest stays.
    put(file("PLOTPAR.GRA"), std::string(text).replace(text.find("20\r\n"), 2, "-3"));
    PlotParameters p;
    EXPECT_TRUE(readPlotParameters(file("PLOTPAR.GRA"), p));
    EXPECT_EQ(p.WritingFactor, 20);
    EXPECT_FALSE(p.DrawFENet);
}

TEST_F(PageFiles, LegendSettingsRoundTripAndDamage) {
    writeLegendSettings(file("LEGENDE.GRA"), LegendSettings{});
    const std::string text = slurp(file("LEGENDE.GRA"));
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "3,7,#TRUE#");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 18);
    LegendSettings s;
    // Changes in the first, a middle and the last kind would expose lines shifted by one.
    s.KeyHeight[3] = 2.5f;
    s.KeyWidth[18] = 0.25f;
    s.ShowKey[1] = false;
    writeLegendSettings(file("LEGENDE.GRA"), s);
    LegendSettings back;
    ASSERT_TRUE(readLegendSettings(file("LEGENDE.GRA"), back));
    EXPECT_FLOAT_EQ(back.KeyHeight[3], 2.5f);
    EXPECT_FLOAT_EQ(back.KeyWidth[18], 0.25f);
    EXPECT_FALSE(back.ShowKey[1]);
    EXPECT_TRUE(back.ShowKey[2]);

    // 17 lines: reported once, every kind at its default.
    const std::string written = slurp(file("LEGENDE.GRA"));
    // The last line holds height 1 and width 0.25, so the last "1," is its start and the cut
    // removes it whole. With the default width 1 the match would fall on the width instead.
    put(file("LEGENDE.GRA"), written.substr(0, written.rfind("1,")));
    // back still holds 2.5 and false from the good read, so the next checks prove a reset to
    // defaults.
    EXPECT_FALSE(readLegendSettings(file("LEGENDE.GRA"), back));
    EXPECT_FLOAT_EQ(back.KeyHeight[3], 1);
    EXPECT_TRUE(back.ShowKey[1]);
    ASSERT_EQ(ui.messages().size(), 1u);
}

TEST_F(PageFiles, AFailedWriteKeepsTheFormerFile) {
    writeLegendSettings(file("LEGENDE.GRA"), LegendSettings{});
    const std::string before = slurp(file("LEGENDE.GRA"));
    EXPECT_ANY_THROW(writeLegendSettings(file("missing/LEGENDE.GRA"), LegendSettings{}));
    EXPECT_EQ(slurp(file("LEGENDE.GRA")), before);
}

TEST(PageSwitches, SolidsOnlyWithTheViewTurnedAboutXOrY) {
    PlotParameters p;
    EXPECT_FALSE(drawSolids(p, 0, 0));
    EXPECT_TRUE(drawSolids(p, 30, 0));
    EXPECT_TRUE(drawSolids(p, 0, 15));
    p.DrawSolidElements = false;
    EXPECT_FALSE(drawSolids(p, 30, 0));
    EXPECT_EQ(legendKindNames()[10], "ردود الأفعال على هيئة اسهم");
    EXPECT_EQ(legendKindNames()[14], "التشوه في التربة على هيئة متجهات");
    // 19 entries for 18 kinds: a kind number is used as the index directly, and kinds start at 1.
    EXPECT_EQ(legendKindNames().size(), 19u);
}

TEST_F(PageFiles, NeighbourListTakesPlainNamesOnly) {
    // The first line is the number of names that follow. Quotes are stripped, entries with a path
    // in them are dropped, and the two dropped here share one message.
    put(file("A.PP1"), "4\r\n\"NEBEN1\"\r\n../../etc/passwd\r\nsub/x\r\nNEBEN2\r\n");
    const std::vector<std::string> names = readNeighbourList(file("A.PP1"));
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "NEBEN1");
    EXPECT_EQ(names[1], "NEBEN2");
    ASSERT_EQ(ui.messages().size(), 1u);
    // Three names announced but one present: this throws, whereas a count of 0 gives an empty
    // list.
    put(file("B.PP1"), "3\r\nONE\r\n");
    EXPECT_ANY_THROW(readNeighbourList(file("B.PP1")));
    put(file("C.PP1"), "0\r\n");
    EXPECT_TRUE(readNeighbourList(file("C.PP1")).empty());
}
