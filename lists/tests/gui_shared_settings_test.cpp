// The shared settings files as the list program reads them at its own
// start-up (data folder, units, number formats): a short or damaged file of
// each kind gives one Arabic message that names it, then the defaults. (The
// design-code file "RFT" is read by a listing: listing_generator_test.)
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <string>

#include "common/core/cls_kalder.h"
#include "common/core/settings_files.h"
#include "lists/gui/frm_list_main.h"
#include "lists/gui/list_start.h"
#include "platform/core/interaction.h"
#include "program_common/shell/program_start.h"
#include "program_common/units/bas_units.h"
#include "testing/damaged_settings.h"
#include "testing/installed_program.h"
#include "testing/program_start.h"

using lists::FrmListMain;

namespace {

QApplication& app() { return vorna_test::testApplication("vornalistqe9"); }

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace

TEST(ListSharedSettings, ShortOrDamagedSharedFilesAreReportedByNameAndGiveTheDefaults) {
    app();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    const KalderUnits units = ClsKalder::DefaultUnits();
    for (const vorna_test::BrokenSettingsFile& b : vorna_test::brokenSettingsFiles({"NOFORMAT", "Units", "STEU"})) {
        SCOPED_TRACE(b.file + " " + b.how);
        vorna_test::ReadOnlyProgramFolder folder("lists_broken_settings");
        if (!folder.locked()) GTEST_SKIP() << folder.why();
        const std::string path = vorna_test::writeUserSettingsFile(b.file, b.bytes);
        ui.clear();
        const vorna_test::ShownMessageBoxes shown;
        numberFormats().format.fill("x");
        unitSettings() = UnitSettings{};
        plat::setInteraction(&ui);
        auto started = progshell::startProgram(app(), lists::listProgram(), {});
        ASSERT_FALSE(started.exitCode);
        started.window->endHook = [] {};
        plat::setInteraction(&ui);
        settle();
        vorna_test::expectOneReportNaming(shown, ui, path);
        EXPECT_EQ(numberFormats(), NumberFormats::defaults());
        EXPECT_EQ(unitSettings().Unit_Length1Symb, units.Unit_Length1Symb);
        EXPECT_EQ(unitSettings().Unit_Length1Factor, units.Unit_Length1Factor);
        EXPECT_EQ(unitSettings().Unit_Force2Factor, units.Unit_Force2Factor);
        EXPECT_EQ(started.window->DataFolder, kalder::defaultDataFolder());
        EXPECT_EQ(started.window->CompressFlag, 2);
        ui.expect(plat::vbOK);
        vorna_test::clickMenuItem(*started.window, "mnuFileExit");
        started.window.reset();
        settle();
    }
    plat::setInteraction(nullptr);
}

// A new user, who has chosen no data folder, works in the projects folder of
// the home folder, never in the program folder (which cannot be written).
TEST(ListSharedSettings, ANewUsersDataFolderIsTheProjectsFolderOfTheHomeFolder) {
    app();
    vorna_test::ReadOnlyProgramFolder folder("listsharedsettings_new_user");
    if (!folder.locked()) GTEST_SKIP() << folder.why();
    const vorna_test::NewUserHome home(folder.root() / "home");
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    const vorna_test::ShownMessageBoxes shown;
    plat::setInteraction(&ui);
    auto started = progshell::startProgram(app(), lists::listProgram(), {});
    ASSERT_FALSE(started.exitCode);
    started.window->endHook = [] {};
    plat::setInteraction(&ui);
    settle();
    EXPECT_EQ(started.window->DataFolder, home.projects());
    ui.expect(plat::vbOK);
    vorna_test::clickMenuItem(*started.window, "mnuFileExit");
    started.window.reset();
    settle();
    for (const plat::MessageRequest& m : ui.messages())
        EXPECT_NE(m.text.find("خروج"), std::string::npos) << "only the exit question: " << m.text;
    for (const plat::MessageRequest& m : shown.messages()) ADD_FAILURE() << "a message at start: " << m.text;
    plat::setInteraction(nullptr);
}
