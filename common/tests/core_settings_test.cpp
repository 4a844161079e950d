// Settings: registry store, "STEU", "Units", "Firma" and the recent-file list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/core/cls_inerface_setting.h"
#include "common/core/cls_kalder.h"
#include "common/core/settings_files.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/settings_store.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own under the system temp folder, an in-memory settings store
// and a scripted user interaction, and points the global settings hooks at them. Code under test
// then reads and writes real files below root_, while its messages are recorded in ui_ instead of
// being shown.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() / (std::string("kalder_settings_") + info->test_suite_name() + "_" + info->name());
        // Leftovers of a run that ended before TearDown would otherwise be read as settings, for
        // instance by the tests that expect a missing file.
        fs::remove_all(root_);
        fs::create_directories(root_ / "user");
        fs::create_directories(root_ / "defaults");
        plat::setUserSettingsFolder((root_ / "user").string() + "/");
        plat::setShippedDefaultsFolder((root_ / "defaults").string() + "/");
        plat::setSettingsStore(&store_);
        // TextInf, Prod and the dialog hook are static members of ClsKalder, so values from the
        // previous test would still be there.
        ClsKalder::TextInf.clear();
        ClsKalder::Prod.clear();
        ClsKalder::FirmaDialogHook = nullptr;
    }
    void TearDown() override {
        // The store is a member of this fixture and dies with it, so the global pointer is cleared
        // while the object still exists.
        plat::setSettingsStore(nullptr);
        ClsKalder::FirmaDialogHook = nullptr;
        fs::remove_all(root_);
    }
    // Writes a settings file byte for byte (Windows-1256, CR LF).
    void writeUserFile(const std::string& name, const std::string& bytes) {
        // Binary mode keeps the CR LF pairs and the single-byte characters as given. The temporary
        // stream closes at the end of the statement, so the file is complete before the tested
        // code opens it.
        std::ofstream(root_ / "user" / name, std::ios::binary) << bytes;
    }
    // Returns the raw bytes, so line ends can be compared too; a file that cannot be opened gives
    // an empty string.
    std::string readUserFile(const std::string& name) {
        std::ifstream in(root_ / "user" / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string userPath(const std::string& name) const { return (root_ / "user" / name).string(); }
    const std::vector<plat::MessageRequest>& messages() const { return ui_.messages(); }

    plat::MemorySettingsStore store_;
    // Must be declared before scope_, which is built from it; destruction runs in reverse, so the
    // scope ends while ui_ still exists.
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
    fs::path root_;
};

// ---- registry store ------------------------------------------------------------

TEST_F(SettingsTest, RegistryRoundTrip) {
    ClsKalder::SavePrivateSetting("VORNA", "Settings", "Bar", true);
    // A bool is stored as text, true as "-1" and false as "0". On reading, the type of the default
    // decides the result: a bool default turns "-1" into true, a string default gives the text
    // itself.
    EXPECT_EQ(*store_.get("VORNA", "Settings", "Bar"), "-1");
    EXPECT_EQ(std::get<bool>(ClsKalder::GetPrivateSetting("VORNA", "Settings", "Bar", false)), true);
    EXPECT_EQ(std::get<std::string>(ClsKalder::GetPrivateSetting("VORNA", "Settings", "Bar", std::string("x"))),
              "-1");

    ClsKalder::SavePrivateSetting("VORNA", "Settings", "Count", int32_t{12});
    // With a numeric default the result is still text: 12 was saved as a number and comes back as
    // the string "12".
    EXPECT_EQ(std::get<std::string>(ClsKalder::GetPrivateSetting("VORNA", "Settings", "Count", int32_t{0})), "12");
    ClsKalder::SavePrivateSetting("VORNA", "Settings", "Off", false);
    EXPECT_EQ(*store_.get("VORNA", "Settings", "Off"), "0");
}

TEST_F(SettingsTest, RegistryDefaults) {
    EXPECT_EQ(std::get<bool>(ClsKalder::GetPrivateSetting("A", "S", "never", false)), false);
    // A missing key with a numeric default gives the default as text, so 2 arrives as the string
    // "2".
    EXPECT_EQ(std::get<std::string>(ClsKalder::GetPrivateSetting("A", "S", "never", int32_t{2})), "2");

    // Text that cannot be read as a bool yields the default. The two readable values below are
    // paired with the opposite default, so a pass proves that the stored text was used: "0" gives
    // false over true, "True" gives true over false.
    store_.save("A", "S", "junk", "maybe");
    EXPECT_EQ(std::get<bool>(ClsKalder::GetPrivateSetting("A", "S", "junk", true)), true);
    store_.save("A", "S", "zero", "0");
    EXPECT_EQ(std::get<bool>(ClsKalder::GetPrivateSetting("A", "S", "zero", true)), false);
    store_.save("A", "S", "word", "True");
    EXPECT_EQ(std::get<bool>(ClsKalder::GetPrivateSetting("A", "S", "word", false)), true);
    // A default that has no text comes back unchanged.
    EXPECT_TRUE(std::holds_alternative<KalderNull>(ClsKalder::GetPrivateSetting("A", "S", "x", KalderNull{})));
}

// A store whose reads and writes both throw, to show which errors reach the caller.
class FailingStore : public plat::MemorySettingsStore {
public:
    std::optional<std::string> get(const std::string&, const std::string&, const std::string&) override {
        throw std::runtime_error("store down");
    }
    void save(const std::string&, const std::string&, const std::string&, const std::string&) override {
        throw std::runtime_error("store down");
    }
};

TEST_F(SettingsTest, RegistryFailures) {
    FailingStore failing;
    plat::setSettingsStore(&failing);
    // A read swallows the store's error and hands back the default in its own type: the 7 stays an
    // int32_t here, whereas for a missing key it would become text. A save lets the exception
    // through, so the caller learns that nothing was stored.
    EXPECT_EQ(std::get<bool>(ClsKalder::GetPrivateSetting("A", "S", "k", true)), true);
    EXPECT_EQ(std::get<int32_t>(ClsKalder::GetPrivateSetting("A", "S", "k", int32_t{7})), 7);
    EXPECT_THROW(ClsKalder::SavePrivateSetting("A", "S", "k", std::string("v")), std::runtime_error);
    // The failing store is local to this test, so the global pointer is moved off it before it is
    // destroyed.
    plat::setSettingsStore(&store_);
}

// ---- "STEU" ------------------------------------------------------------------

TEST_F(SettingsTest, DataDirectoryFromFile) {
    struct Case {
        std::string bytes;
        CompressFlagTypes flagIn;
        std::string dataDir;
        CompressFlagTypes flagOut;
    };
    // The first line holds the folder, the second the number of the compression flag: 4 gives
    // CompressFinalResults, 1 gives CompressInputDataFlag. The folder is taken as written, so
    // "/data/p" gains no trailing slash. A flag that comes in as CompressedNotUsedFlag stays so
    // although the third file says 3.
    const std::vector<Case> cases = {
        {"/data/projects/\r\n4\r\n", CompressFlagTypes::NoCompressedFlag, "/data/projects/",
         CompressFlagTypes::CompressFinalResults},
        {"/data/p\r\n1\r\n", CompressFlagTypes::NoCompressedFlag, "/data/p", CompressFlagTypes::CompressInputDataFlag},
        {"/data/only/\r\n3\r\n", CompressFlagTypes::CompressedNotUsedFlag, "/data/only/",
         CompressFlagTypes::CompressedNotUsedFlag},
        {"\r\n4\r\n", CompressFlagTypes::NoCompressedFlag, kalder::defaultDataFolder(),
         CompressFlagTypes::CompressFinalResults},  // blank folder line: the user's default, never the program folder
    };
    for (const auto& c : cases) {
        writeUserFile("STEU", c.bytes);
        std::string progr, data;
        CompressFlagTypes flag = c.flagIn;
        ClsKalder::DataDirectory(progr, data, flag);
        EXPECT_EQ(data, c.dataDir);
        EXPECT_EQ(flag, c.flagOut);
        EXPECT_EQ(progr, plat::executableFolder());
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(SettingsTest, DataDirectoryMissingGivesDefaultsSilently) {
    // The preset "old" shows that a missing file overwrites the folder instead of leaving the
    // caller's value.
    std::string progr, data = "old";
    CompressFlagTypes flag = CompressFlagTypes::CompressedNotUsedFlag;
    ClsKalder::DataDirectory(progr, data, flag);
    EXPECT_EQ(data, kalder::defaultDataFolder());
    EXPECT_NE(data, progr) << "the program folder of an installed system cannot be written";
    // Without a file even CompressedNotUsedFlag is replaced, unlike the case above where the file
    // exists and the flag is kept.
    EXPECT_EQ(flag, CompressFlagTypes::CompressIntermediateResults);
    EXPECT_EQ(ClsKalder::TextInf, "مجلد المعطيات");
    EXPECT_EQ(ClsKalder::Prod, userPath("STEU"));
    EXPECT_TRUE(messages().empty());
}

TEST_F(SettingsTest, DataDirectoryDamagedReportsAndGivesDefaults) {
    // One file has text where the flag number belongs, the other is empty. The empty one comes
    // last, so the message left after the loops is the one about the empty file, whose wording is
    // checked at the end.
    for (const std::string& bytes : {std::string("/data/x/\r\nabc\r\n"), std::string()}) {
        for (CompressFlagTypes flagIn : {CompressFlagTypes::NoCompressedFlag, CompressFlagTypes::CompressedNotUsedFlag}) {
            // Clearing before each of the four runs lets the check below count one message per
            // run.
            ui_.clear();
            writeUserFile("STEU", bytes);
            std::string progr, data;
            CompressFlagTypes flag = flagIn;
            ClsKalder::DataDirectory(progr, data, flag);
            EXPECT_EQ(data, kalder::defaultDataFolder()) << bytes;
            if (flagIn != CompressFlagTypes::CompressedNotUsedFlag)
                EXPECT_EQ(flag, CompressFlagTypes::CompressIntermediateResults);
            ASSERT_EQ(messages().size(), 1u) << bytes;
            EXPECT_EQ(messages()[0].title, "خطأ");
        }
    }
    // Too short: the report names the file, its kind and what is wrong with it.
    EXPECT_EQ(messages()[0].text,
              "خطأ بالملف '" + userPath("STEU") + "' !\r\r (مجلد المعطيات: الملف فارغ: لا يحوي مجلد المعطيات) ");
}

// ---- "Units" -------------------------------------------------------------------

TEST_F(SettingsTest, UnitsMissingGivesDefaults) {
    const KalderUnits u = ClsKalder::ReadUnits();
    EXPECT_EQ(u.Unit_Length1Symb, "[م]");
    EXPECT_EQ(u.Unit_Length2Symb, "[سم]");
    EXPECT_EQ(u.Unit_Force1Symb, "[كن]");
    EXPECT_EQ(u.Unit_Force2Symb, "[كن]");
    // Both default force symbols are the same text; the second force unit carries the factor 1000.
    EXPECT_DOUBLE_EQ(u.Unit_Force2Factor, 1000);
    EXPECT_EQ(u.Unit_TemperatureSymb, "[°C]");
    EXPECT_TRUE(messages().empty());
}

TEST_F(SettingsTest, UnitsSymbolsBecomeArabic) {
    // Five records: two lengths, two forces and the temperature. The first four hold a quoted
    // symbol and a factor, the last only a symbol. Byte B0 is the degree sign in Windows-1256.
    writeUserFile("Units",
                  "\"[ft]\",.3048\r\n\"[cm]\",1\r\n\"[m]\",2\r\n\"[kip]\",1\r\n\"[\xB0K]\"\r\n");
    std::string l1, l2, f1, f2, t;
    double fl1 = 0, fl2 = 0, ff1 = 0, ff2 = 0;
    ClsKalder::ReadUnits(l1, fl1, l2, fl2, f1, ff1, f2, ff2, t);
    EXPECT_EQ(l1, "[قدم]");
    EXPECT_DOUBLE_EQ(fl1, 0.3048);
    EXPECT_EQ(l2, "[سم]");
    EXPECT_EQ(f1, "[m]");  // a length symbol in a force record stays as read
    EXPECT_DOUBLE_EQ(ff1, 2);
    EXPECT_EQ(f2, "[ك رطل]");
    // The degree sign is dropped for kelvin, "[°K]" becoming "[K]", but kept for Fahrenheit in the
    // second file.
    EXPECT_EQ(t, "[K]");
    EXPECT_TRUE(messages().empty());

    // The last literal is split because F is a hex digit: written together, the escape would run
    // on and read B0F as one character code.
    writeUserFile("Units", "\"[mm]\",1\r\n\"[in]\",1\r\n\"[MN]\",1\r\n\"[tonf]\",1\r\n\"[\xB0" "F]\"\r\n");
    const KalderUnits u = ClsKalder::ReadUnits();
    EXPECT_EQ(u.Unit_Length1Symb, "[مم]");
    EXPECT_EQ(u.Unit_Length2Symb, "[بوصة]");
    EXPECT_EQ(u.Unit_Force1Symb, "[ميجن]");
    EXPECT_EQ(u.Unit_Force2Symb, "[ث طن]");
    EXPECT_EQ(u.Unit_TemperatureSymb, "[°F]");
}

TEST_F(SettingsTest, UnitsDamagedReportsAndGivesAllDefaults) {
    const std::vector<std::string> damaged = {
        "\"[ft]\",abc\r\n\"[cm]\",1\r\n\"[m]\",2\r\n\"[kip]\",1\r\n\"[\xB0K]\"\r\n",  // factor not a number
        "\"[ft]\",2\r\n\"[cm]\",1\r\n",                                               // too few records
    };
    for (const auto& bytes : damaged) {
        ui_.clear();
        writeUserFile("Units", bytes);
        // One bad record discards the whole file. The second sample has a readable "[ft]" with
        // factor 2, yet the first length comes back as "[م]" with factor 1.
        const KalderUnits u = ClsKalder::ReadUnits();
        EXPECT_EQ(u.Unit_Length1Symb, "[م]");
        EXPECT_DOUBLE_EQ(u.Unit_Length1Factor, 1);
        EXPECT_DOUBLE_EQ(u.Unit_Force2Factor, 1000);
        EXPECT_EQ(messages().size(), 1u);
    }
}

// ---- "Firma" -------------------------------------------------------------------

TEST_F(SettingsTest, ReadFirmaLines) {
    // A complete file has the two office lines followed by a rule of 68 dashes.
    writeUserFile("Firma", "Office One\r\nStreet 2\r\n" + std::string(68, '-') + "\r\n");
    std::string f1 = "a", f2 = "b";
    ClsKalder::ReadFirma(f1, f2);
    EXPECT_EQ(f1, "Office One");
    EXPECT_EQ(f2, "Street 2");
    EXPECT_TRUE(messages().empty());
}

TEST_F(SettingsTest, ReadFirmaMissingWarnsAndKeepsValues) {
    std::string f1 = "a", f2 = "b";
    ClsKalder::ReadFirma(f1, f2);
    // A missing file leaves the caller's texts alone, in contrast to a short file, which empties
    // both.
    EXPECT_EQ(f1, "a");
    EXPECT_EQ(f2, "b");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "ملف '" + userPath("Firma") + "' غير موجود!");
    EXPECT_EQ(messages()[0].title, "بيانات المكتب");
}

// A short file is reported and gives the empty lines, never half of the file.
TEST_F(SettingsTest, ReadFirmaShortFileIsReportedAndGivesEmptyLines) {
    writeUserFile("Firma", "Only line\r\n");
    std::string f1 = "a", f2 = "b";
    ClsKalder::ReadFirma(f1, f2);
    EXPECT_EQ(f1, "");
    EXPECT_EQ(f2, "");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].text.find("'" + userPath("Firma") + "'"), std::string::npos) << messages()[0].text;
}

TEST_F(SettingsTest, ShowFirmaSaveWritesFile) {
    writeUserFile("Firma", "Old 1\r\nOld 2\r\n" + std::string(68, '-') + "\r\n");
    std::string seen1, seen2;
    // The hook stands in for the dialog: it receives the lines read from the file, may change
    // them, and returns true for save or false for cancel.
    ClsKalder::FirmaDialogHook = [&](std::string& a, std::string& b) {
        seen1 = a;
        seen2 = b;
        a.clear();
        b.clear();
        return true;
    };
    std::string f1, f2;
    // The return value is inverted against the hook: false means saved, true means cancelled.
    // chooseControl carries the same answer the other way round.
    EXPECT_FALSE(ClsKalder::ShowFirma(f1, f2));
    EXPECT_EQ(seen1, "Old 1");
    EXPECT_EQ(seen2, "Old 2");
    EXPECT_TRUE(ClsKalder::chooseControl);
    EXPECT_EQ(f1, "");
    // Two emptied lines still leave their line ends, so the file keeps its three-line form.
    EXPECT_EQ(readUserFile("Firma"), "\r\n\r\n" + std::string(68, '-') + "\r\n");
    // The flag is static and SetUp does not reset it, so it is put back for the tests that follow.
    ClsKalder::chooseControl = false;
}

TEST_F(SettingsTest, ShowFirmaLimitsLinesTo100Characters) {
    ClsKalder::FirmaDialogHook = [&](std::string& a, std::string& b) {
        // 120 characters go in and the first 100 come out; the short second line passes unchanged.
        a = std::string(120, 'x');
        b = "ب";
        return true;
    };
    std::string f1, f2;
    ui_.clear();
    EXPECT_FALSE(ClsKalder::ShowFirma(f1, f2));  // missing file: warning, then the dialog
    EXPECT_EQ(f1, std::string(100, 'x'));
    EXPECT_EQ(f2, "ب");
}

TEST_F(SettingsTest, ShowFirmaCancelLeavesFile) {
    const std::string before = "Old 1\r\nOld 2\r\n" + std::string(68, '-') + "\r\n";
    writeUserFile("Firma", before);
    ClsKalder::FirmaDialogHook = [](std::string& a, std::string&) {
        a = "changed";
        return false;
    };
    std::string f1, f2;
    EXPECT_TRUE(ClsKalder::ShowFirma(f1, f2));
    EXPECT_FALSE(ClsKalder::chooseControl);
    // The hook changed its text before cancelling, yet the caller gets the line from the file.
    EXPECT_EQ(f1, "Old 1");
    EXPECT_EQ(readUserFile("Firma"), before);
    ClsKalder::FirmaDialogHook = nullptr;
    EXPECT_TRUE(ClsKalder::ShowFirma(f1, f2));  // no dialog available
}

TEST_F(SettingsTest, SelectedDirctory) {
    // With no picker installed, or one that returns nothing, the folder passed in comes back; only
    // a chosen folder replaces it.
    EXPECT_EQ(ClsKalder::SelectedDirctory("/cur"), "/cur");
    ClsKalder::FolderPickerHook = [](const std::string&) { return std::optional<std::string>(); };
    EXPECT_EQ(ClsKalder::SelectedDirctory("/cur"), "/cur");
    ClsKalder::FolderPickerHook = [](const std::string&) { return std::optional<std::string>("/new"); };
    EXPECT_EQ(ClsKalder::SelectedDirctory("/cur"), "/new");
    // The fixture does not reset this hook, so the test does it itself.
    ClsKalder::FolderPickerHook = nullptr;
}

// ---- recent files ----------------------------------------------------------------

class RecentTest : public SettingsTest {
protected:
    std::string stored(int i) { return store_.get("App", "Recent Files", "File" + std::to_string(i)).value_or(""); }
    // Paths are put on the list without having to exist, which lets the rotation tests use
    // invented names.
    void open(const std::string& path) { EXPECT_FALSE(recent_.SetFileAtTheTopList(path, "App", menu_)); }
    std::string existing(const std::string& name) {
        const fs::path p = root_ / name;
        std::ofstream(p) << "x";
        return p.string();
    }
    ClsInerfaceSetting recent_;
    RecentMenu menu_;
};

TEST_F(RecentTest, Rotation) {
    // Opening a, b, c, d in turn leaves the list as d, c, b, a, newest first.
    open("/p/a.PO1");
    open("/p/b.PO1");
    open("/p/c.PO1");
    open("/p/d.PO1");
    EXPECT_EQ(stored(1), "/p/d.PO1");
    EXPECT_EQ(stored(4), "/p/a.PO1");
    open("/p/b.PO1");  // third moves to the top, the fourth stays
    EXPECT_EQ(stored(1), "/p/b.PO1");
    EXPECT_EQ(stored(2), "/p/d.PO1");
    EXPECT_EQ(stored(3), "/p/c.PO1");
    EXPECT_EQ(stored(4), "/p/a.PO1");
    open("/p/e.PO1");  // a fifth file drops the oldest
    EXPECT_EQ(stored(1), "/p/e.PO1");
    EXPECT_EQ(stored(4), "/p/c.PO1");
    // Comparison ignores case and surrounding blanks, so this matches c in fourth place. The list
    // e, b, d, c becomes c, e, b, d, and the new spelling is stored as given.
    open("  /P/C.po1 ");  // same file, new spelling
    EXPECT_EQ(stored(1), "  /P/C.po1 ");
    EXPECT_EQ(stored(2), "/p/e.PO1");
    EXPECT_EQ(stored(4), "/p/d.PO1");
    EXPECT_EQ(menu_[1].Caption, "&1   /P/C.po1 ");
    EXPECT_TRUE(menu_[0].Visible);
}

TEST_F(RecentTest, MenuEntries) {
    recent_.Set_RecentFile("App", menu_);
    for (const auto& e : menu_) EXPECT_FALSE(e.Visible);
    open("/p/one.PO1");
    // Entry 0 holds no file; it becomes visible as soon as the list has one. Files start at entry
    // 1.
    EXPECT_TRUE(menu_[0].Visible);
    EXPECT_TRUE(menu_[1].Visible);
    EXPECT_FALSE(menu_[2].Visible);
    EXPECT_EQ(menu_[1].Caption, "&1 /p/one.PO1");
}

TEST_F(RecentTest, LongPathsAreShortened) {
    // 1 + 40 + 8 characters make 49, the longest path seen here that is shown whole. One more and
    // the folder is replaced by "...", keeping the last separator and the file name; backslash
    // paths are cut the same way.
    const std::string p49 = "/" + std::string(40, 'a') + "/abc.po1";  // 49 characters
    ASSERT_EQ(p49.size(), 49u);
    EXPECT_EQ(ClsInerfaceSetting::RecentDisplayText(p49), p49);
    const std::string p50 = "/" + std::string(41, 'a') + "/abc.po1";
    EXPECT_EQ(ClsInerfaceSetting::RecentDisplayText(p50), ".../abc.po1");
    EXPECT_EQ(ClsInerfaceSetting::RecentDisplayText("C:\\" + std::string(50, 'b') + "\\x.po2"), "...\\x.po2");
}

TEST_F(RecentTest, VanishedFileIsReportedAndDropped) {
    const std::string a = existing("a.PO1");
    const std::string c = existing("c.PO1");
    open(c);
    open("/gone/b.PO1");
    open(a);  // list: a, b(gone), c
    EXPECT_EQ(recent_.RecentFileI("App", 1, menu_), a);
    EXPECT_TRUE(messages().empty());
    // Picking a file that no longer exists gives an empty path and one message, and removes the
    // entry: c moves from place 3 to 2 and place 3 becomes empty, in the store as well as in the
    // menu.
    EXPECT_EQ(recent_.RecentFileI("App", 2, menu_), "");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "ملف '/gone/b.PO1' غير موجود!");
    EXPECT_EQ(messages()[0].title, "App");
    EXPECT_EQ(stored(2), c);
    EXPECT_EQ(stored(3), "");
    EXPECT_EQ(menu_[2].Caption, "&2 " + ClsInerfaceSetting::RecentDisplayText(c));
    EXPECT_FALSE(menu_[3].Visible);
    // Places 0 and 7 lie outside the list and give an empty path.
    EXPECT_EQ(recent_.RecentFileI("App", 7, menu_), "");
    EXPECT_EQ(recent_.RecentFileI("App", 0, menu_), "");
}

}  // namespace
