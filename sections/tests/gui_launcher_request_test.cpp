// The section and list programs as the launcher's servers: a section request
// of the graphics program reaches the section program through the program
// group and is drawn; a project named again is read anew and each program's
// slot of the change flags is read and cleared.
#include <signal.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/core/cls_kalder.h"
#include "launcher/group/bas_vorna_group.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/settings_store.h"

using namespace launcher;
using plat::automation::Value;
namespace fs = std::filesystem;

namespace {

class LauncherRequest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char arg0[] = "sections_launcher_test";
        static char* argv[] = {arg0, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
        qputenv("PATH", QByteArray(VORNA_SOLVER_DIR) + ":" + qgetenv("PATH"));
        for (const char* cls : {"ClsDataExe", "ClsGraphicExe"})
            plat::automation::ServerRegistry::registerClass(cls, VORNA_FAKE_PROGRAM);
        plat::automation::ServerRegistry::registerClass("ClsSectionExe", VORNASECTION);
        plat::automation::ServerRegistry::registerClass("ClsListExe", VORNALIST);
    }
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("sections_launcher_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "settings");
        qputenv("VORNA_SETTINGS_DIR", QByteArray::fromStdString((dir_ / "settings").string()));
        qputenv("VORNA_FAKE_LOG", QByteArray::fromStdString((dir_ / "calls.log").string()));
        plat::setUserSettingsFolder((dir_ / "settings").string() + "/");
        plat::setSettingsStore(&store_);
        fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples/raft", dir_ / "مشروع");
        const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen '" VORNA_SOLVER_DIR
                                "/vornasolverqe9' --calculate-all '" + (dir_ / "مشروع" / "RAFT.PO1").string() + "' >/dev/null 2>&1";
        calculated_ = std::system(cmd.c_str()) == 0;
        project_ = (dir_ / "مشروع" / "RAFT.PO1").string();
        group_ = std::make_unique<BasVORNAGroup>();
        group_->EndProcess = [] {};
        group_->CheckProgramItem = [](int, bool) {};
    }
    void TearDown() override {
        group_.reset();
        plat::setSettingsStore(nullptr);
        plat::setUserSettingsFolder("");
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::string project_;
    bool calculated_ = false;
    plat::MemorySettingsStore store_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
    std::unique_ptr<BasVORNAGroup> group_;
};

}  // namespace

TEST_F(LauncherRequest, TheGraphicsRequestOpensSectionsWithThePickedLineAndTheResult) {
    ASSERT_TRUE(calculated_);
    ClsKalder::SavePrivateSetting(kAppTitle, "Settings", "Last Program", "2");
    group_->Main("");
    ASSERT_TRUE(ui_.messages().empty()) << ui_.messages()[0].text;
    group_->GroupProjectFile = project_;
    // As the graphics program sends a picked line: code 1 (contact pressures),
    // the single section in x, the line at y = 2 across the slab.
    plat::automation::Args a = {Value(int64_t{1}), Value(std::string("قطاع في اتجاه-س")), Value(std::string("س"))};
    for (double v : {0.0, 2.0, 8.0, 2.0, 0.0, 2.0, 8.0, 2.0, 0.0, 2.0, 8.0, 2.0, 0.0, 2.0, 8.0, 2.0, 0.0, 0.0})
        a.emplace_back(v);
    group_->GroupObject->call("MDIDrawSection", a);
    ASSERT_TRUE(ui_.messages().empty()) << ui_.messages()[0].text;
    EXPECT_EQ(group_->CurrentProgram, 4);
    ASSERT_TRUE(group_->Servers[4] && group_->Servers[4]->object());
    const std::string drawn = group_->Servers[4]->object()->get("DrawnSection").toString();
    // kind | result | curves | points | points with a value | project
    EXPECT_EQ(drawn.substr(0, drawn.find('|')), "قطاع في اتجاه-س");
    EXPECT_NE(drawn.find("|ضغوط التلامس q|1|"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find(project_), std::string::npos) << drawn;
    const std::string rest = drawn.substr(drawn.find("|1|") + 3);
    const int points = std::stoi(rest.substr(0, rest.find('|')));
    const int inside = std::stoi(rest.substr(rest.find('|') + 1));
    EXPECT_GE(points, 3);
    EXPECT_GT(inside, 0);
}

TEST_F(LauncherRequest, TheSameProjectNamedAgainIsReadAnewAndTheFlagsOfSlotThreeCleared) {
    ASSERT_TRUE(calculated_);
    ClsKalder::SavePrivateSetting(kAppTitle, "Settings", "Last Program", "2");
    group_->Main("");
    group_->GroupProjectFile = project_;
    plat::automation::Args a = {Value(int64_t{1}), Value(std::string("قطاع في اتجاه-س")), Value(std::string("س"))};
    for (double v : {0.0, 2.0, 8.0, 2.0, 0.0, 2.0, 8.0, 2.0, 0.0, 2.0, 8.0, 2.0, 0.0, 2.0, 8.0, 2.0, 0.0, 0.0})
        a.emplace_back(v);
    group_->GroupObject->call("MDIDrawSection", a);
    ASSERT_EQ(group_->CurrentProgram, 4);
    auto drawn = [&] { return group_->Servers[4]->object()->get("DrawnSection").toString(); };
    ASSERT_EQ(drawn().rfind("قطاع في اتجاه-س|", 0), 0u) << drawn();

    // The project's files changed: the launcher names the same project again;
    // the office name was changed in the data editor.
    std::ofstream(dir_ / "settings" / "Firma", std::ios::binary) << "Office\r\nStreet\r\n" << std::string(68, '-') << "\r\n";
    group_->ReloadFlags[4] = true;
    group_->UpdateFirmaFlags[3] = group_->UpdateNumberFormatFlags[3] = group_->UpdateUnitsFlags[3] = true;
    group_->UpdateUnitsFlags[2] = true;  // the list program's slot stays
    group_->SwitchProgram(4, 4);
    ASSERT_TRUE(ui_.messages().empty()) << ui_.messages()[0].text;
    // Read anew: no section drawn, the project still the same.
    EXPECT_EQ(drawn().rfind("|", 0), 0u) << drawn();
    EXPECT_NE(drawn().find("|0|"), std::string::npos) << drawn();
    EXPECT_NE(drawn().find(project_), std::string::npos) << drawn();
    EXPECT_FALSE(group_->UpdateFirmaFlags[3]);
    EXPECT_FALSE(group_->UpdateNumberFormatFlags[3]);
    EXPECT_FALSE(group_->UpdateUnitsFlags[3]);
    EXPECT_TRUE(group_->UpdateUnitsFlags[2]);
}

TEST_F(LauncherRequest, TheListProgramReadsTheSameProjectAnewAndTakesItsChangeFlags) {
    const std::string project = project_;
    ClsKalder::SavePrivateSetting(kAppTitle, "Settings", "Last Program", "3");
    group_->Main(project);
    ASSERT_TRUE(ui_.messages().empty()) << ui_.messages()[0].text;
    ASSERT_EQ(group_->CurrentProgram, 3);
    // The list program read the project and told the launcher (Update_File(3)).
    EXPECT_EQ(group_->GroupProjectFile, project);
    EXPECT_TRUE(group_->ReloadFlags[4]);
    EXPECT_FALSE(group_->ReloadFlags[3]);

    // The project changed elsewhere: the launcher names it again, with the
    // settings of the list program's slot 2 flagged.
    group_->ReloadFlags.fill(false);
    group_->ReloadFlags[3] = true;
    group_->UpdateFirmaFlags[2] = group_->UpdateNumberFormatFlags[2] = group_->UpdateUnitsFlags[2] = true;
    group_->UpdateUnitsFlags[3] = true;  // the section program's slot stays
    group_->SwitchProgram(3, 3);
    ASSERT_TRUE(ui_.messages().empty()) << ui_.messages()[0].text;
    // Read anew; reporting the project the others already have flags none of them.
    EXPECT_FALSE(group_->ReloadFlags[4]) << "the same project reported again reloads no other program";
    EXPECT_FALSE(group_->UpdateFirmaFlags[2]);
    EXPECT_FALSE(group_->UpdateNumberFormatFlags[2]);
    EXPECT_FALSE(group_->UpdateUnitsFlags[2]);
    EXPECT_TRUE(group_->UpdateUnitsFlags[3]);

    // Without a reload the launcher sends no name: nothing is read.
    group_->ReloadFlags.fill(false);
    group_->SwitchProgram(3, 3);
    EXPECT_FALSE(group_->ReloadFlags[4]);
}

// Back to the section program through the program bar: the running program
// and its picture stay, from the list program and from the graphics.
TEST_F(LauncherRequest, SwitchingBackKeepsTheRunningProgramAndItsSection) {
    ASSERT_TRUE(calculated_);
    ClsKalder::SavePrivateSetting(kAppTitle, "Settings", "Last Program", "2");
    group_->Main("");
    group_->GroupProjectFile = project_;
    plat::automation::Args a = {Value(int64_t{1}), Value(std::string("قطاع في اتجاه-س")), Value(std::string("س"))};
    for (double v : {0.0, 2.0, 8.0, 2.0, 0.0, 2.0, 8.0, 2.0, 0.0, 2.0, 8.0, 2.0, 0.0, 2.0, 8.0, 2.0, 0.0, 0.0})
        a.emplace_back(v);
    group_->GroupObject->call("MDIDrawSection", a);
    ASSERT_EQ(group_->CurrentProgram, 4);
    const std::shared_ptr<plat::automation::ServerProcess> sections = group_->Servers[4];
    auto drawn = [&] { return group_->Servers[4]->object()->get("DrawnSection").toString(); };
    const std::string before = drawn();
    ASSERT_EQ(before.rfind("قطاع في اتجاه-س|", 0), 0u) << before;
    for (int other : {3, 2}) {
        SCOPED_TRACE(other);
        group_->SwitchProgram(4, other);
        ASSERT_TRUE(ui_.messages().empty()) << ui_.messages()[0].text;
        group_->SwitchProgram(other, 4);
        ASSERT_TRUE(ui_.messages().empty()) << ui_.messages()[0].text;
        EXPECT_EQ(group_->Servers[4], sections) << "the same running program";
        EXPECT_EQ(drawn(), before) << "its section stays";
    }
}
