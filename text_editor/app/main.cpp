// The text editor: started directly with a file, or for an automation client
// (--automation).
#include <QApplication>
#include <QStringList>

#include "platform/automation/transport.h"
#include "text_editor/gui/editor_start.h"
#include "text_editor/gui/mdi_editor.h"
#include "text_editor/gui/text_server.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments();
    args.removeFirst();
    const texted::EditorStart started =
        texted::startTextEditorProgram(app, args, plat::automation::automationSocketArgument(argc, argv));
    if (!started.socket.empty() && !texted::serveTextEditorAutomation(started.socket)) return 3;
    const int rc = QApplication::exec();
    plat::automation::stopServing();  // the server object goes before its window
    delete started.main;
    return rc;
}
