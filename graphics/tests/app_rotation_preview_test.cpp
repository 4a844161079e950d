// The preview of the view-angle dialog, reached through the program's menu on
// a calculated system of slabs: every slab at its place in the system, as the
// picture draws them, and the FE net's lines only while the plot parameters
// draw the net (the border always).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "graphics/gui/mdi_graphic.h"
#include "graphics/page/core/page_settings.h"
#include "graphics/page/gui/page_windows.h"
#include "graphics/solids/gui/frm_rotation.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphic_program_app.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"
#include "testing/action_click.h"

using namespace gtest_support;
using graphics::MDIGraphic;
namespace pg = graphics::page;

namespace {

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The drawn part of a preview: the box of its pixels unlike the panel's
// background, and how many there are.
struct Ink {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, count = 0;
    double aspect() const { return x1 > x0 && y1 > y0 ? double(x1 - x0) / double(y1 - y0) : 0; }
};
Ink inkOf(const QImage& img) {
    Ink k;
    const QRgb bg = img.pixel(0, 0);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != bg) {
                ++k.count;
                k.x0 = std::min(k.x0, x), k.x1 = std::max(k.x1, x), k.y0 = std::min(k.y0, y), k.y1 = std::max(k.y1, y);
            }
    return k;
}

// The preview the view-angle dialog shows for angles 0, panel unfolded.
Ink previewInk(MDIGraphic& w, ChoiceDriver& choices) {
    Ink ink;
    bool shown = false;
    choices.onDialog("FrmRotation", [&](QDialog& dialog) {
        auto& d = static_cast<graphics::FrmRotation&>(dialog);
        shown = true;
        if (!d.moreState()) d.CmdMoreLess->click();
        for (QLineEdit* t : d.Txtrotation) t->setText("0");
        settle();
        ink = inkOf(d.Picture1->grab().toImage());
        d.CmdCancel->click();
    });
    vorna_test::clickAction(w, "Mnuoptionview");
    settle();
    EXPECT_TRUE(shown);
    return ink;
}

}  // namespace

#ifdef VORNASOLVER
// The system's two slabs side by side: the preview is as wide against its
// height as the system in its global axes (not the slabs laid over each other
// at their own origins); with the net switched off in the plot parameters the
// preview keeps the same outline with far fewer lines.
TEST(RotationPreview, ShowsTheSystemAsDrawnAndTheNetAsSwitched) {
    QApplication& qapp = graphicProgramApp();
    (void)qapp;
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    ChoiceDriver choices;
    const pg::PlotParameters kept = pg::plotParameters();
    const fs::path dir = calculatedExample("slab_system", "SYSTEM", ".PO2");
    ASSERT_FALSE(dir.empty());
    auto w = std::make_unique<MDIGraphic>();
    graphics::installGraphicWindow(*w);
    w->resize(1400, 900);
    w->show();
    settle();
    pg::plotParameters().DrawFENet = true;
    ASSERT_TRUE(w->openProject((dir / "SYSTEM.PO2").string()));
    choices.answer("ترقيم الشبكة");
    choices.answer(std::vector<std::string>{});
    vorna_test::clickAction(*w, "mnuDrawGraphic(17)");
    settle();
    ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
    // the global box of every slab's nodes: x cos b - y sin b + Xo, y cos b + x sin b + yo
    const graphics::GraphicProject& p = *w->project();
    double gx0 = 1e30, gx1 = -1e30, gy0 = 1e30, gy1 = -1e30;
    int slabs = 0;
    for (const graphics::SlabNet& n : p.nets) {
        if (!n.NetLoaded) continue;
        ++slabs;
        const double b = n.Beta * 3.14159265358979 / 180;
        for (size_t k = 1; k < n.XGriD.size() && k < n.YGriD.size(); ++k) {
            const double x = n.XGriD[k] * std::cos(b) - n.YGriD[k] * std::sin(b) + n.Xo;
            const double y = n.YGriD[k] * std::cos(b) + n.XGriD[k] * std::sin(b) + n.yo;
            gx0 = std::min(gx0, x), gx1 = std::max(gx1, x), gy0 = std::min(gy0, y), gy1 = std::max(gy1, y);
        }
    }
    ASSERT_EQ(slabs, 2);
    const double want = (gx1 - gx0) / (gy1 - gy0);
    const Ink net = previewInk(*w, choices);
    ASSERT_GT(net.count, 0);
    EXPECT_NEAR(net.aspect(), want, 0.05 * want) << "the system's width against its height";

    // the net switched off where the user switches it
    bool confirmed = false;
    choices.onDialog("frmPlotPar", [&](QDialog& d) {
        QCheckBox* grid = static_cast<pg::FrmPlotPar&>(d).checks[pg::chkGrid];
        ASSERT_NE(grid, nullptr);
        if (grid->isChecked()) grid->click();
        d.findChild<QPushButton*>("CmdOK")->click();
        confirmed = true;
    });
    vorna_test::clickAction(*w, "mnuPlotParameter");
    settle();
    ASSERT_TRUE(confirmed);
    ASSERT_FALSE(pg::plotParameters().DrawFENet);
    const Ink border = previewInk(*w, choices);
    EXPECT_NEAR(border.aspect(), want, 0.05 * want) << "the outline stays";
    EXPECT_LT(border.count, net.count / 2) << "the border without the net's lines";
    EXPECT_GT(border.count, 0);
    EXPECT_TRUE(ui.messages().empty());
    pg::plotParameters() = kept;
}
#endif
