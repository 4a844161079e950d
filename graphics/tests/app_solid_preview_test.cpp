// The solid preview of the plot-parameter dialog, reached through the
// program's menu on a calculated example: the beam follows the three solid
// switches and the light position, in every unit and number format.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analysis/drawing/vorna_graphic_class.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/page/core/page_settings.h"
#include "graphics/page/gui/page_windows.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphic_program_app.h"
#include "graphics/tests/graphic_window.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"
#include "program_common/units/bas_units.h"
#include "testing/action_click.h"

using namespace gtest_support;
using graphics::MDIGraphic;
namespace pg = graphics::page;

namespace {

struct Pixels {
    int green = 0;  // faces shaded from pure green
    int drawn = 0;  // anything but the background
};
Pixels count(const QImage& img, QRgb background) {
    Pixels p;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if ((c & 0xFFFFFF) == (background & 0xFFFFFF)) continue;
            ++p.drawn;
            if (qGreen(c) > qRed(c) + 40 && qGreen(c) > qBlue(c) + 40) ++p.green;
        }
    return p;
}

struct KeptSettings {
    const UnitSettings units = unitSettings();
    const std::string dimensions = numberFormats().format[8];
    const pg::PlotParameters plot = pg::plotParameters();
    const int16_t x = VORNAGraphicClass::x_Rotation, y = VORNAGraphicClass::y_Rotation,
                  z = VORNAGraphicClass::Z_Rotation;
    ~KeptSettings() {
        unitSettings() = units;
        numberFormats().format[8] = dimensions;
        pg::plotParameters() = plot;
        VORNAGraphicClass::x_Rotation = x, VORNAGraphicClass::y_Rotation = y, VORNAGraphicClass::Z_Rotation = z;
    }
};

}  // namespace

#ifdef VORNASOLVER
// Light at (-10, -10, -10) m shown in m, cm and ft with the formats "0.00" and
// "0": the untouched boxes keep the stored position, so the shaded beam is the
// same picture in every case. Solids off leave only the beam's axis (no face),
// colours off leave the faces unshaded, a lone "-" typed in a light box keeps
// the last picture without a message, and the main view's angles are untouched.
TEST(SolidPreview, TheBeamFollowsTheSwitchesAndTheLightInEveryUnit) {
    QApplication& qapp = graphicProgramApp();
    (void)qapp;
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    ChoiceDriver choices;
    KeptSettings kept;
    const fs::path dir = calculatedExample("raft", "RAFT");
    ASSERT_FALSE(dir.empty());

    struct Case {
        UnitSettings units;
        const char* format;
        const char* lightShown;  // -10 m in the first length unit
        const char* lightTyped;  // +10 m in the same unit
    };
    const UnitSettings m = kept.units;
    const UnitSettings cm{"[سم]", 100, "[سم]", 100, "[كن]", 1, "[كن/سم2]", 1e-4, "[°C]"};
    const UnitSettings ft{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"};
    ASSERT_EQ(m.Unit_Length1Factor, 1.0) << "the example's settings are in metres";
    const Case cases[] = {{m, "0.00", "-10.00", "10"},    {m, "0", "-10", "10"},
                          {cm, "0.00", "-1000.00", "1000"}, {cm, "0", "-1000", "1000"},
                          {ft, "0.00", "-32.81", "32.8084"}, {ft, "0", "-33", "32.8084"}};
    QImage reference;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units.Unit_Length1Symb + " format " + c.format);
        unitSettings() = c.units;
        numberFormats().format[8] = c.format;
        pg::plotParameters() = pg::PlotParameters{};
        auto w = shownGraphicWindow();
        ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
        bool shown = false;
        choices.onDialog("frmPlotPar", [&](QDialog& dialog) {
            auto& f = static_cast<pg::FrmPlotPar&>(dialog);
            shown = true;
            // the main view's angles, which no preview may change
            VORNAGraphicClass::x_Rotation = 10, VORNAGraphicClass::y_Rotation = 20, VORNAGraphicClass::Z_Rotation = 30;
            f.sstParameter->setCurrentIndex(2);
            settle();
            ASSERT_NE(f.Picture1, nullptr);
            ASSERT_TRUE(f.Picture1->isVisible());
            const QRgb bg = f.palette().color(QPalette::Window).rgb();
            auto picture = [&] {
                settle();
                return f.Picture1->buffer().copy();
            };
            for (QLineEdit* t : f.txtLight) EXPECT_EQ(t->text().toStdString(), c.lightShown);
            const QImage shaded = picture();
            const Pixels lit = count(shaded, bg);
            EXPECT_GT(lit.green, 1000) << "the beam's faces, shaded green";
            if (reference.isNull()) reference = shaded;
            else EXPECT_TRUE(shaded == reference) << "the same light in every unit";

            f.checks[pg::ChkColorSolidElement]->click();  // faces without colour
            const Pixels plain = count(picture(), bg);
            EXPECT_EQ(plain.green, 0);
            EXPECT_GT(plain.drawn, 0) << "the edges stay";
            f.checks[pg::ChkColorSolidElement]->click();
            EXPECT_TRUE(picture() == shaded) << "colours back: the first picture";

            f.checks[pg::ChkDrawSolidElements]->click();  // the axis alone
            const Pixels axis = count(picture(), bg);
            EXPECT_EQ(axis.green, 0);
            EXPECT_GT(axis.drawn, 20) << "the axis line";
            EXPECT_LT(axis.drawn, lit.drawn / 4) << "a line, not the beam";
            EXPECT_FALSE(f.txtLight[0]->isEnabled()) << "no light without solids";
            f.checks[pg::ChkDrawSolidElements]->click();
            EXPECT_TRUE(picture() == shaded);

            // typing: a lone "-" is not yet a number; the picture stays, no message
            const size_t messages = ui.messages().size();
            f.txtLight[2]->selectAll();
            f.txtLight[2]->setText("-");
            EXPECT_EQ(ui.messages().size(), messages);
            EXPECT_TRUE(picture() == shaded);
            // the light from above the other side: another shading of the same faces
            f.txtLight[0]->setText(c.lightTyped);
            f.txtLight[1]->setText(c.lightTyped);
            f.txtLight[2]->setText(c.lightTyped);
            const QImage other = picture();
            EXPECT_GT(count(other, bg).green, 0);
            EXPECT_FALSE(other == shaded) << "the light moved";
            EXPECT_EQ(VORNAGraphicClass::x_Rotation, 10);
            EXPECT_EQ(VORNAGraphicClass::y_Rotation, 20);
            EXPECT_EQ(VORNAGraphicClass::Z_Rotation, 30);
            f.CmdCancel->click();
        });
        vorna_test::clickAction(*w, "mnuPlotParameter");
        ASSERT_TRUE(shown);
        EXPECT_EQ(pg::plotParameters().LightVector.Z, -10) << "Cancel keeps the light";
        choices.clear();
    }
}
#endif
