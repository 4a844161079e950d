#pragma once
// Drives a modal dialog as a user would: once a dialog of type D is the
// active modal widget, act runs on it; a dialog act leaves open is cancelled,
// never left waiting. Each call watches with its own timer, so a dialog act
// opens (a colour dialog inside a settings dialog) can be driven too.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace vorna_test {

template <class D>
void whenShown(std::function<void(D&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* d = dynamic_cast<D*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        QPointer<QDialog> keep(d);
        act(*d);
        if (keep && keep->isVisible()) keep->reject();
    });
    timer->start();
}

}  // namespace vorna_test

#include <QFileDialog>
#include <QLineEdit>

namespace vorna_test {

// Names the file in a file dialog as a user types it. selectFile alone does
// not reach a name box that already has the focus, and the accept then stays
// in the dialog.
inline void typeFileName(QFileDialog& d, const QString& path) {
    d.selectFile(path);
    if (auto* name = d.findChild<QLineEdit*>("fileNameEdit")) name->setText(path);
}

}  // namespace vorna_test
