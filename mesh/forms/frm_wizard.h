// The FE-net wizard: slab kind and dimensions, generation type, generation
// settings, over the headless wizard driver.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>

#include "mesh/lib/wizard_driver.h"

// Declares the Qt dialog that fronts a headless wizard driver and the installer that makes it
// available to the mesh class. The dialog owns the driver for its whole life and lends it out by
// reference, so its state can be read or changed beside the widgets. The widgets are public
// members grouped in index-matched arrays.
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QWidget;

class frmWizard : public QDialog {
    Q_OBJECT
public:
    explicit frmWizard(QWidget* parent = nullptr);
    ~frmWizard() override;

    // The reference is valid only while the dialog lives, because driver_ is destroyed with it.
    vmesh::WizardDriver& driver() { return *driver_; }

    QStackedWidget* steps = nullptr;
    QGroupBox* fraStep[3] = {};
    QGroupBox* FraSlabType = nullptr;
    QToolButton* OptSlabType[5] = {};
    QGroupBox* FraSlabDimension = nullptr;
    QLabel* LblSlabDimension[2] = {};
    QLineEdit* TxtSlabDimension[2] = {};
    QLabel* LblSlabDimensionUnit[2] = {};
    QGroupBox* FraType[5] = {};        // square, rectangle, circle, ring, element types
    // The first index is the group in FraType, the second the button within that group. Entries
    // start as null.
    QToolButton* OptType[5][8] = {};
    QWidget* gridPage = nullptr;
    QGroupBox* FraDimension[2] = {};
    // Index i picks the same dimension in this and the following two-element arrays, so their
    // order must stay aligned.
    QCheckBox* chkConstantDim[2] = {};
    QLabel* lblNElement[2] = {};
    QLineEdit* txtNElement[2] = {};
    QToolButton* UpDownUp[2] = {};
    QToolButton* UpDownDown[2] = {};
    QLabel* lblElementSize[2] = {};
    QLineEdit* txtDElement[2] = {};
    QPushButton* cmdElementSize[2] = {};
    QGroupBox* settingsPage = nullptr;
    QLabel* LblInputData[3] = {};
    QLineEdit* TxtInputData[3] = {};
    QLabel* LblInputUnit[3] = {};
    QGroupBox* FraOptimization = nullptr;
    QCheckBox* chkSmoothMesh = nullptr;
    QCheckBox* chkBoundaryFrontPoint = nullptr;
    QPushButton* cmdNav[5] = {};  // help, cancel, back, next, finish

    void cmdNav_Click(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void act(const std::function<void()>& action);
    void pull();
    void push();
    void cmdElementSize_Click(int i);

    std::unique_ptr<vmesh::WizardDriver> driver_;
};

// Installs the wizard into Clsmeshgeneration.
void InstallMeshWizardDialog();
