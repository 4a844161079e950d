#pragma once
// The splash of a stand-alone start of the boring program. installPeloraSplash()
// connects PELORAClass::ShowSplash / EndSplash to one window per process.
#include <QDialog>
#include <QString>

class QLabel;

constexpr int kPeloraSplashWaitMs = 3000;

class FrmPeloraSplash : public QDialog {
    Q_OBJECT
public:
    explicit FrmPeloraSplash(const QString& programName, QWidget* parent = nullptr);

    QLabel* lblProductName = nullptr;
    QLabel* lblSubtitle = nullptr;
    QLabel* lblStandard = nullptr;
    QLabel* lblVersion = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

void installPeloraSplash();
FrmPeloraSplash* currentPeloraSplash();
