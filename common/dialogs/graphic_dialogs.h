// The small dialogs of the drawing programs: page number, screen zoom and the
// title lines of a page. Each returns true when cancelled (the argument keeps
// its value) and false with the edited value written back.
#pragma once

#include <QDialog>

#include <string>

#include "common/core/kalder_variant.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace KalGraphicDialogs {

bool ShowPageNo(std::string& Seite);
// ScalePercentage: the zoom as a factor (1 = 100 %).
bool ShowZoom(float& ScalePercentage);
// controlInitGraphic 0 (or empty): only the two lines above the drawing can
// be edited; the two below come back empty.
bool ShowTitel(std::string& TitelUe1, std::string& TitelUe2, std::string& TitelU1, std::string& TitelU2,
               const KalderVariant& controlInitGraphic);

}  // namespace KalGraphicDialogs

class FrmPageNo : public QDialog {
    Q_OBJECT
public:
    explicit FrmPageNo(QWidget* parent = nullptr);
    QLineEdit* txtPageNo = nullptr;
    QLabel* Label23 = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class FrmZoom : public QDialog {
    Q_OBJECT
public:
    explicit FrmZoom(QWidget* parent = nullptr);
    QGroupBox* Frame1 = nullptr;
    QRadioButton* OptZ[5] = {};  // 50, 75, 125, 150, 175
    QRadioButton* OptAndere = nullptr;
    QLineEdit* txtZoom = nullptr;
    QToolButton* UpDnZoomUp = nullptr;
    QToolButton* UpDnZoomDown = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    static constexpr int kPresets[5] = {50, 75, 125, 150, 175};
    // Validates the box (true when rejected, the user has been told).
    bool rejectZoom();
    void stepZoom(int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class FrmTitel : public QDialog {
    Q_OBJECT
public:
    explicit FrmTitel(QWidget* parent = nullptr);
    QGroupBox* FraParData = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtTitelUe1 = nullptr;
    QLineEdit* txtTitelUe2 = nullptr;
    QLineEdit* txtTitelU1 = nullptr;
    QLineEdit* txtTitelU2 = nullptr;
    QLabel* Panel3D2 = nullptr;
    QLabel* Panel3D3 = nullptr;
    QLabel* LblUTitel1 = nullptr;
    QLabel* LblUTitel2 = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* cmdNeu = nullptr;
    QPushButton* cmdHelp = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
