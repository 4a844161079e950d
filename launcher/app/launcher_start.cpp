#include "launcher/app/launcher_start.h"

#include <QApplication>
#include <QSocketNotifier>

#include <string>

#include "common/ui/kalder_ui.h"
#include "platform/core/paths.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace launcher {

namespace {

#ifndef _WIN32
int gSignalPipe[2] = {-1, -1};

void onTerminate(int) {
    const char c = 1;
    (void)!::write(gSignalPipe[1], &c, 1);
}

// A request to end (log-out, kill) closes the group as its tray command does.
void closeOnTerminate(LauncherProgram& program) {
    if (gSignalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) != 0) return;
    // The notifier goes with the tray window, so it never reaches a group that is gone.
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &program.tray);
    BasVORNAGroup& group = program.group;
    QObject::connect(notifier, &QSocketNotifier::activated, &program.tray, [&group, notifier] {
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

LauncherProgram::LauncherProgram(std::unique_ptr<QLockFile> lock) : instance(std::move(lock)), tray(group) {
    groupStart.setSingleShot(true);
    groupStart.setInterval(0);
}

progshell::ProgramDescription<LauncherProgram> launcherProgram() {
    progshell::ProgramDescription<LauncherProgram> d;
    d.title = kAppTitle;
    // The group shows the splash itself, at every start (BasVORNAGroup::Main).
    d.analysisServices = true;
    d.makeWindow = [](const progshell::ProgramArguments&) -> std::unique_ptr<LauncherProgram> {
        QApplication::setQuitOnLastWindowClosed(false);
        ClsKalderUi::GetHelpFileName("vorna");  // in the help language chosen in any program
        auto instance = std::make_unique<QLockFile>(QString::fromStdString(plat::settingsFileForWrite("vornaqe9.lock")));
        instance->setStaleLockTime(0);
        if (!instance->tryLock(0)) return nullptr;
        auto program = std::make_unique<LauncherProgram>(std::move(instance));
        program->tray.Form_Load();
        return program;
    };
    d.startByUser = [](LauncherProgram& program, const progshell::ProgramArguments& args) {
#ifndef _WIN32
        closeOnTerminate(program);
#endif
        // The text after the program name, handed on whole as one project path.
        const std::string commandLine = args.commandLine();
        BasVORNAGroup& group = program.group;
        QObject::connect(&program.groupStart, &QTimer::timeout, &program.tray,
                         [&group, commandLine] { group.Main(commandLine); });
        program.groupStart.start();
        return true;
    };
    return d;
}

}  // namespace launcher
