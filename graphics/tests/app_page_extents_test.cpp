// The page extents of the graphics program on calculated examples, started as
// main starts it: the extents-only pass measures what the drawing then draws,
// draws nothing itself, and a drawing range gives the page its extents.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>
#include <QPrinter>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <functional>
#include <set>
#include <tuple>
#include <vector>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/core/cls_kalder.h"
#include "common/drawing/cls_kal_graphic.h"
#include "files/loads/slab_loads.h"
#include "graphics/app/graphic_start.h"
#include "graphics/core/choice_lists.h"
#include "graphics/core/draw_dispatcher.h"
#include "graphics/core/drawing_settings.h"
#include "graphics/core/graphic_kinds.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/page/core/page_layout.h"
#include "graphics/page/core/page_dialogs.h"
#include "graphics/page/core/page_settings.h"
#include "graphics/page/gui/page_windows.h"
#include <QRadioButton>
#include <QTest>
#include "graphics/results/result_graphics.h"
#include "graphics/solids/core/solid_model.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphic_program_app.h"
#include "graphics/tests/graphics_test_support.h"
#include "graphics/tests/plot_parameter_rows.h"
#include "platform/core/interaction.h"
#include "platform/core/text_file.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"
#include "testing/action_click.h"
#include "testing/program_start.h"

using namespace gtest_support;
using graphics::MDIGraphic;
using graphics::gt;

namespace {

QApplication& app() { return graphicProgramApp(); }

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

#ifdef VORNASOLVER
const fs::path& calculated(const std::string& example, const std::string& proda, const std::string& ext) {
    static std::map<std::string, fs::path> dirs;
    fs::path& d = dirs[example];
    if (d.empty()) d = calculatedExample(example, proda, ext);
    return d;
}
#endif

// The box of the points the first `count` records of a picture draw (all for
// a negative count): line ends, polygon corners, the boxes of ellipses and
// arcs, the anchors of texts.
struct Box {
    bool any = false;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    void add(double x, double y) {
        if (!any) x0 = x1 = x, y0 = y1 = y, any = true;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
};
int recordsNamed(gdi::HMETAFILE mf, const std::string& name) {
    int n = 0;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf)) n += gdi::MetaFunctionName(c.function) == name;
    return n;
}
Box pictureBox(gdi::HMETAFILE mf, int count) {
    Box b;
    int n = 0;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf)) {
        if (count >= 0 && n++ >= count) break;
        const std::string f = gdi::MetaFunctionName(c.function);
        size_t take = 0;
        if (f == "LineTo" || f == "MoveTo" || f == "TextOut") take = 2;
        else if (f == "Ellipse" || f == "Rectangle" || f == "Arc" || f == "Pie" || f == "Chord") take = 4;
        else if (f == "Polygon" || f == "Polyline") take = c.params.size();
        for (size_t i = 0; i + 1 < std::min(take, c.params.size()); i += 2) b.add(c.params[i], c.params[i + 1]);
    }
    return b;
}

// How far a text of the first `count` records can reach past its anchor at
// most: its characters, each no wider than the tallest font of the picture.
double textReach(gdi::HMETAFILE mf, int count) {
    double height = 0, reach = 0;
    int n = 0;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf)) {
        if (count >= 0 && n++ >= count) break;
        const std::string f = gdi::MetaFunctionName(c.function);
        if (f == "CreateFont") height = std::max(height, std::abs(double(c.font.height)));
        if (f == "TextOut") reach = std::max(reach, double(QString::fromStdString(c.text).size()));
    }
    return reach * height;
}

// The page extents of a laid-out sheet hold every point its pictures drew and
// each of their texts whole: the anchors inside, and the extents no farther
// out than a text reaches past its anchor (one device unit for the rounding).
void expectPageHoldsThePictures(const graphics::ViewState& v) {
    const double f = 100 * VORNAGraphicClass::AdjustmentFactor();
    const Box drawn = pictureBox(v.MetafileHandle, v.PictureRecords);
    ASSERT_TRUE(drawn.any);
    const double reach = textReach(v.MetafileHandle, v.PictureRecords) + 1;
    EXPECT_LE(v.PageXmin * f, drawn.x0 + 1);
    EXPECT_GE(v.PageXmax * f, drawn.x1 - 1);
    EXPECT_LE(v.PageYmin * f, drawn.y0 + 1);
    EXPECT_GE(v.PageYmax * f, drawn.y1 - 1);
    EXPECT_GE(v.PageXmin * f, drawn.x0 - reach);
    EXPECT_LE(v.PageXmax * f, drawn.x1 + reach);
    EXPECT_GE(v.PageYmin * f, drawn.y0 - reach);
    EXPECT_LE(v.PageYmax * f, drawn.y1 + reach);
}

// The plot parameters for one test: no scaled axes, slab dimensions or axes
// symbols (they widen the page beyond the picture).
struct NoScaledAxes {
    NoScaledAxes() : saved(graphics::page::plotParameters()) { graphics::page::plotParameters().DrawAxes = false; }
    ~NoScaledAxes() { graphics::page::plotParameters() = saved; }
    graphics::page::PlotParameters saved;
};

class PageExtents : public ::testing::Test {
protected:
    std::unique_ptr<MDIGraphic> window() {
        auto w = std::make_unique<MDIGraphic>();
        graphics::installGraphicWindow(*w);
        // the start-up read the plot parameters: the page items that reach past the picture stay off
        graphics::page::PlotParameters& pp = graphics::page::plotParameters();
        pp.DrawAxes = pp.SlabDimension = pp.AxisDirection = false;
        w->resize(1400, 900);
        w->show();
        settle();
        return w;
    }
    // Draws the kind with its first result offered; false when it was not drawn.
    bool draw(MDIGraphic& w, int kind) {
        choices.clear();
        choices.answer(std::vector<std::string>{});
        if (kind == 24 || kind == 27) w.ShowGirderResults(kind == 24 ? 1 : 2);  // the girder results' menu
        else w.ShowGraphicKind(kind);
        settle();
        return w.state.GraphicType == kind && w.ControlInitGraphic == 1 && w.view.MetafileHandle != 0;
    }
    // The same request the window makes when it draws.
    graphics::DrawRequest request(MDIGraphic& w) {
        graphics::DrawRequest r;
        r.project = const_cast<graphics::GraphicProject*>(w.project());
        r.state = &w.state;
        r.view = &w.view;
        r.controlInitGraphic = &w.ControlInitGraphic;
        return r;
    }
    QApplication& qapp = app();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    ChoiceDriver choices;
    NoScaledAxes axes;
};

}  // namespace

#ifdef VORNASOLVER
// On a raft (isometric results turned in the view, circles, distribution
// curves, reactions), on a system of two slabs and on a plane frame: the page
// extents of the laid-out sheet are the box of every point the pictures then
// drew (to one device unit, the rounding of the recording), and the ordinates
// reach beyond the net where the kind draws them.
TEST_F(PageExtents, TheMeasuredExtentsAreThoseOfThePicturesDrawn) {
    struct Case {
        const char* example;
        const char* proda;
        const char* ext;
        int kind;
        bool beyondNet;  // the result's ordinates reach past the net
    };
    const Case cases[] = {{"layered_raft", "LAYERED", ".PO1", 1, true},  {"layered_raft", "LAYERED", ".PO1", 5, true},
                          {"layered_raft", "LAYERED", ".PO1", 4, true},  {"layered_raft", "LAYERED", ".PO1", 2, false},
                          {"slab_system", "SYSTEM", ".PO2", 1, true},    {"slab_system", "SYSTEM", ".PO2", 5, true},
                          {"plane_frame", "FRAME", ".PO1", 27, true}};
    struct KeptUnits {
        const UnitSettings units = unitSettings();
        ~KeptUnits() { unitSettings() = units; }
    } kept;
    const UnitSettings& saved = kept.units;
    const UnitSettings cm{"[سم]", 100, "[سم]", 1, "[كن]", 1, "[كن/سم2]", 1e-4, "[°C]"};
    const UnitSettings ft{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"};
    for (const UnitSettings& u : {saved, cm, ft})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.example) + " kind " + std::to_string(c.kind) + " in " + u.Unit_Length1Symb);
        unitSettings() = u;
        const fs::path dir = calculated(c.example, c.proda, c.ext);
        ASSERT_FALSE(dir.empty());
        auto w = window();
        ASSERT_TRUE(w->openProject((dir / (std::string(c.proda) + c.ext)).string()));
        ASSERT_TRUE(draw(*w, c.kind)) << w->statusText().toStdString();
        const graphics::ViewState& v = w->view;
        const double f = 100 * VORNAGraphicClass::AdjustmentFactor();
        ASSERT_GT(v.PictureRecords, 0);
        const Box drawn = pictureBox(v.MetafileHandle, v.PictureRecords);
        ASSERT_TRUE(drawn.any);
        ASSERT_GT(drawn.x1 - drawn.x0, f) << "wider than the minimum page of 1 m";
        ASSERT_GT(drawn.y1 - drawn.y0, f);
        expectPageHoldsThePictures(v);
        // the sheet holds everything drawn, the page items too
        const Box all = pictureBox(v.MetafileHandle, -1);
        EXPECT_GE(all.x0, v.Xmin * f - 1);
        EXPECT_LE(all.x1, v.Xmax * f + 1);
        EXPECT_GE(all.y0, v.Ymin * f - 1);
        EXPECT_LE(all.y1, v.Ymax * f + 1);
        // the nets alone, through the same view
        float nx0 = 0, nx1 = 0, ny0 = 0, ny1 = 0;
        ASSERT_TRUE(graphics::netExtents(*w->project(), nx0, nx1, ny0, ny1));
        const double grow = std::max({nx0 - v.PageXmin, v.PageXmax - nx1, ny0 - v.PageYmin, v.PageYmax - ny1});
        if (c.beyondNet) {
            EXPECT_GT(grow, 0.01) << "the ordinates are measured, not the net alone";
        }
        EXPECT_GE(grow, -1e-3) << "the net lies on the page";
    }
    unitSettings() = saved;
}

// A measuring pass draws nothing: the window's picture and its records stay,
// the drawing target is given back, no message reaches the user, and the box
// it returns is the page extents the drawing was laid out from.
TEST_F(PageExtents, AMeasuringPassDrawsNothing) {
    const fs::path dir = calculated("layered_raft", "LAYERED", ".PO1");
    ASSERT_FALSE(dir.empty());
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "LAYERED.PO1").string()));
    for (int kind : {1, 4}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(draw(*w, kind)) << w->statusText().toStdString();
        const gdi::HMETAFILE shown = w->view.MetafileHandle;
        const int records = gdi::MetaFileRecordCount(shown);
        const int32_t target = ClsKalGraphic::TargetDevice_hDC;
        const size_t messages = ui.messages().size();
        const graphics::ViewState before = w->view;
        const int16_t ci = w->ControlInitGraphic;
        graphics::DrawRequest r = request(*w);
        float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        ASSERT_TRUE(graphics::measureCurrentGraphic(r, x0, x1, y0, y1));
        EXPECT_EQ(w->view.MetafileHandle, shown);
        EXPECT_EQ(gdi::MetaFileRecordCount(shown), records);
        EXPECT_EQ(ClsKalGraphic::TargetDevice_hDC, target);
        EXPECT_FALSE(w->view.Recording);
        EXPECT_EQ(ui.messages().size(), messages);
        EXPECT_EQ(w->ControlInitGraphic, ci);
        EXPECT_EQ(w->view.Xmin, before.Xmin);
        EXPECT_EQ(w->view.PageXmax, before.PageXmax);
        const float tol = 1.0f / (100 * VORNAGraphicClass::AdjustmentFactor());
        EXPECT_NEAR(x0, before.PageXmin, tol);
        EXPECT_NEAR(x1, before.PageXmax, tol);
        EXPECT_NEAR(y0, before.PageYmin, tol);
        EXPECT_NEAR(y1, before.PageYmax, tol);
    }
}

// The range dialog confirmed with the right half of the raft in x and the
// lower half in y: the page extents are those of the nodes in that range (the
// level lines stay in the net; the border's reference marks may reach a
// little past it), far smaller than the whole net's, every point drawn lies
// on the sheet and every word on the printed page. A range without a node
// keeps the page extents; cancelling the dialog keeps the page.
TEST_F(PageExtents, ThePageExtentsFollowTheDrawingRange) {
    const fs::path dir = calculated("layered_raft", "LAYERED", ".PO1");
    ASSERT_FALSE(dir.empty());
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "LAYERED.PO1").string()));
    ASSERT_TRUE(draw(*w, 2)) << w->statusText().toStdString();
    const graphics::SlabNet& net = w->project()->nets.at(1);
    const float xs = (net.Xmin + net.Xmax) / 2, ys = net.Ymin, xe = net.Xmax, ye = (net.Ymin + net.Ymax) / 2;
    const float wholeWidth = w->view.PageXmax - w->view.PageXmin;
    // the nodes in the range, global (the slab's origin and angle)
    VORNAGraphicClass::Xo = net.Xo, VORNAGraphicClass::yo = net.yo, VORNAGraphicClass::Beta = net.Beta;
    VORNAGraphicClass g;
    Box nodes;
    for (int32_t k = 1; k <= net.NK; ++k) {
        const float x = net.XGriD[static_cast<size_t>(k)], y = net.YGriD[static_cast<size_t>(k)];
        if (x < xs - 1e-4f || x > xe + 1e-4f || y < ys - 1e-4f || y > ye + 1e-4f) continue;
        float gx = 0, gy = 0;
        g.LocalToGlobal(x, y, gx, gy);
        nodes.add(gx, gy);
    }
    ASSERT_TRUE(nodes.any);
    choices.onDialog("frmBereiche", [&](QDialog& d) {
        const QList<QLineEdit*> boxes = d.findChildren<QLineEdit*>("txtBereich");
        ASSERT_GE(boxes.size(), 4);
        const float v[4] = {xs, xe, ys, ye};
        for (int i = 0; i < 4; ++i) boxes[i]->setText(QString::number(static_cast<double>(v[i]), 'f', 4));
        d.findChild<QPushButton*>("CmdOK")->click();
    });
    vorna_test::clickAction(*w, "mnuBereich");
    settle();
    ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
    ASSERT_TRUE(w->state.RangeSet);
    const graphics::ViewState& v = w->view;
    const float mark = graphics::page::pageDrawingSettings().ordinate[10] * v.DrawingScale + 0.01f;
    EXPECT_LE(v.PageXmin, nodes.x0 + 0.01);
    EXPECT_GE(v.PageXmax, nodes.x1 - 0.01);
    EXPECT_LE(v.PageYmin, nodes.y0 + 0.01);
    EXPECT_GE(v.PageYmax, nodes.y1 - 0.01);
    EXPECT_GE(v.PageXmin, nodes.x0 - mark);
    EXPECT_LE(v.PageXmax, nodes.x1 + mark);
    EXPECT_GE(v.PageYmin, nodes.y0 - mark);
    EXPECT_LE(v.PageYmax, nodes.y1 + mark);
    EXPECT_LT(v.PageXmax - v.PageXmin, 0.75f * wholeWidth);
    const double f = 100 * VORNAGraphicClass::AdjustmentFactor();
    const Box all = pictureBox(v.MetafileHandle, -1);
    EXPECT_GE(all.x0, v.Xmin * f - 1);
    EXPECT_LE(all.x1, v.Xmax * f + 1);
    EXPECT_GE(all.y0, v.Ymin * f - 1);
    EXPECT_LE(all.y1, v.Ymax * f + 1);
    // with the coordinate-axes symbol, measured with the pictures: still all on the sheet
    graphics::page::plotParameters().AxisDirection = true;
    ClsKalder::chooseControl = true;  // as a confirmed settings dialog leaves it
    w->DrawGraphic();
    settle();
    ASSERT_EQ(w->ControlInitGraphic, 1);
    const Box withAxes = pictureBox(v.MetafileHandle, -1);
    EXPECT_GT(withAxes.x1, all.x1) << "the symbol's x arrow lies right of the net";
    EXPECT_GE(withAxes.x0, v.Xmin * f - 1);
    EXPECT_LE(withAxes.x1, v.Xmax * f + 1);
    EXPECT_GE(withAxes.y0, v.Ymin * f - 1);
    EXPECT_LE(withAxes.y1, v.Ymax * f + 1);
    // a range beside the net holds no node: refused in its dialog, the range and the page stay
    {
        const graphics::ViewState shown = v;
        const graphics::page::DrawingRangeValues range = w->state.Range;
        bool stayed = false;
        ui.clear();
        choices.onDialog("frmBereiche", [&](QDialog& d) {
            const QList<QLineEdit*> boxes = d.findChildren<QLineEdit*>("txtBereich");
            ASSERT_GE(boxes.size(), 4);
            const double beside[4] = {net.Xmax + 10.0, net.Xmax + 12.0, net.Ymax + 10.0, net.Ymax + 12.0};
            for (int i = 0; i < 4; ++i) boxes[i]->setText(QString::number(beside[i], 'f', 4));
            d.findChild<QPushButton*>("CmdOK")->click();
            stayed = d.isVisible();
            d.reject();
        });
        vorna_test::clickAction(*w, "mnuBereich");
        settle();
        EXPECT_TRUE(stayed) << "refused: the dialog stays open";
        EXPECT_EQ(ui.messages().size(), 1u);
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        EXPECT_EQ(w->state.Range.XStart, range.XStart);
        EXPECT_EQ(w->state.Range.XEnd, range.XEnd);
        EXPECT_EQ(v.PageXmin, shown.PageXmin);
        EXPECT_EQ(v.PageXmax, shown.PageXmax);
        EXPECT_EQ(v.PageYmin, shown.PageYmin);
        EXPECT_EQ(v.PageYmax, shown.PageYmax);
    }
    // on paper: the printed page holds every word of the sheet
    {
        bool printDialog = false;
        choices.onDialog("", [&](QDialog& d) {
            printDialog = true;
            d.accept();
        });
        vorna_test::clickAction(*w, "mnuPrintGraphic");
        settle();
        ASSERT_TRUE(printDialog);
        ASSERT_NE(w->printer, nullptr);
        if (w->printer->outputFormat() == QPrinter::PdfFormat) {
            const fs::path pdf = w->printer->outputFileName().toStdString();
            ASSERT_TRUE(fs::exists(pdf));
            const fs::path html = pdf.string() + ".html";
            const std::string cmd = "pdftotext -bbox '" + pdf.string() + "' '" + html.string() + "'";
            ASSERT_EQ(std::system(cmd.c_str()), 0);
            std::ifstream in(html);
            const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // the number of attribute `name` after position at
            auto attr = [&](size_t at, const std::string& name) {
                const size_t p = body.find(name + "=\"", at);
                return p == std::string::npos ? -1e9 : std::stod(body.substr(p + name.size() + 2, 20));
            };
            const size_t page = body.find("<page ");
            ASSERT_NE(page, std::string::npos);
            const double pw = attr(page, "width"), ph = attr(page, "height");
            ASSERT_GT(pw, 100);
            ASSERT_GT(ph, 100);
            int words = 0;
            for (size_t at = body.find("<word "); at != std::string::npos; at = body.find("<word ", at + 1)) {
                ++words;
                const double a = attr(at, "xMin"), b = attr(at, "yMin"), c = attr(at, "xMax"), d = attr(at, "yMax");
                EXPECT_TRUE(a >= 0 && b >= 0 && c <= pw && d <= ph) << "a word beyond the page at " << a << "," << b;
            }
            EXPECT_GT(words, 5) << "the page items and the contour labels";
        }
    }
    // a cancelled range dialog changes nothing
    const graphics::ViewState kept = v;
    choices.onDialog("frmBereiche", [](QDialog& d) { d.findChild<QPushButton*>("CmdCancel")->click(); });
    vorna_test::clickAction(*w, "mnuBereich");
    settle();
    EXPECT_EQ(v.PageXmin, kept.PageXmin);
    EXPECT_EQ(v.PageXmax, kept.PageXmax);
    EXPECT_EQ(v.PageYmin, kept.PageYmin);
    EXPECT_EQ(v.PageYmax, kept.PageYmax);
}

// The support reaction V added over a plan is drawn as circle diagrams, one
// filled circle at every node whose stored reaction is not 0 (the zero nodes
// are passed over); over a turned view it is drawn as arrows, without circles.
TEST_F(PageExtents, TheReactionLayerIsCirclesInPlanAndArrowsInATurnedView) {
    const fs::path dir = calculated("slab_floor", "FLOOR", ".PO1");
    ASSERT_FALSE(dir.empty());
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "FLOOR.PO1").string()));
    const int32_t nk = w->project()->nets.at(1).NK;
    int supported = 0;
    {
        plat::TextFileReader in((dir / "FLOOR.H10").string());
        for (int32_t k = 1; k <= nk; ++k) supported += static_cast<float>(in.inputDouble()) != 0.0f;
    }
    ASSERT_GT(supported, 0);
    ASSERT_LT(supported, nk);
    auto addReactionV = [&] {
        choices.clear();
        choices.answer(std::vector<std::string>{graphics::dataLayerTitle(gt(GraphicType::AddData_ReactionV))});
        vorna_test::clickAction(*w, "mnuAddData");
        settle();
        ASSERT_EQ(w->state.AddedDataLayers, std::vector<int32_t>{gt(GraphicType::AddData_ReactionV)});
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
    };
    ASSERT_TRUE(draw(*w, 1)) << w->statusText().toStdString();
    const int isoLines = recordsNamed(w->view.MetafileHandle, "LineTo");
    ASSERT_TRUE(draw(*w, 3)) << w->statusText().toStdString();
    const int plain = recordsNamed(w->view.MetafileHandle, "Chord");
    addReactionV();
    EXPECT_EQ(recordsNamed(w->view.MetafileHandle, "Chord") - plain, supported);
    // turned: the isometric view carries the arrows
    ASSERT_TRUE(draw(*w, 1)) << w->statusText().toStdString();
    if (w->state.AddedDataLayers.empty()) addReactionV();
    EXPECT_EQ(recordsNamed(w->view.MetafileHandle, "Chord"), 0);
    EXPECT_GT(recordsNamed(w->view.MetafileHandle, "LineTo"), isoLines);
}
#endif

#ifdef VORNASOLVER
// The load layer of the data plan draws only the loads in the drawing range:
// with the left or the right half of the raft in x every point of the picture
// lies within that half, widened by the largest load symbol and its label.
TEST_F(PageExtents, TheLoadLayerFollowsTheDrawingRange) {
    const fs::path dir = calculated("layered_raft", "LAYERED", ".PO1");
    ASSERT_FALSE(dir.empty());
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "LAYERED.PO1").string()));
    choices.clear();
    choices.answer(std::string("نظام التحميل"));
    w->ShowGraphicKind(17);
    settle();
    ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
    ASSERT_EQ(w->state.ResultTitle, "نظام التحميل");
    const graphics::SlabNet& net = w->project()->nets.at(1);
    ASSERT_EQ(net.Beta, 0.0f);
    const float mid = (net.Xmin + net.Xmax) / 2;
    const float wholeWidth = w->view.PageXmax - w->view.PageXmin;
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left ? "left half" : "right half");
        const float xs = left ? net.Xmin : mid, xe = left ? mid : net.Xmax;
        choices.onDialog("frmBereiche", [&](QDialog& d) {
            const QList<QLineEdit*> boxes = d.findChildren<QLineEdit*>("txtBereich");
            ASSERT_GE(boxes.size(), 4);
            const double v[4] = {xs, xe, net.Ymin, net.Ymax};
            for (int i = 0; i < 4; ++i) boxes[i]->setText(QString::number(v[i], 'f', 4));
            d.findChild<QPushButton*>("CmdOK")->click();
        });
        vorna_test::clickAction(*w, "mnuBereich");
        settle();
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        const graphics::ViewState& v = w->view;
        const double f = 100 * VORNAGraphicClass::AdjustmentFactor();
        // the largest symbol (load ordinate, mm of paper) and a label beside it
        const double reach = (graphics::page::pageDrawingSettings().ordinate[3] + 10.0) * v.DrawingScale;
        const Box drawn = pictureBox(v.MetafileHandle, v.PictureRecords);
        ASSERT_TRUE(drawn.any);
        EXPECT_GE(drawn.x0 / f, net.Xo + xs - reach);
        EXPECT_LE(drawn.x1 / f, net.Xo + xe + reach);
        EXPECT_LT(v.PageXmax - v.PageXmin, 0.5f * wholeWidth + 2 * static_cast<float>(reach));
    }
}
#endif

#ifdef VORNASOLVER
// The largest value is drawn with the ordinate length of its kind on the
// paper: in the turned isometric view after the projection (a vertical of
// length L shows as L times the sheet height y' of a vertical unit line, so
// the value scale is o / (y' M) metres per unit), in plan as it is.
TEST_F(PageExtents, TheLargestValueIsDrawnWithTheOrdinateLengthOnThePaper) {
    const fs::path dir = calculated("layered_raft", "LAYERED", ".PO1");
    ASSERT_FALSE(dir.empty());
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "LAYERED.PO1").string()));
    const graphics::page::PageDrawingSettings& ds = graphics::page::pageDrawingSettings();
    struct Case {
        int kind;
        size_t ordinate;
        bool turned;
    };
    for (const Case& c : {Case{1, 11, true}, Case{4, 13, false}, Case{5, 14, false}}) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(draw(*w, c.kind)) << w->statusText().toStdString();
        const gres::ResultContext& r = gres::lastResultContext();
        ASSERT_GT(r.graphic.LargestValue, 0);
        double vx = 0, vy = 0, vz = 1;
        VORNAGraphicClass().RotationPt(vx, vy, vz);
        if (c.turned) {
            ASSERT_GT(std::fabs(vy), 0.05);
            ASSERT_LT(std::fabs(vy), 0.95) << "the view shortens a vertical";
        }
        const double onSheet = r.view.ValueScale * r.graphic.LargestValue * (c.turned ? std::fabs(vy) : 1.0);
        EXPECT_NEAR(onSheet, ds.ordinate[c.ordinate] * w->view.DrawingScale, 1e-4 * onSheet);
    }
}
#endif

#ifdef VORNASOLVER
// The slab thickness added over the turned isometric result is drawn with the
// ordinate of the thickness, not the result's: its largest thickness t shows
// as the thickness ordinate o12 on the sheet (value scale o12 / (y' t) metres
// per metre, y' the sheet height of a vertical unit line), while the result
// keeps its own scale (o11 / (y' M)) on the page after the layer. The page
// holds the picture with the layer.
TEST_F(PageExtents, AnAddedLayerIsDrawnWithTheOrdinateOfItsOwnKind) {
    const fs::path dir = calculated("layered_raft", "LAYERED", ".PO1");
    ASSERT_FALSE(dir.empty());
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "LAYERED.PO1").string()));
    // a thickness ordinate unlike the result's tells the two scales apart
    struct ThicknessOrdinate {
        ThicknessOrdinate() : saved(graphics::drawingSettings().OrdinateVal) {
            std::vector<float>& o = graphics::drawingSettings().OrdinateVal;
            if (o.size() < 21) o.resize(21, 0.0f);
            o[12] = 2.5f * std::max(graphics::page::pageDrawingSettings().ordinate[11], 1.0f);
        }
        ~ThicknessOrdinate() { graphics::drawingSettings().OrdinateVal = saved; }
        std::vector<float> saved;
    } thicker;
    // the thickness as ordinates at the element corners, not as solids
    struct NoSolids {
        NoSolids() : saved(graphics::page::plotParameters().DrawSolidElements) {
            graphics::page::plotParameters().DrawSolidElements = false;
        }
        ~NoSolids() { graphics::page::plotParameters().DrawSolidElements = saved; }
        bool saved;
    } lines;
    const graphics::page::PageDrawingSettings& ds = graphics::page::pageDrawingSettings();
    ASSERT_TRUE(draw(*w, 1)) << w->statusText().toStdString();
    const float largest = gres::lastResultContext().graphic.LargestValue;
    ASSERT_GT(largest, 0);
    const int plainLines = recordsNamed(w->view.MetafileHandle, "LineTo");
    const std::string thickness = graphics::dataLayerTitle(gt(GraphicType::AddData_SlabThickness));
    ASSERT_EQ(thickness, "تخانة البلاطة");
    choices.clear();
    choices.answer(std::vector<std::string>{thickness});
    vorna_test::clickAction(*w, "mnuAddData");
    settle();
    ASSERT_EQ(w->state.AddedDataLayers, std::vector<int32_t>{gt(GraphicType::AddData_SlabThickness)});
    ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
    ASSERT_NE(ds.ordinate[11], ds.ordinate[12]);
    EXPECT_GT(recordsNamed(w->view.MetafileHandle, "LineTo"), plainLines) << "the thickness is drawn";
    const gres::ResultContext& layer = gres::lastResultContext();
    ASSERT_EQ(layer.graphic.ResultTitle, thickness);
    float t = 0;
    for (int32_t i = 1; i <= layer.net.NElementGroup; ++i) t = std::max(t, layer.net.GroupThickness.at(static_cast<size_t>(i)));
    ASSERT_GT(t, 0);
    double vx = 0, vy = 0, vz = 1;
    VORNAGraphicClass().RotationPt(vx, vy, vz);
    ASSERT_GT(std::fabs(vy), 0.05);
    ASSERT_LT(std::fabs(vy), 0.95) << "the view shortens a vertical";
    const double scale = w->view.DrawingScale;
    const double layerOnSheet = layer.view.ValueScale * t * std::fabs(vy);
    EXPECT_NEAR(layerOnSheet, ds.ordinate[12] * scale, 1e-4 * ds.ordinate[12] * scale);
    const double resultOnSheet = w->view.ValueScale * largest * std::fabs(vy);
    EXPECT_NEAR(resultOnSheet, ds.ordinate[11] * scale, 1e-4 * ds.ordinate[11] * scale);
    EXPECT_NEAR(graphics::page::lastDrawnPage().boxes.ValueScale, w->view.ValueScale, 1e-6 * w->view.ValueScale);
    // the measured page is the box of the picture with the layer
    expectPageHoldsThePictures(w->view);
}
#endif

// After the range dialog the window shows the whole page of the range: the
// title block and headings in view at 100 %, as after any new layout; the
// same after the range is set back to the whole slab.
TEST_F(PageExtents, TheRangeIsShownAsAWholePage) {
    const fs::path dir = calculated("layered_raft", "LAYERED", ".PO1");
    ASSERT_FALSE(dir.empty());
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "LAYERED.PO1").string()));
    ASSERT_TRUE(draw(*w, 2)) << w->statusText().toStdString();
    const graphics::SlabNet& net = w->project()->nets.at(1);
    auto confirm = [&](float xs, float xe, float ys, float ye) {
        choices.onDialog("frmBereiche", [&](QDialog& d) {
            const QList<QLineEdit*> boxes = d.findChildren<QLineEdit*>("txtBereich");
            ASSERT_GE(boxes.size(), 4);
            const float v[4] = {xs, xe, ys, ye};
            for (int i = 0; i < 4; ++i) boxes[i]->setText(QString::number(static_cast<double>(v[i]), 'f', 4));
            d.findChild<QPushButton*>("CmdOK")->click();
        });
        vorna_test::clickMenuItem(*w, "mnuBereich");
        settle();
    };
    const float halfX = (net.Xmin + net.Xmax) / 2, halfY = (net.Ymin + net.Ymax) / 2;
    for (const auto& r : {std::array<float, 4>{halfX, net.Xmax, net.Ymin, halfY},
                          std::array<float, 4>{net.Xmin, net.Xmax, net.Ymin, net.Ymax}}) {
        SCOPED_TRACE(std::to_string(r[0]) + ".." + std::to_string(r[1]));
        confirm(r[0], r[1], r[2], r[3]);
        ASSERT_EQ(w->ControlInitGraphic, 1);
        const graphics::ViewState& v = w->view;
        const double g = 100.0 * VORNAGraphicClass::AdjustmentFactor();
        EXPECT_NEAR(v.ViewWidth, (v.Xmax - v.Xmin) * g, 1.0) << "the whole sheet's width";
        EXPECT_NEAR(v.ViewHeight, (v.Ymax - v.Ymin) * g, 1.0);
        EXPECT_NEAR(v.ViewOriginX, v.Xmin * g, 1.0);
        EXPECT_NEAR(v.ViewOriginY, v.Ymin * g, 1.0);
        EXPECT_EQ(w->CmbZoom->currentText().toStdString(), "100");
        EXPECT_EQ(w->frmGraphiK->HSbgrh->value(), 0);
        EXPECT_EQ(w->frmGraphiK->VSbgrh->value(), 0);
    }
}

// A range that holds no node of the net (beside the 12 x 8 m slab) is
// refused in its dialog, in metres and in feet, naming the range, the net's
// extents and the net's file; the dialog stays open, nothing is drawn anew.
TEST_F(PageExtents, ARangeWithoutANodeIsRefused) {
    const fs::path dir = calculated("raft", "RAFT", ".PO1");
    ASSERT_FALSE(dir.empty());
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
    ASSERT_TRUE(draw(*w, 3)) << w->statusText().toStdString();
    const UnitSettings saved = unitSettings();
    for (const bool feet : {false, true}) {
        SCOPED_TRACE(feet ? "ft" : "m");
        if (feet) unitSettings() = UnitSettings{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"};
        const double f = unitSettings().Unit_Length1Factor;
        const int32_t picture = w->view.MetafileHandle;
        ui.clear();
        bool stayed = false;
        choices.onDialog("frmBereiche", [&](QDialog& d) {
            const QList<QLineEdit*> boxes = d.findChildren<QLineEdit*>("txtBereich");
            ASSERT_GE(boxes.size(), 4);
            const double v[4] = {20, 30, 20, 30};
            for (int i = 0; i < 4; ++i) boxes[i]->setText(QString::number(v[i] * f, 'f', 2));
            d.findChild<QPushButton*>("CmdOK")->click();
            stayed = d.isVisible();
            d.reject();
        });
        vorna_test::clickMenuItem(*w, "mnuBereich");
        settle();
        EXPECT_TRUE(stayed) << "the dialog stays open";
        ASSERT_EQ(ui.messages().size(), 1u);
        const std::string& m = ui.messages()[0].text;
        EXPECT_NE(m.find("RAFT.PL6"), std::string::npos) << m;
        EXPECT_NE(m.find(BasUnits::FormatValue(20 * f, numberFormats().format[8])), std::string::npos) << m;
        EXPECT_NE(m.find(BasUnits::FormatValue(12 * f, numberFormats().format[8])), std::string::npos) << "the net's end: " << m;
        EXPECT_NE(m.find(unitSettings().Unit_Length1Symb), std::string::npos) << m;
        EXPECT_TRUE(ui.messages()[0].rightToLeft());
        EXPECT_FALSE(w->state.RangeSet) << "no range was set";
        EXPECT_EQ(w->view.MetafileHandle, picture) << "nothing drawn anew";
    }
    // A range at the corner (12, 8) is taken, typed in feet; its untouched ends stay the net's.
    const float f = static_cast<float>(unitSettings().Unit_Length1Factor);
    choices.onDialog("frmBereiche", [&](QDialog& d) {
        const QList<QLineEdit*> boxes = d.findChildren<QLineEdit*>("txtBereich");
        ASSERT_GE(boxes.size(), 4);
        boxes[0]->setText(QString::number(static_cast<double>(11.0f * f), 'f', 2));
        boxes[2]->setText(QString::number(static_cast<double>(7.0f * f), 'f', 2));
        d.findChild<QPushButton*>("CmdOK")->click();
    });
    vorna_test::clickAction(*w, "mnuBereich");
    settle();
    unitSettings() = saved;
    EXPECT_TRUE(w->state.RangeSet);
    EXPECT_EQ(w->state.Range.XEnd, w->project()->nets.at(1).Xmax) << "the untouched end box keeps the net's end exactly";
    EXPECT_EQ(w->state.Range.YEnd, w->project()->nets.at(1).Ymax);
}

#ifdef VORNASOLVER
namespace {

// The range dialog of the window confirmed with a range (local metres).
void confirmRange(ChoiceDriver& choices, MDIGraphic& w, float xs, float xe, float ys, float ye) {
    choices.onDialog("frmBereiche", [&](QDialog& d) {
        const QList<QLineEdit*> boxes = d.findChildren<QLineEdit*>("txtBereich");
        ASSERT_GE(boxes.size(), 4);
        const float v[4] = {xs, xe, ys, ye};
        for (int i = 0; i < 4; ++i) boxes[i]->setText(QString::number(static_cast<double>(v[i]), 'f', 4));
        d.findChild<QPushButton*>("CmdOK")->click();
    });
    vorna_test::clickAction(w, "mnuBereich");
    settle();
}

// The axis text of a coordinate as the page writes it: in the user's unit and the dimension format.
std::string axisLabel(double v) {
    const UnitSettings& u = unitSettings();
    const double f = u.Unit_Length1Factor == 0 ? 1 : u.Unit_Length1Factor;
    const std::string& fmt = numberFormats().format[8];
    return BasUnits::FormatValue(v * f, fmt.empty() ? std::string("0.00") : fmt);
}

// The texts of a recording with their anchors.
std::vector<std::pair<std::string, std::pair<int32_t, int32_t>>> recordedTexts(gdi::HMETAFILE mf) {
    std::vector<std::pair<std::string, std::pair<int32_t, int32_t>>> out;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf))
        if (gdi::MetaFunctionName(c.function) == "TextOut" && c.params.size() >= 2)
            out.push_back({c.text, {c.params[0], c.params[1]}});
    return out;
}
bool recorded(gdi::HMETAFILE mf, const std::string& text) {
    for (const auto& t : recordedTexts(mf))
        if (t.first.find(text) != std::string::npos) return true;
    return false;
}

double g100(double af) { return 100 * af; }

// A text without its direction marks and words: its digits, points and signs.
std::string digits(const std::string& t) {
    std::string d;
    for (const char c : t)
        if ((c >= '0' && c <= '9') || c == '.' || c == '-') d += c;
    return d;
}
// The labels of the scaled axes: the numbers written below (along x) or
// left (along y) of the axes' frame.
struct AxisLabels {
    std::vector<std::string> x, y;
};
AxisLabels axisLabels(gdi::HMETAFILE mf) {
    const graphics::page::Axes& a = graphics::axisScaling();
    const double g = 100 * VORNAGraphicClass::AdjustmentFactor();
    AxisLabels out;
    for (const auto& [text, at] : recordedTexts(mf)) {
        const std::string d = digits(text);
        if (d.empty() || d.size() + 6 < text.size()) continue;  // a number and its direction marks alone
        if (at.second < a.MinYaxis * g - 1) out.x.push_back(d);
        else if (at.first < a.MinXaxis * g - 1) out.y.push_back(d);
    }
    return out;
}

// The words of a PDF as pdftotext -bbox finds them, with their page's size.
struct PdfWord {
    std::string text;
    double x0, y0, x1, y1, pageWidth, pageHeight;
};
std::vector<PdfWord> pdfWords(const fs::path& pdf) {
    const fs::path html = pdf.string() + ".html";
    const std::string cmd = "pdftotext -bbox '" + pdf.string() + "' '" + html.string() + "'";
    if (std::system(cmd.c_str()) != 0) return {};
    std::ifstream in(html);
    const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto attr = [&](size_t at, const std::string& name) {
        const size_t p = body.find(name + "=\"", at);
        return p == std::string::npos ? -1e9 : std::stod(body.substr(p + name.size() + 2, 20));
    };
    std::vector<PdfWord> out;
    double pw = 0, ph = 0;
    for (size_t at = body.find('<'); at != std::string::npos; at = body.find('<', at + 1)) {
        if (body.compare(at, 6, "<page ") == 0) pw = attr(at, "width"), ph = attr(at, "height");
        if (body.compare(at, 6, "<word ") != 0) continue;
        const size_t open = body.find('>', at), close = body.find("</word>", at);
        if (open == std::string::npos || close == std::string::npos) break;
        out.push_back({body.substr(open + 1, close - open - 1), attr(at, "xMin"), attr(at, "yMin"), attr(at, "xMax"),
                       attr(at, "yMax"), pw, ph});
    }
    return out;
}


// The graphic printed through its print command, the print dialog accepted:
// the words of the PDF it wrote (none, with a failure, when it wrote none).
std::vector<PdfWord> printedWords(MDIGraphic& w, ChoiceDriver& choices) {
    bool printDialog = false;
    choices.onDialog("", [&](QDialog& d) {
        printDialog = true;
        d.accept();
    });
    vorna_test::clickAction(w, "mnuPrintGraphic");
    settle();
    EXPECT_TRUE(printDialog);
    if (!w.printer || w.printer->outputFormat() != QPrinter::PdfFormat) {
        ADD_FAILURE() << "no PDF printed";
        return {};
    }
    const fs::path pdf = w.printer->outputFileName().toStdString();
    EXPECT_TRUE(fs::exists(pdf));
    std::vector<PdfWord> words = pdfWords(pdf);
    EXPECT_FALSE(words.empty());
    for (const PdfWord& word : words)
        EXPECT_TRUE(word.x0 >= 0 && word.y0 >= 0 && word.x1 <= word.pageWidth && word.y1 <= word.pageHeight)
            << "beyond the page: " << word.text << " at " << word.x0 << "," << word.y0 << " .. " << word.x1 << ","
            << word.y1;
    return words;
}
}  // namespace

// The pictures of the first test printed: every word of the sheet (value
// labels at the edge of the drawing, the page items) lies on the paper.
TEST_F(PageExtents, EveryWordOfThePicturesLiesOnThePrintedSheet) {
    struct Case {
        const char* example;
        const char* proda;
        const char* ext;
        int kind;
    };
    const Case cases[] = {{"layered_raft", "LAYERED", ".PO1", 1}, {"layered_raft", "LAYERED", ".PO1", 5},
                          {"layered_raft", "LAYERED", ".PO1", 4}, {"layered_raft", "LAYERED", ".PO1", 2},
                          {"slab_system", "SYSTEM", ".PO2", 5},   {"plane_frame", "FRAME", ".PO1", 27}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.example) + " kind " + std::to_string(c.kind));
        const fs::path dir = calculated(c.example, c.proda, c.ext);
        ASSERT_FALSE(dir.empty());
        auto w = window();
        ASSERT_TRUE(w->openProject((dir / (std::string(c.proda) + c.ext)).string()));
        ASSERT_TRUE(draw(*w, c.kind)) << w->statusText().toStdString();
        printedWords(*w, choices);  // every word on the page
    }
}

// A range of a quarter of the raft: the page is laid out for the range as the
// automatic scale lays it out for the whole slab at opening. The drawing scale
// is chosen for the range's extents (a smaller denominator than the whole
// slab's), the picture fills the paper as the whole slab's does, the scaled
// axes span the range with its coordinates at their ends, and so on the
// printed page. Confirming the whole slab again gives the first page back.
TEST_F(PageExtents, ThePageFitsTheDrawingRange) {
    const fs::path dir = calculated("raft", "RAFT", ".PO1");
    ASSERT_FALSE(dir.empty());
    auto w = window();
    graphics::page::plotParameters().DrawAxes = true;  // the scaled axes with their labels
    ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
    ASSERT_TRUE(draw(*w, 3)) << w->statusText().toStdString();
    const graphics::SlabNet& net = w->project()->nets.at(1);
    ASSERT_EQ(net.Beta, 0.0f);
    const graphics::ViewState whole = w->view;
    const graphics::page::Axes wholeAxes = graphics::axisScaling();
    const std::vector<gdi::MetaCall> wholeRecords = gdi::EnumMetaFile(whole.MetafileHandle);
    const graphics::PageSettings& paper = w->page;
    // How much of the paper the picture fills at the drawing scale, in the
    // direction that decides the scale (the paper less the heading lines, as
    // the automatic scale measures it).
    auto fill = [&](const graphics::ViewState& v, double af) {
        const Box b = pictureBox(v.MetafileHandle, v.PictureRecords);
        const double s = v.DrawingScale, g = 100 * af;
        const double H = paper.PaperWidth * s, V = (paper.PaperHeight - paper.HeadingFontSize * 2 * 1.15) * s;
        return std::max((b.x1 - b.x0) / g / H, (b.y1 - b.y0) / g / V);
    };
    // the lower left quarter
    const float xs = net.Xmin, xe = (net.Xmin + net.Xmax) / 2, ys = net.Ymin, ye = (net.Ymin + net.Ymax) / 2;
    Box nodes;
    for (int32_t k = 1; k <= net.NK; ++k) {
        const float x = net.XGriD[static_cast<size_t>(k)], y = net.YGriD[static_cast<size_t>(k)];
        if (x < xs - 1e-4f || x > xe + 1e-4f || y < ys - 1e-4f || y > ye + 1e-4f) continue;
        nodes.add(net.Xo + x, net.yo + y);
    }
    ASSERT_TRUE(nodes.any);
    confirmRange(choices, *w, xs, xe, ys, ye);
    ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
    ASSERT_TRUE(w->state.RangeSet);
    const graphics::ViewState& v = w->view;
    const double af = VORNAGraphicClass::AdjustmentFactor();
    // (1) a larger scale (a smaller denominator), the picture filling the
    // paper as the automatic scale fills it: the extents take 1/1.3 of the
    // paper at least, the denominator being 1.3 times the fitting one rounded
    // down to a multiple of 5.
    EXPECT_LT(v.DrawingScale, 0.75f * whole.DrawingScale);
    EXPECT_GE(fill(v, af), 1 / 1.3 - 0.02);
    EXPECT_LE(fill(v, af), 1.0);
    // ... and the drawing box, the axes' frame: the picture reaches its four
    // sides, within the reference marks the border draws past the nodes.
    const graphics::page::Axes& a = graphics::axisScaling();
    const Box drawn = pictureBox(v.MetafileHandle, v.PictureRecords);
    ASSERT_TRUE(drawn.any);
    const double reach = graphics::page::pageDrawingSettings().ordinate[10] * v.DrawingScale + 0.01;
    EXPECT_NEAR(drawn.x0 / g100(af), a.MinXaxis, reach);
    EXPECT_NEAR(drawn.x1 / g100(af), a.MaxXaxis, reach);
    EXPECT_NEAR(drawn.y0 / g100(af), a.MinYaxis, reach);
    EXPECT_NEAR(drawn.y1 / g100(af), a.MaxYaxis, reach);
    // (2) the axes end at the range's nodes: their end labels are the range's coordinates
    EXPECT_FLOAT_EQ(a.MinXaxis, nodes.x0);
    EXPECT_FLOAT_EQ(a.MaxXaxis, nodes.x1);
    EXPECT_FLOAT_EQ(a.MinYaxis, nodes.y0);
    EXPECT_FLOAT_EQ(a.MaxYaxis, nodes.y1);
    const AxisLabels labels = axisLabels(v.MetafileHandle);
    auto has = [](const std::vector<std::string>& l, double at) {
        return std::find(l.begin(), l.end(), axisLabel(at)) != l.end();
    };
    EXPECT_TRUE(has(labels.x, nodes.x0) && has(labels.x, nodes.x1)) << axisLabel(nodes.x0) << " " << axisLabel(nodes.x1);
    EXPECT_TRUE(has(labels.y, nodes.y0) && has(labels.y, nodes.y1)) << axisLabel(nodes.y0) << " " << axisLabel(nodes.y1);
    for (const std::string& l : labels.x)
        EXPECT_TRUE(std::stod(l) >= nodes.x0 - 1e-3 && std::stod(l) <= nodes.x1 + 1e-3) << "beyond the range: " << l;
    for (const std::string& l : labels.y)
        EXPECT_TRUE(std::stod(l) >= nodes.y0 - 1e-3 && std::stod(l) <= nodes.y1 + 1e-3) << "beyond the range: " << l;
    EXPECT_FALSE(has(labels.x, wholeAxes.MaxXaxis)) << "the whole slab's end";
    // (3) on paper: the range's axis labels on the printed page, every word inside it
    {
        const std::vector<PdfWord> words = printedWords(*w, choices);  // every word on the page
        ASSERT_FALSE(words.empty());
        for (const double end : {nodes.x0, nodes.x1, nodes.y0, nodes.y1}) {
            const std::string want = axisLabel(end);
            auto printed = [&](const PdfWord& x) { return digits(x.text) == want; };
            EXPECT_TRUE(std::any_of(words.begin(), words.end(), printed)) << want << " not printed";
        }
        const std::string wholeEnd = axisLabel(wholeAxes.MaxXaxis);
        auto wholePrinted = [&](const PdfWord& x) { return digits(x.text) == wholeEnd; };
        EXPECT_FALSE(std::any_of(words.begin(), words.end(), wholePrinted)) << "the whole slab's axis end " << wholeEnd;
    }
    // (4) the whole slab again: the first page, record for record
    confirmRange(choices, *w, net.Xmin, net.Xmax, net.Ymin, net.Ymax);
    ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
    EXPECT_EQ(v.DrawingScale, whole.DrawingScale);
    const graphics::page::Axes& back = graphics::axisScaling();
    EXPECT_EQ(back.MinXaxis, wholeAxes.MinXaxis);
    EXPECT_EQ(back.MaxXaxis, wholeAxes.MaxXaxis);
    EXPECT_EQ(back.MinYaxis, wholeAxes.MinYaxis);
    EXPECT_EQ(back.MaxYaxis, wholeAxes.MaxYaxis);
    EXPECT_EQ(back.DxInt, wholeAxes.DxInt);
    EXPECT_EQ(back.DyInt, wholeAxes.DyInt);
    EXPECT_EQ(v.Xmin, whole.Xmin);
    EXPECT_EQ(v.Xmax, whole.Xmax);
    EXPECT_EQ(v.Ymin, whole.Ymin);
    EXPECT_EQ(v.Ymax, whole.Ymax);
    EXPECT_EQ(v.PageXmin, whole.PageXmin);
    EXPECT_EQ(v.PageYmax, whole.PageYmax);
    const std::vector<gdi::MetaCall> again = gdi::EnumMetaFile(v.MetafileHandle);
    ASSERT_EQ(again.size(), wholeRecords.size());
    int differ = 0;
    for (size_t i = 0; i < again.size(); ++i)
        differ += again[i].function != wholeRecords[i].function || again[i].params != wholeRecords[i].params ||
                  again[i].text != wholeRecords[i].text;
    EXPECT_EQ(differ, 0) << "records unlike the first page's";
}

// A scale the user fixed in the scale dialog stays when a range is set; the
// axes still end at the range's nodes.
TEST_F(PageExtents, AFixedScaleStaysWithADrawingRange) {
    const fs::path dir = calculated("raft", "RAFT", ".PO1");
    ASSERT_FALSE(dir.empty());
    auto w = window();
    graphics::page::plotParameters().DrawAxes = true;
    ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
    ASSERT_TRUE(draw(*w, 3)) << w->statusText().toStdString();
    const graphics::SlabNet& net = w->project()->nets.at(1);
    const float automatic = w->view.DrawingScale;
    bool shown = false;
    choices.onDialog("frmScale", [&](QDialog& d) {
        shown = true;
        QLineEdit* box = d.findChild<QLineEdit*>("txtScale");
        ASSERT_NE(box, nullptr);
        box->setText("200");
        d.findChild<QPushButton*>("cmdOk")->click();
    });
    vorna_test::clickAction(*w, "mnuScale");
    settle();
    ASSERT_TRUE(shown);
    ASSERT_EQ(w->view.DrawingScale, 0.2f);
    ASSERT_NE(automatic, 0.2f);
    const float xe = (net.Xmin + net.Xmax) / 2, ye = (net.Ymin + net.Ymax) / 2;
    confirmRange(choices, *w, net.Xmin, xe, net.Ymin, ye);
    ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
    ASSERT_TRUE(w->state.RangeSet);
    EXPECT_EQ(w->view.DrawingScale, 0.2f) << "the user's scale";
    EXPECT_TRUE(recorded(w->view.MetafileHandle, "1: 200")) << "the title block's scale";
    const graphics::page::Axes& a = graphics::axisScaling();
    EXPECT_NEAR(a.MaxXaxis, net.Xo + xe, 1e-3);
    EXPECT_NEAR(a.MaxYaxis, net.yo + ye, 1e-3);
}
#endif

// The focus put into a widget of a dialog just shown, once the dialog's own
// first focus has settled.
inline void takeFocus(QWidget* w) {
    EXPECT_TRUE(QTest::qWaitFor([w] {
        if (!w->hasFocus()) w->setFocus(Qt::MouseFocusReason);
        return w->hasFocus();
    }));
}

#ifdef VORNASOLVER
// In the scale dialog a preset chosen and then a number typed into the box:
// the custom choice is the one marked, and Enter confirms the typed scale,
// which the title block writes.
TEST_F(PageExtents, ANumberTypedAfterAPresetIsTheCustomScale) {
    const fs::path dir = calculated("raft", "RAFT", ".PO1");
    ASSERT_FALSE(dir.empty());
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
    ASSERT_TRUE(draw(*w, 3)) << w->statusText().toStdString();
    bool shown = false;
    choices.onDialog("frmScale", [&](QDialog& d) {
        shown = true;
        auto& f = dynamic_cast<graphics::page::FrmScale&>(d);
        f.activateWindow();
        f.presets[1]->click();
        EXPECT_EQ(f.txtScale->text().toStdString(), "75");
        EXPECT_TRUE(f.presets[1]->isChecked());
        QTest::mouseClick(f.presets[1], Qt::LeftButton);  // the focus on the preset
        takeFocus(f.txtScale);                               // then a click into the box
        EXPECT_TRUE(f.OptAndere->isChecked()) << "the box holds the custom scale";
        EXPECT_FALSE(f.presets[1]->isChecked());
        f.txtScale->selectAll();
        QTest::keyClicks(f.txtScale, "240");
        QTest::keyClick(f.txtScale, Qt::Key_Return);
        EXPECT_FALSE(f.isVisible()) << "Enter confirms";
    });
    vorna_test::clickAction(*w, "mnuScale");
    settle();
    ASSERT_TRUE(shown);
    EXPECT_EQ(w->view.DrawingScale, 0.24f);
    EXPECT_TRUE(recorded(w->view.MetafileHandle, "1: 240")) << "the title block's scale";
}
#endif

#ifdef VORNASOLVER
// The range typed with the keyboard alone, in metres, centimetres and feet
// with the shipped and the coarse format: Enter moves from box to box and on
// to OK, Enter there confirms, and the range is stored in metres (the typed
// value over the unit's factor); the axis dialog is confirmed the same way.
TEST_F(PageExtents, TheRangeAndAxesAreTypedAndConfirmedWithEnter) {
    const fs::path dir = calculated("raft", "RAFT", ".PO1");
    ASSERT_FALSE(dir.empty());
    const UnitSettings saved = unitSettings();
    const NumberFormats formats = numberFormats();
    struct Family {
        const char* name;
        UnitSettings units;
        bool coarse;
    } const families[] = {
        {"m", saved, false},
        {"cm", UnitSettings{"[سم]", 100, "[سم]", 1, "[كن]", 1, "[كن/سم2]", 1e-4, "[°C]"}, false},
        {"ft", UnitSettings{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"}, false},
        {"m 0", saved, true},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(f.name);
        unitSettings() = f.units;
        numberFormats() = NumberFormats::defaults();
        if (f.coarse)
            for (std::string& n : numberFormats().format) n = "0";
        auto w = window();
        ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
        ASSERT_TRUE(draw(*w, 3)) << w->statusText().toStdString();
        const graphics::SlabNet& net = w->project()->nets.at(1);
        const double k = f.units.Unit_Length1Factor;
        // whole numbers of the unit inside the slab
        const double typed[4] = {std::ceil(net.Xmin * k), std::floor((net.Xmin + net.Xmax) / 2 * k),
                                 std::ceil(net.Ymin * k), std::floor((net.Ymin + net.Ymax) / 2 * k)};
        bool closed = false;
        choices.onDialog("frmBereiche", [&](QDialog& d) {
            const QList<QLineEdit*> boxes = d.findChildren<QLineEdit*>("txtBereich");
            ASSERT_EQ(boxes.size(), 4) << "no soil in depth: four rows";
            d.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            takeFocus(boxes[0]);
            for (int i = 0; i < 4; ++i) {
                ASSERT_TRUE(boxes[i]->hasFocus()) << "box " << i;
                boxes[i]->selectAll();
                QTest::keyClicks(boxes[i], QString::number(typed[i]));
                QTest::keyClick(boxes[i], Qt::Key_Return);
            }
            QPushButton* ok = d.findChild<QPushButton*>("CmdOK");
            ASSERT_TRUE(ok->hasFocus()) << "Enter in the last box moves to OK";
            QTest::keyClick(ok, Qt::Key_Return);
            closed = !d.isVisible();
            if (!closed) d.reject();
        });
        vorna_test::clickAction(*w, "mnuBereich");
        settle();
        EXPECT_TRUE(closed) << "Enter on OK confirms";
        ASSERT_TRUE(w->state.RangeSet);
        const graphics::page::DrawingRangeValues& r = w->state.Range;
        EXPECT_FLOAT_EQ(r.XStart, static_cast<float>(typed[0] / k));
        EXPECT_FLOAT_EQ(r.XEnd, static_cast<float>(typed[1] / k));
        EXPECT_FLOAT_EQ(r.YStart, static_cast<float>(typed[2] / k));
        EXPECT_FLOAT_EQ(r.YEnd, static_cast<float>(typed[3] / k));
        EXPECT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();

        bool axesClosed = false;
        choices.onDialog("frmAxis", [&](QDialog& d) {
            QPushButton* ok = d.findChild<QPushButton*>("CmdOK");
            d.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            takeFocus(ok);
            QTest::keyClick(ok, Qt::Key_Return);
            axesClosed = !d.isVisible();
            if (!axesClosed) d.reject();
        });
        vorna_test::clickAction(*w, "mnuAchsen");
        settle();
        EXPECT_TRUE(axesClosed) << "Enter on OK confirms the axes";

        // the view angles typed box by box: Enter moves on to OK and confirms there
        bool anglesClosed = false;
        choices.onDialog("FrmRotation", [&](QDialog& d) {
            d.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            const char* angles[3] = {"30", "0", "15"};
            for (int i = 0; i < 3; ++i) {
                auto* box = d.findChild<QLineEdit*>(QString("Txtrotation%1").arg(i));
                ASSERT_NE(box, nullptr);
                if (i == 0) takeFocus(box);
                ASSERT_TRUE(box->hasFocus()) << "angle " << i;
                box->selectAll();
                QTest::keyClicks(box, angles[i]);
                QTest::keyClick(box, Qt::Key_Return);
            }
            QPushButton* ok = nullptr;
            for (QPushButton* b : d.findChildren<QPushButton*>())
                if (b->hasFocus()) ok = b;
            ASSERT_NE(ok, nullptr) << "Enter in the z box moves to OK";
            QTest::keyClick(ok, Qt::Key_Return);
            anglesClosed = !d.isVisible();
            if (!anglesClosed) d.reject();
        });
        vorna_test::clickAction(*w, "Mnuoptionview");
        settle();
        EXPECT_TRUE(anglesClosed) << "Enter on OK confirms the view angles";
        EXPECT_EQ(VORNAGraphicClass::x_Rotation, 30);
        EXPECT_EQ(VORNAGraphicClass::Z_Rotation, 15);
        VORNAGraphicClass::x_Rotation = VORNAGraphicClass::y_Rotation = VORNAGraphicClass::Z_Rotation = 0;
    }
    unitSettings() = saved;
    numberFormats() = formats;
}
#endif

#ifdef VORNASOLVER
// The scaled axes in metres, centimetres and feet, with the shipped, a
// changed and the coarse dimension format: the ticks are steps of 1, 2, 5 or
// 10 metres in every unit (the same points of the net), each label the value
// of its tick in the unit shown and its format; the axes' ends are the same.
TEST_F(PageExtents, TheAxesTickInMetresShownInTheUnit) {
    const fs::path dir = calculated("raft", "RAFT", ".PO1");
    ASSERT_FALSE(dir.empty());
    const UnitSettings saved = unitSettings();
    const NumberFormats formats = numberFormats();
    struct Unit {
        const char* name;
        UnitSettings units;
    } const units[] = {
        {"m", saved},
        {"cm", UnitSettings{"[سم]", 100, "[سم]", 1, "[كن]", 1, "[كن/سم2]", 1e-4, "[°C]"}},
        {"ft", UnitSettings{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"}},
    };
    std::vector<std::array<float, 6>> axesOf;
    for (const Unit& u : units)
        for (const char* dimension : {"0.00", "0.0", "0"}) {
            SCOPED_TRACE(std::string(u.name) + " " + dimension);
            unitSettings() = u.units;
            numberFormats().format[8] = dimension;
            auto w = window();
            graphics::page::plotParameters().DrawAxes = true;
            ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
            ASSERT_TRUE(draw(*w, 3)) << w->statusText().toStdString();
            const double f = unitSettings().Unit_Length1Factor;
            const graphics::page::Axes& a = graphics::axisScaling();
            axesOf.push_back({a.MinXaxis, a.MaxXaxis, a.DxInt, a.MinYaxis, a.MaxYaxis, a.DyInt});
            for (const double step : {a.DxInt, a.DyInt})
                EXPECT_TRUE(step == 1 || step == 2 || step == 5 || step == 10) << step << " m";
            // a slab of metres has a few marks per axis, not one every few centimetres
            EXPECT_LE((a.MaxXaxis - a.MinXaxis) / a.DxInt, 20);
            const AxisLabels labels = axisLabels(w->view.MetafileHandle);
            ASSERT_GE(labels.x.size(), 3u);
            ASSERT_GE(labels.y.size(), 3u);
            EXPECT_LE(labels.x.size(), 21u);
            for (const auto& [list, step, from] :
                 {std::tuple{labels.x, a.DxInt, a.MinXaxis}, std::tuple{labels.y, a.DyInt, a.MinYaxis}})
                for (const std::string& l : list) {
                    const double metres = std::stod(l) / f;
                    const double k = std::round((metres - from) / step);
                    // the label is its tick's value in the unit, to the format's last digit
                    EXPECT_EQ(l, digits(BasUnits::FormatValue((from + k * step) * f, dimension))) << "tick " << k;
                }
            graphics::page::plotParameters().DrawAxes = false;
        }
    for (const auto& axes : axesOf) EXPECT_EQ(axes, axesOf.front()) << "the same marks in every unit";
    unitSettings() = saved;
    numberFormats() = formats;
}
#endif

#ifdef VORNASOLVER
// The slab's thickness as a data graphic in the turned view with solid
// elements on: the slab is one prism, its upper face and walls; a straight
// border's wall is one four-cornered face, not a face per element. With
// solids off the thickness stands as ordinates at the elements.
TEST_F(PageExtents, TheSlabThicknessInATurnedViewIsOnePrism) {
    const fs::path dir = calculated("raft", "RAFT", ".PO1");
    ASSERT_FALSE(dir.empty());
    const bool saved = graphics::page::plotParameters().DrawSolidElements;
    auto polygons = [](gdi::HMETAFILE mf) {
        std::vector<size_t> corners;
        for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf))
            if (gdi::MetaFunctionName(c.function) == "Polygon") corners.push_back(c.params.size() / 2);
        return corners;
    };
    for (const bool solid : {true, false}) {
        SCOPED_TRACE(solid ? "solids" : "ordinates");
        auto w = window();
        graphics::page::plotParameters().DrawSolidElements = solid;
        ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
        choices.clear();
        choices.answer("تخانة البلاطة");
        w->ShowGraphicKind(16);
        settle();
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        ASSERT_TRUE(VORNAGraphicClass::x_Rotation != 0 || VORNAGraphicClass::y_Rotation != 0) << "a turned view";
        const int32_t NE = w->project()->nets.at(1).NE;
        const std::vector<size_t> faces = polygons(w->view.MetafileHandle);
        if (solid) {
            // the prism's faces turned to the viewer: the upper face and two or three walls
            ASSERT_GE(faces.size(), 3u);
            EXPECT_LE(faces.size(), 6u);
            size_t walls = 0;
            for (size_t n : faces) walls += n == 4;
            EXPECT_EQ(walls, faces.size()) << "every face of the rectangular raft is four-cornered";
        } else {
            EXPECT_GE(faces.size(), static_cast<size_t>(NE)) << "a face per element";
        }
    }
    graphics::page::plotParameters().DrawSolidElements = saved;
}
#endif

#ifdef VORNASOLVER
// A system of slabs has one value scale: each slab's ordinates, values and
// bars are drawn at the scale of the largest value over every slab, the one
// the page's scale bar shows, in every unit.
TEST_F(PageExtents, ASystemOfSlabsHasOneValueScale) {
    const fs::path dir = calculated("slab_system", "SYSTEM", ".PO2");
    ASSERT_FALSE(dir.empty());
    const UnitSettings saved = unitSettings();
    const UnitSettings cm{"[سم]", 100, "[سم]", 1, "[كن]", 1, "[كن/سم2]", 1e-4, "[°C]"};
    const UnitSettings ft{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"};
    bool differ = false;
    for (const UnitSettings& u : {saved, cm, ft})
        for (const int kind : {1, 4, 5, 8}) {
            SCOPED_TRACE(u.Unit_Length1Symb + " kind " + std::to_string(kind));
            unitSettings() = u;
            auto w = window();
            ASSERT_TRUE(w->openProject((dir / "SYSTEM.PO2").string()));
            ASSERT_GE(w->project()->list.NProject, 2);
            ASSERT_TRUE(draw(*w, kind)) << w->statusText().toStdString();
            // every slab's values, read on their own
            const std::string title = w->state.ResultTitle;
            double largest = 0, lastOwn = 0;
            for (int i = 1; i <= w->project()->list.NProject; ++i) {
                const std::string base = w->project()->list.DataDir + w->project()->list.ProjectName[static_cast<size_t>(i)];
                const std::vector<std::string> titles = gres::ResultChoices(kind == 8 ? gres::PrincipalMoments : kind, base);
                const auto at = std::find(titles.begin(), titles.end(), title);
                ASSERT_NE(at, titles.end()) << title;
                gres::ResultDrawOptions& o = gres::resultDrawOptions();
                const bool use = o.UseSystemExtremes;
                o.UseSystemExtremes = false, o.MeasureOnly = true;
                std::string message;
                VORNAGraphicClass g;
                ASSERT_TRUE(gres::DrawResultGraphic(kind == 8 ? gres::PrincipalMoments : kind, g, base,
                                                    static_cast<int>(at - titles.begin()), message))
                    << message;
                o.MeasureOnly = false, o.UseSystemExtremes = use;
                double own = 0;
                for (size_t k = 1; k < gres::lastResultContext().result.Values.size(); ++k)
                    own = std::max(own, std::fabs(static_cast<double>(gres::lastResultContext().result.Values[k])));
                largest = std::max(largest, own);
                lastOwn = own;
            }
            ASSERT_GT(largest, 0);
            EXPECT_NEAR(graphics::page::lastDrawnPage().content.MaxAbsValue, largest, 1e-6 * largest)
                << "the page's largest value is the system's";
            // draw again: the last slab drawn keeps the system's largest value and the page's scale
            ASSERT_TRUE(draw(*w, kind)) << w->statusText().toStdString();
            const gres::ResultContext& last = gres::lastResultContext();
            EXPECT_NEAR(last.graphic.LargestValue, largest, 1e-6 * largest);
            differ = differ || lastOwn < largest;
            EXPECT_FLOAT_EQ(last.view.ValueScale, graphics::page::lastDrawnPage().boxes.ValueScale)
                << "the last slab drawn at the page's scale";
        }
    EXPECT_TRUE(differ) << "a slab whose own largest value is below the system's";
    unitSettings() = saved;
}
#endif

#ifdef VORNASOLVER
// Every switch and setting of the plot-parameter dialog that reaches a
// picture, set in the dialog as a user sets it, in m, cm and ft: the recorded
// page changes in what the setting names; confirmed without a change it stays
// as it was; changed back, it is the first page again.
TEST_F(PageExtents, EveryPlotParameterIsDrawnAsSet) {
    namespace pg = graphics::page;
    using plot_rows::Lines;
    const UnitSettings saved = unitSettings();
    const UnitSettings cm{"[سم]", 100, "[سم]", 1, "[كن]", 1, "[كن/سم2]", 1e-4, "[°C]"};
    const UnitSettings ft{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"};
    for (const UnitSettings& u : {saved, cm, ft})
        for (const plot_rows::Row& c : plot_rows::rows()) {
            SCOPED_TRACE(u.Unit_Length1Symb + " " + c.what);
            unitSettings() = u;
            fs::path dir = calculated(c.example, c.proda, ".PO1");
            ASSERT_FALSE(dir.empty());
            if (c.edit) {
                const fs::path copy = freshDir(std::string("plot_row_") + c.proda);
                for (const auto& e : fs::directory_iterator(dir))
                    if (e.is_regular_file()) fs::copy_file(e.path(), copy / e.path().filename());
                c.edit(copy, c.proda);
                dir = copy;
            }
            auto w = window();
            const pg::PlotParameters kept = pg::plotParameters();
            ASSERT_TRUE(w->openProject((dir / (std::string(c.proda) + ".PO1")).string()));
            plot_rows::preset(c);
            c.picture(*w, choices);
            ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
            ASSERT_NE(w->view.MetafileHandle, 0u);
            const Lines first = plot_rows::recordLines(w->view.MetafileHandle);
            auto confirm = [&](bool change) {
                EXPECT_TRUE(plot_rows::workDialog(*w, choices, c, change, false));
                EXPECT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
                return plot_rows::recordLines(w->view.MetafileHandle);
            };
            const Lines shown = plot_rows::comparable(c, first);
            const Lines unchanged = plot_rows::comparable(c, confirm(false));
            EXPECT_TRUE(unchanged == shown) << "confirmed without a change: " << plot_rows::firstDifference(shown, unchanged);
            const Lines changed = confirm(true);
            EXPECT_TRUE(c.changed(first, changed)) << "the page shows the setting";
            if (c.check != 0 && c.check > -2) {  // a light box edited holds another value then
                const Lines back = plot_rows::comparable(c, confirm(true));
                EXPECT_TRUE(back == shown) << "changed back: " << plot_rows::firstDifference(shown, back);
            }
            EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
            pg::plotParameters() = kept;
        }
    unitSettings() = saved;
}
#endif

#ifdef VORNASOLVER
// The loads of the raft drawn with the user's line colour and width of the
// loads (line item 14), the same pen as the legend key, in m, cm and ft.
TEST_F(PageExtents, TheLoadsTakeTheUsersPen) {
    const fs::path dir = calculated("raft", "RAFT", ".PO1");
    ASSERT_FALSE(dir.empty());
    const UnitSettings saved = unitSettings();
    const UnitSettings cm{"[سم]", 100, "[سم]", 1, "[كن]", 1, "[كن/سم2]", 1e-4, "[°C]"};
    const UnitSettings ft{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"};
    graphics::DrawingSettings& d = graphics::drawingSettings();
    const graphics::DrawingSettings kept = d;
    for (const UnitSettings& u : {saved, cm, ft}) {
        SCOPED_TRACE(u.Unit_Length1Symb);
        unitSettings() = u;
        auto w = window();
        ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
        ASSERT_GT(d.LineColor.size(), 14u);
        d.LineColor[14] = 13;        // magenta in the line dialog's palette
        d.LineThickness[14] = 0.9f;  // mm
        choices.clear();
        choices.answer("نظام التحميل");
        w->ShowGraphicKind(17);
        settle();
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        const int width = static_cast<int>(std::lround(0.9 * w->view.DrawingScale * 100 * VORNAGraphicClass::AdjustmentFactor()));
        ASSERT_GT(width, 0);
        int pens = 0;
        for (const gdi::MetaCall& c : gdi::EnumMetaFile(w->view.MetafileHandle))
            if (gdi::MetaFunctionName(c.function) == "CreatePen" && c.params.size() > 2 &&
                static_cast<uint32_t>(c.params[2]) == 0xFF00FFu && std::abs(c.params[1] - width) <= 1 && c.params[1] > 0)
                ++pens;
        std::string seen;
        for (const gdi::MetaCall& c : gdi::EnumMetaFile(w->view.MetafileHandle))
            if (gdi::MetaFunctionName(c.function) == "CreatePen" && c.params.size() > 2)
                seen += " " + std::to_string(c.params[1]) + "/" + std::to_string(c.params[2]);
        EXPECT_GE(pens, 2) << "the loads and their legend key in the user's pen; width " << width << ":" << seen;
        d = kept;
    }
    unitSettings() = saved;
}
#endif

#ifdef VORNASOLVER
// A line load across the raft in plan: its strokes stand 8 load-line widths
// apart on the paper (at least 0.25 m, at least two spaces), each 0.8 of the
// space long, for every width the user gives the loads' line, in m, cm and ft.
TEST_F(PageExtents, TheLoadSymbolsTakeTheUsersLoadLineWidth) {
    const fs::path calc = calculated("raft", "RAFT", ".PO1");
    ASSERT_FALSE(calc.empty());
    const fs::path dir = freshDir("raft_line_load");
    for (const auto& e : fs::directory_iterator(calc))
        if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename());
    const auto stamp = fs::last_write_time(dir / "RAFT.PC1");
    kalfiles::SlabLoads loads = kalfiles::readSlabLoads((dir / "RAFT.PC1").string());
    graphics::DrawingSettings& d = graphics::drawingSettings();
    const graphics::DrawingSettings kept = d;
    const UnitSettings saved = unitSettings();
    const UnitSettings cm{"[سم]", 100, "[سم]", 1, "[كن]", 1, "[كن/سم2]", 1e-4, "[°C]"};
    const UnitSettings ft{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"};
    std::vector<int> counts;
    for (const UnitSettings& u : {saved, cm, ft})
        for (const float width : {0.1f, 0.5f, 1.0f, 2.0f}) {
            SCOPED_TRACE(u.Unit_Length1Symb + " width " + std::to_string(width));
            unitSettings() = u;
            auto w = window();
            ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
            const graphics::SlabNet& net = w->project()->nets.at(1);
            const float y = (net.Ymin + net.Ymax) / 2, x1 = net.Xmin + 1, x2 = net.Xmax - 1;
            kalfiles::SlabLoads one;
            one.LineLoads = {{20, 20, x1, y, x2, y}};
            kalfiles::writeSlabLoads((dir / "RAFT.PC1").string(), one);
            fs::last_write_time(dir / "RAFT.PC1", stamp);
            ASSERT_GT(d.LineThickness.size(), 14u);
            d.LineThickness[14] = width;  // mm
            choices.clear();
            choices.answer("نظام التحميل");
            w->ShowGraphicKind(17);
            settle();
            ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
            const float f = w->view.DrawingScale, L = x2 - x1;
            float step = 8 * f * width;
            if (step <= 0.25f) step = 0.25f;
            const int n = std::max(2, static_cast<int>(L / step));
            const double k = 100 * VORNAGraphicClass::AdjustmentFactor();
            const double yd = (y + net.yo) * k, xa = (x1 + net.Xo) * k, xb = (x2 + net.Xo) * k;
            const double stroke = 0.8 * L / n * k;
            int found = 0;
            double px = 0, py = 0;
            for (const gdi::MetaCall& c : gdi::EnumMetaFile(w->view.MetafileHandle)) {
                const std::string fn = gdi::MetaFunctionName(c.function);
                if (c.params.size() < 2) continue;
                if (fn == "LineTo" && std::abs(c.params[0] - px) <= 1 && px >= xa - 1 && px <= xb + 1 &&
                    std::min<double>(py, c.params[1]) < yd + 1 && std::max<double>(py, c.params[1]) > yd - 1 &&
                    std::abs(std::abs(c.params[1] - py) - stroke) <= 2)
                    ++found;
                if (fn == "MoveTo" || fn == "LineTo") px = c.params[0], py = c.params[1];
            }
            EXPECT_EQ(found, n + 1) << "strokes " << stroke << " device units long, spaces of " << L / n << " m";
            counts.push_back(found);
            d = kept;
        }
    unitSettings() = saved;
    fs::remove_all(dir);
    ASSERT_EQ(counts.size(), 12u);
    EXPECT_GT(counts[0], counts[3]) << "a wider line, larger symbols";
    for (size_t i = 4; i < counts.size(); ++i) EXPECT_EQ(counts[i], counts[i % 4]) << "the same symbols in every unit";
}
#endif

#ifdef VORNASOLVER
// The loads as the data picture with the loading layer still added: every
// column load and its value are drawn once.
TEST_F(PageExtents, ALayerThatIsThePictureIsDrawnOnce) {
    const fs::path dir = calculated("raft", "RAFT", ".PO1");
    ASSERT_FALSE(dir.empty());
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
    int loads = 0;
    for (int code = 1; code < 100 && loads == 0; ++code)
        if (graphics::dataLayerTitle(code) == "نظام التحميل") loads = code;
    ASSERT_NE(loads, 0);
    auto drawLoads = [&] {
        choices.clear();
        choices.answer("نظام التحميل");
        w->ShowGraphicKind(17);
        settle();
        EXPECT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        return recordsNamed(w->view.MetafileHandle, "Chord");
    };
    const int alone = drawLoads();
    ASSERT_GT(alone, 0);
    w->state.AddedDataLayers = {loads};
    EXPECT_EQ(drawLoads(), alone) << "the loads once, not again as their layer";
    w->state.AddedDataLayers.clear();
}
#endif

#ifdef VORNASOLVER
// The element groups of the slab floor: each group's key in the legend has
// the colour its elements are filled with in the plan, also with the user's
// own fill colours.
TEST_F(PageExtents, TheGroupKeysHaveTheColoursOfTheirGroups) {
    const fs::path dir = calculated("slab_floor", "FLOOR", ".PO1");
    ASSERT_FALSE(dir.empty());
    graphics::DrawingSettings& d = graphics::drawingSettings();
    const graphics::DrawingSettings kept = d;
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "own colours" : "shipped colours");
        auto w = window();
        if (own && d.PaintColor.size() > 13) d.PaintColor[12] = static_cast<int32_t>(gdi::RGB(0x12, 0x34, 0x56));
        ASSERT_TRUE(w->openProject((dir / "FLOOR.PO1").string()));
        choices.clear();
        choices.answer("نماذج العناصر");
        w->ShowGraphicKind(17);
        settle();
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        std::set<uint32_t> picture, page;
        int n = 0;
        for (const gdi::MetaCall& c : gdi::EnumMetaFile(w->view.MetafileHandle)) {
            if (gdi::MetaFunctionName(c.function) == "CreateBrush" && c.params.size() > 1)
                (n < w->view.PictureRecords ? picture : page).insert(static_cast<uint32_t>(c.params[1]));
            ++n;
        }
        const uint32_t group1 = static_cast<uint32_t>(d.PaintColor.at(12)) & 0xFFFFFF;
        EXPECT_TRUE(picture.count(group1)) << "group 1 filled with fill item 12";
        EXPECT_TRUE(page.count(group1)) << "and its key in the legend";
        d = kept;
    }
}
#endif
