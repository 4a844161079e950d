/*
 * Carries the recent-file list between the File menu and the stored settings. The menu's captions
 * and visibility are read into entries_, the settings object works on that array, and the result
 * is written back, so fromMenu comes before a settings call and toMenu after it.
 */
#include "common/ui/recent_files.h"

#include <QAction>

#include "platform/ui/kaltbar.h"

namespace {
QString entryKey(int i) { return QString("MnuRecentFile(%1)").arg(i); }
}  // namespace

void RecentFileItems::fromMenu() {
    for (int i = 0; i < 5; ++i) {
        const int at = menu_.MenuItemIndex(entryKey(i));
        // An entry without a positive menu index is skipped, and its slot in entries_ keeps what
        // it held.
        if (at <= 0) continue;
        const QAction* a = menu_.entryAction(at);
        entries_[static_cast<size_t>(i)].Caption = a->text().toStdString();
        entries_[static_cast<size_t>(i)].Visible = a->isVisible();
    }
}

void RecentFileItems::toMenu() {
    for (int i = 0; i < 5; ++i) {
        const int at = menu_.MenuItemIndex(entryKey(i));
        if (at <= 0) continue;
        KalTBar::MenuItem* it = menu_.entryItem(at);
        // Entry 0 is the separator, so only its visibility is set.
        if (i > 0) it->setCaption(QString::fromStdString(entries_[static_cast<size_t>(i)].Caption));
        it->setVisible(entries_[static_cast<size_t>(i)].Visible);
    }
}

void RecentFileItems::load() {
    fromMenu();
    settings_.Set_RecentFile(appTitle_, entries_);
    toMenu();
}

void RecentFileItems::putOnTop(const std::string& path) {
    fromMenu();
    settings_.SetFileAtTheTopList(path, appTitle_, entries_);
    toMenu();
}

std::string RecentFileItems::take(int n) {
    if (n <= 0) return {};
    fromMenu();
    std::string path = settings_.RecentFileI(appTitle_, n, entries_);
    toMenu();
    return path;
}

void RecentFileItems::hideAll() {
    for (int i = 0; i < 5; ++i) menu_.SetMenuItemVisible(entryKey(i), false);
}
