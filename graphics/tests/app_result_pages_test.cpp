// The result pages of the graphics program on calculated examples, started as
// main starts it: units of every result against the double click, soil
// planes inside the sheet, cancelled option lists, the punching-shear page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "files/codecs/dialog_data_files.h"
#include "files/codecs/method_files.h"
#include "graphics/app/graphic_start.h"
#include "common/core/cls_kalder.h"
#include "graphics/core/choice_lists.h"
#include "graphics/core/drawing_settings.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/page/core/page_layout.h"
#include "graphics/page/gui/page_windows.h"
#include "graphics/results/result_graphics.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphic_program_app.h"
#include "graphics/tests/graphics_test_support.h"
#include "graphics/tests/soil_results_project.h"
#include "platform/core/bidi.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/kaltbar.h"
#include "program_common/units/bas_units.h"
#include "testing/action_click.h"
#include "testing/print_replace.h"

using namespace gtest_support;
using graphics::MDIGraphic;

namespace {

QApplication& app() { return graphicProgramApp(); }

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

const fs::path& calculated(const std::string& example, const std::string& proda, const std::string& ext = ".PO1") {
    static std::map<std::string, fs::path> dirs;
    fs::path& d = dirs[example];
    if (d.empty()) d = calculatedExample(example, proda, ext);
    return d;
}

#ifdef VORNASOLVER
fs::path layeredRaftWithSoilResults() { return gtest_support::layeredRaftWithSoilResults("calc_layered_soil"); }
#endif

std::vector<std::string> drawnTexts(gdi::HMETAFILE mf) {
    std::vector<std::string> out;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf))
        if (!c.text.empty()) out.push_back(plat::withoutBidiMarks(c.text));
    return out;
}
bool holdsText(gdi::HMETAFILE mf, const std::string& part) {
    for (const std::string& t : drawnTexts(mf))
        if (t.find(part) != std::string::npos) return true;
    return false;
}

// Feet and inches, kips and kips per square inch: every factor differs from 1.
struct ImperialUnits {
    static constexpr double L1 = 3.28084, L2 = 1 / 2.54, F1 = 0.224809, F2 = 0.145038;
    ImperialUnits() : saved(unitSettings()) {
        unitSettings() = UnitSettings{"[قدم]", L1, "[بوصة]", L2, "[كيب]", F1, "[كسي]", F2, "[°F]"};
    }
    ~ImperialUnits() { unitSettings() = saved; }
    UnitSettings saved;
};

struct Expected {
    std::string text;
    double factor = 0;
};
// The unit of a result by its symbol, from the quantity's formula in the units above.
bool expectedUnit(const std::string& sym, Expected& e) {
    using U = ImperialUnits;
    auto is = [&](std::initializer_list<const char*> l) {
        for (const char* s : l)
            if (sym == s) return true;
        return false;
    };
    auto starts = [&](const char* p) { return sym.rfind(p, 0) == 0; };
    if (is({"s", "w", "u", "St", "Se", "Ss", "Delta", "v"})) e = {"[بوصة]", U::L2};
    else if (is({"q", "qul", "p", "max_Tau", "max_Sigma", "min_Sigma"}) || starts("Sigma") || starts("Tau"))
        e = {"[كيب/قدم2]", U::F1 / (U::L1 * U::L1)};
    else if (is({"mx", "my", "mxy", "hm1", "hm2", "hm"})) e = {"[كيب.قدم/قدم]", U::F1};
    else if (is({"Mt", "Mb", "My", "Mx", "M"})) e = {"[كيب.قدم]", U::F1 * U::L1};
    else if (is({"Qx", "Qy"})) e = {"[كيب/قدم]", U::F1 / U::L1};
    else if (is({"N", "Qs", "V", "Rh", "Rv"})) e = {"[كيب]", U::F1};
    else if (starts("As,")) e = {"[بوصة2/قدم]", U::L2 * U::L2 / U::L1};
    else if (is({"ks"})) e = {"[كيب/قدم3]", U::F1 / (U::L1 * U::L1 * U::L1)};
    else if (starts("Epsilon") || starts("Gamma") || is({"max_Gamma", "max_Epsilon", "min_Epsilon"})) e = {"[-]", 1};
    else return false;
    return true;
}

class ResultPages : public ::testing::Test {
protected:
    std::unique_ptr<MDIGraphic> window() {
        auto w = std::make_unique<MDIGraphic>();
        graphics::installGraphicWindow(*w);
        w->resize(1400, 900);
        w->show();
        settle();
        return w;
    }
    QApplication& qapp = app();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    ChoiceDriver choices;
};

// The node's stored value of a node result, read from its file.
double storedValue(const fs::path& file, int32_t node) {
    plat::TextFileReader in(file.string());
    double v = 0;
    for (int32_t i = 1; i <= node; ++i) v = in.inputDouble();
    return v;
}

}  // namespace

// Every result of the values graphic of the calculated examples, in feet,
// inches and kips: the page's unit text and factor are those of the
// quantity, and a double click on the node of the largest value shows the
// same unit and the stored value times the same factor.
TEST_F(ResultPages, EveryResultCarriesItsUnitOnThePageAndOnTheDoubleClick) {
    ImperialUnits units;
    struct Example {
        const char* example;
        const char* proda;
    };
    int checked = 0, clicked = 0;
    std::vector<std::string> symbols;
    for (const Example& ex : {Example{"raft", "RAFT"}, Example{"plane_frame", "FRAME"}, Example{"wall_plate", "WALL"},
                              Example{"piled_raft", "PILED"}, Example{"slab_floor", "FLOOR"}}) {
        SCOPED_TRACE(ex.example);
        const fs::path& dir = calculated(ex.example, ex.proda);
        ASSERT_FALSE(dir.empty());
        auto w = window();
        ASSERT_TRUE(w->openProject((dir / (std::string(ex.proda) + ".PO1")).string()));
        choices.clear();
        choices.cancelNext();
        w->ShowGraphicKind(3);
        const std::vector<std::string> offered = choices.offered;
        ASSERT_FALSE(offered.empty());
        for (const std::string& title : offered) {
            SCOPED_TRACE(title);
            choices.clear();
            choices.answer(title);
            choices.answer(std::vector<std::string>{});
            w->ShowGraphicKind(3);
            ASSERT_EQ(w->state.ResultTitle, title);
            const graphics::page::PageContent& page = graphics::page::lastDrawnPage().content;
            const std::string sym = gres::lastResultContext().graphic.ResultSymbol;
            Expected e;
            if (!expectedUnit(sym, e)) continue;  // data titles
            symbols.push_back(sym);
            ++checked;
            EXPECT_EQ(page.UnitText, e.text) << sym;
            EXPECT_NEAR(page.UnitFactor, e.factor, 1e-9 * e.factor) << sym;
            EXPECT_TRUE(holdsText(w->view.MetafileHandle, title + " " + e.text)) << "the description line names the unit";
            graphics::NodeResultFile f;
            if (!graphics::nodeResultFile(title, f)) continue;
            // the node of the largest stored value, double-clicked where it is drawn
            const graphics::SlabNet& net = w->project()->nets.at(1);
            const fs::path file = dir / (std::string(ex.proda) + f.extension);
            int32_t node = 1;
            double best = -1;
            {
                plat::TextFileReader in(file.string());
                for (int32_t i = 1; i <= net.NK; ++i) {
                    const double v = std::fabs(in.inputDouble());
                    if (v > best) best = v, node = i;
                }
            }
            const size_t before = ui.messages().size();
            QTest::mouseDClick(w->frmGraphiK, Qt::LeftButton, {},
                               w->frmGraphiK->pixelOf(net.XGriD[static_cast<size_t>(node)] + net.Xo,
                                                      net.YGriD[static_cast<size_t>(node)] + net.yo));
            ASSERT_EQ(ui.messages().size(), before + 1);
            const std::string text = ui.messages().back().text;
            const size_t eq = text.find(" = ");
            ASSERT_NE(eq, std::string::npos) << text;
            const std::string shown = text.substr(eq + 3, text.size() - eq - 4);  // "value unit"
            const double v = storedValue(file, node) * f.storedFactor;
            EXPECT_EQ(shown, BasUnits::FormatValue(v * page.UnitFactor, page.ValueFormat) + " " + page.UnitText)
                << text;
            ++clicked;
        }
    }
    EXPECT_GE(checked, 20);
    EXPECT_GE(clicked, 10);
    for (const char* s : {"As,topx", "As,boty", "mx", "Qx", "q", "V", "Rh", "M", "Sigma_x", "Epsilon_x"})
        EXPECT_NE(std::find(symbols.begin(), symbols.end(), s), symbols.end()) << s << " was checked";
}

namespace {

struct RecordedPoints {
    std::vector<std::pair<double, double>> points;
};
RecordedPoints pointsOf(gdi::HMETAFILE mf) {
    RecordedPoints r;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf)) {
        const std::string f = gdi::MetaFunctionName(c.function);
        if ((f == "LineTo" || f == "MoveTo") && c.params.size() >= 2) r.points.emplace_back(c.params[0], c.params[1]);
        else if ((f == "Polygon" || f == "Polyline") && c.params.size() >= 2)
            for (size_t i = 0; i + 1 < c.params.size(); i += 2) r.points.emplace_back(c.params[i], c.params[i + 1]);
    }
    return r;
}

// Chooses the soil in the xz-plane at y in the plane dialog, as a user would.
void chooseXzPlane(ChoiceDriver& choices, float y) {
    choices.onDialog("frmChoosePlane", [y](QDialog& d) {
        auto* xz = d.findChild<QRadioButton*>("optSelectItem(2)");
        ASSERT_NE(xz, nullptr);
        xz->click();
        QLineEdit* at = nullptr;
        for (QLineEdit* e : d.findChildren<QLineEdit*>())
            if (e->isEnabled()) at = e;
        ASSERT_NE(at, nullptr);
        at->setText(QString::number(static_cast<double>(y)));
        d.findChild<QPushButton*>("CmdOK")->click();
    });
}

// Chooses the soil in the yz-plane at x in the plane dialog.
void chooseYzPlane(ChoiceDriver& choices, float x) {
    choices.onDialog("frmChoosePlane", [x](QDialog& d) {
        auto* yz = d.findChild<QRadioButton*>("optSelectItem(3)");
        ASSERT_NE(yz, nullptr);
        yz->click();
        QLineEdit* at = nullptr;
        for (QLineEdit* e : d.findChildren<QLineEdit*>())
            if (e->isEnabled()) at = e;
        ASSERT_NE(at, nullptr);
        at->setText(QString::number(static_cast<double>(x)));
        d.findChild<QPushButton*>("CmdOK")->click();
    });
}

}  // namespace

// A vertical soil plane drawn hands the start and end of its grid line (the
// axis scaling along it) to the section: x for the xz-plane, y for the yz-plane;
// the other coordinate pair is left as it was.
TEST_F(ResultPages, AVerticalPlaneGivesTheSectionItsGridLine) {
    const fs::path dir = layeredRaftWithSoilResults();
    ASSERT_FALSE(dir.empty());
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "LAYERED.PO1").string()));
    const graphics::SlabNet& net = w->project()->nets.at(1);
    for (int plane : {3, 4}) {
        SCOPED_TRACE(plane);
        const graphics::SectionRequest before = w->section;
        choices.clear();
        if (plane == 3) chooseXzPlane(choices, (net.Ymin + net.Ymax) / 2);
        else chooseYzPlane(choices, (net.Xmin + net.Xmax) / 2);
        w->ShowGraphicKind(12);
        settle();
        ASSERT_EQ(w->state.ChosenPlane, plane);
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        const graphics::AxisScaling& a = graphics::axisScaling();
        ASSERT_LT(plane == 3 ? a.MinXaxis : a.MinYaxis, plane == 3 ? a.MaxXaxis : a.MaxYaxis);
        const graphics::SectionRequest& r = w->section;
        if (plane == 3) {
            EXPECT_FLOAT_EQ(r.Xpt1, a.MinXaxis);
            EXPECT_FLOAT_EQ(r.Xpt2, a.MaxXaxis);
            EXPECT_FLOAT_EQ(r.Ypt1, before.Ypt1);
            EXPECT_FLOAT_EQ(r.Ypt2, before.Ypt2);
        } else {
            EXPECT_FLOAT_EQ(r.Ypt1, a.MinYaxis);
            EXPECT_FLOAT_EQ(r.Ypt2, a.MaxYaxis);
            EXPECT_FLOAT_EQ(r.Xpt1, before.Xpt1);
            EXPECT_FLOAT_EQ(r.Xpt2, before.Xpt2);
        }
    }
}

// The layered raft in the xz-plane through its middle: the plane's grid
// replaces the slab net, its columns lie on the axis scaling's steps, and
// every line of the picture lies on the sheet, the grid below the slab's level.
TEST_F(ResultPages, AVerticalSoilPlaneStaysInsideTheSheet) {
    const fs::path dir = layeredRaftWithSoilResults();
    ASSERT_FALSE(dir.empty());
    ASSERT_FALSE(plat::findFileCaseInsensitive((dir / "LAYERED0.S_X").string()).empty())
        << "soil stresses at the slab's level";
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "LAYERED.PO1").string()));
    const graphics::GraphicProject& p = *w->project();
    ASSERT_GE(p.list.NZSoilNet, 1);
    const graphics::SlabNet& net = p.nets.at(1);
    const float y = (net.Ymin + net.Ymax) / 2;
    for (int kind : {12, 2}) {
        SCOPED_TRACE(kind);
        choices.clear();
        chooseXzPlane(choices, y);
        if (kind == 2) choices.answer(std::vector<std::string>{});  // the first soil result offered
        w->ShowGraphicKind(kind);
        settle();
        ASSERT_EQ(w->state.GraphicType, kind) << w->statusText().toStdString();
        ASSERT_EQ(w->state.ChosenPlane, 3);
        EXPECT_EQ(w->ControlInitGraphic, 1);
        const gres::LoadedNet& grid = gres::lastResultContext().net;
        ASSERT_GT(grid.NK, 4);
        const graphics::AxisScaling& a = graphics::axisScaling();
        for (int32_t k = 1; k <= grid.NK; ++k) {
            const float t = grid.XGriD[static_cast<size_t>(k)];
            const double steps = (t - a.MinXaxis) / a.DxInt;
            EXPECT_NEAR(steps, std::round(steps), 1e-4) << "column on the axis steps: " << t;
            EXPECT_LE(grid.YGriD[static_cast<size_t>(k)], 1e-6f) << "levels at and below the slab";
        }
        // every point of the picture lies on the sheet
        const double f = 100 * VORNAGraphicClass::AdjustmentFactor();
        const graphics::ViewState& v = w->view;
        const RecordedPoints rec = pointsOf(v.MetafileHandle);
        ASSERT_GT(rec.points.size(), 50u);
        int off = 0;
        for (const auto& [x, yy] : rec.points)
            off += x < v.Xmin * f - 1 || x > v.Xmax * f + 1 || yy < v.Ymin * f - 1 || yy > v.Ymax * f + 1;
        EXPECT_EQ(off, 0) << "points beyond the sheet of " << rec.points.size();
        // the picture is the plane: as deep as the soil net, no slab plan above it
        float deepest = 0;
        for (float z : p.list.ZSoilNet) deepest = std::min(deepest, z);
        EXPECT_LE(v.PageYmin, deepest + 1e-3f);
        EXPECT_LT(v.PageYmax, net.Ymax - net.Ymin) << "the slab's plan is not laid out above the plane";
    }
    if (const QByteArray folder = qgetenv("VORNA_SCREENSHOTS"); !folder.isEmpty())
        w->grab().save(QString::fromUtf8(folder) + "/layered_xz_contour.png");
}

// Cancelling the options of the net numbering (or of the column types) after
// the choice of the data item keeps the picture shown: the same recording,
// drawn, and zoom still works.
TEST_F(ResultPages, ACancelledOptionListKeepsThePicture) {
    const fs::path& dir = calculated("raft", "RAFT");
    ASSERT_FALSE(dir.empty());
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
    choices.clear();
    choices.answer("عزوم mx");
    w->ShowGraphicKind(3);
    ASSERT_EQ(w->state.ResultTitle, "عزوم mx");
    const gdi::HMETAFILE before = w->view.MetafileHandle;
    for (const char* item : {"ترقيم الشبكة", "نماذج الأعمدة"}) {
        SCOPED_TRACE(item);
        const QImage shown = w->frmGraphiK->render();
        choices.clear();
        choices.answer(std::string(item));
        choices.cancelNext();  // the options of the item
        const int seen = choices.shown;
        w->ShowGraphicKind(17);
        if (choices.shown < seen + 2) continue;  // the item is not offered for this project
        EXPECT_EQ(w->ControlInitGraphic, 1);
        EXPECT_EQ(w->view.MetafileHandle, before);
        EXPECT_EQ(w->state.GraphicType, 3);
        EXPECT_EQ(w->state.ResultTitle, "عزوم mx");
        EXPECT_TRUE(w->frmGraphiK->Tag.empty());
        EXPECT_EQ(w->frmGraphiK->render(), shown) << "the window still shows the picture";
        const int32_t width = w->view.ViewWidth;
        vorna_test::clickAction(*w, "MnuZoomIn");
        EXPECT_NE(w->view.ViewWidth, width) << "zoom acts on the picture";
        vorna_test::clickAction(*w, "mnuRedraw");
    }
}

// The punching-shear graphic of the calculated raft writes its description:
// the quantity with its unit and the largest and smallest value with their columns.
TEST_F(ResultPages, ThePunchingShearPageCarriesItsSummary) {
    const fs::path& dir = calculated("raft", "RAFT");
    ASSERT_FALSE(dir.empty());
    ASSERT_TRUE(fs::exists(dir / "RAFT.PPU"));
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
    choices.clear();
    choices.answer("الإجهاد على الأعمدة");
    ClsKalder::HelpTitle = "the previous list's";
    vorna_test::clickAction(*w, "mnuPunchingShear");
    ASSERT_EQ(w->state.GraphicType, 23) << w->statusText().toStdString();
    EXPECT_EQ(ClsKalder::HelpTitle, "عرض رسومي لإحدى القص الثاقب") << "the list's own help";
    EXPECT_NE(ClsKalder::HelpText.find("القص الثاقب"), std::string::npos) << ClsKalder::HelpText;
    const graphics::page::PageContent& page = graphics::page::lastDrawnPage().content;
    EXPECT_EQ(page.TitelU1, "الإجهاد على الأعمدة " + BasUnits::GetResultUnitSymbol(BasUnits::kResultForcePerArea));
    // the extremes over the column check files RAFT1.PPU ..
    plat::TextFileReader summary((dir / "RAFT.PPU").string());
    const int32_t nc = summary.inputLong();
    ASSERT_GT(nc, 0);
    float mx = 0, mn = 0;
    int32_t cmx = 0, cmn = 0;
    for (int32_t i = 1; i <= nc; ++i) {
        plat::TextFileReader in((dir / ("RAFT" + std::to_string(i) + ".PPU")).string());
        in.inputSingle();
        const float v = in.inputSingle();  // the second quantity: the stress on the column
        if (i == 1 || v > mx) mx = v, cmx = i;
        if (i == 1 || v < mn) mn = v, cmn = i;
    }
    const std::string fmt = page.ValueFormat;
    const double k = BasUnits::GetResultUnitFactor(BasUnits::kResultForcePerArea);
    // the two extremes of the line share one precision
    const BasUnits::ShownPrecision p = BasUnits::ShownPrecision::of(fmt, std::vector<double>{mx * k, mn * k});
    EXPECT_EQ(page.TitelU2, "أقصى قيمة = " + p.text(mx * k) + " عند العمود " + std::to_string(cmx) + "، أدنى قيمة = " +
                                p.text(mn * k) + " عند العمود " + std::to_string(cmn));
    EXPECT_TRUE(holdsText(w->view.MetafileHandle, page.TitelU2)) << "on the page";
}

// A line contour has no legend (its values are written on the lines): the
// legend dialog with "إظهار المفتاح" on says so and how to have one.
TEST_F(ResultPages, TheLegendDialogSaysWhyLineContoursHaveNoLegend) {
    const fs::path& dir = calculated("raft", "RAFT");
    ASSERT_FALSE(dir.empty());
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
    graphics::page::plotParameters().ColourContours = false;
    choices.clear();
    choices.answer("عزوم mx");
    w->ShowGraphicKind(2);
    ASSERT_EQ(w->state.GraphicType, 2);
    EXPECT_LE(graphics::page::lastDrawnPage().content.LegendTexts.size(), 1u) << "no legend for level lines";
    choices.onDialog("frmLegend", [](QDialog& d) {
        auto* show = d.findChild<QCheckBox*>();
        ASSERT_NE(show, nullptr);
        if (!show->isChecked()) show->click();
        d.findChild<QPushButton*>("CmdOK")->click();
    });
    const size_t before = ui.messages().size();
    vorna_test::clickAction(*w, "mnuLegendeFormat");
    ASSERT_EQ(ui.messages().size(), before + 1) << "the dialog's OK says why nothing is drawn";
    EXPECT_NE(ui.messages().back().text.find("مفتاح خطوط الكنتور"), std::string::npos) << ui.messages().back().text;
    EXPECT_NE(ui.messages().back().text.find("تلوين الكنتور"), std::string::npos);
    EXPECT_EQ(w->ControlInitGraphic, 1);
}

// A damaged result file met while drawing is reported naming the file, at
// most once; the window's mouse mode and cursor are back to normal and a
// picture (the net without the result) is shown.
TEST_F(ResultPages, ADamagedResultFileIsReportedAndThePictureStays) {
    const fs::path& calc = calculated("raft", "RAFT");
    ASSERT_FALSE(calc.empty());
    const fs::path dir = freshDir("damaged_result");
    for (const auto& f : fs::directory_iterator(calc))
        if (f.is_regular_file()) fs::copy_file(f.path(), dir / f.path().filename());
    {
        std::ofstream damaged(dir / "RAFT.PH4", std::ios::binary | std::ios::trunc);
        damaged << "1.5\r\nnot a number\r\n";
    }
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
    choices.clear();
    choices.answer("ازاحات w");  // a sound result first
    w->ShowGraphicKind(3);
    ASSERT_EQ(w->ControlInitGraphic, 1);
    const size_t messages = ui.messages().size();
    choices.clear();
    choices.answer("عزوم my");
    w->ShowGraphicKind(3);
    const std::string status = w->statusText().toStdString();
    std::string said = status;
    for (size_t i = messages; i < ui.messages().size(); ++i) said += "\n" + ui.messages()[i].text;
    EXPECT_NE(said.find("RAFT.PH4"), std::string::npos) << "the damaged file is named: " << said;
    EXPECT_LE(ui.messages().size(), messages + 1) << "one message at most";
    EXPECT_TRUE(w->frmGraphiK->Tag.empty());
    EXPECT_FALSE(w->frmGraphiK->testAttribute(Qt::WA_SetCursor)) << "the normal cursor";
    EXPECT_EQ(w->ControlInitGraphic, 1);
    EXPECT_NE(w->view.MetafileHandle, 0) << "a picture is shown";
}

// The data layers follow the program's Format settings: "إظهار القيم" off
// drops the load values, a larger "أقصى بعد" draws larger load symbols.
TEST_F(ResultPages, TheLoadLayerFollowsTheShowValuesAndOrdinateSettings) {
    const fs::path& dir = calculated("raft", "RAFT");
    ASSERT_FALSE(dir.empty());
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
    choices.clear();
    choices.answer("نظام التحميل");
    w->ShowGraphicKind(17);
    ASSERT_EQ(w->state.ResultTitle, "نظام التحميل");
    graphics::DrawingSettings& d = graphics::drawingSettings();
    const graphics::DrawingSettings kept = d;
    auto redraw = [&] {
        ClsKalder::chooseControl = true;
        w->DrawGraphic();
        return std::make_pair(drawnTexts(w->view.MetafileHandle).size(), pointsOf(w->view.MetafileHandle).points);
    };
    const auto [texts, points] = redraw();
    ASSERT_GT(d.DisplayVal.size(), 1u);
    d.DisplayVal[1] = false;  // the loads' values
    EXPECT_LT(redraw().first, texts) << "no load values written";
    d.DisplayVal = kept.DisplayVal;
    for (size_t i = 1; i < d.OrdinateVal.size(); ++i) d.OrdinateVal[i] *= 2;
    const auto [again, larger] = redraw();
    EXPECT_EQ(again, texts);
    EXPECT_NE(larger, points) << "the symbols drawn at the larger ordinates";
    d = kept;
    redraw();
}

// The result pens come from the line settings ("تهيئة الخطوط"): with every
// line item in palette colour 13 (magenta) the contour, values and isometric
// pictures hold magenta pens and none of the built-in result colours.
TEST_F(ResultPages, TheResultPensFollowTheLineSettings) {
    const fs::path& dir = calculated("raft", "RAFT");
    ASSERT_FALSE(dir.empty());
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
    graphics::DrawingSettings& d = graphics::drawingSettings();
    const graphics::DrawingSettings kept = d;
    ASSERT_GT(d.LineColor.size(), 30u);
    for (size_t i = 1; i < d.LineColor.size(); ++i) d.LineColor[i] = 13;
    const int32_t magenta = 0xFF00FF;
    const int32_t builtIn[] = {0x0000A0, 0xC80000, 0x0000C8, 0x007800, 0x969696, 0x5A5A5A, 0xA00000, 0xA05A00};
    for (int kind : {2, 3, 1}) {
        SCOPED_TRACE(kind);
        choices.clear();
        choices.answer("عزوم mx");
        w->ShowGraphicKind(kind);
        ASSERT_EQ(w->state.GraphicType, kind);
        int ofSetting = 0, other = 0;
        for (const gdi::MetaCall& c : gdi::EnumMetaFile(w->view.MetafileHandle))
            if (gdi::MetaFunctionName(c.function) == "CreatePen" && c.params.size() >= 3) {
                ofSetting += c.params[2] == magenta;
                other += std::find(std::begin(builtIn), std::end(builtIn), c.params[2]) != std::end(builtIn);
            }
        EXPECT_GT(ofSetting, 0);
        EXPECT_EQ(other, 0) << "a pen of the built-in colours";
    }
    d = kept;
}

// Printing to the PDF writer without a file of the user's: the PDF goes to
// the project's folder under the project's name, not to a temporary folder,
// on the paper as the print dialog has it, also for the raft's landscape sheet.
TEST_F(ResultPages, APrintedPdfGoesToTheProjectFolder) {
    const fs::path& calc = calculated("raft", "RAFT");
    ASSERT_FALSE(calc.empty());
    auto w = window();
    ASSERT_TRUE(w->openProject((calc / "RAFT.PO1").string()));
    choices.clear();
    choices.answer("عزوم mx");
    w->ShowGraphicKind(3);
    bool printDialog = false;
    choices.onDialog("", [&](QDialog& d) {  // the print dialog: printed as offered
        printDialog = true;
        d.accept();
    });
    vorna_test::clickAction(*w, "mnuPrintGraphic");  // the print window prints and closes by itself
    settle();
    ASSERT_TRUE(printDialog);
    ASSERT_NE(w->printer, nullptr);
    if (w->printer->outputFormat() != QPrinter::PdfFormat) GTEST_SKIP() << "a real printer is installed";
    const std::string expected = (calc / "RAFT.pdf").string();
    EXPECT_EQ(fs::weakly_canonical(w->printer->outputFileName().toStdString()), fs::weakly_canonical(expected));
    EXPECT_TRUE(fs::exists(expected)) << "the sheet printed there";
    ASSERT_GT(w->view.Xmax - w->view.Xmin, w->view.Ymax - w->view.Ymin);
    std::ifstream pdf(expected, std::ios::binary);
    const std::string body((std::istreambuf_iterator<char>(pdf)), std::istreambuf_iterator<char>());
    const size_t box = body.find("/MediaBox");
    ASSERT_NE(box, std::string::npos);
    std::istringstream nums(body.substr(body.find('[', box) + 1, 60));
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    nums >> x0 >> y0 >> x1 >> y1;
    // the paper keeps the orientation of the print dialog, whatever the sheet's shape
    if (w->printer->pageLayout().orientation() == QPageLayout::Landscape) EXPECT_GT(x1 - x0, y1 - y0);
    else EXPECT_LT(x1 - x0, y1 - y0);
}

// Printing the page twice to the project's PDF: the second print asks before
// it replaces the first, No keeping the file as it was, Yes replacing it.
TEST_F(ResultPages, ASecondPrintAsksBeforeReplacingTheFirst) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a real printer is installed";
    const fs::path& calc = calculated("raft", "RAFT");
    ASSERT_FALSE(calc.empty());
    auto w = window();
    ASSERT_TRUE(w->openProject((calc / "RAFT.PO1").string()));
    choices.clear();
    choices.answer("عزوم mx");
    w->ShowGraphicKind(3);
    settle();
    QAction* print = w->m_cMenu->entryAction(w->m_cMenu->MenuItemIndex("mnuPrintGraphic"));
    ASSERT_NE(print, nullptr);
    const fs::path pdf = calc / "RAFT.pdf";
    vorna_test::expectPrintAsksBeforeReplacing(pdf, [&](int answer) {
        if (answer) ui.expect(answer);
        const size_t before = ui.messages().size();
        choices.onDialog("", [](QDialog& d) { d.accept(); });  // the print dialog, as offered
        print->trigger();
        settle();
        EXPECT_EQ(ui.pendingAnswers(), 0u);
        std::vector<std::string> asked;
        for (size_t i = before; i < ui.messages().size(); ++i)
            if (ui.messages()[i].buttons() != plat::vbOKOnly) asked.push_back(ui.messages()[i].text);
        return asked;
    });
    EXPECT_NE(ui.status().find("تمت الطباعة إلى '" + pdf.string() + "'"), std::string::npos) << ui.status();
    fs::remove(pdf);
}

// A vertical soil plane beside the slab (in either direction, on either side)
// is refused with an Arabic message naming the net file and the slab's
// extent; nothing is drawn and the picture shown before stays.
TEST_F(ResultPages, AVerticalPlaneBesideTheSlabIsRefused) {
    const fs::path dir = layeredRaftWithSoilResults();
    ASSERT_FALSE(dir.empty());
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "LAYERED.PO1").string()));
    const graphics::SlabNet& net = w->project()->nets.at(1);
    struct Case {
        int plane;
        float at;
    };
    const Case cases[] = {{3, net.Ymax + 12}, {3, net.Ymin - 3}, {4, net.Xmax + 12}, {4, net.Xmin - 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.plane) + " at " + std::to_string(c.at));
        // a plane through the middle is drawn first
        choices.clear();
        if (c.plane == 3) chooseXzPlane(choices, (net.Ymin + net.Ymax) / 2);
        else chooseYzPlane(choices, (net.Xmin + net.Xmax) / 2);
        w->ShowGraphicKind(12);
        settle();
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        const gdi::HMETAFILE shown = w->view.MetafileHandle;
        const size_t before = ui.messages().size();
        choices.clear();
        if (c.plane == 3) chooseXzPlane(choices, c.at);
        else chooseYzPlane(choices, c.at);
        w->ShowGraphicKind(12);
        settle();
        ASSERT_GT(ui.messages().size(), before) << "refused without a word";
        const std::string& text = ui.messages().back().text;
        EXPECT_NE(text.find("لا يقطع البلاطة"), std::string::npos) << text;
        EXPECT_NE(text.find("LAYERED.PL6"), std::string::npos) << text;
        EXPECT_NE(text.find(c.plane == 3 ? "ص" : "س"), std::string::npos) << text;
        EXPECT_EQ(text.find("أقصى قيمة"), std::string::npos) << text;
        EXPECT_EQ(w->view.MetafileHandle, shown) << "no empty sheet: the picture shown before stays";
        EXPECT_EQ(w->ControlInitGraphic, 1);
    }
}

// The punching-shear page of a raft whose reinforcement file or first column
// check is missing: the missing file is named, and no extreme ("0 at column
// 0") is printed where no value was read.
TEST_F(ResultPages, APunchingPageWithoutValuesPrintsNoExtreme) {
    const fs::path& calc = calculated("raft", "RAFT");
    ASSERT_FALSE(calc.empty());
    for (const char* missing : {"RAFT.P23", "RAFT1.PPU"}) {
        SCOPED_TRACE(missing);
        const fs::path dir = freshDir(std::string("punching_without_") + missing);
        fs::copy(calc, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        ASSERT_TRUE(fs::remove(dir / missing));
        auto w = window();
        ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
        ui.clear();
        choices.clear();
        choices.answer("الإجهاد على الأعمدة");
        vorna_test::clickAction(*w, "mnuPunchingShear");
        settle();
        bool named = false;
        for (const plat::MessageRequest& m : ui.messages())
            if (m.text.find(missing) != std::string::npos) named = true;
        EXPECT_TRUE(named) << "the missing file is named";
        if (w->state.GraphicType != 23) continue;  // nothing drawn at all
        const graphics::page::PageContent& page = graphics::page::lastDrawnPage().content;
        EXPECT_EQ(page.TitelU2.find("عند العمود"), std::string::npos) << page.TitelU2;
        EXPECT_FALSE(holdsText(w->view.MetafileHandle, "عند العمود0")) << "an extreme at column 0";
        EXPECT_FALSE(holdsText(w->view.MetafileHandle, "أقصى قيمة")) << "an extreme without values";
    }
}

// The WMF file name proposed for a picture ends in the symbol of the result it
// shows, for node results, contours, curves and the punching-shear page alike;
// a reinforcement symbol "As,topx" is written "Astopx".
TEST_F(ResultPages, TheWmfNameCarriesTheSymbolOfEveryKind) {
    const std::pair<const char*, const char*> names[] = {
        {"As,topx", "Astopx"}, {"As,boty", "Asboty"}, {"s", "s"}, {"mx", "mx"}, {"Sigma_x", "Sigma_x"}, {"", ""}};
    for (const auto& [symbol, suffix] : names) EXPECT_EQ(graphics::symbolForFile(symbol), suffix) << symbol;
    const fs::path& dir = calculated("raft", "RAFT");
    ASSERT_FALSE(dir.empty());
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
    struct Case {
        int kind;
        const char* title;
        const char* symbol;
    };
    for (const Case& c : {Case{3, "عزوم mx", "mx"}, Case{2, "عزوم mx", "mx"}, Case{4, "عزوم mx", "mx"},
                          Case{5, "عزوم mx", "mx"}}) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.title);
        choices.clear();
        choices.answer(c.title);
        w->ShowGraphicKind(c.kind);
        settle();
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        EXPECT_EQ(graphics::page::lastDrawnPage().content.ResultSymbol, c.symbol);
    }
    choices.clear();
    choices.answer("الإجهاد على الأعمدة");
    vorna_test::clickAction(*w, "mnuPunchingShear");
    settle();
    ASSERT_EQ(w->state.GraphicType, 23);
    EXPECT_FALSE(graphics::page::lastDrawnPage().content.ResultSymbol.empty()) << "the punching quantity's symbol";
}

// The zoom-window entry is checked while its mode is on and unchecked once the
// window has been drawn with the mouse.
TEST_F(ResultPages, TheZoomWindowEntryIsCheckedWhileItsModeIsOn) {
    const fs::path& dir = calculated("raft", "RAFT");
    ASSERT_FALSE(dir.empty());
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
    choices.clear();
    choices.answer("عزوم mx");
    w->ShowGraphicKind(3);
    settle();
    ASSERT_EQ(w->ControlInitGraphic, 1);
    EXPECT_FALSE(w->itemChecked("MnuZoomWindow"));
    vorna_test::clickAction(*w, "MnuZoomWindow");
    EXPECT_TRUE(w->itemChecked("MnuZoomWindow")) << "checked while the mode is on";
    const int32_t width = w->view.ViewWidth;
    QWidget* area = w->frmGraphiK;
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(area->width() / 4, area->height() / 4));
    QTest::mouseMove(area, QPoint(area->width() / 2, area->height() / 2));
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(area->width() / 2, area->height() / 2));
    settle();
    EXPECT_FALSE(w->itemChecked("MnuZoomWindow")) << "unchecked after the zoom";
    EXPECT_LT(w->view.ViewWidth, width) << "the window was zoomed";
}

// The print dialog shows the file the page is written to: the project's PDF
// beside the project, not the program's name in the temporary folder.
TEST_F(ResultPages, ThePrintDialogShowsWhereThePageGoes) {
    const fs::path& dir = calculated("raft", "RAFT");
    ASSERT_FALSE(dir.empty());
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
    choices.clear();
    choices.answer("عزوم mx");
    w->ShowGraphicKind(3);
    settle();
    ASSERT_EQ(w->ControlInitGraphic, 1);
    std::vector<std::string> files;
    bool seen = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || !d->inherits("QPrintDialog") || seen) return;
        seen = true;
        for (QLineEdit* e : d->findChildren<QLineEdit*>())
            if (e->text().endsWith(".pdf", Qt::CaseInsensitive)) files.push_back(e->text().toStdString());
        d->reject();
    });
    timer.start(5);
    vorna_test::clickAction(*w, "mnuPrintGraphic");
    timer.stop();
    ASSERT_TRUE(seen) << "the print dialog";
    if (files.empty()) GTEST_SKIP() << "a printer is installed: no file to show";
    const std::string expected = (dir / "RAFT.pdf").string();
    EXPECT_NE(std::find(files.begin(), files.end(), expected), files.end()) << files.front();
}

#ifdef VORNASOLVER
// A range that holds nodes but no whole element draws nothing: refused with
// the range and the net's file, the dialog stays open and the range unset.
// On a project with soil results in depth the range dialog has its z rows
// and the axis dialog its z frame; on a slab alone neither.
TEST_F(ResultPages, TheRangeAndAxisDialogsKnowTheProject) {
    struct Case {
        const char* what;
        std::function<fs::path()> dir;
        const char* proda;
        bool soil;
    } const cases[] = {
        {"raft", [] { return calculated("raft", "RAFT"); }, "RAFT", false},
        {"layered raft with soil results", [] { return layeredRaftWithSoilResults(); }, "LAYERED", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = c.dir();
        ASSERT_FALSE(dir.empty());
        auto w = window();
        ASSERT_TRUE(w->openProject((dir / (std::string(c.proda) + ".PO1")).string()));
        choices.clear();
        choices.answer("عزوم mx");
        if (c.soil)  // the foundation, not a plane in the soil
            choices.onDialog("frmChoosePlane", [](QDialog& d) {
                if (auto* slab = d.findChild<QRadioButton*>("optSelectItem(0)")) slab->click();
                d.findChild<QPushButton*>("CmdOK")->click();
            });
        w->ShowGraphicKind(3);
        settle();
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        int rows = 0, zFrames = 0;
        bool refused = false;
        const graphics::SlabNet& net = w->project()->nets.at(1);
        const float x = net.XGriD[1], y = net.YGriD[1];
        choices.onDialog("frmBereiche", [&](QDialog& d) {
            const QList<QLineEdit*> boxes = d.findChildren<QLineEdit*>("txtBereich");
            rows = static_cast<int>(boxes.size());
            if (boxes.size() < 4) {
                d.findChild<QPushButton*>("CmdCancel")->click();
                return;
            }
            // a box of 2 cm about the first node: the node, but no element
            const double v[4] = {x - 0.01, x + 0.01, y - 0.01, y + 0.01};
            const double f = unitSettings().Unit_Length1Factor;
            for (int i = 0; i < 4; ++i) boxes[i]->setText(QString::number(v[i] * f, 'f', 4));
            const size_t before = ui.messages().size();
            d.findChild<QPushButton*>("CmdOK")->click();
            refused = d.isVisible() && ui.messages().size() == before + 1;
            d.findChild<QPushButton*>("CmdCancel")->click();
        });
        vorna_test::clickAction(*w, "mnuBereich");
        settle();
        EXPECT_EQ(rows, c.soil ? 6 : 4) << "the z rows with soil results in depth";
        EXPECT_TRUE(refused);
        ASSERT_FALSE(ui.messages().empty());
        const std::string m = ui.messages().back().text;
        EXPECT_NE(m.find("عنصرا كاملا"), std::string::npos) << m;
        EXPECT_NE(m.find(std::string(c.proda) + ".PL6"), std::string::npos) << m;
        EXPECT_FALSE(w->state.RangeSet);
        ui.clear();
        choices.onDialog("frmAxis", [&](QDialog& d) {
            auto* axes = dynamic_cast<graphics::page::FrmAxis*>(&d);
            zFrames += axes && axes->fraZAxis && axes->fraZAxis->isVisibleTo(&d);
            d.findChild<QPushButton*>("CmdCancel")->click();
        });
        vorna_test::clickAction(*w, "mnuAchsen");
        settle();
        EXPECT_EQ(zFrames, c.soil ? 1 : 0) << "the depth axis with soil results in depth";
    }
}
#endif

#ifdef VORNASOLVER
// A double click on a node of the principal moments shows both values,
// hm1 = m + r and hm2 = m - r from the stored mx, my, mxy of that node, in
// the unit of moments; on a wall plate the principal stresses show their
// largest and smallest value; in m and in ft/in/kip.
TEST_F(ResultPages, TwoValuedResultsShowBothValuesOnADoubleClick) {
    for (const bool imperial : {false, true}) {
        std::unique_ptr<ImperialUnits> units;
        if (imperial) units = std::make_unique<ImperialUnits>();
        SCOPED_TRACE(imperial ? "ft" : "m");
        for (const char* proda : {"RAFT", "FLOOR"}) {
            SCOPED_TRACE(proda);
            const fs::path& dir = calculated(std::string(proda) == "RAFT" ? "raft" : "slab_floor", proda);
            ASSERT_FALSE(dir.empty());
            auto w = window();
            ASSERT_TRUE(w->openProject((dir / (std::string(proda) + ".PO1")).string()));
            choices.clear();
            choices.answer(std::vector<std::string>{});
            w->ShowGraphicKind(8);
            settle();
            ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
            const graphics::SlabNet& net = w->project()->nets.at(1);
            const int32_t node = net.NK / 2 + 1;
            const double mx = storedValue(dir / (std::string(proda) + ".PH3"), node);
            const double my = storedValue(dir / (std::string(proda) + ".PH4"), node);
            const double mxy = storedValue(dir / (std::string(proda) + ".PH5"), node);
            const double m = (mx + my) / 2, r = std::sqrt((mx - my) * (mx - my) / 4 + mxy * mxy);
            const size_t before = ui.messages().size();
            QTest::mouseDClick(w->frmGraphiK, Qt::LeftButton, {},
                               w->frmGraphiK->pixelOf(net.XGriD[static_cast<size_t>(node)] + net.Xo,
                                                      net.YGriD[static_cast<size_t>(node)] + net.yo));
            ASSERT_EQ(ui.messages().size(), before + 1) << "a message for the node";
            const std::string text = ui.messages().back().text;
            const graphics::page::PageContent& page = graphics::page::lastDrawnPage().content;
            const double k = BasUnits::GetResultUnitFactor(BasUnits::kResultMomentPerLength);
            const std::string unit = BasUnits::GetResultUnitSymbol(BasUnits::kResultMomentPerLength);
            const std::string fmt = page.ValueFormat;
            // the node clicked may be a neighbour within the pick window: find the node number shown
            ASSERT_EQ(text.rfind("عقدة رقم:", 0), 0u) << text;
            const int32_t shownNode = std::stoi(text.substr(std::string("عقدة رقم:").size()));
            if (shownNode == node) {
                // the node's two values share one precision
                const BasUnits::ShownPrecision p = BasUnits::ShownPrecision::of(fmt, std::vector<double>{(m + r) * k, (m - r) * k});
                EXPECT_EQ(text, "عقدة رقم:" + std::to_string(node) + "\r\rhm1 = " + p.text((m + r) * k) + " " + unit +
                                    "\rhm2 = " + p.text((m - r) * k) + " " + unit + "\r");
            } else {
                EXPECT_NE(text.find("\r\rhm1 = "), std::string::npos) << text;
                EXPECT_NE(text.find(" " + unit + "\rhm2 = "), std::string::npos) << text;
            }
        }
        // the wall plate's principal stresses
        const fs::path& wall = calculated("wall_plate", "WALL");
        ASSERT_FALSE(wall.empty());
        auto w = window();
        ASSERT_TRUE(w->openProject((wall / "WALL.PO1").string()));
        choices.clear();
        choices.answer(std::vector<std::string>{});
        w->ShowGraphicKind(13);
        settle();
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        const graphics::SlabNet& net = w->project()->nets.at(1);
        const int32_t node = net.NK / 2 + 1;
        const size_t before = ui.messages().size();
        QTest::mouseDClick(w->frmGraphiK, Qt::LeftButton, {},
                           w->frmGraphiK->pixelOf(net.XGriD[static_cast<size_t>(node)] + net.Xo,
                                                  net.YGriD[static_cast<size_t>(node)] + net.yo));
        ASSERT_EQ(ui.messages().size(), before + 1) << "a message for the wall's node";
        const std::string text = ui.messages().back().text;
        const std::string unit = graphics::page::lastDrawnPage().content.UnitText;
        EXPECT_NE(text.find("\r\rMax_Sigma = "), std::string::npos) << text;
        EXPECT_NE(text.find(" " + unit + "\rMin_Sigma = "), std::string::npos) << text;
    }
}
#endif

#ifdef VORNASOLVER
namespace {
// Chooses the soil in the horizontal plane of the soil net's level (0: the first).
void chooseLevel(ChoiceDriver& choices, int level) {
    choices.onDialog("frmChoosePlane", [level](QDialog& d) {
        auto* xy = d.findChild<QRadioButton*>("optSelectItem(1)");
        ASSERT_NE(xy, nullptr);
        ASSERT_TRUE(xy->isEnabled());
        xy->click();
        auto* levels = d.findChild<QComboBox*>("cmbSelectItem(0)");
        ASSERT_NE(levels, nullptr);
        ASSERT_GT(levels->count(), level);
        levels->setCurrentIndex(level);
        d.findChild<QPushButton*>("CmdOK")->click();
    });
}

// "Max_sym = v unit\rMin_sym = v unit\r" after the node line: the two values, or false.
bool twoValues(const std::string& text, const std::string& sym, const std::string& unit, double& hi, double& lo) {
    const std::string a = "\r\rMax_" + sym + " = ", b = " " + unit + "\rMin_" + sym + " = ", e = " " + unit + "\r";
    const size_t i = text.find(a);
    if (i == std::string::npos) return false;
    const size_t j = text.find(b, i + a.size());
    if (j == std::string::npos || text.size() < e.size() || text.compare(text.size() - e.size(), e.size(), e) != 0)
        return false;
    hi = std::stod(text.substr(i + a.size(), j - i - a.size()));
    lo = std::stod(text.substr(j + b.size(), text.size() - e.size() - j - b.size()));
    return true;
}
}  // namespace

// A double click on a node of the principal stresses and strains in the
// soil, in a horizontal plane of the soil net and in both vertical planes,
// shows the largest and the smallest value at the node of the plane's grid
// under the cursor, as the picture draws them, in the unit of the page; the
// wall plate's principal strains too; in m, cm and ft/in/kip.
TEST_F(ResultPages, SoilPlanesAndStrainsShowBothValuesOnADoubleClick) {
    const fs::path dir = layeredRaftWithSoilResults();
    ASSERT_FALSE(dir.empty());
    const fs::path& wall = calculated("wall_plate", "WALL");
    ASSERT_FALSE(wall.empty());
    const UnitSettings saved = unitSettings();
    const UnitSettings cm{"[سم]", 100, "[سم]", 1, "[كن]", 1, "[كن/سم2]", 1e-4, "[°C]"};
    const UnitSettings ft{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"};
    int shown = 0;
    for (const UnitSettings& u : {saved, cm, ft}) {
        unitSettings() = u;
        struct Case {
            bool wall;
            int kind, plane;  // plane: 2 horizontal, 3 xz, 4 yz (the wall plate: its own plane)
            const char* sym;
        };
        for (const Case& c : {Case{false, 13, 2, "Sigma"}, Case{false, 13, 3, "Sigma"}, Case{false, 13, 4, "Sigma"},
                              Case{false, 14, 2, "Epsilon"}, Case{false, 14, 3, "Epsilon"},
                              Case{false, 14, 4, "Epsilon"}, Case{true, 14, 1, "Epsilon"}}) {
            SCOPED_TRACE(u.Unit_Length1Symb + " kind " + std::to_string(c.kind) + " plane " + std::to_string(c.plane) +
                         (c.wall ? " wall" : ""));
            auto w = window();
            ASSERT_TRUE(w->openProject(c.wall ? (wall / "WALL.PO1").string() : (dir / "LAYERED.PO1").string()));
            const graphics::SlabNet& net = w->project()->nets.at(1);
            choices.clear();
            if (c.plane == 2) chooseLevel(choices, 0);
            if (c.plane == 3) chooseXzPlane(choices, static_cast<float>((net.Ymin + net.Ymax) / 2 * u.Unit_Length1Factor));
            if (c.plane == 4) chooseYzPlane(choices, static_cast<float>((net.Xmin + net.Xmax) / 2 * u.Unit_Length1Factor));
            w->ShowGraphicKind(c.kind);
            settle();
            ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
            if (!c.wall) {
                ASSERT_EQ(w->state.ChosenPlane, c.plane);
            }
            // the grid the picture was drawn on and its values
            const gres::ResultContext drawn = gres::lastResultContext();
            const gres::LoadedNet& grid = drawn.net;
            ASSERT_GT(grid.NVisibleNodes, 2);
            const int32_t node = grid.VisibleNodes[static_cast<size_t>(grid.NVisibleNodes / 2)];
            const bool vertical = c.plane == 3 || c.plane == 4;
            const float x = grid.XGriD[static_cast<size_t>(node)] + (vertical ? 0 : net.Xo);
            const float y = grid.YGriD[static_cast<size_t>(node)] + (vertical ? 0 : net.yo);
            const std::string unit = graphics::page::lastDrawnPage().content.UnitText;
            const size_t before = ui.messages().size();
            QTest::mouseDClick(w->frmGraphiK, Qt::LeftButton, {}, w->frmGraphiK->pixelOf(x, y));
            ASSERT_EQ(ui.messages().size(), before + 1) << "a message for the node";
            const plat::MessageRequest& m = ui.messages().back();
            const std::string& text = m.text;
            EXPECT_EQ(m.title, w->state.ResultTitle);
            ASSERT_EQ(text.rfind("عقدة رقم:", 0), 0u) << text;
            const int32_t at = std::stoi(text.substr(std::string("عقدة رقم:").size()));
            ASSERT_GE(at, 1);
            ASSERT_LE(at, grid.NK) << text;
            // the node shown is one of the plane's grid under the cursor (1.5 mm on the sheet)
            const float tol = 1.5f * w->view.DrawingScale;
            EXPECT_LT(std::abs(grid.XGriD[static_cast<size_t>(at)] + (vertical ? 0 : net.Xo) - x), tol) << text;
            EXPECT_LT(std::abs(grid.YGriD[static_cast<size_t>(at)] + (vertical ? 0 : net.yo) - y), tol) << text;
            double hi = 0, lo = 0;
            ASSERT_TRUE(twoValues(text, c.sym, unit, hi, lo)) << text;
            EXPECT_GE(hi, lo) << text;
            const std::vector<float>& v = drawn.result.Values;
            const size_t n = static_cast<size_t>(at), second = static_cast<size_t>(grid.NK) + n;
            ASSERT_LT(second, v.size());
            const std::string f = drawn.graphic.NumberFormat;
            const double uf = drawn.graphic.UnitFactor;
            // the two values of the node share one precision
            const BasUnits::ShownPrecision p = BasUnits::ShownPrecision::of(f, std::vector<double>{v[n] * uf, v[second] * uf});
            EXPECT_NE(text.find("Max_" + std::string(c.sym) + " = " + p.text(v[n] * uf) + " " + unit + "\r"),
                      std::string::npos)
                << "the drawn largest value: " << text;
            EXPECT_NE(text.find("Min_" + std::string(c.sym) + " = " + p.text(v[second] * uf) + " " + unit + "\r"),
                      std::string::npos)
                << "the drawn smallest value: " << text;
            ++shown;
        }
    }
    unitSettings() = saved;
    EXPECT_EQ(shown, 21);
}
#endif

#ifdef VORNASOLVER
// The plane frame's member loads are force per length: the labels are the
// values alone and the legend's entry carries the unit, in m, cm and ft/in/kip.
TEST_F(ResultPages, TheFramesMemberLoadsHaveTheirUnitInTheLegend) {
    const fs::path& dir = calculated("plane_frame", "FRAME");
    ASSERT_FALSE(dir.empty());
    const UnitSettings saved = unitSettings();
    const UnitSettings cm{"[سم]", 100, "[سم]", 1, "[كن]", 1, "[كن/سم2]", 1e-4, "[°C]"};
    const UnitSettings ft{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"};
    for (const UnitSettings& u : {saved, cm, ft}) {
        SCOPED_TRACE(u.Unit_Length1Symb);
        unitSettings() = u;
        auto w = window();
        ASSERT_TRUE(w->openProject((dir / "FRAME.PO1").string()));
        choices.clear();
        choices.answer("نظام التحميل");
        w->ShowGraphicKind(17);
        settle();
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        const std::string perLength = BasUnits::GetResultUnitSymbol(BasUnits::kResultForcePerLength);
        int withUnit = 0, numbers = 0;
        for (const std::string& t : drawnTexts(w->view.MetafileHandle)) {
            withUnit += t.find(perLength) != std::string::npos && t != "Pl " + perLength;  // the legend's own entry
            numbers += !t.empty() && t.find_first_not_of("-0123456789.,") == std::string::npos;
        }
        EXPECT_EQ(withUnit, 0) << "no label carries " << perLength;
        EXPECT_GT(numbers, 0) << "the load values are written";
        const std::vector<std::string>& legend = graphics::page::lastDrawnPage().content.LegendTexts;
        EXPECT_NE(std::find(legend.begin(), legend.end(), "Pl " + perLength), legend.end()) << "the member loads' entry";
    }
    unitSettings() = saved;
}
#endif

#ifdef VORNASOLVER
// The grid of a vertical plane in the soil is the same in every unit: the
// same nodes along the line, reaching the slab's far end, in m, cm and ft.
TEST_F(ResultPages, AVerticalSoilPlaneIsTheSameInEveryUnit) {
    const fs::path dir = layeredRaftWithSoilResults();
    ASSERT_FALSE(dir.empty());
    const UnitSettings saved = unitSettings();
    const UnitSettings cm{"[سم]", 100, "[سم]", 1, "[كن]", 1, "[كن/سم2]", 1e-4, "[°C]"};
    const UnitSettings ft{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"};
    std::vector<std::pair<int32_t, float>> grids;
    for (const UnitSettings& u : {saved, cm, ft}) {
        SCOPED_TRACE(u.Unit_Length1Symb);
        unitSettings() = u;
        auto w = window();
        ASSERT_TRUE(w->openProject((dir / "LAYERED.PO1").string()));
        const graphics::SlabNet& net = w->project()->nets.at(1);
        choices.clear();
        chooseXzPlane(choices, static_cast<float>((net.Ymin + net.Ymax) / 2 * u.Unit_Length1Factor));
        w->ShowGraphicKind(12);
        settle();
        ASSERT_EQ(w->state.ChosenPlane, 3);
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        const gres::LoadedNet& grid = gres::lastResultContext().net;
        float far = grid.XGriD.size() > 1 ? grid.XGriD[1] : 0;
        for (size_t k = 1; k < grid.XGriD.size() && k <= static_cast<size_t>(grid.NK); ++k) far = std::max(far, grid.XGriD[k]);
        EXPECT_GE(far, net.Xmax - 1e-3) << "the grid reaches the slab's end";
        grids.push_back({grid.NK, far});
    }
    for (const auto& g : grids) EXPECT_EQ(g, grids.front()) << "the same grid in every unit";
    unitSettings() = saved;
}
#endif
