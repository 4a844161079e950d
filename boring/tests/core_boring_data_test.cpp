// The boring program's data set: built-in defaults, template, view-mode page values,
// damaged files and the layer text lines.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "boring/core/boring_data_set.h"
#include "platform/core/interaction.h"
#include "platform/core/long_date.h"
#include "platform/core/random_file.h"

namespace fs = std::filesystem;
using namespace vornaboring;

namespace {

// Runs a test with its own temporary folder, a fresh program state and scripted message boxes.
// state() is shared by the whole program, so it is reset before and after; a mode or hook left
// behind would change the next test. The tests call BasMain, then check state(), the written
// files, the messages in ui_ and the errors in errors_.
class BoringDataSet : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("boring_core_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The reset comes before the hooks are set, because assigning a fresh state afterwards
        // would drop them.
        state() = BoringProgramState{};
        state().TodayText = [] { return std::string("Friday, 18 December 2026"); };
        state().ReportError = [this](const std::exception& e) { errors_.push_back(e.what()); };
    }
    void TearDown() override {
        // ReportError holds this fixture's address, so the hook is dropped before the fixture is
        // destroyed.
        state() = BoringProgramState{};
        fs::remove_all(dir_);
    }
    std::string folder() const { return dir_.string() + "/"; }
    // Binary mode keeps "\r\n" and zero bytes as given. The stream is a temporary, so the file is
    // closed before the call returns.
    void writeText(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }

    fs::path dir_;
    std::vector<std::string> errors_;
    plat::ScriptedInteraction ui_;
    plat::ScopedInteraction guard_{ui_};
};

// The missing template and the damaged file must both end in this set. A failed ASSERT leaves just
// this helper, not the calling test.
void expectEditDefaults(const kalfiles::BoringData& d) {
    ASSERT_EQ(d.Borings.size(), 1u);
    const auto& b = d.Borings[0];
    EXPECT_EQ(b.BoringName, "B1");
    EXPECT_EQ(b.BoringX, 0);
    EXPECT_EQ(b.BoringY, 0);
    ASSERT_EQ(b.Layers.size(), 1u);
    EXPECT_EQ(b.Layers[0], (kalfiles::BoringLayer{10, 10000, 10000, 18, "G/ge", 30, 0, 0.3f, 1}));
    EXPECT_EQ(d.GroundwaterDepth, 1);
    EXPECT_EQ(d.SoilPoisson, 0.3f);
    EXPECT_EQ(d.SettlementReduction, 1);
    EXPECT_EQ(d.SoilModulus, 10000);
    EXPECT_EQ(d.SoilDefinition, 4);
    EXPECT_EQ(d.SoilFriction, 30);
    EXPECT_EQ(d.SoilCohesion, 0);
    EXPECT_EQ(d.SoilUnitWeight, 18);
    EXPECT_EQ(d.LimitDistance, 100);
    EXPECT_EQ(d.BearingFactorsCode, 1);
    EXPECT_EQ(d.CiiOption, 2);
    EXPECT_EQ(d.CijOption, 2);
    EXPECT_EQ(d.BoringKs, std::vector<float>{0});
    EXPECT_EQ(d.BoringQult, std::vector<float>{0});
}

}  // namespace

TEST_F(BoringDataSet, NewWithoutTemplateGivesBuiltInDefaults) {
    // The path has no extension, as the reader adds ".BAU". Nothing was written to the folder, so
    // the template is missing.
    state().DefaultSoilFile = folder() + "Default";
    // Starts as true so that the later check can tell a flag left alone from one cleared by a
    // successful read.
    state().DataIsChanged = true;
    BasMain::MakeNewDataSet();
    ASSERT_EQ(ui_.messages().size(), 1u);  // the not-found message of the template
    expectEditDefaults(state().Data);
    EXPECT_EQ(state().Titles.Datum, "Friday, 18 December 2026");
    const LayerTextLines& t = state().LayerTexts.at(0).at(0);
    EXPECT_EQ(t[0], "E   = 10000[kN/m²]");
    EXPECT_EQ(t[2], "Gam = 18[kN/m³]");
    EXPECT_EQ(t[3], "Fhi = 30[°]");
    EXPECT_EQ(t[4], "C   = 0[kN/m²]");
    EXPECT_EQ(t[5], "Nue = 0.3[ـ]");
    EXPECT_TRUE(state().DataIsChanged);  // the read did not succeed

    ASSERT_TRUE(BasMain::WriteBoringData(folder(), "prj"));
    EXPECT_EQ(fs::file_size(dir_ / "prj.BAU"), 29u * 128);
    EXPECT_FALSE(state().DataIsChanged);
}

TEST_F(BoringDataSet, NewFromTemplateTakesItsBoringsAndToday) {
    kalfiles::BoringData tpl;
    // The values differ from the built-in ones, so a fallback to the defaults could not pass for
    // the template. T2 has no layers, which must survive the file as well.
    tpl.Borings = {{"T1", 1, 2, {{4, 500, 600, 19, "S", 32, 1, 0.25f, 2}}},
                   {"T2", 3, 4, {}}};
    tpl.BoringKs = {7, 8};
    tpl.BoringQult = {9, 10};
    tpl.SoilDefinition = 5;
    kalfiles::writeBoringFile(folder() + "Default.BAU", tpl);
    state().DefaultSoilFile = folder() + "Default";
    BasMain::MakeNewDataSet();
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(state().Data, tpl);
    EXPECT_EQ(state().Titles.Datum, "Friday, 18 December 2026");
    // Layer definition 2, the last value of T1's layer, labels the first modulus "Es" and leaves
    // the sixth line empty, where definition 1 shows Nue.
    EXPECT_EQ(state().LayerTexts.at(0).at(0)[0], "Es  = 500[kN/m²]");
    EXPECT_EQ(state().LayerTexts.at(0).at(0)[5], "");
    EXPECT_EQ(state().RedisplayCaption, kRedisplayCaption);
    EXPECT_FALSE(state().DataIsChanged);
}

TEST_F(BoringDataSet, DamagedFileIsReportedAndGivesTheBuiltInSet) {
    // Ten zeroed records with 30000 in the first two bytes of the fourth: offset 3 * 128 = 384 in
    // a file of 1280 bytes.
    std::string bytes(10 * 128, '\0');
    const int16_t hugeCount = 30000;
    std::memcpy(&bytes[3 * 128], &hugeCount, 2);
    writeText("prj.BAU", bytes);
    state().DataIsChanged = true;
    BasMain::ReadBoringData(folder(), "prj");
    // Damage arrives through the ReportError hook, whereas the missing template came as a message
    // in ui_.
    ASSERT_EQ(errors_.size(), 1u);
    expectEditDefaults(state().Data);
    EXPECT_TRUE(state().DataIsChanged);
    EXPECT_EQ(fs::file_size(dir_ / "prj.BAU"), 10u * 128);  // the file is left alone
}

TEST_F(BoringDataSet, ViewModeReadsFoundationLimitDepthAndProjectLines) {
    state().Mode = ProgramMode::ViewMode;
    bool repacked = false;
    state().OpenProjectCheck = [](const std::string&) { return false; };
    state().RepackProject = [&](const std::string&, CompressFlagTypes) { repacked = true; };
    {
        plat::RandomFile p21(folder() + "prj.P21", plat::RandomFile::Mode::Write);
        p21.putInteger(2, 2);
        p21.putString(8, "J");
        p21.putSingle(9, 1.2f);
        p21.putSingle(10, 0.5f);
        p21.putSingle(13, 0.7f);
    }
    kalfiles::BoringData d;
    d.Borings = {{"A", 0, 0, {}}, {"B", 1, 0, {}}, {"C", 2, 0, {}}};
    kalfiles::writeBoringFile(folder() + "prj.BAU", d);
    // After the first line comes one J or N for each boring. J, N, J picks A and C, giving a count
    // of 2 and the boring numbers 1 and 3, counted from 1.
    writeText("prj.LDH", "1,2\r\nJ\r\nN\r\nJ\r\n");
    // The lines are read whole: the comma in "Slab, north" must not split the project title.
    writeText("prj.AUF", "Job 12\r\n1.1.2026\r\nSlab, north\r\n");

    BasMain::ReadBoringData(folder(), "prj");
    EXPECT_TRUE(errors_.empty());
    EXPECT_TRUE(repacked);
    EXPECT_NEAR(state().Foundation.PlateThickness, 0.6f, 1e-6);
    EXPECT_NEAR(state().Foundation.FoundationDepth, 1.8f, 1e-6);
    EXPECT_TRUE(state().Foundation.FoundationShown);
    EXPECT_EQ(state().LimitDepth.LimitDepthCount, 2);
    EXPECT_EQ(state().LimitDepth.LimitDepthBorings, (std::vector<int16_t>{1, 3}));
    EXPECT_EQ(state().RedisplayCaption, kRedisplayLimitDepthCaption);
    EXPECT_EQ(state().Titles.Auftr, "Job 12");
    EXPECT_EQ(state().Titles.Proj, "Slab, north");
    EXPECT_TRUE(state().TitleMenuEnabled);
}

TEST_F(BoringDataSet, ViewModeMissingFileAndVersionProblem) {
    state().Mode = ProgramMode::ViewMode;
    // Set beforehand to show that a missing file gives the default depth and thickness but leaves
    // this switch alone.
    state().Foundation.FoundationShown = true;
    BasMain::ReadBoringData(folder(), "none");
    EXPECT_EQ(state().Data.Borings.at(0).BoringName, "B1");
    EXPECT_EQ(state().Foundation.FoundationDepth, 1.5f);
    EXPECT_EQ(state().Foundation.PlateThickness, 0.75f);
    EXPECT_EQ(state().Titles.Datum, "Friday, 18 December 2026");
    EXPECT_TRUE(state().Foundation.FoundationShown);
    EXPECT_TRUE(state().LayerTexts.at(0).at(0)[0].empty());

    // A version problem keeps the data set and the changed flag.
    state().Data.Borings.at(0).BoringName = "kept";
    state().DataIsChanged = true;
    // True stops the read. Otherwise the missing file would turn the name back into "B1", as it
    // did above.
    state().OpenProjectCheck = [](const std::string&) { return true; };
    BasMain::ReadBoringData(folder(), "none");
    EXPECT_EQ(state().Data.Borings.at(0).BoringName, "kept");
    EXPECT_TRUE(state().DataIsChanged);
}

TEST_F(BoringDataSet, FailedWriteKeepsTheChangedFlag) {
    BasMain::NewBoringData();
    state().DataIsChanged = true;
    state().Data.Borings[0].BoringName = std::string(200, 'x');
    EXPECT_FALSE(BasMain::WriteBoringData(folder(), "prj"));
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(state().DataIsChanged);
    EXPECT_FALSE(fs::exists(dir_ / "prj.BAU"));
}

TEST(BoringLayerTexts, DefinitionsAndUnits) {
    BoringUnits units;
    // Kind 0 serves the cohesion here and scales by 0.1, so a cohesion of 10 prints as 1. Cc and
    // Cr have no unit and stay 0.2 and 0.05.
    units.UnitFactor = [](int kind) { return kind == 0 ? 0.1 : 1.0; };
    units.UnitSymbol = [](int kind) { return std::string(kind == 0 ? "[t/m²]" : "[kN/m³]"); };
    // With definition 3 the two modulus fields hold Cc and Cr, and the Poisson field holds eo.
    kalfiles::BoringLayer l{5, 0.2f, 0.05f, 19, "T", 22.5f, 10, 0.8f, 3};
    LayerTextLines t = BasMain::BuildLayerTexts(l, units);
    EXPECT_EQ(t[0], "Cc  = 0.2[ـ]");
    EXPECT_EQ(t[1], "Cr  = 0.05[ـ]");
    EXPECT_EQ(t[3], "Fhi = 22.5[°]");
    EXPECT_EQ(t[4], "C   = 1[t/m²]");
    EXPECT_EQ(t[5], "eo  = 0.8[ـ]");
    // A definition outside the known kinds gives blank lines rather than an error.
    l.LayerDefinition = 7;
    EXPECT_EQ(BasMain::BuildLayerTexts(l, units), LayerTextLines{});
}

// A new data set is dated as the data editor dates a new project.
TEST_F(BoringDataSet, ANewDataSetIsDatedAsANewProjectIs) {
    state().TodayText = nullptr;
    state().DefaultSoilFile = folder() + "Default";
    BasMain::MakeNewDataSet();
    EXPECT_EQ(state().Titles.Datum, plat::todayLongDate());
    // isalpha needs a value in the unsigned char range; a negative char from a UTF-8 byte would be
    // undefined behaviour.
    for (char c : state().Titles.Datum) EXPECT_FALSE(std::isalpha(static_cast<unsigned char>(c))) << state().Titles.Datum;
}
