/*
 * Keeps a program's menu commands in one map and runs them by key. add and addIndexed both end in
 * insert, which refuses incomplete and repeated entries; find is the single lookup behind run,
 * contains and enabled. Plain and indexed commands share one entry type, whose action takes the
 * index. registerShellCommands fills a table with the common keys, and menuKeysWithoutCommand
 * holds a menu against a filled table.
 */
#include "common/ui/command_table.h"

#include <QAction>

#include <stdexcept>

#include "common/core/cls_kalder.h"
#include "common/ui/interface_layout.h"
#include "common/ui/kalder_ui.h"
#include "platform/ui/kaltbar.h"

void CommandTable::insert(const std::string& key, Entry entry) {
    if (key.empty() || !entry.run) throw std::logic_error("command without key or action");
    if (!entries_.emplace(key, std::move(entry)).second) throw std::logic_error("command key registered twice: " + key);
}

void CommandTable::add(const std::string& key, Run run, Rule enabled) {
    // Tested before wrapping, because the lambda below is never empty and would hide a missing
    // action from insert.
    if (!run) throw std::logic_error("command without action: " + key);
    insert(key, Entry{[run = std::move(run)](int) { run(); }, std::move(enabled), false});
}

void CommandTable::addIndexed(const std::string& stem, RunIndexed run, Rule enabled) {
    // The "(" keeps an indexed stem apart from a plain key with the same name.
    insert(stem + "(", Entry{std::move(run), std::move(enabled), true});
}

const CommandTable::Entry* CommandTable::find(const std::string& key, int& index) const {
    index = -1;
    if (auto it = entries_.find(key); it != entries_.end() && !it->second.indexed) return &it->second;
    const auto open = key.find('(');
    if (open == std::string::npos || key.back() != ')') return nullptr;
    // "MnuRecentFile(3)" is cut to "MnuRecentFile(", the form addIndexed stores.
    const auto it = entries_.find(key.substr(0, open + 1));
    if (it == entries_.end() || !it->second.indexed) return nullptr;
    index = ClsInerfaceSettingUi::GetIndexFromKey(key);
    return &it->second;
}

bool CommandTable::run(const std::string& key) const {
    int index = -1;
    const Entry* e = find(key, index);
    if (!e) return false;
    // The enabled rule is not asked here; a plain command ignores the index of -1.
    e->run(index);
    return true;
}

bool CommandTable::contains(const std::string& key) const {
    int index = -1;
    return find(key, index) != nullptr;
}

bool CommandTable::enabled(const std::string& key) const {
    int index = -1;
    const Entry* e = find(key, index);
    return e && (!e->enabled || e->enabled());
}

std::vector<std::string> CommandTable::keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) out.push_back(key);
    return out;
}

void registerShellCommands(CommandTable& table, const ShellCommands& shell) {
    // An empty action is skipped, since addIndexed and add would throw on it.
    if (shell.toggleToolbar) table.addIndexed("MnuVeiwToolBar", shell.toggleToolbar);
    if (shell.openRecentFile) table.addIndexed("MnuRecentFile", shell.openRecentFile);
    if (shell.switchProgram) table.addIndexed("mnuPrjLink", shell.switchProgram);
    if (shell.toggleStatusBar) table.add("MnuStatusBar", shell.toggleStatusBar);
    if (shell.resetToolbar) table.add("mnuResetToolbar", shell.resetToolbar);
    if (shell.about) table.add("mnuAbout", shell.about);
    const auto help = [&](const char* key, const std::string& topic) {
        if (topic.empty()) return;
        // Copied, so the command does not depend on shell, which may be gone when the menu is
        // used.
        const VORNAPrograms program = shell.helpProgram;
        table.add(key, [topic, program] { ClsKalder::ShowHelp(topic, program); });
    };
    if (shell.currentContentsTopic) {
        const VORNAPrograms program = shell.helpProgram;
        const auto topic = shell.currentContentsTopic;
        // The topic is asked for at each click, so it can change while the program runs.
        table.add("mnuHelpContents", [topic, program] { ClsKalder::ShowHelp(topic(), program); });
    } else {
        help("mnuHelpContents", shell.contentsTopic);
    }
    help("mnuShortDescription", shell.shortDescriptionTopic);
    help("mnuNewVersion", shell.newVersionTopic);
}

bool askToEndProgram() {
    try {
        return ClsKalderUi::ExitMessage(nullptr, 0);
    } catch (...) {
        return true;
    }
}

std::vector<std::string> menuKeysWithoutCommand(const KalTBar::Menu& menu, const CommandTable& table) {
    std::vector<std::string> out;
    for (int i = 1; i <= menu.count(); ++i) {
        const KalTBar::MenuItem* item = menu.entryItem(i);
        // An entry with children only opens a sub-menu and needs no command.
        if (!item || !menu.childIndexes(i).isEmpty()) continue;
        const std::string key = menu.MenuItemKey(i).toStdString();
        const QAction* action = menu.entryAction(i);
        const bool separator = item->Caption().trimmed() == "-" || (action && action->isSeparator());
        if (key.empty() || separator || menu.submenu(i)) continue;
        if (!table.contains(key)) out.push_back(key);
    }
    return out;
}
