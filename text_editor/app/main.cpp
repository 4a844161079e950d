// The text editor: started directly with a file, or for an automation client
// (--automation).
#include <QApplication>
#include <QProgressDialog>
#include <QStatusBar>
#include <QStringList>

#include "common/dialogs/gui_start.h"
#include "platform/automation/transport.h"
#include "platform/qt/qt_interaction.h"
#include "text_editor/gui/mdi_editor.h"
#include "text_editor/gui/text_server.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    startCommonGui(app);  // Arabic texts, right to left, style, icons, common hooks
    plat::QtInteraction interaction;
    plat::setInteraction(&interaction);
    QStringList args = QApplication::arguments();
    args.removeFirst();
    // "--automation SOCKET": a client's server, shown by its first MDIShow
    const std::string socket = plat::automation::automationSocketArgument(argc, argv);
    const int startMode = socket.empty() ? 0 : 1;
    // the whole command line is the path (not split at blanks, no quotes removed)
    const QString path = startMode == 1 ? QString() : args.join(' ');
    texted::MDIEditor* main = texted::startEditor(startMode, path);
    if (startMode == 1 && !texted::serveTextEditorAutomation(socket)) return 3;
    const int rc = QApplication::exec();
    plat::automation::stopServing();  // the server object goes before its window
    delete main;
    plat::setInteraction(nullptr);
    return rc;
}
