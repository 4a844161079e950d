#pragma once
// Answers the common choice dialogs (the one-of list "frmMnuView" and the
// check list "frmGroupList") as a user would: a timer watches for the modal
// dialog, notes its caption and entries, picks the queued texts and presses
// OK, or presses Cancel when nothing is queued. The level dialogs of the
// contours ("frmContour", "frmContourGridInput") are confirmed with the
// levels they propose unless a cancel is queued for them.
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <deque>
#include <functional>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include "contour/gui/contour_dialogs.h"

namespace gtest_support {

class ChoiceDriver {
public:
    ChoiceDriver() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(5);
    }

    // The texts to pick in the next dialog; std::nullopt cancels it.
    void answer(std::optional<std::vector<std::string>> texts) { queue_.push_back(std::move(texts)); }
    void answer(const std::string& text) { answer(std::vector<std::string>{text}); }
    void cancelNext() { answer(std::nullopt); }
    void clear() {
        queue_.clear();
        levels_.clear();
    }
    void cancelNextLevels() { levels_.push_back(false); }
    // Any other modal dialog of that form name, a level dialog included, is
    // handed to act once.
    void onDialog(const std::string& formName, std::function<void(QDialog&)> act) {
        others_.push_back({formName, std::move(act)});
    }
    int levelDialogs = 0;             // level dialogs seen
    std::string levelDialog;          // the last one's form name
    size_t pending() const { return queue_.size(); }

    int shown = 0;                    // dialogs seen
    std::string caption, name;        // of the last dialog
    std::vector<std::string> offered; // its entries, in the order shown
    std::vector<std::string> unknown; // queued texts the dialog did not offer

private:
    void poll() {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || d->property("answered").toBool()) return;
        const std::string n = d->objectName().toStdString();
        if (n == "frmContour" || n == "frmContourGridInput") {
            d->setProperty("answered", true);
            ++levelDialogs;
            levelDialog = n;
            // levels typed by the test
            for (auto it = others_.begin(); it != others_.end(); ++it)
                if (it->first == n) {
                    auto act = std::move(it->second);
                    others_.erase(it);
                    act(*d);
                    return;
                }
            bool ok = true;
            if (!levels_.empty()) {
                ok = levels_.front();
                levels_.pop_front();
            }
            QPushButton* b = nullptr;
            if (auto* f = dynamic_cast<frmContour*>(d)) b = ok ? f->CmdOK : f->CmdCancel;
            if (auto* f = dynamic_cast<frmContourGridInput*>(d)) b = ok ? f->cmdOK : f->CmdCancel;
            if (b) b->click();
            else d->reject();
            return;
        }
        for (auto it = others_.begin(); it != others_.end(); ++it)
            if (it->first == n) {
                d->setProperty("answered", true);
                auto act = std::move(it->second);
                others_.erase(it);
                act(*d);
                return;
            }
        if (n != "frmMnuView" && n != "frmGroupList") return;
        d->setProperty("answered", true);
        ++shown;
        name = n;
        caption = d->windowTitle().toStdString();
        offered.clear();
        std::optional<std::vector<std::string>> texts;
        if (!queue_.empty()) {
            texts = queue_.front();
            queue_.pop_front();
        }
        if (n == "frmMnuView") {
            std::vector<QRadioButton*> options;
            for (int i = 0;; ++i) {
                auto* o = d->findChild<QRadioButton*>(QString("OptList(%1)").arg(i));
                if (!o) break;
                options.push_back(o);
                offered.push_back(o->text().toStdString());
            }
            if (texts)
                for (const std::string& t : *texts) {
                    bool found = false;
                    for (QRadioButton* o : options)
                        if (o->text().toStdString() == t && o->isEnabled()) {
                            o->setChecked(true);
                            found = true;
                        }
                    if (!found) unknown.push_back(t);
                }
        } else {
            auto* list = d->findChild<QListWidget*>("LstGroup");
            for (int i = 0; list && i < list->count(); ++i) {
                offered.push_back(list->item(i)->text().toStdString());
                if (texts) list->item(i)->setCheckState(Qt::Unchecked);
            }
            if (texts && list)
                for (const std::string& t : *texts) {
                    bool found = false;
                    for (int i = 0; i < list->count(); ++i)
                        if (list->item(i)->text().toStdString() == t) {
                            list->item(i)->setCheckState(Qt::Checked);
                            found = true;
                        }
                    if (!found) unknown.push_back(t);
                }
        }
        if (auto* b = d->findChild<QPushButton*>(texts ? "CmdOK" : "CmdCancel")) b->click();
        else d->reject();
    }

    QTimer timer_;
    std::deque<std::optional<std::vector<std::string>>> queue_;
    std::deque<bool> levels_;
    std::vector<std::pair<std::string, std::function<void(QDialog&)>>> others_;
};

}  // namespace gtest_support
