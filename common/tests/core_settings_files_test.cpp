// The codecs of the shared settings files "NOFORMAT", "Units", "STEU" and
// "Firma": what they read and write, and the one rule of every program for a
// missing, short or damaged file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "common/core/settings_files.h"
#include "common/core/user_error_detail.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/program_folder.h"

namespace fs = std::filesystem;

namespace {

// Reads a file byte for byte; binary mode keeps CR LF and code page bytes as they are. A file that
// cannot be opened gives an empty string, the same as an empty file.
std::string slurpFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Points the settings code at two temporary folders, one for the user's own files and one for the
// shipped defaults, so no real settings are read or overwritten. Tests place raw bytes with
// write(), call the load or save functions, and look at the bytes, the returned values and the
// recorded messages.
class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() / (std::string("kalder_settings_files_") + info->name());
        // Cleared first, since a settings file left by an interrupted run would be loaded in place
        // of the defaults.
        fs::remove_all(root_);
        fs::create_directories(root_ / "user");
        fs::create_directories(root_ / "defaults");
        // The folder is handed over with its closing slash, so that folder and file name joined
        // give the same string as path(), which the tests compare with messages and with Prod.
        plat::setUserSettingsFolder((root_ / "user").string() + "/");
        plat::setShippedDefaultsFolder((root_ / "defaults").string() + "/");
    }
    void TearDown() override {
        // The folder settings are not members of the fixture and would otherwise go on naming a
        // folder that is deleted two lines below.
        plat::setUserSettingsFolder({});
        plat::setShippedDefaultsFolder({});
        fs::remove_all(root_);
    }
    // Writes the bytes unchanged and replaces an older file of that name. The folder must exist
    // already, because opening a stream does not create it.
    void write(const std::string& name, const std::string& bytes, const char* folder = "user") {
        std::ofstream(root_ / folder / name, std::ios::binary) << bytes;
    }
    // Looks in the user's folder alone, where the save functions put their files.
    std::string read(const std::string& name) {
        std::ifstream in(root_ / "user" / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string path(const std::string& name, const char* folder = "user") const {
        return (root_ / folder / name).string();
    }
    const std::vector<plat::MessageRequest>& messages() const { return ui_.messages(); }

    fs::path root_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
};

// n lines "0.0", "0.00", ... (one more decimal each line, from one to six).
std::string formatLines(int n) {
    std::string s;
    // The number of zeros is i % 6 + 1: the first line is "0.0", the sixth "0.000000", the seventh
    // "0.0" again. Neighbouring lines therefore differ, and a line read into the wrong place is
    // noticed.
    for (int i = 0; i < n; ++i) s += "0." + std::string(static_cast<size_t>(i % 6 + 1), '0') + "\r\n";
    return s;
}

// The dashed line that closes the office name file.
const std::string kRule(68, '-');

}  // namespace

// ---- NOFORMAT ----

TEST_F(SettingsFiles, NumberFormatsOfTenToSixteenLinesAreReadAsWritten) {
    // The loop below checks each kind: the first ones against the lines written, the ones past the
    // end of the file against a default-constructed set. Lines beyond kCount play no part.
    for (int lines : {10, 13, 16, 18}) {
        SCOPED_TRACE(lines);
        write("NOFORMAT", formatLines(lines));
        const kalder::NumberFormatSet f = kalder::loadNumberFormats();
        for (int i = 0; i < kalder::NumberFormatSet::kCount; ++i) {
            const std::string expected =
                i < lines ? "0." + std::string(static_cast<size_t>(i % 6 + 1), '0') : kalder::NumberFormatSet{}.format[i];
            EXPECT_EQ(f.format[static_cast<size_t>(i)], expected) << "line " << i + 1;
        }
        // The tenth line has i = 9, and 9 % 6 + 1 = 4 zeros.
        EXPECT_EQ(f[kalder::NumberFormatSet::Strains], "0.0000") << "line 10, the strains";
    }
    EXPECT_TRUE(messages().empty());
}

// A file of an older installation: its lines are taken, the kinds after them
// keep their defaults. Nine lines or more (all the lines most programs read)
// say nothing; fewer get one note a file naming it and the first kind that
// took its default.
TEST_F(SettingsFiles, NumberFormatsOfFewerThanNineLinesAreTakenAsFarAsTheyGoAndSaidOnce) {
    for (int lines : {10, 9, 8, 3, 1}) {
        SCOPED_TRACE(lines);
        ui_.clear();
        // The user's folder is made anew in each pass, so nothing of the previous pass remains.
        fs::remove_all(root_ / "user");
        fs::create_directories(root_ / "user");
        std::string bytes;
        // These formats have no decimal point: "0", "00" up to "00000", then from the start again.
        for (int i = 0; i < lines; ++i) bytes += std::string(static_cast<size_t>(i % 5 + 1), '0') + "\r\n";
        write("NOFORMAT", bytes);
        const kalder::NumberFormatSet f = kalder::loadNumberFormats();
        for (int i = 0; i < kalder::NumberFormatSet::kCount; ++i)
            EXPECT_EQ(f.format[static_cast<size_t>(i)],
                      i < lines ? std::string(static_cast<size_t>(i % 5 + 1), '0')
                                : kalder::NumberFormatSet{}.format[static_cast<size_t>(i)])
                << "line " << i + 1;
        // From nine lines on nothing is said, although the kinds after the ninth still take their
        // defaults.
        if (lines >= 9) {
            EXPECT_TRUE(messages().empty()) << messages()[0].text;
            continue;
        }
        ASSERT_EQ(messages().size(), 1u);
        const plat::MessageRequest& m = messages()[0];
        EXPECT_NE(m.text.find("'" + path("NOFORMAT") + "'"), std::string::npos) << m.text;
        // Kinds are counted from 0, so the number of lines read is also the index of the first
        // kind without a line: after 3 lines it is kind 3, the fourth.
        EXPECT_NE(m.text.find(kalder::numberFormatKind(lines)), std::string::npos) << m.text;
        EXPECT_TRUE(ClsKalderText::IsUserText(m.text)) << m.text;
        // A second load of the unchanged file gives the same formats without a new message. The
        // next pass writes a shorter file to the same path and expects a message again, so the
        // silence must not depend on the path alone.
        EXPECT_EQ(kalder::loadNumberFormats(), f) << "read again alike";
        EXPECT_EQ(messages().size(), 1u) << "said once";
    }
}

TEST_F(SettingsFiles, NumberFormatsKeepEmptyAndExponentFormatsAndLastLinesWithoutLineEnd) {
    // Nine lines, then the strains as tenth, five more, and the sixteenth without a line end: a
    // reader that takes just terminated lines would lose the last format.
    std::string bytes = formatLines(9) + "0.000000\r\n" + formatLines(5) + "0.00E+00";  // 16th without CR LF
    write("NOFORMAT", bytes);
    kalder::NumberFormatSet f = kalder::loadNumberFormats();
    EXPECT_EQ(f[kalder::NumberFormatSet::Strains], "0.000000");
    EXPECT_EQ(f[kalder::NumberFormatSet::Times], "0.00E+00");
    // An empty last format is a line of its own.
    write("NOFORMAT", formatLines(15) + "\r\n");
    f = kalder::loadNumberFormats();
    EXPECT_EQ(f[kalder::NumberFormatSet::Times], "");
    EXPECT_EQ(f[kalder::NumberFormatSet::Percentages], "0.000");
    EXPECT_TRUE(messages().empty());
}

// Unusual formats have to survive saving and loading, an empty one included.
TEST_F(SettingsFiles, NumberFormatsRoundTrip) {
    kalder::NumberFormatSet f;
    f[kalder::NumberFormatSet::Strains] = "0.000000";
    f[kalder::NumberFormatSet::Loads] = "";
    f[kalder::NumberFormatSet::Times] = "+0.0E+000";
    kalder::saveNumberFormats(f);
    // The loads are the first line. If the empty format were left out instead of written as an
    // empty line, the formats after it would move up by one kind.
    EXPECT_EQ(read("NOFORMAT").substr(0, 2), "\r\n") << "the empty format is an empty line";
    EXPECT_EQ(kalder::loadNumberFormats(), f);
    EXPECT_TRUE(messages().empty());
}

// One rule of every program: a missing file gives the defaults silently; a
// short or damaged one gives one message that names the file and what is
// wrong with it, then every default, never a part of the file.
struct Broken {
    const char* what;
    const char* file;
    std::string bytes;
    const char* item;  // part of the message that names the line or value at fault
};

TEST_F(SettingsFiles, ShortAndDamagedFilesAreReportedByNameAndGiveAllDefaults) {
    // Five records: two lengths and two forces with their factors, then the temperature symbol
    // alone. The byte B0 is the degree sign in the code page of the file. The literal is split
    // after it because the F that follows would otherwise be read as another hex digit.
    const std::string units = "\"[ft]\",3.28\r\n\"[in]\",.39\r\n\"[kip]\",.22\r\n\"[kip]\",224\r\n\"[\xB0" "F]\"\r\n";
    const std::vector<Broken> cases = {
        {"an empty number format file", "NOFORMAT", "", "0"},
        {"a comma in a number format", "NOFORMAT", formatLines(2) + "0,00\r\n" + formatLines(13), "السطر 3"},
        {"a number format longer than the dialog's box", "NOFORMAT", formatLines(4) + "0.0000000000\r\n" + formatLines(11),
         "السطر 5"},
        {"a units file of two records", "Units", units.substr(0, units.find("\"[kip]\"")), "السجل 3"},
        {"a factor that is no number", "Units", "\"[ft]\",abc\r\n" + units.substr(units.find("\"[in]\"")), "السجل 1"},
        {"a factor of nothing", "Units", "\"[ft]\",3.28\r\n\"[in]\",0\r\n" + units.substr(units.find("\"[kip]\"")),
         "السجل 2"},
        {"a negative factor", "Units", units.substr(0, units.find("\"[kip]\",224")) + "\"[kip]\",-1\r\n\"[\xB0" "F]\"\r\n",
         "السجل 4"},
        {"a units file without the temperature", "Units", units.substr(0, units.find("\"[\xB0")), "السجل 5"},
        {"a packing line that is no number", "STEU", "/data/projects/\r\nabc\r\n", "السطر 2"},
        {"a negative packing line", "STEU", "/data/projects/\r\n-2\r\n", "السطر 2"},
        {"an empty data folder file", "STEU", "", "مجلد المعطيات"},
        {"an office name of one line", "Firma", "Office\r\n", "السطر 2"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.what);
        ui_.clear();
        fs::remove_all(root_ / "user");
        fs::create_directories(root_ / "user");
        write(c.file, c.bytes);
        const std::string file = c.file;
        // Stays false unless one of the four names matches, so a mistyped file name in the table
        // makes the test fail instead of passing unnoticed.
        bool defaults = false;
        if (file == "NOFORMAT") defaults = kalder::loadNumberFormats() == kalder::NumberFormatSet{};
        if (file == "Units") {
            // The fields are compared one by one with the default set. If a part of the file had
            // been taken over, such as the "[ft]" of an intact first record, it would show here.
            const KalderUnits u = kalder::loadUnits(), d = ClsKalder::DefaultUnits();
            defaults = u.Unit_Length1Symb == d.Unit_Length1Symb && u.Unit_Length1Factor == d.Unit_Length1Factor &&
                       u.Unit_Length2Factor == d.Unit_Length2Factor && u.Unit_Force1Symb == d.Unit_Force1Symb &&
                       u.Unit_Force2Factor == d.Unit_Force2Factor && u.Unit_TemperatureSymb == d.Unit_TemperatureSymb;
        }
        if (file == "STEU") defaults = kalder::loadDataFolder() == kalder::defaultDataFolderSettings();
        if (file == "Firma") defaults = kalder::loadOfficeName() == kalder::OfficeName{};
        EXPECT_TRUE(defaults) << "every value takes its default";
        ASSERT_EQ(messages().size(), 1u);
        const plat::MessageRequest& m = messages()[0];
        EXPECT_NE(m.text.find("'" + path(c.file) + "'"), std::string::npos) << m.text;
        EXPECT_NE(m.text.find(c.item), std::string::npos) << m.text;
        EXPECT_TRUE(ClsKalderText::IsUserText(m.text)) << m.text;
        EXPECT_EQ(m.title, "خطأ");
        // Loading a damaged file leaves Prod set to it, a side effect that callers with another
        // current file must expect.
        EXPECT_EQ(ClsKalder::Prod, path(c.file)) << "later messages name the file too";
    }
}

// Goes through the order of search in three steps: neither folder has a file, then the shipped
// folder has one, then the user's folder has one too.
TEST_F(SettingsFiles, MissingFilesGiveTheDefaultsSilentlyAndTheShippedOnesAreReadWhenTheUserHasNone) {
    EXPECT_EQ(kalder::loadNumberFormats(), kalder::NumberFormatSet{});
    EXPECT_EQ(kalder::loadUnits().Unit_Force2Factor, 1000);
    EXPECT_EQ(kalder::loadDataFolder(), kalder::defaultDataFolderSettings());
    EXPECT_EQ(kalder::loadOfficeName(), kalder::OfficeName{});
    EXPECT_TRUE(messages().empty());
    // Goes to the defaults folder; the user's folder is still empty, so the following loads must
    // find this copy.
    write("NOFORMAT", formatLines(16), "defaults");
    write("Firma", "Shipped\r\nOffice\r\n" + kRule + "\r\n", "defaults");
    EXPECT_EQ(kalder::loadNumberFormats()[kalder::NumberFormatSet::Settlements], "0.00");
    EXPECT_EQ(kalder::loadNumberFormats()[kalder::NumberFormatSet::Moments], "0.0000");
    EXPECT_EQ(kalder::loadOfficeName(), (kalder::OfficeName{"Shipped", "Office"}));
    // The user's copy comes first.
    write("Firma", "User\r\n\r\n" + kRule + "\r\n");
    // The empty second line of the user's file is a value and is not filled with "Office" from the
    // shipped copy: the files are not merged.
    EXPECT_EQ(kalder::loadOfficeName(), (kalder::OfficeName{"User", ""}));
    EXPECT_TRUE(messages().empty());
}

// ---- Units ----

TEST_F(SettingsFiles, UnitsRoundTripEverySymbolOfTheTables) {
    // The first of each pair is the symbol written to the file, the second the one used in memory.
    // Loading has to turn each file symbol back into the right one, so no two entries of a table
    // may share a symbol on either side.
    const std::vector<std::pair<std::string, std::string>> lengths = {
        {"[m]", "[م]"}, {"[ft]", "[قدم]"}, {"[in]", "[بوصة]"}, {"[cm]", "[سم]"}, {"[mm]", "[مم]"}, {"[yd]", "[ياردة]"}};
    const std::vector<std::pair<std::string, std::string>> forces = {
        {"[kN]", "[كن]"},     {"[N]", "[نيوتن]"}, {"[kgf]", "[ث كجم]"}, {"[kip]", "[ك رطل]"}, {"[lbf]", "[رطل]"},
        {"[tonf]", "[ث طن]"}, {"[kg]", "[كجم]"},  {"[ton]", "[طن]"},    {"[MN]", "[ميجن]"}};
    const std::vector<std::pair<std::string, std::string>> temperatures = {
        {"[°C]", "[°C]"}, {"[°K]", "[K]"}, {"[°F]", "[°F]"}, {"[°R]", "[°R]"}};
    // The forces are the longest table with nine entries. The shorter tables wrap round, so nine
    // passes also go through the six lengths and the four temperatures. The second force runs four
    // places ahead: it is "[lbf]" when the first is "[kN]".
    for (size_t i = 0; i < forces.size(); ++i) {
        KalderUnits u;
        u.Unit_Length1Symb = lengths[i % lengths.size()].second;
        // The factors have fifteen significant digits and are compared for exact equality below,
        // so writing them with fewer digits fails the test.
        u.Unit_Length1Factor = 3.28083989501312;
        u.Unit_Length2Symb = lengths[(i + 1) % lengths.size()].second;
        u.Unit_Length2Factor = 0.393700787401575;
        u.Unit_Force1Symb = forces[i].second;
        u.Unit_Force1Factor = 0.224808923655339;
        u.Unit_Force2Symb = forces[(i + 4) % forces.size()].second;
        u.Unit_Force2Factor = 224.808923655339;
        u.Unit_TemperatureSymb = temperatures[i % temperatures.size()].second;
        kalder::saveUnits(u);
        const std::string bytes = read("Units");
        // rfind with position 0 can match just at the start, which makes this a test of how the
        // file begins.
        EXPECT_EQ(bytes.rfind("\"" + lengths[i % lengths.size()].first + "\",", 0), 0u) << "Latin symbols in the file: " << bytes;
        const KalderUnits back = kalder::loadUnits();
        EXPECT_EQ(back.Unit_Length1Symb, u.Unit_Length1Symb);
        EXPECT_EQ(back.Unit_Length2Symb, u.Unit_Length2Symb);
        EXPECT_EQ(back.Unit_Force1Symb, u.Unit_Force1Symb);
        EXPECT_EQ(back.Unit_Force2Symb, u.Unit_Force2Symb);
        EXPECT_EQ(back.Unit_TemperatureSymb, u.Unit_TemperatureSymb);
        EXPECT_EQ(back.Unit_Length1Factor, u.Unit_Length1Factor) << "every digit kept";
        EXPECT_EQ(back.Unit_Length2Factor, u.Unit_Length2Factor);
        EXPECT_EQ(back.Unit_Force1Factor, u.Unit_Force1Factor);
        EXPECT_EQ(back.Unit_Force2Factor, u.Unit_Force2Factor);
    }
    EXPECT_TRUE(messages().empty());
}

// ---- STEU ----

class DataFolderDefault : public SettingsFiles {
protected:
    void SetUp() override {
        // The base class has to run first, because it sets and creates root_, under which the
        // folders below are made.
        SettingsFiles::SetUp();
        for (const char* v : {"HOME", "VORNA_PROJECTS"}) {
            const char* was = std::getenv(v);
            // The value is copied into a string, since the pointer from getenv may become invalid
            // once setenv changes the variable. An unset variable is kept as nullopt, which
            // differs from one that is set but empty.
            saved_.emplace_back(v, was ? std::optional<std::string>(was) : std::nullopt);
        }
        fs::create_directories(root_ / "home");
        fs::create_directories(root_ / "program");
        // HOME and the program folder point to separate test folders, so the result tells which of
        // them was used.
        setenv("HOME", (root_ / "home").c_str(), 1);
        unsetenv("VORNA_PROJECTS");
        plat::setExecutableFolder((root_ / "program").string() + "/");
    }
    void TearDown() override {
        // A variable that was not set before is removed again; setting it to an empty string would
        // not be the same.
        for (const auto& [name, value] : saved_)
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        plat::setExecutableFolder({});
        // Comes last, because it deletes the folder that the settings above referred to.
        SettingsFiles::TearDown();
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A user who has chosen no data folder works in the projects folder the
// installer made, else in the home folder; never in the program folder.
TEST_F(DataFolderDefault, IsTheProjectsFolderOfTheHomeFolderElseTheHomeFolder) {
    const std::string home = (root_ / "home").string() + "/";
    // The projects folder does not exist yet, so the home folder itself is the answer. Creating it
    // is enough to change the result in the next step.
    EXPECT_EQ(kalder::defaultDataFolder(), home);
    fs::create_directories(root_ / "home" / "vorna-projects");
    EXPECT_EQ(kalder::defaultDataFolder(), home + "vorna-projects/");
    fs::create_directories(root_ / "elsewhere");
    setenv("VORNA_PROJECTS", (root_ / "elsewhere").c_str(), 1);
    EXPECT_EQ(kalder::defaultDataFolder(), (root_ / "elsewhere").string() + "/") << "the installer's own choice";
    // A folder that is named but does not exist is passed over, and the search goes on with the
    // projects folder in the home folder.
    setenv("VORNA_PROJECTS", (root_ / "not_made").c_str(), 1);
    EXPECT_EQ(kalder::defaultDataFolder(), home + "vorna-projects/");
    // Missing file and blank folder line alike.
    EXPECT_EQ(kalder::loadDataFolder().DataDir, home + "vorna-projects/");
    // Only the folder line is blank. The 4 in the second line is still taken, so the default
    // replaces a single value and not the whole file.
    write("STEU", "\r\n4\r\n");
    EXPECT_EQ(kalder::loadDataFolder(), (kalder::DataFolderSettings{home + "vorna-projects/", 4}));
    EXPECT_TRUE(messages().empty());
    // VORNA_PROJECTS still names the folder that does not exist, so without HOME nothing but the
    // program folder is left. TearDown puts HOME back.
    unsetenv("HOME");
    EXPECT_EQ(kalder::defaultDataFolder(), plat::executableFolder()) << "only without any home folder";
}

// A data-folder file of the folder line alone (made by hand or cut): the
// folder is read, the packing takes its default, nothing is said.
TEST_F(SettingsFiles, DataFolderOfOneLineIsRead) {
    fs::create_directories(root_ / "projects");
    const std::string folder = (root_ / "projects").string() + "/";
    // The same folder with and without a line end. The missing second line is accepted, unlike a
    // second line that is present but no number.
    for (const std::string& bytes : {folder + "\r\n", folder}) {
        ui_.clear();
        write("STEU", bytes);
        const kalder::DataFolderSettings s = kalder::loadDataFolder();
        EXPECT_EQ(s.DataDir, folder);
        EXPECT_EQ(s.CompressFlag, kalder::defaultDataFolderSettings().CompressFlag);
        EXPECT_TRUE(messages().empty());
    }
}

// A folder or office name with a character code page 1256 has no byte for is
// refused naming the character; the file stays as it was.
TEST_F(SettingsFiles, NamesOutsideTheCodePageAreRefusedNamingTheCharacter) {
    write("STEU", "/data/projects/\r\n2\r\n");
    write("Firma", "Office\r\nTwo\r\n" + std::string(68, '-') + "\r\n");
    // The raw bytes are kept before the attempts, so that the comparison at the end also notices a
    // file rewritten in another form.
    const std::string steu = slurpFile(path("STEU")), firma = slurpFile(path("Firma"));
    struct Case {
        std::function<void()> save;
        // The message must name the first character that cannot be stored, whole and not as a
        // single byte: the office name has three such characters and the first is expected. The
        // last row has a valid Arabic first line, so the second line has to be checked too.
        const char* character;
    } cases[] = {{[] { kalder::saveDataFolder({"/data/\xCE\xA9proj/", 2}); }, "\xCE\xA9"},
                 {[] { kalder::saveOfficeName({"\xE8\xAE\xBE\xE8\xAE\xA1\xE9\x99\xA2", "x"}); }, "\xE8\xAE\xBE"},
                 {[] { kalder::saveOfficeName({"مكتب", "\xF0\x9F\x98\x80"}); }, "\xF0\x9F\x98\x80"}};
    for (const Case& c : cases) {
        try {
            c.save();
            ADD_FAILURE() << "saved";
        } catch (const plat::VbError& e) {
            EXPECT_NE(e.detail().find(std::string("'") + c.character + "'"), std::string::npos) << e.detail();
            EXPECT_TRUE(ClsKalderText::IsUserText(e.detail())) << e.detail();
        }
    }
    // Opening a file for writing empties it, so a name found unsuitable after that point would
    // already have cost the old contents.
    EXPECT_EQ(slurpFile(path("STEU")), steu);
    EXPECT_EQ(slurpFile(path("Firma")), firma);
    kalder::saveDataFolder({"/مشروعات/", 2});  // Arabic has its bytes
    EXPECT_EQ(kalder::loadDataFolder().DataDir, "/مشروعات/");
}

// The folder comes back exactly as given: "/data/p" gets no closing slash and backslashes are not
// turned round. The flag is kept as a number as well, including 9, which has the bit 8 that none
// of the other rows uses.
TEST_F(SettingsFiles, DataFolderRoundTripKeepsTheLineAsTyped) {
    for (const kalder::DataFolderSettings& s :
         {kalder::DataFolderSettings{"/data/my projects/", 0}, kalder::DataFolderSettings{"/data/p", 7},
          kalder::DataFolderSettings{"C:\\Projekte\\", 5}, kalder::DataFolderSettings{"/مشروعات/", 2},
          kalder::DataFolderSettings{"/data/", 9}}) {  // a bit without a box kept
        kalder::saveDataFolder(s);
        EXPECT_EQ(kalder::loadDataFolder(), s);
    }
    EXPECT_TRUE(messages().empty());
}

// ---- Firma ----

TEST_F(SettingsFiles, OfficeNameRoundTripWithTheRuleOfDashes) {
    kalder::saveOfficeName({"مكتب الهندسة", ""});
    // Each Arabic letter is one byte of code page 1256, so the first word of four letters is E3 DF
    // CA C8. The empty second line is written out, which keeps the dashes on the third line.
    EXPECT_EQ(read("Firma"), "\xe3\xdf\xca\xc8 \xc7\xe1\xe5\xe4\xcf\xd3\xc9\r\n\r\n" + kRule + "\r\n");
    // The dashes do not come back as part of the name, and the second line stays empty.
    EXPECT_EQ(kalder::loadOfficeName(), (kalder::OfficeName{"مكتب الهندسة", ""}));
    EXPECT_TRUE(messages().empty());
}
