#pragma once
// What the automation servers of the programs share: the launcher's
// callback object (`VORNAGroup`), `MDIHide`, `SetProgFocus`, `MDIShow` and
// `RestToolBar`, and the launcher's settings-changed flags, read and cleared
// once per `MDIShow`. A program gives its window's actions and adds its own
// members (`MDIDrawSection`, ...) to the same object.
#include <functional>
#include <memory>
#include <string>

#include "common/core/cls_kalder.h"
#include "platform/automation/auto_value.h"

class QWidget;

namespace kalder {

// What the program re-reads when the launcher flags a change of its settings.
struct LauncherRereads {
    std::function<void()> firma;          // office name lines
    std::function<void()> units;          // "Units"
    std::function<void()> numberFormats;  // "NOFORMAT"
};

// Reads this program's flags of `Update_Firma`, `Update_NumberFormat` and
// `Update_mnuUnits` (index = the program's receiver slot), calls the re-read
// of each flag that is set and clears it; a flag without a re-read is
// neither read nor cleared (the launcher keeps it for its owner). A failing call of the group
// object is left to the caller's error trap; a failing re-read keeps the old
// values and clears its flag all the same.
void takeLauncherFlags(const std::shared_ptr<plat::automation::AutoObject>& group, int index,
                       const LauncherRereads& rereads);

// `SetProgFocus`: visible, a minimised window maximised, pending messages
// processed, raised to the front, pending messages processed again.
void setProgramFocus(QWidget& window);

// The server object of a program over its main window.
class ProgramServer : public plat::automation::DispatchObject {
public:
    struct Actions {
        int flagIndex = -1;  // receiver slot of the launcher's flags; -1: none
        std::function<std::shared_ptr<plat::automation::AutoObject>()> group;
        std::function<void(std::shared_ptr<plat::automation::AutoObject>)> setGroup;
        std::function<void()> hide;                     // `MDIHide` (bars saved, containers hidden)
        std::function<void()> beforeShow;               // start mode 1, program index, bars shown
        std::function<void(const std::string&)> open;   // a non-empty `MDIShow` name: (re)open it
        std::function<void()> resetBars;                // `RestToolBar`
        std::function<void()> afterShow;                // end of `MDIShow`: after the re-reads and any opening
        QWidget* window = nullptr;
        LauncherRereads rereads;
    };
    explicit ProgramServer(Actions actions);

    // The actions over a main window that keeps the group object (group(),
    // setGroup()), saves its bars before it hides (SaveTBar()) and shows its
    // program bar as the launcher's server (StartMode, SetProgramBar()); the
    // program adds the rest.
    template <class Window>
    static Actions windowActions(Window& window, int flagIndex, VORNAPrograms program) {
        Actions a;
        a.flagIndex = flagIndex;
        a.window = &window;
        a.group = [&window] { return window.group(); };
        a.setGroup = [&window](std::shared_ptr<plat::automation::AutoObject> g) { window.setGroup(std::move(g)); };
        a.hide = [&window] {
            window.SaveTBar();
            window.hide();
        };
        a.beforeShow = [&window, program] {
            window.StartMode = 1;
            ClsKalder::VORNAProg = program;
            window.SetProgramBar();
        };
        return a;
    }

protected:
    using DispatchObject::method;
    using DispatchObject::property;
    const Actions& actions() const { return actions_; }

private:
    Actions actions_;
};

}  // namespace kalder
