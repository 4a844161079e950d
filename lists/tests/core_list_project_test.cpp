// Opening a project in the list program and finding its viewers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "lists/core/list_project.h"

namespace fs = std::filesystem;

TEST(ListProject, AFailedOpenKeepsThePreviousProject) {
    // The process id separates parallel runs; remove_all clears what an earlier run with the same
    // id may have left.
    const fs::path dir = fs::temp_directory_path() / ("lists_open_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "good");
    fs::create_directories(dir / "bad");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples/raft", dir / "good");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples/raft", dir / "bad");
    // The temporary stream truncates the copied file and closes at the end of the statement, so
    // the damage is on disk before open() reads it.
    std::ofstream(dir / "bad" / "RAFT.PO1") << "Version 9\r\n1\r\n";  // damaged header

    lists::ListProjectState state;
    std::string error;
    ASSERT_TRUE(state.open((dir / "good" / "RAFT.PO1").string(), error)) << error;
    ASSERT_NE(state.current(), nullptr);
    EXPECT_EQ(state.current()->Proda, "RAFT");
    EXPECT_EQ(state.current()->DataDir, (dir / "good").string() + "/");
    EXPECT_EQ(state.current()->flags.MethodNo, 4);

    // Three ways to fail: a damaged header, a path that does not exist, and a name in the good
    // folder with another extension. After each one, path and method number must still be those of
    // the good project.
    for (const fs::path& p : {dir / "bad" / "RAFT.PO1", dir / "none" / "X.PO1", dir / "good" / "RAFT.P21"}) {
        EXPECT_FALSE(state.open(p.string(), error)) << p;
        EXPECT_FALSE(error.empty());
        ASSERT_NE(state.current(), nullptr);
        EXPECT_EQ(state.current()->CompleteFileName, (dir / "good" / "RAFT.PO1").string()) << "no mix after " << p;
        EXPECT_EQ(state.current()->flags.MethodNo, 4);
    }
    // With no earlier project to fall back on, a failed open leaves current() null.
    lists::ListProjectState none;
    EXPECT_FALSE(none.open((dir / "bad" / "RAFT.PO1").string(), error));
    EXPECT_EQ(none.current(), nullptr);
    fs::remove_all(dir);
}

// Positions in the tag list count from 0, and -1 means not found. The tags differ in just the path
// or just the table, so a match on one part alone would pick the wrong viewer.
TEST(ListProject, ViewersAreFoundByTheirWholeKey) {
    const std::string moments = lists::viewerTag("/p/A.PO1", lists::resultTable(5));
    const std::string girder = lists::viewerTag("/p/A.PO1", lists::resultTable(7));
    const std::vector<std::string> tags{girder, lists::viewerTag("/p/AB.PO1", lists::resultTable(5)), moments};
    EXPECT_EQ(lists::findViewer(tags, moments), 2);
    EXPECT_EQ(lists::findViewer(tags, girder), 0);
    EXPECT_EQ(lists::findViewer(tags, lists::viewerTag("/p/A.PO1", "عزوم ال")), -1);
    EXPECT_EQ(lists::findViewer({}, moments), -1);
}

// Several open projects: each path once (exact, case-sensitive), the newest
// current; closing the current makes the next (or the new last) current.
TEST(ListProject, SeveralOpenProjectsAndTheCurrentOne) {
    const fs::path dir = fs::temp_directory_path() / ("lists_many_" + std::to_string(getpid()));
    fs::remove_all(dir);
    for (const char* d : {"a", "b", "c"}) {
        fs::create_directories(dir / d);
        fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples/raft", dir / d);
    }
    // Needs a temporary folder on a case-sensitive file system; elsewhere the target would already
    // exist and copy_file would throw.
    fs::copy_file(dir / "c" / "RAFT.PO1", dir / "c" / "raft.PO1");
    const auto po1 = [&](const char* d, const char* name = "RAFT.PO1") { return (dir / d / name).string(); };

    lists::ListProjectState s;
    std::string error;
    // Starts as true so that the false expected after the loop must have been written by open().
    bool again = true;
    for (const char* d : {"a", "b", "c"}) ASSERT_TRUE(s.open(po1(d), error, &again)) << error;
    EXPECT_FALSE(again);
    EXPECT_EQ(s.OpenProjectCount(), 3);
    // Project positions count from 1, unlike those of findViewer(): three opens give 3.
    EXPECT_EQ(s.CurrentProject, 3);
    // The first again: made current, not added.
    ASSERT_TRUE(s.open(po1("a"), error, &again));
    EXPECT_TRUE(again);
    EXPECT_EQ(s.OpenProjectCount(), 3);
    EXPECT_EQ(s.current()->CompleteFileName, po1("a"));
    // Another letter case is another project.
    ASSERT_TRUE(s.open(po1("c", "raft.PO1"), error, &again));
    EXPECT_FALSE(again);
    EXPECT_EQ(s.OpenProjectCount(), 4);
    EXPECT_EQ(s.indexOf(po1("c", "raft.PO1")), 4);
    EXPECT_EQ(s.indexOf(po1("c")), 3);

    // Closing the second of four makes the one after it current.
    std::string e2;
    // The list is a, b, c/RAFT, c/raft. Closing b moves c/RAFT from position 3 to 2, where it
    // becomes current.
    ASSERT_TRUE(s.makeCurrent(2, e2));
    ASSERT_TRUE(s.close());
    EXPECT_EQ(s.OpenProjectCount(), 3);
    EXPECT_EQ(s.current()->CompleteFileName, po1("c"));
    // Closing the last makes the new last current.
    ASSERT_TRUE(s.makeCurrent(3, e2));
    ASSERT_TRUE(s.close());
    EXPECT_EQ(s.CurrentProject, 2);
    EXPECT_EQ(s.current()->CompleteFileName, po1("c"));
    // A project whose files went away cannot be made current; nothing changes.
    fs::remove(dir / "a" / "RAFT.PO1");
    EXPECT_FALSE(s.makeCurrent(1, e2));
    EXPECT_FALSE(e2.empty());
    EXPECT_EQ(s.CurrentProject, 2);
    // Two projects remain, so two closes succeed, even though a's file is gone. The third finds
    // nothing to close and returns false.
    ASSERT_TRUE(s.close());
    ASSERT_TRUE(s.close());
    EXPECT_EQ(s.current(), nullptr);
    EXPECT_FALSE(s.close());
    fs::remove_all(dir);
}
