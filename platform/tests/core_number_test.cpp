/*
 * Checks the text forms and the arithmetic of the functions in vb_number.h, mostly by running
 * tables of inputs against fixed results. The writing tests fix how many digits each kind keeps,
 * and the parsing tests read such forms back and name texts that must be refused. Two rules for
 * halves stand side by side: vbFormat rounds them away from zero, while the conversions round them
 * to the even neighbour. The end covers the VbError that a conversion out of range throws. The
 * tests share no state and may run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/vb_error.h"
#include "platform/core/vb_number.h"

using namespace plat;

namespace {

// One row of the table. The value is held as a double even in the Single, Integer and Long rows,
// so the kind alone tells vbWriteNumber how many digits to keep.
struct WriteCase {
    double value;
    VbNumKind kind;
    const char* text;
};

TEST(VbNumber, WriteFormsOfTheRuntime) {
    // Double keeps 15 significant digits and Single 7. A whole number with more digits than that
    // takes the exponent form: 123456789012345 has 15 and stays plain, 1e15 has 16 and becomes
    // 1E+15; for Single the step lies between 9999999 and 1e7. On the small side .0001 stays plain
    // and 1e-5 does not. The zero before the point is dropped, and the exponent has at least two
    // digits.
    const WriteCase cases[] = {
        {0, VbNumKind::Double, "0"},
        {0.5, VbNumKind::Double, ".5"},
        {-0.5, VbNumKind::Double, "-.5"},
        {1e-5, VbNumKind::Double, "1E-05"},
        {-1e-5, VbNumKind::Double, "-1E-05"},
        {0.0001, VbNumKind::Double, ".0001"},
        {0.00012, VbNumKind::Double, ".00012"},
        {1.5e-7, VbNumKind::Double, "1.5E-07"},
        {100, VbNumKind::Double, "100"},
        {123.456, VbNumKind::Double, "123.456"},
        {0.1, VbNumKind::Double, ".1"},
        {1.0 / 3, VbNumKind::Double, ".333333333333333"},
        {2.0 / 3, VbNumKind::Double, ".666666666666667"},
        {123456789012345.0, VbNumKind::Double, "123456789012345"},
        {1e15, VbNumKind::Double, "1E+15"},
        {1234567890123456.0, VbNumKind::Double, "1.23456789012346E+15"},
        {999999999999999.95, VbNumKind::Double, "1E+15"},
        {-1e300, VbNumKind::Double, "-1E+300"},
        {1e-300, VbNumKind::Double, "1E-300"},
        {12345678.0, VbNumKind::Single, "1.234568E+07"},
        {0.1, VbNumKind::Single, ".1"},
        {0.3, VbNumKind::Single, ".3"},
        {1.0 / 3, VbNumKind::Single, ".3333333"},
        {9999999.0, VbNumKind::Single, "9999999"},
        {1e7, VbNumKind::Single, "1E+07"},
        {-2.5e-6, VbNumKind::Single, "-2.5E-06"},
        {3.4e38, VbNumKind::Single, "3.4E+38"},
        {42, VbNumKind::Integer, "42"},
        {-32768, VbNumKind::Integer, "-32768"},
        {2147483647, VbNumKind::Long, "2147483647"},
    };
    for (const auto& c : cases) EXPECT_EQ(vbWriteNumber(c.value, c.kind), c.text) << c.value;
}

// The blank takes the place of the minus sign, and the rest is the text vbWriteNumber gives. Zero
// counts as non-negative and gets the blank too.
TEST(VbNumber, StrFormHasLeadingBlankForNonNegative) {
    EXPECT_EQ(vbStrNumber(5, VbNumKind::Long), " 5");
    EXPECT_EQ(vbStrNumber(-5, VbNumKind::Long), "-5");
    EXPECT_EQ(vbStrNumber(0, VbNumKind::Double), " 0");
    EXPECT_EQ(vbStrNumber(0.5, VbNumKind::Single), " .5");
    EXPECT_EQ(vbStrNumber(-0.5, VbNumKind::Double), "-.5");
    EXPECT_EQ(vbStrNumber(1e-5, VbNumKind::Double), " 1E-05");
}

TEST(VbNumber, ParsesEveryFormReadBack) {
    // The parser takes more than vbWriteNumber produces: outer blanks, a plus sign, D as exponent
    // letter and a type mark at the end. Four hex digits are read as a signed 16-bit value, so
    // &HFFFF is -1 while &H7FFF is 32767; &O17 is 1 * 8 + 7 = 15.
    const std::pair<const char*, double> cases[] = {
        {".5", 0.5}, {"0.5", 0.5}, {"-.5", -0.5}, {"-0.5", -0.5}, {"  .5  ", 0.5}, {"+3", 3},
        {"1E-05", 1e-5}, {"1e-5", 1e-5}, {"1.234568E+07", 12345680}, {"1D+02", 100}, {"1E5", 1e5},
        {"5.", 5}, {"42", 42}, {"-7", -7}, {"&H10", 16}, {"&HFFFF", -1}, {"&H7FFF", 32767},
        {"&O17", 15}, {"1.5!", 1.5}, {"2#", 2},
    };
    for (const auto& [text, value] : cases) {
        const auto v = vbParseNumber(text);
        // Ends the test on a refused text, because the next line must not dereference an empty
        // optional.
        ASSERT_TRUE(v.has_value()) << text;
        EXPECT_DOUBLE_EQ(*v, value) << text;
    }
    // A text is taken whole or not at all: 12a does not give 12, and a comma is no decimal sign.
    // Refusal is an empty result, not an exception.
    for (const char* bad : {"", " ", "abc", "1.2.3", "1e", "E5", ".", "-", "1,5", "12a", "&H", "&HXYZ", "--1"})
        EXPECT_FALSE(vbParseNumber(bad).has_value()) << bad;
}

TEST(VbNumber, WriteThenParseIsExactAtTheStatedPrecision) {
    for (double v : {0.1, -123.456789012345, 6.02214076e23, 1e-20, 2.0 / 3, 1e15 + 1}) {
        const auto back = vbParseNumber(vbWriteNumber(v, VbNumKind::Double));
        ASSERT_TRUE(back);
        // Fifteen digits leave a relative error of at most 5e-15. For example 1e15 + 1 is written
        // as 1E+15 and comes back 1 too small, where the tolerance allows 10.
        EXPECT_NEAR(*back, v, std::fabs(v) * 1e-14);
    }
    for (float v : {0.1f, -123.4567f, 3.0e-9f, 1.0f / 3, 12345678.0f}) {
        const auto back = vbParseNumber(vbWriteNumber(v, VbNumKind::Single));
        ASSERT_TRUE(back);
        // Compared with std::stof on the same text and not with v, since seven digits need not
        // restore the float: 12345678 comes back as 12345680.
        EXPECT_EQ(static_cast<float>(*back), static_cast<float>(std::stof(vbWriteNumber(v, VbNumKind::Single))));
        EXPECT_NEAR(*back, v, std::fabs(v) * 1e-6);
    }
}

// The rows have no kind, so they run with the default of vbFormat's last argument.
struct FormatCase {
    double value;
    const char* fmt;
    const char* text;
};

TEST(VbNumber, FormatTable) {
    // A 0 in the format forces a digit, a # does not: 0.5 gives .5 with #.## but 0.50 with #0.00.
    // Four zeros before E put four digits there: 12345 becomes 1234.5 times ten and rounds to
    // 1235E+01. Rounding may carry into the exponent, as 9.96 gives 1.0E+01. An empty format keeps
    // the leading zero that vbWriteNumber drops.
    const FormatCase cases[] = {
        {2.5, "0", "3"},           // half away from zero
        {-2.5, "0", "-3"},
        {0.5, "0", "1"},
        {0.4, "0", "0"},
        {1234.5, "0", "1235"},
        {5, "0.0", "5.0"},
        {1.05, "0.0", "1.1"},       // rounded on the decimal value, not the binary one
        {0.05, "0.0", "0.1"},
        {-1.25, "0.0", "-1.3"},
        {2.675, "0.00", "2.68"},
        {1.005, "0.00", "1.01"},
        {0.125, "0.00", "0.13"},
        {123.4567, "0.000", "123.457"},
        {0.0005, "0.000", "0.001"},
        {0.5, "#0.00", "0.50"},
        {12, "#0.00", "12.00"},
        {-3.14159, "#0.00", "-3.14"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {999.999, "#,##0.00", "1,000.00"},
        {12.5, "#,##0.00", "12.50"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {12345, "0.0E+00", "1.2E+04"},
        {0.000123, "0.00E+00", "1.23E-04"},
        {0, "0.0E+00", "0.0E+00"},
        {9.96, "0.0E+00", "1.0E+01"},
        {-2.5e-7, "0.0E+00", "-2.5E-07"},
        {1.5, "0.0E-00", "1.5E00"},
        {12345, "0000E+00", "1235E+01"},
        {1, "0000E+00", "1000E-03"},
        {-0.5, "0000E+00", "-5000E-04"},
        {0, "0000E+00", "0000E+00"},
        {5, "00", "05"},
        {123, "00", "123"},
        {1.0 / 3, "0.00000000000", "0.33333333333"},
        {1e20, "0.00", "100000000000000000000.00"},
        {0.25, "0%", "25%"},
        {0.5, "#.##", ".5"},
        {0, "0.00", "0.00"},
        {7, "", "7"},
        {0.5, "", "0.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(vbFormat(c.value, c.fmt), c.text) << c.value << " " << c.fmt;
}

TEST(VbNumber, FormatOfSingleValuesUsesTheirSevenDigits) {
    // The float nearest 2.675 lies slightly below it. With the Single kind it is first taken as
    // seven digits, 2.675, and then the half rounds up.
    EXPECT_EQ(vbFormat(2.675f, "0.00", VbNumKind::Single), "2.68");
    EXPECT_EQ(vbFormat(2.675f, "0.00"), "2.67");  // as a Double it lies below 2.675
    EXPECT_EQ(vbFormat(0.15f, "0.0", VbNumKind::Single), "0.2");
    EXPECT_EQ(vbFormat(1.0f / 3, "", VbNumKind::Single), "0.3333333");
    EXPECT_EQ(vbFormat(12345678.0f, "0.0E+00", VbNumKind::Single), "1.2E+07");
}

TEST(VbNumber, RoundingRules) {
    const std::pair<double, double> halfEven[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.5, 2}, {-1.5, -2}, {2.4, 2}, {2.6, 3}};
    for (const auto& [in, out] : halfEven) EXPECT_EQ(vbRoundHalfEven(in), out) << in;
    EXPECT_EQ(vbCInt(2.5), 2);
    EXPECT_EQ(vbCInt(3.5), 4);
    // The range applies to the rounded value, so 32767.4 still fits as 32767.
    EXPECT_EQ(vbCInt(32767.4), 32767);
    EXPECT_EQ(vbCInt(-32768.4), -32768);
    EXPECT_EQ(vbCLng(-2.5), -2);
    EXPECT_EQ(vbCLng(2147483647.4), 2147483647);
    // 0.125 and 0.375 are exact in binary, so these are true ties: 12.5 hundredths go to 12 and
    // 37.5 to 38.
    EXPECT_DOUBLE_EQ(vbRound(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(vbRound(0.375, 2), 0.38);
    EXPECT_DOUBLE_EQ(vbRound(12.5, 0), 12);
    // vbInt goes down and vbFix goes toward zero, so they part only for negative values with a
    // fraction.
    EXPECT_EQ(vbInt(-2.5), -3);
    EXPECT_EQ(vbFix(-2.5), -2);
    EXPECT_EQ(vbInt(2.7), 2);
}

TEST(VbNumber, ConversionOverflowIsErrorSix) {
    // 32767.5 rounds to the even 32768 and only then leaves the range. NaN must be refused as
    // well, since casting it to an integer is undefined in C++.
    for (double v : {32767.5, -32768.6, 1e10, std::nan("")}) {
        try {
            vbCInt(v);
            ADD_FAILURE() << v;
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), kErrOverflow);
        }
    }
    EXPECT_THROW(vbCLng(2147483647.5), VbError);
    EXPECT_THROW(vbCLng(-3e9), VbError);
}

TEST(VbError, CarriesNumberPathAndRuntimeDescription) {
    const VbError e(kErrFileNotFound, "File not found", "/data/slab.PL6");
    EXPECT_EQ(e.number(), 53);
    EXPECT_EQ(e.path(), "/data/slab.PL6");
    EXPECT_NE(std::string(e.what()).find("slab.PL6"), std::string::npos);
    EXPECT_EQ(e.detail(), "File not found");
    // With an empty text the error falls back to the description that belongs to its number.
    EXPECT_EQ(VbError(kErrOverflow, "").detail(), "Overflow");
    const std::pair<int, const char*> descriptions[] = {
        {53, "File not found"}, {62, "Input past end of file"}, {52, "Bad file name or number"},
        {13, "Type mismatch"}, {9, "Subscript out of range"}, {6, "Overflow"}, {11, "Division by zero"},
        {76, "Path not found"}, {75, "Path/File access error"}, {70, "Permission denied"},
    };
    for (const auto& [n, d] : descriptions) EXPECT_EQ(vbErrorDescription(n), d);
}

}  // namespace
