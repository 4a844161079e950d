#include "data_editor/shell/data_server.h"

#include <QApplication>
#include <QMdiArea>

#include <filesystem>
#include <memory>
#include <system_error>

#include "common/core/cls_kalder.h"
#include "common/ui/program_server.h"
#include "data_editor/core/global_data.h"
#include "data_editor/shell/data_shell.h"
#include "data_editor/shell/frm_data.h"
#include "platform/automation/transport.h"

namespace DataShell {

void MDIHide(FrmData& window) {
    window.SaveTBar();
    window.setContainersActive(false);
    window.hide();
}

void SetProgFocus(FrmData& window) { kalder::setProgramFocus(window); }

namespace {

// Server mode, the program bar, the window in front and an open net editor closed.
void prepareShow(FrmData& window) {
    ProjectState& p = project();
    p.StartMode = 1;
    ClsKalder::VORNAProg = VORNAPrograms::VORNAData;
    window.SetProgramBar(1);
    SetProgFocus(window);
    window.setContainersActive(true);
    const bool netEditorOpen = !window.mdiArea()->subWindowList().isEmpty();
    if (netEditorOpen && CloseNetEditorHook) {
        CloseNetEditorHook();
        window.SetProgramBar(1);
    }
    if (!window.mdiArea()->subWindowList().isEmpty()) window.SetProgramBar(0);
}

// The path names the project that is open (the launcher brings the window forward).
bool isOpenProject(const std::string& path) {
    if (path.empty() || GLOBAL::Proda.empty()) return false;
    std::error_code ec;
    const bool same = std::filesystem::equivalent(path, headerPath(), ec);
    return ec ? path == headerPath() : same;
}

void openShown(FrmData& window, const std::string& path) {
    struct Opening {
        explicit Opening(bool again) {
            project().MDIShowOpening = true;
            project().ShownAgain = again;
        }
        ~Opening() { project().MDIShowOpening = project().ShownAgain = false; }
    } opening(isOpenProject(path));
    window.OpenProjectFromCommand(path);
}

}  // namespace

void MDIShow(FrmData& window, const std::string& StrPrjFileName) {
    prepareShow(window);
    openShown(window, StrPrjFileName);
}

void ReleasedByLauncher(FrmData& window) {
    if (!window.mdiArea()->subWindowList().isEmpty() && CloseNetEditorHook && !CloseNetEditorHook()) {
        // kept: no launcher to call back any more
        ProjectState& p = project();
        p.VORNAGroup.reset();
        p.StartMode = 0;
        window.show();
        return;
    }
    window.ExitProgram(true);
}

namespace {

// The data editor sets the launcher's settings flags and reads none of them.
std::shared_ptr<plat::automation::AutoObject> makeServer(FrmData& window) {
    kalder::ProgramServer::Actions a;
    a.window = &window;
    a.group = [] { return project().VORNAGroup; };
    a.setGroup = [](std::shared_ptr<plat::automation::AutoObject> g) { project().VORNAGroup = std::move(g); };
    a.hide = [&window] { MDIHide(window); };
    a.beforeShow = [&window] { prepareShow(window); };
    a.open = [&window](const std::string& path) { openShown(window, path); };
    a.resetBars = [&window] { window.ResetToolBars(); };
    return std::make_shared<kalder::ProgramServer>(std::move(a));
}

}  // namespace

bool serveDataAutomation(FrmData& window, const std::string& socketName) {
    return plat::automation::serveAutomation(
        socketName, {{"ClsDataExe", [&window] { return makeServer(window); }}},
        // Released by the launcher: end without packing or calling back.
        [&window] { ReleasedByLauncher(window); });
}

}  // namespace DataShell
