// The data editor as the launcher's server ClsDataExe, in its own process.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <filesystem>
#include <mutex>

#include "platform/automation/transport.h"

using namespace plat::automation;
namespace fs = std::filesystem;

namespace {

// Runs the data editor as a separate server process and checks the conversation from the
// launcher's side. The test registers the program under its class name, creates the server, hands
// it a Group and then drives it by name through get, let and call. Whatever the server calls back
// is appended to Group::calls, which the expectations compare after each step. The environment
// variables are set before the server is created, so that the new process can inherit them, and
// the callback object is set before the first show.
QCoreApplication& app() {
    // QCoreApplication keeps using argc and argv for as long as it exists, so they are static and
    // the application is never deleted.
    static int argc = 1;
    static char arg0[] = "shell_server_test";
    static char* argv[] = {arg0, nullptr};
    static QCoreApplication* a = new QCoreApplication(argc, argv);
    return *a;
}

// The launcher's callback object: records what the program calls.
class Group : public DispatchObject {
public:
    Group() {
        property(
            "PrjFileName", [this](Args&) { return Value(project); },
            [this](Args& a) {
                // The value is stored before the call is logged, so a later read of the property
                // returns the path last set.
                project = arg(a, 0).toString();
                calls.push_back("PrjFileName " + project);
                return Value();
            });
        method("Update_File", [this](Args& a) {
            calls.push_back("Update_File " + std::to_string(arg(a, 0).toInt()));
            return Value();
        });
        method("SwitchProg", [this](Args& a) {
            calls.push_back("SwitchProg " + std::to_string(arg(a, 0).toInt()) + " " + std::to_string(arg(a, 1).toInt()));
            return Value();
        });
        method("VORNAGroup_EndProg", [this](Args&) {
            calls.push_back("VORNAGroup_EndProg");
            return Value();
        });
    }
    std::string project;
    std::vector<std::string> calls;
};

TEST(DataServer, ShowsAProjectCallsBackAndEndsWhenReleased) {
    app();
    QTemporaryDir dir;
    qputenv("VORNA_SETTINGS_DIR", dir.filePath("settings").toUtf8());
    qputenv("TMPDIR", dir.filePath("tmp").toUtf8());
    fs::create_directories(dir.filePath("tmp").toStdString());
    const fs::path folder = fs::path(dir.path().toStdString()) / "مشروع أ";
    fs::create_directories(folder);
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples/raft", folder);
    const std::string header = (folder / "RAFT.PO1").string();

    ServerRegistry::registerClass("ClsDataExe", VORNADATA);
    Timeouts timeouts;
    timeouts.releaseMs = 20000;
    std::shared_ptr<ServerProcess> server = createServer("ClsDataExe", timeouts);
    ASSERT_TRUE(server && server->object());
    EXPECT_TRUE(server->object()->get("VORNAGroup").isEmpty());
    auto group = std::make_shared<Group>();
    server->object()->let("VORNAGroup", {Value(std::shared_ptr<AutoObject>(group))});
    EXPECT_FALSE(server->object()->get("VORNAGroup").isEmpty());

    server->object()->call("MDIShow", {std::string()});
    // An empty path shows the window without a project, and nothing is called back.
    EXPECT_TRUE(group->calls.empty());
    server->object()->call("MDIShow", {header});
    EXPECT_EQ(group->calls, (std::vector<std::string>{"PrjFileName " + header, "Update_File 1"}));
    server->object()->call("SetProgFocus");
    server->object()->call("RestToolBar");
    server->object()->call("MDIHide");
    // Shown again with the project: it is read again (files may have changed).
    server->object()->call("MDIShow", {header});
    // The second show repeats the same two calls, 2 + 2 = 4; focus, toolbar and hide add none.
    EXPECT_EQ(group->calls.size(), 4u);
    EXPECT_TRUE(server->running());

    // A switch to the solver: the launcher releases the data editor, which
    // ends without calling back.
    server->release();
    EXPECT_FALSE(server->running());
    EXPECT_EQ(group->calls.size(), 4u);
    // Its undo folder went with it.
    bool left = false;
    // rfind with position 0 can match only at the start of the name, so this is a prefix test on
    // each entry at any depth.
    for (const auto& e : fs::recursive_directory_iterator(dir.filePath("tmp").toStdString()))
        if (e.path().filename().string().rfind("VOR", 0) == 0) left = true;
    EXPECT_FALSE(left);
}

}  // namespace
