/*
 * Adapts a QLineEdit to the KalderInputControl interface by forwarding each call to the widget and
 * converting between std::string and QString as UTF-8.
 */
#pragma once
// A line edit as the control of the common input check (ClsKalder::InputType).
#include <QLineEdit>

#include "common/core/cls_kalder.h"

class LineEditInput : public KalderInputControl {
public:
    explicit LineEditInput(QLineEdit* edit) : edit_(edit) {}
    std::string text() const override { return edit_->text().toStdString(); }
    bool setText(const std::string& text) override {
        edit_->setText(QString::fromStdString(text));
        return true;
    }
    std::string name() const override { return edit_->objectName().toStdString(); }
    bool setFocus() override {
        edit_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    bool select(int start, int length) override {
        edit_->setSelection(start, length);
        return true;
    }

private:
    // Not owned and not checked for null: the edit must outlive this adapter.
    QLineEdit* edit_;
};
