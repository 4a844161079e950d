/*
 * Checks path lookup that ignores letter case, the order in which the settings folders are
 * searched, and the store of named settings. The path tests work on real files in a temporary
 * folder of their own, because the results depend on which spellings are on disk. They need a file
 * system that tells upper from lower case, as some create two names that differ in nothing else.
 * Folder overrides and the current store belong to the whole process, so TearDown or the test
 * itself resets them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/paths.h"
#include "platform/core/settings_store.h"
#include "platform/core/vb_error.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so it needs a writable buffer, and tmpl holds the
        // real folder name only after the call.
        std::string tmpl = (fs::temp_directory_path() / "vorna_paths_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        // An empty path drops the override; otherwise the next test would still be sent to the
        // folder deleted below.
        setUserSettingsFolder({});
        setShippedDefaultsFolder({});
        fs::remove_all(dir_);
    }
    std::string p(const std::string& rel) const { return (dir_ / rel).string(); }
    // Makes the parent folders and replaces any earlier content. The stream is a temporary, so the
    // file is closed before the caller goes on.
    void touch(const std::string& rel, const std::string& text = "x") const {
        fs::create_directories(fs::path(p(rel)).parent_path());
        std::ofstream(p(rel)) << text;
    }
    fs::path dir_;
};

TEST_F(PathsTest, CaseInsensitiveLookup) {
    touch("Data/slab.po1");
    // Folder names and file name are both matched without regard to case, and a backslash counts
    // as a separator. The result has the spelling found on disk, not the one asked for; an empty
    // string means not found.
    EXPECT_EQ(findFileCaseInsensitive(p("Data/slab.PO1")), p("Data/slab.po1"));
    EXPECT_EQ(findFileCaseInsensitive(p("DATA/SLAB.po1")), p("Data/slab.po1"));
    EXPECT_EQ(findFileCaseInsensitive(p("data\\Slab.Po1")), p("Data/slab.po1"));
    EXPECT_EQ(findFileCaseInsensitive(p("data/other.po1")), "");
    EXPECT_TRUE(fileExists(p("DATA/slab.PO1")));
    EXPECT_FALSE(fileExists(p("Data")));  // a folder is not a file
    // An exact match wins over another spelling.
    touch("Data/SLAB.po1", "upper");
    EXPECT_EQ(findFileCaseInsensitive(p("Data/SLAB.po1")), p("Data/SLAB.po1"));
    EXPECT_EQ(findFileCaseInsensitive(p("Data/slab.po1")), p("Data/slab.po1"));
}

TEST_F(PathsTest, ResolveKeepsTheGivenCaseForNewFiles) {
    fs::create_directory(dir_ / "Proj");
    // The folder exists and takes its spelling from disk, while the new file name stays as typed.
    // So the file lands in Proj and no second folder proj is needed.
    EXPECT_EQ(resolvePath(p("proj/New.PL6")), p("Proj/New.PL6"));
    EXPECT_EQ(resolvePath(p("nofolder\\New.PL6")), p("nofolder/New.PL6"));
    touch("Proj/new.pl6");
    EXPECT_EQ(resolvePath(p("PROJ/NEW.PL6")), p("Proj/new.pl6"));
    EXPECT_TRUE(removeFile(p("PROJ/NEW.pl6")));
    EXPECT_FALSE(fs::exists(p("Proj/new.pl6")));
    // A file that is not there counts as removed, so a caller need not look first.
    EXPECT_TRUE(removeFile(p("Proj/absent")));
}

TEST_F(PathsTest, NameHelpers) {
    EXPECT_EQ(normalizeSeparators("C:\\a\\b/c"), "C:/a/b/c");
    EXPECT_EQ(withTrailingSeparator("a\\b"), "a/b/");
    EXPECT_EQ(withTrailingSeparator("a/b/"), "a/b/");
    EXPECT_EQ(fileNameOf("a\\b/c.PL6"), "c.PL6");
    EXPECT_EQ(fileNameOf("c.PL6"), "c.PL6");
    // Unlike withTrailingSeparator, folderOf leaves the separators as they were, so folder and
    // file name joined give the input again.
    EXPECT_EQ(folderOf("a\\b/c.PL6"), "a\\b/");
    EXPECT_EQ(folderOf("c.PL6"), "");
    for (const char* ok : {"slab", "slab 1", "مشروع", "a.b"}) EXPECT_TRUE(isPlainFileName(ok)) << ok;
    // A plain name must not lead to another folder, which rules out both separators, the colon and
    // the dot names. Control characters are refused too, while blanks and letters outside ASCII
    // pass.
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "C:x", "a\nb", "\x7F"}) EXPECT_FALSE(isPlainFileName(bad)) << bad;
    EXPECT_FALSE(executableFolder().empty());
    // The closing slash lets callers append a file name directly.
    EXPECT_EQ(executableFolder().back(), '/');
}

TEST_F(PathsTest, SettingsFilesReadFromUserFolderThenShippedDefaults) {
    setUserSettingsFolder(p("user"));
    setShippedDefaultsFolder(p("defaults"));
    touch("defaults/Units", "shipped");
    touch("defaults/MDIData.xml", "<Layout></Layout>");
    EXPECT_EQ(userSettingsFolder(), p("user") + "/");
    EXPECT_TRUE(fs::is_directory(p("user")));  // created on first use
    EXPECT_EQ(settingsFileForRead("Units"), p("defaults/Units"));
    EXPECT_EQ(settingsFileForRead("units"), p("defaults/Units"));
    // A leading separator is dropped, so the name is looked up inside the settings folders and not
    // from the root.
    EXPECT_EQ(settingsFileForRead("\\MDIData.xml"), p("defaults/MDIData.xml"));
    EXPECT_EQ(settingsFileForRead("NOFORMAT"), p("user/NOFORMAT"));  // neither exists
    // Writing goes to the user folder even while the shipped file is the only copy, so the
    // defaults stay unchanged.
    EXPECT_EQ(settingsFileForWrite("Units"), p("user/Units"));
    touch("user/Units", "mine");
    EXPECT_EQ(settingsFileForRead("UNITS"), p("user/Units"));
    // An existing user file is written under its present spelling; a new file UNITS beside Units
    // would leave two candidates for later reads.
    EXPECT_EQ(settingsFileForWrite("UNITS"), p("user/Units"));
    EXPECT_EQ(settingsFileForWrite("\\MDIData.xml"), p("user/MDIData.xml"));
    // A .. part is refused with an error, with either separator and also behind an ordinary folder
    // name, since it could lead out of the settings folder.
    for (const char* unsafe : {"../Units", "a/../../b", "..\\x"}) {
        EXPECT_THROW(settingsFileForRead(unsafe), VbError) << unsafe;
        EXPECT_THROW(settingsFileForWrite(unsafe), VbError) << unsafe;
    }
}


// A file older versions wrote into the program folder is still read until the
// user has a copy of its own; the shipped default comes after it.
TEST_F(PathsTest, FileLeftInTheProgramFolderIsReadBeforeTheDefault) {
    setUserSettingsFolder(p("user"));
    setShippedDefaultsFolder(p("prog/defaults"));
    struct Case {
        std::vector<const char*> present;
        const char* read;
    };
    // The rows add candidates from the weakest to the strongest. With none present the answer is
    // the path in the user folder, and the third row shows that the program folder is searched
    // without regard to case.
    const Case cases[] = {{{}, "user/PAGELAYO.LST"},
                          {{"prog/defaults/PAGELAYO.LST"}, "prog/defaults/PAGELAYO.LST"},
                          {{"prog/pagelayo.lst", "prog/defaults/PAGELAYO.LST"}, "prog/pagelayo.lst"},
                          {{"user/PAGELAYO.LST", "prog/PAGELAYO.LST"}, "user/PAGELAYO.LST"}};
    for (const Case& c : cases) {
        // Files of the row before would otherwise take part in the search. The folder prog is made
        // again because the first row puts nothing into it.
        fs::remove_all(dir_ / "user");
        fs::remove_all(dir_ / "prog");
        fs::create_directories(dir_ / "prog");
        for (const char* f : c.present) touch(f);
        EXPECT_EQ(settingsFileForRead("PAGELAYO.LST", p("prog")), p(c.read)) << c.read;
    }
    // An empty program folder leaves out that step, which makes the call equal to the one with a
    // single argument.
    EXPECT_EQ(settingsFileForRead("Units", ""), settingsFileForRead("Units"));
    EXPECT_THROW(settingsFileForRead("../PAGELAYO.LST", p("prog")), VbError);
}
TEST_F(PathsTest, LatinLettersFoldAndTheChoiceIsStable) {
    // In UTF-8 this letter takes two bytes, so folding ASCII letters alone would not match the two
    // spellings.
    touch("Übersicht.PL6");
    EXPECT_EQ(findFileCaseInsensitive(p("übersicht.pl6")), p("Übersicht.PL6"));
    touch("b.txt");
    // Neither name equals b.Txt exactly, so the choice must not hang on the order in which the
    // system lists the folder.
    touch("B.TXT");
    EXPECT_EQ(findFileCaseInsensitive(p("b.Txt")), p("B.TXT"));  // byte order: 'B' < 'b'
}

// Many paths resolved at once (each folder read once) give what each resolved
// alone gives: exact names, other spellings, the first of two spellings, new
// files, folders spelt otherwise or missing, relative names.
TEST_F(PathsTest, ManyPathsResolveAsEachAlone) {
    touch("Proj/slab.PO1");
    touch("Proj/Slab.PL6");
    touch("Proj/SLAB.PL6");
    touch("Proj/Übersicht.PPU");
    touch("Proj/x.txt");
    touch("Proj/X.TXT");
    fs::create_directories(dir_ / "Proj" / "Sub");
    // Among the harder entries are a file used as a folder (slab.PO1/x), a missing folder and a
    // path that ends in a separator.
    const std::vector<std::string> paths = {
        p("Proj/slab.PO1"),   p("Proj/SLAB.po1"),      p("Proj/slab.pl6"),   p("Proj/Slab.PL6"),
        p("Proj/x.txt"),      p("Proj/x.TXT"),         p("Proj/new1.PPU"),   p("Proj/übersicht.ppu"),
        p("proj/slab.po1"),   p("proj/New2.PPU"),      p("Missing/New.PPU"), p("Proj\\SUB"),
        p("Proj/sub/new.PPU"), p("Proj/slab.PO1/x"),  "relative-new.PPU",    p("Proj/")};
    const std::vector<std::string> together = resolvePaths(paths);
    ASSERT_EQ(together.size(), paths.size());
    // The single call is the reference here. The two fixed results below also catch a mistake that
    // both ways would share.
    for (size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(together[i], resolvePath(paths[i])) << paths[i];
    EXPECT_EQ(together[2], p("Proj/SLAB.PL6"));  // byte order: 'S' < 's'
    EXPECT_EQ(together[5], p("Proj/X.TXT"));
    EXPECT_TRUE(resolvePaths({}).empty());
}

TEST_F(PathsTest, EnvironmentChoosesTheFolders) {
    setenv("VORNA_SETTINGS_DIR", p("envuser").c_str(), 1);
    setenv("VORNA_DEFAULTS_DIR", p("envdef").c_str(), 1);
    EXPECT_EQ(userSettingsFolder(), p("envuser") + "/");
    EXPECT_EQ(shippedDefaultsFolder(), p("envdef") + "/");
    // A folder set by code comes before the environment variable, which still holds envuser at
    // this point.
    setUserSettingsFolder(p("explicit"));
    EXPECT_EQ(userSettingsFolder(), p("explicit") + "/");
    setUserSettingsFolder({});
    unsetenv("VORNA_SETTINGS_DIR");
    unsetenv("VORNA_DEFAULTS_DIR");
    const std::string home = p("home");
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    // The folders follow the environment as it is at the time of the call. Here a vorna folder is
    // added below the base, whereas VORNA_SETTINGS_DIR is taken as it stands.
    EXPECT_EQ(userSettingsFolder(), home + "/vorna/");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(shippedDefaultsFolder().back(), '/');
}

TEST(SettingsStore, MemoryStoreAndGlobalAccessor) {
    MemorySettingsStore s;
    EXPECT_FALSE(s.get("Data", "Recent Files", "File1"));
    s.save("Data", "Recent Files", "File1", "/p/a.PO1");
    s.save("Data", "Recent Files", "File2", "/p/b.PO1");
    s.save("Data", "Settings", "Bar", "1");
    s.save("Graphic", "Recent Files", "File1", "other");
    EXPECT_EQ(*s.get("Data", "Recent Files", "File1"), "/p/a.PO1");
    EXPECT_EQ(s.keys("Data", "Recent Files"), (std::vector<std::string>{"File1", "File2"}));
    s.remove("Data", "Recent Files", "File1");
    EXPECT_FALSE(s.get("Data", "Recent Files", "File1"));
    // An empty key removes the whole section, but only this one: Settings in the same group and
    // the section of the same name under Graphic remain.
    s.remove("Data", "Recent Files", "");
    EXPECT_TRUE(s.keys("Data", "Recent Files").empty());
    EXPECT_EQ(*s.get("Data", "Settings", "Bar"), "1");
    EXPECT_EQ(*s.get("Graphic", "Recent Files", "File1"), "other");

    // Names compare without regard to case, as in the registry.
    s.save("Data", "Window", "MainLeft", "10");
    EXPECT_EQ(*s.get("data", "WINDOW", "mainleft"), "10");
    s.save("DATA", "window", "MAINLEFT", "20");
    // Saving under another spelling replaces the value but keeps the key as first written, so no
    // second key appears.
    EXPECT_EQ(s.keys("Data", "Window"), (std::vector<std::string>{"MainLeft"}));
    EXPECT_EQ(*s.get("Data", "Window", "MainLeft"), "20");
    s.remove("data", "window", "");
    EXPECT_FALSE(s.get("Data", "Window", "MainLeft"));

    SettingsStore& def = settingsStore();
    // The store is handed over by address and not copied. Since s is local, nullptr must bring
    // back the default before s goes out of scope.
    setSettingsStore(&s);
    EXPECT_EQ(&settingsStore(), &s);
    setSettingsStore(nullptr);
    EXPECT_EQ(&settingsStore(), &def);
}

}  // namespace
