/*
 * Runs a job under a modal window, with the global VORNAClass::Exitcontrol carrying the wish to
 * stop between window and job. StartWaitMessage resets that state and enters the modal loop, from
 * which the job is raised and polls CancelPressed. EndWaitMessage detaches the window at once, but
 * inside a modal loop its deletion is left to runModal. Once detached, the methods that write to
 * the window leave it alone.
 */
#include "analysis/progress/cls_wait_message.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"

// ---------------------------------------------------------------------------
// The job protocol

ClsWaitMessage::ClsWaitMessage(QWidget* owner) : window_(new FrmWaitMessage(owner)) {
    FrmWaitMessage* w = window_.data();
    w->CancelAction = [w] { Global::CancelOrClose([w] { w->closeWindow(); }); };
    w->ClosesAfterCancel = [] { return VORNAClass::Exitcontrol == SolvingState::ExitWithoutSaving; };
    w->BlinkPaused = [] { return VORNAClass::Exitcontrol == SolvingState::ExitWithoutSaving; };
}

ClsWaitMessage::~ClsWaitMessage() { delete window_.data(); }

void ClsWaitMessage::StartWaitMessage() {
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    if (!window_) return;
    window_->ObjClsWaitMessage = this;
    runModal();
}

void ClsWaitMessage::runModal() {
    // A second pointer is needed because EndWaitMessage clears window_ while exec() is still
    // running; it turns null by itself if the window is deleted elsewhere.
    QPointer<FrmWaitMessage> w = window_;
    ++modalDepth_;
    w->exec();
    --modalDepth_;
    // A window ended inside its own modal loop is released once the loop is left.
    if (!window_ && w && modalDepth_ == 0) delete w.data();
}

void ClsWaitMessage::RaiseWaitMessage() {
    try {
        emit RunWaitMessage();
    } catch (...) {
        Global::HandleError();
        VORNAClass::Exitcontrol = SolvingState::ExitWithoutSaving;
        EndWaitMessage();
    }
}

void ClsWaitMessage::EndWaitMessage() {
    if (FrmWaitMessage* w = window_.data()) {
        // Cleared before hiding, so that a nested call finds no window and runModal sees that it
        // has to delete it.
        window_ = nullptr;
        w->ObjClsWaitMessage = nullptr;
        w->Timer1->stop();
        w->hide();
        w->done(QDialog::Accepted);
        if (modalDepth_ == 0) delete w;
    }
    BasGlobal::DefaultMousePointer();
    VORNAClass::Exitcontrol = SolvingState::EndSolving;
}

bool ClsWaitMessage::CancelPressed(bool BlnUpdateProgress) {
    QApplication::processEvents();
    // EndWaitMessage leaves EndSolving behind, so a poll repeated after the cancel returns true
    // again.
    if (VORNAClass::Exitcontrol == SolvingState::ExitWithoutSaving ||
        VORNAClass::Exitcontrol == SolvingState::EndSolving) {
        EndWaitMessage();
        BasGlobal::DefaultMousePointer();
        return true;
    }
    if (BlnUpdateProgress) UpdateProgressBarValue(1);
    return false;
}

void ClsWaitMessage::ShowWaitMessage() {
    if (window_) runModal();
}

void ClsWaitMessage::Caption(const std::string& text) {
    if (window_) window_->setWindowTitle(QString::fromStdString(text));
}

void ClsWaitMessage::message(const std::string& text) {
    if (!window_) {
        VORNAClass::Exitcontrol = SolvingState::ExitWithoutSaving;
        return;
    }
    window_->setMessage(QString::fromStdString(text));
    window_->repaint();
}

void ClsWaitMessage::UpdateProgressBarValue(int16_t ProgressStep) {
    if (!window_) return;
    QProgressBar* bar = window_->PrB;
    // The bar stops short of its maximum: with a maximum of 10, a step of 1 at value 9 is dropped.
    if (bar->value() + ProgressStep < bar->maximum()) bar->setValue(bar->value() + ProgressStep);
}

void ClsWaitMessage::SetProgressBar(int32_t value) {
    if (!window_) return;
    QProgressBar* bar = window_->PrB;
    // Zero and negative values other than -1 keep the old maximum and just restart the bar.
    if (value == -1) bar->hide();
    else if (value > 0) bar->setMaximum(value);
    bar->setValue(0);
}
