#pragma once
// The window of the iteration steps: a wait view while the files are read,
// then the grid of cycles with the blinking activity picture, Stop, Pause and
// Help, and the end layout. The step runs inside its activation.
#include <functional>

#include <QDialog>

#include "solver/core/step_registry.h"
#include "solver/iteration/iteration_view.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;

class frmIteration : public QDialog, public StepContext, public iteration::IterationView {
    Q_OBJECT
public:
    frmIteration(int item, const std::string& caption, std::function<void(StepContext&)> run,
                 QWidget* parent = nullptr);

    // StepContext
    bool activateDoEvents() override;
    void unload() override;
    void showWaitText(const std::string& text) override;
    void computationTime(std::chrono::steady_clock::time_point start) override;

    // IterationView
    bool interactive() const override { return true; }
    void processEvents(bool wait) override;
    void waitLayout(const std::string& text) override;
    void runningLayout(bool byAccuracy, const std::string& endCriterion, bool redCircle) override;
    void showCycle(int cycle, double delta, const std::string& elapsed, int limit) override;
    void setFlashing(const std::string& text) override;
    void setPaused(bool paused) override;
    void showNoConvergence(const std::string& text, const std::string& explanation) override;
    void endLayout(iteration::EndLayout kind, bool converged, const std::string& elapsed) override;

    void cmdStop_Click();
    void CmdPause_Click();
    void CmdOK_Click();
    void cmdHelp_Click();
    void Timer1_Timer();

    // For tests: the controls by their names.
    template <typename T>
    T* control(const char* name) const { return findChild<T*>(name); }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void Form_Activate();
    void placeFlashing();
    void showRemainingTime(int cycle, int limit);
    void put(QWidget* w, int left, int top);
    void mirrorPlaces();

    std::function<void(StepContext&)> run_;
    int guard_ = 0;
    bool closed_ = false;
    bool running_ = false;
    QTableWidget* GrdIterProcess;
    QPushButton *cmdStop, *CmdPause, *cmdHelp, *CmdOK;
    QLabel *LblIterationEndWith, *LblInfText, *LblCPUZeit, *lblTime, *LblFlashing, *Picture1, *Picture2, *ShpWait,
        *LblStufe;
    QProgressBar* PrB;
    QTimer* Timer1;
};

// The step-window runner of the iteration steps for the solver window.
void showIterationWindow(int item, const std::string& caption, const std::function<void(StepContext&)>& run,
                         QWidget* parent);
