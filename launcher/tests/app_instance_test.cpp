// The launcher program as a process: one instance per user, a request to end
// closes the group.
#include <signal.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "launcher/group/bas_vorna_group.h"
#include "platform/qt/qt_settings_store.h"

namespace fs = std::filesystem;

namespace {

// Running and not a zombie (an orphan's zombie waits for whoever reaps it).
bool processAlive(int64_t pid) {
    // A process that has ended and been reaped has no stat file, so the read fails and the answer
    // is false.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (pid <= 0 || !std::getline(stat, line)) return false;
    // The process name stands in parentheses and may itself hold blanks or a ')', so the last ')'
    // is the only firm mark. In "812 (a b) S 1" it is at 8 and the state letter at 10.
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// The solver processes whose parent is pid.
std::vector<int64_t> solverChildren(int64_t pid) {
    std::vector<int64_t> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // Processes are the entries of /proc with purely numeric names; others, such as "self",
        // are passed over.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // A process can end between the directory listing and this read; it is then skipped.
        if (!std::getline(stat, line)) continue;
        const size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        const std::string comm = line.substr(open + 1, close - open - 1);
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        int64_t ppid = 0;
        rest >> state >> ppid;
        // Linux keeps at most 15 characters of a process name, and these 14 fit. Only direct
        // children count, and a solver that has ended but is not yet reaped does not.
        if (ppid == pid && comm.rfind("vornasolverqe9", 0) == 0 && state != 'Z') found.push_back(std::stoll(name));
    }
    return found;
}

bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QThread::msleep(50);
    // The condition is asked once more after the loop, so one that comes true just at the time
    // limit still counts. It is therefore called repeatedly and must not change anything.
    return done();
}

class LauncherProcess : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QCoreApplication keeps referring to argc and argv as long as it lives, so they are
        // static; the application itself is never deleted.
        static int argc = 1;
        static char arg0[] = "launcher_app_test";
        static char* argv[] = {arg0, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    }
    void SetUp() override {
        // Process id and test name together give each test its own settings folder, even when
        // several test runs go on at once.
        dir_ = fs::temp_directory_path() / ("launcher_app_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("VORNA_SETTINGS_DIR", QString::fromStdString(dir_.string()));
        // The solver's folder goes in front of the inherited path, for the launcher processes
        // alone; the test's own environment stays as it was.
        env_.insert("PATH", QString(VORNA_SOLVER_DIR) + ":" + env_.value("PATH"));
        env_.insert("QT_QPA_PLATFORM", "offscreen");
        // The solver is the program shown last.
        plat::QtSettingsStore(QString::fromStdString(dir_.string()))
            .save(launcher::kAppTitle, "Settings", "Last Program", "5");
    }
    void TearDown() override {
        for (QProcess* p : {&first_, &second_}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(10000);
            }
        }
        // Only the solvers a test entered in solvers_ are checked. A survivor fails the test and
        // is then killed, so that it does not outlive the run.
        for (int64_t pid : solvers_) {
            if (processAlive(pid)) {
                ADD_FAILURE() << "solver " << pid << " was left behind";
                ::kill(static_cast<pid_t>(pid), SIGKILL);
            }
        }
        fs::remove_all(dir_);
    }
    void start(QProcess& p, const QStringList& args = {}) {
        p.setProcessEnvironment(env_);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(VORNA_LAUNCHER, args);
        // An ASSERT in a helper leaves only the helper; the test body goes on after a failed
        // start.
        ASSERT_TRUE(p.waitForStarted(30000));
    }
    std::string lastProgram() {
        return plat::QtSettingsStore(QString::fromStdString(dir_.string()))
            .get(launcher::kAppTitle, "Settings", "Last Program")
            .value_or("");
    }

    fs::path dir_;
    QProcessEnvironment env_;
    QProcess first_, second_;
    std::vector<int64_t> solvers_;
};

TEST_F(LauncherProcess, ASecondInstanceEndsAtOnceAndTheFirstIsNotDisturbed) {
    start(first_);
    ASSERT_TRUE(waitFor([&] { return solverChildren(first_.processId()).size() == 1; }, 60000))
        << "the launcher did not start the solver";
    // The process ids are kept for the comparison below and for the check in TearDown.
    solvers_ = solverChildren(first_.processId());

    start(second_);
    ASSERT_TRUE(second_.waitForFinished(30000)) << "the second instance did not end";
    EXPECT_EQ(second_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second_.exitCode(), 0);
    EXPECT_TRUE(solverChildren(second_.processId()).empty());

    EXPECT_EQ(first_.state(), QProcess::Running);
    // Equal process ids mean that the first solver neither ended nor was started anew.
    EXPECT_EQ(solverChildren(first_.processId()), solvers_) << "the running group was touched";

    // A request to end closes the group: "Last Program" saved, the solver released.
    plat::QtSettingsStore(QString::fromStdString(dir_.string()))
        .save(launcher::kAppTitle, "Settings", "Last Program", "0");
    // terminate() sends SIGTERM. The setting was overwritten with "0" after the launcher had read
    // it, so the "5" found below can only have been written while closing.
    first_.terminate();
    ASSERT_TRUE(first_.waitForFinished(60000));
    EXPECT_EQ(first_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first_.exitCode(), 0);
    EXPECT_EQ(lastProgram(), "5");
    EXPECT_TRUE(waitFor([&] { return !processAlive(solvers_[0]); }, 10000));
}

TEST_F(LauncherProcess, AKilledLauncherLeavesNoServerAndDoesNotBlockTheNextStart) {
    start(first_);
    ASSERT_TRUE(waitFor([&] { return solverChildren(first_.processId()).size() == 1; }, 60000));
    solvers_ = solverChildren(first_.processId());
    // kill() sends SIGKILL, so no closing code of the launcher runs and the solver has to notice
    // the loss by itself.
    first_.kill();
    ASSERT_TRUE(first_.waitForFinished(10000));
    // The server ends with its client's socket.
    EXPECT_TRUE(waitFor([&] { return !processAlive(solvers_[0]); }, 30000));

    // The lock of the dead launcher does not keep a new one from starting.
    start(second_);
    EXPECT_TRUE(waitFor([&] { return solverChildren(second_.processId()).size() == 1; }, 60000));
    // Added to the first solver's id, so TearDown looks for both.
    for (int64_t pid : solverChildren(second_.processId())) solvers_.push_back(pid);
    second_.terminate();
    ASSERT_TRUE(second_.waitForFinished(60000));
    EXPECT_EQ(second_.exitCode(), 0);
}

}  // namespace
