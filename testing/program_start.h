#pragma once
// The start-up of a program under test: the test process's QApplication, a
// scratch root with the program's settings folders, and what the start road
// left in the hook registry.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/hook_registry.h"
#include "platform/core/paths.h"
#include "platform/ui/kaltbar.h"
#include "testing/action_click.h"

namespace vorna_test {

namespace fs = std::filesystem;

// Events run until condition() holds; false when it did not within ms.
template <class F>
bool waitFor(F condition, int ms = 2000) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// A menu item clicked as a user clicks it (see clickAction): visible and
// enabled in menus that open, triggered, then its events run.
inline void clickMenuItem(QObject& window, const std::string& key) { clickAction(window, key); }

// The QApplication of the test process, made on the first call (named for the process).
inline QApplication& testApplication(const char* name) {
    static int argc = 1;
    static std::string arg0 = name;
    static char* argv[] = {arg0.data(), nullptr};
    static QApplication* a = qApp ? static_cast<QApplication*>(qApp) : new QApplication(argc, argv);
    return *a;
}

// The QApplication of the test process, its persistent settings store kept in
// `settings` (set on the first call, before the application is made).
inline QApplication& testApplicationWithSettings(const char* name, const fs::path& settings) {
    static const bool set = (qputenv("VORNA_SETTINGS_DIR", QByteArray::fromStdString(settings.string())), true);
    (void)set;
    return testApplication(name);
}

// A fresh folder /tmp/<prefix>_XXXXXX for one test, with the program's user
// settings folder ("user", made) and shipped defaults ("defaults") under it;
// with ownSettings the persistent settings store keeps this test's values in
// "settings" too. The caller removes the folder.
inline fs::path programTestRoot(const std::string& prefix, bool ownSettings = false) {
    std::string tmpl = "/tmp/" + prefix + "_XXXXXX";
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("no scratch folder for " + prefix);
    const fs::path root = tmpl;
    if (ownSettings) qputenv("VORNA_SETTINGS_DIR", QByteArray::fromStdString((root / "settings").string()));
    fs::create_directories(root / "user");
    plat::setUserSettingsFolder((root / "user").string() + "/");
    plat::setShippedDefaultsFolder((root / "defaults").string() + "/");
    return root;
}

// Names one a line, for a failure message.
inline std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += n + "\n";
    return s;
}

// True when the hook of that name is declared and set.
inline bool hookInstalled(const std::string& name) {
    const auto entries = plat::hookRegistry().entries();
    return std::any_of(entries.begin(), entries.end(),
                       [&](const plat::HookEntry& e) { return e.name == name && e.isSet && e.isSet(); });
}

// The hooks of the analysis services that a program showing the splash and the
// project check has installed after its start.
inline const std::vector<std::string> kAnalysisStartHooks{"VORNAClass::ShowSplashHook", "VORNAClass::EndSplashHook",
                                                          "VORNAClass::ProjectCheckDialogHook"};

// The caption of recent file n of a keyed menu; empty when the entry is hidden.
inline QString recentFileCaption(KalTBar::Menu& menu, int n) {
    KalTBar::MenuItem* item = menu.entryItem(menu.MenuItemIndex(QString("MnuRecentFile(%1)").arg(n)));
    return item && item->Visible() ? item->Caption() : QString();
}

// Answers every message box OK while it lives, so that none is left waiting.
class MessageBoxesAnsweredOk {
public:
    MessageBoxesAnsweredOk() {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(QMessageBox::Ok);
        });
        timer_.start(50);
    }

private:
    QTimer timer_;
};

}  // namespace vorna_test
