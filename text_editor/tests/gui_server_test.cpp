// The text editor as a server in its own process: a client registers its
// caller, shows a temporary file, releases the editor, and is called back
// when the editor has closed (the client then removes its file).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "platform/automation/transport.h"
#include "text_editor/tests/long_listing.h"

using namespace plat::automation;

namespace {

QCoreApplication& app() {
    static int argc = 1;
    static char arg0[] = "gui_server_test";
    static char* argv[] = {arg0, nullptr};
    static QCoreApplication* a = new QCoreApplication(argc, argv);
    return *a;
}

class Caller : public DispatchObject {
public:
    explicit Caller(QString file) : file_(std::move(file)) {
        method("ShowEdit_EndProg", [this](Args&) {
            ++calls;
            QFile::remove(file_);
            return Value();
        });
    }
    int calls = 0;

private:
    QString file_;
};

}  // namespace

TEST(TextEditorServer, ShowsAFileAndCallsBackWhenClosed) {
    app();
    QTemporaryDir dir;
    qputenv("VORNA_SETTINGS_DIR", dir.filePath("settings").toUtf8());
    ServerRegistry::registerClass("ClsTextExe", KALEDITA8);
    const QString text = dir.filePath("VOR1234.txt");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("listing line 1\r\nlisting line 2\r\n");
    }
    Timeouts timeouts;
    timeouts.releaseMs = 20000;
    std::shared_ptr<ServerProcess> server = createServer("ClsTextExe", timeouts);
    ASSERT_TRUE(server && server->object());
    auto caller = std::make_shared<Caller>(text);
    EXPECT_TRUE(server->object()->get("ShowEdit").isEmpty());
    server->object()->let("ShowEdit", {Value(std::shared_ptr<AutoObject>(caller))});
    EXPECT_FALSE(server->object()->get("ShowEdit").isEmpty());
    server->object()->call("MDIShow", {text.toStdString()});
    server->object()->call("SetProgFocus");
    EXPECT_TRUE(server->running());
    server->release();  // the editor closes (nothing changed) and calls back
    EXPECT_FALSE(server->running());
    EXPECT_EQ(caller->calls, 1);
    EXPECT_FALSE(QFile::exists(text));
}

TEST(TextEditorServer, ALongListingIsAnsweredAtOnceAndTheEditorEndsWhenReleased) {
    app();
    QTemporaryDir dir;
    qputenv("VORNA_SETTINGS_DIR", dir.filePath("settings").toUtf8());
    ServerRegistry::registerClass("ClsTextExe", KALEDITA8);
    const QString text = dir.filePath("VOR4321.txt");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(listing_fixture::longListing().bytes);
    }
    // the client's own limits: a call answered within the call time-out,
    // the end within the release time-out (else the process is killed)
    Timeouts timeouts;
    timeouts.releaseMs = 20000;
    std::shared_ptr<ServerProcess> server = createServer("ClsTextExe", timeouts);
    ASSERT_TRUE(server && server->object());
    auto caller = std::make_shared<Caller>(text);
    server->object()->let("ShowEdit", {Value(std::shared_ptr<AutoObject>(caller))});
    EXPECT_NO_THROW(server->object()->call("MDIShow", {text.toStdString()}));
    EXPECT_NO_THROW(server->object()->call("SetProgFocus"));
    EXPECT_TRUE(server->running());
    server->release();  // ends at once: called back, the file goes
    EXPECT_FALSE(server->running());
    EXPECT_EQ(caller->calls, 1);
    EXPECT_FALSE(QFile::exists(text));
}
