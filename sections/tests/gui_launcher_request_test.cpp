// The section program as the launcher's server: a section request of the
// graphics program reaches it through the program group and is drawn.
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
        for (const char* cls : {"ClsDataExe", "ClsGraphicExe", "ClsListExe"})
            plat::automation::ServerRegistry::registerClass(cls, VORNA_FAKE_PROGRAM);
        plat::automation::ServerRegistry::registerClass("ClsSectionExe", VORNASECTION);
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
