// The paragraph dialog: indents, alignment, spacing and line spacing of the
// current paragraph, in inches.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace texted {

class RichEditControl;

class frmParagraph : public QDialog {
    Q_OBJECT
public:
    explicit frmParagraph(QWidget* owner);
    void setRichEdit(RichEditControl* edit);
    // OK: checks the five values and applies them; false when one was refused.
    bool apply();

    QLineEdit* txtLeft = nullptr;
    QLineEdit* txtRight = nullptr;
    QLineEdit* txtFirstLine = nullptr;
    QComboBox* cboAlignment = nullptr;
    QLineEdit* txtBefore = nullptr;
    QLineEdit* txtAfter = nullptr;
    QComboBox* cboType = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

private:
    RichEditControl* edit_ = nullptr;
};

}  // namespace texted
