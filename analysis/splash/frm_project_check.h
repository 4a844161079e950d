// The dialog that lists the missing data of a project being opened or closed.
// installProjectCheckDialog() connects it to VORNAClass::ShowProjectCheck.
#pragma once

#include <QDialog>
#include <functional>

#include "analysis/services/vorna_class.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class FrmProjectCheck : public QDialog {
    Q_OBJECT
public:
    explicit FrmProjectCheck(const ProjectCheckRequest& request, QWidget* parent = nullptr);

    // Shows the help popup of the dialog (default: the help text in a message box).
    static inline std::function<void()> HelpHook;

    QGroupBox* fraProjectCheck = nullptr;
    QLabel* lblProjectCheck = nullptr;
    QPlainTextEdit* txtProjectCheck = nullptr;
    QLabel* PctProjectOpen[2] = {nullptr, nullptr};
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool closing_ = false;
};

void installProjectCheckDialog();
