// The graphics program as the launcher's server ClsGraphicExe.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <filesystem>
#include <map>
#include <string>

#include "platform/automation/transport.h"

using namespace plat::automation;

namespace {

QCoreApplication& app() {
    static int argc = 1;
    static char arg0[] = "graphics_gui_server_test";
    static char* argv[] = {arg0, nullptr};
    static QCoreApplication* a = new QCoreApplication(argc, argv);
    return *a;
}

// The launcher's callback object: the change flags the program reads in MDIShow.
class Group : public DispatchObject {
public:
    // Each handler keeps a reference to its flag inside the map. std::map never moves its nodes,
    // so the references stay valid while further flags are added; a vector would break them.
    Group() {
        auto flag = [this](const char* name) {
            bool& f = flags_[name];
            f = true;
            property(
                name, [&f](Args&) { return Value(f); },
                [this, &f](Args& a) {
                    // The new value is the last argument of a property write.
                    f = arg(a, a.size() - 1).toBool();
                    // Counts every write, whatever its value, so a flag written twice would show
                    // up as a total above 3.
                    ++cleared;
                    return Value();
                });
        };
        flag("Update_Firma");
        flag("Update_NumberFormat");
        flag("Update_mnuUnits");
    }
    int cleared = 0;

private:
    std::map<std::string, bool> flags_;
};

}  // namespace

TEST(GraphicsServer, ShowsAProjectAndEndsWhenReleased) {
    app();
    QTemporaryDir dir;
    // Set before the server is started, because a child process inherits the environment as it is
    // at its start.
    qputenv("VORNA_SETTINGS_DIR", dir.filePath("settings").toUtf8());
    // The server works on a copy, which leaves the example in the source tree unchanged.
    std::filesystem::copy(std::filesystem::path(VORNA_SOURCE_DIR) / "examples/raft", dir.path().toStdString());
    ServerRegistry::registerClass("ClsGraphicExe", VORNAGRAPHIC);
    Timeouts timeouts;
    timeouts.releaseMs = 20000;
    std::shared_ptr<ServerProcess> server = createServer("ClsGraphicExe", timeouts);
    ASSERT_TRUE(server && server->object());
    EXPECT_TRUE(server->object()->get("VORNAGroup").isEmpty());
    auto group = std::make_shared<Group>();
    // The group must be handed over before MDIShow, since the flags are read during that call and
    // counted right after it.
    server->object()->let("VORNAGroup", {Value(std::shared_ptr<AutoObject>(group))});
    EXPECT_FALSE(server->object()->get("VORNAGroup").isEmpty());
    server->object()->call("MDIShow", {dir.filePath("RAFT.PO1").toStdString()});
    EXPECT_EQ(group->cleared, 3) << "the office, number format and unit flags of the graphics are read and cleared";
    server->object()->call("SetProgFocus");
    server->object()->call("RestToolBar");
    server->object()->call("MDIHide");
    EXPECT_TRUE(server->running());
    server->release();
    // Checked straight after release without waiting, so release may return only once the process
    // has ended.
    EXPECT_FALSE(server->running());
}
