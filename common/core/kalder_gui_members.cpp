// Members that show windows: forwarded to the GUI library's implementations.
#include "common/core/cls_kalder.h"

#include "platform/core/vb_error.h"

namespace {

// Internal error number of the report about a missing installation.
constexpr int kNotInstalledError = 51;

// True when the hook is there; otherwise the missing installation is reported.
template <typename F>
bool installed(const F& hook, const char* member) {
    // A hook counts as present by its conversion to bool, so it is tested here without being
    // called.
    if (hook) return true;
    ClsKalder::ReportMissingHook(member);
    return false;
}

}  // namespace

// Returns the names of the empty hooks in the order of the checks below; an empty list means each
// hook checked here is set. The names are those of the hook members, with the "Hook" ending, while
// ReportMissingHook gets the name of the forwarding member. Nothing ties this list to the
// declarations, so a hook added to the class needs its own check line here.
std::vector<std::string> ClsKalder::MissingHooks() {
    std::vector<std::string> missing;
    // The lambda captures the list by reference, so the check lines append straight to the result.
    auto check = [&missing](bool present, const char* name) {
        if (!present) missing.emplace_back(name);
    };
    check(bool(FirmaDialogHook), "FirmaDialogHook");
    check(bool(FolderPickerHook), "FolderPickerHook");
    check(bool(DefaultPointerHook), "DefaultPointerHook");
    check(bool(DecimalSeparatorHook), "DecimalSeparatorHook");
    check(bool(HelpMsgHook), "HelpMsgHook");
    check(bool(ShowHelpHook), "ShowHelpHook");
    check(bool(CloseHelpProgHook), "CloseHelpProgHook");
    check(bool(GetHelpFileNameHook), "GetHelpFileNameHook");
    check(bool(ShowLanguageSettingHook), "ShowLanguageSettingHook");
    check(bool(ExitMessageHook), "ExitMessageHook");
    check(bool(CenterFormHook), "CenterFormHook");
    check(bool(ShowAboutHook), "ShowAboutHook");
    check(bool(ShowGroupListHook), "ShowGroupListHook");
    check(bool(ShowMenuViewHook), "ShowMenuViewHook");
    check(bool(ShowGridInputHook), "ShowGridInputHook");
    check(bool(ReadGridValuesHook), "ReadGridValuesHook");
    check(bool(ShowTxtInputBoxHook), "ShowTxtInputBoxHook");
    check(bool(InputGridCopyHook), "InputGridCopyHook");
    check(bool(InputGridDeleteHook), "InputGridDeleteHook");
    check(bool(InputGridInsertHook), "InputGridInsertHook");
    check(bool(InputGridNewHook), "InputGridNewHook");
    return missing;
}

// Puts the member's name into the message, so the report tells which window could not be shown.
// Besides the forwarding members here, ShowFirma and SelectedDirctory call it after testing their
// hooks themselves. The callers go on after the report and return a neutral result.
void ClsKalder::ReportMissingHook(const std::string& member) {
    KalderErrorHandling(kNotInstalledError,
                        "نوافذ المكتبة المشتركة غير مثبتة: " + member +
                            "\r(installCommonDialogHooks is not called at the program's start)");
}

void ClsKalder::HelpMsg(const std::string& HelpTitle1) {
    if (installed(HelpMsgHook, "HelpMsg")) HelpMsgHook(HelpTitle1);
}

void ClsKalder::ShowHelp(const std::string& HelpTopicNo, VORNAPrograms IntVORNAProg2) {
    if (installed(ShowHelpHook, "ShowHelp")) ShowHelpHook(HelpTopicNo, IntVORNAProg2);
}

void ClsKalder::CloseHelpProg() {
    if (installed(CloseHelpProgHook, "CloseHelpProg")) CloseHelpProgHook();
}

// A missing hook gives an empty name after the report, which a caller cannot tell from a hook that
// itself returns an empty string.
std::string ClsKalder::GetHelpFileName(const std::string& StrHelpProgram) {
    return installed(GetHelpFileNameHook, "GetHelpFileName") ? GetHelpFileNameHook(StrHelpProgram)
                                                              : std::string();
}

void ClsKalder::ShowLanguageSetting(const std::string& StrHelpProgram) {
    if (installed(ShowLanguageSettingHook, "ShowLanguageSetting")) ShowLanguageSettingHook(StrHelpProgram);
}

// Without the hook the result is false, and Cancel and UnloadMode keep the values the caller
// passed in.
bool ClsKalder::ExitMessage(int& Cancel, int& UnloadMode) {
    return installed(ExitMessageHook, "ExitMessage") ? ExitMessageHook(Cancel, UnloadMode) : false;
}

void ClsKalder::CenterForm(QWidget* ObjFrm) {
    if (installed(CenterFormHook, "CenterForm")) CenterFormHook(ObjFrm);
}

void ClsKalder::ShowAbout(CalculationMethod Shws, CalculationMethod Shys, bool PrbIsIsolatedSlab) {
    if (installed(ShowAboutHook, "ShowAbout")) ShowAboutHook(Shws, Shys, PrbIsIsolatedSlab);
}

// Without the hook the result is true and both lists stay as they were. True is also what
// ShowFirma returns when its dialog is cancelled, so the caller takes the "nothing chosen" path.
bool ClsKalder::ShowGroupList(const std::string& FormCaption, const std::string& LblCaption,
                              std::vector<std::string>& OptText, std::vector<std::string>& OptChoosen) {
    // Cleared before the hook is tested: a true left over from an earlier dialog would otherwise
    // look like a choice made here, even when no window appears.
    chooseControl = false;
    return installed(ShowGroupListHook, "ShowGroupList")
               ? ShowGroupListHook(FormCaption, LblCaption, OptText, OptChoosen)
               : true;
}

// Follows ShowGroupList: the flag is cleared first, and a missing hook yields true with OptChoosen
// unchanged.
bool ClsKalder::ShowMenuView(const std::string& FormCaption, std::vector<std::string>& OptText,
                             std::string& OptChoosen, const std::string& LblCaption,
                             const std::string& HelpTopicNo) {
    chooseControl = false;
    return installed(ShowMenuViewHook, "ShowMenuView")
               ? ShowMenuViewHook(FormCaption, OptText, OptChoosen, LblCaption, HelpTopicNo)
               : true;
}

// A missing hook returns true with the grid and its limits untouched, as in the other choice
// windows.
bool ClsKalder::ShowGridInput(std::vector<std::string>& TitleGrid, std::vector<std::vector<KalderVariant>>& HGrid,
                              std::vector<int>& InputTypeGrid, std::vector<double>& MaxInputGrid,
                              std::vector<double>& MinInputGrid, std::vector<std::string>& TextInfGrid) {
    chooseControl = false;
    if (!installed(ShowGridInputHook, "ShowGridInput")) return true;
    // This hook also receives the object itself, unlike the other forwarded ones, so the window's
    // code can work on this instance. The order of the grid arguments must match the hook's
    // signature; MaxInputGrid comes before MinInputGrid and both have the same type, so a swap
    // would compile.
    return ShowGridInputHook(*this, TitleGrid, HGrid, InputTypeGrid, MaxInputGrid, MinInputGrid, TextInfGrid);
}

void ClsKalder::ReadGridValues() {
    if (installed(ReadGridValuesHook, "ReadGridValues")) ReadGridValuesHook();
}

void ClsKalder::ShowTxtInputBox(QLineEdit* txtInput, QTableWidget* GrdInput, int KeyAscii) {
    if (installed(ShowTxtInputBoxHook, "ShowTxtInputBox")) ShowTxtInputBoxHook(txtInput, GrdInput, KeyAscii);
}

void ClsKalder::InputGridCopy(QTableWidget* GrdInput, QAbstractButton* cmdDelete) {
    if (installed(InputGridCopyHook, "InputGridCopy")) InputGridCopyHook(GrdInput, cmdDelete);
}

void ClsKalder::InputGridDelete(QTableWidget* GrdInput, QAbstractButton* cmdDelete) {
    if (installed(InputGridDeleteHook, "InputGridDelete")) InputGridDeleteHook(GrdInput, cmdDelete);
}

void ClsKalder::InputGridInsert(QTableWidget* GrdInput, QAbstractButton* cmdDelete) {
    if (installed(InputGridInsertHook, "InputGridInsert")) InputGridInsertHook(GrdInput, cmdDelete);
}

void ClsKalder::InputGridNew(QTableWidget* GrdInput, QAbstractButton* cmdDelete) {
    if (installed(InputGridNewHook, "InputGridNew")) InputGridNewHook(GrdInput, cmdDelete);
}

// Writes the upper left corner that centres a form on the screen. The four sizes must share one
// unit, and left and top come out in that unit.
void BasGlobal::CenterOnScreen(int windowState, double screenWidth, double screenHeight, double formWidth,
                               double formHeight, double& left, double& top) {
    // State 2 returns early and leaves left and top as the caller passed them.
    if (windowState == 2) return;
    // Half of the free space goes to each side: a screen of 1920 x 1080 and a form of 800 x 600
    // give left 560 and top 240. The result is not clamped, so a form 1200 wide on a screen 1000
    // wide gets left -100.
    left = (screenWidth - formWidth) / 2;
    top = (screenHeight - formHeight) / 2;
}
