#pragma once
// Enter pressed as a user presses it, on whatever has the focus, until a
// dialog closes.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include "testing/program_start.h"

namespace vorna_test {

// Presses Enter on the focused widget until d closes, at most eight times;
// first, when given, takes the focus before. The names of the widgets pressed.
inline std::vector<std::string> enterUntilClosed(QDialog& d, QWidget* first = nullptr) {
    d.activateWindow();
    if (first) first->setFocus();
    // the focus inside the dialog, not still in the window under it
    auto inside = [&] {
        QWidget* f = QApplication::focusWidget();
        return f && (first ? f == first : (f == &d || d.isAncestorOf(f)));
    };
    waitFor(inside, 2000);
    std::vector<std::string> walked;
    for (int i = 0; i < 8 && d.isVisible(); ++i) {
        QWidget* f = QApplication::focusWidget();
        if (!f || (f != &d && !d.isAncestorOf(f))) break;
        walked.push_back(f->objectName().toStdString());
        QTest::keyClick(f, Qt::Key_Return);
    }
    return walked;
}

// A value typed into `box` and Enter pressed, as the user does: whether the
// dialog stayed open and the name of the control that has the focus then.
struct EnterInBox {
    bool stayedOpen = false;
    std::string focus;
};
inline EnterInBox typeAndEnter(QDialog& d, QLineEdit* box, const QString& text) {
    EnterInBox r;
    if (!box) return r;
    d.activateWindow();
    box->setFocus(Qt::MouseFocusReason);
    waitFor([&] { return QApplication::focusWidget() == box; }, 2000);
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    r.stayedOpen = d.isVisible();
    if (QWidget* f = QApplication::focusWidget()) r.focus = f->objectName().toStdString();
    return r;
}

}  // namespace vorna_test
