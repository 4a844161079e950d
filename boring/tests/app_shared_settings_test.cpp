// The shared settings files as the boring program reads them at its own
// start-up (as the graphics program starts it, to view and print): a short
// or damaged file of each kind gives one Arabic message that names it, then
// the defaults.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <fstream>
#include <memory>
#include <string>

#include "boring/gui/mdi_graphic.h"
#include "boring_lib/core/pelora_class.h"
#include "boring_start.h"
#include "common/core/cls_kalder.h"
#include "common/core/settings_files.h"
#include "platform/core/interaction.h"
#include "program_common/units/bas_units.h"
#include "testing/damaged_settings.h"
#include "testing/installed_program.h"
#include "testing/program_start.h"

using vornaboring::MDIGraphic;

namespace {

QApplication& app() { return vorna_test::testApplication("vornaboringqe9"); }

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

std::unique_ptr<MDIGraphic> start(plat::ScriptedInteraction& ui) {
    vornaboring::state() = vornaboring::BoringProgramState{};
    vornaboring::shell() = vornaboring::ShellState{};
    vornaboring::shell().Firma1 = "from before";
    unitSettings() = UnitSettings{};
    PELORAClass::DataIsChanged = false;
    plat::setInteraction(&ui);
    auto w = vornaboring::StartBoringProgram(app(), {});
    plat::setInteraction(&ui);
    settle();
    return w;
}

void endProgram(std::unique_ptr<MDIGraphic>& w, plat::ScriptedInteraction& ui) {
    PELORAClass::DataIsChanged = false;
    ui.expect(plat::vbOK);
    vorna_test::clickMenuItem(*w, "mnuFileExit");
    w.reset();
    settle();
}

}  // namespace

TEST(BoringSharedSettings, ShortOrDamagedSharedFilesAreReportedByNameAndGiveTheDefaults) {
    app();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    const KalderUnits units = ClsKalder::DefaultUnits();
    for (const vorna_test::BrokenSettingsFile& b : vorna_test::brokenSettingsFiles({"Units", "STEU", "Firma"})) {
        SCOPED_TRACE(b.file + " " + b.how);
        vorna_test::ReadOnlyProgramFolder folder("boring_broken_settings");
        if (!folder.locked()) GTEST_SKIP() << folder.why();
        const std::string path = vorna_test::writeUserSettingsFile(b.file, b.bytes);
        ui.clear();
        const vorna_test::ShownMessageBoxes shown;
        auto w = start(ui);
        ASSERT_TRUE(w);
        vorna_test::expectOneReportNaming(shown, ui, path);
        EXPECT_EQ(unitSettings().Unit_Length1Symb, units.Unit_Length1Symb);
        EXPECT_EQ(unitSettings().Unit_Length1Factor, units.Unit_Length1Factor);
        EXPECT_EQ(unitSettings().Unit_Force2Factor, units.Unit_Force2Factor);
        EXPECT_EQ(vornaboring::shell().DataDir, kalder::defaultDataFolder());
        EXPECT_EQ(vornaboring::state().CompressFlag, CompressFlagTypes::CompressIntermediateResults);
        if (b.file == "Firma") {
            EXPECT_EQ(vornaboring::shell().Firma1, "");
            EXPECT_EQ(vornaboring::shell().Firma2, "");
        }
        endProgram(w, ui);
    }
    plat::setInteraction(nullptr);
}

// A new user, who has chosen no data folder, works in the projects folder of
// the home folder, never in the program folder (which cannot be written);
// the office name is the shipped one, as installed.
TEST(BoringSharedSettings, ANewUsersDataFolderIsTheProjectsFolderOfTheHomeFolder) {
    app();
    vorna_test::ReadOnlyProgramFolder folder("boringsharedsettings_new_user");
    if (!folder.locked()) GTEST_SKIP() << folder.why();
    const vorna_test::NewUserHome home(folder.root() / "home");
    std::ofstream(folder.root() / "defaults" / "Firma", std::ios::binary) << "\r\n\r\n" << std::string(68, '-') << "\r\n";
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    const vorna_test::ShownMessageBoxes shown;
    auto w = start(ui);
    ASSERT_TRUE(w);
    EXPECT_EQ(vornaboring::shell().DataDir, home.projects());
    endProgram(w, ui);
    for (const plat::MessageRequest& m : ui.messages())
        EXPECT_NE(m.text.find("خروج"), std::string::npos) << "only the exit question: " << m.text;
    for (const plat::MessageRequest& m : shown.messages()) ADD_FAILURE() << "a message at start: " << m.text;
    plat::setInteraction(nullptr);
}
