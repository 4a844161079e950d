// The settings dialog of a Delaunay or circular generation and of a
// refinement: smallest angle, element circumradius, smallest circumradius,
// smoothing and directing afterwards.
#pragma once

#include <QDialog>

#include "common/core/value_box.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmGeneration : public QDialog {
    Q_OBJECT
public:
    explicit frmGeneration(QWidget* parent = nullptr);
    ~frmGeneration() override;

    QGroupBox* FraInputData = nullptr;
    QLabel* LblInputData[3] = {};
    QLabel* LblInputUnit[3] = {};
    QLineEdit* TxtInputData[3] = {};
    QGroupBox* FraOptimization = nullptr;
    QCheckBox* chkSmoothMesh = nullptr;
    QCheckBox* chkBoundaryFrontPoint = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* CmdMoreLess = nullptr;
    QLabel* PctInput = nullptr;

    void CmdOK_Click();
    void CmdMoreLess_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool moreState_ = true;
    kalder::ValueBox shown_[3];
};

// Installs the settings, generation type and Cartesian grid dialogs and the wizard into Clsmeshgeneration.
void InstallMeshGenerationDialogs();
