// The list program as the launcher's server ClsListExe.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <filesystem>

#include "platform/automation/transport.h"

using namespace plat::automation;

namespace {

// Creates the application on the first call and returns the same one afterwards. It is never
// deleted, and argc and argv are static because Qt refers to them for as long as the application
// lives.
QCoreApplication& app() {
    static int argc = 1;
    static char arg0[] = "lists_gui_server_test";
    static char* argv[] = {arg0, nullptr};
    static QCoreApplication* a = new QCoreApplication(argc, argv);
    return *a;
}

// The launcher's members the list program calls when a project is read.
class Group : public DispatchObject {
public:
    // The handlers capture this, so calls coming from the server change the fields that the test
    // reads afterwards.
    Group() {
        property(
            "PrjFileName", [this](Args&) { return Value(prjFileName); },
            [this](Args& a) {
                // The assigned value is the last argument; a call with no arguments clears the
                // name.
                prjFileName = a.empty() ? std::string() : a.back().toString();
                return Value();
            });
        method("Update_File", [this](Args& a) {
            if (!a.empty()) updates.push_back(static_cast<int>(a.front().toInt()));
            return Value();
        });
        // The change flags, indexed by the receiver slot.
        for (const char* f : {"Update_Firma", "Update_NumberFormat", "Update_mnuUnits"})
            property(
                f, [this](Args& a) { return Value(slot(a) == 2 && listSlotFlag); },
                [this](Args& a) {
                    // A write carries the slot first and the value second: (2, true) sets the
                    // flag, while (1, true) is ignored and slot 1 still reads false.
                    if (slot(a) == 2) listSlotFlag = a.at(1).toBool();
                    return Value();
                });
    }
    static int slot(Args& a) { return static_cast<int>(a.at(0).toInt()); }
    std::string prjFileName;
    std::vector<int> updates;
    bool listSlotFlag = false;
};

}  // namespace

TEST(ListServer, ShowsAProjectAndEndsWhenReleased) {
    app();
    QTemporaryDir dir;
    // Must come before the server is created, since a child process inherits the environment as it
    // is at its start.
    qputenv("VORNA_SETTINGS_DIR", dir.filePath("settings").toUtf8());
    // The target folder already exists, so the example's files land directly in it and RAFT.PO1
    // needs no subfolder in its path.
    std::filesystem::copy(std::filesystem::path(VORNA_SOURCE_DIR) / "examples/raft", dir.path().toStdString());
    ServerRegistry::registerClass("ClsListExe", VORNALIST);
    Timeouts timeouts;
    timeouts.releaseMs = 20000;
    std::shared_ptr<ServerProcess> server = createServer("ClsListExe", timeouts);
    ASSERT_TRUE(server && server->object());
    EXPECT_TRUE(server->object()->get("VORNAGroup").isEmpty());
    auto group = std::make_shared<Group>();
    server->object()->let("VORNAGroup", {Value(std::shared_ptr<AutoObject>(group))});
    EXPECT_FALSE(server->object()->get("VORNAGroup").isEmpty());
    server->object()->call("MDIShow", {dir.filePath("RAFT.PO1").toStdString()});
    // The launcher hears of the project read (Update_File(3)).
    EXPECT_EQ(group->prjFileName, dir.filePath("RAFT.PO1").toStdString());
    // Compares the whole list, so a repeated call fails the test just as a wrong number would.
    EXPECT_EQ(group->updates, std::vector<int>{3});
    server->object()->call("SetProgFocus");
    server->object()->call("RestToolBar");
    server->object()->call("MDIHide");
    // Hiding the window must not end the server; only the release below does.
    EXPECT_TRUE(server->running());
    server->release();
    EXPECT_FALSE(server->running());
}
