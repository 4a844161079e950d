#pragma once
// A user that answers the data editor's modal windows while it lives: the
// first step of the script for the window (by a test, or `then` by its object
// or class name), else
// message boxes with the first button of `order`, the out-of-net form with
// Ignore, dialogs with their OK when `confirm`, rejected otherwise. Pop-up
// menus are closed. Every window and pop-up is noted (class, name, title,
// text), the texts on their own.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data_editor/shell/frm_out_of_data_msg.h"
#include "data_editor/tests/support/net_editor_driving.h"

namespace vorna_test {

class ScriptedUser {
public:
    struct Step {
        std::function<bool(QWidget*)> is;   // the window the step is for
        std::function<void(QWidget*)> act;  // runs from its own timer: what it opens is answered next
    };
    ScriptedUser() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }
    // A step for the window of that object or class name.
    void then(std::string window, std::function<void(QWidget*)> act) {
        script.push_back({[window = std::move(window)](QWidget* w) {
                              return window == w->objectName().toStdString() || window == w->metaObject()->className();
                          },
                          std::move(act)});
    }
    std::deque<Step> script;
    std::vector<std::string> seen, texts;
    std::vector<QMessageBox::StandardButton> order{QMessageBox::Ok, QMessageBox::Yes};
    bool confirm = false;
    std::string all() const {
        std::string s;
        for (const auto& t : seen) s += t + "\n";
        return s;
    }
    // A window seen by its class or object name.
    bool saw(const std::string& name) const {
        for (const auto& t : seen)
            if (t.rfind(name + " ", 0) == 0 || t.find(" " + name + " ") != std::string::npos) return true;
        return false;
    }

private:
    void tick() {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            std::string items;
            for (QAction* a : popup->actions()) items += " " + plain(a->text());
            seen.push_back(std::string("popup ") + popup->metaObject()->className() + items);
            popup->close();
            return;
        }
        QWidget* w = QApplication::activeModalWidget();
        // a wait window ends by itself
        if (!w || qobject_cast<QProgressDialog*>(w) || w->inherits("FrmWaitMessage")) return;
        std::erase_if(handled_, [](const QPointer<QWidget>& h) { return h.isNull(); });
        for (const auto& h : handled_)
            if (h == w) return;
        handled_.emplace_back(w);
        std::string text;
        if (auto* box = qobject_cast<QMessageBox*>(w)) text = plain(box->text());
        if (auto* m = dynamic_cast<FrmOutofDataMsg*>(w)) text = plain(m->LblDataOutOfRange->text());
        seen.push_back(std::string(w->metaObject()->className()) + " " + w->objectName().toStdString() + " '" +
                       plain(w->windowTitle()) + "' " + text);
        texts.push_back(text);
        const auto step = std::find_if(script.begin(), script.end(), [w](const Step& s) { return s.is(w); });
        if (step != script.end()) {
            auto act = std::move(step->act);
            script.erase(step);
            QPointer<QWidget> p(w);
            QTimer::singleShot(0, w, [p, act] {
                if (p) act(p);
                // a window its script did not close fails the step instead of hanging the test
                QTimer::singleShot(5000, p, [p] {
                    if (!p || !p->isVisible()) return;
                    ADD_FAILURE() << p->metaObject()->className() << " '" << p->windowTitle().toStdString()
                                  << "' stayed open after its step";
                    if (auto* d = qobject_cast<QDialog*>(p.data())) d->reject();
                    else p->close();
                });
            });
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            for (auto b : order)
                if (QAbstractButton* button = box->button(b)) return button->click();
            return box->reject();
        }
        if (auto* m = dynamic_cast<FrmOutofDataMsg*>(w)) return m->CmdIgnore->click();
        if (confirm)
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                if (b->objectName().compare("CmdOK", Qt::CaseInsensitive) == 0 && b->isEnabled()) return b->click();
        if (auto* d = qobject_cast<QDialog*>(w)) return d->reject();
        w->close();
    }
    QTimer timer_;
    std::vector<QPointer<QWidget>> handled_;
};

}  // namespace vorna_test
