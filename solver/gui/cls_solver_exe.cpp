/*
 * Forwards the calls that control the solver program to its main window: showing, hiding,
 * focusing, opening a project and closing. MDIShow prepares the window and brings up to date what
 * the group has marked as changed before it opens the project.
 */
#include "solver/gui/cls_solver_exe.h"

#include <QApplication>

#include "common/core/cls_kalder.h"
#include "program_common/units/bas_units.h"
#include "solver/core/solver_state.h"
#include "solver/gui/frm_solver.h"

ClsSolverExe::~ClsSolverExe() { window_.ExitProgram(1); }

std::shared_ptr<VornaGroupLink> ClsSolverExe::VORNAGroup() const { return window_.group(); }

void ClsSolverExe::setVORNAGroup(std::shared_ptr<VornaGroupLink> group) { window_.setGroup(std::move(group)); }

void ClsSolverExe::MDIHide() {
    // The toolbars are saved before the docks and the window are hidden.
    window_.SaveTBar();
    window_.setDockContainersVisible(false);
    window_.hide();
}

void ClsSolverExe::SetProgFocus() {
    window_.show();
    if (window_.isMinimized()) window_.showMaximized();
    // Pending events are handled first, so that showing takes effect before the window is raised.
    QApplication::processEvents();
    window_.raise();
    window_.activateWindow();
    QApplication::processEvents();
}

void ClsSolverExe::MDIShow(const std::string& StrPrjFileName) {
    SolverProjectState& p = solverProject();
    p.StartMode = 1;
    ClsKalder::VORNAProg = VORNAPrograms::VORNASolver;
    window_.setDockContainersVisible(true);
    window_.SetProgramBar(1);
    SetProgFocus();
    // A window without a group skips this. Each mark is cleared after the check, so a change is
    // read once.
    if (auto group = window_.group()) {
        if (group->Update_NumberFormat(kSolverUpdateIndex)) BasStart::ReadNumberFormats();
        group->setUpdate_NumberFormat(kSolverUpdateIndex, false);
        if (group->Update_mnuUnits(kSolverUpdateIndex)) BasStart::ReadUnits();
        group->setUpdate_mnuUnits(kSolverUpdateIndex, false);
    }
    // Set only while the project file is being opened.
    p.OpenFromLauncher = true;
    window_.openProjectFile(StrPrjFileName);
    p.OpenFromLauncher = false;
}

void ClsSolverExe::RestToolBar() { window_.ResetToolbars(); }
