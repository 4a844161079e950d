// The section run on hand-made nets: sample points, location, interpolation,
// families, envelopes, the value axis and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "common/core/cls_kalder.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/gdi/gdi.h"
#include "sections/core/section_project.h"
#include "sections/core/section_run.h"
#include "sections/tests/section_test_support.h"
#include "program_common/units/bas_units.h"

using namespace sections;
namespace st = sections_test;

namespace {

class SectionRun : public ::testing::Test {
protected:
    void SetUp() override {
        plat::setInteraction(&ui_);
        dir_ = st::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        if (s_.MetafileHandle) gdi::DeleteMetaFile(s_.MetafileHandle);
        plat::setInteraction(nullptr);
    }
    // 10 x 4 elements of 1 m; method 15 (slab floor): "ازاحات w" from ".PH1".
    void open(const std::function<double(double, double)>& f, int nx = 10, int ny = 4, float h = 1) {
        path_ = st::writeGridProject(dir_, "P", nx, ny, h);
        st::writeField(dir_ / "P.PH1", nx, ny, h, f);
        openSectionProject(s_, path_);
        s_.def.ResultCaption = "ازاحات w";
    }
    void single(const std::string& dir, float x1, float y1, float x2, float y2) {
        s_.Tag = kindCaption(SectionKind::Single, dir);
        s_.def.SectionDirection = dir;
        s_.def.Xpt1 = x1, s_.def.Ypt1 = y1, s_.def.Xpt2 = x2, s_.def.Ypt2 = y2;
        s_.SectionDrawState = 4;
    }
    plat::ScriptedInteraction ui_;
    st::fs::path dir_;
    std::string path_;
    SectionProgram s_;
};

}  // namespace

TEST_F(SectionRun, AlongALineOfNodesGivesTheNodalValuesExactly) {
    // A field that is not linear: every sample on a node must still give that node's value.
    auto f = [](double x, double y) { return 0.001 * (x * x + 3 * y) + 0.0005 * x * y; };
    open(f);
    s_.DxInt = 1;
    single(kDirX, 0, 2, 10, 2);
    ASSERT_EQ(runSections(s_), RunResult::Drawn);
    const SectionSamples& sm = s_.samples;
    ASSERT_EQ(sm.SectionCount, 1);
    ASSERT_EQ(sm.PointCount, 11);
    for (int j = 1; j <= 11; ++j) {
        EXPECT_TRUE(sm.Inside[1][j]);
        EXPECT_FLOAT_EQ(sm.Value[1][j], static_cast<float>(static_cast<float>(f(j - 1, 2)) * 100.0)) << "point " << j;
    }
    EXPECT_EQ(s_.SectionDrawState, 1);
    EXPECT_NE(s_.MetafileHandle, 0);
}

TEST_F(SectionRun, AtElementCentresALinearFieldGivesTheFieldsValue) {
    // Inverse-distance weights are equal at the centre of a square, so the mean of
    // the corners of a linear field a + b x + c y is its value at the centre.
    auto f = [](double x, double y) { return 0.002 + 0.003 * x - 0.001 * y; };
    open(f);
    s_.DxInt = 1;
    single(kDirX, 0.5, 1.5, 9.5, 1.5);
    ASSERT_EQ(runSections(s_), RunResult::Drawn);
    ASSERT_EQ(s_.samples.PointCount, 10);
    for (int j = 1; j <= 10; ++j)
        EXPECT_NEAR(s_.samples.Value[1][j], f(j - 0.5, 1.5) * 100, 1e-4) << "point " << j;
    // A field linear along the section only: exact at edge midpoints as well (symmetric weights).
    auto g = [](double x, double) { return 0.01 * x; };
    open(g);
    s_.DxInt = 0.5;
    single(kDirX, 0, 1, 10, 1);
    ASSERT_EQ(runSections(s_), RunResult::Drawn);
    for (int j = 1; j <= s_.samples.PointCount; ++j)
        EXPECT_NEAR(s_.samples.Value[1][j], g((j - 1) * 0.5, 1) * 100, 1e-4);
}

TEST_F(SectionRun, SamplePointsOfTheDirections) {
    open([](double x, double) { return x; }, 10, 10, 1);
    struct Case {
        std::string dir;
        float x1, y1, x2, y2, dx, dy;
        int points;
        float lastX, lastY, hmax;
    } cases[] = {
        {kDirX, 0, 0, 10, 0, 2, 2, 6, 10, 0, 10},      // 0, 2, .. 10
        {kDirX, 0, 0, 9, 0, 2, 2, 6, 9, 0, 9},         // nearest(5.5) = 6: the last on the end, not beyond
        {kDirX, 0, 0, 2.5f, 0, 2, 2, 3, 2.5f, 0, 2.5f},  // raised to 3 points over the section's length
        {kDirX, 0, 0, 2, 0, 2, 2, 3, 2, 0, 2},         // 2 m at 2 m: 0, 1, 2
        {kDirY, 3, 0, 3, 1, 2, 2, 3, 3, 1, 1},         // 1 m at 2 m: 0, 0.5, 1
        {kDirY, 3, 0, 3, 8, 1, 2, 5, 3, 8, 8},
        {kDirLine, 0, 0, 3, 4, 1, 1, 6, 3, 4, 5},      // length 5, steps (0.6, 0.8)
        {kDirLine, 2, 2, 2, 2, 1, 1, 3, 2, 2, 0},      // zero length: 3 points on the spot
    };
    for (const Case& c : cases) {
        s_.DxInt = c.dx, s_.DyInt = c.dy;
        s_.Tag = c.dir == kDirLine ? kindCaption(SectionKind::Line, "") : kindCaption(SectionKind::Single, c.dir);
        s_.def.SectionDirection = c.dir;
        s_.def.Xpt1 = c.x1, s_.def.Ypt1 = c.y1, s_.def.Xpt2 = c.x2, s_.def.Ypt2 = c.y2;
        buildSampleGeometry(s_, false, 1);
        SCOPED_TRACE(c.dir + " " + std::to_string(c.x2) + "," + std::to_string(c.y2));
        EXPECT_EQ(s_.samples.PointCount, c.points);
        EXPECT_FLOAT_EQ(s_.samples.X[1][c.points], c.lastX);
        EXPECT_FLOAT_EQ(s_.samples.Y[1][c.points], c.lastY);
        EXPECT_FLOAT_EQ(s_.def.HMaxAxis, c.hmax);
        // Every point on the section, in order.
        for (int j = 2; j <= c.points; ++j) {
            const float a = c.dir == kDirY ? s_.samples.Y[1][j - 1] : s_.samples.X[1][j - 1];
            const float b = c.dir == kDirY ? s_.samples.Y[1][j] : s_.samples.X[1][j];
            if (c.dir != kDirLine && c.hmax > 0) EXPECT_LT(a, b) << "point " << j;
            EXPECT_LE(b, c.dir == kDirY ? c.y2 : c.x2) << "point " << j << " beyond the end";
        }
    }
    s_.def.SectionDirection = kDirLine;
    s_.def.Xpt1 = 0, s_.def.Ypt1 = 0, s_.def.Xpt2 = 3, s_.def.Ypt2 = 4;
    buildSampleGeometry(s_, false, 1);
    EXPECT_NEAR(s_.samples.X[1][2], 0.6, 1e-6);
    EXPECT_NEAR(s_.samples.Y[1][2], 0.8, 1e-6);
}

TEST_F(SectionRun, FamilyRangesStopBeforeTheirEnd) {
    open([](double x, double y) { return 0.001 * x + 0.002 * y; }, 10, 10, 1);
    struct Case {
        SectionKind kind;
        std::string dir;
        float from, to, interval;
        int sections;
    } cases[] = {
        {SectionKind::Overlay, kDirX, 0, 10, 2, 5},         // y = 0, 2, .., 8: none at the end of the range
        {SectionKind::Overlay, kDirX, 0, 9, 2, 4},          // nearest(4.5) = 4 (halves to even)
        {SectionKind::Overlay, kDirX, 0.25f, 7.75f, 1, 8},  // nearest(7.5) = 8, the last at 7.25
        {SectionKind::Overlay, kDirY, 2, 2, 1, 1},          // a range of no length: one section
        {SectionKind::MaxMin, kDirY, 0, 4, 1, 4},
        {SectionKind::Single, kDirX, 0, 10, 2, 1},
    };
    for (const Case& c : cases) {
        s_.Tag = kindCaption(c.kind, c.dir);
        s_.def.SectionDirection = c.dir;
        s_.DxInt = s_.DyInt = c.interval;
        if (c.dir == kDirX) s_.def.Xpt1 = 0, s_.def.Xpt2 = 10, s_.def.Ypt1 = c.from, s_.def.Ypt2 = c.to;
        else s_.def.Ypt1 = 0, s_.def.Ypt2 = 10, s_.def.Xpt1 = c.from, s_.def.Xpt2 = c.to;
        buildSampleGeometry(s_, c.kind == SectionKind::MaxMin, 1);
        SCOPED_TRACE(s_.Tag + " " + std::to_string(c.to));
        ASSERT_EQ(s_.samples.SectionCount, c.sections);
        for (int k = 1; k <= c.sections; ++k) {
            const float at = c.dir == kDirX ? s_.samples.Y[k][1] : s_.samples.X[k][1];
            EXPECT_FLOAT_EQ(at, c.from + (k - 1) * c.interval);
        }
    }
    // The run of an overlay family: one curve per section, each on its own line of nodes.
    s_.Tag = kindCaption(SectionKind::Overlay, kDirX);
    s_.def.SectionDirection = kDirX;
    s_.DxInt = 1, s_.DyInt = 5;
    s_.def.Xpt1 = 0, s_.def.Xpt2 = 10, s_.def.Ypt1 = 0, s_.def.Ypt2 = 10;
    st::writeField(dir_ / "P.PH1", 10, 10, 1, [](double x, double y) { return 0.001 * x + 0.002 * y; });
    ASSERT_EQ(runSections(s_), RunResult::Drawn);
    ASSERT_EQ(s_.samples.SectionCount, 2);
    EXPECT_NEAR(s_.samples.Value[2][1], 1.0, 1e-5);  // y = 5: 0.01 m = 1 cm
    ASSERT_EQ(s_.LegendTexts.size(), 2u);
}

TEST_F(SectionRun, MaxMinEnvelopeOfAFamily) {
    // f = 0.01 (x - 5) y: the sections of y = 0..4 by 1 are y = 0..3; the
    // extremes are at y = 3 and y = 0.
    open([](double x, double y) { return 0.01 * (x - 5) * y; });
    s_.Tag = kindCaption(SectionKind::MaxMin, kDirX);
    s_.def.SectionDirection = kDirX;
    s_.DxInt = s_.DyInt = 1;
    s_.def.Xpt1 = 0, s_.def.Xpt2 = 10, s_.def.Ypt1 = 0, s_.def.Ypt2 = 4;
    ASSERT_EQ(runSections(s_), RunResult::Drawn);
    ASSERT_EQ(s_.samples.SectionCount, 2);
    for (int j = 1; j <= 11; ++j) {
        const double x = j - 1, at3 = (x - 5) * 3;  // cm
        EXPECT_NEAR(s_.samples.Value[1][j], std::min(0.0, at3), 1e-4);
        EXPECT_NEAR(s_.samples.Value[2][j], std::max(0.0, at3), 1e-4);
    }
    ASSERT_EQ(s_.LegendTexts.size(), 2u);
    EXPECT_EQ(s_.LegendTexts[0], "أدنى" + s_.ResultTitle);
}

TEST_F(SectionRun, ASectionOutsideTheNetGivesNoValuesAndSaysSo) {
    open([](double x, double) { return x; });
    s_.DxInt = 1;
    single(kDirX, 0, 20, 10, 20);  // the net ends at y = 4
    EXPECT_EQ(runSections(s_), RunResult::NotDrawn);
    ASSERT_FALSE(ui_.messages().empty());
    EXPECT_NE(ui_.messages().back().text.find("خارج"), std::string::npos);
    EXPECT_EQ(s_.MetafileHandle, 0);
    EXPECT_EQ(s_.samples.pointsInside(), 0);
    EXPECT_EQ(s_.SectionDrawState, 4) << "a refused run keeps its entry state";
}

TEST_F(SectionRun, PartlyOutsideLeavesThePointsOutOfTheCurve) {
    open([](double x, double) { return 0.01 * x; });
    s_.DxInt = 1;
    single(kDirX, -3, 2, 10, 2);
    ASSERT_EQ(runSections(s_), RunResult::Drawn);
    EXPECT_FALSE(s_.samples.Inside[1][1]);
    EXPECT_FALSE(s_.samples.Inside[1][3]);
    EXPECT_TRUE(s_.samples.Inside[1][4]);
    EXPECT_NEAR(s_.samples.Value[1][4], 0.0, 1e-6);
}

TEST_F(SectionRun, NoValueMarkersStayOutOfTheMean) {
    open([](double x, double) { return 0.01 * x; });
    SectionNet& n = s_.project.net;
    std::vector<float> v(static_cast<size_t>(n.NK) + 1, 1.0f);
    v[2] = 99999;  // node (1, 0)
    // Element 1: nodes 1 (0,0), 2 (1,0), 13 (1,1), 12 (0,1); its centre without node 2.
    EXPECT_FLOAT_EQ(interpolateElementValue(n, 1, 0.5f, 0.5f, v), 1.0f);
    // On the marked node the marker itself: no value there.
    EXPECT_FLOAT_EQ(interpolateElementValue(n, 1, 1.0f, 0.0f, v), 99999.0f);
    std::vector<float> all(v.size(), 99999.0f);
    EXPECT_FLOAT_EQ(interpolateElementValue(n, 1, 0.5f, 0.5f, all), 99999.0f);
}

TEST_F(SectionRun, ASectionEndingBeforeItsStartIsTurnedWithAMessage) {
    open([](double x, double) { return 0.01 * x; });
    s_.DxInt = 1;
    single(kDirX, 10, 2, 0, 2);
    ASSERT_EQ(runSections(s_), RunResult::Drawn);
    EXPECT_FLOAT_EQ(s_.def.Xpt1, 0);
    EXPECT_FLOAT_EQ(s_.def.Xpt2, 10);
    EXPECT_FLOAT_EQ(s_.def.HMaxAxis, 10);
    ASSERT_FALSE(ui_.messages().empty());
    EXPECT_NE(ui_.messages().front().text.find("عكس"), std::string::npos);
}

TEST_F(SectionRun, ValueAxisEndsAndIntervals) {
    struct Case {
        float max, min;
        const char* fmt;
        float interval, lo, hi;
    } cases[] = {
        // The ends go outward to the interval: 7.3 / 0.7 = 10.4 gives 11 intervals,
        // 12.6 / 1.5 = 8.4 gives 9 and -3.2 / 1.5 = -2.1 gives -3.
        {7.3f, 0, "0.0", 0.7f, 0, 7.7f},
        {12.6f, -3.2f, "0.00", 1.5f, -4.5f, 13.5f},
        // An extreme on a multiple keeps it: 7 / 0.7 = 10.
        {7, 0, "0.0", 0.7f, 0, 7.0f},
        {5, 5, "0.0", 0.1f, 4.5f, 5.5f},
        {0, 0, "0.0", 0.01f, 0, 0.1f},
        {2.5f, 2.45f, "0.00", 0.05f, 2.2f, 2.75f},
        // Negative and nearly constant: widened outward, not turned over.
        {-5, -5, "0.0", 0.1f, -5.5f, -4.5f},
        {-2.45f, -2.5f, "0.00", 0.05f, -2.75f, -2.2f},
    };
    for (const Case& c : cases) {
        s_.ResultNumberFormat = c.fmt;
        computeValueAxis(s_, c.max, c.min, true);
        SCOPED_TRACE(std::to_string(c.max) + " " + std::to_string(c.min));
        EXPECT_NEAR(s_.axis.Interval, c.interval, 1e-6);
        EXPECT_NEAR(s_.axis.Minimum, c.lo, 1e-5);
        EXPECT_NEAR(s_.axis.Maximum, c.hi, 1e-5);
        EXPECT_GT(s_.axis.Range, 0);
        EXPECT_FALSE(std::isnan(s_.axis.Scale));
    }
    // A redraw keeps the ends and the interval; range and scale follow.
    s_.axis.Minimum = 0, s_.axis.Maximum = 20, s_.axis.Interval = 2.5f;
    computeValueAxis(s_, 3, 1, false);
    EXPECT_FLOAT_EQ(s_.axis.Maximum, 20);
    EXPECT_FLOAT_EQ(s_.axis.Interval, 2.5f);
    EXPECT_FLOAT_EQ(s_.axis.Range, 20);
    EXPECT_FLOAT_EQ(s_.axis.Scale, s_.settings.OrdinateAxis / 20 * s_.DrawingScale);
}

TEST_F(SectionRun, MissingResultFileAndReactionsWithoutValuesAreRefused) {
    open([](double x, double) { return x; });
    s_.DxInt = 1;
    single(kDirX, 0, 2, 10, 2);
    s_.def.ResultCaption = "عزوم mx";  // no ".PH3"
    EXPECT_EQ(runSections(s_), RunResult::NotDrawn);
    ASSERT_FALSE(ui_.messages().empty());
    // the common report: the file by name, titled with the file's kind, not with the result
    const std::string ph3 = plat::resolvePath((dir_ / "P.PH3").string());
    EXPECT_EQ(ui_.messages().back().text, "ملف '" + ph3 + "' غير موجود!");
    EXPECT_EQ(ui_.messages().back().title, BasGlobal::FileKindText(ph3));
    EXPECT_FALSE(BasGlobal::FileKindText(ph3).empty());
    // a file that ends early: the error in the file, with the file's kind
    st::writeValues(dir_ / "P.PH3", {1, 2, 3});
    ui_.clear();
    EXPECT_EQ(runSections(s_), RunResult::NotDrawn);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text.rfind("خطأ بالملف '" + ph3 + "' !", 0), 0u) << ui_.messages()[0].text;
    EXPECT_GT(ui_.messages()[0].text.size(), ("خطأ بالملف '" + ph3 + "' !").size() + 2) << "no kind of file";
    EXPECT_EQ(ui_.messages()[0].title, "خطأ");
    std::filesystem::remove(dir_ / "P.PH3");
    st::writeField(dir_ / "P.H10", 10, 4, 1, [](double, double) { return 0.0; });
    s_.def.ResultCaption = "ردود الأفعال V";
    EXPECT_EQ(runSections(s_), RunResult::NotDrawn);
    EXPECT_EQ(ui_.messages().back().text, "ردود أفعال الركائز V غير متاحة!");
    // One node with a reaction is enough.
    st::writeField(dir_ / "P.H10", 10, 4, 1, [](double x, double y) { return x == 3 && y == 2 ? 50.0 : 0.0; });
    EXPECT_EQ(runSections(s_), RunResult::Drawn);
}

TEST_F(SectionRun, CancelBeforeTheFirstCheckDrawsNothing) {
    open([](double x, double) { return x; });
    single(kDirX, 0, 2, 10, 2);
    ui_.cancelWaitAfter(0);
    EXPECT_EQ(runSections(s_), RunResult::Cancelled);
    EXPECT_EQ(s_.SectionDrawState, 1);
    EXPECT_EQ(s_.MetafileHandle, 0);
}

TEST_F(SectionRun, UnusableDefinitionsAreRefusedWithAMessage) {
    open([](double x, double) { return 0.01 * x; });
    struct Case {
        float x1, x2, dx;
    } cases[] = {{0, std::nanf(""), 1}, {0, 1e30f, 1}, {0, 10, 1e-30f}, {0, 10, 0}};
    for (const Case& c : cases) {
        ui_.clear();
        s_.DxInt = c.dx;
        single(kDirX, c.x1, 2, c.x2, 2);
        EXPECT_EQ(runSections(s_), RunResult::NotDrawn) << c.x2 << " " << c.dx;
        EXPECT_EQ(ui_.messages().size(), 1u);
        EXPECT_EQ(s_.MetafileHandle, 0);
    }
}

// The drawn curve between the samples: a linear field f = 0.01 (x + 2 y) m
// along a slanting line takes at every crossing of an element side the value
// straight between the side's nodes, which for a linear field is f there.
TEST_F(SectionRun, TheCurveCrossesEverySideAtItsValue) {
    auto f = [](double x, double y) { return 0.01 * (x + 2 * y); };
    open(f);
    s_.DxInt = s_.DyInt = 2;
    s_.Tag = kindCaption(SectionKind::Line, "");
    s_.def.SectionDirection = kDirLine;
    s_.def.Xpt1 = 0.3f, s_.def.Ypt1 = 0.2f, s_.def.Xpt2 = 9.7f, s_.def.Ypt2 = 3.9f;
    s_.SectionDrawState = 4;
    ASSERT_EQ(runSections(s_), RunResult::Drawn);
    const SectionSamples& sm = s_.samples;
    ASSERT_EQ(sm.Curve.size(), 2u);
    const std::vector<CurvePoint>& c = sm.Curve[1];
    // The samples, the nine sides x = 1..9 and the three sides y = 1..3.
    EXPECT_EQ(c.size(), static_cast<size_t>(sm.PointCount) + 9 + 3);
    const double L = std::hypot(9.4, 3.7);
    int sides = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        if (i) {
            EXPECT_GT(c[i].Position, c[i - 1].Position);
        }
        const double t = c[i].Position / L, x = 0.3 + 9.4 * t, y = 0.2 + 3.7 * t;
        const bool onSide = std::fabs(x - std::round(x)) < 1e-4 || std::fabs(y - std::round(y)) < 1e-4;
        if (!onSide) continue;
        ++sides;
        EXPECT_TRUE(c[i].Inside);
        EXPECT_NEAR(c[i].Value, f(x, y) * 100, 1e-3) << "at x = " << x << ", y = " << y;
    }
    EXPECT_EQ(sides, 12);
}

// A peak on a node between two samples (2 m apart) is drawn, in a single
// section and in the envelope of a family.
TEST_F(SectionRun, APeakBetweenSamplesIsOnTheCurve) {
    auto f = [](double x, double y) { return std::fabs(x - 5) < 1e-6 && std::fabs(y - 2) < 1e-6 ? 0.1 : 0.001; };
    open(f);
    s_.DxInt = s_.DyInt = 2;
    single(kDirX, 0, 2, 10, 2);
    ASSERT_EQ(runSections(s_), RunResult::Drawn);
    auto maxOf = [](const std::vector<CurvePoint>& c, double& at) {
        float m = -1e30f;
        for (const CurvePoint& p : c)
            if (p.Inside && p.Value > m) m = p.Value, at = p.Position;
        return m;
    };
    double at = 0;
    for (int j = 1; j <= s_.samples.PointCount; ++j) EXPECT_LT(s_.samples.Value[1][j], 5.0f) << "no sample at x = 5";
    EXPECT_FLOAT_EQ(maxOf(s_.samples.Curve[1], at), 10.0f);
    EXPECT_NEAR(at, 5.0, 1e-6);

    s_.Tag = kindCaption(SectionKind::MaxMin, kDirX);
    s_.def.Xpt1 = 0, s_.def.Xpt2 = 10, s_.def.Ypt1 = 0, s_.def.Ypt2 = 4;
    s_.DyInt = 1;
    s_.SectionDrawState = 4;
    ASSERT_EQ(runSections(s_), RunResult::Drawn);
    ASSERT_EQ(s_.samples.Curve.size(), 3u);
    EXPECT_FLOAT_EQ(maxOf(s_.samples.Curve[2], at), 10.0f) << "the envelope's maximum";
    EXPECT_NEAR(at, 5.0, 1e-6);
    for (const CurvePoint& p : s_.samples.Curve[1])
        if (p.Inside) {
            EXPECT_NEAR(p.Value, 0.1f, 1e-4) << "the envelope's minimum at " << p.Position;
        }
}

namespace {

// Reactions exist at a few nodes only: the grid's nodes (x, y) of `at` hold
// `value`, every other node 0 (no value).
double pointValues(double x, double y, std::initializer_list<std::pair<int, int>> at, double value) {
    for (const auto& [i, j] : at)
        if (std::fabs(x - i) < 1e-6 && std::fabs(y - j) < 1e-6) return value;
    return 0;
}

}  // namespace

// Where zero means no value (the support reactions and the reinforcement),
// a point between nodes takes a value only when every corner of its element
// holds one: a reaction at one node is not spread over the elements around it.
TEST_F(SectionRun, AResultThatExistsAtSomeNodesIsNotSpreadBetweenThem) {
    struct Case {
        const char* caption;
        const char* file;
    } cases[] = {{"ردود الأفعال V", "P.H10"},
                 {"ردود الأفعال My", "P.H11"},
                 {"ردود الأفعال Mx", "P.H12"},
                 {"تسليح علوي في الاتجاه-س As,topx", "P.H13"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        open([](double, double) { return 0.0; });
        // a value at nodes (0, 0), (0, 1) and (1, 1); node (1, 0) has none
        st::writeField(dir_ / c.file, 10, 4, 1,
                       [](double x, double y) { return pointValues(x, y, {{0, 0}, {0, 1}, {1, 1}}, 576.5); });
        s_.def.ResultCaption = c.caption;
        ASSERT_TRUE(zeroMeansNoValue(c.caption));
        // along x = 0: the nodes at y = 0 and y = 1 hold the value, between them the side has it too
        s_.DyInt = 0.2f;
        single(kDirY, 0, 0, 0, 4);
        ASSERT_EQ(runSections(s_), RunResult::Drawn);
        const SectionSamples& sm = s_.samples;
        for (int j = 1; j <= sm.PointCount; ++j) {
            const double y = (j - 1) * 0.2;
            const bool holds = y <= 1 + 1e-6;
            const bool none = !sm.Inside[1][j] || sm.Value[1][j] == 0 || std::fabs(sm.Value[1][j]) == 99999.0f;
            EXPECT_EQ(!none, holds) << "y = " << y << ": " << sm.Value[1][j];
            if (!none) {
                EXPECT_FLOAT_EQ(sm.Value[1][j], 576.5f) << "y = " << y;
            }
        }
        // along y = 0.8 through element (0..1, 0..1), whose corner (1, 0) has no value,
        // then elements with no value at all: no point between the nodes has one
        s_.DxInt = 0.2f;
        single(kDirX, 0, 0.8f, 10, 0.8f);
        ASSERT_EQ(runSections(s_), RunResult::Drawn);
        for (int j = 1; j <= sm.PointCount; ++j) {
            const float v = sm.Value[1][j];
            const bool none = !sm.Inside[1][j] || v == 0 || std::fabs(v) == 99999.0f;
            EXPECT_TRUE(none || j == 1) << "x = " << (j - 1) * 0.2 << ": " << v;
        }
        EXPECT_FLOAT_EQ(sm.Value[1][1], 576.5f) << "(0, 0.8) lies on the side between two nodes with the value";
        for (const CurvePoint& p : sm.Curve[1])
            if (p.Position > 1e-6 && p.Inside && p.Value != 0)
                EXPECT_EQ(std::fabs(p.Value), 99999.0f) << "the drawn curve has no value at " << p.Position;
        EXPECT_TRUE(sectionValueTable(s_).at(2).at(1).empty()) << "the table leaves the point (0.2, 0.8) empty";
    }
    // The same element with a value at every corner: the inverse-distance mean.
    std::vector<float> v(static_cast<size_t>(s_.project.net.NK) + 1, 0.0f);
    v[1] = 100, v[2] = 200, v[12] = 300, v[13] = 400;  // (0,0), (1,0), (0,1), (1,1)
    EXPECT_FLOAT_EQ(interpolateElementValue(s_.project.net, 1, 0.5f, 0.5f, v, true), 250.0f);
    v[2] = 0;
    EXPECT_FLOAT_EQ(interpolateElementValue(s_.project.net, 1, 0.5f, 0.5f, v, true), 99999.0f);
    EXPECT_FLOAT_EQ(interpolateElementValue(s_.project.net, 1, 0.0f, 1.0f, v, true), 300.0f) << "on a node its value";
    // On a side between two nodes with a value (a supported edge): straight between them.
    EXPECT_NEAR(interpolateElementValue(s_.project.net, 1, 0.0f, 0.4f, v, true), 100 + 0.4 * 200, 1e-3);
    EXPECT_FLOAT_EQ(interpolateElementValue(s_.project.net, 1, 0.6f, 0.0f, v, true), 99999.0f) << "(1, 0) has none";
}

// The value table heads its first column with the direction and the user's
// length unit and gives the position along the section in that unit and the
// dimension format, for every direction.
TEST_F(SectionRun, TheValueTableGivesThePositionInTheUsersUnit) {
    const UnitSettings saved = unitSettings();
    const std::string fmt = s_.settings.FmtDimension;
    open([](double x, double y) { return 0.001 * (x + y); });
    struct Unit {
        const char* symbol;
        double factor;
        const char* format;
    } units[] = {{"[m]", 1, "0.00"}, {"[قدم]", 3.28084, "0.00"}, {"[قدم]", 3.28084, "0.0"}, {"[سم]", 100, "0"}};
    struct Kind {
        std::string dir;
        float x1, y1, x2, y2;
        const char* head;
        double second;  // the second point's distance from the first (m)
    } kinds[] = {{kDirX, 2, 1, 10, 1, "x", 1}, {kDirY, 3, 0, 3, 4, "y", 1}, {kDirLine, 0, 0, 6, 4, "s", std::hypot(6, 4) / 7}};
    for (const Unit& u : units)
        for (const Kind& k : kinds) {
            SCOPED_TRACE(std::string(u.symbol) + " " + u.format + " " + k.head);
            unitSettings().Unit_Length1Symb = u.symbol;
            unitSettings().Unit_Length1Factor = u.factor;
            s_.settings.FmtDimension = u.format;
            s_.DxInt = s_.DyInt = 1;
            s_.Tag = k.dir == kDirLine ? kindCaption(SectionKind::Line, "") : kindCaption(SectionKind::Single, k.dir);
            s_.def.SectionDirection = k.dir;
            s_.def.Xpt1 = k.x1, s_.def.Ypt1 = k.y1, s_.def.Xpt2 = k.x2, s_.def.Ypt2 = k.y2;
            s_.SectionDrawState = 4;
            ASSERT_EQ(runSections(s_), RunResult::Drawn);
            const auto t = sectionValueTable(s_);
            ASSERT_GE(t.size(), 3u);
            EXPECT_EQ(t[0][0], std::string(k.head) + " " + u.symbol);
            char want[32];
            const int decimals = std::string(u.format) == "0" ? 0 : static_cast<int>(std::string(u.format).size()) - 2;
            std::snprintf(want, sizeof want, "%.*f", decimals, 0.0);
            EXPECT_EQ(t[1][0], want);
            std::snprintf(want, sizeof want, "%.*f", decimals, k.second * u.factor);
            EXPECT_EQ(t[2][0], want);
        }
    unitSettings() = saved;
    s_.settings.FmtDimension = fmt;
}

// The value axis: each label is its value, a multiple of the interval,
// however large the values (a subgrade modulus of 48 000 000) and in every
// unit of the result.
TEST_F(SectionRun, AxisLabelsAreTheValuesOfTheirTicks) {
    const UnitSettings saved = unitSettings();
    struct Case {
        double top, bottom;
        bool feet;  // ft, in, kip
        const char* format;
    } cases[] = {{48000000, -12000000, false, "0.0"},
                 {48000000, -12000000, true, "0.0"},
                 {48000000, -12000000, false, "0"},
                 {0.3, -0.1, false, "0.00"},
                 {1234.5, 17, true, "0.000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + " " + c.format);
        open([](double, double) { return 0.0; });
        st::writeField(dir_ / "P.PW1", 10, 4, 1, [&](double x, double) { return c.bottom + (c.top - c.bottom) * x / 10; });
        s_.def.ResultCaption = "معامل رد فعل التربة ks";
        s_.settings.FmtSubgradeModulus = c.format;
        if (c.feet) unitSettings() = UnitSettings{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"};
        s_.DxInt = 1;
        single(kDirX, 0, 2, 10, 2);
        ASSERT_EQ(runSections(s_), RunResult::Drawn);
        const ValueAxis& a = s_.axis;
        const double step = a.Interval * s_.ResultUnitFactor;
        // every number written left of the value axis
        int labels = 0;
        const int32_t axisX = logicalX(s_.def.HMinAxis);
        for (const gdi::MetaCall& m : gdi::EnumMetaFile(s_.MetafileHandle)) {
            if (gdi::MetaFunctionName(m.function) != "TextOut" || m.params.size() < 2 || m.params[0] >= axisX) continue;
            char* end = nullptr;
            const double v = std::strtod(m.text.c_str(), &end);
            if (end == m.text.c_str() || *end != 0) continue;
            ++labels;
            const double k = v / step;
            const std::string f = c.format;
            const int decimals = f == "0" ? 0 : static_cast<int>(f.size()) - 2;
            EXPECT_NEAR(k, std::round(k), 1e-9 + 0.5 * std::pow(10.0, -decimals) / step)
                << m.text << " is no multiple of " << step;
        }
        EXPECT_GE(labels, 3);
        unitSettings() = saved;
    }
}

namespace {

// An L-shaped plate: 12 x 4 squares of 1 m along the bottom, 6 x 4 more on its left half above.
std::string writeLProject(const st::fs::path& dir, const std::function<double(double, double)>& f) {
    kalfiles::MethodHeaderData m;
    m.MethodNo = 15;
    kalfiles::writeMethodHeader((dir / "L.PO1").string(), m);
    kalfiles::FeNetData net;
    std::map<std::pair<int, int>, int> number;
    auto node = [&](int i, int j) {
        auto [it, fresh] = number.try_emplace({i, j}, static_cast<int>(net.nodes.size()) + 1);
        if (fresh) net.nodes.push_back({static_cast<float>(i), static_cast<float>(j)});
        return it->second;
    };
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < (j < 4 ? 12 : 6); ++i) {
            FElementType e;
            e.Type = ElementType::QuadrilateralElement;
            e.Node[1] = node(i, j), e.Node[2] = node(i + 1, j), e.Node[3] = node(i + 1, j + 1), e.Node[4] = node(i, j + 1);
            net.elements.push_back(e);
        }
    kalfiles::writeFeNet((dir / "L.PL6").string(), net);
    std::ofstream o(dir / "L.PH3", std::ios::binary);
    for (const auto& p : net.nodes) o << f(p.X, p.Y) << "\r\n";
    return (dir / "L.PO1").string();
}

}  // namespace

// A moment of 540 in the upper arm of an L-shaped plate and of at most 95
// along y = 3 in the lower arm: the section's value axis spans the result
// over every node (to the interval that rounds it), the peak that no drawn
// curve has included, so that sections of one result share their axis.
TEST_F(SectionRun, TheValueAxisSpansEveryNode) {
    auto f = [](double x, double y) {
        if (std::fabs(x - 3) < 1e-6 && std::fabs(y - 7) < 1e-6) return 540.0;
        return 95.0 * std::sin(3.14159265358979 * x / 12) * (1 - std::fabs(y - 3) / 8);
    };
    openSectionProject(s_, writeLProject(dir_, f));
    s_.def.ResultCaption = "عزوم mx";
    s_.DxInt = 1;
    struct Kind {
        SectionKind kind;
        std::string dir;
        float x1, y1, x2, y2;
    } kinds[] = {{SectionKind::Single, kDirX, 0, 3, 12, 3},
                 {SectionKind::Overlay, kDirX, 0, 1, 12, 3},
                 {SectionKind::MaxMin, kDirX, 0, 1, 12, 3},
                 {SectionKind::Line, kDirLine, 0, 3, 12, 3}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(kindCaption(k.kind, k.dir));
        s_.Tag = kindCaption(k.kind, k.dir);
        s_.def.SectionDirection = k.dir;
        s_.def.Xpt1 = k.x1, s_.def.Ypt1 = k.y1, s_.def.Xpt2 = k.x2, s_.def.Ypt2 = k.y2;
        s_.SectionDrawState = 4;
        ASSERT_EQ(runSections(s_), RunResult::Drawn);
        double lo = 1e30, hi = -1e30;
        for (int32_t i = 1; i <= s_.samples.SectionCount; ++i)
            for (const CurvePoint& p : s_.samples.Curve[static_cast<size_t>(i)])
                if (p.Inside) lo = std::min(lo, static_cast<double>(p.Value)), hi = std::max(hi, static_cast<double>(p.Value));
        ASSERT_LT(hi, 100);
        double nodeLo = 1e30;
        for (int32_t n = 1; n <= s_.net.NK; ++n)
            nodeLo = std::min(nodeLo, f(s_.net.XGriD[static_cast<size_t>(n)], s_.net.YGriD[static_cast<size_t>(n)]));
        const ValueAxis& a = s_.axis;
        EXPECT_GE(a.Maximum, 540 - 1e-4) << "the node's peak on the axis";
        EXPECT_LE(a.Minimum, std::min(lo, nodeLo) + 1e-4);
        EXPECT_LT(a.Maximum - 540, a.Interval + 1e-4) << "the axis ends within an interval of the largest node value";
        EXPECT_LT(std::min(lo, nodeLo) - a.Minimum, a.Interval + 1e-4);
    }
}

// The principal moments from mx, my and mxy at each node:
// hm1,2 = (mx + my)/2 +- sqrt(((mx - my)/2)^2 + mxy^2); along a line of nodes
// the samples are the nodal values.
TEST_F(SectionRun, PrincipalMomentsAreTheEigenvaluesOfTheMomentTensor) {
    const int nx = 10, ny = 4;
    auto mx = [](double x, double) { return 2 + x; };
    auto my = [](double, double y) { return 1 - 3 * y; };
    auto mxy = [](double x, double y) { return 0.5 + 0.1 * x * y; };
    path_ = st::writeGridProject(dir_, "P", nx, ny, 1);
    st::writeField(dir_ / "P.PH3", nx, ny, 1, mx);
    st::writeField(dir_ / "P.PH4", nx, ny, 1, my);
    st::writeField(dir_ / "P.PH5", nx, ny, 1, mxy);
    openSectionProject(s_, path_);
    s_.DxInt = 1;
    for (const char* caption : {"عزوم رئيسية hm1", "عزوم رئيسية hm2"}) {
        SCOPED_TRACE(caption);
        const double sign = std::string(caption).back() == '1' ? 1 : -1;
        s_.def.ResultCaption = caption;
        single(kDirX, 0, 2, 10, 2);
        ASSERT_EQ(runSections(s_), RunResult::Drawn);
        EXPECT_FLOAT_EQ(s_.ResultUnitFactor, 1.0f);  // kNm/m shown as they are stored
        const SectionSamples& sm = s_.samples;
        ASSERT_EQ(sm.PointCount, 11);
        for (int j = 1; j <= 11; ++j) {
            const double x = j - 1, y = 2;
            const double a = mx(x, y), b = my(x, y), c = mxy(x, y);
            const double want = (a + b) / 2 + sign * std::sqrt((a - b) * (a - b) / 4 + c * c);
            // single precision through the files and the working values: at most 3.9e-8
            // relative measured, five times that allowed
            EXPECT_NEAR(sm.Value[1][j], want, 2e-7 * std::max(1.0, std::fabs(want))) << "point " << j;
        }
        if (s_.MetafileHandle) gdi::DeleteMetaFile(s_.MetafileHandle);
        s_.MetafileHandle = 0;
    }
}
