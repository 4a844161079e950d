#pragma once
// The window of the result step: a wait view while the step runs, then the
// check of the solution, the loads against contact forces and reactions per
// slab, with a scroll bar over the slabs of a system.
#include <functional>

#include <QDialog>

#include "solver/core/step_registry.h"

class QLabel;
class QPushButton;
class QScrollBar;
class QFrame;

namespace BasControl {
struct ControlSums;
}

class frmControl : public QDialog, public StepContext {
    Q_OBJECT
public:
    // run: the step inside this window (the dispatcher's executor call).
    frmControl(int item, const std::string& caption, std::function<void(StepContext&)> run,
               QWidget* parent = nullptr);

    // StepContext
    bool activateDoEvents() override;
    void unload() override;
    void showWaitText(const std::string& text) override;
    void computationTime(std::chrono::steady_clock::time_point start) override;

    void ShowControlSums();
    void ShowSlabControlSums(int n);
    void HSBControl_Change();
    void CmdOK_Click();
    void cmdHelp_Click();

    // For tests: the controls by their names.
    QLabel* label(const char* name) const;
    QScrollBar* scrollBar() const { return HSBControl; }
    QPushButton* okButton() const { return CmdOK; }
    QPushButton* helpButton() const { return CmdHelp; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void Form_Activate();
    void captionRule(std::string& caption, std::string& info) const;
    // Places the shown rows in three columns (caption, unit, value) from the
    // widths of their texts, at the design rows, mirrored right to left; the
    // form takes the width they need (at least minWidth pixels).
    void arrangeMirrored(int heightPx, int okTopPx);

    std::function<void(StepContext&)> run_;
    int guard_ = 0;
    bool closed_ = false;
    QLabel *LblInfText, *LblFlashing, *LblHKontVL, *LblTKontVL1, *LblTKontVL2, *LblHKontMx, *LblTKontMx1,
        *LblTKontMx2, *LblHKontMy, *LblTKontMy1, *LblTKontMy2, *LblTKontVL3, *LblTKontVL4, *LblTKontMx3,
        *LblTKontMx4, *LblTKontMy3, *LblTKontMy4, *LblVP, *LblVQ, *LblMXP, *LblMXQ, *LblMYP, *LblMYQ, *LblSlabNo;
    // A piled raft: what its piles carry of the sum above.
    QLabel *LblTKontVL5, *LblTKontVL6, *LblVPile;
    // Under the sums: the soil acts by springs of its nodes after a lift-off.
    QLabel* LblLiftOff = nullptr;
    QScrollBar* HSBControl;
    QFrame *LinControl1, *LinControl2, *LinControl3, *LinControl4;
    QPushButton *CmdOK, *CmdHelp;
};

// Shows the result window modally on parent and runs the step in it (the
// program installs it as the window of the result steps).
void showControlWindow(int item, const std::string& caption, const std::function<void(StepContext&)>& run,
                       QWidget* parent);
