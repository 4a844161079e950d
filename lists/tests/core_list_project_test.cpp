// Opening a project in the list program and finding its viewers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "lists/core/list_project.h"

namespace fs = std::filesystem;

TEST(ListProject, AFailedOpenKeepsThePreviousProject) {
    const fs::path dir = fs::temp_directory_path() / ("lists_open_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "good");
    fs::create_directories(dir / "bad");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples/raft", dir / "good");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples/raft", dir / "bad");
    std::ofstream(dir / "bad" / "RAFT.PO1") << "Version 9\r\n1\r\n";  // damaged header

    lists::ListProjectState state;
    std::string error;
    ASSERT_TRUE(state.open((dir / "good" / "RAFT.PO1").string(), error)) << error;
    ASSERT_NE(state.current(), nullptr);
    EXPECT_EQ(state.current()->Proda, "RAFT");
    EXPECT_EQ(state.current()->DataDir, (dir / "good").string() + "/");
    EXPECT_EQ(state.current()->flags.MethodNo, 4);

    for (const fs::path& p : {dir / "bad" / "RAFT.PO1", dir / "none" / "X.PO1", dir / "good" / "RAFT.P21"}) {
        EXPECT_FALSE(state.open(p.string(), error)) << p;
        EXPECT_FALSE(error.empty());
        ASSERT_NE(state.current(), nullptr);
        EXPECT_EQ(state.current()->CompleteFileName, (dir / "good" / "RAFT.PO1").string()) << "no mix after " << p;
        EXPECT_EQ(state.current()->flags.MethodNo, 4);
    }
    lists::ListProjectState none;
    EXPECT_FALSE(none.open((dir / "bad" / "RAFT.PO1").string(), error));
    EXPECT_EQ(none.current(), nullptr);
    fs::remove_all(dir);
}

TEST(ListProject, ViewersAreFoundByTheirWholeKey) {
    const std::string moments = lists::viewerTag("/p/A.PO1", lists::resultTable(5));
    const std::string girder = lists::viewerTag("/p/A.PO1", lists::resultTable(7));
    const std::vector<std::string> tags{girder, lists::viewerTag("/p/AB.PO1", lists::resultTable(5)), moments};
    EXPECT_EQ(lists::findViewer(tags, moments), 2);
    EXPECT_EQ(lists::findViewer(tags, girder), 0);
    EXPECT_EQ(lists::findViewer(tags, lists::viewerTag("/p/A.PO1", "عزوم ال")), -1);
    EXPECT_EQ(lists::findViewer({}, moments), -1);
}
