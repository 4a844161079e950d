#pragma once
// The in-place text box of the page: a borderless one-line box laid over the
// hit rectangle of a text; Enter takes the text, Esc or a click elsewhere
// leaves it.
#include <QDialog>

#include <string>

class QLineEdit;
class QPushButton;

namespace vornaboring {

class FrmEditBox : public QDialog {
    Q_OBJECT
public:
    explicit FrmEditBox(QWidget* parent = nullptr);
    QLineEdit* TxtEdit = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Box geometry in screen pixels for a rectangle of the page window's client
// (x1, y1 upper left, x2, y2 lower right) inside the window rectangle
// (left, top, right, bottom) with a caption of cap pixels and borders bx, by.
struct EditBoxPlace {
    int x = 0, y = 0, width = 0, height = 0, fontPoints = 0;
};
EditBoxPlace PlaceEditBox(int x1, int y1, int x2, int y2, int winLeft, int winTop, int winRight, int winBottom,
                          int cap, int bx, int by);

// Shows the box over the client rectangle of window; false when the user
// confirmed (text then holds the edited string), true otherwise.
bool ShowEditBox(QWidget* window, const QRect& clientRect, std::string& text);

}  // namespace vornaboring
