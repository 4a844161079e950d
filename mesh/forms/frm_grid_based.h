// The Cartesian grid of a grid-based net: per direction the number of
// intervals and their widths, one constant width or a table of widths.
#pragma once

#include <QDialog>

#include <vector>

#include "common/core/value_box.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class FrmGridBased : public QDialog {
    Q_OBJECT
public:
    explicit FrmGridBased(QWidget* parent = nullptr);

    QGroupBox* FraDimension[2] = {};
    QCheckBox* chkConstantDim[2] = {};
    QLabel* lblNElement[2] = {};
    QLineEdit* txtNElement[2] = {};
    QToolButton* UpDownUp[2] = {};
    QToolButton* UpDownDown[2] = {};
    QLabel* lblElementSize[2] = {};
    QPushButton* cmdElementSize[2] = {};
    QLineEdit* txtDElement[2] = {};
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    void chkConstantDim_Click(int i);
    void cmdElementSize_Click(int i);
    void UpDownNElement_UpClick(int i);
    void UpDownNElement_DownClick(int i);
    void CmdOK_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSpacing(int i);
    std::vector<float> widths_[2];  // interval widths 1..count in the slab's unit
    int32_t count_[2] = {0, 0};
    kalder::ValueBox spacingShown_[2];  // what the spacing box was filled with
};
