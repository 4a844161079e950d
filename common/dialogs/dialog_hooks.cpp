#include "common/dialogs/dialog_hooks.h"

#include "common/core/cls_kalder.h"
#include "common/dialogs/cls_show_dialog.h"
#include "common/dialogs/frm_grid_input.h"
#include "common/dialogs/graphic_dialogs.h"
#include "common/drawing/cls_kal_graphic.h"
#include "common/drawing/instan_graphic.h"
#include "common/drawing/setting_class.h"
#include "common/drawing/setting_dialogs.h"
#include "common/ui/kalder_ui.h"
#include "platform/core/hook_registry.h"

namespace {

DrawingFontState drawingFontState() {
    DrawingFontState s;
    s.FontHeight = ClsKalGraphic::FontHeight;
    s.FontFaceName = ClsKalGraphic::FontFaceName;
    s.FontEscapement = ClsKalGraphic::FontEscapement;
    s.FontWeight = ClsKalGraphic::FontWeight;
    s.FontItalicOut = ClsKalGraphic::FontItalicOut;
    s.FontUnderlineOut = ClsKalGraphic::FontUnderlineOut;
    s.FontStrikeOut = ClsKalGraphic::FontStrikeOut;
    s.Font_Color = ClsKalGraphic::Font_Color;
    return s;
}

void setDrawingFontState(const DrawingFontState& s) {
    ClsKalGraphic::FontHeight = s.FontHeight;
    ClsKalGraphic::FontFaceName = s.FontFaceName;
    ClsKalGraphic::FontEscapement = s.FontEscapement;
    ClsKalGraphic::FontWeight = s.FontWeight;
    ClsKalGraphic::FontItalicOut = s.FontItalicOut;
    ClsKalGraphic::FontUnderlineOut = s.FontUnderlineOut;
    ClsKalGraphic::FontStrikeOut = s.FontStrikeOut;
    ClsKalGraphic::Font_Color = s.Font_Color;
}

// The export's file in the save dialog: one filter entry for metafiles.
bool saveMetaFile(QWidget* owner, std::string& CompleteFileName, const std::string& UserDir,
                  const std::string& UserProda) {
    std::string dir = UserDir, proda = UserProda;
    std::vector<std::string> kinds = {"WMF"};
    return ClsShowDialog().ShowSaveFile(owner, CompleteFileName, UserDir, dir, proda, kinds).cancelled();
}

}  // namespace

void installGridInputHooks() {
    ClsKalder::ShowGridInputHook = KalderGrid::ShowGridInput;
    ClsKalder::ReadGridValuesHook = KalderGrid::ReadGridValues;
    ClsKalder::ShowTxtInputBoxHook = KalderGrid::ShowTxtInputBox;
    ClsKalder::InputGridCopyHook = KalderGrid::InputGridCopy;
    ClsKalder::InputGridDeleteHook = KalderGrid::InputGridDelete;
    ClsKalder::InputGridInsertHook = KalderGrid::InputGridInsert;
    ClsKalder::InputGridNewHook = KalderGrid::InputGridNew;
}

void installDrawingDialogHooks() {
    ClsKalGraphic::ShowPageNoHook = KalGraphicDialogs::ShowPageNo;
    ClsKalGraphic::ShowZoomHook = KalGraphicDialogs::ShowZoom;
    ClsKalGraphic::ShowTitelHook = KalGraphicDialogs::ShowTitel;
    ClsShowDialog::GetFontStateHook = drawingFontState;
    ClsShowDialog::SetFontStateHook = setDrawingFontState;
    InstanGraphic::SaveFileHook = saveMetaFile;
    // The fill colours are chosen in the shared colour dialog: its custom
    // colours start from the system colours each time.
    SettingDialogBase::ColorDialogHook = [](QWidget* owner, int32_t& color) {
        return ClsShowDialog().ShowColorDialog(owner, color) == DialogAnswer::Confirmed;
    };
}

void declareCommonHooks() {
    plat::HookRegistry& r = plat::hookRegistry();
    const std::string lib = "kallibqe9";
    // Without these two the services fall back to headless defaults.
    r.declareHook("ClsKalder::DefaultPointerHook", lib, ClsKalder::DefaultPointerHook, true);
    r.declareHook("ClsKalder::DecimalSeparatorHook", lib, ClsKalder::DecimalSeparatorHook, true);
    r.declareHook("ClsKalder::FirmaDialogHook", lib, ClsKalder::FirmaDialogHook);
    r.declareHook("ClsKalder::FolderPickerHook", lib, ClsKalder::FolderPickerHook);
    r.declareHook("ClsKalder::HelpMsgHook", lib, ClsKalder::HelpMsgHook);
    r.declareHook("ClsKalder::ShowHelpHook", lib, ClsKalder::ShowHelpHook);
    r.declareHook("ClsKalder::CloseHelpProgHook", lib, ClsKalder::CloseHelpProgHook);
    r.declareHook("ClsKalder::GetHelpFileNameHook", lib, ClsKalder::GetHelpFileNameHook);
    r.declareHook("ClsKalder::ShowLanguageSettingHook", lib, ClsKalder::ShowLanguageSettingHook);
    r.declareHook("ClsKalder::ExitMessageHook", lib, ClsKalder::ExitMessageHook);
    r.declareHook("ClsKalder::CenterFormHook", lib, ClsKalder::CenterFormHook);
    r.declareHook("ClsKalder::ShowAboutHook", lib, ClsKalder::ShowAboutHook);
    r.declareHook("ClsKalder::ShowGroupListHook", lib, ClsKalder::ShowGroupListHook);
    r.declareHook("ClsKalder::ShowMenuViewHook", lib, ClsKalder::ShowMenuViewHook);
    r.declareHook("ClsKalder::ShowGridInputHook", lib, ClsKalder::ShowGridInputHook);
    r.declareHook("ClsKalder::ReadGridValuesHook", lib, ClsKalder::ReadGridValuesHook);
    r.declareHook("ClsKalder::ShowTxtInputBoxHook", lib, ClsKalder::ShowTxtInputBoxHook);
    r.declareHook("ClsKalder::InputGridCopyHook", lib, ClsKalder::InputGridCopyHook);
    r.declareHook("ClsKalder::InputGridDeleteHook", lib, ClsKalder::InputGridDeleteHook);
    r.declareHook("ClsKalder::InputGridInsertHook", lib, ClsKalder::InputGridInsertHook);
    r.declareHook("ClsKalder::InputGridNewHook", lib, ClsKalder::InputGridNewHook);
    r.declareHook("ClsKalGraphic::ShowPageNoHook", lib, ClsKalGraphic::ShowPageNoHook);
    r.declareHook("ClsKalGraphic::ShowZoomHook", lib, ClsKalGraphic::ShowZoomHook);
    r.declareHook("ClsKalGraphic::ShowTitelHook", lib, ClsKalGraphic::ShowTitelHook);
    r.declareHook("ClsShowDialog::GetFontStateHook", lib, ClsShowDialog::GetFontStateHook);
    r.declareHook("ClsShowDialog::SetFontStateHook", lib, ClsShowDialog::SetFontStateHook);
    // The metafile save dialog and the colour and font choices have the
    // library's own dialogs behind them; the shown-dialog probe is for tests.
    r.declareHook("InstanGraphic::SaveFileHook", lib, InstanGraphic::SaveFileHook, true);
    r.declareHook("SettingDialogBase::ColorDialogHook", lib, SettingDialogBase::ColorDialogHook, true);
    r.declareHook("frmFont::FontDialogHook", lib, frmFont::FontDialogHook, true);
    r.declareHook("SettingClass::DialogShownHook", lib, SettingClass::DialogShownHook, true);
}

void installCommonDialogHooks() {
    declareCommonHooks();
    installKalderUiHooks();
    installGridInputHooks();
    installDrawingDialogHooks();
}
