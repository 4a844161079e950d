#pragma once
// The print options of a listing (page numbering, copies, office lines and job
// data) and the page format (margins beside the printer's page size).
#include <QDialog>

#include "lists/listing/listing_page.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lists {

extern const char* const kListAppTitle;

struct PrintOptions {
    int PageNumber = 0;  // the start number less one; -2 none
    int CopyCount = 1;
    bool PrintFirma = false;
    bool PrintAuftrag = false;
};

class FrmPlotPage : public QDialog {
    Q_OBJECT
public:
    // onlyTitlePage: printing data with the title page alone.
    FrmPlotPage(int docType, bool onlyTitlePage, QWidget* parent = nullptr);
    const PrintOptions& options() const { return options_; }
    bool confirmed() const { return confirmed_; }  // OK pressed and the values passed
    QString helpText() const;

    QGroupBox *FrmPageHead, *FrmPageNo, *FrmCopyNo;
    QCheckBox *ChkFirma, *ChkAuftragsdaten;
    QRadioButton *OptPageNo0, *OptPageNo1;
    QLineEdit *TxtPageNo, *txtCopyNo;
    QPushButton *CmdOK, *CmdCancel, *cmdHelp;

private:
    void ok();
    PrintOptions options_;
    bool confirmed_ = false;
};

class FrmPageForm : public QDialog {
    Q_OBJECT
public:
    // Save writes the layout to the user's "PAGELAYO.LST".
    FrmPageForm(const PageLayout& layout, int linesPerPage, int charsPerLine, QWidget* parent = nullptr);
    const PageLayout& layout() const { return layout_; }
    QLineEdit *TxtLR, *TxtRo, *TxtRu;
    QLabel *lbMaxZeilenProSeite, *lbMaxCharacterProZeile;
    QPushButton *CmdOK, *cmdSave, *CmdCancel, *cmdHelp;

private:
    void ok();
    void save();
    PageLayout layout_;
    int lines_, chars_;
};

// The options of the last confirmed print options dialog, as stored.
PrintOptions storedPrintOptions();

}  // namespace lists
