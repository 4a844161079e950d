// The codec of the solver's own matrices and vectors: every double comes back
// as it was written, in the Write form; damaged files are refused at once,
// before anything is allocated from their counts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>

#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "platform/core/vb_number.h"
#include "files/matrix/matrix_files.h"

namespace fs = std::filesystem;

namespace {

// Tests the number text on its own and then the files made of it. The text is compared with a
// fixed table, with the separately built writeForm and with the double parsed back from it. The
// file tests write through a TextFileWriter, commit, and leave the scope before a TextFileReader
// opens the same path, an order they need to see the finished file. The fixture gives each of them
// its own directory and a way to place raw bytes there for the damaged cases.
class MatrixFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("matrix_files_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string file(const std::string& name, const std::string& bytes) {
        const std::string p = (dir_ / name).string();
        // Binary mode keeps the \r\n of the cases as given on every platform. The stream is a
        // temporary that closes at the end of this statement, so the bytes are in the file before
        // the path is returned.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    fs::path dir_;
};

// Negative zero is expected as plain 0, so its sign is not kept. The value of 0.1f needs 17 digits
// because the text must identify the double and not the float it came from.
TEST(MatrixValueText, WriteFormsOfTheRuntimeWithEveryDigit) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {{0, "0"},
                 {0.5, ".5"},
                 {-0.5, "-.5"},
                 {2, "2"},
                 {-1.25, "-1.25"},
                 {1e-5, "1E-05"},
                 {1.5e-4, ".00015"},
                 {0.1, ".1"},
                 {1.0 / 3, ".3333333333333333"},
                 {2.0000000000000004, "2.0000000000000004"},
                 {123456789012345.6, "123456789012345.6"},
                 {1e15, "1E+15"},
                 {-3.2e20, "-3.2E+20"},
                 {static_cast<double>(0.1f), ".10000000149011612"},
                 // the edges of the plain form and of the exponent's digits
                 {1e-4, ".0001"},
                 {9.99e-5, "9.99E-05"},
                 {120, "120"},
                 {1e14, "100000000000000"},
                 {999999999999999.0, "999999999999999"},
                 {-12345.678e-9, "-1.2345678E-05"},
                 {7e100, "7E+100"},
                 {1e-300, "1E-300"},
                 {-0.0, "0"},
                 {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
                 {std::numeric_limits<double>::denorm_min(), "5E-324"}};
    for (const Case& c : cases) EXPECT_EQ(matrixfiles::valueText(c.v), c.text) << c.v;
}

TEST(MatrixValueText, EveryFiniteDoubleReadsBackUnchanged) {
    std::mt19937_64 g(19);
    for (int i = 0; i < 200000; ++i) {
        // Random bit patterns reach all exponents, including subnormal values, which a uniform
        // distribution over a range would hardly ever produce. Patterns for infinity and NaN also
        // occur and are skipped.
        const uint64_t bits = g();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) continue;
        const std::string t = matrixfiles::valueText(v);
        const auto back = plat::vbParseNumber(t);
        ASSERT_TRUE(back.has_value()) << t;
        ASSERT_EQ(*back, v) << t;
        // The longest text has a sign, 17 digits, a point and a three-digit exponent with E and
        // its sign: 1 + 17 + 1 + 5 = 24.
        ASSERT_LE(t.size(), 24u) << t;
    }
    EXPECT_THROW(matrixfiles::valueText(std::numeric_limits<double>::infinity()), plat::VbError);
    EXPECT_THROW(matrixfiles::valueText(std::nan("")), plat::VbError);
}

// The Write form built plainly from the shortest scientific digits: the
// digits d.ddd and the exponent x of d.ddde+x, placed by the rules of the form.
std::string writeForm(double v) {
    // Taken first because -0.0 also compares equal to 0 and must not receive a minus sign.
    if (v == 0) return "0";
    char buf[64];
    // Without a precision, to_chars gives the fewest digits that still read back to the same
    // double.
    const char* end = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific).ptr;
    const std::string s(static_cast<const char*>(buf), end);
    const size_t e = s.find('e');
    // A single digit has no point, as in 2e+00 where e is 1, so there is nothing to append. For
    // 1.25e+00 e is 4, and 1 joined with 25 gives 125.
    std::string digits = s.substr(0, 1) + (e > 1 ? s.substr(2, e - 2) : "");
    const int x = std::stoi(s.substr(e + 1));
    std::string t = v < 0 ? "-" : "";
    // From 1E+15 upward and below .0001 the exponent form applies. Its exponent has at least two
    // digits, so -1.2345678e-05 becomes -1.2345678E-05 and 1e-300 keeps all three.
    if (x >= 15 || x < -4) {
        std::string mantissa = s.substr(0, e);
        return t + mantissa + "E" + (x < 0 ? "-" : "+") + (std::abs(x) < 10 ? "0" : "") + std::to_string(std::abs(x));
    }
    // No zero stands before the point. For 1.5e-4 x is -4, so three zeros precede the digits 15
    // and the result is .00015.
    if (x < 0) return t + "." + std::string(static_cast<size_t>(-x - 1), '0') + digits;
    const auto whole = static_cast<size_t>(x) + 1;
    // Digits that end before the units place are filled up with zeros: 120 has digits 12 and x =
    // 2, so whole is 3 and one zero is added.
    if (digits.size() <= whole) return t + digits + std::string(whole - digits.size(), '0');
    return t + digits.substr(0, whole) + "." + digits.substr(whole);
}

TEST(MatrixValueText, EveryDigitCountAndExponentHasTheWriteForm) {
    std::mt19937_64 g(23);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    // Every exponent of the plain form and its neighbours, with short and full digit strings.
    for (int x = -8; x <= 18; ++x)
        for (int i = 0; i < 4000; ++i) {
            double v = mantissa(g) * std::pow(10.0, x);
            if (i % 3 == 0) {
                // Rounding to i % 17 decimals gives short digit strings; i = 3 leaves at most
                // three decimals. The sign depends on i % 2 and the rounding on i % 3, so short
                // and full strings both occur with either sign.
                const double scale = std::pow(10.0, i % 17);  // fewer digits
                v = std::round(mantissa(g) * scale) / scale * std::pow(10.0, x);
            }
            if (i % 2) v = -v;
            ASSERT_EQ(matrixfiles::valueText(v), writeForm(v)) << v;
        }
    // The loop above stays near the plain form; random bits add the far exponents.
    for (int i = 0; i < 200000; ++i) {
        const uint64_t bits = g();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) continue;
        ASSERT_EQ(matrixfiles::valueText(v), writeForm(v)) << v;
    }
}

TEST(MatrixValueText, ProductsSaturateInsteadOfWrapping) {
    EXPECT_EQ(matrixfiles::saturatingProduct(3, 4), 12u);
    EXPECT_EQ(matrixfiles::saturatingProduct(0, UINT64_MAX), 0u);
    // 2^40 times 2^40 is 2^80, which would wrap to 0 in 64 bits and make an enormous count look
    // like none.
    EXPECT_EQ(matrixfiles::saturatingProduct(uint64_t(1) << 40, uint64_t(1) << 40), UINT64_MAX);
}

TEST_F(MatrixFiles, BandSquareVectorAndRestraintsComeBackBitForBit) {
    const std::string band = (dir_ / "S.PF1").string(), square = (dir_ / "S.PD1").string(),
                      vec = (dir_ / "S.PL4").string(), res = (dir_ / "S.P33").string();
    // Covers the ends of the range, 1e300 and the smallest subnormal, and values that need all
    // their digits.
    const double a[2][3] = {{1.0 / 3, -2e-17, 7.000000000000001}, {1e300, -4.9e-324, 0}};
    const double q[2] = {0.1, -123456.78901234567};
    {
        plat::TextFileWriter out(band);
        // The callback receives row numbers from 1, hence i - 1. The right side follows its row in
        // the file, and the reading loop below relies on that order.
        matrixfiles::writeBand(out, 3, 2, [&](int32_t i, double* row, double& rhs) {
            for (int j = 0; j < 3; ++j) row[j] = a[i - 1][j];
            rhs = q[i - 1];
        });
        out.commit();
    }
    Eigen::MatrixXd m(2, 2);
    m << 1.0 / 7, -2.0 / 3, 1e-300, 5.551115123125783e-17;
    {
        plat::TextFileWriter out(square);
        matrixfiles::writeSquare(out, m);
        out.commit();
    }
    // Element 0 is an unused slot: three values are written, from index 1, and the vector read
    // back again has four elements with 0 in front. The restraints below are numbered the same
    // way.
    const std::vector<double> v = {0, 0.3, 1.0 / 9, -1e-10};
    {
        plat::TextFileWriter out(vec);
        matrixfiles::writeVector(out, v, 3, true);
        out.commit();
    }
    {
        plat::TextFileWriter out(res);
        matrixfiles::writeRestraints(out, 2, {0, 4, 9}, {0, 0.0123, -1.0 / 3});
        out.commit();
    }
    {
        plat::TextFileReader in(band);
        // One Reader serves both the header and the values, so value() carries on directly after
        // the header line.
        matrixfiles::Reader r(in);
        const matrixfiles::BandHeader h = matrixfiles::readBandHeader(r);
        EXPECT_EQ(h.Nw, 3);
        EXPECT_EQ(h.rows, 2);
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 3; ++j) EXPECT_EQ(r.value(), a[i][j]);
            EXPECT_EQ(r.value(), q[i]);
        }
    }
    {
        plat::TextFileReader in(square);
        EXPECT_EQ(matrixfiles::readSquare(in), m);
    }
    {
        plat::TextFileReader in(vec);
        int32_t n = 0;
        std::vector<double> back;
        // The last argument has to match the one given to writeVector, which put the count on a
        // line of its own.
        matrixfiles::readVector(in, n, back, true);
        EXPECT_EQ(n, 3);
        EXPECT_EQ(back, v);
    }
    {
        plat::TextFileReader in(res);
        int32_t NF = 0;
        std::vector<int32_t> NS;
        std::vector<double> values;
        matrixfiles::readRestraints(in, NF, NS, values);
        EXPECT_EQ(NF, 2);
        EXPECT_EQ(NS, (std::vector<int32_t>{0, 4, 9}));
        EXPECT_EQ(values, (std::vector<double>{0, 0.0123, -1.0 / 3}));
    }
}

// Files of a few bytes whose counts ask for gigabytes (or would run for long)
// are damaged files named at once.
TEST_F(MatrixFiles, CountsThatTheFileCannotHoldAreDamagedFilesAtOnce) {
    // The counts are too large, negative, fractional or zero. 46340 is the largest order whose
    // square still fits a signed 32-bit integer, so a check for overflow of that type alone would
    // let it through.
    struct Case {
        const char* name;
        const char* bytes;
        int reader;  // 0 square, 1 band, 2 vector with count, 3 restraints
    } cases[] = {
        {"A.PD1", "46340\r\n", 0},       {"B.PD1", "2147483647\r\n1\r\n", 0}, {"C.PF1", "3,1000000000\r\n", 1},
        {"D.PF1", "2147483647,2147483647\r\n", 1}, {"E.PL4", "1E9\r\n", 2},   {"F.PL4", "-3\r\n", 2},
        {"G.P33", "2000000000\r\n", 3},  {"H.P33", "2.5\r\n1\r\n", 3},        {"I.PF1", "0,5\r\n", 1},
        {"J.PF1", "2000000000,0\r\n", 1},  // no rows, a band the file cannot hold
    };
    for (const Case& c : cases) {
        const std::string p = file(c.name, c.bytes);
        const auto start = std::chrono::steady_clock::now();
        try {
            plat::TextFileReader in(p);
            matrixfiles::Reader r(in);
            int32_t n = 0;
            std::vector<double> v;
            std::vector<int32_t> ns;
            switch (c.reader) {
                case 0: matrixfiles::readSquare(in); break;
                case 1: matrixfiles::readBandHeader(r); break;
                case 2: matrixfiles::readVector(in, n, v, true); break;
                default: matrixfiles::readRestraints(in, n, ns, v); break;
            }
            ADD_FAILURE() << c.name << " read";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::kErrDamagedFile) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
        }
        // The time limit catches a reader that allocates or loops by the claimed count before it
        // reports the error.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.name;
    }
}

TEST_F(MatrixFiles, AFileCutShortIsInputPastTheEnd) {
    // A count of 2 asks for four values and the file has three. This gives the end-of-file error,
    // not kErrDamagedFile as for the impossible counts above.
    const std::string p = file("S.PD1", "2\r\n1\r\n2\r\n3\r\n");
    plat::TextFileReader in(p);
    try {
        matrixfiles::readSquare(in);
        ADD_FAILURE() << "read";
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), plat::kErrInputPastEndOfFile);
    }
}

}  // namespace
