#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/core/atomic_file.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/vb_number.h"
#include "program_common/units/bas_units.h"

namespace {

namespace fs = std::filesystem;

class Units : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = unitSettings();
        UnitSettings& u = unitSettings();
        u.Unit_Length1Symb = "[م]";
        u.Unit_Length1Factor = 1;
        u.Unit_Length2Symb = "[سم]";
        u.Unit_Length2Factor = 100;
        u.Unit_Force1Symb = "[كن]";
        u.Unit_Force1Factor = 1;
        u.Unit_Force2Symb = "[مـن]";
        u.Unit_Force2Factor = 0.001;
    }
    void TearDown() override { unitSettings() = saved_; }
    UnitSettings saved_;
};

TEST_F(Units, FactorAndTextOfEveryQuantityKind) {
    unitSettings().Unit_Length1Factor = 100;  // centimetres
    unitSettings().Unit_Length1Symb = "[سم]";
    struct Case {
        int kind;
        double factor;
        const char* text;
    };
    const Case cases[] = {
        {0, 1.0 / 10000, "[كن/سم2]"},   {1, 1, "[كن.سم/سم]"},       {2, 100, "[كن.سم]"},
        {3, 1e-6, "[كن/سم3]"},         {4, 0.01, "[كن/سم]"},        {5, 1e8, "[سم4]"},
        {6, 1e6, "[سم3]"},             {7, 1e4, "[سم2]"},           {8, 100, "[سم2/سم]"},
        {9, 0.001 / 1e4, "[مـن/سم2]"}, {10, 100, "[كن.سم/دائري]"}, {11, 1e4, "[سم2/ث]"},
        {12, 100, "[سم/ث]"},           {13, 0, "[]"},               {-1, 0, "[]"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(BasUnits::GetUnitFactor(c.kind), c.factor, c.factor * 1e-12) << c.kind;
        EXPECT_EQ(BasUnits::GetUnitSymbol(c.kind), c.text) << c.kind;
    }
}

// The result programs' kinds 0..11 in centimetres, millimetres, tonnes and
// meganewtons: factor and text by the kinds' formulas (F1/L1^2, F1, F1*L1,
// F1/L1^3, F1/L1, L1^4, L1^2, L2^2/L1, F2/L1^2, F1*L1, L1^2, L1).
TEST_F(Units, FactorAndTextOfEveryResultKind) {
    UnitSettings& u = unitSettings();
    u.Unit_Length1Symb = "[سم]", u.Unit_Length1Factor = 100;
    u.Unit_Length2Symb = "[مم]", u.Unit_Length2Factor = 1000;
    u.Unit_Force1Symb = "[طن]", u.Unit_Force1Factor = 0.1;
    u.Unit_Force2Symb = "[مـن]", u.Unit_Force2Factor = 0.001;
    const double L1 = 100, L2 = 1000, F1 = 0.1, F2 = 0.001;
    struct Case {
        int kind;
        double factor;
        const char* text;
    };
    const Case cases[] = {
        {BasUnits::kResultForcePerArea, F1 / (L1 * L1), "[طن/سم2]"},
        {BasUnits::kResultMomentPerLength, F1, "[طن.سم/سم]"},
        {BasUnits::kResultMoment, F1 * L1, "[طن.سم]"},
        {BasUnits::kResultForcePerVolume, F1 / (L1 * L1 * L1), "[طن/سم3]"},
        {BasUnits::kResultForcePerLength, F1 / L1, "[طن/سم]"},
        {BasUnits::kResultLength4, L1 * L1 * L1 * L1, "[سم4]"},
        {BasUnits::kResultArea, L1 * L1, "[سم2]"},
        {BasUnits::kResultReinforcement, L2 * L2 / L1, "[مم2/سم]"},
        {BasUnits::kResultForce2PerArea, F2 / (L1 * L1), "[مـن/سم2]"},
        {BasUnits::kResultMomentPerRadian, F1 * L1, "[طن.سم/دائري]"},
        {BasUnits::kResultAreaPerTime, L1 * L1, "[سم2/ث]"},
        {BasUnits::kResultLengthPerTime, L1, "[سم/ث]"},
        {12, 0, "[]"},
        {-1, 0, "[]"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(BasUnits::GetResultUnitFactor(c.kind), c.factor, c.factor * 1e-12) << c.kind;
        EXPECT_EQ(BasUnits::GetResultUnitSymbol(c.kind), c.text) << c.kind;
    }
    static_assert(BasUnits::ResultKindToTableKind(BasUnits::kResultReinforcement) == 8);
    static_assert(BasUnits::ResultKindToTableKind(BasUnits::kResultForcePerLength) == 4);
}

TEST_F(Units, MetreAndKilonewtonTexts) {
    EXPECT_EQ(BasUnits::GetUnitSymbol(0), "[كن/م2]");
    EXPECT_EQ(BasUnits::GetUnitSymbol(2), "[كن.م]");
}

TEST(FormatValue, PicturesAndTheEmptyFormat) {
    struct Case {
        double value;
        const char* format;
        const char* text;
    };
    const Case cases[] = {{12.3456, "0.00", "12.35"}, {12.3456, "", "12.3456"}, {-0.5, "0.0", "-0.5"},
                          {3, "0.00", "3.00"},        {0.25, "", "0.25"},        {1234.5, "0", "1235"},
                          {1.0 / 3, "", "0.3333333"}, {-0.25, "", "-0.25"},      {0, "0.0", "0.0"},
                          {0, "", "0"},               {-0.0, "0", "0"},          {1234.5, "#,##0.00", "1,234.50"}};
    for (const Case& c : cases) EXPECT_EQ(BasUnits::FormatValue(c.value, c.format), c.text) << c.format;
}

// Values stored as Single in the file's unit (metres, kilonewtons) and shown
// in the user's unit by its factor, by every number format of the settings
// ("0" among them): never a non-zero value shown as zero, never a digit
// beyond the precision the value is stored with.
TEST(FormatValue, StoredValuesInEveryUnitAndFormat) {
    const double ft = 3.28083989501312, in = 39.3700787401575, kip = .224808923655339, cm = 100;
    const auto stored = [](double shownValue, double factor) {
        return static_cast<double>(static_cast<float>(shownValue / factor)) * factor;
    };
    struct Case {
        double typed;  // in the unit shown
        double factor;  // file's unit -> unit shown
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        // general format: a converted Single shows the digits it was given
        {0.875, ft, "", "0.875"},
        {0.1, ft, "", "0.1"},
        {1e-4, ft, "", "0.0001"},
        {0.875, in, "", "0.875"},
        {2.5, kip, "", "2.5"},
        {12.34567, ft, "", "12.34567"},
        {1.0 / 3, 1, "", "0.3333333"},
        {0.8750002, 1, "", "0.8750002"},
        {1.937e-5, 1, "", "1.937E-05"},
        // fixed formats as chosen
        {0.1, ft, "0.0000000", "0.1000000"},
        {2.675, 1, "0.00", "2.68"},
        {12.34567, ft, "0.00", "12.35"},
        {250, cm, "0", "250"},
        // a format too coarse for the value: the places its first three digits need
        {0.01, 1e-6, "0.0", "0.01"},
        {0.3, 1, "0", "0.3"},
        {-0.3, ft, "0", "-0.3"},
        {0.0075, 1e-4, "0.0", "0.0075"},
        {1.937e-5, 1e-6, "0.00", "0.0000194"},
        {0.04, kip, "#,##0", "0.04"},
        {1.0 / 3, 1, "0.0", "0.3"},
        {1.0 / 3000, 1, "0.0", "0.000333"},
        {-0.00046740470, 1, "0.00", "-0.000467"},
        {-8.04e-14, 1, "0.0", "-8.04E-14"},
        {2.5e-9, 1, "0", "2.50E-09"},
        {0.0004, 1, "0.0E+00", "4.0E-04"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BasUnits::FormatValue(stored(c.typed, c.factor), c.format), c.text)
            << c.typed << " by " << c.factor << " with \"" << c.format << '"';
}

// A stored value (a Double coordinate or a Single of a data file) shown in SI,
// SI with centimetres and ft/kip by the formats of the settings: the digits of
// the value itself up to the format's places, rounded in the last one; never
// zeros padded in place of stored digits, never a non-zero value as zero.
// Expected texts are the exact products rounded half up by hand.
TEST(FormatValue, StoredValueToTheFormatsDigitsInEveryUnit) {
    const double ft = 3.28083989501312, kipPerFt = .224808923655339 / 3.28083989501312, cm = 100;
    struct Case {
        double stored;
        bool single;   // kept as Single in its file
        double factor;  // stored unit -> unit shown
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        // SI
        {5459.3472, false, 1, "0.0000", "5459.3472"},
        {5459.3472, false, 1, "0.00", "5459.35"},
        {5459.3472, false, 1, "0", "5459"},
        {5459.3472, false, 1, "", "5459.347"},
        {352145.25, false, 1, "0.00", "352145.25"},
        {352145.25, false, 1, "0.0000", "352145.2500"},
        {352145.25, false, 1, "0", "352145"},
        {5459.3472, true, 1, "0.0000", "5459.3472"},
        {352145.25, true, 1, "0.00", "352145.25"},
        {0.05, true, 1, "", "0.05"},
        {0.05, true, 1, "0.00", "0.05"},
        {0.05, true, 1, "0.0000", "0.0500"},
        {0.05, true, 1, "0", "0.05"},
        {1.26, true, 1, "", "1.26"},
        {1.26, true, 1, "0.00", "1.26"},
        {1.26, true, 1, "0.0000", "1.2600"},
        {1.26, true, 1, "0", "1"},
        {0.6, true, 1, "", "0.6"},
        {0.6, true, 1, "0.00", "0.60"},
        {0.6, true, 1, "0", "1"},
        {1.8e-5, true, 1, "", "1.8E-05"},
        {1.8e-5, true, 1, "0.00", "0.000018"},
        {1.8e-5, true, 1, "0.0000000", "0.0000180"},
        {0.1, true, 1, "0.000000000", "0.100000000"},
        // SI with centimetres (lengths times 100, unit weights kN/m3 -> kN/cm3)
        {5459.3472, false, cm, "0.00", "545934.72"},
        {5459.3472, false, cm, "0.0000", "545934.7200"},
        {352145.25, false, cm, "0.00", "35214525.00"},
        {0.6, true, cm, "0", "60"},
        {0.6, true, cm, "0.00", "60.00"},
        {0.05, true, cm, "", "5"},
        {18, true, 1e-6, "", "1.8E-05"},
        {18, true, 1e-6, "0.00", "0.000018"},
        // ft/in/kip
        {5459.3472, false, ft, "0.0000", "17911.2441"},
        {5459.3472, false, ft, "0.00", "17911.24"},
        {352145.25, false, ft, "0.00", "1155332.19"},
        {352145.25, false, ft, "0.0000", "1155332.1850"},
        {0.6, true, ft, "0.0000", "1.9685"},
        {0.6, true, ft, "0.00", "1.97"},
        {0.6, true, ft, "0", "2"},
        {1.26, true, kipPerFt, "0.0000", "0.0863"},
        {1.26, true, kipPerFt, "0.00", "0.09"},
        {1.26, true, kipPerFt, "0", "0.0863"},
        {0.05, true, kipPerFt, "0.00", "0.00343"},
        {0.05, true, kipPerFt, "0.0000", "0.0034"},
    };
    for (const Case& c : cases) {
        const double stored = c.single ? static_cast<double>(static_cast<float>(c.stored)) : c.stored;
        EXPECT_EQ(BasUnits::FormatValue(stored * c.factor, c.format), c.text)
            << c.stored << " by " << c.factor << " with \"" << c.format << '"';
    }
}

// Values shown together: the columns in kN/cm2 (878.9, 545.8 and
// 485.5 kN/m2 with the loads format "0.1" of the defaults), strains, and the
// format "0" beside small values.
TEST(ShownPrecision, OneColumnOnePrecision) {
    struct Case {
        std::vector<double> column;
        const char* format;
        std::vector<const char*> texts;
    };
    const Case cases[] = {
        {{0.08789, 0.05458, 0.04855}, "0.0", {"0.0879", "0.0546", "0.0486"}},
        {{0.05074, 0.0473}, "0.0", {"0.0507", "0.0473"}},
        {{878.9, 545.8, 485.5}, "0.0", {"878.9", "545.8", "485.5"}},
        {{0.0000987, -0.0000225}, "0.0000", {"0.0000987", "-0.0000225"}},
        {{6.4, -0.0156}, "0", {"6.40", "-0.02"}},
        {{1234.5, 0.3}, "0", {"1235", "0"}},
        {{999.6, 12.3}, "0", {"1000", "12"}},
        {{2.5e-9, -1e-12, 0}, "0", {"2.50E-09", "0.00E+00", "0.00E+00"}},
        {{1000, -3.55e-15, 0.0115}, "0.0", {"1000.0", "0.0", "0.0"}},
        {{12.5, 3}, "0.000", {"12.500", "3.000"}},
        {{0.5}, "#,##0", {"0.500"}},
        {{1.0 / 3}, "", {"0.3333333"}},
        {{0, 0}, "0.0", {"0.0", "0.0"}},
    };
    for (const Case& c : cases) {
        const BasUnits::ShownPrecision p = BasUnits::ShownPrecision::of(c.format, c.column);
        for (size_t i = 0; i < c.column.size(); ++i)
            EXPECT_EQ(p.text(c.column[i]), c.texts[i]) << c.column[i] << " with \"" << c.format << '"';
    }
    const auto exponent = BasUnits::ShownPrecision::of("0000E+00", std::vector<double>{9.7e-7, 0.000123e-3, 1.4e-22});
    EXPECT_EQ(exponent.text(0.000123e-3), plat::vbFormat(0.000123e-3, "0000E+00"));
    EXPECT_EQ(exponent.text(-1.4e-22), plat::vbFormat(0.0, "0000E+00")) << "round-off beside 9.7E-07";
    EXPECT_EQ(BasUnits::FormatShown(0.08789, "0.0"), "0.0879");
    EXPECT_EQ(BasUnits::FormatShown(-0.0, "0"), "0");
}

// Over columns of every magnitude and every format of the settings: for any
// two values a < b their texts read a' <= b', a non-zero value is within half
// a step of the largest's third digit, and the largest within 0.5 %.
TEST(ShownPrecision, OrderAndAccuracyOverColumnsAndFormats) {
    const char* formats[] = {"0", "0.", "0.0", "0.00", "0.000", "#,##0", "0.0000"};
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) & 0xFFFF) / 65536.0;
    };
    auto read = [](std::string t) {
        t.erase(std::remove(t.begin(), t.end(), ','), t.end());
        return std::stod(t);
    };
    for (int e = -12; e <= 6; ++e)
        for (const char* f : formats) {
            std::vector<double> column;
            for (int i = 0; i < 40; ++i) column.push_back((next() * 2 - 1) * std::pow(10.0, e - 3 * next()));
            column.push_back(std::pow(10.0, e) * 0.9999);
            std::sort(column.begin(), column.end());
            double largest = 0;
            for (double v : column) largest = std::max(largest, std::fabs(v));
            const BasUnits::ShownPrecision p = BasUnits::ShownPrecision::of(f, column);
            double before = -INFINITY;
            for (double v : column) {
                const double shown = read(p.text(v));
                EXPECT_LE(before, shown) << v << " with " << f << " after " << before;
                before = shown;
                EXPECT_LE(std::fabs(shown - v), 0.5 * largest / 100 * 1.0001 + 1e-300) << v << " with " << f;
                if (std::fabs(v) == largest) EXPECT_LE(std::fabs(shown - v), 0.005 * largest) << v << " with " << f;
            }
        }
}

// The programs' number formats come from the user's "NOFORMAT", where the
// data editor writes it, by the one reader of the shared settings files.
class NumberFormatFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               (std::string("solvershell_nf_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        plat::setUserSettingsFolder(folder());
        plat::setShippedDefaultsFolder(folder() + "no_defaults/");
        numberFormats().format.fill("x");
    }
    void TearDown() override {
        plat::setUserSettingsFolder({});
        plat::setShippedDefaultsFolder({});
        fs::remove_all(dir_);
    }
    std::string folder() const { return dir_.string() + "/"; }
    void write(int lines) {
        std::string text;
        for (int i = 1; i <= lines; ++i) text += "0." + std::string(static_cast<size_t>(i % 4), '0') + "\r\n";
        plat::writeFileAtomically(folder() + "NOFORMAT", text);
    }
    fs::path dir_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
};

TEST_F(NumberFormatFile, ReadsAllSixteenLines) {
    write(16);
    BasStart::ReadNumberFormats();
    EXPECT_EQ(numberFormats().format[0], "0.0");
    EXPECT_EQ(numberFormats().format[2], "0.000");
    EXPECT_EQ(numberFormats().format[3], "0.");
    EXPECT_EQ(numberFormats().format[8], "0.0");
    EXPECT_EQ(numberFormats().format[9], "0.00") << "the strains, line 10";
    EXPECT_EQ(numberFormats().format[15], "0.") << "the times, line 16";
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(NumberFormatFile, MissingFileGivesDefaultsSilently) {
    BasStart::ReadNumberFormats();
    EXPECT_EQ(numberFormats().format, NumberFormats::defaults().format);
    EXPECT_TRUE(ui_.messages().empty());
}

// The first nine lines (to the dimensions) are what the program reads: a
// file of nine is read without a word, the kinds after them keep their
// defaults; one of eight ends too early: every format takes its default and
// the end-of-file message names the file, once a read. An empty file alike.
TEST_F(NumberFormatFile, NineLinesAreReadSilentlyFewerGiveEveryDefault) {
    ui_.clear();
    write(9);
    BasStart::ReadNumberFormats();
    for (int i = 1; i <= NumberFormats::kCount; ++i)
        EXPECT_EQ(numberFormats().format[static_cast<size_t>(i - 1)],
                  i <= 9 ? "0." + std::string(static_cast<size_t>(i % 4), '0')
                         : NumberFormats::defaults().format[static_cast<size_t>(i - 1)])
            << "line " << i;
    EXPECT_TRUE(ui_.messages().empty()) << ui_.messages().front().text;
    // A line the program does not need is never complained about.
    plat::writeFileAtomically(folder() + "NOFORMAT", "0.0\r\n0.00\r\n0.0\r\n0.0\r\n0.0\r\n0.0\r\n0.0\r\n0.00\r\n0.000\r\n"
                                                     "x.y\r\n0.0\r\n");
    BasStart::ReadNumberFormats();
    EXPECT_EQ(numberFormats().format[8], "0.000");
    EXPECT_EQ(numberFormats().format[9], NumberFormats::defaults().format[9]);
    EXPECT_EQ(numberFormats().format[10], "0.0");
    EXPECT_TRUE(ui_.messages().empty());
    for (int lines : {8, 1}) {
        SCOPED_TRACE(lines);
        ui_.clear();
        numberFormats().format.fill("0");
        write(lines);
        BasStart::ReadNumberFormats();
        EXPECT_EQ(numberFormats().format, NumberFormats::defaults().format);
        ASSERT_EQ(ui_.messages().size(), 1u);
        EXPECT_EQ(ui_.messages()[0].text.rfind("خطأ بالملف '" + folder() + "NOFORMAT' !", 0), 0u) << ui_.messages()[0].text;
        EXPECT_NE(ui_.messages()[0].text.find("السطر " + std::to_string(lines + 1)), std::string::npos)
            << ui_.messages()[0].text;
    }
    ui_.clear();
    write(0);
    BasStart::ReadNumberFormats();
    EXPECT_EQ(numberFormats().format, NumberFormats::defaults().format);
    ASSERT_EQ(ui_.messages().size(), 1u);
    // The end-of-file message of the common error handler: the file named.
    EXPECT_EQ(ui_.messages()[0].text.rfind("خطأ بالملف '" + folder() + "NOFORMAT' !", 0), 0u) << ui_.messages()[0].text;
    EXPECT_EQ(ui_.messages()[0].title, "خطأ");
}

}  // namespace
