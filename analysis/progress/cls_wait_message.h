// A long job under the modal wait window. The caller connects its job to
// RunWaitMessage, calls StartWaitMessage, and inside the job writes message
// and progress and asks CancelPressed at regular points; the job ends with
// EndWaitMessage. One instance serves one job.
#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <string>

#include "platform/qt/qt_wait_window.h"

class ClsWaitMessage : public QObject {
    Q_OBJECT
public:
    explicit ClsWaitMessage(QWidget* owner = nullptr);
    ~ClsWaitMessage() override;

    // Exit state 0, then the window modally; returns once the window is gone.
    void StartWaitMessage();
    // Raises RunWaitMessage (the window calls it on its first activation).
    // A job that throws is reported; the exit state then ends the job.
    Q_INVOKABLE void RaiseWaitMessage();
    // Closes and releases the window; default pointer; exit state 4.
    void EndWaitMessage();
    // Lets the GUI run; true (and the window ended) when the exit state is 3 or
    // 4; otherwise advances the bar by one when asked.
    bool CancelPressed(bool BlnUpdateProgress = false);
    // Shows the window modally again (exit state untouched).
    void ShowWaitMessage();
    // The window's title and its message line (write-only properties).
    void Caption(const std::string& text);
    void message(const std::string& text);
    void UpdateProgressBarValue(int16_t ProgressStep);
    void SetProgressBar(int32_t value);

    FrmWaitMessage* window() const { return window_.data(); }

signals:
    void RunWaitMessage();

private:
    void runModal();

    QPointer<FrmWaitMessage> window_;
    int modalDepth_ = 0;
};
