#include "program_common/shell/program_start.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cctype>
#include <filesystem>
#include <system_error>

#include "analysis/services/vorna_class.h"
#include "analysis/splash/analysis_gui_start.h"
#include "analysis/splash/frm_splash.h"
#include "common/dialogs/gui_start.h"
#include "files/convert/old_project_files.h"
#include "files/showedit/cls_show_edit.h"
#include "files/showedit_server/text_editor_server.h"
#include "platform/automation/transport.h"
#include "platform/core/interaction.h"
#include "platform/qt/qt_interaction.h"
#include "platform/qt/qt_settings_store.h"

namespace progshell {

ProgramArguments ProgramArguments::fromMain(int argc, char** argv) {
    ProgramArguments a;
    for (int i = 1; i < argc; ++i) a.words.emplace_back(argv[i]);
    a.automation = plat::automation::automationSocketArgument(argc, argv);
    return withAbsolutePaths(a);
}

namespace {

// "C:/..." or "C:\\...": a path of another system's drive, taken as written.
bool drivePath(const std::string& w) {
    return w.size() >= 2 && std::isalpha(static_cast<unsigned char>(w[0])) && w[1] == ':';
}

bool projectSuffix(const std::string& w) {
    const std::string ext = w.size() >= 4 ? w.substr(w.size() - 4) : std::string();
    return ext == ".PO1" || ext == ".PO2" || ext == ".po1" || ext == ".po2";
}

// The path made absolute against the folder the program started in.
std::string absolutePath(const std::string& p) {
    std::error_code ec;
    const std::filesystem::path a = std::filesystem::absolute(p, ec);
    return ec ? p : a.lexically_normal().string();
}

}  // namespace

ProgramArguments withAbsolutePaths(const ProgramArguments& args) {
    // A relative path is the one typed in the start folder: every later use
    // (a file proposed beside the project, a recent-files entry) takes it so.
    ProgramArguments a = args;
    std::error_code ec;
    // One path typed with blanks in it.
    const std::string line = a.commandLine();
    if (a.words.size() > 1 && a.automation.empty() && line[0] != '-' && !drivePath(line) &&
        std::filesystem::path(line).is_relative() &&
        std::filesystem::exists(line, ec)) {
        a.words = {absolutePath(line)};
        return a;
    }
    for (size_t i = 0; i < a.words.size(); ++i) {
        std::string& w = a.words[i];
        if (i > 0 && a.words[i - 1] == "--automation") continue;  // a socket's name
        if (w.empty() || w[0] == '-' || drivePath(w) || !std::filesystem::path(w).is_relative()) continue;
        if (std::filesystem::exists(w, ec) || projectSuffix(w)) w = absolutePath(w);
    }
    return a;
}

std::string ProgramArguments::commandLine() const {
    std::string line;
    for (size_t i = 0; i < words.size(); ++i) line += (i > 0 ? " " : "") + words[i];
    return line;
}

std::string ProgramArguments::projectPath() const {
    const std::string line = commandLine();
    std::error_code ec;
    if (line.empty() || std::filesystem::is_regular_file(line, ec)) return line;
    const size_t a = line.find_first_not_of(" \t"), b = line.find_last_not_of(" \t");
    return a == std::string::npos ? std::string() : line.substr(a, b - a + 1);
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
    // Texts shown "in the text editor" (lists, the project browser) reach it in every program.
    BasShowEdit::SetTextEditorTransport(BasShowEdit::AutomationTextEditorTransport());
    // The programs started from this one end while its application still runs.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [] { releaseLinks(); });
    // An older project is converted in whichever program opens it.
    kalfiles::convert::InstallConverters();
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
    kalfiles::convert::InstallConverters();
    const int rc = run(ProgramArguments::fromMain(argc, argv));
    releaseLinks();
    return rc;
}

void stopServing() { plat::automation::stopServing(); }

void releaseLinks() {
    // The text editor's link goes first: its release waits for the editor's call-back.
    BasShowEdit::SetTextEditorTransport(BasShowEdit::AutomationTextEditorTransport());
    plat::automation::releaseAllServers();
}

}  // namespace detail

}  // namespace progshell
