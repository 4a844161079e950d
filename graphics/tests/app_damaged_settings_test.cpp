// The shared settings files as the graphics program reads them after its own
// start-up: a ten-line number-format file gives the soil strains their
// format, and a short or damaged file of each kind gives one Arabic message
// that names it, then the defaults.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>
#include <memory>
#include <string>

#include "common/core/cls_kalder.h"
#include "common/core/settings_files.h"
#include "files/codecs/dialog_data_files.h"
#include "files/codecs/method_files.h"
#include "graphics/app/graphic_start.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/page/core/page_layout.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"
#include "program_common/shell/program_start.h"
#include "program_common/units/bas_units.h"
#include "testing/damaged_settings.h"
#include "testing/installed_program.h"
#include "testing/program_start.h"

using graphics::MDIGraphic;
using namespace gtest_support;

namespace {

QApplication& app() { return vorna_test::testApplication("vornagraphicqe9"); }

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The program as main starts it in a new process.
std::unique_ptr<MDIGraphic> start(plat::ScriptedInteraction& ui) {
    numberFormats().format.fill("x");  // nothing of the run before
    unitSettings() = UnitSettings{};
    plat::setInteraction(&ui);
    auto started = progshell::startProgram(app(), graphics::graphicProgram(), {});
    EXPECT_FALSE(started.exitCode);
    plat::setInteraction(&ui);
    settle();
    return std::move(started.window);
}

void endProgram(std::unique_ptr<MDIGraphic>& w, plat::ScriptedInteraction& ui) {
    ui.expect(plat::vbOK);
    vorna_test::clickMenuItem(*w, "mnuFileExit");
    w.reset();
    settle();
}

// The page of the first result whose title holds `part`, drawn as values (graphic kind 3).
bool drawValues(MDIGraphic& w, const std::string& project, const std::string& part) {
    if (!w.openProject(project)) return false;
    ChoiceDriver choices;
    // a soil project asks for the plane first: the soil at its second level
    auto level = [](QDialog& d) {
        d.findChild<QRadioButton*>("optSelectItem(1)")->click();
        d.findChild<QComboBox*>("cmbSelectItem(0)")->setCurrentIndex(1);
        d.findChild<QPushButton*>("CmdOK")->click();
    };
    choices.onDialog("frmChoosePlane", level);
    choices.cancelNext();
    w.ShowGraphicKind(3);
    settle();
    std::string title;
    for (const std::string& t : choices.offered)
        if (title.empty() && t.find(part) != std::string::npos) title = t;
    EXPECT_FALSE(title.empty()) << part << " is offered";
    choices.clear();
    choices.onDialog("frmChoosePlane", level);
    choices.answer(title);
    choices.answer(std::vector<std::string>{});
    w.ShowGraphicKind(3);
    settle();
    return w.ControlInitGraphic == 1 && w.state.ResultTitle == title;
}

// A number "d.ddd" of exactly `decimals` decimals, standing alone in text.
bool hasNumberWithDecimals(const std::string& text, int decimals) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (size_t p = text.find('.'); p != std::string::npos; p = text.find('.', p + 1)) {
        if (p == 0 || !digit(text[p - 1])) continue;
        size_t k = p + 1;
        while (k < text.size() && digit(text[k])) ++k;
        const bool ends = k >= text.size() || !(digit(text[k]) || text[k] == '.' || text[k] == 'E');
        if (ends && static_cast<int>(k - p - 1) == decimals) return true;
    }
    return false;
}

bool sameUnits(const KalderUnits& a, const KalderUnits& b) {
    return a.Unit_Length1Symb == b.Unit_Length1Symb && a.Unit_Length1Factor == b.Unit_Length1Factor &&
           a.Unit_Length2Symb == b.Unit_Length2Symb && a.Unit_Length2Factor == b.Unit_Length2Factor &&
           a.Unit_Force1Symb == b.Unit_Force1Symb && a.Unit_Force1Factor == b.Unit_Force1Factor &&
           a.Unit_Force2Symb == b.Unit_Force2Symb && a.Unit_Force2Factor == b.Unit_Force2Factor &&
           a.Unit_TemperatureSymb == b.Unit_TemperatureSymb;
}

}  // namespace

#ifdef VORNASOLVER
// The layered raft with soil displacements, stresses and strains asked for on
// a soil net of two layers, calculated by the solver.
fs::path layeredRaftWithSoilStrains() {
    static fs::path dir;
    if (!dir.empty()) return dir;
    const fs::path d = freshDir("calc_layered_soil_strains");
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

// The data editor once wrote ten lines; the tenth, the strains, reaches the
// graphics: the soil strains of the layered raft shown with 0.000000 (and by
// 0.00 when that is the format, with the places their first digits need).
TEST(GraphicsSharedSettings, TheStrainsFormatOfATenLineNumberFormatFileReachesTheGraphics) {
    app();
    const fs::path layered = layeredRaftWithSoilStrains();
    ASSERT_FALSE(layered.empty());
    const std::string project = (layered / "LAYERED.PO1").string();
    vorna_test::ReadOnlyProgramFolder folder("graphics_strain_format");
    if (!folder.locked()) GTEST_SKIP() << folder.why();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    for (const char* format : {"0.000000", "0.00"}) {
        SCOPED_TRACE(format);
        vorna_test::writeUserSettingsFile("NOFORMAT", vorna_test::numberFormatLines(9, "0.0") + format + "\r\n");
        ui.clear();
        const vorna_test::ShownMessageBoxes shown;
        auto w = start(ui);
        ASSERT_TRUE(w);
        EXPECT_EQ(numberFormats()[NumberFormats::Strains], format);
        ASSERT_TRUE(drawValues(*w, project, "Epsilon_x")) << w->statusText().toStdString();
        const graphics::page::PageContent& page = graphics::page::lastDrawnPage().content;
        EXPECT_EQ(page.ValueFormat, format);
        const int decimals = static_cast<int>(std::string(format).size()) - 2;
        if (decimals == 6) {
            EXPECT_TRUE(hasNumberWithDecimals(page.TitelU2, decimals)) << page.TitelU2;
        } else {
            // strains too small for "0.00" keep their first digits: never shown as zero
            EXPECT_EQ(page.TitelU2.find("= 0.00 "), std::string::npos) << page.TitelU2;
            EXPECT_EQ(page.TitelU2.find("= -0.00 "), std::string::npos) << page.TitelU2;
        }
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
        endProgram(w, ui);
    }
    plat::setInteraction(nullptr);
}
#endif

// Each shared file short and damaged: one message names it, the program
// goes on with the defaults. The office lines are read when a page is drawn.
TEST(GraphicsSharedSettings, ShortOrDamagedSharedFilesAreReportedByNameAndGiveTheDefaults) {
    app();
    const fs::path raft = calculatedExample("raft", "RAFT");
    ASSERT_FALSE(raft.empty());
    const std::string project = (raft / "RAFT.PO1").string();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    for (const vorna_test::BrokenSettingsFile& b :
         vorna_test::brokenSettingsFiles({"NOFORMAT", "Units", "STEU", "Firma"}, raft.string() + "/")) {
        SCOPED_TRACE(b.file + " " + b.how);
        vorna_test::ReadOnlyProgramFolder folder("graphics_broken_settings");
        if (!folder.locked()) GTEST_SKIP() << folder.why();
        const std::string path = vorna_test::writeUserSettingsFile(b.file, b.bytes);
        ui.clear();
        const vorna_test::ShownMessageBoxes shown;
        auto w = start(ui);
        ASSERT_TRUE(w);
        if (b.file == "Firma") {
            EXPECT_TRUE(shown.messages().empty()) << "read when a page is drawn";
            ASSERT_TRUE(drawValues(*w, project, " mx")) << w->statusText().toStdString();
            EXPECT_EQ(graphics::page::lastDrawnPage().content.Firma1, "");
            EXPECT_EQ(graphics::page::lastDrawnPage().content.Firma2, "");
        }
        vorna_test::expectOneReportNaming(shown, ui, path);
        EXPECT_EQ(numberFormats(), NumberFormats::defaults());
        EXPECT_TRUE(sameUnits(unitSettings(), ClsKalder::DefaultUnits()));
        EXPECT_EQ(w->DataFolder, kalder::defaultDataFolder());
        EXPECT_EQ(w->CompressFlag, 2);
        endProgram(w, ui);
    }
    plat::setInteraction(nullptr);
}

// A new user, who has chosen no data folder, works in the projects folder of
// the home folder, never in the program folder (which cannot be written).
TEST(GraphicsSharedSettings, ANewUsersDataFolderIsTheProjectsFolderOfTheHomeFolder) {
    app();
    vorna_test::ReadOnlyProgramFolder folder("graphicssharedsettings_new_user");
    if (!folder.locked()) GTEST_SKIP() << folder.why();
    const vorna_test::NewUserHome home(folder.root() / "home");
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    const vorna_test::ShownMessageBoxes shown;
    auto w = start(ui);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->DataFolder, home.projects());
    endProgram(w, ui);
    for (const plat::MessageRequest& m : ui.messages())
        EXPECT_NE(m.text.find("خروج"), std::string::npos) << "only the exit question: " << m.text;
    for (const plat::MessageRequest& m : shown.messages()) ADD_FAILURE() << "a message at start: " << m.text;
    plat::setInteraction(nullptr);
}
