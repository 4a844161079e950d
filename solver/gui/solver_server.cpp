/*
 * Carries calls both ways between the launcher and the solver window: calls, property reads and
 * property writes on the group link become by-name requests to the remote object, while requests
 * arriving by name run handlers that forward to the wrapped exe_.
 */
#include "solver/gui/solver_server.h"

#include "platform/automation/transport.h"
#include "solver/gui/frm_solver.h"

using plat::automation::Args;
using plat::automation::Value;

void RemoteVornaGroup::SwitchProg(int FromProg, int ToProg) { group_->call("SwitchProg", {FromProg, ToProg}); }

void RemoteVornaGroup::Update_File(int FromProg) { group_->call("Update_File", {FromProg}); }

void RemoteVornaGroup::setPrjFileName(const std::string& name) { group_->let("PrjFileName", {name}); }

void RemoteVornaGroup::VORNAGroup_EndProg() { group_->call("VORNAGroup_EndProg"); }

bool RemoteVornaGroup::Update_NumberFormat(int index) { return group_->get("Update_NumberFormat", {index}).toBool(); }

// The index travels first and the new value last, so index 2 with true is sent as {2, true}; the
// getter sends the index alone.
void RemoteVornaGroup::setUpdate_NumberFormat(int index, bool value) {
    group_->let("Update_NumberFormat", {index, value});
}

bool RemoteVornaGroup::Update_mnuUnits(int index) { return group_->get("Update_mnuUnits", {index}).toBool(); }

void RemoteVornaGroup::setUpdate_mnuUnits(int index, bool value) { group_->let("Update_mnuUnits", {index, value}); }

ClsSolverExeServer::ClsSolverExeServer(frmSolver& window) : exe_(window) {
    property(
        "VORNAGroup",
        [this](Args&) {
            // Only a RemoteVornaGroup holds an object that can be handed back; with no link, or
            // another kind of link, the caller gets an empty Value.
            auto link = std::dynamic_pointer_cast<RemoteVornaGroup>(exe_.VORNAGroup());
            return link ? Value(link->object()) : Value();
        },
        [this](Args& a) {
            auto group = arg(a, 0).toObject();
            // An empty object clears the link, since a wrapper around null would dereference it on
            // its first call.
            exe_.setVORNAGroup(group ? std::make_shared<RemoteVornaGroup>(group) : nullptr);
            return Value();
        });
    method("MDIHide", [this](Args&) {
        exe_.MDIHide();
        return Value();
    });
    method("SetProgFocus", [this](Args&) {
        exe_.SetProgFocus();
        return Value();
    });
    method("MDIShow", [this](Args& a) {
        exe_.MDIShow(arg(a, 0).toString());
        return Value();
    });
    method("RestToolBar", [this](Args&) {
        exe_.RestToolBar();
        return Value();
    });
}

bool serveSolverAutomation(frmSolver& window, const std::string& socketName) {
    // The factory makes a new server object on each run and captures the window by reference, so
    // the window must outlive the serving.
    return plat::automation::serveAutomation(
        socketName, {{"ClsSolverExe", [&window] { return std::make_shared<ClsSolverExeServer>(window); }}});
}
