// The boring program's shell logic: run modes from the argument list, the
// automatic drawing scale, the plain arrangement and the view-mode project check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "boring/core/boring_shell.h"
#include "platform/core/interaction.h"

namespace fs = std::filesystem;
using namespace vornaboring;

namespace {

struct ArgCase {
    std::vector<std::string> args;
    ProgramMode mode;
    bool fromGraphics, firstTime;
    std::string file;
};

// A leading "/vorna.exe/" selects edit mode, even in capitals and after a space;
// "/vorna-graphic.exe/" selects view mode and sets FromGraphics; without either, the argument is a
// file for view mode. The parts may come joined or separately: "/vorna.exe//d/p.BAU" without its
// first 11 characters leaves "/d/p.BAU", the same as the split form.
TEST(BoringStart, RunModeAndFileFromTheArgumentList) {
    const std::vector<ArgCase> cases = {
        {{"/vorna.exe//d/p.BAU"}, ProgramMode::EditMode, false, false, "/d/p.BAU"},
        {{"/vorna.exe/", "/d/p.BAU"}, ProgramMode::EditMode, false, false, "/d/p.BAU"},
        {{" /VORNA.EXE/", "/d/p.BAU"}, ProgramMode::EditMode, false, false, "/d/p.BAU"},
        {{"/vorna.exe/FirstTimeDataFile//d/p.BAU"}, ProgramMode::EditMode, false, true, "/d/p.BAU"},
        {{"/vorna.exe/", "FirstTimeDataFile/", "/d/p.BAU"}, ProgramMode::EditMode, false, true, "/d/p.BAU"},
        // The prefix in other letter case is no prefix: the rest is the file name.
        {{"/vorna.exe/firsttimedatafile//d/p.BAU"}, ProgramMode::EditMode, false, false,
         "firsttimedatafile//d/p.BAU"},
        {{"/vorna-graphic.exe/", "/d/my project/p.BAU"}, ProgramMode::ViewMode, true, false,
         "/d/my project/p.BAU"},
        {{"/d/p.BAU"}, ProgramMode::ViewMode, false, false, "/d/p.BAU"},
        {{"/vorna.exe/"}, ProgramMode::EditMode, false, false, ""},
    };
    for (const auto& c : cases) {
        const StartArguments a = ParseStartArguments(c.args);
        EXPECT_EQ(a.Mode, c.mode) << c.args.front();
        EXPECT_EQ(a.FromGraphics, c.fromGraphics) << c.args.front();
        EXPECT_EQ(a.FirstTime, c.firstTime) << c.args.front();
        EXPECT_EQ(a.File, c.file) << c.args.front();
        // Empty tells of an empty argument list, not of a missing file name: "/vorna.exe/" alone
        // gives an empty File but Empty stays false.
        EXPECT_FALSE(a.Empty);
    }
    const StartArguments none = ParseStartArguments({});
    EXPECT_TRUE(none.Empty);
    EXPECT_EQ(none.Mode, ProgramMode::ViewMode);
}

// The scale figure is divided by 1000 in the result, so 1:65 comes back as 0.065. A figure already
// on a step stays, while 64.9 drops to 60.
TEST(BoringScale, AutomaticScaleFillsTheUsablePaperHeightWithRoom) {
    std::string msg;
    // 12.5 m on a usable 250 mm: ratio 50, 50 x 1.3 = 65 -> 1:65.
    EXPECT_FLOAT_EQ(AutomaticScaleFactor(0, -12.5f, 250, 0, &msg), 0.065f);
    EXPECT_TRUE(msg.empty());
    // Usable height 290 - 2 x 1.15 x 3.5 = 281.95 mm; a page of 281.95 x 64.9 / 1.3 / 1000 m
    // gives ratio x 1.3 = 64.9 -> rounded down to 1:60.
    const float h = 281.95f * 64.9f / 1.3f / 1000.0f;
    EXPECT_FLOAT_EQ(AutomaticScaleFactor(h, 0, 290, 3.5f, &msg), 0.060f);
}

TEST(BoringScale, APageTooSmallGivesAMessageNotAScaleOfZeroDivided) {
    std::string msg;
    // 0.5 m on 281.95 mm gives a ratio of about 1.77, times 1.3 about 2.3, which rounds down to 0;
    // the result is then 0 with a message.
    EXPECT_EQ(AutomaticScaleFactor(0.5f, 0, 290, 3.5f, &msg), 0.0f);
    EXPECT_FALSE(msg.empty());
    msg.clear();
    // The deduction of 2 x 1.15 x 3.5 = 8.05 mm is more than the 5 mm of paper.
    EXPECT_EQ(AutomaticScaleFactor(0, -10, 5, 3.5f, &msg), 0.0f);  // no usable paper height
    EXPECT_FALSE(msg.empty());
}

TEST(BoringScale, ArrangementHoldsEveryChosenBoringAndItsDepth) {
    BoringProgramState s;
    s.Data.Borings.resize(2);
    s.Data.Borings[0].Layers.push_back({4, 1, 1, 18, "G/ge", 30, 0, 0.3f, 1});
    s.Data.Borings[1].Layers.push_back({12, 1, 1, 18, "S/or", 30, 0, 0.3f, 1});
    // Boring numbers count from 1, while Borings and ColumnX are indexed from 0.
    s.ChosenBorings = {1, 2};
    const PageGeometry g = ArrangeProfiles(s, 0.1f, 3.5f);
    ASSERT_EQ(g.ColumnX.size(), 2u);
    EXPECT_LT(g.ColumnX[0] + g.ColumnWidth, g.ColumnX[1]);
    // Heights are positive upwards, so the 12 m layer of the second boring ends at -12 and the
    // page must reach below it.
    EXPECT_LT(g.PageBottom, -12.0f);
    EXPECT_GT(g.PageTop, 0.0f);
    EXPECT_GT(g.PageRight, g.ColumnX[1] + g.ColumnWidth);
}

class ViewModeProject : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("boring_view_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string project() const { return (dir_ / "P").string(); }
    fs::path dir_;
    plat::ScriptedInteraction ui_;
    plat::ScopedInteraction guard_{ui_};
};

TEST_F(ViewModeProject, AnOlderProjectIsRefusedWithoutConvertingOrWritingIt) {
    std::ofstream(dir_ / "P.PO1") << "Version 8\n1\n";
    const auto before = fs::last_write_time(dir_ / "P.PO1");
    const auto size = fs::file_size(dir_ / "P.PO1");
    // Starts as true so that the false afterwards must have been written by the check.
    bool extracted = true;
    EXPECT_FALSE(ViewModeOpenCheck(project(), &extracted));
    EXPECT_FALSE(extracted);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_NE(ui_.messages()[0].text.find("إصدار سابق"), std::string::npos);
    EXPECT_EQ(fs::last_write_time(dir_ / "P.PO1"), before);
    EXPECT_EQ(fs::file_size(dir_ / "P.PO1"), size);
    // Counts the folder's entries: just P.PO1 may be there, so a backup, converted copy or archive
    // would fail the test.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ViewModeProject, AnUnpackedProjectIsNeitherUnpackedNorPackedAgain) {
    std::ofstream(dir_ / "P.PO1") << "Version 9\n";
    bool extracted = true;
    EXPECT_TRUE(ViewModeOpenCheck(project(), &extracted));
    EXPECT_FALSE(extracted);
    // The flag from the open check is handed on: as nothing was extracted, nothing is packed and
    // no P.zip appears.
    ViewModeRepack(project(), CompressFlagTypes::CompressInputDataFlag, extracted);
    EXPECT_FALSE(fs::exists(dir_ / "P.zip"));
    EXPECT_TRUE(ui_.messages().empty());
    // A boring file without a project header is read as it is.
    EXPECT_TRUE(ViewModeOpenCheck((dir_ / "Q").string(), &extracted));
}

}  // namespace

#include "boring/core/boring_settings.h"
#include "platform/core/random_file.h"

namespace {

TEST_F(ViewModeProject, PlotParametersAndLegendBoxesWithTheirDefaultsAndEditModeSwitches) {
    const std::string folder = dir_.string() + "/";
    EXPECT_EQ(ReadPlotParameters(folder, ProgramMode::ViewMode), DrawingParameters{});
    EXPECT_EQ(ReadLegendSettings(folder, ProgramMode::ViewMode), DefaultLegendSettings());
    {
        plat::RandomFile f(folder + "PLOTPAR.BOR", plat::RandomFile::Mode::Write);
        // -1 reads as true in the switch records; records 8 and 10 hold numbers. The inner block
        // closes the file before it is read.
        for (int r : {1, 2, 3, 4, 5, 6, 7, 9, 11}) f.putInteger(r, -1);
        f.putSingle(8, 0);  // an interval of 0 becomes 2 m
        f.putSingle(10, 0);
    }
    const DrawingParameters view = ReadPlotParameters(folder, ProgramMode::ViewMode);
    EXPECT_TRUE(view.SheetWithMargins);
    EXPECT_TRUE(view.DrawFoundation);
    EXPECT_TRUE(view.DrawWaterTable);
    EXPECT_EQ(view.MeasuringBarInterval, 2.0f);
    EXPECT_EQ(view.SoilColoursDIN4023, 0.0f);
    // Edit mode reads the same file but turns off margins, foundation and measuring bar; the water
    // table keeps its stored switch.
    const DrawingParameters edit = ReadPlotParameters(folder, ProgramMode::EditMode);
    EXPECT_FALSE(edit.SheetWithMargins);
    EXPECT_FALSE(edit.DrawFoundation);
    EXPECT_FALSE(edit.DrawMeasuringBar);
    EXPECT_TRUE(edit.DrawWaterTable);
    // Each line gives one box: two numbers, then #TRUE# or #FALSE# for ShowKey.
    std::ofstream(dir_ / "LEGENDE.BOR") << "2.5,10,#FALSE#\r\n1.5,2,#TRUE#\r\n";
    const LegendSettings l = ReadLegendSettings(folder, ProgramMode::ViewMode);
    EXPECT_EQ(l[0], (LegendBox{2.5f, 10, false}));
    EXPECT_EQ(l[1], (LegendBox{1.5f, 2, true}));
    const LegendSettings e = ReadLegendSettings(folder, ProgramMode::EditMode);
    // The second box is stored as #TRUE#, so it shows that edit mode overrides the file.
    EXPECT_FALSE(e[0].ShowKey || e[1].ShowKey);
    // A damaged legend file: the error report and the defaults.
    std::ofstream(dir_ / "LEGENDE.BOR") << "x";
    // Drops earlier messages so that the count of 1 belongs to the damaged file alone.
    ui_.clear();
    EXPECT_EQ(ReadLegendSettings(folder, ProgramMode::ViewMode), DefaultLegendSettings());
    EXPECT_EQ(ui_.messages().size(), 1u);
}

}  // namespace
