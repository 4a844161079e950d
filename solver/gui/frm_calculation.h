#pragma once
// The small modal window in which a step runs: title and information text of
// the step, progress bar, Cancel that becomes OK when the step has ended. Its
// controls are laid out by the solver's progress-window routines by name.
#include <QDialog>
#include <functional>

#include "solver/core/step_registry.h"

class QLabel;
class QProgressBar;
class QPushButton;

class frmCalculation : public QDialog, public StepContext {
    Q_OBJECT
public:
    frmCalculation(int item, const std::string& caption, std::function<void(StepContext&)> run,
                   QWidget* parent = nullptr);

    void firstStepSetting(const std::string& text, int maximum) override;
    void progressBarValue(int value) override;
    bool activateDoEvents() override;
    void computationTime(std::chrono::steady_clock::time_point start) override;
    void unload() override;
    void showWaitText(const std::string& text) override;

    bool busy() const { return busy_ != 0; }
    bool started() const { return started_; }
    void reject() override;  // Escape acts as Cancel

    // Information text and help text of a step item ("" for none).
    static std::string infoText(int item);
    static std::string helpText(int item);
    // The file-kind text of the common services while the step runs.
    static std::string fileKindText(int item);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Activate();
    void startWait();
    void CmdOK_Click();
    void cmdHelp_Click();

    std::function<void(StepContext&)> run_;
    int busy_ = 0;
    bool activated_ = false;
    bool started_ = false;         // the step has begun to run
    bool cancelledEarly_ = false;  // Cancel taken before the step began
    QProgressBar* PrB;
    QPushButton* CmdHelp;
    QPushButton* CmdOK;
    QLabel* lblTime;
    QLabel* LblFlashing;
    QLabel* LblStufe;
    QLabel* LblInfText;
};
