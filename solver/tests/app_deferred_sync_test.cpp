// "--calculate-all" as main runs it, on copies of an example: its files are
// synced in the background and the same bytes as with each file synced before
// it replaces the old one; a file that could not be synced fails the run,
// naming the file, without the message of success.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "analysis/progress/vorna_solver_class.h"
#include "platform/core/atomic_file.h"
#include "platform/core/interaction.h"
#include "platform/ui/kaltbar.h"
#include "program_common/shell/program_start.h"
#include "solver/app/program_setup.h"
#include "solver/core/file_helpers.h"
#include "solver/core/matrix_handover.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_state.h"
#include "solver/gui/frm_solver.h"
#include "solver/matrices/matrix_io.h"
#include "solver/tests/support/example_projects.h"

namespace fs = std::filesystem;

namespace {

std::atomic<int> syncs{0};
// The sync of every file of this name fails.
std::string failing;

int countingSync(int fd, const std::string& path) {
    ++syncs;
    if (!failing.empty() && fs::path(path).filename() == failing) return -1;
    return ::fsync(fd);
}

std::map<std::string, std::string> contents(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& f : fs::directory_iterator(dir)) {
        std::ifstream in(f.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        files[f.path().filename().string()] = s.str();
    }
    return files;
}

struct BatchRun {
    int exitCode = -1;
    std::string err;
};

// The program's main on "--calculate-all project", its error output kept.
BatchRun calculateAll(const fs::path& project, const fs::path& log) {
    std::fflush(stderr);
    const int saved = ::dup(2);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 2);
    ::close(out);
    std::string file = project.string();
    char name[] = "vornasolverqe9";
    char flag[] = "--calculate-all";
    char* argv[] = {name, flag, file.data(), nullptr};
    BatchRun r;
    r.exitCode = progshell::runProgram(3, argv, solver::solverProgram());
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::ifstream in(log, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    r.err = s.str();
    return r;
}

class SolverDeferredSync : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(VORNA_TEST_CONFIG) / ("solver_deferred_sync_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "settings");
        ::setenv("VORNA_SETTINGS_DIR", (dir_ / "settings").c_str(), 1);
        before_ = plat::detail::setDeferredSyncFunction(countingSync);
        syncs = 0;
        failing.clear();
    }
    void TearDown() override {
        plat::detail::setDeferredSyncFunction(before_);
        plat::detail::setDeferredSyncRunsAllowed(true);
        fs::remove_all(dir_);
    }
    fs::path example(const std::string& folder, const std::string& copy) const {
        return solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / folder, dir_ / copy);
    }
    fs::path dir_;
    plat::detail::DeferredSyncFunction before_ = nullptr;
};

TEST_F(SolverDeferredSync, TheFilesAreTheBytesOfARunThatSyncsEachFileBeforeItsRename) {
    for (const char* folder : {"layered_raft", "slab_floor"}) {
        SCOPED_TRACE(folder);
        const fs::path deferred = example(folder, std::string(folder) + "_deferred");
        const fs::path synced = example(folder, std::string(folder) + "_synced");
        const std::string project = solvertest::projectIn(deferred).filename().string();

        syncs = 0;
        const BatchRun a = calculateAll(deferred / project, dir_ / "a.log");
        ASSERT_EQ(a.exitCode, 0) << a.err;
        EXPECT_GT(syncs.load(), 10);  // the files of the run were synced in the background

        plat::detail::setDeferredSyncRunsAllowed(false);
        syncs = 0;
        const BatchRun b = calculateAll(synced / project, dir_ / "b.log");
        plat::detail::setDeferredSyncRunsAllowed(true);
        ASSERT_EQ(b.exitCode, 0) << b.err;
        EXPECT_EQ(syncs.load(), 0);

        const auto x = contents(deferred), y = contents(synced);
        ASSERT_EQ(solvertest::filesOf(deferred), solvertest::filesOf(synced));
        for (const auto& [name, bytes] : x) EXPECT_TRUE(bytes == y.at(name)) << name << " differs";
        EXPECT_GT(x.size(), 20u);
    }
}

TEST_F(SolverDeferredSync, AFileNotSyncedFailsTheRunNamingTheFile) {
    const fs::path dir = example("layered_raft", "failing");
    const fs::path project = solvertest::projectIn(dir);
    failing = "LAYERED.PE2";
    const BatchRun r = calculateAll(project, dir_ / "failing.log");
    EXPECT_NE(r.exitCode, 0);
    // The message of a device error, naming the file; no success.
    EXPECT_NE(r.err.find("خطأ في القراءة أو الكتابة على الجهاز '" + (dir / "LAYERED.PE2").string() + "'"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("لم يكتمل حساب الكل"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("بنجاح"), std::string::npos) << r.err;
    // The file itself is in place: only its way to the disk is not known.
    EXPECT_TRUE(fs::exists(dir / "LAYERED.PE2"));
    for (const auto& f : fs::directory_iterator(dir))
        EXPECT_EQ(f.path().filename().string().find(".tmp."), std::string::npos) << f.path();
}

// The same in the window: "حساب الكل" reports the file and does not end as done.
TEST_F(SolverDeferredSync, AFileNotSyncedFailsCalculateAllInTheWindow) {
    const fs::path dir = example("layered_raft", "window");
    const fs::path project = solvertest::projectIn(dir);
    failing = "LAYERED.PE2";
    static int argc = 1;
    static char name[] = "vornasolverqe9";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    std::vector<std::string> messages;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] { solvertest::answerRunWindow(messages, true); });
    answer.start(10);
    {
        auto started = progshell::startProgram(app, solver::solverProgram(), {});
        ASSERT_FALSE(started.exitCode);
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        window.openProjectFile(project.string());
        ASSERT_EQ(solverProject().Proda, "LAYERED");
        QAction* all = window.navBar(1).hWnd()->actions().value(0);
        ASSERT_NE(all, nullptr);
        all->trigger();
        const std::string said = "خطأ في القراءة أو الكتابة على الجهاز '" + (dir / "LAYERED.PE2").string() + "'";
        EXPECT_EQ(std::count(messages.begin(), messages.end(), said), 1)
            << (messages.empty() ? std::string("no message") : messages.front());
        const std::string status = window.statusBarWidget()->currentMessage().toStdString();
        EXPECT_NE(status.find("لم يكتمل حساب الكل"), std::string::npos) << status;
        EXPECT_EQ(status.find("انتهى"), std::string::npos) << status;
        KalTBar::Menu& m = window.menu();
        EXPECT_FALSE(m.MenuItemChecked(m.MenuItemIndex("MnuBerechnung(29)")));
    }
    answer.stop();
}

// The band file of the slab floor is written beside the next steps: it holds
// the bytes of the band written before returning (the system read back from
// it and written again outside calculate-all).
TEST_F(SolverDeferredSync, TheBandFileWrittenBesideTheWorkIsTheOneWrittenBeforeReturning) {
    const fs::path dir = example("slab_floor", "band");
    const BatchRun r = calculateAll(solvertest::projectIn(dir), dir_ / "band.log");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    matrixhandover::reset();
    solverProject() = SolverProjectState{};
    solverProject().DataDir = dir.string() + "/";
    plat::ScriptedInteraction ui(plat::ScriptedInteraction::Mode::Batch);
    plat::ScopedInteraction scope(ui);
    matrices::BandSystem band;
    ASSERT_TRUE(matrices::readBandFile("FLOOR.PF1", band, kNoWindow, nullptr, false));
    EXPECT_GT(band.N3, 1000);
    matrices::writeBandFile("AGAIN.PF1", band);
    const auto files = contents(dir);
    EXPECT_TRUE(files.at("FLOOR.PF1") == files.at("AGAIN.PF1"));
    solverProject() = SolverProjectState{};
}

// A band file that cannot be written, or not synced, fails the run naming it,
// without the message of success.
TEST_F(SolverDeferredSync, ABandFileNotWrittenOrNotSyncedFailsTheRunNamingTheFile) {
    for (const bool written : {false, true}) {
        SCOPED_TRACE(written);
        const fs::path dir = example("slab_floor", written ? "not_synced" : "not_written");
        failing.clear();
        if (written)
            failing = "FLOOR.PF1";
        else
            fs::create_directories(dir / "FLOOR.PF1");  // no file can replace a folder
        const BatchRun r = calculateAll(solvertest::projectIn(dir), dir_ / "band_failing.log");
        failing.clear();
        EXPECT_NE(r.exitCode, 0);
        const std::string said = written ? "خطأ في القراءة أو الكتابة على الجهاز '"
                                         : "تعذر الوصول إلى المسار أو الملف: لا يسمح بالكتابة أو القراءة فيه '";
        EXPECT_NE(r.err.find(said + (dir / "FLOOR.PF1").string() + "'"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("بنجاح"), std::string::npos) << r.err;
        // A sync that fails is found at the end, after the steps that ran from the
        // band in memory; a file that cannot replace a folder may already be found
        // by the step after it, when the background write has ended by then.
        const bool atTheEnd = r.err.find("لم يكتمل حساب الكل") != std::string::npos;
        const bool atTheNextStep = r.err.find("فشلت الخطوة") != std::string::npos;
        if (written) {
            EXPECT_TRUE(atTheEnd) << r.err;
            EXPECT_TRUE(fs::exists(dir / "FLOOR.PPU")) << "the design ran";
        } else {
            EXPECT_TRUE(atTheEnd || atTheNextStep) << r.err;
            if (atTheEnd) EXPECT_TRUE(fs::exists(dir / "FLOOR.PPU")) << "the design ran";
        }
        EXPECT_EQ(fs::is_regular_file(dir / "FLOOR.PF1"), written);
    }
}

}  // namespace
