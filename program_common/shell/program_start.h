#pragma once
// The one start road of every program. A program describes itself in a
// ProgramDescription; its main only calls runProgram, and its start tests call
// startProgram, the same road without the event loop. The road takes every
// step in one order:
//   1. the application's title (the settings of the program are kept under it);
//   2. the window start-up: Qt's Arabic texts, right to left, locale, style,
//      icons and the common library's hooks; with the analysis services also
//      the splash window, the project check and their hooks;
//   3. the persistent settings store (plat::QtSettingsStore);
//   4. the interaction (plat::QtInteraction);
//   5. the program's hook declarations, in the order given;
//   6. the splash with the program's text, in a start by the user;
//   7. the window, made by the program's factory; then the splash ends;
//   8. the automation server ("--automation SOCKET"), or else the program's
//      own steps with the command line (showing the window, opening the project).
// A start without windows (the solver's batch run) gets a core application,
// the settings store and a batch interaction.
#include <QApplication>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace progshell {

// The arguments of a start, after the program's path.
struct ProgramArguments {
    std::vector<std::string> words;
    std::string automation;  // the socket after "--automation"; empty when the user started the program

    static ProgramArguments fromMain(int argc, char** argv);
    bool server() const { return !automation.empty(); }
    int startMode() const { return server() ? 1 : 0; }  // 1: the launcher's server
    // The words joined by blanks: one project path as it was typed.
    std::string commandLine() const;
    // The project the command line names, read alike by every program: the
    // line as typed when it names a file, else without the blanks around it.
    std::string projectPath() const;
};

// What a program tells the road about itself. Window is what the factory
// makes and main keeps until the end: the main window, or an object holding it.
template <class Window>
struct ProgramDescription {
    std::string title;       // application title: "VORNA-قطاعات"
    std::string splashText;  // VORNAClass::ShowSplash's text (analysis services); empty: no splash
    bool analysisServices = false;  // splash window, project check and their hooks
    std::vector<std::function<void()>> declareHooks;  // each library's hook declarations
    // Makes the window (hidden in a server start); nullptr ends the program at
    // once with exit code 0.
    std::function<std::unique_ptr<Window>(const ProgramArguments&)> makeWindow;
    // Serves the launcher's calls on the socket; false ends the program with
    // exit code 3. Empty: the program is no server ("--automation" is then
    // an ordinary word of the command line).
    std::function<bool(Window&, const std::string& socket)> serve;
    // A start by the user, after the window: show it, open the command line's
    // project. False when the program has already ended (exit code 0).
    std::function<bool(Window&, const ProgramArguments&)> startByUser;
    // A start without windows: when claimsBatch holds for the arguments, runBatch's
    // result is the exit code and no window is made.
    std::function<bool(const ProgramArguments&)> claimsBatch;
    std::function<int(const ProgramArguments&)> runBatch;
};

// The arguments with every relative path of a file (or of a project not yet
// there) made absolute against the current folder.
ProgramArguments withAbsolutePaths(const ProgramArguments& args);

// A started program: its window, or the exit code when the start ended it.
template <class Window>
struct StartedProgram {
    std::unique_ptr<Window> window;
    std::optional<int> exitCode;
};

namespace detail {

struct StartSteps {
    std::string title;
    std::string splashText;
    bool analysisServices = false;
    const std::vector<std::function<void()>>* declareHooks = nullptr;
};

// Steps 1 to 6; true when the splash was shown.
bool startBeforeWindow(QApplication& app, const StartSteps& steps, const ProgramArguments& args);
// Ends the splash of step 6 when it was shown.
void endSplash(bool shown);
// A start without windows: core application, settings store, batch interaction.
int runWithoutWindows(int argc, char** argv, const std::string& title,
                      const std::function<int(const ProgramArguments&)>& run);
// Stops serving: the server's objects go before the window they drive.
void stopServing();
// Lets go of every program this one started (the text editor, servers), so
// each ends while the application still runs.
void releaseLinks();

template <class Window>
StartSteps stepsOf(const ProgramDescription<Window>& d) {
    return {d.title, d.splashText, d.analysisServices, &d.declareHooks};
}

}  // namespace detail

// Whether the road shows a splash: a start by the user on a display (never
// on the offscreen platform of tests, where nobody would see it go).
bool splashWanted(const ProgramArguments& args);

// Steps 1 to 5 alone, for tests and benchmarks that make windows of their own.
template <class Window>
void prepareProgram(QApplication& app, const ProgramDescription<Window>& d, const ProgramArguments& args = {}) {
    detail::StartSteps steps = detail::stepsOf(d);
    steps.splashText.clear();
    detail::startBeforeWindow(app, steps, args);
}

// Every step of the road; the event loop is the caller's.
template <class Window>
StartedProgram<Window> startProgram(QApplication& app, const ProgramDescription<Window>& d,
                                    const ProgramArguments& typed) {
    const ProgramArguments args = withAbsolutePaths(typed);
    StartedProgram<Window> started;
    const bool splash = detail::startBeforeWindow(app, detail::stepsOf(d), args);
    started.window = d.makeWindow(args);
    detail::endSplash(splash);
    if (!started.window) {
        started.exitCode = 0;
    } else if (args.server() && d.serve) {
        if (!d.serve(*started.window, args.automation)) started.exitCode = 3;
    } else if (d.startByUser && !d.startByUser(*started.window, args)) {
        started.exitCode = 0;
    }
    return started;
}

// What main does: the road, then the event loop.
template <class Window>
int runProgram(int argc, char** argv, const ProgramDescription<Window>& d) {
    if (d.claimsBatch && d.runBatch && d.claimsBatch(ProgramArguments::fromMain(argc, argv)))
        return detail::runWithoutWindows(argc, argv, d.title, d.runBatch);
    QApplication app(argc, argv);
    StartedProgram<Window> started = startProgram(app, d, ProgramArguments::fromMain(argc, argv));
    if (started.exitCode) return *started.exitCode;
    const int rc = QApplication::exec();
    detail::stopServing();
    detail::releaseLinks();
    return rc;
}

}  // namespace progshell
