#pragma once
// The recent-file entries "MnuRecentFile(0)" (the separator) to
// "MnuRecentFile(4)" of a program's keyed File menu over the stored list of
// the program (ClsInerfaceSetting).
#include <string>

#include "common/core/cls_inerface_setting.h"

namespace KalTBar {
class Menu;
}

class RecentFileItems {
public:
    RecentFileItems(KalTBar::Menu& menu, std::string appTitle) : menu_(menu), appTitle_(std::move(appTitle)) {}

    // The entries from the stored list.
    void load();
    // The file at the top of the list and of the entries.
    void putOnTop(const std::string& path);
    // The stored path of entry n (1..4) when the file still exists, else
    // empty (a vanished file is reported and its entry dropped).
    std::string take(int n);
    // Every entry out of sight (after an error).
    void hideAll();

private:
    void fromMenu();
    void toMenu();

    KalTBar::Menu& menu_;
    std::string appTitle_;
    RecentMenu entries_{};
    ClsInerfaceSetting settings_;
};
