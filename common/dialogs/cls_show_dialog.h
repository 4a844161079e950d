// The dialog services of the programs: open and save with the system's file
// filters, font and colour, print, printer setup and page setup with page
// margins, the printer device, the paper size and the project description.
// Dialog members answer Cancelled when cancelled (or failed), Confirmed when confirmed.
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/dialogs/common_dialog.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The drawing font state the font dialog edits (held by the drawing state;
// ClsShowDialog::FontState points at it).
struct DrawingFontState {
    int32_t FontHeight = 10;  // points
    std::string FontFaceName = "Arial";
    int32_t FontEscapement = 0;
    int32_t FontWeight = 400;
    bool FontItalicOut = false;
    bool FontUnderlineOut = false;
    bool FontStrikeOut = false;
    int32_t Font_Color = 0;
};

// What a dialog of the services ended with.
struct [[nodiscard]] DialogAnswer {
    enum Value { Confirmed, Cancelled };
    constexpr DialogAnswer(Value v) : value(v) {}
    constexpr bool cancelled() const { return value == Cancelled; }
    constexpr bool confirmed() const { return value == Confirmed; }
    constexpr bool operator==(const DialogAnswer&) const = default;
    Value value;
};

class ClsShowDialog {
public:
    // The font state of the process; the drawing library may point it at its
    // own, or install the two hooks to read and write its font state instead.
    static DrawingFontState* FontState;
    static inline std::function<DrawingFontState()> GetFontStateHook;
    static inline std::function<void(const DrawingFontState&)> SetFontStateHook;

    DialogAnswer ShowFontDialog(QWidget* MeHwnd, bool BlnShowSize = false);
    // ProjectPdf: where a PDF writer still on the program's default file (its
    // name in the documents or temporary folder) prints instead, shown so in
    // the dialog; a file the user chose stays.
    DialogAnswer ShowPrinterDialog(QWidget* MeHwnd, PrinterDevice& PrinterHDc, const std::string& AppTitle,
                           std::vector<float>& MinMargin, std::vector<float>& Margin,
                           const std::string& ProjectPdf = {});
    DialogAnswer ShowPrinterSetup(QWidget* MeHwnd, PrinterDevice& PrinterHDc, const std::string& AppTitle,
                          std::vector<float>& MinMargin, std::vector<float>& Margin);
    DialogAnswer ShowPageSetupDialog(QWidget* MeHwnd, PrinterDevice& PrinterHDc, const std::string& AppTitle,
                             std::vector<float>& MinMargin, std::vector<float>& Margin);
    DialogAnswer ShowColorDialog(QWidget* MeHwnd, int32_t& LngColor);
    // FileExtentions: patterns such as "*.PO1" (open) or bare extensions such
    // as "PP1" (save). On confirmation the full path, its folder (with the
    // separator) and the project name without extension come back.
    // ProposeName: the dialog opens with the name of CompleteFileName typed.
    DialogAnswer ShowOpenDialog(QWidget* MeHwnd, std::string& CompleteFileName, const std::string& DataDir,
                        std::string& UserDir, std::string& UserProda, std::vector<std::string>& FileExtentions,
                        bool ProposeName = false);
    DialogAnswer ShowSaveFile(QWidget* MeHwnd, std::string& CompleteFileName, const std::string& DataDir,
                      std::string& UserDir, std::string& UserProda, std::vector<std::string>& FileExtentions);
    // A file written for another program (a workbook, a document, a values
    // table): one kind, named kindText, with extension ext ("xlsx"). The
    // dialog opens in the folder of CompleteFileName with its name typed; a
    // name typed without an extension gets ext. Confirmed: the full path.
    DialogAnswer ShowExportFile(QWidget* MeHwnd, std::string& CompleteFileName, const std::string& kindText,
                                const std::string& ext);
    // Printable length and width of the page in millimetres.
    void GetPaperSize(const PrinterDevice& PrinterHDc, std::vector<float>& Margin, float& PaperVERTLength,
                      float& PaperHORZLength);
    // The remembered printer and its margins (errors are reported; the
    // device is then the default printer).
    void CreatePrinterDevice(PrinterDevice& PrinterHDc, const std::string& AppTitle, std::vector<float>& MinMargin,
                             std::vector<float>& Margin);
    // The project description dialog: title, date and project lines; a note
    // given is shown below them (what saving the lines changes).
    DialogAnswer ShowAuf(std::string& Auftr, std::string& Datum, std::string& Proj, const std::string& note = {});
    static void SeparateFileAndDir(const std::string& CompleteFileName, std::string& UserDir, std::string& UserProda);
    void SetFontData(const std::string& StrFontFaceNameNew, int32_t LngFontEscapementNew, int32_t LngFontWeightNew,
                     bool BlnFontItalicOutNew, bool BlnFontUnderlineOutNew, bool BlnFontStrikeOutNew,
                     int32_t LngFont_ColorNew);

    // The filter the open and save members build (for their callers' tests).
    static std::string OpenFilter(const std::vector<std::string>& FileExtentions, std::string& DefaultExt);
    static std::string SaveFilter(const std::vector<std::string>& FileExtentions);
};

class FrmAuftrag : public QDialog {
    Q_OBJECT
public:
    explicit FrmAuftrag(QWidget* parent = nullptr);

    QGroupBox* Frame3D1 = nullptr;
    QLabel* lblAuftrag = nullptr;
    QLabel* lblDatum = nullptr;
    QLabel* lblProjekt = nullptr;
    QLineEdit* txtAuftr = nullptr;
    QLineEdit* txtDatum = nullptr;
    QLineEdit* txtProj = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    QLabel* lblNote = nullptr;  // shown only with a note

    // A line below the fields; the buttons move down to make room.
    void showNote(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
