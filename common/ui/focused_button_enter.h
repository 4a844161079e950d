// A button that is no default one still takes Enter while it has the focus,
// as a focused button does on Windows: dialogs that move the focus to their
// OK button on Enter in the last box confirm on the next Enter.
#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace kalui {

class EnterClicksFocusedButton : public QObject {
public:
    explicit EnterClicksFocusedButton(QPushButton* b) : QObject(b), button_(b) { b->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != button_ || event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        if (button_->isEnabled()) button_->click();
        return true;
    }

private:
    QPushButton* button_;
};

inline void enterClicksWhenFocused(QPushButton* b) { new EnterClicksFocusedButton(b); }

}  // namespace kalui
