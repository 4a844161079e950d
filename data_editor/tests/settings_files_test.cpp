// Settings files: defaults, a change written and read back, a damaged file
// reported and replaced by the defaults, the per-user folder for writing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data_editor/core/settings_files.h"
#include "program_common/units/bas_units.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

// Binary mode keeps the CR LF line ends, which the comparisons below spell out byte by byte. A
// file that cannot be opened gives an empty text.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Each test gets its own temporary folder with a user and a defaults part, so no test reads what
// another wrote. Messages go to ui_ and can be counted there. scope_ refers to ui_, so ui_ has to
// be declared first: members are built in this order and destroyed in reverse.
class SettingsFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen letters over the X marks, so this must be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/settings_files_test_XXXXXX";
        root_ = mkdtemp(tmpl);
        fs::create_directories(root_ / "user");
        fs::create_directories(root_ / "defaults");
        plat::setUserSettingsFolder((root_ / "user").string() + "/");
        plat::setShippedDefaultsFolder((root_ / "defaults").string() + "/");
    }
    void TearDown() override { fs::remove_all(root_); }
    void putUser(const char* name, const std::string& text) const {
        std::ofstream(root_ / "user" / name, std::ios::binary) << text;
    }
    fs::path user(const char* name) const { return root_ / "user" / name; }
    fs::path root_;
    plat::ScriptedInteraction ui_;
    plat::ScopedInteraction scope_{ui_};
};

TEST_F(SettingsFilesTest, MissingFilesGiveDefaultsSilently) {
    EXPECT_EQ(G::ReadPlotParameters(), G::PlotFlagsType{});
    EXPECT_EQ(G::ReadPreferences(), G::PreferencesType{});
    const G::AllNumberFormats f = G::ReadAllNumberFormats();
    EXPECT_EQ(f.format[0], "0.0");
    EXPECT_EQ(f.format[10], "0.0000000");
    const G::DataFolderSettings s = G::ReadDataFolder();
    EXPECT_EQ(s.DataDir, kalder::defaultDataFolder()) << "the user's folder, not the program folder";
    EXPECT_NE(s.DataDir, "/opt/vorna/");
    EXPECT_EQ(s.CompressFlag, 2);
    // A file that is simply not there is a normal first start and gives no message, unlike the
    // damaged files further down.
    EXPECT_TRUE(ui_.messages().empty());
    // Defaults of Preferen.dat: both checks on, 0.05 m, forces at the nodes.
    EXPECT_FLOAT_EQ(G::PreferencesType{}.MinNodeDistance, 0.05f);
}

// Write # numbers as the other programs read them: ".1", not "0.1".
TEST_F(SettingsFilesTest, ShippedDefaultsAreReadUserCopyIsWritten) {
    // Only the defaults folder holds the file at this point, so the first read has to fall back to
    // it.
    std::ofstream(root_ / "defaults" / "Preferen.dat", std::ios::binary) << "0.2\r\n#FALSE#\r\n#TRUE#\r\n#FALSE#\r\n";
    G::PreferencesType p = G::ReadPreferences();
    EXPECT_FLOAT_EQ(p.MinNodeDistance, 0.2f);
    EXPECT_FALSE(p.CheckElementDimensions);
    p.MinNodeDistance = 0.1f;
    G::WritePreferences(p);
    EXPECT_EQ(slurp(user("Preferen.dat")), ".1\r\n#FALSE#\r\n#TRUE#\r\n#FALSE#\r\n");
    // Writing goes to the user folder alone. From then on the user's copy comes first, so the next
    // read gives 0.1 and not the shipped 0.2.
    EXPECT_EQ(slurp(root_ / "defaults" / "Preferen.dat"), "0.2\r\n#FALSE#\r\n#TRUE#\r\n#FALSE#\r\n");
    EXPECT_EQ(G::ReadPreferences(), p);
}

TEST_F(SettingsFilesTest, PlotParametersWrittenInFileOrderAndReadBack) {
    G::PlotFlagsType f;
    f.ShowCoordinates = true;
    f.SnapMode = 2;
    f.ColourGirders = false;
    G::WritePlotParameters(f);
    EXPECT_EQ(slurp(user("PLOTPAR.DAT")),
              "#TRUE#\r\n#TRUE#\r\n#FALSE#\r\n#TRUE#\r\n#TRUE#\r\n#FALSE#\r\n#FALSE#\r\n#TRUE#\r\n2\r\n"
              "#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n#TRUE#\r\n#FALSE#\r\n");
    EXPECT_EQ(G::ReadPlotParameters(), f);
}

TEST_F(SettingsFilesTest, DamagedFilesAreReportedAndGiveAllDefaults) {
    struct Case {
        const char* name;
        std::string text;
        // The files have different readers and result types, so each case brings its own
        // comparison. The file is read only when this is called, after it has been written and the
        // messages cleared.
        std::function<bool()> isDefault;
    };
    // One bad or absent line discards the whole file. In the fourth case 0.3 and #TRUE# are valid
    // in themselves, but two lines are missing, so the distance goes back to 0.05 and 0.3 is not
    // kept.
    const std::vector<Case> cases = {
        {"PLOTPAR.DAT", "#FALSE#\r\n#TRUE#\r\n", [] { return G::ReadPlotParameters() == G::PlotFlagsType{}; }},
        {"PLOTPAR.DAT", "#FALSE#\r\nabc\r\n", [] { return G::ReadPlotParameters() == G::PlotFlagsType{}; }},
        {"Preferen.dat", "x,y\r\n", [] { return G::ReadPreferences() == G::PreferencesType{}; }},
        {"Preferen.dat", "0.3\r\n#TRUE#\r\n", [] { return G::ReadPreferences() == G::PreferencesType{}; }},
        // An empty file holds no format at all.
        {"NOFORMAT", "", [] { return G::ReadAllNumberFormats().format == G::AllNumberFormats{}.format; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.text);
        putUser(c.name, c.text);
        // Messages of the case before must go first, or the count of exactly one would not belong
        // to this file.
        ui_.clear();
        EXPECT_TRUE(c.isDefault());
        EXPECT_EQ(ui_.messages().size(), 1u);
        fs::remove(user(c.name));
    }
}

// The start-up reads the formats as every program does: ten lines or more
// (the strains are line 10), four of them kept by the data editor; nine lines,
// as an older installation writes them, are kept without a word, the kinds
// after them take their defaults.
TEST_F(SettingsFilesTest, StartupReadsTheSharedFormatsAndKeepsFour) {
    putUser("NOFORMAT", "0\r\n0.0\r\n0.00\r\n0.000\r\n0.0000\r\n0.00000\r\n0.000000\r\n0.0E+00\r\n0.00E+00\r\n"
                        "0.0000000\r\n");
    G::ReadStartupNumberFormats();
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(G::NumberFormat.FormatLoads, "0");
    EXPECT_EQ(G::NumberFormat.FormatSettlements, "0.0");
    EXPECT_EQ(G::NumberFormat.FormatReinforcement, "0.0E+00");
    EXPECT_EQ(G::NumberFormat.FormatDimensions, "0.00E+00");
    EXPECT_EQ(numberFormats()[NumberFormats::Strains], "0.0000000") << "the shared formats too";
    putUser("NOFORMAT", "0\r\n0.0\r\n0.00\r\n0.000\r\n0.0000\r\n0.00000\r\n0.000000\r\n0.0E+00\r\n0.00E+00\r\n");
    G::ReadStartupNumberFormats();
    // The streamed text is evaluated only when the check fails, so messages()[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(ui_.messages().empty()) << ui_.messages()[0].text;
    EXPECT_EQ(G::NumberFormat.FormatLoads, "0");
    EXPECT_EQ(G::NumberFormat.FormatDimensions, "0.00E+00");
    EXPECT_EQ(numberFormats()[NumberFormats::Strains], NumberFormats::defaults()[NumberFormats::Strains]);
    EXPECT_EQ(numberFormats()[NumberFormats::Times], NumberFormats::defaults()[NumberFormats::Times]);
}

TEST_F(SettingsFilesTest, NumberFormatsSixteenLinesEmptyKept) {
    G::AllNumberFormats f;
    f.format[0] = "0.00E+00";
    // An empty format is a value of its own: it is written as an empty line and must not come back
    // as the default.
    f.format[15] = "";
    G::WriteNumberFormats(f);
    const std::string text = slurp(user("NOFORMAT"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 16);
    // Eight characters of the format and the two of CR LF make the ten compared here.
    EXPECT_EQ(text.substr(0, 10), "0.00E+00\r\n");
    EXPECT_EQ(G::ReadAllNumberFormats().format, f.format);
    // The formats in use follow the change without a call of ReadStartupNumberFormats.
    EXPECT_EQ(G::NumberFormat.FormatLoads, "0.00E+00");
    // A decimal comma, a # sign, a trailing blank and a plain letter are refused. An empty text, a
    // plus sign and a small e are accepted.
    for (const char* bad : {"0,0", "#.0", "0.0 ", "a"}) EXPECT_TRUE(G::IsInvalidFormat(bad)) << bad;
    for (const char* good : {"", "0.0", "0.00E+00", "+0e+0"}) EXPECT_FALSE(G::IsInvalidFormat(good)) << good;
}

TEST_F(SettingsFilesTest, DataFolderLinesAsTyped) {
    G::WriteDataFolder({"/home/u/مشاريع", 4});
    // The folder was given without a closing slash and comes back without one.
    EXPECT_EQ(G::ReadDataFolder().DataDir, "/home/u/مشاريع");
    EXPECT_EQ(G::ReadDataFolder().CompressFlag, 4);
    // The second line is no number, so the folder in the first line is dropped with it: both
    // values return to their defaults, with one message for the file.
    putUser("STEU", "/x/\r\nzz\r\n");
    ui_.clear();
    const G::DataFolderSettings s = G::ReadDataFolder();
    EXPECT_EQ(s.DataDir, kalder::defaultDataFolder());
    EXPECT_EQ(s.CompressFlag, 2);
    EXPECT_EQ(ui_.messages().size(), 1u);
}

// Force units per kilonewton: 1 kN = 1000 N = 1000 / g kgf, g = 9.80665 m/s2.
TEST_F(SettingsFilesTest, UnitTablesAndChoices) {
    struct Case {
        const char* text;
        const char* symbol;
        double perKN;
    };
    // The symbol in brackets must come out of the text, and an empty text gives the kilonewton
    // with factor 1. The ton-force is the short ton of 0.90718474 t: times 9.80665 that is 8.8964
    // kN, so about 0.1124 of them make 1 kN.
    for (const Case& c : {Case{"ثقل كيلوجرام, [ث كجم]", "[ث كجم]", 1000 / 9.80665},
                          // the unit table's kilogram and tonne: 100 and 0.1 per kN
                          Case{"كيلوجرام, [كجم]", "[كجم]", 100}, Case{"طن, [طن]", "[طن]", 0.1},
                          Case{"ثقل طن, [ث طن]", "[ث طن]", 1 / (9.80665 * 0.90718474)},
                          Case{"كيلو رطل, [ك رطل]", "[ك رطل]", 1 / 4.4482216152605},
                          Case{"ثقل رطل, [رطل]", "[رطل]", 1000 / 4.4482216152605},
                          Case{"ميجانيوتن, [ميجن]", "[ميجن]", 0.001}, Case{"", "[كن]", 1}}) {
        const G::UnitEntry& e = G::ForceUnitOfText(c.text);
        EXPECT_STREQ(e.symbol, c.symbol) << c.text;
        // The stored constants of kip, pound-force and ton-force carry 8 digits.
        EXPECT_NEAR(e.factor / c.perKN, 1.0, 1e-6) << c.text;
    }
    // Length: 1 m = 1 / 0.3048 ft = 1 / 0.0254 in = 1 / 0.9144 yd.
    EXPECT_NEAR(G::LengthUnitOfText("[قدم]").factor, 1 / 0.3048, 1e-12);
    // The symbol alone is enough to find a unit; the name in front of it may be left out.
    EXPECT_NEAR(G::LengthUnitOfText("[بوصة]").factor, 1 / 0.0254, 1e-11);
    EXPECT_NEAR(G::LengthUnitOfText("[ياردة]").factor, 1 / 0.9144, 1e-12);

    const KalderUnits u = G::UnitsFromChoices("متر, [م]", "ميليمتر, [مم]", "كيلونيوتن, [كن]", "ميجانيوتن, [ميجن]",
                                              "كيلفن, [K]");
    EXPECT_EQ(u.Unit_Length2Symb, "[مم]");
    // The second units do not count from the metre and the kilonewton: millimetres give 10 and not
    // 1000, meganewtons give 1 and not 0.001.
    EXPECT_DOUBLE_EQ(u.Unit_Length2Factor, 10);
    EXPECT_DOUBLE_EQ(u.Unit_Force2Factor, 1);
    EXPECT_EQ(u.Unit_TemperatureSymb, "[K]");
    G::WriteUnitsFile(u);
    // The file holds Latin symbols while the program shows Arabic ones, so writing and reading
    // must translate in opposite directions. The temperature line has a symbol but no factor, and
    // its degree sign is dropped again on reading. The escape \xB0 ends before the K because K is
    // no hexadecimal digit.
    EXPECT_EQ(slurp(user("Units")), "\"[m]\",1\r\n\"[mm]\",10\r\n\"[kN]\",1\r\n\"[MN]\",1\r\n\"[\xB0K]\"\r\n");  // Windows-1256 in the file
    const KalderUnits back = G::ReadUnitsFile();
    EXPECT_EQ(back.Unit_Length2Symb, "[مم]");
    EXPECT_EQ(back.Unit_Force2Symb, "[ميجن]");
    EXPECT_EQ(back.Unit_TemperatureSymb, "[K]");
    EXPECT_DOUBLE_EQ(back.Unit_Length2Factor, 10);
}

}  // namespace
