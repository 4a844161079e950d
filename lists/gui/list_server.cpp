#include "lists/gui/list_server.h"

#include <memory>

#include "common/core/cls_kalder.h"
#include "common/ui/program_bars.h"
#include "common/ui/program_server.h"
#include "lists/gui/frm_list_main.h"
#include "lists/gui/list_start.h"
#include "platform/automation/transport.h"

namespace lists {

namespace {

// The launcher's receiver slot of the list program in its change flags.
constexpr int kFlagSlot = 2;

class ClsListExeServer : public kalder::ProgramServer {
public:
    explicit ClsListExeServer(FrmListMain& window) : ProgramServer(actionsOf(window)) {}

private:
    static Actions actionsOf(FrmListMain& window) {
        Actions a = windowActions(window, kFlagSlot, VORNAPrograms::VORNAList);
        // The office name is read for every listing (its flag is only
        // cleared); units and number formats are read again here.
        a.rereads.firma = [] {};
        a.rereads.units = [] { readListUnits(); };
        a.rereads.numberFormats = [] { readListNumberFormats(); };
        a.open = [&window](const std::string& path) { window.reloadProject(path); };
        a.resetBars = [&window] { window.bars().ResetToolbars(window.StartMode); };
        return a;
    }
};

}  // namespace

bool serveListAutomation(FrmListMain& window, const std::string& socketName) {
    return plat::automation::serveAutomation(
        socketName, {{"ClsListExe", [&window] { return std::make_shared<ClsListExeServer>(window); }}});
}

}  // namespace lists
