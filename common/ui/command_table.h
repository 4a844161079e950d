#pragma once
// A program's menu commands by key: each key is spelled once, with what it
// runs and when it is offered. Indexed items ("MnuRecentFile(3)") are found
// under their stem ("MnuRecentFile") and get their number.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/core/kalder_enums.h"

class QWidget;

class CommandTable {
public:
    using Run = std::function<void()>;
    using RunIndexed = std::function<void(int index)>;
    using Rule = std::function<bool()>;

    // A key registered twice is a programming error: it throws.
    void add(const std::string& key, Run run, Rule enabled = {});
    void addIndexed(const std::string& stem, RunIndexed run, Rule enabled = {});

    // The command of key ran; false when no command is registered for it.
    bool run(const std::string& key) const;
    bool contains(const std::string& key) const;
    // A registered key without a rule is always offered; an unknown one never.
    bool enabled(const std::string& key) const;

    // Every exact key, and every stem of indexed items with "(" appended.
    std::vector<std::string> keys() const;

private:
    struct Entry {
        RunIndexed run;
        Rule enabled;
        bool indexed = false;
    };
    const Entry* find(const std::string& key, int& index) const;
    void insert(const std::string& key, Entry entry);

    std::map<std::string, Entry> entries_;
};

// What the shell's own menu keys do in one program. An action left empty
// keeps its key out of the program's table.
struct ShellCommands {
    QWidget* window = nullptr;
    std::function<void(int n)> toggleToolbar;   // "MnuVeiwToolBar(n)"
    std::function<void(int n)> openRecentFile;  // "MnuRecentFile(n)"
    std::function<void()> toggleStatusBar;      // "MnuStatusBar"
    std::function<void()> resetToolbar;         // "mnuResetToolbar"
    std::function<void()> about;                // "mnuAbout"
    std::function<void(int n)> switchProgram;   // "mnuPrjLink(n)"
    // The help topics of "mnuHelpContents", "mnuShortDescription" and
    // "mnuNewVersion"; an empty topic leaves its key out.
    std::string contentsTopic = "Titel";
    std::string shortDescriptionTopic = "2";
    std::string newVersionTopic = "vorna_new";
    // A contents topic that follows the program's mode, in place of contentsTopic.
    std::function<std::string()> currentContentsTopic;
    VORNAPrograms helpProgram = static_cast<VORNAPrograms>(0);
};

// Registers the shell's keys of a program in its table.
void registerShellCommands(CommandTable& table, const ShellCommands& shell);

// The common exit question of a main window's close; true when the program
// may end. An error while asking ends the program as if answered yes.
bool askToEndProgram();

namespace KalTBar {
class Menu;
}

// The keys of the menu's commands (entries that are neither a sub-menu nor a
// separator) that find no command in the table: keys that route nowhere.
std::vector<std::string> menuKeysWithoutCommand(const KalTBar::Menu& menu, const CommandTable& table);
