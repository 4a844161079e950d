// The page dialogs driven by code: defaults, refused values (reported through
// the interaction interface, nothing applied), and what OK and Save store.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <filesystem>

#include "analysis/drawing/vorna_graphic_class.h"
#include "graphics/page/core/page_dialogs.h"
#include "program_common/units/bas_units.h"
#include "platform/core/interaction.h"

using namespace graphics::page;

namespace {

DialogUnits metres() {
    DialogUnits u;
    u.length1Factor = 1, u.length1Symb = "[m]", u.length2Factor = 1, u.length2Symb = "[cm]";
    return u;
}

class PageDialogs : public ::testing::Test {
protected:
    size_t refusals() const { return ui.messages().size(); }
    const std::string& lastTitle() const { return ui.messages().back().title; }
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction guard{ui};
};

}  // namespace

TEST_F(PageDialogs, ScaleDialog) {
    ScaleDialogModel m(0.175f, false);
    EXPECT_EQ(m.txtScale.text(), "175");
    EXPECT_EQ(m.caption(), "مقياس الرسم");
    EXPECT_EQ(m.presetCaption(0), "1:50");
    EXPECT_EQ(m.customCaption(), "مخصص 1:");
    EXPECT_EQ(ScaleDialogModel(0.02f, true).txtScale.text(), "20");
    EXPECT_EQ(ScaleDialogModel(0.1f, true).presetCaption(4), "175");
    EXPECT_EQ(ScaleDialogModel(0.1f, true).frameCaption(), "معامل مقياس الرسم");

    // Down: 15 -> 5, 10 -> 0, 9 only beeps; up has no stop.
    m.txtScale.setText("15");
    EXPECT_TRUE(m.down());
    EXPECT_EQ(m.txtScale.text(), "5");
    m.txtScale.setText("10");
    EXPECT_TRUE(m.down());
    EXPECT_EQ(m.txtScale.text(), "0");
    m.txtScale.setText("9");
    EXPECT_FALSE(m.down());
    EXPECT_EQ(m.txtScale.text(), "9");
    m.txtScale.setText("32000");
    m.up();
    EXPECT_EQ(m.txtScale.text(), "32010");

    // Refused: nothing changes.
    float sf = 0.1f, x0 = -1, x1 = 10, y0 = -2, y1 = 5;
    for (const char* bad : {"12.5", "0", "32001", "32010", "abc"}) {
        m.txtScale.setText(bad);
        const size_t before = refusals();
        EXPECT_FALSE(m.ok(sf, x0, x1, y0, y1)) << bad;
        EXPECT_EQ(refusals(), before + 1) << bad;
        EXPECT_EQ(lastTitle(), "معامل مقياس الرسم");
        EXPECT_TRUE(m.txtScale.focused());
        EXPECT_FLOAT_EQ(sf, 0.1f);
    }
    for (const char* good : {"1", "32000"}) {
        ScaleDialogModel g(0.1f, false);
        g.txtScale.setText(good);
        EXPECT_TRUE(g.validate()) << good;
    }
    // 1:100 -> 1:200 doubles the extents and halves the drawing layer's factor.
    VORNAGraphicClass::AdjustmentFactor(0.5f);
    m.preset(1);
    EXPECT_EQ(m.txtScale.text(), "75");
    m.txtScale.setText("200");
    ASSERT_TRUE(m.ok(sf, x0, x1, y0, y1));
    EXPECT_FLOAT_EQ(sf, 0.2f);
    EXPECT_FLOAT_EQ(x0, -2);
    EXPECT_FLOAT_EQ(x1, 20);
    EXPECT_FLOAT_EQ(y0, -4);
    EXPECT_FLOAT_EQ(y1, 10);
    EXPECT_FLOAT_EQ(VORNAGraphicClass::AdjustmentFactor(), 0.25f);
    // The same scale again: nothing changes.
    ASSERT_TRUE(m.ok(sf, x0, x1, y0, y1));
    EXPECT_FLOAT_EQ(x1, 20);
}

TEST_F(PageDialogs, RangeDialog) {
    DrawingRangeValues r{0, 12, 0, 8, 0, -10};
    const std::vector<float> xs{0, 0, 12, 6}, ys{0, 0, 0, 8};
    RangeDialogModel m(r, true, xs, ys, -10, metres());
    EXPECT_EQ(m.box[1].text(), "12.00");
    EXPECT_EQ(m.netExtents[1], "12.00");
    EXPECT_EQ(m.netExtents[3], "8.00");
    EXPECT_EQ(m.netExtents[5], "-10.00");
    EXPECT_EQ(RangeDialogModel::boxLabel(3), "نهاية المدى في إتجاه-ص عند مسافة");
    // An end below its start is refused with the end box's text, depth included.
    m.box[4].setText("2.4");
    m.box[5].setText("2.2");
    PlaneRangeValues pr;
    EXPECT_EQ(m.ok(r, pr, 3), 5);
    EXPECT_EQ(lastTitle(), "نهاية المدى في اتجاه-ع");
    EXPECT_FLOAT_EQ(r.XEnd, 12) << "nothing stored";
    // An end equal to its start is accepted; the xz plane takes the depth as its vertical range.
    m.box[4].setText("0");
    m.box[5].setText("10");
    m.box[0].setText("3");
    m.box[1].setText("3");
    ASSERT_EQ(m.ok(r, pr, 3), -1);
    EXPECT_FLOAT_EQ(r.XStart, 3);
    EXPECT_FLOAT_EQ(pr.HorzMin, 3);
    EXPECT_FLOAT_EQ(pr.VertMin, -10);
    EXPECT_FLOAT_EQ(pr.VertMax, 0);
    EXPECT_EQ(m.nextFocus(3), 4);
    EXPECT_EQ(m.nextFocus(5), -1);
    // Equal start and end pass in every row, also where the number has no
    // exact Single; an end a step below its start is still refused.
    for (const char* v : {"2.4", "2.4001", "0.1", "-33.3", "1E+37", "12.345"})
        for (int row : {0, 2, 4}) {
            SCOPED_TRACE(std::string(v) + " row " + std::to_string(row));
            RangeDialogModel e(r, true, xs, ys, -10, metres());
            e.box[static_cast<size_t>(row)].setText(v);
            e.box[static_cast<size_t>(row + 1)].setText(v);
            EXPECT_EQ(e.ok(r, pr, 1), -1) << lastTitle();
            const double below = std::stod(v) - std::abs(std::stod(v)) * 1e-4 - 1e-4;
            char text[40];
            std::snprintf(text, sizeof text, "%.7G", below);
            e.box[static_cast<size_t>(row + 1)].setText(text);
            EXPECT_EQ(e.ok(r, pr, 1), row + 1) << text;
        }

    // Centimetres, no soil results in depth: four rows, Enter in the y end goes to OK.
    DialogUnits cm = metres();
    cm.length1Factor = 100, cm.length1Symb = "[cm]";
    RangeDialogModel c(DrawingRangeValues{0, 12, 0, 8, 0, 0}, false, xs, ys, 0, cm);
    EXPECT_EQ(c.box[1].text(), "1200.00");
    EXPECT_EQ(c.nextFocus(3), -1);
    c.box[0].setText("150");
    c.box[4].setText("nonsense");  // hidden row: not checked
    DrawingRangeValues cr;
    ASSERT_EQ(c.ok(cr, pr, 1), -1);
    EXPECT_FLOAT_EQ(cr.XStart, 1.5f);
    EXPECT_FLOAT_EQ(pr.VertMax, 8);
}

TEST_F(PageDialogs, AxisDialog) {
    Axes a;
    a.MinXaxis = -2, a.MaxXaxis = 12, a.DxInt = 2, a.MinYaxis = -1, a.MaxYaxis = 9, a.DyInt = 1;
    a.MinZaxis = -10, a.MaxZaxis = 0, a.DzInt = 1;
    AxisDialogModel m(a, true, metres());
    EXPECT_EQ(m.box[6].text(), "0.00") << "depth shown positive: minimum = -MaxZaxis";
    EXPECT_EQ(m.box[7].text(), "10.00");
    EXPECT_EQ(AxisDialogModel::frameCaption(2), "مقياس محور-ع");
    // Interval equal to the span and 0.005 accepted, 0.004 refused.
    m.box[2].setText("14");
    m.box[5].setText("0.005");
    m.box[8].setText("0.004");
    Axes out = a;
    EXPECT_EQ(m.ok(out), 8);
    EXPECT_EQ(lastTitle(), "فترة ع");
    EXPECT_FLOAT_EQ(out.DxInt, 2) << "nothing stored";
    m.box[8].setText("0.005");
    m.box[6].setText("0");
    m.box[7].setText("10");
    ASSERT_EQ(m.ok(out), -1);
    EXPECT_FLOAT_EQ(out.DxInt, 14);
    EXPECT_FLOAT_EQ(out.MinZaxis, -10);
    EXPECT_FLOAT_EQ(out.MaxZaxis, 0);
    // The maximum is checked before the minimum.
    m.box[0].setText("x");
    m.box[1].setText("y");
    EXPECT_EQ(m.ok(out), 1);
    EXPECT_EQ(lastTitle(), "الأقصى س");
    // A minimum above the maximum refuses every interval of that axis.
    m.box[0].setText("20");
    m.box[1].setText("10");
    EXPECT_EQ(m.ok(out), 2);

    DialogUnits cm = metres();
    cm.length1Factor = 100;
    AxisDialogModel c(a, false, cm);
    c.box[2].setText("50");
    c.box[8].setText("x");  // hidden frame: not checked, z kept
    Axes co = a;
    ASSERT_EQ(c.ok(co), -1);
    EXPECT_FLOAT_EQ(co.DxInt, 0.5f);
    EXPECT_FLOAT_EQ(co.MinZaxis, -10);
    EXPECT_EQ(c.nextFocus(5), -1);
}

TEST_F(PageDialogs, PlotParameterDialog) {
    PlotParDialogModel m(PlotParameters{}, metres());
    EXPECT_EQ(PlotParDialogModel::caption(), "إعدادات الرسم");
    for (int c : plotChecks())
        EXPECT_EQ(m.checked[static_cast<size_t>(c)], c != chckFarbigeIsolinien && c != ChkSeparatedElements) << c;
    EXPECT_EQ(m.txtWritingFactor.text(), "20");
    for (const auto& t : m.txtLight) EXPECT_EQ(t.text(), "-10.00");
    EXPECT_EQ(PlotParDialogModel::lightLabel(2), "موقع الإضاءة في اتجاه-ع");
    // Enabling rules.
    EXPECT_FALSE(m.enabled[chkLinienZeichnen]);
    EXPECT_TRUE(m.enabled[chkContourWithConstantInterval]);
    m.click(chkGrid);
    EXPECT_FALSE(m.enabled[ChkSeparatedElements]);
    m.click(ChkDrawSolidElements);
    EXPECT_FALSE(m.enabled[ChkDrawElementBorder]);
    EXPECT_FALSE(m.enabled[ChkColorSolidElement]);
    EXPECT_FALSE(m.lightEnabled);
    m.click(ChkDrawSolidElements);
    m.click(ChkColorSolidElement);  // solids on, edges on, colours off
    EXPECT_FALSE(m.lightEnabled);
    m.click(ChkColorSolidElement);
    EXPECT_TRUE(m.lightEnabled);
    PlotParameters off;
    off.DrawSolidElements = false;
    EXPECT_FALSE(PlotParDialogModel(off, metres()).lightEnabled) << "also right after opening";

    // Writing factor: down at 1 stays 1; 0, 32000 and empty accepted; 32001, -1 and 2.5 refused.
    m.txtWritingFactor.setText("1");
    EXPECT_FALSE(m.writingFactorDown());
    EXPECT_EQ(m.txtWritingFactor.text(), "1");
    PlotParameters p;
    bool moved = false;
    for (const char* bad : {"32001", "-1", "2.5"}) {
        m.txtWritingFactor.setText(bad);
        EXPECT_EQ(m.ok(p, moved), 0) << bad;
        EXPECT_EQ(lastTitle(), "معامل الكتابة");
    }
    EXPECT_NE(ui.messages().back().text.find("' ليس قيمة عددية."), std::string::npos);
    EXPECT_TRUE(p == PlotParameters{});
    for (const char* good : {"0", "32000", ""}) {
        m.txtWritingFactor.setText(good);
        EXPECT_EQ(m.ok(p, moved), -1) << good;
    }
    EXPECT_EQ(p.WritingFactor, 0);
    EXPECT_FALSE(p.DrawFENet) << "the unchecked net box was applied";
    // A refused light value stops OK, but the writing factor has already been taken.
    m.txtWritingFactor.setText("33");
    m.txtLight[1].setText("-");
    EXPECT_EQ(m.ok(p, moved), 2);
    EXPECT_EQ(lastTitle(), "موقع الإضاءة في اتجاه-ص");
    EXPECT_EQ(p.WritingFactor, 33);
    for (auto& t : m.txtLight) t.setText("0");
    ASSERT_EQ(m.ok(p, moved), -1);
    EXPECT_EQ(p.LightVector.X, 0);
    m.lightStep(0, 1);
    EXPECT_EQ(m.txtLight[0].text(), "1.00");
}

// The light boxes in m, cm and ft with the shipped and a coarse format:
// confirmed untouched, the position is the one stored to the last bit; an
// edited box stores the number typed in the unit shown.
TEST_F(PageDialogs, TheLightBoxesKeepTheStoredPosition) {
    struct Unit {
        double f;
        const char* symb;
    } const units[] = {{1, "[m]"}, {100, "[cm]"}, {3.28084, "[ft]"}};
    for (const Unit& u : units)
        for (const char* format : {"0.00", "0"}) {
            SCOPED_TRACE(std::string(u.symb) + " " + format);
            DialogUnits d = metres();
            d.length1Factor = u.f, d.length1Symb = u.symb, d.dimensionFormat = format;
            PlotParameters p;
            p.LightVector = {2.5, 0.4, -10};
            PlotParDialogModel m(p, d);
            EXPECT_EQ(m.txtLight[2].text(), BasUnits::FormatValue(-10 * u.f, format));
            PlotParameters out;
            bool moved = false;
            ASSERT_EQ(m.ok(out, moved), -1);
            EXPECT_EQ(out.LightVector.X, 2.5);
            EXPECT_EQ(out.LightVector.Y, 0.4);
            EXPECT_EQ(out.LightVector.Z, -10);
            m.txtLight[0].setText("7");
            ASSERT_EQ(m.ok(out, moved), -1);
            EXPECT_NEAR(out.LightVector.X, 7 / u.f, 1e-6);
            EXPECT_EQ(out.LightVector.Y, 0.4) << "the boxes left alone stay";
        }
}

TEST_F(PageDialogs, NeighbouringFoundationsFollowEveryApply) {
    namespace fs = std::filesystem;
    const std::string path = (fs::temp_directory_path() / ("PLOTPAR_" + std::to_string(::getpid()) + ".GRA")).string();
    PlotParameters p;
    PlotParDialogModel m(p, metres());
    bool moved = false;
    m.click(ChkDrawExtFoundation);  // off
    ASSERT_EQ(m.save(p, moved, path), -1);
    EXPECT_TRUE(moved);
    EXPECT_FALSE(p.DrawExtFoundation);
    PlotParameters back;
    ASSERT_TRUE(readPlotParameters(path, back));
    EXPECT_FALSE(back.DrawExtFoundation) << "the toggled switch is saved";
    m.click(ChkDrawExtFoundation);  // on again, then OK: the list must follow again
    ASSERT_EQ(m.ok(p, moved), -1);
    EXPECT_TRUE(moved);
    EXPECT_TRUE(p.DrawExtFoundation);
    ASSERT_EQ(m.ok(p, moved), -1);
    EXPECT_FALSE(moved) << "no change since the last apply";
    fs::remove(path);
    // A file that cannot be written is reported; the values are applied all the same.
    m.click(ChkSlabDimension);
    EXPECT_EQ(m.save(p, moved, "/nonexistent-folder/PLOTPAR.GRA"), 100);
    EXPECT_FALSE(p.SlabDimension);
    EXPECT_FALSE(ui.messages().empty());
}

TEST_F(PageDialogs, LegendDialog) {
    LegendSettings s;
    LegendDialogModel m(s, 0, metres());
    EXPECT_EQ(LegendDialogModel::caption(), "مفتاح");
    EXPECT_EQ(m.current, 1) << "before any graphic: the description box";
    EXPECT_EQ(m.txtLegende[0].text(), "3.00");
    EXPECT_EQ(m.txtLegende[1].text(), "7.00");
    EXPECT_TRUE(m.chkLegend);
    EXPECT_EQ(LegendDialogModel(s, 13, metres()).current, 13);
    // Up and down.
    m.choose(3);
    m.txtLegende[0].setText("1");
    EXPECT_FALSE(m.down(0));
    m.txtLegende[0].setText("1.5");
    EXPECT_TRUE(m.down(0));
    EXPECT_EQ(m.txtLegende[0].text(), "0.5");
    m.up(1);
    EXPECT_EQ(m.txtLegende[1].text(), "2");
    // Changes of two kinds are applied together; the hidden one unchecked.
    m.choose(5);
    m.txtLegende[0].setText("0");
    m.setShow(false);
    ASSERT_EQ(m.ok(s), -1);
    EXPECT_FLOAT_EQ(s.KeyHeight[3], 0.5f);
    EXPECT_FLOAT_EQ(s.KeyWidth[3], 2);
    EXPECT_FLOAT_EQ(s.KeyHeight[5], 0);
    EXPECT_FALSE(s.ShowKey[5]);
    // Refused: negative and not a number.
    for (const char* bad : {"-1", "abc"}) {
        m.txtLegende[0].setText(bad);
        LegendSettings t;
        EXPECT_EQ(m.ok(t), 0) << bad;
        EXPECT_EQ(lastTitle(), "مقاس المفتاح:");
        EXPECT_FLOAT_EQ(t.KeyHeight[3], 1) << "nothing applied";
    }
    // Millimetres: a stored 3 shows as 30.00 and 50 stores 5.
    DialogUnits mm = metres();
    mm.length2Factor = 10;
    LegendDialogModel mmm(LegendSettings{}, 1, mm);
    EXPECT_EQ(mmm.txtLegende[0].text(), "30.00");
    mmm.txtLegende[0].setText("50");
    LegendSettings t;
    ASSERT_EQ(mmm.ok(t), -1);
    EXPECT_FLOAT_EQ(t.KeyHeight[1], 5);
}

// Printable box: h = (ph x mmy - (top + bottom) x 10) / mmy and the drawing's
// lower-left corner on the margin box's lower-left corner.
TEST(PagePrint, ViewportInsideTheMargins) {
    const std::array<float, 5> margin{0, 1, 1, 1.5f, 2}, minMargin{0, 0.5f, 0.5f, 0.5f, 0.5f};
    PrinterMetrics m{200, 287, 2480, 3508, 2362, 3390};  // mm and device units of 300 dpi A4
    const PrintViewport v = printViewport(m, margin, minMargin, -3, 24.7f, -2, 17, 0.5);
    const double mmx = 200.0 / 2362, mmy = 287.0 / 3390;
    const double h = (3508 * mmy - 35) / mmy, w = (2480 * mmx - 20) / mmx;
    EXPECT_EQ(v.viewportExtX, std::lround(w));
    EXPECT_EQ(v.viewportExtY, -std::lround(h));
    EXPECT_EQ(v.viewportOrgX, std::lround(5 / mmx));
    EXPECT_EQ(v.viewportOrgY, std::lround(10 / mmy + h));
    EXPECT_EQ(v.windowExtX, std::lround(27.7 * 50));
    EXPECT_EQ(v.windowOrgX, -150);
    EXPECT_EQ(v.windowOrgY, -100);
    // Zero sizes are taken as 210 mm x 290 mm and 10000 x 14000 device units;
    // margins equal to the printer's edges put the origin at (0, h).
    const PrintViewport z = printViewport(PrinterMetrics{}, minMargin, minMargin, 0, 1, 0, 1, 1);
    EXPECT_EQ(z.viewportOrgX, 0);
    EXPECT_EQ(z.viewportOrgY, -z.viewportExtY);
    EXPECT_EQ(z.viewportExtX, std::lround((10000 * 0.021 - 10) / 0.021));
    EXPECT_EQ(printDocumentName("P1", "عزوم"), "VORNA-رسومات (P1) - عزوم");
}

// The printer's edges: the printable area's offset on the paper and the rest
// of the paper beyond it, in cm (units x mm per unit / 10).
TEST(PagePrint, TheDeviceGivesItsUnprintableEdges) {
    PrinterMetrics m{200, 287, 2480, 3508, 2362, 3390};
    m.offsetX = 59, m.offsetY = 40;
    const std::array<float, 5> e = deviceMinMargins(m);
    const double mmx = 200.0 / 2362, mmy = 287.0 / 3390;
    EXPECT_NEAR(e[1], 59 * mmx / 10, 1e-5);
    EXPECT_NEAR(e[2], (2480 - 2362 - 59) * mmx / 10, 1e-5);
    EXPECT_NEAR(e[3], 40 * mmy / 10, 1e-5);
    EXPECT_NEAR(e[4], (3508 - 3390 - 40) * mmy / 10, 1e-5);
    // Margins inside the edges are widened to them; wider ones stay.
    const std::array<float, 5> p = printableMargins({0, 0.2f, 1, 0, 2}, e);
    EXPECT_FLOAT_EQ(p[1], e[1]);
    EXPECT_FLOAT_EQ(p[2], 1);
    EXPECT_FLOAT_EQ(p[3], e[3]);
    EXPECT_FLOAT_EQ(p[4], 2);
    // The drawing then starts on the printable area's edge at the latest.
    const PrintViewport v = printViewport(m, p, e, 0, 27.7f, 0, 19, 1);
    EXPECT_GE(v.viewportOrgX, 0);
    EXPECT_LE(v.viewportOrgX + v.viewportExtX, 2362 + 1);
    EXPECT_LE(v.viewportOrgY, 3390 + 1);
    EXPECT_GE(v.viewportOrgY + v.viewportExtY, -1);
    // Nothing known: no edges.
    EXPECT_EQ(deviceMinMargins(PrinterMetrics{}), (std::array<float, 5>{}));
}

// In feet and inches, with the shipped and a coarse dimension format, a box
// left as the dialog showed it gives back its value exactly; a typed one the
// number typed, from the unit shown.
TEST_F(PageDialogs, UntouchedBoxesKeepTheirValues) {
    struct Unit {
        double length1, length2;
        const char* format;
    } units[] = {{1, 1, "0.00"}, {3.28084, 1 / 2.54, "0.00"}, {3.28084, 1 / 2.54, "0"}};
    for (const Unit& u : units) {
        SCOPED_TRACE(std::to_string(u.length1) + " " + u.format);
        DialogUnits d = metres();
        d.length1Factor = u.length1, d.length2Factor = u.length2, d.dimensionFormat = u.format;
        // range
        const std::vector<float> xs{0, 0, 12.345f}, ys{0, 0, 8.0001f};
        const DrawingRangeValues r{0.123f, 12.345f, 0, 8.0001f, 0, 0};
        RangeDialogModel range(r, false, xs, ys, 0, d);
        DrawingRangeValues out;
        PlaneRangeValues plane;
        ASSERT_EQ(range.ok(out, plane, 1), -1);
        EXPECT_EQ(out.XStart, 0.123f);
        EXPECT_EQ(out.XEnd, 12.345f);
        EXPECT_EQ(out.YEnd, 8.0001f);
        range.box[1].setText("10");
        ASSERT_EQ(range.ok(out, plane, 1), -1);
        EXPECT_NEAR(out.XEnd, 10 / u.length1, 1e-5);
        EXPECT_EQ(out.XStart, 0.123f);
        // axes
        Axes a;
        a.MinXaxis = -1.524f, a.MaxXaxis = 15.24f, a.DxInt = 1.524f, a.MinYaxis = -0.3f, a.MaxYaxis = 9.1f, a.DyInt = 0.61f;
        AxisDialogModel axes(a, false, d);
        Axes ao;
        ASSERT_EQ(axes.ok(ao), -1);
        EXPECT_EQ(ao.DxInt, 1.524f);
        EXPECT_EQ(ao.MaxXaxis, 15.24f);
        EXPECT_EQ(ao.DyInt, 0.61f);
        // legend sizes in the second length unit
        LegendSettings s;
        s.KeyWidth[1] = 7, s.KeyHeight[1] = 3.3f;
        LegendDialogModel legend(s, 1, d);
        EXPECT_EQ(legend.txtLegende[1].text(), BasUnits::FormatValue(7 * u.length2, u.format));
        LegendSettings lo = s;
        ASSERT_EQ(legend.ok(lo), -1);
        EXPECT_EQ(lo.KeyWidth[1], 7.0f);
        EXPECT_EQ(lo.KeyHeight[1], 3.3f);
        legend.txtLegende[1].setText("2");
        ASSERT_EQ(legend.ok(lo), -1);
        EXPECT_NEAR(lo.KeyWidth[1], 2 / u.length2, 1e-5);
    }
}

// A range holds a node of the net or is refused, naming the range, the net's
// extents in the user's unit and the net's file.
TEST_F(PageDialogs, ARangeMustHoldANode) {
    DialogUnits feet = metres();
    feet.length1Factor = 3.28084, feet.length1Symb = "[قدم]";
    const std::vector<float> xs{0, 0, 12, 0, 12}, ys{0, 0, 0, 8, 8};
    RangeDialogModel m(DrawingRangeValues{0, 12, 0, 8, 0, 0}, false, xs, ys, 0, feet);
    EXPECT_TRUE(m.holdsNode(DrawingRangeValues{0, 12, 0, 8, 0, 0}, 1));
    EXPECT_TRUE(m.holdsNode(DrawingRangeValues{11.99995f, 30, 7.99995f, 30, 0, 0}, 1)) << "a node on its edge";
    EXPECT_FALSE(m.holdsNode(DrawingRangeValues{20, 30, 20, 30, 0, 0}, 1));
    EXPECT_FALSE(m.holdsNode(DrawingRangeValues{1, 11, 1, 7, 0, 0}, 1)) << "inside the slab, but no node";
    EXPECT_TRUE(m.holdsNode(DrawingRangeValues{11, 13, 20, 30, 0, 0}, 3)) << "a vertical plane xz needs x only";
    EXPECT_FALSE(m.holdsNode(DrawingRangeValues{11, 13, 20, 30, 0, 0}, 4));
    const std::string t = m.noNodeMessage(DrawingRangeValues{20, 30, 20, 30, 0, 0}, 1, "/data/RAFT.PL6");
    for (const std::string& part : {std::string("65.62 [قدم]"), std::string("98.43 [قدم]"), std::string("39.37 [قدم]"),
                                    std::string("26.25 [قدم]"), std::string("'/data/RAFT.PL6'")})
        EXPECT_NE(t.find(part), std::string::npos) << part << " in " << t;
}
