#include "platform/qt/qt_interaction.h"
#include "platform/qt/qt_window_title.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "platform/core/bidi.h"

namespace plat {

namespace {

QMessageBox::StandardButton standardButton(int result) {
    switch (result) {
        case vbOK: return QMessageBox::Ok;
        case vbCancel: return QMessageBox::Cancel;
        case vbAbort: return QMessageBox::Abort;
        case vbRetry: return QMessageBox::Retry;
        case vbIgnore: return QMessageBox::Ignore;
        case vbYes: return QMessageBox::Yes;
        case vbNo: return QMessageBox::No;
        default: return QMessageBox::NoButton;
    }
}

QMessageBox::Icon iconOf(int icon) {
    switch (icon) {
        case vbCritical: return QMessageBox::Critical;
        case vbQuestion: return QMessageBox::Question;
        case vbExclamation: return QMessageBox::Warning;
        case vbInformation: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

// Text for a right-to-left window: formulas, numbers, units and paths in order.
QString rtlText(const std::string& text) { return QString::fromStdString(displayLine(text)); }

// A label wraps a long path after its separators by itself (a line may break
// after "/"): the text is shown as it is, with nothing inserted.
QString breakablePaths(QString text) { return text; }

// The messages break their lines with "\r\n", "\r" or "\n": a label breaks at "\n" only.
QString lineBreaks(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    return text;
}

bool haveWidgetsApplication() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

QtInteraction::QtInteraction(QWidget* parent, bool rightToLeftByDefault)
    : parent_(parent), rtlDefault_(rightToLeftByDefault) {}

QtInteraction::~QtInteraction() {
    endWait();
    setWaitPointer(false);
}

void QtInteraction::setButtonText(int result, const QString& text) { buttonTexts_[result] = text; }

std::unique_ptr<QMessageBox> QtInteraction::createMessageBox(const MessageRequest& request, bool rightToLeft,
                                                             QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    QString title = QString::fromStdString(request.title);
    if (title.isEmpty()) title = QGuiApplication::applicationDisplayName();
    box->setWindowTitle(title);
    box->setText(lineBreaks(breakablePaths(rightToLeft ? rtlText(request.text) : QString::fromStdString(request.text))));
    box->setIcon(iconOf(request.icon()));
    box->setTextFormat(Qt::PlainText);
    const std::vector<int> results = messageButtonResults(request.style);
    for (int r : results) {
        QPushButton* b = box->addButton(standardButton(r));
        if (const char* text = rightToLeft ? buttonText(r) : nullptr; b && text)
            b->setText(QString::fromUtf8(text));
    }
    box->setDefaultButton(standardButton(request.defaultResult()));
    // Esc and the close box: Cancel when there is one, OK on a plain message.
    for (int r : results)
        if (r == vbCancel) box->setEscapeButton(QMessageBox::Cancel);
    if (results.size() == 1) box->setEscapeButton(QMessageBox::Ok);
    box->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // Wide enough for its title, which the window manager would cut otherwise.
    // An explicit minimum replaces the label's own in the layout: never below its text.
    // Long texts wrap (paths at their separators) rather than run past the box.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const int textWidth = label->sizeHint().width();
        if (textWidth > 600) label->setWordWrap(true);
        label->setMinimumWidth(std::min(600, std::max(textWidth, box->fontMetrics().horizontalAdvance(title) + 60)));
    }
    return box;
}

int QtInteraction::resultOf(const QMessageBox& box, const MessageRequest& request) {
    const std::vector<int> results = messageButtonResults(request.style);
    if (QAbstractButton* clicked = box.clickedButton()) {
        const QMessageBox::StandardButton sb = box.standardButton(clicked);
        for (int r : results)
            if (standardButton(r) == sb) return r;
    }
    for (int r : results)
        if (r == vbCancel) return vbCancel;
    return results.size() == 1 ? vbOK : request.defaultResult();
}

int QtInteraction::message(const MessageRequest& request) {
    if (!haveWidgetsApplication()) {
        // No GUI: behave as a batch run.
        const int answer = messageButtonResults(request.style).size() > 1 ? request.defaultResult() : vbOK;
        writeMessage(stderr, request, answer);
        return request.defaultResult();
    }
    // The box belongs to the program: above the wait window or the dialog it
    // comes from, else above the program's window, never above whatever
    // window of another program happens to be in front.
    QWidget* parent = wait_ ? static_cast<QWidget*>(wait_.data()) : QApplication::activeModalWidget();
    if (!parent) parent = parent_.data();
    if (!parent) parent = QApplication::activeWindow();
    QWidget* top = parent ? parent->window() : nullptr;
    if (top && top->isMinimized()) top->setWindowState(top->windowState() & ~Qt::WindowMinimized);
    auto box = createMessageBox(request, rtlDefault_ || request.rightToLeft(), parent);
    for (const auto& [result, text] : buttonTexts_)
        if (QAbstractButton* b = box->button(standardButton(result))) b->setText(text);
    if (hook_) hook_(*box);
    // once shown: its window forward, the box above it and active
    QPointer<QWidget> owner = top;
    QTimer::singleShot(0, box.get(), [b = box.get(), owner] {
        if (owner && owner->isVisible() && !owner->isActiveWindow()) owner->raise();
        b->raise();
        b->activateWindow();
    });
    box->exec();
    return resultOf(*box, request);
}

void QtInteraction::setStatusText(const std::string& text) {
    if (statusCallback_) {
        statusCallback_(text);
        return;
    }
    if (statusBar_) {
        if (text.empty()) statusBar_->clearMessage();
        else statusBar_->showMessage(rtlDefault_ ? rtlText(text) : QString::fromStdString(text));
        statusBar_->repaint();
    }
}

void QtInteraction::setWaitPointer(bool wait) {
    if (!qGuiApp) return;
    // The common services may have taken every override cursor back meanwhile.
    const QCursor* top = QGuiApplication::overrideCursor();
    const bool ours = waitPointer_ && top && top->shape() == Qt::WaitCursor;
    waitPointer_ = wait;
    if (wait && !ours) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (!wait && ours) QGuiApplication::restoreOverrideCursor();
}

void QtInteraction::processEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void QtInteraction::beginWait(const std::string& title, const std::string& text, int maximum) {
    endWait();
    cancelled_ = false;
    if (!haveWidgetsApplication()) return;
    auto* dlg = new FrmWaitMessage(parent_.data());
    QString caption = QString::fromStdString(title);
    if (caption.isEmpty()) caption = QGuiApplication::applicationDisplayName();
    dlg->setWindowTitle(caption);
    dlg->setMessage(rtlDefault_ ? rtlText(text) : QString::fromStdString(text));
    if (maximum > 0) dlg->PrB->setRange(0, maximum);
    else dlg->PrB->hide();
    dlg->PrB->setValue(0);
    dlg->setWindowModality(waitModality_);
    if (!waitCancelText_.isEmpty()) dlg->CmdCancel->setText(waitCancelText_);
    dlg->show();
    fitWidthToTitle(*dlg);
    wait_ = dlg;
    processEvents();
}

void QtInteraction::setWaitProgress(int value, const std::string& text) {
    if (!wait_) return;
    if (!text.empty()) wait_->setMessage(rtlDefault_ ? rtlText(text) : QString::fromStdString(text));
    QProgressBar* bar = wait_->PrB;
    if (!bar->isHidden() && bar->maximum() > 0) bar->setValue(std::min(std::max(value, bar->minimum()), bar->maximum()));
    processEvents();
}

void QtInteraction::setWaitTitle(const std::string& title) {
    if (!wait_) return;
    wait_->setWindowTitle(QString::fromStdString(title));
    fitWidthToTitle(*wait_);
}

bool QtInteraction::waitCancelled() {
    processEvents();
    if (wait_ && wait_->cancelled()) cancelled_ = true;
    return cancelled_;
}

void QtInteraction::endWait() {
    if (wait_) {
        FrmWaitMessage* dlg = wait_.data();
        wait_.clear();
        dlg->closeWindow();
        dlg->hide();
        delete dlg;
    }
}

QtInteraction& QtInteraction::install(QWidget* parent, bool rightToLeftByDefault) {
    // Kept past the end of main on purpose: destroying widgets after the
    // application object is gone is not allowed.
    static QtInteraction* impl = nullptr;
    QtInteraction* old = impl;
    impl = new QtInteraction(parent, rightToLeftByDefault);
    setInteraction(impl);
    delete old;
    return *impl;
}

}  // namespace plat
