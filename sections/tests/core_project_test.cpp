// Opening a project for sections: method lines, intervals, the automatic
// scale, support reactions, the results offered, and refused files.
#include <gtest/gtest.h>

#include <fstream>

#include "files/codecs/method_files.h"

#include <fstream>

#include "analysis/drawing/vorna_graphic_class.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/gdi/gdi.h"
#include "platform/core/vb_error.h"
#include "sections/core/section_project.h"
#include "sections/core/section_run.h"
#include "sections/tests/section_test_support.h"

using namespace sections;
namespace st = sections_test;

namespace {

// Gives each test a folder named after it and a scripted interaction that collects messages
// instead of asking a user. The pointer is installed for the whole process, so TearDown must take
// it back before ui_ is destroyed with the fixture.
class ProjectOpening : public ::testing::Test {
protected:
    void SetUp() override {
        plat::setInteraction(&ui_);
        dir_ = st::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { plat::setInteraction(nullptr); }
    plat::ScriptedInteraction ui_;
    st::fs::path dir_;
    SectionProgram s_;
};

bool has(const std::vector<std::string>& v, const std::string& t) { return std::find(v.begin(), v.end(), t) != v.end(); }

}  // namespace

// Opens a net of 8 by 2 cells of 5 m that starts at x 100. The steps must follow from the spans of
// 40 m and 10 m and not from the coordinates, which reach 140.
TEST_F(ProjectOpening, IntervalsDefaultsAndMethodLines) {
    // A net from x 100 to 140 and y 0 to 8.
    openSectionProject(s_, st::writeGridProject(dir_, "P", 8, 2, 5, 7, 100, 0));
    EXPECT_EQ(s_.project.MethodNo, 7);
    EXPECT_FLOAT_EQ(s_.DxInt, 5);   // 40 m
    EXPECT_FLOAT_EQ(s_.DyInt, 1);   // 10 m
    EXPECT_FLOAT_EQ(s_.def.Xpt_x1, 100);
    EXPECT_FLOAT_EQ(s_.def.Xpt_L2, 140);
    EXPECT_EQ(s_.project.TitelUe1, "طريقة (8) (نموذج تربة طبقي)");
    EXPECT_EQ(s_.project.TitelUe2, "بلاطة جاسئة");
    EXPECT_EQ(s_.cases.ProjectCount, 1);
    std::string a, b;
    // The number shown is not always the method number: 7 appears as 8 above, and 3 appears as 3
    // or as 2 depending on the second argument.
    methodLines(3, 0, a, b);
    EXPECT_EQ(a, "طريقة (3)");
    methodLines(3, 1, a, b);
    EXPECT_EQ(a, "طريقة (2)");
    // The string still holds the text of the call before, so an empty one shows that methodLines
    // clears a line it does not use.
    methodLines(21, 0, a, b);
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(b, "تحليل إطار مستوى");
    // A limit belongs to the smaller step: a span of 50 still gives 5, while 50.01 gives 10.
    for (auto [span, interval] : {std::pair{10.0f, 1.0f}, {30.0f, 2.0f}, {50.0f, 5.0f}, {50.01f, 10.0f}})
        EXPECT_FLOAT_EQ(intervalForSpan(span), interval) << span;
}

TEST_F(ProjectOpening, TheAutomaticScaleTakesTheLongerSpan) {
    // x 100..110 (10 m), y 0..50 (50 m): the y span decides, not the larger coordinate.
    openSectionProject(s_, st::writeGridProject(dir_, "P", 2, 10, 5, 1, 100, 0));
    // Swapping spans and origin together must leave the scale as it is, so neither the direction
    // of the longer side nor its distance from 0 may count.
    SectionProgram other;
    openSectionProject(other, st::writeGridProject(dir_, "Q", 10, 2, 5, 1, 0, 100));  // the same spans turned
    EXPECT_FLOAT_EQ(s_.DrawingScale, other.DrawingScale);
    // 50 m over the usable width (210 mm less margins of 1 cm, less the 2 cm symbols box: 170 mm):
    // K = 294.1, S = Int(1.3 K / 5) 5 = 380.
    EXPECT_FLOAT_EQ(s_.DrawingScale, 0.38f);
    // The page's device units follow the scale from the opening on: scale x factor = 0.05.
    VORNAGraphicClass::AdjustmentFactor(1.0f);
    // The factor has just been set to 1, so only an opening that sets it anew can pass: 0.05 /
    // 0.38 = 0.1316 is expected.
    openSectionProject(s_, st::writeGridProject(dir_, "R", 2, 10, 5, 1, 100, 0));
    EXPECT_FLOAT_EQ(s_.DrawingScale * VORNAGraphicClass::StoredAdjustmentFactor(), 0.05f);
}

// All three reaction files exist, but only one holds a value other than 0. V must be offered and
// My and Mx not, so the numbers decide and not the presence of a file.
TEST_F(ProjectOpening, ReactionsAreFoundWhenOneNodeHasOne) {
    const std::string po1 = st::writeGridProject(dir_, "P", 4, 2, 1, 15);
    // A raft with supports, 3 degrees of freedom fixed by the solver.
    kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(po1);
    h.flags[5] = 1;
    // The changed header has to be on disk before the project is opened, as the opening reads it
    // from there.
    kalfiles::writeMethodHeader(po1, h);
    std::ofstream(dir_ / "P.P33", std::ios::binary) << "3\r\n";
    // One node of the net, at x 2 and y 1, carries 12.5. Comparing with == works because whole
    // coordinates at a step of 1 are exact in a double.
    st::writeField(dir_ / "P.H10", 4, 2, 1, [](double x, double y) { return x == 2 && y == 1 ? 12.5 : 0.0; });
    st::writeField(dir_ / "P.H11", 4, 2, 1, [](double, double) { return 0.0; });
    st::writeField(dir_ / "P.H12", 4, 2, 1, [](double, double) { return 0.0; });
    openSectionProject(s_, po1);
    EXPECT_TRUE(s_.project.BlnReactionsV);
    EXPECT_FALSE(s_.project.BlnReactionsMy);
    EXPECT_FALSE(s_.project.BlnReactionsMx);
    const auto options = resultOptions(s_);
    EXPECT_TRUE(has(options, "ردود الأفعال V"));
    EXPECT_FALSE(has(options, "ردود الأفعال My"));
    EXPECT_EQ(options.front(), "ازاحات w");
}

TEST_F(ProjectOpening, ResultListsByMethod) {
    // The same program object is opened three times, so each list must replace the one before:
    // three results, then one, then ten.
    openSectionProject(s_, st::writeGridProject(dir_, "R", 2, 2, 1, 7));
    EXPECT_EQ(resultOptions(s_), (std::vector<std::string>{"هبوط s", "ضغوط التلامس q", "معامل رد فعل التربة ks"}));
    openSectionProject(s_, st::writeGridProject(dir_, "G", 2, 2, 1, 16));
    EXPECT_EQ(resultOptions(s_), std::vector<std::string>{"ازاحات w"});
    openSectionProject(s_, st::writeGridProject(dir_, "S", 2, 2, 1, 1));
    const auto slab = resultOptions(s_);
    EXPECT_EQ(slab.size(), 10u);  // s, q, mx, my, mxy, Qx, Qy, ks, hm1, hm2
    EXPECT_EQ(slab.back(), "عزوم رئيسية hm2");
}

TEST_F(ProjectOpening, PlaneFrameResultsOnlyWhenTheirFilesExistAndThenRead) {
    const std::string po1 = st::writeGridProject(dir_, "F", 4, 1, 1, 21);
    openSectionProject(s_, po1);
    EXPECT_TRUE(resultOptions(s_).empty()) << "nothing calculated: nothing offered";
    // These files appear after the opening and the project is not opened again, so resultOptions
    // must look at the disk on each call.
    st::writeField(dir_ / "F.PH1", 4, 1, 1, [](double x, double) { return -0.001 * x; });
    st::writeField(dir_ / "F.U_x", 4, 1, 1, [](double x, double y) { return 0.002 * x + 0.001 * y; });
    const auto options = resultOptions(s_);
    EXPECT_EQ(options, (std::vector<std::string>{"ازاحات رأسية w", "ازاحات أفقية u"}));
    s_.def.ResultCaption = "ازاحات أفقية u";
    s_.Tag = kindCaption(SectionKind::Single, kDirX);
    s_.def.SectionDirection = kDirX;
    // At y 0 the second term of the field vanishes, and a step of 1 puts the five samples on the
    // nodes at x 0 to 4.
    s_.def.Xpt1 = 0, s_.def.Xpt2 = 4, s_.def.Ypt1 = s_.def.Ypt2 = 0;
    s_.DxInt = 1;
    ASSERT_EQ(runSections(s_), RunResult::Drawn);
    // The file holds 0.002 per metre of x, shown times 100: sample 3 lies at x 2 and must read
    // 0.4.
    for (int j = 1; j <= 5; ++j) EXPECT_NEAR(s_.samples.Value[1][j], 0.2 * (j - 1), 1e-5);  // cm
    EXPECT_EQ(s_.def.ResultSymbol, "u");
    if (s_.MetafileHandle) gdi::DeleteMetaFile(s_.MetafileHandle);
}

// Three ways to fail: a name ending in .PO2, a missing file and a header that cannot be read. Each
// must throw before the open project is changed, which the name compared at the end shows.
TEST_F(ProjectOpening, RefusedFilesKeepTheOpenProject) {
    openSectionProject(s_, st::writeGridProject(dir_, "P", 2, 2, 1, 15));
    const std::string before = s_.project.CompleteFileName;
    EXPECT_THROW(openSectionProject(s_, (dir_ / "P.PO2").string()), plat::VbError);
    EXPECT_THROW(openSectionProject(s_, (dir_ / "MISSING.PO1").string()), plat::VbError);
    std::ofstream(dir_ / "BAD.PO1") << "Version 9\r\nnot a header\r\n";
    EXPECT_THROW(openSectionProject(s_, (dir_ / "BAD.PO1").string()), plat::VbError);
    EXPECT_EQ(s_.project.CompleteFileName, before);
}

// The section program's formats are lines 2 to 9 of the shared number formats,
// read by the one reader: a short file is reported and gives the defaults.
TEST_F(ProjectOpening, NumberFormatsAreTheSharedOnesOfSettlementsToDimensions) {
    // Both folders are pointed into the test's own, the second at one that is not created, so no
    // format file of the machine can be found. They hold for the whole process and are emptied
    // again at the end.
    plat::setUserSettingsFolder(dir_.string() + "/");
    plat::setShippedDefaultsFolder((dir_ / "no_defaults").string() + "/");
    SectionSettings f;
    // A value that differs from the default, so the check fails if the reader leaves the field
    // alone.
    f.FmtMoment = "0.000";
    readNumberFormats(f);
    EXPECT_EQ(f.FmtMoment, "0.0") << "missing: the default";
    EXPECT_TRUE(ui_.messages().empty());
    // Two lines are too few. The second is 0.000, yet the default 0.0 is expected, and the one
    // message must name the file.
    std::ofstream(dir_ / "NOFORMAT") << "0.0\r\n0.000\r\n";
    f.FmtMoment = "0.000";
    readNumberFormats(f);
    EXPECT_EQ(f.FmtMoment, "0.0");
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_NE(ui_.messages()[0].text.find((dir_ / "NOFORMAT").string()), std::string::npos);
    std::ofstream(dir_ / "NOFORMAT", std::ios::trunc)
        << "0\r\n0.0\r\n0.00\r\n0.000\r\n0.0000\r\n0.00000\r\n0.000000\r\n0.0E+00\r\n0.00E+00\r\n0.0000000\r\n";
    readNumberFormats(f);
    EXPECT_EQ(f.FmtSettlement, "0.0");
    EXPECT_EQ(f.FmtContactPressure, "0.00");
    EXPECT_EQ(f.FmtMoment, "0.000");
    EXPECT_EQ(f.FmtShearForce, "0.0000");
    EXPECT_EQ(f.FmtReaction, "0.00000");
    EXPECT_EQ(f.FmtSubgradeModulus, "0.000000");
    EXPECT_EQ(f.FmtReinforcement, "0.0E+00");
    EXPECT_EQ(f.FmtDimension, "0.00E+00");
    EXPECT_EQ(f.FmtStrain, "0.0000000") << "the strains' own format";
    // Still the one message from the short file: a complete file adds none.
    EXPECT_EQ(ui_.messages().size(), 1u);
    plat::setUserSettingsFolder({});
    plat::setShippedDefaultsFolder({});
}
