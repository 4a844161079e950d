// The choice of the element pattern of the next net generation (types 0 to 5).
#pragma once

#include <QDialog>
#include <QPixmap>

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

// The element pattern of a generation type (0 to 7) as a button picture.
QPixmap GenerationPatternPicture(int type);
QPixmap CircularPatternPicture(bool triangles);
