// The page around a graphic on A4 and A3, portrait and landscape: the sheet,
// frame, title block, legend, scaled axes and headings as recorded in the
// metafile (page units: 1 mm of paper = 5 logical units at any scale, since
// AdjustmentFactor = 0.05 / ScaleFactor and a unit is metres x 100 x factor).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/drawing/cls_kal_graphic.h"
#include "graphics/page/core/colour_scale.h"
#include "graphics/page/core/page_layout.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"

using namespace graphics::page;

namespace {

constexpr double kUnitsPerMm = 5;

struct Rec {
    std::vector<gdi::MetaCall> calls;
    std::vector<std::vector<gdi::Point>> polygons;
    std::vector<gdi::Point> points;  // every drawn point and text position
};

Rec record(const PageBoxes& b, const PageContent& c) {
    const gdi::HDC dc = gdi::CreateMetaFile();
    const int32_t keep = ClsKalGraphic::TargetDevice_hDC;
    ClsKalGraphic::TargetDevice_hDC = dc;
    VORNAGraphicClass::AdjustmentFactor(0.05f / b.ScaleFactor);
    drawPageItems(b, c);
    const gdi::HMETAFILE mf = gdi::CloseMetaFile(dc);
    ClsKalGraphic::TargetDevice_hDC = keep;
    Rec r;
    r.calls = gdi::EnumMetaFile(mf);
    gdi::DeleteMetaFile(mf);
    for (const gdi::MetaCall& m : r.calls) {
        const std::string f = gdi::MetaFunctionName(m.function);
        if (f == "Polygon") {
            std::vector<gdi::Point> pts;
            for (size_t i = 0; i + 1 < m.params.size(); i += 2) pts.push_back({m.params[i], m.params[i + 1]});
            r.polygons.push_back(pts);
            r.points.insert(r.points.end(), pts.begin(), pts.end());
        } else if (f == "LineTo" || f == "MoveTo" || f == "TextOut") {
            r.points.push_back({m.params[0], m.params[1]});
        }
    }
    return r;
}

struct Box {
    int32_t x0, y0, x1, y1;
};
Box bounds(const std::vector<gdi::Point>& pts) {
    Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const gdi::Point& p : pts)
        b.x0 = std::min(b.x0, p.x), b.x1 = std::max(b.x1, p.x), b.y0 = std::min(b.y0, p.y), b.y1 = std::max(b.y1, p.y);
    return b;
}

// The recorded text without the isolation marks the text layer puts around numbers.
std::string plainText(std::string t) {
    for (const char* mark : {"\u2066", "\u2067", "\u2068", "\u2069"})
        for (size_t at; (at = t.find(mark)) != std::string::npos;) t.erase(at, 3);
    return t;
}

const gdi::MetaCall* textCall(const Rec& r, const std::string& text) {
    for (const gdi::MetaCall& m : r.calls)
        if (gdi::MetaFunctionName(m.function) == "TextOut" && plainText(m.text) == text) return &m;
    return nullptr;
}

PageContent contourContent() {
    PageContent c;
    c.GraphicType = 2;
    c.LegendKind = 2;
    c.DataTitle = "عزوم";
    c.LegendTexts = {""};
    for (int i = 1; i <= 10; ++i) c.LegendTexts.push_back(std::to_string(i * 10) + ".0");
    c.TitelUe1 = "معامل رد فعل التربة";
    c.TitelUe2 = "بلاطة واحدة";
    c.TitelU1 = "عزوم س";
    c.TitelU2 = "أقصى 12.5";
    c.Proda = "TEST";
    c.Seite = "1";
    c.axes.MinXaxis = -2, c.axes.MaxXaxis = 12, c.axes.DxInt = 1;
    c.axes.MinYaxis = -2, c.axes.MaxYaxis = 8, c.axes.DyInt = 1;
    NetBox n;
    n.NetXmin = 0, n.NetXmax = 10, n.NetYmin = 0, n.NetYmax = 6, n.valid = true;
    c.nets = {n};
    return c;
}

class PageLayout : public ::testing::Test {
protected:
    void SetUp() override {
        plotParameters() = PlotParameters{};
        legendSettings() = LegendSettings{};
        pageDrawingSettings() = PageDrawingSettings{};
        VORNAGraphicClass::x_Rotation = VORNAGraphicClass::y_Rotation = VORNAGraphicClass::Z_Rotation = 0;
    }
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction guard{ui};
};

struct Paper {
    const char* name;
    float w, h;  // printable mm
};

}  // namespace

TEST_F(PageLayout, SheetFrameTitleBlockLegendAndAxesOnA4AndA3) {
    const Paper papers[] = {{"A4 landscape", 277, 190}, {"A4 portrait", 190, 277},
                            {"A3 landscape", 400, 277}, {"A3 portrait", 277, 400}};
    for (const Paper& paper : papers) {
        SCOPED_TRACE(paper.name);
        plotParameters().ColourContours = true;  // level lines have no legend
        // A picture that fits A4 portrait at 1:100 with the axes' labels and
        // the legend strip beside it.
        PageContent c = contourContent();
        c.axes.MaxXaxis = 11;
        PageBoxes b;
        b.ScaleFactor = 0.1f;  // 1:100
        // The measured picture: the axis box around the net.
        b.Xmin = b.PageXmin = -2, b.Xmax = b.PageXmax = 11, b.Ymin = b.PageYmin = -2, b.Ymax = b.PageYmax = 8;
        widenToSheet(b, c, paper.w, paper.h, legendStripWidth(b, c));
        // The sheet is the printable paper at the scale.
        EXPECT_NEAR(b.Xmax - b.Xmin, paper.w * 0.1, 1e-3);
        EXPECT_NEAR(b.Ymax - b.Ymin, paper.h * 0.1, 1e-3);
        const Box sheet{static_cast<int32_t>(std::lround(b.Xmin * 50)), static_cast<int32_t>(std::lround(b.Ymin * 50)),
                        static_cast<int32_t>(std::lround(b.Xmax * 50)), static_cast<int32_t>(std::lround(b.Ymax * 50))};
        const Rec r = record(b, c);
        ASSERT_FALSE(r.points.empty());
        // Everything inside the printable area.
        for (const gdi::Point& p : r.points) {
            EXPECT_GE(p.x, sheet.x0);
            EXPECT_LE(p.x, sheet.x1);
            EXPECT_GE(p.y, sheet.y0);
            EXPECT_LE(p.y, sheet.y1);
        }
        // Frame: the sheet less half the 0.5 mm border line.
        ASSERT_EQ(r.polygons.size(), 12u);
        const Box frame = bounds(r.polygons[r.polygons.size() - 2]);
        EXPECT_NEAR(frame.x1 - frame.x0, paper.w * kUnitsPerMm - 2 * 0.5 * kUnitsPerMm, 1.5);
        EXPECT_NEAR(frame.y1 - frame.y0, paper.h * kUnitsPerMm - 2 * 0.5 * kUnitsPerMm, 1.5);
        EXPECT_NEAR(frame.x0, sheet.x0 + 2.5, 1);
        EXPECT_NEAR(frame.y0, sheet.y0 + 2.5, 1);
        // Title block: 70 mm x 30 mm in the lower left corner, inside the frame.
        const Box block = bounds(r.polygons.back());
        EXPECT_NEAR(block.x1 - sheet.x0, 70 * kUnitsPerMm, 1);
        EXPECT_NEAR(block.y1 - sheet.y0, 30 * kUnitsPerMm, 1);
        EXPECT_EQ(block.x0, frame.x0);
        EXPECT_EQ(block.y0, frame.y0);
        // Legend: 10 keys of 1 cm x 1 cm, left of the picture, above the title block, bottom row first.
        for (int i = 0; i < 10; ++i) {
            const Box key = bounds(r.polygons[static_cast<size_t>(i)]);
            EXPECT_NEAR(key.x1 - key.x0, 10 * kUnitsPerMm, 1);
            EXPECT_NEAR(key.y1 - key.y0, 10 * kUnitsPerMm, 1);
            EXPECT_LT(key.x1, -2 * 50) << "left of the picture";
            EXPECT_GT(key.y0, block.y1) << "above the title block";
            if (i > 0) {
                EXPECT_NEAR(key.y0 - bounds(r.polygons[static_cast<size_t>(i - 1)]).y0, 12 * kUnitsPerMm, 1);
            }
        }
        // Scaled axes: the box at the axis limits, 1 m (50 units) between ticks.
        const gdi::MetaCall* zero = textCall(r, "0.00");
        ASSERT_NE(zero, nullptr);
        EXPECT_NE(textCall(r, "11.00"), nullptr);
        EXPECT_NE(textCall(r, "-2.00"), nullptr);
        bool corner = false;
        for (size_t i = 1; i < r.calls.size(); ++i)
            if (gdi::MetaFunctionName(r.calls[i].function) == "LineTo" && r.calls[i].params[0] == 550 &&
                r.calls[i].params[1] == -100)
                corner = true;
        EXPECT_TRUE(corner) << "axis box corner (11, -2)";
        // Headings right-aligned at the picture's right edge, above and below it.
        const gdi::MetaCall* h1 = textCall(r, c.TitelUe1);
        const gdi::MetaCall* h3 = textCall(r, c.TitelU1);
        ASSERT_TRUE(h1 && h3);
        EXPECT_EQ(h1->params[0], 550);
        EXPECT_GT(h1->params[1], 8 * 50);
        EXPECT_LT(h3->params[1], -2 * 50);
        // The title block texts.
        EXPECT_NE(textCall(r, "مقياس الرسم 1: 100"), nullptr);
        EXPECT_NE(textCall(r, "ملف: TEST"), nullptr);
        EXPECT_NE(textCall(r, "رقم الصفحة: 1"), nullptr);
    }
}

TEST_F(PageLayout, SwitchesLeaveOutFrameTitleBlockAndLegend) {
    PageContent c = contourContent();
    PageBoxes b;
    b.Xmin = b.PageXmin = -2, b.Xmax = b.PageXmax = 12, b.Ymin = b.PageYmin = -2, b.Ymax = b.PageYmax = 8;
    plotParameters().SheetWithMargins = false;
    legendSettings().ShowKey[1] = false;
    legendSettings().ShowKey[2] = false;
    widenToSheet(b, c, 277, 190, legendStripWidth(b, c));
    const Rec r = record(b, c);
    EXPECT_TRUE(r.polygons.empty());
    EXPECT_EQ(textCall(r, "مقياس الرسم 1: 100"), nullptr);
    EXPECT_NE(textCall(r, c.TitelUe1), nullptr);
}

TEST_F(PageLayout, LegendBoxStandsOnTheDescriptionBox) {
    PageBoxes b;
    b.Xmin = 0, b.Xmax = 27.7f, b.Ymin = 0, b.Ymax = 19, b.ScaleFactor = 0.1f;
    const LegendBox on = getLegendBox(b, 2);
    EXPECT_NEAR(on.y1, 0.05 + 3.0, 1e-5);  // inset, then 30 mm x 1:100
    EXPECT_NEAR(on.x1, 0.05 + 0.25, 1e-5);
    EXPECT_NEAR(on.x2, 0.05 + 1.25, 1e-5);
    EXPECT_NEAR(on.y2, 19 - 0.05, 1e-5);
    legendSettings().ShowKey[1] = false;
    EXPECT_NEAR(getLegendBox(b, 2).y1, 0.05, 1e-6);
}

// ValueScale = o / M x ScaleFactor for the plain form; the projected form
// divides by the sheet height of a vertical unit (o x o / y').
TEST(PageValueScale, OrdinateOverLargestValueAtTheScale) {
    PageDrawingSettings ds;
    ds.ordinate[11] = 20;
    EXPECT_NEAR(valueScaleFor(1, "", 5, 0.1f, 0, ds), 0.4, 1e-6);
    EXPECT_NEAR(valueScaleFor(1, "", 5, 0.1f, 0, ds, 0.5), 0.8, 1e-6) << "a vertical drawn at half its length";
    EXPECT_NEAR(valueScaleFor(27, "", 5, 0.1f, 0, ds, 0.5), 0.4, 1e-6) << "plain form";
    EXPECT_NEAR(valueScaleFor(1, "", 0, 0.1f, 0, ds), 2.0, 1e-6) << "largest value 0 counts as 1";
    EXPECT_FLOAT_EQ(valueScaleFor(2, "", 5, 0.1f, 0.7f, ds), 0.7f) << "contours have no ordinate";
    EXPECT_FLOAT_EQ(valueScaleFor(2, "", 5, 0.1f, 0, ds), 0.0001f);
    EXPECT_NEAR(valueScaleFor(1, "", 5, 0.2f, 0, ds), 0.8, 1e-6) << "1:200 doubles the metres";
}

// The vertical bar uses the plain scale o / M x ScaleFactor = 20 / 5 x 0.1 = 0.4
// m per unit: a 1 cm key stands for 0.1 x 10 x 1 / 0.4 = 2.5, drawn 1 m long;
// the picture's value scale is left as it was.
TEST_F(PageLayout, VerticalValueScaleBarKeepsThePicturesScale) {
    pageDrawingSettings().ordinate[11] = 20;
    PageContent c;
    c.GraphicType = 1;
    c.LegendKind = 13;
    c.MaxAbsValue = 5;
    c.ValueFormat = "0.00";
    c.UnitText = "[cm]";
    c.UnitFactor = 1;
    PageBoxes b;
    b.Xmin = 0, b.Xmax = 27.7f, b.Ymin = 0, b.Ymax = 19, b.ScaleFactor = 0.1f;
    b.PageXmin = 5, b.PageXmax = 25, b.PageYmin = 3, b.PageYmax = 15;
    b.ValueScale = 0.8f;  // projected scale of the picture
    const Rec r = record(b, c);
    EXPECT_FLOAT_EQ(b.ValueScale, 0.8f);
    ASSERT_NE(textCall(r, "2.50 [cm]"), nullptr) << "written in the result's format";
    // First line of the bar: from y + L/2 to y - L/2, L = 1 m = 50 units.
    for (size_t i = 1; i < r.calls.size(); ++i) {
        if (gdi::MetaFunctionName(r.calls[i].function) != "LineTo") continue;
        EXPECT_EQ(r.calls[i - 1].params[1] - r.calls[i].params[1], 50);
        break;
    }
    // The same picture drawn again shows the same key: nothing drifted.
    const Rec again = record(b, c);
    EXPECT_NE(textCall(again, "2.50 [cm]"), nullptr);
}

// A coarse format that would round the key's value to 0 (a 1 cm key standing
// for 0.0025 m with the format "0"): the bar is drawn 1 cm long and its value
// written as the plain number, never as 0; a format that keeps the value
// writes it in that format.
TEST_F(PageLayout, AValueBarIsNeverWrittenAsZero) {
    struct Case {
        const char* format;
        const char* text;
    } cases[] = {{"0", "0.0025 [م]"}, {"0.0", "0.0025 [م]"}, {"0.0000", "0.0025 [م]"}, {"0.00000", "0.00250 [م]"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.format);
        pageDrawingSettings().ordinate[11] = 20;
        PageContent c;
        c.GraphicType = 1;
        c.LegendKind = 13;
        c.MaxAbsValue = 0.005f;  // 20 mm of paper: 400 m of drawing per metre of value at 1:100
        c.ValueFormat = k.format;
        c.UnitText = "[م]";
        c.UnitFactor = 1;
        PageBoxes b;
        b.Xmin = 0, b.Xmax = 27.7f, b.Ymin = 0, b.Ymax = 19, b.ScaleFactor = 0.1f;
        b.PageXmin = 5, b.PageXmax = 25, b.PageYmin = 3, b.PageYmax = 15;
        b.ValueScale = 1;
        const Rec r = record(b, c);
        EXPECT_NE(textCall(r, k.text), nullptr);
        EXPECT_EQ(textCall(r, "0 [م]"), nullptr);
        for (size_t i = 1; i < r.calls.size(); ++i) {
            if (gdi::MetaFunctionName(r.calls[i].function) != "LineTo") continue;
            EXPECT_EQ(r.calls[i - 1].params[1] - r.calls[i].params[1], 50) << "1 m of drawing: the key's 1 cm";
            break;
        }
    }
}

// A value bar of forces in kips: its value is a round number of kips with the
// format's decimals, and the bar is that many kips long at the picture's scale.
TEST_F(PageLayout, AValueBarInKipsIsRoundInKips) {
    struct Case {
        const char* format;
        const char* text;
    } cases[] = {{"0.00", "3.17 [كيب]"}, {"0.0", "3.2 [كيب]"}, {"0.000", "3.170 [كيب]"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.format);
        legendSettings().KeyWidth[12] = 1.41f;  // cm of paper
        PageContent c;
        c.GraphicType = 4;
        c.LegendKind = 12;
        c.MaxAbsValue = 5;
        c.ValueFormat = k.format;
        c.UnitText = "[كيب]";
        c.UnitFactor = 0.224809;  // kN -> kip
        PageBoxes b;
        b.Xmin = 0, b.Xmax = 27.7f, b.Ymin = 0, b.Ymax = 19, b.ScaleFactor = 0.1f;
        b.PageXmin = 5, b.PageXmax = 25, b.PageYmin = 3, b.PageYmax = 15;
        b.ValueScale = 0.1f;  // metres per kN: 1.41 cm of paper at 1:100 is 14.1 kN = 3.1698 kip
        const Rec r = record(b, c);
        ASSERT_NE(textCall(r, k.text), nullptr);
        // the bar: from x + L/2 to x - L/2, L = value scale x kips / factor, in units of 5 per mm of paper
        const double kips = std::stod(k.text);
        const double L = b.ValueScale * kips / c.UnitFactor * 100 * VORNAGraphicClass::AdjustmentFactor();
        bool found = false;
        for (size_t i = 1; i < r.calls.size() && !found; ++i)
            if (gdi::MetaFunctionName(r.calls[i].function) == "LineTo" && r.calls[i - 1].params[1] == r.calls[i].params[1])
                found = std::abs(std::abs(r.calls[i - 1].params[0] - r.calls[i].params[0]) - L) <= 1;
        EXPECT_TRUE(found) << "a bar of " << L << " units";
    }
}

TEST(PageTitleBlock, ScaleTexts) {
    EXPECT_EQ(scaleText(0.1f, false), "مقياس الرسم 1: 100");
    EXPECT_EQ(scaleText(0.175f, true), "معامل القياس: 175");
}

// The scale colour of each band: thirteen bands take the scale as it is, other
// counts spread from the first colour to the last.
TEST(ColourScale, BandColoursSpreadOverTheScale) {
    struct Case {
        int bands;
        std::vector<int> colours;
    };
    for (const Case& k : {Case{1, {1}}, Case{2, {1, 13}}, Case{4, {1, 5, 9, 13}}, Case{5, {1, 4, 7, 10, 13}},
                          Case{13, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
                          Case{25, {1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13}}}) {
        std::vector<int> got;
        for (int i = 1; i <= k.bands; ++i) got.push_back(bandColourIndex(i, k.bands));
        EXPECT_EQ(got, k.colours) << k.bands << " bands";
    }
    EXPECT_EQ(contourBandCount({0, 6, 6, 6, 0}, 4), 3) << "a table's last spacing 0";
    EXPECT_EQ(contourBandCount({0, 6, 6, 6, 6}, 4), 4);
    EXPECT_EQ(contourBandCount({0, 0}, 1), 1) << "one level";
    EXPECT_EQ(contourBandCount({0, 1, 1}, 5), 2) << "no more bands than spacings";
    EXPECT_EQ(contourBandCount({}, 3), 0);
}

// Band i of a coloured contour picture shows its mean value Cmin + (i - 1/2) D.
TEST_F(PageLayout, LegendTextsByGraphicKind) {
    PageBoxes b;
    PageContent c;
    c.GraphicType = 2;
    c.LegendKind = 2;
    c.ValueFormat = "0.0";
    c.UnitText = "[kN]";
    LegendSource src;
    src.SngCmin = -6;
    src.IntNc = 13;
    src.SngDv.assign(14, 1.0f);
    // Level lines have no legend; coloured bands one text per band.
    EXPECT_EQ(buildLegendTexts(b, c, src), std::vector<std::string>{""});
    EXPECT_EQ(legendStripWidth(b, c), 0);
    plotParameters().ColourContours = true;
    std::vector<std::string> t = buildLegendTexts(b, c, src);
    ASSERT_EQ(t.size(), 14u);
    // one precision for the bands: three digits of the largest, 6.50
    EXPECT_EQ(t[1], "-5.50 [kN]");
    EXPECT_EQ(t[13], "6.50 [kN]");
    src.IntNc = 10;
    EXPECT_EQ(buildLegendTexts(b, c, src).size(), 11u);
    // Levels of a table: spacings of their own, the last spacing 0 makes no band.
    src.SngCmin = -54;
    src.IntNc = 4;
    src.SngDv = {0, 6, 12, 30, 0};
    EXPECT_EQ(buildLegendTexts(b, c, src), (std::vector<std::string>{"", "-51.0 [kN]", "-42.0 [kN]", "-21.0 [kN]"}));
    // More bands than the scale has colours: every band a text.
    src.SngCmin = -6;
    src.IntNc = 20;
    src.SngDv.assign(21, 1.0f);
    EXPECT_EQ(buildLegendTexts(b, c, src).size(), 21u);
    src.IntNc = 13;
    src.SngDv.assign(14, 1.0f);
    c.GraphicType = 5;
    c.DataTitle = "عزوم";
    EXPECT_EQ(buildLegendTexts(b, c, src), (std::vector<std::string>{"", "+ve عزوم", "-ve عزوم"}));
    c.ReinforcementResult = true;
    EXPECT_EQ(buildLegendTexts(b, c, src).size(), 2u);
    c.GraphicType = 17;
    c.DataTitle = "نظام كمري";
    src.groupCount = 20;
    t = buildLegendTexts(b, c, src);
    ASSERT_EQ(t.size(), 15u);
    EXPECT_EQ(t[2], "مجموعة 2");
    EXPECT_EQ(t[14], "مجموعة >= 14");
    c.DataTitle = "تخانة البلاطة";
    src.groupCount = 2;
    src.GroupThickness = {0, 0.5f, 0.75f};
    EXPECT_EQ(buildLegendTexts(b, c, src), (std::vector<std::string>{"", "0.5", "0.75"}));
    c.GraphicType = 19;
    src.zoneMethod = 2;
    src.BoringCount = 2;
    EXPECT_EQ(buildLegendTexts(b, c, src), (std::vector<std::string>{"", "منطقة جزئية1", "منطقة جزئية2"}));
    // One key width of 1 cm at 1:100 with 0.4 m per unit stands for 2.5.
    c.GraphicType = 1;
    c.LegendKind = 13;
    b.ValueScale = 0.4f;
    c.ValueFormat = "0.00";
    EXPECT_EQ(buildLegendTexts(b, c, src)[1], "2.50 [kN]");
}

// Axes far from zero draw only the ticks within their range; an axis of more
// steps than any page shows draws its box without ticks (no walk from zero,
// no int overflow of the step count).
TEST_F(PageLayout, AxesFarFromZeroOrOfTooManyStepsStayBounded) {
    auto lines = [](const Rec& r) {
        size_t n = 0;
        for (const gdi::MetaCall& m : r.calls) n += gdi::MetaFunctionName(m.function) == "LineTo";
        return n;
    };
    PageContent near = contourContent();
    PageBoxes b;
    b.Xmin = b.PageXmin = -2, b.Xmax = b.PageXmax = 12, b.Ymin = b.PageYmin = -2, b.Ymax = b.PageYmax = 8;
    const size_t base = lines(record(b, near));
    struct Case {
        double x0, x1, dx;
        const char* why;
    };
    for (const Case& c : {Case{5e9, 5e9 + 10, 1, "10 steps at 5e9"}, Case{-5e9 - 10, -5e9, 1, "10 steps at -5e9"},
                          Case{0, 1e9, 1, "1e9 steps"}, Case{-1e9, 1e9, 1e-3f, "2e12 steps"}}) {
        PageContent far = near;
        far.axes.MinXaxis = static_cast<float>(c.x0), far.axes.MaxXaxis = static_cast<float>(c.x1);
        far.axes.DxInt = static_cast<float>(c.dx);
        const size_t n = lines(record(b, far));
        EXPECT_LE(n, base + 100) << c.why;
    }
}

// The support, load and spring legends: one row per kind of item the picture
// drew, in entry order from the bottom, each with its key and text.
TEST_F(PageLayout, SupportLoadAndSpringLegendsListTheEntriesDrawn) {
    unitSettings() = UnitSettings{"[m]", 1, "[cm]", 1, "[kN]", 1, "[kN]", 1000, "[C]"};
    struct Case {
        int method;
        const char* title;
        int legendKind;
        std::vector<int> shown;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {15, "شروط حدية", 6, {1, 2}, {"", "w=0", "\u00D8y=0"}},
        {15, "شروط حدية", 6, {3, 4, 5, 6}, {"", "\u00D8x=0", "w<>0", "\u00D8y<>0", "\u00D8x<>0"}},
        {15, "نظام التحميل", 5, {1, 2, 3}, {"", "P [kN]", "My [kN.m]", "Mx [kN.m]"}},
        {4, "نظام التحميل", 5, {4, 5}, {"", "Pl [kN/m]", "p [kN/m2]"}},
        {15, "ركائز يايات", 7, {1, 2, 3}, {"", "ياي رأسي kz", "ياي دوران ktx", "ياي دوران kty"}},
        {21, "شروط حدية", 6, {1, 2, 3, 7}, {"", "w=0", "u=0", "\u00D8=0", "المفصلات"}},
        // a plane frame's member loads are force per length
        {21, "نظام التحميل", 5, {1, 2, 3, 4}, {"", "Pv [kN]", "Ph [kN]", "M [kN.m]", "Pl [kN/m]"}},
        {22, "ركائز يايات", 7, {1, 2, 3}, {"", "ياي رأسي kv", "ياي أفقي kh", "ياي دوران kt"}},
        {21, "شروط حدية", 6, {4, 5, 6}, {"", "w<>0", "u<>0", "\u00D8<>0"}},
    };
    PageBoxes b;
    b.Xmin = -6, b.Xmax = 24, b.Ymin = -6, b.Ymax = 16;
    b.PageXmin = 0, b.PageXmax = 12, b.PageYmin = 0, b.PageYmax = 8;
    auto shapes = [](const Rec& r) {
        int n = 0;
        for (const gdi::MetaCall& m : r.calls) {
            const std::string f = gdi::MetaFunctionName(m.function);
            n += f == "LineTo" || f == "Polygon" || f == "Polyline" || f == "Ellipse" || f == "Rectangle" || f == "Arc";
        }
        return n;
    };
    for (const Case& k : cases) {
        for (int plan : {17, 16}) {
            PageContent c = contourContent();
            c.GraphicType = plan;
            c.DataTitle = k.title;
            c.LegendKind = k.legendKind;
            c.MethodNo = k.method;
            c.LegendTexts = {""};
            const Rec without = record(b, c);
            for (int e : k.shown) c.LegendEntryShown[static_cast<size_t>(e)] = true;
            c.LegendTexts = buildLegendTexts(b, c, LegendSource{});
            EXPECT_EQ(c.LegendTexts, k.texts) << k.method << " " << k.title;
            const Rec with = record(b, c);
            // every entry a key of its own: more than one shape per row
            EXPECT_GT(shapes(with) - shapes(without), static_cast<int>(k.shown.size())) << k.method << " " << k.title;
            // rows 1.5 key heights apart (1 cm keys: 75 units), the first entry lowest
            std::vector<const gdi::MetaCall*> rows;
            for (size_t i = 1; i < k.texts.size(); ++i)
                if (!k.texts[i].empty()) rows.push_back(textCall(with, k.texts[i]));
            for (size_t i = 0; i < rows.size(); ++i) ASSERT_NE(rows[i], nullptr) << k.title << " row " << i;
            for (size_t i = 1; i < rows.size(); ++i)
                EXPECT_EQ(std::abs(rows[i]->params[1] - rows[i - 1]->params[1]), 75) << k.title << " row " << i;
        }
    }
    // Nothing of the kind drawn: no rows and the list as it was.
    PageContent c = contourContent();
    c.GraphicType = 17;
    c.DataTitle = "شروط حدية";
    c.LegendKind = 6;
    c.LegendTexts = {""};
    EXPECT_EQ(buildLegendTexts(b, c, LegendSource{}), (std::vector<std::string>{""}));
    // The strip is measured for every entry the legend can list.
    const float none = legendStripWidth(b, c);
    c.LegendEntryShown[1] = true;
    c.LegendTexts = buildLegendTexts(b, c, LegendSource{});
    EXPECT_EQ(legendStripWidth(b, c), none);
    EXPECT_GT(none, 10 * b.ScaleFactor * 1.25f);
    unitSettings() = UnitSettings{};
}
