/*
 * Checks how findProgram turns a bare name into a path: first the folder of the running
 * executable, then the PATH folders in order, with an empty string if none has a fitting file. The
 * tests change PATH and in one case the current folder, which belong to the whole process, so the
 * fixture saves both and puts them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/paths.h"
#include "platform/core/program_locator.h"

namespace fs = std::filesystem;

namespace {

class ProgramLocatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "vorna_locator_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        oldCwd_ = fs::current_path();
    }
    void TearDown() override {
        ::setenv("PATH", oldPath_.c_str(), 1);
        // Goes back first, because a test may have made a folder inside dir_ the current one.
        fs::current_path(oldCwd_);
        fs::remove_all(dir_);
    }
    // With executable set to false the file stays readable and writable, so the missing execute
    // bit alone decides the outcome.
    std::string program(const std::string& rel, bool executable = true) const {
        const fs::path p = dir_ / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "#!/bin/sh\n";
        fs::permissions(p, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
        return p.string();
    }
    std::string folder(const std::string& rel) const { return (dir_ / rel).string(); }
    fs::path dir_;
    std::string oldPath_;
    fs::path oldCwd_;
};

TEST_F(ProgramLocatorTest, PathFoldersInOrderExecutablesOnly) {
    program("a/vorna_locator_probe", false);  // not executable: skipped
    const std::string inB = program("b/vorna_locator_probe");
    program("c/vorna_locator_probe");
    // The search must pass a missing folder, an empty entry and a file it cannot execute before it
    // reaches b, and must not go on to c. The slash after b must not appear twice in the result.
    const std::string path = folder("missing") + "::" + folder("a") + ":" + folder("b") + "/:" + folder("c");
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(plat::findProgram("vorna_locator_probe"), inB);
    // A folder of that name is no program.
    fs::create_directories(dir_ / "d" / "vorna_locator_dir");
    ::setenv("PATH", folder("d").c_str(), 1);
    EXPECT_EQ(plat::findProgram("vorna_locator_dir"), "");
}

TEST_F(ProgramLocatorTest, BesideTheCallerWinsOverPath) {
    // The test executable itself lies beside the caller.
    const std::string me = fs::read_symlink("/proc/self/exe").filename().string();
    // A second program of that name on PATH gives the search a real choice.
    program("p/" + me);
    ::setenv("PATH", folder("p").c_str(), 1);
    EXPECT_EQ(plat::findProgram(me), plat::executableFolder() + me);
}

TEST_F(ProgramLocatorTest, OnlyPlainNames) {
    program("bin/tool");
    ::setenv("PATH", folder("bin").c_str(), 1);
    // The file bin/tool exists, so it is the form of the name that gets refused and not a missing
    // file.
    for (const char* name : {"", "..", "../bin/tool", "bin/tool", "/bin/sh", "a\\tool"})
        EXPECT_EQ(plat::findProgram(name), "") << name;
    // An empty PATH entry does not mean the current folder.
    fs::current_path(folder("bin"));
    ::setenv("PATH", ":", 1);
    // The current folder does hold an executable tool, so searching it would give a result here.
    EXPECT_EQ(plat::findProgram("tool"), "");
}

}  // namespace
