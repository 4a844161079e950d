#pragma once
// The window of the load-vector step: runs the step's executor when it is
// shown (the executor finds the window as its LoadVectorHost through the
// context), shows each slab's load summary and waits for its confirmation,
// and offers the groundwater and overburden pressures just written.
// Mirrored right to left: its own placements are given in left-to-right
// design places and mirrored in the window's current width.
#include <QDialog>
#include <functional>
#include <vector>

#include "common/core/cls_kalder.h"
#include "solver/core/step_registry.h"
#include "solver/loadvector/load_vector_step.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmLoadVector : public QDialog, public StepContext, public loadvector::LoadVectorHost {
    Q_OBJECT
public:
    // run: the step inside this window (the dispatcher's executor call).
    frmLoadVector(const std::string& caption, std::function<void(StepContext&)> run, QWidget* parent = nullptr);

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
    // The groundwater or overburden viewer: the common table dialog.
    void showValues(bool groundwater);
    void installSummaryUnits();
    void setWaitLayout(bool wait);
    void startWait();
    void setFormSize(int widthTw, int heightTw);
    // Places a control by its design place (twips), mirrored when right to left.
    void place(QWidget* w, int left, int top, int width, int height);

    std::function<void(StepContext&)> run_;
    bool waiting_ = true;
    int formWidthTw_ = 0;
    int formHeightTw_ = 0;
    int StepActive = 0;
    int SlabIndex = 0;
    bool closed_ = false;
    ClsKalder grid_;                          // the table sizes of the viewers
    std::vector<double> QwValues, QvValues;   // the viewers' values after OK
    QGroupBox* fraResult;
    QPlainTextEdit* txtResult;
    QPushButton* cmdUplift;
    QPushButton* cmdOverburden;
    QPushButton* CmdHelp;
    QPushButton* CmdOK;
    QLabel* LblFlashing;
    QLabel* LblInfText;
};
