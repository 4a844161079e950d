#pragma once
// The wait window of every program: title, message line, "من فضلك انتظر!",
// progress bar, a blinking sign and Cancel. The job object's
// RaiseWaitMessage is called by name on the first activation; without one the
// window just stands while the caller works and polls.
#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class FrmWaitMessage : public QDialog {
    Q_OBJECT
public:
    explicit FrmWaitMessage(QWidget* parent = nullptr);

    QPointer<QObject> ObjClsWaitMessage;  // not owned

    QLabel* Lblmessage = nullptr;
    QLabel* lblPlaeseWaite = nullptr;
    QProgressBar* PrB = nullptr;
    QPushButton* CmdCancel = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* Picture2 = nullptr;
    QTimer* Timer1 = nullptr;

    // What Cancel does first, and whether the window closes once the sign
    // stands still; by default the window is marked cancelled and closes.
    std::function<void()> CancelAction;
    std::function<bool()> ClosesAfterCancel;
    // True while the sign is not to blink.
    std::function<bool()> BlinkPaused;

    // The message line. The please-wait line stands below it, so a text that
    // carries that line itself leaves it out; the window grows for more lines.
    void setMessage(const QString& text);
    void closeWindow();
    bool activatedOnce() const { return activatedOnce_; }
    bool cancelled() const { return cancelled_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void onTimer();
    void onCancel();

    bool activatedOnce_ = false;
    bool closing_ = false;
    bool cancelled_ = false;
    int extraHeight_ = 0;
};
