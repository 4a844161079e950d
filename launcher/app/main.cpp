// Start of the launcher: one instance per user, the tray window, then the
// group's start-up; it lives on its tray menu and on the programs' calls.
#include <QApplication>
#include <QLockFile>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStatusBar>
#include <QSocketNotifier>
#include <QTimer>
#include <string>

#include "analysis/splash/analysis_gui_start.h"
#include "analysis/splash/frm_splash.h"
#include "launcher/group/bas_vorna_group.h"
#include "launcher/tray/frm_vorna_group.h"
#include "platform/core/paths.h"
#include "platform/qt/qt_interaction.h"
#include "platform/qt/qt_settings_store.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

#ifndef _WIN32
int gSignalPipe[2] = {-1, -1};

void onTerminate(int) {
    const char c = 1;
    (void)!::write(gSignalPipe[1], &c, 1);
}

// A request to end (log-out, kill) closes the group as its tray command does.
void closeOnTerminate(launcher::BasVORNAGroup& group) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [&group, notifier] {
        char c = 0;
        (void)!::read(gSignalPipe[0], &c, 1);
        notifier->setEnabled(false);
        group.PostClose();
    });
    struct sigaction sa {};
    sa.sa_handler = onTerminate;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
}
#endif

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(launcher::kAppTitle);
    QApplication::setQuitOnLastWindowClosed(false);
    startAnalysisGui(app);  // Arabic texts, right to left, style, icons, splash
    plat::QtSettingsStore::install();

    // A second instance ends at once and leaves the running group alone.
    QLockFile instance(QString::fromStdString(plat::settingsFileForWrite("vornaqe9.lock")));
    instance.setStaleLockTime(0);
    if (!instance.tryLock(0)) return 0;

    plat::QtInteraction::install();
    launcher::BasVORNAGroup group;
    launcher::FrmVORNAGroup tray(group);
    tray.Form_Load();
#ifndef _WIN32
    closeOnTerminate(group);
#endif

    // The text after the program name, handed on whole as one project path.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    QTimer::singleShot(0, &tray, [&group, commandLine] { group.Main(commandLine); });
    return app.exec();
}
