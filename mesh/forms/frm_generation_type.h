// The choice of the element pattern of the next net generation (types 0 to 5).
#pragma once

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QToolButton;

class frmGenerationType : public QDialog {
    Q_OBJECT
public:
    explicit frmGenerationType(QWidget* parent = nullptr);

    QGroupBox* fraElementType = nullptr;
    QToolButton* OptElementType[6] = {};
    QButtonGroup* group = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
};
