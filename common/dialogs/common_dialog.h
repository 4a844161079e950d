// The common dialogs (file, colour, font, print, page setup) as calls with
// by-reference results, the printer kept per program title, and the object
// form cCommonDialog with its notifications. Qt's own (non-native) dialogs
// stand in for the platform's; the dialog functions return true when the
// user confirmed and store that result in ClsKalder::chooseControl.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QPageLayout;

class QPrinter;
class QWidget;
class cCommonDialog;

// A printer device: the caller owns it; an empty pointer is no device.
using PrinterDevice = std::shared_ptr<QPrinter>;

// The font of the font dialog.
struct DialogFont {
    std::string Name = "MS Sans Serif";
    double Size = 8.25;  // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    int32_t Weight = 400;
};

// The remembered printer: the device mode members kept under "Device Mode".
struct DeviceMode {
    std::string dmDeviceName;
    std::string dmFormName;
    std::map<std::string, int32_t> members;  // every other member by key
    int32_t get(const std::string& key) const;
};

// Colours are RGB values with red in the low byte.
class GCommonDialog {
public:
    GCommonDialog() = default;
    GCommonDialog(const GCommonDialog&) = delete;
    GCommonDialog& operator=(const GCommonDialog&) = delete;

    // The file a PDF printer writes to when the user chose none: the print
    // dialog shows it (the caller's page beside its project); empty: the
    // program's name in the documents folder.
    static inline std::string ProposedPdfFile;

    int32_t APIReturn() const { return apiReturn_; }
    int32_t ExtendedError() const { return extendedError_; }

    // Filter: description and pattern pairs separated by "|" (or ":" or NUL).
    // On confirmation Filename is the full path (with MultiSelect the folder
    // and the names separated by NULs, ended by two NULs), Filter the chosen
    // pair (description, NUL, pattern), FilterIndex its number from 1.
    // Cancelled: empty names and filter, Flags 0, FilterIndex -1.
    bool VBGetOpenFileName(std::string& Filename, std::string& FileTitle, bool FileMustExist, bool MultiSelect,
                           bool& ReadOnly, bool HideReadOnly, std::string& Filter, int32_t& FilterIndex,
                           const std::string& InitDir, const std::string& DlgTitle, const std::string& DefaultExt,
                           QWidget* Owner, int32_t& Flags, bool Hook = false, cCommonDialog* EventSink = nullptr);
    // As the open dialog; cancelled: FilterIndex 0.
    bool VBGetSaveFileName(std::string& Filename, std::string& FileTitle, bool OverWritePrompt, std::string& Filter,
                           int32_t& FilterIndex, const std::string& InitDir, const std::string& DlgTitle,
                           const std::string& DefaultExt, QWidget* Owner, int32_t& Flags, bool Hook = false,
                           cCommonDialog* EventSink = nullptr);
    // The name of the file without its folder (empty when there is none).
    static std::string VBGetFileTitle(const std::string& sFile);
    // Cancelled: Color -1.
    bool VBChooseColor(int32_t& Color, bool AnyColor, bool FullOpen, bool DisableFullOpen, QWidget* Owner,
                       int32_t Flags, bool Hook = false, cCommonDialog* EventSink = nullptr);
    int32_t CustomColor(int i);
    void setCustomColor(int i, int32_t color);
    bool VBChooseFont(DialogFont& CurFont, QWidget* Owner, int32_t& Color, int32_t MinSize, int32_t MaxSize,
                      int32_t& Flags, bool Hook = false, cCommonDialog* EventSink = nullptr, bool BlnShowSize = true);

    // Print (and print setup) dialog over the printer remembered for AppTitle;
    // a confirmed dialog hands back the printer in hdc and remembers it.
    bool VBPrintDlg(PrinterDevice& hdc, int32_t& PrintRange, bool DisablePageNumbers, int32_t& FromPage,
                    int32_t& ToPage, bool DisableSelection, int16_t& Copies, bool DisablePrintToFile,
                    bool& PrintToFile, bool& Collate, bool PreventWarning, QWidget* Owner, int32_t Flags,
                    bool Hook, cCommonDialog* EventSink, const std::string& AppTitle);
    // Page setup; the eight margins in centimetres in and out. A confirmed
    // dialog remembers the printer, the paper and the margins for AppTitle.
    bool VBPageSetupDlg(QWidget* Owner, bool DisableMargins, bool DisableOrientation, bool DisablePaper,
                        bool DisablePrinter, float& LeftMargin, float& MinLeftMargin, float& RightMargin,
                        float& MinRightMargin, float& TopMargin, float& MinTopMargin, float& BottomMargin,
                        float& MinBottomMargin, int32_t Units, bool Hook, cCommonDialog* EventSink,
                        const std::string& AppTitle);
    // The printer remembered for AppTitle: an installed printer of that name,
    // else the default printer, else a PDF writer (never empty).
    static PrinterDevice CreatePrinterHDc(const std::string& AppTitle);
    // The stored margins (elements 1 to 4: left, right, top, bottom) kept
    // within the printer's minimum margins and the page.
    // A page layout's minimum margins (left, right, top, bottom) in
    // millimetres, whatever unit the layout is kept in.
    static std::vector<double> MinimumMarginsMm(const QPageLayout& layout);
    static void GetPageMargine(const PrinterDevice& PrinterHDc, const std::string& AppTitle,
                               std::vector<float>& MinMargin, std::vector<float>& Margin);
    static void SavePageMargine(const std::string& AppTitle, float LeftMargin, float MinLeftMargin,
                                float RightMargin, float MinRightMargin, float TopMargin, float MinTopMargin,
                                float BottomMargin, float MinBottomMargin);

    static DeviceMode ReadPrinterSettings(const std::string& AppTitle);
    static void SavePrinterSettings(const QPrinter& printer, const std::string& AppTitle);

    // Filter helpers.
    static std::string TrimAtNull(const std::string& text);
    static std::string LookupFilter(const std::string& filter, int32_t index);

private:
    void initCustomColors();

    int32_t apiReturn_ = 0;
    int32_t extendedError_ = 0;
    bool customInit_ = false;
    int32_t custom_[16] = {};
};

// The object form of the common dialogs: set the properties, call a Show
// method, read the properties back. With HookDialog the notifications below
// are called while the dialog is shown.
class cCommonDialog {
public:
    cCommonDialog() = default;
    cCommonDialog(const cCommonDialog&) = delete;
    cCommonDialog& operator=(const cCommonDialog&) = delete;

    // ---- notifications (events) ----
    std::function<void(QWidget* hDlg)> onInitDialog;
    std::function<void(QWidget* hDlg)> onFileChange;
    std::function<void(QWidget* hDlg)> onFolderChange;
    std::function<void(bool& bCancel)> onDialogOK;
    std::function<void(QWidget* hDlg)> onTypeChange;
    std::function<void()> onDialogClose;
    // A command of the hooked dialog: wParam = the number of the button
    // pressed (its place among the dialog's buttons), lParam = 0.
    std::function<void(QWidget* hDlg, int32_t& wParam, int32_t& lParam)> onWMCommand;

    // Called by the dialog functions.
    void InitDialog(QWidget* hDlg) { if (onInitDialog) onInitDialog(hDlg); }
    void FileChange(QWidget* hDlg) { if (onFileChange) onFileChange(hDlg); }
    void FolderChange(QWidget* hDlg) { if (onFolderChange) onFolderChange(hDlg); }
    void TypeChange(QWidget* hDlg) { if (onTypeChange) onTypeChange(hDlg); }
    void DialogClose() { if (onDialogClose) onDialogClose(); }
    void WMCommand(QWidget* hDlg, int32_t& wParam, int32_t& lParam) {
        if (onWMCommand) onWMCommand(hDlg, wParam, lParam);
    }
    bool ConfirmOK();

    // The help window's place and show kind for this object's help file,
    // kept for the help viewer (there is no separate help engine).
    struct HelpPosition {
        int32_t X = 0, Y = 0, dx = 0, dy = 0, windowType = 0;
        bool set = false;
    };
    void SetHelpPosition(int32_t& X, int32_t& Y, int32_t& dx, int32_t& dy, int32_t eWindowType);
    const HelpPosition& helpPosition() const { return helpPosition_; }

    // The font size in whole points (halves to even), and setting it.
    int32_t FontSize() const;
    void setFontSize(int32_t size) { Font.Size = size; }

    // Centres the dialog over hwnd, or over the screen's work area.
    void CentreDialog(QWidget* hDlg);
    // Place and size of the dialog window in screen pixels.
    void GetDialogSize(QWidget* hDlg, int32_t& lL, int32_t& lT, int32_t& lW, int32_t& lH) const;
    // The folder and the names of a multiple selection (or of one path).
    void ParseMultiFileName(std::string& sDir, std::vector<std::string>& sFiles, int32_t& iFileCount) const;

    void ShowOpen();
    void ShowSave();
    void ShowColor();
    void ShowFont();
    void ShowPageSetup();
    void ShowPrinter();

    // ---- properties ----
    bool CancelError = false;
    std::string Filename;
    std::string Filter;
    int32_t FilterIndex = 1;
    int32_t Color = 0;
    int32_t Copies = 0;
    std::string DefaultExt;
    std::string DialogTitle;
    int32_t Flags = 0;
    DialogFont Font;
    int32_t FontColor = 0;
    int32_t FromPage = 0, ToPage = 0;
    QWidget* hwnd = nullptr;
    std::string HelpFile;
    int32_t HelpCommand = 0;  // stored only
    std::string HelpContext, HelpKey;  // stored only
    int16_t PrinterDefault = 0;  // stored only
    std::string InitDir;
    int32_t Max = 0, Min = 0;
    int32_t MaxFileSize = 0;
    std::string FileTitle;
    bool HookDialog = false;
    bool ShowSize = true;
    std::string AppTitle;
    PrinterDevice hdc;
    float LeftMargin = 0, MinLeftMargin = 0, RightMargin = 0, MinRightMargin = 0;
    float TopMargin = 0, MinTopMargin = 0, BottomMargin = 0, MinBottomMargin = 0;

    int32_t CustomColor(int i) { return dialog_.CustomColor(i); }
    void setCustomColor(int i, int32_t color) { dialog_.setCustomColor(i, color); }
    GCommonDialog& dialog() { return dialog_; }

private:
    void reportDialogFailure();

    bool fileDialog_ = false;
    HelpPosition helpPosition_;
    GCommonDialog dialog_;
};
