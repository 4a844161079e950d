// Files committed inside a DeferredSyncRun: in place at once, synced in the
// background, every sync waited for by finish(), a failed one reported there.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/core/atomic_file.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

// The sync the tests put in: counts, can be held until released, fails for
// the files named in failing.
struct SyncProbe {
    // Guards every field below. The tests read and set them while probeSync runs on background
    // threads.
    std::mutex m;
    std::condition_variable cv;
    // While true, a probeSync call counts itself as started and then waits, so its file stays
    // unsynced.
    bool hold = false;
    // started is counted before the hold and done after the sync result, so the difference is the
    // number of calls still held or syncing.
    int started = 0, done = 0;
    // Bare file names, not paths, because the directory is a new one for each test.
    std::set<std::string> failing;
    // Full paths in the order the calls end, failed ones included.
    std::vector<std::string> synced;
};
SyncProbe probe;

// Returns what fsync returns, or -1 without syncing for a file in failing. The lock is given up
// only inside the wait: many calls can be held there together, but the fsync calls themselves run
// one at a time.
int probeSync(int fd, const std::string& path) {
    std::unique_lock<std::mutex> lock(probe.m);
    ++probe.started;
    probe.cv.notify_all();
    probe.cv.wait(lock, [] { return !probe.hold; });
    const bool fail = probe.failing.count(fs::path(path).filename().string()) > 0;
    const int r = fail ? -1 : ::fsync(fd);
    probe.synced.push_back(path);
    ++probe.done;
    probe.cv.notify_all();
    return r;
}

// The flag changes under the lock, so a call that has just tested it cannot miss the wake-up. All
// waiters are woken, as several syncs may be held.
void release() {
    std::lock_guard<std::mutex> lock(probe.m);
    probe.hold = false;
    probe.cv.notify_all();
}

// The directory iterator's own descriptor is counted too. It is the same in each call, so compare
// two results and do not rely on one alone.
int openDescriptors() {
    int n = 0;
    for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
        (void)e;
        ++n;
    }
    return n;
}

class DeferredSync : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "vorna_deferred_XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs the string's own writable
        // buffer.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        {
            std::lock_guard<std::mutex> lock(probe.m);
            // The probe is global and outlives each test, so whatever the previous test left in it
            // is cleared here.
            probe.hold = false;
            probe.started = probe.done = 0;
            probe.failing.clear();
            probe.synced.clear();
        }
        before_ = detail::setDeferredSyncFunction(probeSync);
    }
    void TearDown() override {
        // Lifts a hold that is still set before the function is put back and the directory
        // removed, so no call stays waiting.
        release();
        detail::setDeferredSyncFunction(before_);
        fs::remove_all(dir_);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // printLine ends the line with CR LF, so the whole file reads back as the text plus "\r\n".
    static void writeText(const std::string& p, const std::string& line) {
        TextFileWriter out(p);
        out.printLine(line);
        out.commit();
    }
    std::vector<std::string> tempFiles() const {
        std::vector<std::string> names;
        for (const auto& f : fs::directory_iterator(dir_))
            if (f.path().filename().string().find(".tmp.") != std::string::npos) names.push_back(f.path().string());
        return names;
    }
    fs::path dir_;
    detail::DeferredSyncFunction before_ = nullptr;
};

TEST_F(DeferredSync, ACommittedFileIsInPlaceAtOnceWhileItsSyncWaits) {
    writeText(path("S.PE2"), "old");
    const int fds = openDescriptors();
    {
        std::lock_guard<std::mutex> lock(probe.m);
        // Set before the run exists, so no sync can end before the checks below.
        probe.hold = true;
    }
    DeferredSyncRun run;
    EXPECT_TRUE(DeferredSyncRun::active());
    writeText(path("S.PE2"), "new 1.5");
    writeFileAtomically(path("S.PF1"), "band");
    // The syncs are held, the files already replaced.
    EXPECT_EQ(readWholeFile(path("S.PE2")), "new 1.5\r\n");
    TextFileReader in(path("s.pe2"));  // found case-insensitively as well
    EXPECT_EQ(in.lineInput(), "new 1.5");
    EXPECT_EQ(readWholeFile(path("S.PF1")), "band");
    EXPECT_TRUE(tempFiles().empty());
    {
        std::lock_guard<std::mutex> lock(probe.m);
        EXPECT_EQ(probe.done, 0);
    }
    // finish() blocks the test's own thread, so another one has to lift the hold. It waits for a
    // started sync, then 50 ms more to give finish() time to be waiting.
    std::thread releaser([] {
        std::unique_lock<std::mutex> lock(probe.m);
        probe.cv.wait(lock, [] { return probe.started >= 1; });
        // release() locks the same mutex, which is not recursive: keeping it here would deadlock.
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        release();
    });
    run.finish();  // returns once both are synced and closed
    releaser.join();
    EXPECT_FALSE(DeferredSyncRun::active());
    {
        std::lock_guard<std::mutex> lock(probe.m);
        EXPECT_EQ(probe.done, 2);
    }
    EXPECT_EQ(openDescriptors(), fds);
    EXPECT_EQ(readWholeFile(path("S.PE2")), "new 1.5\r\n");
}

TEST_F(DeferredSync, AReaderNeverSeesAnOlderVersionOrNoFile) {
    const std::string p = path("R.PG1");
    // Written before the run starts, so it is not among the 300 deferred syncs counted at the end.
    writeFileAtomically(p, "0");
    std::atomic<bool> stop{false};
    std::atomic<int> committed{0};
    std::atomic<int> bad{0};
    // Any reader, on any thread, sees the last committed version or a newer one.
    std::thread reader([&] {
        while (!stop) {
            // Loaded before the file is read. The other way round, a commit in between would count
            // a good read as bad: text 5 read, then 6 loaded.
            const int least = committed.load();
            try {
                if (std::stoi(readWholeFile(p)) < least) ++bad;
            } catch (...) {
                // A missing file or a text that is no number counts as bad. An exception leaving
                // the thread function would end the program.
                ++bad;
            }
        }
    });
    {
        DeferredSyncRun run;
        for (int i = 1; i <= 300; ++i) {
            writeFileAtomically(p, std::to_string(i));
            // Stored after the write has returned, so the counter does not run ahead of the file.
            committed = i;
            ASSERT_EQ(readWholeFile(p), std::to_string(i));
        }
        run.finish();
    }
    stop = true;
    reader.join();
    EXPECT_EQ(bad.load(), 0);
    std::lock_guard<std::mutex> lock(probe.m);
    // One sync per commit, although all 300 went to the same name.
    EXPECT_EQ(probe.done, 300);
}

TEST_F(DeferredSync, AFailedSyncMakesFinishThrowNamingTheFirstFailedFile) {
    {
        std::lock_guard<std::mutex> lock(probe.m);
        probe.failing = {"B.PE2", "C.PE2"};
    }
    const int fds = openDescriptors();
    DeferredSyncRun run;
    writeText(path("A.PE2"), "a");
    writeText(path("B.PE2"), "b");
    writeText(path("C.PE2"), "c");
    writeText(path("D.PE2"), "d");
    try {
        run.finish();
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), kErrDeviceIO);
        // B and C both fail, and B was committed first.
        EXPECT_EQ(e.path(), path("B.PE2"));
    }
    EXPECT_FALSE(DeferredSyncRun::active());
    EXPECT_EQ(openDescriptors(), fds);
    std::lock_guard<std::mutex> lock(probe.m);
    EXPECT_EQ(probe.done, 4);  // every file was synced, not only up to the failure
}

TEST_F(DeferredSync, ARunEndedByAnErrorWaitsForItsSyncsAndReportsNothing) {
    {
        std::lock_guard<std::mutex> lock(probe.m);
        probe.failing = {"A.PE2"};
    }
    const int fds = openDescriptors();
    try {
        // Declared inside the try block, so its destructor has run by the time the handler is
        // entered. The checks after it rely on that.
        DeferredSyncRun run;
        writeText(path("A.PE2"), "a");
        writeText(path("B.PE2"), "b");
        throw std::runtime_error("step failed");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "step failed");
    }
    EXPECT_FALSE(DeferredSyncRun::active());
    EXPECT_EQ(openDescriptors(), fds);
    {
        std::lock_guard<std::mutex> lock(probe.m);
        EXPECT_EQ(probe.done, 2);
        probe.failing.clear();
    }
    // The failure of the ended run is not carried into the next one.
    DeferredSyncRun next;
    writeText(path("C.PE2"), "c");
    EXPECT_NO_THROW(next.finish());
}

TEST_F(DeferredSync, OutsideARunACommitSyncsItselfBeforeTheRename) {
    writeText(path("O.PE2"), "sync");
    writeTextFiles({path("O1.PG1"), path("O2.PG1")}, [](size_t i, TextFileWriter& out) { out.printLong(int32_t(i)); });
    EXPECT_FALSE(DeferredSyncRun::active());
    std::lock_guard<std::mutex> lock(probe.m);
    // Zero started calls show that these commits did not go through the probe, which is installed
    // here as in the other tests.
    EXPECT_EQ(probe.started, 0);  // the deferred sync is not used
}

TEST_F(DeferredSync, FilesWrittenTogetherAndOnOtherThreadsAreDeferredToo) {
    DeferredSyncRun run;
    std::vector<std::string> paths;
    for (int i = 0; i < 5; ++i) paths.push_back(path("T" + std::to_string(i) + ".PG1"));
    writeTextFiles(paths, [](size_t i, TextFileWriter& out) { out.printLong(int32_t(i)); });
    // The run belongs to the whole process, not to the thread that opened it: this file makes the
    // sixth sync beside the five above.
    std::thread other([this] { writeText(path("W.PD1"), "beside"); });
    other.join();
    EXPECT_EQ(readWholeFile(path("W.PD1")), "beside\r\n");
    run.finish();
    std::lock_guard<std::mutex> lock(probe.m);
    EXPECT_EQ(probe.done, 6);
    for (const std::string& p : paths) EXPECT_EQ(std::count(probe.synced.begin(), probe.synced.end(), p), 1) << p;
}

TEST_F(DeferredSync, ASecondRunInsideTheFirstDoesNothing) {
    {
        std::lock_guard<std::mutex> lock(probe.m);
        // With the hold on, an inner finish() that waited for the file would not return, so
        // reaching the next line is the proof.
        probe.hold = true;
    }
    DeferredSyncRun outer;
    {
        DeferredSyncRun inner;
        writeText(path("N.PE2"), "n");
        inner.finish();  // the outer run's file: not waited for here
        EXPECT_TRUE(DeferredSyncRun::active());
    }
    EXPECT_TRUE(DeferredSyncRun::active());
    // Must come before outer.finish(), which waits for the held sync.
    release();
    outer.finish();
    std::lock_guard<std::mutex> lock(probe.m);
    EXPECT_EQ(probe.done, 1);
}

// A slab's few hundred column files each wait for their own sync: sixteen of
// them are in the disk's hands at once, not one per thread of a small pool.
TEST_F(DeferredSync, SixteenSyncsWaitSideBySide) {
    {
        std::lock_guard<std::mutex> lock(probe.m);
        // Held calls stay in the probe, so started shows how many are waiting side by side.
        probe.hold = true;
    }
    DeferredSyncRun run;
    // Forty files are more than the sixteen expected, so the pool does not run short of work. The
    // commits have to return although no sync can end.
    for (int i = 1; i <= 40; ++i) writeFileAtomically(path("C" + std::to_string(i) + ".PPU"), std::to_string(i));
    int started = 0;
    {
        std::unique_lock<std::mutex> lock(probe.m);
        // The deadline only ends a failing wait; a sound pool gets there at once.
        probe.cv.wait_for(lock, std::chrono::seconds(30), [] { return probe.started >= 16; });
        // Copied under the lock, as background threads may still change the counter after it is
        // released.
        started = probe.started;
    }
    EXPECT_GE(started, 16);
    release();
    run.finish();
    std::lock_guard<std::mutex> lock(probe.m);
    EXPECT_EQ(probe.done, 40);
    EXPECT_EQ(readWholeFile(path("C40.PPU")), "40");
}

TEST_F(DeferredSync, ManyMoreFilesThanMayBeOpenAtOnce) {
    const int fds = openDescriptors();
    DeferredSyncRun run;
    for (int i = 0; i < 1200; ++i) writeFileAtomically(path("M" + std::to_string(i % 7) + ".PG1"), std::to_string(i));
    // A descriptor kept open for each commit would add up to 1200; the run may hold at most 300
    // above the count at the start.
    EXPECT_LE(openDescriptors(), fds + 300);
    run.finish();
    EXPECT_EQ(openDescriptors(), fds);
    EXPECT_EQ(readWholeFile(path("M3.PG1")), "1193");  // 1193 = 7 * 170 + 3, the last of them
}

}  // namespace
