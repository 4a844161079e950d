#include "text_editor/gui/editor_start.h"

#include <QApplication>

#include "common/dialogs/gui_start.h"
#include "platform/core/hook_registry.h"
#include "platform/qt/qt_interaction.h"
#include "text_editor/gui/editor_state.h"
#include "text_editor/gui/mdi_editor.h"

namespace texted {

void declareTextEditorHooks() {
    // without it the editor's end quits the event loop
    plat::hookRegistry().declareHook("EditorState::endProcess", "kaledita8", state().endProcess, true);
}

EditorStart startTextEditorProgram(QApplication& app, const QStringList& args, const std::string& socket) {
    startCommonGui(app);
    declareTextEditorHooks();
    plat::QtInteraction::install();
    EditorStart started;
    started.socket = socket;
    const int startMode = socket.empty() ? 0 : 1;
    started.main = startEditor(startMode, startMode == 1 ? QString() : args.join(' '));
    return started;
}

}  // namespace texted
