#pragma once
// The launcher on the start road, as its main runs it: one instance per user,
// the tray window, then the group's start-up (its splash, the last program);
// it lives on its tray menu and on the programs' calls.
#include <QLockFile>
#include <QTimer>

#include <memory>

#include "launcher/group/bas_vorna_group.h"
#include "launcher/tray/frm_vorna_group.h"
#include "program_common/shell/program_start.h"

namespace launcher {

// What the launcher's start makes: the instance lock, the group and its tray.
struct LauncherProgram {
    explicit LauncherProgram(std::unique_ptr<QLockFile> lock);
    std::unique_ptr<QLockFile> instance;
    BasVORNAGroup group;
    FrmVORNAGroup tray;
    QTimer groupStart;  // runs BasVORNAGroup::Main once the event loop runs
};

// The launcher as the start road takes it. A second instance ends at once
// (exit code 0) and leaves the running group alone.
progshell::ProgramDescription<LauncherProgram> launcherProgram();

}  // namespace launcher
