// The soil planes of a calculated project with soil results, chosen in the
// plane dialog of the Draw menu as a user does, in SI, SI with cm, feet and
// kips and with the coarse number format "0".
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/core/cls_kalder.h"
#include "files/codecs/dialog_data_files.h"
#include "files/codecs/method_files.h"
#include "graphics/app/graphic_start.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphic_program_app.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"
#include "program_common/units/bas_units.h"
#include "testing/action_click.h"

using namespace gtest_support;
using graphics::MDIGraphic;

namespace {

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

struct Family {
    const char* name;
    UnitSettings units;
    bool coarse;  // every number format "0"
};

const Family kFamilies[] = {
    {"SI", ClsKalder::DefaultUnits(), false},
    {"cm", UnitSettings{"[سم]", 100, "[سم]", 1, "[كن]", 1, "[كن/سم2]", 1e-4, "[°C]"}, false},
    {"ft", UnitSettings{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"}, false},
    {"0", ClsKalder::DefaultUnits(), true},
};

struct KeptSettings {
    const UnitSettings units = unitSettings();
    const NumberFormats formats = numberFormats();
    ~KeptSettings() {
        unitSettings() = units;
        numberFormats() = formats;
    }
};

void useFamily(const Family& f) {
    unitSettings() = f.units;
    numberFormats() = NumberFormats::defaults();
    if (f.coarse)
        for (std::string& n : numberFormats().format) n = "0";
}

#ifdef VORNASOLVER
// The layered raft with soil displacements, stresses and strains on a soil
// net of two layers, calculated by the solver.
fs::path layeredRaftWithSoilResults() {
    static fs::path dir;
    if (!dir.empty()) return dir;
    const fs::path d = freshDir("calc_soil_planes");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "layered_raft", d);
    kalfiles::MethodHeaderData m = kalfiles::readMethodHeader((d / "LAYERED.PO1").string());
    m.flags[kalfiles::FlagSoilDisplacements] = m.flags[kalfiles::FlagSoilStresses] =
        m.flags[kalfiles::FlagSoilStrains] = 1;
    kalfiles::writeMethodHeader((d / "LAYERED.PO1").string(), m);
    kalfiles::writeSoilNet((d / "LAYERED.DSS").string(), kalfiles::SoilNetData{{1, 2}});
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen VORNA_SETTINGS_DIR='" +
                            (d / "settings").string() + "' '" VORNASOLVER "' --calculate-all '" +
                            (d / "LAYERED.PO1").string() + "' >'" + (d / "run.log").string() + "' 2>&1";
    if (std::system(cmd.c_str()) == 0) dir = d;
    return dir;
}
#endif

class SoilPlanes : public ::testing::Test {
protected:
    std::unique_ptr<MDIGraphic> window() {
        auto w = std::make_unique<MDIGraphic>();
        graphics::installGraphicWindow(*w);
        w->resize(1400, 900);
        w->show();
        settle();
        return w;
    }
    QApplication& qapp = graphicProgramApp();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    ChoiceDriver choices;
    KeptSettings kept;
};

// The enabled distance box of the dialog (the one of the option chosen).
QLineEdit* enabledBox(QDialog& d) {
    for (QLineEdit* e : d.findChildren<QLineEdit*>())
        if (e->isEnabled()) return e;
    return nullptr;
}

}  // namespace

#ifdef VORNASOLVER
// A vertical plane drawn at a typed distance, then chosen again with the
// dialog's OK and the distance left as the dialog shows it: the plane stays
// where it was typed, although the number format shows the distance rounded
// ("0" shows 2.63 m as 3); a distance typed anew moves it.
TEST_F(SoilPlanes, ADistanceLeftAsShownKeepsItsPlane) {
    const fs::path dir = layeredRaftWithSoilResults();
    ASSERT_FALSE(dir.empty());
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        useFamily(f);
        auto w = window();
        ASSERT_TRUE(w->openProject((dir / "LAYERED.PO1").string()));
        const graphics::SlabNet& net = w->project()->nets.at(1);
        for (int plane : {3, 4}) {
            SCOPED_TRACE(plane);
            const bool xz = plane == 3;
            // a distance with more digits than any format shows, in the length unit
            const double metres = (xz ? (net.Ymin + net.Ymax) / 2 : (net.Xmin + net.Xmax) / 2) + 0.1234567;
            std::ostringstream typed;
            typed.precision(9);
            typed << metres * f.units.Unit_Length1Factor;
            choices.clear();
            choices.onDialog("frmChoosePlane", [&](QDialog& d) {
                d.findChild<QRadioButton*>(xz ? "optSelectItem(2)" : "optSelectItem(3)")->click();
                QLineEdit* at = enabledBox(d);
                ASSERT_NE(at, nullptr);
                at->setText(QString::fromStdString(typed.str()));
                d.findChild<QPushButton*>("CmdOK")->click();
            });
            vorna_test::clickAction(*w, "mnuDrawGraphic(12)");
            settle();
            ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
            ASSERT_EQ(w->state.ChosenPlane, plane);
            const float stored = xz ? w->state.PlaneY : w->state.PlaneX;
            EXPECT_NEAR(stored, metres, 1e-5 * std::fabs(metres));
            // again, OK with the distance as shown
            std::string shown;
            choices.clear();
            choices.onDialog("frmChoosePlane", [&](QDialog& d) {
                QLineEdit* at = enabledBox(d);
                ASSERT_NE(at, nullptr);
                shown = at->text().toStdString();
                d.findChild<QPushButton*>("CmdOK")->click();
            });
            vorna_test::clickAction(*w, "mnuDrawGraphic(12)");
            settle();
            ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
            EXPECT_EQ(shown, BasUnits::FormatValue(stored * f.units.Unit_Length1Factor, numberFormats().format[8]));
            EXPECT_EQ(w->state.ChosenPlane, plane);
            EXPECT_EQ(xz ? w->state.PlaneY : w->state.PlaneX, stored) << "shown as " << shown;
            // a distance typed anew moves the plane
            const double moved = metres - 0.5;
            choices.clear();
            choices.onDialog("frmChoosePlane", [&](QDialog& d) {
                QLineEdit* at = enabledBox(d);
                ASSERT_NE(at, nullptr);
                at->setText(QString::number(moved * f.units.Unit_Length1Factor, 'g', 9));
                d.findChild<QPushButton*>("CmdOK")->click();
            });
            vorna_test::clickAction(*w, "mnuDrawGraphic(12)");
            settle();
            EXPECT_NEAR(xz ? w->state.PlaneY : w->state.PlaneX, moved, 1e-5 * std::fabs(moved));
        }
    }
}
#endif
