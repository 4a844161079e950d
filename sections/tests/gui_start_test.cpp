// The section program started as its main starts it: no hook left empty, and
// its server following the launcher's reload and settings-changed flags (the
// launcher's own group object, in this process).
#include <gtest/gtest.h>

#include <QApplication>
#include <QToolBar>

#include <filesystem>
#include <fstream>

#include "launcher/group/bas_vorna_group.h"
#include "platform/automation/auto_value.h"
#include "platform/core/hook_registry.h"
#include "platform/core/paths.h"
#include "program_common/units/bas_units.h"
#include "sections/gui/mdi_section.h"
#include "sections/gui/section_server.h"
#include "sections/gui/section_start.h"
#include "sections/tests/section_gui_support.h"
#include "sections/tests/section_test_support.h"

namespace fs = std::filesystem;
using namespace plat::automation;

namespace {

class SectionStart : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        settings_ = new fs::path(sections_test::freshDir("start_settings"));
        qputenv("VORNA_SETTINGS_DIR", QByteArray::fromStdString(settings_->string()));
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "vornasectionqe9";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        plat::setUserSettingsFolder(settings_->string() + "/");
        window_ = sections::startSectionProgram(*app_, 1).release();
    }
    static void TearDownTestSuite() {
        delete window_;
        delete settings_;
    }
    static void writeSetting(const std::string& name, const std::string& text) {
        std::ofstream(*settings_ / name, std::ios::binary | std::ios::trunc) << text;
    }
    static QApplication* app_;
    static sections::MDISection* window_;
    static fs::path* settings_;
};
QApplication* SectionStart::app_ = nullptr;
sections::MDISection* SectionStart::window_ = nullptr;
fs::path* SectionStart::settings_ = nullptr;

}  // namespace

TEST_F(SectionStart, LeavesNoHookEmpty) {
    std::string names;
    for (const std::string& n : plat::MissingHooks()) names += n + " ";
    EXPECT_TRUE(plat::MissingHooks().empty()) << names;
    // The section program's and its range library's hooks are declared.
    int ours = 0;
    for (const plat::HookEntry& e : plat::hookRegistry().entries())
        ours += e.owner == "sectionlibqe9" || e.owner == "vornasectionqe9";
    EXPECT_EQ(ours, 3);
}

TEST_F(SectionStart, ServerReloadsTheSameProjectAndRereadsFlaggedSettings) {
    const fs::path dir = sections_test::freshDir("start_project");
    const std::string po1 = sections_test::writeGridProject(dir, "P", 4, 2, 1, 15);
    std::shared_ptr<AutoObject> server = sections::makeClsSectionExe(*window_);
    launcher::BasVORNAGroup launcherGroup;
    launcherGroup.EndProcess = [] {};
    launcherGroup.CheckProgramItem = [](int, bool) {};
    server->let("VORNAGroup", {Value(std::shared_ptr<AutoObject>(launcherGroup.GroupObject))});
    server->call("MDIShow", {Value(po1)});
    ASSERT_EQ(window_->state.project.CompleteFileName, po1);
    EXPECT_EQ(window_->state.project.net.NK, 15);
    EXPECT_FALSE(window_->programBar()->isHidden()) << "the launcher's server has the program bar";
    EXPECT_TRUE(launcherGroup.GroupProjectFile.empty()) << "a project named by the launcher is not reported back";

    // The project's files replaced under the same name: the launcher names it again.
    sections_test::writeGridProject(dir, "P", 8, 4, 0.5f, 15);
    // Changed units, number formats and office name, flagged for the section program's slot 3.
    writeSetting("Units", "\"[mm]\",1\r\n\"[in]\",1\r\n\"[MN]\",1\r\n\"[tonf]\",1\r\n\"[\xB0" "F]\"\r\n");
    writeSetting("NOFORMAT", "0.0\r\n0.000\r\n0.00\r\n0.000\r\n0.0\r\n0.0\r\n0.0\r\n0.00\r\n0.0000\r\n"
                             "0.0000\r\n0.0000000\r\n0.0000\r\n0.00\r\n0.00\r\n0.00\r\n0.0\r\n");
    writeSetting("Firma", "Office Two\r\nStreet 3\r\n" + std::string(68, '-') + "\r\n");
    launcherGroup.UpdateFirmaFlags[3] = launcherGroup.UpdateNumberFormatFlags[3] = launcherGroup.UpdateUnitsFlags[3] = true;
    server->call("MDIShow", {Value(po1)});
    EXPECT_EQ(window_->state.project.net.NK, 45) << "the replaced net is read";
    EXPECT_EQ(unitSettings().Unit_Length1Symb, "[مم]");
    EXPECT_EQ(window_->state.settings.FmtSettlement, "0.000");
    EXPECT_EQ(window_->state.settings.FmtDimension, "0.0000");
    EXPECT_EQ(window_->state.Firma1, "Office Two");
    EXPECT_FALSE(launcherGroup.UpdateFirmaFlags[3]);
    EXPECT_FALSE(launcherGroup.UpdateNumberFormatFlags[3]);
    EXPECT_FALSE(launcherGroup.UpdateUnitsFlags[3]);

    // Flags clear: nothing is read again; an empty name keeps the project.
    writeSetting("Units", "\"[m]\",1\r\n\"[cm]\",1\r\n\"[kN]\",1\r\n\"[kN]\",1000\r\n\"[\xB0" "C]\"\r\n");
    server->call("MDIShow", {Value(std::string())});
    EXPECT_EQ(unitSettings().Unit_Length1Symb, "[مم]");
    EXPECT_EQ(window_->state.project.net.NK, 45);
    server->call("MDIHide");
    EXPECT_TRUE(window_->isHidden());
    window_->setGroup(nullptr);  // the group goes with this test
}

// A project taken from the recent-file list is told to the launcher as one
// from the open dialog: knowing it, the launcher hides the section program
// when another is shown instead of ending it (so its picture stays).
TEST_F(SectionStart, ARecentProjectIsToldToTheLauncher) {
    const fs::path dir = sections_test::freshDir("start_recent");
    const std::string first = sections_test::writeGridProject(dir, "A", 4, 2, 1, 15);
    const std::string second = sections_test::writeGridProject(dir, "B", 4, 2, 1, 15);
    std::shared_ptr<AutoObject> server = sections::makeClsSectionExe(*window_);
    launcher::BasVORNAGroup launcherGroup;
    launcherGroup.EndProcess = [] {};
    launcherGroup.CheckProgramItem = [](int, bool) {};
    server->let("VORNAGroup", {Value(std::shared_ptr<AutoObject>(launcherGroup.GroupObject))});
    ASSERT_TRUE(window_->openProject(first));
    ASSERT_TRUE(window_->openProject(second));
    launcherGroup.GroupProjectFile.clear();
    sections_test::ProjectCheckAnswered answered;  // the hand-made project lacks data files
    window_->OpenRecentFile(2);  // the one before the last
    EXPECT_EQ(answered.lists.size(), 1u);
    EXPECT_EQ(window_->state.project.CompleteFileName, first);
    EXPECT_EQ(launcherGroup.GroupProjectFile, first);
    EXPECT_FALSE(launcherGroup.ReloadFlags[4]) << "the program that opened it does not read it again";
}

// Without "font.sec" the program starts with the common font defaults: every
// item "Simplified Arabic Fixed" 3, the title 4 and italic, the title block 4
// and bold.
TEST_F(SectionStart, WithoutItsFontFileStartsWithTheCommonFontDefaults) {
    ASSERT_FALSE(fs::exists(*settings_ / "font.sec"));
    const std::vector<sections::FontItem>& f = window_->state.settings.fonts;
    ASSERT_EQ(f.size(), 6u);
    for (size_t i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f[i].face, "Simplified Arabic Fixed");
        EXPECT_FLOAT_EQ(f[i].size, i == 2 || i == 3 ? 4.0f : 3.0f);
        EXPECT_EQ(f[i].italic, i == 2);
        EXPECT_EQ(f[i].weight, i == 3 ? 700 : 400);
        EXPECT_FALSE(f[i].underline || f[i].strikeOut);
        EXPECT_EQ(f[i].colour, 0);
    }
}
