// The services object of the common library: shared per-process state,
// placeholder texts, safe conversions, error reports, file checks, status
// texts, the file-kind table, settings and input validation.
#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/core/kalder_enums.h"
#include "common/core/kalder_variant.h"

// Widgets of the table forms; only the GUI library knows them.
class QAbstractButton;
class QWidget;
class QLineEdit;
class QTableWidget;

// A control whose text is validated by InputType. Only text() is required;
// the other operations report false when the control cannot do them.
class KalderInputControl {
public:
    virtual ~KalderInputControl() = default;
    virtual std::string text() const = 0;
    virtual bool setText(const std::string& text) { (void)text; return false; }
    virtual std::string name() const { return {}; }
    virtual bool setFocus() { return false; }
    virtual bool select(int start, int length) { (void)start; (void)length; return false; }
};

// A plain text value standing in for a control (headless callers, tests).
class KalderTextValue : public KalderInputControl {
public:
    explicit KalderTextValue(std::string text = {}, std::string name = {})
        : text_(std::move(text)), name_(std::move(name)) {}
    std::string text() const override { return text_; }
    bool setText(const std::string& text) override { text_ = text; return true; }
    std::string name() const override { return name_; }
    bool setFocus() override { focused_ = true; return true; }
    bool select(int start, int length) override { selStart_ = start; selLength_ = length; return true; }

    bool focused() const { return focused_; }
    int selStart() const { return selStart_; }
    int selLength() const { return selLength_; }

private:
    std::string text_;
    std::string name_;
    bool focused_ = false;
    int selStart_ = -1;
    int selLength_ = -1;
};

// The nine values of the unit system.
struct KalderUnits {
    std::string Unit_Length1Symb;
    double Unit_Length1Factor = 1.0;
    std::string Unit_Length2Symb;
    double Unit_Length2Factor = 1.0;
    std::string Unit_Force1Symb;
    double Unit_Force1Factor = 1.0;
    std::string Unit_Force2Symb;
    double Unit_Force2Factor = 1.0;
    std::string Unit_TemperatureSymb;
};

class ClsKalder {
public:
    // ---- process-wide state (every instance sees the same values) ----
    static inline bool chooseControl = false;
    static inline std::string HelpText;
    static inline std::string HelpTitle;
    static inline std::string TextInf;
    static inline std::string Prod;
    static inline std::string HeadGrid;
    // A further check of a typed cell of the table input, run when it is read at
    // OK (row, column, text): the message refusing it, empty when it holds.
    static inline std::function<std::string(int row, int col, const std::string& text)> GridCellCheck;
    // A check of the whole table once every cell holds (the texts of rows and
    // columns from 1): the message refusing it with the cell to show and the
    // message's title; empty when it holds.
    static inline std::function<std::string(const std::vector<std::vector<std::string>>& entered, int& row, int& col,
                                            std::string& title)>
        GridRowsCheck;
    static inline int32_t NoRowGrid = 0;
    static inline int32_t NoColGrid = 0;
    static inline std::string AppHelpFile;
    static inline VORNAPrograms VORNAProg = static_cast<VORNAPrograms>(0);

    // ---- per-object state of the table input ----
    int32_t FixedColWidthGrid = 0;
    int32_t FixedRowHeightGrid = 0;
    int32_t ColWidthGrid = 0;

    // ---- hooks installed by the GUI library ----
    // One call at a program's window start-up installs all of them
    // (installCommonDialogHooks, common/dialogs/dialog_hooks.h). Without it the
    // dialogs and windows below report a clear error through the common error
    // report and then give their "cancelled" result; the two probes (pointer,
    // decimal separator) fall back to headless defaults silently.
    // Office-name dialog: starts with the two lines, returns true after Save
    // with the edited lines written back.
    static inline std::function<bool(std::string& firma1, std::string& firma2)> FirmaDialogHook;
    // Folder picker: the chosen folder, or nullopt when cancelled.
    static inline std::function<std::optional<std::string>(const std::string& current)> FolderPickerHook;
    // Restores the default mouse pointer.
    static inline std::function<void()> DefaultPointerHook;
    // Decimal separator of the user's regional settings ('.' when not installed).
    static inline std::function<char()> DecimalSeparatorHook;

    // Members whose windows belong to the GUI library, which installs them.
    // Without one: the dialogs report "cancelled" (true), the rest do nothing.
    static inline std::function<void(const std::string& HelpTitle1)> HelpMsgHook;
    static inline std::function<void(const std::string& HelpTopicNo, VORNAPrograms IntVORNAProg2)> ShowHelpHook;
    static inline std::function<void()> CloseHelpProgHook;
    static inline std::function<std::string(const std::string& StrHelpProgram)> GetHelpFileNameHook;
    static inline std::function<void(const std::string& StrHelpProgram)> ShowLanguageSettingHook;
    // True when the program is to end; Cancel set to -1 whenever the question was asked.
    static inline std::function<bool(int& Cancel, int& UnloadMode)> ExitMessageHook;
    // Centres a form on the screen unless it is maximised.
    static inline std::function<void(QWidget* ObjFrm)> CenterFormHook;
    static inline std::function<void(CalculationMethod Shws, CalculationMethod Shys, bool PrbIsIsolatedSlab)>
        ShowAboutHook;
    static inline std::function<bool(const std::string& FormCaption, const std::string& LblCaption,
                                     std::vector<std::string>& OptText, std::vector<std::string>& OptChoosen)>
        ShowGroupListHook;
    static inline std::function<bool(const std::string& FormCaption, std::vector<std::string>& OptText,
                                     std::string& OptChoosen, const std::string& LblCaption,
                                     const std::string& HelpTopicNo)>
        ShowMenuViewHook;
    // The table input dialog and the operations of input tables.
    static inline std::function<bool(ClsKalder& kalder, std::vector<std::string>& TitleGrid,
                                     std::vector<std::vector<KalderVariant>>& HGrid, std::vector<int>& InputTypeGrid,
                                     std::vector<double>& MaxInputGrid, std::vector<double>& MinInputGrid,
                                     std::vector<std::string>& TextInfGrid)>
        ShowGridInputHook;
    static inline std::function<void()> ReadGridValuesHook;
    static inline std::function<void(QLineEdit* txtInput, QTableWidget* GrdInput, int KeyAscii)> ShowTxtInputBoxHook;
    using GridRowHook = std::function<void(QTableWidget* GrdInput, QAbstractButton* cmdDelete)>;
    static inline GridRowHook InputGridCopyHook;
    static inline GridRowHook InputGridDeleteHook;
    static inline GridRowHook InputGridInsertHook;
    static inline GridRowHook InputGridNewHook;

    // Names of the hooks above that are not installed (empty after the GUI
    // library's start-up).
    static std::vector<std::string> MissingHooks();
    // Reports through the common error report that the window services of
    // member are not installed (a program that skipped the start-up call).
    static void ReportMissingHook(const std::string& member);

    // Centres a form on the screen (twips of the screen) unless it is maximised.
    static void CenterForm(QWidget* ObjFrm);
    // The original disabled a label window inside an embedded office
    // spreadsheet control; the table sheet here has no such window, so this
    // does nothing (kept for the callers).
    static void HideMicroSoftLabel(long ParentHwnd) { (void)ParentHwnd; }

    static void HelpMsg(const std::string& HelpTitle1);
    static void ShowHelp(const std::string& HelpTopicNo = {},
                         VORNAPrograms IntVORNAProg2 = static_cast<VORNAPrograms>(0));
    static void CloseHelpProg();
    static std::string GetHelpFileName(const std::string& StrHelpProgram = "vorna");
    static void ShowLanguageSetting(const std::string& StrHelpProgram = "vorna");
    // True when the program is to end (the caller then closes itself); Cancel
    // is set to -1 whenever the question was asked (UnloadMode 1: no question).
    static bool ExitMessage(int& Cancel, int& UnloadMode);
    static void ShowAbout(CalculationMethod Shws = static_cast<CalculationMethod>(0),
                          CalculationMethod Shys = static_cast<CalculationMethod>(0),
                          bool PrbIsIsolatedSlab = false);
    static bool ShowGroupList(const std::string& FormCaption, const std::string& LblCaption,
                              std::vector<std::string>& OptText, std::vector<std::string>& OptChoosen);
    static bool ShowMenuView(const std::string& FormCaption, std::vector<std::string>& OptText,
                             std::string& OptChoosen, const std::string& LblCaption = {},
                             const std::string& HelpTopicNo = {});

    // ---- table input (the widths above belong to this object) ----
    // True when cancelled; false with HGrid holding the edited table.
    bool ShowGridInput(std::vector<std::string>& TitleGrid, std::vector<std::vector<KalderVariant>>& HGrid,
                       std::vector<int>& InputTypeGrid, std::vector<double>& MaxInputGrid,
                       std::vector<double>& MinInputGrid, std::vector<std::string>& TextInfGrid);
    void ReadGridValues();
    void ShowTxtInputBox(QLineEdit* txtInput, QTableWidget* GrdInput, int KeyAscii = 0);
    void InputGridCopy(QTableWidget* GrdInput, QAbstractButton* cmdDelete);
    void InputGridDelete(QTableWidget* GrdInput, QAbstractButton* cmdDelete);
    void InputGridInsert(QTableWidget* GrdInput, QAbstractButton* cmdDelete);
    void InputGridNew(QTableWidget* GrdInput, QAbstractButton* cmdDelete);

    // ---- placeholder texts and small utilities ----
    // An empty list (or one element) removes the first "|1"; otherwise the
    // list holds (find, replacement) pairs applied in order. lowerBound is the
    // index of the list's first element as the caller numbers it.
    static std::string ResolveString(const std::string& StrWithMacro,
                                     const std::vector<std::string>& varReplacements = {},
                                     int lowerBound = 0);
    // The same with values of any kind (numbers become their ordinary text).
    static std::string ResolveStringValues(const std::string& StrWithMacro,
                                           const std::vector<KalderVariant>& varReplacements,
                                           int lowerBound = 0);
    static std::string TextFromMenu(const std::string& MenuCaption);
    static std::string VersionExtension() { return "qe9"; }

    // Safe conversions: a non-numeric value gives 0; out of range: VbError 6.
    static int32_t CIntPrivate(const KalderVariant& CheckValue);
    static float CSngPrivate(const KalderVariant& CheckValue);

    // Upper bound that never fails (0 for empty / missing dimensions).
    template <typename T>
    static int32_t UBoundPrivate(const std::vector<T>& arrayname, int intDimension = 1);
    template <typename T>
    static int32_t UBoundPrivate(const std::vector<std::vector<T>>& arrayname, int intDimension = 1);
    // Resizes a (0..n, 0..m) array to (0..i, 0..j), keeping values.
    template <typename T>
    static void ReDimPreserveTwoDimArray(std::vector<std::vector<T>>& arrayname, int32_t i, int32_t j);

    // ---- error reports, file checks, status texts ----
    // Reports the exception being handled (call inside a catch block); nothing
    // when no exception is being handled.
    static void KalderErrorHandling();
    static void KalderErrorHandling(const std::exception& error);
    static void KalderErrorHandling(int number, const std::string& description);
    // True when the file is missing; shows the not-found box unless NOConfirm.
    static bool FileNotExist(const std::string& pathname, bool NOConfirm = false);
    // File text of a FileOpenMode value in the status bar; other values: TextInf.
    static void StatusWait(int ITxtCont = 0);
    static void StatusClear();
    // Wait-window text of a FileStat value; writes it to the status bar when asked.
    static std::string StartWait(int ITxtCont, bool toStatusBar = false);
    // Layout of a wait window in twips once its label captions are set
    // (the window itself is centred on the screen by the caller).
    struct WaitLayout {
        int formWidth = 0, formHeight = 0;
        int flashingLeft = 0, flashingTop = 0;
        int infTextLeft = 0, infTextTop = 0;
        int okLeft = 0, okTop = 0;
    };
    static WaitLayout StartWaitLayout(bool maximised, int formWidth, int formHeight, int flashingWidth,
                                      int flashingHeight, int infTextWidth, int infTextHeight, int okHeight);

    // ---- file-kind table ----
    static void GetTextInf(const std::string& pathname);

    // ---- registry store ----
    static void SavePrivateSetting(const std::string& AppName, const std::string& StrSection,
                                   const std::string& StrKey, const KalderVariant& VarSetting);
    static KalderVariant GetPrivateSetting(const std::string& AppName, const std::string& StrSection,
                                           const std::string& StrKey, const KalderVariant& VarSetting);
    // Text form of GetPrivateSetting for callers that want a string.
    static std::string GetPrivateSettingText(const std::string& AppName, const std::string& StrSection,
                                             const std::string& StrKey, const std::string& defaultText);

    // ---- program-folder settings files ----
    static void DataDirectory(std::string& ProgrDir, std::string& DataDir,
                              CompressFlagTypes& CompressFlag);
    static void DataDirectory(std::string& ProgrDir, std::string& DataDir);
    static void ReadUnits(std::string& Unit_Length1Symb, double& Unit_Length1Factor,
                          std::string& Unit_Length2Symb, double& Unit_Length2Factor,
                          std::string& Unit_Force1Symb, double& Unit_Force1Factor,
                          std::string& Unit_Force2Symb, double& Unit_Force2Factor,
                          std::string& Unit_TemperatureSymb);
    static KalderUnits ReadUnits();
    static KalderUnits DefaultUnits();
    static void ReadFirma(std::string& Firma1, std::string& Firma2);
    // True when cancelled or failed, false after Save (the file is rewritten).
    static bool ShowFirma(std::string& Firma1, std::string& Firma2);
    static std::string SelectedDirctory(const std::string& DataDir);

    // ---- input validation ----
    // True when the value was rejected (the user has been told).
    static bool InputType(KalderInputControl& InputObject, InputTypeMode InputDataType,
                          double MaxInput, double MinInput, const std::string& TextInf = {});
    static bool InputType(KalderInputControl& InputObject, int InputDataType, double MaxInput,
                          double MinInput, const std::string& TextInf = {});
    static SystemType DecimalSystem();

    // Number as text in the user's locale: shortest form, 1E+38 for large values.
    static std::string NumberText(double value);
};

// Routines behind the services object, for the library's own callers.
namespace BasGlobal {

std::string ReplacePlaceholders(const std::string& text, const std::vector<std::string>& list,
                                int lowerBound = 0);
float ToSingleOrZero(KalderVariant& value);
void ShowFileErrorMessage(int number, const std::string& description);
bool FileMissing(const std::string& pathname, bool NOConfirm = false);
// The lookup behind FileMissing, without pointer or message.
bool PlainFileExists(const std::string& pathname);
// Sets TextInf from the path; for the reading modes checks the file and
// returns true (with the not-found box) when it is missing. Opens nothing.
bool OpenDataFile(const std::string& path, FileOpenMode mode);
std::string WithBackslash(const std::string& path);
// Centres a window on the screen (twips) unless it is maximised (state 2).
void CenterOnScreen(int windowState, double screenWidth, double screenHeight, double formWidth,
                    double formHeight, double& left, double& top);
void DescribeFileKind(const std::string& pathname);
std::string FileKindText(const std::string& pathname);  // without touching TextInf
void SaveRegistrySetting(const std::string& AppName, const std::string& StrSection,
                         const std::string& StrKey, const KalderVariant& VarSetting);
KalderVariant ReadRegistrySetting(const std::string& AppName, const std::string& StrSection,
                                  const std::string& StrKey, const KalderVariant& VarSetting);
bool ValidateInputValue(KalderInputControl& InputObject, int InputDataType, double MaxInput,
                        double MinInput, const std::string& TextInf);
void DefaultMousePointer();

// Locale-aware numeric test: the value, or nullopt when the text is no number.
std::optional<double> ParseLocaleNumber(const std::string& text, char decimalSeparator);
// printf "%.*G" with a point under every locale.
std::string GeneralNumberText(double value, int digits);
// Text of a value as the runtime converts it (numbers in the user's locale).
std::string VariantText(const KalderVariant& value);

// UTF-8 helpers: length and tail in characters.
size_t CharCount(const std::string& text);
std::string LastChars(const std::string& text, size_t count);
std::string FirstChars(const std::string& text, size_t count);

}  // namespace BasGlobal

// ---------------------------------------------------------------------------

template <typename T>
int32_t ClsKalder::UBoundPrivate(const std::vector<T>& arrayname, int intDimension) {
    if (intDimension != 1 || arrayname.empty()) return 0;
    return static_cast<int32_t>(arrayname.size()) - 1;
}

template <typename T>
int32_t ClsKalder::UBoundPrivate(const std::vector<std::vector<T>>& arrayname, int intDimension) {
    if (arrayname.empty()) return 0;
    if (intDimension == 1) return static_cast<int32_t>(arrayname.size()) - 1;
    if (intDimension == 2) {
        if (arrayname.front().empty()) return 0;
        return static_cast<int32_t>(arrayname.front().size()) - 1;
    }
    return 0;
}

template <typename T>
void ClsKalder::ReDimPreserveTwoDimArray(std::vector<std::vector<T>>& arrayname, int32_t i, int32_t j) {
    const int32_t n = UBoundPrivate(arrayname, 1);
    const int32_t m = UBoundPrivate(arrayname, 2);
    if (i < 0 || j < 0) return;
    const size_t rows = static_cast<size_t>(i) + 1;
    const size_t cols = static_cast<size_t>(j) + 1;
    if (i == n && !arrayname.empty()) {
        if (j == m) return;
        for (auto& row : arrayname) row.resize(cols, T{});
        return;
    }
    // A new first bound: rows 1 onward are carried over, row 0 starts fresh.
    std::vector<std::vector<T>> fresh(rows, std::vector<T>(cols, T{}));
    const int32_t rmax = std::min(i, n);
    const int32_t cmax = std::min(j, m);
    for (int32_t r = 1; r <= rmax && r < static_cast<int32_t>(arrayname.size()); ++r)
        for (int32_t c = 0; c <= cmax && c < static_cast<int32_t>(arrayname[r].size()); ++c)
            fresh[r][c] = arrayname[r][c];
    arrayname = std::move(fresh);
}
