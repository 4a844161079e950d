/*
 * Serves the launcher's automation calls by passing them to the callbacks a program supplies in
 * Actions. ProgramServer registers the members in its constructor; MDIShow ties the parts together
 * by taking the launcher's flags, bringing the window forward and opening the project. Callbacks
 * that are not set are skipped.
 */
#include "common/ui/program_server.h"

#include <QApplication>
#include <QWidget>

namespace kalder {

using plat::automation::Args;
using plat::automation::AutoObject;
using plat::automation::Value;

void takeLauncherFlags(const std::shared_ptr<AutoObject>& group, int index, const LauncherRereads& rereads) {
    if (!group || index < 0) return;
    auto take = [&](const char* flag, const std::function<void()>& reread) {
        // The re-read is tested first, so the group object is not asked about a flag this program
        // does not handle.
        if (!reread || !group->get(flag, {Value(index)}).toBool()) return;
        try {
            reread();
        } catch (...) {
            // the settings read before stay in force
        }
        // An exception from get or let leaves the function at once, so the flags not yet handled
        // stay set for a later call.
        group->let(flag, {Value(index), Value(false)});
    };
    take("Update_Firma", rereads.firma);
    take("Update_NumberFormat", rereads.numberFormats);
    take("Update_mnuUnits", rereads.units);
}

void setProgramFocus(QWidget& window) {
    if (window.isMinimized())
        window.showMaximized();
    else
        window.show();
    // Lets the pending show events run before the window is raised and activated.
    QCoreApplication::processEvents();
    window.raise();
    window.activateWindow();
    // a question the program is asking comes forward with its window
    if (QWidget* question = QApplication::activeModalWidget()) {
        question->raise();
        question->activateWindow();
    }
    QCoreApplication::processEvents();
}

// The handlers capture this and look up actions_ at each call, so they stay bound to this very
// object.
ProgramServer::ProgramServer(Actions actions) : actions_(std::move(actions)) {
    property(
        "VORNAGroup", [this](Args&) { return actions_.group && actions_.group() ? Value(actions_.group()) : Value(); },
        [this](Args& a) {
            // The new value is the last argument: with two arguments, index 1 is taken.
            if (actions_.setGroup) actions_.setGroup(arg(a, a.empty() ? 0 : a.size() - 1).toObject());
            return Value();
        });
    method("MDIHide", [this](Args&) {
        if (actions_.hide)
            actions_.hide();
        else if (actions_.window)
            actions_.window->hide();
        return Value();
    });
    method("SetProgFocus", [this](Args&) {
        if (actions_.window) setProgramFocus(*actions_.window);
        return Value();
    });
    // The launcher names the project only when this program must (re)load it,
    // the same name included.
    method("MDIShow", [this](Args& a) {
        if (actions_.beforeShow) actions_.beforeShow();
        // Changed settings are read before the window comes forward and before the project opens,
        // so that opening already works with the new values.
        if (actions_.group) takeLauncherFlags(actions_.group(), actions_.flagIndex, actions_.rereads);
        if (actions_.window) setProgramFocus(*actions_.window);
        const std::string path = a.empty() ? std::string() : arg(a, 0).toString();
        if (!path.empty() && actions_.open) actions_.open(path);
        if (actions_.afterShow) actions_.afterShow();
        return Value();
    });
    method("RestToolBar", [this](Args&) {
        if (actions_.resetBars) actions_.resetBars();
        return Value();
    });
}

}  // namespace kalder
