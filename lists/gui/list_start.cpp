#include "lists/gui/list_start.h"

#include <QApplication>

#include "common/core/cls_kalder.h"
#include "common/dialogs/gui_start.h"
#include "files/showedit/cls_show_edit.h"
#include "files/showedit_server/text_editor_server.h"
#include "lists/gui/frm_list_main.h"
#include "platform/core/hook_registry.h"
#include "platform/core/paths.h"
#include "platform/qt/qt_interaction.h"
#include "program_common/units/bas_units.h"

namespace lists {

void declareListHooks() {
    // The list library's seams are the main window's (see FrmListMain).
}

void readListUnits() {
    try {
        BasStart::ReadUnits();
    } catch (...) {
        unitSettings() = UnitSettings{};
    }
}

void readListNumberFormats() { BasStart::ReadNumberFormats(plat::folderOf(plat::settingsFileForRead("NOFORMAT"))); }

std::unique_ptr<FrmListMain> startListProgram(QApplication& app, int startMode) {
    QApplication::setApplicationName("VORNA-جداول");
    startCommonGui(app);
    declareListHooks();
    plat::QtInteraction& ui = plat::QtInteraction::install();
    ClsKalder::VORNAProg = VORNAPrograms::VORNAList;
    readListUnits();
    readListNumberFormats();
    BasShowEdit::SetTextEditorTransport(BasShowEdit::AutomationTextEditorTransport());
    auto window = std::make_unique<FrmListMain>(nullptr, startMode);
    ui.setParentWidget(window.get());
    return window;
}

}  // namespace lists
