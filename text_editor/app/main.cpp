// The text editor: started directly with a file, or for an automation client
// (--automation).
#include <QApplication>
#include <QProgressDialog>
#include <QStatusBar>
#include <QStringList>

#include "platform/qt/qt_interaction.h"
#include "text_editor/gui/mdi_editor.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    plat::QtInteraction interaction;
    plat::setInteraction(&interaction);
    QStringList args = QApplication::arguments();
    args.removeFirst();
    int startMode = 0;
    if (!args.isEmpty() && args.front() == "--automation") {
        startMode = 1;
        args.removeFirst();
    }
    // the whole command line is the path (not split at blanks, no quotes removed)
    const QString path = startMode == 1 ? QString() : args.join(' ');
    texted::startEditor(startMode, path);
    const int rc = QApplication::exec();
    plat::setInteraction(nullptr);
    return rc;
}
