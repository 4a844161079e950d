// The shared settings files as the section program reads them at its own
// start-up: a short or damaged file of each kind gives one Arabic message
// that names it, then the defaults.
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <string>

#include "common/core/cls_kalder.h"
#include "common/core/settings_files.h"
#include "platform/core/interaction.h"
#include "program_common/shell/program_start.h"
#include "program_common/units/bas_units.h"
#include "sections/gui/mdi_section.h"
#include "sections/gui/section_start.h"
#include "testing/damaged_settings.h"
#include "testing/installed_program.h"
#include "testing/program_start.h"
#include "testing/action_click.h"

using sections::MDISection;

namespace {

QApplication& app() { return vorna_test::testApplication("vornasectionqe9"); }

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The interaction is set on both sides of the start: before it, so that questions raised while
// starting reach ui, and after it, so that ui is in use whatever the start has put in its place.
std::unique_ptr<MDISection> start(plat::ScriptedInteraction& ui) {
    // The units are global and would keep the values of the previous start. Emptied here, the
    // default units that the test finds must have been set by the start itself.
    unitSettings() = UnitSettings{};
    plat::setInteraction(&ui);
    auto started = progshell::startProgram(app(), sections::sectionProgram(), {});
    EXPECT_FALSE(started.exitCode);
    plat::setInteraction(&ui);
    settle();
    return std::move(started.window);
}

// Lines up the answer, exits through the menu and leaves the caller's pointer null. The question
// it raises stays among ui's messages, which the tests have to allow for.
void endProgram(std::unique_ptr<MDISection>& w, plat::ScriptedInteraction& ui) {
    ui.expect(plat::vbOK);
    vorna_test::clickAction(*w, "mnuFileExit");
    w.reset();
    settle();
}

}  // namespace

TEST(SectionSharedSettings, ShortOrDamagedSharedFilesAreReportedByNameAndGiveTheDefaults) {
    app();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    // The expected formats come from a newly constructed settings object and not from texts
    // written here, so the test follows a change of the defaults.
    const sections::SectionSettings defaults;
    const KalderUnits units = ClsKalder::DefaultUnits();
    for (const vorna_test::BrokenSettingsFile& b :
         vorna_test::brokenSettingsFiles({"NOFORMAT", "Units", "STEU", "Firma"})) {
        // Adds the file and the kind of damage to each failure of this pass.
        SCOPED_TRACE(b.file + " " + b.how);
        vorna_test::ReadOnlyProgramFolder folder("sections_broken_settings");
        // A skip leaves the whole test, not just this pass of the loop.
        if (!folder.locked()) GTEST_SKIP() << folder.why();
        const std::string path = vorna_test::writeUserSettingsFile(b.file, b.bytes);
        // Drops what the previous pass left, its exit question included, so that only this start's
        // report is counted.
        ui.clear();
        const vorna_test::ShownMessageBoxes shown;
        auto w = start(ui);
        ASSERT_TRUE(w);
        vorna_test::expectOneReportNaming(shown, ui, path);
        const sections::SectionSettings& s = w->state.settings;
        // The first entry names the pair type and the bare braces after it take that type. All
        // formats are compared in every pass, whichever file is the broken one, so damage to one
        // must not disturb the others.
        for (const auto& [got, expected] : {std::pair{s.FmtSettlement, defaults.FmtSettlement},
                                            {s.FmtContactPressure, defaults.FmtContactPressure},
                                            {s.FmtMoment, defaults.FmtMoment},
                                            {s.FmtShearForce, defaults.FmtShearForce},
                                            {s.FmtReaction, defaults.FmtReaction},
                                            {s.FmtSubgradeModulus, defaults.FmtSubgradeModulus},
                                            {s.FmtReinforcement, defaults.FmtReinforcement},
                                            {s.FmtDimension, defaults.FmtDimension}})
            EXPECT_EQ(got, expected);
        EXPECT_EQ(unitSettings().Unit_Length1Symb, units.Unit_Length1Symb);
        EXPECT_EQ(unitSettings().Unit_Length1Factor, units.Unit_Length1Factor);
        EXPECT_EQ(unitSettings().Unit_Force2Factor, units.Unit_Force2Factor);
        EXPECT_EQ(w->DataFolder, kalder::defaultDataFolder());
        EXPECT_EQ(w->CompressFlag, 2);
        EXPECT_EQ(w->state.Firma1, "");
        EXPECT_EQ(w->state.Firma2, "");
        // Ended within the loop, so that the next pass starts with no section window open.
        endProgram(w, ui);
    }
    plat::setInteraction(nullptr);
}

// A new user, who has chosen no data folder, works in the projects folder of
// the home folder, never in the program folder (which cannot be written).
TEST(SectionSharedSettings, ANewUsersDataFolderIsTheProjectsFolderOfTheHomeFolder) {
    app();
    vorna_test::ReadOnlyProgramFolder folder("sectionsharedsettings_new_user");
    if (!folder.locked()) GTEST_SKIP() << folder.why();
    // Placed under the program folder's root and declared after the folder, so it is destroyed
    // first, while the root is still there.
    const vorna_test::NewUserHome home(folder.root() / "home");
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    const vorna_test::ShownMessageBoxes shown;
    auto w = start(ui);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->DataFolder, home.projects());
    endProgram(w, ui);
    // Runs after the exit, when ui also holds the exit question. That one is recognised by its
    // wording, and any other message fails.
    for (const plat::MessageRequest& m : ui.messages())
        EXPECT_NE(m.text.find("خروج"), std::string::npos) << "only the exit question: " << m.text;
    for (const plat::MessageRequest& m : shown.messages()) ADD_FAILURE() << "a message at start: " << m.text;
    plat::setInteraction(nullptr);
}
