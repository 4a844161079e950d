// The band file of the slab stiffness handed to the next reader in the run: the
// same system as the file reads back, and the file itself whenever it changed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "solver/core/file_helpers.h"
#include "solver/core/matrix_handover.h"
#include "solver/core/solver_state.h"
#include "solver/matrices/matrix_io.h"

namespace fs = std::filesystem;

namespace {

using matrices::BandSystem;

class BandFileHandOver : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("band_file_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        solverProject() = SolverProjectState{};
        solverProject().DataDir = dir_.string() + "/";
    }
    void TearDown() override {
        matrixhandover::reset();
        solverProject() = SolverProjectState{};
        fs::remove_all(dir_);
    }
    std::string bytes(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A band of n3 rows and width nw with values of every length, zeros and -0,
    // and values outside the rows and columns a file holds.
    static BandSystem sample(int32_t nw, int32_t n3) {
        BandSystem b;
        b.resize(nw, n3);
        std::mt19937 rng(9);
        std::uniform_real_distribution<double> u(-1, 1);
        for (int32_t i = 0; i <= n3; ++i)
            for (int32_t j = 0; j <= nw; ++j) {
                const unsigned k = rng() % 4;
                b.A(i, j) = k == 0 ? 0.0 : k == 1 ? -0.0 : u(rng) * std::pow(10.0, static_cast<int>(rng() % 12) - 6);
            }
        for (int32_t i = 0; i <= b.Q.ubound(); ++i) b.Q(i) = i % 5 == 0 ? -0.0 : u(rng);
        return b;
    }
    static void expectSame(const BandSystem& a, const BandSystem& b) {
        ASSERT_EQ(a.Nw, b.Nw);
        ASSERT_EQ(a.N3, b.N3);
        ASSERT_EQ(a.A.rows(), b.A.rows());
        ASSERT_EQ(a.A.cols(), b.A.cols());
        ASSERT_EQ(a.Q.ubound(), b.Q.ubound());
        for (int32_t i = 0; i <= a.A.rows(); ++i)
            for (int32_t j = 0; j <= a.A.cols(); ++j) {
                ASSERT_EQ(a.A(i, j), b.A(i, j)) << i << ", " << j;
                ASSERT_EQ(std::signbit(a.A(i, j)), std::signbit(b.A(i, j))) << i << ", " << j;
            }
        for (int32_t i = 0; i <= a.Q.ubound(); ++i) {
            ASSERT_EQ(a.Q(i), b.Q(i)) << i;
            ASSERT_EQ(std::signbit(a.Q(i)), std::signbit(b.Q(i))) << i;
        }
    }
    // What the file holds, read in full (the hand-over is not there for a copy).
    BandSystem fromFile(const std::string& name) {
        BandSystem b;
        EXPECT_TRUE(matrices::readBandFile(name, b, kNoWindow, nullptr, false));
        return b;
    }

    fs::path dir_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Batch};
    plat::ScopedInteraction scope_{ui_};
};

TEST_F(BandFileHandOver, TheNextReaderGetsTheSystemTheFileHolds) {
    const BandSystem original = sample(7, 40);
    matrices::writeBandFile("S.PF1", original);  // a copy: read from the file
    const BandSystem reference = fromFile("S.PF1");
    const std::string bytes = [&] {
        std::ifstream in(dir_ / "S.PF1", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    BandSystem handed = original;
    matrices::writeBandFile("S.PF1", std::move(handed));
    {
        std::ifstream in(dir_ / "S.PF1", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);  // the same file
    }
    // The system comes from memory: a change that keeps the size and the time of
    // the file is not seen (here the right side of the last row).
    const auto time = fs::last_write_time(dir_ / "S.PF1");
    {
        std::fstream f(dir_ / "S.PF1", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(bytes.size()) - 3);
        f.write("7\r\n", 3);
    }
    fs::last_write_time(dir_ / "S.PF1", time);
    BandSystem got;
    ASSERT_TRUE(matrices::readBandFile("S.PF1", got, kNoWindow, nullptr, true));
    expectSame(got, reference);
    {
        std::ofstream out(dir_ / "S.PF1", std::ios::binary);
        out << bytes;
    }
    BandSystem again;  // taken once: the next read is of the file
    ASSERT_TRUE(matrices::readBandFile("S.PF1", again, kNoWindow, nullptr, false));
    expectSame(again, reference);
}

TEST_F(BandFileHandOver, AWideBandWrittenOnSeveralThreadsIsHandedOverAsItReadsBack) {
    for (const auto& [nw, n3] : {std::pair{7, 40}, std::pair{120, 3000}, std::pair{310, 1500}}) {
        const BandSystem original = sample(nw, n3);
        matrices::writeBandFile("C.PF1", original);
        const BandSystem reference = fromFile("C.PF1");
        const std::string bytes = [&] {
            std::ifstream in(dir_ / "C.PF1", std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        BandSystem handed = original;
        matrices::writeBandFile("H.PF1", std::move(handed));
        std::ifstream in(dir_ / "H.PF1", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes) << nw;
        BandSystem got;
        ASSERT_TRUE(matrices::readBandFile("H.PF1", got, kNoWindow, nullptr, false));
        expectSame(got, reference);
    }
}

TEST_F(BandFileHandOver, AChangedOrOtherFileIsRead) {
    const BandSystem original = sample(5, 30);
    // The same bytes once more, but the file's time moved: read from the file.
    {
        BandSystem handed = original;
        matrices::writeBandFile("S.PF1", std::move(handed));
        fs::last_write_time(dir_ / "S.PF1", fs::last_write_time(dir_ / "S.PF1") + std::chrono::seconds(2));
        std::fstream f(dir_ / "S.PF1", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(0, std::ios::end);
        const std::streamoff size = f.tellp();
        f.seekp(size - 3);
        f.write("7\r\n", 3);  // the right side of the last row
    }
    fs::last_write_time(dir_ / "S.PF1", fs::last_write_time(dir_ / "S.PF1") + std::chrono::seconds(2));
    BandSystem got;
    ASSERT_TRUE(matrices::readBandFile("S.PF1", got, kNoWindow, nullptr, false));
    EXPECT_EQ(got.Q(30), 7);
    // Another file of the same system is not the one handed over.
    {
        BandSystem handed = original;
        matrices::writeBandFile("S.PF1", std::move(handed));
        fs::copy_file(dir_ / "S.PF1", dir_ / "T.PF1");
        std::ofstream(dir_ / "S.PF1", std::ios::binary | std::ios::app) << "\r\n";
    }
    const BandSystem reference = fromFile("T.PF1");
    BandSystem other;
    ASSERT_TRUE(matrices::readBandFile("S.PF1", other, kNoWindow, nullptr, false));  // grown: read
    expectSame(other, reference);
    // A file written since replaces the one kept.
    {
        BandSystem handed = original;
        matrices::writeBandFile("S.PF1", std::move(handed));
        BandSystem changed = original;
        changed.Q(1) = 42;
        matrices::writeBandFile("S.PF1", changed);
    }
    BandSystem last;
    ASSERT_TRUE(matrices::readBandFile("S.PF1", last, kNoWindow, nullptr, false));
    EXPECT_EQ(last.Q(1), 42);
    // A damaged file is still the damaged-file error.
    {
        BandSystem handed = original;
        matrices::writeBandFile("S.PF1", std::move(handed));
        std::ofstream(dir_ / "S.PF1", std::ios::binary) << "5,30\r\n1\r\n";
    }
    BandSystem damaged;
    EXPECT_THROW(matrices::readBandFile("S.PF1", damaged, kNoWindow, nullptr, false), plat::VbError);
}

// During calculate-all the file is written beside the next steps: the same
// bytes as written before returning, the system taken from memory by the next
// reader, and a reader of the file itself waits for the whole file.
TEST_F(BandFileHandOver, DuringCalculateAllTheFileIsWrittenBesideTheWorkWithTheSameBytes) {
    for (const auto& [nw, n3] : {std::pair{7, 40}, std::pair{120, 3000}, std::pair{310, 1500}}) {
        SCOPED_TRACE(nw);
        const BandSystem original = sample(nw, n3);
        matrices::writeBandFile("R.PF1", original);
        const BandSystem reference = fromFile("R.PF1");
        BandSystem alone = original;
        matrices::writeBandFile("A.PF1", std::move(alone));
        const std::string written = bytes("A.PF1");
        ASSERT_EQ(written, bytes("R.PF1"));

        solverProject().CalculateAllRunning = true;
        BandSystem handed = original;
        matrices::writeBandFile("B.PF1", std::move(handed));
        BandSystem got;
        ASSERT_TRUE(matrices::readBandFile("B.PF1", got, kNoWindow, nullptr, true));
        expectSame(got, reference);
        matrixhandover::awaitWrites();
        EXPECT_TRUE(bytes("B.PF1") == written);

        // A reader of the file (here of its first line) finds it complete.
        BandSystem next = original;
        matrices::writeBandFile("C.PF1", std::move(next));
        int32_t width = 0, rows = 0;
        ASSERT_TRUE(matrices::readBandHeader("C.PF1", width, rows, kNoWindow, nullptr));
        EXPECT_EQ(width, nw);
        EXPECT_EQ(rows, n3);
        EXPECT_TRUE(bytes("C.PF1") == written);
        // Once written, the kept system is still the next reader's.
        BandSystem after;
        ASSERT_TRUE(matrices::readBandFile("C.PF1", after, kNoWindow, nullptr, false));
        expectSame(after, reference);
        solverProject().CalculateAllRunning = false;
        matrixhandover::reset();
    }
}

// A band file that cannot be written beside the work is the error of that file
// when the writes are waited for; a file written again replaces it.
TEST_F(BandFileHandOver, ABandFileNotWrittenBesideTheWorkIsTheErrorOfThatFile) {
    const BandSystem original = sample(7, 40);
    fs::create_directories(dir_ / "D.PF1");  // no file can replace a folder
    solverProject().CalculateAllRunning = true;
    BandSystem handed = original;
    matrices::writeBandFile("D.PF1", std::move(handed));
    try {
        matrixhandover::awaitWrites();
        ADD_FAILURE() << "no error";
    } catch (const plat::VbError& e) {
        EXPECT_EQ(fs::path(e.path()).filename(), "D.PF1") << e.what();
    }
    EXPECT_NO_THROW(matrixhandover::awaitWrites()) << "told once";
    fs::remove(dir_ / "D.PF1");
    BandSystem again = original;
    matrices::writeBandFile("D.PF1", std::move(again));
    matrixhandover::awaitWrites();
    solverProject().CalculateAllRunning = false;
    matrices::writeBandFile("E.PF1", original);
    EXPECT_TRUE(bytes("D.PF1") == bytes("E.PF1"));
}

// A value that is not finite is the overflow error naming the file, and the
// file is not replaced, with or without calculate-all.
TEST_F(BandFileHandOver, AValueNotFiniteIsTheOverflowOfTheFileAndLeavesItAsItWas) {
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all);
        std::ofstream(dir_ / "N.PF1", std::ios::binary) << "old";
        solverProject().CalculateAllRunning = all;
        BandSystem b = sample(310, 1500);
        b.A(1200, 3) = std::nan("");
        try {
            matrices::writeBandFile("N.PF1", std::move(b));
            ADD_FAILURE() << "no error";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::kErrOverflow);
            EXPECT_EQ(fs::path(e.path()).filename(), "N.PF1");
        }
        EXPECT_NO_THROW(matrixhandover::awaitWrites());
        EXPECT_EQ(bytes("N.PF1"), "old");
        solverProject().CalculateAllRunning = false;
    }
}

}  // namespace
