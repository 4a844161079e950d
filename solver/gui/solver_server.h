#pragma once
// ClsSolverExe as an out-of-process server: its members by name over the
// automation transport, and the launcher's group object called back by name.
#include <memory>
#include <string>

#include "platform/automation/auto_value.h"
#include "solver/gui/cls_solver_exe.h"

class frmSolver;

// The launcher's group object, reached by member name.
class RemoteVornaGroup : public VornaGroupLink {
public:
    explicit RemoteVornaGroup(std::shared_ptr<plat::automation::AutoObject> group) : group_(std::move(group)) {}
    void SwitchProg(int FromProg, int ToProg) override;
    void Update_File(int FromProg) override;
    void setPrjFileName(const std::string& name) override;
    void VORNAGroup_EndProg() override;
    bool Update_NumberFormat(int index) override;
    void setUpdate_NumberFormat(int index, bool value) override;
    bool Update_mnuUnits(int index) override;
    void setUpdate_mnuUnits(int index, bool value) override;
    const std::shared_ptr<plat::automation::AutoObject>& object() const { return group_; }

private:
    std::shared_ptr<plat::automation::AutoObject> group_;
};

// The members of ClsSolverExe by name: VORNAGroup (get, let), MDIHide,
// SetProgFocus, MDIShow(StrPrjFileName), RestToolBar. Dropping the last
// reference ends the program (ClsSolverExe's Class_Terminate).
class ClsSolverExeServer : public plat::automation::DispatchObject {
public:
    explicit ClsSolverExeServer(frmSolver& window);

private:
    ClsSolverExe exe_;
};

// Starts serving ClsSolverExe on the socket named after "--automation".
// False when the socket cannot be opened.
bool serveSolverAutomation(frmSolver& window, const std::string& socketName);
