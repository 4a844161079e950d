// The window services of the services object: right-to-left mirroring, help,
// the choice dialogs and their helpers, the exit question and the about box.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/core/cls_kalder.h"
#include "common/core/kalder_enums.h"

class QComboBox;
class QPoint;
class QString;
class QUrl;
class QWidget;

class ClsKalderUi : public ClsKalder {
public:
    // ---- right to left ----
    static void SetRightToLeft(QWidget* frm);

    // ---- help ----
    // Opens topic HelpTopicNo of program IntVORNAProg2 (0: the running program).
    static void ShowHelp(QWidget* Prghwnd, const std::string& HelpTopicNo = {},
                         VORNAPrograms IntVORNAProg2 = static_cast<VORNAPrograms>(0));
    // Help file of the help-file name in the stored language; becomes AppHelpFile.
    static std::string GetHelpFileName(const std::string& StrHelpProgram = "vorna");
    static void ShowLanguageSetting(const std::string& StrHelpProgram = "vorna");
    static void HelpMsg(const std::string& HelpTitle1);
    static void CloseHelpProg();

    // Folder of the help books (default: the programs' folder + "help/").
    static void setHelpFolder(const std::string& folder);
    static std::string helpFolder();
    // Opens a help page (default: the desktop's browser); returns false on failure.
    static void setHelpOpener(std::function<bool(const QUrl&)> opener);
    // Shows a help popup at a screen point (default: a what's-this popup).
    static void setHelpPopupShower(std::function<void(const QPoint&, const QString&)> shower);
    static bool helpWindowOpen();

    // ---- choice dialogs (true = cancelled) ----
    static bool ShowGroupList(const std::string& FormCaption, const std::string& LblCaption,
                              std::vector<std::string>& OptText, std::vector<std::string>& OptChoosen);
    static bool ShowMenuView(const std::string& FormCaption, std::vector<std::string>& OptText,
                             std::string& OptChoosen, const std::string& LblCaption = {},
                             const std::string& HelpTopicNo = {});
    // ObjFrm must hold a button named "cmdMoreLess"; ObjPct is the extra panel.
    static void ChangeMoreState(QWidget* ObjFrm, QWidget* ObjPct, bool MoreState, int MaxHeight = 0);
    static void AddCmbData(QComboBox* CmbData, int NData, int IData, int IBaseData = 1, bool BlnCmbVisible = true);

    // ---- office name and folder picker ----
    // The office-name dialog frmFirma with the two lines (at most 100
    // characters each); true after Save with the lines edited, false after
    // Cancel, Escape or the close box. ShowFirma reads and writes the file.
    static bool ShowFirmaDialog(std::string& Firma1, std::string& Firma2);
    // The folder picker "تحديد مجلد فرعي" starting in current; the chosen
    // folder without a trailing separator, or empty when cancelled.
    static std::string PickFolder(const std::string& current, QWidget* owner = nullptr);
    // Centres a window on its screen unless it is maximised.
    static void CenterForm(QWidget* ObjFrm);

    // ---- exit question and about box ----
    // True when the program is to end; Cancel is set whenever the question was asked.
    static bool ExitMessage(bool* Cancel = nullptr, int UnloadMode = 0);
    // The system-information button of the about box: starts the desktop's
    // system information program; without one says it is not available.
    static bool StartSysInfo();
    static void ShowAbout(CalculationMethod Shws = static_cast<CalculationMethod>(0),
                          CalculationMethod Shys = static_cast<CalculationMethod>(0),
                          bool PrbIsIsolatedSlab = false);
};

// Installs every window hook of ClsKalder that this library serves (help,
// choice dialogs, exit question, about box, office name, folder picker,
// centring, the mouse pointer and the decimal separator of the user's locale).
// The table input hooks come from the dialogs library: a program calls
// installCommonDialogHooks() (common/dialogs/dialog_hooks.h), which calls this.
void installKalderUiHooks();

namespace BasGlobal {

void MirrorFormRightToLeft(QWidget* frm);

// Topic folder of a program index ("vorna_data" ...; empty when none).
std::string HelpTopicFolder(int programIndex);
// Help file path of a help-file name and stored language name.
std::string HelpFileFor(const std::string& helpName, const std::string& language);
// Topic address: help file, topic part and page part ("...::/vorna_data\vorna_data_5_2.htm").
std::string HelpTopicAddress(const std::string& helpFile, const std::string& topic, int programIndex);
// The page of an address: the help book folder (the help file without ".chm")
// and the path after "::".
std::string HelpPagePath(const std::string& address);
void ShowHelpTopic(QWidget* owner, const std::string& topic, int programIndex);
std::string HelpPopupText(const std::string& title);
void ShowHelpPopup(const std::string& title);

bool ShowMenuViewDialog(const std::string& FormCaption, std::vector<std::string>& OptText,
                        std::string& OptChoosen, const std::string& LblCaption, const std::string& HelpTopicNo);
void ToggleMoreLess(QWidget* ObjFrm, QWidget* ObjPct, bool MoreState, int MaxHeight);

// Title and description of the about box.
struct AboutTexts {
    std::string title;
    std::string description;
    std::string methodSection;  // left in HelpText
    int icon = 0;
};
AboutTexts DescribeAbout(int programIndex, int Shws, int Shys, bool PrbIsIsolatedSlab);

}  // namespace BasGlobal
