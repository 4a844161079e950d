#pragma once
// The project browser window and its list output options.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "files/browser/project_list.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class QRadioButton;

// Output options: target 0 printer, 1 text editor, 2 spreadsheet, 3 clipboard;
// range 0 the selected rows, 1 the whole list.
class FrmPrintFileList : public QDialog {
public:
    explicit FrmPrintFileList(QWidget* parent = nullptr);
    int target() const;
    int range() const;
    // Shows the dialog modally (or asks Hook); false when cancelled.
    static bool Choose(QWidget* parent, int& target, int& range);
    static inline std::function<bool(int& target, int& range)> Hook;

private:
    std::vector<QRadioButton*> targets_, ranges_;
};

class FrmFileList : public QDialog {
public:
    explicit FrmFileList(QWidget* parent = nullptr);

    // The kind tag ("po1", "boh", "po3") and the data folder; the first
    // showing lists them.
    void setKind(const std::string& tag);
    void setDataDir(const std::string& folder);

    // Commands (the buttons' handlers).
    void cmdRefresh_Click();
    void CmdDelete_Click();
    void CmdCompress_Click();
    void CmdExtract_Click();
    void CmdPrintFileList_Click();
    void CmdBrowse_Click();
    // A heading click on a column: the next sort of the cycle.
    void sortByHeading(int column);

    QTableWidget* grid() const { return GrdListFile; }
    QLineEdit* dataDirBox() const { return txtDataDir; }
    QPushButton* compressButton() const { return CmdCompress; }
    QPushButton* deleteButton() const { return CmdDelete; }
    const std::string& listKindName() const { return ListKindName; }
    // Selects the project rows first..last (1-based, as in the list).
    void selectRows(int first, int last);

    // Removes files (default: to the desktop's trash, else deleted).
    static inline std::function<void(const std::vector<std::string>&)> FileRemover;
    // Prints a text (default: one job on the remembered printer).
    static inline std::function<void(const std::string&)> TextPrinter;
    // Where the spreadsheet of the list is written (default: a new file in the
    // user's temporary folder).
    static inline std::function<std::string()> WorkbookPath;

    // True when the project of that base (folder and name, no extension) is open
    // in the calling program: it is not packed while open (unset: none is).
    static inline std::function<bool(const std::string& base)> ProjectOpen;

    // The window of ClsShowEdit::ShowFileList, modal.
    static void ShowFileList(const std::string& ProgrDir, const std::string& DataDir, const std::string& StrExtention);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::string folder() const;
    std::vector<kalfiles::browser::Row> rows(bool whole, bool withHeading) const;
    void fill(const std::vector<kalfiles::browser::Row>& rows);
    std::vector<int> selectedRows() const;  // 1-based, ascending
    std::string baseOf(int row) const;

    QLineEdit* txtDataDir;
    QToolButton* CmdBrowse;
    QTableWidget* GrdListFile;
    QPushButton *cmdRefresh, *CmdStop, *CmdDelete, *CmdCompress, *CmdExtract, *CmdHelp, *CmdPrintFileList, *CmdClose;
    std::string tag_;
    kalfiles::browser::ListKind kind_ = kalfiles::browser::ListKind::Vorna;
    std::string ListKindName;
    int ListStopRequest = 0;
};
