// The square matrix files (".PD1", ".PE1") handed to the next reader of the
// run: written beside the work during calculate-all or at once otherwise, the
// same bytes either way, and the reader gets the matrix the file reads back,
// or the file itself whenever it changed; a write that fails is told.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "files/matrix/matrix_files.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "solver/core/file_helpers.h"
#include "solver/core/matrix_handover.h"
#include "solver/core/solver_state.h"
#include "solver/matrices/matrix_io.h"

namespace fs = std::filesystem;

namespace {

class SquareFileHandOver : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("square_file_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        solverProject() = SolverProjectState{};
        solverProject().DataDir = dir_.string() + "/";
        matrixhandover::reset();
    }
    void TearDown() override {
        matrixhandover::reset();
        fs::remove_all(dir_);
    }
    // Values of every length, zeros and -0.
    static Eigen::MatrixXd sample(int n) {
        Eigen::MatrixXd m(n, n);
        std::mt19937 rng(5);
        std::uniform_real_distribution<double> u(-1, 1);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const unsigned k = rng() % 5;
                m(i, j) = k == 0 ? 0.0 : k == 1 ? -0.0 : u(rng) * std::pow(10.0, static_cast<int>(rng() % 12) - 6);
            }
        return m;
    }
    std::string bytes(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The file's last value changed in its last digit, and its time moved on.
    void changeLastDigit(const std::string& name) const {
        {
            std::fstream f(dir_ / name, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(0, std::ios::end);
            const std::streamoff size = f.tellp();
            f.seekp(size - 3);
            f.write("9\r\n", 3);
        }
        fs::last_write_time(dir_ / name, fs::last_write_time(dir_ / name) + std::chrono::seconds(2));
    }
    static void expectSame(const Eigen::MatrixXd& a, const Eigen::MatrixXd& b) {
        ASSERT_EQ(a.rows(), b.rows());
        ASSERT_EQ(a.cols(), b.cols());
        for (Eigen::Index j = 0; j < a.cols(); ++j)
            for (Eigen::Index i = 0; i < a.rows(); ++i) {
                ASSERT_EQ(a(i, j), b(i, j)) << i << ", " << j;
                ASSERT_EQ(std::signbit(a(i, j)), std::signbit(b(i, j))) << i << ", " << j;
            }
    }

    fs::path dir_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Batch};
    plat::ScopedInteraction scope_{ui_};
};

// At once or beside the work: the same file, and the reader gets from memory
// what it would read from it.
TEST_F(SquareFileHandOver, BothPathsGiveTheSameFileAndMatrix) {
    for (int n : {1, 37, 300}) {
        SCOPED_TRACE(n);
        const Eigen::MatrixXd m = sample(n);
        solverProject().CalculateAllRunning = false;
        matrices::writeSquare("A.PD1", m);
        const std::string direct = bytes("A.PD1");
        Eigen::MatrixXd fromMemory, fromFile;
        ASSERT_TRUE(matrices::readSquare("A.PD1", fromMemory, kNoWindow, nullptr));
        ASSERT_TRUE(matrices::readSquare("A.PD1", fromFile, kNoWindow, nullptr));  // taken once: now the file
        expectSame(fromMemory, fromFile);

        solverProject().CalculateAllRunning = true;
        matrices::writeSquare("B.PD1", m);
        Eigen::MatrixXd handed;
        ASSERT_TRUE(matrices::readSquare("B.PD1", handed, kNoWindow, nullptr));  // while it may still be written
        expectSame(handed, fromFile);
        matrixhandover::awaitWrites();
        EXPECT_EQ(bytes("B.PD1"), direct);
        Eigen::MatrixXd again;
        ASSERT_TRUE(matrices::readSquare("B.PD1", again, kNoWindow, nullptr));
        expectSame(again, fromFile);
    }
}

// The square inside a larger matrix (the soil steps' 1-based coefficients):
// the same bytes as the square alone, handed over as the square, beside the
// work and at once; values outside the square play no part.
TEST_F(SquareFileHandOver, TheSquareOfALargerMatrixIsWrittenAndHandedOverAlone) {
    const Eigen::MatrixXd square = sample(60);
    matrices::writeSquare("ALONE.PD1", square);
    const std::string alone = bytes("ALONE.PD1");
    const auto writer = [](plat::TextFileWriter& out, const Eigen::Ref<const Eigen::MatrixXd>& m) {
        matrixfiles::writeSquare(out, m);
    };
    for (const bool background : {false, true}) {
        Eigen::MatrixXd whole = Eigen::MatrixXd::Constant(62, 62, std::nan(""));
        whole.block(1, 1, 60, 60) = square;
        const std::string path = matrices::dataPath("BLOCK.PD1");
        matrixhandover::writeSquareBlock(path, std::move(whole), 1, 60, writer, background);
        Eigen::MatrixXd handed;
        ASSERT_TRUE(matrixhandover::takeSquare(path, handed)) << background;
        matrixhandover::awaitWrites();
        EXPECT_EQ(bytes("BLOCK.PD1"), alone) << background;
        Eigen::MatrixXd fromFile;
        matrixhandover::reset();
        ASSERT_TRUE(matrices::readSquare("BLOCK.PD1", fromFile, kNoWindow, nullptr));
        expectSame(handed, fromFile);
    }
}

// The reader that only reads shares the kept matrix with the writer (no copy):
// the matrix the file reads back, whole or as the square of a larger matrix,
// beside the work and at once; taken once, then the file; a changed file is read.
TEST_F(SquareFileHandOver, ASharedReaderGetsWhatTheFileReadsBack) {
    const Eigen::MatrixXd square = sample(70);
    const auto writer = [](plat::TextFileWriter& out, const Eigen::Ref<const Eigen::MatrixXd>& m) {
        matrixfiles::writeSquare(out, m);
    };
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background);
        solverProject().CalculateAllRunning = background;
        matrices::writeSquare("W.PE1", square);
        matrixhandover::SharedSquare shared;
        ASSERT_TRUE(matrices::readSharedSquare("W.PE1", shared, kNoWindow, nullptr));
        EXPECT_TRUE(shared.isWhole());
        matrixhandover::awaitWrites();
        Eigen::MatrixXd fromFile;
        ASSERT_TRUE(matrices::readSquare("W.PE1", fromFile, kNoWindow, nullptr));  // taken: the file
        expectSame(shared.square(), fromFile);
        matrixhandover::SharedSquare again;
        ASSERT_TRUE(matrices::readSharedSquare("W.PE1", again, kNoWindow, nullptr));
        EXPECT_NE(again.whole, shared.whole) << "read from the file";
        expectSame(again.square(), fromFile);

        Eigen::MatrixXd whole = Eigen::MatrixXd::Constant(72, 72, std::nan(""));
        whole.block(1, 1, 70, 70) = square;
        const std::string path = matrices::dataPath("BLOCK.PD1");
        matrixhandover::writeSquareBlock(path, std::move(whole), 1, 70, writer, background);
        matrixhandover::SharedSquare block;
        ASSERT_TRUE(matrices::readSharedSquare("BLOCK.PD1", block, kNoWindow, nullptr));
        EXPECT_FALSE(block.isWhole());
        EXPECT_EQ(block.n, 70);
        expectSame(block.square(), fromFile);
        matrixhandover::awaitWrites();
    }
    solverProject().CalculateAllRunning = false;
    matrices::writeSquare("S.PE1", square);
    changeLastDigit("S.PE1");
    matrixhandover::SharedSquare changed;
    ASSERT_TRUE(matrices::readSharedSquare("S.PE1", changed, kNoWindow, nullptr));
    EXPECT_NE(changed.square()(69, 69), square(69, 69));
}

// A matrix taken shared is kept again for the next reader while its file is
// the one written; once the file changed it is not, and the file is read.
TEST_F(SquareFileHandOver, ATakenMatrixIsKeptAgainOnlyWhileItsFileIsUnchanged) {
    const Eigen::MatrixXd square = sample(40);
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background);
        solverProject().CalculateAllRunning = background;
        matrices::writeSquare("K.PD1", square);
        matrixhandover::SharedSquare first;
        ASSERT_TRUE(matrices::readSharedSquare("K.PD1", first, kNoWindow, nullptr));
        EXPECT_TRUE(matrixhandover::keepSquareAgain(matrices::dataPath("K.PD1"), first));
        matrixhandover::SharedSquare second;
        ASSERT_TRUE(matrices::readSharedSquare("K.PD1", second, kNoWindow, nullptr));
        EXPECT_EQ(second.whole, first.whole) << "kept again, not read";
        matrixhandover::awaitWrites();
        changeLastDigit("K.PD1");
        EXPECT_FALSE(matrixhandover::keepSquareAgain(matrices::dataPath("K.PD1"), second));
        matrixhandover::SharedSquare third;
        ASSERT_TRUE(matrices::readSharedSquare("K.PD1", third, kNoWindow, nullptr));
        EXPECT_NE(third.whole, first.whole);
        EXPECT_NE(third.square()(39, 39), square(39, 39));
    }
    solverProject().CalculateAllRunning = false;
}

// Opening the file waits for its write: a reader of the file (not the
// hand-over) sees it whole.
TEST_F(SquareFileHandOver, AReaderOfTheFileWaitsForItsWrite) {
    const Eigen::MatrixXd m = sample(400);
    solverProject().CalculateAllRunning = true;
    matrices::writeSquare("C.PE1", m);
    EXPECT_EQ(GLOBAL::OpenDataFile(matrices::dataPath("C.PE1"), FileOpenMode::InputMode, 1, kNoWindow, nullptr), 0);
    GLOBAL::CloseDataFile(1);
    const std::string whole = bytes("C.PE1");
    matrixhandover::awaitWrites();
    EXPECT_EQ(bytes("C.PE1"), whole);
}

// A file changed after it was written is read, not the kept matrix.
TEST_F(SquareFileHandOver, AChangedFileIsRead) {
    const Eigen::MatrixXd m = sample(20);
    matrices::writeSquare("S.PE1", m);
    changeLastDigit("S.PE1");
    Eigen::MatrixXd got;
    ASSERT_TRUE(matrices::readSquare("S.PE1", got, kNoWindow, nullptr));
    EXPECT_NE(got(19, 19), m(19, 19));
}

// A write beside the work that fails is told when the writes are awaited; a
// matrix that is not finite is refused at once, as before, and nothing is kept.
TEST_F(SquareFileHandOver, FailedWritesAreTold) {
    solverProject().CalculateAllRunning = true;
    solverProject().DataDir = (dir_ / "missing" / "").string();
    matrices::writeSquare("F.PE1", sample(10));
    EXPECT_ANY_THROW(matrixhandover::awaitWrites());
    EXPECT_NO_THROW(matrixhandover::awaitWrites()) << "told once";

    solverProject().DataDir = dir_.string() + "/";
    Eigen::MatrixXd bad = sample(4);
    bad(2, 3) = std::nan("");
    EXPECT_THROW(matrices::writeSquare("N.PE1", bad), plat::VbError);
    EXPECT_FALSE(fs::exists(dir_ / "N.PE1"));
    Eigen::MatrixXd none;
    EXPECT_FALSE(matrixhandover::takeSquare(matrices::dataPath("N.PE1"), none));
}

}  // namespace
