#include "data_editor/shell/data_server.h"

#include <QApplication>
#include <QMdiArea>

#include <memory>

#include "common/core/cls_kalder.h"
#include "data_editor/shell/data_shell.h"
#include "data_editor/shell/frm_data.h"
#include "platform/automation/transport.h"

namespace DataShell {

void MDIHide(FrmData& window) {
    window.SaveTBar();
    window.setContainersActive(false);
    window.hide();
}

void SetProgFocus(FrmData& window) {
    window.show();
    if (window.isMinimized()) window.showMaximized();
    QApplication::processEvents();
    window.raise();
    window.activateWindow();
    QApplication::processEvents();
}

void MDIShow(FrmData& window, const std::string& StrPrjFileName) {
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
    p.MDIShowOpening = true;
    window.OpenProjectFromCommand(StrPrjFileName);
    p.MDIShowOpening = false;
}

namespace {

using plat::automation::Args;
using plat::automation::Value;

class ClsDataExeServer : public plat::automation::DispatchObject {
public:
    explicit ClsDataExeServer(FrmData& window) : window_(window) {
        property(
            "VORNAGroup", [](Args&) { return project().VORNAGroup ? Value(project().VORNAGroup) : Value(); },
            [](Args& a) {
                project().VORNAGroup = arg(a, a.empty() ? 0 : a.size() - 1).toObject();
                return Value();
            });
        method("MDIHide", [this](Args&) {
            MDIHide(window_);
            return Value();
        });
        method("SetProgFocus", [this](Args&) {
            SetProgFocus(window_);
            return Value();
        });
        method("MDIShow", [this](Args& a) {
            MDIShow(window_, a.empty() ? std::string() : arg(a, 0).toString());
            return Value();
        });
        method("RestToolBar", [this](Args&) {
            window_.ResetToolBars();
            return Value();
        });
    }

private:
    FrmData& window_;
};

}  // namespace

bool serveDataAutomation(FrmData& window, const std::string& socketName) {
    return plat::automation::serveAutomation(
        socketName, {{"ClsDataExe", [&window] { return std::make_shared<ClsDataExeServer>(window); }}},
        // Released by the launcher: end without packing or calling back.
        [&window] { window.ExitProgram(true); });
}

}  // namespace DataShell
