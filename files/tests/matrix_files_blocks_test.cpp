// The whole-matrix files of the codec: the bytes of a square and a coefficient
// matrix large enough to be formatted on several threads are those of one value
// after another, they read back to the same doubles, and a read stops at the end
// of a block of rows when asked.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "platform/core/atomic_file.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "files/matrix/matrix_files.h"

namespace {

namespace fs = std::filesystem;

std::string tempPath(const std::string& name) {
    return (fs::temp_directory_path() / ("vorna_matrix_files_" + std::to_string(::getpid()) + "_" + name)).string();
}

// Values of every size and sign, zeros and values with every digit of a double.
Eigen::MatrixXd randomMatrix(int rows, int cols) {
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> u(-1, 1);
    std::uniform_int_distribution<int> e(-30, 30);
    Eigen::MatrixXd m(rows, cols);
    for (int j = 0; j < cols; ++j)
        for (int i = 0; i < rows; ++i) m(i, j) = (i + j) % 7 == 0 ? 0.0 : u(rng) * std::pow(10.0, e(rng));
    return m;
}

TEST(MatrixFiles, SquareMatrixIsOneValueALineInRowOrderAndReadsBackExactly) {
    for (int n : {0, 1, 5, 420}) {  // 420 x 420 values: formatted on several threads
        const Eigen::MatrixXd m = randomMatrix(n, n);
        const std::string path = tempPath("square.PE1");
        {
            plat::TextFileWriter out(path);
            matrixfiles::writeSquare(out, m);
            out.commit();
        }
        std::string expected = std::to_string(n) + "\r\n";
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) expected += matrixfiles::valueText(m(i, j)) + "\r\n";
        EXPECT_EQ(plat::readWholeFile(path), expected) << n;
        plat::TextFileReader in(path);
        const Eigen::MatrixXd back = matrixfiles::readSquare(in);
        EXPECT_EQ(back, m) << n;  // every digit of the double
        fs::remove(path);
    }
}

// A square written under a limit of the formatting threads (one, two, nested
// limits, the limit ended) is the same text as without one, value after value.
TEST(MatrixFiles, ASquareWrittenUnderAThreadLimitIsTheSameText) {
    const int n = 420;  // formatted on several threads without a limit
    const Eigen::MatrixXd m = randomMatrix(n, n);
    std::string expected = std::to_string(n) + "\r\n";
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) expected += matrixfiles::valueText(m(i, j)) + "\r\n";
    const std::string path = tempPath("limited.PE1");
    auto written = [&] {
        {
            plat::TextFileWriter out(path);
            matrixfiles::writeSquare(out, m);
            out.commit();
        }
        std::string text = plat::readWholeFile(path);
        fs::remove(path);
        return text;
    };
    for (int threads : {1, 2, 3, 64}) {
        const matrixfiles::FormattingThreadLimit limit(threads);
        EXPECT_EQ(written(), expected) << threads;
        {
            const matrixfiles::FormattingThreadLimit inner(threads + 1);  // nested: the smaller stays
            EXPECT_EQ(written(), expected) << threads;
        }
    }
    EXPECT_EQ(written(), expected);  // the limits ended
}

// A block of a larger matrix: rows of few values that repeat (their texts are
// reused), then rows where every value is new, so that the formatting of a
// block changes its way in the middle of the file.
TEST(MatrixFiles, RepeatedValuesAndABlockOfALargerMatrixHaveTheTextOfEveryValue) {
    std::mt19937_64 rng(29);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<double> few(97);
    for (size_t k = 0; k < few.size(); ++k) few[k] = u(rng) * std::pow(10.0, static_cast<int>(k % 25) - 12);
    few[3] = -0.0;
    few[4] = 1e15;
    few[5] = -1.5e-4;
    Eigen::MatrixXd big(720, 700);
    for (int j = 0; j < big.cols(); ++j)
        for (int i = 0; i < big.rows(); ++i)
            big(i, j) = i < 400 ? few[static_cast<size_t>((7 * i + 3 * j) % 97)]
                                : u(rng) * std::pow(10.0, (i + j) % 40 - 20);
    const Eigen::Ref<const Eigen::MatrixXd> m = big.block(50, 30, 600, 600);
    const std::string path = tempPath("repeated.PD1");
    {
        plat::TextFileWriter out(path);
        matrixfiles::writeSquare(out, m);
        out.commit();
    }
    std::string expected = "600\r\n";
    for (int i = 0; i < 600; ++i)
        for (int j = 0; j < 600; ++j) expected += matrixfiles::valueText(m(i, j)) + "\r\n";
    EXPECT_EQ(plat::readWholeFile(path), expected);
    plat::TextFileReader in(path);
    const Eigen::MatrixXd back = matrixfiles::readSquare(in);
    EXPECT_TRUE(((back - m).array() == 0).all());
    fs::remove(path);
}

TEST(MatrixFiles, CoefficientMatrixFromOneAndItsCountLine) {
    const Eigen::MatrixXd c = randomMatrix(301, 402);  // c(1..300, 1..401)
    const std::string path = tempPath("coefficients.PD1");
    {
        plat::TextFileWriter out(path);
        matrixfiles::writeCoefficients(out, 300, 401, c, true);
        out.commit();
    }
    std::string expected = "300\r\n";
    for (int i = 1; i <= 300; ++i)
        for (int j = 1; j <= 401; ++j) expected += matrixfiles::valueText(c(i, j)) + "\r\n";
    EXPECT_EQ(plat::readWholeFile(path), expected);
    fs::remove(path);
    // A matrix smaller than its counts, or a value that is not finite, writes nothing.
    Eigen::MatrixXd bad = c;
    bad(150, 200) = std::nan("");
    for (const auto& [matrix, rows] : {std::pair{c, 301}, std::pair{bad, 300}}) {
        try {
            plat::TextFileWriter out(path);
            matrixfiles::writeCoefficients(out, rows, 401, matrix, true);
            out.commit();
            ADD_FAILURE() << "no error";
        } catch (const plat::VbError&) {
        }
        EXPECT_FALSE(fs::exists(path));
    }
}

// The band file of a (rows x nw, the last column the right side) holds its header
// and then every value of every row in order, one per line.
void expectBandFileOfRows(const Eigen::MatrixXd& a, const std::string& name) {
    const auto rows = static_cast<int>(a.rows()), nw = static_cast<int>(a.cols()) - 1;
    const std::string path = tempPath(name);
    {
        plat::TextFileWriter out(path);
        matrixfiles::writeBand(out, nw, rows, [&](int32_t i, double* row, double& q) {
            for (int j = 0; j < nw; ++j) row[j] = a(i - 1, j);
            q = a(i - 1, nw);
        });
        out.commit();
    }
    std::string expected = std::to_string(nw) + "," + std::to_string(rows) + "\r\n";
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j <= nw; ++j) expected += matrixfiles::valueText(a(i, j)) + "\r\n";
    EXPECT_EQ(plat::readWholeFile(path), expected);
    fs::remove(path);
}

TEST(MatrixFiles, BandFileOfManyRowsIsItsRowsInOrder) {
    expectBandFileOfRows(randomMatrix(3001, 37 + 1), "band.PF1");  // formatted on several threads
}

// Mostly zero, as a band is: every fifth value of every size and sign.
Eigen::MatrixXd sparseMatrix(int rows, int cols) {
    Eigen::MatrixXd m = randomMatrix(rows, cols);
    for (int j = 0; j < cols; ++j)
        for (int i = 0; i < rows; ++i)
            if ((3 * i + j) % 5 != 0) m(i, j) = 0.0;
    return m;
}

TEST(MatrixFiles, WideBandOfManyBlocksIsItsRowsInOrder) {
    // 81 rows a block: 50 blocks, more than are formatted at one time.
    expectBandFileOfRows(sparseMatrix(4001, 400 + 1), "wide.PF1");
}

// Formatted into memory first and written later: the same bytes, for a band of
// one block, of many blocks on several threads, and of none.
TEST(MatrixFiles, ABandFormattedIntoMemoryIsWrittenAsItsRowsInOrder) {
    for (const auto& [rows, nw] : {std::pair{40, 7}, std::pair{4001, 400}, std::pair{0, 5}}) {
        const Eigen::MatrixXd a = sparseMatrix(rows, nw + 1);
        const std::string path = tempPath("memory.PF1");
        const matrixfiles::FormattedLines text = matrixfiles::formatBand(
            nw, rows,
            [&, nw = nw](int32_t i, double* row, double& q) {
                for (int j = 0; j < nw; ++j) row[j] = a(i - 1, j);
                q = a(i - 1, nw);
            },
            path);
        std::string expected;
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j <= nw; ++j) expected += matrixfiles::valueText(a(i, j)) + "\r\n";
        EXPECT_EQ(text.size(), expected.size()) << rows;
        {
            plat::TextFileWriter out(path);
            matrixfiles::writeBandHeader(out, nw, rows);
            text.writeTo(out);
            out.commit();
        }
        EXPECT_EQ(plat::readWholeFile(path), std::to_string(nw) + "," + std::to_string(rows) + "\r\n" + expected)
            << rows;
        fs::remove(path);
    }
}

// The first fault in row order is the error, whichever thread met it first: a
// value not finite is the overflow naming the file.
TEST(MatrixFiles, TheFirstFaultOfABandFormattedIntoMemoryInRowOrderIsTheError) {
    const int nw = 400, rows = 4001;
    struct Case {
        int notFinite;  // rows from 1; 0 for none
        int throws;
    };
    for (const Case c : {Case{2000, 3900}, Case{3900, 2000}, Case{rows, 0}, Case{0, 1}}) {
        auto format = [&] {
            return matrixfiles::formatBand(
                nw, rows,
                [&](int32_t i, double* row, double& q) {
                    for (int j = 0; j < nw; ++j) row[j] = (i + j) % 9 == 0 ? 1.5 : 0.0;
                    q = 0;
                    if (i == c.throws) throw std::runtime_error("no row");
                    if (i == c.notFinite) row[nw / 2] = std::nan("");
                },
                "S.PF1");
        };
        const bool overflow = c.notFinite != 0 && (c.throws == 0 || c.notFinite < c.throws);
        if (overflow) {
            try {
                format();
                ADD_FAILURE() << "no error at row " << c.notFinite;
            } catch (const plat::VbError& e) {
                EXPECT_EQ(e.number(), plat::kErrOverflow) << c.notFinite;
                EXPECT_EQ(e.path(), "S.PF1");
            }
        } else {
            EXPECT_THROW(format(), std::runtime_error) << c.throws;
        }
    }
}

TEST(MatrixFiles, AFaultInAnyBlockOfABandStopsTheWrite) {
    const int nw = 400, rows = 4001;
    struct Case {
        int row;          // from 1
        bool notFinite;   // else the row's filling throws
    };
    for (const Case c : {Case{1, true}, Case{2000, true}, Case{rows, true}, Case{1, false}, Case{3500, false}}) {
        const std::string path = tempPath("fault.PF1");
        plat::TextFileWriter out(path);  // not committed: no file
        auto write = [&] {
            matrixfiles::writeBand(out, nw, rows, [&](int32_t i, double* row, double& q) {
                for (int j = 0; j < nw; ++j) row[j] = (i + j) % 9 == 0 ? 1.5 : 0.0;
                q = 0;
                if (i != c.row) return;
                if (!c.notFinite) throw std::runtime_error("no row");
                row[nw / 2] = std::nan("");
            });
        };
        if (c.notFinite) {
            try {
                write();
                ADD_FAILURE() << "no error at row " << c.row;
            } catch (const plat::VbError& e) {
                EXPECT_EQ(e.number(), plat::kErrOverflow) << c.row;
            }
        } else {
            EXPECT_THROW(write(), std::runtime_error) << c.row;
        }
        EXPECT_FALSE(fs::exists(path));
    }
}

TEST(MatrixFiles, SquareReadStopsAtTheEndOfABlockOfRows) {
    const int n = 3 * matrixfiles::kRowBlock + 5;
    const Eigen::MatrixXd m = randomMatrix(n, n);
    const std::string path = tempPath("stop.PD1");
    {
        plat::TextFileWriter out(path);
        matrixfiles::writeSquare(out, m);
        out.commit();
    }
    std::vector<int32_t> ticks;
    Eigen::MatrixXd back;
    {
        plat::TextFileReader in(path);
        EXPECT_TRUE(matrixfiles::readSquare(in, back, [&](int32_t rows) {
            ticks.push_back(rows);
            return false;
        }));
    }
    const int32_t b = matrixfiles::kRowBlock;
    EXPECT_EQ(ticks, (std::vector<int32_t>{b, 2 * b, 3 * b, n}));
    EXPECT_EQ(back, m);
    plat::TextFileReader in(path);
    int calls = 0;
    EXPECT_FALSE(matrixfiles::readSquare(in, back, [&](int32_t) { return ++calls == 2; }));
    EXPECT_EQ(calls, 2);
    fs::remove(path);
}

}  // namespace
