#pragma once
// What the text editor's main does before its event loop: the common window
// start-up (Arabic Qt texts, right to left, style, icons, the common
// library's hooks), the editor's hooks, the interaction and the main window
// for a file of the command line or for an automation client.
#include <QStringList>
#include <string>

class QApplication;

namespace texted {

class MDIEditor;

// Declares the editor's hooks in the hook registry.
void declareTextEditorHooks();

struct EditorStart {
    MDIEditor* main = nullptr;
    std::string socket;  // "--automation SOCKET": the client's server, shown by its first MDIShow
};

// args without the program path; the whole rest is the file's path (not split at
// blanks, no quotes removed).
EditorStart startTextEditorProgram(QApplication& app, const QStringList& args, const std::string& socket);

}  // namespace texted
