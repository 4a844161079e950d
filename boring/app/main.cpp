// Start of the boring program: edit mode when the data editor starts it with its
// marker, view and print mode otherwise.
#include <QApplication>
#include <QTimer>
#include <string>
#include <vector>

#include "boring/gui/mdi_graphic.h"
#include "boring_start.h"

int main(int argc, char** argv) {
    using namespace vornaboring;
    QApplication app(argc, argv);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    const std::unique_ptr<MDIGraphic> window = StartBoringProgram(app, args);
    const QString script = qEnvironmentVariable("VORNA_BORING_SCRIPT");
    if (!script.isEmpty()) {
        MDIGraphic* w = window.get();
        QTimer::singleShot(0, w, [w, script] { RunScript(*w, script.toStdString()); });
    }
    if (window->exited()) return 0;
    return app.exec();
}
