#pragma once
// The two level dialogs of the contour library: constant interval and level
// table. installContourDialogs() makes GetContourInterval show them.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmContour : public QDialog {
public:
    explicit frmContour(QWidget* parent = nullptr);
    QLabel *lblResultTitel1, *lblResultTitel2, *lblResultTitelNode1, *lblResultTitelNode2, *LblNoOfContours;
    QLineEdit *TxtCmin, *TxtCmax, *TxtDc;
    QPushButton *CmdOK, *CmdCancel, *cmdHelp;
    void CmdOK_Click();
    void CmdCancel_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class frmContourGridInput : public QDialog {
public:
    explicit frmContourGridInput(QWidget* parent = nullptr);
    QLabel *lblResultTitel1, *lblResultTitel2, *lblResultTitelNode1, *lblResultTitelNode2;
    QTableWidget* GrdInput;
    QPushButton *cmdNew, *cmdInsert, *cmdCopy, *cmdDelete, *cmdOK, *CmdCancel, *cmdHelp;
    void FillGrid();
    void cmdOK_Click();
    void CmdCancel_Click();
    void updateDelete();

protected:
    // Escape cancels as the cancel button does (an open cell editor takes it first).
    void keyPressEvent(QKeyEvent* e) override;
};

// Installs the dialogs into the process-wide level state.
void installContourDialogs();
