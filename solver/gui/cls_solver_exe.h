#pragma once
// The class the launcher drives: shows, hides and focuses the solver, hands it
// the project file and resets its bars. The launcher's group object is called
// through VornaGroupLink (the transport between the processes is separate).
#include <memory>
#include <string>

class frmSolver;

// The members of the launcher's group object that the solver calls.
class VornaGroupLink {
public:
    virtual ~VornaGroupLink() = default;
    virtual void SwitchProg(int FromProg, int ToProg) = 0;
    virtual void Update_File(int FromProg) = 0;
    virtual void setPrjFileName(const std::string& name) = 0;
    virtual void VORNAGroup_EndProg() = 0;
    virtual bool Update_NumberFormat(int index) = 0;
    virtual void setUpdate_NumberFormat(int index, bool value) = 0;
    virtual bool Update_mnuUnits(int index) = 0;
    virtual void setUpdate_mnuUnits(int index, bool value) = 0;
};

// The solver's own index in the launcher's update flags.
constexpr int kSolverUpdateIndex = 4;

class ClsSolverExe {
public:
    explicit ClsSolverExe(frmSolver& window) : window_(window) {}
    ~ClsSolverExe();  // Class_Terminate: leaves without packing or calling the launcher

    std::shared_ptr<VornaGroupLink> VORNAGroup() const;
    void setVORNAGroup(std::shared_ptr<VornaGroupLink> group);
    void MDIHide();
    void SetProgFocus();
    void MDIShow(const std::string& StrPrjFileName);
    void RestToolBar();

private:
    frmSolver& window_;
};
