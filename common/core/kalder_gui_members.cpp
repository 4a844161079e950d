// Members that show windows: forwarded to the GUI library's implementations.
#include "common/core/cls_kalder.h"

void ClsKalder::HelpMsg(const std::string& HelpTitle1) {
    if (HelpMsgHook) HelpMsgHook(HelpTitle1);
}

void ClsKalder::ShowHelp(const std::string& HelpTopicNo, VORNAPrograms IntVORNAProg2) {
    if (ShowHelpHook) ShowHelpHook(HelpTopicNo, IntVORNAProg2);
}

void ClsKalder::CloseHelpProg() {
    if (CloseHelpProgHook) CloseHelpProgHook();
}

std::string ClsKalder::GetHelpFileName(const std::string& StrHelpProgram) {
    return GetHelpFileNameHook ? GetHelpFileNameHook(StrHelpProgram) : std::string();
}

void ClsKalder::ShowLanguageSetting(const std::string& StrHelpProgram) {
    if (ShowLanguageSettingHook) ShowLanguageSettingHook(StrHelpProgram);
}

bool ClsKalder::ExitMessage(int& Cancel, int& UnloadMode) {
    return ExitMessageHook ? ExitMessageHook(Cancel, UnloadMode) : false;
}

void ClsKalder::ShowAbout(CalculationMethod Shws, CalculationMethod Shys, bool PrbIsIsolatedSlab) {
    if (ShowAboutHook) ShowAboutHook(Shws, Shys, PrbIsIsolatedSlab);
}

bool ClsKalder::ShowGroupList(const std::string& FormCaption, const std::string& LblCaption,
                              std::vector<std::string>& OptText, std::vector<std::string>& OptChoosen) {
    chooseControl = false;
    return ShowGroupListHook ? ShowGroupListHook(FormCaption, LblCaption, OptText, OptChoosen) : true;
}

bool ClsKalder::ShowMenuView(const std::string& FormCaption, std::vector<std::string>& OptText,
                             std::string& OptChoosen, const std::string& LblCaption,
                             const std::string& HelpTopicNo) {
    chooseControl = false;
    return ShowMenuViewHook ? ShowMenuViewHook(FormCaption, OptText, OptChoosen, LblCaption, HelpTopicNo) : true;
}

bool ClsKalder::ShowGridInput(std::vector<std::string>& TitleGrid, std::vector<std::vector<KalderVariant>>& HGrid,
                              std::vector<int>& InputTypeGrid, std::vector<double>& MaxInputGrid,
                              std::vector<double>& MinInputGrid, std::vector<std::string>& TextInfGrid) {
    chooseControl = false;
    if (!ShowGridInputHook) return true;
    return ShowGridInputHook(*this, TitleGrid, HGrid, InputTypeGrid, MaxInputGrid, MinInputGrid, TextInfGrid);
}

void ClsKalder::ReadGridValues() {
    if (ReadGridValuesHook) ReadGridValuesHook();
}

void ClsKalder::ShowTxtInputBox(QLineEdit* txtInput, QTableWidget* GrdInput, int KeyAscii) {
    if (ShowTxtInputBoxHook) ShowTxtInputBoxHook(txtInput, GrdInput, KeyAscii);
}

void ClsKalder::InputGridCopy(QTableWidget* GrdInput, QAbstractButton* cmdDelete) {
    if (InputGridCopyHook) InputGridCopyHook(GrdInput, cmdDelete);
}

void ClsKalder::InputGridDelete(QTableWidget* GrdInput, QAbstractButton* cmdDelete) {
    if (InputGridDeleteHook) InputGridDeleteHook(GrdInput, cmdDelete);
}

void ClsKalder::InputGridInsert(QTableWidget* GrdInput, QAbstractButton* cmdDelete) {
    if (InputGridInsertHook) InputGridInsertHook(GrdInput, cmdDelete);
}

void ClsKalder::InputGridNew(QTableWidget* GrdInput, QAbstractButton* cmdDelete) {
    if (InputGridNewHook) InputGridNewHook(GrdInput, cmdDelete);
}

void BasGlobal::CenterOnScreen(int windowState, double screenWidth, double screenHeight, double formWidth,
                               double formHeight, double& left, double& top) {
    if (windowState == 2) return;
    left = (screenWidth - formWidth) / 2;
    top = (screenHeight - formHeight) / 2;
}
