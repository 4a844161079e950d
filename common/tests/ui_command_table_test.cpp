// The keyed command table and the shell's own keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/ui/command_table.h"

TEST(CommandTable, RunsTheCommandOfItsKeyAndIndexedItemsWithTheirNumber) {
    CommandTable t;
    std::vector<std::string> ran;
    // Captured by reference, so flipping it later shows that the condition is asked at each
    // enabled() call and not once when the command is added.
    bool offered = false;
    t.add("mnuOpen", [&] { ran.push_back("open"); });
    t.add("mnuPrint", [&] { ran.push_back("print"); }, [&] { return offered; });
    t.addIndexed("MnuRecentFile", [&](int n) { ran.push_back("recent " + std::to_string(n)); });

    EXPECT_TRUE(t.run("mnuOpen"));
    EXPECT_TRUE(t.run("MnuRecentFile(3)"));
    // The command runs although its condition still answers false. Only enabled() heeds the
    // condition, so a caller that wants it respected has to ask first.
    EXPECT_TRUE(t.run("mnuPrint"));
    EXPECT_EQ(ran, (std::vector<std::string>{"open", "recent 3", "print"}));

    EXPECT_TRUE(t.enabled("mnuOpen"));
    EXPECT_FALSE(t.enabled("mnuPrint"));
    offered = true;
    EXPECT_TRUE(t.enabled("mnuPrint"));
    EXPECT_TRUE(t.enabled("MnuRecentFile(1)"));
}

TEST(CommandTable, UnknownKeysRunNothingAndAreNotOffered) {
    CommandTable t;
    int runs = 0;
    t.add("mnuOpen", [&] { ++runs; });
    t.addIndexed("MnuRecentFile", [&](int) { ++runs; });
    // Near misses of both kinds: a plain key with an extra letter or a number, and an indexed key
    // with no number, an unclosed one or a longer name.
    for (const char* key : {"mnuOpenX", "mnuOpen(1)", "MnuRecentFile", "MnuRecentFile(", "MnuRecentFileX(1)", ""}) {
        EXPECT_FALSE(t.run(key)) << key;
        EXPECT_FALSE(t.contains(key)) << key;
        EXPECT_FALSE(t.enabled(key)) << key;
    }
    EXPECT_EQ(runs, 0);
}

TEST(CommandTable, AKeyIsSpelledOnce) {
    CommandTable t;
    t.add("mnuOpen", [] {});
    EXPECT_THROW(t.add("mnuOpen", [] {}), std::logic_error);
    t.addIndexed("MnuRecentFile", [](int) {});
    EXPECT_THROW(t.addIndexed("MnuRecentFile", [](int) {}), std::logic_error);
    EXPECT_THROW(t.add("mnuEmpty", nullptr), std::logic_error);
    // An indexed command is listed with its opening bracket. Capital M sorts before small m, and
    // the refused mnuEmpty leaves no entry behind.
    EXPECT_EQ(t.keys(), (std::vector<std::string>{"MnuRecentFile(", "mnuOpen"}));
}

TEST(ShellCommands, RegistersOnlyTheKeysAProgramGives) {
    CommandTable t;
    ShellCommands shell;
    int bar = -1, link = -1;
    shell.toggleToolbar = [&](int n) { bar = n; };
    shell.switchProgram = [&](int n) { link = n; };
    // With the topic emptied, mnuNewVersion stays unregistered, just as the keys whose callbacks
    // are not set here.
    shell.newVersionTopic.clear();
    registerShellCommands(t, shell);
    EXPECT_TRUE(t.run("MnuVeiwToolBar(2)"));
    EXPECT_TRUE(t.run("mnuPrjLink(5)"));
    EXPECT_EQ(bar, 2);
    EXPECT_EQ(link, 5);
    EXPECT_TRUE(t.contains("mnuHelpContents"));
    EXPECT_TRUE(t.contains("mnuShortDescription"));
    for (const char* key : {"mnuNewVersion", "MnuRecentFile(1)", "MnuStatusBar", "mnuResetToolbar", "mnuAbout"})
        EXPECT_FALSE(t.contains(key)) << key;
}
