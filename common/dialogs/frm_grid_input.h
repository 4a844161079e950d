// The table input dialog and the row operations of input tables.
//
// Callers set ClsKalder::HeadGrid, HelpText, NoColGrid, NoRowGrid and the
// three widths on the services object, fill the six arrays and call
// KalderGrid::ShowGridInput. True: cancelled (nothing changed); false:
// HGrid(1..NoRowGrid, 1..NoColGrid) holds the texts of the cells.
#pragma once

#include <QDialog>
#include <QString>

#include <string>
#include <vector>

#include "common/core/cls_kalder.h"
#include "common/core/kalder_variant.h"

class QAbstractButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// A QTableWidget seen as a flex grid: row 0 is the heading row (the
// horizontal header), column 0 the row-number column (the vertical header);
// data cells are (1 .. Rows - 1, 1 .. Cols - 1).
class FlexGrid {
public:
    explicit FlexGrid(QTableWidget* table) : t_(table) {}
    int rows() const;
    int cols() const;
    void setRows(int rows);  // at least 1 (the heading row)
    void setCols(int cols);
    int row() const;  // the current cell, 1 when none is set
    int col() const;
    void setCurrent(int row, int col);
    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    QTableWidget* table() const { return t_; }

private:
    QTableWidget* t_;
};

class FrmGridInput : public QDialog {
    Q_OBJECT
public:
    explicit FrmGridInput(QWidget* parent = nullptr);
    ~FrmGridInput() override;

    // The open table dialog (the one ReadGridValues works on), or nullptr.
    static FrmGridInput* current();

    QTableWidget* GrdInput = nullptr;
    QLineEdit* txtInput = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* cmdInsert = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdNeu = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* CmdExcel = nullptr;
    QGroupBox* FrmSpreadSheet = nullptr;
    QTableWidget* SprInput = nullptr;  // the sheet view

    bool spreadsheetShown() const { return spreadsheetShown_; }
    bool cancelAnswersEscape() const { return cancelAnswersEscape_; }
    int gridWidthTwips() const { return gridWidthTw_; }

    // Lays the dialog out for a grid of the given width (twips).
    void layoutTable(int gridWidthTw);
    // The spreadsheet button: table to sheet or back, copying the values.
    void switchSpreadsheet();
    // Keeps the sheet's active cell inside the table's columns.
    void KeepSpreadsheetInTable();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool filterEvent(QObject* watched, QEvent* event);
    // the table and the column of buttons placed for the window's size
    void placeTable();
    // box text into the cell it was opened over, box hidden; the grid gets the
    // focus unless it went elsewhere (a click on another cell or a button, Tab)
    void takeEdit(bool focusTheGrid = true);
    void dropEdit();     // box hidden, cell unchanged
    void pasteIntoSheet();
    void clearSheetSelection();

    bool spreadsheetShown_ = false;
    bool cancelAnswersEscape_ = false;
    int gridWidthTw_ = 0;
    QLabel* corner_ = nullptr;
    ClsKalder kalder_;  // the form's own services object
};

namespace KalderGrid {

// The table input dialog (see the header comment). The five column arrays
// are erased after OK and Cancel; HGrid and NoRowGrid change only after OK.
bool ShowGridInput(ClsKalder& kalder, std::vector<std::string>& TitleGrid,
                   std::vector<std::vector<KalderVariant>>& HGrid, std::vector<int>& InputTypeGrid,
                   std::vector<double>& MaxInputGrid, std::vector<double>& MinInputGrid,
                   std::vector<std::string>& TextInfGrid);

// Reads and validates the open dialog's table; sets chooseControl when accepted.
void ReadGridValues();

// Places the edit box over the current cell and opens it: -1 selects the
// cell's text, 13 (Enter) opens it with the caret at the end, 27 does nothing,
// any other code replaces the text by that character.
void ShowTxtInputBox(QLineEdit* txtInput, QTableWidget* GrdInput, int KeyAscii = 0);

// Row operations of an input table; cmdDelete is enabled while more than one
// data row is left.
void InputGridCopy(QTableWidget* GrdInput, QAbstractButton* cmdDelete);
void InputGridDelete(QTableWidget* GrdInput, QAbstractButton* cmdDelete);
void InputGridInsert(QTableWidget* GrdInput, QAbstractButton* cmdDelete);
void InputGridNew(QTableWidget* GrdInput, QAbstractButton* cmdDelete);

}  // namespace KalderGrid
