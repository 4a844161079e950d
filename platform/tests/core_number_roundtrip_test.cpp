// Every number form on a large random table: the text written is the text of the
// reference below (the forms as printf's %e digits give them), reading it back
// gives the value at the form's precision, and a text file of all of them reads
// back field by field.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/atomic_file.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "platform/core/vb_number.h"

using namespace plat;

namespace {

// Reference: the runtime's Write form built from printf's correctly rounded digits.
std::string referenceForm(double value, VbNumKind kind) {
    char buf[64];
    if (kind == VbNumKind::Integer || kind == VbNumKind::Long) {
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(vbRoundHalfEven(value)));
        return buf;
    }
    if (kind == VbNumKind::Single) value = static_cast<float>(value);
    if (value == 0) return "0";
    const int n = kind == VbNumKind::Single ? 7 : 15;
    std::snprintf(buf, sizeof buf, "%.*e", n - 1, std::fabs(value));
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    const int exp = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = value < 0 ? "-" : "";
    if (exp >= -4 && exp < n) {
        if (exp >= 0) {
            const size_t intDigits = static_cast<size_t>(exp) + 1;
            std::string ds = digits;
            if (ds.size() < intDigits) ds.append(intDigits - ds.size(), '0');
            out += ds.substr(0, intDigits);
            if (ds.size() > intDigits) out += "." + ds.substr(intDigits);
        } else {
            out += "." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    std::snprintf(buf, sizeof buf, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
    return out + buf;
}

struct Sample {
    double value;
    VbNumKind kind;
};

// Values over the whole range of each kind, with the cases that are hard to round:
// exact ties at the kind's digits, powers of ten and their neighbours, the edges of
// the plain form (1E-05, 1E+07, 1E+15), sub-normal and large magnitudes.
std::vector<Sample> table() {
    std::mt19937_64 rng(20);
    std::uniform_real_distribution<double> mantissa(1, 10);
    std::uniform_int_distribution<int> exp10(-40, 38), exp10d(-320, 307), digitsOf(1, 17), sign(0, 1);
    std::uniform_int_distribution<int32_t> longs(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<int> ints(-32768, 32767);
    std::vector<Sample> s;
    for (int i = 0; i < 40000; ++i) {
        const double m = (sign(rng) ? -1 : 1) * mantissa(rng);
        s.push_back({static_cast<float>(m * std::pow(10.0, exp10(rng))), VbNumKind::Single});
        s.push_back({m * std::pow(10.0, exp10d(rng)), VbNumKind::Double});
        // Short decimals, as input data has them.
        const double scale = std::pow(10.0, digitsOf(rng) % 8);
        s.push_back({std::round(m * 1e4) / scale, VbNumKind::Double});
        s.push_back({static_cast<float>(std::round(m * 1e4) / scale), VbNumKind::Single});
        s.push_back({static_cast<double>(longs(rng)), VbNumKind::Long});
        s.push_back({static_cast<double>(ints(rng)), VbNumKind::Integer});
    }
    // Exact ties at seven digits: k + 0.5 for 7-digit k (floats hold them exactly).
    for (int k = 1000000; k < 1000000 + 2000; ++k) s.push_back({k + 0.5, VbNumKind::Single});
    for (int k = 9998000; k < 10000000; ++k) s.push_back({k + 0.5, VbNumKind::Single});
    // Ties at fifteen digits: k + 0.5 for 15-digit k.
    for (long long k = 100000000000000LL; k < 100000000000000LL + 2000; ++k)
        s.push_back({static_cast<double>(k) + 0.5, VbNumKind::Double});
    // Next to ties of random decimals: the decimal halfway between two texts of the
    // kind's digits, and a little either side of it, read to the nearest value.
    std::uniform_int_distribution<long long> m15(100000000000000LL, 999999999999999LL), m7(1000000, 9999999);
    for (int i = 0; i < 4000; ++i) {
        for (const char* tail : {"5", "49999", "50001", "4999999", "5000001", "499", "501"}) {
            const std::string d = std::to_string(m15(rng)) + tail + "E" + std::to_string(exp10d(rng) - 15);
            const double v = std::strtod(d.c_str(), nullptr);
            if (std::isfinite(v) && v != 0) s.push_back({v, VbNumKind::Double});
            const std::string f = std::to_string(m7(rng)) + tail + "E" + std::to_string(exp10(rng) - 7);
            s.push_back({std::strtof(f.c_str(), nullptr), VbNumKind::Single});
        }
    }
    for (int e = -45; e <= 38; ++e) {
        const double p = std::pow(10.0, e);
        for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300), 9.9999995 * p, 9.99999949 * p})
            s.push_back({static_cast<float>(v), VbNumKind::Single});
    }
    for (int e = -323; e <= 308; ++e) {
        const double p = std::pow(10.0, e);
        for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e308), 9.999999999999995 * p})
            if (std::isfinite(v)) s.push_back({v, VbNumKind::Double});
    }
    for (double v : {0.0, -0.0, 0.5, -0.5, 1e-5, 9.99999e-6, 1e7, 9999999.0, 1e15, 999999999999999.0, 4.9e-324,
                     2.2250738585072014e-308, 1.79769313486231e308, 2147483647.0, -2147483648.0})
        for (VbNumKind k : {VbNumKind::Single, VbNumKind::Double}) s.push_back({v, k});
    for (float v : {1.17549435e-38f, 1.4e-45f, 3.40282347e38f}) s.push_back({v, VbNumKind::Single});
    // Beyond a Single's range is no Single (the writer refuses what is not finite). A Double
    // above 1.79769313486231E+308 has a 15-digit text beyond the range: it reads back as
    // Overflow, as in the runtime.
    std::erase_if(s, [](const Sample& x) { return x.kind == VbNumKind::Double && std::fabs(x.value) > 1.79769313486231e308; });
    std::erase_if(s, [](const Sample& x) {
        return x.kind == VbNumKind::Single && !std::isfinite(static_cast<float>(x.value));
    });
    return s;
}

// Relative precision the form keeps: half a unit of a Single's 7th digit, of a Double's
// 15th, and the rounding of the value read to a Single or Double.
double tolerance(VbNumKind k) { return k == VbNumKind::Single ? 5.0e-7 + 6e-8 : 5.0e-15 + 1.2e-16; }

TEST(VbNumberRoundTrip, EveryFormOfALargeRandomTableIsTheReferenceTextAndReadsBack) {
    const std::vector<Sample> samples = table();
    int mismatches = 0;
    for (const Sample& s : samples) {
        const std::string text = vbWriteNumber(s.value, s.kind);
        const std::string expected = referenceForm(s.value, s.kind);
        if (text != expected && ++mismatches <= 10)
            ADD_FAILURE() << "value " << s.value << " kind " << static_cast<int>(s.kind) << ": \"" << text
                          << "\", expected \"" << expected << "\"";
        const std::string str = vbStrNumber(s.value, s.kind);
        EXPECT_EQ(str, (text[0] == '-' ? "" : " ") + text);
        const auto back = vbParseNumber(text);
        ASSERT_TRUE(back.has_value()) << text;
        double written = s.value;
        if (s.kind == VbNumKind::Single) written = static_cast<float>(written);
        if (s.kind == VbNumKind::Integer || s.kind == VbNumKind::Long) {
            EXPECT_EQ(*back, vbRoundHalfEven(written)) << text;
        } else if (written == 0 || std::fabs(written) < (s.kind == VbNumKind::Single ? 1.2e-38 : 2.3e-308)) {
            EXPECT_NEAR(*back, written, std::fabs(written) * 1e-2 + 1e-320) << text;  // sub-normal: fewer digits exist
        } else {
            EXPECT_LE(std::fabs(*back - written), tolerance(s.kind) * std::fabs(written)) << text;
        }
        // Fifteen digits always come back to the same text (a Double holds 15 decimal digits).
        if (s.kind == VbNumKind::Double && std::fabs(written) >= 2.3e-308) {
            EXPECT_EQ(vbWriteNumber(*back, s.kind), text) << text;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(VbNumberRoundTrip, ParsingAcceptsTheRuntimeVariantsOfEveryText) {
    // D exponents, '+' signs, leading zeros and type suffixes read as the plain form.
    const std::vector<Sample> samples = table();
    for (size_t i = 0; i < samples.size(); i += 7) {
        const Sample& s = samples[i];
        const std::string text = vbWriteNumber(s.value, s.kind);
        const auto parsed = vbParseNumber(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        const double v = *parsed;
        std::string d = text;
        if (const size_t e = d.find('E'); e != std::string::npos) d[e] = 'D';
        EXPECT_EQ(vbParseNumber(d), v) << d;
        if (text[0] != '-') {
            EXPECT_EQ(vbParseNumber("+" + text), v) << text;
        }
        EXPECT_EQ(vbParseNumber("  " + text + "#  "), v) << text;
        if (text[0] == '.') {
            EXPECT_EQ(vbParseNumber("0" + text), v) << text;
        }
    }
    EXPECT_EQ(vbParseNumber("1D400"), HUGE_VAL);
    EXPECT_EQ(vbParseNumber("-1E400"), -HUGE_VAL);
    EXPECT_EQ(vbParseNumber("1E-400"), 0.0);
    EXPECT_EQ(vbParseNumber(std::string(80, '1') + "D-70"), 1.1111111111111111e9);
}

TEST(VbNumberRoundTrip, ATextFileOfEveryFormReadsBackFieldByField) {
    const std::vector<Sample> all = table();
    const std::vector<Sample> samples(all.begin(), all.begin() + std::min<size_t>(all.size(), 60000));
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("vorna_roundtrip_" + std::to_string(::getpid()) + ".txt")).string();
    {
        TextFileWriter out(path);
        int onLine = 0;
        for (const Sample& s : samples) {
            switch (s.kind) {
                case VbNumKind::Integer: out.writeInteger(static_cast<int16_t>(s.value)); break;
                case VbNumKind::Long: out.writeLong(static_cast<int32_t>(s.value)); break;
                case VbNumKind::Single: out.writeSingle(static_cast<float>(s.value)); break;
                case VbNumKind::Double: out.writeDouble(s.value); break;
            }
            if (++onLine == 7) {
                out.endLine();
                onLine = 0;
            }
        }
        out.endLine();
        out.commit();
    }
    // The file holds exactly the texts, comma-separated, seven to a line.
    std::string expected;
    int onLine = 0;
    for (const Sample& s : samples) {
        if (onLine) expected += ',';
        expected += vbWriteNumber(s.value, s.kind);
        if (++onLine == 7) {
            expected += "\r\n";
            onLine = 0;
        }
    }
    expected += "\r\n";
    EXPECT_EQ(readWholeFile(path), expected);
    TextFileReader in(path);
    for (const Sample& s : samples) {
        const double want = *vbParseNumber(vbWriteNumber(s.value, s.kind));
        switch (s.kind) {
            case VbNumKind::Integer: ASSERT_EQ(in.inputInteger(), want); break;
            case VbNumKind::Long: ASSERT_EQ(in.inputLong(), want); break;
            case VbNumKind::Single: ASSERT_EQ(in.inputSingle(), static_cast<float>(want)); break;
            case VbNumKind::Double: ASSERT_EQ(in.inputDouble(), want); break;
        }
    }
    EXPECT_TRUE(in.eof());
    std::filesystem::remove(path);
}

}  // namespace

namespace {

// A file larger than the reader's block: numbers in every form, blank lines, texts
// and lines between them, read in order across the block boundaries.
TEST(VbNumberRoundTrip, ALargeFileReadsAcrossItsBlocks) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("vorna_roundtrip_large_" + std::to_string(::getpid()) + ".txt")).string();
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(-1e6, 1e6);
    std::vector<double> values;
    {
        TextFileWriter out(path);
        for (int i = 0; i < 700000; ++i) {
            const double v = u(rng) * std::pow(10.0, static_cast<int>(rng() % 20) - 10);
            values.push_back(v);
            switch (i % 5) {
                case 0: out.writeDouble(v).endLine(); break;
                case 1: out.printDouble(v).printNextZone(); break;
                case 2:
                    out.writeDouble(v);
                    if (i == 500002) out.writeString("x, y");  // text late in the file: the rest at once
                    out.endLine();
                    break;
                case 3: out.printLine(vbWriteNumber(v, VbNumKind::Double) + "   "); break;
                case 4: out.endLine().endLine().writeDouble(v).endLine(); break;
            }
        }
        out.printLine("the end");
        out.commit();
    }
    ASSERT_GT(std::filesystem::file_size(path), size_t{8} << 20);
    TextFileReader in(path);
    for (size_t i = 0; i < values.size(); ++i) {
        const double want = *vbParseNumber(vbWriteNumber(values[i], VbNumKind::Double));
        ASSERT_EQ(in.inputDouble(), want) << i;
        if (i == 500002) {
            ASSERT_EQ(in.inputString(), "x, y");
        }
    }
    EXPECT_FALSE(in.eof());
    EXPECT_EQ(in.lineInput(), "the end");
    EXPECT_TRUE(in.eof());
    std::filesystem::remove(path);
}

}  // namespace

namespace {

// Runs of values read at once (inputDoubles) and one by one (inputDouble) give the
// same values and end at the same place: plain zeros, zeros beside commas, blanks,
// bare line feeds and longer numbers, in a file larger than the reader's block.
TEST(VbNumberRoundTrip, ValuesReadAtOnceAsOneByOne) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("vorna_roundtrip_rows_" + std::to_string(::getpid()) + ".txt")).string();
    const char* pieces[] = {"0\r\n", "0\r\n", "0\r\n", "0,", "0\n", " 0\r\n", "00\r\n", "0.5\r\n", "-0\r\n",
                            "0 \r\n", "\r\n0\r\n", "0\r", "\n", "1.2345678901234567\r\n", "-3E-05\r\n", "0,0\r\n",
                            "07\r\n", "0\t\r\n"};
    std::mt19937 rng(8);
    std::string text;
    while (text.size() < (size_t{9} << 20)) text += pieces[rng() % std::size(pieces)];
    text += "0\r\n";
    writeFileAtomically(path, text);
    TextFileReader one(path), rows(path);
    std::vector<double> a, b;
    for (;;) {
        const size_t n = 1 + rng() % 400;
        std::vector<double> got(n);
        try {
            rows.inputDoubles(got.data(), n);
        } catch (const VbError& e) {  // the last run goes past the end
            EXPECT_EQ(e.number(), kErrInputPastEndOfFile);
            break;
        }
        b.insert(b.end(), got.begin(), got.end());
        for (size_t i = 0; i < n; ++i) a.push_back(one.inputDouble());
    }
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), size_t{1000000});
    for (size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i], b[i]) << i;
        ASSERT_EQ(std::signbit(a[i]), std::signbit(b[i])) << i;
    }
    EXPECT_TRUE(rows.eof());
    try {
        for (;;) one.inputDouble();  // the values of the last, partial run
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), kErrInputPastEndOfFile);
    }
    EXPECT_TRUE(one.eof());
    std::filesystem::remove(path);
}

}  // namespace
