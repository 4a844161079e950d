#pragma once
// The drawing-parameter dialog frmPlotPar and the legend dialog frmLegend of the
// boring page, over their models.
#include <QDialog>
#include <array>
#include <vector>

#include "boring/dialogs/page_dialog_models.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vornaboring {

class FrmPlotPar : public QDialog {
    Q_OBJECT
public:
    // onFile: the parameters as the file holds them (see FrmPlotParModel).
    FrmPlotPar(DrawingParameters& p, ProgramMode mode, double lengthFactor, const std::string& formatDim,
               const std::string& programFolder, DrawingParameters* onFile, QWidget* parent = nullptr);
    FrmPlotParModel& model() { return model_; }

    QGroupBox *Frame4 = nullptr, *fraFoundation = nullptr, *Frame7 = nullptr, *Frame6 = nullptr,
              *fraDrawParameter = nullptr;
    QCheckBox *chkColourBoringLayer = nullptr, *chkWaterTable = nullptr, *chkVerDarst = nullptr,
              *chkSettingSoilColor = nullptr, *chkDisplayC_Fhi = nullptr, *ChkFoundColor = nullptr,
              *ChkFoundDraw = nullptr, *ChkDrawAxis = nullptr, *ChkLimitDepthColor = nullptr, *chkRand = nullptr;
    QLineEdit* txtDy = nullptr;
    QLabel* lblUnitDy = nullptr;  // unit of the interval
    QPushButton *UpInterval = nullptr, *DownInterval = nullptr;
    QPushButton *CmdOK = nullptr, *cmdSave = nullptr, *CmdCancel = nullptr, *cmdHelp = nullptr;

    void cmdOK_Click();
    void cmdSave_Click();
    // Only the measuring-bar frame with OK and Cancel (double-click on the bar).
    void ShowMeasuringBarOnly();

private:
    void toModel();
    DrawingParameters& p_;
    FrmPlotParModel model_;
};

class FrmLegend : public QDialog {
    Q_OBJECT
public:
    FrmLegend(LegendSettings& s, int16_t& legendStartEntry, double length2Factor, const std::string& length2Symbol,
              const std::string& formatDim, const std::string& programFolder, QWidget* parent = nullptr);
    FrmLegendModel& model() { return model_; }

    QComboBox* CboLegend = nullptr;
    QLineEdit *txtHeight = nullptr, *txtWidth = nullptr;
    // The up-down buttons beside the height (0) and the width (1).
    std::array<QPushButton*, 2> UpDnLegendeUp{}, UpDnLegendeDown{};
    QCheckBox* ChkLegend = nullptr;
    QPushButton *CmdOK = nullptr, *CmdSave = nullptr, *CmdCancel = nullptr, *cmdHelp = nullptr;

    void UpDnLegende_UpClick(int index);
    void UpDnLegende_DownClick(int index);
    void cmdOK_Click();
    void cmdSave_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(int entry);
    bool store(int member);  // false: the typed size refused
    void takeTexts();
    void focusRefused();
    LegendSettings& s_;
    FrmLegendModel model_;
};

class FrmScale : public QDialog {
    Q_OBJECT
public:
    FrmScale(PageGeometry& page, float& drawingScale, QWidget* parent = nullptr);
    FrmScaleModel& model() { return model_; }

    std::array<QRadioButton*, 6> Options{};  // the five presets, then "مخصص 1:"
    QLineEdit* txtScale = nullptr;
    QPushButton *UpScale = nullptr, *DownScale = nullptr;
    QPushButton *cmdOk = nullptr, *cmdCancel = nullptr, *cmdHelp = nullptr;
    void cmdOk_Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showText();
    PageGeometry& page_;
    float& scale_;
    FrmScaleModel model_;
};

class FrmGroupBoring : public QDialog {
    Q_OBJECT
public:
    FrmGroupBoring(const BoringProgramState& s, std::vector<int16_t>& chosen, std::vector<int32_t>& kinds,
                   QWidget* parent = nullptr);
    FrmGroupBoringModel& model() { return model_; }
    bool filled() const { return filled_; }

    QTableWidget *GrdInput = nullptr, *GrdPeloraList = nullptr;
    QPushButton *cmdOK = nullptr, *CmdCancel = nullptr, *cmdHelp = nullptr, *cmdNeu = nullptr,
                *cmdInsert = nullptr, *cmdDelete = nullptr;
    void cmdInsert_Click();
    void cmdDelete_Click();
    void cmdOK_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showChosen();
    // The buttons as the focused list wants them: the available list inserts,
    // the chosen list deletes (while it holds more than one row).
    void availableFocused();
    void chosenFocused();
    std::vector<int16_t>& chosen_;
    std::vector<int32_t>& kinds_;
    FrmGroupBoringModel model_;
    bool filled_ = false;
};

}  // namespace vornaboring
