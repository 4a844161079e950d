/*
 * Describes the editor to the common start-up as a title and callbacks, which declare its hook,
 * make its window and serve an automation client.
 */
#include "text_editor/gui/editor_start.h"

#include <QString>

#include "platform/core/hook_registry.h"
#include "text_editor/gui/editor_state.h"
#include "text_editor/gui/mdi_editor.h"
#include "text_editor/gui/text_server.h"

namespace texted {

void declareTextEditorHooks() {
    // without it the editor's end quits the event loop
    plat::hookRegistry().declareHook("EditorState::endProcess", "kaledita8", state().endProcess, true);
}

progshell::ProgramDescription<MDIEditor> textEditorProgram() {
    progshell::ProgramDescription<MDIEditor> d;
    d.title = kAppTitle;
    d.declareHooks = {declareTextEditorHooks};
    d.makeWindow = [](const progshell::ProgramArguments& args) {
        const int startMode = args.startMode();
        // In start mode 1 the path stays empty, as the client names its file later. The unique_ptr
        // takes over the window that startEditor returns.
        return std::unique_ptr<MDIEditor>(
            startEditor(startMode, startMode == 1 ? QString() : QString::fromStdString(args.commandLine())));
    };
    d.serve = [](MDIEditor&, const std::string& socket) { return serveTextEditorAutomation(socket); };
    return d;
}

}  // namespace texted
