// The graphics program's main window: opening projects, the first graphic,
// the menus, zoom and scroll of the replay, double click on a node and a
// section picked with the mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QFontMetricsF>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <fstream>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <set>

#include "analysis/drawing/vorna_graphic_class.h"
#include "analysis/splash/frm_project_check.h"
#include "common/core/cls_kalder.h"
#include "common/dialogs/cls_show_dialog.h"
#include "common/dialogs/graphic_dialogs.h"
#include "common/ui/program_bars.h"
#include "graphics/app/graphic_start.h"
#include "graphics/gui/graphic_dialog_hooks.h"
#include "graphics/gui/mdi_graphic.h"
#include "files/codecs/method_files.h"
#include "files/codecs/slab_properties_file.h"
#include "graphics/core/choice_lists.h"
#include "graphics/core/draw_dispatcher.h"
#include "graphics/core/node_values.h"
#include "graphics/core/drawing_settings.h"
#include "graphics/results/result_graphics.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/unit_families.h"
#include "graphics/page/core/colour_scale.h"
#include "graphics/page/core/page_settings.h"
#include "platform/gdi/gdi.h"
#include "graphics/tests/graphic_program_app.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/automation/auto_value.h"
#include "platform/core/bidi.h"
#include "platform/core/interaction.h"
#include "platform/core/settings_store.h"
#include "platform/ui/kaltbar.h"
#include "platform/core/text_file.h"
#include "program_common/units/bas_units.h"
#include "section_range/gui/frm_section_rang.h"
#include "testing/action_click.h"
#include "testing/modal_dialog.h"
#include "testing/enter_keys.h"
#include "testing/program_start.h"

using namespace gtest_support;
using graphics::MDIGraphic;

namespace {

// The program as main starts it: the common start-up with its real dialogs.
QApplication& app() { return graphicProgramApp(); }

// The launcher's callback object as the graphics program sees it.
class FakeGroup : public plat::automation::DispatchObject {
public:
    FakeGroup() {
        method("MDIDrawSection", [this](plat::automation::Args& a) {
            calls.push_back(a);
            return plat::automation::Value();
        });
    }
    std::vector<plat::automation::Args> calls;
};

const fs::path& raft() {
    static const fs::path dir = calculatedExample("raft", "RAFT");
    return dir;
}

class GraphicsWindow : public ::testing::Test {
protected:
    // A window as main makes it.
    std::unique_ptr<MDIGraphic> window() {
        auto w = std::make_unique<MDIGraphic>();
        graphics::installGraphicWindow(*w);
        return w;
    }
    QApplication& qapp = app();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    ChoiceDriver choices;
    // The calculated raft open in a shown window as main makes it.
    MDIGraphic& openRaft(int width, int height) {
        windows_.push_back(window());
        MDIGraphic& w = *windows_.back();
        w.resize(width, height);
        w.show();
        opened = !raft().empty() && w.openProject((raft() / "RAFT.PO1").string());
        return w;
    }
    bool opened = false;
    // The graphic a user chooses after opening: the values of the first result offered.
    void chooseFirstValues(MDIGraphic& w) {
        choices.answer(std::vector<std::string>{});
        w.ShowGraphicKind(3);
    }
    // The net alone: net numbering with nothing ticked.
    void drawNetAlone(MDIGraphic& w) {
        choices.answer("ترقيم الشبكة");
        choices.answer(std::vector<std::string>{});
        w.ShowGraphicKind(17);
    }

private:
    std::vector<std::unique_ptr<MDIGraphic>> windows_;
};

}  // namespace

TEST_F(GraphicsWindow, OpensACalculatedProjectWithItsNetAndFirstGraphic) {
    MDIGraphic& w = openRaft(1400, 900);
    ASSERT_TRUE(opened);
    // Opened, nothing is drawn until the user chooses a graphic.
    EXPECT_EQ(w.ControlInitGraphic, 0);
    EXPECT_EQ(w.view.MetafileHandle, 0);
    EXPECT_EQ(w.state.GraphicType, 0);
    EXPECT_TRUE(w.itemEnabled("mnuDrawGraphic(3)"));
    EXPECT_FALSE(w.itemEnabled("MnuZoomIn")) << "nothing to zoom yet";
    chooseFirstValues(w);
    EXPECT_EQ(w.ControlInitGraphic, 1);
    ASSERT_NE(w.view.MetafileHandle, 0);
    EXPECT_EQ(w.state.GraphicType, 3) << "result values";
    EXPECT_EQ(w.state.ResultTitle, "ازاحات w") << "the conventional method's first result";
    EXPECT_EQ(w.statusText().indexOf(QString::fromUtf8("لاحق")), -1) << w.statusText().toStdString();
    EXPECT_EQ(w.windowTitle().toStdString(), std::string("VORNA-رسومات - [RAFT]")) << "the project name, as the other programs show it";
    for (const char* key : {"mnuDrawGraphic(1)", "mnuDrawGraphic(2)", "mnuDrawGraphic(3)", "mnuDrawGraphic(7)",
                            "mnuDrawGraphic(17)", "MnuZoomIn", "MnuCopyWMF", "mnuPrintGraphic", "MnuExportSection"})
        EXPECT_TRUE(w.itemEnabled(key)) << key;
    EXPECT_FALSE(w.itemEnabled("mnuDrawGraphic(11)")) << "no soil results";
    EXPECT_FALSE(w.itemEnabled("MnuDrawBeam(1)")) << "no girders";
    QTest::qWait(50);
    const QImage shot = w.grab().toImage();
    shot.save(QString::fromStdString((fs::temp_directory_path() / "graphics_main_window.png").string()));
    EXPECT_FALSE(w.frmGraphiK->render().isNull());

    // Every kind of the Draw menu is reachable; a kind with a choice asks for its result.
    choices.answer("عزوم mx");
    w.ShowGraphicKind(2);
    EXPECT_EQ(w.state.GraphicType, 2);
    EXPECT_EQ(w.state.ResultTitle, "عزوم mx");
    EXPECT_EQ(choices.caption, "النتائج على هيئة خطوط كنتور");
    ASSERT_FALSE(choices.offered.empty());
    EXPECT_EQ(choices.offered.front(), "ازاحات w") << "the first result is offered too";
    for (int kind : {1, 3, 4, 5, 7, 8, 16, 17}) {
        choices.clear();
        choices.answer(kind >= 16 ? "ترقيم الشبكة" : "ضغوط التلامس q");
        choices.answer(std::vector<std::string>{"ترقيم العقد"});  // the numbering options
        w.ShowGraphicKind(kind);
        EXPECT_EQ(w.state.GraphicType, kind);
        EXPECT_EQ(w.ControlInitGraphic, 1);
        EXPECT_EQ(w.statusText().indexOf(QString::fromUtf8("لاحق")), -1) << kind << " " << w.statusText().toStdString();
    }
    choices.clear();
    choices.cancelNext();  // cancelled: nothing changes
    const int shown = choices.shown;
    w.ShowGraphicKind(3);
    EXPECT_EQ(choices.shown, shown + 1);
    EXPECT_EQ(w.state.GraphicType, 17);
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
}

// Each result of the contour and value kinds, chosen in the list, is the one drawn.
TEST_F(GraphicsWindow, EachResultCanBeChosenAndDrawn) {
    MDIGraphic& w = openRaft(1200, 800);
    ASSERT_TRUE(opened);
    for (int kind : {2, 3}) {
        choices.clear();
        choices.cancelNext();
        w.ShowGraphicKind(kind);
        const std::vector<std::string> offered = choices.offered;
        ASSERT_GE(offered.size(), 4u) << kind;
        for (const char* t : {"ازاحات w", "ضغوط التلامس q", "عزوم mx", "عزوم my"})
            EXPECT_NE(std::find(offered.begin(), offered.end(), t), offered.end()) << kind << " " << t;
        for (const std::string& title : offered) {
            choices.clear();
            choices.answer(title);
            w.ShowGraphicKind(kind);
            EXPECT_TRUE(choices.unknown.empty());
            EXPECT_EQ(w.state.GraphicType, kind) << title;
            EXPECT_EQ(w.state.ResultTitle, title);
            EXPECT_EQ(w.ControlInitGraphic, 1) << title;
            ASSERT_NE(w.view.MetafileHandle, 0);
        }
    }
}

// The texts a picture holds (without the marks that isolate left-to-right runs).
std::vector<std::string> drawnTexts(gdi::HMETAFILE mf) {
    std::vector<std::string> out;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf))
        if (!c.text.empty()) out.push_back(plat::withoutBidiMarks(c.text));
    return out;
}
bool holdsTextStartingWith(gdi::HMETAFILE mf, const std::string& start) {
    for (const std::string& t : drawnTexts(mf))
        if (t.rfind(start, 0) == 0) return true;
    return false;
}
int countOf(gdi::HMETAFILE mf, const std::string& function) {
    int n = 0;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf)) n += gdi::MetaFunctionName(c.function) == function;
    return n;
}

// A contour picture: the level dialog of the chosen result, its description
// lines, extremes and legend on the page; the plot parameters of the dialog.
TEST_F(GraphicsWindow, ContoursWithTheirLevelsDescriptionAndLegend) {
    MDIGraphic& w = openRaft(1200, 800);
    ASSERT_TRUE(opened);
    chooseFirstValues(w);
    const float leftOfValues = w.view.PageXmin - w.view.Xmin;
    choices.answer("عزوم mx");
    w.ShowGraphicKind(2);
    EXPECT_FLOAT_EQ(w.view.PageXmin - w.view.Xmin, leftOfValues) << "level lines have no legend strip";
    EXPECT_EQ(choices.levelDialogs, 1) << "a contour result asks for its levels";
    EXPECT_EQ(choices.levelDialog, "frmContour") << "constant interval by default";
    ASSERT_EQ(w.ControlInitGraphic, 1);
    const gdi::HMETAFILE mx = w.view.MetafileHandle;
    EXPECT_TRUE(holdsTextStartingWith(mx, "عزوم mx")) << "the description line names the result";
    EXPECT_TRUE(holdsTextStartingWith(mx, "أقصى قيمة = ")) << "and its extremes";
    const std::string unit = BasUnits::GetUnitSymbol(1);
    auto legendTexts = [&](gdi::HMETAFILE mf) {
        int n = 0;
        for (const std::string& t : drawnTexts(mf))
            n += t.size() > unit.size() && t.find(unit) != std::string::npos &&
                 (std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '-');
        return n;
    };
    EXPECT_EQ(legendTexts(mx), 0) << "level lines have no legend";
    const int lines = countOf(mx, "Polygon");

    // A cancelled level dialog keeps the picture.
    choices.clear();
    choices.answer("عزوم my");
    choices.cancelNextLevels();
    w.ShowGraphicKind(2);
    EXPECT_EQ(choices.levelDialogs, 2);
    EXPECT_EQ(w.view.MetafileHandle, mx) << "the previous picture stays";
    EXPECT_EQ(w.ControlInitGraphic, 1);

    // Levels the user types: a quarter of the range apart, four bands.
    choices.clear();
    choices.answer("عزوم mx");
    choices.onDialog("frmContour", [](QDialog& d) {
        auto& f = dynamic_cast<frmContour&>(d);
        const double lo = f.TxtCmin->text().toDouble(), hi = f.TxtCmax->text().toDouble();
        f.TxtDc->selectAll();
        QTest::keyClicks(f.TxtDc, QString::number((hi - lo) / 4, 'g', 6));
        f.CmdOK->click();
    });
    w.ShowGraphicKind(2);
    EXPECT_EQ(choices.levelDialogs, 3);
    ASSERT_EQ(gres::lastContourLevels().IntNc, 4);
    const gres::ContourLevels typed = gres::lastContourLevels();
    const gdi::HMETAFILE lines4 = w.view.MetafileHandle;

    auto brushesOf = [](gdi::HMETAFILE mf) {
        std::set<uint32_t> brushes;
        for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf))
            if (gdi::MetaFunctionName(c.function) == "CreateBrush" && c.params.size() >= 2)
                brushes.insert(static_cast<uint32_t>(c.params[1]));
        return brushes;
    };
    // Colour switched on in the plot-parameter dialog keeps the typed levels:
    // four bands spread over the colour scale, a key of four band values.
    choices.clear();
    choices.onDialog("frmPlotPar", [](QDialog& d) {
        for (QCheckBox* b : d.findChildren<QCheckBox*>())
            if (b->text() == QString::fromUtf8("تلوين الكنتور") && !b->isChecked()) b->click();
        if (auto* ok = d.findChild<QPushButton*>("CmdOK")) ok->click();
    });
    vorna_test::clickAction(w, "mnuPlotParameter");
    ASSERT_TRUE(graphics::page::plotParameters().ColourContours);
    EXPECT_EQ(choices.levelDialogs, 3) << "a redraw asks for no levels";
    const gdi::HMETAFILE kept = w.view.MetafileHandle;
    ASSERT_NE(kept, lines4);
    EXPECT_EQ(gres::lastContourLevels().IntNc, 4);
    EXPECT_EQ(gres::lastContourLevels().SngCmin, typed.SngCmin);
    EXPECT_EQ(gres::lastContourLevels().SngDv, typed.SngDv);
    const std::set<uint32_t> four = brushesOf(kept);
    for (int i : {1, 5, 9, 13}) EXPECT_TRUE(four.count(graphics::page::colourScale(i))) << "band colour " << i;
    for (int i : {2, 7, 12}) EXPECT_FALSE(four.count(graphics::page::colourScale(i))) << "no band takes colour " << i;
    EXPECT_EQ(legendTexts(kept), 4) << "one key per typed band";
    {
        const graphics::page::PageContent& pc = graphics::page::lastDrawnPage().content;
        ASSERT_EQ(pc.LegendTexts.size(), 5u);
        for (int i = 1; i <= 4; ++i) {
            const double middle = typed.SngCmin + (i - 0.5) * typed.SngDv[static_cast<size_t>(i)];
            EXPECT_EQ(plat::withoutBidiMarks(pc.LegendTexts[static_cast<size_t>(i)]),
                      BasUnits::FormatValue(middle * pc.UnitFactor, pc.ValueFormat) + " " + pc.UnitText)
                << "the middle of band " << i;
        }
    }
    EXPECT_GT(w.view.PageXmin - w.view.Xmin, leftOfValues) << "the sheet makes room for the legend strip";

    // A contour result chosen anew in colour: thirteen bands of the colour scale, no level dialog.
    choices.clear();
    choices.answer("عزوم mx");
    w.ShowGraphicKind(2);
    EXPECT_EQ(choices.levelDialogs, 3) << "a colour picture takes its bands";
    const gdi::HMETAFILE bands = w.view.MetafileHandle;
    const std::set<uint32_t> brushes = brushesOf(bands);
    for (int i = 1; i <= 13; ++i) EXPECT_TRUE(brushes.count(graphics::page::colourScale(i))) << "band colour " << i;
    EXPECT_GT(countOf(bands, "Polygon"), lines) << "the bands are filled";
    EXPECT_EQ(legendTexts(bands), 13) << "the legend's band values with their unit";
    graphics::page::plotParameters().ColourContours = false;
}

// Levels of the level table, unequally spaced, stay when colour is switched
// on: a band between each two levels, the first and the last colour, the
// band middles in the key.
TEST_F(GraphicsWindow, ColourKeepsTheLevelsOfTheLevelTable) {
    MDIGraphic& w = openRaft(1200, 800);
    ASSERT_TRUE(opened);
    graphics::page::plotParameters().ContourWithConstantInterval = false;
    std::vector<double> typed;
    choices.clear();
    choices.answer("عزوم mx");
    choices.onDialog("frmContourGridInput", [&](QDialog& d) {
        auto& f = dynamic_cast<frmContourGridInput&>(d);
        QTableWidget* g = f.GrdInput;
        ASSERT_GE(g->rowCount(), 3);
        // the first, the second and the last level proposed
        typed = {g->item(0, 0)->text().toDouble(), g->item(1, 0)->text().toDouble(),
                 g->item(g->rowCount() - 1, 0)->text().toDouble()};
        g->setRowCount(3);
        for (int r = 0; r < 3; ++r) {
            if (!g->item(r, 0)) g->setItem(r, 0, new QTableWidgetItem);
            g->item(r, 0)->setText(QString::number(typed[static_cast<size_t>(r)], 'g', 8));
        }
        f.cmdOK->click();
    });
    w.ShowGraphicKind(2);
    ASSERT_EQ(typed.size(), 3u);
    ASSERT_EQ(gres::lastContourLevels().IntNc, 3);
    const gres::ContourLevels levels = gres::lastContourLevels();
    EXPECT_NE(levels.SngDv[1], levels.SngDv[2]) << "unequal spacings";

    choices.clear();
    choices.onDialog("frmPlotPar", [](QDialog& d) {
        for (QCheckBox* b : d.findChildren<QCheckBox*>())
            if (b->text() == QString::fromUtf8("تلوين الكنتور") && !b->isChecked()) b->click();
        if (auto* ok = d.findChild<QPushButton*>("CmdOK")) ok->click();
    });
    vorna_test::clickAction(w, "mnuPlotParameter");
    ASSERT_TRUE(graphics::page::plotParameters().ColourContours);
    EXPECT_EQ(gres::lastContourLevels().SngDv, levels.SngDv) << "the table's levels are kept";
    std::set<uint32_t> brushes;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(w.view.MetafileHandle))
        if (gdi::MetaFunctionName(c.function) == "CreateBrush" && c.params.size() >= 2)
            brushes.insert(static_cast<uint32_t>(c.params[1]));
    EXPECT_TRUE(brushes.count(graphics::page::colourScale(1)));
    EXPECT_TRUE(brushes.count(graphics::page::colourScale(13)));
    EXPECT_FALSE(brushes.count(graphics::page::colourScale(7))) << "two bands, two colours";
    const graphics::page::PageContent& pc = graphics::page::lastDrawnPage().content;
    ASSERT_EQ(pc.LegendTexts.size(), 3u) << "two bands between three levels";
    const double middles[] = {levels.SngCmin + levels.SngDv[1] / 2.0,
                              levels.SngCmin + levels.SngDv[1] + levels.SngDv[2] / 2.0};
    for (int i = 1; i <= 2; ++i)
        EXPECT_EQ(plat::withoutBidiMarks(pc.LegendTexts[static_cast<size_t>(i)]),
                  BasUnits::FormatValue(middles[i - 1] * pc.UnitFactor, pc.ValueFormat) + " " + pc.UnitText);
    graphics::page::plotParameters().ColourContours = false;
    graphics::page::plotParameters().ContourWithConstantInterval = true;
}

// The level table in SI, cm, ft/in/kip and every format "0": levels typed
// between the whole numbers the coarse format shows are drawn where they were
// typed, in the unit the table shows.
TEST_F(GraphicsWindow, TheLevelTableDrawsTypedLevelsWhereTheyWereTyped) {
    struct Kept {
        const UnitSettings units = unitSettings();
        const NumberFormats formats = numberFormats();
        ~Kept() {
            unitSettings() = units;
            numberFormats() = formats;
            graphics::page::plotParameters().ContourWithConstantInterval = true;
        }
    } kept;
    for (const gtest_support::Family& f : gtest_support::kFamilies) {
        SCOPED_TRACE(f.name);
        gtest_support::useFamily(f);
        MDIGraphic& w = openRaft(1200, 800);
        ASSERT_TRUE(opened);
        graphics::page::plotParameters().ContourWithConstantInterval = false;
        graphics::page::plotParameters().ColourContours = false;
        std::vector<double> typed;
        choices.clear();
        choices.answer("عزوم mx");
        choices.onDialog("frmContourGridInput", [&](QDialog& d) {
            auto& t = dynamic_cast<frmContourGridInput&>(d);
            QTableWidget* g = t.GrdInput;
            ASSERT_GE(g->rowCount(), 3);
            // three levels a fifth, a half and four fifths of the way up from the first one shown
            const double first = g->item(0, 0)->text().toDouble();
            typed = {first + 0.2, first + 0.5, first + 0.8};
            g->setRowCount(3);
            for (int r = 0; r < 3; ++r) {
                if (!g->item(r, 0)) g->setItem(r, 0, new QTableWidgetItem);
                g->item(r, 0)->setText(QString::number(typed[static_cast<size_t>(r)], 'g', 9));
            }
            t.cmdOK->click();
        });
        vorna_test::clickAction(w, "mnuDrawGraphic(2)");
        ASSERT_EQ(typed.size(), 3u);
        ASSERT_EQ(w.ControlInitGraphic, 1) << w.statusText().toStdString();
        const gres::ContourLevels& L = gres::lastContourLevels();
        ASSERT_EQ(L.IntNc, 3);
        const double u = gres::lastResultContext().graphic.UnitFactor;
        double level = L.SngCmin;
        for (int k = 0; k < 3; ++k) {
            if (k > 0) level += L.SngDv[static_cast<size_t>(k)];
            EXPECT_NEAR(level * u, typed[static_cast<size_t>(k)], 1e-5 * std::max(1.0, std::fabs(typed[static_cast<size_t>(k)])))
                << "level " << k + 1;
        }
    }
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
}

// A system of two slabs: the second at its ".P21" origin beside the first,
// with twice the moments; one contour scale serves both.
TEST_F(GraphicsWindow, ASystemOfSlabsIsDrawnInPlaceWithOneScale) {
    ASSERT_FALSE(raft().empty());
    const fs::path dir = freshDir("window_system");
    for (const char* name : {"WEST", "EAST"})
        for (const auto& f : fs::directory_iterator(raft()))
            if (f.path().stem() == "RAFT") fs::copy_file(f.path(), dir / (std::string(name) + f.path().extension().string()));
    kalfiles::SlabListData list;
    list.systemMethod = 10;
    list.slabs = {"WEST", "EAST"};
    kalfiles::writeSlabList((dir / "SYS.PO2").string(), list);
    const kalfiles::FeNetData net = kalfiles::readFeNet((dir / "EAST.PL6").string());
    float width = 0, westMax = 0;
    for (const auto& n : net.nodes) width = std::max(width, n.X);
    kalfiles::SlabPropertiesData props = kalfiles::readSlabProperties((dir / "EAST.P21").string(),
                                                                      static_cast<int32_t>(net.elements.size()));
    const float gap = 4;
    props.Xo = width + gap;
    props.yo = 0;
    props.Beta = 0;
    kalfiles::writeSlabProperties((dir / "EAST.P21").string(), props);
    {
        std::vector<double> v;
        plat::TextFileReader in((dir / "EAST.PH3").string());
        while (!in.eof()) v.push_back(in.inputDouble());
        for (double& x : v) westMax = std::max(westMax, static_cast<float>(x)), x *= 2;
        writeValues(dir / "EAST.PH3", v);
    }
    ASSERT_GT(westMax, 0);

    auto wp = window();
    MDIGraphic& w = *wp;
    w.resize(1200, 800);
    ASSERT_TRUE(w.openProject((dir / "SYS.PO2").string()));
    ASSERT_EQ(w.project()->list.NProject, 2);
    EXPECT_FLOAT_EQ(w.project()->nets.at(2).Xo, width + gap);
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    ASSERT_TRUE(graphics::netExtents(*w.project(), x0, x1, y0, y1));
    EXPECT_NEAR(x1 - x0, 2 * width + gap, 1e-3) << "the second slab beside the first";

    choices.answer("عزوم mx");
    w.ShowGraphicKind(2);
    ASSERT_EQ(w.state.ResultTitle, "عزوم mx");
    EXPECT_EQ(choices.levelDialogs, 1) << "one level choice for the system";
    const gres::ContourLevels& levels = gres::lastContourLevels();
    const double f = gres::lastResultContext().graphic.UnitFactor;
    // the highest level reaches the second slab's maximum (twice the first's)
    EXPECT_GT(levels.SngCmax * f, 1.5 * westMax * f) << "levels of the system, not of one slab";
    EXPECT_GE(w.view.Xmax - w.view.Xmin, 2 * width + gap) << "the sheet holds both slabs";
    // each slab's length dimension stands over that slab (centres at width / 2 and width + gap + width / 2)
    ASSERT_TRUE(graphics::page::plotParameters().SlabDimension);
    const double af = 100 * VORNAGraphicClass::AdjustmentFactor();
    std::vector<double> at;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(w.view.MetafileHandle))
        if (!c.text.empty() && plat::withoutBidiMarks(c.text).rfind("س = ", 0) == 0 && c.params.size() >= 2)
            at.push_back(c.params[0] / af);
    ASSERT_EQ(at.size(), 2u) << "one length dimension per slab";
    std::sort(at.begin(), at.end());
    EXPECT_NEAR(at[0], width / 2, 0.05 * width);
    EXPECT_NEAR(at[1], width + gap + width / 2, 0.05 * width);
}

// The print window writes the whole sheet inside the printable area: the
// sheet frame shows on all four sides of the PDF page, in portrait and landscape.
TEST_F(GraphicsWindow, APrintedSheetHoldsTheWholePage) {
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
    MDIGraphic& w = openRaft(1200, 800);
    ASSERT_TRUE(opened);
    chooseFirstValues(w);
    const fs::path dir = freshDir("window_print");
    for (const QPageLayout::Orientation o : {QPageLayout::Landscape, QPageLayout::Portrait}) {
        const std::string name = o == QPageLayout::Landscape ? "landscape" : "portrait";
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageOrientation(o);
        printer->setPageMargins(QMarginsF(7, 7, 7, 7), QPageLayout::Millimeter);
        const std::string pdf = (dir / (name + ".pdf")).string();
        printer->setOutputFileName(QString::fromStdString(pdf));
        w.printer = printer;
        ASSERT_EQ(graphics::runGraphicDialog("frmSendPage", &w), std::optional<bool>(true)) << name;
        const std::string png = (dir / name).string();
        ASSERT_EQ(std::system(("pdftoppm -r 40 -png -singlefile '" + pdf + "' '" + png + "'").c_str()), 0);
        QImage img(QString::fromStdString(png + ".png"));
        ASSERT_FALSE(img.isNull());
        int left = img.width(), right = -1, top = img.height(), bottom = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << name << ": nothing printed";
        // 7 mm at 40 dpi are 11 pixels: the frame keeps clear of every edge.
        const int edge = 40 * 7 / 25 - 2;
        EXPECT_GE(left, edge) << name;
        EXPECT_GE(top, edge) << name;
        EXPECT_LE(right, img.width() - 1 - edge) << name << ": cut at the right";
        EXPECT_LE(bottom, img.height() - 1 - edge) << name << ": cut at the bottom";
        // the sheet fills the page between the margins along its longer side
        EXPECT_GT(right - left, img.width() / 2) << name;
    }
}

// The range dialog: the drawing shows the part of the net in the range, on a
// page laid out for the range, for every result until another project is opened.
TEST_F(GraphicsWindow, TheDrawingRangeIsWhatIsDrawn) {
    MDIGraphic& w = openRaft(1200, 800);
    ASSERT_TRUE(opened);
    chooseFirstValues(w);
    const graphics::SlabNet& net = w.project()->nets.at(1);
    const int lines = countOf(w.view.MetafileHandle, "LineTo");
    const float x1 = net.Xmin + (net.Xmax - net.Xmin) / 2, y1 = net.Ymin + (net.Ymax - net.Ymin) / 2;
    std::vector<std::string> shown;
    choices.onDialog("frmBereiche", [&](QDialog& d) {
        const QList<QLineEdit*> boxes = d.findChildren<QLineEdit*>("txtBereich");
        for (QLineEdit* b : boxes) shown.push_back(b->text().toStdString());
        const float v[4] = {net.Xmin, x1, net.Ymin, y1};
        for (int i = 0; i < 4 && i < boxes.size(); ++i) boxes[i]->setText(QString::number(v[i]));
        if (auto* ok = d.findChild<QPushButton*>("CmdOK")) ok->click();
    });
    const float sheetWidth = w.view.Xmax - w.view.Xmin, sheetHeight = w.view.Ymax - w.view.Ymin;
    const float scale = w.view.DrawingScale;
    vorna_test::clickAction(w, "mnuBereich");
    // The page is laid out anew for the range: the drawing scale chosen for
    // its extents (a quarter of the net at a larger scale, a smaller
    // denominator), a sheet of fewer metres in the paper's proportions.
    EXPECT_LT(w.view.DrawingScale, scale);
    EXPECT_LT(w.view.Xmax - w.view.Xmin, 0.75f * sheetWidth);
    EXPECT_NEAR((w.view.Xmax - w.view.Xmin) / (w.view.Ymax - w.view.Ymin), sheetWidth / sheetHeight, 1e-3);
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(std::stof(shown[1]), std::stof(BasUnits::FormatValue(net.Xmax, numberFormats().format[8])))
        << "the dialog opens on the whole net";
    ASSERT_TRUE(w.state.RangeSet);
    EXPECT_LT(countOf(w.view.MetafileHandle, "LineTo"), lines * 0.6) << "a quarter of the net drawn";
    choices.answer("عزوم mx");
    w.ShowGraphicKind(2);
    EXPECT_TRUE(w.state.RangeSet) << "a new result keeps the range";
    EXPECT_NEAR(gres::lastResultContext().net.DrawXmax, x1, 1e-3);
    ASSERT_TRUE(w.openProject((raft() / "RAFT.PO1").string()));
    EXPECT_FALSE(w.state.RangeSet) << "a project opened shows its whole net";
    chooseFirstValues(w);
    EXPECT_EQ(countOf(w.view.MetafileHandle, "LineTo"), lines);
    EXPECT_EQ(w.view.DrawingScale, scale) << "at the whole net's scale";
}

// A calculated plane frame: its members are its girders, their results are offered and drawn.
TEST_F(GraphicsWindow, ThePlaneFramesMemberResults) {
    const fs::path frame = calculatedExample("plane_frame", "FRAME");
    ASSERT_FALSE(frame.empty());
    ASSERT_TRUE(fs::exists(frame / "FRAME.GH1")) << "the solver writes the member forces";
    auto wp = window();
    MDIGraphic& w = *wp;
    w.resize(1200, 800);
    ASSERT_TRUE(w.openProject((frame / "FRAME.PO1").string()));
    for (const char* key : {"mnuBeam", "MnuDrawBeam(1)", "MnuDrawBeam(2)"}) EXPECT_TRUE(w.itemEnabled(key)) << key;
    // The frame deforms in its plane: the slab's deformation is not offered, the frame's is.
    EXPECT_FALSE(w.itemEnabled("mnuDrawGraphic(7)"));
    EXPECT_FALSE(w.itemEnabled("mnuDrawGraphic(1)"));
    EXPECT_TRUE(w.itemEnabled("mnuDrawGraphic(11)"));
    EXPECT_EQ(w.itemCaption("mnuDrawGraphic(11)"), "الت&شوه في الإطار على هيئة متجهات...");
    EXPECT_EQ(w.itemCaption("mnuDrawGraphic(12)"), "ال&تشوه في الإطار على هيئة شبكة مشوهة...");
    choices.answer("عزوم الانحناء-كمرات Mb");
    w.ShowGirderResults(1);
    EXPECT_EQ(w.state.GraphicType, 24);
    EXPECT_EQ(w.ControlInitGraphic, 1);
    EXPECT_EQ(w.statusText().indexOf(QString::fromUtf8("غير")), -1) << w.statusText().toStdString();
    EXPECT_TRUE(holdsTextStartingWith(w.view.MetafileHandle, w.state.ResultTitle.substr(0, 10)))
        << "the member result is named on the sheet: " << w.state.ResultTitle;
}

// A turned view is measured before the sheet is laid out: every line of the
// isometric picture, scaled axes included, lies on the sheet.
TEST_F(GraphicsWindow, AnIsometricFitsTheSheet) {
    MDIGraphic& w = openRaft(1200, 800);
    ASSERT_TRUE(opened);
    choices.answer("عزوم mx");
    w.ShowGraphicKind(1);
    ASSERT_EQ(w.state.GraphicType, 1);
    ASSERT_NE(VORNAGraphicClass::x_Rotation, 0) << "a turned view";
    const double af = VORNAGraphicClass::AdjustmentFactor();
    const double x0 = w.view.Xmin * 100 * af, x1 = w.view.Xmax * 100 * af;
    const double y0 = w.view.Ymin * 100 * af, y1 = w.view.Ymax * 100 * af;
    const double tol = 0.005 * (x1 - x0);
    int points = 0, off = 0;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(w.view.MetafileHandle)) {
        const std::string f = gdi::MetaFunctionName(c.function);
        if ((f != "LineTo" && f != "MoveTo") || c.params.size() < 2) continue;
        ++points;
        off += c.params[0] < x0 - tol || c.params[0] > x1 + tol || c.params[1] < y0 - tol || c.params[1] > y1 + tol;
    }
    ASSERT_GT(points, 100);
    EXPECT_EQ(off, 0) << "of " << points << " points";
    // The largest ordinate of the Format menu sets the value scale: the
    // largest value is drawn ordinate mm x the drawing scale long on the
    // sheet, after the view has shortened the vertical (to y' of its length).
    graphics::DrawingSettings& ds = graphics::drawingSettings();
    const gres::ResultContext& r = gres::lastResultContext();
    double vx = 0, vy = 0, vz = 1;
    VORNAGraphicClass().RotationPt(vx, vy, vz);
    ASSERT_GT(vy, 0.05);
    for (const float mm : {20.f, 40.f}) {
        ds.OrdinateVal.at(11) = mm;
        w.ControlInitGraphic = 2;
        w.DrawCurrentGraphic();
        EXPECT_NEAR(r.view.ValueScale * r.graphic.LargestValue * vy, mm * w.view.DrawingScale, 1e-4 * mm) << mm;
    }
    // Contours after it are drawn in plan again.
    choices.answer("عزوم mx");
    w.ShowGraphicKind(2);
    EXPECT_EQ(VORNAGraphicClass::x_Rotation, 0);
    EXPECT_EQ(VORNAGraphicClass::Z_Rotation, 0);
}

// What a recorded page holds, in the recording's logical units (metres x 100
// x the device factor, y upwards): every point of its lines and shapes, and
// the box of every text as the drawing layer writes it (alignment, font
// height, escapement), measured with the font's own metrics.
struct RecordedText {
    std::string text;
    double x0, y0, x1, y1;  // bounds of the turned box
    bool intersects(const RecordedText& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
struct RecordedPage {
    std::vector<std::pair<double, double>> points;
    std::vector<RecordedText> texts;
};
RecordedPage recordedPage(gdi::HMETAFILE mf) {
    RecordedPage page;
    uint32_t align = 0;
    gdi::LogFont font;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf)) {
        const std::string f = gdi::MetaFunctionName(c.function);
        if (f == "SetTextAlign" && !c.params.empty()) align = static_cast<uint32_t>(c.params[0]);
        else if (f == "CreateFont") font = c.font;
        else if ((f == "LineTo" || f == "MoveTo") && c.params.size() >= 2) page.points.emplace_back(c.params[0], c.params[1]);
        else if ((f == "Polygon" || f == "Polyline") && c.params.size() >= 2)
            for (size_t i = 0; i + 1 < c.params.size(); i += 2) page.points.emplace_back(c.params[i], c.params[i + 1]);
        else if ((f == "Rectangle" || f == "Ellipse") && c.params.size() >= 4) {
            page.points.emplace_back(c.params[0], c.params[1]);
            page.points.emplace_back(c.params[2], c.params[3]);
        } else if (f == "TextOut" && c.params.size() >= 2 && font.height != 0) {
            const std::string t = plat::withoutBidiMarks(c.text);
            QFont q(QString::fromStdString(gdi::MapFaceName(font.faceName)));
            q.setPixelSize(200);
            const QFontMetricsF m(q);
            const double h = std::abs(font.height);
            const double w = m.horizontalAdvance(QString::fromStdString(t)) * h / m.height();
            // Along the run from its reference point, and across it from the base line.
            const uint32_t ha = align & gdi::TA_CENTER, va = align & gdi::TA_BASELINE;
            const double a0 = ha == gdi::TA_CENTER ? -w / 2 : ha == gdi::TA_RIGHT ? -w : 0;
            const double desc = h * m.descent() / m.height();
            const double b0 = va == gdi::TA_BASELINE ? -desc : va == gdi::TA_BOTTOM ? 0 : -h;
            const double b1 = va == gdi::TA_BASELINE ? h - desc : va == gdi::TA_BOTTOM ? h : 0;
            const double e = font.escapement / 10.0 * M_PI / 180.0, ux = std::cos(e), uy = std::sin(e);
            RecordedText r{t, 1e300, 1e300, -1e300, -1e300};
            for (const double along : {a0, a0 + w})
                for (const double across : {b0, b1}) {
                    const double x = c.params[0] + along * ux - across * uy, y = c.params[1] + along * uy + across * ux;
                    r.x0 = std::min(r.x0, x), r.x1 = std::max(r.x1, x), r.y0 = std::min(r.y0, y), r.y1 = std::max(r.y1, y);
                }
            if (!t.empty()) page.texts.push_back(r);
        }
    }
    return page;
}

// The sheet's frame of the window's picture in logical units: its line lies
// inset from the sheet by its own width, d.
struct Sheet {
    double x0, y0, x1, y1, d;
    bool holds(double x, double y, double tol) const { return x >= x0 - tol && x <= x1 + tol && y >= y0 - tol && y <= y1 + tol; }
};
Sheet sheetOf(const MDIGraphic& w) {
    const double f = 100 * VORNAGraphicClass::AdjustmentFactor();
    const double d = w.view.DrawingScale * graphics::page::pageDrawingSettings().lineThickness[9] * f;
    return Sheet{w.view.Xmin * f + d, w.view.Ymin * f + d, w.view.Xmax * f - d, w.view.Ymax * f - d, d};
}

// The contour legend beside the scaled axes: its band labels overlap no other
// text (the axes' labels above all), one label per colour box, and every text
// lies on the sheet; on a wide system of slabs and on the raft.
TEST_F(GraphicsWindow, TheLegendStripLeavesTheAxesAndTheirLabelsClear) {
    struct Case {
        const char* example;
        const char* proda;
        const char* extension;
        const char* result;
    };
    for (const Case& k : {Case{"slab_system", "SYSTEM", ".PO2", "ازاحات w"}, Case{"raft", "RAFT", ".PO1", "عزوم mx"}}) {
        SCOPED_TRACE(k.example);
        const fs::path dir = std::string(k.example) == "raft" ? raft() : calculatedExample(k.example, k.proda, k.extension);
        ASSERT_FALSE(dir.empty());
        auto w = window();
        w->resize(1400, 900);
        w->show();
        ASSERT_TRUE(w->openProject((dir / (std::string(k.proda) + k.extension)).string()));
        choices.clear();
        choices.answer(std::string(k.result));
        w->ShowGraphicKind(2);
        ASSERT_EQ(w->state.GraphicType, 2);
        ASSERT_TRUE(graphics::page::plotParameters().DrawAxes);
        // Line contours have no legend at all.
        EXPECT_FALSE(graphics::page::lastDrawnPage().content.LegendTexts.size() > 1) << "no legend for level lines";
        const std::string unit = graphics::page::lastDrawnPage().content.UnitText;
        ASSERT_FALSE(unit.empty());
        for (const RecordedText& t : recordedPage(w->view.MetafileHandle).texts)
            EXPECT_FALSE(t.text.find(unit) != std::string::npos && t.text.find('=') == std::string::npos &&
                         std::isdigit(static_cast<unsigned char>(t.text[0])))
                << "a band label without bands: " << t.text;

        // Colour contours from the plot-parameter dialog.
        choices.clear();
        choices.onDialog("frmPlotPar", [](QDialog& d) {
            for (QCheckBox* b : d.findChildren<QCheckBox*>())
                if (b->text() == QString::fromUtf8("تلوين الكنتور") && !b->isChecked()) b->click();
            if (auto* ok = d.findChild<QPushButton*>("CmdOK")) ok->click();
        });
        vorna_test::clickAction(*w, "mnuPlotParameter");
        ASSERT_TRUE(graphics::page::plotParameters().ColourContours);
        // The confirmed levels stay: one key per band of them.
        const gres::ContourLevels& confirmed = gres::lastContourLevels();
        EXPECT_EQ(graphics::page::lastDrawnPage().content.LegendTexts.size(),
                  static_cast<size_t>(graphics::page::contourBandCount(confirmed.SngDv, confirmed.IntNc)) + 1);
        // The result chosen anew in colour: thirteen bands, the fullest key.
        choices.clear();
        choices.answer(std::string(k.result));
        w->ShowGraphicKind(2);
        const graphics::page::DrawnPage& drawn = graphics::page::lastDrawnPage();
        const std::vector<std::string>& rows = drawn.content.LegendTexts;
        ASSERT_GT(rows.size(), 1u);
        const RecordedPage page = recordedPage(w->view.MetafileHandle);
        std::vector<const RecordedText*> labels, others;
        for (const RecordedText& t : page.texts) {
            const bool row = std::any_of(rows.begin() + 1, rows.end(),
                                         [&](const std::string& r) { return plat::withoutBidiMarks(r) == t.text; });
            (row ? labels : others).push_back(&t);
        }
        // one box of the colour scale per label: the thirteen bands
        EXPECT_EQ(labels.size(), rows.size() - 1);
        EXPECT_EQ(rows.size() - 1, 13u);
        const Sheet sheet = sheetOf(*w);
        for (const RecordedText* l : labels)
            for (const RecordedText* o : others) EXPECT_FALSE(l->intersects(*o)) << "'" << l->text << "' over '" << o->text << "'";
        int axisLabels = 0;
        for (const RecordedText& t : page.texts) {
            axisLabels += t.text == "0.00";
            EXPECT_TRUE(sheet.holds(t.x0, t.y0, -sheet.d / 2) && sheet.holds(t.x1, t.y1, -sheet.d / 2))
                << "over the frame: " << t.text;
        }
        EXPECT_GE(axisLabels, 1) << "the axes are labelled";
        graphics::page::plotParameters().ColourContours = false;
    }
}

// A turned view is measured with its axes box and their labels before the
// sheet is laid out: every line, shape and text of the isometric result and
// of the turned data picture lies on the sheet, on the raft and the floor.
TEST_F(GraphicsWindow, EveryItemOfATurnedViewLiesOnTheSheet) {
    struct Case {
        const char* example;
        const char* proda;
        int kind;
        const char* choice;  // empty: the offered default
    };
    for (const Case& k : {Case{"raft", "RAFT", 1, "عزوم mx"}, Case{"raft", "RAFT", 16, ""},
                          Case{"slab_floor", "FLOOR", 1, ""}, Case{"slab_floor", "FLOOR", 16, "ركائز/ شروط حدية"}}) {
        SCOPED_TRACE(std::string(k.example) + " " + std::to_string(k.kind));
        const fs::path dir = std::string(k.example) == "raft" ? raft() : calculatedExample(k.example, k.proda);
        ASSERT_FALSE(dir.empty());
        auto w = window();
        w->resize(1400, 900);
        w->show();
        ASSERT_TRUE(w->openProject((dir / (std::string(k.proda) + ".PO1")).string()));
        choices.clear();
        if (*k.choice) choices.answer(std::string(k.choice));
        else choices.answer(std::vector<std::string>{});
        choices.answer(std::vector<std::string>{"ترقيم العقد"});
        w->ShowGraphicKind(k.kind);
        ASSERT_EQ(w->state.GraphicType, k.kind);
        ASSERT_TRUE(VORNAGraphicClass::x_Rotation != 0 || VORNAGraphicClass::y_Rotation != 0) << "a turned view";
        const RecordedPage page = recordedPage(w->view.MetafileHandle);
        const Sheet sheet = sheetOf(*w);
        ASSERT_GT(page.points.size(), 100u);
        int off = 0;
        for (const auto& [x, y] : page.points) off += !sheet.holds(x, y, 1);
        EXPECT_EQ(off, 0) << "points beyond the frame of " << page.points.size();
        for (const RecordedText& t : page.texts)
            EXPECT_TRUE(sheet.holds(t.x0, t.y0, -sheet.d / 2) && sheet.holds(t.x1, t.y1, -sheet.d / 2))
                << "over the frame: " << t.text;
        EXPECT_GT(page.texts.size(), 10u);
    }
}

// A calculated wall plate: principal stresses from S_X, S_Y and TXY, and the
// contours of one stress.
TEST_F(GraphicsWindow, TheWallPlatesStresses) {
    const fs::path wall = calculatedExample("wall_plate", "WALL");
    ASSERT_FALSE(wall.empty());
    for (const char* ext : {".S_X", ".S_Y", ".TXY"}) ASSERT_TRUE(fs::exists(wall / (std::string("WALL") + ext))) << ext;
    auto wp = window();
    MDIGraphic& w = *wp;
    w.resize(1200, 800);
    ASSERT_TRUE(w.openProject((wall / "WALL.PO1").string()));
    const int net = countOf(w.view.MetafileHandle, "LineTo");
    choices.answer(std::vector<std::string>{});  // the plane of the wall as offered
    w.ShowGraphicKind(13);
    EXPECT_EQ(w.state.GraphicType, 13);
    EXPECT_EQ(w.statusText().indexOf(QString::fromUtf8("غير متاحة")), -1) << w.statusText().toStdString();
    EXPECT_GT(countOf(w.view.MetafileHandle, "LineTo"), net) << "the principal stresses drawn as bars";
    choices.clear();
    choices.answer("الإجهادات في اتجاه س Sigma_x");
    w.ShowGraphicKind(2);
    ASSERT_EQ(w.state.ResultTitle, "الإجهادات في اتجاه س Sigma_x") << choices.offered.size();
    EXPECT_EQ(w.statusText().indexOf(QString::fromUtf8("غير")), -1) << w.statusText().toStdString();
    EXPECT_GT(countOf(w.view.MetafileHandle, "LineTo"), net + 20) << "contour lines over the net";
}

TEST_F(GraphicsWindow, ProjectWithoutResultsAndADamagedProject) {
    const fs::path dir = freshDir("window_noresults");
    writeGridProject(dir, "PLATE", 4, 2, 1.0f);
    auto wp = window();
    MDIGraphic& w = *wp;
    ASSERT_TRUE(w.openProject((dir / "PLATE.PO1").string()));
    EXPECT_EQ(w.state.GraphicType, 0);
    EXPECT_EQ(w.view.MetafileHandle, 0) << "nothing drawn on opening";
    EXPECT_NE(w.statusText().indexOf("PLATE.PH1"), -1) << w.statusText().toStdString();
    EXPECT_FALSE(w.itemEnabled("mnuDrawGraphic(3)"));
    EXPECT_TRUE(w.itemEnabled("mnuDrawGraphic(17)"));
    w.ShowGraphicKind(7);
    EXPECT_EQ(w.state.GraphicType, 0) << "a disabled kind draws nothing";
    EXPECT_NE(w.statusText().indexOf(QString::fromUtf8("غير موجود")), -1);
    drawNetAlone(w);
    ASSERT_NE(w.view.MetafileHandle, 0) << "the net alone";

    const gdi::HMETAFILE before = w.view.MetafileHandle;
    {
        std::ofstream f(dir / "BROKEN.PO1", std::ios::binary);
        f << "Version 9\r\n1\r\n";
    }
    EXPECT_FALSE(w.openProject((dir / "BROKEN.PO1").string()));
    ASSERT_EQ(ui.messages().size(), 1u) << "one clear error";
    EXPECT_EQ(w.project()->list.Proda, "PLATE") << "the open project stays";
    EXPECT_EQ(w.view.MetafileHandle, before);
    EXPECT_TRUE(w.windowTitle().contains("[PLATE]"));
}

TEST_F(GraphicsWindow, ZoomAndScrollChangeOnlyTheReplay) {
    const fs::path dir = freshDir("window_zoom");
    writeGridProject(dir, "PLATE", 6, 3, 1.0f);
    auto wp = window();
    MDIGraphic& w = *wp;
    w.resize(1000, 700);
    w.show();
    ASSERT_TRUE(w.openProject((dir / "PLATE.PO1").string()));
    drawNetAlone(w);
    const gdi::HMETAFILE mf = w.view.MetafileHandle;
    const int records = gdi::MetaFileRecordCount(mf);
    const QImage whole = w.frmGraphiK->render();
    const int width = w.view.ViewWidth;
    vorna_test::clickAction(w, "MnuZoomAus");
    EXPECT_EQ(w.view.ViewWidth, std::lround(width * 0.95));
    vorna_test::clickAction(w, "mnuRedraw");
    EXPECT_EQ(w.view.ViewWidth, width);
    w.frmGraphiK->HSbgrh->setValue(500);
    EXPECT_NE(w.frmGraphiK->render(), whole) << "scrolled";
    vorna_test::clickAction(w, "mnuRedraw");
    EXPECT_EQ(w.frmGraphiK->render(), whole);

    // Zoom window: drag from the node (1, 1) to (3, 2).
    vorna_test::clickAction(w, "MnuZoomWindow");
    EXPECT_EQ(w.frmGraphiK->Tag, "ZoomWindow");
    const QPoint a = w.frmGraphiK->pixelOf(1, 1), b = w.frmGraphiK->pixelOf(3, 2);
    QTest::mousePress(w.frmGraphiK, Qt::LeftButton, {}, a);
    QTest::mouseMove(w.frmGraphiK, b);
    QTest::mouseRelease(w.frmGraphiK, Qt::LeftButton, {}, b);
    EXPECT_EQ(w.frmGraphiK->Tag, "");
    const float af = VORNAGraphicClass::AdjustmentFactor();
    EXPECT_NEAR(w.view.ViewWidth, 200 * af, 2 * 100 * af * 0.05 + 2) << "two metres wide";
    EXPECT_NEAR(w.view.ViewOriginX, 100 * af, 100 * af * 0.05 + 2);
    EXPECT_EQ(w.view.MetafileHandle, mf) << "nothing drawn anew";
    EXPECT_EQ(gdi::MetaFileRecordCount(mf), records);
    EXPECT_NE(w.frmGraphiK->render(), whole);
}

TEST_F(GraphicsWindow, DoubleClickOnANodeShowsItsValue) {
    ASSERT_FALSE(raft().empty());
    unitSettings() = UnitSettings{"[m]", 1, "[cm]", 1, "[kN]", 1, "[kN]", 1000, "[C]"};
    auto wp = window();
    MDIGraphic& w = *wp;
    w.resize(1200, 800);
    w.show();
    ASSERT_TRUE(w.openProject((raft() / "RAFT.PO1").string()));
    choices.answer("عزوم my");
    w.ShowGraphicKind(3);
    ASSERT_EQ(w.state.ResultTitle, "عزوم my");
    const graphics::SlabNet& net = w.project()->nets.at(1);
    const int node = 40;
    QTest::mouseDClick(w.frmGraphiK, Qt::LeftButton, {}, w.frmGraphiK->pixelOf(net.XGriD[node], net.YGriD[node]));
    ASSERT_EQ(ui.messages().size(), 1u);
    plat::TextFileReader in((raft() / "RAFT.PH4").string());
    double v = 0;
    for (int i = 0; i < node; ++i) v = in.inputDouble();
    EXPECT_EQ(ui.messages()[0].title, "عزوم my");
    EXPECT_EQ(ui.messages()[0].text, "عقدة رقم:40\r\rmy = " + BasUnits::FormatValue(v, numberFormats().format[3]) + " " +
                                         BasUnits::GetUnitSymbol(1) + "\r");
    EXPECT_TRUE(ui.messages()[0].rightToLeft());
}

TEST_F(GraphicsWindow, SectionPickedWithTheMouseGoesToTheLauncher) {
    MDIGraphic& w = openRaft(1200, 800);
    ASSERT_TRUE(opened);
    chooseFirstValues(w);
    auto group = std::make_shared<FakeGroup>();
    w.setGroup(group);
    choices.answer("قطاع إختياري");
    // the section-range dialog: picked with the mouse
    section_range::FrmSectionRang::OnShow = [](section_range::FrmSectionRang& f) { f.clickByMouse(); };
    vorna_test::clickMenuItem(w, "MnuExportSection");
    section_range::FrmSectionRang::OnShow = nullptr;
    EXPECT_EQ(choices.offered.size(), 7u);
    ASSERT_EQ(w.frmGraphiK->Tag, "InclineSection");
    QTest::mouseClick(w.frmGraphiK, Qt::LeftButton, {}, w.frmGraphiK->pixelOf(2, 1));
    EXPECT_EQ(w.frmGraphiK->Tag, "StartSectionPoint");
    QTest::mouseClick(w.frmGraphiK, Qt::LeftButton, {}, w.frmGraphiK->pixelOf(10, 7));
    ASSERT_EQ(group->calls.size(), 1u);
    const plat::automation::Args& a = group->calls[0];
    ASSERT_EQ(a.size(), 21u);
    EXPECT_EQ(a[0].toInt(), 0) << "settlements: the first graphic's result w";
    EXPECT_EQ(a[1].toString(), "قطاع إختياري");
    EXPECT_EQ(a[2].toString(), "ل");
    const double tol = 0.05;  // a pixel at this scale
    EXPECT_NEAR(a[3].toDouble(), 2, tol);
    EXPECT_NEAR(a[4].toDouble(), 1, tol);
    EXPECT_NEAR(a[5].toDouble(), 10, tol);
    EXPECT_NEAR(a[6].toDouble(), 7, tol);
    EXPECT_EQ(a[15].toDouble(), a[3].toDouble()) << "the arbitrary line is the same line";
    EXPECT_EQ(a[18].toDouble(), a[6].toDouble());
    EXPECT_EQ(a[19].toDouble(), 0);
    EXPECT_EQ(a[20].toDouble(), 0);

    // Alone (no launcher): the failed call is reported, nothing else happens.
    w.setGroup(nullptr);
    graphics::SectionRequest r;
    EXPECT_FALSE(w.sendSection(r));
    EXPECT_EQ(ui.messages().size(), 1u);
}

// The mouse's menu (Options) opens with the right button's release on the
// picture, not while a zoom rectangle is dragged: a right press and release
// then end the drag as a zoom and open nothing. The prompt for the points of
// a section picked with the mouse leaves the status bar after the pick.
TEST_F(GraphicsWindow, TheMouseMenuWaitsForTheReleaseAndNotDuringADrag) {
    MDIGraphic& w = openRaft(1200, 800);
    ASSERT_TRUE(opened);
    chooseFirstValues(w);
    ASSERT_EQ(w.ControlInitGraphic, 1);
    QWidget* area = w.frmGraphiK;
    const QPoint a(area->width() / 4, area->height() / 4), b(area->width() / 2, area->height() / 2);
    const auto popup = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    const auto closePopup = [&] {
        if (QMenu* m = popup()) m->close();
        QApplication::processEvents();
    };
    // the right press, with the context-menu request a window system sends with it
    const auto rightPress = [&](const QPoint& at) {
        QTest::mousePress(area, Qt::RightButton, {}, at);
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, area->mapToGlobal(at));
        QApplication::sendEvent(area, &e);
        QApplication::processEvents();
    };
    // no mode: the release opens the Options menu
    rightPress(b);
    EXPECT_EQ(popup(), nullptr) << "not on the press";
    closePopup();
    QTest::mouseRelease(area, Qt::RightButton, {}, b);
    QApplication::processEvents();
    QMenu* options = popup();
    ASSERT_NE(options, nullptr) << "the release opens the menu";
    const int plotParameter = w.m_cMenu->MenuItemIndex("mnuPlotParameter");
    EXPECT_EQ(options, w.m_cMenu->submenu(w.m_cMenu->parentIndex(plotParameter))) << "the Options menu";
    closePopup();
    // a zoom rectangle dragged with the left button, the right one pressed and released on the way
    vorna_test::clickAction(w, "MnuZoomWindow");
    const int32_t width = w.view.ViewWidth;
    QTest::mousePress(area, Qt::LeftButton, {}, a);
    QTest::mouseMove(area, b);
    EXPECT_EQ(w.frmGraphiK->Tag, "Startpostion");
    rightPress(b);
    EXPECT_EQ(popup(), nullptr) << "no menu during the drag";
    closePopup();
    QTest::mouseRelease(area, Qt::RightButton, {}, b);
    QApplication::processEvents();
    EXPECT_EQ(popup(), nullptr) << "the release ends the drag, no menu";
    closePopup();
    EXPECT_TRUE(w.frmGraphiK->Tag.empty());
    EXPECT_LT(w.view.ViewWidth, width) << "the drag ended as a zoom";
    QTest::mouseRelease(area, Qt::LeftButton, {}, b);
    EXPECT_EQ(popup(), nullptr);
    closePopup();
    // the section line picked with the mouse: its prompt goes with the pick
    auto group = std::make_shared<FakeGroup>();
    w.setGroup(group);
    choices.answer("قطاع إختياري");
    section_range::FrmSectionRang::OnShow = [](section_range::FrmSectionRang& f) { f.clickByMouse(); };
    vorna_test::clickAction(w, "MnuExportSection");
    section_range::FrmSectionRang::OnShow = nullptr;
    ASSERT_EQ(w.frmGraphiK->Tag, "InclineSection");
    EXPECT_EQ(w.statusText().toStdString(), "انقر على نقطتي بداية ونهاية القطاع");
    QTest::mouseClick(area, Qt::LeftButton, {}, w.frmGraphiK->pixelOf(2, 1));
    QTest::mouseClick(area, Qt::LeftButton, {}, w.frmGraphiK->pixelOf(10, 7));
    EXPECT_EQ(group->calls.size(), 1u);
    EXPECT_TRUE(w.statusText().isEmpty()) << w.statusText().toStdString();
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
}

// A method file damaged in its numbers, opened from File > Open as a user
// opens it: one message names the file, and the project shown stays.
TEST_F(GraphicsWindow, ADamagedMethodFileIsReportedOnce) {
    MDIGraphic& w = openRaft(1000, 700);
    ASSERT_TRUE(opened);
    for (int line : {1, 2, 7}) {
        SCOPED_TRACE(line);
        const fs::path dir = freshDir("damaged_po1_" + std::to_string(line));
        for (const auto& e : fs::directory_iterator(raft()))
            if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename());
        std::vector<std::string> lines;
        {
            std::ifstream in(dir / "RAFT.PO1", std::ios::binary);
            for (std::string l; std::getline(in, l);) lines.push_back(l);
        }
        ASSERT_GT(lines.size(), static_cast<size_t>(line));
        lines[static_cast<size_t>(line)] = "abc\r";
        {
            std::ofstream out(dir / "RAFT.PO1", std::ios::binary);
            for (const std::string& l : lines) out << l << "\n";
        }
        const std::string path = (dir / "RAFT.PO1").string();
        ui.clear();
        vorna_test::whenShown<QFileDialog>([&](QFileDialog& d) {
            vorna_test::typeFileName(d, QString::fromStdString(path));
            static_cast<QDialog&>(d).accept();
        });
        vorna_test::clickAction(w, "MnuFileOpen");
        QApplication::processEvents();
        ASSERT_EQ(ui.messages().size(), 1u) << "one message for one fault";
        EXPECT_NE(ui.messages().front().text.find("RAFT.PO1"), std::string::npos) << ui.messages().front().text;
        ASSERT_NE(w.project(), nullptr);
        EXPECT_EQ(w.project()->list.DataDir, plat::folderOf((raft() / "RAFT.PO1").string())) << "the raft stays open";
    }
}

// Without the launcher, the export-section command ends in the Arabic message
// the window throws, shown as thrown (no run-time description of the error),
// for a section confirmed in the dialog and one picked with the mouse.
TEST_F(GraphicsWindow, SectionExportedWithoutTheLauncherShowsTheArabicMessageAsThrown) {
    const std::string thrown = "برنامج القطاعات غير متاح: برنامج الرسومات يعمل بدون مجموعة البرامج";
    struct Case {
        const char* kind;
        bool byMouse;
    };
    for (const Case& c : {Case{"قطاع في اتجاه-س", false}, Case{"قطاع في اتجاه-ص", false}, Case{"قطاع إختياري", true}}) {
        SCOPED_TRACE(c.kind);
        MDIGraphic& w = openRaft(1200, 800);
        ASSERT_TRUE(opened);
        chooseFirstValues(w);
        w.setGroup(nullptr);
        const size_t before = ui.messages().size();
        choices.answer(c.kind);
        section_range::FrmSectionRang::OnShow = [&](section_range::FrmSectionRang& f) {
            if (c.byMouse) f.clickByMouse();
            else f.clickOK();
        };
        vorna_test::clickAction(w, "MnuExportSection");
        section_range::FrmSectionRang::OnShow = nullptr;
        if (c.byMouse) {
            ASSERT_EQ(w.frmGraphiK->Tag, "InclineSection");
            QTest::mouseClick(w.frmGraphiK, Qt::LeftButton, {}, w.frmGraphiK->pixelOf(2, 1));
            QTest::mouseClick(w.frmGraphiK, Qt::LeftButton, {}, w.frmGraphiK->pixelOf(10, 7));
        }
        ASSERT_EQ(ui.messages().size(), before + 1);
        const std::string shown = ui.messages().back().text;
        EXPECT_EQ(shown, thrown);
        EXPECT_EQ(shown.find("Object variable"), std::string::npos);
        EXPECT_EQ(shown.find("With block"), std::string::npos);
        EXPECT_EQ(shown.find("كائن غير مهيأ"), std::string::npos) << "the kind of error instead of the message";
        EXPECT_TRUE(ui.messages().back().rightToLeft());
        EXPECT_TRUE(w.frmGraphiK->Tag.empty()) << "the mouse mode ends with the message";
    }
}

// The section kinds through the section-range dialog: the plain section in x
// without the mouse option, its coordinates and axis bounds as confirmed go to
// the launcher; the max/min kind offers the mouse, which asks for a rectangle ("ZoomSection").
TEST_F(GraphicsWindow, SectionsGoThroughTheSectionRangeDialog) {
    MDIGraphic& w = openRaft(1200, 800);
    ASSERT_TRUE(opened);
    chooseFirstValues(w);
    auto group = std::make_shared<FakeGroup>();
    w.setGroup(group);
    bool mouseOffered = true, shown = false;
    auto mouseButton = [](section_range::FrmSectionRang& f) {
        for (QPushButton* b : f.findChildren<QPushButton*>())
            if (b->text() == "By &Mouse") return !b->isHidden();
        return false;
    };
    section_range::FrmSectionRang::OnShow = [&](section_range::FrmSectionRang& f) {
        shown = true;
        mouseOffered = mouseButton(f);
        f.setText(0, "2"), f.setText(1, "6"), f.setText(2, "1"), f.setText(3, "9");
        f.clickOK();
    };
    choices.answer("قطاع في اتجاه-س");
    vorna_test::clickMenuItem(w, "MnuExportSection");
    ASSERT_TRUE(shown) << "the section-range dialog";
    EXPECT_FALSE(mouseOffered) << "the plain section in its direction has no mouse option";
    ASSERT_EQ(group->calls.size(), 1u);
    const plat::automation::Args& a = group->calls[0];
    ASSERT_EQ(a.size(), 21u);
    EXPECT_EQ(a[2].toString(), "س");
    const std::vector<double> sent = {a[3].toDouble(), a[4].toDouble(), a[5].toDouble(), a[6].toDouble()};
    EXPECT_NE(sent, (std::vector<double>{w.project()->nets[1].Xmin, w.project()->nets[1].Ymin,
                                         w.project()->nets[1].Xmax, w.project()->nets[1].Ymax}))
        << "not the whole net's diagonal: the confirmed section";

    shown = false;
    section_range::FrmSectionRang::OnShow = [&](section_range::FrmSectionRang& f) {
        shown = true;
        mouseOffered = mouseButton(f);
        f.clickByMouse();
    };
    choices.clear();
    choices.answer("أقصى/ أدنى قيم في اتجاه-س");
    vorna_test::clickMenuItem(w, "MnuExportSection");
    section_range::FrmSectionRang::OnShow = nullptr;
    ASSERT_TRUE(shown);
    EXPECT_TRUE(mouseOffered);
    EXPECT_EQ(w.frmGraphiK->Tag, "ZoomSection");
    EXPECT_EQ(group->calls.size(), 1u) << "nothing sent before the mouse";

    // cancelled: nothing sent, no mouse mode
    w.frmGraphiK->Tag.clear();
    section_range::FrmSectionRang::OnShow = [](section_range::FrmSectionRang& f) { f.clickCancel(); };
    choices.clear();
    choices.answer("قطاع في اتجاه-ص");
    vorna_test::clickMenuItem(w, "MnuExportSection");
    section_range::FrmSectionRang::OnShow = nullptr;
    EXPECT_EQ(group->calls.size(), 1u);
    EXPECT_TRUE(w.frmGraphiK->Tag.empty());
}

TEST_F(GraphicsWindow, RecentFilesReopenAProjectAndDropVanishedOnes) {
    plat::MemorySettingsStore store;
    plat::setSettingsStore(&store);
    const fs::path dir = freshDir("window_recent");
    writeGridProject(dir, "FIRST", 2, 1, 1.0f);
    writeGridProject(dir, "SECOND", 3, 1, 1.0f);
    // A project opened from the list is checked for its data files first: the
    // check's dialog lists what these plates lack and is confirmed.
    int checks = 0;
    QTimer checker;
    QObject::connect(&checker, &QTimer::timeout, [&] {
        auto* d = qobject_cast<FrmProjectCheck*>(QApplication::activeModalWidget());
        if (!d || d->property("answered").toBool()) return;
        d->setProperty("answered", true);
        ++checks;
        d->CmdOK->click();
    });
    checker.start(5);
    {
        auto wp = window();
    MDIGraphic& w = *wp;
        EXPECT_FALSE(w.recentVisible(1));
        ASSERT_TRUE(w.openProject((dir / "FIRST.PO1").string()));
        ASSERT_TRUE(w.openProject((dir / "SECOND.PO1").string()));
        EXPECT_TRUE(w.recentVisible(1));
        EXPECT_NE(w.recentCaption(1).find("SECOND.PO1"), std::string::npos) << w.recentCaption(1);
        EXPECT_NE(w.recentCaption(2).find("FIRST.PO1"), std::string::npos);
        EXPECT_FALSE(vorna_test::actionOffered(w, "MnuRecentFile(0)")) << "the separator cannot be clicked";
        EXPECT_EQ(w.project()->list.Proda, "SECOND");
        vorna_test::clickAction(w, "MnuRecentFile(2)");
        EXPECT_EQ(w.project()->list.Proda, "FIRST");
        EXPECT_EQ(checks, 1) << "the data files of the project opened from the list are checked";
        EXPECT_NE(w.recentCaption(1).find("FIRST.PO1"), std::string::npos);
    }
    auto againp = window();  // the list outlives the window
    MDIGraphic& again = *againp;
    EXPECT_NE(again.recentCaption(1).find("FIRST.PO1"), std::string::npos);
    fs::remove(dir / "SECOND.PO1");
    vorna_test::clickAction(again, "MnuRecentFile(2)");
    EXPECT_EQ(again.project(), nullptr) << "nothing opened";
    EXPECT_EQ(ui.messages().size(), 1u) << "the vanished file is reported";
    EXPECT_TRUE(!again.recentVisible(2) || again.recentCaption(2).find("SECOND.PO1") == std::string::npos)
        << "the vanished file left the list";
    plat::setSettingsStore(nullptr);
}

TEST_F(GraphicsWindow, TheZoomBoxZoomsOnEnterAndRefusesOtherText) {
    const fs::path dir = freshDir("window_zoombox");
    writeGridProject(dir, "PLATE", 4, 2, 1.0f);
    auto wp = window();
    MDIGraphic& w = *wp;
    w.show();
    ASSERT_TRUE(w.openProject((dir / "PLATE.PO1").string()));
    drawNetAlone(w);
    const int width = w.view.ViewWidth;
    w.CmbZoom->setCurrentText("200");
    QTest::keyClick(w.CmbZoom, Qt::Key_Return);
    // Halved from the extents: within one unit of half the former width (odd widths round either way).
    EXPECT_NEAR(w.view.ViewWidth, width / 2.0, 1);
    EXPECT_EQ(w.CmbZoom->currentText(), "200");
    w.CmbZoom->setCurrentText("abc");
    w.ApplyZoomPercent();
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(w.CmbZoom->currentText(), "200") << "the box shows the current percentage again";
    // the common input check, naming the box: no number, a fraction, beyond the range
    for (const char* bad : {"0.5", "40000"}) {
        SCOPED_TRACE(bad);
        const size_t before = ui.messages().size();
        w.CmbZoom->setCurrentText(bad);
        w.ApplyZoomPercent();
        ASSERT_EQ(ui.messages().size(), before + 1);
        EXPECT_EQ(ui.messages().back().title, "تخصيص %");
        EXPECT_EQ(ui.messages().back().text.find("أدخل عددا صحيحا بين 0.1"), std::string::npos) << ui.messages().back().text;
        EXPECT_EQ(w.CmbZoom->currentText(), "200");
    }
    EXPECT_NE(ui.messages().front().text.find("'abc'"), std::string::npos) << ui.messages().front().text;
}

TEST_F(GraphicsWindow, MenusAsTheUserSeesThem) {
    MDIGraphic& w = openRaft(1400, 900);
    ASSERT_TRUE(opened);
    for (const char* key : {"mnuGraphic", "mnuFile"}) {
        QMenu* m = w.m_cMenu->submenu(w.m_cMenu->MenuItemIndex(key));
        ASSERT_NE(m, nullptr) << key;
        EXPECT_EQ(m->layoutDirection(), Qt::RightToLeft) << key;
        m->popup(w.mapToGlobal(QPoint(w.width() - 300, 40)));
        QTest::qWait(50);
        m->grab().save(QString::fromStdString((fs::temp_directory_path() / (std::string("graphics_menu_") + key + ".png")).string()));
        m->hide();
    }
}

TEST_F(GraphicsWindow, TheValuesEntryNamesThePlaneAfterItsWords) {
    const fs::path dir = freshDir("window_caption");
    writeGridProject(dir, "FRAME", 2, 1, 1.0f, 21);
    auto wp = window();
    MDIGraphic& w = *wp;
    // No project yet: no plane to name, nothing runs into the words.
    EXPECT_EQ(w.itemCaption("mnuDrawGraphic(3)"), "&قيم النتائج...");
    ASSERT_TRUE(w.openProject((dir / "FRAME.PO1").string()));
    EXPECT_EQ(w.itemCaption("mnuDrawGraphic(3)"), "&قيم النتائج في المستوى...") << "a plane frame";
    EXPECT_EQ(w.itemCaption("mnuDrawGraphic(4)"), "منحنيات ت&وزيع النتائج في المستوى...");
    EXPECT_EQ(w.itemCaption("mnuDrawGraphic(17)"), "المعطيا&ت في المستوى...");
    EXPECT_EQ(w.itemCaption("MnuDrawBeam(1)"), "&توزيعات القوى الداخلية في المستوى...");
    // a slab again: the plan view
    writeGridProject(dir, "PLATE", 2, 1, 1.0f);
    ASSERT_TRUE(w.openProject((dir / "PLATE.PO1").string()));
    EXPECT_EQ(w.itemCaption("mnuDrawGraphic(3)"), "&قيم النتائج في المسقط الأفقي...");
    EXPECT_EQ(w.itemCaption("mnuDrawGraphic(4)"), "منحنيات ت&وزيع النتائج في المسقط الأفقي...");
    EXPECT_EQ(w.itemCaption("MnuDrawBeam(1)"), "&توزيعات القوى الداخلية في المسقط الأفقي...");
}

TEST_F(GraphicsWindow, DataGraphicsAskForTheirOptionsAndLayers) {
    ASSERT_FALSE(raft().empty());
    auto wp = window();
    MDIGraphic& w = *wp;
    ASSERT_TRUE(w.openProject((raft() / "RAFT.PO1").string()));
    EXPECT_GT(w.project()->data.NPointLoads, 0) << "the raft's columns";
    EXPECT_TRUE(w.project()->method.HasColumnTypes);
    // Net numbering: the numbering options decide what is drawn.
    choices.answer("ترقيم الشبكة");
    choices.answer(std::vector<std::string>{"ترقيم العناصر"});
    w.ShowGraphicKind(17);
    EXPECT_EQ(w.state.GraphicType, 17);
    EXPECT_EQ(choices.name, "frmGroupList");
    EXPECT_EQ(choices.offered, (std::vector<std::string>{"ترقيم العقد", "ترقيم العناصر"}));
    EXPECT_FALSE(w.state.NumberingOptions[0]);
    EXPECT_TRUE(w.state.NumberingOptions[1]);
    // Cancelled options: the former kind and title come back, nothing is drawn.
    const gdi::HMETAFILE before = w.view.MetafileHandle;
    choices.clear();
    choices.answer("ترقيم الشبكة");
    choices.cancelNext();
    w.state.ResultTitle = "محاور س/ص";
    w.ShowGraphicKind(16);
    EXPECT_EQ(w.state.GraphicType, 17);
    EXPECT_EQ(w.state.ResultTitle, "محاور س/ص");
    EXPECT_EQ(w.view.MetafileHandle, before);
    // The combined display: the layers in the list's order, the loading left
    // out over a loading graphic.
    choices.clear();
    w.state.ResultTitle = "نظام التحميل";
    const size_t textsAlone = drawnTexts(w.view.MetafileHandle).size();
    choices.answer(std::vector<std::string>{"ترقيم الشبكة", "محاور س/ص"});
    choices.answer(std::vector<std::string>{"ترقيم العقد"});
    vorna_test::clickAction(w, "mnuAddData");
    EXPECT_TRUE(choices.unknown.empty());
    EXPECT_EQ(std::find(choices.offered.begin(), choices.offered.end(), "نظام التحميل"), choices.offered.end());
    ASSERT_EQ(w.state.AddedDataLayers.size(), 2u);
    EXPECT_TRUE(std::is_permutation(w.state.AddedDataLayers.begin(), w.state.AddedDataLayers.end(),
                                    std::vector<int32_t>{33, 34}.begin()));
    EXPECT_GT(drawnTexts(w.view.MetafileHandle).size(), textsAlone + 10) << "node numbers and axes drawn over";
    EXPECT_EQ(w.statusText().indexOf(QString::fromUtf8("لاحق")), -1) << w.statusText().toStdString();
    choices.clear();
    choices.answer(std::vector<std::string>{});
    vorna_test::clickAction(w, "mnuAddData");
    EXPECT_TRUE(w.state.AddedDataLayers.empty()) << "nothing chosen removes every layer";
}

// A damaged net of the layered example: cut short, or a node thousands of
// kilometres away. Opening ends with one error that names the net (not the
// soil data read before it) and its node, and the folder is unchanged.
TEST_F(GraphicsWindow, DamagedNetIsNamedAndRefusedWhereItIsRead) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> damage;  // the net's new bytes
    };
    const Case cases[] = {
        {"cut short", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
        {"node 2 at x = 5e9",
         [](const std::string& b) {
             size_t p = b.find('\n') + 1;  // node 1's x
             p = b.find('\n', b.find('\n', p) + 1) + 1;  // node 2's x
             return b.substr(0, p) + "5E+09" + b.substr(b.find('\r', p));
         }},
    };
    for (const Case& c : cases) {
        const fs::path dir = freshDir("window_damaged_net");
        fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "layered_raft", dir);
        const fs::path net = dir / "LAYERED.PL6";
        std::string bytes;
        {
            std::ifstream in(net, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        std::ofstream(net, std::ios::binary | std::ios::trunc) << c.damage(bytes);
        ui.clear();
        auto w = window();
        EXPECT_FALSE(w->openProject((dir / "LAYERED.PO1").string())) << c.name;
        ASSERT_EQ(ui.messages().size(), 1u) << c.name;
        const std::string& text = ui.messages()[0].text;
        EXPECT_NE(text.find("LAYERED.PL6"), std::string::npos) << c.name << ": " << text;
        EXPECT_EQ(text.find("LAYERED.PO1"), std::string::npos) << c.name << ": " << text;
        if (c.name[0] == 'n') {
            EXPECT_NE(text.find("العقدة 2 (5e+09"), std::string::npos) << text;
        }
    }
}

// The supports graphic of a plane frame: its supports over the members and
// the net, and the whole page after a zoom.
TEST_F(GraphicsWindow, TheSupportsGraphicOfAPlaneFrame) {
    const fs::path frame = calculatedExample("plane_frame", "FRAME");
    ASSERT_FALSE(frame.empty());
    auto wp = window();
    MDIGraphic& w = *wp;
    w.resize(1200, 800);
    w.show();
    ASSERT_TRUE(w.openProject((frame / "FRAME.PO1").string()));
    // The net alone: net numbering with nothing ticked.
    choices.answer("ترقيم الشبكة");
    choices.answer(std::vector<std::string>{});
    w.ShowGraphicKind(17);
    ASSERT_EQ(w.state.ResultTitle, "ترقيم الشبكة");
    const int netAlone = gdi::MetaFileRecordCount(w.view.MetafileHandle);
    choices.clear();
    choices.answer("شروط حدية");
    w.ShowGraphicKind(17);
    EXPECT_EQ(w.state.ResultTitle, "شروط حدية");
    EXPECT_EQ(w.ControlInitGraphic, 1);
    EXPECT_EQ(w.statusText().indexOf(QString::fromUtf8("غير متاحة")), -1) << w.statusText().toStdString();
    // The frame's two fixed feet: a deflection symbol and marks at each, over the same net.
    EXPECT_GT(gdi::MetaFileRecordCount(w.view.MetafileHandle), netAlone + 8);
    EXPECT_TRUE(holdsTextStartingWith(w.view.MetafileHandle, "شروط حدية")) << "named on the sheet";
    const QImage whole = w.frmGraphiK->render();
    whole.save(QString::fromStdString((fs::temp_directory_path() / "graphics_frame_supports.png").string()));
    const int width = w.view.ViewWidth;
    vorna_test::clickAction(w, "MnuZoomAus");
    EXPECT_NE(w.view.ViewWidth, width);
    vorna_test::clickAction(w, "mnuRedraw");
    EXPECT_EQ(w.view.ViewWidth, width);
    EXPECT_EQ(w.frmGraphiK->render(), whole);
}

namespace {
// Where a text of the sheet was written, in metres of the drawing.
std::optional<std::pair<float, float>> textPosition(gdi::HMETAFILE mf, const std::string& text) {
    const double unit = 100.0 * VORNAGraphicClass::AdjustmentFactor();
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf))
        if (gdi::MetaFunctionName(c.function) == "TextOut" && plat::withoutBidiMarks(c.text) == text &&
            c.params.size() >= 2)
            return std::make_pair(static_cast<float>(c.params[0] / unit), static_cast<float>(c.params[1] / unit));
    return std::nullopt;
}
}  // namespace

// A double click on the title block's fields, the legend and the headings
// opens their dialogs; the project description entered is drawn.
TEST_F(GraphicsWindow, DoubleClickOnThePageItemsOpensTheirDialogs) {
    ASSERT_FALSE(raft().empty());
    MDIGraphic& w = openRaft(1400, 900);
    ASSERT_TRUE(opened);
    choices.answer("عزوم mx");
    w.ShowGraphicKind(5);
    ASSERT_EQ(w.state.GraphicType, 5) << "circle diagrams, with their legend";
    const graphics::page::DrawnPage& pg = graphics::page::lastDrawnPage();
    ASSERT_TRUE(pg.valid);
    const graphics::page::PageBoxes b = pg.boxes;
    const float f = b.ScaleFactor;  // metres of drawing per mm of paper
    // The title block: 7 x 3 cm in the lower-left corner of the sheet.
    const float W = 70 * f, H = 30 * f;
    // Every modal dialog opened is named (object name, else caption) and closed;
    // the project description is filled in and saved.
    std::vector<std::string> seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || d->property("answered").toBool()) return;
        d->setProperty("answered", true);
        if (auto* form = dynamic_cast<FrmAuftrag*>(d)) {
            seen.push_back("project");
            form->txtAuftr->setText(QString::fromUtf8("قاعدة البرج"));
            form->CmdSave->click();
            return;
        }
        seen.push_back((d->objectName().isEmpty() ? d->windowTitle() : d->objectName()).toStdString());
        d->reject();
    });
    poll.start(20);
    auto click = [&](float x, float y) {
        seen.clear();
        QTest::mouseDClick(w.frmGraphiK, Qt::LeftButton, {}, w.frmGraphiK->pixelOf(x, y));
        QTest::qWait(20);
    };
    // Office name: the upper 40 % of the block; cancelled, nothing drawn anew.
    const int records = gdi::MetaFileRecordCount(w.view.MetafileHandle);
    click(b.Xmin + 0.5f * W, b.Ymin + 0.8f * H);
    EXPECT_EQ(seen, std::vector<std::string>{"frmFirma"});
    EXPECT_EQ(gdi::MetaFileRecordCount(w.view.MetafileHandle), records);
    // Project description: the left part of the lower rows; saved, the sheet shows it.
    click(b.Xmin + 0.1f * W, b.Ymin + 0.3f * H);
    EXPECT_EQ(seen, std::vector<std::string>{"project"});
    EXPECT_EQ(w.project()->list.Auftr, "قاعدة البرج");
    EXPECT_TRUE(holdsTextStartingWith(w.view.MetafileHandle, "العنوان: قاعدة البرج"));
    // The legend box of the contours.
    const graphics::page::LegendBox lb = graphics::page::getLegendBox(b, w.state.LegendKind);
    click((lb.x1 + lb.x2) / 2, (lb.y1 + lb.y2) / 2);
    EXPECT_EQ(seen, std::vector<std::string>{"frmLegend"});
    // The heading lines below the graphic: between the two lines of the description.
    ASSERT_FALSE(pg.content.TitelU1.empty());
    ASSERT_FALSE(pg.content.TitelU2.empty());
    const auto u1 = textPosition(w.view.MetafileHandle, plat::withoutBidiMarks(pg.content.TitelU1));
    const auto u2 = textPosition(w.view.MetafileHandle, plat::withoutBidiMarks(pg.content.TitelU2));
    ASSERT_TRUE(u1 && u2);
    click(u1->first - 0.02f * (b.PageXmax - b.PageXmin), (u1->second + u2->second) / 2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], plat::withoutBidiMarks(ClsKalder::ResolveString("|1عنوان")));
    // On the net away from every page item nothing opens.
    click((b.PageXmin + b.PageXmax) / 2 + 0.013f, (b.PageYmin + b.PageYmax) / 2 + 0.017f);
    EXPECT_TRUE(seen.empty()) << seen.front();
}

namespace {
std::string fileBytes(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

// The project description edited on the title block is the page's: the
// dialog says so and names the project's file, the page shows the new
// title, the ".AUF" keeps every byte as read, and the program started again
// in a new process reads the old lines.
TEST_F(GraphicsWindow, TheTitleBlocksDescriptionChangesThisPageOnly) {
    ASSERT_FALSE(raft().empty());
    const fs::path dir = freshDir("window_description");
    fs::copy(raft(), dir, fs::copy_options::recursive);
    const std::string before = fileBytes(dir / "RAFT.AUF");
    ASSERT_FALSE(before.empty());
    auto wp = window();
    MDIGraphic& w = *wp;
    w.resize(1400, 900);
    w.show();
    ASSERT_TRUE(w.openProject((dir / "RAFT.PO1").string()));
    const std::string read = w.project()->list.Auftr;
    ASSERT_FALSE(read.empty());
    choices.answer("عزوم mx");
    w.ShowGraphicKind(5);
    ASSERT_EQ(w.ControlInitGraphic, 1) << w.statusText().toStdString();
    const graphics::page::PageBoxes b = graphics::page::lastDrawnPage().boxes;
    const float f = b.ScaleFactor;
    std::string note;
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved" : "cancelled");
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* form = dynamic_cast<FrmAuftrag*>(QApplication::activeModalWidget());
            if (!form || !form->isVisible() || form->property("answered").toBool()) return;
            form->setProperty("answered", true);
            note = form->lblNote && form->lblNote->isVisible() ? form->lblNote->text().toStdString() : "";
            form->txtAuftr->setText(QString::fromUtf8("قاعدة البرج الجديدة"));
            (save ? form->CmdSave : form->CmdCancel)->click();
        });
        poll.start(20);
        QTest::mouseDClick(w.frmGraphiK, Qt::LeftButton, {}, w.frmGraphiK->pixelOf(b.Xmin + 7 * f, b.Ymin + 9 * f));
        QTest::qWait(20);
        EXPECT_NE(note.find("هذه الصفحة فقط"), std::string::npos) << note;
        EXPECT_NE(note.find((dir / "RAFT.AUF").string()), std::string::npos) << "names the file: " << note;
        EXPECT_EQ(w.project()->list.Auftr, save ? "قاعدة البرج الجديدة" : read);
        EXPECT_EQ(holdsTextStartingWith(w.view.MetafileHandle, "العنوان: قاعدة البرج الجديدة"), save);
        EXPECT_EQ(fileBytes(dir / "RAFT.AUF"), before) << "the project's description file as read";
    }
    // the program started again reads the project's own lines
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen VORNA_DESCRIPTION_PROJECT='" +
                            (dir / "RAFT.PO1").string() + "' VORNA_DESCRIPTION_TITLE='" + read + "' '" +
                            fs::read_symlink("/proc/self/exe").string() +
                            "' --gtest_filter=GraphicsWindow.ADescriptionReadInANewProcess >'" +
                            (dir / "reopen.log").string() + "' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << fileBytes(dir / "reopen.log");
    EXPECT_NE(fileBytes(dir / "reopen.log").find("[  PASSED  ] 1 test"), std::string::npos) << fileBytes(dir / "reopen.log");
}

// The other half of the test above, run in a process of its own.
TEST_F(GraphicsWindow, ADescriptionReadInANewProcess) {
    const char* project = std::getenv("VORNA_DESCRIPTION_PROJECT");
    const char* title = std::getenv("VORNA_DESCRIPTION_TITLE");
    if (!project || !title) GTEST_SKIP() << "run by TheTitleBlocksDescriptionChangesThisPageOnly";
    auto w = window();
    ASSERT_TRUE(w->openProject(project));
    EXPECT_EQ(w->project()->list.Auftr, title);
}

// A quarter net symmetric about both axes: the two axes of symmetry run past
// its far sides (one symbol length before the net, two beyond it); an
// unsymmetric net draws nothing outside its nodes.
TEST_F(GraphicsWindow, TheAxesOfSymmetryOfAQuarterNet) {
    const fs::path dir = freshDir("window_symmetry");
    for (int symmetry : {1, 4}) {
        writeGridProject(dir, "QUARTER", 4, 2, 1.0f);
        kalfiles::MethodHeaderData m = kalfiles::readMethodHeader((dir / "QUARTER.PO1").string());
        m.ISymtery = symmetry;
        kalfiles::writeMethodHeader((dir / "QUARTER.PO1").string(), m);
        auto wp = window();
        MDIGraphic& w = *wp;
        ASSERT_TRUE(w.openProject((dir / "QUARTER.PO1").string()));
        drawNetAlone(w);
        ASSERT_NE(w.view.MetafileHandle, 0);
        // Lines crossing the whole net along its far sides, from before it to beyond it.
        const double unit = 100.0 * VORNAGraphicClass::AdjustmentFactor();
        int beyondX = 0, beyondY = 0;
        double mx = 0, my = 0;
        for (const gdi::MetaCall& c : gdi::EnumMetaFile(w.view.MetafileHandle)) {
            const std::string f = gdi::MetaFunctionName(c.function);
            if ((f != "LineTo" && f != "MoveTo") || c.params.size() < 2) continue;
            const double x = c.params[0] / unit, y = c.params[1] / unit;
            if (f == "LineTo") {
                beyondX += mx < -0.01 && mx > -1 && x > 4.01 && x < 6 && std::abs(y - 2) < 0.01 && std::abs(my - 2) < 0.01;
                beyondY += my < -0.01 && my > -1 && y > 2.01 && y < 4 && std::abs(x - 4) < 0.01 && std::abs(mx - 4) < 0.01;
            }
            mx = x, my = y;
        }
        EXPECT_EQ(beyondX > 0, symmetry == 4) << symmetry;
        EXPECT_EQ(beyondY > 0, symmetry == 4) << symmetry;
    }
}

namespace {
// The item of a drop-down list of the Draw bar, chosen as the user would.
bool chooseFromDrawBar(MDIGraphic& w, const std::string& key, const std::string& item) {
    QMenu* list = w.bars_->dropDown(1, key);
    if (!list) return false;
    for (QAction* a : list->actions())
        if (a->text().toStdString() == item) {
            a->trigger();
            return true;
        }
    return false;
}
// The distinct texts of a picture: result, description lines, levels, legend
// (where a contour places its labels may differ from one drawing to the next).
std::set<std::string> textsOf(gdi::HMETAFILE mf) {
    const std::vector<std::string> t = drawnTexts(mf);
    return {t.begin(), t.end()};
}
std::vector<std::string> dropDownItems(MDIGraphic& w, const std::string& key) {
    std::vector<std::string> out;
    if (QMenu* list = w.bars_->dropDown(1, key))
        for (QAction* a : list->actions()) out.push_back(a->text().toStdString());
    return out;
}
}  // namespace

// The Draw bar's drop-down buttons list what their menu entries offer, and
// an item chosen there draws the picture the menu entry draws for it.
TEST_F(GraphicsWindow, TheDrawBarsListsDrawWhatTheirMenuEntriesDraw) {
    MDIGraphic& w = openRaft(1200, 800);
    ASSERT_TRUE(opened);
    KalTBar::cToolbar& bar = *w.bars_->commandBar(1);
    ASSERT_EQ(bar.ButtonCount(), 26);
    const std::pair<int, const char*> dropDowns[] = {
        {0, "mnuDrawGraphic(1)"},  {1, "mnuDrawGraphic(2)"},  {2, "mnuDrawGraphic(3)"}, {3, "mnuDrawGraphic(4)"},
        {4, "mnuDrawGraphic(5)"},  {8, "mnuDrawGraphic(9)"},  {15, "mnuDrawGraphic(16)"},
        {16, "mnuDrawGraphic(17)"}, {22, "mnuPunchingShear"}, {24, "MnuDrawBeam(1)"},    {25, "MnuDrawBeam(2)"}};
    for (const auto& [b, key] : dropDowns) {
        EXPECT_EQ(bar.ButtonKey(b).toStdString(), key) << b;
        EXPECT_EQ(bar.ButtonStyle(b), 8) << key;
    }
    for (int b : {5, 9, 14, 17, 19, 21, 23}) EXPECT_EQ(bar.ButtonStyle(b), 1) << "separator " << b;
    for (int b : {6, 7, 10, 18, 20}) EXPECT_EQ(bar.ButtonStyle(b), 0) << "no list " << b;
    EXPECT_EQ(dropDownItems(w, "mnuPunchingShear"), graphics::punchingShearTitles());

    struct Case {
        int kind;
        const char* title;
    };
    const Case cases[] = {{1, "عزوم my"}, {2, "عزوم mx"}, {3, "ضغوط التلامس q"}, {4, "عزوم mx"},
                          {5, "ضغوط التلامس q"}, {16, "محاور س/ص"}, {17, "نظام التحميل"}};
    for (const Case& c : cases) {
        const std::string key = "mnuDrawGraphic(" + std::to_string(c.kind) + ")";
        // What the menu entry offers and draws after the net alone.
        choices.clear();
        choices.answer("ترقيم الشبكة");
        choices.answer(std::vector<std::string>{});
        w.ShowGraphicKind(17);
        choices.clear();
        choices.answer(c.title);
        w.ShowGraphicKind(c.kind);
        ASSERT_EQ(w.state.ResultTitle, c.title) << key;
        EXPECT_EQ(dropDownItems(w, key), choices.offered) << key;
        const std::set<std::string> byMenu = textsOf(w.view.MetafileHandle);
        // The net alone again, then the same item from the bar.
        choices.clear();
        choices.answer("ترقيم الشبكة");
        choices.answer(std::vector<std::string>{});
        w.ShowGraphicKind(17);
        ASSERT_EQ(w.state.GraphicType, 17);
        const int levelDialogs = choices.levelDialogs;
        const gdi::HMETAFILE before = w.view.MetafileHandle;
        ASSERT_TRUE(chooseFromDrawBar(w, key, c.title)) << key;
        EXPECT_EQ(w.state.GraphicType, c.kind) << key;
        EXPECT_EQ(w.state.ResultTitle, c.title) << key;
        EXPECT_EQ(w.ControlInitGraphic, 1) << key;
        EXPECT_NE(w.view.MetafileHandle, before) << key;
        if (c.kind == 2) {
            // The labels on the level lines follow the process's label counter,
            // so which levels get one differs from draw to draw: compared without them.
            const gres::ContourLevels& L = gres::lastContourLevels();
            const double f = graphics::page::lastDrawnPage().content.UnitFactor;
            auto withoutLevelLabels = [&](std::set<std::string> texts) {
                for (auto it = texts.begin(); it != texts.end();) {
                    char* end = nullptr;
                    const double v = std::strtod(it->c_str(), &end);
                    bool level = end && *end == '\0' && end != it->c_str();
                    if (level) {
                        level = false;
                        double at = L.SngCmin;
                        for (int k = 0; k <= L.IntNc && !level; ++k) {
                            if (k > 0 && static_cast<size_t>(k) < L.SngDv.size()) at += L.SngDv[static_cast<size_t>(k)];
                            level = std::fabs(v - at * f) <= 0.05 + 1e-6 * std::fabs(at * f);  // as formatted
                        }
                    }
                    it = level ? texts.erase(it) : std::next(it);
                }
                return texts;
            };
            EXPECT_EQ(withoutLevelLabels(textsOf(w.view.MetafileHandle)), withoutLevelLabels(byMenu)) << key << " " << c.title;
        } else {
            EXPECT_EQ(textsOf(w.view.MetafileHandle), byMenu) << key << " " << c.title;
        }
        EXPECT_EQ(choices.levelDialogs - levelDialogs, c.kind == 2 ? 1 : 0) << "a contour asks for its levels";
    }
    // the loading system's sheet names its data: the loads with their unit
    EXPECT_TRUE(holdsTextStartingWith(w.view.MetafileHandle, "الأحمال " + unitSettings().Unit_Force1Symb))
        << "the sheet names the layer";

    // Net numbering from the data-in-plan list asks for its options; cancelled, nothing changes.
    const gdi::HMETAFILE before = w.view.MetafileHandle;
    choices.clear();
    choices.cancelNext();
    ASSERT_TRUE(chooseFromDrawBar(w, "mnuDrawGraphic(17)", "ترقيم الشبكة"));
    EXPECT_EQ(choices.name, "frmGroupList");
    EXPECT_EQ(w.state.ResultTitle, "نظام التحميل");
    EXPECT_EQ(w.view.MetafileHandle, before);
    EXPECT_EQ(w.ControlInitGraphic, 1);
    choices.clear();
    choices.answer(std::vector<std::string>{"ترقيم العقد"});
    ASSERT_TRUE(chooseFromDrawBar(w, "mnuDrawGraphic(17)", "ترقيم الشبكة"));
    EXPECT_EQ(w.state.ResultTitle, "ترقيم الشبكة");
    EXPECT_TRUE(w.state.NumberingOptions[0]);
    EXPECT_FALSE(w.state.NumberingOptions[1]);
    EXPECT_TRUE(holdsTextStartingWith(w.view.MetafileHandle, "40")) << "node numbers drawn";
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;

    // The girder lists of a plane frame: the members' results, drawn as their menu entries draw them.
    const fs::path frame = calculatedExample("plane_frame", "FRAME");
    ASSERT_FALSE(frame.empty());
    ASSERT_TRUE(w.openProject((frame / "FRAME.PO1").string()));
    for (int girder : {1, 2}) {
        const std::string key = "MnuDrawBeam(" + std::to_string(girder) + ")";
        choices.clear();
        choices.answer("عزوم الانحناء-كمرات Mb");
        w.ShowGirderResults(girder);
        ASSERT_EQ(w.ControlInitGraphic, 1) << key;
        const int kind = w.state.GraphicType;
        EXPECT_EQ(dropDownItems(w, key), choices.offered) << key;
        const std::set<std::string> byMenu = textsOf(w.view.MetafileHandle);
        choices.clear();
        ASSERT_TRUE(chooseFromDrawBar(w, key, "عزوم الانحناء-كمرات Mb")) << key;
        EXPECT_EQ(w.state.GraphicType, kind) << key;
        EXPECT_EQ(textsOf(w.view.MetafileHandle), byMenu) << key;
    }
    EXPECT_EQ(w.state.GraphicType, 27) << "the frame's members in perspective";
}

namespace {
int shapesOf(gdi::HMETAFILE mf) {
    int n = 0;
    for (const char* f : {"LineTo", "Polygon", "Polyline", "Ellipse", "Chord", "Rectangle", "Arc"}) n += countOf(mf, f);
    return n;
}
}  // namespace

// The legend of the data graphics lists the kinds of load and support the
// picture drew, each row with its key.
TEST_F(GraphicsWindow, TheDataGraphicsLegendNamesTheLoadsAndSupportsDrawn) {
    unitSettings() = UnitSettings{"[m]", 1, "[cm]", 1, "[kN]", 1, "[kN]", 1000, "[C]"};
    MDIGraphic& w = openRaft(1200, 800);
    ASSERT_TRUE(opened);
    // The extremes line of a result: "أقصى قيمة = " value " عند العقدة " node "، "
    // and the same for the minimum (words apart, the Arabic comma).
    choices.answer("عزوم mx");
    w.ShowGraphicKind(3);
    {
        std::vector<double> v;
        plat::TextFileReader in((raft() / "RAFT.PH3").string());
        while (!in.eof()) v.push_back(in.inputDouble());
        ASSERT_FALSE(v.empty());
        size_t mx = 0, mn = 0;
        for (size_t i = 1; i < v.size(); ++i) {
            if (v[i] > v[mx]) mx = i;
            if (v[i] < v[mn]) mn = i;
        }
        const std::string f = numberFormats().format[3];
        const std::string line = "أقصى قيمة = " + BasUnits::FormatValue(static_cast<float>(v[mx]), f) + " عند العقدة " +
                                 std::to_string(mx + 1) + "، أدنى قيمة = " +
                                 BasUnits::FormatValue(static_cast<float>(v[mn]), f) + " عند العقدة " +
                                 std::to_string(mn + 1);
        const std::vector<std::string> texts = drawnTexts(w.view.MetafileHandle);
        EXPECT_NE(std::find(texts.begin(), texts.end(), line), texts.end()) << line;
    }
    struct Case {
        std::string example, proda, title;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"raft", "RAFT", "نظام التحميل", {"P [kN]"}},
        {"slab_floor", "FLOOR", "شروط حدية", {"w=0"}},
        {"plane_frame", "FRAME", "شروط حدية", {"w=0", "u=0", "\u00D8=0"}},
    };
    for (const Case& c : cases) {
        const fs::path dir = c.example == "raft" ? raft() : calculatedExample(c.example, c.proda);
        ASSERT_FALSE(dir.empty()) << c.example;
        ASSERT_TRUE(w.openProject((dir / (c.proda + ".PO1")).string())) << c.example;
        choices.clear();
        choices.answer(c.title);
        w.ShowGraphicKind(17);
        ASSERT_EQ(w.state.ResultTitle, c.title) << c.example;
        ASSERT_EQ(w.ControlInitGraphic, 1) << c.example;
        const graphics::page::DrawnPage& pg = graphics::page::lastDrawnPage();
        std::vector<std::string> rows(pg.content.LegendTexts.begin() + 1, pg.content.LegendTexts.end());
        EXPECT_EQ(rows, c.rows) << c.example;
        const std::vector<std::string> texts = drawnTexts(w.view.MetafileHandle);
        for (const std::string& r : c.rows) EXPECT_NE(std::find(texts.begin(), texts.end(), r), texts.end()) << r;
        // the keys: the picture with its legend holds more shapes than without
        const int with = shapesOf(w.view.MetafileHandle);
        auto& show = graphics::page::legendSettings().ShowKey[static_cast<size_t>(pg.content.LegendKind)];
        show = false;
        ClsKalder::chooseControl = true;
        w.DrawGraphic();
        show = true;
        const int without = shapesOf(w.view.MetafileHandle);
        EXPECT_GE(with - without, static_cast<int>(c.rows.size())) << c.example;
    }
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
    unitSettings() = UnitSettings{};
}

// A double click on a node of either slab of a system shows that slab's
// value: the point is taken into the slab's own system, where its net lies.
TEST_F(GraphicsWindow, DoubleClickPicksTheNodeOfEachSlabOfASystem) {
    const fs::path dir = calculatedExample("slab_system", "SYSTEM", ".PO2");
    ASSERT_FALSE(dir.empty());
    auto wp = window();
    MDIGraphic& w = *wp;
    w.resize(1200, 800);
    w.show();
    ASSERT_TRUE(w.openProject((dir / "SYSTEM.PO2").string()));
    ASSERT_EQ(w.project()->list.NProject, 2);
    ASSERT_GT(w.project()->nets.at(2).Xo, 6.f) << "the second raft beside the first";
    const std::string title = "ضغوط التلامس q";
    choices.answer(title);
    w.ShowGraphicKind(3);
    ASSERT_EQ(w.state.ResultTitle, title);
    const int node = 20;
    std::vector<std::string> shown;
    for (int j : {1, 2}) {
        const graphics::SlabNet& net = w.project()->nets.at(static_cast<size_t>(j));
        // the node where it is drawn: local + the slab's origin (no turn)
        ASSERT_EQ(net.Beta, 0.f);
        const float x = net.XGriD[node] + net.Xo, y = net.YGriD[node] + net.yo;
        const size_t before = ui.messages().size();
        QTest::mouseDClick(w.frmGraphiK, Qt::LeftButton, {}, w.frmGraphiK->pixelOf(x, y));
        ASSERT_EQ(ui.messages().size(), before + 1) << "slab " << j;
        graphics::NodeValueMessage expected;
        ASSERT_TRUE(graphics::nodeValueMessage(*w.project(), j, node, title, expected));
        EXPECT_EQ(ui.messages().back().title, title);
        EXPECT_EQ(ui.messages().back().text, expected.text) << "slab " << j;
        shown.push_back(ui.messages().back().text);
    }
    EXPECT_NE(shown[0], shown[1]) << "the rafts carry different loads";
}

// The section export starts from the drawing range the picture shows: with a
// range set, the arbitrary section's line is offered as the range's diagonal,
// not the whole net's.
TEST_F(GraphicsWindow, TheSectionStartsFromTheDrawingRange) {
    MDIGraphic& w = openRaft(1200, 800);
    ASSERT_TRUE(opened);
    chooseFirstValues(w);
    const graphics::SlabNet& net = w.project()->nets.at(1);
    const float x0 = net.Xmin + 2, x1 = net.Xmin + (net.Xmax - net.Xmin) / 2;
    const float y0 = net.Ymin + 1, y1 = net.Ymin + (net.Ymax - net.Ymin) / 2;
    choices.onDialog("frmBereiche", [&](QDialog& d) {
        const QList<QLineEdit*> boxes = d.findChildren<QLineEdit*>("txtBereich");
        const float v[4] = {x0, x1, y0, y1};
        for (int i = 0; i < 4 && i < boxes.size(); ++i) boxes[i]->setText(QString::number(v[i]));
        if (auto* ok = d.findChild<QPushButton*>("CmdOK")) ok->click();
    });
    vorna_test::clickAction(w, "mnuBereich");
    ASSERT_TRUE(w.state.RangeSet);
    auto group = std::make_shared<FakeGroup>();
    w.setGroup(group);
    section_range::FrmSectionRang::OnShow = [](section_range::FrmSectionRang& f) { f.clickOK(); };
    choices.answer("قطاع إختياري");
    vorna_test::clickMenuItem(w, "MnuExportSection");
    section_range::FrmSectionRang::OnShow = nullptr;
    ASSERT_EQ(group->calls.size(), 1u);
    const plat::automation::Args& a = group->calls[0];
    ASSERT_EQ(a.size(), 21u);
    const std::string dim = numberFormats().format[8];
    auto rounded = [&](float v) { return std::stod(BasUnits::FormatValue(v, dim)); };
    EXPECT_NEAR(a[15].toDouble(), rounded(x0), 1e-4) << "the line starts at the range's corner";
    EXPECT_NEAR(a[16].toDouble(), rounded(y0), 1e-4);
    EXPECT_NEAR(a[17].toDouble(), rounded(x1), 1e-4) << "and ends at its opposite corner";
    EXPECT_NEAR(a[18].toDouble(), rounded(y1), 1e-4);
}

namespace {
const UnitSettings kFeetUnits{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"};
int decimalsOf(const std::string& t) {
    const size_t p = t.find('.');
    return p == std::string::npos ? 0 : static_cast<int>(t.size() - p - 1);
}
}  // namespace

// The level dialog of a contour of the settlements with the settlement
// format 0.000, in centimetres and in inches: every box in that format; OK
// with the boxes untouched draws the levels they show.
TEST_F(GraphicsWindow, TheLevelDialogShowsEveryBoxInTheResultsFormat) {
    const NumberFormats formats = numberFormats();
    const UnitSettings units = unitSettings();
    const graphics::page::PlotParameters plot = graphics::page::plotParameters();
    for (const bool feet : {false, true}) {
        SCOPED_TRACE(feet ? "in" : "cm");
        unitSettings() = feet ? kFeetUnits : units;
        numberFormats().format[1] = "0.000";
        graphics::page::plotParameters().ColourContours = false;
        graphics::page::plotParameters().ContourWithConstantInterval = true;
        MDIGraphic& w = openRaft(1200, 800);
        ASSERT_TRUE(opened);
        choices.clear();
        choices.answer(std::vector<std::string>{});  // the first result offered: the settlements
        std::array<std::string, 3> texts;
        choices.onDialog("frmContour", [&](QDialog& d) {
            auto& f = dynamic_cast<frmContour&>(d);
            texts = {f.TxtCmin->text().toStdString(), f.TxtCmax->text().toStdString(), f.TxtDc->text().toStdString()};
            f.CmdOK->click();
        });
        w.ShowGraphicKind(2);
        ASSERT_EQ(w.ControlInitGraphic, 1) << w.statusText().toStdString();
        const gres::GraphicState& drawn = gres::lastResultContext().graphic;
        ASSERT_EQ(drawn.UnitText, unitSettings().Unit_Length2Symb) << w.state.ResultTitle;
        for (const std::string& t : texts) EXPECT_EQ(decimalsOf(t), 3) << t;
        const gres::ContourLevels& l = gres::lastContourLevels();
        const double f = drawn.UnitFactor;
        EXPECT_NEAR(l.SngCmin * f, std::stod(texts[0]), 1e-6 * (1 + std::fabs(l.SngCmin * f)));
        EXPECT_NEAR(l.SngCmax * f, std::stod(texts[1]), 1e-6 * (1 + std::fabs(l.SngCmax * f)));
        EXPECT_NEAR(l.SngDc * f, std::stod(texts[2]), 1e-6 * (1 + std::fabs(l.SngDc * f)));
    }
    numberFormats() = formats;
    unitSettings() = units;
    graphics::page::plotParameters() = plot;
}

// The level table typed as a user types, in SI, in feet and with every number
// format "0": Enter on a level opens its editor with the level's text, Enter
// in the editor takes the typed level and leaves the table open; OK draws the
// level typed.
TEST_F(GraphicsWindow, EnterOnALevelOfTheLevelTableEditsIt) {
    const NumberFormats formats = numberFormats();
    const UnitSettings units = unitSettings();
    const graphics::page::PlotParameters plot = graphics::page::plotParameters();
    struct Case {
        const char* name;
        bool feet, coarse;
    } cases[] = {{"SI", false, false}, {"ft", true, false}, {"SI 0", false, true}, {"ft 0", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unitSettings() = c.feet ? kFeetUnits : units;
        numberFormats() = formats;
        if (c.coarse)
            for (std::string& f : numberFormats().format) f = "0";
        MDIGraphic& w = openRaft(1200, 800);
        ASSERT_TRUE(opened);
        graphics::page::plotParameters().ColourContours = false;
        graphics::page::plotParameters().ContourWithConstantInterval = false;
        choices.clear();
        choices.answer("عزوم mx");
        std::string offered, editor, typed;
        double first = 0;
        bool stayed = false;
        choices.onDialog("frmContourGridInput", [&](QDialog& d) {
            auto& f = dynamic_cast<frmContourGridInput&>(d);
            QTableWidget* g = f.GrdInput;
            if (g->rowCount() < 2) {
                f.CmdCancel->click();
                return;
            }
            first = g->item(0, 0)->text().toDouble();
            offered = g->item(1, 0)->text().toStdString();
            const int decimals = decimalsOf(offered);
            typed = QString::number((first + g->item(1, 0)->text().toDouble()) / 2, 'f', decimals).toStdString();
            g->setFocus();
            g->setCurrentCell(1, 0);
            QTest::keyClick(g, Qt::Key_Return);
            QLineEdit* box = nullptr;
            for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
                if (e->isVisible()) box = e;
            if (!box) {
                f.CmdCancel->click();
                return;
            }
            editor = box->text().toStdString();
            box->selectAll();
            QTest::keyClicks(box, QString::fromStdString(typed));
            QTest::keyClick(box, Qt::Key_Return);
            QApplication::processEvents();
            stayed = f.isVisible() && g->item(1, 0)->text().toStdString() == typed;
            f.cmdOK->click();
        });
        w.ShowGraphicKind(2);
        ASSERT_FALSE(offered.empty()) << "a level table of two levels at least";
        EXPECT_EQ(editor, offered) << "Enter opens the editor with the level's text";
        EXPECT_TRUE(stayed) << "Enter in the editor takes the level and keeps the table open";
        ASSERT_EQ(w.ControlInitGraphic, 1) << w.statusText().toStdString();
        const double f = gres::lastResultContext().graphic.UnitFactor;
        const gres::ContourLevels& l = gres::lastContourLevels();
        ASSERT_GE(l.IntNc, 2);
        const double second = (l.SngCmin + l.SngDv[1]) * f;
        EXPECT_NEAR(l.SngCmin * f, first, 1e-6 * (1 + std::fabs(first)));
        EXPECT_NEAR(second, std::stod(typed), 1e-5 * (1 + std::fabs(second))) << "the level typed is drawn";
    }
    numberFormats() = formats;
    unitSettings() = units;
    graphics::page::plotParameters() = plot;
}

// The section export offers the section-range dialog the elements the
// picture shows (those of the drawing range), and its kind list its own help.
TEST_F(GraphicsWindow, TheSectionExportOffersTheVisibleElementsAndItsOwnHelp) {
    MDIGraphic& w = openRaft(1200, 800);
    ASSERT_TRUE(opened);
    chooseFirstValues(w);
    auto group = std::make_shared<FakeGroup>();
    w.setGroup(group);
    const graphics::SlabNet& net = w.project()->nets.at(1);
    // the lower left quarter as the drawing range
    choices.onDialog("frmBereiche", [&](QDialog& d) {
        const QList<QLineEdit*> boxes = d.findChildren<QLineEdit*>("txtBereich");
        ASSERT_GE(boxes.size(), 4);
        boxes[1]->setText(QString::number(static_cast<double>((net.Xmin + net.Xmax) / 2)));
        boxes[3]->setText(QString::number(static_cast<double>((net.Ymin + net.Ymax) / 2)));
        d.findChild<QPushButton*>("CmdOK")->click();
    });
    vorna_test::clickMenuItem(w, "mnuBereich");
    ASSERT_TRUE(w.state.RangeSet);
    int inRange = 0;
    for (int32_t e = 1; e <= net.NE; ++e) {
        bool in = true;
        for (int j = 1; j <= static_cast<int>(net.FElement[e].Type); ++j)
            in = in && graphics::inDrawingRange(w.state.Range, net.XGriD[net.FElement[e].Node[j]], net.YGriD[net.FElement[e].Node[j]]);
        inRange += in;
    }
    ASSERT_GT(inRange, 0);
    ASSERT_LT(inRange, net.NE);
    // the help text of the list before: a result list's
    ClsKalder::HelpText = "نص قائمة سابقة";
    int offered = -1;
    choices.clear();
    choices.answer("قطاع في اتجاه-س");
    // the real dialog, cancelled once it has shown what it was given
    section_range::FrmSectionRang::OnShow = [&](section_range::FrmSectionRang& f) {
        QImage picture = f.previewImage();
        (void)picture;
        f.clickCancel();
    };
    if (!section_range::ClsSectionLib::DialogHook) section_range::installSectionRangeDialog(&w);
    auto keep = section_range::ClsSectionLib::DialogHook;
    section_range::ClsSectionLib::DialogHook = [&](section_range::RangeDialogData& d, std::string (&t)[4]) {
        offered = d.args ? d.args->NEExist : -1;
        return keep ? keep(d, t) : 0;
    };
    vorna_test::clickMenuItem(w, "MnuExportSection");
    section_range::ClsSectionLib::DialogHook = keep;
    section_range::FrmSectionRang::OnShow = nullptr;
    const std::string help = ClsKalder::HelpText;
    EXPECT_EQ(offered, inRange) << "the elements of the drawing range";
    EXPECT_TRUE(group->calls.empty()) << "cancelled: nothing sent";
    EXPECT_NE(help.find("عرض رسومي لإحدى النتائج"), std::string::npos) << help;
    EXPECT_EQ(help.find("نص قائمة سابقة"), std::string::npos) << help;
}

// The status bar shows the cursor's place on the slab in the user's length
// unit and dimension format, in metres and in feet.
TEST_F(GraphicsWindow, TheCursorPositionIsShownInTheUsersUnit) {
    const UnitSettings units = unitSettings();
    for (const bool feet : {false, true}) {
        SCOPED_TRACE(feet ? "ft" : "m");
        unitSettings() = feet ? kFeetUnits : units;
        MDIGraphic& w = openRaft(1200, 800);
        ASSERT_TRUE(opened);
        chooseFirstValues(w);
        auto* label = w.findChild<QLabel*>("lblCursorPosition");
        ASSERT_NE(label, nullptr);
        // from elsewhere first: a pointer already standing at the pixel moves nothing
        QTest::mouseMove(w.frmGraphiK, w.frmGraphiK->pixelOf(5, 3));
        QTest::mouseMove(w.frmGraphiK, w.frmGraphiK->pixelOf(6, 4));
        const graphics::SlabNet& net = w.project()->nets.at(1);
        const gdi::Point at = w.frmGraphiK->drawingPoint(w.frmGraphiK->pixelOf(6, 4));
        const std::string text = plat::withoutBidiMarks(label->text().toStdString());
        const double f = unitSettings().Unit_Length1Factor;
        const std::string& dim = numberFormats().format[8];
        EXPECT_NE(text.find("س = " + BasUnits::FormatValue(at.x / 100.0 * f, dim)), std::string::npos) << text;
        EXPECT_NE(text.find("ص = " + BasUnits::FormatValue(at.y / 100.0 * f, dim)), std::string::npos) << text;
        EXPECT_NE(text.find(unitSettings().Unit_Length1Symb), std::string::npos) << text;
        EXPECT_NEAR(at.x / 100.0, net.Xo + 6, 0.1);
        w.hide();  // the next window's pointer events go to the next window
    }
    unitSettings() = units;
}

// The picture export's save dialog carries its own Arabic title, without the
// toolkit's translation (a stray diacritic and joiner).
TEST_F(GraphicsWindow, ThePictureExportDialogHasItsArabicTitle) {
    MDIGraphic& w = openRaft(1200, 800);
    ASSERT_TRUE(opened);
    chooseFirstValues(w);
    std::string title;
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&title, timer] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d->property("answered").toBool()) return;
        timer->stop();
        title = d->windowTitle().toStdString();
        d->reject();
    });
    timer->start(10);
    vorna_test::clickMenuItem(w, "MnuWMFFile");
    delete timer;
    EXPECT_EQ(title, "حفظ باسم");
    EXPECT_EQ(title.find("\u064e"), std::string::npos);
    EXPECT_EQ(title.find("\u200d"), std::string::npos);
}

// The page number and the heading lines by keyboard: Enter walks the boxes to
// OK and Enter there takes the texts; Enter on a focused Cancel keeps them.
TEST_F(GraphicsWindow, PageNumberAndHeadingsAreTakenByEnterOnOk) {
    ASSERT_FALSE(raft().empty());
    MDIGraphic& w = openRaft(1400, 900);
    ASSERT_TRUE(opened);
    choices.answer("عزوم mx");
    w.ShowGraphicKind(5);
    bool closed = false;
    vorna_test::whenShown<FrmPageNo>([&](FrmPageNo& d) {
        d.txtPageNo->setText("12/3");
        closed = (vorna_test::enterUntilClosed(d, d.txtPageNo), !d.isVisible());
    });
    vorna_test::clickMenuItem(w, "MnuPageNo");
    EXPECT_TRUE(closed);
    EXPECT_EQ(graphics::drawingSettings().Seite, "12/3");
    closed = false;
    vorna_test::whenShown<FrmTitel>([&](FrmTitel& d) {
        d.txtTitelUe1->setText(QString::fromUtf8("عنوان جديد"));
        closed = (vorna_test::enterUntilClosed(d, d.txtTitelUe1), !d.isVisible());
    });
    vorna_test::clickMenuItem(w, "mnuTitle");
    EXPECT_TRUE(closed);
    EXPECT_EQ(w.state.TitelUe1, "عنوان جديد");
    closed = false;
    vorna_test::whenShown<FrmTitel>([&](FrmTitel& d) {
        d.txtTitelUe1->setText("x");
        d.activateWindow();
        d.CmdCancel->setFocus();
        QTest::keyClick(d.CmdCancel, Qt::Key_Return);
        closed = !d.isVisible();
    });
    vorna_test::clickMenuItem(w, "mnuTitle");
    EXPECT_TRUE(closed);
    EXPECT_EQ(w.state.TitelUe1, "عنوان جديد");
}
