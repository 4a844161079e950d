#pragma once
// The window of the load-vector step: runs the slab loop when it is shown,
// shows each slab's load summary and waits for its confirmation, and offers
// the groundwater and overburden pressures just written.
#include <QDialog>

#include "solver/core/step_registry.h"
#include "solver/loadvector/load_vector_step.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmLoadVector : public QDialog, public StepContext, public loadvector::LoadVectorHost {
    Q_OBJECT
public:
    explicit frmLoadVector(const std::string& caption, QWidget* parent = nullptr);

    // StepContext
    bool activateDoEvents() override;
    void unload() override;
    void showWaitText(const std::string& text) override;

    // LoadVectorHost
    void slabStarts(int slabIndex, int NSlab) override;
    bool confirmSummary(int slabIndex, int NSlab, const BasLoadVector::SlabOutcome& outcome) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Form_Activate();
    void CmdOK_Click();
    void showValues(bool groundwater);
    void setWaitLayout(bool wait);

    int StepActive = 0;
    int SlabIndex = 0;
    bool closed_ = false;
    QGroupBox* fraResult;
    QPlainTextEdit* txtResult;
    QPushButton* cmdUplift;
    QPushButton* cmdOverburden;
    QPushButton* CmdHelp;
    QPushButton* CmdOK;
    QLabel* LblFlashing;
    QLabel* LblInfText;
};
