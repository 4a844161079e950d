// The splash window shown while a program starts, and picture loading for
// dialogs. installSplashWindow() connects VORNAClass::ShowSplash / EndSplash.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QString>

class QFrame;
class QLabel;

// Width of the title frame in twips once the platform label sits beside the
// product name.
int splashFrameWidth(int productNameLeft, int productNameWidth, int platformWidth);
// Milliseconds EndSplash still waits when the splash has been up elapsedMs.
qint64 splashRemainingMs(qint64 elapsedMs);

constexpr qint64 kSplashMinimumMs = 3000;

class FrmSplash : public QDialog {
    Q_OBJECT
public:
    explicit FrmSplash(QWidget* parent = nullptr);

    void setPlatformName(const QString& PlatFormName);
    // Closes the window, not earlier than kSplashMinimumMs after it was loaded.
    void endSplash();
    qint64 elapsedMs() const { return loadTime_.elapsed(); }

    QLabel* lblProductName = nullptr;
    QLabel* lblPlatform = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* imgLogo = nullptr;
    QFrame* Frame1 = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutTitle();
    QElapsedTimer loadTime_;
    QString tag_;
};

// Connects the splash hooks of VORNAClass to one splash window per process.
void installSplashWindow();
// The splash window currently shown, or nullptr.
FrmSplash* currentSplash();

// Loads a picture file into a picture label; a missing file disables the
// label and shows the not-found text in it.
void GetPictureFromFile(QLabel* ObjPct, const std::string& CompleteFileName);
