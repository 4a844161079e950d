#pragma once
// The single-item data dialog: the values of one node, load, beam, hinge,
// reference item, datum or origin, shown in display units.
#include <QDialog>

#include <string>
#include <vector>

#include "data_editor/tables/core/input_data.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmInputData : public QDialog {
    Q_OBJECT
public:
    FrmInputData(int inputKind, int dataKind, const std::vector<std::string>& values, QWidget* parent = nullptr);

    QGroupBox* FraInputData = nullptr;
    std::vector<QLabel*> LblInputData, LblInputUnit;
    std::vector<QLineEdit*> TxtInputData;
    QComboBox* CmbInputData = nullptr;
    QLabel* PctInput = nullptr;
    QPushButton *CmdOK = nullptr, *CmdCancel = nullptr, *cmdHelp = nullptr, *CmdMoreLess = nullptr;

    const std::vector<std::string>& values() const { return values_; }
    bool moreState() const { return more_; }
    void toggleMore();
    void confirm();  // the OK button

protected:
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InputData::Layout layout_;
    int kind_, dataKind_;
    std::vector<std::string> values_;
    bool more_ = true;
};

namespace InputData {
// Installs ShowInputDataHook with the dialog (over the active window).
void InstallInputDataDialog();
}
