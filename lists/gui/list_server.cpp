#include "lists/gui/list_server.h"

#include <QApplication>

#include <memory>

#include "common/ui/program_bars.h"
#include "lists/gui/frm_list_main.h"
#include "platform/automation/transport.h"

namespace lists {

namespace {

using plat::automation::Args;
using plat::automation::AutoObject;
using plat::automation::Value;

class ClsListExeServer : public plat::automation::DispatchObject {
public:
    explicit ClsListExeServer(FrmListMain& window) {
        property(
            "VORNAGroup", [this](Args&) { return group_ ? Value(group_) : Value(); },
            [this, &window](Args& a) {
                group_ = arg(a, a.empty() ? 0 : a.size() - 1).toObject();
                window.setGroup(group_);
                return Value();
            });
        method("MDIHide", [&window](Args&) {
            window.SaveTBar();
            window.hide();
            return Value();
        });
        method("SetProgFocus", [&window](Args&) {
            window.showNormal();
            window.raise();
            window.activateWindow();
            return Value();
        });
        method("MDIShow", [&window](Args& a) {
            window.bars().SetProgramBar(window.StartMode);
            window.show();
            const std::string path = a.empty() ? std::string() : arg(a, 0).toString();
            const ListProject* p = window.project();
            if (!path.empty() && (!p || p->CompleteFileName != path)) window.openProject(path);
            return Value();
        });
        method("RestToolBar", [&window](Args&) {
            window.bars().ResetToolbars(window.StartMode);
            return Value();
        });
    }

private:
    std::shared_ptr<AutoObject> group_;
};

}  // namespace

bool serveListAutomation(FrmListMain& window, const std::string& socketName) {
    return plat::automation::serveAutomation(
        socketName, {{"ClsListExe", [&window] { return std::make_shared<ClsListExeServer>(window); }}});
}

}  // namespace lists
