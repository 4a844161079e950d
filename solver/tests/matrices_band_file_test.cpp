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
    void TearDown() override { fs::remove_all(dir_); }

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

}  // namespace
