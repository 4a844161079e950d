#include "program_common/shell/program_start.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include "analysis/services/vorna_class.h"
#include "analysis/splash/analysis_gui_start.h"
#include "analysis/splash/frm_splash.h"
#include "common/dialogs/gui_start.h"
#include "platform/automation/transport.h"
#include "platform/core/interaction.h"
#include "platform/qt/qt_interaction.h"
#include "platform/qt/qt_settings_store.h"

namespace progshell {

ProgramArguments ProgramArguments::fromMain(int argc, char** argv) {
    ProgramArguments a;
    for (int i = 1; i < argc; ++i) a.words.emplace_back(argv[i]);
    a.automation = plat::automation::automationSocketArgument(argc, argv);
    return a;
}

std::string ProgramArguments::commandLine() const {
    std::string line;
    for (size_t i = 0; i < words.size(); ++i) line += (i > 0 ? " " : "") + words[i];
    return line;
}

bool splashWanted(const ProgramArguments& args) {
    return !args.server() && QGuiApplication::platformName() != QStringLiteral("offscreen");
}

namespace detail {

bool startBeforeWindow(QApplication& app, const StartSteps& steps, const ProgramArguments& args) {
    QApplication::setApplicationName(QString::fromStdString(steps.title));
    if (steps.analysisServices) startAnalysisGui(app);
    else startCommonGui(app);
    plat::QtSettingsStore::install();
    // Every program's wait window cancels by the command's own caption.
    plat::QtInteraction::install().setWaitCancelText(QString::fromUtf8("&إلغاء الأمر"));
    if (steps.declareHooks)
        for (const auto& declare : *steps.declareHooks)
            if (declare) declare();
    if (!steps.analysisServices || steps.splashText.empty() || !splashWanted(args)) return false;
    VORNAClass::ShowSplash(steps.splashText);
    return true;
}

void endSplash(bool shown) {
    if (!shown) return;
    // The splash stays above the window made meanwhile (also without a window manager).
    if (FrmSplash* splash = currentSplash()) splash->raise();
    VORNAClass::EndSplash();
}

int runWithoutWindows(int argc, char** argv, const std::string& title,
                      const std::function<int(const ProgramArguments&)>& run) {
    QCoreApplication app(argc, argv);  // no display needed
    QCoreApplication::setApplicationName(QString::fromStdString(title));
    plat::ScriptedInteraction batch(plat::ScriptedInteraction::Mode::Batch);
    plat::ScopedInteraction scope(batch);
    plat::QtSettingsStore::install();
    return run(ProgramArguments::fromMain(argc, argv));
}

void stopServing() { plat::automation::stopServing(); }

}  // namespace detail

}  // namespace progshell
