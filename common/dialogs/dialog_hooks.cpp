#include "common/dialogs/dialog_hooks.h"

#include "common/core/cls_kalder.h"
#include "common/dialogs/cls_show_dialog.h"
#include "common/dialogs/frm_grid_input.h"
#include "common/dialogs/graphic_dialogs.h"
#include "common/drawing/cls_kal_graphic.h"
#include "common/drawing/instan_graphic.h"
#include "common/ui/kalder_ui.h"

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
    return ClsShowDialog().ShowSaveFile(owner, CompleteFileName, UserDir, dir, proda, kinds);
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
}

void installCommonDialogHooks() {
    installKalderUiHooks();
    installGridInputHooks();
    installDrawingDialogHooks();
}
