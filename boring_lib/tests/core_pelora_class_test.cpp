// Services of the boring class library: the command-line file check and the flags.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "boring_lib/core/pelora_class.h"
#include "boring_lib/core/pelora_enums.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a fresh directory with two boring files, one in capitals and one in small
// letters, and one file of another extension.
class PeloraFileCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // directory.
        dir_ = fs::temp_directory_path() / ("pelora_class_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // The temporary stream is destroyed at the end of the statement, so the file is written
        // and closed before a test looks at it.
        std::ofstream(dir_ / "P.BAU") << "x";
        std::ofstream(dir_ / "q.bau") << "x";
        std::ofstream(dir_ / "P.PO1") << "x";
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

TEST_F(PeloraFileCheck, AcceptsAnExistingBoringFileInAnyLetterCaseAndTrimsBlanks) {
    std::string full = "keep", dir = "keep", name = "keep";
    EXPECT_EQ(PELORAClass::IsPELORAFile("  " + path("P.BAU") + "  ", full, dir, name, ".BAU"), 0);
    EXPECT_EQ(full, path("P.BAU"));
    EXPECT_EQ(dir, dir_.string() + "/");
    EXPECT_EQ(name, "P");
    EXPECT_EQ(PELORAClass::IsPELORAFile(path("q.bau"), full, dir, name, ".BAU"), 0);
    EXPECT_EQ(name, "q");
    // Here the wanted extension is in small letters and the file's in capitals, so the comparison
    // must ignore case on both sides.
    EXPECT_EQ(PELORAClass::IsPELORAFile(path("P.BAU"), full, dir, name, ".bau"), 0);
}

TEST_F(PeloraFileCheck, RefusesOtherFilesAndLeavesTheOutArguments) {
    // Wrong extension, empty, blanks alone, missing file, malformed path and a directory in place
    // of a file.
    for (const std::string& cmd : {path("P.PO1"), std::string(), std::string("   "), path("none.BAU"),
                                  std::string("\x01:\\bad"), dir_.string()}) {
        std::string full = "keep", dir = "keep", name = "keep";
        EXPECT_EQ(PELORAClass::IsPELORAFile(cmd, full, dir, name, ".BAU"), -1) << cmd;
        // Joining the three strings checks in one step that none was touched.
        EXPECT_EQ(full + dir + name, "keepkeepkeep");
    }
}

TEST(PeloraServices, FlagsAreSharedAndEnumsKeepTheirValues) {
    PELORAClass a, b;
    a.DataIsChanged = true;
    EXPECT_TRUE(b.DataIsChanged);
    // The flag is static and outlives the test, so it is put back for later ones.
    PELORAClass::DataIsChanged = false;
    EXPECT_EQ(static_cast<int>(pelora::ProjectState::NewProject), 0);
    EXPECT_EQ(static_cast<int>(pelora::FileStat::NotDisplay), 7);
    EXPECT_EQ(static_cast<int>(pelora::SoilConsistency::Hard), 8);
    EXPECT_EQ(pelora::GETSETPRINTORIENT, 30);
}

}  // namespace
