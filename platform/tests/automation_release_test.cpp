// A server let go of after the application of its client has gone (as by a
// static object destroyed at the end of the program): the release has no
// event loop to run, yet it ends and reaps the server within its bound, and
// the client process ends with nothing left behind.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "platform/automation/transport.h"
#include "testing/child_process.h"

namespace {

using plat::automation::ServerProcess;
using plat::automation::ServerRegistry;

std::shared_ptr<ServerProcess> startServer() {
    ServerRegistry::registerClass("TestObject", VORNA_TEST_SERVER);
    plat::automation::Timeouts t;
    t.releaseMs = 5000;
    return plat::automation::createServer("TestObject", t);
}

int leftChildren() {
    int n = 0;
    for (const vorna_test::ProcessEntry& p : vorna_test::childrenOf(::getpid())) {
        std::fprintf(stderr, "left: %s (%c)\n", p.name.c_str(), p.state);
        ++n;
    }
    return n;
}

TEST(AutomationRelease, AfterTheApplicationHasGoneEndsAndReapsTheServer) {
    const vorna_test::ChildRun r = vorna_test::runChild(
        [] {
            static int argc = 1;
            static char name[] = "automation_release_test";
            static char* argv[] = {name, nullptr};
            auto* app = new QCoreApplication(argc, argv);
            std::shared_ptr<ServerProcess> server = startServer();
            if (!server->running()) return 2;
            delete app;
            server->release();
            if (server->running()) return 5;
            return leftChildren() == 0 ? 0 : 3;
        },
        60000);
    EXPECT_TRUE(r.ended);
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << "status " << r.status;
    for (const vorna_test::ProcessEntry& p : r.left) ADD_FAILURE() << "left running: " << p.name;
}

// Released while the application quits (its event loop has been told to end,
// so no loop of the release can run): the server still ends and is reaped.
TEST(AutomationRelease, WhileTheApplicationQuitsEndsAndReapsTheServer) {
    const vorna_test::ChildRun r = vorna_test::runChild(
        [] {
            static int argc = 1;
            static char name[] = "automation_release_test";
            static char* argv[] = {name, nullptr};
            QCoreApplication app(argc, argv);
            std::shared_ptr<ServerProcess> server = startServer();
            int rc = 9;
            QTimer::singleShot(0, [&] {
                QCoreApplication::quit();
                server->release();
                rc = server->running() ? 5 : leftChildren() == 0 ? 0 : 3;
            });
            QCoreApplication::exec();
            return rc;
        },
        60000);
    EXPECT_TRUE(r.ended);
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << "status " << r.status;
    for (const vorna_test::ProcessEntry& p : r.left) ADD_FAILURE() << "left running: " << p.name;
}

// Held by a static object, released only when the program ends.
TEST(AutomationRelease, AServerHeldToTheEndOfTheProgramLetsItEnd) {
    const vorna_test::ChildRun r = vorna_test::runChild(
        [] {
            static int argc = 1;
            static char name[] = "automation_release_test";
            static char* argv[] = {name, nullptr};
            static std::shared_ptr<ServerProcess> held;
            auto* app = new QCoreApplication(argc, argv);
            held = startServer();
            delete app;
            return 0;
        },
        60000);
    EXPECT_TRUE(r.ended) << "the program did not end";
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << "status " << r.status;
    for (const vorna_test::ProcessEntry& p : r.left) ADD_FAILURE() << "left running: " << p.name;
}

// Released while the application runs, as the programs' start-up does when
// its event loop has ended: every server this process started ends.
TEST(AutomationRelease, ReleaseAllServersEndsEveryServerStarted) {
    const vorna_test::ChildRun r = vorna_test::runChild(
        [] {
            static int argc = 1;
            static char name[] = "automation_release_test";
            static char* argv[] = {name, nullptr};
            static std::shared_ptr<ServerProcess> a, b;
            QCoreApplication app(argc, argv);
            a = startServer();
            b = startServer();
            plat::automation::releaseAllServers();
            if (a->running() || b->running()) return 5;
            return leftChildren() == 0 ? 0 : 3;
        },
        60000);
    EXPECT_TRUE(r.ended);
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << "status " << r.status;
    for (const vorna_test::ProcessEntry& p : r.left) ADD_FAILURE() << "left running: " << p.name;
}

}  // namespace
