// The list program as the launcher's server ClsListExe.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <filesystem>

#include "platform/automation/transport.h"

using namespace plat::automation;

namespace {

QCoreApplication& app() {
    static int argc = 1;
    static char arg0[] = "lists_gui_server_test";
    static char* argv[] = {arg0, nullptr};
    static QCoreApplication* a = new QCoreApplication(argc, argv);
    return *a;
}

class Group : public DispatchObject {};

}  // namespace

TEST(ListServer, ShowsAProjectAndEndsWhenReleased) {
    app();
    QTemporaryDir dir;
    qputenv("VORNA_SETTINGS_DIR", dir.filePath("settings").toUtf8());
    std::filesystem::copy(std::filesystem::path(VORNA_SOURCE_DIR) / "examples/raft", dir.path().toStdString());
    ServerRegistry::registerClass("ClsListExe", VORNALIST);
    Timeouts timeouts;
    timeouts.releaseMs = 20000;
    std::shared_ptr<ServerProcess> server = createServer("ClsListExe", timeouts);
    ASSERT_TRUE(server && server->object());
    EXPECT_TRUE(server->object()->get("VORNAGroup").isEmpty());
    server->object()->let("VORNAGroup", {Value(std::shared_ptr<AutoObject>(std::make_shared<Group>()))});
    EXPECT_FALSE(server->object()->get("VORNAGroup").isEmpty());
    server->object()->call("MDIShow", {dir.filePath("RAFT.PO1").toStdString()});
    server->object()->call("SetProgFocus");
    server->object()->call("RestToolBar");
    server->object()->call("MDIHide");
    EXPECT_TRUE(server->running());
    server->release();
    EXPECT_FALSE(server->running());
}
