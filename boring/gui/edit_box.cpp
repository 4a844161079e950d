/*
 * Lays a one-line text box over a text of the page and waits until it is confirmed or left.
 * ShowEditBox gets the place from PlaceEditBox, runs an FrmEditBox modally and reads the outcome
 * from ClsKalder::chooseControl, not from the dialog's result code. The flag is cleared before the
 * box opens, so leaving it by a click elsewhere counts as not confirmed.
 */
#include "boring/gui/edit_box.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <cmath>

#include "boring_lib/core/pelora_class.h"
#include "common/core/cls_kalder.h"

namespace vornaboring {

FrmEditBox::FrmEditBox(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool) {
    setObjectName("FrmEditBox");
    setLayoutDirection(Qt::RightToLeft);
    TxtEdit = new QLineEdit(this);
    TxtEdit->setObjectName("TxtEdit");
    TxtEdit->setFrame(false);
    TxtEdit->installEventFilter(this);
    // The two buttons only carry Enter and Esc.
    cmdOK = new QPushButton("&Ok", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdOK->setGeometry(0, 0, 0, 0);
    CmdCancel = new QPushButton("&Abbrechen", this);
    CmdCancel->setObjectName("CmdCancel");
    CmdCancel->setGeometry(0, 0, 0, 0);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        ClsKalder::chooseControl = true;
        accept();
    });
    connect(CmdCancel, &QPushButton::clicked, this, [this] {
        ClsKalder::chooseControl = false;
        reject();
    });
    connect(TxtEdit, &QLineEdit::returnPressed, cmdOK, &QPushButton::click);
}

bool FrmEditBox::eventFilter(QObject* watched, QEvent* event) {
    // The closing is queued instead of done inside the focus event, and visibility is tested again
    // when it runs, because accept or reject may have hidden the box by then.
    if (watched == TxtEdit && event->type() == QEvent::FocusOut && isVisible()) {
        // A click elsewhere leaves the box; the flag keeps its value.
        QMetaObject::invokeMethod(this, [this] { if (isVisible()) done(QDialog::Rejected); }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

EditBoxPlace PlaceEditBox(int x1, int y1, int x2, int y2, int winLeft, int winTop, int winRight, int winBottom,
                          int cap, int bx, int by) {
    // The corner is moved first, since the sizes below are measured from it.
    y1 = std::max(y1, 2 * by);
    x1 = std::max(x1, 2 * bx);
    int height = std::abs(y1 - y2) + 2 * by;
    int width = std::abs(x2 - x1) + 2 * bx;
    height = std::max(height, 18);
    width = std::max(width, 100);
    height = std::min(height, 500);
    // The room left in the window is applied last and so outranks the minimum sizes. With a window
    // 600 high, y1 = 100, cap = 0 and by = 1, r is 482. Near the lower edge it can fall below 1,
    // which ShowEditBox raises to 1.
    const int r = (winBottom - winTop - y1) - cap - 16 - 2 * by;
    if (r < height) height = r;
    const int m = winRight - winLeft - x1 - 2 * bx - 18;
    if (width > m) width = m;
    EditBoxPlace p;
    p.x = winLeft + x1;
    p.y = winTop + y1 + cap;
    p.width = width;
    p.height = height;
    // Half the pixel height, so a box 20 high gets 10 points; a font size must be above 0.
    p.fontPoints = std::max(1, height / 2);
    return p;
}

bool ShowEditBox(QWidget* window, const QRect& clientRect, std::string& text) {
    ClsKalder::chooseControl = false;
    try {
        // Offsets from the client's origin on the screen; the client has no caption of its own.
        const QPoint client = window->mapToGlobal(QPoint(0, 0));
        const int bx = 1, by = 1, cap = 0;
        const EditBoxPlace p = PlaceEditBox(clientRect.left(), clientRect.top(), clientRect.right(), clientRect.bottom(),
                                            client.x(), client.y(), client.x() + window->width(),
                                            client.y() + window->height(), cap, bx, by);
        FrmEditBox box(window);
        box.setGeometry(p.x, p.y, std::max(p.width, 1), std::max(p.height, 1));
        QFont f = box.TxtEdit->font();
        f.setPointSize(p.fontPoints);
        box.TxtEdit->setFont(f);
        box.TxtEdit->setText(QString::fromStdString(text));
        box.TxtEdit->setGeometry(0, 0, box.width(), box.height());
        box.TxtEdit->selectAll();
        // Queued so that the focus is set once exec runs its event loop.
        QMetaObject::invokeMethod(box.TxtEdit, [&box] { box.TxtEdit->setFocus(); }, Qt::QueuedConnection);
        box.exec();
        if (!ClsKalder::chooseControl) return true;
        // a change only when the text is another
        const std::string typed = box.TxtEdit->text().toStdString();
        if (typed != text) PELORAClass::DataIsChanged = true;
        text = typed;
        return false;
    } catch (...) {
        // A failure is reported and then counts as not confirmed.
        PELORAClass::PELORAErrorHandling();
        return true;
    }
}

}  // namespace vornaboring
