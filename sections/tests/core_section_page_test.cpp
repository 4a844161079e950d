// The recorded page: the curve points, the diagram frame, the value-axis
// labels and the headings at their page positions.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "common/drawing/cls_kal_graphic.h"
#include "platform/core/interaction.h"
#include "platform/core/bidi.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"
#include "sections/core/section_project.h"
#include "sections/core/section_run.h"
#include "sections/tests/section_test_support.h"

using namespace sections;
namespace st = sections_test;

namespace {

struct Calls {
    std::vector<gdi::MetaCall> all;
    bool hasPoint(const std::string& fn, int x, int y) const {
        for (const gdi::MetaCall& c : all)
            if (gdi::MetaFunctionName(c.function) == fn && c.params.size() >= 2 && std::abs(c.params[0] - x) <= 1 &&
                std::abs(c.params[1] - y) <= 1)
                return true;
        return false;
    }
    bool textAt(const std::string& t, int x, int y) const {
        for (const gdi::MetaCall& c : all)
            if (gdi::MetaFunctionName(c.function) == "TextOut" && c.text == t && std::abs(c.params[0] - x) <= 1 &&
                std::abs(c.params[1] - y) <= 1)
                return true;
        return false;
    }
    const gdi::MetaCall* text(const std::string& t) const {
        for (const gdi::MetaCall& c : all)
            // the drawing layer isolates left-to-right runs in Arabic texts; compare without
            if (gdi::MetaFunctionName(c.function) == "TextOut" && plat::withoutBidiMarks(c.text) == t) return &c;
        return nullptr;
    }
};

class RecordedPage : public ::testing::Test {
protected:
    void SetUp() override {
        plat::setInteraction(&ui_);
        const auto dir = st::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // 10 x 4 elements of 1 m; settlements 1 + 0.2 x cm, rising along the section.
        const std::string po1 = st::writeGridProject(dir, "P", 10, 4, 1);
        st::writeField(dir / "P.PH1", 10, 4, 1, [](double x, double) { return (1 + 0.2 * x) / 100; });
        openSectionProject(s_, po1);
        s_.def.ResultCaption = "ازاحات w";
        s_.Tag = kindCaption(SectionKind::Single, kDirX);
        s_.def.SectionDirection = kDirX;
        s_.def.Xpt1 = 0, s_.def.Xpt2 = 10, s_.def.Ypt1 = s_.def.Ypt2 = 2;
        s_.DxInt = 1;
        s_.SectionDrawState = 4;
    }
    void TearDown() override {
        if (s_.MetafileHandle) gdi::DeleteMetaFile(s_.MetafileHandle);
        plat::setInteraction(nullptr);
    }
    Calls record() {
        EXPECT_EQ(runSections(s_), RunResult::Drawn);
        return Calls{gdi::EnumMetaFile(s_.MetafileHandle)};
    }
    plat::ScriptedInteraction ui_;
    SectionProgram s_;
};

}  // namespace

TEST_F(RecordedPage, CurvePointsAtTheirPagePositions) {
    s_.settings.plot.LabelLines = false;
    const Calls c = record();
    const ValueAxis& a = s_.axis;
    // Values 1 .. 3 cm: the axis ends at 1 and 3 (interval 0.2), one logical unit is 0.2 mm.
    EXPECT_NEAR(a.Minimum, 1.0, 1e-5);
    EXPECT_NEAR(a.Maximum, 3.0, 1e-5);
    EXPECT_NEAR(a.Interval, 0.2, 1e-6);
    EXPECT_FLOAT_EQ(a.Scale, s_.settings.OrdinateAxis / 2 * s_.DrawingScale);
    for (int j = 1; j < 11; ++j) {
        // Position along the section j - 1 m, height Scale x value (y downward).
        const double v = 1 + 0.2 * (j - 1), vn = 1 + 0.2 * j;
        EXPECT_TRUE(c.hasPoint("MoveTo", logicalX(j - 1), logicalY(a.Scale * v))) << "segment " << j;
        EXPECT_TRUE(c.hasPoint("LineTo", logicalX(j), logicalY(a.Scale * vn))) << "segment " << j;
    }
    // One logical unit is 0.2 mm of paper: the value axis spans its length in millimetres.
    EXPECT_NEAR((logicalY(a.Scale * a.Maximum) - logicalY(a.Scale * a.Minimum)) * 0.2, s_.settings.OrdinateAxis, 0.5);
}

TEST_F(RecordedPage, FrameAndValueAxisLabels) {
    const Calls c = record();
    const ValueAxis& a = s_.axis;
    const double y0 = a.Minimum * a.Scale, y1 = a.Maximum * a.Scale;
    // The frame from (HMinAxis, minimum) to (HMaxAxis, maximum).
    EXPECT_TRUE(c.hasPoint("MoveTo", logicalX(0), logicalY(y0)));
    EXPECT_TRUE(c.hasPoint("LineTo", logicalX(10), logicalY(y0)));
    EXPECT_TRUE(c.hasPoint("LineTo", logicalX(10), logicalY(y1)));
    // A label at every interval, right-aligned eight axis-line widths left of the frame, on the tick's height.
    const double ax = s_.DrawingScale * s_.settings.lines[4].thickness;
    for (int k = 0; k <= 10; ++k) {
        const double v = 1 + 0.2 * k;
        const std::string t = BasUnits::FormatValue(v * s_.ResultUnitFactor, s_.ResultNumberFormat);
        EXPECT_TRUE(c.textAt(t, logicalX(-8 * ax), logicalY(v * a.Scale))) << "label " << t;
        EXPECT_TRUE(c.hasPoint("MoveTo", logicalX(-6 * ax), logicalY(v * a.Scale))) << "tick " << t;
    }
    // The section-length axis along the top: 0 .. 10 m, centred over the ticks.
    const double fh5 = std::nearbyint(s_.settings.fonts[5].size * 100 * s_.DrawingScale) / 100.0;
    for (int x : {0, 5, 10})
        EXPECT_TRUE(c.textAt(BasUnits::FormatValue(x, "0.00"), logicalX(x), logicalY(y0 - 8 * ax - fh5))) << x;
    // Headings: the section title and the result line.
    EXPECT_NE(c.text(s_.TitelU2), nullptr);
    EXPECT_EQ(s_.TitelU2, "قطاع افقي  عند إحداثي-ص=2.00 " + unitSettings().Unit_Length1Symb);
    EXPECT_NE(c.text(s_.TitelU1), nullptr);
    // The end point's value label (the curve rises: no extreme inside).
    EXPECT_NE(c.text(BasUnits::FormatValue(3.0 * s_.ResultUnitFactor, s_.ResultNumberFormat)), nullptr);
}

TEST_F(RecordedPage, ARedrawKeepsTheAxisTheUserSet) {
    record();
    s_.axis.Minimum = 0, s_.axis.Maximum = 4, s_.axis.Interval = 0.5f;
    s_.SectionDrawState = 2;
    const Calls c = record();
    EXPECT_FLOAT_EQ(s_.axis.Maximum, 4);
    EXPECT_NE(c.text(BasUnits::FormatValue(3.5 * s_.ResultUnitFactor, s_.ResultNumberFormat)), nullptr);
}

// Values far from zero: the value axis draws its few ticks near the values,
// without stepping there from zero (one label per interval, nothing more).
TEST_F(RecordedPage, ValueAxisFarFromZeroDrawsOnlyItsTicks) {
    const auto dir = st::freshDir("far_values");
    const std::string po1 = st::writeGridProject(dir, "F", 10, 4, 1);
    st::writeField(dir / "F.PH1", 10, 4, 1, [](double x, double) { return 1e5 + 0.002 * x; });  // 1e7 cm
    openSectionProject(s_, po1);
    s_.def.ResultCaption = "ازاحات w";
    const Calls c = record();
    const ValueAxis& a = s_.axis;
    ASSERT_GT(a.Interval, 0);
    size_t texts = 0;
    for (const gdi::MetaCall& m : c.all) texts += gdi::MetaFunctionName(m.function) == "TextOut";
    const double steps = (a.Maximum - a.Minimum) / a.Interval;
    EXPECT_LT(texts, steps + 100) << "labels beyond the axis' own steps";
}

// The values written on a curve (at its extremes and its end) share one
// precision: a settlement of 0.0005 cm beside one of 4.9 cm reads 0 in the
// format "0.00" rather than in a finer precision of its own; each label is
// within half a per cent of the largest and their order holds; in cm, inches
// and the formats "0", "0.00" and "0.0000".
TEST_F(RecordedPage, TheLabelsOfTheCurvesShareOnePrecision) {
    const auto dir = st::freshDir("label_precision");
    const std::string po1 = st::writeGridProject(dir, "L", 10, 4, 1);
    // a minimum at x = 3 (0.0005 cm), the end at x = 10 (4.9005 cm)
    st::writeField(dir / "L.PH1", 10, 4, 1, [](double x, double) { return (x - 3) * (x - 3) * 0.001 + 0.000005; });
    const UnitSettings kept = unitSettings();
    for (const double length2 : {1.0, 1 / 2.54})
        for (const char* format : {"0", "0.00", "0.0000"}) {
            SCOPED_TRACE(std::string(format) + " " + std::to_string(length2));
            unitSettings().Unit_Length2Factor = length2;
            openSectionProject(s_, po1);
            s_.def.ResultCaption = "ازاحات w";
            s_.settings.FmtSettlement = format;
            s_.settings.plot.LabelLines = true;
            if (s_.MetafileHandle) gdi::DeleteMetaFile(s_.MetafileHandle), s_.MetafileHandle = 0;
            const Calls c = record();
            const double Sc = s_.axis.Scale;
            // the text just right of the point, on its height
            auto labelAt = [&](double x, double v) -> std::string {
                for (const gdi::MetaCall& m : c.all)
                    if (gdi::MetaFunctionName(m.function) == "TextOut" && m.params.size() >= 2 &&
                        m.params[0] > logicalX(x) && m.params[0] < logicalX(x + 0.3) &&
                        std::abs(m.params[1] - logicalY(Sc * v)) <= 1)
                        return plat::withoutBidiMarks(m.text);
                return {};
            };
            // the curve in cm, the labels in the unit shown
            const double lowCm = 0.0005, endCm = 4.9005, low = lowCm * length2, end = endCm * length2;
            const std::string a = labelAt(3, lowCm), b = labelAt(10, endCm);
            ASSERT_FALSE(a.empty()) << "the minimum's label";
            ASSERT_FALSE(b.empty()) << "the end's label";
            const BasUnits::ShownPrecision p = BasUnits::ShownPrecision::of(format, std::vector<double>{low, end});
            EXPECT_EQ(a, p.text(low));
            EXPECT_EQ(b, p.text(end));
            const double sa = std::stod(a), sb = std::stod(b);
            EXPECT_LE(sa, sb);
            EXPECT_LE(std::fabs(sa - low), 0.005 * end);
            EXPECT_LE(std::fabs(sb - end), 0.005 * end);
            // one precision: the two texts have as many places
            EXPECT_EQ(a.size() - a.find('.'), b.size() - b.find('.')) << a << " " << b;
        }
    unitSettings() = kept;
}
