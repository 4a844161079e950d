#pragma once
// Steps of a user on the windows of a program started in a child process
// (testing/child_process.h), run on the event loop the program makes.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "testing/child_process.h"

namespace vorna_test {

// Steps run one after the other on the event loop of the application the
// program makes (installed before it is made): each is asked every 20 ms
// until it says it is done.
class ScriptedSteps {
public:
    static ScriptedSteps& instance() {
        static ScriptedSteps s;
        return s;
    }
    void add(std::string what, std::function<bool()> step) { steps_.push_back({std::move(what), std::move(step)}); }
    // The step in progress, for a message when the program did not end.
    const std::string& current() const { return current_; }
    // Starts the steps when the program's application is made.
    void startWithApplication() {
        qAddPreRoutine([] {
            auto* timer = new QTimer(QCoreApplication::instance());
            QObject::connect(timer, &QTimer::timeout, [timer] { instance().tick(timer); });
            timer->start(20);
        });
    }

private:
    void tick(QTimer* timer) {
        if (busy_) return;  // a step's modal dialog runs the loop again
        if (steps_.empty()) {
            timer->stop();
            return;
        }
        busy_ = true;
        if (current_ != steps_.front().first) waited_ = 0;
        current_ = steps_.front().first;
        const bool done = steps_.front().second();
        busy_ = false;
        // what the program shows while a step waits long, for the test's log
        if (!done && ++waited_ % 250 == 0) {
            QWidget* m = QApplication::activeModalWidget();
            std::string children;
            for (const ProcessEntry& p : childrenOf(::getpid())) children += " " + p.name + "(" + p.state + ")";
            std::fprintf(stderr, "waiting at '%s': modal %s '%s', children:%s\n", current_.c_str(),
                         m ? m->metaObject()->className() : "none", m ? m->windowTitle().toStdString().c_str() : "",
                         children.c_str());
        }
        if (done) {
            std::fprintf(stderr, "step done: %s\n", current_.c_str());
            steps_.erase(steps_.begin());
        }
    }
    std::vector<std::pair<std::string, std::function<bool()>>> steps_;
    std::string current_;
    bool busy_ = false;
    int waited_ = 0;
};

// Answers the shown message box with its accepting button (OK or Yes); false
// while none is shown.
inline bool acceptMessageBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return false;
    for (QAbstractButton* b : box->buttons()) {
        const QMessageBox::ButtonRole role = box->buttonRole(b);
        if (role == QMessageBox::AcceptRole || role == QMessageBox::YesRole) {
            QTimer::singleShot(0, b, &QAbstractButton::click);
            return true;
        }
    }
    return false;
}

// The shown modal dialog when it is a T, or null.
template <class T>
T* modal() {
    QWidget* w = QApplication::activeModalWidget();
    return w && w->isVisible() ? dynamic_cast<T*>(w) : nullptr;
}

}  // namespace vorna_test
