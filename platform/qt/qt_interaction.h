#pragma once
// Message boxes, status texts and the wait window in Qt Widgets.
#include <QPointer>
#include <QStatusBar>
#include <QString>

#include <functional>
#include <map>
#include <memory>

#include "platform/core/interaction.h"
#include "platform/qt/qt_wait_window.h"

class QMessageBox;
class QWidget;

namespace plat {

class QtInteraction : public Interaction {
public:
    // rightToLeftByDefault: message boxes are laid out right to left even when the
    // style does not ask for it (the Arabic programs).
    explicit QtInteraction(QWidget* parent = nullptr, bool rightToLeftByDefault = true);
    ~QtInteraction() override;

    void setParentWidget(QWidget* parent) { parent_ = parent; }
    void setRightToLeftByDefault(bool rtl) { rtlDefault_ = rtl; }
    // Status texts go to the callback when one is set, else to the status bar.
    void setStatusBar(QStatusBar* bar) { statusBar_ = bar; }
    void setStatusCallback(std::function<void(const std::string&)> cb) { statusCallback_ = std::move(cb); }
    // Caption of a button (by MsgResult) instead of Qt's standard text.
    void setButtonText(int result, const QString& text);
    // Called with each message box just before it is shown (tests, captions).
    void setMessageBoxHook(std::function<void(QMessageBox&)> hook) { hook_ = std::move(hook); }

    int message(const MessageRequest& request) override;
    void setStatusText(const std::string& text) override;
    // An override cursor of its own, taken back alone (others' stay).
    void setWaitPointer(bool wait) override;
    void processEvents() override;

    // The wait window: the common FrmWaitMessage, application-modal, shown
    // without its own event loop; the caller polls waitCancelled(), which also
    // processes events. No maximum hides the bar; an empty title takes the
    // program's name.
    void beginWait(const std::string& title, const std::string& text, int maximum) override;
    void setWaitTitle(const std::string& title) override;
    void setWaitProgress(int value, const std::string& text = {}) override;
    bool waitCancelled() override;
    void endWait() override;
    FrmWaitMessage* waitDialog() const { return wait_.data(); }
    // Application-modal by default, like the original's wait window, so that no
    // other command starts while a job runs; Qt::NonModal leaves the windows usable.
    void setWaitModality(Qt::WindowModality modality) { waitModality_ = modality; }
    void setWaitCancelText(const QString& text) { waitCancelText_ = text; }  // empty: the window's

    // The message box for a request (not shown); the result of a clicked button.
    static std::unique_ptr<QMessageBox> createMessageBox(const MessageRequest& request, bool rightToLeft,
                                                         QWidget* parent = nullptr);
    static int resultOf(const QMessageBox& box, const MessageRequest& request);

    // Installs a QtInteraction as the process-wide interaction (lives until exit).
    static QtInteraction& install(QWidget* parent = nullptr, bool rightToLeftByDefault = true);

private:
    QPointer<QWidget> parent_;
    bool rtlDefault_;
    QPointer<QStatusBar> statusBar_;
    std::function<void(const std::string&)> statusCallback_;
    std::function<void(QMessageBox&)> hook_;
    QPointer<FrmWaitMessage> wait_;
    bool cancelled_ = false;
    bool waitPointer_ = false;
    std::map<int, QString> buttonTexts_;
    Qt::WindowModality waitModality_ = Qt::ApplicationModal;
    QString waitCancelText_;
};

}  // namespace plat
