// The legend dialog's up and down buttons, reached through the program's menu
// on a calculated example: a step starts from the stored size, not from its
// rounded text, in every unit and number format.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <cmath>
#include <memory>
#include <string>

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
struct KeptSettings {
    const UnitSettings units = unitSettings();
    const std::string dimensions = numberFormats().format[8];
    const pg::LegendSettings legend = pg::legendSettings();
    ~KeptSettings() {
        unitSettings() = units;
        numberFormats().format[8] = dimensions;
        pg::legendSettings() = legend;
    }
};
}  // namespace

#ifdef VORNASOLVER
// The description box 1.55 cm high and 7 cm wide, shown in the second length
// unit with "0.00" and "0": up gives 1.55 f + 1 in the box (f the unit's
// factor from cm), down from there gives 1.55 f back and stops there when it
// is not above 1; OK after a second up stores (1.55 f + 1) / f cm, and the
// untouched width stays 7.
TEST(LegendSteps, UpAndDownStartFromTheStoredSizeInEveryUnit) {
    QApplication& qapp = graphicProgramApp();
    (void)qapp;
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    ChoiceDriver choices;
    KeptSettings kept;
    const fs::path dir = calculatedExample("raft", "RAFT");
    ASSERT_FALSE(dir.empty());
    const UnitSettings si = kept.units;
    const UnitSettings cm{"[سم]", 100, "[سم]", 1, "[كن]", 1, "[كن/سم2]", 1e-4, "[°C]"};
    const UnitSettings ft{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"};
    const UnitSettings mm{"[م]", 1, "[مم]", 10, "[كن]", 1, "[كن/م2]", 1, "[°C]"};
    for (const UnitSettings& u : {si, cm, ft, mm})
        for (const char* format : {"0.00", "0"}) {
            SCOPED_TRACE(u.Unit_Length2Symb + " format " + format);
            unitSettings() = u;
            numberFormats().format[8] = format;
            // the second length unit's factor from the settings' centimetres
            const double f = u.Unit_Length2Factor;
            auto w = shownGraphicWindow();
            ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
            pg::legendSettings() = pg::LegendSettings{};
            pg::legendSettings().KeyHeight[1] = 1.55f;
            bool shown = false;
            choices.onDialog("frmLegend", [&](QDialog& dialog) {
                auto& d = static_cast<pg::FrmLegend&>(dialog);
                shown = true;
                d.CboLegend->setCurrentIndex(0);
                std::vector<QToolButton*> up, down;
                for (QToolButton* b : d.findChildren<QToolButton*>())
                    (b->arrowType() == Qt::UpArrow ? up : down).push_back(b);
                ASSERT_EQ(up.size(), 2u);
                ASSERT_EQ(down.size(), 2u);
                const float stepped = static_cast<float>(1.55f * f + 1);
                up[0]->click();
                EXPECT_NEAR(d.txtLegende[0]->text().toDouble(), stepped, 1e-5 * stepped) << d.txtLegende[0]->text().toStdString();
                down[0]->click();
                const double back = 1.55f * f;
                EXPECT_NEAR(d.txtLegende[0]->text().toDouble(), back, 1e-5 * stepped);
                if (back <= 1) {
                    down[0]->click();
                    EXPECT_NEAR(d.txtLegende[0]->text().toDouble(), back, 1e-5 * stepped) << "down stops at 1";
                }
                up[0]->click();
                d.CmdOK->click();
            });
            vorna_test::clickAction(*w, "mnuLegendeFormat");
            ASSERT_TRUE(shown);
            const double stored = pg::legendSettings().KeyHeight[1];
            const double want = (1.55 * f + 1) / f;
            EXPECT_NEAR(stored, want, 1e-5 * want);
            EXPECT_EQ(pg::legendSettings().KeyWidth[1], 7.0f) << "the untouched width";
            EXPECT_TRUE(ui.messages().empty());
            choices.clear();
        }
}
#endif
