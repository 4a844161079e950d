// Blocks handed to the releasing thread: each destroyed once, off the calling
// thread, all of them by the time the wait returns; the caller's object left empty.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <Eigen/Dense>

#include "solver/core/background_release.h"

namespace {

// Counts its own destruction, and separately whether that ran on the thread that made it. A
// moved-from object holds null and counts nothing, so one block counts once however often it is
// moved.
struct Counted {
    std::atomic<int>* destroyed = nullptr;
    std::atomic<int>* onCaller = nullptr;
    std::thread::id caller;
    Counted(std::atomic<int>& d, std::atomic<int>& c) : destroyed(&d), onCaller(&c), caller(std::this_thread::get_id()) {}
    Counted(Counted&& o) noexcept : destroyed(o.destroyed), onCaller(o.onCaller), caller(o.caller) { o.destroyed = nullptr; }
    Counted(const Counted&) = delete;
    ~Counted() {
        if (!destroyed) return;
        destroyed->fetch_add(1);
        if (std::this_thread::get_id() == caller) onCaller->fetch_add(1);
    }
};

TEST(BackgroundRelease, EachBlockDestroyedOnceOffTheCallingThread) {
    std::atomic<int> destroyed{0}, onCaller{0};
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 200; ++i) {
            Counted c(destroyed, onCaller);
            solver::releaseInBackground(std::move(c));
        }
        solver::awaitReleases();
        // 200, 400 and 600 after the three rounds: a block destroyed twice would exceed this, and
        // one still pending when the wait returns would fall short.
        EXPECT_EQ(destroyed.load(), 200 * (round + 1));
    }
    EXPECT_EQ(onCaller.load(), 0);
}

TEST(BackgroundRelease, TheCallersMatrixIsLeftEmpty) {
    Eigen::MatrixXd m = Eigen::MatrixXd::Constant(1000, 1000, 2.5);
    // The address is kept only for comparison and never read through, because the storage passes
    // on with the move.
    const double* storage = m.data();
    solver::releaseInBackground(std::move(m));
    EXPECT_EQ(m.size(), 0);
    EXPECT_NE(m.data(), storage);
    solver::awaitReleases();
}

}  // namespace
