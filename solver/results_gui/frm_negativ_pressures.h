#pragma once
// The question whether to remove negative contact pressures, with their sums.
#include <QDialog>

#include "solver/results/negative_pressure.h"

class QKeyEvent;
class QLabel;
class QPushButton;

class frmNegativPressures : public QDialog {
    Q_OBJECT
public:
    explicit frmNegativPressures(const BasNegativePressur::NegativePressureSums& sums, QWidget* parent = nullptr);

    void cmdYes_Click();
    void cmdNo_Click();
    void cmdHelp_Click();
    bool chooseControl() const { return choose_; }

    QLabel* label(const char* name) const;
    QPushButton* yesButton() const { return cmdYes; }
    QPushButton* noButton() const { return cmdNo; }
    QPushButton* helpButton() const { return cmdHelp; }

protected:
    void keyPressEvent(QKeyEvent* event) override;  // Esc shows the help
    void reject() override;                         // the close box answers No

private:
    bool choose_ = false;
    QPushButton *cmdYes, *cmdNo, *cmdHelp;
};

// Installs the dialog as the question of the removal (modal on parent).
void installNegativePressureDialog(QWidget* parent);
