/*
 * The list program is described here to the shared start code as a set of callbacks: create the
 * window, serve automation, or start for a user. Both ways in use makeListWindow(), which reads
 * units and number formats before the window is constructed.
 */
#include "lists/gui/list_start.h"

#include <QApplication>

#include "common/core/cls_kalder.h"
#include "common/ui/kalder_ui.h"
#include "lists/gui/frm_list_main.h"
#include "lists/gui/list_server.h"
#include "platform/core/hook_registry.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/qt/qt_interaction.h"
#include "program_common/units/bas_units.h"

namespace lists {

void declareListHooks() {
    // The list library's seams are the main window's (see FrmListMain).
}

void readListUnits() {
    try {
        BasStart::ReadUnits();
    } catch (...) {
        // A failed read may have set some of the units already, so the whole set is replaced by
        // the defaults instead of keeping a mixture.
        unitSettings() = UnitSettings{};
    }
}

void readListNumberFormats() { BasStart::ReadNumberFormats(); }

namespace {

std::unique_ptr<FrmListMain> makeListWindow(int startMode) {
    ClsKalder::VORNAProg = VORNAPrograms::VORNAList;
    readListUnits();
    readListNumberFormats();
    ClsKalderUi::GetHelpFileName("vorna");  // in the help language chosen in any program
    auto window = std::make_unique<FrmListMain>(nullptr, startMode);
    // Message boxes get the window as parent when the Qt interaction is active; another
    // implementation is left as it is.
    if (auto* ui = dynamic_cast<plat::QtInteraction*>(&plat::interaction())) ui->setParentWidget(window.get());
    return window;
}

}  // namespace

progshell::ProgramDescription<FrmListMain> listProgram() {
    progshell::ProgramDescription<FrmListMain> d;
    d.title = "VORNA-جداول";
    d.splashText = "- جداول";
    d.analysisServices = true;
    d.declareHooks = {declareListHooks};
    d.makeWindow = [](const progshell::ProgramArguments& args) { return makeListWindow(args.startMode()); };
    d.serve = [](FrmListMain& window, const std::string& socket) { return serveListAutomation(window, socket); };
    d.startByUser = [](FrmListMain& window, const progshell::ProgramArguments& args) {
        window.show();
        const std::string project = args.projectPath();
        // The window is already visible when the project opens. Without a project path it just
        // stays open.
        if (!project.empty()) window.openProject(project, true);
        return true;
    };
    return d;
}

// The window is built directly, without the serve and startByUser callbacks, so showing it is left
// to the caller, who owns it.
std::unique_ptr<FrmListMain> startListProgram(QApplication& app, int startMode) {
    progshell::prepareProgram(app, listProgram());
    return makeListWindow(startMode);
}

}  // namespace lists
