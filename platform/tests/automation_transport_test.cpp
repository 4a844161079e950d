// The transport with its test server in a second process.
#include <signal.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "platform/automation/transport.h"
#include "platform/core/vb_error.h"

using namespace plat::automation;

namespace {

// Signal 0 delivers nothing and only tests that the process exists. A process that has ended but
// is not yet reaped still counts as alive, so a false result after release also shows the reaping.
// Zero and negative numbers would address process groups, hence the guard.
bool processAlive(int64_t pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0; }

// The client's own object, which the server calls back.
class ClientObject : public DispatchObject {
public:
    ClientObject() {
        method("Twice", [](Args& a) { return Value(arg(a, 0).toDouble() * 2); });
        // Counterpart of the server's Down: it adds "c" and the level, then calls the server one
        // level lower with itself as the next object to call. Level 0 ends the chain and returns
        // the trail. shared_from_this needs the object to be held by a shared_ptr, so the tests
        // create it with make_shared.
        method("Down", [this](Args& a) {
            auto server = arg(a, 0).toObject();
            const int64_t level = arg(a, 1).toInt();
            ++calls;
            std::string trail = arg(a, 2).toString() + "c" + std::to_string(level);
            if (level <= 0) return Value(trail);
            return server->call("Down", {Value(shared_from_this()), Value(level - 1), Value(trail)});
        });
    }
    int calls = 0;
};

// Shares one application object and one class registration among the tests, while each test starts
// its own servers. A server obtained through start() is released in TearDown even when the test
// fails halfway.
class Transport : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QCoreApplication keeps references to argc and argv, so they must live as long as it
        // does; the application is never deleted, hence static.
        static int argc = 1;
        static char arg0[] = "automation_test";
        static char* argv[] = {arg0, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
        ServerRegistry::registerClass("TestObject", VORNA_TEST_SERVER);
    }
    std::shared_ptr<ServerProcess> start(Timeouts t = {}) {
        auto s = createServer("TestObject", t);
        servers_.push_back(s);
        return s;
    }
    void TearDown() override {
        for (auto& s : servers_) {
            // Taken before release, so the check does not depend on what processId gives
            // afterwards.
            const int64_t pid = s->processId();
            s->release();
            EXPECT_FALSE(processAlive(pid)) << "a server process was left behind";
        }
    }
    std::vector<std::shared_ptr<ServerProcess>> servers_;
};

// Echo returns its whole argument list as one array, so a single call covers every value. The list
// includes an integer beyond 32 bits, doubles that rounded decimal text would alter, an empty
// string and a nested array.
TEST_F(Transport, EveryArgumentTypeMakesTheRoundTrip) {
    auto server = start();
    const Args sent = {Value(), Value(true), Value(false), Value(-7), Value(int64_t{1} << 40), Value(0.1),
                       Value(-1.5e-300), Value(std::string("نص عربي مع فراغ")), Value(std::string()),
                       Value(std::vector<Value>{Value(1), Value("a"), Value(std::vector<Value>{Value(2.5)})})};
    const Value back = server->object()->call("Echo", sent);
    ASSERT_EQ(back.type(), Value::Type::Array);
    // Fatal on a mismatch, since the loop below indexes back by the size of sent.
    ASSERT_EQ(back.toArray().size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i) EXPECT_TRUE(back.toArray()[i] == sent[i]) << "argument " << i;
    EXPECT_EQ(server->object()->call("Add", {Value(40), Value(2)}).toInt(), 42);

    // Properties, with and without an index; member names in any case.
    server->object()->let("Name", {Value("C:\\Projekte\\مشروع 1.PO1")});
    EXPECT_EQ(server->object()->get("name").toString(), "C:\\Projekte\\مشروع 1.PO1");
    // The index comes first and the new value last: this sets flag 2, and flag 1 must still read
    // false.
    server->object()->let("Flag", {Value(2), Value(true)});
    EXPECT_TRUE(server->object()->get("Flag", {Value(2)}).toBool());
    EXPECT_FALSE(server->object()->get("Flag", {Value(1)}).toBool());
}

TEST_F(Transport, ErrorsOfTheServerComeBackTyped) {
    auto server = start();
    // The numbers arise in different places: Flag accepts 0 to 3, so 4 is out of range; "x" does
    // not convert to an integer; and CallBack raises 91 itself when its first argument holds no
    // object.
    const struct {
        const char* member;
        Args args;
        int number;
    } cases[] = {
        {"Fail", {}, plat::kErrSubscriptOutOfRange},
        {"Flag", {Value(4)}, plat::kErrSubscriptOutOfRange},
        {"NoSuchMember", {}, kErrObjectNotSupported},
        {"Add", {Value("x"), Value(1)}, plat::kErrTypeMismatch},
        {"CallBack", {Value(), Value("Twice")}, 91},
    };
    for (const auto& c : cases) {
        Args args = c.args;
        try {
            // Flag is a property and has to be read with Get; the other members are invoked as
            // methods.
            server->object()->invoke(c.member, std::string(c.member) == "Flag" ? CallKind::Get : CallKind::Method,
                                     args);
            ADD_FAILURE() << c.member << " did not fail";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), c.number) << c.member << ": " << e.what();
        }
    }
    EXPECT_EQ(server->object()->call("Add", {Value(1), Value(2)}).toInt(), 3) << "the server goes on after errors";
}

TEST_F(Transport, AnObjectReferenceIsCalledBackAndComesBackAsItself) {
    auto server = start();
    auto mine = std::make_shared<ClientObject>();
    // The server calls Twice here while this call is still waiting, so the client must serve
    // incoming calls during its own. 21.25 doubled gives 42.5.
    EXPECT_DOUBLE_EQ(server->object()->call("CallBack", {Value(mine), Value("Twice"), Value(21.25)}).toDouble(), 42.5);
    server->object()->call("Keep", {Value(mine)});
    EXPECT_EQ(server->object()->get("Kept").toObject(), mine) << "our own object, not a proxy of a proxy";
    // The server's object handed to itself.
    EXPECT_EQ(server->object()->call("CallBack", {Value(server->object()), Value("Add"), Value(2), Value(3)}).toInt(),
              5);
}

TEST_F(Transport, ThreeNestedLevelsInBothDirections) {
    auto server = start();
    auto mine = std::make_shared<ClientObject>();
    // client -> server Down(3) -> client Down(2) -> server Down(1) -> client Down(0)
    const Value trail = server->object()->call("Down", {Value(mine), Value(3), Value("")});
    // Each side appends its mark before calling on, so the trail records the order of entry: s3,
    // c2, s1, c0. The client is entered at levels 2 and 0, which makes two calls.
    EXPECT_EQ(trail.toString(), "s3c2s1c0");
    EXPECT_EQ(mine->calls, 2);
}

TEST_F(Transport, TwoServersAtOnceDoNotMeet) {
    auto a = start();
    auto b = start();
    EXPECT_NE(a->processId(), b->processId());
    // Both names are written before either is read; state shared between the servers would show
    // "b" twice.
    a->object()->let("Name", {Value("a")});
    b->object()->let("Name", {Value("b")});
    EXPECT_EQ(a->object()->get("Name").toString(), "a");
    EXPECT_EQ(b->object()->get("Name").toString(), "b");
    // Pid is answered by getpid in the server, so equality shows that the call reached the very
    // process this handle tracks.
    EXPECT_EQ(a->object()->call("Pid").toInt(), a->processId());
    EXPECT_NE(newSocketName("x"), newSocketName("x"));
}

// Crash leaves through _exit without sending a reply, so the client has to notice the lost server
// itself. The error must name the server program.
TEST_F(Transport, AServerThatCrashesMidCallGivesAClearErrorAndTheClientGoesOn) {
    auto server = start();
    try {
        server->object()->call("Crash");
        ADD_FAILURE() << "no error";
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), kErrServerUnavailable);
        EXPECT_NE(std::string(e.what()).find("automation_test_server"), std::string::npos) << e.what();
    }
    // Later calls fail at once, and a new server works.
    EXPECT_THROW(server->object()->call("Pid"), plat::VbError);
    auto again = start();
    EXPECT_EQ(again->object()->call("Add", {Value(1), Value(1)}).toInt(), 2);
}

TEST_F(Transport, AServerThatNeverAnswersTimesOutAndIsKilledOnRelease) {
    Timeouts t;
    // Hang sleeps for an hour without serving its socket, so the call can only end through the 600
    // ms limit. The process cannot answer a request to quit either, and release has to kill it.
    t.callMs = 600;
    t.releaseMs = 300;
    auto server = start(t);
    const int64_t pid = server->processId();
    QElapsedTimer clock;
    clock.start();
    try {
        server->object()->call("Hang");
        ADD_FAILURE() << "no error";
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), kErrAutomation);
        EXPECT_NE(std::string(e.what()).find("لم يستجب"), std::string::npos) << e.what();
    }
    // A generous bound for slow machines, yet far below the hour that Hang sleeps.
    EXPECT_LT(clock.elapsed(), 20000);
    server->release();
    EXPECT_FALSE(processAlive(pid));
    EXPECT_FALSE(server->running());
}

TEST_F(Transport, ABusyServerThatKeepsItsEventLoopRunningIsNotTimedOut) {
    Timeouts t;
    // Busy takes 2500 ms, well over this limit, but its event loop keeps running. The limit
    // therefore applies to a server that has gone silent, not to the total length of a call.
    t.callMs = 1000;
    auto server = start(t);
    EXPECT_TRUE(server->object()->call("Busy", {Value(2500)}).toBool());
}

TEST_F(Transport, AClassWithoutItsProgramCannotBeCreated) {
    // Registering a class does not check that its program exists; the failure comes from
    // createServer, with the program's name in the message.
    ServerRegistry::registerClass("ClsNowhereExe", "vornanowhereqe9");
    try {
        createServer("ClsNowhereExe");
        ADD_FAILURE() << "no error";
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), kErrCantCreateObject);
        EXPECT_NE(std::string(e.what()).find("vornanowhereqe9"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(ServerRegistry::findExecutable("ClsNowhereExe").empty());
    EXPECT_EQ(ServerRegistry::executableName("clssolverexe"), "vornasolverqe9");
}

TEST_F(Transport, ReleaseEndsAServerThatAnswers) {
    auto server = start();
    const int64_t pid = server->processId();
    // Without this check, a server that never ran would also pass the test for having ended.
    ASSERT_TRUE(processAlive(pid));
    QElapsedTimer clock;
    clock.start();
    server->release();
    EXPECT_FALSE(processAlive(pid));
    EXPECT_LT(clock.elapsed(), Timeouts{}.releaseMs) << "it quit when asked, it was not killed";
    // After release the handle gives no object, so a caller must not use object() unchecked from
    // then on.
    EXPECT_EQ(server->object(), nullptr);
    server->release();  // twice is harmless
}

}  // namespace
